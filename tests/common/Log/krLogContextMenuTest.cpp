#include "LogTestSupport.h"
#include "ContextMenuWatch.h"
#include "TestSupport.h"

#include "Log/krLog.h"
#include "Log/krLogList.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using krLogTest::Sender;
using krTest::ContextMenuWatch;
using krTest::Pick;

namespace
{
enum class Open
{
    RightClickOnARow,
    RightClickBelowTheRows,
    MenuKey,
    ShiftF10
};

// A window with a text field above the program's log pane, which holds three rows and leaves
// room below them.
class LogWindow
{
public:
    LogWindow()
        : m_window("Log test", [](wxFrame* frame) { return g_Log = new krLog(frame, 6058); })
    {
        for (int line = 0; line < 3; ++line)
            g_Log->AddToLog("Node found", &m_node, false);
        m_window.Show();
    }
    ~LogWindow() { g_Log = nullptr; }
    LogWindow(const LogWindow&) = delete;
    LogWindow& operator=(const LogWindow&) = delete;

    // Shows the window with the keyboard focus in the log's list or in the text field.
    ::testing::AssertionResult ShowWithFocusInTheLog(bool inTheLog)
    {
        krLogList& list = *g_Log->GetList();
        return krTest::ShowWithFocusIn(list,
                                       inTheLog ? static_cast<wxWindow&>(list) : m_window.Field());
    }

    // "Clear Log", then three rows again.
    void ClearAndRefill()
    {
        g_Log->Clear();
        for (int line = 0; line < 3; ++line)
            g_Log->AddToLog("Node lost", &m_node, false);
    }

private:
    Sender m_node{"Stage Left", "Network Item", "ZYR Korvid node8"};
    krTest::WindowWithAField m_window;
};

void OpenTheMenu(Open open)
{
    const krLogList& list = *g_Log->GetList();
    wxUIActionSimulator keyboard;
    switch (open)
    {
    case Open::RightClickOnARow:
        krTest::RightClick(list, krTest::RowCentre(list, 1));
        break;
    case Open::RightClickBelowTheRows:
    {
        wxRect lastRow;
        list.GetItemRect(list.GetItemCount() - 1, lastRow);
        const wxPoint below(100, list.GetClientSize().y - 20);
        ASSERT_GT(below.y, lastRow.GetBottom());
        krTest::RightClick(list, below);
        break;
    }
    case Open::MenuKey:
        keyboard.Char(WXK_MENU);
        break;
    case Open::ShiftF10:
        keyboard.Char(WXK_F10, wxMOD_SHIFT);
        break;
    }
}

// Each way of opening the log's menu, "Export Log" chosen from it, the real file dialog
// cancelled or answered: the menu comes up once. It used to come up a second time by itself
// after the dialog had closed, where nobody asked for it and nobody closes it (it held up a
// quit), whenever the list had no current row: as in the main window, where another pane
// holds the keyboard focus, the generic list control showed its own menu for a right press
// and then passed the press on, and the toolkit showed another.
TEST(krLogContextMenuTest, TheMenuOpensOnceAndExportLogAsksOnce)
{
    const struct
    {
        const char* name;
        Open open;
        bool focusInTheLog;
        bool clearedFirst;
        Pick pick;
        bool save;
    } cases[] = {
        {"right-click on a row of the focused log", Open::RightClickOnARow, true, false,
         Pick::Click, false},
        {"right-click on a row, focus elsewhere", Open::RightClickOnARow, false, false, Pick::Click,
         false},
        {"right-click on a row, focus elsewhere, saved", Open::RightClickOnARow, false, false,
         Pick::Keys, true},
        {"right-click on a row, focus elsewhere, after Clear Log", Open::RightClickOnARow, false,
         true, Pick::Click, false},
        {"right-click below the rows, focus elsewhere", Open::RightClickBelowTheRows, false, false,
         Pick::Keys, false},
        {"Menu key", Open::MenuKey, true, false, Pick::Click, false},
        {"Shift+F10, saved", Open::ShiftF10, true, false, Pick::Keys, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        krTest::TempDir folder;
        LogWindow window;
        ASSERT_TRUE(window.ShowWithFocusInTheLog(c.focusInTheLog));
        if (c.clearedFirst)
            window.ClearAndRefill();
        krTest::ExpectOneMenuAndOneDialog([&] { OpenTheMenu(c.open); }, c.pick,
                                          c.save ? folder.Path() : wxString());
        EXPECT_EQ(wxFileExists(folder.File(wxString(ContextMenuWatch::kSavedName) + ".txt")),
                  c.save);
    }
}
} // namespace
