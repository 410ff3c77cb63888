/*
 * Draws a push button by hand and turns mouse input into wxEVT_BUTTON. The setters store labels,
 * colours, font and icon; the mouse handlers keep the pressed and hover flags and repaint at once
 * through PaintNow, which shares Render with the paint event. Render picks one state's look from
 * the palette and layers surround, outline, face, hover overlay, icon and label in that order.
 * Size flows two ways: a window size sets the drawn extent through UpdateSize, while the request,
 * scale, labels and floor set the minimum that the parent's sizer works with. Colour, outline,
 * rotation and active setters do not repaint, so their effect shows at the next draw.
 */
#include "gxButton.h"

#include <algorithm>

#include <wx/affinematrix2d.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/math.h>

#include <cmath>
#include <cstdio>

gxButton::gxButton(wxWindow* parent, int id, wxString label, wxSize size)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, 0, "panel"),
      m_width(size.x),
      m_height(size.y),
      m_requestedSize(size),
      m_windowId(id)
{
    SetMinSize(gxButtonMinSize(size, 1.0f));

    const wxColour foreground = parent->GetForegroundColour();
    const wxColour background = parent->GetBackgroundColour();
    // Hover and icon bits are left out, so those colours stay invalid until set: Render then draws
    // no hover fill and UpdateBitmap paints the icon white.
    const int states = gxBUTTON_NORMAL | gxBUTTON_PRESSED | gxBUTTON_DISABLED | gxBUTTON_ACTIVE;
    m_palette.SetBorderColor(foreground, states);
    m_palette.SetButtonColor(foreground, states);
    m_palette.SetTextColor(background, states);
    m_backgroundColour = background;

    // No font exists yet at this point, so the label measures as (0, 0); SetFontSize on the next
    // line brings the text into the minimum size.
    SetLabel(label);
    SetFontSize(12);
    UpdateMinSize();

    Bind(wxEVT_PAINT, &gxButton::OnPaint, this);
    Bind(wxEVT_SIZE, &gxButton::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &gxButton::OnPress, this);
    // The second press of a quick pair arrives as a double click instead of a button-down; without
    // this binding it would not show as pressed.
    Bind(wxEVT_LEFT_DCLICK, &gxButton::OnPress, this);
    Bind(wxEVT_LEFT_UP, &gxButton::OnRelease, this);
    Bind(wxEVT_ENTER_WINDOW, &gxButton::OnEnter, this);
    Bind(wxEVT_LEAVE_WINDOW, &gxButton::OnLeave, this);
    Bind(wxEVT_MOTION, &gxButton::OnMotion, this);
    Bind(wxEVT_RIGHT_DOWN, [](wxMouseEvent& event) { event.Skip(); });
    Bind(wxEVT_MOUSEWHEEL, [](wxMouseEvent& event) { event.Skip(); });
}

void gxButton::SetLabel(const wxString& label)
{
    SetLabel(label, gxBUTTON_NORMAL | gxBUTTON_PRESSED | gxBUTTON_DISABLED | gxBUTTON_ACTIVE);
}

void gxButton::SetLabel(const wxString& label, int bits)
{
    m_palette.SetLabel(label, bits);
    UpdateMinSize();
}

void gxButton::SetTextColor(wxColour colour, int bits)
{
    m_palette.SetTextColor(colour, bits);
}

void gxButton::SetBorderColor(wxColour colour, int bits)
{
    m_palette.SetBorderColor(colour, bits);
}

void gxButton::SetButtonColor(wxColour colour, int bits)
{
    m_palette.SetButtonColor(colour, bits);
    // The icon bitmap is painted in the icon colour: a new colour needs a new bitmap.
    if (bits & gxBUTTON_ICON)
        m_iconBitmap = wxBitmap();
}

bool gxButton::SetBackgroundColour(const wxColour& colour)
{
    m_backgroundColour = colour;
    return true;
}

void gxButton::SetFontSize(int)
{
    m_font = wxFont(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                    "Lato", wxFONTENCODING_DEFAULT);
    if (!m_font.IsOk())
        std::fputs("Wrong facename\n", stdout);
    UpdateMinSize();
}

bool gxButton::SetFont(const wxFont& font)
{
    if (!font.IsOk())
        return false;
    m_font = font;
    const bool changed = wxWindow::SetFont(font);
    UpdateMinSize();
    return changed;
}

void gxButton::SetSVGImage(wxString path)
{
    const std::optional<std::string> text = gxSvgIcon::ReadFile(path);
    if (!text)
        return;
    SetSVGIcon(std::make_shared<const gxSvgIcon>(*text));
}

void gxButton::SetSVGIcon(std::shared_ptr<const gxSvgIcon> icon)
{
    m_iconImage = std::move(icon);
    // DrawIcon compares the cached bitmap by size alone, so a new icon at the same size would keep
    // showing the old picture if the bitmap were not dropped here.
    m_iconBitmap = wxBitmap();
}

void gxButton::SetContentScaleFactor(float scale)
{
    m_contentScale = scale;
    UpdateSize(wxDefaultSize);
}

void gxButton::SetOutline(const wxColour& colour, double width)
{
    m_outlineColour = colour;
    m_outlineWidth = width;
}

bool gxButton::Enable(bool enable)
{
    // The base call comes first because Render asks IsEnabled for the state to draw.
    const bool changed = wxWindow::Enable(enable);
    PaintNow();
    return changed;
}

void gxButton::PaintNow()
{
    wxClientDC dc(this);
    Render(dc);
}

void gxButton::UpdateSize(wxSize size)
{
    // With a request of (-1, 40) and a window of (120, 30) the extent becomes (120, 40): the width
    // follows the window, the height holds at the request.
    const wxSize extent = gxButtonExtent(wxSize(m_width, m_height), m_requestedSize, size);
    m_width = extent.x;
    m_height = extent.y;
    UpdateMinSize();
}

void gxButton::SetMinimumFloor(wxSize floor)
{
    m_minimumFloor = floor;
    UpdateMinSize();
}

void gxButton::UpdateMinSize()
{
    const wxSize own = gxButtonMinSize(m_requestedSize, m_contentScale, GetLabelExtent());
    const wxSize minimum(std::max(own.x, m_minimumFloor.x), std::max(own.y, m_minimumFloor.y));
    // This return also ends a loop: Layout can resize the button, whose size event leads back here
    // through UpdateSize. The minimum does not depend on the window size, so the second pass finds
    // it unchanged.
    if (minimum == GetMinSize())
        return;
    SetMinSize(minimum);
    // A longer label in a laid-out row: the row makes room for it.
    if (GetContainingSizer() && GetParent())
        GetParent()->Layout();
}

wxSize gxButton::GetLabelExtent() const
{
    wxSize widest;
    if (!m_font.IsOk())
        return widest;
    // All four states are measured, not just the current one, so that pressing or disabling the
    // button never changes its minimum size and shifts the row.
    for (int state : {gxBUTTON_NORMAL, gxBUTTON_PRESSED, gxBUTTON_DISABLED, gxBUTTON_ACTIVE})
    {
        const wxString& label = m_palette.Look(state).label;
        if (label.empty())
            continue;
        int width = 0;
        int height = 0;
        // The font is passed explicitly because SetFontSize sets m_font without giving it to the
        // window.
        GetTextExtent(label, &width, &height, nullptr, nullptr, &m_font);
        widest.x = std::max(widest.x, width);
        widest.y = std::max(widest.y, height);
    }
    return widest;
}

void gxButton::Render(wxDC& dc)
{
    // Before the window has a size of its own, a followed component is still -1.
    if (!IsShown() || m_width <= 0 || m_height <= 0)
        return;
    wxDCClipper clip(dc, wxRect(0, 0, m_width, m_height));

    // A rounded face leaves its corners uncovered, so the whole rectangle is first filled with the
    // surround colour. A square face needs no such fill.
    if (m_cornerRadius > 0.1)
    {
        dc.SetPen(wxPen(m_backgroundColour, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(m_backgroundColour, wxBRUSHSTYLE_SOLID));
        dc.DrawRectangle(0, 0, m_width, m_height);
    }

    int inset = 0;
    // The ring is made by filling the full face in the outline colour and then drawing the real
    // face smaller on top. The inset is rounded up to whole pixels: a width of 1.5 gives 2.
    if (m_outlineWidth > 0.1 && m_outlineColour.IsOk())
    {
        dc.SetPen(wxPen(m_outlineColour, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(m_outlineColour, wxBRUSHSTYLE_SOLID));
        DrawFace(dc);
        inset = static_cast<int>(std::ceil(m_outlineWidth));
    }

    const gxButtonLook look = m_palette.Look(gxButtonDrawState(m_pressed, IsEnabled(), m_active));
    dc.SetBrush(wxBrush(look.face, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(look.border, 1, wxPENSTYLE_SOLID));
    dc.SetTextForeground(look.text);
    dc.SetTextBackground(look.face);
    dc.SetFont(m_font);
    DrawFace(dc, inset);

    // The overlay is drawn over the state's face but under icon and label. Without a hover border
    // the state's pen stays in use, and without a hover face the transparent brush leaves the
    // state's fill visible.
    if (m_hover && IsEnabled())
    {
        const gxButtonLook hover = m_palette.Look(gxBUTTON_HOVER);
        if (hover.border.IsOk())
            dc.SetPen(wxPen(hover.border, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(hover.face.IsOk() ? wxBrush(hover.face, wxBRUSHSTYLE_SOLID)
                                      : *wxTRANSPARENT_BRUSH);
        DrawFace(dc, inset);
    }

    DrawIcon(dc);

    if (!look.label.empty())
    {
        const wxSize text = dc.GetTextExtent(look.label);
        // Centred, then raised by one pixel: a 40 × 16 text on a 100 × 30 button starts at (30,
        // 6).
        dc.DrawText(look.label, (m_width - text.x) / 2, (m_height - text.y) / 2 - 1);
    }
}

// Both shapes end at the same lower edge; the rounded one starts a pixel lower. With height 30 and
// inset 2 the square face spans 2 to 28, the rounded one 3 to 28.
void gxButton::DrawFace(wxDC& dc, int inset) const
{
    const int width = m_width - 2 * inset;
    if (m_cornerRadius < 0.1)
        dc.DrawRectangle(inset, inset, width, m_height - 2 * inset);
    else
        dc.DrawRoundedRectangle(inset, inset + 1, width, m_height - 1 - 2 * inset, m_cornerRadius);
}

void gxButton::DrawIcon(wxDC& dc)
{
    if (!HasIcon())
        return;
    const gxSvgSize size = m_iconImage->GetSize();
    const gxButtonIconPlace place =
        gxButtonIconPlacement(size.width / size.height, GetClientSize(), m_width);
    // Rasterising is repeated only when the cache was dropped or the needed side changed, not on
    // each of the many repaints that mouse movement causes.
    if (!m_iconBitmap.IsOk() || m_iconBitmap.GetSize() != wxSize(place.side, place.side))
        UpdateBitmap(place.side, place.side);
    if (!m_iconBitmap.IsOk())
        return;

    // On a context without transform support the icon is drawn unturned. Otherwise the matrix
    // moves the button's centre to the origin, rotates and moves back; 450 degrees is reduced to
    // 90, or π/2.
    const bool turn = m_rotation != 0 && dc.CanUseTransformMatrix();
    const wxAffineMatrix2D previous = turn ? dc.GetTransformMatrix() : wxAffineMatrix2D();
    if (turn)
    {
        wxAffineMatrix2D turned = previous;
        turned.Translate(m_width / 2, m_height / 2);
        turned.Rotate((m_rotation % 360) * 2 * M_PI / 360);
        turned.Translate(-(m_width / 2), -(m_height / 2));
        dc.SetTransformMatrix(turned);
    }
    dc.DrawBitmap(m_iconBitmap, place.offset, place.offset, true);
    // The label is drawn after the icon on the same context, so the matrix has to be put back or
    // the text would turn too.
    if (turn)
        dc.SetTransformMatrix(previous);
}

void gxButton::UpdateBitmap(int width, int height)
{
    const wxColour& iconColour = m_palette.FaceColour(gxBUTTON_ICON);
    m_iconBitmap = m_iconImage->Rasterise(width, height, iconColour.IsOk() ? iconColour : *wxWHITE);
}

void gxButton::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Render(dc);
}

void gxButton::OnSize(wxSizeEvent& event)
{
    UpdateSize(event.GetSize());
    PaintNow();
}

void gxButton::OnPress(wxMouseEvent&)
{
    if (!IsShown() || !IsEnabled())
        return;
    m_pressed = true;
    PaintNow();
}

void gxButton::OnRelease(wxMouseEvent& event)
{
    if (!IsShown() || !IsEnabled())
        return;
    // The flag is cleared before the position test, so a release outside the button ends the
    // pressed look without sending a click.
    m_pressed = false;
    PaintNow();
    // GTK hands the release to the window that had the press even when the pointer has left
    // it; only a release over the button counts.
    if (!GetClientRect().Contains(event.GetPosition()))
        return;
    // Sent after the repaint, so the button already shows its released state while the handler
    // runs.
    wxCommandEvent click(wxEVT_BUTTON, m_windowId);
    click.SetEventObject(this);
    GetEventHandler()->ProcessEvent(click);
}

void gxButton::OnEnter(wxMouseEvent&)
{
    m_hover = true;
    PaintNow();
}

void gxButton::OnLeave(wxMouseEvent&)
{
    m_hover = false;
    // The press ends with the hover, so a button that is held and then left does not stay drawn as
    // pressed.
    m_pressed = false;
    PaintNow();
}

void gxButton::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    PaintNow();
}
