/*
 * Feeds poll replies to the network item factory and shows what it puts in the pool. A test
 * registers models, passes replies through Reply, then reads Added and Items. The recorder joins
 * the pool after the base has set it up and leaves before the base takes it down. TearDown also
 * clears the factory and the list of unavailable devices, static state that would otherwise reach
 * the next test.
 */
#pragma once

#include "EventRecorder.h"
#include "NetworkItemTestSupport.h"
#include "PollReplyTestSupport.h"

#include "KorvidObjects/krNetworkItemFactory.h"
#include "Object/gxEvents.h"

#include <memory>
#include <vector>

namespace krTest
{
constexpr unsigned int kNodeA = 0x0A000105; // 10.0.1.5
constexpr unsigned int kNodeB = 0x0A000106; // 10.0.1.6
constexpr unsigned long long kNode8Mac = 0x010203040506;

// A show whose network items are made by the factory from the poll replies the test hands in.
class Discovery : public NetworkItemShow
{
protected:
    void SetUp() override
    {
        NetworkItemShow::SetUp();
        pool.AddReference(&poolRecorder);
    }

    void TearDown() override
    {
        pool.RemoveReference(&poolRecorder);
        krNetworkItemFactory::Clear();
        krNetworkItem::ForgetUnavailableDevices();
        NetworkItemShow::TearDown();
    }

    static void RegisterModel(const wxString& className)
    {
        krNetworkItemFactory::Register(className, [className] {
            return std::make_unique<TestModel>(className,
                                               krNetworkItemFactory::GetItemTypeOfClass(className));
        });
    }

    static void Reply(unsigned int ip, const PollReply& fields)
    {
        const S_ArtPollReply reply = PollReplyOf(fields);
        krNetworkItem::UpdateNetworkItem(ip, &reply);
    }

    size_t Added() const
    {
        size_t count = 0;
        for (const auto& event : poolRecorder.events)
            count += event.type == gxEVT_POOL_CHANGED && event.value == gxPOOL_OBJECT_ADDED;
        return count;
    }

    std::vector<krNetworkItem*> Items()
    {
        std::vector<krNetworkItem*> items;
        // An object that is not a krNetworkItem gives a null entry, so the result has one entry
        // per pooled object, in pool order.
        for (gxObjectWithProperties* object : *pool.GetPool())
            items.push_back(dynamic_cast<krNetworkItem*>(object));
        return items;
    }

    EventRecorder poolRecorder;
};
} // namespace krTest
