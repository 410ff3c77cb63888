/*
 * Raises a window's minimum and current size to its sizer's need on each show.
 */
#include "gxGrowToContentOnShow.h"

#include <wx/sizer.h>
#include <wx/toplevel.h>

void gxGrowToContentOnShow(wxTopLevelWindow& window)
{
    window.Bind(wxEVT_SHOW, [&window](wxShowEvent& event) {
        event.Skip();
        wxSizer* sizer = window.GetSizer();
        if (!event.IsShown() || !sizer)
            return;
        const wxSize needed = window.ClientToWindowSize(sizer->GetMinSize());
        window.SetMinSize(needed);
        wxSize size = window.GetSize();
        // IncTo raises each dimension separately: 500x100 with 400x150 needed becomes 500x150.
        size.IncTo(needed);
        window.SetSize(size);
    });
}
