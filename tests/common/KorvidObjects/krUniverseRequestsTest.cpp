/*
 * Tests how requests for universes are held as index and type pairs and then made in one batch. A
 * test adds requests, Make() turns them into universes and returns the answered keys, and the
 * pool's recorded events show what was announced. The tests share the global pool and universe
 * list with the code under test, so a test that swaps those globals has to put them back before it
 * ends.
 */
#include "UniverseTestSupport.h"

#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "KorvidObjects/krUniverseRequests.h"
#include "Object/gxEvents.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Key = krUniverseRequests::Key;

constexpr int kArtNet = krUNIVERSE_ARTNET;
constexpr int kAcn = krUNIVERSE_SACN;
constexpr int kShownet = krUNIVERSE_SHOWNET;

class UniverseRequests : public krTest::UniverseShow
{
protected:
    // Makes the held requests, placing each universe as the window does: the next place in a
    // row. Records what the pool's observers could see at each notice.
    std::vector<Key> Make()
    {
        // The counter is a member and runs on across calls, so the first universe of a test lands
        // at x = 0, the second at 1.
        return requests.MakeUniverses([this](gxCanvasObjectWithProperties* universe) {
            universe->SetPosition(static_cast<float>(placed++), 0, false);
        });
    }

    // The universes the pool announced, in order, with the code they came with.
    std::vector<std::pair<krUniverse*, int>> Notices() const
    {
        std::vector<std::pair<krUniverse*, int>> notices;
        // The cast takes the data of a pool notice for a universe, so these tests must put no
        // other kind of object into the pool.
        for (const krTest::EventRecorder::Record& record : poolEvents.events)
            if (record.type == gxEVT_POOL_CHANGED)
                notices.emplace_back(static_cast<krUniverse*>(record.data), record.value);
        return notices;
    }

    krUniverseRequests requests;
    int placed = 0;
};

TEST_F(UniverseRequests, HeldRequestsAreMadeTogetherInTheirOrderOnceEach)
{
    requests.Add(5, kArtNet);
    requests.Add(7, kAcn);
    // This repeat adds nothing, while 5 with the sACN type is a key of its own: five adds leave
    // four requests.
    requests.Add(5, kArtNet);
    requests.Add(5, kAcn);
    requests.Add(3, kShownet);
    EXPECT_TRUE(pool.GetPool()->empty()) << "nothing before the batch";

    // Every universe is listed for the receive threads before the first notice goes out.
    std::vector<size_t> listedAtNotice;
    // Runs inside the notice, because the size read after the batch would be 4 whichever order was
    // used.
    poolEvents.onEvent = [&](const wxCommandEvent&) {
        listedAtNotice.push_back(g_UniverseList->GetPool()->size());
    };
    const std::vector<Key> answered = Make();

    const std::vector<Key> expected = {{5, kArtNet}, {7, kAcn}, {5, kAcn}, {3, kShownet}};
    EXPECT_TRUE(answered == expected);
    EXPECT_TRUE(requests.IsEmpty());
    ASSERT_EQ(pool.GetPool()->size(), expected.size());
    const std::vector<std::pair<krUniverse*, int>> notices = Notices();
    ASSERT_EQ(notices.size(), expected.size()) << "one notice per universe, none per request";
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        krUniverse* universe = krUniverse::FindUniverse(expected[i].index, expected[i].type);
        ASSERT_NE(universe, nullptr);
        EXPECT_EQ((*pool.GetPool())[i], universe);
        EXPECT_EQ(notices[i], std::make_pair(universe, static_cast<int>(gxPOOL_ADDED_SILENTLY)));
        EXPECT_EQ(universe->GetName(),
                  krUniverseHelper::ToString(expected[i].type, expected[i].index));
        EXPECT_EQ(universe->GetPosition().x, static_cast<double>(i));
        // Listing each universe just before its own notice would give 1, 2, 3, 4 here instead of 4
        // throughout.
        EXPECT_EQ(listedAtNotice[i], expected.size());
    }
    EXPECT_EQ(g_UniverseList->GetPool()->size(), expected.size());
    EXPECT_EQ(services.joined, (std::vector<unsigned int>{7, 5})) << "sACN joins its groups";
}

TEST_F(UniverseRequests, ARequestForAUniverseTheShowHoldsIsAnsweredWithoutANewOne)
{
    krUniverse* existing = AddUniverse(9, kArtNet, "9");
    // Drops whatever adding universe 9 recorded, so the notice counted below can only come from
    // the batch.
    poolEvents.events.clear();
    requests.Add(9, kArtNet);
    requests.Add(10, kArtNet);

    EXPECT_TRUE(Make() == (std::vector<Key>{{9, kArtNet}, {10, kArtNet}}));
    EXPECT_EQ(krUniverse::FindUniverse(9, kArtNet), existing);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Notices()[0].first, krUniverse::FindUniverse(10, kArtNet));
    EXPECT_EQ(pool.GetPool()->size(), 2u);

    poolEvents.events.clear();
    EXPECT_TRUE(Make().empty()) << "nothing is held any more";
    EXPECT_TRUE(Notices().empty());
}

TEST_F(UniverseRequests, DroppedRequestsAreReturnedAndMakeNothing)
{
    requests.Add(1, kArtNet);
    requests.Add(2, kAcn);
    EXPECT_TRUE(requests.Drop() == (std::vector<Key>{{1, kArtNet}, {2, kAcn}}));
    EXPECT_TRUE(requests.IsEmpty());
    EXPECT_TRUE(Make().empty());
    EXPECT_TRUE(pool.GetPool()->empty());

    // Held again after a drop.
    requests.Add(1, kArtNet);
    EXPECT_TRUE((Make() == std::vector<Key>{{1, kArtNet}}));
    EXPECT_NE(krUniverse::FindUniverse(1, kArtNet), nullptr);
}

// A full pool refuses the batch's rest: those requests are answered without a universe, and
// nothing is left listed that the pool does not hold.
TEST_F(UniverseRequests, RequestsBeyondThePoolsRoomAreAnsweredWithoutAUniverse)
{
    // Pool and list are swapped as a pair, since the list is built on the pool it filters.
    gxPool small(2);
    g_Pool = &small;
    krSingleTypeList listed("Universe", &small);
    g_UniverseList = &listed;
    requests.Add(1, kArtNet);
    requests.Add(2, kArtNet);
    requests.Add(3, kArtNet);

    EXPECT_EQ(Make().size(), 3u);
    EXPECT_EQ(small.GetPool()->size(), 2u);
    EXPECT_EQ(listed.GetPool()->size(), 2u);
    EXPECT_EQ(krUniverse::FindUniverse(3, kArtNet), nullptr);
    // Empties the small pool while the globals still point at the pair, then restores them before
    // the locals die. The checks above are EXPECT, not ASSERT, because an early return would skip
    // this.
    small.RemoveAll(false, true, false);
    g_UniverseList = &universes;
    g_Pool = &pool;
}
} // namespace
