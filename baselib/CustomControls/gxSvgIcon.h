#pragma once

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/colour.h>
#include <wx/string.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>

// An SVG's own size in pixels, as the rasteriser sees it.
struct gxSvgSize
{
    double width;
    double height;
};

// Gives every path and every element with a class a white fill ahead of its own attributes,
// so that an element without a fill of its own rasterises white: the picture then carries
// shape and coverage only and can be tinted.
std::string gxWhitenSvg(std::string text);

// The size of the root <svg> element: its width and height attributes (px, pt, pc, mm, cm, in
// or no unit, at 96 dots per inch), a missing one taken from the viewBox. Nothing when either
// stays unknown or is not positive.
std::optional<gxSvgSize> gxGetSvgSize(const std::string& text);

// One pixel of a tinted icon, straight (not premultiplied) alpha: each of red, green and blue
// is the rasterised component scaled by the tint's, the alpha is the rasterised coverage.
struct gxIconPixel
{
    unsigned char red, green, blue, alpha;
};
gxIconPixel gxTintIconPixel(const gxIconPixel& rasterised, const wxColour& tint);

// A parsed SVG icon that rasterises into tinted bitmaps.
class gxSvgIcon
{
public:
    // Whitens and parses the text; IsOk() tells whether it gave a picture.
    explicit gxSvgIcon(const std::string& text);
    // The bytes of the file at path; nothing when no such file exists.
    static std::optional<std::string> ReadFile(const wxString& path);

    bool IsOk() const { return m_bundle.IsOk(); }
    gxSvgSize GetSize() const { return m_size; }

    // A width × height bitmap with alpha of the picture scaled so that its width fills `width`,
    // from the top left corner, painted in tint. Invalid when width or height is not positive
    // or the icon is not ok. Each size and tint is rasterised once; later calls share that
    // bitmap.
    wxBitmap Rasterise(int width, int height, const wxColour& tint) const;

private:
    wxBitmap Render(int width, int height, const wxColour& tint) const;

    wxBitmapBundle m_bundle;
    gxSvgSize m_size = {0, 0};
    // Width, height and tint as 0xAABBGGRR.
    mutable std::map<std::tuple<int, int, wxUint32>, wxBitmap> m_rasters;
};
