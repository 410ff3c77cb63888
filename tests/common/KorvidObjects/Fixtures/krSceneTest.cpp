/*
 * Checks how scenes record fixture values, play them back on the take-over layer, release them
 * again and survive a trip through XML. Most tests follow one path: received levels and pooled
 * fixtures are set up, a scene is filled by recording or from a ready record, and the fixtures'
 * layers are read after playing or releasing. Fades advance only when a test ticks the fixture, so
 * their values are exact. The context menu tests send command events to a pooled scene and look at
 * the pool's order and notices. Pool and services are reached through globals, which have to be
 * set before a scene is used.
 */
#include "FixtureTestSupport.h"
#include "GroupSceneTestSupport.h"

#include "KorvidObjects/krScene.h"
#include "Object/gxEvents.h"

#include <wx/xml/xml.h>

#include <atomic>

using namespace krTest;

namespace
{
// Command IDs that the tests put into the menu events. They have to equal the ones the scene's
// context handler answers to, or the events would do nothing.
constexpr int kUpdateScene = 6101;
constexpr int kDuplicateScene = 6102;
// Positions in a fixture's GetParameters() and in a record's values, which share one order. The
// test fixtures have six parameters, so a full record has six values.
constexpr int kIntensity = 0;
constexpr int kRed = 1;
constexpr int kPan = 4;

// Converts to a type that the test macros compare with a braced list and print element by element
// on failure.
std::vector<int> Values(const wxArrayInt& list)
{
    return std::vector<int>(list.begin(), list.end());
}

class krSceneTest : public UniverseFixtureShow
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last. The global points at a member of
        // this object, so it is cleared in TearDown, before the object goes away, to keep the next
        // test from finding a dangling pointer.
        UniverseFixtureShow::SetUp();
        g_FixtureServices = &services;
    }

    void TearDown() override
    {
        g_FixtureServices = nullptr;
        UniverseFixtureShow::TearDown();
    }

    // Reads one layer rather than the output: -1 means that the layer does not control the
    // parameter, even where a received level gives it a value.
    std::vector<int> TakeOver(const krFixture& fixture) const
    {
        std::vector<int> values;
        for (const auto& parameter : fixture.GetParameters())
            values.push_back(parameter->GetControlledValue(krLAYER_TAKE_OVER));
        return values;
    }

    // The ID is set before the scene enters the pool, so the pool sees it with its final ID. The
    // reference is to the pooled object itself, not to a copy.
    krScene& AddScene(unsigned int id, const wxString& name = "Scene")
    {
        auto* scene = new krScene(name);
        scene->IDProperty().SetValue(id);
        pool.PushBack(scene, true, false);
        return *scene;
    }

    // Keeps the pool's order, which several tests compare. The static_cast relies on the filter
    // letting through nothing but scenes.
    std::vector<krScene*> PooledScenes()
    {
        gxObjectWithPropertiesPool objects;
        pool.GetFilteredPool(&objects, "GenericDescription==Scene");
        std::vector<krScene*> scenes;
        for (gxObjectWithProperties* object : objects)
            scenes.push_back(static_cast<krScene*>(object));
        return scenes;
    }

    FixtureServicesDouble services;
};

TEST_F(krSceneTest, RecordingTakesTheOutputOrOnlyTheControlledValues)
{
    Receive(40);
    krFixture& first = AddFixture(1, "1.1");
    krFixture& second = AddFixture(2, "1.7");
    krFixture& unpatched = AddFixture(3);
    // Red is controlled through take-over and intensity through highlight, so the first fixture
    // has two controlled parameters on two different layers; the other four only have the received
    // 40.
    first.GetParameters()[kRed]->SetTakeOverValue(200, 0);
    first.GetParameters()[kIntensity]->Highlight(krLAYER_HIGHLIGHT, 0);
    gxObjectWithPropertiesPool fixtures{&second, &first, &unpatched};
    struct Case
    {
        bool onlyControlled;
        std::vector<int> first;
        std::vector<int> second;
    };
    // With the full output, the first fixture gives 255 from the highlight, 200 from take-over and
    // the received 40 for the rest. With only controlled values, the received 40s become -1. The
    // unpatched fixture receives nothing and stores -1 in both cases.
    const Case cases[] = {
        {false, {255, 200, 40, 40, 40, 40}, {40, 40, 40, 40, 40, 40}},
        {true, {255, 200, -1, -1, -1, -1}, {-1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.onlyControlled);
        krScene scene;
        scene.OnlyControlledProperty().SetValue(c.onlyControlled);
        scene.SaveScene(&fixtures);
        // Records follow the order of the list handed in, 2, 1, 3, and not the order of IDs or of
        // the pool.
        EXPECT_EQ(Values(scene.m_FixtureIDs), (std::vector<int>{2, 1, 3}));
        ASSERT_EQ(scene.GetSceneFixtures().size(), 3u);
        EXPECT_EQ(Values(scene.FindSceneFixtureByFixtureID(1)->m_Values), c.first);
        EXPECT_EQ(Values(scene.FindSceneFixtureByFixtureID(2)->m_Values), c.second);
        EXPECT_EQ(Values(scene.FindSceneFixtureByFixtureID(3)->m_Values), std::vector<int>(6, -1));
        EXPECT_EQ(scene.GetSceneFixtures()[1]->m_Fixture, &first);
    }
}

TEST_F(krSceneTest, RecordingAgainWithoutAListTakesThePooledFixturesItHeld)
{
    Receive(10);
    AddFixture(1, "1.1");
    krFixture& second = AddFixture(2, "1.7");
    AddFixture(3, "1.13");
    krScene scene;
    gxObjectWithPropertiesPool held{&second};
    scene.SaveScene(&held);
    // Adds a second held fixture with two values only. Recording again has to replace them with
    // six, one for each parameter the fixture really has.
    LoadSceneRecord(scene, 3, {1, 2});

    Receive(90);
    // Without a list, the IDs already in the scene choose the fixtures. Fixture 1 is in the pool
    // but was never held, so it stays out.
    scene.SaveScene(nullptr);
    EXPECT_EQ(Values(scene.m_FixtureIDs), (std::vector<int>{2, 3}));
    EXPECT_EQ(Values(scene.FindSceneFixtureByFixtureID(3)->m_Values), std::vector<int>(6, 90));

    // With the fixtures gone, the held IDs match nothing in the pool, and recording again leaves
    // an empty scene instead of the old records.
    RemoveFixtures();
    scene.SaveScene(nullptr);
    EXPECT_TRUE(scene.m_FixtureIDs.empty());
    EXPECT_TRUE(scene.GetSceneFixtures().empty());
}

// A stored -1 leaves the parameter's take-over layer as it was; fixtures the scene does not
// hold, and fixtures it holds that are gone, are left alone.
TEST_F(krSceneTest, PlayingAtOnceSetsEveryStoredValue)
{
    Receive(0);
    krFixture& fixture = AddFixture(1, "1.1");
    krFixture& outside = AddFixture(2, "1.7");
    fixture.GetParameters()[kPan]->SetTakeOverValue(77, 0);
    krScene scene;
    // Seven values for a fixture with six parameters: the 99 has no parameter to go to and must be
    // passed over. Pan's -1 meets the 77 set above, while the -1 before it meets a parameter that
    // was not controlled.
    LoadSceneRecord(scene, 1, {10, 20, 30, -1, -1, 60, 99});
    // No fixture has ID 8, so playing has to get past a record without a target.
    LoadSceneRecord(scene, 8, {1, 2, 3});

    scene.PlayScene(0);

    EXPECT_EQ(TakeOver(fixture), (std::vector<int>{10, 20, 30, -1, 77, 60}));
    EXPECT_EQ(Controlled(fixture, kRed), 20);
    EXPECT_EQ(fixture.StatusProperty().GetValue(), krLAYER_TAKE_OVER);
    EXPECT_EQ(TakeOver(outside), std::vector<int>(6, -1));
}

TEST_F(krSceneTest, PlayingWithAFadeRunsOnTheFixturesTicks)
{
    Receive(0);
    krFixture& fixture = AddFixture(1, "1.1");
    krScene scene;
    LoadSceneRecord(scene, 1, {200, -1, 100});

    scene.PlayScene(1000);
    // The countdown tells how long the fixture still has to be ticked. If it were shorter than the
    // fade, the fade could stop before its target.
    EXPECT_GE(fixture.GetFadeCountdown(), 1000);
    std::vector<int> intensity;
    std::vector<int> green;
    // Twenty ticks of 50 ms make up the 1000 ms fade. After the tenth, at 500 ms, intensity is
    // half way from 0 to 200 and green half way from 0 to 100.
    for (int tick = 0; tick < 20; ++tick)
    {
        fixture.HandleTimer(50);
        intensity.push_back(Controlled(fixture, kIntensity));
        green.push_back(fixture.GetParameters()[2]->GetControlledValue(krLAYER_TAKE_OVER));
    }
    EXPECT_EQ(intensity[9], 100);
    EXPECT_EQ(intensity.back(), 200);
    EXPECT_EQ(green[9], 50);
    EXPECT_EQ(green.back(), 100);
    // Red was stored as -1, so the play must not start a fade on it or take control of it.
    EXPECT_EQ(fixture.GetParameters()[kRed]->GetStatus(255), 0);
}

// Nothing controlled was stored: playing changes no value, yet the fixtures' countdown and
// status are brought up to date.
TEST_F(krSceneTest, PlayingAnEmptyRecordingStillRaisesTheCountdownAndStatus)
{
    Receive(0);
    krFixture& fixture = AddFixture(1, "1.1");
    krScene scene;
    scene.OnlyControlledProperty().SetValue(true);
    gxObjectWithPropertiesPool fixtures{&fixture};
    // Recorded while nothing is controlled, so the record holds six times -1. Red and the status
    // are changed only afterwards, which lets the checks below tell what playing does from what
    // was there before.
    scene.SaveScene(&fixtures);
    fixture.GetParameters()[kRed]->SetTakeOverValue(5, 0);
    fixture.StatusProperty().SetValue(0);

    scene.PlayScene(2500);

    EXPECT_EQ(TakeOver(fixture), (std::vector<int>{-1, 5, -1, -1, -1, -1}));
    EXPECT_GE(fixture.GetFadeCountdown(), 2500);
    EXPECT_EQ(fixture.StatusProperty().GetValue(), krLAYER_TAKE_OVER);
}

// Records used to come back from a file in reverse, so that of two records of one fixture the
// other one played after an open, and each save reversed the file again.
TEST_F(krSceneTest, RecordsAreWrittenLastFirstAndReadBackInRecordedOrder)
{
    krScene scene("Look");
    LoadSceneRecord(scene, 4, {1, -1});
    LoadSceneRecord(scene, 9, {});
    wxXmlNode section(wxXML_ELEMENT_NODE, "Scenes");
    scene.SaveToXml(&section);

    // Saving appends the scene's element to the section. The records sit in a SceneFixtures child
    // among the scene's other children, so it is searched for by name.
    wxXmlNode* element = section.GetChildren();
    wxXmlNode* list = element->GetChildren();
    while (list && list->GetName() != "SceneFixtures")
        list = list->GetNext();
    ASSERT_NE(list, nullptr);
    std::vector<wxString> written;
    for (wxXmlNode* record = list->GetChildren(); record; record = record->GetNext())
    {
        // Each record is flattened to its name and attributes in document order, so the comparison
        // also fixes the order of the attributes.
        wxString line = record->GetName();
        for (wxXmlAttribute* a = record->GetAttributes(); a; a = a->GetNext())
            line += " " + a->GetName() + "=" + a->GetValue();
        written.push_back(line);
    }
    EXPECT_EQ(written,
              (std::vector<wxString>{"SceneFixture ID=9 ParameterCount=0",
                                     "SceneFixture ID=4 ParameterCount=2 Val1=1 Val2=-1"}));

    // Reading turns the file's order 9, 4 back into 4, 9. Writer and reader both reverse, so
    // changing one alone would flip the records on each open.
    krScene read;
    read.LoadFromXml(element);
    EXPECT_EQ(Values(read.m_FixtureIDs), (std::vector<int>{4, 9}));
    EXPECT_EQ(Values(read.FindSceneFixtureByFixtureID(4)->m_Values), (std::vector<int>{1, -1}));
    EXPECT_EQ(read.NameProperty().GetValue(), "Look");
}

// Of two records for one fixture the first recorded one plays, and still plays after the scene
// went through a file; playing the other one instead went unnoticed.
TEST_F(krSceneTest, OfTwoRecordsForOneFixtureTheFirstPlays)
{
    Receive(0);
    krFixture& fixture = AddFixture(1, "1.1");
    krScene scene("Look");
    LoadSceneRecord(scene, 1, {10, 20, 30, 40, 50, 60});
    LoadSceneRecord(scene, 1, {90, 91, 92, 93, 94, 95});
    wxXmlNode section(wxXML_ELEMENT_NODE, "Scenes");
    scene.SaveToXml(&section);
    krScene read;
    read.LoadFromXml(section.GetChildren());

    for (krScene* played : {&scene, &read})
    {
        SCOPED_TRACE(played == &scene ? "as recorded" : "read back");
        played->PlayScene(0);
        EXPECT_EQ(TakeOver(fixture), (std::vector<int>{10, 20, 30, 40, 50, 60}));
        // Clears the take-over layer before the next round. Otherwise the values left by the first
        // scene would satisfy the check even if the second one played nothing.
        played->ReleaseScene(0);
    }
}

TEST_F(krSceneTest, AnEmptySceneWritesNoRecords)
{
    krScene scene;
    wxXmlNode section(wxXML_ELEMENT_NODE, "Scenes");
    scene.SaveToXml(&section);
    // An empty list is left out of the file altogether, so reading has to cope with a scene
    // element that has no SceneFixtures child.
    for (wxXmlNode* child = section.GetChildren()->GetChildren(); child; child = child->GetNext())
        EXPECT_NE(child->GetName(), "SceneFixtures");
    krScene read;
    read.LoadFromXml(section.GetChildren());
    EXPECT_TRUE(read.GetSceneFixtures().empty());
}

// One damaged record: the attributes as they would stand in the file, and the ID and values that
// reading must make of them.
struct DamagedRecord
{
    const char* what;
    std::vector<std::pair<const char*, const char*>> attributes;
    int id;
    std::vector<int> values;
};

// A count used to be trusted: "2000000000" allocated that many values. A missing or damaged
// value used to read as 0, which played a blackout on that parameter; it now reads as not
// stored.
TEST_F(krSceneTest, DamagedRecordsReadSafely)
{
    // Stored levels run from 0 to 255, so 256 and -7 read as -1. The huge count is cut to the
    // number of attributes the record has, ID and ParameterCount included: four attributes give
    // four values, 1 and 2 from the file and -1 for the two without a Val attribute.
    const DamagedRecord cases[] = {
        {"a missing value is not stored",
         {{"ID", "3"}, {"ParameterCount", "3"}, {"Val1", "10"}, {"Val3", "30"}},
         3,
         {10, -1, 30}},
        {"an unparsable or out-of-range value is not stored",
         {{"ID", "3"}, {"ParameterCount", "3"}, {"Val1", "x"}, {"Val2", "256"}, {"Val3", "-7"}},
         3,
         {-1, -1, -1}},
        {"a huge count is bound by the attributes",
         {{"ID", "5"}, {"ParameterCount", "2000000000"}, {"Val1", "1"}, {"Val2", "2"}},
         5,
         {1, 2, -1, -1}},
        {"a negative count gives no values", {{"ID", "5"}, {"ParameterCount", "-4"}}, 5, {}},
        {"an unparsable count gives no values",
         {{"ID", "5"}, {"ParameterCount", "two"}, {"Val1", "1"}},
         5,
         {}},
        {"an unparsable ID reads as -1",
         {{"ID", "7a"}, {"ParameterCount", "1"}, {"Val1", "9"}},
         -1,
         {9}},
        {"no attributes at all", {}, -1, {}},
    };
    for (const DamagedRecord& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxXmlNode element(wxXML_ELEMENT_NODE, "Scene");
        // A wxXmlNode deletes its children, so the nodes made with new belong to the element on
        // the stack once they are added.
        auto* list = new wxXmlNode(wxXML_ELEMENT_NODE, "SceneFixtures");
        element.AddChild(list);
        // A sibling of another name ahead of the record: the reader must skip it, so exactly one
        // record is expected.
        list->AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "Other"));
        auto* record = new wxXmlNode(wxXML_ELEMENT_NODE, "SceneFixture");
        list->AddChild(record);
        for (const auto& [name, value] : c.attributes)
            record->AddAttribute(name, value);
        krScene scene;
        scene.LoadExtraXmlInformation(&element);
        // Even a record with an unreadable ID or no attributes is kept, with ID -1, and the ID
        // list stays in step with the records.
        ASSERT_EQ(scene.GetSceneFixtures().size(), 1u);
        EXPECT_EQ(scene.GetSceneFixtures()[0]->m_FixtureID, c.id);
        EXPECT_EQ(Values(scene.m_FixtureIDs), std::vector<int>{c.id});
        EXPECT_EQ(Values(scene.GetSceneFixtures()[0]->m_Values), c.values);
    }
}

TEST_F(krSceneTest, APlayedDamagedValueLeavesItsParameterAlone)
{
    Receive(0);
    krFixture& fixture = AddFixture(3, "1.1");
    fixture.GetParameters()[kRed]->SetTakeOverValue(120, 0);
    wxXmlNode element(wxXML_ELEMENT_NODE, "Scene");
    auto* list = new wxXmlNode(wxXML_ELEMENT_NODE, "SceneFixtures");
    element.AddChild(list);
    auto* record = new wxXmlNode(wxXML_ELEMENT_NODE, "SceneFixture");
    list->AddChild(record);
    record->AddAttribute("ID", "3");
    record->AddAttribute("ParameterCount", "2");
    // The count promises two values but Val2 is missing, so red reads as -1 and keeps its 120
    // while intensity goes to 50.
    record->AddAttribute("Val1", "50");
    krScene scene;
    scene.LoadExtraXmlInformation(&element);

    scene.PlayScene(0);
    EXPECT_EQ(Controlled(fixture, kIntensity), 50);
    EXPECT_EQ(Controlled(fixture, kRed), 120);
}

// Loading used to renumber the later of two scenes sharing an ID, so that the tools that
// played it reached the earlier one.
TEST_F(krSceneTest, LoadedScenesKeepTheirIDsAndEditsKeepThemUnique)
{
    wxXmlNode section(wxXML_ELEMENT_NODE, "Scenes");
    // Written as C, B, A with two scenes sharing ID 1. The pool must list A first after loading,
    // and both duplicates must keep their ID.
    for (const auto& [name, id] :
         std::vector<std::pair<const char*, unsigned int>>{{"C", 5}, {"B", 1}, {"A", 1}})
    {
        krScene scene(name);
        scene.IDProperty().SetValue(id);
        scene.SaveToXml(&section);
    }
    krScene::LoadScenes(&section);
    std::vector<krScene*> scenes = PooledScenes();
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[0]->NameProperty().GetValue(), "A");
    EXPECT_EQ(scenes[0]->IDProperty().GetValue(), 1u);
    EXPECT_EQ(scenes[1]->IDProperty().GetValue(), 1u);
    EXPECT_EQ(scenes[2]->IDProperty().GetValue(), 5u);

    // An edit, unlike loading, does not accept a taken ID: 5 belongs to the last scene, so the
    // edited one moves on to 6.
    scenes[1]->IDProperty().SetValue(5);
    EXPECT_EQ(scenes[1]->IDProperty().GetValue(), 6u);
}

TEST_F(krSceneTest, DuplicateSceneNamesTheCopyAndTakesTheNextFreeID)
{
    AddScene(1, "First");
    // The gap between 1 and 10000 shows how the copy's ID is chosen: it gets 2, the lowest one
    // free, and not 10001.
    krScene& source = AddScene(10000, "Look");
    LoadSceneRecord(source, 4, {1, 2});
    LoadSceneRecord(source, 6, {-1});
    wxCommandEvent duplicate(wxEVT_MENU, kDuplicateScene);

    source.OnContextResult(duplicate, nullptr);

    std::vector<krScene*> scenes = PooledScenes();
    ASSERT_EQ(scenes.size(), 3u);
    krScene& copy = *scenes[2];
    EXPECT_EQ(copy.NameProperty().GetValue(), "Look (Copy)");
    EXPECT_EQ(copy.IDProperty().GetValue(), 2u);
    EXPECT_EQ(Values(copy.m_FixtureIDs), (std::vector<int>{4, 6}));
    EXPECT_EQ(Values(copy.FindSceneFixtureByFixtureID(4)->m_Values), (std::vector<int>{1, 2}));
    // The copy takes over IDs and values, but its records point to no fixture yet.
    EXPECT_EQ(copy.FindSceneFixtureByFixtureID(4)->m_Fixture, nullptr);
    EXPECT_EQ(source.NameProperty().GetValue(), "Look");
    EXPECT_EQ(source.GetSceneFixtures().size(), 2u);
    EXPECT_EQ(AddedNotices().back(), &copy);
}

TEST_F(krSceneTest, UpdateSceneRecordsThroughTheWizardAndPushesTheSceneAgain)
{
    Receive(33);
    AddFixture(1, "1.1");
    InstalledSceneRunner runner;
    // Stands in for the wizard's recording. The scene holds fixture 1, so saving without a list
    // records that fixture's received 33 over the single 0.
    runner->record = [](krScene& scene) { scene.SaveScene(nullptr); };
    krScene& scene = AddScene(4);
    LoadSceneRecord(scene, 1, {0});
    krScene& later = AddScene(5);
    wxCommandEvent update(wxEVT_MENU, kUpdateScene);

    scene.OnContextResult(update, nullptr);

    ASSERT_EQ(runner->calls.size(), 1u);
    EXPECT_EQ(runner->calls[0].scene, &scene);
    EXPECT_EQ(runner->calls[0].scope, krSCENE_SCOPE_ORIGINAL);
    EXPECT_EQ(Values(scene.FindSceneFixtureByFixtureID(1)->m_Values), std::vector<int>(6, 33));
    // A successful update pushes the scene again, which moves it behind the later one and sends a
    // new added notice. It is still the same object, and it is in the pool once.
    EXPECT_EQ(PooledScenes(), (std::vector<krScene*>{&later, &scene}));
    EXPECT_EQ(AddedNotices().back(), &scene);

    runner->answer = krSceneWizardResult::kCancelled;
    scene.OnContextResult(update, nullptr);
    EXPECT_EQ(PooledScenes(), (std::vector<krScene*>{&later, &scene}));

    // When the wizard cannot run, the user is told through the services, with the name of the
    // command; the double collects these messages.
    runner->answer = krSceneWizardResult::kNotAvailable;
    scene.OnContextResult(update, nullptr);
    EXPECT_EQ(services.notAvailable, std::vector<wxString>{"Update Scene"});
}

// A full pool refuses even a scene it already holds; the scene must stay pooled and alive.
TEST_F(krSceneTest, UpdateSceneRefusedByAFullPoolKeepsTheScene)
{
    InstalledSceneRunner runner;
    // Room for a single object, which the scene takes up, so the push that follows an update has
    // to be refused.
    gxPool full(1);
    auto* scene = new krScene("Kept");
    ASSERT_TRUE(full.PushBack(scene, false, false));
    g_Pool = &full;
    wxCommandEvent update(wxEVT_MENU, kUpdateScene);

    scene->OnContextResult(update, nullptr);

    EXPECT_TRUE(full.HasObject(scene));
    EXPECT_EQ(scene->NameProperty().GetValue(), "Kept");
    // The global goes back to the shared pool before the local one is emptied and destroyed, so
    // that nothing reaches the local pool through it afterwards.
    g_Pool = &pool;
    full.RemoveAll(false, true, false);
}

TEST_F(krSceneTest, PrototypeColumnsAndListRows)
{
    // Creating by class name works only if the class is registered with the wxWidgets runtime type
    // information. An unknown name gives null, which the cast passes on to the assertion. The
    // unique_ptr owns the object; scene only points into it.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("krScene"));
    auto* scene = dynamic_cast<krScene*>(made.get());
    ASSERT_NE(scene, nullptr);
    const wxArrayString columns = scene->GetColumnLabels();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0], "ID");
    EXPECT_EQ(columns[1], "Name");
    EXPECT_EQ(scene->GetPropertyStringByName("GenericDescription"), "Scene");
    wxDataViewItemAttr attr;
    EXPECT_TRUE(scene->GetItemAttributeForColumn(0, attr));
    EXPECT_EQ(attr.GetColour(), wxColour(150, 150, 150));
}

// Without a fixture there is no ID and no value. Resizing fills with 0, which is a real level, and
// not with the -1 that stands for a value not stored. A negative count is treated as zero.
TEST(krSceneFixtureTest, ARecordHasOneZeroPerLibraryParameterOrNone)
{
    krSceneFixture none(nullptr);
    EXPECT_EQ(none.m_FixtureID, -1);
    EXPECT_TRUE(none.m_Values.empty());
    none.SetNumberOfParameters(3);
    EXPECT_EQ(Values(none.m_Values), (std::vector<int>{0, 0, 0}));
    none.SetNumberOfParameters(-2);
    EXPECT_TRUE(none.m_Values.empty());
}

// Releasing reaches only the pooled fixtures whose IDs the scene holds.
TEST_F(krSceneTest, ReleasingLeavesTheFixturesOutsideTheSceneAlone)
{
    Receive(0);
    AddFixture(1, "1.1");
    krFixture& outside = AddFixture(2, "1.7");
    outside.GetParameters()[kPan]->SetTakeOverValue(90, 0);
    krScene scene;
    LoadSceneRecord(scene, 1, {10});
    // No fixture has ID 5, so both kinds of release also have to pass a record without a target,
    // and releasing must not remove records from the scene.
    LoadSceneRecord(scene, 5, {10});

    scene.ReleaseScene(0);
    scene.ReleaseScene(-1);

    EXPECT_EQ(Controlled(outside, kPan), 90);
    EXPECT_EQ(scene.GetSceneFixtures().size(), 2u);
}

// Release at once after a play clears every parameter of the scene's fixtures, those the scene
// left alone included, and stops a test; -1 fades back over the control fade time.
TEST_F(krSceneTest, ReleasingClearsEveryParameterAtOnceOrOverTheControlFadeTime)
{
    Receive(40);
    // Given in seconds, while the countdown and the ticks are in milliseconds: 3 becomes the 3000
    // checked below.
    g_ControlFadeTime = 3;
    krFixture& fixture = AddFixture(1, "1.1");
    krScene scene;
    LoadSceneRecord(scene, 1, {200, -1, 100});
    fixture.GetParameters()[kPan]->SetTakeOverValue(77, 0);

    scene.PlayScene(0);
    // The test has to be running before the release, or finding it stopped afterwards would prove
    // nothing.
    fixture.StartTest(-1, 10000, false);
    ASSERT_EQ(fixture.GetTestState(), krFixture::kTestRunning);
    scene.ReleaseScene(0);
    EXPECT_EQ(TakeOver(fixture), std::vector<int>(6, -1));
    EXPECT_EQ(fixture.GetTestState(), krFixture::kTestStopped);

    scene.PlayScene(0);
    scene.ReleaseScene(-1);
    EXPECT_GE(fixture.GetFadeCountdown(), 3000);
    std::vector<int> intensity;
    // Sixty ticks of 50 ms cover the 3000 ms. Index 29 is the thirtieth tick, at 1500 ms: 200
    // minus half of the 160 down to 40 is 120.
    for (int tick = 0; tick < 60; ++tick)
    {
        fixture.HandleTimer(50);
        intensity.push_back(
            fixture.GetParameters()[kIntensity]->GetControlledValue(krLAYER_TAKE_OVER));
    }
    // From 200 toward the received 40: 120 half way, released at the end.
    EXPECT_EQ(intensity[29], 120);
    // The fade must not end by holding 40 on the take-over layer. The layer lets go, so later
    // changes of the received level show again.
    EXPECT_EQ(intensity.back(), -1);
    EXPECT_EQ(fixture.GetParameters()[kIntensity]->GetStatus(krLAYER_TAKE_OVER), 0);
}
} // namespace
