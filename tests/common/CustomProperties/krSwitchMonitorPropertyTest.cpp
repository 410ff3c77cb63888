// The port mirroring of a TLV-configured switch, held by a switch in its "Settings" category:
// value texts, show-file element both ways, undo snapshots and edits that leave the switch
// unmodified.
#include "PortTestSupport.h"
#include "SlaveUnitTestSupport.h"
#include "SwitchMonitorTestSupport.h"

#include "Object/gxUndoController.h"

#include <wx/mstream.h>
#include <wx/propgrid/props.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
using krTest::ChildElement;
using krTest::kMirrorName;
using krTest::MirrorSwitch;
using Directions = krSwitchMonitorProperty::Directions;

// Unlike a switch under test, which is a local of each test body, the undo controller belongs to
// the fixture.
class krSwitchMonitorPropertyTest : public krTest::PortShow
{
protected:
    void TearDown() override
    {
        undo.Clear();
        PortShow::TearDown();
    }

    // Port k (0-based) mirrored in direction k % 4.
    static void SetEveryDirection(krSwitchMonitorProperty& mirror)
    {
        // Covers all 18 stored directions even when the switch has fewer ports. The remainder maps
        // to 0 Off, 1 In, 2 Out and 3 InOut, so index 6, the row "Port 7", gets 6 % 4 = 2, Out.
        for (int i = 0; i < krSwitchMonitorProperty::kMaxPorts; ++i)
            mirror.SetDirection(i, i % 4);
    }

    // The switch's element as a show file holds it.
    static std::unique_ptr<wxXmlDocument> Save(MirrorSwitch& owner)
    {
        auto document = std::make_unique<wxXmlDocument>();
        // The document takes ownership of the root node, and the switch adds its own element below
        // it.
        document->SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Show"));
        owner.SaveToXml(document->GetRoot());
        return document;
    }

    static wxXmlNode* SettingsElement(wxXmlDocument& document)
    {
        // The first child of the root is the switch's element, and its categories are the children
        // of that. The returned node still belongs to the document, so the document must outlive
        // it.
        return ChildElement(document.GetRoot()->GetChildren(), "Settings");
    }

    // A "Settings" category element holding the text.
    static std::unique_ptr<wxXmlDocument> Settings(const std::string& inner)
    {
        const std::string text = "<Settings>" + inner + "</Settings>";
        // The stream reads straight from the text's buffer without copying it, so the string has
        // to live until Load is done.
        wxMemoryInputStream stream(text.data(), text.size());
        auto document = std::make_unique<wxXmlDocument>();
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(document->Load(stream));
        return document;
    }

    // A fixture member, so that it outlives the switch that is given its address.
    gxUndoController undo;
};

TEST_F(krSwitchMonitorPropertyTest, IsMadeByClassNameWithMirroringOffAndNoPortLabels)
{
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("krSwitchMonitorProperty"));
    auto* mirror = dynamic_cast<krSwitchMonitorProperty*>(made.get());
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(wxString(mirror->GetClassInfo()->GetBaseClassName1()), "gxObject");
    mirror->Init(nullptr, "Port Mirror", "Port Mirror", 0);
    EXPECT_EQ(mirror->GetMonitorPort(), -1);
    EXPECT_EQ(mirror->GetParentSwitch(), nullptr);
    EXPECT_EQ(mirror->GetValueString(), "");
    EXPECT_TRUE(mirror->GetValueAsVariant().IsNull());
    const wxArrayString labels = mirror->GetLabels();
    // Without a parent switch there is no port count, which leaves the two fixed labels and no
    // "Ports.Port n" entries.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], "Monitor Port");
    EXPECT_EQ(labels[1], "Ports");
}

TEST_F(krSwitchMonitorPropertyTest, SwitchOwnsTheSettingUnderItsSettingsCategory)
{
    MirrorSwitch owner(10);
    krSwitchMonitorProperty& mirror = owner.mirror;
    EXPECT_EQ(mirror.GetName(), kMirrorName);
    EXPECT_EQ(mirror.GetFlags(), 0);
    EXPECT_EQ(mirror.GetParentSwitch(), &owner);
    EXPECT_EQ(owner.FindPropertyByName(kMirrorName), &mirror);
    EXPECT_EQ(owner.FindPropertyByName(wxString(kMirrorName) + ".Ports.Port 10"), &mirror);
    EXPECT_EQ(owner.FindPropertyByName(wxString(kMirrorName) + ".Monitor Port"), &mirror);
    // The setting stores 18 directions, but the names it answers to stop at the switch's own port
    // count, here 10.
    EXPECT_EQ(owner.FindPropertyByName(wxString(kMirrorName) + ".Ports.Port 11"), nullptr);
    const wxArrayString labels = mirror.GetLabels();
    // Two fixed labels and one for each of the ten ports make 12, so port n stands at index n + 1.
    ASSERT_EQ(labels.size(), 12u);
    EXPECT_EQ(labels[2], "Ports.Port 1");
    EXPECT_EQ(labels[11], "Ports.Port 10");
    for (int i = 0; i < krSwitchMonitorProperty::kMaxPorts; ++i)
        EXPECT_EQ(mirror.GetDirection(i), krSwitchMonitorProperty::Off) << i;
}

TEST_F(krSwitchMonitorPropertyTest, ValueTextNamesTheMonitorPortCountedFromOne)
{
    MirrorSwitch owner(10);
    // Indexes count from 0 and the text from 1, so index 2 reads "Port 3". On ten ports the valid
    // indexes are 0 to 9; 10 and -7 both fall outside and are stored as -1, which means mirroring
    // is off and gives an empty text.
    const struct
    {
        int monitorPort;
        int stored;
        const char* text;
    } cases[] = {
        {-1, -1, ""},
        {0, 0, "Monitor with Port 1"},
        {2, 2, "Monitor with Port 3"},
        {9, 9, "Monitor with Port 10"},
        {10, -1, ""},
        {-7, -1, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.monitorPort);
        owner.mirror.SetMonitorPort(c.monitorPort);
        EXPECT_EQ(owner.mirror.GetMonitorPort(), c.stored);
        EXPECT_EQ(owner.mirror.GetValueString(), c.text);
        EXPECT_EQ(owner.mirror.GetColumnString(), c.text);
    }
}

TEST_F(krSwitchMonitorPropertyTest, SaveListsEveryOtherPortFromTheHighestDown)
{
    MirrorSwitch owner(10);
    owner.mirror.SetMonitorPort(2);
    SetEveryDirection(owner.mirror);
    const auto document = Save(owner);
    wxXmlNode* element = ChildElement(SettingsElement(*document), "Port_Mirror");
    ASSERT_TRUE(element);
    // The attribute holds the index counted from 0, whereas the child elements are numbered from
    // 1. The value 2 therefore means the port that would be called Port_3.
    EXPECT_EQ(element->GetAttribute("MonitorPort", "none"), "2");
    std::vector<wxString> names;
    for (wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
    {
        names.push_back(child->GetName());
        // Turns the element's name back into an index: "Port_10" gives 10 - 1 = 9, and 9 % 4 = 1
        // means the direction must read as In.
        const int port = wxAtoi(child->GetName().AfterLast('_')) - 1;
        EXPECT_EQ(child->GetAttribute("Direction", "none"),
                  krSwitchMonitorProperty::DirectionLabel(port % 4))
            << child->GetName();
    }
    // Port_3 is absent because it is the monitor port itself, which has no direction of its own to
    // save.
    const std::vector<wxString> expected = {"Port_10", "Port_9", "Port_8", "Port_7", "Port_6",
                                            "Port_5",  "Port_4", "Port_2", "Port_1"};
    EXPECT_EQ(names, expected);
}

TEST_F(krSwitchMonitorPropertyTest, SaveWithMirroringOffWritesAnEmptyElementFirst)
{
    MirrorSwitch owner(10);
    // Directions are set although no monitor port is, to show that they are not written while
    // mirroring is off. A save in that state does not keep them.
    SetEveryDirection(owner.mirror);
    wxXmlNode category(wxXML_ELEMENT_NODE, "Settings");
    // An element that is already there shows the position of the new one: it must end up in front.
    category.AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "Other"));
    owner.mirror.SaveToXml(&category);
    wxXmlNode* element = category.GetChildren();
    ASSERT_TRUE(element);
    EXPECT_EQ(element->GetName(), "Port_Mirror");
    EXPECT_EQ(element->GetAttributes(), nullptr);
    EXPECT_EQ(element->GetChildren(), nullptr);
    EXPECT_EQ(element->GetNext()->GetName(), "Other");
}

TEST_F(krSwitchMonitorPropertyTest, ShowFileRoundTripKeepsMonitorPortAndDirections)
{
    for (int ports : {10, 18})
    {
        SCOPED_TRACE(ports);
        MirrorSwitch written(ports);
        written.mirror.SetMonitorPort(ports - 1);
        SetEveryDirection(written.mirror);
        // The monitor port's direction is left out of the file and so reads back as Off. Index 9
        // or 17 would otherwise hold In, as 9 % 4 and 17 % 4 are both 1, and the comparison would
        // fail.
        written.mirror.SetDirection(ports - 1, krSwitchMonitorProperty::Off);
        const auto document = Save(written);

        MirrorSwitch read(ports);
        read.LoadFromXml(document->GetRoot()->GetChildren());
        EXPECT_EQ(read.mirror.GetMonitorPort(), ports - 1);
        // Only the switch's own ports are saved.
        Directions expected = written.mirror.GetDirections();
        // For ten ports this turns indexes 10 to 17 off; for 18 ports the range is empty and
        // nothing changes.
        std::fill(expected.begin() + ports, expected.end(), krSwitchMonitorProperty::Off);
        EXPECT_EQ(read.mirror.GetDirections(), expected);
        EXPECT_EQ(read.mirror.GetFlags(), 0);
    }
}

// Each case reads a "Settings" element into a 10-port switch whose port k (0-based) was in
// direction k % 4 before.
TEST_F(krSwitchMonitorPropertyTest, ReadingTakesMonitorPortAndTheDirectionsItNames)
{
    // The port column is the index, one less than the number in the XML, and direction is the
    // value expected there afterwards. Each differs from what index % 4 put there: Port_4, for
    // example, is index 3 and goes from 3 to 1.
    const struct
    {
        const char* name;
        const char* xml;
        int monitorPort;
        int port;
        int direction;
    } cases[] = {
        {"in/out", R"(<Port_Mirror MonitorPort="2"><Port_1 Direction="In/Out"/></Port_Mirror>)", 2,
         0, 3},
        {"in", R"(<Port_Mirror MonitorPort="0"><Port_4 Direction="In"/></Port_Mirror>)", 0, 3, 1},
        {"out", R"(<Port_Mirror MonitorPort="9"><Port_5 Direction="Out"/></Port_Mirror>)", 9, 4, 2},
        {"no direction is off", R"(<Port_Mirror MonitorPort="1"><Port_2/></Port_Mirror>)", 1, 1, 0},
        {"no monitor port is off", R"(<Port_Mirror><Port_3 Direction="Off"/></Port_Mirror>)", -1, 2,
         0},
        {"port of the 18-port model", R"(<Port_Mirror><Port_18 Direction="Out"/></Port_Mirror>)",
         -1, 17, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MirrorSwitch owner(10);
        SetEveryDirection(owner.mirror);
        // Starting from the old directions and changing a single entry proves that ports the
        // element does not name keep theirs. Reading does not clear them first.
        Directions expected = owner.mirror.GetDirections();
        expected[static_cast<size_t>(c.port)] = static_cast<uint8_t>(c.direction);
        const auto document = Settings(c.xml);
        EXPECT_TRUE(owner.mirror.HandleXmlNode(document->GetRoot()));
        // An element without the MonitorPort attribute gives -1, yet the directions it names are
        // still taken.
        EXPECT_EQ(owner.mirror.GetMonitorPort(), c.monitorPort);
        EXPECT_EQ(owner.mirror.GetDirections(), expected);
        EXPECT_EQ(owner.mirror.GetFlags(), 0);
    }
}

// Port numbers outside 1 to 18 used to be written outside the 18 directions, an unknown
// direction text stored a value that is no direction, and a monitor port the switch does not
// have was kept. Such entries are now passed over and such a monitor port reads as off.
TEST_F(krSwitchMonitorPropertyTest, ReadingPassesOverEntriesTheSwitchCannotHold)
{
    // Each case pairs a valid monitor port with one entry that cannot be stored. The monitor port
    // must still be read as 3, so a bad entry is skipped alone and does not stop the rest of the
    // element from being read.
    const struct
    {
        const char* name;
        const char* xml;
    } cases[] = {
        {"port 0", R"(<Port_Mirror MonitorPort="3"><Port_0 Direction="In"/></Port_Mirror>)"},
        {"port 19", R"(<Port_Mirror MonitorPort="3"><Port_19 Direction="In"/></Port_Mirror>)"},
        {"port -1", R"(<Port_Mirror MonitorPort="3"><Port_-1 Direction="In"/></Port_Mirror>)"},
        {"huge port",
         R"(<Port_Mirror MonitorPort="3"><Port_99999999999 Direction="In"/></Port_Mirror>)"},
        {"no number", R"(<Port_Mirror MonitorPort="3"><Port_x Direction="In"/></Port_Mirror>)"},
        {"unknown direction",
         R"(<Port_Mirror MonitorPort="3"><Port_2 Direction="Both"/></Port_Mirror>)"},
        {"lower-case direction",
         R"(<Port_Mirror MonitorPort="3"><Port_3 Direction="in"/></Port_Mirror>)"},
        {"numeric direction",
         R"(<Port_Mirror MonitorPort="3"><Port_4 Direction="3"/></Port_Mirror>)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MirrorSwitch owner(10);
        SetEveryDirection(owner.mirror);
        const Directions before = owner.mirror.GetDirections();
        const auto document = Settings(c.xml);
        EXPECT_TRUE(owner.mirror.HandleXmlNode(document->GetRoot()));
        EXPECT_EQ(owner.mirror.GetMonitorPort(), 3);
        EXPECT_EQ(owner.mirror.GetDirections(), before);
    }

    // The limit is the switch's own port count: 17 would be the last index of an 18-port switch
    // but is out of range for ten. 4294967298 is 2 to the power 32 plus 2, which would pass for
    // port index 2 if it were cut to 32 bits.
    const struct
    {
        int ports;
        const char* monitorPort;
    } monitors[] = {{10, "10"}, {10, "17"}, {18, "18"},        {10, "-2"},
                    {10, "x"},  {10, ""},   {10, "4294967298"}};
    for (const auto& m : monitors)
    {
        SCOPED_TRACE(m.monitorPort);
        MirrorSwitch owner(m.ports);
        // A valid port is set beforehand, so that -1 afterwards shows the reading turned mirroring
        // off and did not merely leave the initial value.
        owner.mirror.SetMonitorPort(1);
        const auto document =
            Settings(std::string("<Port_Mirror MonitorPort=\"") + m.monitorPort + "\"/>");
        EXPECT_TRUE(owner.mirror.HandleXmlNode(document->GetRoot()));
        EXPECT_EQ(owner.mirror.GetMonitorPort(), -1);
        EXPECT_EQ(owner.mirror.GetValueString(), "");
    }
}

TEST_F(krSwitchMonitorPropertyTest, ShowWithoutTheElementHidesTheSettingAndSavesNone)
{
    MirrorSwitch written(10);
    const auto document = Save(written);
    wxXmlNode* settings = SettingsElement(*document);
    ASSERT_TRUE(settings);
    wxXmlNode* element = ChildElement(settings, "Port_Mirror");
    ASSERT_TRUE(element);
    // RemoveChild only unlinks the node and hands it back to the caller, hence the delete that
    // follows.
    settings->RemoveChild(element);
    delete element;

    MirrorSwitch read(10);
    read.LoadFromXml(document->GetRoot()->GetChildren());
    // The missing element is remembered in the flags: the setting is hidden from view and kept out
    // of later saves, so saving this switch again does not add an element its show never had.
    EXPECT_EQ(read.mirror.GetFlags(), gxPROP_HIDDEN | gxPROP_NO_XML);
    EXPECT_EQ(read.mirror.GetMonitorPort(), -1);
    const auto saved = Save(read);
    // The category itself is still written; just the mirror's element is missing from it.
    ASSERT_TRUE(SettingsElement(*saved));
    EXPECT_FALSE(ChildElement(SettingsElement(*saved), "Port_Mirror"));
}

TEST_F(krSwitchMonitorPropertyTest, UndoRestoresMonitorPortAndAllDirections)
{
    MirrorSwitch owner(18);
    owner.SetUndoController(&undo);
    krSwitchMonitorProperty& mirror = owner.mirror;
    mirror.SetMonitorPort(2);
    SetEveryDirection(mirror);
    const Directions before = mirror.GetDirections();

    undo.AddNewUndoMark();
    // The snapshot is taken ahead of the edits and covers the monitor port and all 18 directions
    // together, so one step reverts both.
    undo.AddUndoProperty(&mirror, mirror.GetPropertyUndoStruct());
    mirror.SetMonitorPort(4);
    for (int i = 0; i < krSwitchMonitorProperty::kMaxPorts; ++i)
        mirror.SetDirection(i, krSwitchMonitorProperty::InOut);
    const Directions after = mirror.GetDirections();

    undo.Undo();
    EXPECT_EQ(mirror.GetMonitorPort(), 2);
    EXPECT_EQ(mirror.GetDirections(), before);
    // Redo must bring back the state that stood just before Undo, although the test itself
    // recorded only the earlier one.
    undo.Redo();
    EXPECT_EQ(mirror.GetMonitorPort(), 4);
    EXPECT_EQ(mirror.GetDirections(), after);
    EXPECT_FALSE(owner.IsModified());
}

// Grid edits as the grid hands them over: the edited row, named by its place under the
// setting's main row.
TEST_F(krSwitchMonitorPropertyTest, RowEditsChangeTheSettingAndNeverTheSwitch)
{
    MirrorSwitch owner(10);
    krSwitchMonitorProperty& mirror = owner.mirror;
    const wxString name = kMirrorName;
    wxPGChoices ports = mirror.MonitorPortChoices();
    wxPGChoices directions = krSwitchMonitorProperty::DirectionChoices();
    // The grid's rows carry their value as a number: 4 is the monitor port's index, shown to the
    // user as port 5.
    wxEnumProperty monitorRow("Monitor Port", name + ".Monitor Port", ports, 4);
    // The result is false although the edit is taken, as the next check shows, so it cannot be
    // used to tell whether a value changed.
    EXPECT_FALSE(mirror.UpdatePropertyValue(&monitorRow, nullptr));
    EXPECT_EQ(mirror.GetMonitorPort(), 4);

    // "Port 7" in the row's name leads to index 6, and the value 2 is Out.
    wxEnumProperty portRow("Port 7", name + ".Ports.Port 7", directions, 2);
    EXPECT_FALSE(mirror.UpdatePropertyValue(&portRow, nullptr));
    EXPECT_EQ(mirror.GetDirection(6), krSwitchMonitorProperty::Out);

    // The monitor port's own row offers only "Monitor" and changes no direction.
    mirror.SetDirection(4, krSwitchMonitorProperty::In);
    // Port 5 is index 4, the monitor port chosen above. Had the row's value 0 been taken as a
    // direction, it would have replaced In with Off.
    wxEnumProperty monitoredRow("Port 5", name + ".Ports.Port 5", directions, 0);
    mirror.UpdatePropertyValue(&monitoredRow, nullptr);
    EXPECT_EQ(mirror.GetDirection(4), krSwitchMonitorProperty::In);

    // The ending matches a real row but the part before it is not this setting's name, so port 7
    // keeps Out and does not become InOut.
    wxEnumProperty otherRow("Port 7", "SettingsOther.Ports.Port 7", directions, 3);
    mirror.UpdatePropertyValue(&otherRow, nullptr);
    EXPECT_EQ(mirror.GetDirection(6), krSwitchMonitorProperty::Out);

    // After every edit above the switch still counts as unmodified, and the setting lacks the flag
    // gxPROP_TELL_OWNER, which the unit property in a switch's slot is given.
    EXPECT_FALSE(owner.IsModified());
    EXPECT_FALSE(mirror.HasFlag(gxPROP_TELL_OWNER));
}
} // namespace
