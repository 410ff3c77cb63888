/*
 * Supplies the program's fixed colours, fonts and artwork, and turns SVG text into bitmaps, images
 * and PNG bytes. Both built-in and supplied SVG text goes through RenderSvg, which works out the
 * picture's size from the text and has wxWidgets draw it. RgbaPixels then restores straight alpha,
 * and EncodePng packs the result; image results are finally read back from that PNG. GetImage
 * keeps its pictures in the scheme object, one slot per status index, while the other image
 * functions render anew at each call. SVG buffers are consumed by rendering, so built-in text is
 * copied into a string first.
 */
#include "vuRorozer4AriveZavavu.h"

#include "KorvidArtwork.h"

#include <wx/bmpbndl.h>
#include <wx/imaglist.h>
#include <wx/mstream.h>
#include <wx/window.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// Construction leaves the picture slots empty, so no rendering happens during static
// initialisation; the first GetImage call for an index does it.
vuRorozer4AriveZavavu g_ColorScheme;

namespace
{
const char kDotSvg[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\">"
                       "<circle cx=\"16\" cy=\"16\" r=\"12\" fill=\"#$$$$$$\"/></svg>";
// Must have exactly as many characters as the dollar signs in kDotSvg; the # before them stays in
// the text.
const char kColourPlaceholder[] = "$$$$$$";

const char kWarningSvg[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\">"
    "<path d=\"M28.88,24.82L17.74,5.52c-.36-.62-1.02-1-1.74-1-.72,0-1.38,.38-1.74,1L3.12,24.82"
    "c-.36,.62-.36,1.38,0,2.01,.36,.62,1.02,1,1.74,1H27.14c.72,0,1.38-.38,1.74-1,.36-.62,.36-1.38,"
    "0-2.01Z\" fill=\"#ff8000\"/>"
    "<path d=\"M16,22.17c-.83,0-1.5-.67-1.5-1.5V11.67c0-.83,.67-1.5,1.5-1.5s1.5,.67,1.5,1.5v9"
    "c0,.83-.67,1.5-1.5,1.5Z\"/>"
    "<circle cx=\"16\" cy=\"24.67\" r=\"1.5\"/></svg>";
// Follows the dot indexes 0 to 5. CachedImage and CreateImageFromSvgString both use it to tell the
// sign from a dot.
const int kWarningIndex = 6;

const char kOpenFailed[] = "Could not open SVG image.";
const char kAllocFailed[] = "Could not alloc image buffer.";

// Larger sides than a drawing surface of the GUI library can hold.
const int kMaxSide = 32767;

const int kDefaultFontSize = 11;

// Returns null so that a caller can report and give up in one statement; RenderSvg uses it for the
// printed line alone. The flush brings the line out even when output is buffered.
wxImage* Fail(const char* message)
{
    std::puts(message);
    std::fflush(stdout);
    return nullptr;
}

// The interface font in points, -1 meaning the default size.
wxFont LatoFont(int size, wxFontFamily family)
{
    return wxFont(size == -1 ? kDefaultFontSize : size, family, wxFONTSTYLE_NORMAL,
                  wxFONTWEIGHT_NORMAL, false, "Lato", wxFONTENCODING_DEFAULT);
}

// The colour's alpha is dropped. Orange (255, 128, 0) gives 0xFF8000.
unsigned int PackedRgb(const wxColour& colour)
{
    return (colour.Red() << 16) | (colour.Green() << 8) | colour.Blue();
}

std::string DotSvg(unsigned int rgb)
{
    char hex[16];
    // The zero padding keeps six digits for dark colours: blue (0, 0, 180) is 0x0000B4 and becomes
    // 0000B4, not B4.
    std::snprintf(hex, sizeof(hex), "%06X", rgb);
    std::string text = kDotSvg;
    text.replace(text.find(kColourPlaceholder), sizeof(kColourPlaceholder) - 1, hex);
    return text;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The opening tag of the root svg element, empty when there is none.
std::string RootTag(const std::string& text)
{
    // The character after the match must end the element name, so a longer name that merely starts
    // with svg is passed over. The returned tag leaves out its closing bracket.
    for (size_t pos = text.find("<svg"); pos != std::string::npos; pos = text.find("<svg", pos + 1))
    {
        const char after = pos + 4 < text.size() ? text[pos + 4] : '\0';
        if (IsBlank(after) || after == '>' || after == '/')
            return text.substr(pos, text.find('>', pos) - pos);
    }
    return {};
}

// The value of a quoted attribute of the tag, empty when absent.
std::string AttributeValue(const std::string& tag, const std::string& name)
{
    for (size_t pos = tag.find(name); pos != std::string::npos; pos = tag.find(name, pos + 1))
    {
        // The blank in front keeps a search for width from matching inside stroke-width; the check
        // for an equals sign below rejects longer names that start with the same letters.
        if (pos == 0 || !IsBlank(tag[pos - 1]))
            continue;
        size_t at = pos + name.size();
        while (at < tag.size() && IsBlank(tag[at]))
            ++at;
        if (at >= tag.size() || tag[at] != '=')
            continue;
        ++at;
        while (at < tag.size() && IsBlank(tag[at]))
            ++at;
        if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\''))
            continue;
        // The value ends at the same kind of quote that opened it, so the other kind may occur
        // inside. Without a closing quote the attribute counts as absent.
        const size_t end = tag.find(tag[at], at + 1);
        if (end == std::string::npos)
            return {};
        return tag.substr(at + 1, end - at - 1);
    }
    return {};
}

// A length in pixels at 96 dots per inch, the resolution the SVG renderer uses; 0 for a
// missing, relative or unknown length.
float PixelLength(const std::string& value)
{
    const char* begin = value.c_str();
    const char* end = begin + value.size();
    while (begin < end && IsBlank(*begin))
        ++begin;
    float number = 0;
    // from_chars ignores the locale, so the point is the decimal separator on every system. It
    // skips no blanks itself, hence the loop above, and leaves read.ptr at the unit.
    const std::from_chars_result read = std::from_chars(begin, end, number);
    if (read.ec != std::errc())
        return 0;
    std::string unit(read.ptr, end);
    while (!unit.empty() && IsBlank(unit.back()))
        unit.pop_back();
    if (unit.empty() || unit == "px")
        return number;
    // 72pt is 72 * 96 / 72 = 96 pixels, the same inch as 25.4mm or 6pc.
    if (unit == "pt")
        return number * 96 / 72;
    if (unit == "pc")
        return number * 96 / 6;
    if (unit == "mm")
        return number * 96 / 25.4f;
    if (unit == "cm")
        return number * 96 / 2.54f;
    if (unit == "in")
        return number * 96;
    // Percentages and em end here. The 0 makes SvgPictureSize fall back to the viewBox.
    return 0;
}

// The numbers of a viewBox ("min-x min-y width height", blanks or commas between).
std::vector<float> ViewBoxNumbers(const std::string& value)
{
    std::vector<float> numbers;
    const char* at = value.c_str();
    const char* end = at + value.size();
    while (at < end)
    {
        if (IsBlank(*at) || *at == ',')
        {
            ++at;
            continue;
        }
        float number = 0;
        const std::from_chars_result read = std::from_chars(at, end, number);
        // Stops at the first thing that is not a number and keeps what was read. "0 0 32 x"
        // therefore yields three numbers, which SvgPictureSize ignores because it wants exactly
        // four.
        if (read.ec != std::errc())
            break;
        numbers.push_back(number);
        at = read.ptr;
    }
    return numbers;
}

struct PictureSize
{
    float width = 0;
    float height = 0;
};

// The picture's own size, as the renderer takes it: width and height, each falling back to
// the viewBox; 0 x 0 when there is no svg element.
PictureSize SvgPictureSize(const char* text)
{
    // Null text gives 0 x 0, which RenderSvg rejects before the text reaches the parser.
    if (!text)
        return {};
    const std::string tag = RootTag(text);
    if (tag.empty())
        return {};
    PictureSize size{PixelLength(AttributeValue(tag, "width")),
                     PixelLength(AttributeValue(tag, "height"))};
    const std::vector<float> viewBox = ViewBoxNumbers(AttributeValue(tag, "viewBox"));
    if (viewBox.size() == 4)
    {
        // Each side falls back by itself: width="64" without a height and viewBox "0 0 32 16" give
        // 64 x 16.
        if (size.width <= 0)
            size.width = viewBox[2];
        if (size.height <= 0)
            size.height = viewBox[3];
    }
    return size;
}

unsigned char Unpremultiplied(unsigned int colour, unsigned int alpha)
{
    // Half of alpha is added to round to nearest: colour 64 at alpha 128 gives (16320 + 64) / 128
    // = 128. The cap handles a colour above its alpha, and alpha 0 is answered first to avoid
    // dividing by zero.
    return alpha == 0 ? 0 : std::min(255u, (colour * 255 + alpha / 2) / alpha);
}

// The bitmap's pixels as rows of red, green, blue and alpha bytes; uncovered pixels transparent.
// The SVG bitmaps of the GUI library carry colours premultiplied by alpha even where its
// bitmaps hold straight alpha (GTK), so the colours are divided back.
std::vector<unsigned char> RgbaPixels(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    const size_t count = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    std::vector<unsigned char> pixels(count * 4);
    for (size_t i = 0; i < count; ++i)
    {
        // Without an alpha channel every pixel counts as opaque, and dividing by 255 leaves its
        // colour unchanged.
        const unsigned int a = alpha ? alpha[i] : wxALPHA_OPAQUE;
        for (size_t channel = 0; channel < 3; ++channel)
            pixels[i * 4 + channel] = Unpremultiplied(rgb[i * 3 + channel], a);
        pixels[i * 4 + 3] = a;
    }
    return pixels;
}

// The PNG writer of stb allocates with malloc by default, so its buffer must go back through free,
// not delete.
struct FreeDeleter
{
    void operator()(unsigned char* data) const { std::free(data); }
};

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Appends to text in blocks and reads in binary mode, so the bytes arrive unchanged. On a read
// error it returns false, but text may already hold part of the file.
bool ReadFile(const std::string& path, std::string& text)
{
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return false;
    char block[4096];
    size_t count = 0;
    while ((count = std::fread(block, 1, sizeof(block), file.get())) > 0)
        text.append(block, count);
    return !std::ferror(file.get());
}

// Rows of red, green, blue and alpha bytes as PNG in memory; empty when encoding failed.
std::vector<unsigned char> EncodePng(const std::vector<unsigned char>& pixels, const wxSize& size)
{
    int length = 0;
    // The row stride is size.x * 4 bytes with no padding, so size must be that of the bitmap the
    // pixels came from.
    const std::unique_ptr<unsigned char, FreeDeleter> png(
        stbi_write_png_to_mem(pixels.data(), size.x * 4, size.x, size.y, 4, &length));
    if (!png || length <= 0)
        return {};
    return std::vector<unsigned char>(png.get(), png.get() + length);
}

// Passes the pixels through an in-memory PNG so that the image is read by the PNG handler and
// carries its alpha channel as such.
wxImage* ImageFromRgba(const std::vector<unsigned char>& pixels, const wxSize& size)
{
    const std::vector<unsigned char> png = EncodePng(pixels, size);
    if (png.empty())
        return nullptr;
    // The stream reads the vector's memory in place, so png has to outlive it.
    wxMemoryInputStream stream(png.data(), png.size());
    auto image = std::make_unique<wxImage>();
    wxPNGHandler handler;
    // A local handler is used directly, so this works without the PNG handler being registered
    // with wxImage. The false suppresses its error messages.
    if (!handler.LoadFile(image.get(), stream, false) || !image->IsOk())
        return nullptr;
    return image.release();
}

// Renders SVG text at the picture's own size; every rendering operation ends here. An invalid
// bitmap, after a console line, when it fails.
wxBitmap RenderSvg(char* text)
{
    // Read before the parse, which changes the text.
    const PictureSize picture = SvgPictureSize(text);
    // Written as a negated test so that a NaN side, which from_chars can read, is rejected too.
    if (!(picture.width >= 1 && picture.height >= 1))
    {
        Fail(kOpenFailed);
        return wxBitmap();
    }
    // Sides below 32768 pass because the conversion to int cuts the fraction: 32767.5 becomes
    // 32767. Infinity stops here, before a conversion that would be undefined.
    if (!(picture.width < kMaxSide + 1 && picture.height < kMaxSide + 1))
    {
        Fail(kAllocFailed);
        return wxBitmap();
    }
    const wxSize size(static_cast<int>(picture.width), static_cast<int>(picture.height));
    const wxBitmapBundle bundle = wxBitmapBundle::FromSVG(text, size);
    if (!bundle.IsOk())
    {
        Fail(kOpenFailed);
        return wxBitmap();
    }
    const wxBitmap bitmap = bundle.GetBitmap(size);
    if (!bitmap.IsOk())
        Fail(kAllocFailed);
    return bitmap;
}
} // namespace

wxColour vuRorozer4AriveZavavu::GetTextColor()
{
    return wxColour(150, 150, 150);
}

wxColour vuRorozer4AriveZavavu::GetForegroundColor()
{
    return wxColour(150, 150, 150);
}

wxColour vuRorozer4AriveZavavu::GetBackgroundColor()
{
    return wxColour(0, 0, 0);
}

wxColour vuRorozer4AriveZavavu::GetControlBackgroundColor()
{
    return wxColour(30, 30, 30);
}

wxColour vuRorozer4AriveZavavu::GetZYRColor()
{
    return wxColour(0, 0, 109);
}

wxColour vuRorozer4AriveZavavu::GetZYRSecondaryColor()
{
    return wxColour(0, 0, 45);
}

wxColour vuRorozer4AriveZavavu::GetAccentColor()
{
    return wxColour(255, 128, 0);
}

// Sets the colour of this window only and needs a non-null window.
void vuRorozer4AriveZavavu::SetBackgroundColor(wxWindow* window)
{
    window->SetBackgroundColour(GetBackgroundColor());
}

void vuRorozer4AriveZavavu::SetForegroundColor(wxWindow* window)
{
    window->SetForegroundColour(GetForegroundColor());
}

wxColour vuRorozer4AriveZavavu::GetColor(int index)
{
    switch (index)
    {
    case 0:
        return wxColour(180, 0, 0);
    case 1:
        // The same orange as GetAccentColor and the triangle in kWarningSvg. Each place has its
        // own copy of the value, so changing one leaves the others.
        return wxColour(255, 128, 0);
    case 2:
        return wxColour(0, 180, 0);
    case 3:
        return wxColour(80, 80, 80);
    case 4:
        return wxColour(0, 0, 180);
    case 5:
        return wxColour(180, 180, 0);
    default:
        return wxColour(0, 0, 0);
    }
}

unsigned int vuRorozer4AriveZavavu::GetColorValue(int index)
{
    return PackedRgb(GetColor(index));
}

wxFont vuRorozer4AriveZavavu::GetScaledFont(int size)
{
    return LatoFont(size, wxFONTFAMILY_DEFAULT);
}

// Sizes -1 and 11 are separate keys, though both give an 11-point font.
wxFont vuRorozer4AriveZavavu::GetFont(int size)
{
    // Canvases ask for a font for every object they draw. Fonts share their data, so each size
    // is made once and handed out as copies (drawing happens on the GUI thread only).
    static std::map<int, wxFont> fonts;
    auto found = fonts.find(size);
    if (found == fonts.end())
        found = fonts.emplace(size, LatoFont(size, wxFONTFAMILY_SWISS)).first;
    return found->second;
}

float vuRorozer4AriveZavavu::GetFontSize(int size)
{
    return static_cast<float>(size);
}

const char** vuRorozer4AriveZavavu::GetIcon()
{
    return krArtwork::Icon;
}

const char** vuRorozer4AriveZavavu::GetLogo64()
{
    return krArtwork::Logo64;
}

const char** vuRorozer4AriveZavavu::GetLogo218()
{
    return krArtwork::Logo218;
}

// Selects by width, not height, and only on an exact match; nothing is scaled.
const char** vuRorozer4AriveZavavu::GetLogo(int size)
{
    switch (size)
    {
    case 64:
        return GetLogo64();
    case 218:
        return GetLogo218();
    default:
        return nullptr;
    }
}

wxImage* vuRorozer4AriveZavavu::GetImage(int index)
{
    std::unique_ptr<wxImage>* cached = CachedImage(index);
    if (!cached)
        return nullptr;
    // Only an empty slot is filled, so pointers handed out earlier stay valid as long as the
    // scheme does. Callers must not delete them.
    if (!*cached)
        cached->reset(CreateImageFromSvgString(index));
    return cached->get();
}

void vuRorozer4AriveZavavu::FillImageList(wxImageList& list, std::initializer_list<int> images)
{
    list.RemoveAll();
    const int side = list.GetSize().x;
    for (int index : images)
    {
        if (const wxImage* image = GetImage(index))
        {
            list.Add(wxBitmap(image->Scale(side, side, wxIMAGE_QUALITY_HIGH)));
            continue;
        }
        wxImage blank(side, side);
        blank.InitAlpha();
        // InitAlpha starts with every pixel opaque, so the alpha bytes, one per pixel, have to be
        // cleared explicitly.
        std::memset(blank.GetAlpha(), wxALPHA_TRANSPARENT, static_cast<size_t>(side) * side);
        list.Add(wxBitmap(blank));
    }
}

// Returns the slot itself so that GetImage can fill it; null means an unknown index, not a picture
// still to be rendered. The order of the dots must stay in step with GetColor, which decides the
// colour drawn into each slot.
std::unique_ptr<wxImage>* vuRorozer4AriveZavavu::CachedImage(int index)
{
    switch (index)
    {
    case 0:
        return &m_redDot;
    case 1:
        return &m_orangeDot;
    case 2:
        return &m_greenDot;
    case 3:
        return &m_greyDot;
    case 4:
        return &m_blueDot;
    case 5:
        return &m_yellowDot;
    case kWarningIndex:
        return &m_warningSign;
    default:
        return nullptr;
    }
}

// Unlike GetImage, an index outside 0 to 6 gives a black dot, because GetColor falls back to
// black.
wxImage* vuRorozer4AriveZavavu::CreateImageFromSvgString(int index)
{
    // The copy is needed because the parser writes into its input and kWarningSvg is constant.
    std::string text = index == kWarningIndex ? kWarningSvg : DotSvg(GetColorValue(index));
    return RasterizeSvgText(text.data());
}

wxImage* vuRorozer4AriveZavavu::GetColourDot(wxColour colour)
{
    std::string text = DotSvg(PackedRgb(colour));
    return RasterizeSvgText(text.data());
}

wxImage* vuRorozer4AriveZavavu::ImageFromSvgData(char* text)
{
    return RasterizeSvgText(text);
}

wxImage* vuRorozer4AriveZavavu::ImageFromFile(wxString path)
{
    std::string text;
    if (!ReadFile(path.utf8_string(), text))
        return Fail(kOpenFailed);
    return RasterizeSvgText(text.data());
}

// The common end of the functions that return a new image. RenderSvg has already printed the
// reason when the bitmap is invalid; a failure in the PNG step gives null without a line.
wxImage* vuRorozer4AriveZavavu::RasterizeSvgText(char* text)
{
    const wxBitmap bitmap = RenderSvg(text);
    if (!bitmap.IsOk())
        return nullptr;
    return ImageFromRgba(RgbaPixels(bitmap), bitmap.GetSize());
}

// Takes the same path as RasterizeSvgText but stops at the encoded bytes, without reading them
// back into an image.
std::vector<unsigned char> vuRorozer4AriveZavavu::PngFromSvgData(char* text)
{
    const wxBitmap bitmap = RenderSvg(text);
    if (!bitmap.IsOk())
        return {};
    return EncodePng(RgbaPixels(bitmap), bitmap.GetSize());
}

// Points to constant text, so a caller must copy it before passing it to ImageFromSvgData or
// PngFromSvgData.
const char* vuRorozer4AriveZavavu::GetWarningSignSvg()
{
    return kWarningSvg;
}
