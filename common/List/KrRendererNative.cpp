/*
 * Paints list headers and selected rows straight onto the given device context, each call setting
 * its own brush and pen first. Neither method restores them, so the caller's context keeps the
 * last ones.
 */
#include "KrRendererNative.h"

#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <wx/dc.h>
#include <wx/log.h>

krRendererNative::krRendererNative()
{
    wxLogDebug("Renderer Native!");
}

int krRendererNative::DrawHeaderButton(wxWindow* /*win*/, wxDC& dc, const wxRect& rect,
                                       int /*flags*/, wxHeaderSortIconType /*sortArrow*/,
                                       wxHeaderButtonParams* /*params*/)
{
    dc.SetBrush(wxBrush(wxColour(80, 80, 80), wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(*wxBLACK, 0, wxPENSTYLE_SOLID));
    dc.DrawRectangle(rect);
    // The width is handed back unchanged: neither the sort arrow nor the button's state is drawn
    // or asks for more room.
    return rect.width;
}

void krRendererNative::DrawItemSelectionRect(wxWindow* /*win*/, wxDC& dc, const wxRect& rect,
                                             int flags)
{
    const wxColour fill = (flags & wxCONTROL_FOCUSED) ? vuRorozer4AriveZavavu::GetZYRColor()
                                                      : vuRorozer4AriveZavavu::GetTextColor();
    dc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
    // Without the transparent pen, DrawRectangle would outline the row with whatever pen was set
    // before.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
}
