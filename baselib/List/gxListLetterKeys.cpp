#include "gxListLetterKeys.h"

#include <wx/listctrl.h>

namespace
{
// Whether the character is a letter key held with Control. The raw code is the key's own
// symbol: 'i' for Ctrl-I, whose key code is already Tab.
bool IsControlLetter(const wxKeyEvent& event)
{
    const wxUint32 key = event.GetRawKeyCode();
    return event.ControlDown() && key < 0x80 && wxIsalpha(static_cast<wxChar>(key));
}
} // namespace

// The rows window, which the list scrolls, holds the focus and gets the keys.
gxListLetterKeys::gxListLetterKeys(wxListCtrl& list) : m_rows(list.GetTargetWindow())
{
    m_rows->PushEventHandler(this);
}

gxListLetterKeys::~gxListLetterKeys()
{
    m_rows->RemoveEventHandler(this);
}

bool gxListLetterKeys::TryBefore(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_CHAR && IsControlLetter(static_cast<wxKeyEvent&>(event)))
    {
        // Stopped here but not handled: the window passes the key on.
        event.Skip();
        return true;
    }
    return wxEvtHandler::TryBefore(event);
}
