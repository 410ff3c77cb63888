/*
 * Tests the fixture object as a whole: its properties and texts, the status it draws from its
 * parameters, copying, and its links to universes, network items and RDM devices. Most tests build
 * a fixture with AddFixture, act on it and read its properties back. Links point both ways, so
 * several tests remove one side and check that the other no longer refers to it. The observers,
 * devices and logs used here are locals of a test, so the fixture has to be rid of them before the
 * test ends.
 */
#include "FixtureTestSupport.h"

#include "EventRecorder.h"
#include "KorvidObjects/krFixtureRdm.h"
#include "KorvidObjects/krNetworkItem.h"
#include "Object/gxEvents.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"

#include <algorithm>

using namespace krTest;

namespace
{
class krFixtureTest : public FixtureShow
{
protected:
    void TearDown() override
    {
        // The setting is global and the property test ends with it set to true. Putting it back
        // here also covers a test that an assertion ends early.
        g_SaveRDMMatch = false;
        FixtureShow::TearDown();
    }
};

// The place of a row in the array is the place the property must have in the list.
struct PropertyRow
{
    const char* name;
    int flags;
};

TEST_F(krFixtureTest, PropertiesInTheirOrderWithTheirFlags)
{
    for (const bool saved : {false, true})
    {
        SCOPED_TRACE(saved ? "RDM matches saved" : "RDM matches not saved");
        // Set before the fixture is built, so that its constructor already sees the setting.
        g_SaveRDMMatch = saved;
        krFixture fixture;
        // Only the RDM UID row depends on the setting: 0x53 has the bit 0x10, which 0x43 lacks.
        const PropertyRow rows[] = {
            {"GenericID", 0x840},          {"GenericName", 0x40},
            {"GenericLocation", 0x40},     {"GenericNote", 0x240},
            {"GenericInfo", 0x40},         {"GenericDescription", 0x1},
            {"GenericManufacturer", 0x41}, {"GenericType", 0x41},
            {"GenericMode", 0x41},         {"GenericRDM UID", saved ? 0x43 : 0x53},
            {"GenericPartner", 0x3},       {"GenericMVR UID", 0x3},
            {"GenericStatus", 0x51},       {"Plan_viewColor", 0},
            {"Plan_viewPosition", 0},      {"Patch_InformationPatch", 0x240},
        };
        std::vector<wxString> names;
        gxPropertyList properties;
        fixture.GetPropertyList(&properties);
        // Category headings stand in the same list as the properties and are left out, as the rows
        // have no entry for them.
        for (gxProperty* property : properties)
            if (!property->IsCategory())
                names.push_back(property->GetName());
        // A different count has to stop the test here, because the loop below uses one index for
        // both lists and could read past the end of rows.
        ASSERT_EQ(names.size(), std::size(rows));
        for (size_t i = 0; i < names.size(); ++i)
        {
            EXPECT_EQ(names[i], rows[i].name);
            EXPECT_EQ(fixture.FindPropertyByName(rows[i].name)->GetFlags(), rows[i].flags)
                << rows[i].name;
        }
        EXPECT_EQ(fixture.IDProperty().GetMin(), 1u);
        EXPECT_EQ(fixture.IDProperty().GetMax(), 100000u);
        EXPECT_EQ(fixture.GetObjectName(), "Fixture");
        EXPECT_STREQ(fixture.GetClassInfo()->GetClassName(), L"krFixture");
        EXPECT_EQ(fixture.PatchInformation().GetValueString(), "Unpatched");
        EXPECT_EQ(fixture.PatchInformation().GetPatchItem(0), "All");
    }
}

// The largest layer over the parameters wins, so a locked parameter outranks a controlled one
// in the fixture's Status although the parameter itself would send the take-over value.
TEST_F(krFixtureTest, StatusIsTheLargestLayerAndIsAnnouncedOnce)
{
    krFixture& fixture = AddFixture(1, "1.1");
    EventRecorder events;
    fixture.AddReference(&events);
    const krFixtureParameterList& parameters = fixture.GetParameters();
    // Lock takes hold only with a received value. Without this status parameter 0 would set no
    // layer, and the first result would be the take-over of parameter 1.
    krUniverse::FindUniverse(1, krUNIVERSE_SACN)->SetStatus(krUNIVERSE_STATUS_OK);
    parameters[0]->Lock();
    parameters[1]->SetTakeOverValue(5, 0);
    EXPECT_EQ(fixture.UpdateStatus(), krLAYER_LOCK);
    EXPECT_EQ(fixture.StatusProperty().GetColumnString(), "Locked");
    parameters[2]->SetTestValue(5, 0);
    parameters[3]->SetMacroValue(5);
    EXPECT_EQ(fixture.UpdateStatus(), krLAYER_MACRO);
    EXPECT_EQ(fixture.StatusProperty().GetColumnString(), "Running Macro");
    for (const auto& parameter : parameters)
        parameter->Release(-1, 0);
    EXPECT_EQ(fixture.UpdateStatus(), 0);
    // The second call finds the status unchanged and must stay silent. The changes to locked,
    // macro and idle make the three events counted below.
    EXPECT_EQ(fixture.UpdateStatus(), 0);
    EXPECT_EQ(fixture.StatusProperty().GetColumnString(), "Idle");
    EXPECT_EQ(std::count_if(events.events.begin(), events.events.end(),
                            [](const EventRecorder::Record& record) {
                                return record.type == gxEVT_OBJECT_STATUS_CHANGED;
                            }),
              3);
    // The recorder dies with this test while the fixture stays in the pool, so the reference has
    // to be taken back by hand.
    fixture.RemoveReference(&events);
}

TEST_F(krFixtureTest, CopiesTakeTheTypeAndANumberedIDButNoPatch)
{
    krFixture& source = AddFixture(7, "1.1", "Bar", "Split");
    source.NameProperty().SetValue("Wash");
    source.LocationProperty().SetValue("Truss 1");
    // With a base of 0 the copy counts on from the source's ID, 7 + 1 = 8. A base other than 0
    // takes the place of that ID, 100 + 3 = 103.
    const struct
    {
        int offset;
        unsigned int base;
        unsigned int id;
    } cases[] = {{1, 0, 8}, {3, 100, 103}};
    for (const auto& c : cases)
    {
        krFixture copy;
        copy.CopyFromFixture(&source, nullptr, c.offset, c.base);
        EXPECT_EQ(copy.IDProperty().GetValue(), c.id);
        EXPECT_EQ(copy.IDProperty().GetFlags(), source.IDProperty().GetFlags());
        EXPECT_EQ(copy.GetLibFixture(), source.GetLibFixture());
        EXPECT_EQ(copy.NameProperty().GetValue(), "Wash");
        EXPECT_EQ(copy.LocationProperty().GetValue(), "Truss 1");
        EXPECT_EQ(copy.TypeProperty().GetValue(), "Bar");
        // The Split mode has three patch parts. The copy gets all three, each unpatched, although
        // the source holds address 1.1.
        EXPECT_EQ(copy.PatchInformation().GetValueString(), "Unpatched | Unpatched | Unpatched");
        EXPECT_EQ(copy.GetParameters().size(), source.GetParameters().size());
    }
}

TEST_F(krFixtureTest, TextsOfTheTreeAndThePrintOut)
{
    krFixture& fixture = AddFixture(5, "1.1");
    fixture.NameProperty().SetValue("Wash");
    EXPECT_EQ(fixture.GetTreeName(), "#5 - Wash");

    // The print-out is HTML: texts that hold its marks are escaped (they were once inserted as
    // they are, which broke the table).
    fixture.LocationProperty().SetValue("Truss <1> & 2");
    fixture.NoteProperty().SetValue("a<b");
    // The cells stand in the order of the header checked below, and the patch cell spells out 1.1
    // with the type of the universe. A column added to one of the two texts has to be added to the
    // other.
    EXPECT_EQ(fixture.GetPrintText(),
              "<tr><td>5</td><td>Wash</td><td>Test</td><td>Wash</td><td>Basic</td>"
              "<td>1 sACN.1</td><td>Truss &lt;1&gt; &amp; 2</td><td>a&lt;b</td></tr>\n");
    EXPECT_EQ(fixture.GetPrintHeader(),
              "<b>Fixtures</b>\n<p align=\"center\">\n<table width=\"100%\">\n"
              "<tr><td><b>ID</b></td><td><b>Name</b></td><td><b>Manufacturer</b></td>"
              "<td><b>Type</b></td><td><b>Mode</b></td><td><b>Patch</b></td>"
              "<td><b>Location</b></td><td><b>Note</b></td></tr>\n");
    EXPECT_EQ(fixture.GetPrintFooter(), "</table></p>\n\n<hr/>\n");
    // The order of the keys counts: objects are sorted by their kind first and by ID within a
    // kind.
    const wxArrayString keys = fixture.GetPrintSortProperties();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], "GenericDescription");
    EXPECT_EQ(keys[1], "GenericID");
}

TEST_F(krFixtureTest, HybridPartnersPairBothWaysAndClearFromEitherSide)
{
    for (const bool deleteItem : {false, true})
    {
        SCOPED_TRACE(deleteItem ? "the item goes" : "the fixture goes");
        auto& item = AddNode<krNetworkItem>(9, "Node");
        item.IPAddressProperty().SetValue("10.0.0.5");
        krFixture& fixture = AddFixture(1);
        // The pair is made with a call on each side, and the removal of either one must clear the
        // pointer that the other holds.
        fixture.SetHybridPartner(&item);
        item.SetHybridPartner(&fixture);
        EXPECT_EQ(fixture.PartnerProperty().GetValue(), "IP: 10.0.0.5, Node");
        // While paired the property is read-only but shown; the hidden flag comes back once the
        // partner is gone.
        EXPECT_EQ(fixture.PartnerProperty().GetFlags(), gxPROP_READONLY);
        EXPECT_EQ(item.GetHybridPartner(), &fixture);

        if (deleteItem)
        {
            // From here on the item must not be used any more, so only the fixture's side is
            // checked.
            pool.Remove(&item, false, true, true);
            EXPECT_EQ(fixture.GetHybridPartner(), nullptr);
            EXPECT_EQ(fixture.PartnerProperty().GetValue(), "");
            EXPECT_EQ(fixture.PartnerProperty().GetFlags(), gxPROP_READONLY | gxPROP_HIDDEN);
            RemoveFixtures();
        }
        else
        {
            RemoveFixtures();
            EXPECT_EQ(item.GetHybridPartner(), nullptr);
            // Both branches end with neither object in the pool, so the second round can add the
            // same IDs again.
            pool.Remove(&item, false, true, true);
        }
    }
}

TEST_F(krFixtureTest, APartnerThatIsNoNetworkItemIsIgnored)
{
    krFixture& fixture = AddFixture(1);
    krFixture& other = AddFixture(2);
    // The setter accepts a fixture as an argument, but only a network item can be a partner, so
    // nothing is stored and the text stays empty.
    fixture.SetHybridPartner(&other);
    EXPECT_EQ(fixture.GetHybridPartner(), nullptr);
    EXPECT_EQ(fixture.PartnerProperty().GetValue(), "");
}

// A device double for the fixtures' RDM matching.
class RdmDevice : public gxObjectWithProperties, public krFixtureRdmDevice
{
public:
    explicit RdmDevice(unsigned long long uid) : m_uid(uid) {}

    unsigned long long GetRdmUid() const override { return m_uid; }
    bool IsOnline() const override { return online; }
    bool HasReadAllInformation() const override { return informationRead; }
    void SetFixtureMatchMark() override { marked = true; }
    // Completes the match from the device's side: it keeps the fixture, then writes itself and the
    // UID text without the star back to it. Tests can thus follow the pair from both ends.
    void MatchWithFixture(krFixture* fixture, bool, bool, bool) override
    {
        matched = fixture;
        fixture->SetMatchedRdmDevice(this);
        fixture->SetRdmUidText("0102-03040506");
    }
    // Counts the calls, so that a test can tell one removal from two.
    void RemoveMatchInfo(bool) override { ++removed; }
    void ForgetMatchedFixture() override { matched = nullptr; }

    bool online = true;
    bool informationRead = true;
    // Stays true once set, so it tells only that a mark has come at some time.
    bool marked = false;
    krFixture* matched = nullptr;
    int removed = 0;

private:
    unsigned long long m_uid;
};

TEST_F(krFixtureTest, AnUnmarkedUIDIsMatchedWithItsDeviceAndALostDeviceMarksIt)
{
    krFixture& fixture = AddFixture(1, "1.1");
    // Text and number hold the same UID, written as 0102 and 03040506. The star at the end marks a
    // UID that has no matched device at present.
    fixture.SetRdmUidText("0102-03040506*");
    fixture.SetRdmUid(0x010203040506);
    RdmDevice other(0x0102030405FF);
    RdmDevice pending(0x010203040506);
    pending.informationRead = false;
    gxObjectWithPropertiesPool devices = {&other, &pending};

    // On this pass the device with the right UID has not read its information yet. It is marked
    // like the other one, but a match has to wait.
    fixture.UpdateRDMMatch(&devices);
    EXPECT_TRUE(other.marked && pending.marked);
    EXPECT_EQ(pending.matched, nullptr);

    pending.informationRead = true;
    fixture.UpdateRDMMatch(&devices);
    EXPECT_EQ(pending.matched, &fixture);
    EXPECT_EQ(fixture.RdmUidProperty().GetValue(), "0102-03040506");

    // Losing the device clears the pointers on both sides and brings the star back. The UID number
    // stays, so a later pass still has something to match by. It also leaves the fixture without a
    // pointer to this local device when the show is torn down.
    pending.online = false;
    fixture.UpdateRDMMatch(&devices);
    EXPECT_EQ(fixture.RdmUidProperty().GetValue(), "0102-03040506*");
    EXPECT_EQ(fixture.GetMatchedRdmDevice(), nullptr);
    EXPECT_EQ(pending.matched, nullptr);
    EXPECT_EQ(fixture.GetRdmUid(), 0x010203040506u);
}

TEST_F(krFixtureTest, ADeletedFixtureRemovesItsRdmMatch)
{
    RdmDevice device(1);
    krFixture& fixture = AddFixture(1);
    // The link is set directly and not by a matching pass, so the one call counted comes from the
    // deletion alone.
    fixture.SetMatchedRdmDevice(&device);
    RemoveFixtures();
    EXPECT_EQ(device.removed, 1);
}

TEST_F(krFixtureTest, ANoteGoesToTheNotesLog)
{
    struct NoteLog : krFixtureNoteLog
    {
        void UpdateNote(krFixture* fixture) override { notes.push_back(fixture); }
        std::vector<krFixture*> notes;
    } log;
    // The setter returns the log that was in place, which is put back below because this one is a
    // local.
    krFixtureNoteLog* before = krSetFixtureNoteLog(&log);
    krFixture& fixture = AddFixture(1);
    fixture.NoteProperty().SetValue("");
    // SetValue is followed by a report made by hand. The empty note must not reach the log, so
    // only the second report gives an entry.
    fixture.PropertyChanged("GenericNote");
    fixture.NoteProperty().SetValue("Lamp hours high");
    fixture.PropertyChanged("GenericNote");
    krSetFixtureNoteLog(before);
    EXPECT_EQ(log.notes, std::vector<krFixture*>{&fixture});
}

// Universes and fixtures may go in either order, and with the library's definitions, as
// clearing a show does; the sanitizer watches every step.
TEST_F(krFixtureTest, UniversesAndFixturesGoInEitherOrder)
{
    for (const bool universeFirst : {true, false})
    {
        SCOPED_TRACE(universeFirst ? "universe first" : "fixture first");
        krUniverse* first = AddUniverse(1, krUNIVERSE_SACN, "One");
        krFixture& fixture = AddFixture(1, "1.1,2.1", "Bar", "Split");
        fixture.GetParameters()[0]->SetTakeOverValue(10, 0);
        EXPECT_EQ(fixture.GetSubscribedUniverses().size(), 2u);
        if (universeFirst)
        {
            pool.Remove(first, false, true, true);
            EXPECT_EQ(fixture.GetSubscribedUniverses().size(), 1u);
            EXPECT_EQ(fixture.GetParameters()[0]->GetUniverse(), nullptr);
            // The parameter has no universe by now, so this call must cope with having no channel
            // to write to.
            fixture.GetParameters()[0]->SetTakeOverValue(20, 0);
            RemoveFixtures();
        }
        else
        {
            RemoveFixtures();
            EXPECT_FALSE(first->IsControlled());
            // The fixture must also have left the list of subscribers, or the universe would keep
            // a pointer to a fixture that is gone.
            EXPECT_EQ(first->GetSubscribers()->GetPool()->size(), 0u);
            pool.Remove(first, false, true, true);
        }
        // Takes the library's definitions along as well, so the second round starts with an empty
        // pool and builds its own.
        pool.RemoveAll(false, true, false);
    }
}
} // namespace
