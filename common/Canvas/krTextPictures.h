#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include <cairo.h>

#include <map>
#include <memory>
#include <tuple>

class wxGraphicsContext;

// Pictures of short texts in one font, made once and drawn on every paint: a view that draws
// the same few hundred numbers on each paint spends most of it laying the texts out again.
// A picture holds a text in one colour on a clear ground; a text drawn at another fraction of a
// pixel gets a picture of its own, so a picture covers exactly the pixels that drawing the text
// there covers, in the same colours. Pictures are made for one font, one scale from the context to
// its pixels and the font options of the context's surface (antialiasing, hinting), and are all
// forgotten when one of these changes. User-interface thread only.
class krTextPictures
{
public:
    // Pictures of this font from now on; forgets those of another font.
    void SetFont(const wxFont& font);
    const wxFont& GetFont() const { return m_font; }
    // Forgets every picture and width, as after a change of the display's scale or looks.
    void Clear();
    // Readies the pictures for a paint on the context: forgets them when the context's scale
    // or font options differ from those they were made for.
    void Prepare(wxGraphicsContext* gc);
    // The text's width in the font, as the context measures it.
    double GetWidth(wxGraphicsContext* gc, const wxString& text);
    // Draws the text in the colour with its top-left corner at (x, y), as the context's
    // DrawText with the font would.
    void Draw(wxGraphicsContext* gc, const wxString& text, const wxColour& colour, double x,
              double y);
    // As Draw with the same pixels, but straight into the pixels of an image surface of 32 bits a
    // pixel, (x, y) being in its pixels: without the drawing library's cost per call, which is
    // most of drawing a short text. The caller flushes the surface before and marks it dirty
    // after. gc is the context the pictures are prepared for.
    void DrawIntoPixels(wxGraphicsContext* gc, cairo_surface_t* image, const wxString& text,
                        const wxColour& colour, double x, double y);

    size_t GetPictureCount() const { return m_pictures.size(); }
    // How often the pictures were forgotten.
    unsigned int GetClears() const { return m_clears; }

private:
    struct SurfaceEnd
    {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };
    struct OptionsEnd
    {
        void operator()(cairo_font_options_t* options) const
        {
            cairo_font_options_destroy(options);
        }
    };
    using Surface = std::unique_ptr<cairo_surface_t, SurfaceEnd>;
    // The text, its colour and the fraction of a pixel it starts at, in 64ths.
    using Key = std::tuple<wxString, wxUint32, int, int>;

    // The picture of the text drawn at the pixel (x, y) of the surface, and the surface pixel of
    // the picture's top-left corner; null when it could not be made.
    cairo_surface_t* PictureAt(wxGraphicsContext* gc, const wxString& text, const wxColour& colour,
                               double x, double y, int& left, int& top);
    Surface MakePicture(wxGraphicsContext* gc, const wxString& text, const wxColour& colour,
                        double left, double top);

    wxFont m_font;
    std::map<Key, Surface> m_pictures;
    std::map<wxString, double> m_widths;
    // What the pictures were made for.
    double m_scaleX = 0;
    double m_scaleY = 0;
    std::unique_ptr<cairo_font_options_t, OptionsEnd> m_options;
    unsigned int m_clears = 0;
};
