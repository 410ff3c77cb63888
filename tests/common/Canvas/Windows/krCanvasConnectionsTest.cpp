// The lines the plan view draws between ZYR nodes and the universes their ports use: real
// nodes and universes of the show, the lines probed on the background picture.
#include "../../KorvidObjects/ZyrNodeTestSupport.h"
#include "PlanViewTestSupport.h"

#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krUniverseHelper.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using krTest::TestZyrNode;
using planView::IsNear;
using planView::kPlanBackground;
using planView::PlanViewTest;

// Checks which connection lines the plan view paints into its background picture, and when. The
// tests put universes and nodes at fixed plan points, set how a node's port uses a universe,
// select ends and read the pixel halfway between them. Plan background there means no line, and
// another colour tells the kind of use. One test counts instead how often the view asks the nodes,
// and the last one follows a line through a drag.
const wxRealPoint kUniverseAt(-60, 0);
const wxRealPoint kNodeAt(60, 0);
// Between the two, clear of both objects' boxes.
const wxRealPoint kLineProbe(0, 0);

// A test node that counts how often the view asks it about a universe.
class CountingNode : public TestZyrNode
{
public:
    // Counts before it delegates, so the view gets the real answer and the count grows even when
    // the universe is not used. A test's own direct call counts too.
    int UsesUniverse(int index, int type) override
    {
        ++asked;
        return TestZyrNode::UsesUniverse(index, type);
    }
    int asked = 0;
};

class krCanvasConnectionsTest : public PlanViewTest
{
protected:
    void SetUp() override
    {
        PlanViewTest::SetUp();
        // The probe lies at the plan's origin, where a grid line could be taken for a connection.
        SetOption(krCanvas::kGridOption, false);
        // Half a plan unit to the pixel: the view shows x from -100 to 100, and a line of one
        // unit is two pixels wide.
        view->SetScale(0.5f, 0);
    }

    // A sACN universe (21 unless told) and a test node at plan points, in the pool.
    krUniverse* AddUniverseAt(wxRealPoint at, int id = 21)
    {
        krUniverse* universe = AddUniverse(id, krUNIVERSE_SACN, "Universe");
        universe->SetPosition(static_cast<float>(at.x), static_cast<float>(at.y), false);
        return universe;
    }
    template <typename Node = CountingNode>
    Node* AddNodeAt(wxRealPoint at)
    {
        Node* node = Add(std::make_unique<Node>());
        node->SetPosition(static_cast<float>(at.x), static_cast<float>(at.y), false);
        return node;
    }

    // Reads the background picture, not a whole frame, because the lines belong to the background.
    // At half a unit to the pixel, plan point (0, 0) falls in the middle of the 400 pixel wide
    // view.
    wxColour LineColour()
    {
        const wxImage background = Background();
        const wxPoint p = Pixel(kLineProbe);
        return wxColour(background.GetRed(p.x, p.y), background.GetGreen(p.x, p.y),
                        background.GetBlue(p.x, p.y));
    }
    bool NoLine() { return LineColour() == kPlanBackground; }
};

TEST_F(krCanvasConnectionsTest, EachUseOfTheUniverseHasItsColour)
{
    struct Case
    {
        const char* name;
        std::function<void(TestZyrNode&)> use;
        int code;
        wxColour colour;
    };
    const Case cases[] = {
        {"input",
         [](TestZyrNode& node) {
             node.input.SetUniverseValueFromString("s21", node.input.GetSettings().universe);
             node.input.GetSettings().inputMode = krINPUT_PORT_NORMAL;
         },
         1, wxColour(0, 0, 109)},
        {"backup input",
         [](TestZyrNode& node) {
             node.input.SetUniverseValueFromString("s21", node.input.GetSettings().universe);
             node.input.GetSettings().inputMode = krINPUT_PORT_BACKUP;
         },
         2, wxColour(255, 0, 0)},
        {"single output",
         [](TestZyrNode& node) {
             node.output.SetUniverseValueFromString("s21", node.output.GetSettings().primary);
             node.output.GetSettings().output.outputMode = krOUTPUT_SINGLE;
         },
         3, wxColour(0, 255, 0)},
        {"merge source",
         [](TestZyrNode& node) {
             node.output.SetUniverseValueFromString("s21", node.output.GetSettings().primary);
             node.output.GetSettings().output.outputMode = krOUTPUT_PRIORITY;
         },
         4, wxColour(0, 0, 255)},
    };
    krUniverse* universe = AddUniverseAt(kUniverseAt);
    // All passes share the universe, but each has its own node at the same point. The node must go
    // at the end of a pass, or its line would still cross the probe in the next one.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* node = AddNodeAt(kNodeAt);
        c.use(*node);
        // Stops here if the port setup does not give the expected use, so a colour mismatch
        // further down points to the drawing and not to the node.
        ASSERT_EQ(node->UsesUniverse(universe->GetIndex(), universe->GetType()), c.code);
        ShowAll();

        // With neither end selected there is no line, though the node uses the universe. Either
        // end alone is then enough, and the colour is the same from both sides.
        view->DeselectObjectsExcept(nullptr);
        EXPECT_TRUE(NoLine());
        view->DeselectObjectsExcept(universe);
        EXPECT_EQ(LineColour(), c.colour);
        view->DeselectObjectsExcept(node);
        EXPECT_EQ(LineColour(), c.colour);

        view->DeselectObjectsExcept(nullptr);
        pool.Remove(node, true, false, true);
    }
}

TEST_F(krCanvasConnectionsTest, ANodeThatDoesNotUseTheUniverseHasNoLine)
{
    krUniverse* universe = AddUniverseAt(kUniverseAt);
    auto* node = AddNodeAt(kNodeAt);
    // The port is set to universe 22 while the one on the plan is 21. The universe is selected, so
    // the mismatch alone accounts for the missing line.
    node->input.SetUniverseValueFromString("s22", node->input.GetSettings().universe);
    node->input.GetSettings().inputMode = krINPUT_PORT_NORMAL;
    ShowAll();
    view->DeselectObjectsExcept(universe);
    EXPECT_TRUE(NoLine());
}

TEST_F(krCanvasConnectionsTest, ObjectsTheFilterHidesHaveNoLines)
{
    krUniverse* universe = AddUniverseAt(kUniverseAt);
    auto* node = AddNodeAt(kNodeAt);
    node->input.SetUniverseValueFromString("s21", node->input.GetSettings().universe);
    node->input.GetSettings().inputMode = krINPUT_PORT_NORMAL;
    // Both ends are selected, so only the filter can suppress the line. It is gone whichever end
    // is filtered out, and showing everything again brings it back without a new selection.
    Show({universe});
    universe->Select(true);
    node->Select(true);
    EXPECT_TRUE(NoLine());
    Show({node});
    EXPECT_TRUE(NoLine());
    ShowAll();
    EXPECT_EQ(LineColour(), wxColour(0, 0, 109));
}

TEST_F(krCanvasConnectionsTest, NetworkItemsThatAreNoZyrNodesHaveNoLines)
{
    krUniverse* universe = AddUniverseAt(kUniverseAt);
    auto* item = Add(std::make_unique<krNetworkItem>());
    item->SetPosition(static_cast<float>(kNodeAt.x), static_cast<float>(kNodeAt.y), false);
    ShowAll();
    universe->Select(true);
    item->Select(true);
    EXPECT_TRUE(NoLine());
}

TEST_F(krCanvasConnectionsTest, OnlyPairsWithASelectedEndAreAskedAndOnlyForTheBackground)
{
    krUniverse* universe = AddUniverseAt(kUniverseAt);
    AddUniverseAt(wxRealPoint(-60, 60), 22);
    AddUniverseAt(wxRealPoint(-60, -60), 23);
    auto* first = AddNodeAt(kNodeAt);
    auto* second = AddNodeAt(wxRealPoint(60, 60));
    ShowAll();
    const auto asked = [&] { return first->asked + second->asked; };

    Background();
    // Two nodes and three universes make six pairs, but with nothing selected none is asked about.
    EXPECT_EQ(asked(), 0);

    universe->Select(true);
    Background();
    // The selected universe is paired with each of the two nodes: 1 + 1 questions. The other two
    // universes add none.
    EXPECT_EQ(asked(), 2);

    // A frame over a background that is up to date asks nothing.
    Frame();
    EXPECT_EQ(asked(), 2);

    // The universe must be deselected first, otherwise the second node would be asked about it
    // again. With only the first node selected, that node is asked about all three universes on
    // top of its earlier question, 1 + 3 = 4, and the second stays at 1.
    universe->Select(false);
    first->Select(true);
    Background();
    EXPECT_EQ(first->asked, 1 + 3);
    EXPECT_EQ(second->asked, 1);
}

TEST_F(krCanvasConnectionsTest, ADraggedNodeAndItsLinesLeaveTheBackgroundUntilTheDrop)
{
    // Snapping could move the node to another spot than the mouse asks for, and the probes below
    // count on an exact offset.
    SetOption(krCanvas::kSnapOption, false);
    krUniverse* universe = AddUniverseAt(kUniverseAt);
    auto* node = AddNodeAt(kNodeAt);
    node->input.SetUniverseValueFromString("s21", node->input.GetSettings().universe);
    node->input.GetSettings().inputMode = krINPUT_PORT_NORMAL;
    ShowAll();
    view->DeselectObjectsExcept(node);
    ASSERT_EQ(LineColour(), wxColour(0, 0, 109));
    const wxPoint nodePixel = Pixel(kNodeAt);
    const wxImage before = Background();
    ASSERT_FALSE(IsNear(before, nodePixel.x, nodePixel.y, kPlanBackground));

    Mouse(wxEVT_ENTER_WINDOW, nodePixel, false);
    Mouse(wxEVT_LEFT_DOWN, nodePixel, true);
    // The first motion starts the drag, the next one moves the node 10 units to the right.
    Mouse(wxEVT_MOTION, nodePixel + wxPoint(10, 0), true);
    Mouse(wxEVT_MOTION, nodePixel + wxPoint(20, 0), true);
    ASSERT_EQ(view->GetMouseState(), gxBaseCanvas::MouseDragging);
    ASSERT_TRUE(node->IsDragged());

    // The picture the drag drew at its start, without the node and its line.
    const wxImage during = view->GetBackgroundBitmap().ConvertToImage();
    EXPECT_TRUE(IsNear(during, nodePixel.x + 20, nodePixel.y, kPlanBackground));
    const wxPoint probe = Pixel(kLineProbe);
    EXPECT_TRUE(IsNear(during, probe.x, probe.y, kPlanBackground));
    // The frame draws the node where it is dragged.
    const wxImage frame = Frame();
    EXPECT_FALSE(IsNear(frame, nodePixel.x + 20, nodePixel.y, kPlanBackground));

    Mouse(wxEVT_LEFT_UP, nodePixel + wxPoint(20, 0), false);
    EXPECT_FALSE(node->IsDragged());
    const wxImage after = view->GetBackgroundBitmap().ConvertToImage();
    // The dropped node is now at (70, 0) and the universe still at (-60, 0), so the line keeps to
    // y = 0 and crosses the same probe.
    EXPECT_TRUE(IsNear(after, probe.x, probe.y, wxColour(0, 0, 109)));
    EXPECT_FALSE(IsNear(after, nodePixel.x + 20, nodePixel.y, kPlanBackground));
    EXPECT_TRUE(universe->GetPosition() == kUniverseAt);
}
} // namespace
