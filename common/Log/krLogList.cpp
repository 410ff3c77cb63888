/*
 * Shows the log rows without storing any text: the control asks for each visible cell, and the
 * answer is read from the krLogRows reference. ShowRows tells the control the new count and widens
 * the columns to the rows added since the last call.
 */
#include "krLogList.h"

#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "List/gxListCurrentRow.h"
#include "krLogRows.h"

#include <wx/datetime.h>
#include <wx/translation.h>

namespace
{
struct ColumnSpec
{
    const char* title;
    int width;
};

// In the order of krLogRows::Column.
const ColumnSpec kColumns[] = {{wxTRANSLATE("Message"), 200},
                               {wxTRANSLATE("Sender"), 180},
                               {wxTRANSLATE("Type"), 180},
                               {wxTRANSLATE("Time"), 180}};
} // namespace

krLogList::krLogList(wxWindow* parent, const krLogRows& rows)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxBORDER_NONE),
      m_rows(rows)
{
    for (const ColumnSpec& column : kColumns)
    {
        // The titles in the table are only marked for translation; they are looked up here, when
        // the list is built.
        AppendColumn(wxGetTranslation(column.title), wxLIST_FORMAT_LEFT, column.width);
        m_columnFit.AddColumn(true);
    }
    // Every time reads alike: the column is as wide as one at once.
    m_columnFit.Fit(krLogRows::COLUMN_TIME, wxDateTime::Now().Format("%c"), GetFont());
    Bind(wxEVT_LIST_COL_END_DRAG, [this](wxListEvent& event) {
        // A column the user has dragged keeps that width from then on. Skip lets the control's own
        // handling of the event continue.
        m_columnFit.StopFitting(event.GetColumn());
        event.Skip();
    });
    vuRorozer4AriveZavavu::SetBackgroundColor(this);
    m_rowAttr.SetTextColour(vuRorozer4AriveZavavu::GetForegroundColor());
    gxKeepACurrentRowForRightPresses(*this);
}

void krLogList::ShowRows()
{
    // New rows come on top.
    const size_t count = m_rows.GetCount();
    // Only the new rows at the top are measured: with 3 rows fitted and 5 present, rows 0 and 1.
    // After a clear the count is 0, so nothing is measured and m_fittedRows starts again from 0.
    for (size_t row = 0; row + m_fittedRows < count; ++row)
        for (int column = 0; column < krLogRows::COLUMN_COUNT; ++column)
            m_columnFit.Fit(column, m_rows.GetText(row, column), GetFont());
    m_fittedRows = count;
    SetItemCount(static_cast<long>(m_rows.GetCount()));
    // Rows shift down when new ones arrive, so cells already on screen must be asked for again.
    Refresh();
}

wxString krLogList::OnGetItemText(long item, long column) const
{
    if (item < 0)
        return wxString();
    return m_rows.GetText(static_cast<size_t>(item), static_cast<int>(column));
}

wxItemAttr* krLogList::OnGetItemAttr(long) const
{
    return &m_rowAttr;
}
