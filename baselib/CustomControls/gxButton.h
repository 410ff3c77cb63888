#pragma once

#include "gxButtonLook.h"
#include "gxSvgIcon.h"

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/window.h>

#include <memory>

class wxDC;

// A push button drawn entirely by the program, so that it looks the same everywhere and
// follows the application's colours: a label and colours per state (see gxButtonStateBits),
// a hover overlay, rounded corners and one optional SVG icon in a colour of its own that can
// be turned about the button's centre. A release of the left mouse button over the enabled
// button sends wxEVT_BUTTON with the button's id.
class gxButton : public wxWindow
{
public:
    // A -1 component of size makes the button follow its window's size in that direction.
    // The colours start from the parent's: foreground for faces and borders, background for
    // texts and the surround.
    gxButton(wxWindow* parent, int id, wxString label, wxSize size);

    // The label of the normal, pressed, disabled and active states.
    void SetLabel(const wxString& label) override;
    void SetLabel(const wxString& label, int bits);
    void SetTextColor(wxColour colour, int bits);
    void SetBorderColor(wxColour colour, int bits);
    // The pressed state (0x2) takes the accent of the colour.
    void SetButtonColor(wxColour colour, int bits);
    static wxColour GetAccentColor(wxColour colour) { return gxGetAccentColor(colour); }

    // The colour around the rounded face; the window's own background stays as it is.
    bool SetBackgroundColour(const wxColour& colour) override;
    // Makes the label font Lato at 12 points, whatever the size given.
    void SetFontSize(int size);
    // Any other label font; an invalid font changes nothing.
    bool SetFont(const wxFont& font) override;
    // Loads the icon from an SVG file; a path naming no file changes nothing.
    void SetSVGImage(wxString path);
    // An icon shared with other buttons; null removes the icon.
    void SetSVGIcon(std::shared_ptr<const gxSvgIcon> icon);
    void SetContentScaleFactor(float scale);
    // A ring of that colour and width round the face in every state; none at 0.1 or below.
    void SetOutline(const wxColour& colour, double width);
    bool Enable(bool enable = true) override;

    // A minimum size the button keeps from now on, above the one its requested size gives.
    void SetMinimumFloor(wxSize floor);
    void SetCornerRadius(double radius) { m_cornerRadius = radius; }
    void SetActive(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }
    // Degrees the icon is turned clockwise about the button's centre.
    void SetRotation(int degrees) { m_rotation = degrees; }
    bool IsPressed() const { return m_pressed; }
    bool IsHovered() const { return m_hover; }
    const gxButtonPalette& GetPalette() const { return m_palette; }
    const wxColour& GetSurroundColour() const { return m_backgroundColour; }
    wxSize GetExtent() const { return wxSize(m_width, m_height); }
    // The widest and highest of the states' labels in the label font; (0, 0) without a label.
    wxSize GetLabelExtent() const;
    const wxFont& GetLabelFont() const { return m_font; }
    bool HasIcon() const { return m_iconImage && m_iconImage->IsOk(); }

    // Draws at once on a client drawing context.
    void PaintNow();
    // Re-derives the extent from a window size without drawing.
    void UpdateSize(wxSize size);
    // Draws the button on dc (nothing while it is hidden).
    void Render(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPress(wxMouseEvent& event);
    void OnRelease(wxMouseEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);

    // The minimum size of the requested size, never below the floor.
    void UpdateMinSize();
    // The face inset by that many pixels on every side.
    void DrawFace(wxDC& dc, int inset = 0) const;
    void DrawIcon(wxDC& dc);
    void UpdateBitmap(int width, int height);

    int m_width;
    int m_height;
    wxSize m_requestedSize;
    wxSize m_minimumFloor;
    double m_cornerRadius = 2.0;
    wxColour m_outlineColour;
    double m_outlineWidth = 0;
    gxButtonPalette m_palette;
    wxColour m_backgroundColour;
    int m_windowId;
    bool m_active = false;
    bool m_pressed = false;
    wxBitmap m_iconBitmap;
    std::shared_ptr<const gxSvgIcon> m_iconImage;
    int m_rotation = 0;
    wxFont m_font;
    float m_contentScale = 1.0f;
    bool m_hover = false;
};
