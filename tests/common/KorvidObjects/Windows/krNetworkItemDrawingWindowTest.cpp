// How a network item draws itself in the plan view and in the resource tree.
#include "../NetworkItemTestSupport.h"
#include "../PlanDrawingTestSupport.h"
#include "TestSupport.h"

#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using Scheme = vuRorozer4AriveZavavu;

using planDrawing::ColourDistance;
using planDrawing::ContentScale;

// Plan units are drawn 8 pixels large, with the object's origin at unit (2, 4) of the picture
// so that the ID at y = -1 and the box's edge stay inside.
constexpr double kPixelsPerUnit = 8;
constexpr double kOriginX = 2;
constexpr double kOriginY = 4;
// The picture of 420 pixels is 52.5 units wide, so it shows x from -2 to 50.5 and y from -4 to
// 48.5. A box of 45 units with a pen 2 units wide ends at 46, which still fits.
constexpr int kPictureSide = 420;

wxImage Render(const std::function<void(wxGraphicsContext*)>& draw)
{
    return planDrawing::RenderOnBlack(kPictureSide, kPictureSide, [&](wxGraphicsContext* context) {
        // Scaling comes first so that the translation counts in plan units: the origin lands on
        // pixel (16, 32). In the opposite order it would land on pixel (2, 4), and At() would read
        // the wrong places.
        context->Scale(kPixelsPerUnit, kPixelsPerUnit);
        context->Translate(kOriginX, kOriginY);
        draw(context);
    });
}

// How the plan view paints an item: the box, then the details.
wxImage RenderItem(krNetworkItem& item, float scale)
{
    return Render([&](wxGraphicsContext* context) {
        item.DrawObject(context, scale);
        item.DrawObjectDetails(context, scale, 0);
    });
}

// The pixel at a point in plan units.
wxColour At(const wxImage& image, double x, double y)
{
    // The inverse of the set-up in Render(): unit (40, 20) becomes pixel (336, 192). There is no
    // range check, so callers must keep to points inside the picture.
    const int px = static_cast<int>((x + kOriginX) * kPixelsPerUnit);
    const int py = static_cast<int>((y + kOriginY) * kPixelsPerUnit);
    return wxColour(image.GetRed(px, py), image.GetGreen(px, py), image.GetBlue(px, py));
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    const size_t bytes = static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3;
    // The sizes are compared first because the byte count comes from a alone; with a smaller b,
    // std::equal would read past its end.
    return a.GetSize() == b.GetSize() && std::equal(a.GetData(), a.GetData() + bytes, b.GetData());
}

bool IsBlack(const wxImage& image)
{
    // Three bytes per pixel, red, green and blue; one byte other than zero makes the picture count
    // as drawn on.
    const size_t bytes = static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3;
    return std::all_of(image.GetData(), image.GetData() + bytes,
                       [](unsigned char c) { return !c; });
}

// Whether white text shows in the area, given in plan units: small letters are smoothed into
// what lies below them, so a pixel near white is enough (the boxes and badges are far darker).
bool HasWhiteIn(const wxImage& image, double left, double top, double right, double bottom)
{
    constexpr unsigned char kNearWhite = 230;
    // One step is an eighth of a unit, exactly one pixel, so no pixel of the area is skipped. An
    // eighth is exact in binary, so the steps add up without drift.
    for (double y = top; y < bottom; y += 1 / kPixelsPerUnit)
    {
        for (double x = left; x < right; x += 1 / kPixelsPerUnit)
        {
            const wxColour pixel = At(image, x, y);
            if (pixel.Red() >= kNearWhite && pixel.Green() >= kNearWhite &&
                pixel.Blue() >= kNearWhite)
                return true;
        }
    }
    return false;
}

// All three parts are far below the near-white limit of HasWhiteIn(), so the box itself can't be
// mistaken for text.
const wxColour kBoxColour(20, 60, 90);

// A plain item with the box colour and ID 0 (drawn as "-").
std::unique_ptr<krNetworkItem> MakeItem(int status)
{
    // The ID is left at its default, which is why reference pictures of such an item pass "-" as
    // the text.
    auto item = std::make_unique<krNetworkItem>();
    item->ColorProperty().SetValue(kBoxColour);
    item->SetStatus(status);
    return item;
}

// The box as the plan view shows it, drawn step by step.
void DrawReferenceBox(wxGraphicsContext* context, const wxColour& edge, const wxString& id)
{
    context->SetBrush(wxBrush(kBoxColour));
    // The pen is centred on the outline, so it covers one unit on either side: x from -1 to 1 on
    // the left, y from 44 to 46 at the bottom. The probes in the box test rely on this.
    context->SetPen(wxPen(edge, 2));
    context->DrawRoundedRectangle(0, 0, 45, 45, 2);
    context->SetFont(Scheme::GetFont(-1), *wxWHITE);
    context->DrawText(id, 2, -1);
}

TEST(krNetworkItemDrawing, BoxIsFilledInTheItemsColourAndEdgedGreyWhenSelected)
{
    for (bool selected : {false, true})
    {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        auto item = MakeItem(krITEM_CREATED);
        item->Select(selected, false);
        // An unselected box has an edge too, in the box's own colour, so selection changes the
        // colour of the edge but not the size of the box.
        const wxColour edge = selected ? wxColour(200, 200, 200) : kBoxColour;
        const wxImage drawn = Render([&](wxGraphicsContext* c) { item->DrawObject(c, 1); });

        EXPECT_EQ(At(drawn, 40, 20), kBoxColour) << "inside";
        EXPECT_EQ(At(drawn, 20, 40), kBoxColour) << "inside";
        // The 2 units wide edge runs along x = 0 and y = 45.
        EXPECT_EQ(At(drawn, 0, 25), edge) << "left edge";
        EXPECT_EQ(At(drawn, 25, 45), edge) << "bottom edge";
        // The pen ends at -1 and at 46, so these two probes lie half a unit beyond it and would
        // catch an edge drawn too wide.
        EXPECT_EQ(At(drawn, -1.5, 25), *wxBLACK) << "outside";
        EXPECT_EQ(At(drawn, 25, 46.5), *wxBLACK) << "outside";
        // The probes above tell which part is wrong; this comparison also covers the rounded
        // corners and the text.
        EXPECT_TRUE(SamePixels(
            drawn, Render([&](wxGraphicsContext* c) { DrawReferenceBox(c, edge, "-"); })));
    }
}

TEST(krNetworkItemDrawing, BoxShowsTheIDOrADashForIDZero)
{
    for (unsigned int id : {17u, 0u})
    {
        SCOPED_TRACE(id);
        auto item = MakeItem(krITEM_CREATED);
        item->IDProperty().SetValue(id);
        const wxString text = id ? wxString("17") : wxString("-");
        const wxImage drawn = Render([&](wxGraphicsContext* c) { item->DrawObject(c, 1); });
        // Checked on its own because two pictures that both lack the text would still be equal.
        EXPECT_TRUE(HasWhiteIn(drawn, 2, -1, 20, 14)) << "the ID is drawn in white";
        EXPECT_TRUE(SamePixels(
            drawn, Render([&](wxGraphicsContext* c) { DrawReferenceBox(c, kBoxColour, text); })));
    }
}

TEST(krNetworkItemDrawing, ItemPairedWithAFixtureDrawsNeitherBoxNorDetails)
{
    krTest::NamedFixtures fixtures;
    const std::unique_ptr<krFixture> fixture = fixtures.Make(3, "Spot");
    auto item = MakeItem(krITEM_LOST);
    krTest::Pair(*fixture, *item);
    ASSERT_EQ(item->GetHybridPartner(), fixture.get());
    // With a content scale of 1 these are the three detail levels: full details at 0.05, the name
    // label at 0.2, and neither at 1. Paired, the item must stay invisible at each of them.
    for (float scale : {0.05f, 0.2f, 1.0f})
    {
        SCOPED_TRACE(scale);
        EXPECT_TRUE(IsBlack(RenderItem(*item, scale)));
    }
    item->ClearHybridPartner();
    // The counter-check: once the partner is cleared the same item draws again, so the black
    // pictures above came from the pairing.
    EXPECT_FALSE(IsBlack(RenderItem(*item, 1)));
}

// Two points well inside the badge, a circle of radius 10 around (22, 22).
void ExpectBadge(const wxImage& image, const wxColour& colour)
{
    // The second point lies 7 units above the centre, so a badge that is too small or displaced
    // fails there. Passing the box colour instead checks that no badge is drawn.
    EXPECT_EQ(At(image, 22, 22), colour);
    EXPECT_EQ(At(image, 22, 15), colour);
}

TEST(krNetworkItemDrawing, StatusBadgeShowsTheStatusColourBelowScaleFive)
{
    struct Case
    {
        int status;
        float scale;
        wxColour expected;
    };
    // The limit is exclusive: a lost item has its badge at 4.9 but not at 5.0. Where no badge is
    // due, the expected colour is that of the box showing through.
    const Case cases[] = {
        {krITEM_LOADED, 4.9f, kBoxColour},  // no badge below lost
        {krITEM_CREATED, 4.9f, kBoxColour}, //
        {krITEM_LOST, 4.9f, wxColour(177, 0, 0)},
        {krITEM_ONLINE, 4.9f, wxColour(55, 177, 0)},
        {krITEM_CONFLICT, 4.9f, wxColour(228, 133, 16)},
        {krITEM_LOST, 5.0f, kBoxColour}, // zoomed out too far
        {krITEM_ONLINE, 0.5f, wxColour(55, 177, 0)},
        {krITEM_ONLINE, 0.2f, wxColour(55, 177, 0)}, // with the name label
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("status %d at scale %g", c.status, c.scale));
        auto item = MakeItem(c.status);
        ExpectBadge(RenderItem(*item, c.scale), c.expected);
    }
}

// The badge colours had no entry for the firmware-update scan's status, which was drawn in
// whatever colour the brush variable happened to hold.
TEST(krNetworkItemDrawing, ScannedItemsBadgeHasADefinedColour)
{
    // The scheme's colour is pinned to its numbers first, so that a changed palette fails here and
    // not as a puzzling badge error below.
    const wxColour blue = Scheme::GetColor(4);
    ASSERT_EQ(blue, wxColour(0, 0, 180));
    // The two plain numbers check that other values also get this blue, so the colour doesn't
    // depend on a status having an entry of its own.
    for (int status : {static_cast<int>(krITEM_SCANNED), 6, 1000})
    {
        SCOPED_TRACE(status);
        EXPECT_EQ(krNetworkItem::GetStatusBadgeColour(status), blue);
        auto item = MakeItem(status);
        ExpectBadge(RenderItem(*item, 1), blue);
    }
}

// Records which detail level the drawing chose and where the port information went.
class RecordingItem : public krNetworkItem
{
public:
    // Replaces the drawing with a record: how often it was called, at which scale, and where the
    // context's origin lay at that moment.
    void DrawPortInfo(wxGraphicsContext* context, float scale) override
    {
        ++portInfoCalls;
        portInfoScale = scale;
        portInfoOrigin = Origin(context);
    }

    // Keeps only the text and draws nothing, so a non-empty list means that the name label level
    // was chosen.
    void DrawObjectDetailsName(wxGraphicsContext* /*context*/, wxString name) override
    {
        names.push_back(name);
    }

    // Sends (0, 0) through the current transform, which gives the pixel where something drawn at
    // the origin would appear. Within Render() that is (16, 32) before the item moves the origin.
    static wxPoint2DDouble Origin(wxGraphicsContext* context)
    {
        double x = 0;
        double y = 0;
        context->GetTransform().TransformPoint(&x, &y);
        return {x, y};
    }

    int portInfoCalls = 0;
    float portInfoScale = 0;
    wxPoint2DDouble portInfoOrigin;
    std::vector<wxString> names;
};

TEST(krNetworkItemDrawing, ZoomThresholdsFollowTheContentScale)
{
    enum Level
    {
        kFull,
        kName,
        kNothing
    };
    // For a content scale of 1 the limits are 0.082 and 0.3, for 2 they are 0.042 and 0.15. The
    // cases sit just on either side of each limit, such as 0.081 and 0.083.
    struct Case
    {
        float contentScale;
        float scale;
        Level expected;
    };
    // Full details up to 0.08 / f + 0.002, the name label below 0.3 / f.
    const Case cases[] = {
        {1, 0.01f, kFull},    {1, 0.081f, kFull},    {1, 0.083f, kName}, {1, 0.29f, kName},
        {1, 0.31f, kNothing}, {1, 4.9f, kNothing},   {2, 0.041f, kFull}, {2, 0.043f, kName},
        {2, 0.149f, kName},   {2, 0.151f, kNothing},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("content scale %g, scale %g", c.contentScale, c.scale));
        ContentScale contentScale(c.contentScale);
        RecordingItem item;
        item.NameProperty().SetValue("Truss");
        Render([&](wxGraphicsContext* context) {
            // Taken before the call because the item shifts the origin for its port information; a
            // shift that is not undone would displace whatever is drawn next on the context.
            const wxPoint2DDouble before = RecordingItem::Origin(context);
            item.DrawObjectDetails(context, c.scale, 0);
            EXPECT_EQ(RecordingItem::Origin(context), before) << "the context state is restored";
        });
        // The levels exclude each other: full details must not use the name label call, and the
        // label level must not ask for port information.
        EXPECT_EQ(item.portInfoCalls, c.expected == kFull ? 1 : 0);
        EXPECT_EQ(item.names,
                  c.expected == kName ? std::vector<wxString>{"Truss"} : std::vector<wxString>{});
        if (c.expected == kFull)
        {
            // The scale is handed on unchanged. The origin expected below is pixel (40, 128), that
            // is (2 + 3) * 8 and (4 + 12) * 8.
            EXPECT_EQ(item.portInfoScale, c.scale);
            // The port information starts at (3, 12) of the object.
            EXPECT_EQ(item.portInfoOrigin, wxPoint2DDouble((kOriginX + 3) * kPixelsPerUnit,
                                                           (kOriginY + 12) * kPixelsPerUnit));
        }
    }
}

// The full details, drawn step by step.
void DrawReferenceDetails(wxGraphicsContext* context, const wxString& name, const wxString& status,
                          double objectWidth)
{
    // For a width of 45 the texts start at x = 21.5, which is where the callers look for white
    // letters.
    const double x = objectWidth / 2 - 1;
    context->SetFont(Scheme::GetFont(3), *wxWHITE);
    context->DrawText(name, x, 4);
    // This font stays set until the end, so the port information text is drawn with it too.
    // Setting another font in between would break the comparison.
    context->SetFont(Scheme::GetFont(1), *wxWHITE);
    context->DrawText("IP Address: 10.0.1.5", x, 7);
    context->DrawText("Status: " + status, x, 8);
    context->SetPen(*wxTRANSPARENT_PEN);
    context->SetBrush(wxBrush(Scheme::GetForegroundColor()));
    // For a width of 45 the box runs from (2, 11) to (38, 38). The badge spans 12 to 32 both ways,
    // so it disappears completely underneath. The port text must follow the box, or it would be
    // covered as well.
    context->DrawRoundedRectangle(2, 11, objectWidth - 9, 45 - 18, 1);
    context->PushState();
    context->Translate(3, 12);
    context->DrawText("No extra information available", 0, 0);
    context->PopState();
}

std::unique_ptr<krNetworkItem> MakeDetailedItem(int status, const wxString& name)
{
    auto item = MakeItem(status);
    item->NameProperty().SetValue(name);
    // Has to agree with the address written out in DrawReferenceDetails().
    item->IPAddressProperty().SetValue("10.0.1.5");
    return item;
}

TEST(krNetworkItemDrawing, FullDetailsShowNameAddressStatusAndInformationBox)
{
    struct Case
    {
        int status;
        const char* text;
    };
    const Case cases[] = {
        {krITEM_LOADED, "Loaded form File"},
        {krITEM_CREATED, "Offline"},
        {krITEM_LOST, "Lost"},
        {krITEM_ONLINE, "Online"},
        {krITEM_CONFLICT, "Multiple senders"},
        {krITEM_SCANNED, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        // The text is checked directly first, so a wrong word is reported as a word and not just
        // as differing pixels. The scanned status has no text and leaves only the label.
        EXPECT_EQ(krNetworkItem::GetStatusText(c.status), c.text);
        auto item = MakeDetailedItem(c.status, "Dim");
        const wxImage drawn =
            Render([&](wxGraphicsContext* context) { item->DrawObjectDetails(context, 0.05f, 0); });
        // The badge lies under the information box.
        EXPECT_TRUE(SamePixels(drawn, Render([&](wxGraphicsContext* context) {
                                   DrawReferenceDetails(context, "Dim", c.text, 45);
                               })));
        EXPECT_TRUE(HasWhiteIn(drawn, 21.5, 4, 30, 7)) << "name";
        EXPECT_TRUE(HasWhiteIn(drawn, 21.5, 7, 30, 8.5)) << "address and status";
        EXPECT_TRUE(HasWhiteIn(drawn, 3, 12, 20, 13.5)) << "port information";
        // This point is about 8.2 units from the badge's centre, inside its radius of 10. Finding
        // the foreground colour here shows that the box is painted over the badge.
        EXPECT_EQ(At(drawn, 20, 30), Scheme::GetForegroundColor()) << "information box";
    }
}

TEST(krNetworkItemDrawing, FullDetailsNameIsShortenedOnlyWhenWiderThanHalfTheBox)
{
    const wxString name = "Moving head 12";
    auto item = MakeDetailedItem(krITEM_LOADED, name);
    double width = 0;
    // Measuring needs a context with the name's font set, so a picture is rendered just for that
    // and thrown away.
    Render([&](wxGraphicsContext* context) {
        context->SetFont(Scheme::GetFont(3), *wxWHITE);
        item->GetTextExtent(context, name, &width, nullptr, nullptr, nullptr);
    });
    ASSERT_GT(width, 0);

    // Half the object width minus 2 equals the measured width (to the float the size is
    // kept in), then lies one unit below it.
    float fullWidth = static_cast<float>(2 * width + 9);
    // The object is 5 units narrower than the size set. With a measured width of 20, the size is
    // 49, the object 44, and 44 / 2 - 2 gives exactly 20.
    item->SetSize(fullWidth, 50, false);
    // Rounding to float can leave the object slightly too narrow. Going up one representable value
    // at a time stops at the first width that fits, so the test sits right on the limit.
    while (item->GetObjectSize().x / 2 - 2 < width)
    {
        fullWidth = std::nextafter(fullWidth, 1e9f);
        item->SetSize(fullWidth, 50, false);
    }
    const double fitting = item->GetObjectSize().x;
    const wxImage whole =
        Render([&](wxGraphicsContext* context) { item->DrawObjectDetails(context, 0.05f, 0); });
    EXPECT_TRUE(SamePixels(whole, Render([&](wxGraphicsContext* context) {
                               DrawReferenceDetails(context, name, "Loaded form File", fitting);
                           })))
        << "drawn whole";

    // Adding 5 makes up for the margin and subtracting 2 narrows the object by two units, so the
    // half width falls one unit short of the name.
    item->SetSize(static_cast<float>(fitting + 5 - 2), 50, false);
    const double narrower = item->GetObjectSize().x;
    // With a measured width of 20 the object is 42 wide: (21 - 5) / 20 * 14 - 1 is 10.2, cut to
    // 10, plus 1 keeps 11 letters and gives "Moving head..".
    const int kept =
        static_cast<int>(std::trunc((narrower / 2 - 5) / width * name.length() - 1)) + 1;
    const wxString shortened = name.Left(kept) + "..";
    // Ensures that letters really are dropped; otherwise the comparison would not test shortening
    // at all.
    ASSERT_LT(kept, static_cast<int>(name.length()));
    const wxImage cut =
        Render([&](wxGraphicsContext* context) { item->DrawObjectDetails(context, 0.05f, 0); });
    EXPECT_TRUE(SamePixels(cut, Render([&](wxGraphicsContext* context) {
                               DrawReferenceDetails(context, shortened, "Loaded form File",
                                                    narrower);
                           })))
        << "drawn as " << shortened;
}

TEST(krNetworkItemDrawing, NameLabelAtMiddleZoomIsTheBasesLabel)
{
    // A created item has no badge, so the label is the only thing in the picture and can be
    // compared with the label call alone.
    auto item = MakeDetailedItem(krITEM_CREATED, "Truss");
    const wxImage drawn =
        Render([&](wxGraphicsContext* context) { item->DrawObjectDetails(context, 0.2f, 0); });
    const wxImage reference =
        Render([&](wxGraphicsContext* context) { item->DrawObjectDetailsName(context, "Truss"); });
    EXPECT_TRUE(HasWhiteIn(drawn, 2, 38, 20, 44));
    EXPECT_TRUE(SamePixels(drawn, reference));
}

TEST(krNetworkItemDrawing, ResourceTreeEntryFollowsTheStatus)
{
    // Windows are made with new because wxWidgets deletes them itself; the tree goes with its
    // parent frame.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "tree");
    auto* tree = new wxTreeCtrl(frame, wxID_ANY);
    const wxTreeItemId root = tree->AddRoot("Show");
    auto item = MakeItem(krITEM_LOST);
    item->NameProperty().SetValue("Node A");

    // An invalid entry asks for a new one under the root. Passing the returned entry back later
    // updates its text and image in place.
    const wxTreeItemId entry = item->AddToResourceTree(tree, root, wxTreeItemId());
    ASSERT_TRUE(entry.IsOk());
    EXPECT_EQ(tree->GetItemImage(entry), 3) << "red dot";

    item->SetStatus(krITEM_CONFLICT);
    item->NameProperty().SetValue("Node B");
    EXPECT_EQ(item->AddToResourceTree(tree, root, entry), entry);
    EXPECT_EQ(tree->GetChildrenCount(root), 1u) << "nothing is added";
    EXPECT_EQ(tree->GetItemText(entry), "Node B");
    // The image numbers are positions in the list that FillImageList() builds, so the order there
    // and the numbers here must change together.
    EXPECT_EQ(tree->GetItemImage(entry, wxTreeItemIcon_Normal), 2) << "orange dot";
    EXPECT_EQ(tree->GetItemImage(entry, wxTreeItemIcon_Selected), 2);
    // Destroy() on a frame only schedules its deletion, so events are pumped afterwards. The item
    // is still alive at that point and outlasts the tree that showed it.
    frame->Destroy();
    krTest::PumpEvents();
}

TEST(krNetworkItemDrawing, ImageListHoldsTheSevenStatusImagesAtTheListsWidth)
{
    // The list starts with three blank images, so filling must replace what is there: appending
    // would give ten images and shift every index.
    wxImageList list(16, 16, true, 3);
    for (int i = 0; i < 3; ++i)
        list.Add(wxBitmap(16, 16));

    krNetworkItem::FillImageList(list);

    // Stops the test on a wrong count, since the loop below fetches images 0 to 6 by index.
    ASSERT_EQ(list.GetImageCount(), 7);
    struct Expected
    {
        int x, y;
        wxColour colour;
    };
    // The position in this table is the image's index, with 2 for conflict and 3 for lost as the
    // resource tree test expects.
    const Expected expected[] = {
        {8, 8, Scheme::GetColor(3)},    // grey dot: loaded or created
        {8, 8, Scheme::GetColor(2)},    // green dot: online
        {8, 8, Scheme::GetColor(1)},    // orange dot: conflict
        {8, 8, Scheme::GetColor(0)},    // red dot: lost
        {4, 12, wxColour(255, 128, 0)}, // warning sign: unreachable or scanned
        {8, 8, Scheme::GetColor(4)},    // blue dot
        {8, 8, Scheme::GetColor(5)},    // yellow dot: settings waiting
    };
    for (int index = 0; index < 7; ++index)
    {
        SCOPED_TRACE(index);
        const wxImage image = list.GetBitmap(index).ConvertToImage();
        EXPECT_EQ(image.GetSize(), wxSize(16, 16));
        const Expected& e = expected[index];
        // Allows a small difference, because the picture has been through a bitmap and the image
        // list before it is read back.
        EXPECT_LE(ColourDistance(image, e.x, e.y, e.colour), 6);
        // Must hold before GetAlpha() is called, which needs an image with an alpha channel.
        ASSERT_TRUE(image.HasAlpha());
        EXPECT_EQ(image.GetAlpha(0, 0), 0) << "transparent corner";
    }

    krNetworkItem::FillImageList(list);
    EXPECT_EQ(list.GetImageCount(), 7) << "filled again, still seven";
}

TEST(krNetworkItemDrawing, BaseHasNoClickRegionsAndNoAddOns)
{
    krNetworkItem item;
    // The base has to leave the list untouched, so a null pointer must do no harm here. The same
    // goes for the null argument of the add-ons below, tried with both values of the last flag.
    item.FillClickRegionList(nullptr);
    const wxImage drawn = Render([&](wxGraphicsContext* context) {
        item.DrawNodeAddOns(context, 1, nullptr, Scheme::GetFont(-1), false);
        item.DrawNodeAddOns(context, 1, nullptr, Scheme::GetFont(-1), true);
    });
    EXPECT_TRUE(IsBlack(drawn));
}
} // namespace
