#include "krLogRows.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

void krLogRows::AddLines(const wxArrayString& lines, const wxString& sender, const wxString& type,
                         const wxString& time)
{
    for (const wxString& line : lines)
        m_rows.push_front(krLogEntry{line, sender, type, time});
}

wxString krLogRows::GetText(size_t row, int column) const
{
    if (row >= m_rows.size())
        return wxString();
    const krLogEntry& entry = m_rows[row];
    switch (column)
    {
    case COLUMN_MESSAGE:
        return entry.message;
    case COLUMN_SENDER:
        return entry.sender;
    case COLUMN_TYPE:
        return entry.type;
    case COLUMN_TIME:
        return entry.time;
    default:
        return wxString();
    }
}

wxString krLogRows::GetExportLine(size_t row) const
{
    const krLogEntry& entry = m_rows.at(row);
    return entry.message + " " + entry.type + " '" + entry.sender + "' on " + entry.time + "\n";
}

bool krLogRows::WriteToFile(const wxString& path) const
{
    // wxFFile reports failures through the log, which would open a message box.
    wxLogNull quiet;
    // A folder of that name would survive the rename and keep the temporary file beside it.
    if (wxFileName::DirExists(path))
        return false;
    wxTempFFile file;
    if (!file.Open(path))
        return false;
    for (size_t row = 0; row < m_rows.size(); ++row)
    {
        if (!file.Write(GetExportLine(row), wxConvUTF8))
            return false;
    }
    return file.Flush() && file.Commit();
}
