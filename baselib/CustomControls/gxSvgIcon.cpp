/*
 * Turns SVG text into tinted bitmaps. The constructor whitens the text, takes the picture's size
 * from its root tag and parses it into m_bundle; when no size is found, m_bundle stays empty and
 * Rasterise gives invalid bitmaps. Rasterise answers from m_rasters where it can and otherwise
 * calls Render, which has the bundle rasterise the white picture and colours it pixel by pixel.
 * Since the tint is applied last, one parsed picture serves different sizes and colours.
 */
#include "gxSvgIcon.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace
{
const char kWhiteFill[] = "fill=\"white\" ";

// Inserts `insert` at each occurrence of needle (before it, or after it), each occurrence once.
void InsertAtEach(std::string& text, const std::string& needle, const std::string& insert,
                  bool after)
{
    size_t at = text.find(needle);
    while (at != std::string::npos)
    {
        const size_t insertAt = after ? at + needle.size() : at;
        text.insert(insertAt, insert);
        // The next search starts behind both the inserted text and the needle; starting at the
        // insertion point would find the same needle again without end. For "class=" at 5, the 13
        // characters of kWhiteFill push it to 18, and the search goes on at 24.
        at = text.find(needle, insertAt + insert.size() + (after ? 0 : needle.size()));
    }
}

// The value of attribute name inside the tag text, or nothing.
std::optional<std::string> Attribute(const std::string& tag, const std::string& name)
{
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos)
    {
        // The name must follow a blank and lead to an equals sign, so looking for width passes
        // over stroke-width.
        const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t next = at + name.size();
        while (next < tag.size() && std::isspace(static_cast<unsigned char>(tag[next])))
            ++next;
        if (startsWord && next + 1 < tag.size() && tag[next] == '=')
        {
            ++next;
            while (next < tag.size() && std::isspace(static_cast<unsigned char>(tag[next])))
                ++next;
            const char quote = tag[next];
            const size_t end = tag.find(quote, next + 1);
            if ((quote == '"' || quote == '\'') && end != std::string::npos)
                return tag.substr(next + 1, end - next - 1);
            return std::nullopt;
        }
        at = next;
    }
    return std::nullopt;
}

// A length in pixels at 96 dots per inch; nothing for a relative or unknown unit.
std::optional<double> Length(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const double number = std::strtod(begin, &end);
    if (end == begin)
        return std::nullopt;
    // What follows the number is the unit: 12pt gives 12 * 96 / 72 = 16, while 50% leaves a
    // percent sign that matches no entry and gives nothing.
    std::string unit(end);
    unit.erase(
        std::remove_if(unit.begin(), unit.end(), [](unsigned char c) { return std::isspace(c); }),
        unit.end());
    const std::pair<const char*, double> units[] = {
        {"", 1.0},           {"px", 1.0},         {"pt", 96.0 / 72.0}, {"pc", 16.0},
        {"mm", 96.0 / 25.4}, {"cm", 96.0 / 2.54}, {"in", 96.0},
    };
    for (const auto& [name, factor] : units)
        if (unit == name)
            return number * factor;
    return std::nullopt;
}

// The width and height of a viewBox "min-x min-y width height".
std::optional<gxSvgSize> ViewBoxSize(const std::string& text)
{
    std::string numbers = text;
    // strtod skips blanks but not commas, so "0,0,24,24" and "0 0 24 24" both give 24 by 24; fewer
    // than four numbers give nothing.
    std::replace(numbers.begin(), numbers.end(), ',', ' ');
    double values[4];
    const char* at = numbers.c_str();
    for (double& value : values)
    {
        char* end = nullptr;
        value = std::strtod(at, &end);
        if (end == at)
            return std::nullopt;
        at = end;
    }
    return gxSvgSize{values[2], values[3]};
}
} // namespace

std::string gxWhitenSvg(std::string text)
{
    InsertAtEach(text, "class=", kWhiteFill, false);
    InsertAtEach(text, "<path ", kWhiteFill, true);
    return text;
}

std::optional<gxSvgSize> gxGetSvgSize(const std::string& text)
{
    size_t start = text.find("<svg");
    // Passes over longer element names that merely begin with svg.
    while (start != std::string::npos && start + 4 < text.size() &&
           !std::isspace(static_cast<unsigned char>(text[start + 4])) && text[start + 4] != '>')
        start = text.find("<svg", start + 4);
    if (start == std::string::npos)
        return std::nullopt;
    const size_t end = text.find('>', start);
    const std::string tag = text.substr(start, end == std::string::npos ? end : end - start);

    std::optional<double> width, height;
    if (const auto value = Attribute(tag, "width"))
        width = Length(*value);
    if (const auto value = Attribute(tag, "height"))
        height = Length(*value);
    if (!width || !height)
        if (const auto value = Attribute(tag, "viewBox"))
            if (const auto box = ViewBoxSize(*value))
            {
                width = width.value_or(box->width);
                height = height.value_or(box->height);
            }
    if (!width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    return gxSvgSize{*width, *height};
}

gxIconPixel gxTintIconPixel(const gxIconPixel& rasterised, const wxColour& tint)
{
    // White takes the tint's component as it is, and 128 under a tint of 200 gives 128 * 200 / 255
    // = 100.
    return {static_cast<unsigned char>(rasterised.red * tint.Red() / 255),
            static_cast<unsigned char>(rasterised.green * tint.Green() / 255),
            static_cast<unsigned char>(rasterised.blue * tint.Blue() / 255), rasterised.alpha};
}

gxSvgIcon::gxSvgIcon(const std::string& text)
{
    const std::string white = gxWhitenSvg(text);
    const std::optional<gxSvgSize> size = gxGetSvgSize(white);
    if (!size)
        return;
    m_size = *size;
    m_bundle = wxBitmapBundle::FromSVG(
        white.c_str(), wxSize(std::lround(m_size.width), std::lround(m_size.height)));
}

std::optional<std::string> gxSvgIcon::ReadFile(const wxString& path)
{
    if (!wxFileExists(path))
        return std::nullopt;
    wxFFile file(path, "rb");
    std::string bytes;
    // A file that exists but cannot be opened gives an empty string, not nothing.
    if (!file.IsOpened())
        return bytes;
    const wxFileOffset length = file.Length();
    bytes.resize(length > 0 ? static_cast<size_t>(length) : 0);
    // Cut to the bytes read, so a short read leaves no zeros at the end.
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return bytes;
}

wxBitmap gxSvgIcon::Rasterise(int width, int height, const wxColour& tint) const
{
    if (!IsOk() || width <= 0 || height <= 0)
        return wxBitmap();
    const auto key = std::make_tuple(width, height, tint.GetRGBA());
    const auto found = m_rasters.find(key);
    if (found != m_rasters.end())
        return found->second;
    const wxBitmap bitmap = Render(width, height, tint);
    // A failed rendering is not kept, so the next call tries again. The kept bitmaps stay as long
    // as the icon does, so many different sizes or tints add up in memory.
    if (bitmap.IsOk())
        m_rasters.emplace(key, bitmap);
    return bitmap;
}

wxBitmap gxSvgIcon::Render(int width, int height, const wxColour& tint) const
{
    // The rasteriser fits the whole picture into the size it is given; a raster tall enough
    // for the picture at full width makes the width the fitting side, and the crop below
    // keeps the top `height` rows.
    const int fullHeight = static_cast<int>(std::ceil(width * m_size.height / m_size.width));
    // A 24 by 48 picture asked for at 32 by 20 is rasterised at 32 by 64, and its top 20 rows are
    // kept.
    const wxSize rasterSize(width, std::max(height, fullHeight));
    const wxImage raster = m_bundle.GetBitmap(rasterSize).ConvertToImage();
    if (!raster.IsOk() || !raster.HasAlpha())
        return wxBitmap();

    wxImage icon(width, height);
    icon.InitAlpha();
    for (int y = 0; y < height && y < raster.GetHeight(); ++y)
        for (int x = 0; x < width && x < raster.GetWidth(); ++x)
        {
            // wx's SVG raster comes with its colours premultiplied by the coverage.
            const int alpha = raster.GetAlpha(x, y);
            // The tint has to meet straight colours: white at alpha 128 arrives as 128 and becomes
            // 128 * 255 / 128 = 255; left as it was, soft edges would come out too dark. Alpha 0
            // is kept away from the division.
            const auto straight = [alpha](int premultiplied) {
                return static_cast<unsigned char>(
                    alpha == 0 ? 0 : std::min(255, premultiplied * 255 / alpha));
            };
            const gxIconPixel pixel =
                gxTintIconPixel({straight(raster.GetRed(x, y)), straight(raster.GetGreen(x, y)),
                                 straight(raster.GetBlue(x, y)), static_cast<unsigned char>(alpha)},
                                tint);
            icon.SetRGB(x, y, pixel.red, pixel.green, pixel.blue);
            icon.SetAlpha(x, y, pixel.alpha);
        }
    return wxBitmap(icon, 32);
}
