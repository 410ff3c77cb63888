#include "krPanePlaceholder.h"

#include <wx/app.h>
#include <wx/weakref.h>

#include <utility>

krPanePlaceholder::krPanePlaceholder(wxWindow* parent, const wxString& name,
                                     std::function<void()> build)
    : m_build(std::move(build))
{
    // Hidden before it is made, so that the window system never maps it.
    Hide();
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, name);
    Bind(wxEVT_SHOW, &krPanePlaceholder::OnShow, this);
}

void krPanePlaceholder::OnShow(wxShowEvent& event)
{
    event.Skip();
    if (!event.IsShown() || !m_build)
        return;
    // The pane manager is in the middle of its update. The real window takes the place after it,
    // through the application: building it destroys this window and perhaps its floating frame.
    wxWeakRef<krPanePlaceholder> self(this);
    // A pane shown by one update and hidden again by the next (a perspective laid over panes
    // just added) is not built.
    wxTheApp->CallAfter([self] {
        if (self && self->IsShown() && self->m_build)
            std::exchange(self->m_build, nullptr)();
    });
}
