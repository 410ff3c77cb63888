#pragma once

#include <wx/frame.h>
#include <wx/power.h>

#include <memory>

class gxUndoController;

class krMainFrame;

// The one main window; set while it exists.
extern krMainFrame* g_MainFrame;

// The main window. Its constructor is the program's start-up.
class krMainFrame : public wxFrame
{
public:
    krMainFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_FRAME_STYLE | wxSUNKEN_BORDER);
    ~krMainFrame() override;
    krMainFrame(const krMainFrame&) = delete;
    krMainFrame& operator=(const krMainFrame&) = delete;

    // Opens a show file; the path is kept as the show requested until show files load.
    bool OpenFile(const wxString& path);
    const wxString& GetRequestedShowPath() const { return m_requestedShowPath; }

private:
    // Keeps the system awake while the program runs: a sleeping desk stops the show.
    wxPowerResourceBlocker m_sleepBlocker{wxPOWER_RESOURCE_SYSTEM, "Korvid is running"};
    wxString m_requestedShowPath;
    // Published as g_UndoController; it exists before any show object.
    std::unique_ptr<gxUndoController> m_undoController;
};
