// The node's connection test and the message boxes it shows.
#include "../ZyrNodeConnectionTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace connectionTest;

// Over the network: every echo goes to the fake device and its answer comes back, one per
// main-timer tick, without waiting anywhere.
TEST_F(krZYRNodeConnectionTest, EchoingDeviceEndsTheTestAtTheLastAnswer)
{
    krTest::FakeZyrDevice device;
    ASSERT_TRUE(device.IsOk());
    DeviceLink link(device, true);
    ASSERT_TRUE(link.IsBound());
    node.SetZyrNetSender(&link);

    const long long before = wxGetLocalTimeMillis().GetValue();
    node.TestConnection();
    EXPECT_EQ(node.GetOperation(), krZYR_OP_TEST);
    EXPECT_EQ(node.GetTestCounters().sent, 1);
    link.Exchange(node);
    for (int tick = 0; tick < 499; ++tick)
    {
        ASSERT_EQ(node.GetOperation(), krZYR_OP_TEST);
        EXPECT_EQ(MessageBox(), nullptr);
        Tick();
        link.Exchange(node);
    }
    const long long after = wxGetLocalTimeMillis().GetValue();

    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
    EXPECT_EQ(node.GetTestCounters().received, 500);
    const std::string text = MessageText().ToStdString();
    EXPECT_TRUE(std::regex_match(
        text, std::regex("Connection Test results: 500 Packets Sent\n500 Packets Received\n"
                         "Average RTT: [0-9]+ ms")))
        << text;

    const std::vector<Bytes>& heard = device.GetRequests();
    ASSERT_EQ(heard.size(), 500u);
    for (size_t i = 0; i < heard.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Bytes& echo = heard[i];
        ASSERT_EQ(echo.size(), 602u);
        EXPECT_EQ(Bytes(echo.begin(), echo.begin() + 8),
                  (Bytes{0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x01}));
        EXPECT_EQ(GetU16BE(&echo[26]), i + 1);
        const auto sentAt = static_cast<long long>(GetU64LE(&echo[28]));
        EXPECT_GE(sentAt, before);
        EXPECT_LE(sentAt, after);
        EXPECT_EQ(std::count(echo.begin() + 8, echo.begin() + 26, 0), 18);
        EXPECT_EQ(std::count(echo.begin() + 36, echo.end(), 0), 602 - 36);
    }
    CloseMessageBox();
}

TEST_F(krZYRNodeConnectionTest, SilentDeviceEndsTheTestASecondAfterTheLastEcho)
{
    krTest::FakeZyrDevice device;
    ASSERT_TRUE(device.IsOk());
    DeviceLink link(device, false);
    ASSERT_TRUE(link.IsBound());
    node.SetZyrNetSender(&link);
    krTest::StdoutCapture capture;

    node.TestConnection();
    for (int tick = 0; tick < 499; ++tick)
    {
        Tick();
        link.Exchange(node);
    }
    ASSERT_EQ(device.GetRequests().size(), 500u);
    for (int tick = 0; tick < 19; ++tick)
        Tick();
    EXPECT_EQ(node.GetOperation(), krZYR_OP_TEST);
    EXPECT_EQ(MessageBox(), nullptr);
    Tick();
    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
    EXPECT_EQ(MessageText(), "Connection Test results: This fuction is not supported right now");
    // The last echo was sent again 500 and 800 ms after it went out.
    link.Exchange(node);
    ASSERT_EQ(device.GetRequests().size(), 502u);
    EXPECT_EQ(device.GetRequests()[501], device.GetRequests()[499]);
    EXPECT_EQ(node.GetStatus(), krITEM_ONLINE);
    CloseMessageBox();
}

// Answers to every other echo, each 7 ms after the echo went out on the echo clock. Every
// answer claims to have been sent a second earlier than it was: the round trip used to be read
// from that claim (bytes 28-31 of the answer) and came out a second too long.
TEST_F(krZYRNodeConnectionTest, HalfTheEchoesAnsweredAveragesOverTheAnswers)
{
    std::chrono::steady_clock::time_point now;
    node.SetEchoClock([&now] { return now; });
    LastDatagram last;
    node.SetZyrNetSender(&last);
    krTest::StdoutCapture capture;
    node.TestConnection();
    for (int tick = 0; tick < 520 && node.GetOperation() == krZYR_OP_TEST; ++tick)
    {
        Bytes answer = last.bytes;
        const int sequence = GetU16BE(&answer[26]);
        if (last.count <= 500 && sequence % 2 == 1)
        {
            now += std::chrono::milliseconds(7);
            answer[krZyrNet::kStatusOffset] = 0x80;
            PutU64LE(&answer[28], GetU64LE(&answer[28]) - 1000);
            node.ReceiveZYRNet(answer.data(), static_cast<int>(answer.size()), kDeviceIp);
            // Not answers: the request itself, an answer too short for its time, and answers
            // to echoes never sent.
            answer[krZyrNet::kStatusOffset] = 0x00;
            node.ReceiveZYRNet(answer.data(), static_cast<int>(answer.size()), kDeviceIp);
            answer[krZyrNet::kStatusOffset] = 0x80;
            node.ReceiveZYRNet(answer.data(), 31, kDeviceIp);
            for (const int unsent : {0, sequence + 1, 501})
            {
                PutU16BE(&answer[26], static_cast<unsigned int>(unsent));
                node.ReceiveZYRNet(answer.data(), static_cast<int>(answer.size()), kDeviceIp);
            }
        }
        now += std::chrono::milliseconds(kTick);
        Tick();
    }
    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
    EXPECT_EQ(node.GetTestCounters().sent, 500);
    EXPECT_EQ(node.GetTestCounters().received, 250);
    EXPECT_EQ(MessageText(), "Connection Test results: 500 Packets Sent\n250 Packets Received\n"
                             "Average RTT: 7 ms");
    CloseMessageBox();
}

// Every echo carries the local milliseconds at its sending; the answers echo them back wrong,
// as a wall clock set back or forward between an echo and its answer would, and the average
// stays the one measured on the echo clock.
TEST_F(krZYRNodeConnectionTest, WrongEchoedTimesLeaveTheMeasuredRoundTrip)
{
    struct Row
    {
        const char* what;
        long long shiftMs;
    };
    const Row rows[] = {
        {"as sent", 0},
        {"an hour back", -3600 * 1000LL},
        {"an hour ahead", 3600 * 1000LL},
        {"a day back", -24 * 3600 * 1000LL},
    };
    std::chrono::steady_clock::time_point now;
    node.SetEchoClock([&now] { return now; });
    LastDatagram last;
    node.SetZyrNetSender(&last);
    krTest::StdoutCapture capture;

    const long long before = wxGetLocalTimeMillis().GetValue();
    node.TestConnection();
    int roundTripSum = 0;
    while (node.GetOperation() == krZYR_OP_TEST && last.count <= 500)
    {
        const long long after = wxGetLocalTimeMillis().GetValue();
        Bytes answer = last.bytes;
        const int sequence = GetU16BE(&answer[26]);
        SCOPED_TRACE(sequence);
        const auto sentAt = static_cast<long long>(GetU64LE(&answer[28]));
        EXPECT_GE(sentAt, before);
        EXPECT_LE(sentAt, after);

        const Row& row = rows[sequence % 4];
        SCOPED_TRACE(row.what);
        const int roundTrip = sequence % 10;
        roundTripSum += roundTrip;
        now += std::chrono::milliseconds(roundTrip);
        answer[krZyrNet::kStatusOffset] = 0x80;
        PutU64LE(&answer[28], static_cast<uint64_t>(sentAt + row.shiftMs));
        node.ReceiveZYRNet(answer.data(), static_cast<int>(answer.size()), kDeviceIp);
        EXPECT_EQ(node.GetTestCounters().received, sequence);
        EXPECT_EQ(node.GetTestCounters().roundTripSum, roundTripSum);
        now += std::chrono::milliseconds(kTick);
        Tick();
    }
    EXPECT_EQ(node.GetOperation(), krZYR_OP_IDLE);
    EXPECT_EQ(node.GetTestCounters().received, 500);
    // 1..500 modulo 10 sums to 2250.
    EXPECT_EQ(roundTripSum, 2250);
    EXPECT_EQ(MessageText(), "Connection Test results: 500 Packets Sent\n500 Packets Received\n"
                             "Average RTT: 4 ms");
    CloseMessageBox();
}

TEST_F(krZYRNodeConnectionTest, TestIsRefusedWhileOfflineOrBusy)
{
    struct Row
    {
        const char* what;
        int status;
        bool reading;
    };
    const Row rows[] = {
        {"offline", krITEM_LOST, false},
        {"reading", krITEM_ONLINE, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        node.SetStatus(row.status);
        if (row.reading)
            node.Read();
        ASSERT_EQ(node.GetOperation(), row.reading ? krZYR_OP_READ : krZYR_OP_IDLE);
        const size_t sent = recorder.Sent().size();
        node.TestConnection();
        EXPECT_EQ(node.GetOperation(), row.reading ? krZYR_OP_READ : krZYR_OP_IDLE);
        EXPECT_EQ(recorder.Sent().size(), sent);
        EXPECT_EQ(MessageText(), "Message: Test not available right now");
        CloseMessageBox();
    }
}
} // namespace
