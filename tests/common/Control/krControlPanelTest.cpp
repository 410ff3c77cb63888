// The control panel follows the selection: one switch per 100 ms of main-timer time, the panel
// of the first selected object's kind, made once and kept, every tick handed to the fixture
// panel, and RDM replies routed with their own copy of the reply.
#include "ControlPanelTestSupport.h"

#include "Control/krControlPanel.h"
#include "Canvas/DrawObjects/DrawObjectCircel.h"
#include "Control/krControlPanelFixture.h"
#include "KorvidObjects/NetworkItems/krZYRNode8.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krToolObject.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch8PR.h"
#include "KorvidObjects/krScene.h"
#include "Object/gxEvents.h"

#include <wx/panel.h>

#include <algorithm>
#include <map>

namespace
{
using namespace krTest;

// A Test page that counts the ticks it is given.
class CountingTestPage : public krFixtureTestPage
{
public:
    // Adds up the milliseconds of the ticks, not their number. The sum goes into a variable of the
    // test, because the page is handed over to the fixture panel and the test keeps no pointer to
    // it.
    explicit CountingTestPage(int& elapsed) : m_elapsed(elapsed) {}
    wxWindow* CreatePage(wxWindow* page) override { return new wxPanel(page); }
    void OnTimer(int ms) override { m_elapsed += ms; }
    void ShowFixture(krFixture*) override {}
    void StopTest() override {}

private:
    // Refers to the test's variable, which has to live until the last tick reaches the page.
    int& m_elapsed;
};

// Puts recording sub-panels behind a real host. A test changes the selection, lets time pass with
// Tick and then asks which panel the host shows; selecting alone switches nothing before the next
// tick or UpdateCP.
class ControlPanelTest : public ControlPanelShow
{
protected:
    void SetUp() override
    {
        ControlPanelShow::SetUp();
        // Only these five kinds get a recording panel. The fixture panel and the empty panel are
        // the host's own, reached through GetFixturePanel and GetEmptyPanel.
        for (krControlSubPanelKind kind :
             {krControlSubPanelKind::Universe, krControlSubPanelKind::RdmDevice,
              krControlSubPanelKind::Scene, krControlSubPanelKind::Node,
              krControlSubPanelKind::Switch})
            krSetControlSubPanelMaker(kind, [this, kind](wxWindow* parent) {
                auto* panel = new RecordingSubPanel(parent);
                // Kept for looking up and counting only, as the parent window owns the panel. A
                // second entry for a kind would mean that the host made its panel again instead of
                // reusing it.
                made[kind].push_back(panel);
                return panel;
            });
        host = new krControlPanel(frame, wxID_ANY);
        // The program makes the host before any object; the show's universe came first here.
        universe->AddReference(host);
        frame->GetSizer()->Add(host, 1, wxEXPAND);
        frame->Layout();
    }

    void TearDown() override
    {
        // The makers outlive the test and capture this object, so every kind is emptied before the
        // object goes.
        for (int kind = 0; kind < static_cast<int>(krControlSubPanelKind::Count); ++kind)
            krSetControlSubPanelMaker(static_cast<krControlSubPanelKind>(kind), {});
        krSetFixtureTestPageMaker({});
        ControlPanelShow::TearDown();
    }

    void Tick(int ms) { host->OnTimer(ms); }

    // Every sub-panel of the kind made so far, in the order made.
    RecordingSubPanel* Made(krControlSubPanelKind kind)
    {
        // Gives the panel made last, or null if the host has made none. Asking for a kind also
        // creates its empty list in the map, so a later loop over the map sees that kind with size
        // 0.
        return made[kind].empty() ? nullptr : made[kind].back();
    }

    template <typename T>
    T& Add(T* object)
    {
        pool.PushBack(object, true, false);
        return *object;
    }

    void SelectOnlyObjects(std::initializer_list<gxObjectWithProperties*> objects)
    {
        // Everything is deselected first, then the given objects are selected. No tick comes
        // between, so the host meets only the final selection. The order of the list does not
        // matter to it, as it goes by pool order.
        for (gxObjectWithProperties* object : *pool.GetPool())
            object->Select(false, true, 0);
        for (gxObjectWithProperties* object : objects)
            object->Select(true, true, 0);
    }

    size_t TimesObserved(gxObjectWithReference& object) const
    {
        const gxEventHandlerList& observers = object.GetReferences();
        // Counts the entries instead of looking for one, so a host registered twice with the same
        // object shows as 2.
        return static_cast<size_t>(std::count(observers.begin(), observers.end(), host));
    }

    krControlPanel* host = nullptr;
    std::map<krControlSubPanelKind, std::vector<RecordingSubPanel*>> made;
};

TEST_F(ControlPanelTest, ManySelectionNoticesBetweenTwoTicksMakeOneSwitch)
{
    std::vector<krUniverse*> universes;
    for (unsigned int id = 2; id < 12; ++id)
        universes.push_back(AddUniverse(id, krUNIVERSE_SACN, "U"));
    // These two ticks use up the 100 ms wait with nothing selected. The time is not lost: the
    // single 50 ms tick after the ten selections already switches.
    Tick(50);
    Tick(50);
    for (krUniverse* universe : universes)
        universe->Select(true, true, 0);
    Tick(50);

    RecordingSubPanel* panel = Made(krControlSubPanelKind::Universe);
    ASSERT_NE(panel, nullptr);
    // The first selected object in pool order, once.
    EXPECT_EQ(panel->objects, std::vector<gxObjectWithProperties*>{universes.front()});
    EXPECT_EQ(host->GetCurrentPanel(), panel);
}

TEST_F(ControlPanelTest, TenFixturesSelectedBetweenTwoTicksShowTheFirstOnce)
{
    std::vector<krFixture*> fixtures;
    for (unsigned int id = 1; id <= 10; ++id)
        fixtures.push_back(&AddPatched(id, static_cast<int>(id * 20)));
    // The wait runs out while nothing is selected, and this idle tick does not count as a switch:
    // the count is 1 at the end, for the tick after the selections.
    Tick(100);
    for (krFixture* fixture : fixtures)
        fixture->Select(true, true, 0);
    Tick(50);
    Tick(50);
    EXPECT_EQ(host->GetSwitchCount(), 1);
    ASSERT_NE(host->GetFixturePanel(), nullptr);
    EXPECT_EQ(host->GetFixturePanel()->GetFixture(), fixtures.front());
}

TEST_F(ControlPanelTest, ASwitchWaitsForTheFirstTickThatCompletes100ms)
{
    krUniverse* second = AddUniverse(2, krUNIVERSE_SACN, "Two");
    // Time without a switch counts towards the wait, so the universe appears at the 50 ms tick
    // that follows. With the clock at 150 ms then, the tick at 200 ms must leave the second
    // universe waiting and the one at 250 ms shows it.
    Tick(100);
    universe->Select(true, true, 0);
    Tick(50);
    RecordingSubPanel* panel = Made(krControlSubPanelKind::Universe);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->objects.size(), 1u);

    // A click 30 ms after the switch: not at the tick 50 ms after it, at the one 100 ms after.
    SelectOnlyObjects({second});
    Tick(50);
    EXPECT_EQ(panel->objects.size(), 1u);
    Tick(50);
    EXPECT_EQ(panel->objects.back(), second);
}

TEST_F(ControlPanelTest, EachKindShowsItsPanelAndReusesIt)
{
    krFixture& fixture = AddPatched(1, 1);
    krFixture& other = AddPatched(2, 40);
    krScene& scene = Add(new krScene);
    auto& rdm = Add(new krRdmDevice);
    auto& node = Add(new krZYRNode8);
    auto& switch8 = Add(new krZYRSwitch8PR);
    auto& circle = Add(new gxDrawObjectCircel);
    auto& tool = Add(new krToolObject);
    auto& artNetNode = Add(new krNetworkItem);

    struct Case
    {
        const char* what;
        std::vector<gxObjectWithProperties*> selection;
        // A function and not a pointer, because a panel does not exist until the tick that first
        // shows it; it is called after that tick.
        std::function<wxWindow*()> expected;
    };
    // Builds such a function for a recorded kind. The kind is captured by value, as the inner
    // function runs after this one has returned.
    const auto sub = [this](krControlSubPanelKind kind) {
        return [this, kind]() -> wxWindow* { return Made(kind); };
    };
    const auto empty = [this]() -> wxWindow* { return host->GetEmptyPanel(); };
    // The cases share one host and run in order, so the later ones also check that panels left
    // from earlier ones are hidden. In the case of the switch and another, the node was added to
    // the pool before the switch and is therefore the first selected object.
    const std::vector<Case> cases = {
        {"fixture", {&fixture}, [this]() -> wxWindow* { return host->GetFixturePanel(); }},
        {"universe", {universe}, sub(krControlSubPanelKind::Universe)},
        {"scene", {&scene}, sub(krControlSubPanelKind::Scene)},
        {"RDM device", {&rdm}, sub(krControlSubPanelKind::RdmDevice)},
        {"node", {&node}, sub(krControlSubPanelKind::Node)},
        {"switch alone", {&switch8}, sub(krControlSubPanelKind::Switch)},
        {"switch and another", {&switch8, &node}, sub(krControlSubPanelKind::Node)},
        {"draw object", {&circle}, empty},
        {"tool", {&tool}, empty},
        {"another maker's node", {&artNetNode}, empty},
        {"fixture again", {&other}, [this]() -> wxWindow* { return host->GetFixturePanel(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clears the selection of the previous case without a tick, so the host never shows an
        // empty selection in between.
        SelectOnlyObjects({});
        for (gxObjectWithProperties* object : c.selection)
            object->Select(true, true, 0);
        Tick(100);
        wxWindow* expected = c.expected();
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(host->GetCurrentPanel(), expected);
        EXPECT_TRUE(expected->IsShown());
        // Looks at every child of the host, since panels shown earlier are kept and must be hidden
        // rather than destroyed.
        for (wxWindow* child : host->GetChildren())
            if (child != expected)
                EXPECT_FALSE(child->IsShown()) << child->GetClassInfo()->GetClassName();
    }
    // One panel of each kind, however often it was shown.
    for (const auto& [kind, panels] : made)
        EXPECT_EQ(panels.size(), 1u);
    EXPECT_EQ(host->GetFixturePanel()->GetFixture(), &other);
}

TEST_F(ControlPanelTest, AKindWithoutItsPanelShowsTheEmptyPanel)
{
    // Takes away the maker that SetUp installed for this kind. The host then has no panel to make
    // and falls back to the empty one instead of showing none.
    krSetControlSubPanelMaker(krControlSubPanelKind::Universe, {});
    universe->Select(true, true, 0);
    Tick(100);
    EXPECT_EQ(host->GetCurrentPanel(), host->GetEmptyPanel());
    EXPECT_TRUE(host->GetEmptyPanel()->IsShown());
}

TEST_F(ControlPanelTest, AnEmptySelectionHidesTheShownPanel)
{
    krFixture& fixture = AddPatched(1, 1);
    fixture.Select(true, true, 0);
    Tick(100);
    krControlPanelFixture* panel = host->GetFixturePanel();
    ASSERT_TRUE(panel->IsShown());

    fixture.Select(false, true, 0);
    Tick(100);
    EXPECT_FALSE(panel->IsShown());
    // The panel is hidden but remains the current one, and selecting the fixture again shows the
    // same panel instead of a new one.
    EXPECT_EQ(host->GetCurrentPanel(), panel);

    fixture.Select(true, true, 0);
    Tick(100);
    EXPECT_EQ(host->GetFixturePanel(), panel);
    EXPECT_TRUE(panel->IsShown());
}

TEST_F(ControlPanelTest, AHiddenPaneChangesNothingUntilItIsShown)
{
    krFixture& fixture = AddPatched(1, 1);
    // While the host is hidden, a tick that completes 100 ms makes no panel at all, so the current
    // panel stays null and not just hidden.
    host->Hide();
    fixture.Select(true, true, 0);
    Tick(100);
    EXPECT_EQ(host->GetFixturePanel(), nullptr);
    EXPECT_EQ(host->GetCurrentPanel(), nullptr);

    host->Show();
    // Called directly, this switches at once, without waiting for a tick.
    host->UpdateCP();
    ASSERT_NE(host->GetFixturePanel(), nullptr);
    EXPECT_EQ(host->GetFixturePanel()->GetFixture(), &fixture);
}

TEST_F(ControlPanelTest, TheFixturePanelGetsEveryTickWhateverIsShown)
{
    int elapsed = 0;
    // Installed before the first fixture is shown, because the page already has to be there in the
    // tick that makes the fixture panel.
    krSetFixtureTestPageMaker(
        [&elapsed](krControlPanelFixture&) { return std::make_unique<CountingTestPage>(elapsed); });
    krFixture& fixture = AddPatched(1, 1);
    fixture.Select(true, true, 0);
    Tick(100);
    ASSERT_EQ(host->GetCurrentPanel(), host->GetFixturePanel());
    SelectOnlyObjects({universe});
    Tick(100);
    ASSERT_EQ(host->GetCurrentPanel(), Made(krControlSubPanelKind::Universe));
    host->Hide();
    Tick(50);
    Tick(30);
    // From the tick that made the fixture panel on.
    EXPECT_EQ(elapsed, 100 + 100 + 50 + 30);
}

TEST_F(ControlPanelTest, AfterABulkChangeEveryObjectHoldsTheHostOnce)
{
    krFixture& before = AddPatched(1, 1);
    ASSERT_EQ(TimesObserved(before), 1u);
    // Between this notice and the end notice the host does not register with added objects one by
    // one. At the end it registers with the whole pool, and must not do so a second time with the
    // fixture it already knew.
    pool.GeneratePoolMultiChangeEvent();
    krFixture& during = AddPatched(2, 40);
    krUniverse* second = AddUniverse(2, krUNIVERSE_SACN, "Two");
    EXPECT_EQ(TimesObserved(during), 0u);
    pool.GeneratePoolMultiChangeEndEvent(false);

    for (gxObjectWithProperties* object : *pool.GetPool())
        EXPECT_EQ(TimesObserved(*object), 1u) << object->GetClassInfo()->GetClassName();
    // Selection notices of an object added during the change reach the host.
    second->Select(true, true, 0);
    Tick(100);
    EXPECT_EQ(host->GetCurrentPanel(), Made(krControlSubPanelKind::Universe));

    // The last argument leaves the object alive after its removal, as the test still has to read
    // its observers; it then deletes the object itself.
    pool.Remove(&during, true, true, false);
    EXPECT_EQ(TimesObserved(during), 0u);
    delete &during;
}

TEST_F(ControlPanelTest, RdmRepliesReachTheShownRdmPanelWithTheirOwnCopy)
{
    auto* device = &Add(new krRdmDevice);
    device->Select(true, true, 0);
    Tick(100);
    RecordingSubPanel* panel = Made(krControlSubPanelKind::RdmDevice);
    ASSERT_EQ(host->GetCurrentPanel(), panel);

    // A DEVICE_HOURS reply, which the device announces.
    tRdmBasePacket reply{};
    reply.commandClass = 0x21;
    reply.pid[0] = 0x04;
    reply.parameterDataLength = 4;
    // The message length covers the header and the 4 data bytes given in parameterDataLength.
    reply.messageLength = krRdmDevice::kMessageHeaderLength + 4;
    reply.parameterData[0] = 7;
    device->HandleRDMPacket(reply);
    // The device's reply buffer is used again before the notice is handled.
    reply.parameterData[0] = 99;
    // The notice is queued by HandleRDMPacket and delivered only here. The panel must see the 7
    // that was in the reply when it was announced, not the 99 written since.
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(panel->replies.size(), 1u);
    EXPECT_EQ(panel->replies[0], std::make_pair(static_cast<gxObjectWithReference*>(device), 7));

    // A notice of a device deleted before it is handled is dropped.
    device->HandleRDMPacket(reply);
    pool.Remove(device, true, true, true);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(panel->replies.size(), 1u);
}

TEST_F(ControlPanelTest, RdmRepliesReachNoPanelWhileAnotherKindIsShown)
{
    auto* device = &Add(new krRdmDevice);
    device->Select(true, true, 0);
    Tick(100);
    // The pointer stays good after the switch below, because the host keeps a panel when it shows
    // another kind.
    RecordingSubPanel* rdmPanel = Made(krControlSubPanelKind::RdmDevice);
    SelectOnlyObjects({universe});
    Tick(100);
    ASSERT_EQ(host->GetCurrentPanel(), Made(krControlSubPanelKind::Universe));

    tRdmBasePacket reply{};
    device->HandleRDMPacket(reply);
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(rdmPanel->replies.empty());
    EXPECT_TRUE(Made(krControlSubPanelKind::Universe)->replies.empty());
}

TEST_F(ControlPanelTest, DeletingTheShownFixtureLetsThePanelGoOfIt)
{
    krFixture& shown = AddPatched(1, 1);
    krFixture& other = AddPatched(2, 40);
    SelectOnly({&shown, &other});
    Tick(100);
    krControlPanelFixture* panel = host->GetFixturePanel();
    ASSERT_EQ(panel->GetFixture(), &shown);

    // The panel has to drop the fixture during the removal itself, with no tick in between, since
    // the object no longer exists when the next tick comes.
    pool.Remove(&shown, true, true, true);
    EXPECT_EQ(panel->GetFixture(), nullptr);
    // The next tick shows what is still selected.
    Tick(100);
    EXPECT_EQ(panel->GetFixture(), &other);

    // Deleted without a notice from the pool: the object's own last notice is enough.
    pool.Remove(&other, false, true, true);
    EXPECT_EQ(panel->GetFixture(), nullptr);
    // Both calls run with no fixture to show and only have to get through.
    panel->UpdateCP();
    panel->CreateAllPanels();
}
} // namespace

namespace
{
// The show cleared and the library's definitions freed, as opening a show does: the fixture
// panel must not keep widgets of freed definitions, which a later rebuild would touch.
TEST_F(ControlPanelTest, ThePanelLetsGoOfDefinitionsTheLibraryFrees)
{
    krFixture& before = AddPatched(1, 1);
    before.Select(true, true, 0);
    Tick(100);
    krControlPanelFixture* panel = host->GetFixturePanel();
    panel->CreateAllPanels();
    // Without widgets here, the empty list checked after clearing the library would prove nothing.
    ASSERT_FALSE(panel->GetWidgets().empty());

    // The fixtures go before the definitions they were made from.
    RemoveFixtures();
    library->ClearLibFixtures();
    EXPECT_TRUE(panel->GetWidgets().empty());
    EXPECT_EQ(panel->GetLibFixture(), nullptr);

    krFixture& after = AddPatched(2, 1);
    after.Select(true, true, 0);
    Tick(100);
    // The same panel serves the new definitions: it takes over the library fixture of the newly
    // selected fixture and builds its widgets afresh.
    EXPECT_EQ(panel->GetLibFixture(), after.GetLibFixture());
    panel->CreateAllPanels();
    EXPECT_EQ(panel->GetWidgets().size(), 7u);
}
} // namespace

namespace
{
// A universe made on the fly is announced by a queued notice; the show may be cleared before
// the notice is handled.
TEST_F(ControlPanelTest, AQueuedAddNoticeOfAnObjectGoneSinceIsPassedOver)
{
    auto* gone = new krUniverse;
    // Added without a notice of its own, so the one queued by the next line is the only one for
    // this object. The object is deleted before the queue is handled, and the notice then carries
    // a pointer that must not be followed.
    pool.PushBack(gone, false, false);
    pool.NotifyPending(gxEVT_POOL_CHANGED, gone, 6002);
    pool.Remove(gone, false, true, true);
    auto* kept = new krUniverse;
    pool.PushBack(kept, false, false);
    pool.NotifyPending(gxEVT_POOL_CHANGED, kept, 6002);
    wxTheApp->ProcessPendingEvents();
    // The new object may be given the memory of the deleted one, in which case both queued notices
    // carry its address. Exactly 1 therefore also rules out that the host registers twice.
    EXPECT_EQ(TimesObserved(*kept), 1u);
}
} // namespace
