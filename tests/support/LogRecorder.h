#pragma once

#include <wx/log.h>

#include <vector>

namespace krTest
{
// Takes the messages logged as errors while it lives, in place of the log target before it.
class LogRecorder : public wxLog
{
public:
    LogRecorder() : m_before(wxLog::SetActiveTarget(this)) {}
    ~LogRecorder() override { wxLog::SetActiveTarget(m_before); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    std::vector<wxString> errors;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Error)
            errors.push_back(text);
    }

private:
    wxLog* m_before;
};
} // namespace krTest
