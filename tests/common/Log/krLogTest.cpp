/*
 * Checks the log pane from a message to its rows, its alert sound and its export. The fixture
 * creates a pane in a frame and publishes it as g_Log; a message given to AddToLog is split into
 * lines, each becomes a row on top, and the tests read the cells back through the list control.
 * The sound tests build panes of their own, since the resources folder has to be set before a pane
 * is constructed. The krLogTest cases at the end cover the static helpers for paths, lines and
 * senders, and what destroying a pane does to g_Log.
 */
#include "LogTestSupport.h"
#include "TestSupport.h"
#include "../KorvidMainFrame/MainFrameTestSupport.h"

#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Log/krLog.h"
#include "Log/krLogList.h"
#include "Log/krLogRows.h"
#include "List/gxColumnFit.h"

#include <gtest/gtest.h>

#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <algorithm>
#include <memory>

using namespace krLogTest;

namespace
{
// A frame holding the program's log pane, published as g_Log like the main window does.
class krLogPaneTest : public testing::Test
{
protected:
    // The pane is a child of the frame, so the frame owns it and no test using g_Log deletes it.
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Log test");
        g_Log = new krLog(m_frame, 6058);
        m_frame->Show();
    }

    // Deleting the frame destroys the pane with it. Both globals are then reset, so the next test
    // starts with no stale pane and with the sound setting on, whatever this one changed.
    void TearDown() override
    {
        delete m_frame;
        g_Log = nullptr;
        g_UseLogSound = true;
    }

    // Reads through the list control rather than the row store, so a test sees what the pane
    // shows. Row 0 is the newest line.
    static wxString Cell(long row, int column)
    {
        return g_Log->GetList()->GetItemText(row, column);
    }

    wxFrame* m_frame = nullptr;
    Sender m_node{"Stage Left", "Network Item", "ZYR Korvid node8"};
};

TEST_F(krLogPaneTest, IsAnUnborderedPaneWithFourLeftAlignedColumns)
{
    EXPECT_EQ(g_Log->GetId(), 6058);
    EXPECT_EQ(g_Log->GetName(), "Log");
    EXPECT_EQ(g_Log->GetBackgroundColour(), vuRorozer4AriveZavavu::GetBackgroundColor());
    EXPECT_EQ(g_Log->GetForegroundColour(), vuRorozer4AriveZavavu::GetForegroundColor());

    krLogList* list = g_Log->GetList();
    EXPECT_TRUE(list->HasFlag(wxLC_REPORT));
    EXPECT_TRUE(list->HasFlag(wxLC_VIRTUAL)) << "adding a row must not cost more as rows grow";
    EXPECT_EQ(list->GetBackgroundColour(), vuRorozer4AriveZavavu::GetBackgroundColor());
    // The time column is as wide as a time reads, and never below its 180 pixels.
    int timeWidth = 0;
    int height = 0;
    // Measured with the list's own font and the current locale's date format, so the expected
    // width follows the machine: a time that needs 210 pixels with its margin gives 210, one that
    // needs 150 gives 180.
    list->GetTextExtent(wxDateTime::Now().Format("%c"), &timeWidth, &height);
    ExpectLeftAlignedColumns(*list, {{"Message", 200},
                                     {"Sender", 180},
                                     {"Type", 180},
                                     {"Time", std::max(180, timeWidth + gxColumnFit::kMargin)}});
}

// The columns kept their first widths, so the time read "Thu Dec 17 19:49:37 2..." and longer
// messages were cut; each widens to the texts of the rows that come.
TEST_F(krLogPaneTest, ColumnsWidenToTheTextsOfNewRows)
{
    krLogList* list = g_Log->GetList();
    const wxString message = "No secret service is running, the password is kept in memory only";
    g_Log->AddToLog(message, &m_node, false);
    // Compares the text of the top row, plus the margin, with the column's present width, so it
    // has to run after the row was added.
    const auto fits = [&](int column) {
        int width = 0;
        int height = 0;
        list->GetTextExtent(Cell(0, column), &width, &height);
        return width + gxColumnFit::kMargin <= list->GetColumnWidth(column);
    };
    for (int column = 0; column < krLogRows::COLUMN_COUNT; ++column)
        EXPECT_TRUE(fits(column)) << column;
}

// The class name goes through the wxWidgets run-time class table, which needs a default
// constructor; the window itself comes into being with the later Create().
TEST_F(krLogPaneTest, CanBeCreatedByClassName)
{
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("krLog"));
    auto* log = dynamic_cast<krLog*>(object.get());
    ASSERT_NE(log, nullptr);
    // From Create() on the frame owns the pane, so the smart pointer gives it up here. Until the
    // cast is checked it still holds the object, which is freed if that check fails.
    object.release();
    ASSERT_TRUE(log->Create(m_frame, wxID_ANY));
    log->AddToLog("built by name", nullptr, false);
    EXPECT_EQ(log->GetRows().GetCount(), 1u);
}

TEST_F(krLogPaneTest, OneLineAboutANodeAddsOneTopRowWithNameItemTypeAndLocalTime)
{
    g_Log->AddToLog("older", nullptr, false);
    // The clock may tick while the message is added, for instance from 09:00:59 to 09:01:00, so
    // the row's time may match the reading before or the one after.
    const wxDateTime before = wxDateTime::Now();
    g_Log->AddToLog("Node found", &m_node, false);
    const wxDateTime after = wxDateTime::Now();

    ASSERT_EQ(g_Log->GetList()->GetItemCount(), 2);
    EXPECT_EQ(Cell(0, 0), "Node found");
    EXPECT_EQ(Cell(0, 1), "Stage Left");
    EXPECT_EQ(Cell(0, 2), "ZYR Korvid node8");
    const wxString time = Cell(0, 3);
    EXPECT_TRUE(time == before.Format("%c") || time == after.Format("%c")) << time;
    EXPECT_EQ(Cell(1, 0), "older");
    EXPECT_EQ(g_Log->GetList()->GetItemTextColour(0), vuRorozer4AriveZavavu::GetForegroundColor());
}

TEST_F(krLogPaneTest, EachLineIsARowAndTheLastLineEndsUpOnTop)
{
    g_Log->AddToLog("first\nsecond", &m_node, false);
    ASSERT_EQ(g_Log->GetList()->GetItemCount(), 2);
    EXPECT_EQ(Cell(0, 0), "second");
    EXPECT_EQ(Cell(1, 0), "first");
    for (int column = 1; column < 4; ++column)
    {
        SCOPED_TRACE(column);
        EXPECT_EQ(Cell(0, column), Cell(1, column)) << "one sender, type and time per message";
    }
}

TEST_F(krLogPaneTest, EmptyTextAddsNothingAndPlaysNothing)
{
    FakeSoundBackend backend;
    SoundBackendSwap swap(&backend);
    g_Log->AddToLog("", &m_node, true);
    EXPECT_EQ(g_Log->GetList()->GetItemCount(), 0);
    EXPECT_EQ(backend.plays, 0);
}

TEST_F(krLogPaneTest, KeepsEveryLine)
{
    const int count = 20000;
    wxString text;
    for (int n = 0; n < count; ++n)
        text << "line " << n << "\n";
    g_Log->AddToLog(text, nullptr, false);
    ASSERT_EQ(g_Log->GetList()->GetItemCount(), count);
    EXPECT_EQ(Cell(0, 0), "line 19999");
    EXPECT_EQ(Cell(count - 1, 0), "line 0");
}

TEST_F(krLogPaneTest, ClearLogCommandDeletesEveryRow)
{
    const std::unique_ptr<wxMenu> menu = krLog::CreateContextMenu();
    ASSERT_EQ(menu->GetMenuItemCount(), 2u);
    // The identifiers are checked as plain numbers, so renumbering the menu's commands shows up
    // here.
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), 6000);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText(), "Clear Log");
    EXPECT_EQ(menu->FindItemByPosition(1)->GetId(), 6001);
    EXPECT_EQ(menu->FindItemByPosition(1)->GetItemLabelText(), "Export Log");

    g_Log->AddToLog("one\ntwo", &m_node, false);
    // The command goes straight to the pane's event handler, so no menu has to be opened on
    // screen.
    wxCommandEvent clear(wxEVT_MENU, krLog::ID_CLEAR_LOG);
    g_Log->GetEventHandler()->ProcessEvent(clear);
    EXPECT_EQ(g_Log->GetList()->GetItemCount(), 0);
    EXPECT_EQ(g_Log->GetRows().GetCount(), 0u);

    // New rows start again at index 0, so clearing left the pane usable.
    g_Log->AddToLog("after clearing", nullptr, false);
    EXPECT_EQ(Cell(0, 0), "after clearing");
}

TEST_F(krLogPaneTest, AlertPlaysOnlyWhenTheSettingAsksAndNothingElsePlays)
{
    krTest::TempDir resources;
    WriteBytes(resources.File("logAlert.wav"), SilentWav());
    // Set before the pane is constructed, as that is when the pane looks for its sound; g_Log
    // already exists and would not see this folder.
    krTest::ScopedEnv env("KORVID_RESOURCES", resources.Path().utf8_str());
    // A local pane is destroyed at the end of the test, before TearDown deletes its parent, and a
    // wxWidgets window leaves its parent's list of children when it goes.
    krLog log(m_frame, wxID_ANY);
    ASSERT_TRUE(log.IsAlertSoundLoaded());

    const struct
    {
        bool alert;
        bool setting;
        bool otherSoundPlaying;
        // The first case has everything in favour of a sound; each of the others changes one
        // condition, and that alone must bring the count to 0.
        int plays;
    } cases[] = {{true, true, false, 1},
                 {true, false, false, 0},
                 {true, true, true, 0},
                 {false, true, false, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "alert " << c.alert << ", setting " << c.setting
                                        << ", playing " << c.otherSoundPlaying);
        // A new backend for each case starts the count afresh. The swap is declared after it and
        // so is destroyed first, never outliving the backend it points to.
        FakeSoundBackend backend;
        backend.playing = c.otherSoundPlaying;
        SoundBackendSwap swap(&backend);
        g_UseLogSound = c.setting;
        // The pane keeps the rows of earlier cases, so the check is on growth: the two-line
        // message takes it from 0 to 2, then from 2 to 4, and so on.
        const size_t rows = log.GetRows().GetCount();
        log.AddToLog("Universe lost\nsecond line", nullptr, c.alert);
        EXPECT_EQ(backend.plays, c.plays) << "one sound per message, not per line";
        EXPECT_EQ(log.GetRows().GetCount(), rows + 2) << "the rows come all the same";
    }
}

TEST_F(krLogPaneTest, AlertSoundIsLogAlertWavOfTheResourcesFolder)
{
    krTest::TempDir resources;
    krTest::ScopedEnv env("KORVID_RESOURCES", resources.Path().utf8_str());
    {
        // The folder is still empty here. The pane must work without its sound: the alert stays
        // silent and its row is added all the same.
        krLog withoutFile(m_frame, wxID_ANY);
        EXPECT_FALSE(withoutFile.IsAlertSoundLoaded());
        FakeSoundBackend backend;
        SoundBackendSwap swap(&backend);
        withoutFile.AddToLog("alert without a sound", nullptr, true);
        EXPECT_EQ(backend.plays, 0);
        EXPECT_EQ(withoutFile.GetRows().GetCount(), 1u);
    }
    WriteBytes(resources.File("logAlert.wav"), SilentWav());
    // A second pane is needed, because the file is looked up during construction.
    krLog withFile(m_frame, wxID_ANY);
    EXPECT_TRUE(withFile.IsAlertSoundLoaded());
}

TEST_F(krLogPaneTest, ExportWritesTheRowsNewestFirstToATxtFile)
{
    Sender universe("Universe 1", "Universe", "");
    g_Log->AddToLog("Node found", &m_node, false);
    g_Log->AddToLog("Universe lost", &universe, false);
    g_Log->AddToLog("Show saved", nullptr, false);
    const wxString time = Cell(0, 3);

    krTest::TempDir dir;
    ASSERT_TRUE(g_Log->ExportToFile(dir.File("export")));
    // The times are read back from the cells, since the clock may tick between the messages. With
    // no sender both type and name are empty, which leaves two spaces and a pair of empty quotes.
    // The universe has no item type, so its kind is written instead.
    const std::string expected =
        std::string("Show saved  '' on ") + time.utf8_string() + "\n" +
        "Universe lost Universe 'Universe 1' on " + Cell(1, 3).utf8_string() + "\n" +
        "Node found ZYR Korvid node8 'Stage Left' on " + Cell(2, 3).utf8_string() + "\n";
    EXPECT_EQ(ReadBytes(dir.File("export.txt")), expected);
}

// The file dialog asked about replacing the name as typed ("evening") while ".txt" was added
// afterwards, so an existing "evening.txt" was replaced without a question.
TEST_F(krLogPaneTest, ExportLogAsksBeforeReplacingTheTxtFileItWillWrite)
{
    g_Log->AddToLog("Node found", &m_node, false);
    krTest::TempDir dir;
    WriteBytes(dir.File("evening.txt"), "earlier log\n");
    mainFrameTest::ScriptedShowFileChooser::Script script;
    // One answer for each of the two exports below, both without an extension as a user might type
    // it.
    script.answers = {dir.File("evening"), dir.File("evening")};
    g_Log->SetFileChooser(std::make_unique<mainFrameTest::ScriptedShowFileChooser>(script));
    // Drops what earlier tests recorded, so that the count of questions below is this test's own.
    krTest::ModalAnswers::Clear();
    wxCommandEvent exportLog(wxEVT_MENU, krLog::ID_EXPORT_LOG);

    // Queued before the command, because the question is answered while the event is being
    // processed. After No the old file keeps its bytes, and the file chooser is not opened a
    // second time.
    krTest::ModalAnswers::Push(wxID_NO);
    g_Log->ProcessWindowEvent(exportLog);
    EXPECT_EQ(ReadBytes(dir.File("evening.txt")), "earlier log\n");
    ASSERT_EQ(krTest::ModalAnswers::Seen().size(), 1u);
    EXPECT_EQ(krTest::ModalAnswers::Seen()[0], "Save log as: '" + dir.File("evening.txt") +
                                                   "' already exists.\nDo you want to replace it?");

    krTest::ModalAnswers::Push(wxID_YES);
    g_Log->ProcessWindowEvent(exportLog);
    // A search backwards from position 0 can match only at the very start, so this tests the
    // beginning of the file and leaves out the time, which varies.
    EXPECT_EQ(ReadBytes(dir.File("evening.txt")).rfind("Node found ", 0), 0u);
    EXPECT_FALSE(wxFileExists(dir.File("evening")));
    ASSERT_EQ(script.asked.size(), 2u);
    // The style is wxFD_SAVE alone, without wxFD_OVERWRITE_PROMPT: the dialog would ask about the
    // name as typed, so the pane asks itself once ".txt" is added.
    EXPECT_EQ(script.asked[0], wxString::Format("Save log as||Korvid v4 log(*.txt)|*.txt|%ld",
                                                static_cast<long>(wxFD_SAVE)));
}

// The ending is compared with its dot and by case: "log.TXT" becomes "log.TXT.txt", and a file
// named just "txt" becomes "txt.txt".
TEST(krLogTest, ExportPathGetsTxtUnlessItEndsInTxtExactly)
{
    const struct
    {
        const char* chosen;
        const char* written;
    } cases[] = {{"/home/me/log", "/home/me/log.txt"},
                 {"/home/me/log.txt", "/home/me/log.txt"},
                 {"/home/me/log.TXT", "/home/me/log.TXT.txt"},
                 {"/home/me/log.text", "/home/me/log.text.txt"},
                 {"/home/me/txt", "/home/me/txt.txt"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(krLog::GetExportPath(c.chosen), c.written);
    }
}

// A line feed ends a line rather than separating two: "one\n" gives one line and "\n" one empty
// line, while "one\n\ntwo" keeps the empty line in the middle. A carriage return is not removed
// and stays at the end of its line.
TEST(krLogTest, MessageSplitsAtLineFeedsWithoutAnEmptyLastLine)
{
    const struct
    {
        const char* text;
        std::vector<const char*> lines;
    } cases[] = {{"", {}},
                 {"one", {"one"}},
                 {"one\ntwo", {"one", "two"}},
                 {"one\n", {"one"}},
                 {"one\n\ntwo", {"one", "", "two"}},
                 {"\n", {""}},
                 {"\n\n", {"", ""}},
                 {"one\r\ntwo", {"one\r", "two"}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        const wxArrayString lines = krLog::GetMessageArray(c.text);
        // Stops the test on a mismatch, since the loop below indexes the expected lines by the
        // actual count.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t n = 0; n < lines.size(); ++n)
            EXPECT_EQ(lines[n], c.lines[n]);
    }
}

// The item type replaces the kind only if the kind is "Network Item" and the item type is
// something other than "Unknown". The fixture sender carries an item type too, yet its type stays
// "Fixture". An object without properties and a null sender both give empty texts.
TEST(krLogTest, SenderTypeIsTheKindOrTheItemTypeOfANetworkItem)
{
    Sender node("Stage Left", "Network Item", "ZYR Korvid switch8 PR");
    Sender unknown("Found at 10.0.0.5", "Network Item", "Unknown");
    Sender universe("Universe 1", "Universe", "");
    Sender fixture("Spot 3", "Fixture", "ZYR Korvid node8");
    gxObjectWithProperties bare;
    const struct
    {
        const char* name;
        gxObjectWithProperties* sender;
        const char* senderName;
        const char* type;
    } cases[] = {{"node", &node, "Stage Left", "ZYR Korvid switch8 PR"},
                 {"unknown item type", &unknown, "Found at 10.0.0.5", "Network Item"},
                 {"universe", &universe, "Universe 1", "Universe"},
                 {"item type of another kind", &fixture, "Spot 3", "Fixture"},
                 {"no properties", &bare, "", ""},
                 {"no sender", nullptr, "", ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(krLog::GetSenderName(c.sender), c.senderName);
        EXPECT_EQ(krLog::GetSenderType(c.sender), c.type);
    }
}

// Stands outside the fixture, whose TearDown sets g_Log to null itself and would hide a pane that
// failed to do so.
TEST(krLogTest, DestroyingThePaneUnpublishesIt)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Log test");
    g_Log = new krLog(frame, 6058);
    g_Log->AddToLog("a row to paint", nullptr, false);
    frame->Show();
    // Lets the shown frame handle its pending events, painting the row among them, before it is
    // destroyed.
    krTest::PumpEvents();
    delete frame;
    EXPECT_EQ(g_Log, nullptr);
}
} // namespace
