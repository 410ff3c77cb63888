// Stand-ins for the parts of the program that the main window will own or call but that are
// not part of the program yet. Each stands where that part's call belongs and does what the
// window needs of it today, which is mostly nothing; the part's own call replaces it when the
// part arrives.
#include "krMainFrame.h"

#include "krPaneFactory.h"

#include "KorvidObjects/krGlobals.h"
#include "Log/krLog.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "Tree/FilterTree.h"

void krMainFrame::SayNotAvailable(const wxString& command)
{
    if (m_saidNotAvailable.insert(command).second)
        krLogLine(wxString::Format(_("%s is not available in this version"), command), nullptr,
                  false);
}

// The live-control pane "ControlPanel", through the pane factory.
void krMainFrame::CreateControlPanel()
{
    m_controlPanel = krGetPaneFactory().CreateControlPanel(this);
}

// The resource pane "Resource Tree" over g_Pool and g_PropertyGrid, through the pane factory.
void krMainFrame::CreateResourceTree()
{
    m_resourceTree = krGetPaneFactory().CreateResourceTree(this);
}

// The web server's listening socket on g_WebServerPort.
void krMainFrame::StartWebServer()
{
}

// PosiStageNet reception (g_PSNController) and its pause and stop.
void krMainFrame::StartPosiStageNet()
{
}

void krMainFrame::BlockPosiStageNet(bool /*block*/)
{
}

void krMainFrame::StopPosiStageNet()
{
}

// The file-sharing service (id 6004).
void krMainFrame::CreateFileSharing()
{
}

// The companion application's match controller (HandleTimer(5000), then its pending mode
// matches).
void krMainFrame::QRMatchControllerTimer()
{
}

// The resource tree lets go of the pool.
void krMainFrame::DetachResourceTree()
{
    if (auto* tree = dynamic_cast<krFilterTree*>(m_resourceTree))
        tree->SetPool(nullptr);
}
