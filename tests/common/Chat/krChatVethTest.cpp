#include "ChatTestSupport.h"
#include "MenuBarClicks.h"
#include "PrivateNetwork.h"
#include "TestSupport.h"
#include "VethLink.h"
#include "../KorvidMainFrame/MainFrameTestSupport.h"

#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Socket/krBroadcastAddressList.h"
#include "Socket/krNetworkInterfaces.h"
#include "Socket/krSocketEvents.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

using namespace chatTest;

namespace
{
constexpr unsigned int kVethBroadcast = 0x0A6300FF; // 10.99.0.255

// The second copy of the program at 10.99.0.2: a ZYR-Net socket opened in the peer's network
// namespace and a chat pane of its own, both run on this thread. The process keeps one list of
// the host's own addresses, the window's, in which the window's address would count as this
// copy's own; so the copy reads its datagrams here, drops only what it sent itself, and hands
// chat and call packets to its pane as the dispatcher does.
class SecondCopy : public wxEvtHandler
{
public:
    static constexpr int kEventId = 6000;

    explicit SecondCopy(krTest::VethLink& link)
        : m_link(link), m_frame(new wxFrame(nullptr, wxID_ANY, "Second copy"))
    {
    }
    ~SecondCopy() override
    {
        socket.reset();
        m_frame->Destroy();
        krTest::PumpEvents();
    }
    SecondCopy(const SecondCopy&) = delete;
    SecondCopy& operator=(const SecondCopy&) = delete;

    ::testing::AssertionResult Open()
    {
        bool opened = false;
        if (::testing::AssertionResult moved = m_link.RunInPeer([&] {
                socket = std::make_unique<krZyrnetSocket>(this, kEventId);
                opened = socket->Init();
            });
            !moved)
            return moved;
        if (!opened)
            return ::testing::AssertionFailure() << "the second copy's socket did not open";
        Bind(krEVT_SOCKET_INPUT, &SecondCopy::OnInput, this, kEventId);
        pane = new krChatPanel(m_frame, wxID_ANY, socket.get());
        pane->GetFlashTimer().Stop();
        m_frame->Show();
        return ::testing::AssertionSuccess();
    }

    void Press(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        pane->ProcessWindowEvent(click);
    }

    std::unique_ptr<krZyrnetSocket> socket;
    krChatPanel* pane = nullptr;

private:
    void OnInput(wxCommandEvent&)
    {
        uint8_t buffer[krZyrnetSocket::kBufferSize];
        unsigned int sender = 0;
        for (int length = socket->Receive(buffer, sizeof buffer, sender); length > 0;
             length = socket->Receive(buffer, sizeof buffer, sender))
        {
            if (sender == krTest::kVethPeer)
                continue;
            const uint16_t opcode = krZyrnetSocket::CheckPacket(buffer, length);
            if (opcode == krZyrNet::kOpChat)
                pane->HandleChatPacket(buffer, static_cast<size_t>(length), sender);
            else if (opcode == krZyrNet::kOpCall)
                pane->Call();
        }
    }

    krTest::VethLink& m_link;
    wxFrame* m_frame;
};

// Ends the peer's run when the test ends, so that the link can join its thread.
class PeerRun
{
public:
    std::function<void()> Wait()
    {
        return [done = m_done.get_future().share()] { done.wait(); };
    }
    ~PeerRun() { m_done.set_value(); }

private:
    std::promise<void> m_done;
};

class ChatBetweenTwoCopiesTest : public mainFrameTest::MainFrameTest
{
};

// The main window with its real ZYR-Net socket and chat pane at 10.99.0.1 and a second copy at
// 10.99.0.2 talk over a veth pair: typing, messages both ways, a message without a name, a
// call, and the export of what the window's pane shows.
TEST_F(ChatBetweenTwoCopiesTest, TwoCopiesTalkTypeAndCallOverAVethPair)
{
    krTest::PrivateNetworkScope network;
    ASSERT_TRUE(network.Result());
    krTest::VethLink link("kc");
    PeerRun peerRun;
    ASSERT_TRUE(link.Connect([] { return true; }, peerRun.Wait()));

    Start();
    ASSERT_TRUE(PumpUntil([this] {
        return g_BroadcastAddress.Contains(kVethBroadcast) &&
               krNetworkInterfaces::Contains(krTest::kVethHost) && !frame->IsZyrnetInputBlocked();
    }));
    // The chat pane is built when the user first shows it.
    frame->Show();
    krTest::PumpEvents();
    krTest::ChooseMenuBarItem(*frame, "View", "Show Chat Panel");
    ASSERT_NE(g_ChatPanel, nullptr);
    krChatPanel& home = *g_ChatPanel;
    home.GetFlashTimer().Stop();
    EXPECT_TRUE(home.IsAlertSoundLoaded()) << "chatAlert.wav of the resources folder";
    SecondCopy copy(link);
    ASSERT_TRUE(copy.Open());
    const wxString account = wxGetUserName().Left(20);
    const wxString name = account.empty() ? wxString("10.99.0.2") : account;

    // The copy types: the window shows "Typing.." for the copy's account name.
    const wxString longText = wxString('a', 200) + wxString('b', 56) + wxString('c', 44);
    copy.pane->GetInput()->SetValue(longText);
    ASSERT_TRUE(PumpUntil([&] { return Rows(home) == std::vector<wxString>{name + "|Typing.."}; }))
        << Rows(home).size();
    EXPECT_EQ(home.GetList()->GetItemTextColour(0), wxColour(255, 255, 255));

    // The message replaces the row: its first 256 characters arrive; the copy shows all 300.
    copy.Press(krChatPanel::ID_SEND);
    EXPECT_EQ(Rows(*copy.pane), std::vector<wxString>{"Me|" + longText});
    ASSERT_TRUE(PumpUntil(
        [&] { return Rows(home) == std::vector<wxString>{name + "|" + longText.Left(256)}; }));
    EXPECT_EQ(home.GetList()->GetItemTextColour(0), wxColour(0, 255, 0));

    // The window answers; the copy sees it under the window's account name.
    home.GetInput()->SetValue("Ready on stage");
    home.SendMessage();
    ASSERT_TRUE(PumpUntil([&] {
        return Rows(*copy.pane) ==
               std::vector<wxString>{"Me|" + longText, name + "|Ready on stage"};
    }));

    // A packet without a user name shows the copy's dotted address.
    const Bytes anonymous = ChatPacket("no name", 42, wxString());
    ASSERT_TRUE(copy.socket->Send(anonymous.data(), static_cast<int>(anonymous.size())));
    ASSERT_TRUE(PumpUntil([&] { return Rows(home).size() == 3; }));
    EXPECT_EQ(Rows(home).back(), "10.99.0.2|no name");

    // The copy calls: the window's pane flashes nine ticks, then shows its normal colours; the
    // caller's own pane does not flash.
    copy.Press(krChatPanel::ID_CALL);
    ASSERT_TRUE(PumpUntil([&] { return home.GetFlashTime() == krChatPanel::kFlashMs; }));
    std::vector<wxColour> seen;
    while (home.GetFlashTime() > 0 && seen.size() < 20)
    {
        Tick(home);
        seen.push_back(home.GetBackgroundColour());
    }
    const wxColour white(255, 255, 255);
    const wxColour red(255, 0, 0);
    EXPECT_EQ(seen, (std::vector<wxColour>{white, red, white, red, white, red, white, red, white,
                                           vuRorozer4AriveZavavu::GetBackgroundColor()}));
    EXPECT_EQ(home.GetList()->GetBackgroundColour(), vuRorozer4AriveZavavu::GetBackgroundColor());
    EXPECT_EQ(copy.pane->GetFlashTime(), 0);

    // Export writes one "Time Sender Message" line per row.
    mainFrameTest::ScriptedShowFileChooser::Script script;
    krTest::TempDir dir;
    script.answers = {dir.File("chat")};
    home.SetFileChooser(std::make_unique<mainFrameTest::ScriptedShowFileChooser>(script));
    home.Export();
    wxString expected;
    const wxString senders[] = {name, "Me", "10.99.0.2"};
    const wxString messages[] = {longText.Left(256), "Ready on stage", "no name"};
    for (long row = 0; row < 3; ++row)
    {
        expected += home.GetCell(row, krChatPanel::COLUMN_TIME) + " " + senders[row] + " " +
                    messages[row] + "\n";
    }
    EXPECT_EQ(krTest::ReadBytes(dir.File("chat.txt")), expected.utf8_string());
}
} // namespace
