/*
 * Checks how tab and tab panel descriptions are turned into XML and back, and how a tab panel
 * makes windows from them. SavedTab, SavedPanel and LoadedTab convert between a description and
 * its markup, so most tests compare text or fields without a window. TabCases pairs sample tabs
 * with their exact markup and feeds three tests: writing, reading from the element and reading
 * from document text. TabFromXmlTest then builds a real krTabPanel, adds tabs from markup and asks
 * each window to describe itself again.
 */
#include "TabPanelTestSupport.h"
#include "TabPanel/krTabInfo.h"

#include "TestSupport.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "Object/gxPool.h"
#include "TabPanel/krTabPanel.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <locale>
#include <memory>
#include <string>
#include <vector>

namespace
{
using tabPanelTest::Markup;

using tabPanelTest::Xml;

// SaveToXml fills an element that the caller has already created and named, so the element name is
// chosen here and has to be the one that loading expects.
wxString SavedTab(const krTabInfo& info)
{
    wxXmlNode element(wxXML_ELEMENT_NODE, "TabInfo");
    info.SaveToXml(&element);
    return Markup(&element);
}

wxString SavedPanel(const krTabPanelInfo& info)
{
    wxXmlNode element(wxXML_ELEMENT_NODE, "TabbedPanel");
    info.SaveToXml(&element);
    return Markup(&element);
}

// Starts from a default krTabInfo, so fields that loading does not touch show their initial
// values. The result is returned by value and outlives the parsed document.
krTabInfo LoadedTab(const wxString& text)
{
    const Xml xml(text);
    krTabInfo info;
    info.LoadFromXml(xml.Root());
    return info;
}

// Every field that the XML carries.
void ExpectSameSaved(const krTabInfo& actual, const krTabInfo& expected)
{
    EXPECT_EQ(actual.Name, expected.Name);
    EXPECT_EQ(actual.Filter, expected.Filter);
    EXPECT_EQ(actual.Type, expected.Type);
    EXPECT_EQ(actual.URL, expected.URL);
    // The wxWidgets arrays are copied into vectors, which the test framework can compare and print
    // element by element.
    EXPECT_EQ(std::vector<wxString>(actual.ColumnNames.begin(), actual.ColumnNames.end()),
              std::vector<wxString>(expected.ColumnNames.begin(), expected.ColumnNames.end()));
    EXPECT_EQ(std::vector<int>(actual.ColumnSizes.begin(), actual.ColumnSizes.end()),
              std::vector<int>(expected.ColumnSizes.begin(), expected.ColumnSizes.end()));
    EXPECT_EQ(actual.Universe_ID, expected.Universe_ID);
    EXPECT_EQ(actual.Universe_Type, expected.Universe_Type);
    EXPECT_EQ(actual.PositionX, expected.PositionX);
    EXPECT_EQ(actual.PositionY, expected.PositionY);
    EXPECT_EQ(actual.Zoom, expected.Zoom);
    EXPECT_EQ(actual.GridSize, expected.GridSize);
    EXPECT_EQ(actual.IpAddress, expected.IpAddress);
    EXPECT_EQ(actual.Options, expected.Options);
    // Covers the empty presets as well, so a preset stored under a wrong number fails twice: once
    // where it is missing and once where it turned up.
    for (size_t i = 0; i < expected.Presets.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual.Presets[i].Name, expected.Presets[i].Name);
        EXPECT_EQ(actual.Presets[i].Filter, expected.Presets[i].Filter);
        EXPECT_EQ(actual.Presets[i].X, expected.Presets[i].X);
        EXPECT_EQ(actual.Presets[i].Y, expected.Presets[i].Y);
        EXPECT_EQ(actual.Presets[i].Scale, expected.Presets[i].Scale);
    }
}

// Fills the three fields that are written for every type. The rest stay at their initial values,
// which makes the result the expected reading for a type that stores nothing more.
krTabInfo Tab(const wxString& type, const wxString& name, const wxString& filter = "")
{
    krTabInfo info;
    info.Type = type;
    info.Name = name;
    info.Filter = filter;
    return info;
}

// Options is given in hexadecimal but written in decimal: 0x25 becomes "37". Zoom is written with
// two decimals, so 20 becomes "20.00".
krTabInfo UniverseTab()
{
    krTabInfo info = Tab("krUniverseCanvas", "Universe 3");
    info.Universe_ID = 3;
    info.Universe_Type = 1;
    info.Zoom = 20;
    info.Options = 0x25;
    return info;
}

// Names and sizes are parallel arrays, so they have to be added in pairs; entry 0 here is "Name"
// with 80 and entry 1 is "ID" with 40.
krTabInfo ListTab()
{
    krTabInfo info = Tab("krFilterList", "Devices", "Type=Node");
    info.ColumnNames.Add("Name");
    info.ColumnSizes.Add(80);
    info.ColumnNames.Add("ID");
    info.ColumnSizes.Add(40);
    return info;
}

// The fractions are exact in binary and fit the decimals written, two for the view and three for
// presets, so the round trip can be compared without a tolerance.
krTabInfo PlanTab()
{
    krTabInfo info = Tab("krFilterCanvas", "Plan", "Stage");
    info.PositionX = -12.25;
    info.PositionY = 3.5;
    info.Zoom = 1.5f;
    info.GridSize = 50;
    info.Options = 0x1ff;
    // The initialiser order is name, filter, X, Y, scale, whereas the markup puts Scale before X
    // and Y. For this preset 0.125 is X, -4 is Y and 2 is the scale.
    info.Presets[2] = {"Front", "Front*", 0.125f, -4, 2};
    info.Presets[7] = {"Back", "", 100, 200.5f, 0.5f};
    return info;
}

krTabInfo FixtureTab()
{
    krTabInfo info = Tab("krFilterFixtureCanvas", "Fixtures", "Dimmer");
    // Differs from 1, the value read for this type when Options is absent, so a lost attribute
    // would be noticed.
    info.Options = 3;
    return info;
}

krTabInfo DeviceTab()
{
    krTabInfo info = Tab("krNetworkItemCanvas", "Node 1");
    // The first octet goes into the top byte: 192 * 16777216 + 168 * 65536 + 1 * 256 + 10 =
    // 3232235786, the number in the expected markup. The unsigned suffix matters because 192 << 24
    // does not fit a signed 32-bit int.
    info.IpAddress = (192u << 24) | (168u << 16) | (1u << 8) | 10u;
    return info;
}

krTabInfo WebTab()
{
    krTabInfo info = Tab("krWebview", "Help");
    // The ampersand needs escaping in a document's text, so this URL also tests that it survives
    // saving and parsing.
    info.URL = "http://localhost/a?b=1&c=2";
    return info;
}

// One sample: a label for failure traces, the description, and the exact markup that it must
// produce. The markup is compared as text, so attribute order and number format count too.
struct TabCase
{
    const char* what;
    krTabInfo info;
    const char* markup;
};

std::vector<TabCase> TabCases()
{
    krTabInfo unknown = Tab("krSomething", "Odd", "x");
    // Fields of other types are not written for a type that does not use them.
    unknown.Zoom = 2;
    unknown.URL = "http://localhost/";
    unknown.Options = 4;
    // An empty type is still written as an attribute, while the option set here is dropped.
    krTabInfo untyped = Tab("", "Nothing");
    untyped.Options = 4;
    return {
        {"universe monitor", UniverseTab(),
         R"(<TabInfo Name="Universe 3" Filter="" Type="krUniverseCanvas" Universe_ID="3" )"
         R"(Universe_Type="1" Zoom="20.00" Options="37"/>)"},
        {"list: columns last to first", ListTab(),
         R"(<TabInfo Name="Devices" Filter="Type=Node" Type="krFilterList">)"
         R"(<Column Name="ID" Size="40"/><Column Name="Name" Size="80"/></TabInfo>)"},
        {"plan: presets from the highest number down", PlanTab(),
         R"(<TabInfo Name="Plan" Filter="Stage" Type="krFilterCanvas" PositionX="-12.25" )"
         R"(PositionY="3.50" Zoom="1.50" GridSize="50.00" Options="511">)"
         R"(<Preset Number="7" Name="Back" Filter="" Scale="0.500" X="100.000" Y="200.500"/>)"
         R"(<Preset Number="2" Name="Front" Filter="Front*" Scale="2.000" X="0.125" )"
         R"(Y="-4.000"/></TabInfo>)"},
        {"fixture view", FixtureTab(),
         R"(<TabInfo Name="Fixtures" Filter="Dimmer" Type="krFilterFixtureCanvas" )"
         R"(Options="3"/>)"},
        {"device view: 192.168.1.10, first octet most significant", DeviceTab(),
         R"(<TabInfo Name="Node 1" Filter="" Type="krNetworkItemCanvas" )"
         R"(IpAddress="3232235786"/>)"},
        {"web page", WebTab(),
         R"(<TabInfo Name="Help" Filter="" Type="krWebview" URL="http://localhost/a?b=1&c=2"/>)"},
        {"unknown type", unknown, R"(<TabInfo Name="Odd" Filter="x" Type="krSomething"/>)"},
        {"no type", untyped, R"(<TabInfo Name="Nothing" Filter="" Type=""/>)"},
    };
}

TEST(krTabInfoTest, WritesTheAttributesAndChildrenOfItsTypeInOrder)
{
    for (const TabCase& c : TabCases())
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SavedTab(c.info), c.markup);
    }
}

// Passes the element straight from writing to reading, without text in between, so a failure here
// lies in the conversion and not in parsing.
TEST(krTabInfoTest, ReadsBackWhatItWrote)
{
    for (const TabCase& c : TabCases())
    {
        SCOPED_TRACE(c.what);
        wxXmlNode element(wxXML_ELEMENT_NODE, "TabInfo");
        c.info.SaveToXml(&element);
        krTabInfo read;
        read.LoadFromXml(&element);

        krTabInfo expected = c.info;
        // For these two samples the extra fields were never written, so the original cannot be the
        // expected value. A tab rebuilt from type, name and filter stands for what remains: the
        // Zoom of 2 and Options of 4 are gone.
        if (expected.Type == "krSomething" || expected.Type.empty())
            expected = Tab(c.info.Type, c.info.Name, c.info.Filter);
        ExpectSameSaved(read, expected);
    }
}

// Through a whole document as text and back, as a show file holds it.
TEST(krTabInfoTest, ReadsBackThroughTheFileText)
{
    for (const TabCase& c : TabCases())
    {
        SCOPED_TRACE(c.what);
        wxXmlDocument document;
        auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "TabInfo");
        // The document takes ownership of the root, which is why the node is made with new and not
        // deleted here.
        document.SetRoot(root);
        c.info.SaveToXml(root);
        wxStringOutputStream out;
        ASSERT_TRUE(document.Save(out));

        // Loads the text and writes it again, so the one comparison covers parsing, reading and
        // writing.
        EXPECT_EQ(SavedTab(LoadedTab(out.GetString())), c.markup);
    }
}

TEST(krTabInfoTest, WritesNumbersWithADecimalPointWhateverTheLocale)
{
    // Swaps the usual separators and groups digits by three, so a stream using it would print
    // 1234.5 as 1.234,5. Numbers formatted or parsed through the global locale would then fail the
    // checks below.
    struct CommaPoint : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale takes ownership of the facet. Setting the global locale returns the one before
    // it, which is kept for restoring.
    const std::locale previous = std::locale::global(std::locale(std::locale(), new CommaPoint));
    const wxString saved = SavedTab(PlanTab());
    const krTabInfo read = LoadedTab(saved);
    // Restored before the checks, so the comparison text below is produced under the normal locale
    // and later tests are unaffected.
    std::locale::global(previous);

    EXPECT_EQ(saved, SavedTab(PlanTab()));
    EXPECT_TRUE(saved.Contains(R"(PositionX="-12.25")")) << saved;
    EXPECT_EQ(read.Zoom, 1.5f);
    EXPECT_EQ(read.Presets[7].Y, 200.5f);
}

// Defaults for absent attributes depend on the type: Options reads as 0 for a plan or universe
// view but as 1 for a fixture view, and an absent Zoom reads as 1.
TEST(krTabInfoTest, ReadsTheDefaultsOfAbsentAttributes)
{
    const krTabInfo plan = LoadedTab(R"(<TabInfo Type="krFilterCanvas"/>)");
    EXPECT_EQ(plan.Name, "");
    EXPECT_EQ(plan.Filter, "");
    EXPECT_EQ(plan.PositionX, 0);
    EXPECT_EQ(plan.PositionY, 0);
    EXPECT_EQ(plan.Zoom, 1);
    EXPECT_EQ(plan.GridSize, 50);
    EXPECT_EQ(plan.Options, 0);
    for (const krTabPreset& preset : plan.Presets)
        EXPECT_EQ(preset.Name, "");

    EXPECT_EQ(LoadedTab(R"(<TabInfo Type="krFilterFixtureCanvas"/>)").Options, 1);

    const krTabInfo universe = LoadedTab(R"(<TabInfo Name="U" Type="krUniverseCanvas"/>)");
    EXPECT_EQ(universe.Name, "U");
    EXPECT_EQ(universe.Universe_ID, 0);
    EXPECT_EQ(universe.Universe_Type, 0);
    EXPECT_EQ(universe.Zoom, 1);
    EXPECT_EQ(universe.Options, 0);

    const krTabInfo list = LoadedTab(R"(<TabInfo Type="krFilterList"/>)");
    EXPECT_TRUE(list.ColumnNames.empty());
    EXPECT_TRUE(list.ColumnSizes.empty());

    EXPECT_EQ(LoadedTab(R"(<TabInfo Type="krNetworkItemCanvas"/>)").IpAddress, 0u);
    EXPECT_EQ(LoadedTab(R"(<TabInfo Type="krWebview"/>)").URL, "");
    EXPECT_EQ(LoadedTab(R"(<TabInfo/>)").Type, "");
}

TEST(krTabInfoTest, ReadsPresetsByNumberAndSkipsOthers)
{
    // Valid numbers are 0 to 9, so 10 and -1 are dropped. A preset without a number is dropped too
    // and does not fall into slot 0, as the final loop confirms.
    const krTabInfo plan =
        LoadedTab(R"(<TabInfo Type="krFilterCanvas">)"
                  R"(<Preset Number="10" Name="Ten"/><Preset Number="-1" Name="Minus"/>)"
                  R"(<Preset Name="NoNumber"/>)"
                  R"(<Other Number="4" Name="Four"/>)"
                  R"(<Preset Number="9" Name="First" Scale="3"/><Preset Number="9" Name="Last"/>)"
                  R"(</TabInfo>)");

    // A child of any name counts; a later one of the same number overwrites.
    EXPECT_EQ(plan.Presets[4].Name, "Four");
    EXPECT_EQ(plan.Presets[4].Scale, 1);
    EXPECT_EQ(plan.Presets[4].X, 0);
    EXPECT_EQ(plan.Presets[4].Y, 0);
    EXPECT_EQ(plan.Presets[4].Filter, "");
    EXPECT_EQ(plan.Presets[9].Name, "Last");
    // Number 9 occurs twice and the later one replaces the whole preset: the scale of 3 from the
    // first is not kept but returns to the default 1.
    EXPECT_EQ(plan.Presets[9].Scale, 1);
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8})
        EXPECT_EQ(plan.Presets[i].Name, "") << i;
}

// Unreadable text gives the attribute's own default, which is 1 for the scale and 0 for the
// coordinates. A scale of "0" is a proper number and is kept. "1e39" is beyond the largest float,
// about 3.4e38, and so counts as unreadable.
TEST(krTabInfoTest, APresetValueThatIsNoNumberReadsAsAnAbsentOne)
{
    const krTabInfo plan =
        LoadedTab(R"(<TabInfo Type="krFilterCanvas">)"
                  R"(<Preset Number="1" Name="A" Scale="wide" X="left" Y="nan"/>)"
                  R"(<Preset Number="2" Name="B" Scale="0" X="-0.5" Y="1e39"/></TabInfo>)");
    EXPECT_EQ(plan.Presets[1].Scale, 1);
    EXPECT_EQ(plan.Presets[1].X, 0);
    EXPECT_EQ(plan.Presets[1].Y, 0);
    EXPECT_EQ(plan.Presets[2].Scale, 0);
    EXPECT_EQ(plan.Presets[2].X, -0.5f);
    EXPECT_EQ(plan.Presets[2].Y, 0);
}

// Columns are taken in reverse file order, which undoes the last-to-first writing. C, B and the
// nameless column become "", "B", "C" with sizes 10, 0, 30: a missing name or size still fills its
// place, so both arrays stay aligned.
TEST(krTabInfoTest, ReadsOnlyColumnChildrenOfAList)
{
    const krTabInfo list =
        LoadedTab(R"(<TabInfo Type="krFilterList"><Column Name="C" Size="30"/><Col Name="X"/>)"
                  R"(<Column Name="B"/><Column Size="10"/></TabInfo>)");
    EXPECT_EQ(std::vector<wxString>(list.ColumnNames.begin(), list.ColumnNames.end()),
              (std::vector<wxString>{"", "B", "C"}));
    EXPECT_EQ(std::vector<int>(list.ColumnSizes.begin(), list.ColumnSizes.end()),
              (std::vector<int>{10, 0, 30}));
}

// The type decides which attributes are looked at, so values meant for other types are ignored
// even when present.
TEST(krTabInfoTest, ReadsOnlyTheFieldsOfItsType)
{
    const krTabInfo other =
        LoadedTab(R"(<TabInfo Name="n" Filter="f" Type="krOther" Zoom="3" Options="4" URL="u" )"
                  R"(IpAddress="5" Universe_ID="6"><Column Name="A" Size="1"/></TabInfo>)");
    ExpectSameSaved(other, Tab("krOther", "n", "f"));

    const krTabInfo web = LoadedTab(R"(<TabInfo Type="krWebview" Zoom="3" Options="4"/>)");
    // This is the initial value of the field. The default of 1 belongs to the views that read a
    // Zoom attribute.
    EXPECT_EQ(web.Zoom, 0);
    EXPECT_EQ(web.Options, 0);
}

// The element must be named TabInfo; otherwise the description stays as constructed, type
// included, even though its attributes look right.
TEST(krTabInfoTest, ReadsNothingFromAnElementOfAnotherName)
{
    const krTabInfo info = LoadedTab(R"(<Tab Name="n" Type="krWebview" URL="u"/>)");
    ExpectSameSaved(info, krTabInfo());
}

TEST(krTabInfoTest, ReadsNumbersLikeTheCLibrary)
{
    // The expected results of reading one text as an int, as a float and as an unsigned 32-bit
    // address.
    struct Case
    {
        const char* text;
        int whole;
        float real;
        uint32_t address;
    };
    // An int stops at the first character that is not a digit and is capped at 2147483647, so
    // "2.75" gives 2 and "1e39" gives 1. An address keeps the low 32 bits instead: -7 becomes
    // 4294967296 - 7 = 4294967289, and 4294967306 becomes 10.
    const Case cases[] = {
        {"42", 42, 42, 42},
        {"  -7xyz", -7, -7, 4294967289u},
        {"+5", 5, 5, 5},
        {"2.75", 2, 2.75f, 2},
        {" 1.5e1 ", 1, 15, 1},
        {"abc", 0, 0, 0},
        {"", 0, 0, 0},
        {"+-3", 0, 0, 0},
        {"4294967295", 2147483647, 4294967295.0f, 4294967295u},
        // The low 32 bits of the whole number.
        {"4294967296", 2147483647, 4294967296.0f, 0},
        {"4294967306", 2147483647, 4294967306.0f, 10},
        // Decimal only, and finite numbers in the field's range only: "inf" and "nan" used to
        // reach the views as such, and a number beyond a float's range was cast into the field.
        {"0x10", 0, 0, 0},
        {"inf", 0, 0, 0},
        {"-infinity", 0, 0, 0},
        {"nan", 0, 0, 0},
        {"1e39", 1, 0, 1},
        {"-1e400", -1, 0, 4294967295u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const wxString value = wxString::FromUTF8(c.text);
        // Puts the same text into an int attribute and a float attribute of one element; the
        // address needs an element of another type.
        const krTabInfo universe = LoadedTab(R"(<TabInfo Type="krUniverseCanvas" Universe_ID=")" +
                                             value + R"(" Zoom=")" + value + R"("/>)");
        EXPECT_EQ(universe.Universe_ID, c.whole);
        // Unreadable text in Zoom gives 0, not the 1 of an absent attribute. Presets differ here:
        // their unreadable values fall back to the default.
        EXPECT_EQ(universe.Zoom, c.real);
        EXPECT_EQ(LoadedTab(R"(<TabInfo Type="krNetworkItemCanvas" IpAddress=")" + value + R"("/>)")
                      .IpAddress,
                  c.address);
    }
}

TEST(krTabInfoTest, WritesEveryAddressSoThatItReadsBackUnchanged)
{
    // The values surround the sign bit, where a detour through a signed int would show: 0x80000000
    // must be written as 2147483648 and not as a negative number.
    for (uint32_t address : {0u, 1u, 0x7fffffffu, 0x80000000u, 0xc0a8010au, 0xffffffffu})
    {
        SCOPED_TRACE(address);
        krTabInfo info = Tab("krNetworkItemCanvas", "n");
        info.IpAddress = address;
        wxXmlNode element(wxXML_ELEMENT_NODE, "TabInfo");
        info.SaveToXml(&element);
        EXPECT_EQ(element.GetAttribute("IpAddress"), wxString::Format("%u", address));
        krTabInfo read;
        read.LoadFromXml(&element);
        EXPECT_EQ(read.IpAddress, address);
    }
}

// Each panel field differs both from its initial value and from its default for an absent
// attribute, so a field that is skipped in writing or reading is noticed.
krTabPanelInfo PanelOfThree()
{
    krTabPanelInfo panel;
    panel.Name = "2";
    panel.SelectedTab = 1;
    panel.FlexTab = 2;
    panel.Floating = true;
    panel.DisplayNr = 1;
    panel.PositionX = 10;
    panel.PositionY = -20;
    panel.SizeX = 800;
    panel.SizeY = 600;
    for (const char* name : {"A", "B", "C"})
        panel.Tabs.push_back(std::make_unique<krTabInfo>(Tab("krWebview", name)));
    // Gives the middle tab alone a URL, so swapped tabs differ in more than the name.
    panel.Tabs[1]->URL = "http://localhost/";
    return panel;
}

// Tabs keep their list order in the file, unlike the panels of a layout, which are written last to
// first.
TEST(krTabPanelInfoTest, WritesAuiInfoBeforeTheTabsInListOrder)
{
    EXPECT_EQ(SavedPanel(PanelOfThree()),
              R"(<TabbedPanel><AuiInfo Name="2" SelectedTab="1" FlexTab="2" Floating="1" )"
              R"(DisplayNr="1" PositionX="10" PositionY="-20" SizeX="800" SizeY="600"/>)"
              R"(<Tabs><TabInfo Name="A" Filter="" Type="krWebview" URL=""/>)"
              R"(<TabInfo Name="B" Filter="" Type="krWebview" URL="http://localhost/"/>)"
              R"(<TabInfo Name="C" Filter="" Type="krWebview" URL=""/></Tabs></TabbedPanel>)");
}

TEST(krTabPanelInfoTest, ReadsBackWhatItWrote)
{
    const krTabPanelInfo written = PanelOfThree();
    wxXmlNode element(wxXML_ELEMENT_NODE, "TabbedPanel");
    written.SaveToXml(&element);
    krTabPanelInfo read;
    read.LoadFromXml(&element);

    EXPECT_EQ(read.Name, "2");
    EXPECT_EQ(read.SelectedTab, 1);
    EXPECT_EQ(read.FlexTab, 2);
    EXPECT_TRUE(read.Floating);
    EXPECT_EQ(read.DisplayNr, 1);
    EXPECT_EQ(read.PositionX, 10);
    EXPECT_EQ(read.PositionY, -20);
    EXPECT_EQ(read.SizeX, 800);
    EXPECT_EQ(read.SizeY, 600);
    // Stops the test on a wrong count, because the loop below indexes three tabs.
    ASSERT_EQ(read.Tabs.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        ExpectSameSaved(*read.Tabs[i], *written.Tabs[i]);
    }
}

// A new panel writes its initial values explicitly, and these are not the defaults for absent
// attributes: display and position are 0 here but read as -1 when missing.
TEST(krTabPanelInfoTest, WritesAnEmptyTabsElementWithoutTabs)
{
    krTabPanelInfo panel;
    EXPECT_EQ(SavedPanel(panel),
              R"(<TabbedPanel><AuiInfo Name="" SelectedTab="0" FlexTab="-1" Floating="0" )"
              R"(DisplayNr="0" PositionX="0" PositionY="0" SizeX="500" SizeY="400"/>)"
              R"(<Tabs/></TabbedPanel>)");

    wxXmlNode element(wxXML_ELEMENT_NODE, "TabbedPanel");
    panel.SaveToXml(&element);
    krTabPanelInfo read;
    read.LoadFromXml(&element);
    EXPECT_TRUE(read.Tabs.empty());
    // 400 proves that the written height was read, since an absent SizeY would give 500.
    EXPECT_EQ(read.SizeY, 400);
}

TEST(krTabPanelInfoTest, ReadsTheDefaultsOfAbsentAttributes)
{
    struct Case
    {
        const char* aui;
        bool floating;
    };
    // Floating is read as a number, and anything but 0 means true. "2" and "-1" therefore float,
    // while "yes" holds no number, reads as 0 and does not.
    const Case cases[] = {
        {R"(<AuiInfo/>)", false},
        {R"(<AuiInfo Floating="2"/>)", true},
        {R"(<AuiInfo Floating="-1"/>)", true},
        {R"(<AuiInfo Floating="yes"/>)", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.aui);
        const Xml xml(wxString("<TabbedPanel>") + c.aui + "</TabbedPanel>");
        krTabPanelInfo panel;
        // A value set beforehand shows that an absent Name clears the field instead of leaving it
        // alone.
        panel.Name = "old";
        panel.LoadFromXml(xml.Root());
        EXPECT_EQ(panel.Name, "");
        EXPECT_EQ(panel.SelectedTab, 0);
        EXPECT_EQ(panel.FlexTab, -1);
        EXPECT_EQ(panel.Floating, c.floating);
        EXPECT_EQ(panel.DisplayNr, -1);
        EXPECT_EQ(panel.PositionX, -1);
        EXPECT_EQ(panel.PositionY, -1);
        EXPECT_EQ(panel.SizeX, 500);
        EXPECT_EQ(panel.SizeY, 500);
        EXPECT_TRUE(panel.Tabs.empty());
    }
}

TEST(krTabPanelInfoTest, MakesADescriptionOfEveryChildOfEveryTabsElement)
{
    // Two Tabs elements add up to one list: A and the wrongly named T from the first, B from the
    // second. The tab X is left out because its parent is not a Tabs element.
    const Xml xml(R"(<TabbedPanel><Other><TabInfo Name="X"/></Other>)"
                  R"(<Tabs><TabInfo Name="A" Type="krWebview" URL="u"/><Tab Name="T"/></Tabs>)"
                  R"(<AuiInfo SelectedTab="4"/><AuiInfo SizeX="7"/>)"
                  R"(<Tabs><TabInfo Name="B"/></Tabs></TabbedPanel>)");
    krTabPanelInfo panel;
    panel.LoadFromXml(xml.Root());

    ASSERT_EQ(panel.Tabs.size(), 3u);
    EXPECT_EQ(panel.Tabs[0]->Name, "A");
    EXPECT_EQ(panel.Tabs[0]->URL, "u");
    // A child of the wrong name gives an empty description, from which no tab is made.
    ExpectSameSaved(*panel.Tabs[1], krTabInfo());
    EXPECT_EQ(panel.Tabs[2]->Name, "B");
    // A later AuiInfo overwrites the earlier one whole.
    EXPECT_EQ(panel.SelectedTab, 0);
    EXPECT_EQ(panel.SizeX, 7);
}

// Descriptions as a show file holds them, made into tabs by the tab panel.
class TabFromXmlTest : public testing::Test
{
protected:
    // The globals are set before the first window is made, so window code that uses them finds
    // this test's objects. Pumping events after Show lets the frame settle before tabs are added.
    void SetUp() override
    {
        g_Pool = &m_pool;
        g_PropertyGrid = nullptr;
        g_UniverseList = &m_universes;
        m_frame = new wxFrame(nullptr, wxID_ANY, "tabs", wxPoint(0, 0), wxSize(900, 500));
        m_panel = new krTabPanel(m_frame, wxID_ANY, "0", nullptr);
        m_frame->Show();
        krTest::PumpEvents();
    }

    // The order matters: references are dropped first, in the pool and in its objects, and the
    // panel is detached from the pool. Then the frame goes, taking its child panel along, and the
    // pumped events complete the deletion. The pool is emptied last, so its objects outlive the
    // windows.
    void TearDown() override
    {
        m_pool.RemoveAllReferences();
        for (gxObjectWithProperties* object : *m_pool.GetPool())
            object->RemoveAllReferences();
        m_panel->SetAllPoolToNULL();
        m_frame->Destroy();
        krTest::PumpEvents();
        m_pool.DeletePendingEvents();
        m_pool.RemoveAll(false, true, false);
    }

    gxPool m_pool{1000};
    // Is given the pool's address and so must be declared after it: members are built in
    // declaration order and destroyed in reverse.
    krSingleTypeList m_universes{"Universe", &m_pool};
    wxFrame* m_frame = nullptr;
    krTabPanel* m_panel = nullptr;
};

TEST_F(TabFromXmlTest, EveryTypeMakesItsWindowWhichDescribesItselfAsRead)
{
    // The markup to read, the window class expected from it, and what that window should say about
    // itself. A null description means that it must give back exactly the markup it was made from.
    struct Case
    {
        const char* read;
        // Null: no tab is made.
        const char* type;
        const char* described;
    };
    const Case cases[] = {
        {R"(<TabInfo Name="Universes" Filter="GenericDescription==Universe" Type="krFilterList">)"
         R"(<Column Name="ID" Size="40"/><Column Name="Name" Size="80"/></TabInfo>)",
         "krFilterList", nullptr},
        {R"(<TabInfo Name="Plan" Filter="Stage" Type="krFilterCanvas" PositionX="-12.25" )"
         R"(PositionY="3.50" Zoom="1.50" GridSize="25.00" Options="5">)"
         R"(<Preset Number="7" Name="Back" Filter="" Scale="0.500" X="100.000" Y="200.500"/>)"
         R"(<Preset Number="2" Name="Front" Filter="Front*" Scale="2.000" X="0.125" )"
         R"(Y="-4.000"/></TabInfo>)",
         "krFilterCanvas", nullptr},
        {R"(<TabInfo Name="View Stage" Filter="" Type="krUniverseCanvas" Universe_ID="3" )"
         R"(Universe_Type="1" Zoom="5000.00" Options="22"/>)",
         "krUniverseCanvas", nullptr},
        {R"(<TabInfo Name="Fixtures" Filter="GenericDescription==Fixture" )"
         R"(Type="krFilterFixtureCanvas" Options="2"/>)",
         "krFilterFixtureCanvas", nullptr},
        // No device of the show has the address: a view without device, which describes none.
        {R"(<TabInfo Name="Node 1" Filter="" Type="krNetworkItemCanvas" IpAddress="3232235786"/>)",
         "krNetworkItemCanvas",
         R"(<TabInfo Name="Node 1" Filter="" Type="krNetworkItemCanvas" IpAddress="0"/>)"},
        {R"(<TabInfo Name="Layouts" Filter="GenericDescription==Layout" Type="krFilterList">)"
         R"(<Column Name="Shortcut" Size="60"/><Column Name="Name" Size="80"/></TabInfo>)",
         "krFilterList", nullptr},
        {R"(<TabInfo Name="Console" Filter="" Type="krWebview" URL="http://127.0.0.1:9/"/>)",
         "krWebview", nullptr},
        {R"(<TabInfo Name="Odd" Filter="" Type="krSomething"/>)", nullptr, nullptr},
        {R"(<Tab Name="Plan" Filter="" Type="krFilterCanvas"/>)", nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.read);
        // The panel is shared by all cases and keeps growing, so each case measures against the
        // count just before it.
        const size_t pages = m_panel->GetPageCount();
        m_panel->AddTab(LoadedTab(c.read), krTabPanel::kAppend);
        // An unknown type, or an element that is not named TabInfo, must leave the panel as it
        // was.
        if (!c.type)
        {
            EXPECT_EQ(m_panel->GetPageCount(), pages);
            continue;
        }
        ASSERT_EQ(m_panel->GetPageCount(), pages + 1);
        // The appended tab is not the last page: another page stays behind it. With one page
        // before, the count rises to 2 and the new tab is at index 0. The panel must therefore
        // hold at least one page from the start.
        const int page = static_cast<int>(pages) - 1;
        // The type text in the file is the window's class name in the wxWidgets class information,
        // so the two can be compared directly.
        EXPECT_EQ(wxString(m_panel->GetPage(page)->GetClassInfo()->GetClassName()), c.type);
        krTabInfo back;
        // Fills a fresh description from the live window, so values can only come from the window
        // itself and not from the markup read above.
        m_panel->GetTabInfoForPage(page, back);
        EXPECT_EQ(SavedTab(back), c.described ? c.described : c.read);
    }
}
} // namespace
