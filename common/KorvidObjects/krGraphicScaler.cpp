/*
 * Multiplies positions, sizes and pen widths by the interface scale before passing them to a
 * wxGraphicsContext. The member versions of the rectangle, translate and text calls go through the
 * static ones with m_context, so the factor is applied just once. StrokeLine and SetPen have no
 * static version and scale for themselves.
 */
#include "krGraphicScaler.h"

#include "krGlobals.h"

#include <wx/graphics.h>

namespace
{
double Scale()
{
    return static_cast<double>(g_ContentScaleFactor);
}
} // namespace

void krGraphicScaler::DrawRoundedRectangle(wxGraphicsContext* context, double x, double y, double w,
                                           double h, double radius)
{
    const double f = Scale();
    context->DrawRoundedRectangle(x * f, y * f, w * f, h * f, radius * f);
}

void krGraphicScaler::DrawRectangle(wxGraphicsContext* context, double x, double y, double w,
                                    double h)
{
    const double f = Scale();
    context->DrawRectangle(x * f, y * f, w * f, h * f);
}

void krGraphicScaler::Translate(wxGraphicsContext* context, double x, double y)
{
    // Moves the origin by a scaled offset without scaling the context, so later coordinates still
    // need the factor themselves.
    context->Translate(x * Scale(), y * Scale());
}

void krGraphicScaler::DrawText(wxGraphicsContext* context, const wxString& text, double x, double y)
{
    context->DrawText(text, x * Scale(), y * Scale());
}

void krGraphicScaler::DrawRoundedRectangle(double x, double y, double w, double h, double radius)
{
    DrawRoundedRectangle(m_context, x, y, w, h, radius);
}

void krGraphicScaler::DrawRectangle(double x, double y, double w, double h)
{
    DrawRectangle(m_context, x, y, w, h);
}

void krGraphicScaler::Translate(double x, double y)
{
    Translate(m_context, x, y);
}

void krGraphicScaler::DrawText(const wxString& text, double x, double y)
{
    DrawText(m_context, text, x, y);
}

void krGraphicScaler::StrokeLine(double x1, double y1, double x2, double y2)
{
    const double f = Scale();
    m_context->StrokeLine(x1 * f, y1 * f, x2 * f, y2 * f);
}

void krGraphicScaler::SetPen(const wxPen& pen)
{
    // Works on a copy so the caller's pen keeps its width. The cast drops the fraction: width 3 at
    // scale 1.5 gives 4.5, set as 4.
    wxPen scaled(pen);
    scaled.SetWidth(static_cast<int>(pen.GetWidth() * Scale()));
    m_context->SetPen(scaled);
}
