/*
 * Exercises universe objects from creation to deletion: validity of number and type, look-up,
 * edits and undo, loading and saving, and the packed word and patch text. Tests take a universe
 * from GetUniverse, AddUniverse or a constructor, act on it through its properties or the pool,
 * and compare the pool, g_UniverseList and the calls recorded in services. SetValue stores a
 * value, and the reactions tested here mostly follow from a later PropertyChanged or Notify, while
 * queued notices arrive with ProcessPendingEvents. The globals g_Pool, g_ArtNetHex, g_LogTime and
 * g_LastUniverseColorIndex steer the results, so a test that needs another value sets it before
 * building the object. services is cleared between setup and the step whose calls are counted.
 */
#include "TestSupport.h"
#include "UniverseTestSupport.h"

#include "KorvidObjects/krUniverse.h"
#include "Object/gxUndoController.h"

#include <gtest/gtest.h>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <atomic>
#include <climits>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Compared with the whole captured output, final newline included, so a second message or any
// extra text fails the case.
const char kInvalidRequest[] = "!!! **** Invalid Universe Request **** !!!\n";

using UniverseTest = krTest::UniverseShow;

// One request and its outcome. An empty console with created false means a silent refusal.
struct RequestCase
{
    int index;
    int type;
    bool created;
    const char* console;
};

// A valid pair adds exactly one object to the pool, and a refused pair returns null and leaves the
// pool size as it was.
TEST_F(UniverseTest, GetUniverseCreatesExactlyTheValidPairs)
{
    // Each range is tested at both ends and one step outside: sACN 1 to 63999, Art-Net 0 to 32767,
    // ShowNet 1 to 128. Index -1 and type krUNIVERSE_NONE are refused without a message, but -2
    // prints one, so the silence belongs to -1 and not to negative numbers in general. Type 3 is
    // no known protocol.
    const RequestCase cases[] = {
        {-1, krUNIVERSE_SACN, false, ""},
        {5, krUNIVERSE_NONE, false, ""},
        {0, krUNIVERSE_SACN, false, kInvalidRequest},
        {1, krUNIVERSE_SACN, true, ""},
        {63999, krUNIVERSE_SACN, true, ""},
        {64000, krUNIVERSE_SACN, false, kInvalidRequest},
        {0, krUNIVERSE_ARTNET, true, ""},
        {32767, krUNIVERSE_ARTNET, true, ""},
        {32768, krUNIVERSE_ARTNET, false, kInvalidRequest},
        {-2, krUNIVERSE_ARTNET, false, kInvalidRequest},
        {0, krUNIVERSE_SHOWNET, false, kInvalidRequest},
        {1, krUNIVERSE_SHOWNET, true, ""},
        {128, krUNIVERSE_SHOWNET, true, ""},
        {129, krUNIVERSE_SHOWNET, false, kInvalidRequest},
        {1, 3, false, kInvalidRequest},
    };
    for (const RequestCase& c : cases)
    {
        SCOPED_TRACE(wxString::Format("index %d type %d", c.index, c.type));
        // Universes from earlier cases stay in the pool, so each case compares with the size just
        // before its own request.
        const size_t pooled = pool.GetPool()->size();
        krTest::StdoutCapture console;
        krUniverse* universe = krUniverse::GetUniverse(c.index, c.type);
        EXPECT_EQ(console.Text(), c.console);
        EXPECT_EQ(universe != nullptr, c.created);
        EXPECT_EQ(pool.GetPool()->size(), pooled + (c.created ? 1 : 0));
        {
            // A second capture in its own scope keeps the output of the validity check apart from
            // that of GetUniverse.
            krTest::StdoutCapture check;
            // The check takes unsigned values, so index -1 arrives as 4294967295. It prints the
            // message for every invalid pair, including the two that GetUniverse refuses silently.
            EXPECT_EQ(krUniverse::UniverseDataIsValid(static_cast<unsigned int>(c.index),
                                                      static_cast<unsigned int>(c.type)),
                      c.created);
            EXPECT_EQ(check.Text(), c.created ? "" : kInvalidRequest);
        }
        if (!universe)
            continue;
        EXPECT_EQ(universe->GetIndex(), c.index);
        EXPECT_EQ(universe->GetType(), c.type);
    }
    // Six cases have created set. Number 1 is there for both sACN and ShowNet and counts twice,
    // because a universe is identified by number and type together.
    EXPECT_EQ(g_UniverseList->GetPool()->size(), 6u);
}

TEST_F(UniverseTest, GetUniverseNamesColoursPlacesAndAnnouncesANewUniverse)
{
    krUniverse* universe = krUniverse::GetUniverse(7, krUNIVERSE_SACN);
    ASSERT_NE(universe, nullptr);

    EXPECT_EQ(universe->GetName(), "7 sACN");
    EXPECT_EQ(universe->UniverseColorProperty().GetValue(), wxColour(255, 0, 0));
    // The counter is 1 after one creation, so the new universe took palette entry 0, the red
    // expected above.
    EXPECT_EQ(g_LastUniverseColorIndex, 1);
    ASSERT_EQ(services.placed.size(), 1u);
    EXPECT_EQ(services.placed[0], universe);
    EXPECT_EQ(universe->GetPosition(), wxRealPoint(120, 80));
    // An sACN universe joins the multicast group of its own number as part of its creation.
    EXPECT_EQ(services.joined, std::vector<unsigned int>{7});
    EXPECT_EQ(*pool.GetPool(), gxObjectWithPropertiesPool{universe});
    // Listed at once, announced only through the queue.
    EXPECT_EQ(*g_UniverseList->GetPool(), gxObjectWithPropertiesPool{universe});
    EXPECT_TRUE(AddedNotices().empty());
    pool.ProcessPendingEvents();
    EXPECT_EQ(AddedNotices(), std::vector<void*>{universe});
    // The universe was listed before its notice was delivered, so handling the notice must not
    // list it a second time.
    EXPECT_EQ(g_UniverseList->GetPool()->size(), 1u);

    // Asked again: the same universe, nothing made, placed or coloured.
    EXPECT_EQ(krUniverse::GetUniverse(7, krUNIVERSE_SACN), universe);
    EXPECT_EQ(g_LastUniverseColorIndex, 1);
    EXPECT_EQ(services.placed.size(), 1u);
    EXPECT_EQ(pool.GetPool()->size(), 1u);
    // Delivering the queue again shows that the repeated request queued no second notice.
    pool.ProcessPendingEvents();
    EXPECT_EQ(AddedNotices().size(), 1u);
}

TEST_F(UniverseTest, NewUniversesTakeConsecutivePaletteColours)
{
    // The palette has 18 entries. From 16 the three universes use 16, 17 and then 18, which wraps
    // to entry 0. The counter itself is not wrapped and ends at 19.
    g_LastUniverseColorIndex = 16;
    const wxColour expected[] = {krUniverseHelper::GetStdColor(16),
                                 krUniverseHelper::GetStdColor(17),
                                 krUniverseHelper::GetStdColor(0)};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        // ShowNet numbers start at 1, so i + 1 keeps the first request valid.
        krUniverse* universe = krUniverse::GetUniverse(i + 1, krUNIVERSE_SHOWNET);
        ASSERT_NE(universe, nullptr);
        EXPECT_EQ(universe->UniverseColorProperty().GetValue(), expected[i]);
    }
    EXPECT_EQ(g_LastUniverseColorIndex, 19);
}

TEST_F(UniverseTest, NewArtNetUniverseIsNamedInTheCurrentNotation)
{
    // In hex notation index 0 is shown as two digits, "00". In decimal the name counts from one,
    // so index 1 becomes "2". The two requests need different numbers, since asking for 0 again
    // would return the first universe with the name it already has.
    g_ArtNetHex = true;
    EXPECT_EQ(krUniverse::GetUniverse(0, krUNIVERSE_ARTNET)->GetName(), "00 Art-Net");
    g_ArtNetHex = false;
    EXPECT_EQ(krUniverse::GetUniverse(1, krUNIVERSE_ARTNET)->GetName(), "2 Art-Net");
}

TEST_F(UniverseTest, GetUniverseGivesUpWhenThePoolIsFull)
{
    // A pool with room for no objects makes the last step of creation fail, after the universe has
    // already joined its group. GetUniverse must then undo that step, return null and leave
    // nothing in the look-up.
    gxPool full(0);
    g_Pool = &full;
    EXPECT_EQ(krUniverse::GetUniverse(4, krUNIVERSE_SACN), nullptr);
    EXPECT_TRUE(g_UniverseList->GetPool()->empty());
    // The sACN universe that could not be pooled left its group again.
    EXPECT_EQ(services.joined, std::vector<unsigned int>{4});
    EXPECT_EQ(services.left, std::vector<unsigned int>{4});
    // full is destroyed at the end of this test, so the global has to point to the fixture's pool
    // again before that.
    g_Pool = &pool;
}

TEST_F(UniverseTest, FindUniverseSearchesTheUniverseListOnly)
{
    // Number and type must both match: 9 exists as Art-Net, so the same number as sACN finds
    // nothing.
    krUniverse* listed = AddUniverse(9, krUNIVERSE_ARTNET, "Listed");
    EXPECT_EQ(krUniverse::FindUniverse(9, krUNIVERSE_ARTNET), listed);
    EXPECT_EQ(krUniverse::FindUniverse(9, krUNIVERSE_SACN), nullptr);
    EXPECT_EQ(krUniverse::FindUniverse(-1, krUNIVERSE_ARTNET), nullptr);
    EXPECT_EQ(krUniverse::FindUniverse(9, krUNIVERSE_NONE), nullptr);
    {
        // FindUniverseLocked is the form for a caller that already holds the list's mutex and
        // wants to keep it while using the result, as the receiver thread further down does.
        wxMutexLocker lock(g_UniverseList->GetMutex());
        EXPECT_EQ(krUniverse::FindUniverseLocked(9, krUNIVERSE_ARTNET), listed);
    }

    // The pool itself is never walked: a receive thread may search while it changes.
    auto* unlisted = new krUniverse;
    // A new universe starts as Art-Net, so setting number 10 is enough to make it match the search
    // below. It is still not found, because pushing it straight into the pool does not put it on
    // the universe list.
    unlisted->IDProperty().SetValue(10);
    unlisted->InitUniverseType();
    pool.PushBack(unlisted, false, false);
    EXPECT_EQ(krUniverse::FindUniverse(10, krUNIVERSE_ARTNET), nullptr);
}

TEST_F(UniverseTest, LookUpFollowsTypeEditsAndTheirUndo)
{
    gxUndoController undo;
    krUniverse* universe = AddUniverse(12, krUNIVERSE_ARTNET, "Edited");
    universe->SetUndoController(&undo);

    undo.AddNewUndoMark();
    gxEnumProperty& type = universe->TypeProperty();
    // The undo record has to be taken before SetValue, while the property still holds Art-Net.
    // Taken later, it would restore the edited value.
    undo.AddUndoProperty(&type, type.GetPropertyUndoStruct());
    type.SetValue(krUNIVERSE_SACN);
    // PropertyChanged gets the stored property name, which is the category followed by the label:
    // "Generic" and "Universe Type".
    universe->PropertyChanged("GenericUniverse Type");
    EXPECT_EQ(krUniverse::FindUniverse(12, krUNIVERSE_SACN), universe);
    EXPECT_EQ(krUniverse::FindUniverse(12, krUNIVERSE_ARTNET), nullptr);

    // The undo restores the type without PropertyChanged; the look-up used to keep the
    // edited pair.
    undo.Undo();
    EXPECT_EQ(krUniverse::FindUniverse(12, krUNIVERSE_ARTNET), universe);
    EXPECT_EQ(krUniverse::FindUniverse(12, krUNIVERSE_SACN), nullptr);
    // The controller is a local object and the universe stays in the pool, so it is detached
    // before the controller is destroyed.
    universe->SetUndoController(nullptr);
}

TEST_F(UniverseTest, DeletedUniversesLeaveTheLookUpUnderItsGuard)
{
    krUniverse* shown = AddUniverse(3, krUNIVERSE_SACN, "Shown");
    krUniverse* other = AddUniverse(4, krUNIVERSE_SHOWNET, "Other");
    // Drops the calls recorded while the two universes were set up, so the counts below come from
    // the deletions alone.
    services.Clear();

    // A removal without notice, and one inside a bulk change (whose notices the list skips),
    // used to leave the deleted universe listed for the receive threads to find.
    pool.Remove(shown, false, false, true);
    EXPECT_EQ(*g_UniverseList->GetPool(), gxObjectWithPropertiesPool{other});
    EXPECT_EQ(krUniverse::FindUniverse(3, krUNIVERSE_SACN), nullptr);
    pool.GeneratePoolMultiChangeEvent();
    pool.Remove(other, true, false, true);
    EXPECT_TRUE(g_UniverseList->GetPool()->empty());
    pool.GeneratePoolMultiChangeEndEvent(false);

    // Of the two deleted universes just number 3 is sACN. The ShowNet universe has no multicast
    // group to leave.
    EXPECT_EQ(services.left, std::vector<unsigned int>{3});
    // Each deleted universe leaves every protocol's table, under the guard.
    ASSERT_EQ(services.forgotten.size(), 6u);
    for (size_t i = 0; i < services.forgotten.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Three records are made per deleted universe, in order of deletion: entries 0 to 2 belong
        // to shown and 3 to 5 to other. Both objects are gone by now, so the pointers serve as
        // addresses for comparison and must not be dereferenced.
        EXPECT_EQ(services.forgotten[i].universe, i < 3 ? shown : other);
        EXPECT_TRUE(services.forgotten[i].guardHeld);
    }
}

// A universe whose number or type changed stayed in the old type's receive table, which then
// fed it frames of its old number and kept it after its deletion.
TEST_F(UniverseTest, AChangedNumberOrTypeLeavesEveryReceiveTable)
{
    krUniverse* universe = AddUniverse(5, krUNIVERSE_ARTNET, "Five");
    services.Clear();

    // A type edit is handled in PropertyChanged, a changed number on gxEVT_OBJECT_CHANGED. Each
    // real change takes the universe out of the three protocol tables once, giving 3 records after
    // the first and 6 after the second.
    universe->TypeProperty().SetValue(krUNIVERSE_SACN);
    universe->PropertyChanged(universe->TypeProperty().GetName());
    EXPECT_EQ(services.forgotten.size(), 3u);
    universe->IDProperty().SetValue(6);
    universe->Notify(gxEVT_OBJECT_CHANGED);
    EXPECT_EQ(services.forgotten.size(), 6u);
    // The number is still 6, so this notice must not count as a change. Ordinary notices would
    // otherwise take a working universe out of the receive tables.
    universe->Notify(gxEVT_OBJECT_CHANGED);
    EXPECT_EQ(services.forgotten.size(), 6u) << "an unchanged number forgets nothing";
    for (const auto& forgotten : services.forgotten)
    {
        EXPECT_EQ(forgotten.universe, universe);
        EXPECT_TRUE(forgotten.guardHeld);
    }
}

TEST_F(UniverseTest, ShowClearingEmptiesTheLookUpBeforeAndWhileDeleting)
{
    AddUniverse(1, krUNIVERSE_ARTNET, "A");
    AddUniverse(2, krUNIVERSE_ARTNET, "B");
    // Setup calls are dropped here, so the six records below are two deleted universes times three
    // protocol tables.
    services.Clear();

    // The pool deletes every object before it announces the emptying.
    pool.RemoveAll(false, true, false);
    EXPECT_TRUE(g_UniverseList->GetPool()->empty());
    EXPECT_EQ(services.forgotten.size(), 6u);

    AddUniverse(1, krUNIVERSE_ARTNET, "A");
    // Emptying the list directly, with no removal from the pool, must make the search fail as
    // well.
    g_UniverseList->Clear();
    EXPECT_EQ(krUniverse::FindUniverse(1, krUNIVERSE_ARTNET), nullptr);
}

TEST_F(UniverseTest, AReceiveThreadNeverFindsADeletedUniverse)
{
    // Each universe is deleted by a removal without notice: only its own leaving of the
    // look-up keeps the receiver from reading freed memory.
    std::atomic<bool> done{false};
    std::thread receiver([&] {
        while (!done)
        {
            // The mutex is held over both the search and the use of the result. A universe takes
            // itself out of the look-up under the same mutex, so the pointer stays valid until
            // this lock is released, and no longer.
            wxMutexLocker lock(g_UniverseList->GetMutex());
            if (krUniverse* universe = krUniverse::FindUniverseLocked(5, krUNIVERSE_ARTNET))
            {
                EXPECT_EQ(universe->GetIndex(), 5);
            }
        }
    });
    for (int i = 0; i < 300; ++i)
    {
        krUniverse* universe = krUniverse::GetUniverse(5, krUNIVERSE_ARTNET);
        ASSERT_NE(universe, nullptr);
        // The queued added notice carries the universe's address, so it is delivered before the
        // universe is deleted.
        pool.ProcessPendingEvents();
        pool.Remove(universe, false, false, true);
    }
    done = true;
    // The receiver has to end before the list and the records are read. Destroying a std::thread
    // that was not joined would also terminate the program.
    receiver.join();
    EXPECT_TRUE(g_UniverseList->GetPool()->empty());
    // 300 deletions times three protocol tables. A universe that skipped its clean-up even once
    // would lower the count.
    EXPECT_EQ(services.forgotten.size(), 900u);
}

TEST_F(UniverseTest, PrivateUniverseIsNeverLookedUpAndKeepsNoHistory)
{
    {
        // The constructor taking a pointer makes a private universe. It has no property grid and
        // keeps no history.
        krUniverse port(nullptr);
        EXPECT_TRUE(port.IsPrivate());
        EXPECT_TRUE(port.HasNoHistory());
        EXPECT_FALSE(port.IsLoggingEnabled());
        EXPECT_EQ(port.GetPropertyGrid(), nullptr);
        EXPECT_EQ(port.GetHistorySeconds(), 0u);
        // Switching logging on gives an ordinary universe a history, as the logging test below
        // shows. Here the length must stay 0 even after PropertyChanged.
        port.EnableLoggingProperty().SetValue(true);
        port.PropertyChanged("Universe_LoggingEnable Logging");
        EXPECT_EQ(port.GetHistorySeconds(), 0u);
    }
    // The inner scope has ended, so this also covers the destructor: a universe that was not in
    // the look-up asks no receive table to forget it.
    EXPECT_TRUE(services.forgotten.empty());
}

// What InitUniverseType must leave behind for one type and number. min and max depend on the type
// alone and are applied even when the number lies outside them.
struct TypeCase
{
    int type;
    unsigned int id;
    bool valid;
    int displayBase;
    bool acnRowsShown;
    unsigned int min;
    unsigned int max;
};

TEST_F(UniverseTest, InitUniverseTypeAppliesRangeBaseAndRows)
{
    // Number 64000 as sACN returns false, keeps the value 64000 and still gets the limits 1 and
    // 63999. The number is reported as invalid, not moved into range, which lets the caller decide
    // to drop the universe.
    const TypeCase cases[] = {
        {krUNIVERSE_SACN, 1, true, 10, true, 1, 63999},
        {krUNIVERSE_SACN, 63999, true, 10, true, 1, 63999},
        {krUNIVERSE_SACN, 0, false, 10, true, 1, 63999},
        {krUNIVERSE_SACN, 64000, false, 10, true, 1, 63999},
        {krUNIVERSE_ARTNET, 0, true, 16, false, 0, 32767},
        {krUNIVERSE_ARTNET, 32767, true, 16, false, 0, 32767},
        {krUNIVERSE_ARTNET, 32768, false, 16, false, 0, 32767},
        {krUNIVERSE_SHOWNET, 1, true, 10, false, 1, 128},
        {krUNIVERSE_SHOWNET, 128, true, 10, false, 1, 128},
        {krUNIVERSE_SHOWNET, 0, false, 10, false, 1, 128},
        {krUNIVERSE_SHOWNET, 129, false, 10, false, 1, 128},
    };
    for (const TypeCase& c : cases)
    {
        SCOPED_TRACE(wxString::Format("type %d id %u", c.type, c.id));
        services.Clear();
        krUniverse universe;
        universe.IDProperty().SetValue(c.id);
        universe.TypeProperty().SetValue(c.type);
        // Zero senders is below what an sACN universe accepts, so that type raises it to 1. The
        // other types hide the row and leave the 0 alone.
        universe.ExpectedSendersProperty().SetValue(0);
        EXPECT_EQ(universe.InitUniverseType(), c.valid);
        EXPECT_EQ(universe.IDProperty().GetValue(), c.id);
        EXPECT_EQ(universe.IDProperty().GetDisplayBase(), c.displayBase);
        EXPECT_EQ(universe.IDProperty().GetMin(), c.min);
        EXPECT_EQ(universe.IDProperty().GetMax(), c.max);
        EXPECT_EQ(universe.MultipleSendersCategory().HasFlag(gxPROP_HIDDEN), !c.acnRowsShown);
        EXPECT_EQ(universe.ExpectedSendersProperty().HasFlag(gxPROP_HIDDEN), !c.acnRowsShown);
        EXPECT_EQ(universe.ExpectedSendersProperty().GetValue(), c.acnRowsShown ? 1u : 0u);
        // Joining depends on the type and not on the number: sACN 0 and 64000 join their groups
        // although InitUniverseType returns false. Whoever drops such a universe relies on its
        // deletion to leave the group.
        EXPECT_EQ(services.joined,
                  c.acnRowsShown ? std::vector<unsigned int>{c.id} : std::vector<unsigned int>{});
    }

    krUniverse unknown;
    // A type without a protocol has no valid number at all, so even the default number 1 is
    // refused.
    unknown.TypeProperty().SetValue(3);
    EXPECT_FALSE(unknown.InitUniverseType());
}

TEST_F(UniverseTest, IdBaseFollowsTheHexSettingAsItWasAtConstruction)
{
    // The display base is chosen when the object is built. The setting is switched between
    // construction and InitUniverseType in both directions, and the base follows the earlier value
    // each time: 10 for the first object, 16 for the second.
    g_ArtNetHex = false;
    krUniverse decimal;
    g_ArtNetHex = true;
    decimal.InitUniverseType();
    EXPECT_EQ(decimal.IDProperty().GetDisplayBase(), 10);

    krUniverse hex;
    g_ArtNetHex = false;
    hex.InitUniverseType();
    EXPECT_EQ(hex.IDProperty().GetDisplayBase(), 16);
}

TEST_F(UniverseTest, TypeEditsMoveTheMulticastGroupAndTheSacnRows)
{
    krUniverse* universe = AddUniverse(20, krUNIVERSE_SACN, "Moving");
    // Set to 0 so that the return to sACN below can be seen to raise it to 1.
    universe->ExpectedSendersProperty().SetValue(0);
    services.Clear();
    krTest::EventRecorder objectEvents;
    universe->AddReference(&objectEvents);

    universe->TypeProperty().SetValue(krUNIVERSE_ARTNET);
    universe->PropertyChanged("GenericUniverse Type");
    EXPECT_TRUE(services.joined.empty());
    // Changing from sACN to Art-Net leaves group 20 and joins none. The change back joins 20
    // again.
    EXPECT_EQ(services.left, std::vector<unsigned int>{20});
    EXPECT_TRUE(universe->ExpectedSendersProperty().HasFlag(gxPROP_HIDDEN));
    EXPECT_TRUE(universe->MultipleSendersCategory().HasFlag(gxPROP_HIDDEN));
    EXPECT_EQ(universe->IDProperty().GetDisplayBase(), 16);

    universe->TypeProperty().SetValue(krUNIVERSE_SACN);
    universe->PropertyChanged("GenericUniverse Type");
    EXPECT_EQ(services.joined, std::vector<unsigned int>{20});
    EXPECT_FALSE(universe->ExpectedSendersProperty().HasFlag(gxPROP_HIDDEN));
    EXPECT_FALSE(universe->MultipleSendersCategory().HasFlag(gxPROP_HIDDEN));
    EXPECT_EQ(universe->ExpectedSendersProperty().GetValue(), 1u);
    EXPECT_EQ(universe->IDProperty().GetDisplayBase(), 10);

    // The grid rebuilds its rows on the queued notices.
    EXPECT_EQ(objectEvents.Count(gxEVT_OBJECT_CHANGED), 0u);
    pool.ProcessPendingEvents();
    // Two type edits queue two notices. They are not merged into one, and none arrives before the
    // queue is processed.
    EXPECT_EQ(objectEvents.Count(gxEVT_OBJECT_CHANGED), 2u);
    // The recorder is destroyed at the end of the test while the universe stays in the pool, so
    // the reference is removed first.
    universe->RemoveReference(&objectEvents);
}

TEST_F(UniverseTest, ColourEditsSendTheUniverseListAndOtherEditsNothing)
{
    krUniverse* universe = AddUniverse(20, krUNIVERSE_ARTNET, "Coloured");
    services.Clear();
    // The colour itself is not changed here. The property name alone decides the reaction, and the
    // name and location edits below send nothing.
    universe->PropertyChanged("GenericUniverse Color");
    EXPECT_EQ(services.universeInfoSent, 1);
    universe->PropertyChanged("GenericName");
    universe->PropertyChanged("GenericLocation");
    EXPECT_EQ(services.universeInfoSent, 1);
    EXPECT_TRUE(services.joined.empty());
    EXPECT_TRUE(services.left.empty());
}

TEST_F(UniverseTest, LoggingEditsSetTheHistoryLength)
{
    // The arguments are whether logging is on and the minimum log time. With logging off the
    // history is 0 seconds, whatever time is set.
    krUniverse universe(false, 10);
    EXPECT_EQ(universe.GetHistorySeconds(), 0u);

    universe.EnableLoggingProperty().SetValue(true);
    universe.PropertyChanged("Universe_LoggingEnable Logging");
    EXPECT_EQ(universe.GetHistorySeconds(), 10u);

    // While logging is on, a new time takes effect at once: 10 becomes 60. Switching logging off
    // brings the length back to 0.
    universe.MinimumLogTimeProperty().SetValue(60);
    universe.PropertyChanged("Universe_LoggingMinimum Log Time");
    EXPECT_EQ(universe.GetHistorySeconds(), 60u);

    universe.EnableLoggingProperty().SetValue(false);
    universe.PropertyChanged("Universe_LoggingEnable Logging");
    EXPECT_EQ(universe.GetHistorySeconds(), 0u);
}

// "Minimum Log Time" reached the ring size unbounded: 10,000,000 s from the grid or a show
// file asked for 440 million entries of 516 bytes (about 227 GB), and 0 for a ring of none.
struct LogTimeCase
{
    const char* source;
    long long seconds;
    unsigned int held;
};

TEST_F(UniverseTest, MinimumLogTimeIsHeldToItsRangeFromEverySource)
{
    // The range is 10 to 1000, ends included. 5 becomes 10, 10000000 becomes 1000 and 300 passes
    // unchanged, by whichever route the number enters.
    const LogTimeCase cases[] = {
        {"grid", 10000000, 1000},
        {"grid", 5, 10},
        {"grid", 0, 10},
        {"grid", 1000, 1000},
        {"grid", 10, 10},
        {"settings", 10000000, 1000},
        {"settings", -5, 10},
        {"settings", 300, 300},
        {"constructor", 10000000, 1000},
        {"constructor", -1, 10},
        {"show file", 10000000, 1000},
        {"show file", 2, 10},
        {"show file", 4294967295LL, 1000},
    };
    for (const LogTimeCase& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%s %lld", c.source, c.seconds));
        const wxString source = c.source;
        // Universes built here are held by owned, but the one loaded from XML belongs to the pool.
        // universe points to either, so the shared checks below work for every source.
        std::unique_ptr<krUniverse> owned;
        krUniverse* universe = nullptr;
        if (source == "grid")
        {
            owned = std::make_unique<krUniverse>(true, 300);
            universe = owned.get();
            krTest::EventRecorder objectEvents;
            universe->AddReference(&objectEvents);
            universe->MinimumLogTimeProperty().SetValue(static_cast<unsigned int>(c.seconds));
            universe->PropertyChanged("Universe_LoggingMinimum Log Time");
            // The grid hears of a value that had to be held.
            pool.ProcessPendingEvents();
            // The extra notice tells the grid that the stored value is not the one typed. 10000000
            // is held to 1000 and sends one, while 1000 fits and sends none.
            EXPECT_EQ(objectEvents.Count(gxEVT_OBJECT_CHANGED), c.held != c.seconds ? 1u : 0u);
            universe->RemoveReference(&objectEvents);
        }
        else if (source == "settings")
        {
            // The default constructor takes its log time from this global, so it must be set
            // before the object is built.
            g_LogTime = static_cast<int>(c.seconds);
            owned = std::make_unique<krUniverse>();
            universe = owned.get();
        }
        else if (source == "constructor")
        {
            owned = std::make_unique<krUniverse>(true, static_cast<int>(c.seconds));
            universe = owned.get();
        }
        else
        {
            wxXmlNode section(wxXML_ELEMENT_NODE, "Universes");
            // A valid section is written first and one attribute is then replaced, so the loader
            // meets a normal file with a single odd value.
            krUniverse(true, 300).SaveToXml(&section);
            // The section holds the universe element, whose children are the categories. The loop
            // below walks these and relies on the logging category being there.
            wxXmlNode* logging = section.GetChildren()->GetChildren();
            while (logging->GetName() != "Universe_Logging")
                logging = logging->GetNext();
            // AddAttribute appends and does not replace, so without this the old value would
            // remain ahead of the new one.
            logging->DeleteAttribute("Minimum_Log_Time");
            // The cast turns 4294967295 into -1 in the file. Loading it gives 1000, while -1
            // passed to the constructor gives 10, so the stored text is taken as an unsigned
            // number.
            logging->AddAttribute("Minimum_Log_Time",
                                  wxString::Format("%d", static_cast<int>(c.seconds)));
            krUniverse::LoadUniverses(&section);
            ASSERT_EQ(pool.GetPool()->size(), 1u);
            universe = static_cast<krUniverse*>(pool.GetPool()->front());
        }
        EXPECT_EQ(universe->GetMinimumLogTime(), c.held);
        EXPECT_EQ(universe->MinimumLogTimeProperty().GetValue(), c.held);
        EXPECT_EQ(universe->GetHistorySeconds(), c.held);
        owned.reset();
        // Deletes the loaded universe, so that the next case from a show file again finds exactly
        // one in the pool.
        pool.RemoveAll(false, true, false);
        // 300 is the default again, so the next case does not start from a changed setting.
        g_LogTime = 300;
    }
}

// One universe as the show file writes it.
wxXmlNode* SavedUniverse(wxXmlNode* section, unsigned int id, int type, const wxColour& colour)
{
    krUniverse universe(false, 0);
    // The range is not enforced on these values, so an element can be written with a number such
    // as 64000 or a type no protocol has.
    universe.IDProperty().SetValue(id);
    universe.TypeProperty().SetValue(type);
    universe.UniverseColorProperty().SetValue(colour);
    wxXmlNode holder(wxXML_ELEMENT_NODE, "holder");
    universe.SaveToXml(&holder);
    wxXmlNode* element = holder.GetChildren();
    // SaveToXml adds the element below the node it is given. It is detached here because holder
    // deletes its remaining children when it goes out of scope. After AddChild it belongs to
    // section.
    holder.RemoveChild(element);
    section->AddChild(element);
    return element;
}

TEST_F(UniverseTest, LoadUniversesKeepsTheUniversesInRangeOnly)
{
    wxXmlNode section(wxXML_ELEMENT_NODE, "Universes");
    const wxColour saved(10, 20, 30);
    SavedUniverse(&section, 0, krUNIVERSE_SACN, saved);
    SavedUniverse(&section, 5, krUNIVERSE_SACN, saved);
    SavedUniverse(&section, 64000, krUNIVERSE_SACN, saved);
    SavedUniverse(&section, 32767, krUNIVERSE_ARTNET, saved);
    SavedUniverse(&section, 32768, krUNIVERSE_ARTNET, saved);
    // An element with another name, placed between universes, must be skipped without stopping the
    // load.
    section.AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "Other"));
    SavedUniverse(&section, 0, krUNIVERSE_SHOWNET, saved);
    SavedUniverse(&section, 128, krUNIVERSE_SHOWNET, saved);
    services.Clear();

    krTest::StdoutCapture console;
    krUniverse::LoadUniverses(&section);
    // A universe out of range is dropped silently here, unlike an invalid request to GetUniverse.
    EXPECT_EQ(console.Text(), "");

    struct Kept
    {
        int index;
        int type;
    };
    const Kept kept[] = {
        {5, krUNIVERSE_SACN}, {32767, krUNIVERSE_ARTNET}, {128, krUNIVERSE_SHOWNET}};
    ASSERT_EQ(pool.GetPool()->size(), 3u);
    // Pool and list hold the same universes in the same order, which is that of the file.
    EXPECT_EQ(*g_UniverseList->GetPool(), *pool.GetPool());
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        auto* universe = static_cast<krUniverse*>((*pool.GetPool())[i]);
        EXPECT_EQ(universe->GetIndex(), kept[i].index);
        EXPECT_EQ(universe->GetType(), kept[i].type);
        EXPECT_EQ(universe->UniverseColorProperty().GetValue(), saved);
        EXPECT_EQ(krUniverse::FindUniverse(kept[i].index, kept[i].type), universe);
    }
    // Loaded universes keep their saved colours and take none from the palette, so the counter
    // does not move.
    EXPECT_EQ(g_LastUniverseColorIndex, 0);
    pool.ProcessPendingEvents();
    // Loading queues no added notice, even after the queue has been processed.
    EXPECT_TRUE(AddedNotices().empty());
    // Every sACN universe joined its group; the two dropped ones left it again.
    EXPECT_EQ(services.joined, (std::vector<unsigned int>{0, 5, 64000}));
    EXPECT_EQ(services.left, (std::vector<unsigned int>{0, 64000}));
}

// The type is read like every choice property, which takes its first choice for a number no
// choice carries: a universe of an unknown type used to load as an sACN universe and join its
// multicast group.
TEST_F(UniverseTest, LoadUniversesDropsAUniverseOfAnUnknownType)
{
    // The three known types load, and every other number must drop the universe. Number 5 is valid
    // for each protocol, so the type alone decides the outcome.
    const struct
    {
        int storedType;
        bool kept;
    } cases[] = {
        {krUNIVERSE_SACN, true},
        {krUNIVERSE_ARTNET, true},
        {krUNIVERSE_SHOWNET, true},
        {3, false},
        {7, false},
        {-1, false},
        {255, false},
        {65536, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "Universe_Type " << c.storedType);
        wxXmlNode section(wxXML_ELEMENT_NODE, "Universes");
        SavedUniverse(&section, 5, c.storedType, wxColour(10, 20, 30));
        services.Clear();

        krUniverse::LoadUniverses(&section);
        EXPECT_EQ(*g_UniverseList->GetPool(), *pool.GetPool());
        if (c.kept)
        {
            ASSERT_EQ(pool.GetPool()->size(), 1u);
            auto* universe = static_cast<krUniverse*>(pool.GetPool()->front());
            EXPECT_EQ(universe->GetType(), c.storedType);
            EXPECT_EQ(universe->GetIndex(), 5);
        }
        else
        {
            EXPECT_TRUE(pool.GetPool()->empty());
            // An unknown type is dropped before any group is joined. A universe with just its
            // number out of range joins first and leaves when it is deleted.
            EXPECT_TRUE(services.joined.empty());
        }
        pool.RemoveAll(false, true, false);
    }
}

TEST_F(UniverseTest, SavedUniverseReadsBackWhole)
{
    // Number, type, name, colours, log time and sender count all differ from those of a new
    // universe, so a value lost in saving or loading would come back as its default and fail.
    krUniverse saved(true, 60);
    saved.IDProperty().SetValue(42);
    saved.TypeProperty().SetValue(krUNIVERSE_SACN);
    saved.NameProperty().SetValue("Stage");
    saved.LocationProperty().SetValue("Left");
    saved.UniverseColorProperty().SetValue(wxColour(1, 2, 3));
    saved.ColorProperty().SetValue(wxColour(4, 5, 6));
    saved.SetPosition(30, 40, false);
    saved.ExpectedSendersProperty().SetValue(3);
    wxXmlNode section(wxXML_ELEMENT_NODE, "Universes");
    saved.SaveToXml(&section);

    krUniverse::LoadUniverses(&section);
    ASSERT_EQ(pool.GetPool()->size(), 1u);
    auto* loaded = static_cast<krUniverse*>(pool.GetPool()->front());
    EXPECT_EQ(loaded->GetIndex(), 42);
    EXPECT_EQ(loaded->GetType(), krUNIVERSE_SACN);
    EXPECT_EQ(loaded->GetName(), "Stage");
    EXPECT_EQ(loaded->LocationProperty().GetValue(), "Left");
    EXPECT_EQ(loaded->UniverseColorProperty().GetValue(), wxColour(1, 2, 3));
    EXPECT_EQ(loaded->ColorProperty().GetValue(), wxColour(4, 5, 6));
    EXPECT_EQ(loaded->GetPosition(), wxRealPoint(30, 40));
    EXPECT_TRUE(loaded->IsLoggingEnabled());
    EXPECT_EQ(loaded->GetMinimumLogTime(), 60u);
    EXPECT_EQ(loaded->GetHistorySeconds(), 60u);
    EXPECT_EQ(loaded->ExpectedSendersProperty().GetValue(), 3u);
    // The row is hidden in a new universe, which is Art-Net. Seeing it here shows that loading
    // applied the sACN layout along with the type.
    EXPECT_FALSE(loaded->ExpectedSendersProperty().HasFlag(gxPROP_HIDDEN));
}

// One row of the property list: the label shown, the name used for look-up and filters, and the
// complete flag value.
struct SchemaRow
{
    const char* label;
    const char* name;
    int flags;
};

TEST_F(UniverseTest, PropertiesKeepTheirNamesOrderAndFlags)
{
    // Stored names: the grid, the lists, filters and show files depend on them.
    const SchemaRow schema[] = {
        {"Generic", "Generic", 0},
        {"ID", "GenericUniverseID", 0x41},
        {"Name", "GenericName", 0x40},
        {"Universe Type", "GenericUniverse Type", 0x240},
        {"Location", "GenericLocation", 0x40},
        {"Sender", "GenericSender", 0x53},
        {"Info", "GenericInfo", 0x53},
        {"Description", "GenericDescription", 0x1},
        {"Universe Color", "GenericUniverse Color", 0x200},
        {"Plan view", "Plan view", 0},
        {"Color", "Plan_viewColor", 0},
        {"Position", "Plan_viewPosition", 0},
        {"Universe Logging", "Universe Logging", 0},
        {"Enable Logging", "Universe_LoggingEnable Logging", 0x200},
        {"Minimum Log Time", "Universe_LoggingMinimum Log Time", 0x200},
        {"Muliple Senders", "Muliple Senders", 0x2},
        {"Expected Senders", "Muliple_SendersExpected Senders", 0x2},
    };
    krUniverse universe;
    const gxPropertyList& properties = *universe.GetPropertyList();
    // The loop below indexes schema by the length of the property list, so a different length has
    // to stop the test here.
    ASSERT_EQ(properties.size(), std::size(schema));
    for (size_t i = 0; i < properties.size(); ++i)
    {
        SCOPED_TRACE(schema[i].label);
        EXPECT_EQ(properties[i]->GetLabel(), schema[i].label);
        EXPECT_EQ(properties[i]->GetName(), schema[i].name);
        EXPECT_EQ(properties[i]->GetFlags(), schema[i].flags);
    }

    EXPECT_EQ(universe.GetObjectName(), "Universe");
    EXPECT_EQ(universe.GetPropertyStringByName("GenericDescription"), "Universe");
    EXPECT_EQ(universe.GetPropertyStringByName("GenericName"), "New Universe");
    EXPECT_EQ(universe.GetIndex(), 1);
    EXPECT_EQ(universe.GetType(), krUNIVERSE_ARTNET);
    EXPECT_EQ(universe.SenderProperty().GetValue(), "-");
    EXPECT_EQ(universe.InfoProperty().GetValue(), "-");
    EXPECT_EQ(universe.UniverseColorProperty().GetValue(), wxColour(80, 73, 177));
    EXPECT_EQ(universe.ColorProperty().GetValue(), wxColour(80, 73, 177));
    EXPECT_EQ(universe.ExpectedSendersProperty().GetValue(), 1u);
    EXPECT_TRUE(universe.IsLoggingEnabled());
    EXPECT_EQ(universe.GetMinimumLogTime(), 300u);

    wxXmlNode section(wxXML_ELEMENT_NODE, "Universes");
    universe.SaveToXml(&section);
    wxXmlNode* element = section.GetChildren();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetName(), "Universe");
    // Each category becomes one line: its name, its attributes in order, then child elements in
    // angle brackets. Sender and Info are absent because they are not saved, and Position is the
    // one value stored as a child element.
    std::vector<wxString> layout;
    for (wxXmlNode* category = element->GetChildren(); category; category = category->GetNext())
    {
        wxString line = category->GetName() + ":";
        for (wxXmlAttribute* a = category->GetAttributes(); a; a = a->GetNext())
            line += " " + a->GetName();
        for (wxXmlNode* child = category->GetChildren(); child; child = child->GetNext())
            line += " <" + child->GetName() + ">";
        layout.push_back(line);
    }
    EXPECT_EQ(layout, (std::vector<wxString>{
                          "Generic: ID Name Universe_Type Location Description Universe_Color",
                          "Plan_view: Color <Position>",
                          "Universe_Logging: Enable_Logging Minimum_Log_Time",
                          "Muliple_Senders: Expected_Senders",
                      }));
}

TEST_F(UniverseTest, IsAUniverseByClassAndByFilter)
{
    // Creation by name works only while the class is registered with the wxWidgets class
    // information, and needs a default constructor.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("krUniverse"));
    ASSERT_NE(dynamic_cast<krUniverse*>(made.get()), nullptr);
    EXPECT_EQ(wxString(wxCLASSINFO(krUniverse)->GetBaseClassName1()),
              "gxCanvasObjectWithProperties");

    krUniverse* first = AddUniverse(1, krUNIVERSE_ARTNET, "First");
    krUniverse* second = AddUniverse(2, krUNIVERSE_SACN, "Second");
    // An object of another class in the same pool gives the filter something to leave out.
    pool.PushBack(new krObjectWithPropertiesDV, false, false);
    gxObjectWithPropertiesPool filtered;
    // The filter compares the text of a property, not the class. It works because a universe has
    // "Universe" as its description, and the matches come out in pool order.
    pool.GetFilteredPool(&filtered, "GenericDescription==Universe");
    EXPECT_EQ(filtered, (gxObjectWithPropertiesPool{first, second}));
}

// The packed word and the patch text expected for one pair. A word of 0 means that the pair has
// none.
struct WordCase
{
    int index;
    int type;
    int word;
    const char* patch;
};

TEST_F(UniverseTest, UniverseWordAndPatchCode)
{
    // sACN words are 0x300 plus the number: 1 gives 769. Art-Net words are 0x200 plus the number:
    // 10 gives 522. ShowNet words are 0x100 plus the number less one: 3 gives 258. Art-Net 256
    // would give 768 and enter the sACN span, so it gets 0. The patch text has no such limit and
    // still names that universe, as "a100".
    const WordCase cases[] = {
        {1, krUNIVERSE_SACN, 769, "s1"},
        {12, krUNIVERSE_SACN, 780, "s12"},
        {63999, krUNIVERSE_SACN, 64767, "s63999"},
        {0, krUNIVERSE_ARTNET, 512, "a00"},
        {10, krUNIVERSE_ARTNET, 522, "a0A"},
        {255, krUNIVERSE_ARTNET, 767, "aFF"},
        {256, krUNIVERSE_ARTNET, 0, "a100"},
        {300, krUNIVERSE_ARTNET, 0, "a12C"},
        {1, krUNIVERSE_SHOWNET, 256, "n1"},
        {3, krUNIVERSE_SHOWNET, 258, "n3"},
        {128, krUNIVERSE_SHOWNET, 383, "n128"},
        {5, 3, 0, ""},
        // The word ends with its 16 bits and with its type's span: sACN beyond 0xFFFF used to
        // overflow (0x300 + INT_MAX) and ShowNet from 257 on ran into the Art-Net words.
        {64767, krUNIVERSE_SACN, 0xFFFF, "s64767"},
        {64768, krUNIVERSE_SACN, 0, "s64768"},
        {INT_MAX, krUNIVERSE_SACN, 0, "s2147483647"},
        {256, krUNIVERSE_SHOWNET, 0x1FF, "n256"},
        {257, krUNIVERSE_SHOWNET, 0, "n257"},
        {INT_MAX, krUNIVERSE_SHOWNET, 0, "n2147483647"},
    };
    // Word and patch text must not depend on the notation setting. Art-Net patch text is
    // hexadecimal in both passes, unlike the universe's name.
    for (bool hex : {true, false})
    {
        g_ArtNetHex = hex;
        for (const WordCase& c : cases)
        {
            SCOPED_TRACE(wxString::Format("index %d type %d hex %d", c.index, c.type, hex));
            EXPECT_EQ(krUniverse::GetZYRPacketUniverseID(c.index, c.type), c.word);
            krUniverse universe;
            // The property keeps numbers outside the type's range, so the member functions meet
            // the same extreme values as the static one.
            universe.IDProperty().SetValue(static_cast<unsigned int>(c.index));
            universe.TypeProperty().SetValue(c.type);
            EXPECT_EQ(universe.GetZYRPacketUniverseID(), c.word);
            EXPECT_EQ(universe.GetPatchString(), c.patch);
        }
    }
    // A negative number and the type for no universe also give 0. They are tested on the static
    // function alone, since the number property is unsigned.
    EXPECT_EQ(krUniverse::GetZYRPacketUniverseID(-1, krUNIVERSE_SACN), 0);
    EXPECT_EQ(krUniverse::GetZYRPacketUniverseID(5, krUNIVERSE_NONE), 0);
}
} // namespace
