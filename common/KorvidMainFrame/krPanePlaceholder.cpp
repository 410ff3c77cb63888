#include "krPanePlaceholder.h"

#include <wx/app.h>
#include <wx/weakref.h>

#include <utility>

krPanePlaceholder::krPanePlaceholder(wxWindow* parent, const wxString& name,
                                     std::function<void()> shown)
    : m_shown(std::move(shown))
{
    // Hidden before it is made, so that the window system never maps it.
    Hide();
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, name);
    Bind(wxEVT_SHOW, &krPanePlaceholder::OnShow, this);
}

void krPanePlaceholder::OnShow(wxShowEvent& event)
{
    event.Skip();
    if (!event.IsShown())
        return;
    // The pane manager is in the middle of its update. The owner is told after it, through the
    // application: building the real window destroys this one and perhaps its floating frame.
    wxWeakRef<krPanePlaceholder> self(this);
    wxTheApp->CallAfter([self] {
        if (self && self->m_shown)
            self->m_shown();
    });
}
