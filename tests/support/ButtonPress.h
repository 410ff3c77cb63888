#pragma once

#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/window.h>

namespace krTest
{
// Presses the button with that id among the window's descendants as a click on it does: the
// button sends its command event.
inline void PressButton(wxWindow* root, int id)
{
    wxWindow* button = root->FindWindow(id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}
} // namespace krTest
