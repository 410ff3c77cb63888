// Receive threads of the three protocols stream frames from senders that come and go
// while universe monitors of every mode tick and paint on the user-interface thread, switch
// their source and lose their universe. Built and run under ThreadSanitizer by scripts/test.sh
// as well: it must report nothing.

#include "../../KorvidObjects/UniverseTestSupport.h"
#include "TestSupport.h"

#include "Canvas/krUniverseCanvas.h"
#include "KorvidObjects/krUniverse.h"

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
// Each thread's two senders, taking turns.
const unsigned int kSenders[] = {0x0A000001, 0x0A000002};

void Deliver(krUniverse* universe, int type, unsigned int sender,
             const std::vector<uint8_t>& values)
{
    switch (type)
    {
    case krUNIVERSE_ARTNET:
    {
        const std::vector<uint8_t> packet = krTest::ArtDmxPacket(values);
        universe->HandleArtNetDmx(packet.data(), packet.size(), sender, 0);
        return;
    }
    case krUNIVERSE_SACN:
        universe->HandlesACNDmx(sender, 0, 100, values.data(), 512, 0);
        return;
    default:
        universe->HandleShownetDmx(sender, values.data(), 512);
        return;
    }
}

// A receive thread of one type, as fast as it can rather than at 44 frames a second: the
// user-interface thread takes the receive guard so often that only a frame arriving between
// two of its visits shows an unguarded read. The levels change with every frame, and the
// sender changes every 20 frames. The universe is looked up under the list's guard for
// every frame, as the receive threads do, so that it may be deleted meanwhile.
void Stream(int type, const std::atomic<bool>& done, std::atomic<long>& frames)
{
    std::atomic<unsigned int> cached{0};
    std::vector<uint8_t> values(512);
    for (long n = 0; !done; ++n)
    {
        std::fill(values.begin(), values.end(), static_cast<uint8_t>(n * 7));
        const unsigned int sender = kSenders[n / 20 % 2];
        {
            wxMutexLocker lock(g_UniverseList->GetMutex());
            if (krUniverse* universe = krUniverse::FindUniverseLocked(1, type))
            {
                if (cached.load() != sender)
                    universe->UpdateSender(sender, &cached);
                Deliver(universe, type, sender, values);
                ++frames;
            }
        }
    }
    wxMutexLocker lock(g_UniverseList->GetMutex());
    if (krUniverse* universe = krUniverse::FindUniverseLocked(1, type))
        universe->ReleaseSenderSlot(&cached);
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
        m_frame = new wxFrame(nullptr, wxID_ANY, "monitors", wxPoint(0, 0), wxSize(900, 700));
        m_frame->Show();
    }

    void TearDown() override
    {
        m_frame->Destroy();
        krTest::PumpEvents();
        UniverseShow::TearDown();
    }

    wxFrame* m_frame = nullptr;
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

    std::atomic<bool> done{false};
    std::atomic<long> frames{0};
    std::vector<std::thread> threads;
    for (int type : kTypes)
        threads.emplace_back(Stream, type, std::cref(done), std::ref(frames));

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
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_GT(frames.load(), 3 * 40);
}
} // namespace
