#pragma once

#include <functional>

// The state of the keyboard's modifier keys at this moment, as commands that act differently
// while a key is held read it. Tests put a state of their own in place of the keyboard's.
// User-interface thread.
namespace krKeyState
{
// Whether the control key is held down now (the Command key on macOS).
bool IsControlDown();

// Replaces the keyboard's control-key state with the query; an empty query gives the
// keyboard's back.
void SetControlQuery(std::function<bool()> query);
} // namespace krKeyState
