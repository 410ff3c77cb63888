// The yardstick of the start-up benchmark: a frame of the main window's size with nothing in
// it, reporting its first paint as the program does (krFirstPaintReport).
#include "Platform/krFirstPaintReport.h"

#include <wx/app.h>
#include <wx/frame.h>

class BareFrameApp : public wxApp
{
public:
    bool OnInit() override
    {
        auto* frame =
            new wxFrame(nullptr, wxID_ANY, "Bare frame", wxDefaultPosition, wxSize(1200, 700));
        frame->Centre(wxBOTH);
        krFirstPaintReport::Install(frame);
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(BareFrameApp);
