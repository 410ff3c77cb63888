// A port's RDM request queue: devices wait in order, the sixth unanswered request of a device
// in a row blacklists it, and the counts are forgotten for the whole port at once.
#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krRdmPacketFiFo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
std::unique_ptr<krRdmDevice> MakeDevice(uint8_t last)
{
    auto device = std::make_unique<krRdmDevice>();
    const uint8_t uid[6] = {0x4C, 0x41, 0x00, 0x00, 0x00, last};
    device->SetUID(uid);
    return device;
}

class RdmPacketFiFoTest : public ::testing::Test
{
protected:
    std::unique_ptr<krRdmDevice> first = MakeDevice(1);
    std::unique_ptr<krRdmDevice> second = MakeDevice(2);
    krRdmPacketFiFo queue{1024};

    // The console lines of failures counted for the device.
    std::string Fail(krRdmDevice& device, int times)
    {
        testing::internal::CaptureStdout();
        for (int i = 0; i < times; ++i)
            queue.AddToBlackList(&device);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(RdmPacketFiFoTest, DevicesComeOutInTheOrderTheyWentIn)
{
    EXPECT_EQ(queue.ReadObject(), nullptr);
    EXPECT_TRUE(queue.WriteObject(first.get()));
    EXPECT_TRUE(queue.WriteObject(second.get()));
    EXPECT_TRUE(queue.WriteObject(first.get()));
    EXPECT_EQ(queue.ReadObject(), first.get());
    EXPECT_EQ(queue.ReadObject(), second.get());
    EXPECT_EQ(queue.ReadObject(), first.get());
    EXPECT_EQ(queue.ReadObject(), nullptr);
}

TEST_F(RdmPacketFiFoTest, TheSixthFailureBlacklistsOnceAndTellsTheDevice)
{
    EXPECT_EQ(Fail(*first, 5), "");
    EXPECT_FALSE(queue.IsBlackListed(first.get()));
    EXPECT_FALSE(first->IsBlackListedFlagRaised());
    EXPECT_TRUE(queue.WriteObject(first.get()));
    EXPECT_EQ(queue.ReadObject(), first.get());

    EXPECT_EQ(Fail(*first, 1), "BlackListed Item: 4C41-00000001\n");
    EXPECT_TRUE(queue.IsBlackListed(first.get()));
    EXPECT_TRUE(first->IsBlackListedFlagRaised());
    EXPECT_EQ(Fail(*first, 1), "");
    EXPECT_EQ(queue.GetFailures(first.get()), 7);
    EXPECT_EQ(queue.GetBlackList().size(), 1u);
    EXPECT_FALSE(second->IsBlackListedFlagRaised());
}

// An answer starts the device's count again, so that only six failures in a row blacklist it.
// The counts used to live until the port forgot them all: short outages, each costing a
// failure or two, added up until the device was "Bad Communication" for good.
TEST_F(RdmPacketFiFoTest, AnAnswerStartsTheCountAgainAndOnlySixFailuresInARowBlacklist)
{
    Fail(*first, 2);
    Fail(*second, 1);
    queue.Answered(first.get());
    EXPECT_EQ(queue.GetFailures(first.get()), 0);
    EXPECT_EQ(queue.GetFailures(second.get()), 1) << "another device keeps its count";
    for (int outage = 0; outage < 4; ++outage)
    {
        EXPECT_EQ(Fail(*first, 5), "");
        queue.Answered(first.get());
    }
    EXPECT_FALSE(queue.IsBlackListed(first.get()));
    EXPECT_FALSE(first->IsBlackListedFlagRaised());

    EXPECT_EQ(Fail(*first, 6), "BlackListed Item: 4C41-00000001\n");
    // A blacklisted device stays so until the port forgets its blacklist.
    queue.Answered(first.get());
    EXPECT_TRUE(queue.IsBlackListed(first.get()));
    EXPECT_EQ(queue.GetFailures(first.get()), 6);
    EXPECT_FALSE(queue.WriteObject(first.get()));
}

TEST_F(RdmPacketFiFoTest, ABlacklistedDeviceIsRefusedAndItsQueuedEntriesAreSkipped)
{
    ASSERT_TRUE(queue.WriteObject(first.get()));
    ASSERT_TRUE(queue.WriteObject(second.get()));
    ASSERT_TRUE(queue.WriteObject(first.get()));
    Fail(*first, 6);

    EXPECT_FALSE(queue.WriteObject(first.get()));
    EXPECT_EQ(queue.ReadObject(), second.get());
    // Only blacklisted entries left: the queue reads as empty and is empty afterwards.
    EXPECT_EQ(queue.ReadObject(), nullptr);
    EXPECT_EQ(queue.GetCount(), 0);
}

TEST_F(RdmPacketFiFoTest, TheWriteBeyondTheCapacityIsRefused)
{
    for (int i = 0; i < 1024; ++i)
        ASSERT_TRUE(queue.WriteObject(second.get()));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(queue.WriteObject(first.get()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "FiFo is Full!\n");
    EXPECT_EQ(queue.GetCount(), 1024);
}

TEST_F(RdmPacketFiFoTest, RemovingAnyDeviceForgetsTheCountsOfEveryDevice)
{
    Fail(*first, 6);
    Fail(*second, 3);
    ASSERT_TRUE(queue.WriteObject(second.get()));
    ASSERT_TRUE(queue.WriteObject(second.get()));

    queue.RemoveObject(second.get(), true);
    EXPECT_EQ(queue.GetCount(), 0);
    EXPECT_FALSE(queue.IsBlackListed(first.get()));
    EXPECT_FALSE(first->IsBlackListedFlagRaised());
    EXPECT_EQ(queue.GetFailures(first.get()), 0);
    EXPECT_EQ(queue.GetFailures(second.get()), 0);
    EXPECT_TRUE(queue.WriteObject(first.get()));
    // The next failure counts as the first.
    EXPECT_EQ(Fail(*first, 5), "");
}

TEST_F(RdmPacketFiFoTest, RemovingOneEntryForgetsOnlyThatDevicesRecordAndFirstEntry)
{
    Fail(*first, 6);
    Fail(*second, 2);
    ASSERT_TRUE(queue.WriteObject(second.get()));
    ASSERT_TRUE(queue.WriteObject(second.get()));

    queue.RemoveObject(second.get(), false);
    EXPECT_EQ(queue.GetCount(), 1);
    EXPECT_EQ(queue.GetFailures(second.get()), 0);
    EXPECT_TRUE(queue.IsBlackListed(first.get()));

    queue.RemoveObject(first.get(), false);
    EXPECT_FALSE(queue.IsBlackListed(first.get()));
    EXPECT_FALSE(first->IsBlackListedFlagRaised());
    EXPECT_TRUE(queue.GetBlackList().empty());
}

TEST_F(RdmPacketFiFoTest, ClearingTheBlacklistLeavesTheQueue)
{
    ASSERT_TRUE(queue.WriteObject(second.get()));
    Fail(*first, 6);
    queue.ClearBlackList();
    EXPECT_FALSE(queue.IsBlackListed(first.get()));
    // The device is told, so that it offers its requests again.
    EXPECT_FALSE(first->IsBlackListedFlagRaised());
    EXPECT_EQ(queue.GetFailures(first.get()), 0);
    EXPECT_EQ(queue.GetCount(), 1);
    EXPECT_EQ(queue.ReadObject(), second.get());
}
} // namespace
