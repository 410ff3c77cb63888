// The main window with a node found across the network and fixtures added by the wizard: a
// connection drawn between them on the plan, the plan moved to a new origin, a fixture tab
// listing the fixtures, and all of it kept through saving and opening the show.
#include "Node8OnVeth.h"
#include "ShowFileFrameTestSupport.h"
#include "WashWizard.h"

#include "CanvasPixel.h"

#include "Canvas/Canvas.h"
#include "Canvas/DrawObjectConnection.h"
#include "Canvas/FilterCanvas.h"
#include "Canvas/FilterFixtureCanvas.h"
#include "Dialogs/krSelectItemsDialog.h"
#include "DialogScript.h"
#include "KorvidObjects/krFixture.h"
#include "TabPanel/krTabInfo.h"
#include "TabPanel/krTabPanel.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <cstdlib>
#include <vector>

namespace
{
using namespace mainFrameTest;
using namespace mainFrameTest::node8;

const wxColour kConnectionColour(0, 255, 0);

class MainFramePlanDrawingsTest : public ShowFileFrameTest
{
protected:
    void TearDown() override
    {
        krSetFixtureWizardRunner(nullptr);
        ShowFileFrameTest::TearDown();
        krNetworkItemFactory::Clear();
        krNetworkItem::ForgetUnavailableDevices();
    }

    // The main panel's tab of that class, shown; null when there is none.
    template <typename Tab>
    Tab* ShowTab()
    {
        krTabPanel* panel = frame->GetMainTabPanel();
        for (size_t i = 0; panel && i < panel->GetPageCount(); ++i)
            if (auto* tab = dynamic_cast<Tab*>(panel->GetPage(i)))
            {
                panel->SetSelection(i);
                frame->Layout();
                krTest::PumpEvents();
                return tab;
            }
        return nullptr;
    }

    void Command(krCanvas* view, int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        view->GetEventHandler()->ProcessEvent(command);
    }

    void Click(krCanvas* view, wxRealPoint plan)
    {
        for (const wxEventType type : {wxEVT_ENTER_WINDOW, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
        {
            wxMouseEvent event(type);
            event.SetPosition(krTest::CanvasPixel(*view, plan));
            event.SetLeftDown(type == wxEVT_LEFT_DOWN);
            event.SetEventObject(view);
            view->GetEventHandler()->ProcessEvent(event);
        }
    }

    // Whether the view's background, drawn afresh at half a plan unit to the pixel round the
    // point, shows the connection's colour there.
    static bool ConnectionDrawnAt(krCanvas* view, wxRealPoint centre)
    {
        const wxImage image = BackgroundAround(view, centre);
        return IsConnectionColour(image, krTest::CanvasPixel(*view, centre));
    }

    static wxImage BackgroundAround(krCanvas* view, wxRealPoint centre)
    {
        view->SetOptions(view->GetOptions() & ~krCanvas::kGridOption);
        view->SetScale(0.5f, 0);
        view->SetCentre(centre, 0);
        view->MarkBackgroundStale();
        view->UpdateBackgroundBitmap();
        return view->GetBackgroundBitmap().ConvertToImage();
    }

    static bool IsConnectionColour(const wxImage& image, wxPoint p)
    {
        return std::abs(image.GetRed(p.x, p.y) - kConnectionColour.Red()) +
                   std::abs(image.GetGreen(p.x, p.y) - kConnectionColour.Green()) +
                   std::abs(image.GetBlue(p.x, p.y) - kConnectionColour.Blue()) <
               30;
    }

    static std::vector<wxString> Codes(const gxDrawObjectConnection& connection)
    {
        const wxArrayString& codes = connection.GetItemCodes();
        return std::vector<wxString>(codes.begin(), codes.end());
    }

    static gxDrawObjectConnection* TheConnection()
    {
        const std::vector<gxDrawObjectConnection*> connections = Pooled<gxDrawObjectConnection>();
        return connections.size() == 1 ? connections[0] : nullptr;
    }

    // The fixtures the tab shows once its refill has run.
    static bool Shows(krFilterFixtureCanvas* tab, size_t count)
    {
        return tab->GetShownFixtures().size() == count && !tab->GetRefreshTimer().IsRunning();
    }
};

TEST_F(MainFramePlanDrawingsTest, AConnectionAndAFixtureTabFollowTheShowThroughANewOriginAndAFile)
{
    Node8OnVeth far("kd");
    ASSERT_TRUE(far.Connect());
    StartSettled();
    frame->SetShowFileChooser(std::make_unique<ScriptedShowFileChooser>(chooser));
    PutLibrary();
    krZYRNode8* node = nullptr;
    ASSERT_TRUE(PumpLong([&] { return (node = TheReadNode8()) != nullptr; }));
    far.stop.Stop();
    far.link.Join();

    // A fixture tab beside the plan, then three fixtures from the wizard: the tab lists them
    // half a second later.
    krTabInfo fixtureTab;
    fixtureTab.Type = "krFilterFixtureCanvas";
    fixtureTab.Name = "Fixtures";
    frame->GetMainTabPanel()->AddTab(fixtureTab, krTabPanel::kAppend);
    krFilterFixtureCanvas* fixturesTab = ShowTab<krFilterFixtureCanvas>();
    ASSERT_NE(fixturesTab, nullptr);
    krSetFixtureWizardRunner(std::make_unique<WashWizard>());
    wxCommandEvent none;
    frame->OnAddFixture(none);
    const std::vector<krFixture*> fixtures = Pooled<krFixture>();
    ASSERT_EQ(fixtures.size(), 3u);
    ASSERT_TRUE(PumpLong([&] { return Shows(fixturesTab, 3); }));

    // The first and the last fixture selected on the plan are connected. (A list tab keeps a
    // selection within its kind, and the main panel has a list of each kind.)
    fixtures[2]->SetPosition(-500, 50, false);
    krFilterCanvas* plan = ShowTab<krFilterCanvas>();
    ASSERT_NE(plan, nullptr);
    krCanvas* view = plan->GetCanvas();
    view->DeselectObjectsExcept(fixtures[0]);
    fixtures[2]->Select(true);
    Command(view, krCanvas::kAddConnectionCommand);
    gxDrawObjectConnection* connection = TheConnection();
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(Codes(*connection), (std::vector<wxString>{"F1", "F3"}));
    connection->ColorProperty().SetValue(kConnectionColour);
    view->DeselectObjectsExcept(nullptr);

    // The node's grid point becomes the origin: the whole show moves, and the connection with
    // it at its next drawing.
    const wxRealPoint nodeBefore = node->GetPosition();
    const wxRealPoint fixtureBefore = fixtures[0]->GetPosition();
    view->SetScale(1, 0);
    view->SetCentre(nodeBefore, 0);
    Command(view, krCanvas::kSetOriginCommand);
    Click(view, nodeBefore);
    EXPECT_EQ(node->GetPosition(), wxRealPoint(0, 0));
    EXPECT_EQ(fixtures[0]->GetPosition(), fixtureBefore - nodeBefore);
    const wxRealPoint between = (fixtures[0]->GetPosition() + fixtures[2]->GetPosition()) / 2;
    EXPECT_TRUE(ConnectionDrawnAt(view, between));
    EXPECT_EQ(connection->GetPosition(), fixtures[0]->GetPosition());

    // Saved, emptied and imported again as one bulk change: the connection keeps its codes
    // and is drawn between the same objects, and the tab lists the imported fixtures.
    const wxString path = files.File("Drawings.krl");
    ASSERT_TRUE(frame->SaveFile(path, false));
    frame->PauseApplication(true);
    frame->ClearShow();
    frame->PauseApplication(false);
    EXPECT_TRUE(fixturesTab->GetShownFixtures().empty());
    krTest::DialogScript<krSelectItemsDialog> allSections(
        [](krSelectItemsDialog&) { return wxID_OK; });
    chooser.answers.push_back(path);
    frame->OnImport(none);
    connection = TheConnection();
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(Codes(*connection), (std::vector<wxString>{"F1", "F3"}));
    ASSERT_TRUE(PumpLong([&] { return Shows(fixturesTab, 3); }));
    ShowTab<krFilterCanvas>();
    EXPECT_TRUE(ConnectionDrawnAt(view, between));
}
} // namespace
