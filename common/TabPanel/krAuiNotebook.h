#pragma once

#include <wx/aui/auibook.h>

// The tabbed notebook under every tab panel: tabs on top, no border, none of the close,
// scroll, window-list, split or move buttons, the application's tab art, and a tab strip 35
// pixels high at content scale 1.
class krAuiNotebook : public wxAuiNotebook
{
public:
    static constexpr long kStyle = wxAUI_NB_TOP | wxNO_BORDER;

    krAuiNotebook() = default;
    krAuiNotebook(wxWindow* parent, wxWindowID id);
};
