#pragma once

#include "krMainTick.h"
#include "KorvidObjects/krUniverseRequests.h"
#include "Dialog/gxDialogHandler.h"
#include "TabPanel/krPanelHost.h"

#include <wx/aboutdlg.h>
#include <wx/aui/framemanager.h>
#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/power.h>
#include <wx/timer.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

class gxCanvasObjectWithProperties;
class gxXmlChildReader;
class gxObjectWithProperties;
class gxPool;
class gxUndoController;
class krArtNetPacketEvent;
class krArtNetReceiveThread;
class krArtNetSocket;
class krShownetReceiveThread;
class krACNReceiveThread;
class krAcnSocket;
class krArtPollReplyEvent;
class krMA2DeviceEvent;
class krMA3DeviceEvent;
class krBaseSocket;
class krFileSharing;
class krMainFrameServices;
class krNetworkServices;
class krRequestUniverseEvent;
class krPaneFactory;
class krFixtureLibrary;
class krLayoutMenu;
class krSettingsDialog;
class krSettingsStore;
class krsACNDetection;
class krShowFileChooser;
class krShowSections;
class krSingleTypeList;
class krTool;
class krToolBar;
class krTabPanel;
class krUniverseTimer;
class krUpdatePropList;
class krZYRNetTakeOverThread;
class wxCloseEvent;
class wxMenuItem;
class wxXmlDocument;
class wxXmlNode;
namespace krZipBundle
{
struct Unpacked;
}

class krMainFrame;

// The one main window; set while it exists.
extern krMainFrame* g_MainFrame;

// The main window and hub of the application shell. Its constructor is the program's whole
// start-up: the global model objects, the panes, the sockets and the worker threads are made
// in a fixed order, and only at its end is network input switched on. It owns the network
// services (sockets, receive and take-over threads, krNetworkServices), the universe clock,
// the preferences store, the pane manager, the panes, the 50 ms main timer
// (which drives everything that happens without a user command), the file history and the
// modeless-dialog handler. Closing it pauses the application, empties the show and stops and
// joins every worker thread before anything they use is freed.
//
// Parts of the program the window will own but that are not part of it yet are reached
// through stand-ins (krMainFrameStandIns.cpp), each named after what it stands for.
//
// Every step of start-up, pause, resume and shut-down, and of the timer's duties, is named to
// the shell step watcher (krShellSteps.h) as it is done.
//
// User-interface thread only; worker threads reach it only through posted events.
class krMainFrame : public wxFrame, public krPanelHost
{
public:
    // Window and event ids.
    enum
    {
        ID_ZYRNET_SOCKET = 6000,
        ID_FIRST_RECENT_FILE = 6027,
        ID_LAST_RECENT_FILE = 6036,
        ID_SAVE_AS_READ_ONLY = 6037,
        ID_MAIN_TIMER = 6056,
        ID_LOG = 6058,
        ID_HIGHLIGHT_QUESTION = 6099,
        ID_LAST_SHOW_OFFER = 6100,
        ID_RDM_LIST_QUESTION = 6101
    };

    // The ZYR-Net port value; its bytes exchanged it is UDP 6517 on the wire.
    static constexpr uint16_t kZyrnetPort = 29977;
    static constexpr int kMaxPoolObjects = 2147483647;
    static constexpr int kFileHistorySize = 10;
    // How long shut-down waits for each receive thread to end.
    static constexpr unsigned int kThreadStopTimeoutMs = 2000;
    // How long RDM traffic stays shown on the RDM tool after it was last seen.
    static constexpr int kRdmActivityShownMs = 2000;

    krMainFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_FRAME_STYLE | wxSUNKEN_BORDER);
    ~krMainFrame() override;
    krMainFrame(const krMainFrame&) = delete;
    krMainFrame& operator=(const krMainFrame&) = delete;

    // "Korvid v4 by ZYR lighting", then " - " and the show file's name without folder and
    // extension ("New File" when that is empty) for a non-empty path, then " [RDM Enabled]"
    // while RDM is on.
    static wxString MakeFrameTitle(const wxString& showPath, bool rdmEnabled);
    // Sets the title from the current show path and g_GlobalRDMEnabled.
    void SetFrameTitle();

    // Opens the show file at the path, replacing the show in memory, or starts a new, empty
    // show for an empty path. A file that cannot be opened leaves the show, its path and the
    // history as they were and tells the user why; false then.
    bool OpenFile(const wxString& path);
    // Removes and deletes every object of the show. Only while the application is paused.
    void ClearShow();
    // Writes the show to the path, asking for one when it has no name; with readOnly the file
    // is marked read-only. False when nothing was saved (cancelled, or the write failed, which
    // the user is told).
    bool SaveFile(const wxString& path, bool readOnly);
    // The show file's sections in their order, with their writers and loaders.
    krShowSections& GetShowSections() { return *m_showSections; }
    // Where the file commands ask for a show file's path; tests answer in its place.
    void SetShowFileChooser(std::unique_ptr<krShowFileChooser> chooser);
    // Partial node files (krMainFramePartialFiles.cpp). Writes the selected ZYR nodes and
    // switches into a file the user chooses; tells the user when none is selected or the file
    // cannot be written.
    void PartiallySave();
    // Merges the network items of a partial node file (or of a whole show file) into the show
    // while the application is paused; matching nodes are programmed. With an empty path the
    // user is asked to save changes, for the file and to confirm; a given path loads at once.
    // A file that cannot be read is reported.
    void PartiallyLoad(const wxString& path);

    // The file commands.
    void OnFileNew(wxCommandEvent& event);
    void OnFileOpen(wxCommandEvent& event);
    void OnFileOpenRecent(wxCommandEvent& event);
    void OnFileSave(wxCommandEvent& event);
    void OnFileSaveAs(wxCommandEvent& event);
    void OnFileSaveAsReadOnly(wxCommandEvent& event);

    // The commands of the menus and the tool bar. Each works with any event: lists and the
    // resource tree call some of them with an empty one.
    // The object-creation commands (krMainFrameObjectCommands.cpp).
    void OnAddPanel(wxCommandEvent& event);
    void OnAddTab(wxCommandEvent& event);
    void OnAddUniverse(wxCommandEvent& event);
    void OnAddFixture(wxCommandEvent& event);
    void OnAddNetworkItem(wxCommandEvent& event);
    void OnAddTool(wxCommandEvent& event);
    void OnAddVLAN(wxCommandEvent& event);
    void OnAddScene(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnRecordGroup(wxCommandEvent& event);
    void OnAutoGroup(wxCommandEvent& event);
    // The View, Layout and general commands (krMainFrameViewCommands.cpp).
    void OnPreferences(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnShowPropertyPanel(wxCommandEvent& event);
    void OnShowControlPanel(wxCommandEvent& event);
    void OnShowToolBar(wxCommandEvent& event);
    void OnShowLog(wxCommandEvent& event);
    void OnShowResourceTree(wxCommandEvent& event);
    void OnShowChatPanel(wxCommandEvent& event);
    void OnLoadDefaultLayout(wxCommandEvent& event);
    void OnSaveLayout(wxCommandEvent& event);
    void OnLoadLayout(wxCommandEvent& event);
    void OnUpdateLayout(wxCommandEvent& event);
    void OnOpenLibraryEditor(wxCommandEvent& event);
    void OnShowInfo(wxCommandEvent& event);
    void OnZoomFit(wxCommandEvent& event);
    void OnOpenFirmwareUpdate(wxCommandEvent& event);
    // The network, RDM and library commands (krMainFrameNetworkCommands.cpp).
    void OnUpdateModified(wxCommandEvent& event);
    void OnHighlightEnable(wxCommandEvent& event);
    void OnScanNetwork(wxCommandEvent& event);
    void OnGlobalRDMEnable(wxCommandEvent& event);
    void OnDiscovery(wxCommandEvent& event);
    void OnAdditionalDiscovery(wxCommandEvent& event);
    void OnMatchFixtures(wxCommandEvent& event);
    void OnManualMatchFixtures(wxCommandEvent& event);
    void OnDetectsACN(wxCommandEvent& event);
    void OnUpdateLibrary(wxCommandEvent& event);
    void OnImportGDTF(wxCommandEvent& event);
    void OnCheckFirmware(wxCommandEvent& event);
    // The node password command (krMainFramePasswordCommand.cpp).
    void SetPassword(wxCommandEvent& event);
    // The commands of the show's satellite files: print (krMainFramePrint.cpp), Synchronize
    // (krMainFrameSynchronize.cpp), section and patch import (krMainFrameImport.cpp), CSV export
    // and patch check (krMainFrameShowReports.cpp), zip bundles (krMainFrameZipBundles.cpp) and
    // partial node files (krMainFramePartialFiles.cpp).
    void OnFilePrint(wxCommandEvent& event);
    void OnDownloadFile(wxCommandEvent& event);
    void OnDownloadLibrary(wxCommandEvent& event);
    void OnImport(wxCommandEvent& event);
    void OnFileImport(wxCommandEvent& event);
    void OnFileExport(wxCommandEvent& event);
    void OnFilePublish(wxCommandEvent& event);
    void OnFileSavePart(wxCommandEvent& event);
    void OnFileLoadPart(wxCommandEvent& event);
    void OnCheckPatch(wxCommandEvent& event);
    // The file-sharing service the Synchronize commands use; until there is one they say they
    // are not available (krMainFrameSynchronize.cpp).
    void SetFileSharing(std::unique_ptr<krFileSharing> service);

    // The pane arrangement. Mode 1 at start-up, 0 when a show is opened or on the first tick
    // without a last show, -1 from the command: the default layout file where the rules allow
    // it, else the built-in arrangement.
    void LoadDefaultLayout(int mode);
    // Docks a new tab panel as a floating pane.
    void AddPanel(wxWindow* panel) override;
    // Re-applies the arrangement after panes were shown again.
    void UpdateFrameManager() override;
    // The tab panel of the pane "0", or null.
    krTabPanel* GetMainTabPanel();
    // The current show file's name without folder and extension.
    wxString GetShowName() const;
    // The summary of the show's objects: universes by type, network items, fixtures and their
    // channels (krShowSummary.h).
    wxString GetFileInfoString();

    // Declines a pending last-show offer (a file opened from the desktop comes first).
    void DismissLoadingLastShow();

    // Gives a new plan-view object its default plan position by kind, counting universes and
    // network items each in their own rows of ten, 50 units apart: universes from (50, 50),
    // network items (and derived kinds) from (50, -250); any other kind gets (0, 0).
    void SetObjectPosition(gxCanvasObjectWithProperties* object);
    // Places the new object, adds it to the selection and pushes it into the pool with
    // notification. A refused object is deleted; false then.
    bool PlaceSelectAndPool(std::unique_ptr<gxCanvasObjectWithProperties> object);

    // The main timer's tick: measures the time since the last tick on the monotonic clock and
    // hands it to HandleTick.
    void OnTimer(wxTimerEvent& event);
    // One tick with the elapsed milliseconds: the universes the receive threads asked for
    // since the last tick (made together), the per-tick work of the tool bar, the control
    // panel, every pool object and the sACN detection, then the once-a-second duty (polls,
    // tools, RDM display, modeless dialogs, network interfaces) when a second has gathered and
    // the five-second duty (ZYR-Net VLAN and universe lists, node port status, RDM matches)
    // when five seconds have.
    void HandleTick(int elapsedMs);
    // The tick's first duty: makes the universes of the held requests that the show lacks, as
    // one batch, and answers every request. Tests that stop the timer call it directly.
    void MakeRequestedUniverses();
    // Pause (true): g_ApplicationPaused, the main timer stops, every worker drops its input
    // (the receive threads also forget their universe tables), the universe clock and the
    // services idle and ZYR-Net input is blocked. Resume (false) undoes each, clearing no
    // table, and restarts the main timer at 50 ms. Not counted: one resume undoes any pauses.
    void PauseApplication(bool pause);

    // Parts of the once-a-second and five-second duties.
    // Shows RDM traffic on the RDM tool's label for 2 s after it was last reported.
    void HandleRDMActivity();
    // Collects at most one dismissed modeless dialog and acts on its answer.
    void HandleDialogs();
    // Refreshes the network interfaces and the broadcast list; on a change every network item
    // is told to redraw its status.
    void RefreshNetworkSettings();
    void UpdateRDMMatches();
    // Switches RDM for the whole network (off when on, on when off); with ask, switching on
    // offers to create an RDM device list when no tab shows one.
    void GlobalRDMEnable(bool ask);
    // Switches RDM off on every selected ZYR node.
    void DisableRDMCommunication();

    // Worker and socket events.
    void OnZYRNetSocket(wxCommandEvent& event);
    // A switch the ZYR-Net socket created from a poll reply takes its default plan position.
    void OnSwitchAdded(wxCommandEvent& event);
    // Holds the request of a receive thread for a universe until the next tick makes it with
    // the others asked for meanwhile; refused (and answered) while paused.
    void OnRequestUniverse(krRequestUniverseEvent& event);
    // Device discovery from an Art-Net poll reply, unless paused.
    void OnArtPollReply(krArtPollReplyEvent& event);
    void OnArtTodData(krArtNetPacketEvent& event);
    void OnArtRdm(krArtNetPacketEvent& event);
    // A console datagram to its MA-Net listener, unless paused.
    void OnMA2Packet(krMA2DeviceEvent& event);
    void OnMA3Packet(krMA3DeviceEvent& event);

    // Shut-down: asks "Save Changes?" while the show holds objects not saved as they are
    // (Cancel keeps the program running), stores "LastShow", pauses, empties the show and
    // stops every worker thread.
    void OnClose(wxCloseEvent& event);
    // The desktop session ends and nobody is there to answer a question: a show that holds
    // objects not saved as they are is written to a new recovery file in the program's state
    // folder, which becomes "LastShow" so that the next start offers it, and the window closes
    // without asking.
    // Only from the top of the event loop.
    void CloseForSessionEnd();
    void OnExit(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    // What the about box shows.
    static wxAboutDialogInfo GetAboutInfo();

    // State read by the other parts of the shell and by tests.
    const wxString& GetCurrentShowPath() const { return m_currentShowPath; }
    const wxString& GetLastShow() const { return m_lastShow; }
    wxAuiManager& GetPaneManager() override { return m_paneManager; }
    wxFileHistory& GetFileHistory() { return m_fileHistory; }
    gxDialogHandler& GetDialogHandler() { return m_dialogHandler; }
    wxTimer& GetMainTimer() { return m_mainTimer; }
    const krMainTick& GetTick() const { return m_tick; }
    krSettingsDialog* GetSettingsDialog() const { return m_settingsDialog; }
    // The tool pane; null before it is made.
    krToolBar* GetToolPane() const { return m_toolBar; }
    krSettingsStore* GetSettingsStore() const { return m_settingsStore.get(); }
    // The sACN universe detection; null until the network has started.
    krsACNDetection* GetAcnDetection() const { return m_acnDetection; }
    // The network services' sockets and threads; null where the services have none.
    krBaseSocket* GetZyrnetSocket() const;
    krArtNetSocket* GetArtNetSocket() const;
    krArtNetReceiveThread* GetArtNetReceiveThread() const;
    krShownetReceiveThread* GetShownetReceiveThread() const;
    // The sACN socket, made with the other sockets; null before.
    krAcnSocket* GetAcnSocket() const;
    krACNReceiveThread* GetAcnReceiveThread() const;
    krZYRNetTakeOverThread* GetTakeOverThread() const;
    const krNetworkServices* GetNetworkServices() const { return m_network.get(); }
    bool IsZyrnetInputBlocked() const;
    bool IsFirstTickPending() const { return m_firstTickPending; }
    bool IsNodeModified() const { return m_nodeModified; }
    int GetRdmActivityCountdown() const { return m_rdmActivityCountdown; }
    bool IsRdmActivityShown() const { return m_rdmActivityShown; }
    bool IsReadOnly() const { return m_readOnly; }
    bool IsClosing() const { return m_closing != 0; }
    // A modified ZYR node tells the window so during its HandleTimer.
    void SetNodeModified() { m_nodeModified = true; }

    // A pixel size times g_ContentScaleFactor, truncated.
    static wxSize ScaledSize(int width, int height);

private:
    friend class krMainFrameServices;

    // Start-up, in its order (krMainFrame.cpp).
    void PrepareApplication();
    void CreateStoreAndModel();
    void CreatePanes();
    void ArrangeWindow();
    void SetInterfaceFont();
    void CreateSockets();
    void CreateModel();
    // The object wizards and control-panel pages that the model and the panes reach through
    // their runners and makers.
    void InstallWizardsAndPanels();
    void CreatePropertyGrid();
    void SetPaneLook();
    void SetStartGeometry();
    // Opens the ZYR-Net socket; false, with the message to the user, when it cannot be.
    bool OpenZyrnetSocket();
    // What runs only when the ZYR-Net socket has opened.
    void StartNetwork();
    void OpenReceiveSockets();
    void StartWorkerThreads();
    void StartUniverseClock();

    // Timer duties, pause and events (krMainFrameTimer.cpp).
    // Tells the receive threads that their requests were made or refused, so that each
    // universe still missing may be asked for again.
    void AnswerUniverseRequests(const std::vector<krUniverseRequests::Key>& requests);
    void RunOneSecondDuty();
    void RunFiveSecondDuty();
    // The ZYR-Net socket's poll and its VLAN and universe lists.
    void SendZYRPoll();
    void SendVLANInfo();
    void SendUniverseInfo();
    // The nodes of g_NetworkItemList are asked for their port status.
    void RequestAllNodePortStatus();
    void ShowRdmState();
    void AskToCreateRdmDeviceList();
    void Pause();
    void Resume();
    void SetZyrnetInputBlocked(bool blocked);

    // The show (krMainFrameShow.cpp, krMainFrameFileCommands.cpp).
    // Empties the log, the undo steps, the placement counters and the tool bar's user-tool
    // records, and makes the path the reference for file references.
    void ForgetShowState(const wxString& path);
    // Reads the file's sections into the emptied show as one bulk change of the pool, showing
    // the loading dialog, and resumes the application.
    void LoadSections(gxXmlChildReader& file);
    // A new, empty show (keeping the layouts when the user says so); resumes the application.
    void StartNewShow();
    // The "Save file as" kind of question: true with the chosen path, ".krl" added, after the
    // user agreed to replace an existing file of that name.
    bool ChooseShowPath(const wxString& caption, const wxString& defaultFile, wxString* path);
    // The show as a document with its file references relative to path's folder; g_FileName
    // is left as it was.
    std::unique_ptr<wxXmlDocument> BuildShowFor(const wxString& path, bool readOnly);
    // Whether the show holds just what was last saved to, or opened from, the current show
    // path: then there is nothing to ask "Save Changes?" about. A new show, and one opened
    // from a recovery, hold what is not saved there.
    bool IsShowAsSaved();
    // "Save Changes?" with Yes, No and Cancel: true to go on (No, or Yes and the show saved).
    // A show just as it was saved goes on without the question.
    bool AskToSaveChanges(const wxString& caption);
    void SaveAsCommand(const wxString& defaultFile, bool readOnly);

    // Shut-down (krMainFrameClose.cpp).
    // Asks "Save Changes?" when the show holds objects that were not saved as they are; false
    // when the user cancelled.
    bool AskToSaveBeforeClosing();
    // Writes a show that holds objects not saved as they are to a recovery file and tells the
    // log where; returns the show to offer at the next start: that file, or the current show
    // path when the show is empty or saved, or the file could not be written.
    wxString KeepShowForRecovery();
    // Removes the other recoveries of the show in the state folder: the newest one is kept.
    void RemoveReplacedRecoveries(const wxString& kept);
    // From the end of the question on: nothing of it can be undone. lastShow is stored as
    // "LastShow".
    void ShutDownShowAndWorkers(const wxString& lastShow);
    // Tells every worker thread to stop and waits for each with a bound; idempotent.
    void StopWorkerThreads();
    void StopUniverseClock();
    void DetachObjectsFromObservers();

    // Private parts of the menu bar (krMainFrameMenu.cpp).
    // Builds the eight menus and installs the bar; the "Load Layout" submenu stays empty until
    // the layout menu keeper fills it.
    void CreateMenubar();
    // "Open Recent" with the file history from the store, less the entries whose files are
    // gone; disabled while the history is empty.
    void AppendRecentFiles(wxMenu* menu, const wxString& label);
    void RemoveMissingRecentFiles();
    // The item of the "Load Layout" submenu, and what keeps it listing the layouts (made with
    // the pool, gone before it).
    wxMenuItem* m_loadLayoutItem = nullptr;
    std::unique_ptr<krLayoutMenu> m_layoutMenu;

    // Private parts of the tool bar's use (krMainFrameToolBar.cpp).
    // The tool pane "ToolBar" with the eight fixed tools; the record of the RDM tool is kept.
    void CreateToolBar();
    // The rotating icons' step.
    void ToolBarTimer(int elapsedMs);
    // Tool 6023 "Program Network Items".
    void EnableProgramTool(bool enable);
    // The RDM tool's label ("Disable RDM" / "Enable RDM", its face grey when off) and tools
    // 6090 and 6091 enabled while RDM is on; the tool bar is marked for a rebuild.
    void ShowRdmStateOnTools(bool rdmEnabled);
    void SetRdmToolLabelColour(const wxColour& colour);
    void SetRdmToolActive(bool active);
    // The face of tool 6025 "Highlight"; the tool bar is marked for a rebuild.
    void SetHighlightToolColour(const wxColour& colour);
    void UpdateToolbar();
    void RefreshToolbar();
    // The tool bar forgets its user tools; it shows every fixed tool it hides.
    void ClearToolList();
    void ShowAllTools();
    krToolBar* m_toolBar = nullptr;
    // The record of tool 6024; null until the tool bar exists.
    krTool* m_RDMEnableTool = nullptr;

    // Private parts of the View, Layout and general commands (krMainFrameViewCommands.cpp).
    // Shows the hidden pane of the window again where its description places it, re-applying
    // the arrangement with the floating tab panels kept in place or plainly; false when the
    // window is null, has no pane or its pane is visible.
    bool ShowPane(wxWindow* window, bool withFloatingPanels);
    // Starts the device maker's application; when it is not installed a message with the
    // caption says so.
    void StartSiblingApplication(const wxString& bundleName, const wxString& caption);

    // Private parts of the network, RDM and library commands (krMainFrameNetworkCommands.cpp).
    // Highlight mode over the selected fixtures; the highlight tool turns orange, or grey
    // again when it goes off.
    void TurnHighlightOn();
    void TurnHighlightOff();
    // False, after telling the user "RDM Is disabled in the Preferences.", while RdmMode2 is 0.
    bool IsRdmAllowed();

    // Private parts of the node password command (krMainFramePasswordCommand.cpp).
    // Asks once for the old and the new password; false when the user cancelled or a text is
    // longer than a node takes, which the user is told.
    bool AskForPasswords(wxString* oldPassword, wxString* newPassword);

    // The pane arrangement (krMainFrameLayout.cpp).
    static constexpr wxWindowID kChatPaneId = 6059;
    // The built-in arrangement: the old tab panels destroyed, one new tab panel in the centre
    // and the window's own panes placed as the built-in perspective says.
    void LoadBuiltInArrangement();
    // Detaches the window's own panes and destroys every tab panel, floating ones with their
    // frames.
    void RemovePanes();
    void RemovePane(wxWindow* window);
    // The window's own panes in the order of the arrangement: resource tree, control panel,
    // property grid, tool bar, log, chat; null where one does not exist.
    std::vector<wxWindow*> OwnPanes();
    // The direct child, or child of a floating frame, with the window name; null when none.
    wxWindow* PaneWindowNamed(const wxString& name) const;
    // The first tick's default layout: as LoadDefaultLayout(0), except that an arrangement
    // still standing as start-up built it is not built once more.
    void LoadFirstTickLayout();
    // The arrangement as it stands: the panes' perspective and the tab panels with their tabs
    // as a layout describes them.
    wxString ArrangementText();
    // The arrangement text right after start-up built its arrangement; empty from the first
    // tick on.
    wxString m_startArrangement;
    // The panes made through the pane factory; null when it made none.
    wxWindow* m_resourceTree = nullptr;
    wxWindow* m_controlPanel = nullptr;
    wxWindow* m_chatPanel = nullptr;
    // Stands in the chat pane until the chat panel is built; null from then on.
    wxWindow* m_chatPlaceholder = nullptr;
    // The chat panel, built on the first show of its pane or for the first chat or call that
    // arrives, takes the placeholder's pane.
    void BuildChatPanel();
    // The window takes over the placeholder's pane, in its place among the panes and with its
    // description, and the placeholder goes.
    void ReplacePaneWindow(wxWindow* placeholder, wxWindow* window);

    // The sACN universe detection (krMainFrameAcnDetection.cpp).
    // The hidden detection dialog on the sACN socket.
    void CreateAcnDetection();
    // The scan's share of the main timer's tick.
    void AcnDetectionTimer(int elapsedMs);
    // Every sACN universe of the show joins its group on the current interfaces.
    void RejoinAcnMemberships();
    // A child window of the main window.
    krsACNDetection* m_acnDetection = nullptr;

    // The last-show offer (krMainFrameLastShow.cpp).
    // The first tick offers the last show, or applies the default layout.
    void OfferLastShow();
    // Acts on the collected answer of the offer and destroys it.
    void HandleLastShowAnswer(wxDialog* offer);
    // A declined offer of a recovery (a show file in the state folder) removes it, and the
    // next start offers nothing.
    void RemoveDeclinedRecovery(const wxString& path);

    // Stand-ins for parts of the program the window will own (krMainFrameStandIns.cpp).
    // Says once in the log that the command is not available in this version.
    void SayNotAvailable(const wxString& command);
    void CreateControlPanel();
    void CreateChatPanel();
    void CreateResourceTree();
    void StartWebServer();
    void StartPosiStageNet();
    void CreateFileSharing();
    void UpdateFixtureRdmMatches();
    void QRMatchControllerTimer();
    void AddRdmDeviceListTab();
    bool HasRDMDeviceList();
    void DisableNodeRdm(gxObjectWithProperties* object);
    void EnableNodeRdm(gxObjectWithProperties* item);
    void BlockPosiStageNet(bool block);
    void DetachResourceTree();
    // Unpacks a zip bundle and reports its faults; its show file is empty when it holds none.
    krZipBundle::Unpacked UnpackBundle(const wxString& path);
    // Points the fixture library at the libraries the bundle carries, once its show is taken.
    void UseBundleLibraries(const krZipBundle::Unpacked& bundle);
    void StopPosiStageNet();
    void DetachTabPanels();
    // The add items of the list tabs run the window's commands.
    void InstallListCommands();

    // The fixture library (krMainFrameFixtureLibrary.cpp): made after the preferences, with
    // the window's dialog handler; emptied of definitions when the show is cleared.
    void CreateFixtureLibrary();
    // The first tick offers to fetch the library when there is none, so that the question
    // comes with the window shown.
    void OfferFixtureLibrary();
    void ClearLibraryFixtures();
    void DeleteFixtureLibrary();

    wxAuiManager m_paneManager;
    wxString m_currentShowPath;
    // The content text (krShowSections::ContentText) of the show as it was last saved or
    // opened; empty for a new show and one opened from a recovery, until they are saved.
    std::string m_savedShow;
    // The recovery the show was opened from; the current show path is the file it was kept
    // for. Removed once the show is saved.
    wxString m_recoveryPath;
    wxString m_lastShow;
    std::unique_ptr<krShowSections> m_showSections;
    std::unique_ptr<krShowFileChooser> m_showFileChooser;
    std::unique_ptr<krFileSharing> m_fileSharing;
    std::unique_ptr<krFixtureLibrary> m_fixtureLibrary;
    // The commands said to be not available in this version.
    std::set<wxString> m_saidNotAvailable;
    krSettingsDialog* m_settingsDialog = nullptr;
    std::unique_ptr<krSettingsStore> m_settingsStore;
    wxFileHistory m_fileHistory{kFileHistorySize, ID_FIRST_RECENT_FILE};
    std::unique_ptr<krNetworkServices> m_network;
    std::unique_ptr<krUniverseTimer> m_universeClock;
    gxDialogHandler m_dialogHandler{nullptr};
    wxTimer m_mainTimer{this, ID_MAIN_TIMER};
    krMainTick m_tick;
    krUniverseRequests m_universeRequests;
    bool m_nodeModified = false;
    bool m_shownRdmState = false;
    int m_rdmActivityCountdown = 0;
    bool m_rdmActivityShown = false;
    // Placement counters of SetObjectPosition.
    int m_placedFixtures = 0;
    int m_placedUniverses = 0;
    int m_placedNetworkItems = 0;
    bool m_firstTickPending = true;
    bool m_readOnly = false;
    int m_closing = 0;
    bool m_sessionEnding = false;
    bool m_workersStopped = false;
    // Keeps the computer from sleeping while the program runs: a sleeping desk stops the
    // take-over output.
    std::unique_ptr<wxPowerResourceBlocker> m_sleepBlocker;

    // The model objects published as g_UndoController, g_Pool, g_UniverseList,
    // g_NetworkItemList and g_UpdatePropList.
    std::unique_ptr<gxUndoController> m_undoController;
    std::unique_ptr<gxPool> m_pool;
    std::unique_ptr<krSingleTypeList> m_universeList;
    std::unique_ptr<krSingleTypeList> m_networkItemList;
    std::unique_ptr<krUpdatePropList> m_updatePropList;
    // What universes and the preferences dialog ask of the window.
    std::unique_ptr<krMainFrameServices> m_services;

    wxDECLARE_EVENT_TABLE();
};
