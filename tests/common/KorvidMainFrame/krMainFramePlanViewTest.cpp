// The plan tab of the main window with a node found across the network: the node on the plan,
// its line to a universe it uses, a drag of it and its deletion, all through the plan view.
#include "Node8OnVeth.h"
#include "ShowFileFrameTestSupport.h"

#include "CanvasPixel.h"

#include "Canvas/Canvas.h"
#include "Canvas/FilterCanvas.h"
#include "Dialog/gxMessageDialog.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxUndoController.h"
#include "TabPanel/krTabPanel.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
using namespace mainFrameTest::node8;
using mainFrameTest::NetworkItems;

// Where the window places the first network item it finds.
const wxRealPoint kFirstItemPlace(50, -250);
const wxRealPoint kUniversePlace(-150, -250);
// Half way between the two, clear of both.
const wxRealPoint kLineProbe(-50, -250);

int Distance(const wxImage& image, wxPoint p, const wxColour& colour)
{
    return std::abs(image.GetRed(p.x, p.y) - colour.Red()) +
           std::abs(image.GetGreen(p.x, p.y) - colour.Green()) +
           std::abs(image.GetBlue(p.x, p.y) - colour.Blue());
}

class MainFramePlanViewTest : public mainFrameTest::MainFrameTest
{
protected:
    void TearDown() override
    {
        MainFrameTest::TearDown();
        krNetworkItemFactory::Clear();
        krNetworkItem::ForgetUnavailableDevices();
    }

    // The main panel's "Plan View" tab, shown.
    krFilterCanvas* ShowPlan()
    {
        krTabPanel* panel = frame->GetMainTabPanel();
        if (!panel || panel->GetPageCount() == 0 || panel->GetPageText(0) != "Plan View")
            return nullptr;
        panel->SetSelection(0);
        frame->Layout();
        krTest::PumpEvents();
        return dynamic_cast<krFilterCanvas*>(panel->GetPage(0));
    }

    // A mouse event at the pixel, as the display delivers it to the view.
    void Mouse(wxEventType type, wxPoint pixel, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetPosition(pixel);
        event.SetLeftDown(leftDown);
        event.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(event);
    }

    wxPoint Pixel(wxRealPoint plan) const { return krTest::CanvasPixel(*view, plan); }

    wxImage Background()
    {
        view->MarkBackgroundStale();
        view->UpdateBackgroundBitmap();
        return view->GetBackgroundBitmap().ConvertToImage();
    }

    // One tick of the view's 50 ms timer, handed over by the test.
    void Tick()
    {
        wxTimer timer(view, 6000);
        timer.Start(50);
        timer.Stop();
        wxTimerEvent event(timer);
        view->GetEventHandler()->ProcessEvent(event);
    }

    krCanvas* view = nullptr;
};

TEST_F(MainFramePlanViewTest, ANodeOnThePlanShowsItsUniverseAndIsDraggedAndDeleted)
{
    Node8OnVeth far("kv");
    ASSERT_TRUE(far.Connect());
    StartSettled();
    krFilterCanvas* plan = ShowPlan();
    ASSERT_NE(plan, nullptr);
    view = plan->GetCanvas();
    ASSERT_TRUE(PumpUntil([this] { return view->IsShownOnScreen(); }));
    krZYRNode8* node = nullptr;
    ASSERT_TRUE(PumpLong([&] { return (node = TheReadNode8()) != nullptr; }));
    // The device is heard no more: the node stays as it is until the test deletes it.
    far.stop.Stop();
    far.link.Join();
    EXPECT_EQ(node->GetPosition(), kFirstItemPlace);
    const gxObjectWithPropertiesPool& shown = view->GetObjects();
    EXPECT_NE(std::find(shown.begin(), shown.end(), node), shown.end());

    // The device's first port sends sACN universe 1.
    auto* universe = new krUniverse;
    universe->IDProperty().SetValue(1);
    universe->TypeProperty().SetValue(krUNIVERSE_SACN);
    universe->NameProperty().SetValue("Truss");
    universe->InitUniverseType();
    ASSERT_TRUE(g_Pool->PushBack(universe, true, false));
    universe->SetPosition(static_cast<float>(kUniversePlace.x),
                          static_cast<float>(kUniversePlace.y), false);
    const int use = node->UsesUniverse(universe->GetIndex(), universe->GetType());
    ASSERT_GE(use, 1);
    ASSERT_LE(use, 4);
    const wxColour lineColours[] = {vuRorozer4AriveZavavu::GetZYRColor(), wxColour(255, 0, 0),
                                    wxColour(0, 255, 0), wxColour(0, 0, 255)};
    // Half a plan unit to the pixel: a line of one unit is two pixels wide. The line runs along
    // a grid line: the grid is turned off.
    view->SetOptions(view->GetOptions() & ~krCanvas::kGridOption);
    view->SetScale(0.5f, 0);
    view->SetCentre(kLineProbe, 0);
    view->DeselectObjectsExcept(nullptr);
    const wxPoint probe = Pixel(kLineProbe);
    const wxColour plain = gxBaseCanvas::GetColourFromString(g_PlanBackgroundColor);
    EXPECT_LT(Distance(Background(), probe, plain), 30) << "no line while neither is selected";
    view->DeselectObjectsExcept(universe);
    EXPECT_LT(Distance(Background(), probe, lineColours[use - 1]), 30);

    // A drag moves the node by the mouse, one undo step for the whole drag; the view is centred
    // on the way, away from the edges where a drag scrolls.
    view->SetCentre(kFirstItemPlace + wxRealPoint(50, 0), 0);
    const wxPoint from = Pixel(node->GetPosition());
    Mouse(wxEVT_ENTER_WINDOW, from, false);
    Mouse(wxEVT_LEFT_DOWN, from, true);
    for (int dx : {10, 60, 120, 200})
        Mouse(wxEVT_MOTION, from + wxPoint(dx, 0), true);
    Mouse(wxEVT_LEFT_UP, from + wxPoint(200, 0), false);
    EXPECT_EQ(node->GetPosition(), kFirstItemPlace + wxRealPoint(100, 0));
    EXPECT_TRUE(node->IsSelected());
    EXPECT_FALSE(universe->IsSelected());
    g_UndoController->Undo();
    EXPECT_EQ(node->GetPosition(), kFirstItemPlace);

    // Delete asks without waiting; Yes deletes at the view's next tick.
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_DELETE;
    view->GetEventHandler()->ProcessEvent(key);
    auto* question = dynamic_cast<gxMessageDialog*>(
        view->GetDialogHandler().GetDlgById(krCanvas::kDeleteQuestionId));
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->IsShown());
    EXPECT_FALSE(question->IsModal());
    EXPECT_TRUE(mainFrameTest::Texts(question).Contains(
        "Are you sure you want to delete the selected objects?"));
    auto* yes = dynamic_cast<wxButton*>(question->FindWindow(wxID_YES));
    ASSERT_NE(yes, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, wxID_YES);
    click.SetEventObject(yes);
    yes->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(NetworkItems().size(), 1u);
    Tick();
    EXPECT_TRUE(NetworkItems().empty());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), node), shown.end());
    EXPECT_FALSE(view->GetDialogHandler().HasDialogsOpen());
}
} // namespace
