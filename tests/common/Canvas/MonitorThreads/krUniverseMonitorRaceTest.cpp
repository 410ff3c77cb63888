// The receive threads of the three protocols, running on their sockets, take frames that
// arrive over loopback from senders that come and go, stamped by the running universe clock,
// while universe monitors of every mode tick and paint on the user-interface thread, switch
// their source and lose their universe. Built and run under ThreadSanitizer by scripts/test.sh
// as well: it must report nothing.

#include "../../KorvidObjects/UniverseTestSupport.h"
#include "../../Socket/UniverseReceiveThreads.h"
#include "TestSupport.h"

#include "Canvas/krUniverseCanvas.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseTimer.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;

const int kTypes[] = {krUNIVERSE_SACN, krUNIVERSE_ARTNET, krUNIVERSE_SHOWNET};

// Frames to universe 1 of every type as fast as the loopback takes them rather than at 44
// frames a second: the user-interface thread takes the receive guard so often that only a
// frame arriving between two of its visits shows an unguarded read. The levels change with
// every frame, and the sender changes every 20 frames.
void Stream(const krTest::FakeDevice* const (&senders)[2], const std::atomic<bool>& done,
            std::atomic<long>& frames)
{
    for (long n = 0; !done; ++n)
    {
        const krTest::FakeDevice& sender = *senders[n / 20 % 2];
        for (const int type : kTypes)
            sender.SendTo(krTest::kLocalHost, krTest::UniversePort(type),
                          krTest::UniverseFrame(type, 1, static_cast<uint8_t>(n * 7)));
        ++frames;
        std::this_thread::sleep_for(200us);
    }
}

void Paint(krUniverseCanvas& monitor)
{
    wxBitmap bitmap(monitor.GetClientSize());
    wxMemoryDC dc(bitmap);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    monitor.Paint(gc.get());
}

class UniverseMonitorRaceTest : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        UniverseShow::SetUp();
        g_UniverseServices = &threads;
        m_frame = new wxFrame(nullptr, wxID_ANY, "monitors", wxPoint(0, 0), wxSize(900, 700));
        m_frame->Show();
    }

    void TearDown() override
    {
        EXPECT_TRUE(threads.Stop());
        EXPECT_TRUE(clock.Stop());
        m_frame->Destroy();
        krTest::PumpEvents();
        UniverseShow::TearDown();
    }

    wxFrame* m_frame = nullptr;
    krTest::UniverseReceiveThreads threads;
    krUniverseTimer clock;
    krTest::FakeDevice first{krTest::kFakeDevice};
    krTest::FakeDevice second{krTest::kOtherDevice};
};

TEST_F(UniverseMonitorRaceTest, MonitorsTickAndPaintWhileFramesStreamAndSendersChange)
{
    g_LogTime = 10;
    std::vector<krUniverse*> universes;
    std::vector<krUniverseCanvas*> monitors;
    for (int type : kTypes)
    {
        krUniverse* universe = AddUniverse(1, type, wxString::Format("U%d", type));
        universes.push_back(universe);
        for (int mode = 0; mode < 3; ++mode)
        {
            auto* monitor = new krUniverseCanvas(m_frame, -1, "View", universe);
            monitor->SetSize(0, 0, 600, 400);
            monitor->SetMode(mode);
            monitor->Resize();
            if (mode == krUniverseCanvas::kChannelMode)
                monitor->HandleButton(krUniverseCanvas::kActivityButton);
            monitors.push_back(monitor);
        }
    }

    ASSERT_TRUE(first.IsBound() && second.IsBound());
    ASSERT_TRUE(clock.Start());
    ASSERT_TRUE(threads.Start());
    std::atomic<bool> done{false};
    std::atomic<long> frames{0};
    const krTest::FakeDevice* const senders[2] = {&first, &second};
    std::thread sender(Stream, std::cref(senders), std::cref(done), std::ref(frames));

    wxTimerEvent tick;
    wxCommandEvent firstSource(wxEVT_MENU, krUniverseCanvas::kFirstSource + 1);
    const auto until = std::chrono::steady_clock::now() + 2000ms;
    for (int pass = 0; std::chrono::steady_clock::now() < until; ++pass)
    {
        for (krUniverseCanvas* monitor : monitors)
        {
            monitor->OnTimer(tick);
            Paint(*monitor);
        }
        // Once a second of theirs the universes age their senders: a sender that stopped goes.
        for (krUniverse* universe : universes)
            universe->HandleTimer(pass % 5 == 0 ? 1000 : 0);
        if (pass % 7 == 0)
            monitors[static_cast<size_t>(pass / 7 % monitors.size())]->OnContextResult(firstSource);
        std::this_thread::sleep_for(20ms);
    }

    // The Art-Net universe goes while its frames still arrive: its monitors keep their buttons.
    krUniverse* gone = universes[1];
    pool.Remove(gone, true, true, true);
    for (krUniverseCanvas* monitor : monitors)
    {
        if (monitor->GetUniverse() == gone)
            ADD_FAILURE() << "a monitor kept a deleted universe";
        monitor->OnTimer(tick);
        Paint(*monitor);
    }
    std::this_thread::sleep_for(100ms);
    done = true;
    sender.join();
    EXPECT_GT(frames.load(), 40);
}
} // namespace
