#include "../Socket/SocketTestSupport.h"
#include "NetworkItemTestSupport.h"
#include "NodeServicesDouble.h"
#include "PollReplyTestSupport.h"
#include "TestSupport.h"
#include "ZyrDeviceShow.h"

#include "CustomProperties/krBasePortProperty.h"
#include "KorvidObjects/NetworkItems/krNodeModels.h"
#include "KorvidObjects/NetworkItems/krZYRNode8.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krZyrNetPacket.h"

#include <wx/sstream.h>
#include <wx/xml/xml.h>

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
    // it into the show; returns the section's text.
    wxString SaveAndLoad(const std::vector<krNetworkItem*>& items)
    {
        const wxString text = SectionText(gxObjectWithPropertiesPool(items.begin(), items.end()));
        wxStringInputStream input(text);
        wxXmlDocument document;
        EXPECT_TRUE(document.Load(input));
        krNetworkItem::LoadNetworkItems(document.GetRoot(), false);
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
         {"ZYR Korvid nodeQN 4V", "ZYR Korvid nodeQN 4", "ZYR Korvid node8 (V3.xx)", "Unknown"})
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
    node->ItemTypeProperty().SetValue("ZYR Korvid nodeQN 4V");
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

// Partial node files come later: nothing is loaded and the log says so once.
TEST_F(NetworkItemLoadingTest, PartialFileIsNotLoaded)
{
    const std::unique_ptr<krNetworkItem> node = Node8("Stage Left", "10.0.1.5");
    const wxString text = SectionText({node.get()});
    wxStringInputStream input(text);
    wxXmlDocument document;
    ASSERT_TRUE(document.Load(input));

    krNetworkItem::LoadNetworkItems(document.GetRoot(), true);

    EXPECT_TRUE(pool.GetPool()->empty());
    EXPECT_EQ(log, (std::vector<LogLine>{
                       {"Partial node files are not available in this version.", nullptr, false}}));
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
