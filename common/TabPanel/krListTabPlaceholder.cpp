#include "krListTabPlaceholder.h"

#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <wx/app.h>
#include <wx/weakref.h>

#include <utility>

wxIMPLEMENT_DYNAMIC_CLASS(krListTabPlaceholder, wxWindow);

krListTabPlaceholder::krListTabPlaceholder(wxWindow* parent, const krTabInfo& description,
                                           Shown shown)
    : m_description(description), m_shown(std::move(shown))
{
    // Hidden before it is made, so that the window system never maps it.
    Hide();
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, description.Name);
    vuRorozer4AriveZavavu::SetBackgroundColor(this);
    Bind(wxEVT_SHOW, &krListTabPlaceholder::OnShow, this);
}

krTabInfo krListTabPlaceholder::GetDescription() const
{
    krTabInfo description = m_description;
    description.Name = GetName();
    return description;
}

void krListTabPlaceholder::Describe(krTabInfo& description) const
{
    description.Type = "krFilterList";
    description.Name = GetName();
    description.Filter = m_description.Filter;
    description.FilterHistory = m_description.FilterHistory;
    description.ColumnNames = m_description.ColumnNames;
    description.ColumnSizes = m_description.ColumnSizes;
}

void krListTabPlaceholder::OnShow(wxShowEvent& event)
{
    event.Skip();
    if (!event.IsShown())
        return;
    // The notebook is in the middle of changing its page, and making the list replaces this
    // page: the owner is told after the change. A page hidden again meanwhile stays as it is.
    wxWeakRef<krListTabPlaceholder> self(this);
    wxTheApp->CallAfter([self] {
        if (!self || !self->m_shown || !self->IsShown())
            return;
        // The owner destroys this window, and the function with it.
        const Shown shown = self->m_shown;
        shown(*self);
    });
}
