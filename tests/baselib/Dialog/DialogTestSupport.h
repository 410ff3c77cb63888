#pragma once

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/frame.h>

#include <vector>

namespace dialogTest
{
// Clicks a button the way the toolkit does: a button event from the button itself, which
// travels up to the dialog.
inline void Press(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// Presses the button with this id inside the dialog.
inline void Press(wxDialog* dialog, wxWindowID id)
{
    wxWindow* button = dialog->FindWindow(id);
    ASSERT_NE(button, nullptr) << "no button with id " << id;
    Press(button);
}

// Whether the window is still alive as a top-level window (not destroyed or being destroyed).
inline bool IsAlive(wxWindow* window)
{
    return wxTopLevelWindows.Find(window) && !window->IsBeingDeleted();
}
} // namespace dialogTest
