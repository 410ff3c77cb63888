/*
 * Exercises the GDTF reader in gxGDTF, from its small text helpers up to whole archives. The early
 * tests hand attribute text or XML strings straight to the static functions. The fixture class
 * GDTFFileTest packs such XML into real zip files, which are then read through the file functions.
 * Description and Mode build the XML for most tests, with kType supplying the fixture type's
 * attributes, so the expected manufacturer, type and id strings depend on kType. A recurring rule
 * is that a refused description or file leaves the caller's list as it was, whatever had been
 * built before the fault showed.
 */
#include "FixtureLibrary/gxGDTF.h"

#include "PythonZip.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
using krTest::Listing;
using krTest::TempDir;

std::unique_ptr<wxXmlDocument> Parse(const std::string& xml)
{
    // Load reads the whole stream before it returns, so the stream may refer to the bytes of xml
    // without a copy. A failed load is only recorded as a test failure; the caller still gets a
    // document, which may then have no root.
    auto document = std::make_unique<wxXmlDocument>();
    wxMemoryInputStream stream(xml.data(), xml.size());
    EXPECT_TRUE(document->Load(stream, "UTF-8")) << xml;
    return document;
}

// A description of one fixture type with these modes.
std::string Description(const std::string& typeAttributes, const std::string& modes)
{
    // The attributes and modes are pasted in as they are, so callers must pass text already
    // escaped for XML, as kType does with &quot;. The text ends with "</GDTF>" and a newline,
    // eight characters that a later test cuts off by count.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GDTF DataVersion=\"1.1\">\n"
           "<FixtureType " +
           typeAttributes + ">\n<DMXModes>\n" + modes + "</DMXModes>\n</FixtureType>\n</GDTF>\n";
}

std::string Mode(const std::string& name, const std::string& channels)
{
    // Each mode made here has a DMXChannels element, even when channels is empty. Tests that need
    // a mode without that element write the DMXMode by hand, because the reader treats the two
    // differently.
    return "<DMXMode Name=\"" + name + "\">\n<DMXChannels>\n" + channels +
           "</DMXChannels>\n</DMXMode>\n";
}

// Once parsed, the manufacturer is Big_"Lamp"_Co. Definitions show it tidied as "[GDTF] Big Lamp
// Co", while GetGDTFFileInfo reports it raw, so a change here touches the expectations of several
// tests.
const char* const kType =
    R"(Manufacturer="Big_&quot;Lamp&quot;_Co" Name="Spot_One" FixtureTypeId="ABC-123")";

// GDTF files in a folder of their own, built from descriptions checked by xmllint first.
class GDTFFileTest : public testing::Test
{
protected:
    // Writes the file: the description (when there is one) as "description.xml", then the
    // snippet's further entries of `z`; returns the file's path.
    wxString WriteGdtf(const wxString& name, const std::string& description,
                       const std::string& snippet = std::string())
    {
        const wxString path = m_files.File(name);
        std::string entries = snippet;
        if (!description.empty())
        {
            // The loose XML goes to the scratch folder, because tests list m_files afterwards and
            // expect to find nothing there but the archive.
            const wxString xml = m_scratch.File("description.xml");
            krTest::WriteBytes(xml, description);
            // This needs xmllint on the PATH; without it the command returns non-zero and the test
            // fails. EXPECT is used because the ASSERT macros return without a value and so cannot
            // stand in a function that returns a path.
            EXPECT_EQ(0, std::system(("xmllint --noout '" + xml.utf8_string() + "'").c_str()));
            // The description is put before the snippet, so it is the first entry of the archive.
            // With an empty description the snippet alone decides the contents, which lets a test
            // leave description.xml out or write a malformed one.
            entries = "z.write('" + xml.utf8_string() + "', 'description.xml')\n" + entries;
        }
        EXPECT_TRUE(krTest::WritePythonZip(path.utf8_string(), entries));
        return path;
    }

    TempDir m_files;
    TempDir m_scratch;
};

TEST(GDTFTest, ReadsDMXValues)
{
    // A value is written "number/bytes". The coarse reading takes the highest byte and the fine
    // one the next: 33000/2 is 128 * 256 + 232, so fine gives 232, and 16777215/3 gives 255 from
    // its top byte. One-byte values and values without a slash read the same either way. "None"
    // and empty text give -1, a number that cannot be read gives 0, and one too large for an int
    // is held at INT_MAX.
    const struct
    {
        const char* value;
        bool fine;
        int expected;
    } cases[] = {
        {"32768/2", false, 128},
        {"32768/2", true, 0},
        {"33000/2", true, 232},
        {"255/1", false, 255},
        {"255/1", true, 255},
        {"1/1", false, 1},
        {"None", false, -1},
        {"", false, -1},
        {"128", false, 128},
        {"128", true, 128},
        {"16777215/3", false, 255},
        {"12/0", false, 12},
        {"1/9", false, 0},
        {"x/1", false, 0},
        {"99999999999/1", false, INT_MAX},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.value) + (c.fine ? " fine" : ""));
        EXPECT_EQ(gxGDTF::GetIntVal(c.value, c.fine), c.expected);
    }
}

TEST(GDTFTest, ReadsTheOffsetsOfAChannel)
{
    // Only wholly empty text gives no index. Between commas, an empty or unreadable piece still
    // yields a 0, so "5," gives 5 and 0, and "None" gives a single 0. The mode reader then leaves
    // out channels at index 0. Spaces and trailing letters are dropped, negative numbers are kept,
    // and oversized ones stop at INT_MAX.
    const struct
    {
        const char* offset;
        std::vector<int> indexes;
    } cases[] = {
        {"", {}},
        {"1", {1}},
        {"3,4", {3, 4}},
        {"None", {0}},
        {"5,", {5, 0}},
        {",7", {0, 7}},
        {"1,,2", {1, 0, 2}},
        {" 2 , 3x", {2, 3}},
        {"-1,1", {-1, 1}},
        {"99999999999", {INT_MAX}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(gxGDTF::GetParameterIndexes(c.offset), c.indexes);
    }
}

TEST(GDTFTest, NamesParametersAfterTheirAttributes)
{
    // The name is not simply the spaced form. A known single colour letter after ColorSub_ or
    // ColorAdd_ becomes the colour's name, while "ColorAdd_RY" keeps its spaced text. CTO, CTB and
    // LED are joined again after every capital was split off, so "L E D Frequency" becomes "LED
    // Frequency".
    const struct
    {
        const char* attribute;
        const char* spaced;
        const char* name;
    } cases[] = {
        {"ColorSub_M", "Color Sub_ M", "Magenta"},
        {"ColorAdd_R", "Color Add_ R", "Red"},
        {"ColorAdd_W", "Color Add_ W", "White"},
        {"ColorAdd_RY", "Color Add_ R Y", "Color Add_ R Y"},
        {"ColorAdd_", "Color Add_", "Color Add_"},
        {"Color1", "Color 1", "Color 1"},
        {"CTO", "C T O", "CTO"},
        {"CTB", "C T B", "CTB"},
        {"LEDFrequency", "L E D Frequency", "LED Frequency"},
        {"Gobo2", "Gobo 2", "Gobo 2"},
        {"Dimmer", "Dimmer", "Dimmer"},
        {"Pan_R", "Pan_ R", "Pan_ R"},
        {"", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attribute);
        EXPECT_EQ(gxGDTF::SeparateWordsInCamelCase(c.attribute), c.spaced);
        EXPECT_EQ(gxGDTF::GetDefaultGDTFParameterName(c.attribute), c.name);
    }
    // Underscores turn into spaces and quotation marks vanish.
    EXPECT_EQ(gxGDTF::GetPrettyString("Big_\"Lamp\"_Co"), "Big Lamp Co");
}

TEST(GDTFTest, FillsRangesFromTheChannelSetsOfEveryFunction)
{
    struct Range
    {
        const char* name;
        int from, to, value;
    };
    // A range runs from its set's start to one below the next set's start, and the last one runs
    // to 255. Its value is the middle, rounded down: Strobe starts at 32 and the next set at 64,
    // so it covers 32 to 63 and gets 95 / 2 = 47. The unnamed set at 64 closes Strobe but makes no
    // range itself, which leaves 64 to 95 uncovered.
    const struct
    {
        const char* label;
        const char* xml;
        std::vector<Range> ranges;
    } cases[] = {
        {"an unnamed set ends the range before it",
         R"(<LogicalChannel><ChannelFunction>
              <ChannelSet Name="Open" DMXFrom="0/1"/><ChannelSet Name="Strobe" DMXFrom="32/1"/>
              <ChannelSet DMXFrom="64/1"/><ChannelSet Name="Closed" DMXFrom="96/1"/>
            </ChannelFunction></LogicalChannel>)",
         {{"Open", 0, 31, 15}, {"Strobe", 32, 63, 47}, {"Closed", 96, 255, 175}}},
        {"sets of the following functions and logical channels continue",
         R"(<LogicalChannel><ChannelFunction><ChannelSet Name="Open" DMXFrom="0/1"/>
              </ChannelFunction><ChannelFunction><ChannelSet Name="Gobo_1" DMXFrom="10/1"/>
              </ChannelFunction></LogicalChannel>
              <LogicalChannel><ChannelFunction><ChannelSet Name="Spin" DMXFrom="128/1"/>
              </ChannelFunction></LogicalChannel>)",
         {{"Open", 0, 9, 4}, {"Gobo 1", 10, 127, 68}, {"Spin", 128, 255, 191}}},
        {"equal starts end the first range at its own start",
         R"(<LogicalChannel><ChannelFunction>
              <ChannelSet Name="A" DMXFrom="0/1"/><ChannelSet Name="B" DMXFrom="0/1"/>
            </ChannelFunction></LogicalChannel>)",
         {{"A", 0, 0, 0}, {"B", 0, 255, 127}}},
        {"a two-byte start counts its high byte",
         R"(<LogicalChannel><ChannelFunction>
              <ChannelSet Name="Low" DMXFrom="0/2"/><ChannelSet Name="High" DMXFrom="32768/2"/>
            </ChannelFunction></LogicalChannel>)",
         {{"Low", 0, 127, 63}, {"High", 128, 255, 191}}},
        {"no channel sets", R"(<LogicalChannel><ChannelFunction/></LogicalChannel>)", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        gxFixtureList list;
        ASSERT_TRUE(gxGDTF::GetLibFixturesFromDescription(
            Description(kType, Mode("Standard", std::string("<DMXChannel Offset=\"1\">") + c.xml +
                                                    "</DMXChannel>")),
            &list, wxString()));
        ASSERT_EQ(list.size(), 1u);
        ASSERT_EQ(list[0]->GetParameterCount(), 1);
        const gxLibParameter& p = *list[0]->GetParameter(0);
        // The loop below indexes c.ranges with the parameter's own count, so a mismatch has to
        // stop the test here.
        ASSERT_EQ(p.GetRangeCount(), static_cast<int>(c.ranges.size()));
        for (int i = 0; i < p.GetRangeCount(); ++i)
        {
            SCOPED_TRACE(c.ranges[i].name);
            EXPECT_EQ(p.GetRange(i)->name, c.ranges[i].name);
            EXPECT_EQ(p.GetRange(i)->from, c.ranges[i].from);
            EXPECT_EQ(p.GetRange(i)->to, c.ranges[i].to);
            EXPECT_EQ(p.GetRange(i)->value, c.ranges[i].value);
            // The back pointer must name the parameter that is held in the list. A range still
            // pointing to a temporary from which the parameter was copied or moved would fail
            // here.
            EXPECT_EQ(p.GetRange(i)->owner, &p);
        }
    }
}

TEST(GDTFTest, BuildsOneDefinitionPerModeWithParametersAtTheirOffsets)
{
    // The highlight's bytes differ (0x12, 0x34): each byte takes its own, the fine one the low.
    const std::string pan = R"(<DMXChannel Offset="3,4" Default="32768/2" Highlight="4660/2">
        <LogicalChannel Attribute="Pan"/></DMXChannel>
)";
    // Both sets lie in one function, so Closed covers 0 to 7 and Open 8 to 255, which the last
    // checks of the test rely on.
    const std::string dimmer = R"(<DMXChannel Offset="1" Default="255/1" Highlight="255/1">
        <LogicalChannel Attribute="Dimmer"><ChannelFunction>
        <ChannelSet Name="Closed" DMXFrom="0/1"/><ChannelSet Name="Open" DMXFrom="8/1"/>
        </ChannelFunction></LogicalChannel></DMXChannel>
)";
    const std::string bare = "<DMXChannel Offset=\"2\"/>\n";
    const std::string magenta =
        R"(<DMXChannel Offset="6" Default="7"><LogicalChannel Attribute="ColorSub_M"/></DMXChannel>
)";
    const std::string ignored = "<DMXChannel Offset=\"0\"/>\n<DMXChannel Offset=\"None\"/>\n";
    // The same channels in three orders must give the same definition, since the offset and not
    // the position in the file decides where a parameter lands. In the last order the highest
    // offset comes first, so the lower places have to be filled in afterwards.
    const std::vector<std::string> orders[] = {
        {pan, dimmer, bare, magenta, ignored},
        {dimmer, bare, pan, magenta, ignored},
        {magenta, ignored, bare, pan, dimmer},
    };
    // Offsets count from 1 and indexes from 0, so offset "3,4" fills places 2 and 3, the second as
    // the fine byte. Nothing uses offset 5, so place 4 holds a nameless filler that keeps Magenta
    // at place 5. A channel without an attribute is named after its offset, "Parameter 2". A
    // missing Default reads as 0, but a missing Highlight stays -1.
    const struct
    {
        const char* name;
        bool fine;
        int defaultValue, highlight, ranges;
    } expected[] = {
        {"Dimmer", false, 255, 255, 2}, {"Parameter 2", false, 0, -1, 0},
        {"Pan", false, 128, 0x12, 0},   {"Pan", true, 0, 0x34, 0},
        {"", false, 0, -1, 0},          {"Magenta", false, 7, -1, 0},
    };
    for (const auto& channels : orders)
    {
        std::string text;
        for (const std::string& channel : channels)
            text += channel;
        SCOPED_TRACE(text);
        gxFixtureList list;
        krTest::StdoutCapture console;
        // The call succeeds although it stops at "Basic": a mode without channels is not an error,
        // and the modes read before it are kept.
        EXPECT_TRUE(gxGDTF::GetLibFixturesFromDescription(
            Description(kType, Mode("Standard", text) + "<DMXMode Name=\"Basic\"/>\n" +
                                   Mode("Later", bare)),
            &list, "Rev 2"));
        EXPECT_NE(console.Text().find("-- Adding Mode: Standard\n"), std::string::npos);
        EXPECT_NE(console.Text().find("-- Adding Mode: Basic\n"), std::string::npos);
        // "Basic" is announced before its lack of channels is noticed, so it appears in the output
        // without giving a definition, whereas "Later" is not even announced.
        EXPECT_EQ(console.Text().find("-- Adding Mode: Later"), std::string::npos);

        // The mode without channels ends the reading: "Later" gives nothing either.
        ASSERT_EQ(list.size(), 1u);
        const gxLibFixture& f = *list[0];
        EXPECT_EQ(f.GetManufacturer(), "[GDTF] Big Lamp Co");
        EXPECT_EQ(f.GetType(), "Spot One Rev 2");
        EXPECT_EQ(f.GetMode(), "Standard");
        EXPECT_EQ(f.GetGdtfId(), "ABC-123");
        EXPECT_EQ(f.GetColor(), wxColour(150, 150, 150));
        ASSERT_EQ(f.GetParameterCount(), 6);
        for (int i = 0; i < f.GetParameterCount(); ++i)
        {
            SCOPED_TRACE(i);
            const gxLibParameter& p = *f.GetParameter(i);
            EXPECT_EQ(p.name, expected[i].name);
            EXPECT_EQ(p.index, i);
            EXPECT_EQ(p.fine, expected[i].fine);
            // The fine byte of a channel is the one marked to be skipped; the coarse byte and the
            // filler are not.
            EXPECT_EQ(p.skip, expected[i].fine);
            EXPECT_EQ(p.defaultValue, expected[i].defaultValue);
            EXPECT_EQ(p.highlight, expected[i].highlight);
            EXPECT_EQ(p.GetRangeCount(), expected[i].ranges);
            EXPECT_EQ(p.part, 0);
            // The offset and owner are checked for named parameters only, so this test sets no
            // rule for those two fields of the filler at place 4.
            if (!p.name.empty())
            {
                EXPECT_EQ(p.offset, i);
                EXPECT_EQ(p.owner, &f);
            }
        }
        EXPECT_EQ(f.GetParameter(0)->GetRange(1)->name, "Open");
        EXPECT_EQ(f.GetParameter(0)->GetRange(1)->from, 8);
    }
}

TEST(GDTFTest, TurnsMacrosIntoSetDelayAndReleaseSteps)
{
    const std::string mode = R"(<DMXMode Name="Standard">
<DMXChannels><DMXChannel Offset="1"><LogicalChannel Attribute="Dimmer"/></DMXChannel></DMXChannels>
<FTMacros>
  <FTMacro Name="Lamp On"><MacroDMX>
    <MacroDMXStep Duration="1.5">
      <MacroDMXValue Value="255/1" DMXChannel="Head_Dimmer"/>
      <MacroDMXValue Value="32768/2" DMXChannel="Head_Pan_Fine"/>
    </MacroDMXStep>
    <MacroDMXStep Duration="2"><MacroDMXValue Value="None" DMXChannel="Dimmer"/></MacroDMXStep>
    <MacroDMXStep Duration="0.2"/>
    <MacroDMXStep/>
  </MacroDMX></FTMacro>
  <FTMacro Name="Nothing"/>
</FTMacros>
</DMXMode>
)";
    gxFixtureList list;
    EXPECT_TRUE(gxGDTF::GetLibFixturesFromDescription(Description(kType, mode), &list, wxString()));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->GetType(), "Spot One");
    ASSERT_EQ(list[0]->GetMacroCount(), 2);

    // Each MacroDMXStep gives its Set steps first and then one Delay, and a single ReleaseAll
    // closes the macro. Durations are rounded up to whole seconds and stored in milliseconds: 1.5
    // becomes 2000 and 0.2 becomes 1000, while a missing one gives 0. The parameter is what
    // follows the first underscore, so "Head_Pan_Fine" gives "Pan_Fine" and "Dimmer", having none,
    // gives an empty name. Values are read coarse, hence 128 for 32768/2 and -1 for None.
    const struct
    {
        int kind, value;
        const char* parameter;
    } lampOn[] = {
        {gxLibMacroStep::Set, 255, "Dimmer"}, {gxLibMacroStep::Set, 128, "Pan_Fine"},
        {gxLibMacroStep::Delay, 2000, ""},    {gxLibMacroStep::Set, -1, ""},
        {gxLibMacroStep::Delay, 2000, ""},    {gxLibMacroStep::Delay, 1000, ""},
        {gxLibMacroStep::Delay, 0, ""},       {gxLibMacroStep::ReleaseAll, 0, ""},
    };
    const gxLibMacro& macro = *list[0]->GetMacroAt(0);
    EXPECT_EQ(macro.name, "Lamp On");
    ASSERT_EQ(macro.GetStepCount(), 8);
    for (int i = 0; i < macro.GetStepCount(); ++i)
    {
        SCOPED_TRACE(i);
        const gxLibMacroStep& step = *macro.GetMacroStep(i);
        EXPECT_EQ(step.kind, lampOn[i].kind);
        EXPECT_EQ(step.value, lampOn[i].value);
        EXPECT_EQ(step.parameter, lampOn[i].parameter);
        EXPECT_EQ(step.time, 0);
        EXPECT_EQ(step.stepIndex, i);
        EXPECT_EQ(step.macro, &macro);
    }
    const gxLibMacro& nothing = *list[0]->GetMacroAt(1);
    EXPECT_EQ(nothing.name, "Nothing");
    // A macro without any DMX steps still gets its closing ReleaseAll, so it is kept and not
    // dropped.
    ASSERT_EQ(nothing.GetStepCount(), 1);
    EXPECT_EQ(nothing.GetMacroStep(0)->kind, gxLibMacroStep::ReleaseAll);
}

TEST(GDTFTest, ReadsNothingFromADescriptionWithoutItsElements)
{
    const struct
    {
        const char* label;
        std::string xml;
        int modes;
        size_t fixtures;
    } cases[] = {
        {"another root", "<Other><FixtureType><DMXModes/></FixtureType></Other>", -1, 0},
        {"no fixture type", "<GDTF/>", 0, 0},
        {"no modes", "<GDTF><FixtureType Name=\"x\"/></GDTF>", 0, 0},
        // The listing ends with 0 although it added the first mode.
        {"no channels in the second mode",
         Description(kType, Mode("A", "<DMXChannel Offset=\"1\"/>") + "<DMXMode Name=\"B\"/>"), 0,
         1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const auto document = Parse(c.xml);
        wxArrayString modes;
        // The two readers report such input differently. The mode listing works on a parsed
        // document and returns -1 for a foreign root but 0 when elements are missing. The
        // definition reader takes the raw text and returns true for every case here, since the XML
        // is well formed and merely yields few or no definitions.
        EXPECT_EQ(gxGDTF::GetFixtureDescriptionModes(*document, &modes), c.modes);
        gxFixtureList list;
        EXPECT_TRUE(gxGDTF::GetLibFixturesFromDescription(c.xml, &list, wxString()));
        EXPECT_EQ(list.size(), c.fixtures);
    }
}

// Each mode as "mode: parameter names", one line per definition.
std::string Summary(const gxFixtureList& list)
{
    std::string summary;
    for (const auto& f : list)
    {
        // The mode name is always followed by a colon, so a definition without parameters would
        // show as "A:" alone.
        summary += f->GetMode().utf8_string() + ":";
        for (int i = 0; i < f->GetParameterCount(); ++i)
            summary += " " + f->GetParameter(i)->name.utf8_string();
        summary += "\n";
    }
    return summary;
}

// The description is read as it streams by, without a document: an element counts where the
// document's first child of its name, and every element after that child, would.
TEST(GDTFTest, ReadsEachElementOnlyInItsPlace)
{
    const std::string dimmer = "<DMXChannel Offset=\"1\"><LogicalChannel Attribute=\"Dimmer\"/>"
                               "</DMXChannel>";
    const struct
    {
        const char* label;
        std::string fixtureType;
        const char* summary;
    } cases[] = {
        {"elements before the first mode are passed over, every one after it is a mode",
         "<Note/><DMXMode Name=\"A\"><DMXChannels>" + dimmer +
             "</DMXChannels></DMXMode><Extra Name=\"B\"><DMXChannels>" + dimmer +
             "</DMXChannels></Extra>",
         "A: Dimmer\nB: Dimmer\n"},
        {"a second list of channels is passed over",
         "<DMXMode Name=\"A\"><DMXChannels>" + dimmer +
             "</DMXChannels><DMXChannels><DMXChannel Offset=\"2\"/></DMXChannels></DMXMode>",
         "A: Dimmer\n"},
        {"channels nested in another element are passed over",
         "<DMXMode Name=\"A\"><DMXChannels><Group><DMXChannel Offset=\"2\"/></Group>" + dimmer +
             "<Other Offset=\"2\"/></DMXChannels></DMXMode>",
         "A: Dimmer Parameter 2\n"},
        {"the name is the first logical channel's, whatever follows",
         "<DMXMode Name=\"A\"><DMXChannels><DMXChannel Offset=\"1\"><Other Attribute=\"Pan\"/>"
         "<LogicalChannel Attribute=\"Tilt\"/><LogicalChannel Attribute=\"Pan\"/>"
         "</DMXChannel></DMXChannels></DMXMode>",
         "A: Tilt\n"},
        {"a mode inside a mode is no mode",
         "<DMXMode Name=\"A\"><DMXMode Name=\"Inner\"/><DMXChannels>" + dimmer +
             "</DMXChannels></DMXMode>",
         "A: Dimmer\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        gxFixtureList list;
        // Every case is wrapped with a second DMXModes list and a second FixtureType. Neither may
        // show up in the summary, because only the first child of each name is followed.
        EXPECT_TRUE(gxGDTF::GetLibFixturesFromDescription(
            "<GDTF><FixtureType Name=\"T\"><DMXModes>" + c.fixtureType +
                "</DMXModes><DMXModes><DMXMode Name=\"Second list\"/></DMXModes></FixtureType>"
                "<FixtureType><DMXModes><DMXMode Name=\"Second type\"/></DMXModes></FixtureType>"
                "</GDTF>",
            &list, wxString()));
        EXPECT_EQ(Summary(list), c.summary);
    }

    // The text is decoded as the declaration says.
    gxFixtureList list;
    // In windows-1252 the byte 0xE9 is an accented e and 0x80 is the euro sign. Neither byte is
    // valid UTF-8 in this place, so the text comes out right only if the declared encoding is
    // used.
    EXPECT_TRUE(gxGDTF::GetLibFixturesFromDescription(
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?><GDTF><FixtureType "
        "Manufacturer=\"Caf\xe9\" "
        "Name=\"T\"><DMXModes><DMXMode Name=\"\x80\"><DMXChannels/></DMXMode></DMXModes>"
        "</FixtureType></GDTF>",
        &list, wxString()));
    // The mode has an empty DMXChannels element and so becomes a definition without parameters.
    // Leaving the element out altogether would have ended the reading instead.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->GetManufacturer(), wxString::FromUTF8("[GDTF] Caf\xc3\xa9"));
    EXPECT_EQ(list[0]->GetMode(), wxString::FromUTF8("\xe2\x82\xac"));
}

// The definitions are built while the description is read; one found broken or too deep after
// its first modes still adds none of them.
TEST(GDTFTest, RefusesADescriptionBrokenAfterItsFirstModesWhole)
{
    const std::string good = Mode("A", "<DMXChannel Offset=\"1\"/>");
    // Cutting eight characters from this text removes exactly the closing root tag and its
    // newline. Both modes are then complete before the fault appears at the very end.
    const std::string whole = Description(kType, good + good);
    std::string deep;
    // 300 levels exceed the limit of 256. These elements are also left unclosed, yet the expected
    // message is the one about depth, so the limit has to act before the end of the text is
    // reached.
    for (int i = 0; i < 300; ++i)
        deep += "<e>";
    const struct
    {
        const char* label;
        std::string description;
        const char* error;
    } cases[] = {
        {"cut off", whole.substr(0, whole.size() - 8),
         "The description.xml of Spot.gdtf is no valid XML."},
        {"nested too deep in its second mode",
         Description(kType, good + "<DMXMode Name=\"B\">" + deep),
         "The file 'Spot.gdtf/description.xml' was not read: its elements are nested more than "
         "256 deep."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        gxFixtureList list;
        // An entry that was in the list beforehand shows that a refusal removes only what this
        // call built and does not clear the list.
        list.push_back(std::make_unique<gxLibFixture>());
        wxString error;
        EXPECT_FALSE(gxGDTF::GetLibFixturesFromDescription(c.description, &list, wxString(), &error,
                                                           "Spot.gdtf"));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(list.size(), 1u) << "the definitions read before were dropped";
    }
}

TEST(GDTFTest, FindsChildElementsByTheirExactName)
{
    // The comment node and the capital B come first and must both be passed over. Of the two
    // matching elements the first is returned.
    const auto document = Parse("<a><!-- b --><B/><b n=\"1\"/><b n=\"2\"/></a>");
    const wxXmlNode* child = gxGDTF::GetChildWithName(document->GetRoot(), "b");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetAttribute("n"), "1");
    EXPECT_EQ(gxGDTF::GetChildWithName(document->GetRoot(), "c"), nullptr);
    EXPECT_EQ(gxGDTF::GetChildWithName(nullptr, "b"), nullptr);
}

TEST(GDTFTest, TakesTheRevisionFromTheFileNameAlone)
{
    const struct
    {
        const char* path;
        const char* revision;
    } cases[] = {
        {"/lib/Maker@Type@Rev 2.gdtf", "Rev 2"},
        {"/lib/Maker%40Type%40Rev 2.gdtf", "Rev 2"},
        {"Maker@Type@v1.2.gdtf", "v1.2"},
        {"Maker@Type@Rev@3.gdtf", "Rev@3"},
        {"Maker@Type@Rev", "Rev"},
        {"/in@a@folder/Type.gdtf", ""},
        {"/in@folder/Maker@Type.gdtf", ""},
        {"Type.gdtf", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(gxGDTF::GetRevision(c.path), c.revision);
    }
}

TEST_F(GDTFFileTest, ListsModesWithTheirChannelsAndLeavesNothingBehind)
{
    const std::string channels =
        "<DMXChannel Offset=\"1,2\" Fine=\"x\"/><DMXChannel Offset=\"3\"/>";
    const wxString path =
        WriteGdtf("Maker@Type@Rev 2.gdtf",
                  Description(kType, Mode("Standard", channels) + Mode("Known", channels) +
                                         Mode("Basic", "<DMXChannel Offset=\"1\"/>")));
    wxArrayString modes;
    // "Known" is already listed by its bare name, so it is neither added again as "Known (3)" nor
    // counted in the result, which is the number of names added.
    modes.Add("Known");
    EXPECT_EQ(gxGDTF::GetFixtureModes(path, &modes), 2);
    EXPECT_EQ(std::vector<wxString>(modes.begin(), modes.end()),
              (std::vector<wxString>{"Known", "Standard (3)", "Basic (1)"}));
    // A second call finds all three modes present, including those listed with their channel
    // count, so it adds nothing and returns 0.
    EXPECT_EQ(gxGDTF::GetFixtureModes(path, &modes), 0);
    EXPECT_EQ(Listing(m_files.Path()), std::vector<wxString>{"Maker@Type@Rev 2.gdtf"});

    gxFixtureList list;
    wxString error;
    // The revision is not taken from the path by the reader itself; the caller passes it in, and
    // it ends up behind the type name as in "Spot One Rev 2".
    EXPECT_TRUE(gxGDTF::GetLibFixturesFromFile(path, &list, gxGDTF::GetRevision(path), &error));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2]->GetType(), "Spot One Rev 2");
    EXPECT_EQ(list[2]->GetMode(), "Basic");
    EXPECT_EQ(Listing(m_files.Path()), std::vector<wxString>{"Maker@Type@Rev 2.gdtf"});
}

TEST_F(GDTFFileTest, CountsTheChannelsOfEachModeForTheMvrImport)
{
    const wxString path =
        WriteGdtf("Spot.gdtf",
                  Description(kType, Mode("Standard", "<DMXChannel Offset=\"1,2\"/><DMXChannel "
                                                      "Offset=\"3\"/><DMXChannel Offset=\"\"/>") +
                                         "<DMXMode Name=\"Empty\"/>" +
                                         Mode("Missing offset", "<DMXChannel/>")));
    gxGDTFFixtureInfo info;
    // The stale entries must be gone afterwards: the call replaces both arrays, which run in
    // parallel, and does not append to them.
    info.modeNames.Add("old");
    info.channelCounts.Add(9);
    gxGDTF::GetGDTFFileInfo(path, &info);
    EXPECT_EQ(info.manufacturer, "Big_\"Lamp\"_Co");
    EXPECT_EQ(info.fixtureName, "Spot_One");
    EXPECT_EQ(info.fileName, "Spot.gdtf");
    EXPECT_EQ(std::vector<wxString>(info.modeNames.begin(), info.modeNames.end()),
              (std::vector<wxString>{"Standard", "Empty", "Missing offset"}));
    // The offsets of a mode are added up: "1,2" counts 2, "3" counts 1 and an empty one still
    // counts 1, which makes 4. A channel without the attribute counts 1 as well. Unlike the
    // definition reader, this one goes on past the mode without channels, recording 0 for it.
    EXPECT_EQ(std::vector<int>(info.channelCounts.begin(), info.channelCounts.end()),
              (std::vector<int>{4, 0, 1}));
    // A null target must be tolerated; the test passes here if the call simply returns.
    gxGDTF::GetGDTFFileInfo(path, nullptr);
}

TEST_F(GDTFFileTest, RefusesAHostileOrBrokenFileWhole)
{
    const std::string good = Description(kType, Mode("Standard", "<DMXChannel Offset=\"1\"/>"));
    // The first four cases pair a good description with one bad entry, so the whole file has to be
    // refused for something other than its description. For the link, create_system 3 marks the
    // entry as made on Unix, where the upper 16 bits of external_attr hold the file mode. The last
    // three cases pass no description and write their own entries, showing that description.xml
    // counts only at the top of the archive.
    const struct
    {
        const char* label;
        std::string description;
        const char* entries;
        const char* message;
    } cases[] = {
        {"parent folder", good, "z.writestr('../x', 'x')", "unsafe name: ../x"},
        {"absolute", good, "z.writestr('/abs', 'x')", "unsafe name: /abs"},
        {"symbolic link", good,
         "link = zipfile.ZipInfo('models/link')\nlink.create_system = 3\n"
         "link.external_attr = (stat.S_IFLNK | 0o777) << 16\nz.writestr(link, '/etc/passwd')",
         "symbolic link: models/link"},
        {"bomb", good, "z.writestr('zeros', bytes(50_000_000))", "zeros"},
        {"no description", "", "z.writestr('other.xml', '<GDTF/>')",
         "The file Spot.gdtf holds no description.xml."},
        {"description in a folder", "", "z.writestr('sub/description.xml', '<GDTF/>')",
         "holds no description.xml"},
        {"description no XML", "", "z.writestr('description.xml', '<GDTF>')",
         "The description.xml of Spot.gdtf is no valid XML."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const wxString path = WriteGdtf("Spot.gdtf", c.description, c.entries);
        gxFixtureList list;
        wxString error;
        EXPECT_FALSE(gxGDTF::GetLibFixturesFromFile(path, &list, wxString(), &error));
        EXPECT_NE(error.utf8_string().find(c.message), std::string::npos) << error;
        EXPECT_TRUE(list.empty());
        wxArrayString modes;
        // Each way into the file must refuse it in its own manner: the definitions return false
        // with a message, the mode listing returns -1, and GetGDTFFileInfo, which returns nothing,
        // leaves its target unchanged.
        EXPECT_EQ(gxGDTF::GetFixtureModes(path, &modes), -1);
        EXPECT_TRUE(modes.empty());
        gxGDTFFixtureInfo info;
        info.fileName = "untouched";
        gxGDTF::GetGDTFFileInfo(path, &info);
        EXPECT_EQ(info.fileName, "untouched");
        EXPECT_EQ(Listing(m_files.Path()), std::vector<wxString>{"Spot.gdtf"});
    }

    const wxString text = m_files.File("text.gdtf");
    krTest::WriteBytes(text, "Not an archive.\n");
    wxString error;
    gxFixtureList list;
    EXPECT_FALSE(gxGDTF::GetLibFixturesFromFile(text, &list, wxString(), &error));
    EXPECT_EQ(error, "The file is not a zip archive.");
    wxArrayString modes;
    EXPECT_EQ(gxGDTF::GetFixtureModes(m_files.File("missing.gdtf"), &modes), -1);
}

// The description is unpacked into the reader piece by piece, so its checksum is known only
// once every mode of it has been built; a wrong one still adds none of them.
TEST_F(GDTFFileTest, DropsTheModesOfADescriptionWhoseChecksumIsWrong)
{
    // 20 modes of 300 channels make a description of roughly 450 KB, enough for many modes to be
    // built well before the last bytes arrive.
    std::string channels;
    for (int offset = 1; offset <= 300; ++offset)
        channels += "<DMXChannel Offset=\"" + std::to_string(offset) +
                    "\"><LogicalChannel Attribute=\"Dimmer\"/></DMXChannel>\n";
    std::string modes;
    for (int n = 0; n < 20; ++n)
        modes += Mode("Mode " + std::to_string(n), channels);
    const wxString xml = m_scratch.File("description.xml");
    krTest::WriteBytes(xml, Description(kType, modes));
    // A stored and a deflated entry are both tried, since the checksum has to be honoured however
    // the bytes are packed. Each round writes a good archive anew over the one damaged before.
    for (const char* packing : {"ZIP_STORED", "ZIP_DEFLATED"})
    {
        SCOPED_TRACE(packing);
        const wxString path = m_files.File("Spot.gdtf");
        ASSERT_TRUE(krTest::WritePythonZip(path.utf8_string(),
                                           "z.write('" + xml.utf8_string() +
                                               "', 'description.xml', zipfile." + packing + ")"));
        gxFixtureList list;
        list.push_back(std::make_unique<gxLibFixture>());
        wxString error;
        ASSERT_TRUE(gxGDTF::GetLibFixturesFromFile(path, &list, wxString(), &error)) << error;
        ASSERT_EQ(list.size(), 21u) << "the good file gives every mode";
        // Back to the one entry from before the call, so the size check after the damaged read is
        // exact.
        list.resize(1);

        // The checksum sits 16 bytes into an entry's record in the central directory, which begins
        // with PK 01 02. Flipping one byte of it leaves the packed description intact, so the XML
        // still reads without fault and only the comparison at the end can fail.
        ASSERT_TRUE(krTest::RunPython(path.utf8_string(),
                                      "data = bytearray(open(path, 'rb').read())\n"
                                      "central = data.rfind(b'PK\\x01\\x02')\n"
                                      "data[central + 16] ^= 0xff\n"
                                      "open(path, 'wb').write(data)"));
        EXPECT_FALSE(gxGDTF::GetLibFixturesFromFile(path, &list, wxString(), &error));
        EXPECT_EQ(error, "The archive holds a damaged entry: description.xml");
        EXPECT_EQ(list.size(), 1u) << "the modes read before the checksum were dropped";
    }
}
} // namespace
