/*
 * Plays scripted changes on a pool of universes and checks that the look-up by number and type
 * gives the universe that a walk of the list in its order finds first. Each table entry holds
 * steps and the answers expected after them; the parameterised test runs the steps on a new
 * fixture, probes those answers, then compares the numbers 0 to 9 under both types with the walk.
 * Two further tests use the index directly, for a list filled beforehand and for a list with one
 * object in it twice.
 */
#include "UniverseTestSupport.h"

#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseIndex.h"
#include "Object/gxUndoController.h"

#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr int kArtNet = krUNIVERSE_ARTNET;
constexpr int kAcn = krUNIVERSE_SACN;

// The universe a walk of the list in its order finds under the published pair: what the
// look-up has to answer.
krUniverse* FirstListed(int index, int type)
{
    // Compared with the key the universe has published, not with its current properties, so a
    // number set without a notice is still found under the old one.
    const uint64_t key = krUniverseIndex::MakeKey(index, type);
    for (gxObjectWithProperties* object : *g_UniverseList->GetPool())
    {
        auto* universe = dynamic_cast<krUniverse*>(object);
        if (universe && universe->GetLookupKey() == key)
            return universe;
    }
    return nullptr;
}

// Declared ahead because IndexCase names the fixture in its steps, while the fixture needs
// IndexCase as its parameter type.
class UniverseIndexShow;

// Serves two ways: as an expected answer after the steps, and in AddInBulk as the description of a
// universe to add.
struct Probe
{
    int index;
    int type;
    // The name of the universe found; null for none.
    const char* found;
};

struct IndexCase
{
    // Also the source of the test's name, so two names must still differ once their spaces and
    // punctuation have become underscores.
    const char* name;
    std::function<void(UniverseIndexShow&)> steps;
    std::vector<Probe> probes;
};

class UniverseIndexShow : public krTest::UniverseShow, public testing::WithParamInterface<IndexCase>
{
public:
    krUniverse* Add(int index, int type, const char* name)
    {
        return AddUniverse(index, type, name);
    }

    // Names identify universes within a case and must be unique there, as the first match in pool
    // order wins. A name not in the pool records a test failure and gives null.
    krUniverse* Named(const wxString& name)
    {
        for (gxObjectWithProperties* object : *pool.GetPool())
        {
            auto* universe = dynamic_cast<krUniverse*>(object);
            if (universe && universe->GetName() == name)
                return universe;
        }
        ADD_FAILURE() << "no universe " << name;
        return nullptr;
    }

    // Deleted by a removal with notice, as the user deletes it.
    void Delete(const char* name) { pool.Remove(Named(name), true, false, true); }

    // Deleted by a removal without notice: only its destructor takes it out of the list.
    void DeleteQuietly(const char* name) { pool.Remove(Named(name), false, false, true); }

    // A number set as a show file or undo sets it, published by the change notice.
    void Renumber(const char* name, unsigned int index)
    {
        krUniverse* universe = Named(name);
        universe->IDProperty().SetValue(index);
        // SetValue alone leaves the look-up on the old number; this notice is what moves the
        // universe to the new one.
        universe->Notify(gxEVT_OBJECT_CHANGED);
    }

    // A grid edit of the type.
    void Retype(const char* name, int type)
    {
        krUniverse* universe = Named(name);
        universe->TypeProperty().SetValue(type);
        // The type takes another path than the number: the universe is told which property was
        // edited, and no change notice is sent from here.
        universe->PropertyChanged(universe->TypeProperty().GetName());
    }

    // A type edit and its undo.
    void RetypeAndUndo(const char* name, int type)
    {
        gxUndoController undo;
        krUniverse* universe = Named(name);
        universe->SetUndoController(&undo);
        undo.AddNewUndoMark();
        gxEnumProperty& property = universe->TypeProperty();
        // The undo state has to be taken before Retype, while the property still has the old type
        // to go back to.
        undo.AddUndoProperty(&property, property.GetPropertyUndoStruct());
        Retype(name, type);
        undo.Undo();
        // The controller is local, so the universe must let go of it before it is destroyed at the
        // end of this method.
        universe->SetUndoController(nullptr);
    }

    // The show saved, emptied and read back: the loader lists the universes in file order.
    void SaveAndLoad()
    {
        wxXmlNode section(wxXML_ELEMENT_NODE, "Universes");
        // Each object saved goes before those saved earlier.
        const gxObjectWithPropertiesPool& objects = *pool.GetPool();
        // Walking backwards cancels that reversal: A, B, C are saved as C, B, A and stand in the
        // section as A, B, C. With 7 used by both A and C, A is therefore still the first after
        // loading.
        for (auto object = objects.rbegin(); object != objects.rend(); ++object)
            (*object)->SaveToXml(&section);
        // Emptied only after saving and before loading, so that the names and pairs found
        // afterwards belong to the loaded universes alone.
        pool.RemoveAll(false, true, false);
        krUniverse::LoadUniverses(&section);
    }

    // Objects added while the pool changes in bulk are listed when the bulk change ends.
    void AddInBulk(const std::vector<Probe>& universes)
    {
        pool.GeneratePoolMultiChangeEvent();
        // Here the found field is the name to give, so it must not be null.
        for (const Probe& universe : universes)
            Add(universe.index, universe.type, universe.found);
        pool.GeneratePoolMultiChangeEndEvent(false);
    }

    // Acts on the list, not on the pool; the look-up must then find nothing until a universe is
    // added again.
    void ClearList() { g_UniverseList->Clear(); }
    void EmptyPool() { pool.RemoveAll(false, true, false); }
};

const IndexCase kCases[] = {
    {"appended universes",
     [](UniverseIndexShow& show) {
         show.Add(1, kArtNet, "A");
         show.Add(2, kArtNet, "B");
         show.Add(1, kAcn, "C");
     },
     {{1, kArtNet, "A"}, {2, kArtNet, "B"}, {1, kAcn, "C"}, {2, kAcn, nullptr}}},
    {"a later duplicate stays behind the first",
     [](UniverseIndexShow& show) {
         show.Add(1, kArtNet, "A");
         show.Add(1, kArtNet, "B");
     },
     {{1, kArtNet, "A"}}},
    {"the first of several duplicates deleted: the next in list order",
     [](UniverseIndexShow& show) {
         show.Add(1, kArtNet, "A");
         show.Add(2, kArtNet, "B");
         show.Add(1, kArtNet, "C");
         show.Add(1, kArtNet, "D");
         // Leaves B, C, D in the list, so the pair passes to C. B, with another number, sits
         // between them and must not be disturbed.
         show.Delete("A");
     },
     {{1, kArtNet, "C"}, {2, kArtNet, "B"}}},
    {"a later duplicate deleted without notice",
     [](UniverseIndexShow& show) {
         show.Add(1, kArtNet, "A");
         show.Add(1, kArtNet, "B");
         show.DeleteQuietly("B");
     },
     {{1, kArtNet, "A"}}},
    {"the last of a pair deleted",
     [](UniverseIndexShow& show) {
         show.Add(1, kArtNet, "A");
         show.Add(2, kArtNet, "B");
         show.DeleteQuietly("A");
         show.Delete("B");
     },
     {{1, kArtNet, nullptr}, {2, kArtNet, nullptr}}},
    {"a new number",
     [](UniverseIndexShow& show) {
         show.Add(1, kArtNet, "A");
         show.Renumber("A", 3);
     },
     {{1, kArtNet, nullptr}, {3, kArtNet, "A"}}},
    {"a new number that an earlier universe has",
     [](UniverseIndexShow& show) {
         show.Add(3, kArtNet, "A");
         show.Add(1, kArtNet, "B");
         show.Renumber("B", 3);
     },
     {{3, kArtNet, "A"}, {1, kArtNet, nullptr}}},
    {"a new number that a later universe has",
     [](UniverseIndexShow& show) {
         show.Add(1, kArtNet, "A");
         show.Add(3, kArtNet, "B");
         // A stands before B in the list, so it takes over number 3 although B had it first: list
         // order decides, not the order in which the number was taken.
         show.Renumber("A", 3);
     },
     {{3, kArtNet, "A"}, {1, kArtNet, nullptr}}},
    {"the first of duplicates leaves by a new number",
     [](UniverseIndexShow& show) {
         show.Add(1, kArtNet, "A");
         show.Add(1, kArtNet, "B");
         show.Add(1, kArtNet, "C");
         show.Renumber("A", 2);
     },
     {{1, kArtNet, "B"}, {2, kArtNet, "A"}}},
    {"a number set but not yet published",
     [](UniverseIndexShow& show) {
         show.Add(1, kArtNet, "A");
         show.Named("A")->IDProperty().SetValue(2);
     },
     {{1, kArtNet, "A"}, {2, kArtNet, nullptr}}},
    {"a new type",
     [](UniverseIndexShow& show) {
         show.Add(5, kArtNet, "A");
         show.Retype("A", kAcn);
     },
     {{5, kArtNet, nullptr}, {5, kAcn, "A"}}},
    {"a new type leaves its duplicate behind and joins an existing pair",
     [](UniverseIndexShow& show) {
         show.Add(5, kArtNet, "A");
         show.Add(5, kArtNet, "B");
         show.Add(5, kAcn, "C");
         // One edit changes two answers: Art-Net 5 passes from A to B, and sACN 5 passes from C to
         // A, because A is listed before C.
         show.Retype("A", kAcn);
     },
     {{5, kArtNet, "B"}, {5, kAcn, "A"}}},
    {"a type edit undone",
     [](UniverseIndexShow& show) {
         show.Add(5, kAcn, "A");
         show.Add(5, kArtNet, "B");
         // While B has the sACN type it stands behind A; the undo must bring it back under Art-Net
         // without touching A's entry.
         show.RetypeAndUndo("B", kAcn);
     },
     {{5, kArtNet, "B"}, {5, kAcn, "A"}}},
    {"the list cleared with the show",
     [](UniverseIndexShow& show) {
         show.Add(1, kArtNet, "A");
         show.Add(2, kArtNet, "B");
         show.ClearList();
     },
     {{1, kArtNet, nullptr}, {2, kArtNet, nullptr}}},
    {"a universe added after the clearing",
     [](UniverseIndexShow& show) {
         show.Add(1, kArtNet, "A");
         show.ClearList();
         show.Add(1, kArtNet, "B");
     },
     {{1, kArtNet, "B"}}},
    {"the pool emptied",
     [](UniverseIndexShow& show) {
         show.Add(1, kArtNet, "A");
         show.Add(1, kArtNet, "B");
         show.EmptyPool();
     },
     {{1, kArtNet, nullptr}}},
    {"a show file with a pair twice",
     [](UniverseIndexShow& show) {
         show.Add(7, kAcn, "A");
         show.Add(8, kAcn, "B");
         show.Add(7, kAcn, "C");
         show.SaveAndLoad();
     },
     {{7, kAcn, "A"}, {8, kAcn, "B"}}},
    {"universes added in a bulk change",
     [](UniverseIndexShow& show) {
         show.Add(4, kArtNet, "A");
         show.AddInBulk({{4, kArtNet, "B"}, {6, kArtNet, "C"}});
         // With A gone, B can be found only if the bulk change entered it as a duplicate behind A.
         show.Delete("A");
     },
     {{4, kArtNet, "B"}, {6, kArtNet, "C"}}},
};

TEST_P(UniverseIndexShow, LookUpAgreesWithTheListOrder)
{
    GetParam().steps(*this);
    for (const Probe& probe : GetParam().probes)
    {
        SCOPED_TRACE(testing::Message() << probe.index << " of type " << probe.type);
        krUniverse* found = krUniverse::FindUniverse(probe.index, probe.type);
        if (probe.found)
            EXPECT_EQ(found, Named(probe.found));
        else
            EXPECT_EQ(found, nullptr);
    }
    // Every pair the cases use, against the walk of the list.
    for (int type : {kAcn, kArtNet})
    {
        // The cases use the numbers 1 to 8, so the range also covers 0 and 9, which must be found
        // by neither way.
        for (int index = 0; index < 10; ++index)
        {
            SCOPED_TRACE(testing::Message() << index << " of type " << type);
            EXPECT_EQ(krUniverse::FindUniverse(index, type), FirstListed(index, type));
            // Taken after FindUniverse has returned, as only the Locked variant is called with the
            // mutex held. It is released at the end of each pass, before the next FindUniverse.
            wxMutexLocker lock(g_UniverseList->GetMutex());
            EXPECT_EQ(krUniverse::FindUniverseLocked(index, type), FirstListed(index, type));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, UniverseIndexShow, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<IndexCase>& info) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores here, so "a
                             // new type" becomes a_new_type. The cast keeps isalnum defined for
                             // characters with a negative value.
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

using UniverseIndexTest = krTest::UniverseShow;

// A list that had universes before anything looked them up: the index is made from it.
TEST_F(UniverseIndexTest, AnIndexMadeForAFilledListAgreesWithIt)
{
    AddUniverse(2, kArtNet, "A");
    AddUniverse(2, kArtNet, "B");
    AddUniverse(3, kAcn, "C");
    // A second list over the same pool, filled before its index is first asked for.
    krSingleTypeList later("Universe", &pool);
    later.ReCreateList();
    // The checks below take the pool's front and back for the list's, which holds only if both
    // have the same order.
    ASSERT_EQ(*later.GetPool(), *pool.GetPool());

    wxMutexLocker lock(later.GetMutex());
    krUniverseIndex& index = krUniverseIndex::Of(later);
    // Asking again must give the same index, not build another one.
    EXPECT_EQ(&krUniverseIndex::Of(later), &index);
    // A and B share this key; the front of the pool is A, the earlier of the two.
    EXPECT_EQ(index.Find(krUniverseIndex::MakeKey(2, kArtNet)), pool.GetPool()->front());
    EXPECT_EQ(index.Find(krUniverseIndex::MakeKey(3, kAcn)), pool.GetPool()->back());
    EXPECT_EQ(index.Find(krUniverseIndex::MakeKey(3, kArtNet)), nullptr);
    EXPECT_TRUE(index.Holds(static_cast<krUniverse*>(pool.GetPool()->back())));
}

// The same universe twice in the list (a pool that allows duplicates): the look-up follows the
// list entry by entry.
TEST_F(UniverseIndexTest, AUniverseListedTwiceCountsEachEntry)
{
    krUniverse* first = AddUniverse(1, kArtNet, "A");
    krUniverse* second = AddUniverse(1, kArtNet, "B");
    ASSERT_TRUE(pool.PushBack(first, false, true));
    // The list now reads A, B, A, with the first universe both before and after the second.
    g_UniverseList->ReCreateList();
    EXPECT_EQ(krUniverse::FindUniverse(1, kArtNet), first);

    // Takes out only the earliest entry: A, B, A becomes B, A, and the answer passes to B although
    // A is still listed.
    g_UniverseList->ForgetObject(first);
    EXPECT_EQ(*g_UniverseList->GetPool(), (gxObjectWithPropertiesPool{second, first}));
    EXPECT_EQ(krUniverse::FindUniverse(1, kArtNet), second);
    g_UniverseList->ForgetObject(second);
    EXPECT_EQ(krUniverse::FindUniverse(1, kArtNet), first);

    pool.Remove(first, false, true, false);
    krUniverse unlisted;
    wxMutexLocker lock(g_UniverseList->GetMutex());
    krUniverseIndex& index = krUniverseIndex::Of(*g_UniverseList);
    // The list still has one entry for this universe, while the only entry of the second was
    // forgotten above.
    EXPECT_TRUE(index.Holds(first));
    EXPECT_FALSE(index.Holds(second));
    EXPECT_FALSE(index.Holds(&unlisted));
    // A universe that was never listed has no entry to move, so a key change for it reports false.
    EXPECT_FALSE(index.KeyChanged(&unlisted));
}
} // namespace
