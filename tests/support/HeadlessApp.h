#pragma once

#include <wx/app.h>

// The application object for programs that open no window (the tests of the model, the wire
// and the threads, and the fuzz targets). It is a wxApp, as wxTheApp promises the code under
// test, but it starts wxWidgets without GTK, so it needs no display: events, timers and idle
// time run on GLib's main loop, which needs none either. Creating a window with it fails.
class krHeadlessApp : public wxApp
{
public:
    bool Initialize(int& argc, wxChar** argv) override;
    void CleanUp() override;
};
