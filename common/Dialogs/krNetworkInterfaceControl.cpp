/*
 * Shows the interface list as a radio group and passes the user's choice back to it by position.
 * Position 0 is all interfaces, and entry i of the list stands at position i + 1. Create and
 * Rebuild both refresh the list before building the group, so that labels and positions agree at
 * that moment.
 */
#include "krNetworkInterfaceControl.h"

#include "Socket/krNetworkInterfaceList.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <wx/arrstr.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>

krNetworkInterfaceControl::krNetworkInterfaceControl(krNetworkInterfaceList& interfaces)
    : m_interfaces(interfaces)
{
}

wxRadioBox* krNetworkInterfaceControl::Create(wxWindow* page, const wxString& storedName)
{
    m_interfaces.UpdateNetworkInterfaces();
    m_radioBox = BuildRadioBox(page);
    Select(m_interfaces.PositionForName(storedName));
    return m_radioBox;
}

void krNetworkInterfaceControl::UpdateNetworkControl()
{
    if (!Rebuild())
        return;
    const int oldPosition = m_interfaces.GetChoice();
    // With three choices, positions 0 to 2 are kept and an old position 3 falls back to 0.
    Select(oldPosition < static_cast<int>(m_radioBox->GetCount()) ? oldPosition : 0);
}

void krNetworkInterfaceControl::SelectInterface(const wxString& storedName)
{
    if (Rebuild())
        Select(m_interfaces.PositionForName(storedName));
}

bool krNetworkInterfaceControl::Rebuild()
{
    if (!m_radioBox || !m_radioBox->GetContainingSizer())
        return false;
    wxWindow* page = m_radioBox->GetParent();
    m_interfaces.UpdateNetworkInterfaces();
    wxRadioBox* radioBox = BuildRadioBox(page);
    // The old group must still be in the sizer to be replaced, so it is destroyed only afterwards.
    m_radioBox->GetContainingSizer()->Replace(m_radioBox, radioBox);
    m_radioBox->Destroy();
    m_radioBox = radioBox;
    page->Layout();
    return true;
}

wxRadioBox* krNetworkInterfaceControl::BuildRadioBox(wxWindow* parent)
{
    wxArrayString choices;
    choices.Add(_("Use all network interfaces"));
    for (const krNetworkInterface& entry : m_interfaces.GetInterfaces())
        choices.Add(entry.displayText);
    auto* radioBox = new wxRadioBox(parent, kId, _("Network Interface Options"), wxDefaultPosition,
                                    wxDefaultSize, choices, 1, wxRA_SPECIFY_COLS);
    radioBox->SetBackgroundColour(vuRorozer4AriveZavavu::GetForegroundColor());
    // The handler holds this object, which must therefore outlive the group.
    radioBox->Bind(wxEVT_RADIOBOX,
                   [this](wxCommandEvent& event) { m_interfaces.SetChoice(event.GetInt()); });
    return radioBox;
}

void krNetworkInterfaceControl::Select(int position)
{
    // SetSelection sends no event, so the list is told of the position separately.
    m_radioBox->SetSelection(position);
    m_interfaces.StartChoice(position);
}
