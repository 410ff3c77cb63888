/*
 * Draws a text button and remembers where, so that a later press is tested against that rectangle;
 * the scale affects the corners and the text inset, not the width and height.
 */
#include "gxCanvasButton.h"

#include <wx/graphics.h>

gxCanvasButton::gxCanvasButton(int size, const wxString& text, bool shown)
    : m_width(size), m_height(size), m_text(text), m_shown(shown)
{
}

gxCanvasButton::gxCanvasButton(const wxSize& size, const wxString& text, bool shown)
    : m_width(size.GetWidth()),
      m_height(size.GetHeight() == -1 ? 16 : size.GetHeight()),
      m_text(text),
      m_shown(shown)
{
}

double gxCanvasButton::DrawButton(const wxPoint& point, wxGraphicsContext* context)
{
    m_position = point;
    context->DrawRoundedRectangle(point.x, point.y, m_width, m_height, 2 * m_scale);
    context->DrawText(m_text, point.x + 3 * m_scale, point.y);
    return m_width;
}

bool gxCanvasButton::ButtonContainsPoint(const wxPoint& point) const
{
    // A button at x 10 with width 20 holds x from 10 to 30.
    return point.x >= m_position.x && point.x <= m_position.x + m_width &&
           point.y >= m_position.y && point.y <= m_position.y + m_height;
}
