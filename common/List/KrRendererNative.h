#pragma once

#include "DataView/RendererNative.h"

// The application's renderer: flat grey list headers and row selections in the brand colours,
// besides the grey tree triangles.
class krRendererNative : public gxRendererNative
{
public:
    krRendererNative();

    int DrawHeaderButton(wxWindow* win, wxDC& dc, const wxRect& rect, int flags = 0,
                         wxHeaderSortIconType sortArrow = wxHDR_SORT_ICON_NONE,
                         wxHeaderButtonParams* params = nullptr) override;
    void DrawItemSelectionRect(wxWindow* win, wxDC& dc, const wxRect& rect, int flags = 0) override;
};
