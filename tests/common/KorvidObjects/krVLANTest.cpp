// VLAN objects: their rows, loading, the switches that follow them, and the subscribers they
// keep.
#include "EventRecorder.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krVLAN.h"
#include "KorvidObjects/krVLANSubscription.h"
#include "KorvidObjects/krVLANSwitch.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"

#include <gtest/gtest.h>

#include <wx/dataview.h>
#include <wx/listctrl.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A switch with two ports, of the given family and Item Type.
class SwitchDouble : public gxObjectWithProperties, public krVLANSwitch
{
public:
    // The item type goes into a property row, not a plain member, because loading picks its
    // switches by the text of the "Item Type" row. The rows are members registered by address, so
    // they live exactly as long as the switch.
    SwitchDouble(krZyrSwitchFamily family, const wxString& itemType,
                 const std::array<unsigned int, 2>& portNumbers)
        : m_family(family), m_portNumbers(portNumbers)
    {
        m_generic.Init(this, "Generic");
        // wxPG_LABEL makes the label serve as the property's name too, so changing the label
        // changes what a lookup by name finds.
        m_itemType.Init(this, "Item Type", wxPG_LABEL, gxPROP_READONLY | gxPROP_COLUMN, itemType);
        AddProperty(&m_generic);
        AddProperty(&m_itemType);
    }

    krZyrSwitchFamily GetSwitchFamily() const override { return m_family; }
    // This pointer is what a VLAN lists among its subscribers, so tests can compare subscriber
    // entries directly with the SwitchDouble.
    gxObjectWithProperties* GetSwitchObject() override { return this; }
    // Pairs the current number of a port with its subscription. The list is built anew on each
    // call, so a number changed by SetPortNumber is seen the next time VLANs are offered. The
    // pointers lead into m_ports and are valid no longer than the switch.
    std::vector<krVLANSwitchPort> GetVLANPorts() override
    {
        return {{m_portNumbers[0], &m_ports[0]}, {m_portNumbers[1], &m_ports[1]}};
    }

    const wxString& GetItemType() const { return m_itemType.GetValue(); }
    // A bad index throws from at(); a negative one turns into a huge size_t and throws as well.
    krVLANSubscription& Port(int index) { return m_ports.at(static_cast<size_t>(index)); }
    krVLAN* Follows(int index) { return Port(index).GetVLAN(); }
    // Changes the number alone. The port goes on following its old VLAN until SetVLANs or a
    // similar call matches the numbers again.
    void SetPortNumber(int index, unsigned int number)
    {
        m_portNumbers.at(static_cast<size_t>(index)) = number;
    }

private:
    gxCategoryProperty m_generic;
    gxStringProperty m_itemType;
    krZyrSwitchFamily m_family;
    std::array<unsigned int, 2> m_portNumbers;
    // Members, as real ports are: destroyed before the switch's base.
    std::array<krVLANSubscription, 2> m_ports;
};

// Saved VLANs' elements, as a show file holds them.
const std::string kStageElement =
    R"xml(<VLAN><Generic VLAN="20" Name="Stage" Description="VLAN" Color="(255,128,0)"/></VLAN>)xml";
// Its number is lower than that of kStageElement, so loading Stage before Light tells document
// order (20, 7) from order by number (7, 20).
const std::string kLightElement =
    R"xml(<VLAN><Generic VLAN="7" Name="Light" Description="VLAN" Color="(0,0,255)"/></VLAN>)xml";

// The VLANs in g_Pool, in pool order.
std::vector<krVLAN*> PoolVLANs(gxPool& pool)
{
    // The pool holds switches as well as VLANs; dynamic_cast gives null for those, and they are
    // left out.
    std::vector<krVLAN*> vlans;
    for (gxObjectWithProperties* object : *pool.GetPool())
        if (auto* vlan = dynamic_cast<krVLAN*>(object))
            vlans.push_back(vlan);
    return vlans;
}

// Counts entries instead of asking whether there is one, so a switch listed twice gives 2 and
// fails a test that expects 1.
size_t TimesSubscribed(const krVLAN& vlan, gxObjectWithProperties* subscriber)
{
    const gxObjectWithPropertiesPool& subscribers = *vlan.GetSubscribers()->GetPool();
    return static_cast<size_t>(std::count(subscribers.begin(), subscribers.end(), subscriber));
}

// g_Pool is the fixture's pool; whatever it holds is deleted after the test.
class VLANTest : public testing::Test
{
protected:
    // Must come before a test makes its first VLAN: a new VLAN's number property checks uniqueness
    // against the pool g_Pool points to, even if the VLAN itself is never added.
    void SetUp() override { g_Pool = &pool; }

    void TearDown() override
    {
        // The objects are deleted while g_Pool still points to their pool; the pointer is cleared
        // once none of them is left.
        pool.RemoveAll(false, true, false);
        g_Pool = nullptr;
    }

    // A "VLANs" section of the given elements, loaded.
    void Load(const std::string& elements)
    {
        // The wrapping root makes one well-formed document out of several sibling elements, and
        // that root is the section node LoadVLANs receives.
        wxStringInputStream text("<VLANs>" + elements + "</VLANs>");
        wxXmlDocument document(text);
        // ASSERT_TRUE leaves this helper only, not the calling test. With malformed text nothing
        // is loaded and the caller runs on, so callers check or use at() before they touch a VLAN.
        ASSERT_TRUE(document.IsOk());
        krVLAN::LoadVLANs(document.GetRoot());
    }

    // The pool owns the result; the returned pointer is valid until Delete, RemoveAll or TearDown.
    // The number rule applies even before PushBack, so asking for a number already in the pool
    // yields a different one.
    krVLAN* AddVLAN(unsigned int number, const wxString& name)
    {
        auto* vlan = new krVLAN();
        vlan->NumberProperty().SetValue(number);
        vlan->NameProperty().SetValue(name);
        pool.PushBack(vlan, false, false);
        return vlan;
    }

    // The pool owns the switch here too. Add it before loading or applying a VLAN, since both look
    // for switches among the objects already in the pool.
    SwitchDouble* AddSwitch(krZyrSwitchFamily family, const wxString& itemType, unsigned int port1,
                            unsigned int port2)
    {
        auto* vlanSwitch = new SwitchDouble(family, itemType, {port1, port2});
        pool.PushBack(vlanSwitch, false, false);
        return vlanSwitch;
    }

    // Takes the object out of the pool and deletes it.
    void Delete(gxObjectWithProperties* object) { pool.Remove(object, false, true, true); }

    // googletest builds a new fixture for each test, so no VLAN or switch carries over from one
    // test to the next.
    gxPool pool{1000};
};

// ---- The object -----------------------------------------------------------------------------

TEST_F(VLANTest, NewVLANHasItsRowsInOrderWithTheirFlagsAndDefaults)
{
    struct Row
    {
        const char* name;
        int flags;
    };
    // The flags are plain numbers, so a change to the value of a flag constant shows up here as
    // well as a change to a row.
    const Row rows[] = {
        {"Generic", 0},         {"GenericVLAN", 0x48},
        {"GenericName", 0x40},  {"GenericDescription", 0x1},
        {"GenericColor", 0x40}, {"GenericPosition", 0x12},
    };
    krVLAN vlan;
    const gxPropertyList& properties = *vlan.GetPropertyList();
    // Stops the test on a mismatch, since the loop below indexes the property list by the size of
    // the expected table.
    ASSERT_EQ(properties.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i)
    {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(properties[i]->GetName(), rows[i].name);
        EXPECT_EQ(properties[i]->GetFlags(), rows[i].flags);
    }
    EXPECT_EQ(vlan.GetObjectName(), "VLAN");
    EXPECT_EQ(vlan.GetNumber(), 1u);
    EXPECT_EQ(vlan.GetName(), "New VLAN");
    EXPECT_EQ(vlan.DescriptionProperty().GetValue(), "VLAN");
    EXPECT_EQ(vlan.ColorProperty().GetValue(), wxColour(0, 0, 109));
    EXPECT_EQ(vlan.NumberProperty().GetMin(), 1u);
    EXPECT_EQ(vlan.NumberProperty().GetMax(), 4094u);
    // This VLAN is a local that was not added to the pool, yet its number is still checked against
    // the pool's VLANs.
    EXPECT_EQ(vlan.NumberProperty().GetPool(), &pool);
    EXPECT_TRUE(vlan.GetSubscribers()->GetPool()->empty());
}

TEST_F(VLANTest, ClassRecordNamesTheCanvasObjectAsParentAndMakesADefaultVLAN)
{
    // Looks the class up by its text name in the wxWidgets class table, so renaming the class or
    // dropping its registration gives null here.
    const wxClassInfo* info = wxClassInfo::FindClass("krVLAN");
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->GetBaseClassName1(), L"gxCanvasObjectWithProperties");
    // CreateObject hands over a new object that the caller must delete; the unique_ptr does so
    // through wxObject's virtual destructor.
    std::unique_ptr<wxObject> made(info->CreateObject());
    auto* vlan = dynamic_cast<krVLAN*>(made.get());
    ASSERT_NE(vlan, nullptr);
    EXPECT_EQ(vlan->GetName(), "New VLAN");
}

TEST_F(VLANTest, SavedElementKeepsTheStoredNames)
{
    krVLAN vlan;
    vlan.NumberProperty().SetValue(20);
    vlan.NameProperty().SetValue("Stage");
    vlan.ColorProperty().SetValue(wxColour(255, 128, 0));
    wxXmlDocument document;
    // The document takes ownership of the root node, so it is not deleted here.
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "VLANs"));
    vlan.SaveToXml(document.GetRoot());
    wxStringOutputStream text;
    // No indentation, because kStageElement has no white space between its tags and line breaks in
    // the output would defeat the search below.
    ASSERT_TRUE(document.Save(text, wxXML_NO_INDENTATION));
    // A substring search, as the output also holds the XML declaration and the enclosing VLANs
    // element. The row GenericVLAN appears as the attribute VLAN of the element Generic; renaming
    // a row would change the stored form.
    EXPECT_NE(text.GetString().Find(kStageElement), wxNOT_FOUND) << text.GetString();
}

// The number stays within 1 .. 4094 (a value past an end wraps to the other) and is moved on,
// in the direction of the change, past the numbers of the pool's other VLANs.
TEST_F(VLANTest, NumberStaysInRangeAndUniqueWithinThePool)
{
    struct Case
    {
        unsigned int from;
        unsigned int to;
        unsigned int expected;
    };
    // With 20, 21 and 4093 taken: 10 to 20 is a rise, so it passes 20 and 21 and ends at 22; 30 to
    // 21 is a fall, so it passes 21 and 20 and ends at 19. 4095 wraps to 1, which the tested VLAN
    // itself held, so its own number does not block it. 0 wraps to 4094.
    const Case cases[] = {
        {1, 4094, 4094}, {1, 4095, 1},    {10, 0, 4094},  {10, 20, 22},
        {30, 21, 19},    {1, 4093, 4094}, {10, 100, 100},
    };
    // 20 and 21 are neighbours, so moving on by a single step is not enough to pass them.
    AddVLAN(20, "A");
    AddVLAN(21, "B");
    AddVLAN(4093, "C");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%u to %u", c.from, c.to));
        // A new VLAN for every row, because the result depends on the direction from the starting
        // number.
        krVLAN* vlan = AddVLAN(c.from, "Tested");
        vlan->NumberProperty().SetValue(c.to);
        EXPECT_EQ(vlan->GetNumber(), c.expected);
        // Left in the pool, it would occupy its final number for later rows: the first row ends at
        // 4094, which the third expects to get.
        Delete(vlan);
    }
}

TEST_F(VLANTest, NameIsCutToSixteenCharacters)
{
    krVLAN vlan;
    vlan.NameProperty().SetValue("Front of house rigging");
    // The sixteen characters include the three spaces, so the cut falls after the first letter of
    // "rigging".
    EXPECT_EQ(vlan.GetName(), "Front of house r");
    // The same limit must hold for names that come from a show file, not just for those set
    // through the property. The local VLAN above is not in the pool, so the count below sees the
    // loaded one alone.
    Load(R"xml(<VLAN><Generic VLAN="3" Name="Front of house rigging"/></VLAN>)xml");
    ASSERT_EQ(PoolVLANs(pool).size(), 1u);
    EXPECT_EQ(PoolVLANs(pool)[0]->GetName(), "Front of house r");
}

TEST_F(VLANTest, TreeNameIsTheNumberAndTheName)
{
    krVLAN vlan;
    vlan.NumberProperty().SetValue(7);
    vlan.NameProperty().SetValue("Stage");
    EXPECT_EQ(vlan.GetTreeName(), "7 - Stage");
}

TEST_F(VLANTest, CompareOrdersByNumberAndGivesZeroAgainstAnotherKind)
{
    krVLAN* vlan = AddVLAN(20, "This");
    struct Case
    {
        unsigned int other;
        int expected;
    };
    // The sign is that of this VLAN's number against the other's: 20 against 5 gives 1, 20 against
    // 4000 gives -1.
    for (const Case& c : {Case{5, 1}, Case{20, 0}, Case{4000, -1}})
    {
        SCOPED_TRACE(c.other);
        krVLAN other;
        // Out of the pool's uniqueness rule, so that it may share the number.
        other.NumberProperty().SetPool(nullptr);
        // With the pool still set, going from the default 1 to 20 would end at 21, and the equal
        // case could not be tested.
        other.NumberProperty().SetValue(c.other);
        EXPECT_EQ(vlan->CompareObjectWith(&other), c.expected);
    }
    SwitchDouble notAVLAN(krZyrSwitchFamily::V2, "ZYR Korvid switch8 TG", {1, 1});
    EXPECT_EQ(vlan->CompareObjectWith(&notAVLAN), 0);
}

TEST_F(VLANTest, ListCellsShowColumnTextsInTheForegroundColourWithoutImages)
{
    krVLAN* vlan = AddVLAN(12, "Audio");
    for (int column : {0, 1, 2})
    {
        SCOPED_TRACE(column);
        EXPECT_EQ(vlan->GetImageNrForColumn(column), -1);
        wxDataViewItemAttr attribute;
        // True tells the list that the attribute was filled in and is to be used for the cell.
        EXPECT_TRUE(vlan->GetItemAttributeForColumn(column, attribute));
        EXPECT_EQ(attribute.GetColour(), vuRorozer4AriveZavavu::GetForegroundColor());
    }
    wxListItem item;
    vlan->GetPropertyListItemByName("GenericVLAN", item);
    EXPECT_EQ(item.GetText(), "12");
    EXPECT_EQ(item.GetImage(), -1);
}

// ---- Loading ----------------------------------------------------------------------------------

TEST_F(VLANTest, LoadingMakesEachVLANElementAVLANInDocumentOrderWithoutNotice)
{
    // The recorder is a local while the pool outlives the test body, so it must be taken off again
    // before the test ends; otherwise emptying the pool in TearDown would notify a destroyed
    // object.
    krTest::EventRecorder poolEvents;
    pool.AddReference(&poolEvents);
    Load(kStageElement + "<Other/>" + kLightElement);
    pool.RemoveReference(&poolEvents);

    EXPECT_TRUE(poolEvents.events.empty());
    const std::vector<krVLAN*> vlans = PoolVLANs(pool);
    ASSERT_EQ(vlans.size(), 2u);
    // The whole pool is counted, not just its VLANs, to show that the Other element produced no
    // object of any kind.
    ASSERT_EQ(pool.GetPool()->size(), 2u);
    EXPECT_EQ(vlans[0]->GetNumber(), 20u);
    EXPECT_EQ(vlans[0]->GetName(), "Stage");
    EXPECT_EQ(vlans[0]->ColorProperty().GetValue(), wxColour(255, 128, 0));
    EXPECT_EQ(vlans[1]->GetNumber(), 7u);
    EXPECT_EQ(vlans[1]->GetName(), "Light");
    EXPECT_EQ(vlans[1]->ColorProperty().GetValue(), wxColour(0, 0, 255));
}

// The loaded VLANs go to the switch8 TG and QN switches, found by their Item Type ("=" takes
// any case); the switch8 PR2 and objects that are no switches are passed over.
TEST_F(VLANTest, LoadingGivesTheVLANsToTheSwitch8TGAndQNSwitches)
{
    struct Case
    {
        krZyrSwitchFamily family;
        const char* itemType;
        bool given;
    };
    // The Item Type decides, not the family: V2 and V3 each occur with both outcomes. QNV2
    // receives VLANs here although ApplyVLANToSwitches passes that family over.
    const Case cases[] = {
        {krZyrSwitchFamily::V2, "ZYR Korvid switch8 TG", true},
        {krZyrSwitchFamily::V2, "ZYR Korvid switch8 PR2", false},
        {krZyrSwitchFamily::QNV2, "ZYR Korvid switchQN 18 (V2.xx)", true},
        {krZyrSwitchFamily::V3, "ZYR Korvid switchQN 10", true},
        {krZyrSwitchFamily::V3, "zyr korvid SWITCHQN 8V", true},
        {krZyrSwitchFamily::V3, "ZYR Korvid node8", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.itemType);
        // Port number 5 has no VLAN in the section, so the second port stays empty even on a
        // switch that is given the VLANs.
        SwitchDouble* vlanSwitch = AddSwitch(c.family, c.itemType, 20, 5);
        Load(kStageElement);
        krVLAN* stage = PoolVLANs(pool).at(0);
        EXPECT_EQ(vlanSwitch->Follows(0), c.given ? stage : nullptr);
        EXPECT_EQ(vlanSwitch->Follows(1), nullptr);
        EXPECT_EQ(TimesSubscribed(*stage, vlanSwitch), c.given ? 1u : 0u);
        // Empties the pool between rows, so that at(0) in the next row is that row's own VLAN.
        pool.RemoveAll(false, true, false);
    }
}

TEST_F(VLANTest, LoadingOffersOnlyTheVLANsOfTheSection)
{
    krVLAN* earlier = AddVLAN(30, "Earlier");
    // The first port's number matches the VLAN already in the pool, the second's the one in the
    // section, so a load that offered the whole pool would fill both.
    SwitchDouble* vlanSwitch = AddSwitch(krZyrSwitchFamily::V2, "ZYR Korvid switch8 TG", 30, 20);
    Load(kStageElement);
    EXPECT_EQ(vlanSwitch->Follows(0), nullptr);
    EXPECT_EQ(TimesSubscribed(*earlier, vlanSwitch), 0u);
    ASSERT_NE(vlanSwitch->Follows(1), nullptr);
    EXPECT_EQ(vlanSwitch->Follows(1)->GetNumber(), 20u);
}

// ---- Switches ---------------------------------------------------------------------------------

TEST_F(VLANTest, NewVLANIsFollowedByThePortsOfItsNumberOnV2AndV3SwitchesOnly)
{
    SwitchDouble* v2 = AddSwitch(krZyrSwitchFamily::V2, "ZYR Korvid switch8 TG", 30, 31);
    SwitchDouble* v3 = AddSwitch(krZyrSwitchFamily::V3, "ZYR Korvid switchQN 18", 30, 30);
    // Its port numbers match and its Item Type is one that loading accepts, so the family alone
    // keeps it out.
    SwitchDouble* qnV2 =
        AddSwitch(krZyrSwitchFamily::QNV2, "ZYR Korvid switchQN 10 (V2.xx)", 30, 30);
    krVLAN* vlan = AddVLAN(30, "New");
    // No switch is passed in; the function finds them itself, so all three must be in the pool by
    // now.
    krVLAN::ApplyVLANToSwitches(vlan);

    struct Case
    {
        SwitchDouble* vlanSwitch;
        krVLAN* port1;
        krVLAN* port2;
    };
    for (const Case& c :
         {Case{v2, vlan, nullptr}, Case{v3, vlan, vlan}, Case{qnV2, nullptr, nullptr}})
    {
        SCOPED_TRACE(c.vlanSwitch->GetItemType());
        EXPECT_EQ(c.vlanSwitch->Follows(0), c.port1);
        EXPECT_EQ(c.vlanSwitch->Follows(1), c.port2);
    }
    // Comparing the whole list also shows that v3 is entered once although both its ports follow
    // the VLAN.
    EXPECT_EQ(*vlan->GetSubscribers()->GetPool(), (gxObjectWithPropertiesPool{v2, v3}));
}

// A port that left a VLAN used to take its switch out of the subscribers while another port of
// the same switch still followed the VLAN; deleting the VLAN then left that port pointing to
// it.
TEST_F(VLANTest, SwitchStaysSubscribedWhileAnyOfItsPortsFollowsTheVLAN)
{
    // Runs both orders of leaving, so the result cannot hang on which port subscribed first.
    for (int firstToLeave : {0, 1})
    {
        SCOPED_TRACE(firstToLeave);
        SwitchDouble* vlanSwitch =
            AddSwitch(krZyrSwitchFamily::V2, "ZYR Korvid switch8 TG", 20, 20);
        Load(kStageElement);
        krVLAN* stage = PoolVLANs(pool).at(0);
        // Following the same VLAN again adds no subscription.
        vlanSwitch->SetVLANs({stage});
        // A second way to the same match: neither offering the VLAN again nor applying it may add
        // to the switch's entry.
        krVLAN::ApplyVLANToSwitches(stage);
        EXPECT_EQ(TimesSubscribed(*stage, vlanSwitch), 1u);

        // One entry stands for both ports, so it has to outlast the first departure and go with
        // the second.
        vlanSwitch->Port(firstToLeave).Leave();
        EXPECT_EQ(TimesSubscribed(*stage, vlanSwitch), 1u);
        EXPECT_EQ(vlanSwitch->Follows(1 - firstToLeave), stage);

        vlanSwitch->Port(1 - firstToLeave).Leave();
        EXPECT_EQ(TimesSubscribed(*stage, vlanSwitch), 0u);
        pool.RemoveAll(false, true, false);
    }
}

TEST_F(VLANTest, PortThatFollowsAnotherNumberLeavesItsVLAN)
{
    SwitchDouble* vlanSwitch = AddSwitch(krZyrSwitchFamily::V2, "ZYR Korvid switch8 TG", 20, 20);
    Load(kStageElement + kLightElement);
    // In document order: index 0 is Stage with number 20, index 1 is Light with number 7.
    const std::vector<krVLAN*> vlans = PoolVLANs(pool);
    // After this offer port 0 follows 20 and port 1 follows 7, so the switch is subscribed to both
    // VLANs at once.
    vlanSwitch->SetPortNumber(1, 7);
    vlanSwitch->SetVLANs(vlans);
    EXPECT_EQ(TimesSubscribed(*vlans[0], vlanSwitch), 1u);
    EXPECT_EQ(TimesSubscribed(*vlans[1], vlanSwitch), 1u);
    // Now both ports follow 7: Stage loses its last port and drops the switch, while Light still
    // lists it once.
    vlanSwitch->SetPortNumber(0, 7);
    vlanSwitch->SetVLANs(vlans);
    EXPECT_EQ(TimesSubscribed(*vlans[0], vlanSwitch), 0u);
    EXPECT_EQ(TimesSubscribed(*vlans[1], vlanSwitch), 1u);
    // No VLAN has number 99. Offering a list without a match must clear a port, not leave it on
    // its former VLAN.
    vlanSwitch->SetPortNumber(0, 99);
    vlanSwitch->SetPortNumber(1, 99);
    vlanSwitch->SetVLANs(vlans);
    EXPECT_EQ(vlanSwitch->Follows(0), nullptr);
    EXPECT_EQ(vlanSwitch->Follows(1), nullptr);
    EXPECT_TRUE(vlans[1]->GetSubscribers()->GetPool()->empty());
}

// Ports used to keep a deleted VLAN when another port of their switch had left it before (the
// switch was no longer told); under AddressSanitizer the switch, deleted after the VLAN,
// touches no deleted VLAN.
TEST_F(VLANTest, DeletingTheVLANTellsTheSwitchWhosePortsForgetIt)
{
    SwitchDouble* vlanSwitch = AddSwitch(krZyrSwitchFamily::V2, "ZYR Korvid switch8 TG", 20, 20);
    SwitchDouble* other = AddSwitch(krZyrSwitchFamily::V3, "ZYR Korvid switchQN 10", 20, 7);
    Load(kStageElement + kLightElement);
    // Fetched before the deletion below, which shifts the positions in the list: Light is at index
    // 1 now and at 0 afterwards.
    krVLAN* light = PoolVLANs(pool).at(1);
    // One port leaves beforehand, so the deletion meets a switch that is subscribed through its
    // remaining port alone.
    vlanSwitch->Port(0).Leave();
    Delete(PoolVLANs(pool).at(0));

    for (SwitchDouble* tested : {vlanSwitch, other})
        EXPECT_EQ(tested->Follows(0), nullptr);
    EXPECT_EQ(vlanSwitch->Follows(1), nullptr);
    EXPECT_EQ(other->Follows(1), light) << "a port of another VLAN keeps it";
    Delete(vlanSwitch);
    Delete(other);
    // Light was still followed by the second port of "other", so this shows that deleting a switch
    // ends the subscriptions its ports hold.
    EXPECT_TRUE(light->GetSubscribers()->GetPool()->empty());
}

// A deleted switch used to stay among the VLAN's subscribers; under AddressSanitizer the VLAN,
// deleted after the switch, tells no deleted switch.
TEST_F(VLANTest, DeletingTheSwitchTakesItOutOfTheVLANsSubscribers)
{
    SwitchDouble* vlanSwitch = AddSwitch(krZyrSwitchFamily::V2, "ZYR Korvid switch8 TG", 20, 20);
    // Number 1 matches nothing loaded, so this switch is subscribed through its second port only.
    SwitchDouble* staying = AddSwitch(krZyrSwitchFamily::V2, "ZYR Korvid switch8 TG", 1, 20);
    Load(kStageElement);
    krVLAN* stage = PoolVLANs(pool).at(0);
    Delete(vlanSwitch);
    EXPECT_EQ(*stage->GetSubscribers()->GetPool(), gxObjectWithPropertiesPool{staying});
    // The remaining subscriber must still be told after another one has been removed from the
    // list.
    Delete(stage);
    EXPECT_EQ(staying->Follows(1), nullptr);
}

// Subscribing and unsubscribing tell the VLAN's observers when asked; its subscriber pool's
// observers hear of the switch's first subscription and of its last leaving only.
TEST_F(VLANTest, SubscriptionsNotifyTheVLANAndItsSubscriberPool)
{
    krVLAN* vlan = AddVLAN(20, "Stage");
    // On the stack and not in the pool. Subscribe is called directly, so no port follows the VLAN
    // and the port numbers play no part.
    SwitchDouble vlanSwitch(krZyrSwitchFamily::V2, "ZYR Korvid switch8 TG", {20, 20});
    krTest::EventRecorder vlanEvents;
    krTest::EventRecorder subscriberEvents;
    vlan->AddReference(&vlanEvents);
    vlan->GetSubscribers()->AddReference(&subscriberEvents);

    // The flag asks for a notice to the VLAN's observers. The first, fourth and fifth calls set
    // it, which makes three events. Subscriptions add up: two calls to Subscribe need two to
    // UnSubscribe, so the subscriber pool changes at the first and fourth calls, which makes two
    // events.
    vlan->Subscribe(&vlanSwitch, true);
    vlan->Subscribe(&vlanSwitch, false);
    vlan->UnSubscribe(&vlanSwitch, false);
    vlan->UnSubscribe(&vlanSwitch, true);
    // One call more than there are subscriptions. It still notifies the VLAN's observers, but the
    // subscriber pool has nothing left to remove and stays silent.
    vlan->UnSubscribe(&vlanSwitch, true);

    // Both recorders are locals, and the VLAN lives on until TearDown, so they are detached before
    // they go out of scope.
    vlan->GetSubscribers()->RemoveReference(&subscriberEvents);
    vlan->RemoveReference(&vlanEvents);
    ASSERT_EQ(vlanEvents.events.size(), 3u);
    // The notice carries no details: observers learn that the VLAN changed, not which switch came
    // or went. That is told by the subscriber pool's events below.
    for (const krTest::EventRecorder::Record& event : vlanEvents.events)
    {
        EXPECT_EQ(event.type, gxEVT_OBJECT_CHANGED);
        EXPECT_EQ(event.data, nullptr);
        EXPECT_EQ(event.value, -1);
        EXPECT_EQ(event.text, "");
    }
    ASSERT_EQ(subscriberEvents.events.size(), 2u);
    EXPECT_EQ(subscriberEvents.events[0].value, gxPOOL_OBJECT_ADDED);
    EXPECT_EQ(subscriberEvents.events[1].value, gxPOOL_OBJECT_REMOVED);
    EXPECT_TRUE(vlan->GetSubscribers()->GetPool()->empty());
}
} // namespace
