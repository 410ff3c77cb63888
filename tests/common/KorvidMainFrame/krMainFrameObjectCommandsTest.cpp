/*
 * Runs the window's commands for adding universes and removing selected objects, and checks what
 * they do to the object pool, the universe list and the log. A test fills in the next wizard
 * answer, calls the command, and compares the pooled universes and the recorded notices with what
 * it expects. The wizard runner, the universe services and the log observer are globals that the
 * fixture replaces, so set-up and tear-down have to mirror each other. A single universe and a
 * batch take different paths: the first pools the wizard's template itself, the second pools new
 * universes and discards the template.
 */
#include "MainFrameTestSupport.h"

#include "../KorvidObjects/UniverseTestSupport.h"
#include "EventRecorder.h"

#include "KorvidMainFrame/krUniverseWizardRunner.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"

#include <algorithm>
#include <vector>

namespace mainFrameTest
{
namespace
{
// What the universe wizard double answers: the template it makes as the wizard would, and
// the count.
struct WizardAnswer
{
    // Unless a test changes them, the defaults describe a confirmed wizard with one Art-Net
    // universe numbered 10.
    krUniverseWizardResult::Answer answer = krUniverseWizardResult::kOk;
    wxString name = "Universe";
    int type = krUNIVERSE_ARTNET;
    unsigned int first = 10;
    int count = 1;
    // Lists of five values, as the batch tests use, leave this member at its default. A batch must
    // therefore replace this colour with standard ones, while a single universe keeps it.
    wxColour colour{1, 2, 3};
};

// Answers from the test's script and records every run: its parent and the template it
// handed out.
class UniverseWizardDouble : public krUniverseWizardRunner
{
public:
    // Kept outside the double, which is handed over to the program, so that the test can still set
    // answers and read the records.
    struct Script
    {
        WizardAnswer next;
        std::vector<wxWindow*> parents;
        // Plain pointers that own nothing. A batch deletes its template, so these may only be
        // compared with other pointers, not followed.
        std::vector<krUniverse*> templates;
    };

    // Keeps a reference, so the script has to live longer than the runner; the fixture removes the
    // runner in TearDown, before its members go.
    explicit UniverseWizardDouble(Script& script) : m_script(script) {}

    krUniverseWizardResult Run(wxWindow* parent) override
    {
        // Recorded before the answer is looked at, so cancelled runs count as well.
        m_script.parents.push_back(parent);
        const WizardAnswer& answer = m_script.next;
        krUniverseWizardResult result;
        result.answer = answer.answer;
        // Without an OK the result carries no universe, and neither the count nor the list of
        // templates is touched.
        if (answer.answer != krUniverseWizardResult::kOk)
            return result;
        result.universe = std::make_unique<krUniverse>();
        result.universe->NameProperty().SetValue(answer.name);
        result.universe->TypeProperty().SetValue(answer.type);
        result.universe->IDProperty().SetValue(answer.first);
        result.universe->UniverseColorProperty().SetValue(answer.colour);
        // Comes after the properties, so that the type and number are in place when the universe
        // is initialised for its type.
        result.universe->InitUniverseType();
        result.count = answer.count;
        // Noted while the result still owns the universe; returning the result passes that
        // ownership to the caller.
        m_script.templates.push_back(result.universe.get());
        return result;
    }

private:
    Script& m_script;
};

// The sACN group joins and leaves in the order they were asked for, as "join 5", "leave 5".
class AcnMembershipRecorder : public krTest::UniverseServicesRecorder
{
public:
    // Joins and leaves go into one common list, which keeps their order relative to each other;
    // two lists would lose it.
    void JoinAcnUniverse(unsigned int universe) override
    {
        memberships.push_back(wxString::Format("join %u", universe));
    }
    void LeaveAcnUniverse(unsigned int universe) override
    {
        memberships.push_back(wxString::Format("leave %u", universe));
    }

    std::vector<wxString> memberships;
};

// The window with the universe wizard double installed, the pool's notices recorded and the
// sACN memberships recorded in place of the window's universe services.
class MainFrameObjectCommandsTest : public MainFrameTest
{
protected:
    // The wizard double is installed before the window starts, but the services are swapped
    // afterwards: only then does the global hold the window's own services, which have to be saved
    // for TearDown. The pool recorder is also attached after the start, so it sees none of the
    // notices sent during it.
    void SetUp() override
    {
        MainFrameTest::SetUp();
        krSetUniverseWizardRunner(std::make_unique<UniverseWizardDouble>(wizard));
        StartWithoutTimer();
        m_windowServices = g_UniverseServices;
        g_UniverseServices = &services;
        g_Pool->AddReference(&poolEvents);
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties*, bool) {
            logLines.push_back(text);
        });
    }

    // Undoes SetUp before the base class takes the window down. The window gets its own services
    // back first, and neither the pool nor the log can reach members of this fixture any more.
    void TearDown() override
    {
        krSetLogObserver({});
        g_Pool->RemoveReference(&poolEvents);
        g_UniverseServices = m_windowServices;
        krSetUniverseWizardRunner(nullptr);
        MainFrameTest::TearDown();
    }

    // Calls the handler directly and waits for it to return, so the results can be checked on the
    // next line.
    void AddUniverse()
    {
        wxCommandEvent empty;
        frame->OnAddUniverse(empty);
    }

    // The codes of the pool's change notices so far.
    std::vector<int> PoolCodes() const
    {
        // The recorder also sees other event types, which are left out here. Codes add up until a
        // test clears poolEvents.events.
        std::vector<int> codes;
        for (const krTest::EventRecorder::Record& record : poolEvents.events)
            if (record.type == gxEVT_POOL_CHANGED)
                codes.push_back(record.value);
        return codes;
    }

    // The pool's universes in pool order.
    static std::vector<krUniverse*> PooledUniverses()
    {
        std::vector<krUniverse*> universes;
        for (gxObjectWithProperties* object : *g_Pool->GetPool())
            if (auto* universe = dynamic_cast<krUniverse*>(object))
                universes.push_back(universe);
        return universes;
    }

    // A universe already in the show, pooled with notification.
    static krUniverse* PoolUniverse(unsigned int number, const wxString& name)
    {
        auto* universe = new krUniverse;
        universe->NameProperty().SetValue(name);
        universe->IDProperty().SetValue(number);
        universe->InitUniverseType();
        // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(g_Pool->PushBack(universe, true, false));
        return universe;
    }

    UniverseWizardDouble::Script wizard;
    AcnMembershipRecorder services;
    krTest::EventRecorder poolEvents;
    std::vector<wxString> logLines;

private:
    // Null until SetUp has started the window; it holds the pointer that the recorder displaced.
    krUniverseServices* m_windowServices = nullptr;
};

TEST_F(MainFrameObjectCommandsTest, OneUniverseIsTheTemplateAsTheWizardLeftIt)
{
    // Any value would do, as long as it is the same afterwards: a single universe keeps the
    // wizard's colour and takes none from the running colour index.
    g_LastUniverseColorIndex = 7;
    krUniverse* before = PoolUniverse(1, "Before");
    before->Select(true, false);
    // Forgets the notice from pooling "Before", so the single code expected at the end belongs to
    // the command.
    poolEvents.events.clear();

    AddUniverse();

    ASSERT_EQ(wizard.parents, std::vector<wxWindow*>{frame});
    const std::vector<krUniverse*> universes = PooledUniverses();
    ASSERT_EQ(universes.size(), 2u);
    krUniverse* added = universes[1];
    // The same object, not a copy: ownership went from the wizard's result to the pool.
    EXPECT_EQ(added, wizard.templates[0]);
    EXPECT_EQ(added->GetName(), "Universe");
    EXPECT_EQ(added->GetIndex(), 10);
    EXPECT_EQ(added->UniverseColorProperty().GetValue(), wxColour(1, 2, 3));
    EXPECT_EQ(g_LastUniverseColorIndex, 7);
    EXPECT_TRUE(added->IsSelected());
    EXPECT_TRUE(before->IsSelected());
    EXPECT_EQ(added->GetPosition(), wxRealPoint(50, 50));
    // One plain notice, without the begin and end of a bulk change that a batch sends.
    EXPECT_EQ(PoolCodes(), std::vector<int>{gxPOOL_OBJECT_ADDED});
}

// Each case empties the pool, runs the command once and checks every universe by its place i: the
// suffix at i, the number first + i and the standard colour 4 + i.
TEST_F(MainFrameObjectCommandsTest, ABatchNamesNumbersAndColoursEachUniverseInOneBulkChange)
{
    struct Case
    {
        const char* name;
        int enumerateStyle;
        int type;
        unsigned int first;
        int count;
        // The suffixes of the names in order; the numbers run on from first.
        std::vector<wxString> suffixes;
    };
    std::vector<wxString> lettered;
    // After Z the letters double up. With 28 universes, places 0 to 25 get A to Z, place 26 gets
    // AA and place 27 gets AB.
    for (const char letter : wxString("ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
        lettered.push_back(wxString(" ") + letter);
    lettered.push_back(" AA");
    lettered.push_back(" AB");
    const Case cases[] = {
        {"numbered from 10", 0, krUNIVERSE_ARTNET, 10, 3, {" 1", " 2", " 3"}},
        {"lettered, 28 of them", 1, krUNIVERSE_ARTNET, 0, 28, lettered},
        {"ShowNet from 126 stops after 128", 0, krUNIVERSE_SHOWNET, 126, 5, {" 1", " 2", " 3"}},
        {"sACN", 0, krUNIVERSE_SACN, 5, 2, {" 1", " 2"}},
    };
    const int firstColour = 4;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Must come before the events are cleared, since removing the previous case's universes
        // sends notices too.
        g_Pool->RemoveAll(true, true, false);
        poolEvents.events.clear();
        g_EnumerateStyle = c.enumerateStyle;
        g_LastUniverseColorIndex = firstColour;
        wizard.next = {krUniverseWizardResult::kOk, "Universe", c.type, c.first, c.count};

        AddUniverse();

        const std::vector<krUniverse*> universes = PooledUniverses();
        // Compared with the suffixes, not with the count asked for: the ShowNet case asks for 5
        // from 126 and gets only 126, 127 and 128.
        ASSERT_EQ(universes.size(), c.suffixes.size());
        for (size_t i = 0; i < universes.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(universes[i]->GetName(), "Universe" + c.suffixes[i]);
            EXPECT_EQ(universes[i]->GetIndex(), static_cast<int>(c.first + i));
            EXPECT_EQ(universes[i]->GetType(), c.type);
            EXPECT_EQ(universes[i]->UniverseColorProperty().GetValue(),
                      krUniverseHelper::GetStdColor(firstColour + static_cast<int>(i)));
            EXPECT_TRUE(universes[i]->IsSelected());
            // The template served as a pattern only and is not pooled. Its address could not be
            // used again for one of these, as it was still alive while they were made.
            EXPECT_NE(universes[i], wizard.templates.back());
        }
        // The index moves on by the universes really made. Three of them take colours 4, 5 and 6
        // and leave 7, so the next batch would carry on from there.
        EXPECT_EQ(g_LastUniverseColorIndex, firstColour + static_cast<int>(universes.size()));
        // Three universes give five codes: the beginning, three additions and the end. Listeners
        // can thus wait for the end before they refresh.
        std::vector<int> expected = {gxPOOL_BULK_CHANGE_BEGINS};
        expected.insert(expected.end(), universes.size(), gxPOOL_OBJECT_ADDED);
        expected.push_back(gxPOOL_BULK_CHANGE_ENDS);
        EXPECT_EQ(PoolCodes(), expected);
        EXPECT_FALSE(g_Pool->IsInBulkChange());
        EXPECT_EQ(g_UniverseList->GetPool()->size(), universes.size());
    }
}

// The template of an sACN batch holds the first number and leaves its multicast group when
// it is deleted after the batch; the first universe, which has the same number, joins again.
TEST_F(MainFrameObjectCommandsTest, AnAcnBatchAsksTheAcnSocketToJoinTheFirstUniverseAtTheEnd)
{
    wizard.next = {krUniverseWizardResult::kOk, "Universe", krUNIVERSE_SACN, 5, 3};

    AddUniverse();

    // The first "join 5" comes from the template the wizard double makes. The next three are the
    // batch, 5 to 7, then the template leaves, and the last join puts universe 5 back into the
    // group it still needs.
    const std::vector<wxString> expected = {"join 5", "join 5",  "join 6",
                                            "join 7", "leave 5", "join 5"};
    EXPECT_EQ(services.memberships, expected);

    // The sACN universes of the first run stay in the pool, so an empty list also shows that a
    // later Art-Net batch with the same numbers leaves their memberships alone.
    services.memberships.clear();
    wizard.next = {krUniverseWizardResult::kOk, "Universe", krUNIVERSE_ARTNET, 5, 3};
    AddUniverse();
    EXPECT_TRUE(services.memberships.empty());
}

TEST_F(MainFrameObjectCommandsTest, WithoutAnOkFromTheWizardNothingIsCreated)
{
    struct Case
    {
        const char* name;
        krUniverseWizardResult::Answer answer;
        std::vector<wxString> log;
    };
    const Case cases[] = {
        {"cancelled", krUniverseWizardResult::kCancelled, {}},
        {"no wizard",
         krUniverseWizardResult::kNotAvailable,
         {"Add Universe is not available in this version"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        logLines.clear();
        wizard.next.answer = c.answer;
        wizard.next.count = 3;

        AddUniverse();
        // The command runs twice, yet the case without a wizard expects a single log line: the
        // message must not be repeated.
        AddUniverse();

        EXPECT_TRUE(g_Pool->GetPool()->empty());
        EXPECT_TRUE(PoolCodes().empty());
        EXPECT_EQ(logLines, c.log);
    }
}

TEST_F(MainFrameObjectCommandsTest, TheProgramHasNoUniverseWizardYet)
{
    // With no runner installed the command has to end like a wizard that answers "not available",
    // with the same message and an empty pool.
    krSetUniverseWizardRunner(nullptr);

    AddUniverse();

    EXPECT_TRUE(g_Pool->GetPool()->empty());
    EXPECT_EQ(logLines, std::vector<wxString>{"Add Universe is not available in this version"});
}

TEST_F(MainFrameObjectCommandsTest, RemoveSelectedAnnouncesEachSelectedObjectBeforeDeletingIt)
{
    std::vector<krUniverse*> universes;
    for (unsigned int number = 1; number <= 4; ++number)
        universes.push_back(PoolUniverse(number, wxString::Format("U%u", number)));
    // The first and third of four are selected, so objects that stay lie between and after those
    // that go; skipping one while removing would show.
    universes[0]->Select(true, true);
    universes[2]->Select(true, true);
    const size_t undoSteps = g_UndoController->GetUndoList().size();
    std::vector<wxString> announced;
    poolEvents.events.clear();
    // Runs inside each notice, the only moment at which the removed object can still be examined.
    // It refers to local variables of this test, which works because TearDown detaches the
    // recorder before the base tear-down runs.
    poolEvents.onEvent = [&](const wxCommandEvent& event) {
        if (event.GetEventType() != gxEVT_POOL_CHANGED)
            return;
        auto* object = static_cast<krUniverse*>(event.GetClientData());
        // Still alive, and already out of the pool and the universe list.
        announced.push_back(object->GetName());
        EXPECT_FALSE(g_Pool->HasObject(object));
        const gxObjectWithPropertiesPool& listed = *g_UniverseList->GetPool();
        EXPECT_EQ(std::count(listed.begin(), listed.end(), object), 0);
    };

    // Sent as a menu event with the command's id, so the binding of that id to its handler is
    // tested as well.
    wxCommandEvent command(wxEVT_MENU, 6053);
    frame->GetEventHandler()->ProcessEvent(command);

    EXPECT_EQ(announced, (std::vector<wxString>{"U1", "U3"}));
    EXPECT_EQ(PoolCodes(), (std::vector<int>{gxPOOL_OBJECT_REMOVED, gxPOOL_OBJECT_REMOVED}));
    // Only the two survivors are used from here on; the pointers at places 0 and 2 belong to
    // deleted universes.
    EXPECT_EQ(PooledUniverses(), (std::vector<krUniverse*>{universes[1], universes[3]}));
    EXPECT_FALSE(universes[1]->IsSelected());
    // Removing adds no undo step, so the list is as long as before.
    EXPECT_EQ(g_UndoController->GetUndoList().size(), undoSteps);
}

TEST_F(MainFrameObjectCommandsTest, RemoveSelectedWithNothingSelectedChangesNothing)
{
    krUniverse* universe = PoolUniverse(1, "U1");
    poolEvents.events.clear();

    wxCommandEvent empty;
    frame->OnRemove(empty);

    EXPECT_EQ(PooledUniverses(), std::vector<krUniverse*>{universe});
    // With nothing to remove there is no notice at all, not even an empty bulk change.
    EXPECT_TRUE(PoolCodes().empty());
}
} // namespace
} // namespace mainFrameTest
