// The connection draw object: the codes it makes and keeps, the lines it draws (probed on a
// picture, and once on the plan view's background), the position it takes and the show file.
#include "ConnectionTestSupport.h"
#include "EventRecorder.h"
#include "PlanViewTestSupport.h"

#include "Canvas/DrawObjectConnection.h"
#include "KorvidMainFrame/krShowFile.h"
#include "KorvidObjects/krGroup.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/xml/xml.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
using connectionTest::Changed;
using connectionTest::Codes;
using connectionTest::ConnectionShow;
using connectionTest::Place;
using connectionTest::Texts;

// With the plan origin at pixel (100, 100), this size shows plan x from -100 to 299 and y from
// -100 to 199. Every point probed in these tests must stay inside that range; fixture 3, at (200,
// 150), lands on pixel (300, 250).
const wxSize kPicture(400, 300);
// The pixel that shows the plan point (0, 0).
const wxRealPoint kOrigin(100, 100);
const wxColour kLine(255, 0, 0);
// The colour expected in place of the connection's own while it is selected. It has to differ
// clearly from kLine, because a test checks that one shows and the other does not.
const wxColour kSelectedLine(200, 200, 200);

// Three fixtures far enough apart that the midpoints of the lines between them lie clear of
// every other line.
const wxRealPoint kAt1(0, 0);
// The three points form a right angle at fixture 2. The midpoints are (100, 0) for 1-2, (200, 75)
// for 2-3 and (100, 75) for 1-3, each at least 60 units from the other two lines, so a probe there
// can only meet its own line.
const wxRealPoint kAt2(200, 0);
const wxRealPoint kAt3(200, 150);

wxRealPoint Middle(wxRealPoint a, wxRealPoint b)
{
    return wxRealPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// The connection drawn as the plan view draws a draw object, on a white picture.
wxImage Drawn(gxDrawObjectConnection& connection)
{
    // Every call starts on a fresh bitmap, so two pictures of the same connection can be compared
    // without ink left over from the first.
    wxBitmap bitmap(kPicture, 24);
    {
        // The inner block ends the graphics context first and the memory DC after it, which
        // releases the bitmap. Only then is it converted to an image; converting while the DC
        // still holds it could miss drawing that has not been flushed.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        // The translation does the work of the view's scrolling: plan (0, 0) goes to kOrigin, at a
        // scale of 1. The state is saved after it, so whatever Draw changes in the context is
        // undone by PopState but the translation is not.
        gc->Translate(kOrigin.x, kOrigin.y);
        gc->PushState();
        // Drawing is more than output here: it also looks the codes up again and may move the
        // connection to its start object, which the position tests rely on.
        connection.Draw(gc.get(), 1, true);
        gc->PopState();
    }
    return bitmap.ConvertToImage();
}

// Whether the colour shows at the plan point or at a pixel next to it.
bool Inked(const wxImage& image, wxRealPoint plan, const wxColour& colour = kLine)
{
    const int x = static_cast<int>(plan.x + kOrigin.x);
    const int y = static_cast<int>(plan.y + kOrigin.y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (planView::IsNear(image, x + dx, y + dy, colour))
                return true;
    return false;
}

// Pixels that are not white.
int InkedPixels(const wxImage& image)
{
    // Each comparison adds 0 or 1. The threshold of 30 lets pixels that are almost white count as
    // blank.
    int inked = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            inked += planView::Distance(image, x, y, *wxWHITE) > 30;
    return inked;
}

// Builds its objects in the pool of the base class, which owns them. The pointers in the fixtures
// member are only borrowed and become stale once a test removes those objects, so a test that
// loops over cases must empty the pool and call ThreeFixtures again.
class DrawObjectConnectionTest : public ConnectionShow
{
protected:
    void TearDown() override
    {
        // This is a static call, so it acts on state of the class and not of one object. Without
        // it that state would carry over into the next test in the same process.
        gxDrawObject::ClearUnknownElements();
        ConnectionShow::TearDown();
    }

    // Fixtures 1, 2 and 3 at kAt1, kAt2 and kAt3, joined in that order by a red connection.
    gxDrawObjectConnection* ThreeFixtures(bool star)
    {
        // A braced list is evaluated from left to right, so the fixtures enter the pool in the
        // order 1, 2, 3. They must be there before Connect, because the connection takes its
        // position from the first object its codes find.
        fixtures = {AddFixture(1, kAt1), AddFixture(2, kAt2), AddFixture(3, kAt3)};
        gxDrawObjectConnection* connection = Connect(Codes({"F1", "F2", "F3"}));
        connection->ColorProperty().SetValue(kLine);
        connection->StartConnectionProperty().SetValue(star);
        return connection;
    }

    // Index 0 holds fixture 1, index 1 fixture 2 and index 2 fixture 3. ThreeFixtures replaces the
    // whole list at each call.
    std::vector<krFixture*> fixtures;
    // Outlives the tear-down, which deletes the connections it observes.
    krTest::EventRecorder notices;
};

TEST_F(DrawObjectConnectionTest, ANewConnectionIsAnEmptyDrawObjectOfItsKind)
{
    gxDrawObjectConnection connection;
    EXPECT_EQ(connection.TypeProperty().GetValue(), "Connection");
    EXPECT_EQ(connection.NameProperty().GetValue(), "New Connection");
    EXPECT_EQ(connection.ColorProperty().GetValue(), *wxBLACK);
    EXPECT_FALSE(connection.StartConnectionProperty().GetValue());
    EXPECT_TRUE(connection.GetItemCodes().empty());
    EXPECT_EQ(connection.GetWidth(), 50);
    EXPECT_EQ(connection.GetHeight(), 50);
    EXPECT_EQ(connection.GetNewDrawObject(), nullptr);
    // Its own properties follow "Draw On Top", under "Object Information" (kept as its XML
    // name).
    std::vector<wxString> rows;
    for (gxProperty* property : *connection.GetPropertyList())
        rows.push_back(property->GetCategory() + ": " + property->GetLabel());
    // Guards the iterator arithmetic below: rows.end() - 3 is only valid with three or more rows.
    // Comparing just the tail leaves the properties inherited from the base free to change.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(std::vector<wxString>(rows.end() - 3, rows.end()),
              (std::vector<wxString>{"Object_Information: Draw On Top", "Object_Information: Color",
                                     "Object_Information: Start connection"}));

    connection.CreateConnection(Codes({"F1"}));
    // The clone is not put into the pool, so the test owns it and must delete it. It is a
    // connection too but starts without codes, even though its source has F1.
    std::unique_ptr<gxObjectWithProperties> clone(connection.GetClone(nullptr));
    auto* copy = dynamic_cast<gxDrawObjectConnection*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetItemCodes().empty());
}

TEST_F(DrawObjectConnectionTest, EachFixtureNetworkItemAndUniverseGivesACode)
{
    krFixture* fixture = AddFixture(7, kAt1);
    krUniverse* untyped = AddUniverseAt(4, krUNIVERSE_NONE, kAt2);
    // A group has no code of its own and is skipped without leaving a gap: the seven objects
    // passed to Connect give six codes.
    auto* group = new krGroup;
    pool.PushBack(group, true, false);
    krNetworkItem* node = AddItem("10.0.0.5", kAt3);
    krUniverse* artNet = AddUniverseAt(3, krUNIVERSE_ARTNET, kAt2);
    krUniverse* sAcn = AddUniverseAt(5, krUNIVERSE_SACN, kAt2);
    krUniverse* showNet = AddUniverseAt(2, krUNIVERSE_SHOWNET, kAt2);

    gxDrawObjectConnection* connection =
        Connect({fixture, untyped, group, node, artNet, sAcn, showNet});
    // The letters carry the kind and the rest the identity: F and N stand before a fixture's
    // number and an item's address, while a universe has U, then A, S or N for its type, then its
    // number. Universe 4 has no type, so it gets a bare U4.
    EXPECT_EQ(Texts(connection->GetItemCodes()),
              (std::vector<wxString>{"F7", "U4", "N10.0.0.5", "UA3", "US5", "UN2"}));

    // The universe of no type names nothing: its code is gone after the next look-up.
    const std::vector<gxCanvasObjectWithProperties*> found = connection->FindConnectedObjects();
    EXPECT_EQ(found,
              (std::vector<gxCanvasObjectWithProperties*>{fixture, node, artNet, sAcn, showNet}));
    EXPECT_EQ(Texts(connection->GetItemCodes()),
              (std::vector<wxString>{"F7", "N10.0.0.5", "UA3", "US5", "UN2"}));
}

TEST_F(DrawObjectConnectionTest, TheSelectedObjectsAreConnectedInTheGridsOrder)
{
    // The fixture enters the pool first but the grid second. Getting the node's code first
    // therefore shows that the order comes from the grid and not from the pool.
    krFixture* fixture = AddFixture(7, kAt1);
    krNetworkItem* node = AddItem("10.0.0.5", kAt3);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Grid");
    auto* grid = new krPropertyGridWithPool(frame, &pool);
    // CreateConnectionFromSelectedObjects takes no argument and finds the selection through this
    // global, so it has to be set before the call.
    g_PropertyGrid = grid;
    grid->AddToPropertyGrid(node);
    grid->AddToPropertyGrid(fixture);

    gxDrawObjectConnection connection;
    connection.CreateConnectionFromSelectedObjects();
    EXPECT_EQ(Texts(connection.GetItemCodes()), (std::vector<wxString>{"N10.0.0.5", "F7"}));
    // The position is that of the first code's object, here the node at kAt3.
    EXPECT_EQ(connection.GetPosition(), kAt3);
    // Cleared before the frame is deleted, since the frame takes its child grid with it and the
    // global would be left pointing at freed memory.
    g_PropertyGrid = nullptr;
    delete frame;
}

TEST_F(DrawObjectConnectionTest, ChainJoinsNeighboursAndStarJoinsTheFirstToEveryOther)
{
    struct Case
    {
        bool star;
        bool line12;
        bool line23;
        bool line13;
    };
    for (const Case& c : {Case{false, true, true, false}, Case{true, true, false, true}})
    {
        SCOPED_TRACE(c.star ? "star" : "chain");
        gxDrawObjectConnection* connection = ThreeFixtures(c.star);
        const wxImage image = Drawn(*connection);
        EXPECT_EQ(Inked(image, Middle(kAt1, kAt2)), c.line12);
        EXPECT_EQ(Inked(image, Middle(kAt2, kAt3)), c.line23);
        EXPECT_EQ(Inked(image, Middle(kAt1, kAt3)), c.line13);
        // Empties the pool so that the next round can add fixtures 1 to 3 again without two
        // objects answering to the same code.
        pool.RemoveAll(true, true, false);
    }
}

TEST_F(DrawObjectConnectionTest, TheStartObjectIsPassedOverWhereItComesAgain)
{
    gxDrawObjectConnection* connection = ThreeFixtures(false);
    // Joining plain neighbours would draw 1-2, 2-1 and 1-3. With the second F1 passed over, the
    // chain runs 1, 2, 3, so 2-3 appears and 1-3 does not.
    connection->CreateConnection(Codes({"F1", "F2", "F1", "F3"}));
    const wxImage image = Drawn(*connection);
    EXPECT_TRUE(Inked(image, Middle(kAt1, kAt2)));
    EXPECT_TRUE(Inked(image, Middle(kAt2, kAt3)));
    EXPECT_FALSE(Inked(image, Middle(kAt1, kAt3)));
}

TEST_F(DrawObjectConnectionTest, FewerThanTwoObjectsDrawNothing)
{
    gxDrawObjectConnection* connection = ThreeFixtures(false);
    // In turn: no code, one code, the same object twice, which gives no second end for a line, and
    // a second code whose fixture 9 is not in the pool.
    const std::vector<wxArrayString> cases = {Codes({}), Codes({"F1"}), Codes({"F1", "F1"}),
                                              Codes({"F1", "F9"})};
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(i);
        connection->CreateConnection(cases[i]);
        EXPECT_EQ(InkedPixels(Drawn(*connection)), 0);
    }
}

TEST_F(DrawObjectConnectionTest, ASelectedConnectionIsDrawnLightGrey)
{
    gxDrawObjectConnection* connection = ThreeFixtures(false);
    // Selection replaces the colour for drawing, so the same midpoint must show grey and no longer
    // show the red set by ThreeFixtures.
    connection->Select(true, false);
    const wxImage image = Drawn(*connection);
    EXPECT_TRUE(Inked(image, Middle(kAt1, kAt2), kSelectedLine));
    EXPECT_FALSE(Inked(image, Middle(kAt1, kAt2), kLine));
}

TEST_F(DrawObjectConnectionTest, AMissingFixtureKeepsItsCodeAndIsDrawnAgainWhenItComesBack)
{
    // A code whose object could not be found used to be dropped at that drawing: a fixture
    // deleted for a moment (or renumbered, or not loaded) lost its place in the connection
    // for good, and the next save wrote the connection without it.
    for (bool star : {false, true})
    {
        SCOPED_TRACE(star ? "star" : "chain");
        gxDrawObjectConnection* connection = ThreeFixtures(star);
        // From here fixtures[1] points at a deleted object and must not be used. With fixture 2
        // gone, the chain closes up to 1-3, which is also the one line left to the star.
        Delete(fixtures[1]);
        wxImage image = Drawn(*connection);
        EXPECT_TRUE(Inked(image, Middle(kAt1, kAt3)));
        EXPECT_FALSE(Inked(image, Middle(kAt1, kAt2)));
        EXPECT_FALSE(Inked(image, Middle(kAt2, kAt3)));
        EXPECT_EQ(Texts(connection->GetItemCodes()), (std::vector<wxString>{"F1", "F2", "F3"}));

        // The new fixture 2 is a different object at the end of the pool. It still takes the
        // middle place, because the order of the codes decides and not the order of the pool.
        AddFixture(2, kAt2);
        image = Drawn(*connection);
        EXPECT_TRUE(Inked(image, Middle(kAt1, kAt2)));
        EXPECT_EQ(Inked(image, Middle(kAt2, kAt3)), !star);
        EXPECT_EQ(Inked(image, Middle(kAt1, kAt3)), star);
        pool.RemoveAll(true, true, false);
    }
}

TEST_F(DrawObjectConnectionTest, ThePositionFollowsTheStartObjectWithOneNoticePerMove)
{
    gxDrawObjectConnection* connection = ThreeFixtures(false);
    // The position is already right before anything was drawn, so creating the connection sets it.
    // The recorder is attached only after this, which keeps notices from the set-up out of the
    // counts.
    ASSERT_EQ(connection->GetPosition(), kAt1);
    connection->AddReference(&notices);
    const wxRealPoint moved(-50, 60);
    Place(fixtures[0], moved);

    // The drawing that moves the connection already draws from where it moved to.
    const wxImage image = Drawn(*connection);
    // The line now runs from (-50, 60) to (200, 0), with its middle at (75, 30). Had the drawing
    // used the old position, the line would pass through (100, 0) instead.
    EXPECT_TRUE(Inked(image, Middle(moved, kAt2)));
    EXPECT_EQ(connection->GetPosition(), moved);
    EXPECT_EQ(notices.Count(gxEVT_OBJECT_CHANGED), 1u);

    // Nothing has moved since the last drawing, so no notice may follow. A notice at every drawing
    // could set off another repaint each time.
    Drawn(*connection);
    EXPECT_EQ(notices.Count(gxEVT_OBJECT_CHANGED), 1u);

    // Dragging the connection has no lasting effect.
    connection->MoveObject(wxRealPoint(30, 30));
    Drawn(*connection);
    EXPECT_EQ(connection->GetPosition(), moved);
    // The count is a running total: the drag and the drawing that takes it back add one notice
    // between them.
    EXPECT_EQ(notices.Count(gxEVT_OBJECT_CHANGED), 2u);

    // Without its start object it follows the next one found.
    Delete(fixtures[0]);
    Drawn(*connection);
    // F1 no longer finds an object, so the position comes from F2, the next code that does.
    EXPECT_EQ(connection->GetPosition(), kAt2);
    EXPECT_EQ(notices.Count(gxEVT_OBJECT_CHANGED), 3u);
    connection->RemoveReference(&notices);
}

TEST_F(DrawObjectConnectionTest, AClickNeverPicksAConnection)
{
    gxDrawObjectConnection* connection = ThreeFixtures(false);
    for (bool selected : {false, true})
    {
        connection->Select(selected, false);
        // The connection's position is also that of its start fixture, and its lines cross other
        // objects. If it answered to a click at either place, it would compete with what lies
        // there, so both points are refused whether it is selected or not.
        EXPECT_FALSE(connection->PointCheck(connection->GetPosition()));
        EXPECT_FALSE(connection->PointCheck(Middle(kAt1, kAt2)));
    }
}

TEST_F(DrawObjectConnectionTest, TheCodesAreSavedAfterTheCategoriesInTheirOrder)
{
    AddFixture(1, kAt1);
    gxDrawObjectConnection* connection =
        Connect({pool.GetPool()->front(), AddItem("10.0.0.5", kAt2),
                 AddUniverseAt(3, krUNIVERSE_ARTNET, kAt3)});
    wxXmlNode section(wxXML_ELEMENT_NODE, "DrawObjects");
    connection->SaveToXml(&section);
    wxXmlNode* element = section.GetChildren();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetName(), "DrawObject");

    std::vector<wxXmlNode*> children;
    for (wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
        children.push_back(child);
    ASSERT_GE(children.size(), 2u);
    // Stops before the last child, which is checked separately: the list of codes must come once
    // and after everything else.
    for (size_t i = 0; i + 1 < children.size(); ++i)
        EXPECT_NE(children[i]->GetName(), "ConnectedItems");
    wxXmlNode* list = children.back();
    EXPECT_EQ(list->GetName(), "ConnectedItems");
    std::vector<wxString> items;
    for (wxXmlNode* item = list->GetChildren(); item; item = item->GetNext())
    {
        EXPECT_EQ(item->GetName(), "Connection");
        // The default text tells an element without the attribute apart from one whose attribute
        // is empty.
        items.push_back(item->GetAttribute("Item", "(none)"));
    }
    EXPECT_EQ(items, (std::vector<wxString>{"F1", "N10.0.0.5", "UA3"}));

    // Without codes there is no "ConnectedItems" element.
    wxXmlNode empty(wxXML_ELEMENT_NODE, "DrawObjects");
    gxDrawObjectConnection().SaveToXml(&empty);
    for (wxXmlNode* child = empty.GetChildren()->GetChildren(); child; child = child->GetNext())
        EXPECT_NE(child->GetName(), "ConnectedItems");
}

TEST_F(DrawObjectConnectionTest, EmptyAndUnknownItemsAreDroppedWhenRead)
{
    wxXmlNode element(wxXML_ELEMENT_NODE, "DrawObject");
    auto* list = new wxXmlNode(wxXML_ELEMENT_NODE, "ConnectedItems");
    element.AddChild(list);
    const char* const items[] = {"F1", "", "X9", "U3", nullptr, "UA", "N10.0.0.5", "F2"};
    for (const char* item : items)
    {
        auto* connection = new wxXmlNode(wxXML_ELEMENT_NODE, "Connection");
        if (item)
            connection->AddAttribute("Item", item);
        list->AddChild(connection);
    }
    // A text node among the elements, as whitespace in a file can produce, must be skipped without
    // adding a code.
    list->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxEmptyString, "text"));

    gxDrawObjectConnection connection;
    connection.LoadExtraXmlInformation(&element);
    // This test puts no fixture or network item into the pool, so reading keeps a code for its
    // form and does not ask whether its object exists.
    EXPECT_EQ(Texts(connection.GetItemCodes()), (std::vector<wxString>{"F1", "N10.0.0.5", "F2"}));
}

TEST_F(DrawObjectConnectionTest, AShowFileKeepsCodesWhoseObjectsAreMissingAtLoad)
{
    krShowSections sections;
    krSetStandardShowSections(sections);
    krShowSection* drawObjects = sections.Find("DrawObjects");
    ASSERT_NE(drawObjects, nullptr);
    krFixture* first = AddFixture(1, kAt1);
    AddFixture(3, kAt3);
    gxDrawObjectConnection* saved = Connect(Codes({"F1", "F2", "F3"}));
    saved->StartConnectionProperty().SetValue(true);
    wxXmlNode section(wxXML_ELEMENT_NODE, "DrawObjects");
    drawObjects->writer(&section);
    // With the saved connection gone, the one found in the pool after loading can only be the
    // loaded one.
    Delete(saved);

    // Fixture 2 is not in the show while it is read; the start object has moved since.
    Place(first, kAt2);
    // Reads back the node that the writer filled, without going through a file on disk.
    drawObjects->loader(&section);
    gxDrawObjectConnection* loaded = nullptr;
    for (gxObjectWithProperties* object : *pool.GetPool())
        if (auto* connection = dynamic_cast<gxDrawObjectConnection*>(object))
            loaded = connection;
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Texts(loaded->GetItemCodes()), (std::vector<wxString>{"F1", "F2", "F3"}));
    EXPECT_TRUE(loaded->StartConnectionProperty().GetValue());
    // The connection was saved while fixture 1 stood at kAt1. Ending up at kAt2 shows that loading
    // takes the position from the start object as it stands now.
    EXPECT_EQ(loaded->GetPosition(), kAt2);

    AddFixture(2, kAt1);
    // The code F2 was kept through saving and loading, so it finds fixture 2 as soon as one is
    // added.
    EXPECT_EQ(loaded->FindConnectedObjects().size(), 3u);
}

TEST_F(DrawObjectConnectionTest, TwoItemsWithOneAddressResolveToTheFirstInPoolOrder)
{
    krNetworkItem* first = AddItem("10.0.0.9", kAt2);
    krNetworkItem* second = AddItem("10.0.0.9", kAt3);
    gxDrawObjectConnection* connection = Connect(Codes({"N10.0.0.9"}));
    // One code gives at most one object, even when two items share the address.
    EXPECT_EQ(connection->FindConnectedObjects(),
              (std::vector<gxCanvasObjectWithProperties*>{first}));

    // Pushed again, the first item moves to the end of the pool.
    pool.PushBack(first, true, false);
    // The codes and the connection are unchanged, yet the result is now the other item: each
    // look-up searches the pool anew and no object found earlier is remembered.
    EXPECT_EQ(connection->FindConnectedObjects(),
              (std::vector<gxCanvasObjectWithProperties*>{second}));
    Delete(second);
    EXPECT_EQ(connection->FindConnectedObjects(),
              (std::vector<gxCanvasObjectWithProperties*>{first}));
}

// The plan view draws the connection with its background.
class ConnectionOnPlanViewTest : public planView::PlanViewTest
{
};

TEST_F(ConnectionOnPlanViewTest, TheLinesAreDrawnOnThePlanViewsBackground)
{
    // Without the grid, no grid line can colour the two pixels that are probed below.
    SetOption(krCanvas::kGridOption, false);
    view->SetScale(0.5f, 0);
    auto* left = new krFixture;
    left->IDProperty().SetValue(1);
    Place(left, wxRealPoint(-60, 0));
    pool.PushBack(left, true, false);
    auto* right = new krFixture;
    right->IDProperty().SetValue(2);
    Place(right, wxRealPoint(60, 0));
    pool.PushBack(right, true, false);
    auto* connection = new gxDrawObjectConnection;
    connection->CreateConnection(Codes({"F1", "F2"}));
    connection->ColorProperty().SetValue(kLine);
    pool.PushBack(connection, true, false);
    ShowAll();

    const wxImage background = Background();
    // The fixtures stand at x -60 and 60, so plan (0, 0) is the middle of the line. Pixel converts
    // it with the view's scale of 0.5 taken into account.
    const wxPoint between = Pixel(wxRealPoint(0, 0));
    EXPECT_TRUE(planView::IsNear(background, between.x, between.y, kLine));
    // The counter-check: 20 plan units off the line the plain background must show, so the first
    // probe cannot pass because a whole area was painted red.
    const wxPoint above = Pixel(wxRealPoint(0, -20));
    EXPECT_TRUE(planView::IsNear(background, above.x, above.y, planView::kPlanBackground));
}
} // namespace

namespace
{
// The base's box lies on the first object only: a view over the middle of a long connection left
// it out of the visible objects, so its lines vanished when zoomed in, and a band had to touch
// the first object to select it.
TEST_F(DrawObjectConnectionTest, ViewsAndBandsMeetTheLinesNotTheBoxOnTheFirstObject)
{
    // The partial flag separates two questions. If true, it is enough that the rectangle meets a
    // drawn line; if false, it has to enclose the connection whole. The last two members are the
    // expected answers for a chain and for a star.
    struct Case
    {
        const char* name;
        wxRect rect;
        bool partial;
        bool chain;
        bool star;
    };
    // Lines 1-2 (along y 0) and 2-3 (along x 200), or 1-2 and 1-3 (the diagonal).
    const Case cases[] = {
        {"across the middle of 1-2", wxRect(90, -10, 20, 20), true, true, true},
        {"across the middle of 2-3", wxRect(190, 60, 20, 20), true, true, false},
        {"across the diagonal 1-3", wxRect(90, 60, 20, 20), true, false, true},
        {"drawn up and left over 1-2", wxRect(110, 10, -20, -20), true, true, true},
        {"beside every line", wxRect(-100, 100, 50, 50), true, false, false},
        {"round every object", wxRect(-10, -10, 220, 170), false, true, true},
        {"round two of the three", wxRect(-10, -10, 220, 20), false, false, false},
    };
    // The first rectangle spans x 90 to 110 and y -10 to 10, around the middle of 1-2, and the one
    // with negative sizes covers the same area from its opposite corner. The last one ends at y 10
    // and leaves out fixture 3 at y 150, so neither form is enclosed.
    for (const bool star : {false, true})
    {
        SCOPED_TRACE(star ? "star" : "chain");
        gxDrawObjectConnection* connection = ThreeFixtures(star);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(connection->RectCheck(c.rect, c.partial), star ? c.star : c.chain);
        }
        // Both the connection and its fixtures go before the next round, which adds fixtures with
        // the same numbers.
        pool.Remove(connection, true, true, true);
        for (krFixture* fixture : fixtures)
            pool.Remove(fixture, true, true, true);
    }
}
} // namespace
