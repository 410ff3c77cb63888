// A node's context menu, and what it draws: port lines, port state glyphs and link speeds.
#include "../NetworkItemTestSupport.h"
#include "../PlanDrawingTestSupport.h"
#include "../ZyrNodeTestSupport.h"

#include <gtest/gtest.h>

#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/menu.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using planDrawing::ColourDistance;
using planDrawing::RenderOnBlack;

// A node whose model offers view output while viewOutput is set.
class ViewableNode : public krTest::TestZyrNode
{
public:
    // Lets one row of the menu test switch the submenu off without needing another node model.
    bool HasViewOutput() override { return viewOutput; }

    bool viewOutput = true;
};

// The menu's items in order as "id label | help", a disabled one marked, and a submenu as its
// label followed by its items, indented.
std::vector<std::string> Describe(const wxMenu& menu, const std::string& indent = "")
{
    // Walks the menu recursively and adds two spaces of indent per level. A submenu's own id and
    // enabled state are not written, so the comparisons do not cover them.
    std::vector<std::string> lines;
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        if (const wxMenu* sub = item->GetSubMenu())
        {
            lines.push_back(indent + item->GetItemLabelText().utf8_string() + " >" +
                            (item->GetHelp().empty() ? "" : " | " + item->GetHelp().utf8_string()));
            const std::vector<std::string> inner = Describe(*sub, indent + "  ");
            lines.insert(lines.end(), inner.begin(), inner.end());
            continue;
        }
        // GetItemLabelText leaves out mnemonics and accelerators, so the expected lines hold just
        // the visible label. The id is part of the line, which makes a renumbered command fail the
        // test.
        lines.push_back(indent + std::to_string(item->GetId()) + " " +
                        item->GetItemLabelText().utf8_string() + " | " +
                        item->GetHelp().utf8_string() + (item->IsEnabled() ? "" : " (disabled)"));
    }
    return lines;
}

std::vector<std::string> MenuOf(krZYRNode& node)
{
    wxMenu menu;
    node.AppendContextMenu(&menu);
    return Describe(menu);
}

// Expected in every row, even for a node that is not selected.
const std::string kRemoveLost = "6102 Remove Lost | Remove Lost Network Items";
// These need the selection but no particular status. They follow kRemoveLost directly, as the
// lists give the order in the menu and not the order of the ids.
const std::vector<std::string> kSelected = {
    "6103 Replace Node | Replace this node with a different type",
    "6104 Save Template | Save a template with the settings of this node",
    "6105 Load Template | Load the settings of this node from a template",
    "6106 Duplicate | Duplicate this node",
    "6107 Partially Save | Save the configuration of the selected nodes in a partially file",
    "6108 Disable RDM Communication | Stops the RDM communication for all the ports",
};
// Added for a selected node that is online, in conflict or scanned; the loaded, created and lost
// rows go without them.
const std::vector<std::string> kOnline = {
    "6100 Update Settings | Update this item with the latest settings",
    "6109 Set IP Address | Change the IP Address, Subnet and Gateway of the selected nodes",
    "6101 Update Firmware | Update the firmware of the selected nodes",
};
// Port 1 is bidirectional and disabled, port 3 an input: neither can take over.
const std::vector<std::string> kViewOutput = {
    "View Output >",
    "  6110 View Port 1 | View the values currently comming out this port (disabled)",
    "  6111 View Port 2 | View the values currently comming out this port",
    "  6112 View Port 3 | View the values currently comming out this port (disabled)",
};

// Flattens the groups in the order given. A single line such as kRemoveLost has to be wrapped in
// braces to form a group of its own.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> joined;
    for (const std::vector<std::string>& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

TEST(krZYRNodeMenu, EntriesFollowSelectionStatusAndViewOutput)
{
    struct Row
    {
        const char* what;
        bool selected;
        int status;
        bool viewOutput;
        std::vector<std::string> menu;
    };
    const Row rows[] = {
        {"not selected, online", false, krITEM_ONLINE, true, {kRemoveLost}},
        {"selected, loaded", true, krITEM_LOADED, true, Join({{kRemoveLost}, kSelected})},
        {"selected, offline", true, krITEM_CREATED, true, Join({{kRemoveLost}, kSelected})},
        {"selected, lost", true, krITEM_LOST, true, Join({{kRemoveLost}, kSelected})},
        {"selected, online", true, krITEM_ONLINE, true,
         Join({{kRemoveLost}, kSelected, kOnline, kViewOutput})},
        {"selected, conflict", true, krITEM_CONFLICT, true,
         Join({{kRemoveLost}, kSelected, kOnline, kViewOutput})},
        {"selected, scanned", true, krITEM_SCANNED, true,
         Join({{kRemoveLost}, kSelected, kOnline, kViewOutput})},
        {"selected, online, no view output", true, krITEM_ONLINE, false,
         Join({{kRemoveLost}, kSelected, kOnline})},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // A new node per row keeps selection and status from carrying over to the next one.
        ViewableNode node;
        node.Select(row.selected, false);
        node.SetStatus(row.status);
        node.viewOutput = row.viewOutput;
        EXPECT_EQ(MenuOf(node), row.menu);
    }
}

TEST(krZYRNodeMenu, ViewOutputItemsCountEveryPortFromTheFirstId)
{
    ViewableNode node;
    // As an output, port 1 can take over, so its item is enabled here, unlike in kViewOutput. Port
    // 3 is still an input and stays disabled.
    node.bidirectional.GetSettings().type = krPORT_TYPE_OUTPUT;
    ASSERT_TRUE(node.bidirectional.CanTakeOver());
    wxMenu menu;
    // The result is the next free id: three ports from 7000 use 7000 to 7002 and give 7003.
    // Disabled items use up an id as well, so the distance from the first id always tells the
    // port.
    EXPECT_EQ(node.AppendViewOutputMenu(&menu, 7000), 7003);
    EXPECT_EQ(Describe(menu),
              (std::vector<std::string>{
                  "7000 View Port 1 | View the values currently comming out this port",
                  "7001 View Port 2 | View the values currently comming out this port",
                  "7002 View Port 3 | View the values currently comming out this port (disabled)",
              }));

    // Without ports nothing is appended and the first id comes back unchanged, still free for the
    // caller.
    krZYRNode bare;
    wxMenu empty;
    EXPECT_EQ(bare.AppendViewOutputMenu(&empty, 6110), 6110);
    EXPECT_EQ(empty.GetMenuItemCount(), 0u);
}

// Drawing: glyphs of 4 x kScale pixels with their corner at (kCorner, kCorner).
constexpr int kCorner = 10;
constexpr float kScale = 5;
// The glyph takes 4 x 5 = 20 pixels and has a margin of 10 on both sides, which makes a picture of
// 40 x 40.
constexpr int kPicture = 2 * kCorner + 4 * static_cast<int>(kScale);

const wxColour kRed(200, 0, 0);
const wxColour kGreen(0, 200, 0);
const wxColour kBlue(0, 0, 200);
const wxColour kOrange(255, 128, 0);

bool IsBlack(const wxImage& image)
{
    // The image data holds three bytes per pixel. The test is exact: a single faint pixel from a
    // smoothed edge already makes the picture not black.
    const unsigned char* data = image.GetData();
    return std::all_of(data, data + image.GetWidth() * image.GetHeight() * 3,
                       [](unsigned char byte) { return byte == 0; });
}

// The glyph unit (u, v) in pixels.
int Pixel(double unit)
{
    // Fractions are cut off: unit 1.5 is 7.5 pixels, so it lands on 10 + 7 = 17. ColourNear makes
    // up for this by looking one pixel around.
    return kCorner + static_cast<int>(unit * kScale);
}

// Whether a pixel next to the glyph unit (u, v) has the colour.
bool ColourNear(const wxImage& image, double u, double v, const wxColour& colour)
{
    // Takes the closest match among nine pixels, because smoothing and rounding can shift a thin
    // stroke. Whole units lie 5 pixels apart, so the search does not reach the neighbouring unit.
    int best = 1000;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            best = std::min(best, ColourDistance(image, Pixel(u) + dx, Pixel(v) + dy, colour));
    return best <= 40;
}

bool BlackNear(const wxImage& image, double u, double v)
{
    // One black pixel among the nine is enough, so this shows that the spot is not covered, not
    // that its surroundings are blank.
    return ColourNear(image, u, v, *wxBLACK);
}

wxImage DrawState(krZYRNode& node, int state)
{
    return RenderOnBlack(kPicture, kPicture, [&](wxGraphicsContext* context) {
        node.DrawDMXPortState(context, state, wxPoint(kCorner, kCorner), kScale);
    });
}

struct Point
{
    double u;
    double v;
};

TEST(krZYRNodeDrawing, PortStateGlyphsInTheirColoursAndStrokes)
{
    struct Row
    {
        int state;
        wxColour colour;
        // Units on the glyph's strokes, and units away from them.
        std::vector<Point> drawn;
        std::vector<Point> empty;
    };
    // The units run right and down from the corner. State 0 is a cross, 1 a tick with its low
    // point at (2, 4), 2 is open on the right like a C, 3 bends like an S, 4 is a ring with a
    // hollow middle and 6 a B. State 5 is missing because it draws nothing, which the next test
    // checks.
    const Row rows[] = {
        {0, kRed, {{1, 1}, {2, 2}, {3, 3}, {1, 3}, {3, 1}}, {{2, 0}, {0, 2}, {4, 2}}},
        {1, kGreen, {{1, 3}, {2, 4}, {3, 2}, {4, 0}}, {{0, 0}, {4, 4}, {2, 1}}},
        {2, kBlue, {{2, 0}, {0, 2}, {2, 4}}, {{4, 2}, {2, 2}}},
        {3, kRed, {{2, 0}, {0, 1}, {2, 2}, {4, 3}, {2, 4}}, {{4, 1}, {0, 3}}},
        {4, kGreen, {{2, 0}, {0, 2}, {4, 2}, {2, 4}}, {{2, 2}, {0, 0}, {4, 4}}},
        // The top line, the bumps' right sides, the three strokes.
        {6, kOrange, {{1, 0}, {3, 1}, {4, 3}, {1.5, 2}, {1.5, 4}, {0, 3}}, {{4, 0}, {1, 3}}},
    };
    krTest::TestZyrNode node;
    // Needed before drawing: with another status such as loaded or lost, no glyph appears at all.
    node.SetStatus(krITEM_ONLINE);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.state);
        const wxImage image = DrawState(node, row.state);
        for (const Point& point : row.drawn)
            EXPECT_TRUE(ColourNear(image, point.u, point.v, row.colour))
                << "drawn at " << point.u << ", " << point.v;
        for (const Point& point : row.empty)
            EXPECT_TRUE(BlackNear(image, point.u, point.v))
                << "empty at " << point.u << ", " << point.v;
    }
}

TEST(krZYRNodeDrawing, NoGlyphUnlessOnlineAndAKnownDrawnState)
{
    krTest::TestZyrNode node;
    // A conflict belongs here although it gets the same menu entries as an online node.
    for (int status : {krITEM_LOADED, krITEM_CREATED, krITEM_LOST, krITEM_CONFLICT})
    {
        SCOPED_TRACE(status);
        node.SetStatus(status);
        for (int state = 0; state <= 6; ++state)
            EXPECT_TRUE(IsBlack(DrawState(node, state))) << state;
    }
    node.SetStatus(krITEM_ONLINE);
    // 5 lies between states that have a glyph; the others are below and above the known range.
    for (int state : {5, -1, 7, 100})
        EXPECT_TRUE(IsBlack(DrawState(node, state))) << state;
}

TEST(krZYRNodeDrawing, LetterBIsFilledWithTheCurrentBrush)
{
    krTest::TestZyrNode node;
    node.SetStatus(krITEM_ONLINE);
    const wxImage image = RenderOnBlack(kPicture, kPicture, [&](wxGraphicsContext* context) {
        // White is not a stroke colour of this glyph, so white pixels can only come from the fill.
        // The drawing has to leave the caller's brush in place for this to work.
        context->SetBrush(*wxWHITE_BRUSH);
        node.DrawDMXPortState(context, 6, wxPoint(kCorner, kCorner), kScale);
    });
    // Inside the upper bump and the path's closed area; outside below its closing diagonal.
    EXPECT_TRUE(ColourNear(image, 2.4, 1, *wxWHITE));
    EXPECT_TRUE(ColourNear(image, 1, 0.8, *wxWHITE));
    EXPECT_TRUE(BlackNear(image, 1, 3));
}

// The horizontal extent of the green pixels; {-1, -1} without any.
std::pair<int, int> GreenExtent(const wxImage& image)
{
    // The columns are scanned from left to right, so first is set once and last is overwritten up
    // to the rightmost match. The limits accept the darker green of smoothed edges and reject
    // white and grey.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.GetWidth(); ++x)
        for (int y = 0; y < image.GetHeight(); ++y)
            if (image.GetGreen(x, y) > 100 && image.GetRed(x, y) < 60 && image.GetBlue(x, y) < 60)
            {
                if (first < 0)
                    first = x;
                last = x;
            }
    return {first, last};
}

TEST(krZYRNodeDrawing, LinkSpeedLabelIsAboutTenScaleUnitsWideAndCentred)
{
    constexpr int kWidth = 240;
    constexpr int kHeight = 120;
    const wxPoint centre(kWidth / 2, kHeight / 2);
    const wxFont font(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
    krTest::TestZyrNode node;
    struct Row
    {
        int speed;
        float scale;
    };
    // The width has to follow the scale and not the number of digits: at scale 4, "10" and "1000"
    // both aim at 40 pixels. The checks then allow 24 to 48 pixels and a centre up to 6 pixels
    // off.
    const Row rows[] = {{10, 4}, {100, 4}, {1000, 4}, {100, 8}, {1000, 12}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(wxString::Format("%d at %g", row.speed, row.scale));
        const wxImage image = RenderOnBlack(kWidth, kHeight, [&](wxGraphicsContext* context) {
            node.DrawSwitchPortState(context, row.speed, centre, row.scale, font);
        });
        const auto [first, last] = GreenExtent(image);
        ASSERT_GE(first, 0) << "nothing green drawn";
        const double wanted = 10 * row.scale;
        const int width = last - first + 1;
        EXPECT_GE(width, 0.6 * wanted);
        EXPECT_LE(width, 1.2 * wanted);
        EXPECT_NEAR((first + last) / 2.0, centre.x, 0.15 * wanted);
    }
    // One font object serves all the rows, so a size changed while drawing would also spoil the
    // rows after it.
    EXPECT_EQ(font.GetPointSize(), 12) << "the caller's font keeps its size";
    // There is a label for 10, 100 and 1000 alone; other speeds, even the neighbouring 1001, draw
    // nothing.
    for (int speed : {10000, 0, 1001})
        EXPECT_TRUE(IsBlack(RenderOnBlack(kWidth, kHeight, [&](wxGraphicsContext* context) {
            node.DrawSwitchPortState(context, speed, centre, 4, font);
        }))) << speed;
}

// Plan units drawn 6 pixels large, so that lines 4 units apart do not overlap.
wxImage RenderPortLines(const std::function<void(wxGraphicsContext*)>& draw)
{
    return RenderOnBlack(400, 120, [&](wxGraphicsContext* context) {
        context->Scale(6, 6);
        context->SetFont(wxFont(wxFontInfo(2).Family(wxFONTFAMILY_SWISS)), *wxWHITE);
        draw(context);
    });
}

TEST(krZYRNodeDrawing, PortLinesAreWrittenFourUnitsApart)
{
    krTest::TestZyrNode node;
    node.output.GetSettings().alias = "Truss";
    const wxArrayString lines = node.GetPortStrings();
    ASSERT_EQ(lines.size(), 3u);
    const wxImage drawn = RenderPortLines([&](wxGraphicsContext* c) { node.DrawPortInfo(c, 7); });
    // Guards the comparison below, since two blank pictures would be equal too.
    EXPECT_FALSE(IsBlack(drawn));
    // Draws the strings independently at x = 1 and y = 0, 4 and 8, the layout DrawPortInfo has to
    // reproduce.
    const wxImage expected = RenderPortLines([&](wxGraphicsContext* c) {
        for (size_t i = 0; i < lines.size(); ++i)
            c->DrawText(lines[i], 1, 4.0 * static_cast<double>(i));
    });
    // The sizes must agree before the bytes are compared, because std::equal reads the second
    // buffer for the full length of the first.
    ASSERT_EQ(drawn.GetSize(), expected.GetSize());
    EXPECT_TRUE(std::equal(drawn.GetData(), drawn.GetData() + 400 * 120 * 3, expected.GetData()));

    krTest::NamedFixtures fixtures;
    const std::unique_ptr<krFixture> fixture = fixtures.Make(3, "Spot");
    // Once the node is paired with a fixture, its port lines are no longer drawn.
    krTest::Pair(*fixture, node);
    EXPECT_TRUE(IsBlack(RenderPortLines([&](wxGraphicsContext* c) { node.DrawPortInfo(c, 1); })));
    // The fixture is declared after the node and is therefore destroyed first. Clearing the
    // partner while both exist keeps the node from holding on to a fixture that is gone.
    node.ClearHybridPartner();
}
} // namespace
