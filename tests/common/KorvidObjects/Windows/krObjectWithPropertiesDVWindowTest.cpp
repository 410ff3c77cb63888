// How a plan-view object measures and draws its texts and fills the resource tree.
#include "../PlanDrawingTestSupport.h"
#include "TestSupport.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krObjectWithPropertiesDV.h"
#include "KorvidObjects/krTreeItemData.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{
using planDrawing::ContentScale;
using planDrawing::Spot;

constexpr int kPictureWidth = 340;
// With the origin 10 pixels down, the picture shows y from -10 to 50. The width leaves room for
// the details box, which ends at x = 320.
constexpr int kPictureHeight = 60;

// What a drawing leaves on a black picture, drawn with the origin at (0, 10) so that texts at
// y = -1 stay inside.
wxImage Render(const std::function<void(wxGraphicsContext*)>& draw)
{
    return planDrawing::RenderOnBlack(kPictureWidth, kPictureHeight,
                                      [&](wxGraphicsContext* context) {
                                          context->Translate(0, 10);
                                          draw(context);
                                      });
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    const size_t bytes = static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3;
    // The size check has to come first: the byte count is taken from a, and a smaller b would be
    // read past its end.
    return a.GetSize() == b.GetSize() && std::equal(a.GetData(), a.GetData() + bytes, b.GetData());
}

bool HasLitPixel(const wxImage& image)
{
    // One colour byte other than zero is enough, so faint smoothed letters count as well.
    const size_t bytes = static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3;
    return std::any_of(image.GetData(), image.GetData() + bytes, [](unsigned char c) { return c; });
}

TEST(krObjectWithPropertiesDV, TextExtentIsTheContextsDividedByTheTextScale)
{
    // With two content scales the division shows: a context width of 100 must come back as 75 at
    // scale 1 and as 37.5 at scale 2.
    for (float contentScale : {1.0f, 2.0f})
    {
        SCOPED_TRACE(contentScale);
        ContentScale scale(contentScale);
        Spot spot;
        Render([&](wxGraphicsContext* context) {
            context->SetFont(vuRorozer4AriveZavavu::GetFont(20), *wxWHITE);
            double width = 0, height = 0, descent = 0, leading = 0;
            context->GetTextExtent("Truss left", &width, &height, &descent, &leading);
            // A width of zero would satisfy the scaled comparison with any factor. A failure here
            // leaves only the lambda, not the whole test.
            ASSERT_GT(width, 0);

            double w = 0, h = 0, d = 0, l = 0;
            spot.GetTextExtent(context, "Truss left", &w, &h, &d, &l);
            EXPECT_DOUBLE_EQ(w, width * 0.75 / contentScale);
            EXPECT_DOUBLE_EQ(h, height * 0.75 / contentScale);
            EXPECT_DOUBLE_EQ(d, descent) << "descent is not scaled";
            EXPECT_DOUBLE_EQ(l, leading) << "leading is not scaled";

            // Callers may pass null for each value they don't need; the call only has to return
            // without writing.
            spot.GetTextExtent(context, "Truss left", nullptr, nullptr, nullptr, nullptr);
        });
    }
}

TEST(krObjectWithPropertiesDV, NameLabelIsDrawnWholeOrShortenedAtTwoThirtyEight)
{
    ContentScale scale(1);
    Spot spot;
    // The object ends up 5 units narrower than the size set, which the assertion below pins. The
    // label limits are then 45 for a name drawn whole and 43 for the shortened text.
    spot.SetSize(60, 50, false);
    const double objectWidth = spot.GetObjectSize().x;
    ASSERT_EQ(objectWidth, 55);

    for (const wxString& name : {wxString("Ab"), wxString("Moving head stage left number 12")})
    {
        SCOPED_TRACE(name);
        wxString expected;
        const wxImage drawn = Render([&](wxGraphicsContext* context) {
            // Must come before the measuring, which sets no font itself and relies on the one this
            // call leaves on the context. In the other order the width would not belong to the
            // label's font.
            spot.DrawObjectDetailsName(context, name);
            double width = 0;
            spot.GetTextExtent(context, name, &width, nullptr, nullptr, nullptr);
            expected = krObjectWithPropertiesDV::ShortenText(name, width, objectWidth - 10,
                                                             objectWidth - 12);
        });
        const wxImage reference = Render([&](wxGraphicsContext* context) {
            context->SetFont(vuRorozer4AriveZavavu::GetFont(5), *wxWHITE);
            context->DrawText(expected, 2, 38);
        });
        // Guards against two empty pictures passing as equal.
        EXPECT_TRUE(HasLitPixel(drawn));
        EXPECT_TRUE(SamePixels(drawn, reference)) << "drawn as " << expected;
        // The expected text comes from ShortenText() itself, so its result is checked separately:
        // the short name stays as it is, the long one loses letters and ends in two dots.
        if (name == "Ab")
            EXPECT_EQ(expected, name);
        else
            EXPECT_TRUE(expected.EndsWith("..") && expected.length() < name.length()) << expected;
    }
}

TEST(krObjectWithPropertiesDV, DetailsBoxUsesTheCurrentPenAndBrush)
{
    Spot spot;
    // Sets only pen, brush and font and draws nothing. Both pictures start from this state, so a
    // method that picked its own colours would differ from the reference.
    auto drawBox = [&](wxGraphicsContext* context) {
        context->SetPen(*wxTRANSPARENT_PEN);
        context->SetBrush(*wxRED_BRUSH);
        context->SetFont(vuRorozer4AriveZavavu::GetFont(5), *wxWHITE);
    };
    const wxImage drawn = Render([&](wxGraphicsContext* context) {
        drawBox(context);
        spot.DrawPlanViewObjectDetailsInBox(context, "Speed", "12 m/s");
    });
    const wxImage reference = Render([&](wxGraphicsContext* context) {
        drawBox(context);
        context->DrawRectangle(20, 0, 300, 8);
        context->DrawText("Speed", 22, -1);
        context->DrawText("12 m/s", 150, -1);
    });
    EXPECT_TRUE(SamePixels(drawn, reference));
    // The box covers x 20 to 320 and y 0 to 8 (10 to 18 in the picture).
    const wxColour red = *wxRED;
    // Row 17 of the picture is y = 7, just inside the box, and x = 300 is well to the right of
    // where the value starts, so plain fill is expected.
    EXPECT_EQ(wxColour(drawn.GetRed(300, 17), drawn.GetGreen(300, 17), drawn.GetBlue(300, 17)),
              red);
    // The next two probes lie 10 units left of the box and 7 units below its lower edge.
    EXPECT_EQ(wxColour(drawn.GetRed(10, 14), drawn.GetGreen(10, 14), drawn.GetBlue(10, 14)),
              *wxBLACK);
    EXPECT_EQ(wxColour(drawn.GetRed(300, 25), drawn.GetGreen(300, 25), drawn.GetBlue(300, 25)),
              *wxBLACK);
}

TEST(krObjectWithPropertiesDV, ResourceTreeEntryIsRenamedOrAppendedWithTheObject)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "tree");
    auto* tree = new wxTreeCtrl(frame, wxID_ANY);
    const wxTreeItemId root = tree->AddRoot("Show");
    Spot spot;

    // The invalid entry means that the object is not in the tree yet, so a new child is appended.
    const wxTreeItemId added = spot.AddToResourceTree(tree, root, wxTreeItemId());
    ASSERT_TRUE(added.IsOk());
    EXPECT_EQ(tree->GetChildrenCount(root), 1u);
    EXPECT_EQ(tree->GetItemText(added), "Spot 1");
    EXPECT_EQ(tree->GetItemImage(added), 1);
    EXPECT_EQ(tree->GetItemImage(added, wxTreeItemIcon_Selected), 1);
    auto* data = dynamic_cast<krTreeItemData*>(tree->GetItemData(added));
    ASSERT_TRUE(data);
    // The entry leads back to the very object it shows, by pointer, so that object has to outlive
    // the entry.
    EXPECT_EQ(data->GetObject(), &spot);

    spot.treeName = "Spot 2";
    // A valid entry is renamed and returned unchanged, so a caller can store the result in both
    // cases.
    EXPECT_EQ(spot.AddToResourceTree(tree, root, added), added);
    EXPECT_EQ(tree->GetChildrenCount(root), 1u) << "an existing entry is only renamed";
    EXPECT_EQ(tree->GetItemText(added), "Spot 2");
    // The frame is deleted later, while events are handled, so they are pumped before spot goes
    // out of scope.
    frame->Destroy();
    krTest::PumpEvents();
}
} // namespace
