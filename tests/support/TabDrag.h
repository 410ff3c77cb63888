#pragma once

#include "TestSupport.h"

#include "TabPanel/krTabPanel.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

// Dragging tabs of tab panels with the display's real pointer.
namespace krTest
{
// Moves the display's pointer and waits until the display reports it there.
inline bool MoveMouseTo(const wxPoint& screenPoint)
{
    wxUIActionSimulator pointer;
    for (int i = 0; i < 200; ++i)
    {
        pointer.MouseMove(screenPoint);
        PumpEvents();
        if (wxGetMousePosition() == screenPoint)
            return true;
        wxMilliSleep(10);
    }
    return false;
}

// The centre of the page's tab on the screen.
inline wxPoint TabCentre(krTabPanel& panel, int page)
{
    for (int y = 2; y < 35; y += 4)
        for (int x = 2; x < panel.GetClientSize().x; x += 4)
            if (panel.HitTest(wxPoint(x, y)) == page)
                return panel.ClientToScreen(wxPoint(x + 4, y + 4));
    ADD_FAILURE() << "no tab of page " << page;
    return wxPoint();
}

inline void SendNotebookEvent(krTabPanel& panel, wxEventType type, int page)
{
    wxAuiNotebookEvent event(type, panel.GetId());
    event.SetSelection(page);
    event.SetEventObject(&panel);
    panel.GetEventHandler()->ProcessEvent(event);
}

// A drag of the page from its tab to the screen point, dropped there.
inline void DragTab(krTabPanel& panel, int page, const wxPoint& drop)
{
    ASSERT_TRUE(MoveMouseTo(TabCentre(panel, page)));
    SendNotebookEvent(panel, wxEVT_AUINOTEBOOK_BEGIN_DRAG, page);
    ASSERT_TRUE(MoveMouseTo(drop));
    SendNotebookEvent(panel, wxEVT_AUINOTEBOOK_END_DRAG, page);
    PumpEvents();
}
} // namespace krTest
