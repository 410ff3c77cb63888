// Opening shows while the take-over worker runs at full speed: the steps of an open (the
// worker paused, the show's objects deleted, the file's sections read as one bulk change, the
// worker resumed) against a worker that was sending for the objects of the show before. Built
// and run under ThreadSanitizer by scripts/test.sh as well: it must report nothing.

#include "../../KorvidObjects/UniverseTestSupport.h"

#include "CustomProperties/krBasePortProperty.h"
#include "KorvidMainFrame/krShowFile.h"
#include "KorvidObjects/NetworkItems/krNodeModels.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrNetSender.h"
#include "Socket/krZYRNetTakeOverThread.h"

#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace
{
using namespace std::chrono_literals;

constexpr unsigned int kFirstAddress = 0x0A000100; // 10.0.1.0
constexpr int kFixtureLayer = 3;
const char* const kModels[] = {
    "ZYR Korvid node1",     "ZYR Korvid node2",          "ZYR Korvid node4",  "ZYR Korvid node1(r)",
    "ZYR Korvid node2r",    "ZYR Korvid node3",          "ZYR Korvid node6q", "ZYR Korvid node8",
    "ZYR Korvid node8r/tg", "ZYR Korvid Cuevault Korvid"};

class CountingSender : public krZyrNetSender
{
public:
    bool Send(const void* data, int length, unsigned int /*ip*/) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        if (length > krZyrNet::kOpcodeOffset &&
            bytes[krZyrNet::kOpcodeOffset] == krZyrNet::kOpTakeOver)
            ++takeOvers;
        return true;
    }

    std::atomic<long> takeOvers{0};
};

class ShowOpenRaceTest : public krTest::TakeOverShow
{
protected:
    void SetUp() override
    {
        TakeOverShow::SetUp();
        krRegisterNodeModels();
        krSetStandardShowSections(sections);
    }

    void TearDown() override
    {
        krDeleteShowObjects();
        krNetworkItemFactory::Clear();
        TakeOverShow::TearDown();
    }

    // Every node model with its ports on Art-Net universes, and the universes.
    std::unique_ptr<wxXmlDocument> SavedShow()
    {
        unsigned int address = kFirstAddress;
        for (const char* itemType : kModels)
        {
            std::unique_ptr<krNetworkItem> item =
                krNetworkItem::GetNewNetworkItemForString(itemType);
            EXPECT_NE(item, nullptr) << itemType;
            auto* node = dynamic_cast<krZYRNode*>(item.get());
            if (!node)
                continue;
            node->IPAddressProperty().SetValue(krNetworkItem::UInt32ToIPString(address++));
            node->SetMacro(2, 1, krUNIVERSE_ARTNET);
            pool.PushBack(item.release(), true, false);
        }
        std::unique_ptr<wxXmlDocument> document = sections.BuildDocument(false);
        krDeleteShowObjects();
        return document;
    }

    // What an open does to the show, with the worker paused as the application pauses it.
    void Open(const wxXmlDocument& document)
    {
        worker->SetPaused(true);
        networkItems.Clear();
        krDeleteShowObjects();
        pool.GeneratePoolMultiChangeEvent();
        // Reading takes the sections out of the document it reads.
        wxXmlDocument read(document);
        sections.Load(read.GetRoot(), {});
        pool.GeneratePoolMultiChangeEndEvent(false);
        worker->SetPaused(false);
    }

    // The loaded nodes come online and their ports get values to take over.
    void Drive(int round)
    {
        for (gxObjectWithProperties* object : *pool.GetPool())
        {
            auto* node = dynamic_cast<krZYRNode*>(object);
            if (!node)
                continue;
            node->SetStatus(krITEM_ONLINE);
            for (krBasePortProperty* port : *node->GetDMXPortList())
                port->SetChannel(static_cast<unsigned short>(round % 512), round % 256,
                                 kFixtureLayer);
        }
    }

    krShowSections sections;
    CountingSender sender;
    std::unique_ptr<krZYRNetTakeOverThread> worker;
};

TEST_F(ShowOpenRaceTest, TwentyOpensWhileTheWorkerSends)
{
    const std::unique_ptr<wxXmlDocument> document = SavedShow();
    worker = std::make_unique<krZYRNetTakeOverThread>(&sender, &networkItems);
    ASSERT_TRUE(worker->Start());
    for (int open = 0; open < 20; ++open)
    {
        Open(*document);
        ASSERT_EQ(networkItems.GetPool()->size(), std::size(kModels));
        const auto end = std::chrono::steady_clock::now() + 50ms;
        for (int round = 0; std::chrono::steady_clock::now() < end; ++round)
            Drive(round);
    }
    ASSERT_TRUE(worker->Stop());
    worker.reset();
    EXPECT_GT(sender.takeOvers.load(), 0);
}
} // namespace
