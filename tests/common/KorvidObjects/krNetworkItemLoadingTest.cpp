#include "../Socket/SocketTestSupport.h"
#include "NetworkItemTestSupport.h"
#include "NodeServicesDouble.h"
#include "PollReplyTestSupport.h"
#include "TestSupport.h"
#include "ZyrDeviceShow.h"

#include "CustomProperties/krBasePortProperty.h"
#include "KorvidObjects/NetworkItems/krNodeModels.h"
#include "KorvidObjects/NetworkItems/krZYRNode8q.h"
#include "KorvidObjects/NetworkItems/krZYRSwitchV3.h"
#include "KorvidObjects/NetworkItems/krZYRNode8.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krZyrNetPacket.h"

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using krTest::FakeZyrDevice;
using krTest::LogLine;
using krTest::ZyrDeviceLink;

constexpr unsigned int kNodeId = 17;
constexpr int kTick = 50;
constexpr int kTicksPerSecond = 20;

// The text of the "NetworkItems" section of a show file holding the items, written as a save
// writes it.
wxString SectionText(gxObjectWithPropertiesPool items)
{
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "NetworkItems"));
    gxObjectWithProperties::SaveObjectsToXml(document.GetRoot(), &items);
    wxStringOutputStream text;
    EXPECT_TRUE(document.Save(text, 2));
    return text.GetString();
}

// A node8 as the user left it in a show: named, with ID and address, online.
std::unique_ptr<krNetworkItem> Node8(const wxString& name, const wxString& address)
{
    auto node = std::make_unique<krZYRNode8>();
    node->IDProperty().SetValue(kNodeId);
    node->NameProperty().SetValue(name);
    node->IPAddressProperty().SetValue(address);
    node->NoteProperty().SetValue("Truss 2");
    node->SetStatus(krITEM_ONLINE);
    return node;
}

class NetworkItemLoadingTest : public krTest::ZyrDeviceShow
{
protected:
    void SetUp() override
    {
        krTest::ZyrDeviceShow::SetUp();
        g_SoftpatchGeneration = 3;
        krRegisterNodeModels();
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties* sender, bool alert) {
            log.push_back({text, sender, alert});
        });
    }

    void TearDown() override
    {
        krSetLogObserver({});
        krNetworkItemFactory::Clear();
        krNetworkItem::ForgetUnavailableDevices();
        g_SoftpatchGeneration = 0;
        krTest::ZyrDeviceShow::TearDown();
    }

    // The device is not asked to answer here: the tests look at what the node sends.
    bool Answer(const Bytes& /*request*/) override { return false; }

    // Writes the items into a show file's section, reads it back as a file is read and loads
    // it into the show, as a partial file where told; returns the section's text.
    wxString SaveAndLoad(const std::vector<krNetworkItem*>& items, bool partial = false)
    {
        const wxString text = SectionText(gxObjectWithPropertiesPool(items.begin(), items.end()));
        wxStringInputStream input(text);
        wxXmlDocument document;
        EXPECT_TRUE(document.Load(input));
        krNetworkItem::LoadNetworkItems(document.GetRoot(), partial);
        return text;
    }

    wxString SaveAndLoad(krNetworkItem& item) { return SaveAndLoad(std::vector{&item}); }

    // What the show's save writes of its network items now.
    wxString SavedNow()
    {
        gxObjectWithPropertiesPool items;
        pool.GetObjectsWithObjectName(&items, "NetworkItem");
        return SectionText(items);
    }

    krNetworkItem* Item(size_t index)
    {
        return index < pool.GetPool()->size()
                   ? dynamic_cast<krNetworkItem*>(pool.GetPool()->at(index))
                   : nullptr;
    }

    // Runs the main timer over every pool object for a second.
    void OneSecond()
    {
        for (int i = 0; i < kTicksPerSecond; ++i)
        {
            for (gxObjectWithProperties* object : *pool.GetPool())
                object->HandleTimer(kTick);
        }
    }

    krTest::NodeServicesDouble nodeServices;
    std::vector<LogLine> log;
};

// Two elements of the same model and ID give two items, in document order, of that model; each
// starts loaded with its address taken from its text, and the pool announces none of them (the
// opening announces the whole load at once).
TEST_F(NetworkItemLoadingTest, TwoElementsOfOneModelAndIdGiveTwoLoadedItems)
{
    const std::unique_ptr<krNetworkItem> left = Node8("Stage Left", "10.0.1.5");
    const std::unique_ptr<krNetworkItem> right = Node8("Stage Right", "192.168.1.300");
    SaveAndLoad({left.get(), right.get()});

    ASSERT_EQ(pool.GetPool()->size(), 2u);
    const struct
    {
        const char* name;
        unsigned int address;
    } expected[] = {{"Stage Left", 0x0A000105}, {"Stage Right", 0xC0A8012C}};
    for (size_t index = 0; index < 2; ++index)
    {
        SCOPED_TRACE(expected[index].name);
        krNetworkItem* item = Item(index);
        ASSERT_TRUE(item && item->IsKindOf(wxCLASSINFO(krZYRNode8)));
        EXPECT_EQ(item->NameProperty().GetValue(), expected[index].name);
        EXPECT_EQ(item->GetID(), kNodeId);
        EXPECT_EQ(item->GetStatus(), krITEM_LOADED);
        EXPECT_EQ(item->GetIPAddress(), expected[index].address);
    }
    EXPECT_TRUE(AddedNotices().empty());
}

// A node of a model this program does not make, or has not built yet, loads as a plain item
// with the Generic properties of the file. It used to keep nothing else, so the next save
// dropped the device's whole configuration; now a save gives the element back as it was.
TEST_F(NetworkItemLoadingTest, UnknownItemTypeLoadsAsPlainItemAndSavesBackWhole)
{
    for (const char* itemType :
         {"ZYR Korvid nodeQN 2V", "ZYR Korvid nodeQN 4", "ZYR Korvid node8 (V3.xx)", "Unknown"})
    {
        SCOPED_TRACE(itemType);
        const std::unique_ptr<krNetworkItem> node = Node8("Stage Left", "10.0.1.5");
        node->ItemTypeProperty().SetValue(itemType);
        const wxString saved = SaveAndLoad(*node);

        ASSERT_EQ(pool.GetPool()->size(), 1u);
        krNetworkItem* item = Item(0);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetClassInfo(), wxCLASSINFO(krNetworkItem));
        EXPECT_EQ(item->ItemTypeProperty().GetValue(), itemType);
        EXPECT_EQ(item->NameProperty().GetValue(), "Stage Left");
        EXPECT_EQ(item->IPAddressProperty().GetValue(), "10.0.1.5");
        EXPECT_EQ(item->NoteProperty().GetValue(), "Truss 2");
        EXPECT_EQ(item->GetStatus(), krITEM_LOADED);
        EXPECT_EQ(item->GetIPAddress(), 0x0A000105u);
        EXPECT_EQ(SavedNow(), saved);
        pool.RemoveAll(false, true, false);
    }
}

// What the user changes of such an item is saved; the rest of the element stays as it was.
TEST_F(NetworkItemLoadingTest, PlainItemSavesItsEditedGenericValuesInPlace)
{
    const std::unique_ptr<krNetworkItem> node = Node8("Stage Left", "10.0.1.5");
    node->ItemTypeProperty().SetValue("ZYR Korvid nodeQN 2V");
    wxString expected = SaveAndLoad(*node);
    ASSERT_EQ(pool.GetPool()->size(), 1u);

    Item(0)->NoteProperty().SetValue("Truss 4");
    Item(0)->IPAddressProperty().SetValue("10.0.1.9");
    ASSERT_EQ(expected.Replace("Note=\"Truss 2\"", "Note=\"Truss 4\""), 1u);
    ASSERT_EQ(expected.Replace("IP_Address=\"10.0.1.5\"", "IP_Address=\"10.0.1.9\""), 1u);
    EXPECT_EQ(SavedNow(), expected);
}

// A loaded Node Generation 0 gives the model's own back; one that differs from the model's is
// given to every port of the node.
TEST_F(NetworkItemLoadingTest, NodeGenerationFromTheFileReachesThePorts)
{
    const struct
    {
        const char* itemType;
        unsigned int saved;
        unsigned int loaded;
    } cases[] = {
        {"ZYR Korvid node2", 0, 1},
        {"ZYR Korvid node8", 0, 3},
        {"ZYR Korvid node8", 3, 3},
        {"ZYR Korvid node8", 2, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.itemType << " saved with " << c.saved);
        std::unique_ptr<krNetworkItem> item = krNetworkItem::GetNewNetworkItemForString(c.itemType);
        auto* saved = dynamic_cast<krZYRNode*>(item.get());
        ASSERT_TRUE(saved);
        saved->NodeGenerationProperty().SetValue(c.saved);
        SaveAndLoad(*saved);

        auto* node = dynamic_cast<krZYRNode*>(Item(0));
        ASSERT_TRUE(node);
        EXPECT_EQ(node->NodeGenerationProperty().GetValue(), c.loaded);
        ASSERT_FALSE(node->GetDMXPortList()->empty());
        for (krBasePortProperty* port : *node->GetDMXPortList())
            EXPECT_EQ(port->GetGeneration(), static_cast<int>(c.loaded)) << port->GetLabel();
        pool.RemoveAll(false, true, false);
    }
}

// The nodes of a show before a partial file is loaded: node8s "Stage Left" (ID 17, at the fake
// device), "Stage Right" (ID 18) and a node2 of ID 17.
class PartialLoadingTest : public NetworkItemLoadingTest
{
protected:
    void SetUp() override
    {
        NetworkItemLoadingTest::SetUp();
        left = AddToShow(Node8("Stage Left", "127.0.0.5"));
        Connect(*left);
        right = AddToShow(Node8("Stage Right", "10.0.1.6"));
        right->IDProperty().SetValue(kNodeId + 1);
        node2 = AddToShow(krNetworkItem::GetNewNetworkItemForString("ZYR Korvid node2"));
        node2->IDProperty().SetValue(kNodeId);
        krTest::PumpEvents();
        poolEvents.events.clear();
    }

    // The nodes leave the update list while it is still there.
    void TearDown() override
    {
        pool.DeletePendingEvents();
        pool.RemoveAll(false, true, false);
        NetworkItemLoadingTest::TearDown();
    }

    // The network items of the show in pool order (ports may add universes).
    std::vector<krNetworkItem*> Items()
    {
        std::vector<krNetworkItem*> items;
        for (gxObjectWithProperties* object : *pool.GetPool())
            if (auto* item = dynamic_cast<krNetworkItem*>(object))
                items.push_back(item);
        return items;
    }

    krZYRNode* AddToShow(std::unique_ptr<krNetworkItem> item)
    {
        auto* node = dynamic_cast<krZYRNode*>(item.get());
        EXPECT_TRUE(node && pool.PushBack(item.release(), true, false));
        return node;
    }

    // The node the file holds: a node8 of the ID named "Truss" with other settings.
    static std::unique_ptr<krNetworkItem> Saved(unsigned int id)
    {
        std::unique_ptr<krNetworkItem> saved = Node8("Truss", "10.0.9.9");
        saved->IDProperty().SetValue(id);
        saved->NoteProperty().SetValue("Truss 4");
        dynamic_cast<krZYRNode&>(*saved).GetDMXPortList()->at(0)->SetPortFromString("o,s,s7");
        return saved;
    }

    std::vector<wxString> Describe(krZYRNode& node)
    {
        return {node.NameProperty().GetValue(), node.NoteProperty().GetValue(),
                node.IPAddressProperty().GetValue(), node.GetDMXPortList()->at(0)->GetPortConfig()};
    }

    // The pool's 6002 notices that name a network item of the show (a port may add its
    // universe).
    std::vector<void*> AddedItemNotices()
    {
        const std::vector<krNetworkItem*> items = Items();
        std::vector<void*> added;
        for (void* object : AddedNotices())
            if (std::find(items.begin(), items.end(), object) != items.end())
                added.push_back(object);
        return added;
    }

    size_t QueuedFor(const krZYRNode* node) const
    {
        size_t count = 0;
        for (const krUpdatePropEntry* entry : updateList)
            count += entry->node == node;
        return count;
    }

    krZYRNode* left = nullptr;
    krZYRNode* right = nullptr;
    krZYRNode* node2 = nullptr;
};

// The node8 of the same ID takes the file's settings and its name, keeps the rest of its Generic
// values (address, note) and its place, and is programmed with all of them: the device is asked to
// allow programming first. No item is added and the other nodes stay as they were.
TEST_F(PartialLoadingTest, NodeOfSameItemTypeAndIdTakesTheFileAndIsProgrammed)
{
    const std::unique_ptr<krNetworkItem> saved = Saved(kNodeId);
    const std::vector<wxString> rightBefore = Describe(*right);
    const std::vector<wxString> node2Before = Describe(*node2);
    SaveAndLoad({saved.get()}, true);
    krTest::PumpEvents();

    EXPECT_EQ(Items(), (std::vector<krNetworkItem*>{left, right, node2}));
    EXPECT_EQ(Describe(*left),
              (std::vector<wxString>{"Truss", "Truss 2", "127.0.0.5", "o,s,7 sACN"}));
    EXPECT_EQ(left->GetIPAddress(), device.GetAddress());
    EXPECT_EQ(Describe(*right), rightBefore);
    EXPECT_EQ(Describe(*node2), node2Before);
    EXPECT_TRUE(AddedItemNotices().empty());

    EXPECT_EQ(left->GetOperation(), krZYR_OP_PROGRAM);
    EXPECT_GT(QueuedFor(left), left->GetDMXPortList()->size());
    EXPECT_EQ(QueuedFor(right), 0u);
    ASSERT_EQ(device.Serve(), 1);
    EXPECT_EQ(device.GetRequests().back().at(krZyrNet::kOpcodeOffset),
              krZyrNet::kOpAllowProgramming);
}

// A nodeQN 4V of the same ID keeps its built-in unit through the merge and the unit takes the
// file's port settings; a unit attached after it goes.
TEST_F(PartialLoadingTest, ANodeQN4VKeepsItsBuiltInUnitAndTakesItsSettings)
{
    auto* shown = dynamic_cast<krZYRSwitchV3*>(
        AddToShow(krNetworkItem::GetNewNetworkItemForString("ZYR Korvid nodeQN 4V")));
    ASSERT_NE(shown, nullptr);
    shown->IDProperty().SetValue(kNodeId + 5);
    ASSERT_TRUE(shown->AddSlaveNode(new krZYRNode8q, wxString()));
    krZYRNodeV3* builtIn = shown->GetSlave(0);
    krTest::PumpEvents();
    poolEvents.events.clear();

    std::unique_ptr<krNetworkItem> saved =
        krNetworkItem::GetNewNetworkItemForString("ZYR Korvid nodeQN 4V");
    saved->IDProperty().SetValue(kNodeId + 5);
    auto& savedSwitch = dynamic_cast<krZYRSwitchV3&>(*saved);
    savedSwitch.GetSlavePort(0, 1)->SetPortFromString("o,s,s7");
    SaveAndLoad({saved.get()}, true);
    krTest::PumpEvents();

    ASSERT_EQ(shown->GetSlaveCount(), 1);
    EXPECT_EQ(shown->GetSlave(0), builtIn);
    EXPECT_TRUE(builtIn->IsBuiltIn());
    EXPECT_EQ(shown->GetSlavePort(0, 1)->GetPortConfig(),
              savedSwitch.GetSlavePort(0, 1)->GetPortConfig());
    EXPECT_TRUE(AddedItemNotices().empty());
}

// Of two nodes with the same Item Type and ID only the first takes the file.
TEST_F(PartialLoadingTest, OnlyTheFirstMatchingNodeTakesTheFile)
{
    krZYRNode* twin = AddToShow(Node8("Twin", "10.0.1.7"));
    const std::unique_ptr<krNetworkItem> saved = Saved(kNodeId);
    SaveAndLoad({saved.get()}, true);

    EXPECT_EQ(left->NameProperty().GetValue(), "Truss");
    EXPECT_EQ(twin->NameProperty().GetValue(), "Twin");
    EXPECT_EQ(Items().size(), 4u);
}

// An item that matches no node of the show is added with one notice of its own: a node of an
// ID the show lacks, and an item of a type the program does not make, even with the ID of a
// node. Two new nodes of one ID are both added: only the nodes there before the load are
// looked at.
TEST_F(PartialLoadingTest, ItemsWithoutMatchingNodeAreAddedWithANotice)
{
    const std::unique_ptr<krNetworkItem> first = Saved(kNodeId + 5);
    const std::unique_ptr<krNetworkItem> second = Saved(kNodeId + 5);
    const std::unique_ptr<krNetworkItem> plain = Node8("Plain", "10.0.1.8");
    plain->ItemTypeProperty().SetValue("ZYR Korvid nodeQN 2V");
    SaveAndLoad({first.get(), second.get(), plain.get()}, true);
    krTest::PumpEvents();

    const std::vector<krNetworkItem*> items = Items();
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(AddedItemNotices(), (std::vector<void*>{items[3], items[4], items[5]}));
    for (size_t index = 3; index < 6; ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(items[index]->GetStatus(), krITEM_LOADED);
        EXPECT_NE(items[index]->GetIPAddress(), 0u);
    }
    EXPECT_EQ(items[5]->GetClassInfo(), wxCLASSINFO(krNetworkItem));
    EXPECT_EQ(left->NameProperty().GetValue(), "Stage Left");
    EXPECT_EQ(device.Serve(), 0);
}

// A loaded node waits for its device: the first poll reply of the fake device (over UDP on
// loop-back) makes it its sender, and the next second's period verifies the node against it,
// starting with the global settings request.
TEST_F(NetworkItemLoadingTest, FirstReplyOfTheDeviceStartsAVerify)
{
    const std::unique_ptr<krNetworkItem> saved = Node8("Stage Left", "127.0.0.5");
    SaveAndLoad(*saved);
    auto* node = dynamic_cast<krZYRNode*>(Item(0));
    ASSERT_TRUE(node);
    ASSERT_EQ(node->GetIPAddress(), device.GetAddress());
    node->SetZyrNetSender(&link);

    OneSecond();
    EXPECT_EQ(device.Serve(), 0);
    EXPECT_EQ(node->GetStatus(), krITEM_LOADED);

    krTest::FakeDevice artNet(ZyrDeviceLink::kProgramIp, FakeZyrDevice::kArtNetPort);
    ASSERT_TRUE(artNet.IsBound());
    // A node8 with ID 17.
    ASSERT_TRUE(device.SendTo(krTest::PollReplyBytes(krTest::Node8()), ZyrDeviceLink::kProgramIp,
                              FakeZyrDevice::kArtNetPort));
    Bytes reply;
    unsigned int from = 0;
    ASSERT_TRUE(artNet.Receive(reply, &from));
    const S_ArtPollReply pollReply = krTest::ToReply(reply);
    krNetworkItem::UpdateNetworkItem(from, &pollReply);
    ASSERT_EQ(pool.GetPool()->size(), 1u);

    OneSecond();
    EXPECT_EQ(node->GetStatus(), krITEM_ONLINE);
    EXPECT_EQ(node->GetOperation(), krZYR_OP_VERIFY);
    ASSERT_EQ(device.Serve(), 1);
    EXPECT_EQ(device.GetRequests().back().at(krZyrNet::kOpcodeOffset), krZyrNet::kOpReadGlobal);
}
} // namespace
