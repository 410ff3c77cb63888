// The device front and back view: where pictures and port regions lie, what pointing at a port
// shows, how pictures are decoded and shared, and what clicks and drops do.
#include "DeviceViewTestSupport.h"

#include "../../KorvidObjects/PlanDrawingTestSupport.h"

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krVLAN.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Tree/ResourceTree.h"

#include <wx/propgrid/propgrid.h>

#include <algorithm>
#include <cstdlib>

namespace
{
using deviceView::Centre;
using deviceView::DeviceViewShow;
using deviceView::PaintView;
using deviceView::PictureSize;
using deviceView::RecordingNode8q;
using planDrawing::ContentScale;

// A node whose picture data is no image.
class BrokenPictures : public krZYRNode8q
{
public:
    const unsigned char* GetSVGDataFront(int& size) override
    {
        size = static_cast<int>(sizeof kNoPng);
        return kNoPng;
    }
    const unsigned char* GetSVGDataBack(int& size) override { return GetSVGDataFront(size); }

private:
    static constexpr unsigned char kNoPng[] = {0x89, 'P', 'N', 'G', 0, 1, 2, 3};
};

TEST(krDevicePictureGeometry, WidthShiftAndHeightOverWindowWidthsAtBothScales)
{
    struct Row
    {
        float s;
        int clientWidth;
        int width;
        int shift;
        int height;
    };
    // A picture ten times as wide as high.
    const wxSize picture(2000, 200);
    const Row rows[] = {
        {1, 1000, 920, 0, 92},        {1, 1830, 1750, 0, 175}, {1, 1831, 1750, 40, 175},
        {1, 2400, 1750, 325, 175},    {2, 1000, 840, 0, 84},   {2, 3660, 3500, 0, 350},
        {2, 3700, 3500, 100, 350},    {1, 80, 0, 0, 0},        {1.5f, 1000, 880, 0, 88},
        {1.5f, 3000, 2625, 187, 262},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "s " << row.s << ", width " << row.clientWidth);
        const krDevicePictureGeometry geometry =
            krDevicePictureGeometry::For(row.clientWidth, picture, row.s);
        EXPECT_EQ(geometry.width, row.width);
        EXPECT_EQ(geometry.shift, row.shift);
        EXPECT_EQ(geometry.height, row.height);
        EXPECT_DOUBLE_EQ(geometry.k, row.width / 1000.0);
    }
}

TEST(krDevicePictureGeometry, RegionScreenRectFromThousandthsSpansThePictureHeight)
{
    const krDevicePictureGeometry narrow = krDevicePictureGeometry::For(1000, {2000, 200}, 1);
    EXPECT_EQ(narrow.ScreenRect(wxRect(187, 20, 63, 500), wxPoint(40, 140)),
              wxRect(212, 158, 57, 92));
    const krDevicePictureGeometry wide = krDevicePictureGeometry::For(2400, {2000, 200}, 1);
    EXPECT_EQ(wide.ScreenRect(wxRect(187, 0, 63, 1000), wxPoint(40, 40)),
              wxRect(692, 40, 110, 175));
}

class krNetworkItemCanvasTest : public DeviceViewShow
{
protected:
    // Where the view draws each side of each shown object with a picture, top to bottom, as
    // {item, front, top}; the pictures' heights by their own proportions.
    struct Placed
    {
        krNetworkItem* item;
        bool front;
        wxPoint origin;
        krDevicePictureGeometry geometry;
    };

    static std::vector<Placed> Layout(krNetworkItemCanvas& view)
    {
        const float s = g_ContentScaleFactor;
        const int clientWidth = view.GetClientSize().x;
        std::vector<Placed> placed;
        double top = 40 * s;
        for (krNetworkItem* item : view.GetShownObjects())
        {
            bool frontDrawn = false;
            for (bool front : {true, false})
            {
                const wxSize size = PictureSize(*item, front);
                if (size.x == 0)
                    continue;
                const auto geometry = krDevicePictureGeometry::For(clientWidth, size, s);
                placed.push_back({item, front, wxPoint(int(40 * s), int(top)), geometry});
                top += geometry.height + 10 * s;
                frontDrawn = frontDrawn || front;
            }
            if (PictureSize(*item, false).x == 0)
                top += 10 * s - (frontDrawn ? int(10 * s) : 0);
        }
        return placed;
    }

    static krBidirectionalPortProperty& Port(krClickRegion& region)
    {
        return dynamic_cast<krBidirectionalPortProperty&>(*region.port);
    }

    // The first region of the item on that side with the 1-based port number.
    static krClickRegion* PortRegion(krNetworkItemCanvas& view, krNetworkItem* item, int number)
    {
        const krClickRegionList& regions = view.GetClickRegions();
        for (size_t i = 0; i < regions.size(); ++i)
            if (regions[i].owner == item && regions[i].port && regions[i].index == number)
                return &regions[i];
        return nullptr;
    }

    static krClickRegion* BodyRegion(krNetworkItemCanvas& view, krNetworkItem* item)
    {
        const krClickRegionList& regions = view.GetClickRegions();
        for (size_t i = 0; i < regions.size(); ++i)
            if (regions[i].owner == item && regions[i].kind == krREGION_DEVICE)
                return &regions[i];
        return nullptr;
    }

    static void Mouse(krNetworkItemCanvas& view, wxEventType type, const wxPoint& at)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetEventObject(&view);
        view.HandleMouse(event);
    }

    static void Click(krNetworkItemCanvas& view, const wxPoint& at)
    {
        for (wxEventType type : {wxEVT_ENTER_WINDOW, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
            Mouse(view, type, at);
    }
};

// Each region is placed on its own picture, the pictures one below the other: the switch's
// front and back, then each unit's.
TEST_F(krNetworkItemCanvasTest, RegionsLieOnTheirPicturesAndTheUnitsBelowTheSwitchAtBothScales)
{
    for (float s : {1.0f, 2.0f})
    {
        SCOPED_TRACE(s);
        ContentScale scale(s);
        krZYRSwitch10q* sw = SwitchWithTwoUnits();
        krNetworkItemCanvas* view = View(sw, 1000, 300);
        EXPECT_EQ(view->GetShownObjects(),
                  (std::vector<krNetworkItem*>{sw, sw->GetSlave(0), sw->GetSlave(1)}));
        PaintView(*view);

        const std::vector<Placed> placed = Layout(*view);
        ASSERT_EQ(placed.size(), 4u);
        EXPECT_EQ(placed[0].geometry.width, view->GetClientSize().x - int(80 * s));
        const krClickRegionList& regions = view->GetClickRegions();
        ASSERT_GT(regions.size(), 0u);
        for (size_t i = 0; i < regions.size(); ++i)
        {
            const auto at = std::find_if(placed.begin(), placed.end(), [&](const Placed& p) {
                return p.item == regions[i].owner && p.front == regions[i].front;
            });
            ASSERT_NE(at, placed.end()) << i;
            EXPECT_EQ(regions[i].screenRect, at->geometry.ScreenRect(regions[i].rect, at->origin))
                << i;
            EXPECT_EQ(regions[i].screenRect.height, at->geometry.height) << i;
        }
        // The units' pictures lie below the switch's back, the second unit below the first.
        EXPECT_GT(placed[2].origin.y, placed[1].origin.y + placed[1].geometry.height);
        EXPECT_EQ(placed[2].item, sw->GetSlave(0));
        EXPECT_EQ(placed[3].item, sw->GetSlave(1));

        // The scrolled height: margins, gaps and every picture as high as the first one's
        // proportions make it.
        const wxSize first = PictureSize(*sw, true);
        const int t = int((view->GetClientSize().x - 80 * s) / (double(first.x) / first.y));
        const int expected =
            int(40 * s) + t + int(10 * s) + t + int(10 * s) + t + int(10 * s) + t + int(40 * s);
        EXPECT_EQ(view->GetVirtualSize().y, expected);

        view->Destroy();
        krTest::PumpEvents();
        pool.RemoveAll(false, true, true);
    }
}

TEST_F(krNetworkItemCanvasTest, PointingAtAPortDarkensItAndWritesItsSettingsAndAlias)
{
    auto* node = AddToPool(new krZYRNode8q);
    krNetworkItemCanvas* view = View(node, 1500, 500);
    PaintView(*view);
    krClickRegion* region = PortRegion(*view, node, 2);
    ASSERT_NE(region, nullptr);
    krBidirectionalPortProperty& port = Port(*region);
    port.SetPortFromString("o,a1");
    port.GetSettings().alias = "Stage Left";
    ASSERT_TRUE(port.GetValueString().Contains("|"));

    Mouse(*view, wxEVT_MOTION, wxPoint(2, 2));
    const wxImage plain = PaintView(*view);
    Mouse(*view, wxEVT_MOTION, Centre(region->screenRect));
    const wxImage hovered = PaintView(*view);

    const wxRect rect = region->screenRect;
    const double k = (view->GetClientSize().x - 80) / 1000.0;
    // The rows of white text within the port's columns, top to bottom.
    std::vector<int> textRows;
    int darkened = 0;
    for (int y = rect.y; y < rect.GetBottom() + 1; ++y)
    {
        bool text = false;
        for (int x = rect.x; x <= rect.GetRight(); ++x)
        {
            if (hovered.GetRed(x, y) > 200 && hovered.GetGreen(x, y) > 200 &&
                hovered.GetBlue(x, y) > 200)
            {
                text = true;
                continue;
            }
            // Elsewhere the port shows the picture darkened by black of alpha 100.
            const int expected = plain.GetGreen(x, y) * 155 / 255;
            darkened += std::abs(hovered.GetGreen(x, y) - expected) <= 3;
        }
        if (text)
            textRows.push_back(y);
    }
    EXPECT_GT(darkened, rect.width * rect.height / 2);
    ASSERT_FALSE(textRows.empty());
    // The first settings line starts 10 k below the top (a little lower by the font's leading).
    EXPECT_GE(textRows.front(), rect.y + int(10 * k));
    EXPECT_LE(textRows.front(), rect.y + int(10 * k) + 5);
    // The second line reaches 20 k below the top.
    EXPECT_TRUE(std::count_if(textRows.begin(), textRows.end(), [&](int y) {
        return y >= rect.y + int(20 * k) + 3 && y <= rect.y + int(20 * k) + 8;
    }));
    // The alias ends 5 k above the bottom.
    EXPECT_LE(textRows.back(), rect.GetBottom() - int(5 * k) + 1);
    EXPECT_GE(textRows.back(), rect.GetBottom() - int(5 * k) - 5);
    // Nothing else changed: the first port is not highlighted.
    const wxRect other = PortRegion(*view, node, 1)->screenRect;
    EXPECT_EQ(hovered.GetGreen(other.x + 2, other.y + 2), plain.GetGreen(other.x + 2, other.y + 2));
}

// While the left button is held outside the window (a drag from the resource tree), the view
// gets no mouse events; its timer maps the global pointer in.
TEST_F(krNetworkItemCanvasTest, WithTheLeftButtonHeldTheTimerMovesTheHighlightToThePointer)
{
    auto* node = AddToPool(new krZYRNode8q);
    krNetworkItemCanvas* view = View(node);
    PaintView(*view);
    const wxRect third = PortRegion(*view, node, 3)->screenRect;
    wxMouseState pointer;
    pointer.SetPosition(view->ClientToScreen(Centre(third)));
    view->SetPointerReader([&] { return pointer; });

    Mouse(*view, wxEVT_MOTION, wxPoint(2, 2));
    view->HandleTimer();
    EXPECT_EQ(view->GetPointerPosition(), wxRealPoint(2, 2));

    pointer.SetLeftDown(true);
    const wxImage before = PaintView(*view);
    view->HandleTimer();
    EXPECT_EQ(view->GetPointerPosition(), wxRealPoint(Centre(third).x, Centre(third).y));
    const wxImage after = PaintView(*view);
    const int x = third.x + 2;
    const int y = third.y + 2;
    EXPECT_NEAR(after.GetGreen(x, y), before.GetGreen(x, y) * 155 / 255, 2);
}

TEST_F(krNetworkItemCanvasTest, TwoUnitsOfOneModelShareTheirPicturesDecodedOncePerShowing)
{
    krZYRSwitch10q* sw = SwitchWithTwoUnits();
    krNetworkItemCanvas* view = View(sw);
    PaintView(*view);
    PaintView(*view);
    // The switch's front and back and the unit model's front; the second unit takes the first
    // unit's picture.
    EXPECT_EQ(view->GetPictureDecodeCount(), 3);
    ASSERT_NE(view->GetPicture(2), nullptr);
    EXPECT_EQ(view->GetPicture(2), view->GetPicture(3));
    EXPECT_NE(view->GetPicture(1), view->GetPicture(2));

    view->SetNetworkItem(sw);
    EXPECT_EQ(view->GetPicture(0), nullptr);
    PaintView(*view);
    EXPECT_EQ(view->GetPictureDecodeCount(), 6);
}

// Used to go wrong: the pictures lived in 40 fixed slots, and a device with more than 19 units
// wrote its later pictures past them.
TEST_F(krNetworkItemCanvasTest, PictureSlotsHaveNoFixedLimit)
{
    auto* node = AddToPool(new krZYRNode8q);
    krNetworkItemCanvas* view = View(node);
    wxBitmap bitmap(view->GetClientSize());
    wxMemoryDC dc(bitmap);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    for (int slot : {39, 40, 41, 64})
    {
        SCOPED_TRACE(slot);
        EXPECT_GT(
            view->PaintItem(node, wxPoint(40, 40), gc.get(), wxRealPoint(1000, 600), true, slot),
            0);
        EXPECT_NE(view->GetPicture(static_cast<size_t>(slot)), nullptr);
    }
}

TEST_F(krNetworkItemCanvasTest, APictureThatDoesNotDecodeDrawsNothingAndLeavesTheScrolledSize)
{
    auto* good = AddToPool(new krZYRNode8q);
    auto* broken = AddToPool(new BrokenPictures);
    krNetworkItemCanvas* view = View(good);
    const wxSize scrolled = view->GetVirtualSize();

    view->SetNetworkItem(broken);
    view->Resize();
    EXPECT_EQ(view->GetVirtualSize(), scrolled);
    const wxImage image = PaintView(*view);
    const wxColour background = vuRorozer4AriveZavavu::GetBackgroundColor();
    for (const wxPoint& at : {wxPoint(100, 60), wxPoint(500, 100), wxPoint(900, 300)})
        EXPECT_EQ(wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y),
                           image.GetBlue(at.x, at.y)),
                  background);
    EXPECT_EQ(view->GetPicture(0), nullptr);
    for (size_t i = 0; i < view->GetClickRegions().size(); ++i)
        EXPECT_TRUE(view->GetClickRegions()[i].screenRect.IsEmpty());
}

TEST_F(krNetworkItemCanvasTest, AClickOnAUnitsPortSelectsTheSwitchAndOpensThatPortsRow)
{
    krZYRSwitch10q* sw = SwitchWithTwoUnits();
    krNetworkItemCanvas* view = View(sw);
    PaintView(*view);
    krZYRNodeV3* unit = sw->GetSlave(1);
    krClickRegion* region = PortRegion(*view, unit, 2);
    ASSERT_NE(region, nullptr);

    Click(*view, Centre(region->screenRect));
    EXPECT_TRUE(sw->IsSelected());
    EXPECT_FALSE(unit->IsSelected());
    wxPGProperty* row = region->port->GetGridRow();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->IsExpanded());
    wxPGProperty* otherRow = PortRegion(*view, unit, 1)->port->GetGridRow();
    ASSERT_NE(otherRow, nullptr);
    EXPECT_FALSE(otherRow->IsExpanded());
    EXPECT_EQ(view->GetMouseState(), krNetworkItemCanvas::kPointerInside);

    // A second click on the first port of the other unit moves the open row there.
    krClickRegion* first = PortRegion(*view, sw->GetSlave(0), 1);
    Click(*view, Centre(first->screenRect));
    EXPECT_TRUE(first->port->GetGridRow()->IsExpanded());
    EXPECT_FALSE(row->IsExpanded());
}

// The objects come as the resource tree hands them over: a drag of its selected items (in the
// tree's order) whose drop the test's drag loop makes at the point.
TEST_F(krNetworkItemCanvasTest, DropsAreHandedToThePortsUnderThem)
{
    // The tree lists them in this order; a port's record cannot carry Art-Net 300.
    krUniverse* universes[] = {krUniverse::GetUniverse(1, krUNIVERSE_ARTNET),
                               krUniverse::GetUniverse(2, krUNIVERSE_ARTNET),
                               krUniverse::GetUniverse(5, krUNIVERSE_SHOWNET)};
    krUniverse* unaddressable = krUniverse::GetUniverse(300, krUNIVERSE_ARTNET);
    auto* vlan = AddToPool(new krVLAN);
    enum Where
    {
        kOutside,
        kPort2,
        kBody,
    };
    struct Row
    {
        const char* name;
        std::vector<gxObjectWithProperties*> dragged;
        Where where;
        bool accepted;
        // The universe (index into universes) each of the ports 1 to 4 holds after the drop.
        std::vector<int> ports;
    };
    krUniverse* u1 = universes[0];
    krUniverse* u2 = universes[1];
    krUniverse* u3 = universes[2];
    const Row rows[] = {
        {"nothing dragged", {}, kPort2, false, {-1, -1, -1, -1}},
        {"outside every region", {u1}, kOutside, true, {-1, -1, -1, -1}},
        {"a port refuses", {vlan}, kPort2, false, {-1, -1, -1, -1}},
        {"a port takes a universe", {u1}, kPort2, true, {-1, 0, -1, -1}},
        {"the body fills the ports in order", {u1, u2, u3}, kBody, true, {0, 1, 2, -1}},
        {"the fill stops at a refusal", {u1, unaddressable, u3}, kBody, true, {0, -1, -1, -1}},
        {"the first port refuses", {unaddressable, u3}, kBody, true, {-1, -1, -1, -1}},
    };
    auto* tree = new krResourceTree(gridFrame, wxID_ANY, &pool);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto* node = AddToPool(new RecordingNode8q);
        krNetworkItemCanvas* view = View(node);
        PaintView(*view);
        wxPoint at(2, 2);
        if (row.where == kPort2)
            at = Centre(PortRegion(*view, node, 2)->screenRect);
        else if (row.where == kBody)
            at = wxPoint(BodyRegion(*view, node)->screenRect.GetRight() - 5,
                         BodyRegion(*view, node)->screenRect.y + 5);
        std::vector<krPortUniverse> before;
        for (int number = 1; number <= 4; ++number)
            before.push_back(Port(*PortRegion(*view, node, number)).GetSettings().primary);

        auto* target = dynamic_cast<wxTextDropTarget*>(view->GetDropTarget());
        ASSERT_NE(target, nullptr);
        bool accepted = false;
        if (row.dragged.empty())
            accepted = target->OnDropText(at.x, at.y, "DRAGGING");
        else
            accepted = DragFromTree(*tree, row.dragged, [&](const wxString& text) {
                return target->OnDropText(at.x, at.y, text);
            });
        EXPECT_EQ(accepted, row.accepted);
        EXPECT_TRUE(g_DraggedObjects.empty());

        std::vector<wxString> told;
        for (int number = 1; number <= 4; ++number)
        {
            krClickRegion* region = PortRegion(*view, node, number);
            const krPortUniverse& held = Port(*region).GetSettings().primary;
            const int expected = row.ports[static_cast<size_t>(number - 1)];
            if (expected < 0)
            {
                const krPortUniverse& was = before[static_cast<size_t>(number - 1)];
                EXPECT_TRUE(held.Is(was.index, was.type)) << number;
                continue;
            }
            krUniverse* universe = universes[expected];
            EXPECT_TRUE(held.Is(universe->GetIndex(), universe->GetType())) << number;
            told.push_back(region->port->GetName());
        }
        EXPECT_EQ(node->changed, told);
        view->Destroy();
        krTest::PumpEvents();
        pool.Remove(node, false, true, true);
    }
    tree->Destroy();
    krTest::PumpEvents();
}

TEST_F(krNetworkItemCanvasTest, DeletingTheDeviceOrOneOfItsUnitsEmptiesTheView)
{
    auto* node = AddToPool(new krZYRNode8q);
    krNetworkItemCanvas* view = View(node);
    PaintView(*view);
    pool.Remove(node, true, true, true);
    EXPECT_TRUE(view->GetShownObjects().empty());
    EXPECT_TRUE(view->GetClickRegions().empty());
    PaintView(*view);

    krZYRSwitch10q* sw = SwitchWithTwoUnits();
    view->SetNetworkItem(sw);
    PaintView(*view);
    sw->RemoveLastSlave();
    EXPECT_TRUE(view->GetShownObjects().empty());
    PaintView(*view);

    view->SetNetworkItem(sw);
    ASSERT_EQ(view->GetShownObjects().size(), 2u);
    pool.Remove(sw, true, true, true);
    EXPECT_TRUE(view->GetShownObjects().empty());
    Mouse(*view, wxEVT_MOTION, wxPoint(100, 100));
    PaintView(*view);
}
} // namespace
