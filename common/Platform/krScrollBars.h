#pragma once

class wxWindow;

namespace krPlatform
{
// Gives a window created with scroll bars ones that take their room beside the content and
// show whenever the content does not fit. GTK's overlay bars show only while the pointer is
// over the window, so content scrolled away below its edge looks cut off.
void ShowScrollBarsBesideContent(wxWindow* window);
} // namespace krPlatform
