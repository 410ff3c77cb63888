// The arrangement of the main window's panes.
#include "krMainFrame.h"

#include "KorvidObjects/krGlobals.h"
#include "Log/krLog.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"

#include <wx/filename.h>

void krMainFrame::LoadDefaultLayout(int /*mode*/)
{
    if (!m_paneManager.GetPane(g_PropertyGrid).IsOk())
        m_paneManager.AddPane(g_PropertyGrid, wxAuiPaneInfo()
                                                  .Name("PropertyGrid")
                                                  .Caption(_("Properties"))
                                                  .Right()
                                                  .Layer(1)
                                                  .BestSize(ScaledSize(300, 60))
                                                  .MinSize(ScaledSize(150, 150))
                                                  .FloatingSize(ScaledSize(300, 300)));
    if (!m_paneManager.GetPane(g_Log).IsOk())
        m_paneManager.AddPane(g_Log, wxAuiPaneInfo()
                                         .Name("Log")
                                         .Caption(_("Log"))
                                         .Bottom()
                                         .BestSize(ScaledSize(80, 80))
                                         .MinSize(ScaledSize(80, 80))
                                         .MaxSize(ScaledSize(80, 80))
                                         .FloatingSize(ScaledSize(200, 80)));
    m_paneManager.Update();
}

void krMainFrame::AddPanel(wxWindow* /*panel*/)
{
}

void krMainFrame::UpdateFrameManager()
{
    m_paneManager.Update();
}

krTabPanel* krMainFrame::GetMainTabPanel()
{
    return nullptr;
}

wxString krMainFrame::GetShowName() const
{
    return wxFileName(m_currentShowPath).GetName();
}
