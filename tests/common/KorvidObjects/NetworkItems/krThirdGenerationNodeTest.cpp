/*
 * Checks the models derived from krZYRNodeV3, from their property table and options to saving,
 * factory lookup, the global packet, port macros, click regions and pictures. Expected values sit
 * in tables, and small text builders spell out the long port lists. Macro tests first put the
 * ports in a known state, then compare them with a second object that was given the expected
 * texts. Picture tests go through the shared picture cache and lay the sockets over the regions.
 * Two tests attach a krZYRNode8q to a parent switch, which changes its pictures and makes it
 * report changes to that switch.
 */
#include "../UniverseTestSupport.h"
#include "../ZyrNodeProgramTestSupport.h"
#include "NodeModelTableTestSupport.h"
#include "NodeModelTestSupport.h"

#include "KorvidObjects/NetworkItems/krNodeModels.h"
#include "KorvidObjects/NetworkItems/krZYRCuevoultQN.h"
#include "KorvidObjects/NetworkItems/krZYRNode4qSlave.h"
#include "KorvidObjects/NetworkItems/krZYRNode8q.h"
#include "KorvidObjects/NetworkItems/krZYRNodeWV24.h"
#include "KorvidObjects/krClickRegion.h"
#include "KorvidObjects/krDevicePictureCache.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krZyrProgramGlobal.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace nodeModelTable;
using nodeModelTest::BidirectionalPorts;
using nodeModelTest::MakeModel;
using nodeModelTest::PngSize;
using nodeModelTest::RecordingSwitch;
using nodeModelTest::SavedText;
using nodeModelTest::SocketCentres;

// The run-time class records of the models; naming them here also links their classes in.
const wxClassInfo* const kModelClasses[] = {wxCLASSINFO(krZYRNode8q), wxCLASSINFO(krZYRNode4qSlave),
                                            wxCLASSINFO(krZYRCuevoultQN),
                                            wxCLASSINFO(krZYRNodeWV24)};

// Gives access to the intensity properties, which the tests reach through krZYRNodeV3. The cast is
// to a reference, so a model of another class throws std::bad_cast and no null needs handling.
krZYRNodeV3& AsV3(krZYRNode& node)
{
    return dynamic_cast<krZYRNodeV3&>(node);
}

// The four rows differ in names, code and port count and agree in the rest. The closing 0x3F has
// bits 0 to 5 set, matching the six macros that the macro tests run on each of these models.
std::vector<Row> ThirdGenerationRows()
{
    // clang-format off
    return {
        {"krZYRNode8q", "krZYRNodeV3", "ZYR Korvid nodeQN 8", 0x9E, BidirectionalPorts(8),
         kFromSetting, kTellOwner, kTellOwner, kIdFlags, kAddressFlags, 1, 0x3F},
        {"krZYRNode4qSlave", "krZYRNodeV3", "ZYR Korvid nodeQN 4", 0, BidirectionalPorts(4),
         kFromSetting, kTellOwner, kTellOwner, kIdFlags, kAddressFlags, 1, 0x3F},
        {"krZYRCuevoultQN", "krZYRNodeV3", "ZYR Korvid cuevaultQN", 0x93, BidirectionalPorts(4),
         kFromSetting, kTellOwner, kTellOwner, kIdFlags, kAddressFlags, 1, 0x3F},
        {"krZYRNodeWV24", "krZYRNodeV3", "ZYR Korvid nodeWV 24", 0x100, BidirectionalPorts(24),
         kFromSetting, kTellOwner, kTellOwner, kIdFlags, kAddressFlags, 1, 0x3F},
    };
    // clang-format on
}

// The prefix keeps these runs apart from other instantiations of the same suite, as GoogleTest
// needs a different one for each.
INSTANTIATE_TEST_SUITE_P(ThirdGeneration, krNodeModelTableTest,
                         testing::ValuesIn(ThirdGenerationRows()), nodeModelTable::RowName);

struct Extras
{
    const char* className;
    bool portLEDs;
    bool serialLEDs;
    bool redundantDMX;
    // The exact flags expected. Hidden alone still lets the value be saved; only gxPROP_NO_XML
    // keeps it out of the saved element.
    int ledsIntensityFlags;
    bool portStatusFeedback;
    const char* firmwareName;
};

// clang-format off
const Extras kExtras[] = {
    {"krZYRNode8q", true, true, true, gxPROP_TELL_OWNER, true, "nodeQN"},
    {"krZYRNode4qSlave", true, true, true, gxPROP_TELL_OWNER, true, "nodeQN"},
    {"krZYRCuevoultQN", false, true, false, gxPROP_HIDDEN, true, "cuevaultQN"},
    {"krZYRNodeWV24", false, true, true, gxPROP_HIDDEN | gxPROP_NO_XML, false, "nodeWV"},
};
// clang-format on

TEST(krThirdGenerationNode, OptionsOnTheNodeAndEveryPortHiddenIntensityFeedbackAndFirmware)
{
    for (const Extras& row : kExtras)
    {
        SCOPED_TRACE(row.className);
        const std::unique_ptr<krZYRNode> node = MakeModel(row.className);
        EXPECT_FALSE(node->HasVisionNet());
        EXPECT_EQ(node->HasPortLEDs(), row.portLEDs);
        EXPECT_EQ(node->HasSerialLEDs(), row.serialLEDs);
        EXPECT_EQ(node->HasRedundantDMX(), row.redundantDMX);
        // The options are held by the ports as well as by the node, so a port that was not given
        // the node's options fails here under its own label.
        for (krBasePortProperty* port : *node->GetDMXPortList())
        {
            SCOPED_TRACE(port->GetLabel());
            EXPECT_EQ(port->HasPortLEDs(), row.portLEDs);
            EXPECT_EQ(port->HasSerialLEDs(), row.serialLEDs);
            EXPECT_EQ(port->HasRedundantDMX(), row.redundantDMX);
        }
        // Compares the whole flag value, so an extra flag fails just as a missing one does.
        EXPECT_EQ(AsV3(*node).LedsIntensityProperty().GetFlags(), row.ledsIntensityFlags);
        EXPECT_EQ(AsV3(*node).BacklightIntensityProperty().GetFlags(), gxPROP_TELL_OWNER);
        EXPECT_EQ(node->HasPortStatusFeedback(), row.portStatusFeedback);
        EXPECT_TRUE(node->HasViewOutput());
        EXPECT_EQ(node->GetFirwareDeviceName(), row.firmwareName);
    }
}

TEST(krThirdGenerationNode, OnlyThe24PortNodeLeavesTheLedsIntensityOutOfTheSavedElement)
{
    for (const Extras& row : kExtras)
    {
        SCOPED_TRACE(row.className);
        const std::unique_ptr<krZYRNode> node = MakeModel(row.className);
        const wxString saved = SavedText(*node);
        // The expectation comes from the flags in the row: krZYRCuevoultQN hides the property but
        // must still save it. The space before the name and the equals sign after it make the
        // search match the whole attribute name and not part of a longer one.
        EXPECT_EQ(saved.Contains(" LEDs_Intensity="), (row.ledsIntensityFlags & gxPROP_NO_XML) == 0)
            << saved;
        EXPECT_TRUE(saved.Contains(" Backlight_Intensity="));
    }
}

// Its switch makes the nodeQN 4 unit; the factory knows it by no name.
TEST(krThirdGenerationNode, TheFactoryMakesEveryModelButTheSwitchUnit)
{
    // Has to run before the lookups, because the factory is asked about these models by name.
    krRegisterNodeModels();
    for (const wxClassInfo* info : kModelClasses)
    {
        const wxString className = info->GetClassName();
        SCOPED_TRACE(className);
        EXPECT_EQ(wxString(info->GetBaseClassName1()), "krZYRNodeV3");
        const bool made = className != "krZYRNode4qSlave";
        EXPECT_EQ(krNetworkItemFactory::IsAvailable(className), made);
    }
    // The unit must not be reachable by its item type text either, neither through the class
    // lookup nor by creating an item from a saved type.
    EXPECT_NE(krNetworkItemFactory::GetClassForItemType("ZYR Korvid nodeQN 4"), "krZYRNode4qSlave");
    const std::unique_ptr<krNetworkItem> item =
        krNetworkItem::GetNewNetworkItemForString("ZYR Korvid nodeQN 4");
    // Passes both when nothing was created and when the item is of another class.
    EXPECT_FALSE(item && item->IsKindOf(wxCLASSINFO(krZYRNode4qSlave)));
}

// A hidden intensity is still sent: the global packet as the device receives it.
class krThirdGenerationGlobal : public programTest::krZYRNodeProgramTest
{
};

// Hiding a property affects the view, not the packet, so the two models that hide the LED
// intensity are checked next to krZYRNode8q, which shows it.
TEST_F(krThirdGenerationGlobal, HiddenLedsIntensityIsStillInByte95)
{
    for (const char* className : {"krZYRCuevoultQN", "krZYRNodeWV24", "krZYRNode8q"})
    {
        SCOPED_TRACE(className);
        const std::unique_ptr<krZYRNode> model = MakeModel(className);
        // The two intensities get different values, 4 and 2, so that swapped bytes would be
        // noticed.
        AsV3(*model).BacklightIntensityProperty().SetValue(4);
        AsV3(*model).LedsIntensityProperty().SetValue(2);
        Connect(*model);
        // Connecting may already have produced requests, so the packet is found by counting from
        // here.
        const size_t before = device.GetRequests().size();
        {
            // The inner block ends the capture before the checks below run.
            krTest::StdoutCapture capture;
            model->SendGlobal();
            // The request is looked up only after the device has served it.
            device.Serve();
        }
        ASSERT_EQ(device.GetRequests().size(), before + 1);
        const programTest::Bytes& packet = device.GetRequests().back();
        // The length is checked first because the next lines index into the packet.
        ASSERT_EQ(packet.size(), tZyrProgramGlobal::kLongLength);
        EXPECT_EQ(packet[tZyrProgramGlobal::kBacklightIntensity], 4);
        EXPECT_EQ(packet[tZyrProgramGlobal::kLedsIntensity], 2);
    }
}

// Port macros: the texts the ports were given, compared through a second object of the model
// whose ports were given the expected texts themselves. Every port starts as "o,s99".
struct MacroRow
{
    const char* className;
    int macro;
    int startUniverse;
    int universeType;
    bool artNetHex;
    std::vector<std::string> texts;
};

std::vector<wxString> ConfigsOf(krZYRNode& node)
{
    std::vector<wxString> configs;
    for (krBasePortProperty* port : *node.GetDMXPortList())
        configs.push_back(port->GetPortConfig());
    return configs;
}

// Puts all ports into one known state, so that a port left alone by a macro can be told from one
// that was set.
void SetAll(krZYRNode& node, const wxString& text)
{
    for (krBasePortProperty* port : *node.GetDMXPortList())
        port->SetPortFromString(text);
}

// The count must not be negative, since the cast would turn it into a huge size.
std::vector<std::string> Repeat(int count, const std::string& text)
{
    return std::vector<std::string>(static_cast<size_t>(count), text);
}

// "prefix" + U(first) to U(first + count - 1) in sACN.
std::vector<std::string> Counting(const std::string& prefix, int first, int count)
{
    // Counting("i,n", 10, 8) gives "i,n10" to "i,n17". A count of 0 gives an empty list.
    std::vector<std::string> texts;
    for (int k = 0; k < count; ++k)
        texts.push_back(prefix + std::to_string(first + k));
    return texts;
}

// Takes the first list by value and appends to that copy, so the caller's list stays as it was.
// Join({"i,s3"}, Repeat(7, "o,s3")) gives the eight texts of one input followed by seven outputs.
std::vector<std::string> Join(std::vector<std::string> first, const std::vector<std::string>& rest)
{
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

class krThirdGenerationMacro : public krTest::UniverseShow
{
};

// Macro 3 makes the first half inputs and the second half outputs, both counting from the start
// universe: krZYRNodeWV24 from 1 receives 1 to 12 and sends 1 to 12. Macro 4 sends the start
// universe on every port. Macro 5 receives it on port 1 and sends it on all the others. In the
// type 1 row started at 16 the texts begin with "a10", which is 16 in hexadecimal.
TEST_F(krThirdGenerationMacro, EachPortTakesTheTextOfTheMacro)
{
    // clang-format off
    const MacroRow rows[] = {
        {"krZYRNode8q", 3, 16, 1, true,
         {"i,a10", "i,a11", "i,a12", "i,a13", "o,a10", "o,a11", "o,a12", "o,a13"}},
        {"krZYRNode8q", 4, 7, 0, true, Repeat(8, "o,s7")},
        {"krZYRNode8q", 5, 3, 0, true, Join({"i,s3"}, Repeat(7, "o,s3"))},
        {"krZYRNode8q", 0, 3, 0, true, Repeat(8, "-")},
        {"krZYRNode8q", 1, 10, 2, true, Counting("i,n", 10, 8)},
        {"krZYRNode4qSlave", 3, 1, 0, true, {"i,s1", "i,s2", "o,s1", "o,s2"}},
        {"krZYRNode4qSlave", 4, 9, 0, true, Repeat(4, "o,s9")},
        {"krZYRNode4qSlave", 5, 9, 0, true, {"i,s9", "o,s9", "o,s9", "o,s9"}},
        {"krZYRCuevoultQN", 5, 7, 0, true, {"i,s7", "o,s7", "o,s7", "o,s7"}},
        {"krZYRCuevoultQN", 4, 7, 0, true, Repeat(4, "o,s7")},
        {"krZYRCuevoultQN", 2, 26, 1, false, {"o,a27", "o,a28", "o,a29", "o,a30"}},
        {"krZYRNodeWV24", 3, 1, 0, true, Join(Counting("i,s", 1, 12), Counting("o,s", 1, 12))},
        {"krZYRNodeWV24", 4, 7, 0, true, Repeat(24, "o,s7")},
        {"krZYRNodeWV24", 5, 2, 0, true, Join({"i,s2"}, Repeat(23, "o,s2"))},
        {"krZYRNodeWV24", 1, 1, 2, true, Counting("i,n", 1, 24)},
        {"krZYRNodeWV24", 2, 1, 0, true, Counting("o,s", 1, 24)},
        {"krZYRNodeWV24", 0, 1, 0, true, Repeat(24, "-")},
    };
    // clang-format on
    for (const MacroRow& row : rows)
    {
        SCOPED_TRACE(wxString::Format("%s, macro %d from %d of type %d, hex %d", row.className,
                                      row.macro, row.startUniverse, row.universeType,
                                      row.artNetHex));
        // Set before the macro runs and before the twin reads its texts, so both use the same
        // notation.
        g_ArtNetHex = row.artNetHex;
        const std::unique_ptr<krZYRNode> node = MakeModel(row.className);
        SetAll(*node, "o,s99");
        node->SetMacro(row.macro, row.startUniverse, row.universeType);

        const std::unique_ptr<krZYRNode> twin = MakeModel(row.className);
        const krBasePortPropertyList& ports = *twin->GetDMXPortList();
        // Fatal because the loop takes one text per port.
        ASSERT_EQ(ports.size(), row.texts.size());
        for (size_t k = 0; k < ports.size(); ++k)
        {
            // The twin starts from the same text as the node. A text that could not be read would
            // leave the settings unchanged and be reported below, so no row may expect "o,s99"
            // itself.
            ports[k]->SetPortFromString("o,s99");
            const wxString before = ports[k]->GetPortConfig();
            ports[k]->SetPortFromString(row.texts[k]);
            EXPECT_NE(ports[k]->GetPortConfig(), before) << row.texts[k] << " is not read";
        }
        EXPECT_EQ(ConfigsOf(*node), ConfigsOf(*twin));
    }
}

// Goes through every model: macros 0 to 5 must each have an effect, and numbers just outside that
// range or far above it must have none.
TEST_F(krThirdGenerationMacro, OnlyMacrosOutsideTheMaskChangeNothing)
{
    for (const wxClassInfo* info : kModelClasses)
    {
        SCOPED_TRACE(info->GetClassName());
        const std::unique_ptr<krZYRNode> node = MakeModel(info->GetClassName());
        for (int macro = 0; macro <= 5; ++macro)
        {
            ASSERT_TRUE(node->GetMacroMask() & (1u << macro));
            // Reset before each macro, so its effect is measured against "o,s99" and not against
            // the result of the macro before it. Starting at 20, even 24 ports reach only universe
            // 43, so no port can arrive at 99 by counting.
            SetAll(*node, "o,s99");
            const std::vector<wxString> before = ConfigsOf(*node);
            node->SetMacro(macro, 20, 0);
            EXPECT_NE(ConfigsOf(*node), before) << "macro " << macro << " does nothing";
        }
        for (int macro : {-1, 6, 100})
        {
            // The ports still hold what macro 5 left, which serves as the state that must survive.
            const std::vector<wxString> before = ConfigsOf(*node);
            node->SetMacro(macro, 20, 0);
            EXPECT_EQ(ConfigsOf(*node), before) << macro;
        }
    }
}

// Ports are compared by address, so the region must refer to the node's own port object; for the
// device body the pointer is null.
void ExpectRegion(const krClickRegion& region, const wxRect& rect, int index,
                  krBasePortProperty* port, int kind, bool front)
{
    EXPECT_EQ(region.rect, rect);
    EXPECT_EQ(region.index, index);
    EXPECT_EQ(region.port, port);
    EXPECT_EQ(region.kind, kind);
    EXPECT_EQ(region.front, front);
}

TEST(krThirdGenerationNode, Node8qPortRegionsOnTheFrontThenTheBodyLast)
{
    krZYRNode8q node;
    krClickRegionList list;
    node.FillClickRegionList(&list);
    ASSERT_EQ(list.size(), 9u);
    // Regions are 63 wide but only 62 apart, so neighbours share one column: port 1 covers 187 to
    // 249 and port 2 starts at 249.
    for (int k = 0; k < 8; ++k)
        ExpectRegion(list[k], wxRect(187 + 62 * k, 0, 63, 1000), k + 1, node.GetPort(k),
                     krREGION_DMX_PORT, true);
    EXPECT_EQ(list[7].text, "Port 8");
    // Port 8 has k = 7, so its left edge is 187 + 7 * 62 = 621.
    EXPECT_EQ(list[7].rect.GetLeft(), 621);
    // Left plus width gives the outer edge, 684, while wxRect::GetRight would give the last column
    // inside, 683.
    EXPECT_EQ(list[7].rect.GetLeft() + list[7].rect.GetWidth(), 684);
    ExpectRegion(list[8], wxRect(0, 0, 1000, 1000), krClickRegion::kDeviceIndex, nullptr,
                 krREGION_DEVICE, true);
}

// Four regions and no fifth one: this model adds none for the device body. The last port starts at
// 563 + 3 * 62 = 749.
TEST(krThirdGenerationNode, CuevaultQNRegionsLieOnTheBackOnly)
{
    krZYRCuevoultQN node;
    krClickRegionList list;
    node.FillClickRegionList(&list);
    ASSERT_EQ(list.size(), 4u);
    for (int k = 0; k < 4; ++k)
        ExpectRegion(list[k], wxRect(563 + 62 * k, 0, 63, 1000), k + 1, node.GetPort(k),
                     krREGION_DMX_PORT, false);
}

TEST(krThirdGenerationNode, The24PortNodeAndTheSwitchUnitHaveNoRegions)
{
    for (const char* className : {"krZYRNodeWV24", "krZYRNode4qSlave"})
    {
        const std::unique_ptr<krZYRNode> node = MakeModel(className);
        krClickRegionList list;
        node->FillClickRegionList(&list);
        EXPECT_TRUE(list.empty()) << className;
    }
}

// A fatal check ends only this helper, not the test that called it, so the caller goes on with its
// next picture.
void ExpectRendered(const char* svg)
{
    ASSERT_NE(svg, nullptr);
    // The socket check divides by 2104.72, so it holds only for a picture with exactly this view
    // box.
    EXPECT_TRUE(std::string(svg).find("viewBox=\"0 0 2104.72 194.8\"") != std::string::npos);
    const std::shared_ptr<const krDevicePicture> picture = g_DevicePictureCache.Get(svg);
    ASSERT_NE(picture, nullptr);
    // The size in pixels is the view box cut to whole numbers: 2104.72 by 194.8 becomes 2104 by
    // 194.
    EXPECT_EQ(PngSize(picture->data(), static_cast<int>(picture->size())), wxSize(2104, 194));
    // Asking again must give the very same picture object, not a second rendering with equal
    // bytes.
    EXPECT_EQ(g_DevicePictureCache.Get(svg), picture);
}

// The sockets of the picture lie under the port regions of that side.
void ExpectSocketsUnderRegions(krZYRNode& node, const char* svg)
{
    krClickRegionList list;
    node.FillClickRegionList(&list);
    const std::vector<double> centres = SocketCentres(svg);
    // Compared with the number of ports and not of regions, since krZYRNode8q adds a region for
    // the body and krZYRCuevoultQN does not. Port regions come first in both cases, so centre k
    // belongs to region k.
    ASSERT_EQ(centres.size(), node.GetDMXPortList()->size());
    constexpr double kUnitsPerThousandth = 2104.72 / 1000;
    for (size_t k = 0; k < centres.size(); ++k)
    {
        // Turns picture units into the thousandths used by the regions. The region of port 8 on
        // krZYRNode8q, 621 to 684, covers about 1307 to 1440 picture units.
        const double x = centres[k] / kUnitsPerThousandth;
        EXPECT_GT(x, list[k].rect.GetLeft()) << list[k].text;
        EXPECT_LT(x, list[k].rect.GetRight()) << list[k].text;
    }
}

TEST(krThirdGenerationNode, OwnPicturesRenderThroughThePictureCache)
{
    krZYRNode8q node;
    ExpectRendered(node.GetSVGDataStringFront());
    ExpectRendered(node.GetSVGDataStringBack());
    ExpectSocketsUnderRegions(node, node.GetSVGDataStringFront());

    krZYRCuevoultQN cuevault;
    ExpectRendered(cuevault.GetSVGDataStringFront());
    ExpectRendered(cuevault.GetSVGDataStringBack());
    // The ports of this model are on the back, so its front must show no socket at all.
    EXPECT_TRUE(SocketCentres(cuevault.GetSVGDataStringFront()).empty());
    ExpectSocketsUnderRegions(cuevault, cuevault.GetSVGDataStringBack());
}

TEST(krThirdGenerationNode, ASlaveUnitNode8qShowsTheUnitFrontAndNoBack)
{
    krZYRNode8q standalone;
    krZYRNode8q unit;
    krTest::TestZyrNode parentSwitch;
    unit.SetParentSwitch(&parentSwitch);
    const char* front = unit.GetSVGDataStringFront();
    // The strings are compared by content, so a separate copy of the same drawing would not pass
    // as a different front.
    EXPECT_NE(std::string(front), standalone.GetSVGDataStringFront());
    ExpectRendered(front);
    ExpectSocketsUnderRegions(unit, front);
    EXPECT_EQ(unit.GetSVGDataStringBack(), nullptr);
    // The null back string must carry through to the rendered data: a front picture exists and a
    // back one does not.
    unit.CreateImageData();
    int size = 0;
    EXPECT_NE(unit.GetSVGDataFront(size), nullptr);
    EXPECT_EQ(unit.GetSVGDataBack(size), nullptr);
}

// The switch notes each property name it is told and whether the unit was already modified at that
// moment. One entry with false shows that the switch hears of the change before the unit marks
// itself as modified.
TEST(krThirdGenerationNode, ASlaveUnitNode8qTellsItsSwitchOfAChangeFirst)
{
    krZYRNode8q unit;
    RecordingSwitch parent;
    // Lets the switch look at the unit's modified state at the time of the call.
    parent.unit = &unit;
    unit.SetParentSwitch(&parent);
    const wxString name = unit.BacklightIntensityProperty().GetName();
    unit.PropertyChanged(name);
    EXPECT_EQ(parent.changes, (std::vector<wxString>{name}));
    EXPECT_EQ(parent.unitModifiedFirst, (std::vector<bool>{false}));
    EXPECT_TRUE(unit.IsModified());
    unit.ClearUpdatePropList();
}

// Null and the warning sign are two different answers: krZYRNodeWV24 offers no picture at all, so
// nothing is rendered and the size is 0, whereas krZYRNode4qSlave without a switch still returns a
// front.
TEST(krThirdGenerationNode, The24PortNodeGivesTheViewNothingTheUnitTheWarningSign)
{
    krZYRNodeWV24 node;
    EXPECT_EQ(node.GetSVGDataStringFront(), nullptr);
    EXPECT_EQ(node.GetSVGDataStringBack(), nullptr);
    node.CreateImageData();
    int size = 0;
    EXPECT_EQ(node.GetSVGDataFront(size), nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(node.GetSVGDataBack(size), nullptr);

    krZYRNode4qSlave unit;
    EXPECT_EQ(unit.GetSVGDataStringBack(), nullptr);
    EXPECT_STREQ(unit.GetSVGDataStringFront(), vuRorozer4AriveZavavu::GetWarningSignSvg());
}
} // namespace
