#pragma once

#include "PlanViewTestSupport.h"
#include "PopupMenuWatch.h"

#include "Canvas/gxCanvasButton.h"
#include "KorvidObjects/krFixtureServices.h"

#include <gtest/gtest.h>

#include <wx/cursor.h>
#include <wx/timer.h>

#include <gtk/gtk.h>

#include <vector>

namespace planView
{
// The windows' services as the plan view sees them: the "not available" words are recorded.
class ServicesDouble : public krFixtureServices
{
public:
    bool AskForText(wxWindow*, const wxString&, const wxString&, wxString*) override
    {
        return false;
    }
    void ShowWarning(wxWindow*, const wxString&, const wxString&) override {}
    void SayNotAvailable(const wxString& command) override { notAvailable.push_back(command); }
    void ShowOnPlanTab(gxCanvasObjectWithProperties*, const wxString&) override {}

    std::vector<wxString> notAvailable;
};

// Gives the plan view of PlanViewTest its commands as the user does: clicks on its buttons,
// menus opened for real on the display, keys and command ids.
class PlanCommandsTest : public PlanViewTest
{
protected:
    // The base canvas's timer.
    static constexpr int kTimerId = 6000;

    void SetUp() override
    {
        PlanViewTest::SetUp();
        g_FixtureServices = &services;
    }

    void TearDown() override
    {
        g_FixtureServices = nullptr;
        krTest::ModalAnswers::Clear();
        PlanViewTest::TearDown();
    }

    // The command as a menu entry sends it to the view.
    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(command);
    }

    // A key event with the key code, as the view receives it.
    void Key(wxEventType type, int code)
    {
        wxKeyEvent key(type);
        key.m_keyCode = code;
        key.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(key);
    }

    // A left click in the middle of the button where a frame drew it: the pointer enters,
    // presses and lets go.
    void ClickButton(int index)
    {
        Frame();
        const gxCanvasButton& drawn =
            *view->GetCanvasButtons().GetButtons()[static_cast<size_t>(index)];
        const wxPoint at =
            drawn.GetPosition() + wxPoint(drawn.GetWidth() / 2, drawn.GetHeight() / 2);
        Mouse(wxEVT_ENTER_WINDOW, at, false);
        Mouse(wxEVT_LEFT_DOWN, at, true);
        Mouse(wxEVT_LEFT_UP, at, false);
    }

    // Clicks the button and, in the menu it opens on the display, the item at pick (-1:
    // none); what the menu showed.
    std::vector<krTest::ShownItem> ClickMenu(int button, int pick)
    {
        krTest::PopupMenuWatch watch(pick);
        ClickButton(button);
        krTest::PumpEvents();
        EXPECT_EQ(watch.menus, 1);
        return watch.items;
    }

    // A right click at the plan point; what the context menu showed, with the item at pick
    // chosen (-1: none). Empty when no menu opened.
    std::vector<krTest::ShownItem> RightClick(wxRealPoint at, int pick)
    {
        krTest::PopupMenuWatch watch(pick);
        const wxPoint pixel = Pixel(at);
        Mouse(wxEVT_ENTER_WINDOW, pixel, false);
        Mouse(wxEVT_RIGHT_DOWN, pixel, false);
        Mouse(wxEVT_RIGHT_UP, pixel, false);
        krTest::PumpEvents();
        EXPECT_LE(watch.menus, 1);
        return watch.items;
    }

    // One tick of the view's 50 ms timer, handed over by the test.
    void Tick()
    {
        wxTimer timer(view, kTimerId);
        timer.Start(50);
        timer.Stop();
        wxTimerEvent event(timer);
        view->GetEventHandler()->ProcessEvent(event);
    }

    // Ticks until the view's animations have ended.
    void Settle()
    {
        for (int i = 0; i < 100 && view->IsAnimating(); ++i)
            Tick();
        ASSERT_FALSE(view->IsAnimating());
    }

    GdkCursorType Cursor() const
    {
        GdkCursor* cursor = view->GetCursor().GetCursor();
        return cursor ? gdk_cursor_get_cursor_type(cursor) : GDK_CURSOR_IS_PIXMAP;
    }

    ServicesDouble services;
};
} // namespace planView
