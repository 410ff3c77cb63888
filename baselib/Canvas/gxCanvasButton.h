#pragma once

#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

class wxGraphicsContext;

// One button drawn straight onto a canvas: a text button (picture type -1) or a picture button
// whose picture (types 0 to 7) the handler draws. Hit-tested where it was last drawn.
class gxCanvasButton : public wxObject
{
public:
    // A square button, size pixels wide and high.
    gxCanvasButton(int size, const wxString& text, bool shown);
    // A height of -1 becomes 16 pixels, whatever the content scale.
    gxCanvasButton(const wxSize& size, const wxString& text, bool shown);

    // Draws a text button at point with the context's current pen, brush and font, and returns
    // its width. The point becomes the button's position.
    double DrawButton(const wxPoint& point, wxGraphicsContext* context);
    // Both edges of the last drawn rectangle included.
    bool ButtonContainsPoint(const wxPoint& point) const;

    int GetWidth() const { return m_width; }
    void SetWidth(int width) { m_width = width; }
    int GetHeight() const { return m_height; }
    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& text) { m_text = text; }
    bool IsShown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }
    int GetPictureType() const { return m_pictureType; }
    void SetPictureType(int type) { m_pictureType = type; }
    const wxPoint& GetPosition() const { return m_position; }
    void SetPosition(const wxPoint& position) { m_position = position; }
    float GetScale() const { return m_scale; }
    void SetScale(float scale) { m_scale = scale; }

private:
    int m_width;
    int m_height;
    wxString m_text;
    bool m_shown;
    int m_pictureType = -1;
    wxPoint m_position{0, 0};
    float m_scale = 1.0f;
};
