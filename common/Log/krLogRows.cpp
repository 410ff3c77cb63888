/*
 * Stores log entries with index 0 as the newest, and serves them as single cells for the list or
 * as joined lines for the export.
 */
#include "krLogRows.h"

#include "krTextExport.h"

void krLogRows::AddLines(const wxArrayString& lines, const wxString& sender, const wxString& type,
                         const wxString& time)
{
    for (const wxString& line : lines)
        m_rows.push_front(krLogEntry{line, sender, type, time});
}

wxString krLogRows::GetText(size_t row, int column) const
{
    // An index past the end gives an empty text here, whereas GetExportLine throws through at().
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

// Message "Lost", type "Fixture" and sender "Spot 1" give "Lost Fixture 'Spot 1' on " and the
// time. Without a sender the quotes remain, empty.
wxString krLogRows::GetExportLine(size_t row) const
{
    const krLogEntry& entry = m_rows.at(row);
    return entry.message + " " + entry.type + " '" + entry.sender + "' on " + entry.time + "\n";
}

bool krLogRows::WriteToFile(const wxString& path) const
{
    wxString text;
    for (size_t row = 0; row < m_rows.size(); ++row)
        text += GetExportLine(row);
    return krWriteTextFile(path, text);
}
