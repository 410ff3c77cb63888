#pragma once

#include <wx/app.h>
#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <unistd.h>

// Tells a start-up measurement when the main window has been painted for the first time: when
// the environment variable KORVID_FIRST_PAINT_FD names an open file descriptor, one byte is
// written to it once the window (or a window inside it) has had its first paint event and the
// round of events that painted it is over, and the descriptor is closed. Without the variable
// nothing is installed. Kept in a header so that a bare program can report the same moment.
// User-interface thread only.
class krFirstPaintReport : public wxEventFilter
{
public:
    // Watches the top-level window; call before it is shown.
    static void Install(wxTopLevelWindow* window)
    {
        wxString text;
        long fd = -1;
        if (!wxGetEnv("KORVID_FIRST_PAINT_FD", &text) || !text.ToLong(&fd) || fd < 0)
            return;
        wxEvtHandler::AddFilter(new krFirstPaintReport(window, static_cast<int>(fd)));
    }

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (m_done)
            return Event_Skip;
        if (type == wxEVT_PAINT && PaintsTheWindow(event))
            m_painted = true;
        else if (type == wxEVT_IDLE && m_painted)
            Report();
        return Event_Skip;
    }

private:
    krFirstPaintReport(wxTopLevelWindow* window, int fd) : m_window(window), m_fd(fd) {}

    bool PaintsTheWindow(const wxEvent& event) const
    {
        const auto* painted = dynamic_cast<const wxWindow*>(event.GetEventObject());
        return painted && wxGetTopLevelParent(const_cast<wxWindow*>(painted)) == m_window;
    }

    void Report()
    {
        m_done = true;
        const char byte = 1;
        // A reader that has gone away learns nothing either way.
        [[maybe_unused]] const ssize_t written = write(m_fd, &byte, 1);
        close(m_fd);
        // Not from inside the filter list's walk.
        wxTheApp->CallAfter([this] {
            wxEvtHandler::RemoveFilter(this);
            delete this;
        });
    }

    wxTopLevelWindow* m_window;
    int m_fd;
    bool m_painted = false;
    bool m_done = false;
};
