#include "KorvidObjects/krZYRRequestEngine.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "Object/Tlv.h"
#include "SteppedClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using Retry = krZYRRequestEngine::Retry;

// A request of length bytes with opcode, every byte after the header fill.
Bytes Request(uint8_t opcode, size_t length, uint8_t fill = 0)
{
    Bytes request(length, fill);
    if (length > krZyrNet::kOpcodeOffset)
    {
        request[krZyrNet::kStatusOffset] = 0;
        request[krZyrNet::kOpcodeOffset] = opcode;
    }
    return request;
}

// A TLV fragment of transfer id carrying data.
Bytes Fragment(uint16_t transferId, const Bytes& data)
{
    Bytes fragment = Request(krZyrNet::kOpTlv, krZyrNet::kTlvData);
    PutU16BE(&fragment[krZyrNet::kTlvTransferId], transferId);
    PutU16BE(&fragment[krZyrNet::kTlvDataCount], static_cast<uint16_t>(data.size()));
    fragment.insert(fragment.end(), data.begin(), data.end());
    return fragment;
}

// An item list of two integers and the end byte, as a device sends its configuration.
Bytes ItemList()
{
    Bytes list(32, 0);
    Tlv writer(list.data(), static_cast<uint32_t>(list.size()), true);
    EXPECT_TRUE(writer.WriteInt(1, 5));
    EXPECT_TRUE(writer.WriteInt(2, 300));
    EXPECT_TRUE(writer.WriteEnd());
    list.resize(writer.GetPosition());
    return list;
}

bool Take(krZYRRequestEngine& engine, const Bytes& fragment)
{
    return engine.TakeTlvFragment(fragment.data(), static_cast<int>(fragment.size()));
}

bool Submit(krZYRRequestEngine& engine, Bytes& request, int timeOutMs)
{
    return engine.Submit(request.data(), static_cast<int>(request.size()), timeOutMs);
}

// An engine on a clock that moves only when the test moves it.
struct SteppedEngine
{
    SteppedEngine() { engine.SetClock(clock.Function()); }

    krTest::SteppedClock clock;
    krZYRRequestEngine engine;
};

TEST(krZYRRequestEngineTest, SubmitStampsTheHeaderAndHoldsWhatFits)
{
    struct Case
    {
        size_t length;
        bool taken;
    };
    const Case cases[] = {{0, false}, {7, false}, {8, true}, {1536, true}, {1537, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        SteppedEngine stepped;
        krZYRRequestEngine& engine = stepped.engine;
        Bytes request = Request(0x21, c.length, 0xEE);
        const Bytes before = request;
        EXPECT_EQ(Submit(engine, request, 500), c.taken);
        EXPECT_EQ(engine.GetPendingLength(), c.taken ? static_cast<int>(c.length) : 0);
        EXPECT_EQ(engine.GetPendingOpcode(), c.taken ? 0x21 : -1);
        EXPECT_EQ(engine.GetCountdown(), c.taken ? 500 : 0);
        EXPECT_EQ(engine.GetResendsLeft(), c.taken ? krZYRRequestEngine::kResends : 0);
        if (!c.taken)
        {
            EXPECT_EQ(request, before);
            continue;
        }
        EXPECT_EQ(Bytes(request.begin(), request.begin() + 8),
                  (Bytes{0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x21}));
        EXPECT_EQ(engine.GetPendingByte(c.length - 1), request.back());
        EXPECT_EQ(engine.GetPendingByte(c.length), -1);
    }
}

// The request runs out its time-out after it was sent, is resent five times with 300 ms to each
// answer and is then given up.
TEST(krZYRRequestEngineTest, UnansweredRequestIsResentFiveTimesThenGivenUp)
{
    SteppedEngine stepped;
    krZYRRequestEngine& engine = stepped.engine;
    Bytes request = Request(0x21, 10, 0x44);
    ASSERT_TRUE(Submit(engine, request, 500));
    stepped.clock.Advance(499);
    EXPECT_FALSE(engine.HasRunOut());
    stepped.clock.Advance(1);
    EXPECT_TRUE(engine.HasRunOut());
    for (int left = krZYRRequestEngine::kResends - 1; left >= 0; --left)
    {
        SCOPED_TRACE(left);
        Bytes resend;
        ASSERT_EQ(engine.TakeRetry(resend), Retry::kResend);
        EXPECT_EQ(resend, request);
        EXPECT_EQ(engine.GetResendsLeft(), left);
        EXPECT_EQ(engine.GetCountdown(), krZYRRequestEngine::kResendTimeOutMs);
        stepped.clock.Advance(299);
        EXPECT_FALSE(engine.HasRunOut());
        stepped.clock.Advance(1);
        EXPECT_TRUE(engine.HasRunOut());
    }
    Bytes resend;
    EXPECT_EQ(engine.TakeRetry(resend), Retry::kGiveUp);
    EXPECT_TRUE(resend.empty());
    EXPECT_EQ(engine.GetPendingLength(), 0);
    EXPECT_EQ(engine.GetPendingOpcode(), -1);
    EXPECT_EQ(engine.TakeRetry(resend), Retry::kNone);
    stepped.clock.Advance(1000);
    EXPECT_FALSE(engine.HasRunOut());
}

// Time is measured from each send. The time-out used to be counted down by the main timer's
// ticks, so the first tick after a stall of the user interface charged the whole stall to a
// request sent at its end, which then ran out at once.
TEST(krZYRRequestEngineTest, TimeRunsFromEachSendWhateverCameBefore)
{
    SteppedEngine stepped;
    krZYRRequestEngine& engine = stepped.engine;
    Bytes request = Request(0x31, 10);
    stepped.clock.Advance(5000);
    ASSERT_TRUE(Submit(engine, request, 500));
    EXPECT_EQ(engine.GetCountdown(), 500);
    stepped.clock.Advance(499);
    EXPECT_FALSE(engine.HasRunOut());
    // Noticed 200 ms late: the resend still gets its whole time from when it goes out.
    stepped.clock.Advance(201);
    ASSERT_TRUE(engine.HasRunOut());
    EXPECT_EQ(engine.GetCountdown(), -200);
    Bytes resend;
    ASSERT_EQ(engine.TakeRetry(resend), Retry::kResend);
    EXPECT_EQ(engine.GetCountdown(), krZYRRequestEngine::kResendTimeOutMs);
    stepped.clock.Advance(krZYRRequestEngine::kResendTimeOutMs - 1);
    EXPECT_FALSE(engine.HasRunOut());
    stepped.clock.Advance(1);
    EXPECT_TRUE(engine.HasRunOut());
    // Another request after a further stall starts its own time.
    stepped.clock.Advance(10000);
    ASSERT_TRUE(Submit(engine, request, 500));
    EXPECT_FALSE(engine.HasRunOut());
    EXPECT_EQ(engine.GetResendsLeft(), krZYRRequestEngine::kResends);
}

TEST(krZYRRequestEngineTest, EachRequestReplacesThePendingOneWithFreshResends)
{
    SteppedEngine stepped;
    krZYRRequestEngine& engine = stepped.engine;
    Bytes first = Request(0x21, 8);
    ASSERT_TRUE(Submit(engine, first, 500));
    stepped.clock.Advance(500);
    Bytes resend;
    ASSERT_EQ(engine.TakeRetry(resend), Retry::kResend);
    Bytes second = Request(0x31, 10);
    second[krZyrNet::kHeaderLength] = 3;
    ASSERT_TRUE(Submit(engine, second, 0));
    EXPECT_EQ(engine.GetPendingOpcode(), 0x31);
    EXPECT_EQ(engine.GetPendingByte(krZyrNet::kHeaderLength), 3);
    EXPECT_EQ(engine.GetResendsLeft(), krZYRRequestEngine::kResends);
    // A time-out of zero has run out at once.
    EXPECT_TRUE(engine.HasRunOut());
}

// A reply answers the pending request when it carries the request's opcode; a TLV transfer
// once it is whole. An answered request is neither timed nor resent, and its copy stays for
// the reply's handler; any other reply leaves it waiting.
TEST(krZYRRequestEngineTest, OnlyAMatchingReplyAnswersThePendingRequest)
{
    const Bytes list = ItemList();
    const Bytes head(list.begin(), list.begin() + 2);
    const Bytes tail(list.begin() + 2, list.end());
    struct Case
    {
        const char* name;
        uint8_t requestOpcode;
        int replyOpcode;
        std::vector<Bytes> fragments; // taken before the reply
        bool answered;
    };
    const Case cases[] = {
        {"same opcode", 0x31, 0x31, {}, true},
        {"other opcode", 0x31, 0x21, {}, false},
        {"RDM message", 0xB2, 0xB2, {}, true},
        {"other RDM opcode", 0xB2, 0xB1, {}, false},
        {"whole transfer", krZyrNet::kOpTlv, krZyrNet::kOpTlv, {Fragment(7, list)}, true},
        {"transfer in two",
         krZyrNet::kOpTlv,
         krZyrNet::kOpTlv,
         {Fragment(7, head), Fragment(7, tail)},
         true},
        {"half a transfer", krZyrNet::kOpTlv, krZyrNet::kOpTlv, {Fragment(7, head)}, false},
        {"transfer to another request", 0x21, krZyrNet::kOpTlv, {Fragment(7, list)}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SteppedEngine stepped;
        krZYRRequestEngine& engine = stepped.engine;
        Bytes request = Request(c.requestOpcode, 24);
        ASSERT_TRUE(Submit(engine, request, 500));
        for (const Bytes& fragment : c.fragments)
            Take(engine, fragment);
        stepped.clock.Advance(100);
        EXPECT_EQ(engine.TakeReply(c.replyOpcode), c.answered);
        stepped.clock.Advance(400);
        EXPECT_EQ(engine.HasRunOut(), !c.answered);
        EXPECT_EQ(engine.GetCountdown(), 0);
        EXPECT_EQ(engine.GetPendingOpcode(), c.requestOpcode);
        Bytes resend;
        EXPECT_EQ(engine.TakeRetry(resend), c.answered ? Retry::kNone : Retry::kResend);
        // A second reply answers nothing more; the next request is timed again.
        EXPECT_FALSE(engine.TakeReply(c.replyOpcode));
        ASSERT_TRUE(Submit(engine, request, 500));
        stepped.clock.Advance(500);
        EXPECT_TRUE(engine.HasRunOut());
    }
    krZYRRequestEngine idle;
    EXPECT_FALSE(idle.TakeReply(0x31));
}

TEST(krZYRRequestEngineTest, ClearedRequestIsNeitherTimedNorResent)
{
    SteppedEngine stepped;
    krZYRRequestEngine& engine = stepped.engine;
    Bytes request = Request(0x90, 22);
    ASSERT_TRUE(Submit(engine, request, 500));
    engine.Clear();
    EXPECT_EQ(engine.GetPendingLength(), 0);
    EXPECT_EQ(engine.GetCountdown(), 0);
    EXPECT_EQ(engine.GetResendsLeft(), 0);
    EXPECT_EQ(engine.GetPendingByte(0), -1);
    stepped.clock.Advance(1000);
    EXPECT_FALSE(engine.HasRunOut());
    Bytes resend;
    EXPECT_EQ(engine.TakeRetry(resend), Retry::kNone);
}

// A transfer is whole once every item and the end byte have arrived, whichever fragment
// brought them.
TEST(krZYRRequestEngineTest, TransferIsWholeOnlyWithItsEndByte)
{
    const Bytes list = ItemList();
    ASSERT_GE(list.size(), 4u);
    for (size_t split = 1; split < list.size(); ++split)
    {
        SCOPED_TRACE(split);
        krZYRRequestEngine engine;
        Bytes items;
        ASSERT_TRUE(Take(engine, Fragment(9, Bytes(list.begin(), list.begin() + split))));
        EXPECT_FALSE(engine.CopyWholeTlvTransfer(items));
        ASSERT_TRUE(Take(engine, Fragment(9, Bytes(list.begin() + split, list.end()))));
        ASSERT_TRUE(engine.CopyWholeTlvTransfer(items));
        EXPECT_EQ(items, list);
    }
}

// Every request and every resend starts an empty transfer, so that an answer never joins
// what an earlier answer with the same transfer id left.
TEST(krZYRRequestEngineTest, RequestsAndResendsStartAnEmptyTransfer)
{
    const Bytes list = ItemList();
    const Bytes head(list.begin(), list.begin() + 2);
    const Bytes tail(list.begin() + 2, list.end());
    krZYRRequestEngine engine;
    Bytes request = Request(krZyrNet::kOpTlv, 24);

    ASSERT_TRUE(Take(engine, Fragment(4, head)));
    ASSERT_TRUE(Submit(engine, request, 500));
    EXPECT_EQ(engine.GetTlvBuffer().received, 0);
    // The tail alone is a whole list of the second item.
    ASSERT_TRUE(Take(engine, Fragment(4, tail)));
    Bytes items;
    ASSERT_TRUE(engine.CopyWholeTlvTransfer(items));
    EXPECT_EQ(items, tail);

    ASSERT_TRUE(Submit(engine, request, 500));
    ASSERT_TRUE(Take(engine, Fragment(4, head)));
    Bytes resend;
    ASSERT_EQ(engine.TakeRetry(resend), Retry::kResend);
    EXPECT_EQ(engine.GetTlvBuffer().received, 0);
    ASSERT_TRUE(Take(engine, Fragment(4, head)));
    ASSERT_TRUE(Take(engine, Fragment(4, tail)));
    ASSERT_TRUE(engine.CopyWholeTlvTransfer(items));
    EXPECT_EQ(items, list);
}

// A fragment too short for its header, or one that leaves the buffer empty, gives nothing to
// read.
TEST(krZYRRequestEngineTest, FragmentWithoutDataLeavesNothingToRead)
{
    krZYRRequestEngine engine;
    const Bytes empty = Fragment(1, {});
    EXPECT_FALSE(Take(engine, empty));
    EXPECT_FALSE(engine.TakeTlvFragment(empty.data(), krZyrNet::kTlvData - 1));
    Bytes items;
    EXPECT_FALSE(engine.CopyWholeTlvTransfer(items));
    EXPECT_TRUE(items.empty());
}

// The take-over worker submits RDM messages while the user-interface thread submits and
// resends: every copy the engine hands back is one request, never parts of two.
TEST(krZYRRequestEngineTest, PendingCopyStaysWholeUnderTwoThreads)
{
    krZYRRequestEngine engine;
    std::atomic<bool> stop{false};
    std::thread worker([&engine, &stop] {
        Bytes rdm = Request(0xB2, 270, 0xB2);
        while (!stop)
            Submit(engine, rdm, 500);
    });
    Bytes program = Request(0x20, 90, 0x20);
    for (int i = 0; i < 10000; ++i)
    {
        Submit(engine, program, 0);
        engine.HasRunOut();
        Bytes resend;
        if (engine.TakeRetry(resend) != Retry::kResend)
            continue;
        ASSERT_TRUE(resend.size() == 270 || resend.size() == 90);
        const uint8_t fill = resend.size() == 270 ? 0xB2 : 0x20;
        ASSERT_EQ(resend.back(), fill);
        ASSERT_EQ(resend[krZyrNet::kOpcodeOffset], fill);
    }
    stop = true;
    worker.join();
}
} // namespace
