#include "krLogList.h"

#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "krLogRows.h"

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
        AppendColumn(wxGetTranslation(column.title), wxLIST_FORMAT_LEFT, column.width);
    vuRorozer4AriveZavavu::SetBackgroundColor(this);
    m_rowAttr.SetTextColour(vuRorozer4AriveZavavu::GetForegroundColor());
}

void krLogList::ShowRows()
{
    SetItemCount(static_cast<long>(m_rows.GetCount()));
    KeepACurrentRow();
    Refresh();
}

void krLogList::KeepACurrentRow()
{
    // While no row is current, the generic list control answers a right press with a context
    // menu event of its own and then goes on with the press: on a row it passes the press on
    // and the toolkit sends a second event, below the rows it sends a second one itself. The
    // list makes the first row current when it gets the focus; the log's list may never get
    // it, so it does the same at once.
    if (GetItemCount() > 0 && GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) == -1)
        SetItemState(0, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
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
