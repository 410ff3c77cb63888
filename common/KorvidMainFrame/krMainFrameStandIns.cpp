// Stand-ins for the parts of the program that the main window will own or call but that are
// not part of the program yet. Each stands where that part's call belongs and does what the
// window needs of it today, which is mostly nothing; the part's own call replaces it when the
// part arrives.
#include "krMainFrame.h"

#include "KorvidObjects/krGlobals.h"
#include "Dialogs/krSettingsStore.h"
#include "Log/krLog.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"

#include <wx/menu.h>

// The menu bar. Until its commands exist it offers the commands the window already has, Exit
// and About; like the menu bar it loads the file history from the store.
void krMainFrame::CreateMenubar()
{
    auto* file = new wxMenu;
    file->Append(wxID_EXIT, _("Exit"));
    auto* help = new wxMenu;
    help->Append(wxID_ABOUT, _("About"));
    auto* bar = new wxMenuBar;
    bar->Append(file, _("File"));
    bar->Append(help, _("Help"));
    SetMenuBar(bar);
    m_settingsStore->LoadFileHistory(m_fileHistory);
}

// g_FixtureLibrary: created, initialised and given the window's dialog handler.
void krMainFrame::CreateFixtureLibrary()
{
}

// The live-control pane "ControlPanel".
void krMainFrame::CreateControlPanel()
{
}

// The tool pane "ToolBar" with its eight fixed tools bound to their handlers; the record of
// the RDM tool (6024) is kept.
void krMainFrame::CreateToolBar()
{
}

// g_ChatPanel on the ZYR-Net socket, id 6059.
void krMainFrame::CreateChatPanel()
{
}

// The resource pane "Resource Tree" over g_Pool and g_PropertyGrid.
void krMainFrame::CreateResourceTree()
{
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

// The default arrangement of the panes. Until the tab panels and the other panes exist, the
// panes the window has are docked as the built-in arrangement places them: the property grid
// on the right, the log at the bottom.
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

// The file-sharing service (id 6004) and the sACN universe detection on the sACN socket.
void krMainFrame::CreateFileSharing()
{
}

void krMainFrame::CreateAcnDetection()
{
}

void krMainFrame::AcnDetectionTimer(int /*elapsedMs*/)
{
}

// The sACN detection joins the multicast groups of the pool's universes again.
void krMainFrame::RejoinAcnMemberships()
{
}

// The tool bar's per-tick work, its tools and its rebuild.
void krMainFrame::ToolBarTimer(int /*elapsedMs*/)
{
}

// Tool 6023 "Program Network Items".
void krMainFrame::EnableProgramTool(bool /*enable*/)
{
}

// The RDM tool's label ("Disable RDM" / "Enable RDM", grey when off), tools 6090 and 6091
// enabled while RDM is on, and the tool bar refreshed.
void krMainFrame::ShowRdmStateOnTools(bool /*rdmEnabled*/)
{
}

void krMainFrame::SetRdmToolLabelColour(const wxColour& /*colour*/)
{
}

void krMainFrame::SetRdmToolActive(bool /*active*/)
{
}

void krMainFrame::UpdateToolbar()
{
}

void krMainFrame::RefreshToolbar()
{
}

// The first tick offers the last show, or applies the default layout.
void krMainFrame::OfferLastShow()
{
}

// The answer to the last-show offer; until the offer exists, the dialog is only destroyed.
void krMainFrame::HandleLastShowAnswer(wxDialog* offer)
{
    offer->Destroy();
}

// The control panel's per-tick work.
void krMainFrame::ControlPanelTimer(int /*elapsedMs*/)
{
}

// The fixtures' RDM matches (krFixture::UpdateRDMMatch with the pool's RDM devices).
void krMainFrame::UpdateFixtureRdmMatches()
{
}

// The companion application's match controller (HandleTimer(5000), then its pending mode
// matches).
void krMainFrame::QRMatchControllerTimer()
{
}

// A tab "RDM Device List" (filter "GenericDescription==RDM Device") in the main tab panel.
void krMainFrame::AddRdmDeviceListTab()
{
}

// Whether a tab panel already lists the RDM devices.
bool krMainFrame::HasRDMDeviceList()
{
    return false;
}

// Tool 6025 "Highlight" coloured (243,125,33) and the fixtures' highlight switched on.
void krMainFrame::TurnHighlightOn()
{
}

// A ZYR node (one that can take over and has ports) switches RDM off or on.
void krMainFrame::DisableNodeRdm(gxObjectWithProperties* /*object*/)
{
}

void krMainFrame::EnableNodeRdm(gxObjectWithProperties* /*item*/)
{
}

// An Art-Net device is asked for its table of RDM devices.
void krMainFrame::RequestArtTod(gxObjectWithProperties* /*item*/)
{
}

// The network items' handling of an Art-Net table of RDM devices and of an Art-Net RDM
// message.
void krMainFrame::HandleArtTodData(const uint8_t* /*packet*/, size_t /*length*/,
                                   unsigned int /*sender*/)
{
}

void krMainFrame::HandleArtRdm(const uint8_t* /*packet*/, size_t /*length*/,
                               unsigned int /*sender*/)
{
}

// Saving the show to the path (asking for one when it is empty). Until show files can be
// written nothing is saved, and the caller must not treat the show as safe.
bool krMainFrame::SaveFile(const wxString& /*path*/)
{
    krLogLine(_("Saving show files is not available in this version; the show stays open."),
              nullptr, true);
    return false;
}

// The resource tree and the tab panels let go of the pool.
void krMainFrame::DetachResourceTree()
{
}

void krMainFrame::DetachTabPanels()
{
}

// The fixture library's cached library fixtures, and the library itself.
void krMainFrame::ClearLibraryFixtures()
{
}

void krMainFrame::DeleteFixtureLibrary()
{
}
