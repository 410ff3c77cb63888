#pragma once

#include "TestSupport.h"

#include "KorvidMainFrame/krMainFrame.h"
#include "List/gxBaseListPropertyGrid.h"
#include "List/krFilterList.h"
#include "TabPanel/krTabPanel.h"

#include <gtest/gtest.h>

#include <wx/event.h>

// The main window's list tabs as a technician uses them.
namespace mainFrameTest
{
// The main panel's list tab of that name, made the selected page; null when there is none.
inline krFilterList* ShowList(krMainFrame& frame, const wxString& name)
{
    krTabPanel* panel = frame.GetMainTabPanel();
    if (!panel)
        return nullptr;
    for (size_t i = 0; i + 1 < panel->GetPageCount(); ++i)
        if (panel->GetPage(i)->GetName() == name)
        {
            panel->SetSelection(i);
            frame.Layout();
            krTest::PumpEvents();
            return dynamic_cast<krFilterList*>(panel->GetPage(i));
        }
    return nullptr;
}

// A left click in the middle of the row, delivered to the list's rows as the display would
// deliver it.
inline void ClickRow(gxBaseListPropertyGrid* rows, long row)
{
    wxRect rect;
    ASSERT_TRUE(rows->GetItemRect(row, rect));
    wxWindow* lines = nullptr;
    for (wxWindow* child : rows->GetChildren())
        if (child->GetScreenRect().Contains(rows->ClientToScreen(rect.GetPosition())))
            lines = child;
    ASSERT_NE(lines, nullptr);
    const wxPoint at =
        lines->ScreenToClient(rows->ClientToScreen(wxPoint(rect.x + 20, rect.y + rect.height / 2)));
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
    {
        wxMouseEvent click(type);
        click.SetPosition(at);
        click.SetEventObject(lines);
        lines->GetEventHandler()->ProcessEvent(click);
    }
}

// The position of the heading among the list's shown columns; -1 when it is not shown.
inline int Column(krFilterList* list, const wxString& heading)
{
    return list->GetShownColumnLabels().Index(heading);
}
} // namespace mainFrameTest
