/*
 * Draws notebook tabs, strips and buttons through krAuiTabArt into an off-screen bitmap and checks
 * the result by counting pixels of a given colour. Picture supplies the device context and hands
 * out an image, which CountInColumn, CountInRect and DrawnArea then measure. Cases with a real
 * page go through DrawTab in the fixture, which first asks the art for the tab's size and then
 * draws, so expected positions are worked out from that measurement and not from fixed font
 * metrics. The art object belongs to the fixture, so flags, sizing and colours set in one test
 * don't reach the next, but they do carry over between the passes of a loop.
 */
#include "TabPanel/krAuiTabArt.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "PicturePixels.h"
#include "TabPanel/krAuiNotebook.h"
#include "TabPanel/krTabPanel.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <algorithm>
#include <memory>

namespace
{
const wxColour kGround(0, 0, 255);
const wxColour kBlack(0, 0, 0);

// A picture that the art draws on, filled with a colour the art never uses.
class Picture
{
public:
    // The bitmap is 24 bits deep, so it has no alpha channel and pixels can be compared by their
    // three colour values alone.
    Picture(int width, int height) : m_bitmap(width, height, 24), m_dc(m_bitmap)
    {
        m_dc.SetBackground(wxBrush(kGround));
        m_dc.Clear();
    }

    wxDC& Dc() { return m_dc; }

    // The bitmap is taken out of the device context while it is converted, since its pixels are
    // only certain to be complete once no context holds it. It is selected again afterwards, so a
    // test may take an image, draw more and take another, as the button test does.
    wxImage Image()
    {
        m_dc.SelectObject(wxNullBitmap);
        wxImage image = m_bitmap.ConvertToImage();
        m_dc.SelectObject(m_bitmap);
        return image;
    }

private:
    // Declared before m_dc, because members are built in this order and m_dc selects the bitmap in
    // its constructor.
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

wxColour Foreground()
{
    return vuRorozer4AriveZavavu::GetForegroundColor();
}

// How many pixels of the column between the rows (top inclusive, bottom exclusive) have
// the colour.
int CountInColumn(const wxImage& image, int x, int top, int bottom, const wxColour& colour)
{
    // A match counts as 1 and a mismatch as 0, so a column that is wholly of the colour gives
    // bottom - top.
    int count = 0;
    for (int y = top; y < bottom; ++y)
        count += Pixel(image, x, y) == colour;
    return count;
}

// The smallest rectangle holding every pixel the art has drawn on; rounded corners and
// smoothed edges stay inside it.
wxRect DrawnArea(const wxImage& image)
{
    // Stays empty when nothing was drawn; otherwise it grows by one pixel at a time, so a single
    // stray pixel outside the expected shape is enough to change the result.
    wxRect area;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (Pixel(image, x, y) != kGround)
                area = area.IsEmpty() ? wxRect(x, y, 1, 1) : area.Union(wxRect(x, y, 1, 1));
    return area;
}

int CountInRect(const wxImage& image, const wxRect& rect, const wxColour& colour)
{
    int count = 0;
    // GetRight() and GetBottom() name the last pixel inside the rectangle, hence the + 1 for
    // exclusive ends. A rectangle (6, 5, 18, 1) covers columns 6 to 23 of row 5 and can give at
    // most 18.
    for (int x = rect.x; x < rect.GetRight() + 1; ++x)
        count += CountInColumn(image, x, rect.y, rect.GetBottom() + 1, colour);
    return count;
}

wxSize TextSize(const wxFont& font, const wxString& text)
{
    // The bitmap only gives the context something to work on; its size has no influence on the
    // text extent.
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    return dc.GetTextExtent(text);
}

wxAuiNotebookPage Page(wxWindow* window, const wxString& caption, bool active)
{
    // The page's bitmap and rectangle keep their defaults. The window is what ties the page to a
    // place in a notebook, so callers pass one that the notebook really holds.
    wxAuiNotebookPage page;
    page.window = window;
    page.caption = caption;
    page.active = active;
    return page;
}

class krAuiTabArtTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "tab art", wxPoint(0, 0), wxSize(800, 300));
        m_frame->Show();
    }

    void TearDown() override
    {
        // Destroying a top-level window only queues it for deletion. Pumping the events carries
        // that out, together with the notebooks inside it, before the next test opens its own
        // frame.
        m_frame->Destroy();
        krTest::PumpEvents();
    }

    // A notebook with the pages "A", "B" and "C".
    krAuiNotebook* Notebook()
    {
        auto* notebook = new krAuiNotebook(m_frame, 6000);
        for (const char* caption : {"A", "B", "C"})
            notebook->AddPage(new wxPanel(notebook), caption);
        return notebook;
    }

    // A tab panel with the tab "A", the flex tab "F" and the add-tab page.
    krTabPanel* TabPanel()
    {
        // The pages end up as "A" at index 0 and "F" at index 1, with the add-tab page behind
        // them. The flex test relies on these indices.
        auto* panel = new krTabPanel(m_frame, 0, "0", nullptr);
        panel->AddTab(new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "A"), "A",
                      krTabPanel::kAppend);
        panel->AddTab(new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "F"), "F",
                      krTabPanel::kFlex);
        return panel;
    }

    // The tab control of the notebook: the window the art draws tabs for.
    static wxWindow* TabControl(wxAuiNotebook* notebook)
    {
        // The tab control is a direct child of the notebook, next to the page windows, so the type
        // is what tells it apart. Without one the result is null.
        for (wxWindow* child : notebook->GetChildren())
            if (dynamic_cast<wxAuiTabCtrl*>(child))
                return child;
        return nullptr;
    }

    struct Drawn
    {
        wxImage image;
        wxSize size; // as GetTabSize measures the caption
        wxRect tabRect;
        int xExtent = 0;
    };

    // Draws the page's tab into inRect on a picture of the size given.
    Drawn DrawTab(wxAuiNotebook* notebook, const wxAuiNotebookPage& page, const wxRect& inRect,
                  wxSize pictureSize = wxSize(400, 120))
    {
        // The size is measured on the same context that is drawn on, with the same caption, active
        // state and hidden close button, so the measurement holds for the tab that follows.
        Picture picture(pictureSize.x, pictureSize.y);
        Drawn drawn;
        int measuredExtent = 0;
        drawn.size = m_art.GetTabSize(picture.Dc(), TabControl(notebook), page.caption,
                                      wxBitmapBundle(), page.active, wxAUI_BUTTON_STATE_HIDDEN,
                                      &measuredExtent);
        // An arbitrary marker: with the close button hidden the art must leave the button
        // rectangle as it was given, which the comparison after drawing confirms.
        wxRect buttonRect(1, 2, 3, 4);
        m_art.DrawTab(picture.Dc(), TabControl(notebook), page, inRect, wxAUI_BUTTON_STATE_HIDDEN,
                      &drawn.tabRect, &buttonRect, &drawn.xExtent);
        // Measuring and drawing must agree on how far the next tab is moved along, or tabs would
        // be laid out differently from how they are drawn.
        EXPECT_EQ(drawn.xExtent, measuredExtent);
        EXPECT_EQ(buttonRect, wxRect(1, 2, 3, 4));
        drawn.image = picture.Image();
        return drawn;
    }

    wxFrame* m_frame = nullptr;
    krAuiTabArt m_art;
};

TEST_F(krAuiTabArtTest, NotebookInstallsTheArtAndAStrip35PixelsTimesTheScale)
{
    for (const float scale : {1.0f, 2.0f})
    {
        SCOPED_TRACE(scale);
        // Set before the notebook is made, so that its construction already sees the scale. The
        // expected strip is 35 pixels high at scale 1 and 70 at scale 2.
        g_ContentScaleFactor = scale;
        krAuiNotebook* notebook = Notebook();
        m_frame->Layout();
        krTest::PumpEvents();
        EXPECT_NE(dynamic_cast<krAuiTabArt*>(notebook->GetArtProvider()), nullptr);
        EXPECT_EQ(TabControl(notebook)->GetSize().y, static_cast<int>(35 * scale));
        notebook->Destroy();
    }
}

TEST_F(krAuiTabArtTest, TabSizeFollowsTheCaptionTheCloseButtonAndTheFixedWidth)
{
    // Measured once, before any scale is set: the caption is expected to take the same room at
    // both scales, and only the space around it grows.
    const wxSize text = TextSize(vuRorozer4AriveZavavu::GetFont(30), "Lamps");
    struct Case
    {
        float scale;
        int closeState;
        unsigned int flags;
        int width;
    };
    // Around the caption there are 25 pixels at scale 1 and 45 at scale 2, which fits 20 times the
    // scale plus 5. A visible close button adds its 16 pixels and a gap of 3. With the fixed-width
    // flag neither counts: no strip size has been given yet, so the width is the minimum of 100.
    const Case cases[] = {
        {1, wxAUI_BUTTON_STATE_HIDDEN, 0, text.x + 25},
        {2, wxAUI_BUTTON_STATE_HIDDEN, 0, text.x + 45},
        {1, wxAUI_BUTTON_STATE_NORMAL, 0, text.x + 25 + 16 + 3},
        {1, wxAUI_BUTTON_STATE_NORMAL, wxAUI_NB_TAB_FIXED_WIDTH, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.closeState << " " << c.flags);
        g_ContentScaleFactor = c.scale;
        m_art.SetFlags(c.flags);
        Picture picture(10, 10);
        int xExtent = 0;
        const wxSize size = m_art.GetTabSize(picture.Dc(), nullptr, "Lamps", wxBitmapBundle(), true,
                                             c.closeState, &xExtent);
        EXPECT_EQ(size, wxSize(c.width, text.y + 4));
        // The extent is shorter than the tab by half its height and one pixel more, with the half
        // rounded down. A tab 100 wide and 40 high would give 100 - 20 - 1 = 79.
        EXPECT_EQ(xExtent, c.width - (text.y + 4) / 2 - 1);
    }
}

TEST_F(krAuiTabArtTest, FixedWidthIsTheShareOfTheStripBetween100And220)
{
    struct Case
    {
        int stripWidth;
        size_t tabs;
        unsigned int flags;
        int width;
    };
    // The share is the strip less 4 pixels, divided by the tabs and rounded down: 996 / 8 = 124.
    // Each of the two button flags takes another 16 off first, giving 980 / 8 = 122 and 964 / 8 =
    // 120. The limit of half the strip wins over the minimum of 100, as 146 / 2 = 73 shows.
    const Case cases[] = {
        {1000, 0, 0, 100},  // no tabs: the minimum
        {1000, 2, 0, 220},  // 498 each: the maximum
        {1000, 8, 0, 124},  // 996 / 8
        {1000, 20, 0, 100}, // 49 each: raised to the minimum
        {150, 1, 0, 73},    // never more than half the strip
        {1000, 8, wxAUI_NB_CLOSE_BUTTON, 122},
        {1000, 8, wxAUI_NB_CLOSE_BUTTON | wxAUI_NB_WINDOWLIST_BUTTON, 120},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.stripWidth << " " << c.tabs << " " << c.flags);
        // The button flags are given before the strip size, so they are known when the sizing info
        // arrives.
        m_art.SetFlags(c.flags | wxAUI_NB_TAB_FIXED_WIDTH);
        m_art.SetSizingInfo(wxSize(c.stripWidth, 35), c.tabs);
        Picture picture(10, 10);
        int xExtent = 0;
        // An empty caption and one that can't fit must get the same width, since the caption has
        // no say in it.
        for (const char* caption : {"", "A much longer caption than any tab has room for"})
            EXPECT_EQ(m_art
                          .GetTabSize(picture.Dc(), nullptr, caption, wxBitmapBundle(), false,
                                      wxAUI_BUTTON_STATE_HIDDEN, &xExtent)
                          .x,
                      c.width);
        // A clone has to carry over both the flags and the sizing; losing either would give a
        // width that follows the caption or the minimum.
        std::unique_ptr<wxAuiTabArt> clone(m_art.Clone());
        EXPECT_EQ(clone
                      ->GetTabSize(picture.Dc(), nullptr, "A", wxBitmapBundle(), false,
                                   wxAUI_BUTTON_STATE_HIDDEN, &xExtent)
                      .x,
                  c.width);
    }
}

TEST_F(krAuiTabArtTest, SettingTheSelectedFontSwitchesToTheSize16InterfaceFont)
{
    Picture picture(10, 10);
    int xExtent = 0;
    // The italic font serves only as a trigger: the expected size comes from the interface font,
    // not from the font passed in. The tab measured below is not active, so the switch reaches
    // unselected captions too.
    m_art.SetSelectedFont(*wxITALIC_FONT);
    const wxSize text = TextSize(vuRorozer4AriveZavavu::GetScaledFont(16), "Lamps");
    EXPECT_EQ(m_art.GetTabSize(picture.Dc(), nullptr, "Lamps", wxBitmapBundle(), false,
                               wxAUI_BUTTON_STATE_HIDDEN, &xExtent),
              wxSize(text.x + 25, text.y + 4));
}

// Tab panels never set their notebook's font and keep the size-30 captions; a notebook whose
// font is set (the fixture control panel's) shows size 16.
TEST_F(krAuiTabArtTest, NotebookCaptionsChangeToSize16OnlyWhenItsFontIsSet)
{
    krAuiNotebook* notebook = Notebook();
    m_frame->Layout();
    krTest::PumpEvents();
    // Asks the art that the notebook itself holds, not m_art, because the font has to travel from
    // the notebook to its art.
    const auto captionWidth = [notebook] {
        Picture picture(10, 10);
        int xExtent = 0;
        return notebook->GetArtProvider()
            ->GetTabSize(picture.Dc(), nullptr, "Lamps", wxBitmapBundle(), false,
                         wxAUI_BUTTON_STATE_HIDDEN, &xExtent)
            .x;
    };
    EXPECT_EQ(captionWidth(), TextSize(vuRorozer4AriveZavavu::GetFont(30), "Lamps").x + 25);
    notebook->SetFont(*wxNORMAL_FONT);
    EXPECT_EQ(captionWidth(), TextSize(vuRorozer4AriveZavavu::GetScaledFont(16), "Lamps").x + 25);
}

TEST_F(krAuiTabArtTest, BackgroundFillsTheWholeStripInTheStripColour)
{
    // The pass without a colour must come first, as SetColour has a lasting effect on m_art.
    for (const bool coloured : {false, true})
    {
        SCOPED_TRACE(coloured);
        const wxColour fill = coloured ? wxColour(10, 200, 30)
                                       : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        if (coloured)
            m_art.SetColour(fill);
        Picture picture(60, 35);
        m_art.DrawBackground(picture.Dc(), nullptr, wxRect(0, 0, 60, 35));
        const wxImage image = picture.Image();
        wxImage expected(60, 35);
        expected.SetRGB(wxRect(0, 0, 60, 35), fill.Red(), fill.Green(), fill.Blue());
        EXPECT_TRUE(krTest::SamePixels(image, expected));
    }
}

TEST_F(krAuiTabArtTest, BorderIsOneBlackFrame)
{
    Picture picture(40, 30);
    m_art.DrawBorder(picture.Dc(), nullptr, wxRect(5, 5, 20, 10));
    const wxImage image = picture.Image();
    // The frame covers columns 5 to 24 and rows 5 to 14, and nothing may be drawn outside them.
    EXPECT_EQ(DrawnArea(image), wxRect(5, 5, 20, 10));
    // The edges without their rounded corners.
    EXPECT_EQ(CountInRect(image, wxRect(6, 5, 18, 1), kBlack), 18);
    EXPECT_EQ(CountInRect(image, wxRect(6, 14, 18, 1), kBlack), 18);
    EXPECT_EQ(CountInColumn(image, 5, 6, 14, kBlack), 8);
    EXPECT_EQ(CountInColumn(image, 24, 6, 14, kBlack), 8);
}

struct BlockCase
{
    float scale;
    bool selected;
};

TEST_F(krAuiTabArtTest, TabIsABlackBlockFromTheTop10sNarrowerThanMeasured)
{
    for (const BlockCase c :
         {BlockCase{1, false}, BlockCase{1, true}, BlockCase{2, false}, BlockCase{2, true}})
    {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.selected);
        g_ContentScaleFactor = c.scale;
        krAuiNotebook* notebook = Notebook();
        const auto s = static_cast<int>(c.scale);
        const wxRect inRect(20, 3 * s, 300, 32 * s);
        // Page 1 is the middle one. The last page wouldn't do here, because the art draws it by a
        // different rule.
        const Drawn drawn = DrawTab(notebook, Page(notebook->GetPage(1), "B", c.selected), inRect);
        const int w = drawn.size.x;
        const int h = drawn.size.y;
        const int bottom = inRect.GetBottom() + 1;
        const int blockWidth = w - 10 * s;
        // The tab rectangle ends 5 pixels times the scale above the bottom of inRect, whereas the
        // black block runs on to the bottom and starts at row 0, above inRect.
        const int y = bottom - h - 5 * s;
        EXPECT_EQ(drawn.tabRect, wxRect(20, y, blockWidth, h));

        // Black from the top of the strip to the bottom of inRect (the round cap of a thick
        // underline reaches one pixel further left).
        const wxImage& image = drawn.image;
        const wxRect block(20, 0, blockWidth, bottom);
        if (c.selected && s > 1)
            EXPECT_EQ(DrawnArea(image), wxRect(19, 0, blockWidth + 1, bottom));
        else
            EXPECT_EQ(DrawnArea(image), block);
        // Smoothed corners may mix with the ground, but no pixel of the block may keep the pure
        // ground colour.
        EXPECT_EQ(CountInRect(image, block, kGround), 0);
        if (!c.selected)
            for (const int x : {20, 20 + blockWidth - 1})
                EXPECT_EQ(CountInColumn(image, x, 1, bottom - 1, kBlack), bottom - 2) << x;
        EXPECT_GT(CountInRect(image, wxRect(20, 0, blockWidth, bottom), Foreground()), 0)
            << "the caption";

        // Left of the caption only the underline shows, 2 s thick.
        const int underline = CountInColumn(image, 24, 0, bottom, Foreground());
        EXPECT_EQ(underline, c.selected ? 2 * s : 0);
        if (c.selected)
        {
            // The text height cancels out, leaving bottom - 7 * s: row 28 at scale 1 and row 56 at
            // scale 2. The rows checked are therefore 27 at scale 1, and 55 and 54 at scale 2.
            const int lineY = y + h - 2 * s;
            EXPECT_EQ(Pixel(image, 24, lineY - 1), Foreground());
            EXPECT_EQ(Pixel(image, 24, lineY - s), Foreground());
        }
        notebook->Destroy();
    }
}

TEST_F(krAuiTabArtTest, LastPageIsABlackBlockOverInRect5PixelsWider)
{
    krAuiNotebook* notebook = Notebook();
    // Unlike other tabs, this block takes its size from inRect: columns 100 to 144 and rows 4 to
    // 33. The edge columns are counted over rows 5 to 32, which leaves out the corners and gives
    // 28.
    const wxRect inRect(100, 4, 40, 30);
    // No caption: a caption in the size-30 font stands out of so low a block.
    const Drawn drawn = DrawTab(notebook, Page(notebook->GetPage(2), "", false), inRect);
    const wxImage& image = drawn.image;
    EXPECT_EQ(DrawnArea(image), wxRect(100, 4, 45, 30));
    EXPECT_EQ(CountInColumn(image, 100, 5, 33, kBlack), 28);
    EXPECT_EQ(CountInColumn(image, 144, 5, 33, kBlack), 28);
}

TEST_F(krAuiTabArtTest, EmptyCaptionDrawsNoText)
{
    krAuiNotebook* notebook = Notebook();
    const wxRect inRect(20, 0, 300, 35);
    for (const bool empty : {false, true})
    {
        SCOPED_TRACE(empty);
        const Drawn drawn =
            DrawTab(notebook, Page(notebook->GetPage(0), empty ? "" : "Xj", false), inRect);
        // The whole picture is searched, since a caption may stand out of its block. The tab is
        // unselected because an underline has the same colour and would be counted as text.
        const int texts = CountInRect(drawn.image, wxRect(0, 0, 400, 120), Foreground());
        if (empty)
            EXPECT_EQ(texts, 0);
        else
            EXPECT_GT(texts, 0);
    }
}

TEST_F(krAuiTabArtTest, CaptionTooLongForAFixedWidthTabIsCutToFit)
{
    krAuiNotebook* notebook = Notebook();
    // No sizing info is given, so the tab gets the minimum width of 100.
    m_art.SetFlags(wxAUI_NB_TAB_FIXED_WIDTH);
    const wxString caption = "Universe monitor of the upstage truss";
    const int fullWidth = TextSize(vuRorozer4AriveZavavu::GetFont(30), caption).x;
    ASSERT_GT(fullWidth, 300);
    const Drawn drawn = DrawTab(notebook, Page(notebook->GetPage(0), caption, false),
                                wxRect(600, 0, 300, 35), wxSize(1000, 120));
    EXPECT_EQ(drawn.size.x, 100);
    // These start values leave right below left when no caption pixel is found, so the assertion
    // after the loop fails instead of measuring nothing.
    int left = drawn.image.GetWidth();
    int right = -1;
    for (int x = 0; x < drawn.image.GetWidth(); ++x)
        if (CountInColumn(drawn.image, x, 0, drawn.image.GetHeight(), Foreground()) > 0)
        {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    ASSERT_GE(right, left);
    // Both ends are inclusive, hence the + 1. The cut caption may take at most 97 of the tab's 100
    // pixels.
    EXPECT_LE(right - left + 1, 100 - 3);
    // Placed by the width of the whole caption, as measured before cutting.
    EXPECT_GE(left, 600 + (90 - fullWidth) / 2 - 1);
}

TEST_F(krAuiTabArtTest, FlexTabIsInvertedOnlyInsideATabPanel)
{
    // At scale 1 the strip ends at row 35, the block is 10 narrower than measured, and the
    // underline falls below the inverted part.
    const wxRect inRect(20, 0, 300, 35);
    krTabPanel* panel = TabPanel();
    ASSERT_EQ(panel->GetFlexTab(), 1);
    krAuiNotebook* notebook = Notebook();
    struct Case
    {
        const char* name;
        wxAuiNotebook* notebook;
        int page;
        bool selected;
        bool inverted;
    };
    // The last case uses the same page index as the flex tab but in a plain notebook, so the index
    // alone must not cause the inversion.
    const Case cases[] = {
        {"flex tab", panel, 1, false, true},
        {"selected flex tab", panel, 1, true, true},
        {"other tab", panel, 0, false, false},
        {"same page of a notebook", notebook, 1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Drawn drawn = DrawTab(
            c.notebook,
            Page(c.notebook->GetPage(c.page), c.notebook->GetPageText(c.page), c.selected), inRect);
        const wxImage& image = drawn.image;
        const int blockWidth = drawn.size.x - 10;
        // The inverted block from 9 to bottom - 9, with a black outline, inside the black one.
        const wxRect inner(21, 10, blockWidth - 2, 35 - 18 - 2);
        // The two thresholds lie far apart so that the caption may cover some of the area in
        // either style. For a block 40 wide the inner area is 38 * 15 = 570 pixels: an inverted
        // tab needs more than 427 of them, another tab fewer than 142.
        const int grey = CountInRect(image, inner, Foreground());
        if (c.inverted)
        {
            EXPECT_GT(grey, inner.width * inner.height * 3 / 4);
            EXPECT_GT(CountInRect(image, inner, kBlack), 0) << "the caption";
            EXPECT_EQ(CountInRect(image, wxRect(20, 0, blockWidth, 35), kGround), 0);
            EXPECT_EQ(Pixel(image, 21, 9), kBlack);
            EXPECT_EQ(Pixel(image, 21, 8), kBlack);
        }
        else
            EXPECT_LT(grey, inner.width * inner.height / 4);
        // Counting starts at row 26, just under the inverted block, whose fill has the same colour
        // as the underline.
        EXPECT_EQ(CountInColumn(image, 24, 26, 35, Foreground()), c.selected ? 2 : 0)
            << "the underline";
    }
}

TEST_F(krAuiTabArtTest, ButtonsGetAHitRectangleAndNoPicture)
{
    struct Case
    {
        float scale;
        int id;
        int state;
        int orientation;
        wxRect rect;
    };
    const wxRect unchanged(7, 8, 9, 10);
    // The rectangle is centred on row 19: 19 - 8 = 11 for 16 pixels and 19 - 16 = 3 for 32. On the
    // right it ends at column 400, so it starts at 384 or 368; on the left it starts at 300. A
    // scale of 1.5 still gives 16 pixels and 1.75 gives 32. Identifiers the art doesn't place must
    // leave the caller's rectangle alone.
    const Case cases[] = {
        {1, wxAUI_BUTTON_CLOSE, wxAUI_BUTTON_STATE_NORMAL, wxRIGHT, wxRect(384, 11, 16, 16)},
        {1, wxAUI_BUTTON_WINDOWLIST, wxAUI_BUTTON_STATE_DISABLED, wxRIGHT, wxRect(384, 11, 16, 16)},
        {1, wxAUI_BUTTON_LEFT, wxAUI_BUTTON_STATE_NORMAL, wxLEFT, wxRect(300, 11, 16, 16)},
        {2, wxAUI_BUTTON_RIGHT, wxAUI_BUTTON_STATE_HOVER, wxRIGHT, wxRect(368, 3, 32, 32)},
        // Bitmaps scale by whole factors only: 1.5 used to give a 24-pixel rectangle.
        {1.5, wxAUI_BUTTON_LEFT, wxAUI_BUTTON_STATE_NORMAL, wxLEFT, wxRect(300, 11, 16, 16)},
        {1.75, wxAUI_BUTTON_CLOSE, wxAUI_BUTTON_STATE_NORMAL, wxRIGHT, wxRect(368, 3, 32, 32)},
        {1, wxAUI_BUTTON_MAXIMIZE_RESTORE, 0, wxRIGHT, unchanged},
        {1, wxAUI_BUTTON_MINIMIZE, 0, wxRIGHT, unchanged},
        {1, wxAUI_BUTTON_PIN, 0, wxRIGHT, unchanged},
        {1, wxAUI_BUTTON_OPTIONS, 0, wxRIGHT, unchanged},
        {1, wxAUI_BUTTON_UP, 0, wxRIGHT, unchanged},
        {1, wxAUI_BUTTON_DOWN, 0, wxRIGHT, unchanged},
        {1, wxAUI_BUTTON_CUSTOM1, 0, wxLEFT, unchanged},
    };
    const wxRect inRect(300, 4, 100, 35); // (4 + 35) / 2 = 19
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.id << " " << c.state);
        g_ContentScaleFactor = c.scale;
        Picture picture(420, 60);
        m_art.DrawBackground(picture.Dc(), nullptr, wxRect(0, 0, 420, 60));
        // The reference is taken after the background and before the button, so any pixel
        // DrawButton touches shows up as a difference.
        const wxImage before = picture.Image();
        wxRect rect = unchanged;
        m_art.DrawButton(picture.Dc(), nullptr, inRect, c.id, c.state, c.orientation, &rect);
        EXPECT_EQ(rect, c.rect);
        EXPECT_TRUE(krTest::SamePixels(picture.Image(), before));
    }
}

TEST_F(krAuiTabArtTest, FixedAnswers)
{
    Picture picture(10, 10);
    EXPECT_EQ(m_art.GetIndentSize(), 0);
    EXPECT_EQ(m_art.GetBorderWidth(nullptr), 1);
    EXPECT_EQ(m_art.GetAdditionalBorderSpace(nullptr), 0);
    EXPECT_EQ(m_art.ShowDropDown(m_frame, wxAuiNotebookPageArray(), 0), -1);
    const wxSize text = TextSize(vuRorozer4AriveZavavu::GetFont(30), "ABCDEFGHIj");
    // The strip needs the text height plus the 4 pixels that GetTabSize adds, and 3 more. There
    // are no pages here, so the height comes from the font alone.
    EXPECT_EQ(m_art.GetBestTabCtrlSize(m_frame, wxAuiNotebookPageArray(), wxSize(16, 16)),
              text.y + 4 + 3);
}
} // namespace
