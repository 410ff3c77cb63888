/*
 * Measures and draws the tab strip of a wxAuiNotebook: black caption blocks, a line under the
 * active caption, and the places of the strip's buttons. SetFlags has to come before
 * SetSizingInfo, which reads the flags to work out the shared fixed tab width. GetTabSize supplies
 * the tab size both to DrawTab and to the suggested strip height, so the two agree. The button
 * glyphs are built once, in the constructor, and picked by button and state. DrawTab looks at the
 * tab control's parent window to learn whether a page is the last one or the panel's flex tab.
 */
#include "krAuiTabArt.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "TabPanel/krTabPanel.h"

#include <wx/aui/auibook.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// Both the rows of a glyph and the characters of a row. The array type limits only the number of
// rows, so each row must be kept at 16 characters: GlyphBitmap reads glyph[y][x] for every x below
// 16.
constexpr int kGlyphSize = 16;
using Glyph = std::array<const char*, kGlyphSize>;

// One-bit 16 x 16 glyphs of the strip buttons: 'X' is set, '.' is clear.
constexpr Glyph kCloseGlyph = {
    "................", "................", "................", "...XX......XX...",
    "....XX....XX....", ".....XX..XX.....", "......XXXX......", ".......XX.......",
    "......XXXX......", ".....XX..XX.....", "....XX....XX....", "...XX......XX...",
    "................", "................", "................", "................"};
constexpr Glyph kLeftGlyph = {
    "................", "................", "................", "................",
    "........X.......", ".......XX.......", "......XXX.......", ".....XXXX.......",
    "......XXX.......", ".......XX.......", "........X.......", "................",
    "................", "................", "................", "................"};
constexpr Glyph kRightGlyph = {
    "................", "................", "................", "................",
    ".......X........", ".......XX.......", ".......XXX......", ".......XXXX.....",
    ".......XXX......", ".......XX.......", ".......X........", "................",
    "................", "................", "................", "................"};
constexpr Glyph kWindowListGlyph = {
    "................", "................", "................", "................",
    "....XXXXXXXX....", "................", "....XXXXXXXX....", ".....XXXXXX.....",
    "......XXXX......", ".......XX.......", "................", "................",
    "................", "................", "................", "................"};

// The glyph in the colour on a transparent ground.
wxBitmap GlyphBitmap(const Glyph& glyph, const wxColour& colour)
{
    wxImage image(kGlyphSize, kGlyphSize);
    // SetAlpha needs an alpha channel, which a new wxImage does not have. Every pixel then gets
    // the same colour, and the alpha alone forms the shape.
    image.InitAlpha();
    for (int y = 0; y < kGlyphSize; ++y)
        for (int x = 0; x < kGlyphSize; ++x)
        {
            image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
            image.SetAlpha(x, y, glyph[y][x] == 'X' ? wxALPHA_OPAQUE : wxALPHA_TRANSPARENT);
        }
    return wxBitmap(image);
}

const wxColour kDisabledGlyphColour(128, 128, 128);

// As the GUI library's AUI art scales its bitmaps: by a whole factor only, the scale rounded
// down unless its fraction is .75 or more, and never below 1.
wxBitmap ScaledBitmap(const wxBitmap& bitmap, double scale)
{
    // A scale of 1.5 gives floor(1.75) = 1 and the bitmap goes back as it is; 1.75 gives 2 and a
    // 16 pixel glyph becomes 32 pixels wide.
    const double whole = std::floor(scale + 0.25);
    if (whole <= 1.0)
        return bitmap;
    wxImage image = bitmap.ConvertToImage();
    image.Rescale(static_cast<int>(image.GetWidth() * whole),
                  static_cast<int>(image.GetHeight() * whole), wxIMAGE_QUALITY_BOX_AVERAGE);
    return wxBitmap(image);
}

double LogicalWidth(const wxBitmap& bitmap)
{
    // The width without the bitmap's own scale factor: 32 pixels at a factor of 2 count as 16.
    return bitmap.GetWidth() / bitmap.GetScaleFactor();
}

double LogicalHeight(const wxBitmap& bitmap)
{
    return bitmap.GetHeight() / bitmap.GetScaleFactor();
}

// The text cut to fit the width and ended with an ellipsis; unchanged when it fits.
wxString ChopText(wxDC& dc, const wxString& text, int maxWidth)
{
    if (dc.GetTextExtent(text).x <= maxWidth)
        return text;
    // Drops one character more on each pass and measures again with the font set in the dc, so the
    // caller must set the font first. "Groups" is tried as "Group...", then "Grou...", and so on
    // down to the bare dots.
    for (size_t length = text.length(); length > 0; --length)
    {
        const wxString shortened = text.Left(length - 1) + "...";
        if (dc.GetTextExtent(shortened).x <= maxWidth)
            return shortened;
    }
    // Reached when not even the dots fit; they are returned all the same, so the result can be
    // wider than maxWidth.
    return "...";
}

const wxPen& BlackPen()
{
    // Made at the first call rather than during static initialisation, then shared by the drawing
    // methods.
    static const wxPen pen(*wxBLACK, 1, wxPENSTYLE_SOLID);
    return pen;
}
} // namespace

// The measuring font starts as a copy of the selected font. Members are initialised in the order
// of their declaration, so m_selectedFont has to stay declared before m_measuringFont.
krAuiTabArt::krAuiTabArt()
    : m_normalFont(*wxNORMAL_FONT),
      m_selectedFont(vuRorozer4AriveZavavu::GetFont(30)),
      m_measuringFont(m_selectedFont)
{
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    m_baseColourPen = wxPen(face, 1, wxPENSTYLE_SOLID);
    m_activeColourPen = wxPen(*wxWHITE, 1, wxPENSTYLE_SOLID);
    m_baseColourBrush = wxBrush(face, wxBRUSHSTYLE_SOLID);
    m_activeColourBrush = wxBrush(*wxWHITE, wxBRUSHSTYLE_SOLID);
    m_backgroundBrush = wxBrush(face, wxBRUSHSTYLE_SOLID);
    m_activeCloseBitmap = GlyphBitmap(kCloseGlyph, *wxBLACK);
    m_disabledCloseBitmap = GlyphBitmap(kCloseGlyph, kDisabledGlyphColour);
    m_activeLeftBitmap = GlyphBitmap(kLeftGlyph, *wxBLACK);
    m_disabledLeftBitmap = GlyphBitmap(kLeftGlyph, kDisabledGlyphColour);
    m_activeRightBitmap = GlyphBitmap(kRightGlyph, *wxBLACK);
    m_disabledRightBitmap = GlyphBitmap(kRightGlyph, kDisabledGlyphColour);
    m_activeWindowListBitmap = GlyphBitmap(kWindowListGlyph, *wxBLACK);
    m_disabledWindowListBitmap = GlyphBitmap(kWindowListGlyph, kDisabledGlyphColour);
}

// The caller owns the copy. Flags, fixed tab width, fonts and colours are taken as they stand now;
// a later setter call on one object does not reach the other.
wxAuiTabArt* krAuiTabArt::Clone()
{
    return new krAuiTabArt(*this);
}

void krAuiTabArt::SetFlags(unsigned int flags)
{
    m_flags = flags;
}

// Shares the strip's width out among the tabs; GetTabSize uses the result only with
// wxAUI_NB_TAB_FIXED_WIDTH. A strip of 1000 with 5 tabs and no buttons gives 996 / 5 = 199. With
// no tabs the division is skipped and the width starts from 100.
void krAuiTabArt::SetSizingInfo(const wxSize& tabCtrlSize, size_t tabCount, wxWindow*)
{
    m_fixedTabWidth = 100;
    int total = tabCtrlSize.x - GetIndentSize() - 4;
    if (m_flags & wxAUI_NB_CLOSE_BUTTON)
        total = static_cast<int>(total - LogicalWidth(m_activeCloseBitmap));
    if (m_flags & wxAUI_NB_WINDOWLIST_BUTTON)
        total = static_cast<int>(total - LogicalWidth(m_activeWindowListBitmap));
    if (tabCount > 0)
        m_fixedTabWidth = total / static_cast<int>(tabCount);
    m_fixedTabWidth = std::max(m_fixedTabWidth, 100);
    // The order of the limits matters: half the strip wins over the minimum of 100. A strip of 150
    // with 3 tabs gives 146 / 3 = 48, raised to 100, then cut to 73.
    m_fixedTabWidth = std::min(m_fixedTabWidth, total / 2);
    m_fixedTabWidth = std::min(m_fixedTabWidth, 220);
}

void krAuiTabArt::SetNormalFont(const wxFont& font)
{
    m_normalFont = font;
}

// The font passed in is ignored in favour of the application's own scaled font. The measuring font
// is replaced too, so a different one must be set after this call.
void krAuiTabArt::SetSelectedFont(const wxFont&)
{
    m_selectedFont = vuRorozer4AriveZavavu::GetScaledFont(16);
    m_measuringFont = m_selectedFont;
}

void krAuiTabArt::SetMeasuringFont(const wxFont& font)
{
    m_measuringFont = font;
}

// Changes the strip's ground and base colours only; the active colours have their own setter, and
// the glyphs keep the colours they were built with.
void krAuiTabArt::SetColour(const wxColour& colour)
{
    m_backgroundBrush = wxBrush(colour, wxBRUSHSTYLE_SOLID);
    m_baseColourBrush = wxBrush(colour, wxBRUSHSTYLE_SOLID);
    m_baseColourPen = wxPen(colour, 1, wxPENSTYLE_SOLID);
}

void krAuiTabArt::SetActiveColour(const wxColour& colour)
{
    m_activeColourBrush = wxBrush(colour, wxBRUSHSTYLE_SOLID);
    m_activeColourPen = wxPen(colour, 1, wxPENSTYLE_SOLID);
}

void krAuiTabArt::DrawBorder(wxDC& dc, wxWindow* window, const wxRect& rect)
{
    dc.SetPen(BlackPen());
    wxRect border = rect;
    for (int i = 0; i < GetBorderWidth(window); ++i)
    {
        dc.DrawRectangle(border);
        border.Deflate(1);
    }
}

void krAuiTabArt::DrawBackground(wxDC& dc, wxWindow*, const wxRect& rect)
{
    dc.SetBrush(m_backgroundBrush);
    dc.SetPen(BlackPen());
    // The outline falls outside the strip, so the whole strip is filled.
    dc.DrawRectangle(-1, -1, rect.width + 2, rect.height + 2);
}

// The class name must match exactly, so a parent of a derived class does not count. This test is
// what permits the static_cast below, so m_tabPanelClassName must name a class for which that cast
// is valid. A page the panel does not hold is never the flex tab, even if the panel's flex index
// were wxNOT_FOUND.
bool krAuiTabArt::IsFlexTab(const wxWindow* tabControl, const wxAuiNotebookPage& page) const
{
    const wxWindow* parent = tabControl ? tabControl->GetParent() : nullptr;
    if (!parent || parent->GetClassInfo()->GetClassName() != m_tabPanelClassName)
        return false;
    const auto* panel = static_cast<const krTabPanel*>(parent);
    const int index = panel->GetPageIndex(page.window);
    return index != wxNOT_FOUND && index == panel->GetFlexTab();
}

// Last means the highest page index in the notebook. The count is tested first because 0 - 1 would
// wrap round to a huge index; a parent that is not a wxAuiNotebook gives false.
bool krAuiTabArt::IsLastPage(const wxWindow* tabControl, const wxAuiNotebookPage& page)
{
    const auto* notebook = tabControl ? wxDynamicCast(tabControl->GetParent(), wxAuiNotebook)
                                      : nullptr;
    return notebook && notebook->GetPageCount() > 0 &&
           page.window == notebook->GetPage(notebook->GetPageCount() - 1);
}

void krAuiTabArt::DrawTab(wxDC& dc, wxWindow* window, const wxAuiNotebookPage& page,
                          const wxRect& inRect, int closeButtonState, wxRect* outTabRect, wxRect*,
                          int* xExtent)
{
    const double s = g_ContentScaleFactor;
    // An empty caption is placed as a caption of full height would be.
    dc.SetFont(m_selectedFont);
    const wxSize text = dc.GetTextExtent(page.caption.empty() ? wxString("Xj") : page.caption);
    const wxSize size =
        GetTabSize(dc, window, page.caption, page.bitmap, page.active, closeButtonState, xExtent);
    const int w = size.x;
    const int h = size.y;
    const int x = inRect.x;
    const int bottom = inRect.y + inRect.height;
    // The visible block is 10 scaled pixels narrower than the tab. At scale 1, a caption 60 wide
    // without a close button gives w = 85 and a block of 75, with the text starting 7 pixels in.
    const int blockWidth = static_cast<int>(w - 10 * s);
    const wxColour foreground = vuRorozer4AriveZavavu::GetForegroundColor();

    dc.SetPen(BlackPen());
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetTextForeground(foreground);
    // The last page blackens its whole rectangle and 5 pixels beyond it; the others fill only
    // their block, from the top of the strip.
    if (IsLastPage(window, page))
        dc.DrawRectangle(inRect.x, inRect.y, inRect.width + 5, inRect.height);
    else
        dc.DrawRectangle(x, 0, blockWidth, bottom);
    // The flex tab reverses the colours: black text on a foreground block set in 9 scaled pixels
    // from top and bottom. It has to follow the black fill, which would otherwise cover it.
    if (IsFlexTab(window, page))
    {
        dc.SetBrush(wxBrush(foreground, wxBRUSHSTYLE_SOLID));
        dc.SetTextForeground(*wxBLACK);
        dc.DrawRectangle(x, static_cast<int>(9 * s), blockWidth, static_cast<int>(bottom - 18 * s));
    }

    dc.SetPen(wxPen(foreground, static_cast<int>(2 * s), wxPENSTYLE_SOLID));
    const int y = static_cast<int>(bottom - h - 5 * s);
    if (page.active)
    {
        // This comes to 7 scaled pixels above the bottom, while the flex block ends 9 above it, so
        // the line stays visible below the block on an active flex tab.
        const int lineY = static_cast<int>(y + h - 2 * s);
        dc.DrawLine(x + 1, lineY, static_cast<int>(x + w - 2 - 10 * s), lineY);
    }
    // GetTabSize leaves more than 3 pixels around the caption, so text is cut only when a fixed
    // tab width is in force.
    dc.DrawText(ChopText(dc, page.caption, w - 3),
                static_cast<int>(x + (w - 10 * s - text.x) * 0.5), (y + h) / 2 - text.y / 2 + 1);

    if (outTabRect)
        *outTabRect = wxRect(x, y, blockWidth, h);
    dc.DestroyClippingRegion();
}

// Only the disabled bit counts; hovered and pressed buttons get the normal glyph. An unknown
// button gives null, on which DrawButton returns with outRect untouched.
const wxBitmap* krAuiTabArt::ButtonBitmap(int bitmapId, int buttonState) const
{
    const bool disabled = buttonState & wxAUI_BUTTON_STATE_DISABLED;
    switch (bitmapId)
    {
    case wxAUI_BUTTON_CLOSE:
        return disabled ? &m_disabledCloseBitmap : &m_activeCloseBitmap;
    case wxAUI_BUTTON_WINDOWLIST:
        return disabled ? &m_disabledWindowListBitmap : &m_activeWindowListBitmap;
    case wxAUI_BUTTON_LEFT:
        return disabled ? &m_disabledLeftBitmap : &m_activeLeftBitmap;
    case wxAUI_BUTTON_RIGHT:
        return disabled ? &m_disabledRightBitmap : &m_activeRightBitmap;
    default:
        return nullptr;
    }
}

void krAuiTabArt::DrawButton(wxDC&, wxWindow*, const wxRect& inRect, int bitmapId, int buttonState,
                             int orientation, wxRect* outRect)
{
    const wxBitmap* bitmap = ButtonBitmap(bitmapId, buttonState);
    if (!bitmap || !bitmap->IsOk() || !outRect)
        return;
    const wxBitmap scaled = ScaledBitmap(*bitmap, g_ContentScaleFactor);
    const double bw = LogicalWidth(scaled);
    const double bh = LogicalHeight(scaled);
    // With inRect at y 0 and 35 high, a 16 pixel glyph gets y = 17 - 8 = 9. Horizontally it sits
    // at the left edge for wxLEFT and against the right edge for any other orientation.
    outRect->y = static_cast<int>((inRect.y + inRect.height) / 2 - 0.5 * bh);
    outRect->width = static_cast<int>(bw);
    outRect->height = static_cast<int>(bh);
    outRect->x = orientation == wxLEFT ? inRect.x : static_cast<int>(inRect.x + inRect.width - bw);
}

// The selected font and the same padding serve active and inactive tabs alike, so selecting a tab
// does not by itself change its width. At scale 1 a caption 60 wide gives 85, or 104 with a 16
// pixel close button. A fixed width replaces the whole sum, close button included.
wxSize krAuiTabArt::GetTabSize(wxDC& dc, wxWindow*, const wxString& caption, const wxBitmapBundle&,
                               bool, int closeButtonState, int* xExtent)
{
    dc.SetFont(m_selectedFont);
    const wxSize text = dc.GetTextExtent(caption);
    int w = static_cast<int>(text.x + 5 + 20 * g_ContentScaleFactor);
    if (closeButtonState != wxAUI_BUTTON_STATE_HIDDEN)
        w = static_cast<int>(w + LogicalWidth(m_activeCloseBitmap) + 3.0);
    if (m_flags & wxAUI_NB_TAB_FIXED_WIDTH)
        w = m_fixedTabWidth;
    const int h = text.y + 4;
    // The distance to the next tab's start. For w = 85 and h = 20 it is 74, one less than the 75
    // pixel block DrawTab paints at scale 1, so neighbouring blocks meet.
    if (xExtent)
        *xExtent = w - h / 2 - 1;
    return wxSize(w, h);
}

// No menu is opened; -1 tells the notebook that no page was chosen.
int krAuiTabArt::ShowDropDown(wxWindow*, const wxAuiNotebookPageArray&, int)
{
    return -1;
}

int krAuiTabArt::GetIndentSize()
{
    return 0;
}

// Also the number of nested rectangles DrawBorder draws, each one pixel inside the one before.
int krAuiTabArt::GetBorderWidth(wxWindow*)
{
    return 1;
}

int krAuiTabArt::GetAdditionalBorderSpace(wxWindow*)
{
    return 0;
}

// Measures a fixed sample with capitals and a descender instead of the pages' captions, so the
// height does not vary with them. Text 16 high gives a tab of 20 and a strip of 23.
int krAuiTabArt::GetBestTabCtrlSize(wxWindow* window, const wxAuiNotebookPageArray&, const wxSize&)
{
    wxClientDC dc(window);
    dc.SetFont(m_measuringFont);
    int xExtent = 0;
    const wxSize size = GetTabSize(dc, window, "ABCDEFGHIj", wxBitmapBundle(), true,
                                   wxAUI_BUTTON_STATE_HIDDEN, &xExtent);
    return size.y + 3;
}
