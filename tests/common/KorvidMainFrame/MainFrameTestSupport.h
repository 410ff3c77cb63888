#pragma once

#include "ArtDmxPacket.h"
#include "PrivateNetwork.h"
#include "TestSupport.h"
#include "VethLink.h"

#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/krZyrNetDatagram.h"
#include "KorvidMainFrame/krMainFrame.h"
#include "KorvidMainFrame/krShellSteps.h"
#include "Dialogs/krProgramNodeDialog.h"
#include "Dialogs/krShowFileChooser.h"
#include "Log/krLog.h"
#include "Object/gxPool.h"

#include <gtest/gtest.h>

#include <wx/weakref.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace mainFrameTest
{
// The ZYR-Net port on the wire and the Art-Net port.
constexpr uint16_t kZyrnetWirePort = 6517;
constexpr uint16_t kArtNetPort = 6454;

// The class names of every node and switch model the window's start registers.
inline constexpr const char* kNodeAndSwitchModels[] = {
    "krZYRNode1",       "krZYRNode1r",         "krZYRNode2",      "krZYRNode2r",
    "krZYRNode2Vesk",   "krZYRNode3",          "krZYRNode4",      "krZYRNode6q",
    "krZYRNode8",       "krZYRNode8r",         "krZYRNode8q",     "krZYRNodeQN4V",
    "krZYRNodeWV24",    "krZYRCuevaultKorvid", "krZYRCuevoultQN", "krZYRSwitch8PR",
    "krZYRSwitch8PR2",  "krZYRSwitch8TG",      "krZYRSwitch10q",  "krZYRSwitch18q",
    "krZYRSwitch10qV2", "krZYRSwitch18qV2",    "krZYRSwitchQN8V", "krOKVNode1",
    "krOKVNode5",       "krTarvelNode1",       "krTarvelNode2",   "krTarvelNode3",
    "krTarvelNode3emb", "krTarvelNode3din",    "krTarvelNode8",
};

// The network items of the pool, in its order.
inline std::vector<krNetworkItem*> NetworkItems()
{
    std::vector<krNetworkItem*> items;
    for (gxObjectWithProperties* object : *g_Pool->GetPool())
    {
        if (auto* item = dynamic_cast<krNetworkItem*>(object))
            items.push_back(item);
    }
    return items;
}

// A UDP socket bound to every local address and the port, the way another program would hold
// it; with reuse it may share the port with others that allow it.
class BoundUdpSocket
{
public:
    BoundUdpSocket(uint16_t port, bool reuse) : m_fd(socket(AF_INET, SOCK_DGRAM, 0))
    {
        const int one = 1;
        if (reuse)
        {
            setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
            setsockopt(m_fd, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        address.sin_port = htons(port);
        m_bound = bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~BoundUdpSocket() { close(m_fd); }
    BoundUdpSocket(const BoundUdpSocket&) = delete;
    BoundUdpSocket& operator=(const BoundUdpSocket&) = delete;

    bool IsBound() const { return m_bound; }

private:
    int m_fd;
    bool m_bound = false;
};

// Sends datagrams from a 127.x address to a local port.
class UdpSender
{
public:
    explicit UdpSender(uint32_t fromHostOrder = 0x7F000005) : m_fd(socket(AF_INET, SOCK_DGRAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(fromHostOrder);
        bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    ~UdpSender() { close(m_fd); }
    UdpSender(const UdpSender&) = delete;
    UdpSender& operator=(const UdpSender&) = delete;

    bool Send(const std::vector<uint8_t>& bytes, uint16_t port) const
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(port);
        return sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                      sizeof to) == static_cast<ssize_t>(bytes.size());
    }

private:
    int m_fd;
};

// A poll reply of a switchQN with 18 ports, ID 1285, name "Stage Left".
inline std::vector<uint8_t> SwitchQNPollReply()
{
    std::vector<uint8_t> reply = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x11};
    const char name[18] = "Stage Left";
    const char model[15] = "SwitchQN";
    reply.insert(reply.end(), name, name + sizeof name);
    reply.insert(reply.end(), model, model + sizeof model);
    reply.insert(reply.end(), {0x85, 0x12, 18, 0, 0, 0, 0});
    return reply;
}

// An ArtDmx packet for the port address with the levels.
inline std::vector<uint8_t> ArtDmx(uint16_t portAddress, const std::vector<uint8_t>& levels)
{
    return krTest::ArtDmxPacket(levels, -1, portAddress, 1);
}

// Answers the file commands' choosers from a script: each answer is a path (OK) or empty
// (Cancel); what was asked is recorded as "caption|default file|wildcard|style".
class ScriptedShowFileChooser : public krShowFileChooser
{
public:
    struct Script
    {
        std::deque<wxString> answers;
        std::vector<wxString> asked;
    };

    explicit ScriptedShowFileChooser(Script& script) : m_script(script) {}

    bool Choose(wxWindow* /*parent*/, const wxString& caption, const wxString& defaultFile,
                const wxString& wildcard, long style, wxString* path) override
    {
        m_script.asked.push_back(
            wxString::Format("%s|%s|%s|%ld", caption, defaultFile, wildcard, style));
        if (m_script.answers.empty())
            return false;
        *path = m_script.answers.front();
        m_script.answers.pop_front();
        return !path->empty();
    }

    // An answer names several files, one per line.
    bool ChooseFiles(wxWindow* /*parent*/, const wxString& caption, const wxString& wildcard,
                     wxArrayString* paths) override
    {
        m_script.asked.push_back(wxString::Format("%s|%s|multiple", caption, wildcard));
        if (m_script.answers.empty())
            return false;
        *paths = wxSplit(m_script.answers.front(), '\n', '\0');
        m_script.answers.pop_front();
        return !paths->empty();
    }

private:
    Script& m_script;
};

// The main window in a temporary home: HOME and XDG_CONFIG_HOME point into a temporary folder
// (the preferences store lands there) and no session bus can be reached. The shell steps are
// recorded; onStep, when set, sees each step as it is named. The window is destroyed after
// each test and the globals it changes are put back.
class MainFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_home.Path().empty());
        const wxString noBus = "unix:path=" + m_home.Path() + "/no-session-bus";
        const wxString config = m_home.Path() + "/config";
        m_env.push_back(std::make_unique<krTest::ScopedEnv>("HOME", m_home.Path().utf8_str()));
        m_env.push_back(std::make_unique<krTest::ScopedEnv>("XDG_CONFIG_HOME", config.utf8_str()));
        m_env.push_back(
            std::make_unique<krTest::ScopedEnv>("DBUS_SESSION_BUS_ADDRESS", noBus.utf8_str()));
        krTest::PutDefaultFixtureLibrary();
        krSetShellStepWatcher([this](const wxString& step) {
            steps.push_back(step);
            if (onStep)
                onStep(step);
        });
    }

    void TearDown() override
    {
        DestroyFrame();
        krSetShellStepWatcher({});
        g_GlobalRDMEnabled = false;
        g_ResetRDMTimer = false;
        g_YesToAllActive = -1;
        g_PSNViewerEnable = false;
        g_ApplicationPaused = false;
        m_env.clear();
    }

    krMainFrame* Start()
    {
        frame = new krMainFrame(nullptr, wxID_ANY, "Korvid v4");
        return frame;
    }

    // Starts the window and stops its main timer, so that the test alone gives the ticks.
    krMainFrame* StartWithoutTimer()
    {
        Start();
        frame->GetMainTimer().Stop();
        return frame;
    }

    void DestroyFrame()
    {
        if (frame)
            frame->Destroy();
        krTest::PumpEvents();
        frame = nullptr;
    }

    // Starts the window, shows it and waits for its first tick, which lays the panes out afresh.
    void StartSettled()
    {
        const size_t before = StepsStartingWith("first tick").size();
        Start();
        frame->Show();
        ASSERT_TRUE(PumpUntil([&] { return StepsStartingWith("first tick").size() > before; }));
    }

    // Runs ticks of the elapsed time each.
    void Ticks(int count, int elapsedMs)
    {
        for (int i = 0; i < count; ++i)
            frame->HandleTick(elapsedMs);
    }

    // The recorded steps that start with the prefix.
    std::vector<wxString> StepsStartingWith(const wxString& prefix) const
    {
        std::vector<wxString> found;
        for (const wxString& step : steps)
            if (step.StartsWith(prefix))
                found.push_back(step);
        return found;
    }

    size_t CountStep(const wxString& name) const
    {
        size_t n = 0;
        for (const wxString& step : steps)
            n += step == name;
        return n;
    }

    // Pumps events until the condition holds; false when it did not within about five
    // seconds (for what other threads deliver).
    static bool PumpUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 500; ++i)
        {
            krTest::PumpEvents();
            if (condition())
                return true;
            wxMilliSleep(10);
        }
        return false;
    }

    // The same for about fifteen seconds: long enough for two five-second duties of the
    // window's timer.
    static bool PumpLong(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 3; ++i)
            if (PumpUntil(condition))
                return true;
        return false;
    }

    wxString PreferencesFile() const { return m_home.Path() + "/config/Rozivod4/Rozivod4.conf"; }

    wxWeakRef<krMainFrame> frame;
    std::vector<wxString> steps;
    std::function<void(const wxString&)> onStep;

private:
    krTest::TempDir m_home;
    std::vector<std::unique_ptr<krTest::ScopedEnv>> m_env;
};
// The window with the device models its start registers: the model factory is emptied after
// each test.
class DeviceModelsTest : public MainFrameTest
{
protected:
    void TearDown() override
    {
        MainFrameTest::TearDown();
        krNetworkItemFactory::Clear();
    }
};

// A switch's ZYR-Net poll reply: its name, model text, ID 1285, the port count and the ports'
// link bytes.
inline std::vector<uint8_t> SwitchPollReply(const std::string& name, const std::string& model,
                                            uint8_t ports, const std::vector<uint8_t>& links)
{
    std::vector<uint8_t> reply = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x11};
    reply.resize(tZyrPollReply::kPortCountOffset + 1 + std::max<size_t>(links.size(), ports), 0);
    std::copy(name.begin(), name.end(), reply.begin() + tZyrPollReply::kNameOffset);
    std::copy(model.begin(), model.end(), reply.begin() + tZyrPollReply::kModelOffset);
    reply[tZyrPollReply::kIdOffset] = 0x85;
    reply[tZyrPollReply::kIdOffset + 1] = 0x12;
    reply[tZyrPollReply::kPortCountOffset] = ports;
    std::copy(links.begin(), links.end(), reply.begin() + tZyrPollReply::kPortCountOffset + 1);
    return reply;
}

// The rows of the window's log with a cell that holds the text.
inline size_t LogCount(const wxString& text)
{
    size_t count = 0;
    const krLogRows& rows = g_Log->GetRows();
    for (size_t row = 0; row < rows.GetCount(); ++row)
        for (int column = 0; column < krLogRows::COLUMN_COUNT; ++column)
            if (rows.GetText(row, column).Contains(text))
            {
                ++count;
                break;
            }
    return count;
}

// Another host in the test's private network, at the far end of a veth pair: open makes its
// devices on the peer's thread, then serve runs there until Stop. Declare it after what open
// and serve use, so that it is destroyed, and its thread joined, first.
class PeerHost
{
public:
    explicit PeerHost(const std::string& pair) : m_link(pair) {}
    ~PeerHost()
    {
        Stop();
        m_link.Join();
    }
    PeerHost(const PeerHost&) = delete;
    PeerHost& operator=(const PeerHost&) = delete;

    ::testing::AssertionResult Connect(const std::function<bool()>& open,
                                       const std::function<void()>& serve)
    {
        if (!m_network.Result())
            return m_network.Result();
        return m_link.Connect(open, serve);
    }
    void Stop() { m_stop = true; }
    bool Stopped() const { return m_stop; }
    void Join() { m_link.Join(); }

private:
    krTest::PrivateNetworkScope m_network;
    krTest::VethLink m_link;
    std::atomic<bool> m_stop{false};
};
// The names the update list holds for the item, in the list's order.
inline std::vector<wxString> QueuedNames(const krNetworkItem* item)
{
    std::vector<wxString> names;
    for (const krUpdatePropEntry* entry : *g_UpdatePropList)
        if (entry->node == item)
            names.push_back(entry->propertyName);
    return names;
}

// Answers the node's open program pop-up with [Program], as a click on it does.
inline ::testing::AssertionResult AnswerProgram(krZYRNode& node)
{
    wxDialog* popUp = node.GetDialogHandler().GetDlgById(krZYR_DIALOG_PROGRAM_POPUP);
    if (!popUp)
        return ::testing::AssertionFailure() << "no program pop-up is open";
    popUp->SetReturnCode(krProgramNodeDialog::ANSWER_PROGRAM);
    popUp->Hide();
    return ::testing::AssertionSuccess();
}
} // namespace mainFrameTest
