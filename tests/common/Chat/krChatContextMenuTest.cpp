#include "ChatTestSupport.h"
#include "ContextMenuWatch.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

using krTest::ContextMenuWatch;
using krTest::Pick;

namespace
{
enum class Focus
{
    InTheList,
    InTheInput,
    InAnotherPane
};

// A window with a text field, as of another pane, above the program's chat pane, whose list
// holds three rows and leaves room below them.
class ChatWindow
{
public:
    ChatWindow()
        : m_window("Chat test", [this](wxFrame* frame) {
              m_panel = new krChatPanel(frame, wxID_ANY, nullptr);
              return m_panel;
          })
    {
        AddRows("hello");
        m_window.Show();
    }

    ::testing::AssertionResult ShowWithFocus(Focus where)
    {
        wxWindow* focus = where == Focus::InTheList    ? static_cast<wxWindow*>(m_panel->GetList())
                          : where == Focus::InTheInput ? m_panel->GetInput()
                                                       : &m_window.Field();
        return krTest::ShowWithFocusIn(*m_panel->GetList(), *focus);
    }

    // "Clear", then three rows again.
    void ClearAndRefill()
    {
        wxCommandEvent clear(wxEVT_MENU, krChatPanel::ID_CLEAR);
        m_panel->ProcessWindowEvent(clear);
        AddRows("again");
    }

    const wxListCtrl& List() const { return *m_panel->GetList(); }

private:
    void AddRows(const wxString& text)
    {
        for (int row = 0; row < 3; ++row)
            m_panel->AddMessage(text, "Anna", krChatPanel::ReceivedColour());
    }

    krChatPanel* m_panel = nullptr;
    krTest::WindowWithAField m_window;
};

// A right-click in the chat's list, "Export" chosen from its menu, the real file dialog
// cancelled or answered: the menu comes up once. While the list had no current row (it never
// had the keyboard focus, or "Clear" had emptied it since), the generic list control showed
// its own menu for the press and passed the press on, and the toolkit showed another once the
// dialog had closed; nobody closed that one, and it held up a quit.
TEST(krChatContextMenuTest, TheMenuOpensOnceAndExportAsksOnce)
{
    const struct
    {
        const char* name;
        bool belowTheRows;
        Focus focus;
        bool clearedFirst;
        Pick pick;
        bool save;
    } cases[] = {
        {"on a row of the focused list", false, Focus::InTheList, false, Pick::Click, false},
        {"on a row, focus in another pane", false, Focus::InAnotherPane, false, Pick::Click, false},
        {"on a row, focus in another pane, saved", false, Focus::InAnotherPane, false, Pick::Keys,
         true},
        {"below the rows, focus in another pane", true, Focus::InAnotherPane, false, Pick::Keys,
         false},
        {"on a row, focus in the chat's input", false, Focus::InTheInput, false, Pick::Click,
         false},
        {"on a row, focus in the chat's input, after Clear", false, Focus::InTheInput, true,
         Pick::Click, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        krTest::TempDir folder;
        ChatWindow window;
        ASSERT_TRUE(window.ShowWithFocus(c.focus));
        if (c.clearedFirst)
            window.ClearAndRefill();
        const wxListCtrl& list = window.List();
        ASSERT_EQ(list.GetItemCount(), 3);
        wxPoint at = krTest::RowCentre(list, 1);
        if (c.belowTheRows)
        {
            at = wxPoint(100, list.GetClientSize().y - 20);
            ASSERT_GT(at.y, krTest::RowCentre(list, 2).y + 20);
        }
        krTest::ExpectOneMenuAndOneDialog([&] { krTest::RightClick(list, at); }, c.pick,
                                          c.save ? folder.Path() : wxString());
        EXPECT_EQ(wxFileExists(folder.File(wxString(ContextMenuWatch::kSavedName) + ".txt")),
                  c.save);
    }
}
} // namespace
