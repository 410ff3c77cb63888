/*
 * Drives a chat pane in a hidden-from-network setup: packets are handed straight to the pane, and
 * what it broadcasts lands in a recording socket instead of going out. The fixture builds a fresh
 * frame, pane and socket per test, replaces the pane's clock with a variable and stops its timer,
 * so time passes when a test moves it or calls Tick. Typed text and button presses go in as wx
 * events, handled before the call returns. Results are then read from the list's cells and
 * colours, the pane's counters and the recorded packets.
 */
#include "ChatTestSupport.h"
#include "TestSupport.h"
#include "../KorvidMainFrame/MainFrameTestSupport.h"
#include "../Log/LogTestSupport.h"

#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "KorvidObjects/krZyrNetPacket.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace chatTest;

namespace
{
// Addresses are plain integers with the first octet in the highest byte, so kPeer + 1 is the next
// host on the same network.
constexpr unsigned int kPeer = 0x0A630002;               // 10.99.0.2
constexpr unsigned int kPeerOtherInterface = 0xC0A80102; // 192.168.1.2

// A ZYR-Net socket that is never opened: it records what the pane broadcasts.
class RecordingSocket : public krZyrnetSocket
{
public:
    RecordingSocket() : krZyrnetSocket(nullptr, wxID_ANY) {}

    // Copies the bytes, so a recorded packet can still be examined after the pane's own buffer is
    // gone. The result is true in every case, so the pane sees each broadcast as sent.
    bool Send(const void* data, int length) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        sent.emplace_back(bytes, bytes + length);
        return true;
    }

    // The chat packets sent, unpacked.
    std::vector<tZyrChatPacket> Chats() const
    {
        // Keeps the order of sending but skips packets with another opcode, such as a call, and
        // chats that do not unpack. The result can therefore be shorter than sent, and tests about
        // the call packet look at sent itself.
        std::vector<tZyrChatPacket> chats;
        for (const Bytes& packet : sent)
        {
            tZyrChatPacket chat;
            if (CheckPacket(packet.data(), packet.size()) == krZyrNet::kOpChat &&
                tZyrChatPacket::Unpack(packet.data(), packet.size(), chat))
                chats.push_back(chat);
        }
        return chats;
    }

    std::vector<Bytes> sent;
};

// The pane holds a pointer to the socket, which is a member of the fixture. TearDown deletes the
// frame, and the pane with it as its child, before the members are destroyed, so the pane never
// outlives its socket.
class krChatPanelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Chat test");
        panel = new krChatPanel(m_frame, 6059, &socket);
        // The lambda reads the member at each call, so adding seconds to now moves the pane's time
        // without any waiting.
        panel->SetClock([this] { return now; });
        // The test gives the ticks.
        panel->GetFlashTimer().Stop();
        m_frame->Show();
    }

    void TearDown() override
    {
        // Deleted directly instead of through Destroy(), which would leave a top-level window for
        // a later idle pass; the pane has to be gone before the fixture's socket is.
        delete m_frame;
        // The global must not go on pointing at a pane that went with the frame when the next test
        // starts.
        g_ChatPanel = nullptr;
    }

    // SetValue sends a text event as real typing does, which is what makes the pane broadcast its
    // typing notice. ChangeValue would set the text without the event, and the tests that count
    // notices would fail.
    void Type(const wxString& text) { panel->GetInput()->SetValue(text); }

    void Press(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(m_frame->FindWindow(id));
        panel->ProcessWindowEvent(click);
    }

    RecordingSocket socket;
    krChatPanel* panel = nullptr;
    // Starts at the clock's zero point; the tests depend on differences between times, not on the
    // value.
    std::chrono::steady_clock::time_point now{};

private:
    wxFrame* m_frame = nullptr;
};

TEST_F(krChatPanelTest, IsAnUnborderedPaneWithThreeColumnsAnInputAndTwoButtons)
{
    EXPECT_EQ(panel->GetName(), "Chat");
    EXPECT_EQ(panel->GetId(), 6059);
    EXPECT_EQ(panel->GetBackgroundColour(), vuRorozer4AriveZavavu::GetBackgroundColor());
    EXPECT_EQ(panel->GetForegroundColour(), vuRorozer4AriveZavavu::GetForegroundColor());
    wxListCtrl* list = panel->GetList();
    EXPECT_TRUE(list->HasFlag(wxLC_REPORT));
    EXPECT_EQ(list->GetBackgroundColour(), vuRorozer4AriveZavavu::GetBackgroundColor());
    krLogTest::ExpectLeftAlignedColumns(*list, {{"Time", 65}, {"Sender", 115}, {"Message", 300}});
    EXPECT_TRUE(panel->GetInput()->HasFlag(wxTE_PROCESS_ENTER));
    for (const auto& [id, label] : {std::pair<int, const char*>{6002, "Send"}, {6003, "Call"}})
    {
        auto* button = dynamic_cast<wxButton*>(panel->FindWindow(id));
        ASSERT_NE(button, nullptr) << label;
        EXPECT_EQ(button->GetLabel(), label);
    }
    // One below the first counter: the next message sent takes -1 + 1 = 0.
    EXPECT_EQ(panel->GetMessageCounter(), -1);
    EXPECT_EQ(panel->GetFlashTime(), 0);
    EXPECT_EQ(panel->GetTypingCountdown(), 0);

    // A pane of its own keeps its timer running from construction on.
    krChatPanel running(panel->GetParent(), wxID_ANY, nullptr);
    // The fixture's own pane cannot show this because SetUp stopped its timer. This one lives on
    // the stack, and its destructor takes it off the parent's list of children before TearDown
    // deletes the frame.
    EXPECT_TRUE(running.GetFlashTimer().IsRunning());
    EXPECT_EQ(running.GetFlashTimer().GetId(), 6004);
    EXPECT_EQ(running.GetFlashTimer().GetInterval(), 300);
    EXPECT_FALSE(running.GetFlashTimer().IsOneShot());
}

TEST_F(krChatPanelTest, CanBeCreatedByClassName)
{
    // Two-step creation: the object comes from the default constructor, found through wx's class
    // table, and becomes a window in Create(). Until then it has no parent, so the unique_ptr owns
    // it and deletes it if a check fails.
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("krChatPanel"));
    auto* pane = dynamic_cast<krChatPanel*>(object.get());
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->Create(panel->GetParent(), wxID_ANY, nullptr));
    // From Create() on the parent owns the pane. Keeping the unique_ptr as well would delete it
    // twice.
    object.release();
    EXPECT_EQ(pane->GetName(), "Chat");
    pane->Destroy();
}

// Messages used to be dropped unless their counter was newer than the pane's: two copies that
// sent with the same counter lost each other's message, and a copy that had heard nobody yet
// was ignored by every copy ahead of it. Now only a repeat of the same user, counter and text
// within a minute is dropped (the copy a second interface delivers).
TEST_F(krChatPanelTest, OnlyARepeatOfUserCounterAndTextWithinAMinuteIsDropped)
{
    // The waits add up: the first "hi" arrives at 0 s, "ok" at 1 s, Carl's two at 2 s and 3 s, the
    // repeat at 3 + 56 = 59 s is dropped and the one at 60 s is shown. So exactly a minute is
    // already outside the window, and a dropped repeat does not start the minute again. The second
    // row has another sender address and is dropped all the same: the address does not count in
    // the comparison.
    const struct
    {
        const char* user;
        int counter;
        const char* text;
        unsigned int sender;
        int secondsLater;
        bool shown;
    } steps[] = {
        {"Anna", 7, "hi", kPeer, 0, true},       {"Anna", 7, "hi", kPeerOtherInterface, 0, false},
        {"Ben", 7, "hi", kPeer + 1, 0, true},    {"Anna", 7, "ok", kPeer, 1, true},
        {"Carl", 3, "late", kPeer + 2, 1, true}, {"Carl", 0, "new", kPeer + 2, 1, true},
        {"Anna", 7, "hi", kPeer, 56, false},     {"Anna", 7, "hi", kPeerOtherInterface, 1, true},
    };
    size_t rows = 0;
    for (const auto& step : steps)
    {
        SCOPED_TRACE(testing::Message() << step.user << " " << step.counter << " " << step.text
                                        << " after " << step.secondsLater << " s");
        const int counterBefore = panel->GetMessageCounter();
        now += std::chrono::seconds(step.secondsLater);
        Receive(*panel, ChatPacket(step.text, step.counter, step.user), step.sender);
        // Adds 1 for a shown message and 0 for a dropped one, so a wrongly kept or lost message
        // stops the test before rows - 1 is used as an index.
        rows += step.shown;
        ASSERT_EQ(panel->GetList()->GetItemCount(), static_cast<int>(rows));
        // A shown message sets the pane's counter even when its own is lower: Carl's two take it
        // from 7 to 3 and then to 0. A dropped repeat leaves it alone, so it stays 0 at 59 s
        // although that packet carries 7.
        EXPECT_EQ(panel->GetMessageCounter(), step.shown ? step.counter : counterBefore);
        if (step.shown)
        {
            EXPECT_EQ(panel->GetCell(rows - 1, krChatPanel::COLUMN_SENDER), step.user);
            EXPECT_EQ(panel->GetCell(rows - 1, krChatPanel::COLUMN_MESSAGE), step.text);
        }
    }
}

TEST_F(krChatPanelTest, AReceivedMessageIsTrimmedGreenAndNamedByItsUserOrItsAddress)
{
    // The texts are UTF-8 literals and go through FromUTF8 on both sides, so the accented case
    // does not depend on the locale's encoding.
    const struct
    {
        const char* user;
        const char* text;
        const char* sender;
        const char* message;
    } cases[] = {
        {"Anna Smith", "  lights up \n", "Anna Smith", "lights up"},
        {"", "who am I", "10.99.0.2", "who am I"},
        {"Zoë", "façade", "Zoë", "façade"},
    };
    long row = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The pane stamps the row with the wall clock, not with the test's clock. The second may
        // change during the call, so the time is taken before and after and either is accepted.
        const wxString before = wxDateTime::Now().Format("%X");
        Receive(*panel,
                ChatPacket(wxString::FromUTF8(c.text), static_cast<int>(row),
                           wxString::FromUTF8(c.user)),
                kPeer);
        const wxString after = wxDateTime::Now().Format("%X");
        ASSERT_EQ(panel->GetList()->GetItemCount(), row + 1);
        EXPECT_EQ(panel->GetCell(row, krChatPanel::COLUMN_SENDER), wxString::FromUTF8(c.sender));
        EXPECT_EQ(panel->GetCell(row, krChatPanel::COLUMN_MESSAGE), wxString::FromUTF8(c.message));
        const wxString time = panel->GetCell(row, krChatPanel::COLUMN_TIME);
        EXPECT_TRUE(time == before || time == after) << time;
        EXPECT_EQ(panel->GetList()->GetItemTextColour(row), wxColour(0, 255, 0));
        ++row;
    }
}

// A name whose "Typing.." row went used to stay among the typing names, so that its next
// typing notice showed nothing until a message or another stopped notice cleared it.
TEST_F(krChatPanelTest, TypingNoticesAddAndRemoveOneRowPerName)
{
    using krZyrNetBroadcast::kChatMessage;
    using krZyrNetBroadcast::kChatStoppedTyping;
    using krZyrNetBroadcast::kChatTyping;
    // Each step gives the whole list and all typing names after its packet. Step 4 sends the same
    // bytes as step 0 at the same clock time and still adds a row, so typing notices are not
    // dropped as repeats. In step 5 the message takes Anna's typing row away and is appended at
    // the end; in step 6 a stopped notice without a typing row changes nothing. An empty user name
    // counts as a name of its own.
    const struct
    {
        krZyrNetBroadcast::ChatKind kind;
        const char* user;
        const char* text;
        std::vector<wxString> rows;
        std::vector<wxString> typing;
    } steps[] = {
        {kChatTyping, "Anna", "", {"Anna|Typing.."}, {"Anna"}},
        {kChatTyping, "Anna", "", {"Anna|Typing.."}, {"Anna"}},
        {kChatTyping, "Ben", "", {"Anna|Typing..", "Ben|Typing.."}, {"Anna", "Ben"}},
        {kChatStoppedTyping, "Anna", "", {"Ben|Typing.."}, {"Ben"}},
        {kChatTyping, "Anna", "", {"Ben|Typing..", "Anna|Typing.."}, {"Ben", "Anna"}},
        {kChatMessage, "Anna", "done", {"Ben|Typing..", "Anna|done"}, {"Ben"}},
        {kChatStoppedTyping, "Anna", "", {"Ben|Typing..", "Anna|done"}, {"Ben"}},
        {kChatTyping, "", "", {"Ben|Typing..", "Anna|done", "|Typing.."}, {"Ben", ""}},
        {kChatStoppedTyping, "Ben", "", {"Anna|done", "|Typing.."}, {""}},
    };
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        const auto& step = steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i);
        Receive(*panel, ChatPacket(step.text, 0, step.user, step.kind), kPeer);
        EXPECT_EQ(Rows(*panel), step.rows);
        EXPECT_EQ(
            std::vector<wxString>(panel->GetTypingNames().begin(), panel->GetTypingNames().end()),
            step.typing);
    }
    // The last step left "Anna|done" in row 0 and the nameless typing row in row 1: received
    // messages are green, typing rows white.
    EXPECT_EQ(panel->GetList()->GetItemTextColour(0), wxColour(0, 255, 0));
    EXPECT_EQ(panel->GetList()->GetItemTextColour(1), wxColour(255, 255, 255));
    // The result tells whether a row was removed, and an empty name matches the nameless row.
    EXPECT_FALSE(panel->RemoveLastTypingMessageFrom("Nobody"));
    EXPECT_TRUE(panel->RemoveLastTypingMessageFrom(""));
}

// Every field is read only as far as the datagram arrived (the address sanitizer sees any read
// past it): a packet without its kind is dropped, a cut name is read as far as it came.
TEST_F(krChatPanelTest, AShortPacketReadsNothingBeyondItsEnd)
{
    // The lengths sit around the field borders. 268 bytes end just before the kind and 269 include
    // its first byte, which is enough to show the message. The name starts at offset 272: 272
    // bytes carry none of it, so the address stands in, 273 carry "A" and 280 carry eight
    // characters, "Anna Smi".
    const Bytes full = ChatPacket("hello", 0, "Anna Smith");
    const struct
    {
        size_t length;
        const char* sender; // null: nothing is shown
    } cases[] = {
        {0, nullptr},        {1, nullptr},         {7, nullptr},      {8, nullptr},
        {100, nullptr},      {267, nullptr},       {268, nullptr},    {269, "10.99.0.2"},
        {272, "10.99.0.2"},  {273, "A"},           {280, "Anna Smi"}, {291, "Anna Smith"},
        {292, "Anna Smith"}, {1536, "Anna Smith"},
    };
    int counter = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.length << " bytes");
        // Exactly the bytes that arrived, on the heap, with a new counter each.
        Bytes packet(full);
        // All cases send the same text at the same clock time, so with an equal counter the second
        // packet showing the same sender, 272 bytes after 269, would be dropped as a repeat. The
        // byte is set before the cut, while the packet still has its full length.
        packet[krZyrNetBroadcast::kChatCounter] = static_cast<uint8_t>(++counter);
        packet.resize(c.length);
        // Resizing down keeps the old, larger allocation, in which a read past the end would go
        // unnoticed. Shrinking makes the heap block end where the datagram ends.
        packet.shrink_to_fit();
        const int rowsBefore = panel->GetList()->GetItemCount();
        // data() of an empty vector may or may not be null, so the null pointer is passed
        // explicitly to cover length 0 with no buffer at all.
        panel->HandleChatPacket(packet.empty() ? nullptr : packet.data(), packet.size(), kPeer);
        if (!c.sender)
        {
            EXPECT_EQ(panel->GetList()->GetItemCount(), rowsBefore);
            continue;
        }
        ASSERT_EQ(panel->GetList()->GetItemCount(), rowsBefore + 1);
        EXPECT_EQ(panel->GetCell(rowsBefore, krChatPanel::COLUMN_SENDER), c.sender);
        EXPECT_EQ(panel->GetCell(rowsBefore, krChatPanel::COLUMN_MESSAGE), "hello");
    }

    // A typing notice cut before its name shows a row with an empty sender.
    Bytes typing = ChatPacket("", 0, "Ben", krZyrNetBroadcast::kChatTyping);
    // Keeps the first byte of the kind and nothing of the name. Unlike a message, a typing row
    // does not fall back to the sender's address.
    typing.resize(krZyrNetBroadcast::kChatKind + 1);
    typing.shrink_to_fit();
    Receive(*panel, typing, kPeer);
    EXPECT_EQ(Rows(*panel).back(), "|Typing..");
}

TEST_F(krChatPanelTest, SendingBroadcastsTheTextWithTheNextCounterAndShowsItInRed)
{
    Type("hello");
    Press(krChatPanel::ID_SEND);
    EXPECT_TRUE(panel->GetInput()->IsEmpty());
    EXPECT_EQ(panel->GetMessageCounter(), 0);
    // Sending ends the typing state at once and sends the stopped notice itself; a countdown left
    // running would send a second one.
    EXPECT_EQ(panel->GetTypingCountdown(), 0);
    std::vector<tZyrChatPacket> chats = socket.Chats();
    // The typing notice comes from Type(), the message and the stopped notice from the button, in
    // this order.
    ASSERT_EQ(chats.size(), 3u);
    EXPECT_EQ(chats[0].kind, krZyrNetBroadcast::kChatTyping);
    EXPECT_EQ(chats[1].kind, krZyrNetBroadcast::kChatMessage);
    EXPECT_EQ(chats[1].text, "hello");
    EXPECT_EQ(chats[1].counter, 0);
    EXPECT_EQ(chats[1].user, wxGetUserName().Left(20));
    EXPECT_EQ(chats[2].kind, krZyrNetBroadcast::kChatStoppedTyping);
    EXPECT_EQ(Rows(*panel), std::vector<wxString>{"Me|hello"});
    EXPECT_EQ(panel->GetList()->GetItemTextColour(0), wxColour(255, 0, 0));

    // An empty input sends nothing and adds no row.
    socket.sent.clear();
    // The earlier send emptied the input, so this press finds no text.
    Press(krChatPanel::ID_SEND);
    EXPECT_TRUE(socket.sent.empty());
    EXPECT_EQ(panel->GetList()->GetItemCount(), 1);

    // 300 characters go out as their first 256; the own row shows them all.
    const wxString longText = wxString('x', 250) + wxString("abcdefghij") + wxString('y', 40);
    Type(longText);
    panel->SendMessage();
    chats = socket.Chats();
    ASSERT_EQ(chats.size(), 3u);
    // The cut falls among the letters: 250 times x and "abcdef" make 256, so a limit that is off
    // by one would give a different text.
    EXPECT_EQ(chats[1].text, longText.Left(256));
    EXPECT_EQ(chats[1].counter, 1);
    EXPECT_EQ(panel->GetCell(1, krChatPanel::COLUMN_MESSAGE), longText);

    // The counter follows the network's and wraps after 255.
    Receive(*panel, ChatPacket("last", 255, "Anna"), kPeer);
    Type("wrapped");
    // Cleared after Type(), whose typing notice would otherwise be the first packet. So at(0)
    // below is the message, with counter 255 + 1 wrapped to 0.
    socket.sent.clear();
    panel->SendMessage();
    EXPECT_EQ(panel->GetMessageCounter(), 0);
    EXPECT_EQ(socket.Chats().at(0).counter, 0);
}

TEST_F(krChatPanelTest, TypingSendsOneNoticeAndTheStoppedNoticeASecondAfterTheLastChange)
{
    Type("h");
    Type("he");
    ASSERT_EQ(socket.Chats().size(), 1u);
    EXPECT_EQ(socket.Chats()[0].kind, krZyrNetBroadcast::kChatTyping);
    // No tick has passed since the second change, so the countdown still has its full second.
    EXPECT_EQ(panel->GetTypingCountdown(), 1000);
    for (const int left : {700, 400, 100})
    {
        Tick(*panel);
        EXPECT_EQ(panel->GetTypingCountdown(), left);
        EXPECT_EQ(socket.Chats().size(), 1u);
    }
    // The fourth tick takes 300 from the 100 left; the countdown stops at 0 instead of going
    // negative. With 300 ms ticks the stopped notice thus goes out after 1200 ms.
    Tick(*panel);
    EXPECT_EQ(panel->GetTypingCountdown(), 0);
    ASSERT_EQ(socket.Chats().size(), 2u);
    EXPECT_EQ(socket.Chats()[1].kind, krZyrNetBroadcast::kChatStoppedTyping);
    // With the countdown at 0 a further tick must not repeat the notice.
    Tick(*panel);
    EXPECT_EQ(socket.Chats().size(), 2u);
}

TEST_F(krChatPanelTest, ACallFlashesNineTicksAndEndsInTheNormalColours)
{
    const wxColour normal = vuRorozer4AriveZavavu::GetBackgroundColor();
    const wxColour white(255, 255, 255);
    const wxColour red(255, 0, 0);
    const std::vector<wxColour> flash = {white, red, white, red, white, red, white, red, white};
    // Ticks until the flash time has run out and returns the colour after each tick. The limit of
    // 20 ends the loop if the flash never does. The list has to change colour together with the
    // pane around it.
    const auto ticksUntilNormal = [&] {
        std::vector<wxColour> seen;
        for (int tick = 0; tick < 20 && panel->GetFlashTime() > 0; ++tick)
        {
            Tick(*panel);
            EXPECT_EQ(panel->GetList()->GetBackgroundColour(), panel->GetBackgroundColour());
            seen.push_back(panel->GetBackgroundColour());
        }
        return seen;
    };

    panel->Call();
    EXPECT_EQ(panel->GetFlashTime(), 3000);
    // 3000 ms at 300 ms a tick are ten ticks: nine coloured ones, and the tenth, which reaches 0
    // and restores the normal colour.
    std::vector<wxColour> expected = flash;
    expected.push_back(normal);
    EXPECT_EQ(ticksUntilNormal(), expected);

    // A call during a flash starts the three seconds again.
    panel->Call();
    for (int tick = 0; tick < 4; ++tick)
        Tick(*panel);
    panel->Call();
    // Four ticks had used 1200 ms, so 1800 ms or six ticks were left. Ten show that the second
    // call sets the time back to 3000; adding to it would give 4800 ms, or sixteen ticks.
    EXPECT_EQ(ticksUntilNormal().size(), 10u);
    EXPECT_EQ(panel->GetBackgroundColour(), normal);
    // A tick after the end must not start colouring again.
    Tick(*panel);
    EXPECT_EQ(panel->GetBackgroundColour(), normal);
}

TEST_F(krChatPanelTest, CallSendsTheCallPacketAndTheOwnPaneDoesNotFlash)
{
    Press(krChatPanel::ID_CALL);
    // Checked on the raw packets, because Chats() leaves out everything that is not a chat.
    ASSERT_EQ(socket.sent.size(), 1u);
    EXPECT_EQ(socket.sent[0], (Bytes{0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x02, 0x02}));
    // The button broadcasts and nothing more. The flash belongs to the pane's Call(), which a copy
    // runs when it receives the packet.
    EXPECT_EQ(panel->GetFlashTime(), 0);
}

TEST_F(krChatPanelTest, ExportWritesTimeSenderMessageLinesToATxtFile)
{
    Receive(*panel, ChatPacket("lights up", 4, "Anna"), kPeer);
    Type("ready");
    panel->SendMessage();
    // The chooser takes its answers from this script and records its questions in it, so the
    // script has to stay alive while the pane exports.
    mainFrameTest::ScriptedShowFileChooser::Script script;
    krTest::TempDir dir;
    // One answer for each export in order: the first names a file without an extension, the second
    // plays Cancel.
    script.answers = {dir.File("show chat"), wxString()};
    panel->SetFileChooser(std::make_unique<mainFrameTest::ScriptedShowFileChooser>(script));

    wxCommandEvent exportCommand(wxEVT_MENU, krChatPanel::ID_EXPORT);
    panel->ProcessWindowEvent(exportCommand);
    // The times are read back from the list, so the comparison does not depend on when the test
    // runs.
    const std::string expected =
        (panel->GetCell(0, krChatPanel::COLUMN_TIME) + " Anna lights up\n" +
         panel->GetCell(1, krChatPanel::COLUMN_TIME) + " Me ready\n")
            .utf8_string();
    EXPECT_EQ(krTest::ReadBytes(dir.File("show chat.txt")), expected);
    ASSERT_EQ(script.asked.size(), 1u);
    // The style is wxFD_SAVE without wxFD_OVERWRITE_PROMPT, since the dialog would check the name
    // before ".txt" is added. The pane asks that question itself.
    EXPECT_EQ(script.asked[0],
              wxString::Format("Save chat as|Korvid v4 chat|Korvid v4 chat(*.txt)|*.txt|%ld",
                               static_cast<long>(wxFD_SAVE)));

    // Cancel writes nothing; a path that cannot be written is skipped.
    panel->Export();
    EXPECT_EQ(script.asked.size(), 2u);
    EXPECT_FALSE(panel->ExportToFile(dir.File("missing/folder/chat")));
}

// The file dialog asked about replacing the name as typed ("show chat") while ".txt" was added
// afterwards, so an existing "show chat.txt" was replaced without a question.
TEST_F(krChatPanelTest, ExportAsksBeforeReplacingTheTxtFileItWillWrite)
{
    Type("ready");
    panel->SendMessage();
    krTest::TempDir dir;
    krTest::WriteBytes(dir.File("show chat.txt"), "earlier chat\n");
    mainFrameTest::ScriptedShowFileChooser::Script script;
    script.answers = {dir.File("show chat"), dir.File("show chat")};
    panel->SetFileChooser(std::make_unique<mainFrameTest::ScriptedShowFileChooser>(script));
    // The answers and the texts seen are shared by all tests in the process; leftovers would
    // answer the wrong dialog and spoil the count below.
    krTest::ModalAnswers::Clear();

    // Queued before Export(), which returns only after the question has been answered.
    krTest::ModalAnswers::Push(wxID_NO);
    panel->Export();
    EXPECT_EQ(krTest::ReadBytes(dir.File("show chat.txt")), "earlier chat\n");
    ASSERT_EQ(krTest::ModalAnswers::Seen().size(), 1u);
    EXPECT_EQ(krTest::ModalAnswers::Seen()[0], "Save chat as: '" + dir.File("show chat.txt") +
                                                   "' already exists.\nDo you want to replace it?");

    krTest::ModalAnswers::Push(wxID_YES);
    panel->Export();
    // Searches for the end of the line, since the time in front of it varies.
    EXPECT_NE(krTest::ReadBytes(dir.File("show chat.txt")).find(" Me ready\n"), std::string::npos);
    EXPECT_FALSE(wxFileExists(dir.File("show chat")));
}

TEST_F(krChatPanelTest, ClearDeletesTheRowsButKeepsTheTypingNamesAndTheCounter)
{
    const std::unique_ptr<wxMenu> menu = krChatPanel::CreateContextMenu();
    ASSERT_EQ(menu->GetMenuItemCount(), 2u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText(), "Clear");
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), 6000);
    EXPECT_EQ(menu->FindItemByPosition(1)->GetItemLabelText(), "Export");
    EXPECT_EQ(menu->FindItemByPosition(1)->GetId(), 6001);

    // Leaves one typing row and one message row, a typing name and counter 9, so each of the
    // things Clear removes or keeps has something to show.
    Receive(*panel, ChatPacket("", 0, "Anna", krZyrNetBroadcast::kChatTyping), kPeer);
    Receive(*panel, ChatPacket("hi", 9, "Ben"), kPeer);
    wxCommandEvent clear(wxEVT_MENU, krChatPanel::ID_CLEAR);
    panel->ProcessWindowEvent(clear);
    EXPECT_EQ(panel->GetList()->GetItemCount(), 0);
    EXPECT_EQ(panel->GetTypingNames().size(), 1u);
    // The next message sent thus goes on with 10 instead of starting over.
    EXPECT_EQ(panel->GetMessageCounter(), 9);
    // Other menu commands do nothing.
    wxCommandEvent other(wxEVT_MENU, 6005);
    panel->ProcessWindowEvent(other);
}

TEST_F(krChatPanelTest, TheAlertSoundPlaysForReceivedMessagesWhenNothingElsePlays)
{
    krTest::TempDir resources;
    krLogTest::WriteBytes(resources.File("chatAlert.wav"), krLogTest::SilentWav());
    // Has to be set before the pane is built, because the constructor looks for the sound there.
    // The fixture's pane already exists by now, so the test makes its own.
    krTest::ScopedEnv env("KORVID_RESOURCES", resources.Path().utf8_str());
    krChatPanel pane(panel->GetParent(), wxID_ANY, &socket);
    ASSERT_TRUE(pane.IsAlertSoundLoaded());

    const struct
    {
        krZyrNetBroadcast::ChatKind kind;
        bool otherSoundPlaying;
        int plays;
    } cases[] = {{krZyrNetBroadcast::kChatMessage, false, 1},
                 {krZyrNetBroadcast::kChatMessage, true, 0},
                 {krZyrNetBroadcast::kChatTyping, false, 0}};
    int counter = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "kind " << int(c.kind) << ", playing " << c.otherSoundPlaying);
        // A new backend for each case starts its count of plays at 0. The swap is declared after
        // it and so is destroyed first, while the backend still exists.
        krLogTest::FakeSoundBackend backend;
        backend.playing = c.otherSoundPlaying;
        krLogTest::SoundBackendSwap swap(&backend);
        // The first two cases send the same text from the same user. Without a new counter the
        // second would be dropped as a repeat, and its 0 plays would say nothing about the other
        // sound.
        Receive(pane, ChatPacket("ping", ++counter, "Anna", c.kind), kPeer);
        EXPECT_EQ(backend.plays, c.plays);
    }

    // Without the file the pane has no sound and says nothing.
    krTest::TempDir empty;
    // Overrides the variable set above until the test ends; the two are undone in reverse order.
    krTest::ScopedEnv noFile("KORVID_RESOURCES", empty.Path().utf8_str());
    krChatPanel silent(panel->GetParent(), wxID_ANY, &socket);
    EXPECT_FALSE(silent.IsAlertSoundLoaded());
}
} // namespace
