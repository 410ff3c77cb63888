/*
 * Checks that the registered node models can be made in each way a show or the network asks for
 * one: by Item Type text, by platform code and by the OEM code of a poll reply. One table lists
 * the expected identity of every model, and both tests walk it. The first asks the factory
 * directly; the second sends simulated poll replies through discovery and looks at the items that
 * result. Registration in the fixture has to come before either.
 */
#include "../DiscoveryTestSupport.h"

#include "KorvidObjects/NetworkItems/krNodeModels.h"
#include "KorvidObjects/krNetworkItemFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// A node model as the factory knows it.
struct Model
{
    const char* className;
    // The Item Type its objects carry, and an older text that still names it.
    const char* itemType;
    // Null where no older text is checked; only krZYRNode8r has one here.
    const char* olderItemType;
    unsigned short platform;
    // The device code, equal to the Art-Net OEM code of its poll replies.
    int code;
    // The model discovery makes for that OEM code.
    const char* oemClass;
};

// clang-format off
const Model kModels[] = {
    {"krZYRNode1",          "ZYR Korvid node1",           nullptr,             1,   0x92, "krZYRNode1r"},
    {"krZYRNode2",          "ZYR Korvid node2",           nullptr,             3,   0x90, "krZYRNode2"},
    {"krZYRNode2r",         "ZYR Korvid node2r",          nullptr,             4,   0x9C, "krZYRNode2r"},
    {"krZYRNode2Vesk",      "ZYR Korvid Vesk",            nullptr,             263, 0x9D, "krZYRNode2Vesk"},
    {"krZYRNode3",          "ZYR Korvid node3",           nullptr,             259, 0x95, "krZYRNode3"},
    {"krZYRNode4",          "ZYR Korvid node4",           nullptr,             260, 0x91, "krZYRNode4"},
    {"krZYRNode6q",         "ZYR Korvid node6q",          nullptr,             262, 0x99, "krZYRNode6q"},
    {"krZYRNode8",          "ZYR Korvid node8",           nullptr,             264, 0x94, "krZYRNode8"},
    {"krZYRNode8r",         "ZYR Korvid node8r/tg",       "ZYR Korvid node8r", 265, 0x9B, "krZYRNode8r"},
    {"krZYRNode1r",         "ZYR Korvid node1(r)",        "ZYR Korvid node1r", 273, 0x92, "krZYRNode1r"},
    {"krZYRCuevaultKorvid", "ZYR Korvid Cuevault Korvid", nullptr,             513, 0x93, "krZYRCuevaultKorvid"},
    {"krZYRNode8q",         "ZYR Korvid nodeQN 8",        nullptr,             266, 0x9E, "krZYRNode8q"},
    {"krZYRNodeWV24",       "ZYR Korvid nodeWV 24",       nullptr,             267, 0x100, "krZYRNodeWV24"},
    // Its poll reply's long name, not "cuevaultQN" here, tells the two show-storage models apart.
    {"krZYRCuevoultQN",     "ZYR Korvid cuevaultQN",      nullptr,             515, 0x93, "krZYRCuevaultKorvid"},
    {"krTarvelNode1",       "Tarvel Net Node 1",          nullptr,             201, 0x12E0, "krTarvelNode1"},
    {"krTarvelNode2",       "Tarvel Net Dimrack.net",     nullptr,             202, 0x12E5, "krTarvelNode2"},
    {"krTarvelNode3",       "Tarvel Net Node 3",          nullptr,             203, 0x12E1, "krTarvelNode3"},
    {"krTarvelNode3emb",    "Tarvel Net Node 3 embedded", nullptr,             204, 0x12E3, "krTarvelNode3emb"},
    {"krTarvelNode3din",    "Tarvel Net Node 3 DIN",      nullptr,             205, 0x12E2, "krTarvelNode3din"},
    {"krTarvelNode8",       "Tarvel Net Node 8",          nullptr,             206, 0x12E4, "krTarvelNode8"},
    {"krOKVNode1",          "OKV Orrin ORS1",             nullptr,             101, 0x0B10, "krOKVNode1"},
    {"krOKVNode5",          "OKV Orrin ORST/ORSR",        nullptr,             102, 0x0B12, "krOKVNode5"},
};
// clang-format on

wxString ClassOf(const krNetworkItem& item)
{
    return item.GetClassInfo()->GetClassName();
}

// Returns nothing because ASSERT_TRUE needs a void function. A null item ends only this helper, so
// the calling loop goes on with its next check.
void ExpectModel(const std::unique_ptr<krNetworkItem>& item, const Model& model)
{
    ASSERT_TRUE(item);
    EXPECT_EQ(ClassOf(*item), model.className);
    EXPECT_TRUE(item->IsKindOf(wxClassInfo::FindClass(model.className)));
    EXPECT_EQ(item->ItemTypeProperty().GetValue(), model.itemType);
    EXPECT_EQ(item->GetDeviceCode(), model.code);
}

// An unknown name is reported as a failure, and the first row is returned so that the caller still
// gets a valid reference.
const Model& ModelOfClass(const wxString& className)
{
    for (const Model& model : kModels)
    {
        if (className == model.className)
            return model;
    }
    ADD_FAILURE() << "no model " << className;
    return kModels[0];
}

class NodeModels : public krTest::Discovery
{
protected:
    // The base fixture is set up first and the models are registered after it, before a test asks
    // for one.
    void SetUp() override
    {
        Discovery::SetUp();
        krRegisterNodeModels();
    }
};

TEST_F(NodeModels, EveryModelIsMadeByItsItemTypeAndPlatformCode)
{
    for (const Model& model : kModels)
    {
        SCOPED_TRACE(model.className);
        EXPECT_TRUE(krNetworkItemFactory::IsAvailable(model.className));
        ExpectModel(krNetworkItem::GetNewNetworkItemForString(model.itemType), model);
        // The older text has to give an object with the current Item Type: "ZYR Korvid node8r"
        // makes one that says "ZYR Korvid node8r/tg".
        if (model.olderItemType)
            ExpectModel(krNetworkItem::GetNewNetworkItemForString(model.olderItemType), model);
        ExpectModel(krNetworkItem::GetNewNetworkItemForPlatform(model.platform), model);
        EXPECT_EQ(krNetworkItemFactory::GetItemTypeOfClass(model.className), model.itemType);
    }
}

// Discovery makes the model of the OEM code and finds it again by ID and code; no model is
// reported as not available.
TEST_F(NodeModels, EveryModelIsMadeByTheOemCodeOfItsPollReply)
{
    // Counts up per row and goes into both the address and the long name, so each row appears as a
    // new device: the first at kNodeA + 1 with "ID:1", the second at kNodeA + 2 with "ID:2".
    unsigned int id = 1;
    for (const Model& model : kModels)
    {
        SCOPED_TRACE(model.className);
        krTest::PollReply reply;
        reply.oem = static_cast<uint16_t>(model.code);
        reply.shortName = model.className;
        reply.longName = "ZYR Korvid ID:" + std::to_string(id);
        const size_t before = Items().size();
        // The first reply makes the item and the second has to find it again, hence exactly one
        // more item afterwards.
        Reply(krTest::kNodeA + id, reply);
        Reply(krTest::kNodeA + id, reply);
        ASSERT_EQ(Items().size(), before + 1);
        krNetworkItem* item = Items().back();
        // Two rows can share an OEM code, so the class made may differ from the row's own. The
        // krZYRNode1 row sends 0x92 and gets a krZYRNode1r; the device code check below still
        // holds, as both models have 0x92.
        const Model& made = ModelOfClass(model.oemClass);
        EXPECT_EQ(ClassOf(*item), made.className);
        EXPECT_EQ(item->ItemTypeProperty().GetValue(), made.itemType);
        EXPECT_EQ(item->GetDeviceCode(), model.code);
        EXPECT_EQ(item->GetID(), id);
        ++id;
    }
    // Runs after all the rows, so one pass covers the log lines of every reply.
    for (const krTest::LogLine& line : log)
        EXPECT_FALSE(line.text.Contains("not available")) << line.text;
}
} // namespace
