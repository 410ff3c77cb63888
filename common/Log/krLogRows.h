#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <deque>

// One row of the log.
struct krLogEntry
{
    wxString message;
    wxString sender;
    wxString type;
    wxString time;
};

// The rows of the log, newest first. Every row is kept; adding costs the same however many
// rows there are, so the list over them must be virtual.
class krLogRows
{
public:
    enum Column
    {
        COLUMN_MESSAGE = 0,
        COLUMN_SENDER,
        COLUMN_TYPE,
        COLUMN_TIME,
        COLUMN_COUNT
    };

    // Puts each line on top in turn, so the last line of a message ends up uppermost.
    void AddLines(const wxArrayString& lines, const wxString& sender, const wxString& type,
                  const wxString& time);
    void Clear() { m_rows.clear(); }
    size_t GetCount() const { return m_rows.size(); }
    // The text of one cell; empty outside the rows and columns.
    wxString GetText(size_t row, int column) const;

    // One line of the text export: Message, " ", Type, " '", Sender, "' on ", Time, line feed.
    wxString GetExportLine(size_t row) const;
    // Writes every row, newest first, as UTF-8 to a temporary file in the same folder and
    // renames it over path. False when that failed; an existing file is then left as it was.
    // Nothing is shown to the user.
    bool WriteToFile(const wxString& path) const;

private:
    std::deque<krLogEntry> m_rows;
};
