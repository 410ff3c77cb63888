/*
 * Builds node models by class name and compares each fresh object with one table row: its class
 * and base class, property flags and values, and its ports. The single parameterized test holds
 * all the checks, while the rows come from instantiations, so a suite elsewhere can feed it rows
 * of its own under another prefix. Each row runs twice because some constructors take their
 * generation from a global setting.
 */
#include "NodeModelTableTestSupport.h"

#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krZYRNode.h"

#include <memory>

using namespace nodeModelTable;

TEST_P(krNodeModelTableTest, DefaultConstructorBuildsTheModelAsItsRowSays)
{
    const Row& row = GetParam();
    for (const int setting : {3, 2})
    {
        SCOPED_TRACE(setting);
        // Has to be set before the object is made, since the constructor is what is tested. A row
        // with kFromSetting, such as krZYRNode1r, expects generation 3 and then 2; krZYRNode1
        // expects 1 both times.
        g_SoftpatchGeneration = setting;
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(row.className));
        auto* node = dynamic_cast<krZYRNode*>(object.get());
        // An unknown class name gives a null object and so a null node; the checks below
        // dereference both.
        ASSERT_NE(node, nullptr);
        const wxClassInfo* family = wxClassInfo::FindClass(row.family);
        ASSERT_NE(family, nullptr);
        EXPECT_EQ(wxString(object->GetClassInfo()->GetBaseClassName1()), row.family);
        EXPECT_TRUE(object->IsKindOf(family));
        EXPECT_TRUE(object->IsKindOf(wxCLASSINFO(krZYRNode)));

        EXPECT_EQ(node->ItemTypeProperty().GetValue(), row.itemType);
        EXPECT_EQ(node->GetDeviceCode(), row.deviceCode);
        const unsigned int generation =
            static_cast<unsigned int>(row.generation == kFromSetting ? setting : row.generation);
        EXPECT_EQ(node->NodeGenerationProperty().GetValue(), generation);
        EXPECT_EQ(node->LockProperty().GetFlags(), row.lockFlags);
        EXPECT_EQ(node->BacklightProperty().GetFlags(), row.backlightFlags);
        EXPECT_EQ(node->IDProperty().GetFlags(), row.idFlags);
        EXPECT_EQ(node->IPAddressProperty().GetFlags(), row.ipAddressFlags);
        EXPECT_EQ(node->BacklightProperty().GetValue(), row.backlightValue);
        EXPECT_EQ(node->GetMacroMask(), row.macroMask);

        const krBasePortPropertyList& ports = *node->GetDMXPortList();
        // Stops here on a mismatch, because the loop indexes the row's ports by the position in
        // the node's list.
        ASSERT_EQ(ports.size(), row.ports.size());
        for (size_t k = 0; k < ports.size(); ++k)
        {
            SCOPED_TRACE(row.ports[k].label);
            EXPECT_EQ(ports[k]->GetLabel(), row.ports[k].label);
            EXPECT_EQ(ports[k]->GetPortClass(), row.ports[k].portClass);
            // The packet number is not the position: node4's "Output 1" stands at k = 4 with
            // number 0, and its inputs carry -1.
            EXPECT_EQ(ports[k]->GetPacketPortNr(), row.ports[k].number);
            EXPECT_EQ(ports[k]->GetGeneration(), static_cast<int>(generation));
            EXPECT_EQ(ports[k]->GetFlags(), gxPROP_TELL_OWNER);
            EXPECT_EQ(node->GetPort(static_cast<int>(k)), ports[k]);
        }
    }
}

namespace
{
// clang-format off
const Row kFirstGenerationAndSinglePortRows[] = {
    {"krZYRNode1", "krZYRNodeV1", "ZYR Korvid node1", 0x92,
     {{"Port 1", kBidirectional, 0}},
     1, kHidden, kHidden, kIdFlags, kAddressFlags, 0, 7},
    {"krZYRNode2", "krZYRNodeV1", "ZYR Korvid node2", 0x90,
     {{"Port 1", kBidirectional, 0}, {"Port 2", kBidirectional, 1}},
     1, kHidden, kHidden, kIdFlags, kAddressFlags, 0, 0xF},
    {"krZYRNode4", "krZYRNodeV1", "ZYR Korvid node4", 0x91,
     {{"Input 1", kInput, -1}, {"Input 2", kInput, -1}, {"Input 3", kInput, -1},
      {"Input 4", kInput, -1}, {"Output 1", kOutput, 0}, {"Output 2", kOutput, 1},
      {"Output 3", kOutput, 2}, {"Output 4", kOutput, 3}},
     1, kHidden, kHidden, kIdFlags, kAddressFlags, 0, 0xF},
    {"krZYRNode1r", "krZYRNodeV2", "ZYR Korvid node1(r)", 0x92,
     {{"Port 1", kBidirectional, 0}},
     kFromSetting, kTellOwner, kHidden, gxPROP_HIDDEN | gxPROP_NO_XML | gxPROP_COLUMN,
     gxPROP_COLUMN | gxPROP_TELL_OWNER, 0, 7},
};
// clang-format on

} // namespace

INSTANTIATE_TEST_SUITE_P(FirstGenerationAndSinglePort, krNodeModelTableTest,
                         testing::ValuesIn(kFirstGenerationAndSinglePortRows),
                         nodeModelTable::RowName);
