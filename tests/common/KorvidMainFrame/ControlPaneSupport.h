#pragma once

#include "Control/krControlPanel.h"
#include "Control/krControlPanelFixture.h"
#include "KorvidMainFrame/krMainFrame.h"

#include <wx/aui/framemanager.h>

namespace mainFrameTest
{
// The window's control pane, or null.
inline krControlPanel* ControlPane(krMainFrame& frame)
{
    return dynamic_cast<krControlPanel*>(frame.GetPaneManager().GetPane("ControlPanel").window);
}

// Whether the pane shows the fixture panel with the fixture first.
inline bool ShowsFixturePanelOf(const krControlPanel& host, const krFixture* fixture)
{
    return host.GetFixturePanel() && host.GetCurrentPanel() == host.GetFixturePanel() &&
           host.GetFixturePanel()->GetFixture() == fixture;
}
} // namespace mainFrameTest
