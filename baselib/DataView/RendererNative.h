#pragma once

#include <wx/renderer.h>

// The platform's renderer, except for tree expander buttons, drawn as grey triangles that
// fit the dark look.
class gxRendererNative : public wxDelegateRendererNative
{
public:
    gxRendererNative();

    void DrawTreeItemButton(wxWindow* win, wxDC& dc, const wxRect& rect, int flags = 0) override;
};
