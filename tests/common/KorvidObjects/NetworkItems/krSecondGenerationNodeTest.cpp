/*
 * Checks the models derived from krZYRNodeV2: their class records, property table, port macros,
 * firmware names, click regions and pictures. The tests work from tables of expected values and
 * build a fresh model for nearly every row, so port settings do not carry over from one row to the
 * next. The exception is the global g_ArtNetHex, which must be set before a universe text is made
 * or read. Macro results are compared through the port settings of a second object, and picture
 * results by laying the drawn sockets over the click regions.
 */
#include "../UniverseTestSupport.h"
#include "NodeModelTableTestSupport.h"
#include "NodeModelTestSupport.h"

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "KorvidObjects/NetworkItems/krPortMacroTable.h"
#include "KorvidObjects/NetworkItems/krZYRCuevaultKorvid.h"
#include "KorvidObjects/NetworkItems/krZYRNode2r.h"
#include "KorvidObjects/NetworkItems/krZYRNode3.h"
#include "KorvidObjects/NetworkItems/krZYRNode6q.h"
#include "KorvidObjects/NetworkItems/krZYRNode8.h"
#include "KorvidObjects/NetworkItems/krZYRNode8r.h"
#include "KorvidObjects/krClickRegion.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
using krTest::UniverseShow;
using nodeModelTest::BidirectionalPorts;
using nodeModelTest::MakeModel;
using nodeModelTest::PngSize;
using nodeModelTest::SocketCentres;

// The run-time class records of the models; naming them here also links their classes in.
const wxClassInfo* const kModelClasses[] = {
    wxCLASSINFO(krZYRNode2r), wxCLASSINFO(krZYRNode3),  wxCLASSINFO(krZYRNode6q),
    wxCLASSINFO(krZYRNode8),  wxCLASSINFO(krZYRNode8r), wxCLASSINFO(krZYRCuevaultKorvid)};

// Copies the pointers, not the ports, so a setting changed through the result changes the node
// itself. Position k in the result is the port labelled k + 1, which the tables of texts and
// regions rely on.
std::vector<krBasePortProperty*> PortsOf(krZYRNode& node)
{
    return *node.GetDMXPortList();
}

constexpr int kBidirectional = krPORT_CLASS_BIDIRECTIONAL;
constexpr int kInput = krPORT_CLASS_INPUT;
constexpr int kOutput = krPORT_CLASS_OUTPUT;

// Eight ports that can go either way, then two that are inputs only. The order matters because
// macro texts and click regions are matched to ports by position, so the last two entries of each
// krZYRNode8 row belong to ports 9 and 10.
std::vector<nodeModelTable::PortRow> Node8Ports()
{
    std::vector<nodeModelTable::PortRow> ports = BidirectionalPorts(8);
    ports.push_back({"Port 9", kInput, -1});
    ports.push_back({"Port 10", kInput, -1});
    return ports;
}

std::vector<nodeModelTable::Row> SecondGenerationRows()
{
    using namespace nodeModelTable;
    // Used by the krZYRNode2r and krZYRCuevaultKorvid rows; the other four models expect kIdFlags
    // in the same place.
    constexpr int kHiddenId = gxPROP_HIDDEN | gxPROP_NO_XML | gxPROP_COLUMN;
    // clang-format off
    return {
        {"krZYRNode2r", "krZYRNodeV2", "ZYR Korvid node2r", 0x9C, BidirectionalPorts(2),
         kFromSetting, kHidden, kHidden, kHiddenId, kAddressFlags, 0, 0xF},
        {"krZYRNode3", "krZYRNodeV2", "ZYR Korvid node3", 0x95, BidirectionalPorts(3),
         kFromSetting, kTellOwner, kTellOwner, kIdFlags, kAddressFlags, 1, 0xF},
        {"krZYRNode6q", "krZYRNodeV2", "ZYR Korvid node6q", 0x99, BidirectionalPorts(6),
         kFromSetting, kTellOwner, kTellOwner, kIdFlags, kAddressFlags, 1, 0xF},
        {"krZYRNode8", "krZYRNodeV2", "ZYR Korvid node8", 0x94, Node8Ports(),
         kFromSetting, kTellOwner, kHidden, kIdFlags, kAddressFlags, 1, 0xF},
        {"krZYRNode8r", "krZYRNodeV2", "ZYR Korvid node8r/tg", 0x9B, BidirectionalPorts(8),
         kFromSetting, kTellOwner, kTellOwner, kIdFlags, kAddressFlags, 1, 0xF},
        {"krZYRCuevaultKorvid", "krZYRNodeV2", "ZYR Korvid Cuevault Korvid", 0x93,
         {{"Input 1", kInput, -1}, {"Input 2", kInput, -1},
          {"Output 1", kOutput, 0}, {"Output 2", kOutput, 1}},
         kFromSetting, kHidden, kHidden, kHiddenId, kAddressFlags, 0, 0xF},
    };
    // clang-format on
}

TEST(krSecondGenerationNode, EachModelIsAKrZYRNodeV2FoundByItsClassName)
{
    for (const wxClassInfo* info : kModelClasses)
    {
        SCOPED_TRACE(info->GetClassName());
        // Compares the records themselves, so finding a different record under the same name would
        // fail too.
        EXPECT_EQ(wxClassInfo::FindClass(info->GetClassName()), info);
        EXPECT_EQ(wxString(info->GetBaseClassName1()), "krZYRNodeV2");
        EXPECT_EQ(info->GetBaseClass2(), nullptr);
        EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(krZYRNodeV2)));
        // A class record is dynamic only if it holds a constructor function, and wxWidgets needs
        // that to create an object from a class name.
        EXPECT_TRUE(info->IsDynamic());
    }
}

// Runs the shared table tests once for each row. RowName supplies the last part of each test name,
// which GoogleTest requires to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(SecondGeneration, krNodeModelTableTest,
                         testing::ValuesIn(SecondGenerationRows()), nodeModelTable::RowName);

// Port macros: the texts the ports were given, compared through a second object of the model
// whose ports were given the expected texts themselves.
struct MacroRow
{
    const char* className;
    int macro;
    int startUniverse;
    // Decides the letter in the text: 0 gives s, 1 gives a and 2 gives n, as in "o,s7", "o,a1a"
    // and "i,n10".
    int universeType;
    // Matters for type 1 rows. Universe 26 is written as its plain hexadecimal value, 1a, when
    // this is true, but as 27, one higher, when it is false.
    bool artNetHex;
    // One text per port in port order, with "-" for a disabled port. The count must equal the
    // number of ports of the model.
    std::vector<const char*> texts;
};

// Both helpers reduce a model to a list of port settings, so two separate objects can be compared
// port by port although their ports are different objects.
class krSecondGenerationNodeMacro : public UniverseShow
{
protected:
    std::vector<wxString> ConfigsOf(krZYRNode& node)
    {
        std::vector<wxString> configs;
        for (krBasePortProperty* port : PortsOf(node))
            configs.push_back(port->GetPortConfig());
        return configs;
    }

    // The port settings the texts give a fresh object of the model. Each text that is not "-"
    // must be readable: it gives other settings than "-" does.
    std::vector<wxString> ConfigsFromTexts(const char* className,
                                           const std::vector<const char*>& texts)
    {
        const std::unique_ptr<krZYRNode> twin = MakeModel(className);
        const std::vector<krBasePortProperty*> ports = PortsOf(*twin);
        // A non-fatal check, because GoogleTest's fatal ones cannot be used in a function that
        // returns a value. The loop therefore stops at the shorter of the two lists and a wrong
        // count cannot run past either end.
        EXPECT_EQ(ports.size(), texts.size());
        for (size_t k = 0; k < ports.size() && k < texts.size(); ++k)
        {
            // The disabled settings are read from this very port, so the reference fits its class,
            // whether it has one direction or two.
            ports[k]->SetPortFromString("-");
            const wxString disabled = ports[k]->GetPortConfig();
            ports[k]->SetPortFromString(texts[k]);
            // The text "-" is left out since it would give the reference settings again and fail
            // the check.
            if (wxString(texts[k]) != "-")
            {
                EXPECT_NE(ports[k]->GetPortConfig(), disabled) << texts[k] << " is not read";
            }
        }
        return ConfigsOf(*twin);
    }
};

// Macro 1 makes ports inputs, macro 2 outputs, and macro 0 disables them all. Macro 3 splits them,
// and each group counts from the start universe: on krZYRNode8 from 1, ports 1 to 5 send 1 to 5
// while ports 6 to 10 receive 1 to 5. Ports 9 and 10 have one direction, so their texts are plain
// "s4" and "s5", and macro 2 disables them.
TEST_F(krSecondGenerationNodeMacro, EachPortTakesTheTextOfTheMacro)
{
    // clang-format off
    const MacroRow rows[] = {
        {"krZYRNode8", 3, 1, 0, true,
         {"o,s1", "o,s2", "o,s3", "o,s4", "o,s5", "i,s1", "i,s2", "i,s3", "s4", "s5"}},
        {"krZYRNode8", 1, 1, 0, true,
         {"i,s1", "i,s2", "i,s3", "i,s4", "i,s5", "i,s6", "i,s7", "i,s8", "s9", "s10"}},
        {"krZYRNode8", 2, 1, 0, true,
         {"o,s1", "o,s2", "o,s3", "o,s4", "o,s5", "o,s6", "o,s7", "o,s8", "-", "-"}},
        {"krZYRNode8", 0, 1, 0, true,
         {"-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
        {"krZYRNode8r", 4, 7, 0, true,
         {"o,s7", "o,s7", "o,s7", "o,s7", "o,s7", "o,s7", "o,s7", "o,s7"}},
        {"krZYRNode8r", 2, 26, 1, true,
         {"o,a1a", "o,a1b", "o,a1c", "o,a1d", "o,a1e", "o,a1f", "o,a20", "o,a21"}},
        {"krZYRNode8r", 2, 26, 1, false,
         {"o,a27", "o,a28", "o,a29", "o,a30", "o,a31", "o,a32", "o,a33", "o,a34"}},
        {"krZYRNode8r", 3, 1, 0, true,
         {"i,s1", "i,s2", "i,s3", "i,s4", "o,s1", "o,s2", "o,s3", "o,s4"}},
        {"krZYRNode3", 3, 10, 2, true, {"i,n10", "i,n11", "o,n10"}},
        {"krZYRNode6q", 3, 1, 0, true, {"i,s1", "i,s2", "i,s3", "o,s1", "o,s2", "o,s3"}},
        {"krZYRNode2r", 3, 5, 0, true, {"i,s5", "o,s5"}},
        {"krZYRCuevaultKorvid", 1, 3, 0, true, {"s3", "s4", "-", "-"}},
        {"krZYRCuevaultKorvid", 2, 3, 0, true, {"-", "-", "s3", "s4"}},
        {"krZYRCuevaultKorvid", 3, 3, 0, true, {"s3", "s4", "s3", "s4"}},
    };
    // clang-format on
    for (const MacroRow& row : rows)
    {
        SCOPED_TRACE(wxString::Format("%s, macro %d from %d of type %d, hex %d", row.className,
                                      row.macro, row.startUniverse, row.universeType,
                                      row.artNetHex));
        // Has to come before SetMacro and before the twin reads its texts, so that both sides work
        // under the same notation.
        g_ArtNetHex = row.artNetHex;
        const std::unique_ptr<krZYRNode> node = MakeModel(row.className);
        node->SetMacro(row.macro, row.startUniverse, row.universeType);
        EXPECT_EQ(ConfigsOf(*node), ConfigsFromTexts(row.className, row.texts));
    }
}

TEST_F(krSecondGenerationNodeMacro, AMacroTheModelDoesNotHandleChangesNoPort)
{
    struct Ignored
    {
        const char* className;
        int macro;
    };
    // krZYRNode8r is tried with 5 and not 4, since the macro table expects it to handle 4 by
    // giving all its ports one universe. The value -1 covers a number below the range.
    const Ignored rows[] = {
        {"krZYRNode2r", 4}, {"krZYRNode3", 4},          {"krZYRNode6q", 4}, {"krZYRNode8", 4},
        {"krZYRNode8", 5},  {"krZYRCuevaultKorvid", 4}, {"krZYRNode8r", 5}, {"krZYRNode8r", -1},
    };
    for (const Ignored& row : rows)
    {
        SCOPED_TRACE(wxString::Format("%s, macro %d", row.className, row.macro));
        const std::unique_ptr<krZYRNode> node = MakeModel(row.className);
        // Gives the ports known settings that count from universe 1. The ignored macro is then
        // started at 20, so a port it did touch would show a different universe.
        node->SetMacro(1, 1, 0);
        const std::vector<wxString> before = ConfigsOf(*node);
        node->SetMacro(row.macro, 20, 0);
        EXPECT_EQ(ConfigsOf(*node), before);
    }
}

// The offset in the setting is added to the start universe, so In(1) from 25 gives 26. A port with
// two directions gets "i," or "o," in front, and keeps it even when the universe text is empty, as
// in "o,". A port with one direction gets the bare universe, or "-" if the setting asks for the
// direction it lacks.
TEST(krSecondGenerationNode, APortOfOneDirectionTakesTheBareUniverseOrIsDisabled)
{
    using P = krMacroPort;
    struct Row
    {
        int portClass;
        krMacroPort setting;
        int universeType;
        const char* text;
    };
    // Start universe 25; type 7 is no universe type and gives an empty universe text.
    const Row rows[] = {
        {kBidirectional, P::In(1), 0, "i,s26"},
        {kBidirectional, P::Out(0), 1, "o,a19"},
        {kBidirectional, P::Off(), 0, "-"},
        {kBidirectional, P::Out(2), 7, "o,"},
        {kInput, P::In(0), 2, "n25"},
        {kInput, P::Out(0), 0, "-"},
        {kInput, P::In(0), 7, ""},
        {kOutput, P::Out(1), 0, "s26"},
        {kOutput, P::In(1), 0, "-"},
        {kOutput, P::Off(), 0, "-"},
    };
    // The type 1 row depends on this: universe 25 is written as 19 in hexadecimal.
    g_ArtNetHex = true;
    for (const Row& row : rows)
        EXPECT_EQ(krPortMacroTable::GetPortText(row.portClass, row.setting, 25, row.universeType),
                  row.text)
            << "class " << row.portClass << ", direction " << row.setting.direction << ", type "
            << row.universeType;
}

// The names cannot be derived from the class names: krZYRNode6q reports "node6" without its
// letter, while krZYRNode8r keeps its own.
TEST(krSecondGenerationNode, FirmwareDeviceNames)
{
    const std::pair<const char*, const char*> rows[] = {
        {"krZYRNode2r", "node2r"}, {"krZYRNode3", "node3"},   {"krZYRNode6q", "node6"},
        {"krZYRNode8", "node8"},   {"krZYRNode8r", "node8r"}, {"krZYRCuevaultKorvid", "cuevault"},
    };
    for (const auto& [className, name] : rows)
        EXPECT_EQ(MakeModel(className)->GetFirwareDeviceName(), name) << className;
}

// Click regions, as the model fills them.
struct ExpectedRegions
{
    const char* className;
    // The side the port regions lie on. The body region is expected on the front whatever this
    // says.
    bool front;
    int firstX;
    // Distance between the left edges of neighbouring ports, negative where port 1 is the
    // rightmost. It can be larger than the width: krZYRNode3 has 50 wide regions every 52, which
    // leaves gaps of 2.
    int step;
    int width;
    // In thousandths of the picture width, like the other measures here. krZYRNode3 fills only 405
    // of the 1000.
    int bodyWidth;
};

void ExpectRegion(const krClickRegion& region, const wxRect& rect, int index,
                  krBasePortProperty* port, int kind, bool front)
{
    EXPECT_EQ(region.rect, rect);
    EXPECT_EQ(region.index, index);
    EXPECT_EQ(region.port, port);
    EXPECT_EQ(region.kind, kind);
    EXPECT_EQ(region.front, front);
    // Filling the list sets only the rectangle in picture units; the one in screen coordinates is
    // still empty at this point.
    EXPECT_EQ(region.screenRect, wxRect());
}

TEST(krSecondGenerationNode, ClickRegionsCoverEachPortThenTheDeviceBody)
{
    const ExpectedRegions rows[] = {
        {"krZYRNode3", false, 105, 52, 50, 405},
        {"krZYRNode6q", true, 373, 52, 52, 1000},
        {"krZYRNode8", false, 870, -50, 50, 1000},
        {"krZYRNode8r", false, 812, -57, 57, 1000},
    };
    for (const ExpectedRegions& row : rows)
    {
        SCOPED_TRACE(row.className);
        const std::unique_ptr<krZYRNode> node = MakeModel(row.className);
        krClickRegionList list;
        node->FillClickRegionList(&list);
        const std::vector<krBasePortProperty*> ports = PortsOf(*node);
        // Fatal because the code below indexes the list up to ports.size(), where the body region
        // is expected.
        ASSERT_EQ(list.size(), ports.size() + 1);
        for (size_t k = 0; k < ports.size(); ++k)
        {
            // For krZYRNode8r the eighth port has k = 7, so its region starts at 812 - 7 * 57 =
            // 413.
            const int x = row.firstX + row.step * static_cast<int>(k);
            ExpectRegion(list[k], wxRect(x, 0, row.width, 1000), static_cast<int>(k) + 1, ports[k],
                         krREGION_DMX_PORT, row.front);
            EXPECT_EQ(list[k].text, ports[k]->GetLabel());
            EXPECT_EQ(list[k].owner, node.get());
        }
        const krClickRegion& body = list[ports.size()];
        // The body carries a special index and no port, which sets it apart from port regions,
        // whose index counts from 1.
        ExpectRegion(body, wxRect(0, 0, row.bodyWidth, 1000), krClickRegion::kDeviceIndex, nullptr,
                     krREGION_DEVICE, true);
        EXPECT_EQ(body.text, "");
        EXPECT_EQ(body.owner, node.get());
    }
}

// Port 10 has k = 9, so its left edge is 870 - 9 * 50 = 420. A port with an alias shows it as the
// region text, and one without falls back to its label.
TEST(krSecondGenerationNode, Node8HasElevenRegionsPort10At420AndPortsShowTheirAlias)
{
    krZYRNode8 node;
    // GetPort counts from 0, so index 2 is port 3. The cast gives null for a port of another
    // class, hence the check before the aliases are set.
    auto* port3 = wxDynamicCast(node.GetPort(2), krBidirectionalPortProperty);
    auto* port9 = wxDynamicCast(node.GetPort(8), krInputPortProperty);
    ASSERT_TRUE(port3 && port9);
    port3->GetSettings().alias = "Truss left";
    port9->GetSettings().alias = "Desk";

    krClickRegionList list;
    node.FillClickRegionList(&list);
    ASSERT_EQ(list.size(), 11u);
    EXPECT_EQ(list[9].text, "Port 10");
    EXPECT_EQ(list[9].rect.x, 420);
    EXPECT_FALSE(list[9].front);
    EXPECT_EQ(list[2].text, "Truss left");
    EXPECT_EQ(list[8].text, "Desk");
    EXPECT_EQ(list[0].text, "Port 1");
    EXPECT_EQ(list[10].kind, krREGION_DEVICE);
}

// Without a drawing of their own, these models return the warning sign as the front picture and
// null as the back, and fill no region, not even one for the body.
TEST(krSecondGenerationNode, ModelsWithoutPortPicturesHaveNoRegions)
{
    for (const char* className : {"krZYRNode2r", "krZYRCuevaultKorvid"})
    {
        SCOPED_TRACE(className);
        const std::unique_ptr<krZYRNode> node = MakeModel(className);
        krClickRegionList list;
        node->FillClickRegionList(&list);
        EXPECT_TRUE(list.empty());
        EXPECT_STREQ(node->GetSVGDataStringFront(), vuRorozer4AriveZavavu::GetWarningSignSvg());
        EXPECT_EQ(node->GetSVGDataStringBack(), nullptr);
    }
}

TEST(krSecondGenerationNode, PicturesRenderAndTheirSocketsLieUnderThePortRegions)
{
    struct Pictures
    {
        const char* className;
        bool hasBack;
    };
    const Pictures rows[] = {
        {"krZYRNode3", true},
        {"krZYRNode6q", false},
        {"krZYRNode8", true},
        {"krZYRNode8r", true},
    };
    // The pictures are 2104.72 units wide and the regions count in thousandths of that width. A
    // region edge at 420 therefore lies at about 884 picture units.
    constexpr double kUnitsPerThousandth = 2104.72 / 1000;
    for (const Pictures& row : rows)
    {
        SCOPED_TRACE(row.className);
        const std::unique_ptr<krZYRNode> node = MakeModel(row.className);
        EXPECT_TRUE(node->SetSVGData(node->GetSVGDataStringFront(), true));
        // Storing the back has to report failure for krZYRNode6q, which has none.
        EXPECT_EQ(node->SetSVGData(node->GetSVGDataStringBack(), false), row.hasBack);
        node->CreateImageData();
        int size = 0;
        const unsigned char* front = node->GetSVGDataFront(size);
        ASSERT_NE(front, nullptr);
        EXPECT_EQ(PngSize(front, size), wxSize(2104, 194));
        const unsigned char* back = node->GetSVGDataBack(size);
        EXPECT_EQ(back != nullptr, row.hasBack);
        if (back)
        {
            EXPECT_EQ(PngSize(back, size), wxSize(2104, 194));
        }

        krClickRegionList list;
        node->FillClickRegionList(&list);
        // Sockets are drawn on the side where the ports are, so the first port region tells which
        // picture to measure.
        const bool portsInFront = list[0].front;
        const std::vector<double> centres = SocketCentres(
            portsInFront ? node->GetSVGDataStringFront() : node->GetSVGDataStringBack());
        // The last region is the device body and has no socket. After this, centre k is paired
        // with region k, so the centres must come in port order.
        ASSERT_EQ(centres.size(), list.size() - 1);
        for (size_t k = 0; k < centres.size(); ++k)
        {
            const double x = centres[k] / kUnitsPerThousandth;
            EXPECT_GT(x, list[k].rect.GetLeft()) << list[k].text;
            // wxRect::GetRight is the last column inside the rectangle, left + width - 1, so the
            // limit is one unit tighter than the region's full width.
            EXPECT_LT(x, list[k].rect.GetRight()) << list[k].text;
        }
    }
}
} // namespace
