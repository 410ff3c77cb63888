#pragma once

#include "TestSupport.h"

#include "Log/krLog.h"
#include "Log/krLogRows.h"

#include <wx/frame.h>

namespace krTest
{
// A log pane as g_Log for the life of the object.
class LogPane
{
public:
    LogPane() : m_frame(new wxFrame(nullptr, wxID_ANY, "log"))
    {
        g_Log = new krLog(m_frame, wxID_ANY);
    }
    ~LogPane()
    {
        g_Log = nullptr;
        m_frame->Destroy();
        PumpEvents();
    }
    LogPane(const LogPane&) = delete;
    LogPane& operator=(const LogPane&) = delete;

    const krLogRows& Rows() const { return g_Log->GetRows(); }

private:
    wxFrame* m_frame;
};
} // namespace krTest
