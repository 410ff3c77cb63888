/*
 * Saves node ports to XML, reads them into a second node, and checks both the text written and the
 * settings restored. Settings are filled through GetSettings and MoveUniverse, the ports save
 * under a category element, and the reading ports pick their own elements out of it. Hand-written
 * XML stands in for the writing node where a test needs a particular text. The global g_RdmMode
 * influences reading, so a test that changes it has to put it back to 0. The last test saves a
 * whole node instead of single ports and requires a second save to match the first byte for byte.
 */
#include "../KorvidObjects/ZyrNodeTestSupport.h"
#include "PortSettingsExpect.h"
#include "PortSubscriptions.h"
#include "PortTestSupport.h"
#include "TestSupport.h"

#include "EventRecorder.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "Object/gxEvents.h"

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using krTest::TestZyrNode;

// These are the type half of the {index, type} pairs that MoveUniverse and Is take. A -1 in either
// half means that no universe is named, so no subscription is expected for it.
constexpr int kSacn = krUNIVERSE_SACN;
constexpr int kArtNet = krUNIVERSE_ARTNET;
constexpr int kShowNet = krUNIVERSE_SHOWNET;

using krTest::ReadBytes;

// A document whose root is the category element "Port", as a node writes it.
std::unique_ptr<wxXmlDocument> CategoryDocument()
{
    // SetRoot hands the new node to the document, which deletes it. Pointers found under the root
    // are therefore valid only while the document lives.
    auto document = std::make_unique<wxXmlDocument>();
    document->SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Port"));
    return document;
}

// The document saved to path and read back from the file.
std::unique_ptr<wxXmlDocument> ThroughFile(wxXmlDocument& document, const wxString& path)
{
    // ASSERT macros need a function returning void, so a failed save or load is only recorded here
    // and the caller goes on with whatever was loaded.
    EXPECT_TRUE(document.Save(path));
    auto reread = std::make_unique<wxXmlDocument>();
    EXPECT_TRUE(reread->Load(path));
    return reread;
}

// Looks at direct children only and returns the first match, or null. A null parent is accepted so
// that lookups can be nested: Child(Child(root, "Port_1"), "Primary") is null when either element
// is absent.
wxXmlNode* Child(const wxXmlNode* parent, const wxString& name)
{
    for (wxXmlNode* child = parent ? parent->GetChildren() : nullptr; child;
         child = child->GetNext())
        if (child->GetName() == name)
            return child;
    return nullptr;
}

// The names of an element's attributes or children, in file order.
template <class Item>
std::vector<wxString> Names(const Item* first)
{
    // Works for attributes and nodes alike because both are linked lists with GetName and GetNext.
    // A null head gives an empty list, and repeated names are kept.
    std::vector<wxString> names;
    for (const Item* item = first; item; item = item->GetNext())
        names.push_back(item->GetName());
    return names;
}

// A null element gives an empty list, so an expectation that lists names also fails when the
// element itself is absent.
std::vector<wxString> AttributeNames(const wxXmlNode* element)
{
    return element ? Names(element->GetAttributes()) : std::vector<wxString>();
}

// Takes direct children of every node kind, not only elements, and gives an empty list for null.
std::vector<wxString> ChildNames(const wxXmlNode* element)
{
    return element ? Names(element->GetChildren()) : std::vector<wxString>();
}

// The port elements of the node's three ports inside one category element.
void WritePorts(TestZyrNode& node, wxXmlNode* category)
{
    // Input goes first and bidirectional last, while ReadPorts asks in the reverse order. Each
    // port thus has to find its element by name and cannot rely on position.
    node.input.SaveToXml(category);
    node.output.SaveToXml(category);
    node.bidirectional.SaveToXml(category);
}

// Each port must return true even when the category has no element for it; several hand-written
// categories hold Port_1 alone.
void ReadPorts(TestZyrNode& node, wxXmlNode* category)
{
    EXPECT_TRUE(node.bidirectional.HandleXmlNode(category));
    EXPECT_TRUE(node.output.HandleXmlNode(category));
    EXPECT_TRUE(node.input.HandleXmlNode(category));
}

// A category element read from text.
std::unique_ptr<wxXmlDocument> Parsed(const wxString& category)
{
    auto document = std::make_unique<wxXmlDocument>();
    // The text is streamed into the message on failure, since a hand-written category has no file
    // to look at.
    wxStringInputStream in(category);
    EXPECT_TRUE(document->Load(in)) << category;
    return document;
}

// Callers set the generation before they fill or read the settings. The port name must stay
// "Output 1", because the tests look up its element as Output_1, with an underscore for the space.
void SetOutputPortGeneration(TestZyrNode& node, int generation)
{
    node.output.Init(&node, "Output 1", wxPG_LABEL, generation, gxPROP_TELL_OWNER, true, 1);
}

// Goes with the element Port_1. The last argument is 0 here and 1 for the output port, so the two
// do not share a number.
void SetBidirectionalGeneration(TestZyrNode& node, int generation)
{
    node.bidirectional.Init(&node, "Port 1", wxPG_LABEL, generation, gxPROP_TELL_OWNER, true, 0);
}

class krPortXmlTest : public krTest::PortShow
{
protected:
    // gtest builds a new fixture for each test, so this is a fresh object every time. Saving the
    // same name twice within a test replaces the file, as the edge cases do with edge.xml.
    krTest::TempDir dir;
};

// The generation-2 node of the worked example: the bidirectional "Port 2" alone.
class ExampleNode : public krZYRNode
{
public:
    // Both node classes in these tests keep the order Init, AddProperty, FillPortList. The name
    // given to FillPortList is also the name of the root that CategoryDocument makes.
    ExampleNode()
    {
        port.Init(this, "Port 2", wxPG_LABEL, 2, gxPROP_TELL_OWNER, true, 1);
        AddProperty(&port);
        FillPortList("Port");
    }

    krBidirectionalPortProperty port;
};

// Three checks in turn: the bytes written equal the checked-in file, reading announces the
// universes in a fixed order, and the settings come back while the tertiary table is left alone.
TEST_F(krPortXmlTest, WorkedExampleWritesTheCheckedInFileAndReadsBack)
{
    ExampleNode writer;
    krBidirectionalPortProperty& port = writer.port;
    krBidirectionalSettings& s = port.GetSettings();
    s.type = krPORT_TYPE_OUTPUT;
    s.output.outputMode = krOUTPUT_SOFTPATCH;
    s.softpatchName = "Stage left";
    // Universes are set through MoveUniverse of the port that owns the settings, not by assigning
    // to the member. All tests here keep to that.
    port.MoveUniverse(s.primary, {0, kArtNet});
    port.MoveUniverse(s.secondary, {1, kArtNet});
    // Values 0 to 511 stand for source channels 1 to 512, and 512 to 767 for fixed levels 0 to
    // 255. Slot 0 therefore takes channel 1, and slot 1 takes 512 + 255 = 767, which is level 255.
    s.output.primaryTable = krEmptySoftpatch();
    s.output.primaryTable[0] = 0;
    s.output.primaryTable[1] = 767;
    // Code 2 is the one that the text "HTP" reads as.
    s.output.mergeTable[0] = 2;
    // Nothing above sets the RDM mode, and the reader is later expected to return 0. A different
    // default stops the test here, before the files are compared.
    ASSERT_EQ(port.GetRdmMode(), 0);

    const std::unique_ptr<wxXmlDocument> document = CategoryDocument();
    port.SaveToXml(document->GetRoot());
    const wxString path = dir.File("example.xml");
    ASSERT_TRUE(document->Save(path));
    // Comparing bytes also covers attribute order, indentation and encoding, which a comparison of
    // parsed trees would miss. A wanted change of the format means a new data file.
    EXPECT_EQ(ReadBytes(path), ReadBytes(KORVID_TEST_SOURCE_DIR
                                         "/common/CustomProperties/data/PortXmlWorkedExample.xml"));

    krUniverse* index0 = krUniverse::FindUniverse(0, kArtNet);
    krUniverse* index1 = krUniverse::FindUniverse(1, kArtNet);
    ASSERT_TRUE(index0 && index1);
    ExampleNode reader;
    krBidirectionalSettings& r = reader.port.GetSettings();
    // A marker in a slot of the table that the file does not mention; it is still 9 at the end
    // only if reading leaves the tertiary table alone.
    r.output.tertiaryTable[5] = 9;
    wxXmlDocument reread;
    ASSERT_TRUE(reread.Load(path));
    krTest::EventRecorder changes;
    // The recorder has to be attached before the port reads, or the events sent during reading
    // would be gone.
    index0->AddReference(&changes);
    index1->AddReference(&changes);
    EXPECT_TRUE(reader.port.HandleXmlNode(reread.GetRoot()));
    // The recorder is declared after both nodes and so is destroyed before them. It must leave the
    // universes first, or they would keep a reference to a dead object.
    index0->RemoveReference(&changes);
    index1->RemoveReference(&changes);

    std::vector<wxObject*> subscribed;
    // Other event types may be recorded too, so only universe changes are picked out, in the order
    // they came.
    for (const krTest::EventRecorder::Record& record : changes.events)
        if (record.type == gxEVT_UNIVERSE_CHANGED)
            subscribed.push_back(record.sender);
    // Exactly one change for each universe, with the secondary (index 1) ahead of the primary
    // (index 0). A repeated event or the opposite order fails.
    EXPECT_EQ(subscribed, (std::vector<wxObject*>{index1, index0}));
    EXPECT_TRUE(krTest::Subscribed(&reader, 0, kArtNet));
    EXPECT_TRUE(krTest::Subscribed(&reader, 1, kArtNet));
    EXPECT_EQ(r.type, krPORT_TYPE_OUTPUT);
    EXPECT_EQ(r.output.outputMode, krOUTPUT_SOFTPATCH);
    EXPECT_EQ(r.output.rate, 0);
    EXPECT_EQ(r.output.hold, 0);
    EXPECT_EQ(reader.port.GetRdmMode(), 0);
    EXPECT_TRUE(r.primary.Is(0, kArtNet));
    EXPECT_TRUE(r.secondary.Is(1, kArtNet));
    EXPECT_EQ(r.output.primaryOffset, 0);
    EXPECT_EQ(r.output.secondaryOffset, 0);
    EXPECT_EQ(r.softpatchName, "Stage left");
    EXPECT_EQ(r.output.primaryTable, s.output.primaryTable);
    EXPECT_EQ(r.output.secondaryTable, krEmptySoftpatch());
    EXPECT_EQ(r.output.mergeTable, s.output.mergeTable);
    EXPECT_EQ(r.output.tertiaryTable[5], 9) << "entries without Tertiary keep the tertiary table";
}

// Each row of the table runs with a fresh writer and a fresh reader. The row either arranges the
// writer, which then saves all three ports, or supplies the category as text. Both kinds go
// through a file before the reader sees them.
TEST_F(krPortXmlTest, EdgeCasesWriteAndReadAsStated)
{
    using Check = std::function<void(wxXmlNode * category, TestZyrNode & reader)>;
    struct EdgeCase
    {
        const char* name;
        // Sets up the writing node; without it the category element is handMade.
        std::function<void(TestZyrNode&)> arrange;
        // Null in the rows that have arrange. Otherwise it must be a whole document whose root is
        // the category element.
        const char* handMade;
        // Sets up the reading node before it reads.
        std::function<void(TestZyrNode&)> prepare;
        // Gets the category as read back from the file, so it can test the saved text as well as
        // the reader's settings. The element belongs to the loop's document and must not be kept
        // after the call.
        Check check;
    };
    // The loop calls prepare without testing it, and calling an empty std::function throws. Rows
    // with nothing to prepare pass this instead; arrange, which is tested, may be null.
    const auto none = [](TestZyrNode&) {};
    // clang-format off
    const EdgeCase cases[] = {
        {"unset universe of a bidirectional port",
         [](TestZyrNode& n) {
             n.bidirectional.GetSettings().type = krPORT_TYPE_OUTPUT;
             n.bidirectional.GetSettings().output.outputMode = krOUTPUT_SINGLE;
         }, nullptr, none,
         [this](wxXmlNode* category, TestZyrNode& reader) {
             const wxXmlNode* primary = Child(Child(category, "Port_1"), "Primary");
             ASSERT_TRUE(primary);
             // Both attributes are written although no universe was chosen: index -1, with Art-Net
             // as the type. Reading them back must not subscribe the node to anything.
             EXPECT_EQ(primary->GetAttribute("UniverseID"), "-1");
             EXPECT_EQ(primary->GetAttribute("UniverseType"), "Art-Net");
             EXPECT_TRUE(reader.bidirectional.GetSettings().primary.Is(-1, kArtNet));
             EXPECT_EQ(UniversesHolding(&reader), 0u);
         }},
        {"unset universe of an output port",
         [](TestZyrNode& n) { n.output.GetSettings().output.outputMode = krOUTPUT_SINGLE; },
         nullptr,
         [](TestZyrNode& n) { n.output.MoveUniverse(n.output.GetSettings().primary, {-1, kSacn}); },
         [](wxXmlNode* category, TestZyrNode& reader) {
             const wxXmlNode* primary = Child(Child(category, "Output_1"), "Primary");
             // Unlike the bidirectional port, an output port leaves the type out when the index is
             // -1. The reader was given kSacn beforehand, and that type has to stay.
             EXPECT_EQ(AttributeNames(primary), std::vector<wxString>{"UniverseID"});
             EXPECT_TRUE(reader.output.GetSettings().primary.Is(-1, kSacn)) << "type kept";
         }},
        {"Out Zero on generation 2 with a rate stops after Rate",
         [](TestZyrNode& n) {
             krBidirectionalSettings& s = n.bidirectional.GetSettings();
             s.type = krPORT_TYPE_OUTPUT;
             s.output.outputMode = krOUTPUT_OUT_ZERO;
             s.output.rate = 5;
             // Hold and the resend universe are set only to show that they are left out: with rate
             // 5 the element ends after Rate, and the reader's hold is 0.
             s.output.hold = 3;
             n.bidirectional.MoveUniverse(s.resend, {4, kSacn});
         }, nullptr, none,
         [](wxXmlNode* category, TestZyrNode& reader) {
             const wxXmlNode* port = Child(category, "Port_1");
             EXPECT_EQ(AttributeNames(port), (std::vector<wxString>{"Type", "Mode", "Rate"}));
             EXPECT_TRUE(ChildNames(port).empty());
             EXPECT_EQ(reader.bidirectional.GetSettings().output.rate, 5);
             EXPECT_EQ(reader.bidirectional.GetSettings().output.hold, 0);
         }},
        {"Out Zero with rate 0 goes on up to Primary",
         [](TestZyrNode& n) {
             krBidirectionalSettings& s = n.bidirectional.GetSettings();
             s.type = krPORT_TYPE_OUTPUT;
             s.output.outputMode = krOUTPUT_OUT_ZERO;
             s.output.hold = 3;
         }, nullptr, none,
         [](wxXmlNode* category, TestZyrNode&) {
             // With rate 0 there is no Rate attribute, and writing goes on with Hold and RDM.
             // Primary is the only child, and it is written although no universe was set.
             const wxXmlNode* port = Child(category, "Port_1");
             EXPECT_EQ(AttributeNames(port),
                       (std::vector<wxString>{"Type", "Mode", "Hold", "RDM"}));
             EXPECT_EQ(ChildNames(port), std::vector<wxString>{"Primary"});
         }},
        {"soft-patch value texts",
         nullptr,
         "<Port><Port_1 Type=\"Output\" Mode=\"Softpatch\"><Channel_Settings Name=\"n\">"
         "<Output Channel=\"1\" Primary=\"F0\" Secondary=\"F255\" Merge=\"HTP\"/>"
         "<Output Channel=\"2\" Primary=\"1\" Secondary=\"512\" Merge=\"LTP_Flex\"/>"
         "<Output Channel=\"3\" Primary=\"12F7\" Secondary=\"1\" Merge=\"Unknown\"/>"
         "</Channel_Settings></Port_1></Port>",
         [](TestZyrNode& n) { n.bidirectional.GetSettings().output.mergeTable[2] = 1; },
         [](wxXmlNode*, TestZyrNode& reader) {
             // Channel n fills slot n - 1. F and a number is a level, so F255 gives 512 + 255 =
             // 767; a plain number is a source channel less one, so 512 gives 511. In 12F7 the
             // part before the F is dropped, which leaves 512 | 7 = 519.
             const krOutputSettings& o = reader.bidirectional.GetSettings().output;
             EXPECT_EQ(o.primaryTable[0], 512);
             EXPECT_EQ(o.secondaryTable[0], 767);
             EXPECT_EQ(o.primaryTable[1], 0);
             EXPECT_EQ(o.secondaryTable[1], 511);
             EXPECT_EQ(o.primaryTable[2], 512 | 7);
             EXPECT_EQ(o.mergeTable[0], 2);
             EXPECT_EQ(o.mergeTable[1], 3);
             // Slot 2 was set to 1 before reading, and the text "Unknown" must leave it so.
             EXPECT_EQ(o.mergeTable[2], 1) << "an unknown merge text keeps the code";
         }},
        {"LEDColour keeps the low eight bits",
         nullptr,
         "<Port><Port_1 Type=\"Input\" Mode=\"Disabled\">"
         "<StatusLED LEDMode=\"1\" LEDColour=\"(300,0,0)\"/></Port_1></Port>",
         none,
         [](wxXmlNode*, TestZyrNode& reader) {
             // The value wraps and is not clamped: 300 - 256 = 44, where clamping would give 255.
             EXPECT_EQ(reader.bidirectional.GetSettings().statusLedColour, wxColour(44, 0, 0));
         }},
        {"LEDColour reads red, green and blue",
         nullptr,
         "<Port><Port_1 Type=\"Input\"><StatusLED LEDMode=\"1\" LEDColour=\"(10,20,30)\"/>"
         "</Port_1></Port>",
         none,
         [](wxXmlNode*, TestZyrNode& reader) {
             // Three different values, so that swapped colour parts would show. The text has no
             // alpha, and the port has no Mode attribute, yet the LED is still read.
             EXPECT_EQ(reader.bidirectional.GetSettings().statusLedColour,
                       wxColour(10, 20, 30, 255)) << "opaque";
             EXPECT_EQ(reader.bidirectional.GetSettings().statusLedMode, 1);
         }},
        {"without RDM the bidirectional port takes the setting, the output port 0",
         nullptr,
         "<Port><Port_1 Type=\"Output\" Mode=\"Single\"/><Output_1 Mode=\"Single\"/></Port>",
         [](TestZyrNode& n) {
             // This is the setting that a bidirectional port falls back to. The loop puts it back
             // to 0 after the row.
             g_RdmMode = 2;
             // Starting from 5 shows that the 0 expected below comes from reading and is not just
             // left over.
             n.output.SetRdmMode(5);
         },
         [](wxXmlNode*, TestZyrNode& reader) {
             EXPECT_EQ(reader.bidirectional.GetRdmMode(), 2);
             EXPECT_EQ(reader.output.GetRdmMode(), 0);
         }},
        // -1 used to be left out of the file, and a missing "RDM" reads as the setting or 0:
        // a port without RDM gained it at the next open.
        {"a port without RDM writes -1 and reads it back",
         [](TestZyrNode& n) {
             krBidirectionalSettings& s = n.bidirectional.GetSettings();
             s.type = krPORT_TYPE_OUTPUT;
             s.output.outputMode = krOUTPUT_SINGLE;
             n.bidirectional.SetRdmMode(-1);
             n.output.GetSettings().output.outputMode = krOUTPUT_SINGLE;
             n.output.SetRdmMode(-1);
         }, nullptr,
         [](TestZyrNode&) { g_RdmMode = 2; },
         [](wxXmlNode* category, TestZyrNode& reader) {
             // The setting is 2 while reading, so a missing attribute would show as 2 on the
             // bidirectional port and as 0 on the output port, as in the row above.
             EXPECT_EQ(Child(category, "Port_1")->GetAttribute("RDM"), "-1");
             EXPECT_EQ(Child(category, "Output_1")->GetAttribute("RDM"), "-1");
             EXPECT_EQ(reader.bidirectional.GetRdmMode(), -1);
             EXPECT_EQ(reader.output.GetRdmMode(), -1);
         }},
        {"Art-Net input universes read the default priority",
         [](TestZyrNode& n) {
             krBidirectionalSettings& b = n.bidirectional.GetSettings();
             b.type = krPORT_TYPE_INPUT;
             b.inputMode = krINPUT_MODE_NORMAL;
             // Set to something other than the default, so that a priority carried through the
             // file would be noticed.
             b.priority = 50;
             n.bidirectional.MoveUniverse(b.input, {4, kArtNet});
             krInputPortSettings& i = n.input.GetSettings();
             i.inputMode = krINPUT_PORT_NORMAL;
             n.input.MoveUniverse(i.universe, {3, kArtNet});
         }, nullptr, none,
         [](wxXmlNode* category, TestZyrNode& reader) {
             EXPECT_EQ(AttributeNames(Child(Child(category, "Input_1"), "Universe")),
                       (std::vector<wxString>{"UniverseID", "UniverseType"}));
             // The default differs by port class: -1 for the input-only port, 100 for the
             // bidirectional one.
             EXPECT_EQ(reader.input.GetSettings().priority, -1);
             EXPECT_TRUE(reader.input.GetSettings().universe.Is(3, kArtNet));
             EXPECT_EQ(reader.bidirectional.GetSettings().priority, 100);
             EXPECT_TRUE(reader.bidirectional.GetSettings().input.Is(4, kArtNet));
         }},
        {"an input whose first child is not its universe ends after the mode",
         nullptr,
         "<Port><Port_1 Type=\"Input\" Mode=\"Backup\"><StatusLED LEDMode=\"2\" LEDAddress=\"9\"/>"
         "<InputUniverse UniverseID=\"3\" UniverseType=\"sACN\"/></Port_1>"
         "<Input_1 Mode=\"Normal\"><Other/><Universe UniverseID=\"2\" UniverseType=\"sACN\"/>"
         "</Input_1></Port>",
         none,
         [this](wxXmlNode*, TestZyrNode& reader) {
             // In both elements the universe comes second, after a StatusLED or an Other element.
             // The mode is taken, the universe stays at {-1, -1} and nothing is subscribed to.
             const krBidirectionalSettings& b = reader.bidirectional.GetSettings();
             EXPECT_EQ(b.inputMode, krINPUT_MODE_BACKUP);
             EXPECT_EQ(b.statusLedAddress, 9) << "the status LED is read wherever it stands";
             EXPECT_TRUE(b.input.Is(-1, -1));
             EXPECT_EQ(reader.input.GetSettings().inputMode, krINPUT_PORT_NORMAL);
             EXPECT_TRUE(reader.input.GetSettings().universe.Is(-1, -1));
             EXPECT_EQ(UniversesHolding(&reader), 0u);
         }},
        {"of two elements with the port's name the first is read",
         nullptr,
         "<Port><Port_1 Type=\"Vision.net\" GroupID=\"3\"/>"
         "<Port_1 Type=\"Vision.net\" GroupID=\"9\"/></Port>",
         none,
         [](wxXmlNode*, TestZyrNode& reader) {
             // The 9 of the second element must not overwrite the 3.
             EXPECT_EQ(reader.bidirectional.GetSettings().visionNetGroup, 3);
         }},
        {"rate -1 round trips",
         [](TestZyrNode& n) {
             krBidirectionalSettings& s = n.bidirectional.GetSettings();
             s.type = krPORT_TYPE_OUTPUT;
             s.output.outputMode = krOUTPUT_SINGLE;
             s.output.rate = -1;
         }, nullptr, none,
         [](wxXmlNode* category, TestZyrNode& reader) {
             // -1 is a rate in its own right and has to appear in the file as text.
             EXPECT_EQ(Child(category, "Port_1")->GetAttribute("Rate"), "-1");
             EXPECT_EQ(reader.bidirectional.GetSettings().output.rate, -1);
         }},
    };
    // clang-format on
    for (const EdgeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<wxXmlDocument> document;
        TestZyrNode writer;
        if (c.arrange)
        {
            c.arrange(writer);
            document = CategoryDocument();
            // All three ports are saved, including those the row did not touch, so a check has to
            // look up its own port's element.
            WritePorts(writer, document->GetRoot());
        }
        else
        {
            document = Parsed(c.handMade);
        }
        // Hand-written categories take the same way through a file, so every check sees text that
        // wxXmlDocument has saved and loaded.
        const std::unique_ptr<wxXmlDocument> reread = ThroughFile(*document, dir.File("edge.xml"));
        TestZyrNode reader;
        // Must come before reading, since the presets show what reading keeps and what it
        // replaces.
        c.prepare(reader);
        ReadPorts(reader, reread->GetRoot());
        c.check(reread->GetRoot(), reader);
        // Undoes what a row may have set, for the next row and the next test. A failed ASSERT
        // inside check returns only from the lambda, so this line is still reached.
        g_RdmMode = 0;
    }
}

// Dual Custom entries carry only Channel and Merge; reading them used to put -2, a value
// outside the table coding, into the primary and secondary tables.
TEST_F(krPortXmlTest, DualCustomEntriesKeepTheSourceTables)
{
    TestZyrNode writer;
    // Writer and reader are both generation 1, the one these tests use Dual Custom with.
    SetBidirectionalGeneration(writer, 1);
    krBidirectionalSettings& s = writer.bidirectional.GetSettings();
    s.type = krPORT_TYPE_OUTPUT;
    s.output.outputMode = krOUTPUT_DUAL_CUSTOM;
    s.output.primaryOffset = 10;
    s.output.secondaryOffset = 20;
    // Runs through the merge codes 0 to 3: channel 4 gets 3 and channel 5 starts again at 0.
    for (int c = 0; c < krBasePortProperty::kChannels; ++c)
        s.output.mergeTable[c] = c % 4;
    const std::unique_ptr<wxXmlDocument> document = CategoryDocument();
    WritePorts(writer, document->GetRoot());
    const std::unique_ptr<wxXmlDocument> reread = ThroughFile(*document, dir.File("dual.xml"));
    const wxXmlNode* entry =
        Child(Child(Child(reread->GetRoot(), "Port_1"), "Channel_Settings"), "Output");
    // Only the first entry is looked at. With no Primary or Secondary in it, the source tables
    // have nothing to be read from.
    EXPECT_EQ(AttributeNames(entry), (std::vector<wxString>{"Channel", "Merge"}));

    TestZyrNode reader;
    SetBidirectionalGeneration(reader, 1);
    krBidirectionalSettings& r = reader.bidirectional.GetSettings();
    // The two tables get different contents, so that overwriting either one or swapping them fails
    // the checks below.
    r.output.primaryTable = krEmptySoftpatch();
    r.output.secondaryTable = krIdentitySoftpatch();
    ReadPorts(reader, reread->GetRoot());
    EXPECT_EQ(r.output.outputMode, krOUTPUT_DUAL_CUSTOM);
    EXPECT_EQ(r.output.primaryOffset, 10);
    EXPECT_EQ(r.output.secondaryOffset, 20);
    EXPECT_EQ(r.output.primaryTable, krEmptySoftpatch());
    EXPECT_EQ(r.output.secondaryTable, krIdentitySoftpatch());
    EXPECT_EQ(r.output.mergeTable, s.output.mergeTable);
}

// Texts that name no channel 1..512 and no level 0..255 used to give their number minus 1,
// or bit 512 with any number: values outside the table coding, programmed as wrong sources.
TEST_F(krPortXmlTest, SoftpatchTextsOutsideTheCodingReadAsNone)
{
    // The text is used for both Primary and Secondary, and the value is expected in both tables.
    struct TextCase
    {
        const char* text;
        int value;
    };
    // A leading space or plus sign is accepted: " 7" gives 7 - 1 = 6 and "+3" gives 2. Whatever is
    // no channel or level gives 512, the same code as level 0, and so does a number too large for
    // a 32-bit int.
    const TextCase cases[] = {
        {"F0", 512},   {"F255", 767}, {"1", 0},       {"512", 511},
        {"12F7", 519}, {" 7", 6},     {"+3", 2},      {"0", 512},
        {"600", 512},  {"F300", 512}, {"F2000", 512}, {"F-1", 512},
        {"abc", 512},  {"-1", 512},   {"", 512},      {"99999999999", 512},
    };
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The text goes into the XML unescaped, so a row must not contain quotes, ampersands or
        // angle brackets. Channel 4 is slot 3 of the tables.
        const std::unique_ptr<wxXmlDocument> document = Parsed(
            wxString::Format("<Port><Port_1 Type=\"Output\" Mode=\"Softpatch\"><Channel_Settings>"
                             "<Output Channel=\"4\" Primary=\"%s\" Secondary=\"%s\"/>"
                             "</Channel_Settings></Port_1></Port>",
                             c.text, c.text));
        TestZyrNode reader;
        ReadPorts(reader, document->GetRoot());
        EXPECT_EQ(reader.bidirectional.GetSettings().output.primaryTable[3], c.value);
        EXPECT_EQ(reader.bidirectional.GetSettings().output.secondaryTable[3], c.value);
    }
}

// The entries' shape told only generation 2 from 3, so a generation-1 output port reloaded
// as generation 2: wrong codes programmed, Dual Custom lost and the next save different.
TEST_F(krPortXmlTest, OutputPortGenerationFollowsTheEntriesButOneStaysOne)
{
    // The first two numbers are the generations the ports are given before saving and before
    // reading; the last is what the reading port must report afterwards.
    struct GenerationCase
    {
        int written;
        int reading;
        int mode;
        int read;
    };
    // Between 2 and 3 the entries in the file decide, whichever generation the reading port
    // started with. A port that starts as 1 and reads a generation-1 file stays 1.
    const GenerationCase cases[] = {
        {1, 1, krOUTPUT_SOFTPATCH, 1},
        {1, 1, krOUTPUT_DUAL_CUSTOM, 1},
        {3, 2, krOUTPUT_SOFTPATCH, 3},
        {2, 3, krOUTPUT_SOFTPATCH, 2},
    };
    for (const GenerationCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.written << " read by " << c.reading);
        TestZyrNode writer;
        SetOutputPortGeneration(writer, c.written);
        krOutputPortSettings& s = writer.output.GetSettings();
        s.output.outputMode = c.mode;
        // One marked slot, to show that the merge code keeps its number when the reading port
        // changes generation.
        s.output.mergeTable[0] = 3;
        const std::unique_ptr<wxXmlDocument> first = CategoryDocument();
        writer.output.SaveToXml(first->GetRoot());
        const std::unique_ptr<wxXmlDocument> reread = ThroughFile(*first, dir.File("first.xml"));

        TestZyrNode reader;
        SetOutputPortGeneration(reader, c.reading);
        ReadPorts(reader, reread->GetRoot());
        EXPECT_EQ(reader.output.GetGeneration(), c.read);
        EXPECT_EQ(reader.output.GetSettings().output.outputMode, c.mode);
        EXPECT_EQ(reader.output.GetSettings().output.mergeTable[0], 3);
        const std::unique_ptr<wxXmlDocument> second = CategoryDocument();
        reader.output.SaveToXml(second->GetRoot());
        // Called for the save and its checks; the document it returns is not needed.
        ThroughFile(*second, dir.File("second.xml"));
        // A reader that ended up with another generation would write entries of another shape, and
        // the files would differ.
        EXPECT_EQ(ReadBytes(dir.File("second.xml")), ReadBytes(dir.File("first.xml")));
    }
}

// Mode "Disabled" under Type "Output" used to end reading with the previous output mode, so a
// partial node file merged into a node programmed the old mode.
TEST_F(krPortXmlTest, DisabledOutputModeIsTakenAndEndsReading)
{
    TestZyrNode reader;
    krBidirectionalSettings& r = reader.bidirectional.GetSettings();
    // Type, mode, rate and universe all start out different from what the file says, so each check
    // can tell a value that was read from one that was kept.
    r.type = krPORT_TYPE_INPUT;
    r.output.outputMode = krOUTPUT_HTP;
    r.output.rate = 7;
    reader.bidirectional.MoveUniverse(r.primary, {3, kSacn});
    // Rate and Primary stand after Mode as bait. Neither may reach the reader, so the rate stays 7
    // and not 2.
    const std::unique_ptr<wxXmlDocument> document =
        Parsed("<Port><Port_1 Type=\"Output\" Mode=\"Disabled\" Rate=\"2\">"
               "<Primary UniverseID=\"5\" UniverseType=\"sACN\"/></Port_1></Port>");
    ReadPorts(reader, document->GetRoot());
    EXPECT_EQ(r.type, krPORT_TYPE_OUTPUT);
    EXPECT_EQ(r.output.outputMode, krOUTPUT_DISABLED);
    EXPECT_EQ(r.output.rate, 7) << "nothing after Mode is read";
    EXPECT_TRUE(r.primary.Is(3, kSacn));
}

// A node model with every port configuration a show file has to keep: bidirectional ports of
// generations 1, 2 and 3, output-only ports of generations 1 and 3 and an input-only port.
class AllPortsNode : public krZYRNode
{
public:
    // One entry for each element of ports, in the same order. Configure relies on them: it gives
    // Dual Custom to the generation-1 port and the tertiary table to a generation-3 port.
    static constexpr int kGenerations[] = {2, 1, 2, 3, 3, 2, 2};

    AllPortsNode()
    {
        for (size_t i = 0; i < ports.size(); ++i)
        {
            // Names count from 1 and the last argument from 0. The outputs below carry on with 7
            // and 8, so another bidirectional port would mean moving those numbers.
            ports[i].Init(this, wxString::Format("Port %d", static_cast<int>(i) + 1), wxPG_LABEL,
                          kGenerations[i], gxPROP_TELL_OWNER, true, static_cast<int>(i));
            AddProperty(&ports[i]);
        }
        outputs[0].Init(this, "Output 1", wxPG_LABEL, 1, gxPROP_TELL_OWNER, true, 7);
        AddProperty(&outputs[0]);
        outputs[1].Init(this, "Output 2", wxPG_LABEL, 3, gxPROP_TELL_OWNER, true, 8);
        AddProperty(&outputs[1]);
        input.Init(this, "Input 1", wxPG_LABEL, 2, gxPROP_TELL_OWNER);
        AddProperty(&input);
        FillPortList("Port");
        // Configure fills status LED and redundant backup settings. Writer and reader are both
        // built here, so these options are the same on both sides.
        EnablePortLEDs(true);
        EnableRedundantDMX(true);
    }

    std::array<krBidirectionalPortProperty, 7> ports;
    std::array<krOutputPortProperty, 2> outputs;
    krInputPortProperty input;
};

// Slot c gets base + (c * step) % modulo, so values stay from base to base + modulo - 1.
// Pattern(7, 0, 512) gives 511 in slot 73 and 518 % 512 = 6 in slot 74. A base of 512 with modulo
// 256 gives levels instead of channels.
krSoftpatchTable Pattern(int step, int base, int modulo)
{
    krSoftpatchTable table{};
    for (int c = 0; c < krBasePortProperty::kChannels; ++c)
        table[c] = base + (c * step) % modulo;
    return table;
}

// Gives each port a job of its own. What is set here is compared after reloading, so a port should
// only get values that its mode and universe type write to the file.
void Configure(AllPortsNode& node)
{
    krBidirectionalPortProperty& input = node.ports[0];
    krBidirectionalSettings& in = input.GetSettings();
    // Ampersand and quotes have to be escaped in an attribute, and XML 1.0 does not allow the
    // character \x01 at all.
    in.alias = "Desk & \"left\" \x01";
    in.type = krPORT_TYPE_INPUT;
    in.inputMode = krINPUT_MODE_NORMAL;
    in.priority = 150;
    in.unicastIp = "10.0.0.5";
    in.statusLedMode = 1;
    in.statusLedColour = wxColour(10, 20, 30);
    // The universe is sACN on purpose: with Art-Net the priority of 150 would come back as the
    // default.
    input.MoveUniverse(in.input, {7, kSacn});

    krBidirectionalPortProperty& dual = node.ports[1];
    krBidirectionalSettings& d = dual.GetSettings();
    d.type = krPORT_TYPE_OUTPUT;
    d.output.outputMode = krOUTPUT_DUAL_CUSTOM;
    d.output.primaryOffset = 10;
    d.output.secondaryOffset = 20;
    d.output.mergeTable = Pattern(1, 0, 4);
    d.softpatchName = "Dual";
    d.redundantBackup = true;
    d.statusLedMode = 2;
    d.statusLedAddress = 12;
    dual.MoveUniverse(d.primary, {3, kArtNet});
    dual.MoveUniverse(d.secondary, {4, kArtNet});
    dual.MoveUniverse(d.resend, {9, kSacn});

    krBidirectionalPortProperty& flex = node.ports[2];
    krBidirectionalSettings& f = flex.GetSettings();
    f.type = krPORT_TYPE_OUTPUT;
    f.output.outputMode = krOUTPUT_SOFTPATCH;
    f.output.flexMode = 2;
    f.output.flexChannel = 17;
    f.output.rate = 3;
    f.output.hold = 4;
    f.output.primaryTable = Pattern(7, 0, 512);
    // Levels here and channels in the primary table, so both forms of value text occur in the
    // entries.
    f.output.secondaryTable = Pattern(3, 512, 256);
    f.output.mergeTable = Pattern(1, 0, 4);
    f.softpatchName = "Flex";
    // The RDM mode belongs to the port and not to its settings struct, so ExpectSamePort compares
    // it.
    flex.SetRdmMode(1);
    flex.MoveUniverse(f.primary, {1, kSacn});
    flex.MoveUniverse(f.secondary, {2, kSacn});
    flex.MoveUniverse(f.flex, {20, kSacn});

    krBidirectionalPortProperty& third = node.ports[3];
    krBidirectionalSettings& t = third.GetSettings();
    t.type = krPORT_TYPE_OUTPUT;
    t.output.outputMode = krOUTPUT_SOFTPATCH;
    t.output.rate = -1;
    t.output.hold = 2;
    t.output.primaryTable = Pattern(5, 0, 512);
    t.output.secondaryTable = Pattern(11, 0, 512);
    t.output.tertiaryTable = Pattern(13, 512, 256);
    // Generation 3 is given the codes 0 to 6, against 0 to 3 for the other ports.
    t.output.mergeTable = Pattern(1, 0, 7);
    third.MoveUniverse(t.primary, {11, kSacn});
    third.MoveUniverse(t.secondary, {12, kSacn});
    third.MoveUniverse(t.tertiary, {13, kSacn});
    third.MoveUniverse(t.resend, {9, kArtNet});

    krBidirectionalPortProperty& serial = node.ports[4];
    krBidirectionalSettings& l = serial.GetSettings();
    l.type = krPORT_TYPE_SERIAL_LED;
    l.serialLedMode = 1;
    l.statusLedMode = 1;
    l.statusLedColour = wxColour(200, 100, 50);
    // A serial LED port uses the same universe members as an output port.
    serial.MoveUniverse(l.primary, {1, kShowNet});
    serial.MoveUniverse(l.secondary, {2, kShowNet});
    serial.MoveUniverse(l.tertiary, {3, kShowNet});

    krBidirectionalSettings& v = node.ports[5].GetSettings();
    v.type = krPORT_TYPE_VISION_NET;
    v.visionNetGroup = 5;

    krBidirectionalSettings& z = node.ports[6].GetSettings();
    z.type = krPORT_TYPE_OUTPUT;
    z.output.outputMode = krOUTPUT_OUT_ZERO;
    // A rate other than 0 ends the element after Rate in this mode, so hold is left alone; a value
    // there would not come back.
    z.output.rate = 2;

    krOutputPortProperty& old = node.outputs[0];
    krOutputPortSettings& o = old.GetSettings();
    o.output.outputMode = krOUTPUT_SOFTPATCH;
    o.output.primaryTable = Pattern(3, 0, 512);
    o.output.secondaryTable = Pattern(1, 512, 256);
    o.output.mergeTable = Pattern(1, 0, 4);
    o.softpatchName = "Old";
    old.MoveUniverse(o.primary, {20, kArtNet});
    old.MoveUniverse(o.secondary, {21, kArtNet});

    krOutputPortProperty& merge = node.outputs[1];
    krOutputPortSettings& m = merge.GetSettings();
    m.alias = "Merge out";
    m.output.outputMode = krOUTPUT_HTP;
    m.output.rate = 5;
    m.output.hold = 6;
    merge.SetRdmMode(2);
    merge.MoveUniverse(m.primary, {40, kSacn});
    merge.MoveUniverse(m.secondary, {41, kSacn});
    merge.MoveUniverse(m.tertiary, {42, kSacn});
    merge.MoveUniverse(m.resend, {43, kSacn});

    krInputPortSettings& i = node.input.GetSettings();
    i.alias = "In";
    i.inputMode = krINPUT_PORT_BACKUP;
    // As with the first port, the priority needs an sACN universe to be kept.
    i.priority = 77;
    node.input.MoveUniverse(i.universe, {30, kSacn});
}

// What every port class shares: generation, RDM mode and universes, each universe named
// subscribed to by the reading node.
void ExpectSamePort(krBasePortProperty& read, krBasePortProperty& written)
{
    EXPECT_EQ(read.GetGeneration(), written.GetGeneration());
    EXPECT_EQ(read.GetRdmMode(), written.GetRdmMode());
    const std::vector<krPortUniverse*> readUniverses = read.GetUniverseMembers();
    const std::vector<krPortUniverse*> writtenUniverses = written.GetUniverseMembers();
    // The loop indexes both lists by the size of the first. A mismatch has to end the function
    // here, or the second could be read past its end.
    ASSERT_EQ(readUniverses.size(), writtenUniverses.size());
    for (size_t i = 0; i < readUniverses.size(); ++i)
    {
        const krPortUniverse& u = *readUniverses[i];
        // Members are compared by position, so both ports must be of the same class and list their
        // universes in the same order.
        EXPECT_TRUE(u.Is(writtenUniverses[i]->index, writtenUniverses[i]->type))
            << u.index << "/" << u.type << " for " << writtenUniverses[i]->index << "/"
            << writtenUniverses[i]->type;
        EXPECT_TRUE(u.index == -1 || u.type == -1 ||
                    krTest::Subscribed(read.GetOwnerObject(), u.index, u.type));
    }
}

// Saves the node under a root of its own. The round-trip test loads the root's first child, so
// nothing else may be put in front of the node.
void WriteNode(AllPortsNode& node, const wxString& path)
{
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Show"));
    node.SaveToXml(document.GetRoot());
    EXPECT_TRUE(document.Save(path));
}

TEST_F(krPortXmlTest, EveryPortConfigurationSurvivesAFileRoundTrip)
{
    AllPortsNode written;
    Configure(written);
    WriteNode(written, dir.File("first.xml"));

    wxXmlDocument document;
    ASSERT_TRUE(document.Load(dir.File("first.xml")));
    // Built but not configured, so the settings compared below have to come from the file.
    AllPortsNode read;
    // GetChildren returns the first child of the root, which is the node's element.
    read.LoadFromXml(document.GetRoot()->GetChildren());
    for (size_t i = 0; i < written.ports.size(); ++i)
    {
        SCOPED_TRACE(written.ports[i].GetPortName());
        krTest::ExpectSame(read.ports[i].GetSettings(), written.ports[i].GetSettings());
        ExpectSamePort(read.ports[i], written.ports[i]);
    }
    for (size_t i = 0; i < written.outputs.size(); ++i)
    {
        SCOPED_TRACE(written.outputs[i].GetPortName());
        krTest::ExpectSame(read.outputs[i].GetSettings(), written.outputs[i].GetSettings());
        ExpectSamePort(read.outputs[i], written.outputs[i]);
    }
    krTest::ExpectSame(read.input.GetSettings(), written.input.GetSettings());
    ExpectSamePort(read.input, written.input);

    // Saving again catches differences in the file that the comparisons of settings do not look
    // at.
    WriteNode(read, dir.File("second.xml"));
    const std::string first = ReadBytes(dir.File("first.xml"));
    // Two empty results would compare equal, so the first file has to have content for the last
    // check to mean anything.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(ReadBytes(dir.File("second.xml")), first);
}
} // namespace
