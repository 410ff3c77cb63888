#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/string.h>

class wxImageList;

#include <initializer_list>
#include <memory>
#include <vector>

class wxWindow;

// The application's one dark look: interface colours, status colours, the interface font,
// the icon and logos, and the small status images rendered from built-in SVG text. Only the
// status images need the instance (they are cached in it); everything else is class-level.
//
// Rendering failures print a line on standard output and give null.
class vuRorozer4AriveZavavu
{
public:
    vuRorozer4AriveZavavu() = default;
    vuRorozer4AriveZavavu(const vuRorozer4AriveZavavu&) = delete;
    vuRorozer4AriveZavavu& operator=(const vuRorozer4AriveZavavu&) = delete;

    static wxColour GetTextColor();
    static wxColour GetForegroundColor();
    static wxColour GetBackgroundColor();
    static wxColour GetControlBackgroundColor();
    static wxColour GetZYRColor();
    static wxColour GetZYRSecondaryColor();
    static wxColour GetAccentColor();
    static void SetBackgroundColor(wxWindow* window);
    static void SetForegroundColor(wxWindow* window);

    // Status colours: 0 red, 1 orange, 2 green, 3 grey, 4 blue, 5 yellow; black otherwise.
    static wxColour GetColor(int index);
    // The status colour as 0xRRGGBB.
    static unsigned int GetColorValue(int index);

    // The interface font ("Lato") in points, -1 meaning 11. The size is used as given: callers
    // that want the content scale applied pass a scaled size.
    static wxFont GetScaledFont(int size);
    // The same font in the Swiss family.
    static wxFont GetFont(int size);
    static float GetFontSize(int size);

    // XPM pictures: the 32 x 32 application icon and the 64 x 38 and 218 x 130 logos.
    static const char** GetIcon();
    static const char** GetLogo64();
    static const char** GetLogo218();
    // The logo of that width (64 or 218), else null.
    static const char** GetLogo(int size);

    // Status image 0 to 5 (a dot in the status colour) or 6 (warning sign), 32 x 32 with a
    // transparent background, rendered on first request and owned by the scheme; null for
    // other indexes and when rendering failed (tried again at the next request).
    wxImage* GetImage(int index);
    // Replaces the list's images by the status images, in the order given, each as wide and as
    // high as the list's image width; an image that cannot be rendered is left transparent, so
    // that the list keeps its indexes.
    void FillImageList(wxImageList& list, std::initializer_list<int> images);

    // The following return a new image that the caller owns, or null.
    static wxImage* CreateImageFromSvgString(int index);
    // The status dot in any colour; not cached.
    static wxImage* GetColourDot(wxColour colour);
    // SVG text in a writable, zero-terminated UTF-8 buffer; the parse changes the buffer.
    static wxImage* ImageFromSvgData(char* text);
    static wxImage* ImageFromFile(wxString path);

    // SVG text (writable and zero-terminated, as above) rendered at its own size and encoded
    // as PNG in memory (red, green, blue and straight alpha); empty when it cannot be rendered.
    static std::vector<unsigned char> PngFromSvgData(char* text);
    // The warning sign as SVG text, 32 x 32.
    static const char* GetWarningSignSvg();

private:
    static wxImage* RasterizeSvgText(char* text);
    std::unique_ptr<wxImage>* CachedImage(int index);

    std::unique_ptr<wxImage> m_greyDot;
    std::unique_ptr<wxImage> m_greenDot;
    std::unique_ptr<wxImage> m_orangeDot;
    std::unique_ptr<wxImage> m_redDot;
    std::unique_ptr<wxImage> m_yellowDot;
    std::unique_ptr<wxImage> m_blueDot;
    std::unique_ptr<wxImage> m_warningSign;
};

// The one colour scheme of the program.
extern vuRorozer4AriveZavavu g_ColorScheme;
