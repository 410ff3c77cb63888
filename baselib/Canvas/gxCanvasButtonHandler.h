#pragma once

#include "gxCanvasButton.h"

#include <wx/colour.h>
#include <wx/font.h>

#include <memory>
#include <vector>

using gxCanvasButtonList = std::vector<std::unique_ptr<gxCanvasButton>>;

// The row of drawn buttons that a canvas owns. Shown buttons stand side by side in the order of
// adding, 3 x scale apart; a button's index is its place in that order. The canvas decides where
// the row goes and what a press on a button does.
class gxCanvasButtonHandler : public wxObject
{
public:
    // Takes ownership and gives the button the handler's scale. A null button is ignored.
    void AddButton(gxCanvasButton* button);
    void SetContentScaleFactor(float scale);
    float GetContentScaleFactor() const { return m_scale; }

    // Draws the row with its left end at (x, y) in the handler's font and colour; returns the
    // x where a next button would go.
    double DrawButtons(double x, double y, wxGraphicsContext* context);
    // 0 for a hidden button, else the drawn width.
    double DrawButton(double x, double y, gxCanvasButton* button, wxGraphicsContext* context);
    // Draws the frame and the picture of the button's type; returns 16 x scale.
    double DrawCustomButton(double x, double y, gxCanvasButton* button, wxGraphicsContext* context);

    // The first shown button whose last drawn rectangle holds point; -1 when none does.
    int GetButtonAtPoint(const wxPoint& point) const;
    // An index outside the list changes nothing.
    void ShowButton(int index, bool show);
    void SetButtonText(int index, const wxString& text);
    // (0, 0) for an index outside the list.
    wxPoint GetButtonLocation(int index) const;

    const gxCanvasButtonList& GetButtons() const { return m_buttons; }
    void SetFont(const wxFont& font) { m_font = font; }
    const wxFont& GetFont() const { return m_font; }
    // Of the captions and of the picture outlines.
    void SetColour(const wxColour& colour) { m_colour = colour; }
    const wxColour& GetColour() const { return m_colour; }
    // Where the row was last drawn.
    double GetOriginX() const { return m_originX; }
    double GetOriginY() const { return m_originY; }

private:
    gxCanvasButton* FindButton(int index) const;
    // x after a button that took width, truncated to whole pixels.
    double Advance(double x, double width) const;
    void DrawPicture(int type, double x, double y, wxGraphicsContext* context) const;

    wxFont m_font = *wxNORMAL_FONT;
    wxColour m_colour = *wxBLACK;
    gxCanvasButtonList m_buttons;
    double m_originX = 0;
    double m_originY = 0;
    float m_scale = 1.0f;
};
