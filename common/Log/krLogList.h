#pragma once

#include "List/gxColumnFit.h"
#include "List/gxListLetterKeys.h"

#include <wx/listctrl.h>

#include <cstddef>

class krLogRows;

// The log's list: a virtual report list that shows the rows it is given and asks them for
// its texts, so adding a row never moves the rows already shown. Its columns widen to the
// texts of new rows until the user sizes them.
class krLogList : public wxListCtrl
{
public:
    krLogList(wxWindow* parent, const krLogRows& rows);

    // Takes over the rows' current count after rows were added or cleared.
    void ShowRows();

protected:
    wxString OnGetItemText(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

private:
    const krLogRows& m_rows;
    gxColumnFit m_columnFit{*this};
    // The rows whose texts the columns were fitted to.
    size_t m_fittedRows = 0;
    // Every row is drawn in the scheme's foreground colour; wx wants a writable pointer.
    mutable wxItemAttr m_rowAttr;
    gxListLetterKeys m_letterKeys{*this};
};
