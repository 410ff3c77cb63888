#pragma once

#include "TabPanel/krTabInfo.h"

#include <wx/window.h>

#include <functional>

// Stands in a tab panel for a list tab whose list is made only when its tab is first shown:
// columns, filter bar and rows of a list cost start-up time, and most list tabs start hidden.
// It holds the list's description and describes itself as that list under the tab's current
// window name, so that a layout saved meanwhile keeps the tab as it is. Each time the panel
// shows it, it tells its owner once the showing is over; the owner makes the list in its place.
//
// User-interface thread only.
class krListTabPlaceholder : public wxWindow
{
    wxDECLARE_DYNAMIC_CLASS(krListTabPlaceholder);

public:
    using Shown = std::function<void(krListTabPlaceholder&)>;

    krListTabPlaceholder() = default;
    // Made hidden, named after the description.
    krListTabPlaceholder(wxWindow* parent, const krTabInfo& description, Shown shown);

    // The description to make the list from: the one given, under the current window name.
    krTabInfo GetDescription() const;
    // Writes what the list would write of itself into a description.
    void Describe(krTabInfo& description) const;
    const wxString& GetFilter() const { return m_description.Filter; }
    void SetFilter(const wxString& filter) { m_description.Filter = filter; }
    // The show goes: no list is made from here on.
    void Detach() { m_shown = nullptr; }

private:
    void OnShow(wxShowEvent& event);

    krTabInfo m_description;
    Shown m_shown;
};
