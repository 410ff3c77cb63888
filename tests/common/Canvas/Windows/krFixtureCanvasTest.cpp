// The fixture view: its scrolled size, which rows it paints and where, the value-mode button
// and its menu, the mouse, and what it keeps in its tab record.
#include "../../KorvidObjects/UniverseTestSupport.h"
#include "PopupMenuWatch.h"
#include "PicturePixels.h"
#include "RealFixtures.h"
#include "TestSupport.h"

#include "Canvas/FixtureCanvas.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krGraphicScaler.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "TabPanel/krTabInfo.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/menu.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using Scheme = vuRorozer4AriveZavavu;
using krTest::ShownItem;

// The ID cell of a fixture row.
const wxColour kRowGrey(30, 30, 30);

// Every fixture's dot has a colour of its own, from which a picture tells its ID (1 to 6).
wxColour DotColour(unsigned int id)
{
    // ID 1 gives red 40 and ID 6 gives 240. ID 7 would give 280, which wraps to 24 in a byte and
    // would be read back as ID 0.
    const auto red = static_cast<unsigned char>(40 * id);
    return wxColour(red, 200, static_cast<unsigned char>(255 - red));
}

wxColour Pixel(const wxImage& image, double x, double y)
{
    // Positions are given as at scale 1 and multiplied here, so the same numbers serve for all
    // scales. The point must lie inside the picture.
    const auto px = static_cast<int>(x * g_ContentScaleFactor);
    const auto py = static_cast<int>(y * g_ContentScaleFactor);
    return wxColour(image.GetRed(px, py), image.GetGreen(px, py), image.GetBlue(px, py));
}

// A picture of that size, first filled with the colour, with what draw puts on it.
wxImage Picture(const wxSize& size, const wxColour& under,
                const std::function<void(wxGraphicsContext*)>& draw)
{
    wxBitmap bitmap(size, 24);
    {
        // The inner block ends the drawing before the bitmap is read: the graphics context goes
        // first, then the memory DC, which releases the bitmap.
        wxMemoryDC dc(bitmap);
        // A colour the view does not use as its background shows whether the view has painted over
        // all of it.
        dc.SetBackground(wxBrush(under));
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
        draw(context.get());
    }
    return bitmap.ConvertToImage();
}

// The view painted for a client area of the size on a picture that may be larger.
wxImage PaintView(krFixtureCanvas& view, const wxSize& client, const wxSize& picture,
                  const wxColour& under = *wxBLACK)
{
    return Picture(picture, under,
                   [&](wxGraphicsContext* context) { view.Paint(context, client); });
}

wxImage PaintView(krFixtureCanvas& view, const wxSize& client, const wxColour& under = *wxBLACK)
{
    return PaintView(view, client, client, under);
}

// How many parameter columns the title bar of a header at y spans.
wxString HeaderAt(const wxImage& image, double y)
{
    int columns = 0;
    // Probes x = 141, 241, 341 and so on until the colour is no longer that of the title bar. The
    // width is tested first so that no pixel outside is read; a picture 400 wide can therefore
    // tell at most three columns.
    while ((141 + 100 * columns) * g_ContentScaleFactor < image.GetWidth() &&
           Pixel(image, 141 + 100 * columns, y + 8) == Scheme::GetZYRColor())
        ++columns;
    return wxString::Format("H%d", columns);
}

// What a picture shows below the top margin, read top to bottom by the view's layout: "H<n>" a
// header whose title bar spans n parameter columns, the ID of a fixture row (by its dot's
// colour), "-" a row's height of nothing. Nothing at the end is left out.
std::vector<wxString> Shown(const wxImage& image)
{
    std::vector<wxString> shown;
    // Back to the units of scale 1, in which the steps below are counted.
    const double bottom = image.GetHeight() / g_ContentScaleFactor;
    // Starts below the top margin of 30 and goes down by 36 for a header and by 17 for a row or a
    // blank. Three rows of A and two of B give a header at 30, rows at 66, 83 and 100, a gap at
    // 117, a header at 134 and rows at 170 and 187.
    for (double y = 30; y + 17 <= bottom;)
    {
        // The header test comes first and needs the full 36 to lie in the picture, because it
        // reads a pixel 25 below the top.
        if (y + 36 <= bottom && Pixel(image, 30, y + 25) == Scheme::GetForegroundColor())
        {
            shown.push_back(HeaderAt(image, y));
            y += 36;
            continue;
        }
        // The grey of the ID cell marks a row, and dividing the red of its dot by 40 undoes
        // DotColour: 120 is ID 3.
        if (Pixel(image, 30, y + 8) == kRowGrey)
            shown.push_back(wxString::Format("%d", Pixel(image, 43, y + 7).Red() / 40));
        else
            shown.push_back("-");
        y += 17;
    }
    // Drops the empty space under the last row, so the expected lists do not depend on the height
    // of the picture.
    while (!shown.empty() && shown.back() == "-")
        shown.pop_back();
    return shown;
}

// The view-mode button as it should look, drawn step by step in window pixels.
void DrawReferenceButton(wxGraphicsContext* context)
{
    // Multiplies every coordinate by the scale itself instead of using a scaled context, which
    // keeps the reference independent of the view's own way of scaling.
    const double s = g_ContentScaleFactor;
    context->SetPen(wxPen(Scheme::GetForegroundColor(), static_cast<int>(2 * s)));
    context->SetBrush(wxBrush(Scheme::GetBackgroundColor()));
    context->DrawRoundedRectangle(5 * s, 5 * s, 16 * s, 16 * s, 2 * s);
    for (double y : {9, 13, 17})
    {
        context->StrokeLine(8 * s, y * s, 9 * s, y * s);
        context->StrokeLine(12 * s, y * s, 18 * s, y * s);
    }
}

bool ShowsButton(const wxImage& image)
{
    // One point on the left edge of the frame and one on the upper line inside it, so a bare box
    // does not pass as the button.
    return Pixel(image, 5, 13) == Scheme::GetForegroundColor() &&
           Pixel(image, 15, 9) == Scheme::GetForegroundColor();
}

// Keeps the fixtures in made and lists them by pointer in list, which the views read directly. A
// test fills the list, makes a view of it and then paints it into a picture or sends it events.
class krFixtureCanvasTest : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        UniverseShow::SetUp();
        // These globals are set for every test, so no test depends on what an earlier one left in
        // them.
        g_ArtNetHex = false;
        g_StandardUniverseType = krUNIVERSE_SACN;
        typeA = &definitions.Define(krTest::PartsBody({{"Dimmer", 1}}), "A");
        typeB = &definitions.Define(krTest::PartsBody({{"Wash", 3}}), "B");
        frame = new wxFrame(nullptr, wxID_ANY, "Fixtures", wxPoint(0, 0));
        frame->Show();
        krTest::PumpEvents();
    }

    void TearDown() override
    {
        // A frame is destroyed later, from the event loop, so the events are pumped before the
        // list goes. The views hold a pointer to the list and repaint from a timer, so they must
        // be gone before the fixtures are.
        frame->Destroy();
        krTest::PumpEvents();
        list.clear();
        made.clear();
        UniverseShow::TearDown();
    }

    // A fixture of the type (none: without a library fixture) with its ID and dot colour, not
    // yet in the list.
    krFixture& Make(gxLibFixture* type, unsigned int id, const wxString& patch = wxEmptyString)
    {
        if (type)
        {
            made.push_back(definitions.Make(*type, id, patch));
        }
        else
        {
            // Without a type the patch is ignored, and the ID has to be set by hand.
            made.push_back(std::make_unique<krFixture>());
            made.back()->IDProperty().SetValue(id);
        }
        made.back()->ColorProperty().SetValue(DotColour(id));
        // The fixture lives on the heap, so the reference stays valid when the vector grows.
        return *made.back();
    }

    // The list made of the types in order, the IDs counting from 1.
    void Fill(const std::vector<gxLibFixture*>& types)
    {
        // Empties just the list; fixtures from an earlier Fill live in made until TearDown. The
        // IDs start at 1 again, which keeps them in the range the dot colours can tell.
        list.clear();
        unsigned int id = 0;
        for (gxLibFixture* type : types)
            list.push_back(&Make(type, ++id));
    }

    // A view of the list filling a frame's client area of the size.
    krFixtureCanvas* View(const wxSize& client = wxSize(300, 120))
    {
        auto* view = new krFixtureCanvas(frame, 6010, "Fixtures", &list);
        // A frame stretches its single child over its client area, so there should be one view in
        // the frame at a time.
        frame->SetClientSize(client);
        frame->SendSizeEvent();
        // Waits for the size to arrive, since a size event coming later would undo a scroll
        // position set by the test.
        EXPECT_TRUE(krTest::PumpEventsUntil([&] { return view->GetSize() == client; }));
        return view;
    }

    // The pointer enters the view and lets the left button go at the point, with or without
    // pressing it there first; the events are delivered as the display delivers them.
    static void Release(krFixtureCanvas& view, const wxPoint& at, bool press = true,
                        bool enter = true)
    {
        std::vector<wxEventType> types;
        // Without this event the view takes the pointer to be outside, which is how a test checks
        // that such a release is ignored.
        if (enter)
            types.push_back(wxEVT_ENTER_WINDOW);
        if (press)
            types.push_back(wxEVT_LEFT_DOWN);
        types.push_back(wxEVT_LEFT_UP);
        for (wxEventType type : types)
        {
            wxMouseEvent event(type);
            event.SetPosition(at);
            event.SetEventObject(&view);
            // Delivered synchronously, so the view has dealt with the whole sequence when Release
            // returns.
            view.GetEventHandler()->ProcessEvent(event);
        }
    }

    // A press and release on the button, picking the item at pick (-1 closes the menu).
    static std::vector<ShownItem> ChooseFromMenu(krFixtureCanvas& view, int pick)
    {
        // The watch must exist before the release, because a popup menu holds the program until it
        // is closed.
        krTest::PopupMenuWatch watch(pick);
        const auto s = static_cast<int>(g_ContentScaleFactor);
        // The point (10, 10) at scale 1 lies inside the button, which reaches from 5 to 21.
        Release(view, wxPoint(10 * s, 10 * s));
        krTest::PumpEvents();
        EXPECT_EQ(watch.menus, 1);
        return watch.items;
    }

    krTest::RealFixtures definitions;
    gxLibFixture* typeA = nullptr;
    gxLibFixture* typeB = nullptr;
    std::vector<std::unique_ptr<krFixture>> made;
    // Bare pointers into made, in the order in which the view shows them.
    gxObjectWithPropertiesPool list;
    wxFrame* frame = nullptr;
};

TEST_F(krFixtureCanvasTest, MeasuresTheListByGroupsRowsAndTheWidestGroup)
{
    struct Case
    {
        const char* what;
        std::vector<int> types; // 0 none, 1 A (one parameter), 2 B (three parameters)
        double scale;
        wxSize virtualSize;
        wxSize unit;
        wxSize units;
    };
    // The height is 64 plus 17 for each row, 34 for each header and 17 for a gap between groups:
    // 64 + 5 * 17 + 2 * 34 + 17 = 234. The width is 50 plus 100 for each parameter of the widest
    // group: 50 + 300 = 350. The units are the same at all scales: at 1.5 the unit height of 25.5
    // is cut to 25, yet there are still 13 units and not the 14 that 351 / 25 would give.
    const Case cases[] = {
        {"empty", {}, 1, {50, 64}, {100, 17}, {1, 3}},
        {"empty at 2", {}, 2, {100, 128}, {200, 34}, {1, 3}},
        // Two headers, one gap between the groups, five rows.
        {"three A, two B", {1, 1, 1, 2, 2}, 1, {350, 234}, {100, 17}, {4, 13}},
        {"three A, two B at 2", {1, 1, 1, 2, 2}, 2, {700, 468}, {200, 34}, {4, 13}},
        {"three A, two B at 1.5", {1, 1, 1, 2, 2}, 1.5, {525, 351}, {150, 25}, {4, 13}},
        {"no library fixture starts no group", {0, 1, 1}, 1, {150, 149}, {100, 17}, {2, 8}},
        {"widest first fixture of a group", {2, 1}, 1, {350, 234 - 3 * 17}, {100, 17}, {4, 10}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<gxLibFixture*> types;
        for (int type : c.types)
            types.push_back(type == 0 ? nullptr : type == 1 ? typeA : typeB);
        Fill(types);
        const krFixtureCanvas::Extent extent = krFixtureCanvas::Measure(list, c.scale);
        EXPECT_EQ(extent.virtualSize, c.virtualSize);
        EXPECT_EQ(extent.unit, c.unit);
        EXPECT_EQ(extent.units, c.units);
    }
}

TEST_F(krFixtureCanvasTest, ResizeSetsTheScrollBarsAndGoesBackToTheTopLeft)
{
    for (float scale : {1.0f, 2.0f})
    {
        SCOPED_TRACE(scale);
        // The scale is set before the view is made, since the view measures its list with it.
        g_ContentScaleFactor = scale;
        Fill({typeA, typeA, typeA, typeB, typeB});
        krFixtureCanvas* view = View();
        const krFixtureCanvas::Extent extent = krFixtureCanvas::Measure(list, scale);
        int unitX = 0;
        int unitY = 0;
        view->GetScrollPixelsPerUnit(&unitX, &unitY);
        EXPECT_EQ(wxSize(unitX, unitY), extent.unit);
        EXPECT_EQ(view->GetScrollLines(wxHORIZONTAL), extent.units.x);
        EXPECT_EQ(view->GetScrollLines(wxVERTICAL), extent.units.y);
        // The scrolled area is made of whole units, so at scale 1 it is 400 by 221 and not the
        // measured 350 by 234.
        EXPECT_EQ(view->GetVirtualSize(),
                  wxSize(extent.units.x * extent.unit.x, extent.units.y * extent.unit.y));

        // A change of the list, then a new size, each scroll back to the first row and column.
        view->Scroll(1, 2);
        ASSERT_EQ(view->GetViewStart(), wxPoint(1, 2));
        // Another fixture of type B joins the last group, which needs no new header or gap, so the
        // height grows by exactly one unit.
        list.push_back(&Make(typeB, 6));
        // The list cannot tell the view that it has changed; Resize makes the view measure it
        // again.
        view->Resize();
        EXPECT_EQ(view->GetViewStart(), wxPoint(0, 0));
        EXPECT_EQ(view->GetScrollLines(wxVERTICAL), extent.units.y + 1);
        view->Scroll(1, 2);
        ASSERT_EQ(view->GetViewStart(), wxPoint(1, 2));
        frame->SetClientSize(290, 110);
        ASSERT_TRUE(krTest::PumpEventsUntil([&] { return view->GetSize() == wxSize(290, 110); }));
        EXPECT_EQ(view->GetViewStart(), wxPoint(0, 0));
        // The old view has to be gone before the next round, or two children would share the frame
        // and neither would fill it.
        view->Destroy();
        krTest::PumpEvents();
    }
}

TEST_F(krFixtureCanvasTest, WithoutAListResizeAndPaintDoNothing)
{
    // With no list there is nothing to measure, so the view gets no scroll lines.
    auto* view = new krFixtureCanvas(frame, 6010, "Fixtures", nullptr);
    frame->SendSizeEvent();
    krTest::PumpEvents();
    view->Resize();
    EXPECT_EQ(view->GetScrollLines(wxVERTICAL), 0);
    // White stays white: without a list the view paints not even its black background or the
    // button.
    const wxImage white = PaintView(*view, wxSize(300, 200), *wxWHITE);
    EXPECT_EQ(Pixel(white, 100, 100), *wxWHITE);
}

TEST_F(krFixtureCanvasTest, PaintsFromTheFirstVisibleFixtureUnderItsTypesHeader)
{
    struct Case
    {
        const char* what;
        std::vector<int> types; // 0 none, 1 A (one parameter), 2 B (three parameters)
        // In scroll units: across, one unit is a parameter column; down, one unit is a fixture,
        // and headers and gaps do not count.
        wxPoint scroll;
        float scale;
        // The client height painted; the picture is 300 high at scale 1.
        int height;
        std::vector<wxString> shown;
    };
    const std::vector<int> fiveRows = {1, 1, 1, 2, 2};
    // Scrolling down by 3 passes over fixtures 1 to 3 and starts with 4, whose header is painted
    // above it; by 4 it starts with 5, again under a header. A fixture without a library fixture
    // leaves a blank row, and the next fixture of the same type gets no second header.
    const Case cases[] = {
        {"two headers, one gap, five rows",
         fiveRows,
         {0, 0},
         1,
         300,
         {"H1", "1", "2", "3", "-", "H3", "4", "5"}},
        {"the same at scale 2",
         fiveRows,
         {0, 0},
         2,
         300,
         {"H1", "1", "2", "3", "-", "H3", "4", "5"}},
        {"one unit down hides the first row",
         fiveRows,
         {0, 1},
         1,
         300,
         {"H1", "2", "3", "-", "H3", "4", "5"}},
        {"the first of a group", fiveRows, {0, 3}, 1, 300, {"H3", "4", "5"}},
        {"in the middle of a group", fiveRows, {0, 4}, 1, 300, {"H3", "5"}},
        {"one column right", {2, 2}, {1, 0}, 1, 300, {"H2", "1", "2"}},
        // Only fixtures count toward the rows that fit; the header pushes the second below.
        {"two rows fit", fiveRows, {0, 0}, 1, 30 + 2 * 17, {"H1", "1", "2"}},
        {"a fixture without a library fixture first",
         {0, 1, 1},
         {0, 0},
         1,
         300,
         {"-", "H1", "2", "3"}},
        {"a fixture without a library fixture between",
         {1, 0, 1},
         {0, 0},
         1,
         300,
         {"H1", "1", "-", "3"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        g_ContentScaleFactor = c.scale;
        std::vector<gxLibFixture*> types;
        for (int type : c.types)
            types.push_back(type == 0 ? nullptr : type == 1 ? typeA : typeB);
        Fill(types);
        krFixtureCanvas* view = View();
        view->Scroll(c.scroll);
        // The view is smaller than its scrolled area, so these positions can be reached; if one
        // were cut short, the picture would be compared with the wrong rows.
        ASSERT_EQ(view->GetViewStart(), c.scroll);
        const auto s = static_cast<int>(c.scale);
        // 400 wide, so that the probes at 141, 241 and 341 for three columns all lie inside the
        // picture.
        const wxImage picture =
            PaintView(*view, wxSize(400 * s, c.height * s), wxSize(400 * s, 300 * s));
        EXPECT_EQ(Shown(picture), c.shown);
        EXPECT_TRUE(ShowsButton(picture));
        view->Destroy();
        krTest::PumpEvents();
    }
}

TEST_F(krFixtureCanvasTest, AnEmptyListShowsOnlyTheButton)
{
    for (float scale : {1.0f, 2.0f})
    {
        SCOPED_TRACE(scale);
        g_ContentScaleFactor = scale;
        krFixtureCanvas* view = View();
        const wxSize size(static_cast<int>(200 * scale), static_cast<int>(100 * scale));
        // The white underneath must be covered with black, so this also checks that the view
        // clears its background itself.
        EXPECT_TRUE(krTest::SamePixels(PaintView(*view, size, *wxWHITE),
                                       Picture(size, *wxBLACK, DrawReferenceButton)));
        view->Destroy();
        krTest::PumpEvents();
    }
}

TEST_F(krFixtureCanvasTest, AWindowTooSmallForOneCellShowsOnlyBlack)
{
    Fill({typeA});
    krFixtureCanvas* view = View();
    struct Case
    {
        int width;
        int height;
        bool shown;
    };
    // One cell needs a width of 50 + 100 = 150 and a height of 30 + 17 = 47. A single pixel less
    // in either direction leaves a black picture, without even the button.
    const Case cases[] = {{149, 300, false}, {150, 46, false}, {150, 47, true}};
    for (float scale : {1.0f, 2.0f})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(wxString::Format("%d x %d at %g", c.width, c.height, scale));
            g_ContentScaleFactor = scale;
            // The size handed to Paint decides, not that of the window, so one view serves for all
            // sizes.
            const wxSize size(static_cast<int>(c.width * scale),
                              static_cast<int>(c.height * scale));
            const wxImage picture = PaintView(*view, size, *wxWHITE);
            EXPECT_EQ(krTest::IsBlack(picture), !c.shown);
            EXPECT_EQ(ShowsButton(picture), c.shown);
        }
}

TEST_F(krFixtureCanvasTest, RowsShowTheValuesInTheChosenMode)
{
    krUniverse* universe = AddUniverse(1, krUNIVERSE_SACN, "Universe 1");
    gxLibFixture& shutter =
        definitions.Define("parameter = \"Shutter\"\nrange = 0, 127, \"Closed\"\n"
                           "range = 128, 255, \"Open\"\n",
                           "Strobe");
    krFixture& fixture = Make(&shutter, 1, "1.1");
    list.push_back(&fixture);
    // The value 200 lies in the range from 128 to 255, named Open, and is C8 in hexadecimal, so
    // the modes have different texts to show.
    std::vector<uint8_t> values(512, 200);
    std::atomic<unsigned int> slot{0};
    universe->UpdateSender(0x0A000001, &slot);
    universe->ReceiveDmx(values.data(), 512, 0x0A000001, 5, 0, 100);
    universe->SetStatus(krUNIVERSE_STATUS_OK);
    krFixtureCanvas* view = View();

    const wxSize size(300, 120);
    std::vector<wxImage> pictures;
    for (int mode = krFixtureCanvas::kDecimal; mode <= krFixtureCanvas::kRangeNames; ++mode)
    {
        SCOPED_TRACE(mode);
        // The mode is set through a tab record, which needs no menu.
        krTabInfo record;
        record.Options = mode;
        view->LoadTabInfo(&record);
        pictures.push_back(PaintView(*view, size));
        // The expected picture uses the fixture's own drawing, so the test checks what the view
        // adds to it: the positions, the mode passed on and the button on top.
        const wxImage expected = Picture(size, *wxBLACK, [&](wxGraphicsContext* context) {
            krGraphicScaler scaler(context);
            scaler.Translate(0, 30);
            fixture.DrawFixtureHeaderOnCanvas(&scaler, 0);
            scaler.Translate(0, 36);
            fixture.DrawOnFixtureCanvas(&scaler, 0, 0, mode);
            // Takes back the 30 and 36 moved before, because the reference button is drawn in
            // window pixels from the top left.
            scaler.Translate(0, -66);
            DrawReferenceButton(context);
        });
        EXPECT_TRUE(krTest::SamePixels(pictures.back(), expected));
    }
    // Each mode shows the value differently.
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_FALSE(krTest::SamePixels(pictures[a], pictures[b])) << a << " " << b;
    view->Destroy();
    krTest::PumpEvents();
}

TEST_F(krFixtureCanvasTest, AReleaseOnTheButtonAfterAPressOpensTheMenu)
{
    struct Case
    {
        wxPoint at; // at content scale 1
        bool press;
        bool enter;
        bool opens;
    };
    // The edges at 5 and 21 belong to the button, while 4 and 22 lie outside. The last two cases
    // hit the button but lack the press or the enter event, and both must leave the menu closed.
    const Case cases[] = {
        {{5, 5}, true, true, true},     {{21, 21}, true, true, true},
        {{13, 21}, true, true, true},   {{22, 10}, true, true, false},
        {{10, 22}, true, true, false},  {{4, 10}, true, true, false},
        {{10, 10}, false, true, false}, {{10, 10}, true, false, false},
    };
    Fill({typeA});
    krFixtureCanvas* view = View();
    int upsAtFrame = 0;
    int downsAtFrame = 0;
    // wxWidgets does not hand mouse events on to parent windows by itself, so the frame counts
    // exactly what the view passes up.
    frame->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent&) { ++upsAtFrame; });
    frame->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) { ++downsAtFrame; });
    for (float scale : {1.0f, 2.0f})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(wxString::Format("(%d, %d) at %g, press %d, enter %d", c.at.x, c.at.y,
                                          scale, c.press, c.enter));
            g_ContentScaleFactor = scale;
            upsAtFrame = 0;
            downsAtFrame = 0;
            // Made anew for each case so that the count starts at 0; -1 closes a menu that opens
            // without choosing.
            krTest::PopupMenuWatch watch(-1);
            Release(*view, c.at * static_cast<int>(scale), c.press, c.enter);
            krTest::PumpEvents();
            EXPECT_EQ(watch.menus, c.opens ? 1 : 0);
            // The release goes on to the parents; the press stays in the view. Outside the
            // view nothing is passed on.
            EXPECT_EQ(upsAtFrame, c.enter ? 1 : 0);
            EXPECT_EQ(downsAtFrame, 0);
            EXPECT_EQ(view->GetMouseState(), c.enter ? 1 : 0);
            // Ends the case with the pointer outside. Otherwise the following case without an
            // enter event would begin inside the view.
            wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
            view->GetEventHandler()->ProcessEvent(leave);
            EXPECT_EQ(view->GetMouseState(), 0);
        }
}

TEST_F(krFixtureCanvasTest, TheMenuChoosesTheValueModeAndChecksTheCurrentOne)
{
    Fill({typeA});
    krFixtureCanvas* view = View();
    EXPECT_EQ(view->GetValueMode(), krFixtureCanvas::kRangeNames);
    const std::vector<wxString> labels = {"View Decimal", "View Hex", "View Percentage",
                                          "View Ranges"};
    int previous = krFixtureCanvas::kRangeNames;
    // The position in the menu equals the mode. Starting from the default 3, this order changes
    // the mode with every pick and ends at 3 again.
    for (int pick : {1, 0, 2, 3})
    {
        SCOPED_TRACE(pick);
        const std::vector<ShownItem> items = ChooseFromMenu(*view, pick);
        EXPECT_EQ(krTest::Labels(items), labels);
        // Exactly one item is checked, that of the mode before the pick, because the menu is built
        // before the choice is made.
        std::vector<bool> checks(4, false);
        checks[static_cast<size_t>(previous)] = true;
        EXPECT_EQ(krTest::Checks(items), checks);
        EXPECT_EQ(view->GetValueMode(), pick);
        previous = pick;
    }
    // Closing the menu keeps the mode.
    ChooseFromMenu(*view, -1);
    EXPECT_EQ(view->GetValueMode(), krFixtureCanvas::kRangeNames);

    // The menu can be made without being opened, so its help texts are read here without a watch;
    // the caller owns it.
    const std::unique_ptr<wxMenu> menu = view->CreateViewMenu();
    EXPECT_EQ(menu->GetHelpString(krFixtureCanvas::kViewDecimal),
              "View the paramereters as a decimal value");
    EXPECT_EQ(menu->GetHelpString(krFixtureCanvas::kViewHex),
              "View the paramereters as a hexadecimal value");
    EXPECT_EQ(menu->GetHelpString(krFixtureCanvas::kViewPercentage),
              "View the paramereters as a percentage");
    EXPECT_EQ(menu->GetHelpString(krFixtureCanvas::kViewRanges),
              "View the paramereters as the range they are part of");
}

TEST_F(krFixtureCanvasTest, OnlyTheFourMenuIdsChangeTheValueMode)
{
    Fill({typeA});
    krFixtureCanvas* view = View();
    struct Case
    {
        int id;
        int mode;
    };
    // The order matters: 6001 first moves the mode from the default 3 to 1, and the three foreign
    // IDs, two of them right next to the valid range, must then leave it at 1. The IDs 6000 to
    // 6003 give the modes 0 to 3.
    const Case cases[] = {{6001, 1}, {5999, 1}, {6004, 1}, {6100, 1},
                          {6002, 2}, {6000, 0}, {6003, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        wxCommandEvent event(wxEVT_MENU, c.id);
        view->OnContextResult(event);
        EXPECT_EQ(view->GetValueMode(), c.mode);
    }
}

TEST_F(krFixtureCanvasTest, TheTabRecordKeepsTheValueMode)
{
    Fill({typeA});
    krFixtureCanvas* view = View();
    krTabInfo record;
    // A value the view never had, so finding the default afterwards shows that SetTabInfo wrote
    // into the record.
    record.Options = 99;
    view->SetTabInfo(&record);
    EXPECT_EQ(record.Options, krFixtureCanvas::kRangeNames);

    // A saved tab whose Options hold 1 shows hexadecimal values again.
    record.Options = 1;
    view->LoadTabInfo(&record);
    EXPECT_EQ(view->GetValueMode(), krFixtureCanvas::kHexadecimal);
    krTabInfo saved;
    view->SetTabInfo(&saved);
    EXPECT_EQ(saved.Options, 1);
    // Taken as stored, without a range check; such a mode shows no values and checks no item.
    record.Options = 7;
    view->LoadTabInfo(&record);
    EXPECT_EQ(view->GetValueMode(), 7);
    const std::unique_ptr<wxMenu> menu = view->CreateViewMenu();
    for (int id = krFixtureCanvas::kViewDecimal; id <= krFixtureCanvas::kViewRanges; ++id)
        EXPECT_FALSE(menu->IsChecked(id)) << id;
}

TEST_F(krFixtureCanvasTest, ANewViewRepaintsEvery50MsAndADynamicOneHasNoTimer)
{
    Fill({typeA});
    krFixtureCanvas* view = View();
    // The timer runs as soon as the view is made with a parent, so the list must stay alive for as
    // long as the view does.
    EXPECT_TRUE(view->GetTimer().IsRunning());
    EXPECT_EQ(view->GetTimer().GetInterval(), 50);
    EXPECT_EQ(view->GetTimer().GetId(), krFixtureCanvas::kTimerId);
    EXPECT_EQ(view->GetFixtures(), &list);
    EXPECT_EQ(view->GetId(), 6010);
    EXPECT_EQ(view->GetName(), "Fixtures");
    // With this style wxWidgets does not erase the background before a paint, so the view has to
    // cover its whole area itself.
    EXPECT_EQ(view->GetBackgroundStyle(), wxBG_STYLE_PAINT);
    EXPECT_TRUE(view->HasFlag(wxHSCROLL));
    EXPECT_TRUE(view->HasFlag(wxVSCROLL));

    // The default constructor makes an object without a real window, list or timer, but with the
    // same starting mode as a complete view.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("krFixtureCanvas"));
    auto* dynamic = dynamic_cast<krFixtureCanvas*>(made.get());
    ASSERT_NE(dynamic, nullptr);
    EXPECT_FALSE(dynamic->GetTimer().IsRunning());
    EXPECT_EQ(dynamic->GetFixtures(), nullptr);
    EXPECT_EQ(dynamic->GetValueMode(), krFixtureCanvas::kRangeNames);
    EXPECT_EQ(dynamic->GetMouseState(), 0);
}
} // namespace
