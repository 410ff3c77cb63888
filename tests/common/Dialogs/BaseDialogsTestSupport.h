#pragma once

#include "Dialog/gxDialogHandler.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>

#include <functional>
#include <memory>
#include <vector>

namespace baseDialogsTest
{
// Clicks the dialog's button with this id the way the toolkit does: a button event from the
// button itself, which travels up to the dialog.
inline void Press(wxDialog* dialog, wxWindowID id)
{
    auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(id));
    ASSERT_NE(button, nullptr) << "no button with id " << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// Presses and releases a key in the window as the display would deliver it, so that the
// toolkit's own key handling (focus, default button, Escape) decides what happens.
inline void PressKey(wxWindow* window, guint keyval)
{
    GdkWindow* gdkWindow = gtk_widget_get_window(window->GetHandle());
    ASSERT_NE(gdkWindow, nullptr) << "the window is not realised";
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval,
                                      &keys, &count);
    ASSERT_GT(count, 0) << "the display has no key for " << keyval;
    const guint16 keycode = keys[0].keycode;
    g_free(keys);
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE})
    {
        GdkEvent* event = gdk_event_new(type);
        event->key.window = GDK_WINDOW(g_object_ref(gdkWindow));
        event->key.send_event = TRUE;
        event->key.time = GDK_CURRENT_TIME;
        event->key.keyval = keyval;
        event->key.hardware_keycode = keycode;
        gdk_event_set_device(event, gdk_seat_get_keyboard(seat));
        gtk_main_do_event(event);
        gdk_event_free(event);
    }
}

// The child windows of the given class, in creation order.
template <class T>
std::vector<T*> Children(wxWindow* parent)
{
    std::vector<T*> found;
    for (wxWindow* child : parent->GetChildren())
    {
        if (auto* typed = dynamic_cast<T*>(child))
            found.push_back(typed);
    }
    return found;
}

// Runs the dialog modally for real and calls drive inside its modal loop; a dialog that drive
// leaves open is cancelled and fails the test, so no test can hang on it.
inline int RunModalDriven(wxDialog* dialog, std::function<void()> drive)
{
    // The test hook lets a modal dialog run for real when its answer is wxID_NONE.
    krTest::ModalAnswers::Push(wxID_NONE);
    dialog->CallAfter([dialog, drive] {
        drive();
        if (dialog->IsModal())
        {
            ADD_FAILURE() << "the dialog was left running";
            dialog->EndModal(wxID_ABORT);
        }
    });
    return dialog->ShowModal();
}

// An owner window with the dialog handler that collects its modeless dialogs, as the main
// window and the nodes keep them. Dialogs are children of the owner and go with it.
class OwnerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_owner = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(50, 50), wxSize(900, 600));
        m_owner->Show();
        m_handler = std::make_unique<gxDialogHandler>(m_owner);
        krTest::PumpEvents();
    }
    void TearDown() override
    {
        m_handler.reset();
        m_owner->Destroy();
        wxTheApp->ProcessIdle();
    }

    // Shows the dialog modeless through the handler and lets it appear.
    template <class Dialog>
    Dialog* ShowModeless(Dialog* dialog)
    {
        m_handler->AddDialog(dialog, true);
        krTest::PumpEvents();
        return dialog;
    }

    wxFrame* m_owner = nullptr;
    std::unique_ptr<gxDialogHandler> m_handler;
};
} // namespace baseDialogsTest
