/*
 * Builds the main window and starts the program's services in a fixed order. The constructor
 * prepares the globals, then makes the sockets, the object pool and its lists, then the panes and
 * the start arrangement, and starts the network only if the ZYR-Net socket opens. Later stages use
 * what earlier ones left in members and globals, as the property grid does with g_Pool and
 * g_UndoController, so the steps can't be swapped freely. Commands arrive through the event table,
 * and further events from the worker threads through the Bind calls in the constructor.
 */
#include "krMainFrame.h"

#include "KorvidObjects/krGlobals.h"
#include "krFileSharing.h"
#include "krLayoutMenu.h"
#include "krMainFrameServices.h"
#include "krRozivod4App.h"
#include "krShellSteps.h"
#include "krShowFile.h"
#include "Dialogs/krSoftpatchEditorMaker.h"
#include "Dialogs/krShowFileChooser.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "KorvidObjects/krSettings.h"
#include "Dialogs/krSettingsDialog.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "Dialogs/krSettingsStore.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/NetworkItems/krNodeModels.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseTimer.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Log/krLog.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "TabPanel/krTabInfo.h"
#include "Socket/krMANetSocket.h"
#include "Socket/krNetworkServices.h"
#include "Socket/krSocketEvents.h"
#include "Socket/krZyrnetSocket.h"

#include <wx/app.h>
#include <wx/aui/dockart.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>

#include <cstdio>

krMainFrame* g_MainFrame = nullptr;

namespace
{
// The cast drops the fraction: at a factor of 1.25, 15 pixels become 18, not 18.75 or 19.
int Scaled(int pixels)
{
    return static_cast<int>(static_cast<float>(pixels) * g_ContentScaleFactor);
}

// Holds the application's thread list while the workers are started, so that a worker ending
// at once waits in its exit until start-up is over. Nothing outside the application.
class ThreadListHold
{
public:
    // The cast gives null when the application is of another class or there is none; both the lock
    // and the unlock are then skipped.
    ThreadListHold() : m_app(dynamic_cast<krRozivod4App*>(wxTheApp))
    {
        if (m_app)
            m_app->LockThreadList();
    }
    ~ThreadListHold()
    {
        if (m_app)
            m_app->UnlockThreadList();
    }
    // A copy would unlock the list a second time when it is destroyed.
    ThreadListHold(const ThreadListHold&) = delete;
    ThreadListHold& operator=(const ThreadListHold&) = delete;

private:
    krRozivod4App* m_app;
};
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(krMainFrame, wxFrame)
    EVT_COMMAND(krMainFrame::ID_ZYRNET_SOCKET, krEVT_SOCKET_INPUT, krMainFrame::OnZYRNetSocket)
    EVT_COMMAND(krMainFrame::ID_ZYRNET_SOCKET, krEVT_SWITCH_ADDED, krMainFrame::OnSwitchAdded)
    EVT_CLOSE(krMainFrame::OnClose)
    EVT_MENU(wxID_NEW, krMainFrame::OnFileNew)
    EVT_MENU(wxID_OPEN, krMainFrame::OnFileOpen)
    EVT_MENU_RANGE(krMainFrame::ID_FIRST_RECENT_FILE, krMainFrame::ID_LAST_RECENT_FILE,
                   krMainFrame::OnFileOpenRecent)
    EVT_MENU(wxID_SAVE, krMainFrame::OnFileSave)
    EVT_MENU(wxID_SAVEAS, krMainFrame::OnFileSaveAs)
    EVT_MENU(krMainFrame::ID_SAVE_AS_READ_ONLY, krMainFrame::OnFileSaveAsReadOnly)
    EVT_MENU(6010, krMainFrame::OnAddPanel)
    EVT_MENU(6011, krMainFrame::OnAddTab)
    EVT_MENU(6049, krMainFrame::OnAddUniverse)
    EVT_MENU(6047, krMainFrame::OnAddFixture)
    EVT_MENU(6048, krMainFrame::OnAddNetworkItem)
    EVT_MENU(6050, krMainFrame::OnAddTool)
    EVT_BUTTON(6050, krMainFrame::OnAddTool)
    EVT_MENU(6051, krMainFrame::OnAddVLAN)
    EVT_MENU(6052, krMainFrame::OnAddScene)
    EVT_BUTTON(6052, krMainFrame::OnAddScene)
    EVT_MENU(6053, krMainFrame::OnRemove)
    EVT_MENU(6054, krMainFrame::OnRecordGroup)
    EVT_MENU(6055, krMainFrame::OnAutoGroup)
    EVT_MENU(wxID_PREFERENCES, krMainFrame::OnPreferences)
    EVT_MENU(6087, krMainFrame::OnUndo)
    EVT_MENU(6088, krMainFrame::OnRedo)
    EVT_MENU(6012, krMainFrame::OnShowPropertyPanel)
    EVT_MENU(6013, krMainFrame::OnShowControlPanel)
    EVT_MENU(6014, krMainFrame::OnShowToolBar)
    EVT_MENU(6061, krMainFrame::OnShowLog)
    EVT_MENU(6060, krMainFrame::OnShowResourceTree)
    EVT_MENU(6062, krMainFrame::OnShowChatPanel)
    EVT_MENU(6063, krMainFrame::OnLoadDefaultLayout)
    EVT_MENU(6064, krMainFrame::OnSaveLayout)
    EVT_MENU_RANGE(6065, 6074, krMainFrame::OnLoadLayout)
    EVT_MENU_RANGE(6075, 6084, krMainFrame::OnUpdateLayout)
    EVT_MENU(6016, krMainFrame::OnOpenLibraryEditor)
    EVT_MENU(6017, krMainFrame::OnShowInfo)
    EVT_MENU(wxID_ZOOM_FIT, krMainFrame::OnZoomFit)
    EVT_MENU(6015, krMainFrame::OnOpenFirmwareUpdate)
    EVT_MENU(6023, krMainFrame::OnUpdateModified)
    EVT_BUTTON(6023, krMainFrame::OnUpdateModified)
    EVT_MENU(6025, krMainFrame::OnHighlightEnable)
    EVT_BUTTON(6025, krMainFrame::OnHighlightEnable)
    EVT_MENU(6086, krMainFrame::OnScanNetwork)
    EVT_MENU(6089, krMainFrame::OnGlobalRDMEnable)
    EVT_BUTTON(6024, krMainFrame::OnGlobalRDMEnable)
    EVT_MENU(6090, krMainFrame::OnDiscovery)
    EVT_BUTTON(6090, krMainFrame::OnDiscovery)
    EVT_MENU(6091, krMainFrame::OnAdditionalDiscovery)
    EVT_BUTTON(6091, krMainFrame::OnAdditionalDiscovery)
    EVT_MENU(6092, krMainFrame::OnMatchFixtures)
    EVT_MENU(6093, krMainFrame::OnManualMatchFixtures)
    EVT_MENU(6020, krMainFrame::OnDetectsACN)
    EVT_BUTTON(6020, krMainFrame::OnDetectsACN)
    EVT_MENU(6021, krMainFrame::OnUpdateLibrary)
    EVT_MENU(6022, krMainFrame::OnImportGDTF)
    EVT_MENU(6019, krMainFrame::OnCheckFirmware)
    EVT_MENU(6085, krMainFrame::SetPassword)
    EVT_MENU(wxID_PRINT, krMainFrame::OnFilePrint)
    EVT_MENU(6038, krMainFrame::OnDownloadFile)
    EVT_MENU(6039, krMainFrame::OnDownloadLibrary)
    EVT_MENU(6046, krMainFrame::OnImport)
    EVT_MENU(6041, krMainFrame::OnFileImport)
    EVT_MENU(6040, krMainFrame::OnFileExport)
    EVT_MENU(6042, krMainFrame::OnFilePublish)
    EVT_MENU(6043, krMainFrame::OnFileSavePart)
    EVT_MENU(6044, krMainFrame::OnFileLoadPart)
    EVT_MENU(6018, krMainFrame::OnCheckPatch)
    EVT_MENU(wxID_EXIT, krMainFrame::OnExit)
    EVT_MENU(wxID_ABOUT, krMainFrame::OnAbout)
    EVT_TIMER(krMainFrame::ID_MAIN_TIMER, krMainFrame::OnTimer)
wxEND_EVENT_TABLE()
// clang-format on

krMainFrame::krMainFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& position, const wxSize& size, long style)
    : wxFrame(parent, id, title, position, size, style)
{
    krShellStep("1 frame");
    // The events the worker threads post, beside the event table.
    Bind(krEVT_REQUEST_UNIVERSE, &krMainFrame::OnRequestUniverse, this);
    Bind(krEVT_ARTPOLL_REPLY, &krMainFrame::OnArtPollReply, this);
    Bind(krEVT_ARTTOD_DATA, &krMainFrame::OnArtTodData, this);
    Bind(krEVT_ARTRDM, &krMainFrame::OnArtRdm, this);
    Bind(krEVT_MA2DEVICE, &krMainFrame::OnMA2Packet, this);
    Bind(krEVT_MA3DEVICE, &krMainFrame::OnMA3Packet, this);
    krShellStep("2 members");

    PrepareApplication();
    CreateStoreAndModel();
    CreatePanes();
    InstallListCommands();
    ArrangeWindow();
    // Without this socket the window stays open, but no receive socket is opened and no worker
    // thread or main timer is started.
    if (OpenZyrnetSocket())
        StartNetwork();
}

void krMainFrame::PrepareApplication()
{
    // System sleep stays blocked only as long as this object lives, hence a member and not a
    // local.
    m_sleepBlocker = std::make_unique<wxPowerResourceBlocker>(
        wxPOWER_RESOURCE_SYSTEM, "Korvid should not stop sending takeover packets");
    krShellStep("3 sleep blocker");

    // Set before SetInterfaceFont, whose font size goes through Scaled and so depends on the
    // factor.
    g_ContentScaleFactor = 1.0f;
    SetInterfaceFont();
    krShellStep("4 font");

    // Set again although they have initial values, so that a frame made later in the same process
    // does not inherit what an earlier one left.
    g_YesToAllActive = -1;
    g_ProgramNodePopupShown = false;
    g_HighlightOn = false;
    g_ApplicationPaused = false;
    g_GlobalRDMEnabled = false;
    g_ResetRDMTimer = false;
    g_NewRDMDevicesDetected = false;
    // Stays null until StartUniverseClock has a running clock.
    g_UniverseTimer = nullptr;
    // From here on krSetObjectPosition reaches this frame, although most of its members are not
    // made yet.
    g_MainFrame = this;
    krSetPanelHost(this);
    g_TabInfo.Dragging = false;
    krShellStep("5 globals");

    wxTheApp->SetVendorName("ZYR lighting");
    SetIcon(wxIcon(vuRorozer4AriveZavavu::GetIcon()));
    krShellStep("6 vendor and icon");

    // The member owns the list and the global only borrows it. The undo controller, the pool and
    // the two type lists are shared in the same way, so the globals are valid only while the frame
    // holds the objects.
    m_updatePropList = std::make_unique<krUpdatePropList>();
    g_UpdatePropList = m_updatePropList.get();
    g_LastUniverseColorIndex = 0;
    krShellStep("7 update list");
}

void krMainFrame::CreateStoreAndModel()
{
    // What arrives on the sockets can create node models from here on.
    krRegisterNodeModels();
    CreateSockets();
    krShellStep("8 sockets");

    m_settingsStore = std::make_unique<krSettingsStore>();
    krShellStep("9 preferences store");
    m_showSections = std::make_unique<krShowSections>();
    krSetStandardShowSections(*m_showSections);
    m_showFileChooser = std::make_unique<krShowFileChooser>();

    // The path is cleared before the title is made, so that the title names no show.
    m_currentShowPath.clear();
    SetFrameTitle();
    krShellStep("10 title");

    // Has to exist before CreatePropertyGrid, which hands g_UndoController to the grid.
    m_undoController = std::make_unique<gxUndoController>();
    g_UndoController = m_undoController.get();
    krShellStep("11 undo controller");

    // The menu bar comes before the model because CreateModel dereferences m_loadLayoutItem, an
    // item of this menu bar.
    CreateMenubar();
    krShellStep("12 menu bar");

    CreateModel();
    m_services = std::make_unique<krMainFrameServices>(*this);
    krShellStep("13 pool and type lists");
}

void krMainFrame::CreatePanes()
{
    CreatePropertyGrid();
    krShellStep("14 property grid");

    m_paneManager.SetManagedWindow(this);
    // The new flags are added to those already set, so the docking library's defaults stay in
    // force.
    m_paneManager.SetFlags(m_paneManager.GetFlags() | wxAUI_MGR_ALLOW_ACTIVE_PANE |
                           wxAUI_MGR_TRANSPARENT_DRAG);
    krShellStep("15 pane manager");

    // The frame is the log's parent and destroys it. From here on krLogLine reaches the pane as
    // well as the observer.
    g_Log = new krLog(this, ID_LOG, "Log");
    krShellStep("16 log");

    // Reads every setting into its global: from here on the settings hold their values.
    m_settingsDialog = new krSettingsDialog(this, _("Preferences"), m_settingsStore.get());
    krShellStep("17 preferences dialog");

    CreateFixtureLibrary();
    krShellStep("18 fixture library");
    CreateControlPanel();
    krShellStep("19 control panel");
    CreateToolBar();
    krShellStep("20 tool bar");
    CreateChatPanel();
    krShellStep("21 chat panel");
    CreateResourceTree();
    krShellStep("22 resource tree");
}

void krMainFrame::ArrangeWindow()
{
    m_settingsDialog->RefreshNetworkSettings();
    krShellStep("23 network settings");

    vuRorozer4AriveZavavu::SetBackgroundColor(this);
    vuRorozer4AriveZavavu::SetForegroundColor(this);
    krShellStep("24 colours");

    // The art provider's new colours and metrics need a layout pass to show, so Update comes after
    // them.
    SetPaneLook();
    m_paneManager.Update();
    krShellStep("25 pane look");

    SetStartGeometry();
    krShellStep("26 geometry");

    // Both switches are settings that the preferences dialog read in CreatePanes; tested earlier,
    // they would not yet hold the user's choice.
    if (g_WebServerEnable)
        StartWebServer();
    if (g_PSNViewerEnable)
        StartPosiStageNet();
    krShellStep("27 web server and PosiStageNet");

    LoadDefaultLayout(1);
    // Taken directly after the default layout is loaded, so the text describes the arrangement
    // before the user changes it.
    m_startArrangement = ArrangementText();
    krShellStep("28 default layout");

    m_lastShow = m_settingsStore->ReadLastShow();
    krShellStep("29 last show");
}

// The show's part is its file name without folder and extension: for /shows/Tour.krl with RDM on,
// the base title is followed by " - Tour" and then " [RDM Enabled]". With an empty path the show's
// part is left out.
wxString krMainFrame::MakeFrameTitle(const wxString& showPath, bool rdmEnabled)
{
    wxString title = "Korvid v4";
    title += " by ZYR lighting";
    if (!showPath.empty())
    {
        // A path that names only a folder, such as /shows/, has no base name and is shown as "New
        // File".
        const wxString name = wxFileName(showPath).GetName();
        title += " - " + (name.empty() ? wxString("New File") : name);
    }
    if (rdmEnabled)
        title += _(" [RDM Enabled]");
    return title;
}

// The title does not follow its sources by itself: this has to be called after m_currentShowPath
// or g_GlobalRDMEnabled changes.
void krMainFrame::SetFrameTitle()
{
    SetTitle(MakeFrameTitle(m_currentShowPath, g_GlobalRDMEnabled));
}

wxSize krMainFrame::ScaledSize(int width, int height)
{
    return wxSize(Scaled(width), Scaled(height));
}

// Gives a new object a place on a grid of its kind, ten to a row and 50 units apart. Each kind has
// its own counter, which only goes up here, so places of removed objects are not filled again by
// this method.
void krMainFrame::SetObjectPosition(gxCanvasObjectWithProperties* object)
{
    if (!object)
        return;
    const wxString className = object->GetClassInfo()->GetClassName();
    int* counter = nullptr;
    wxRealPoint start;
    // Fixtures and universes are matched by their exact class name, so a derived class would not
    // count; network items are matched by cast, which takes in their derived classes.
    if (className == "krFixture")
    {
        counter = &m_placedFixtures;
        // Fixtures take the columns from x -500 to -50, universes and network items those from 50
        // to 500, so fixtures don't land on the other two.
        start = wxRealPoint(-500, -250);
    }
    else if (className == "krUniverse")
    {
        counter = &m_placedUniverses;
        start = wxRealPoint(50, 50);
    }
    else if (dynamic_cast<krNetworkItem*>(object))
    {
        counter = &m_placedNetworkItems;
        start = wxRealPoint(50, -250);
    }

    wxRealPoint position;
    // An object of another kind has no counter and goes to 0, 0.
    if (counter)
    {
        // The 24th fixture has n = 23, which is column 3 of row 2: x = -500 + 150 = -350 and y =
        // -250 + 100 = -150.
        const int n = (*counter)++;
        position = start + wxRealPoint((n % 10) * 50, (n / 10) * 50);
    }
    // Index 0 of the position property is x, index 1 is y.
    object->GetPositionProperty()->SetValue(static_cast<float>(position.x), 0);
    object->GetPositionProperty()->SetValue(static_cast<float>(position.y), 1);
}

void krMainFrame::SetInterfaceFont()
{
    const wxFont font = vuRorozer4AriveZavavu::GetScaledFont(Scaled(12));
    // Without a usable font the frame keeps the toolkit's own.
    if (!font.IsOk())
        return;
    // The converted strings are temporaries that live until the end of this statement, so their
    // pointers must not be kept beyond the call.
    std::printf("%s\n%s\n", static_cast<const char*>(font.GetFaceName().utf8_str()),
                static_cast<const char*>(font.GetFamilyString().utf8_str()));
    // SetFont also returns false when the frame already has this font, so the message does not
    // always mean a failure.
    if (!SetFont(font))
        std::fputs("Font not set..\n", stdout);
    std::fflush(stdout);
}

void krMainFrame::CreateSockets()
{
    // The ID is the one the event table names for OnZYRNetSocket and OnSwitchAdded, so the two
    // have to change together.
    m_network = std::make_unique<krNetworkServices>(this, ID_ZYRNET_SOCKET);
    // The sACN socket opens itself as it is made; a failure is only printed.
    m_network->OpenAcnSocket();
}

void krMainFrame::CreateModel()
{
    m_pool = std::make_unique<gxPool>(kMaxPoolObjects);
    // Set before the lists below are made, since they are given the pool through this global.
    g_Pool = m_pool.get();
    // The menu registers with the pool here and takes itself out in its destructor, so it has to
    // be destroyed before the pool.
    m_layoutMenu = std::make_unique<krLayoutMenu>(*this, *m_pool, *m_loadLayoutItem);
    krSetSoftpatchEditorMaker(krMakeSoftpatchDialog);
    InstallWizardsAndPanels();
    m_universeList = std::make_unique<krSingleTypeList>("Universe", g_Pool);
    g_UniverseList = m_universeList.get();
    m_networkItemList = std::make_unique<krSingleTypeList>("Network Item", g_Pool);
    g_NetworkItemList = m_networkItemList.get();
}

void krMainFrame::CreatePropertyGrid()
{
    const wxColour background = vuRorozer4AriveZavavu::GetBackgroundColor();
    // The frame, as parent, destroys the grid; g_PropertyGrid only borrows it. The pool and the
    // undo controller must already exist, as both are passed on from their globals.
    auto* grid = new krPropertyGridWithPool(this, g_Pool);
    grid->SetWindowStyle(wxBORDER_NONE);
    grid->SetName("PropertyGrid");
    grid->SetCaptionTextColour(*wxWHITE);
    grid->SetCaptionBackgroundColour(background);
    grid->SetCellBackgroundColour(vuRorozer4AriveZavavu::GetZYRColor());
    grid->SetCellTextColour(*wxWHITE);
    grid->SetEmptySpaceColour(background);
    grid->SetMarginColour(background);
    grid->SetLineColour(background);
    grid->SetCellDisabledTextColour(vuRorozer4AriveZavavu::GetForegroundColor());
    grid->SetForegroundColour(*wxWHITE);
    grid->SetUpdateOnlyWhenShown(true);
    grid->SetUndoController(g_UndoController);
    grid->SetFont(vuRorozer4AriveZavavu::GetScaledFont(Scaled(11)));
    g_PropertyGrid = grid;
}

// Active and inactive captions get the same colours, and each gradient ends in the colour it
// starts with, so the captions are drawn flat and alike.
void krMainFrame::SetPaneLook()
{
    const wxColour zyr = vuRorozer4AriveZavavu::GetZYRColor();
    const wxColour grey = vuRorozer4AriveZavavu::GetForegroundColor();
    const wxColour border(50, 50, 50);
    const bool dark = wxSystemSettings::GetAppearance().IsDark();
    wxAuiDockArt* art = m_paneManager.GetArtProvider();
    art->SetColour(wxAUI_DOCKART_SASH_COLOUR, grey);
    art->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR, zyr);
    art->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR, zyr);
    art->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR, *wxWHITE);
    art->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, zyr);
    art->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_GRADIENT_COLOUR, zyr);
    art->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR, *wxWHITE);
    art->SetColour(wxAUI_DOCKART_BORDER_COLOUR, border);
    // Under a dark system appearance the area behind the panes is black; otherwise it takes the
    // border's grey, and the borders blend into it.
    art->SetColour(wxAUI_DOCKART_BACKGROUND_COLOUR, dark ? *wxBLACK : border);
    art->SetColour(wxAUI_DOCKART_GRIPPER_COLOUR, grey);
    art->SetFont(wxAUI_DOCKART_CAPTION_FONT, vuRorozer4AriveZavavu::GetScaledFont(Scaled(15)));
    // The bar's height and its font both go through Scaled, so the text keeps fitting when the
    // factor changes.
    art->SetMetric(wxAUI_DOCKART_CAPTION_SIZE, Scaled(30));
}

void krMainFrame::SetStartGeometry()
{
    SetSize(ScaledSize(1200, 700));
    // The same size, set once more as a client size: that turns off the toolkit's deferred
    // first show, which under a window manager lays the window out at a width of 2 pixels
    // before the frame's real size arrives, the menu bar squeezed into them (a Gtk-CRITICAL).
    SetClientSize(GetClientSize());
    SetMinSize(ScaledSize(800, 350));
    // The size and centred position are what the window returns to when the user restores it from
    // its maximized state.
    Centre(wxBOTH);
    Maximize();
}

// The message box is modal, so on failure the constructor waits here until the user closes it; the
// false result then keeps StartNetwork from running.
bool krMainFrame::OpenZyrnetSocket()
{
    const bool open = m_network->OpenZyrnetSocket(kZyrnetPort);
    if (!open)
        wxMessageBox(_("Error initializing ZYR-Net socket.\nThere might be another Korvid "
                       "application running.\nAnother solution might be to switch of your "
                       "Firewall and restart your computer."),
                     _("Message"), wxOK | wxCENTRE);
    krShellStep("30 ZYR-Net socket");
    return open;
}

void krMainFrame::StartNetwork()
{
    // The sockets are opened before StartWorkerThreads, whose receive threads read from them.
    OpenReceiveSockets();
    {
        // The inner block ends the hold at its closing brace, so the list is free again before the
        // last step is noted.
        ThreadListHold hold;
        StartWorkerThreads();
        krShellStep("31.4 threads");

        CreateFileSharing();
        krShellStep("31.5 file sharing");
        CreateAcnDetection();
        krShellStep("31.6 sACN detection");

        // Started after the sACN detection is made, since the timer's tick drives its scan. Timer
        // events wait for the event loop, so m_tick is restarted before OnTimer first runs.
        m_mainTimer.Start(krMainTick::kIntervalMs);
        m_tick.Restart(krMainTick::Clock::now());
        krShellStep("31.7 main timer");

        // Input is let through last, so that its handlers find the threads, file sharing and sACN
        // detection in place.
        SetZyrnetInputBlocked(false);
        krShellStep("31.8 ZYR-Net input");
    }
    krShellStep("31.9 thread list released");
}

// A socket that fails to open costs the user a message, and start-up goes on with the next one.
void krMainFrame::OpenReceiveSockets()
{
    if (!m_network->OpenArtNetSocket())
        wxMessageBox(_("Error initializing Art-Net socket"), _("Message"), wxOK | wxCENTRE);
    krShellStep("31.1 Art-Net socket");
    if (!m_network->OpenShownetSocket())
        wxMessageBox(_("Error initializing Shownet socket"), _("Message"), wxOK | wxCENTRE);
    krShellStep("31.2 ShowNet socket");
    krShellStep("31.3 companion-link socket");
}

void krMainFrame::StartWorkerThreads()
{
    // The clock comes first, so g_UniverseTimer has its final value before the receive threads
    // begin.
    StartUniverseClock();
    m_network->StartArtNetReceiveThread();
    m_network->StartAcnReceiveThread();
    m_network->StartShownetReceiveThread();
    // The thread gets a plain pointer to the list, which the frame still owns, so the list must
    // outlive the thread.
    m_network->StartTakeOverThread(m_networkItemList.get());
    if (g_MA2NetViewerEnable)
        m_network->StartMA2Listener();
    if (g_MA3NetViewerEnable)
        m_network->StartMA3Listener();
}

void krMainFrame::StartUniverseClock()
{
    m_universeClock = std::make_unique<krUniverseTimer>();
    // The global is set only for a clock that runs. If Start fails, the object is destroyed and
    // g_UniverseTimer stays null, so code that uses it has to allow for null.
    if (m_universeClock->Start())
        g_UniverseTimer = m_universeClock.get();
    else
        m_universeClock.reset();
}
