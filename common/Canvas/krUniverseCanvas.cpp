/*
 * Monitors one universe in three modes, channels, fixtures or history, chosen with a row of
 * buttons drawn in the window itself. A 100 ms timer compares the universe with copies held here
 * and repaints when something differs, or on each tick in history mode. Mouse releases lead to
 * HandleButton, while zooming, resizing and loading a stored tab end in Resize, which recomputes
 * the scroll ranges. The universe and the node are observed through references, and their pointers
 * are cleared when a deletion event names them, so code here tests them for null before use.
 */
#include "krUniverseCanvas.h"

#include "CustomProperties/krBasePortProperty.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseSettings.h"
#include "KorvidObjects/krUniverseTimer.h"
#include "KorvidObjects/NetworkItems/krZYRSwitchQNUnits.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxEvents.h"
#include "TabPanel/krTabInfo.h"
#include "TabPanel/krTabPanel.h"

#include <wx/menu.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

#include <algorithm>

wxIMPLEMENT_CLASS(krUniverseCanvas, wxScrolledWindow);

// clang-format off
wxBEGIN_EVENT_TABLE(krUniverseCanvas, wxScrolledWindow)
    EVT_MOUSE_EVENTS(krUniverseCanvas::OnMouseEvent)
    EVT_PAINT(krUniverseCanvas::OnPaint)
    EVT_SIZE(krUniverseCanvas::OnResize)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_DELETED, krUniverseCanvas::OnObjectDeleted)
    EVT_COMMAND(wxID_ANY, gxEVT_UNIVERSE_CHANGED, krUniverseCanvas::OnUniverseChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_UNIVERSE_DATA_CHANGED, krUniverseCanvas::OnUniverseDataChanged)
    EVT_MENU(wxID_ANY, krUniverseCanvas::OnMenu)
    EVT_TIMER(krUniverseCanvas::kTimerId, krUniverseCanvas::OnTimer)
    EVT_SCROLLWIN(krUniverseCanvas::OnScroll)
    EVT_DPI_CHANGED(krUniverseCanvas::OnDpiChanged)
    EVT_SYS_COLOUR_CHANGED(krUniverseCanvas::OnSysColourChanged)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// One button of the row, with its width in pixels at scale 1. The shown flag is only the starting
// state; SetMode and ToggleActivity change it later.
struct ButtonSpec
{
    const char* text;
    int width;
    bool shown;
    // -1 text; 1 plus, 2 minus.
    int picture;
};

// The position in this table is the button's index everywhere, so the rows must keep the order of
// the button constants that SetMode and HandleButton use.
const ButtonSpec kButtonSpecs[krUniverseCanvas::kButtonCount] = {
    {"Mode", 100, true, -1},
    {"View", 80, true, -1},
    {"Source: -", 200, true, -1},
    {"", 16, false, 2},
    {"", 16, false, 1},
    {"Pause", 45, false, -1},
    {"Show Activity", 95, false, -1},
    {"Reset", 40, false, -1},
};

// What a text button needs besides its text: 3 pixels before it, where the button draws it,
// and room after it for the frame's pen.
constexpr int kButtonTextMargins = 8;

// Indexed by m_mode, so the order must follow the mode constants; the view texts are indexed by
// the view number in the same way.
const char* const kModeTexts[] = {"Mode: Channel", "Mode: Fixture", "Mode: History"};
const char* const kViewTexts[] = {"View: Dec", "View: Hex", "View: %"};

// Keeps a view number usable as an index into kViewTexts: 2 stays 2, while 3 or -1 becomes 0.
int HeldView(int view)
{
    return view >= 0 && view <= 2 ? view : 0;
}
} // namespace

// The order matters: the button font is set before CreateButtons, which measures texts in it, and
// the buttons exist before SetMode renames and hides some of them.
krUniverseCanvas::krUniverseCanvas(wxWindow* parent, int /*id*/, const wxString& name,
                                   krUniverse* universe)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL,
                       name),
      m_universe(universe),
      m_timer(this, kTimerId)
{
    if (m_universe)
        Observe(m_universe);
    // With this style the system does not erase the background, so the paint handler has to cover
    // the whole exposed area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Everything is placed from the scroll positions when painting; the window never moves
    // drawn pixels itself.
    EnableScrolling(false, false);
    // The buttons are sized from their texts in this font.
    m_buttons.SetColour(vuRorozer4AriveZavavu::GetForegroundColor());
    m_buttons.SetFont(vuRorozer4AriveZavavu::GetScaledFont(12));
    CreateButtons();
    SetMode(kChannelMode);
    SetBackgroundColour(*wxBLACK);
    if (m_universe)
    {
        m_historyLength = static_cast<int>(m_universe->GetMinimumLogTime());
        if (const krUniverseSender* sender = m_universe->GetHighestPrioritySender())
            m_chosenSender = sender->address;
        SetButtonText(kSourceButton, "Source: " + m_universe->GetName());
    }
    else
    {
        m_historyLength = g_LogTime;
    }
    m_historyLength = std::max(m_historyLength, static_cast<int>(kMinHistorySeconds));
    // The window is in milliseconds and the length in seconds, so the charts start out showing the
    // whole history, with nothing to scroll sideways.
    m_historyWindow = m_historyLength * 1000;
    m_timer.Start(100);
    m_valueFont = vuRorozer4AriveZavavu::GetScaledFont(12);
    m_valuePictures.SetFont(m_valueFont);
    // Made within a shown parent, the window is already on the display.
    OwnDisplayWindow();
}

// StopObserving leaves the pointers set, so the node can still be told here that its output is no
// longer viewed. After ClosingApplication both are null and neither step touches the objects.
krUniverseCanvas::~krUniverseCanvas()
{
    m_timer.Stop();
    StopObserving();
    if (m_nodeOutputView && m_node)
        m_node->ViewOutputStopped(m_absolutePort);
}

#ifdef __WXGTK3__
// The constructor's call to OwnDisplayWindow finds no GDK window when the widget is not yet
// realized. The base class has to run first here, so that the window exists by the time it is
// asked for.
void krUniverseCanvas::GTKHandleRealized()
{
    wxScrolledWindow::GTKHandleRealized();
    OwnDisplayWindow();
}
#endif

void krUniverseCanvas::OwnDisplayWindow()
{
#ifdef __WXGTK3__
    // A window of its own on the display server: repainting the monitor exposes only it.
    // Sharing its parent's, every repaint also painted the parent below it, which in the main
    // window is the frame with all its dock art.
    if (GdkWindow* window = GTKGetDrawingWindow())
        gdk_window_ensure_native(window);
#endif
}

void krUniverseCanvas::CreateButtons()
{
    const float scale = g_ContentScaleFactor;
    for (const ButtonSpec& spec : kButtonSpecs)
    {
        // The casts cut off fractions: at scale 1.5 the Pause button becomes 67 pixels wide, from
        // 67.5.
        const wxSize size(static_cast<int>(spec.width * scale), static_cast<int>(16 * scale));
        auto* button = new gxCanvasButton(size, wxEmptyString, spec.shown);
        button->SetPictureType(spec.picture);
        m_buttons.AddButton(button);
        if (spec.picture == -1)
            SetButtonText(static_cast<int>(m_buttons.GetButtons().size() - 1), spec.text);
    }
    m_buttons.SetContentScaleFactor(scale);
}

// Widens the button when its text needs more than the table's width, and returns it to that width
// for a shorter text. At scale 1.5 Pause is given 67 pixels; a text measuring 70 needs 70 + 12 =
// 82, so the button becomes 82 wide. The index must be valid for both kButtonSpecs and the button
// list.
void krUniverseCanvas::SetButtonText(int index, const wxString& text)
{
    m_buttons.SetButtonText(index, text);
    // A text button draws its text 3 pixels (times the scale) in from its left edge.
    const float scale = g_ContentScaleFactor;
    int textWidth = 0;
    int textHeight = 0;
    const wxFont& font = m_buttons.GetFont();
    GetTextExtent(text, &textWidth, &textHeight, nullptr, nullptr, &font);
    const int given = static_cast<int>(kButtonSpecs[index].width * scale);
    const int fitting = textWidth + static_cast<int>(kButtonTextMargins * scale);
    m_buttons.GetButtons()[static_cast<size_t>(index)]->SetWidth(std::max(given, fitting));
}

void krUniverseCanvas::Observe(krUniverse* universe)
{
    m_universe = universe;
    if (m_universe)
        m_universe->AddReference(this);
    if (m_node)
        m_node->AddReference(this);
}

void krUniverseCanvas::StopObserving()
{
    if (m_universe)
        m_universe->RemoveReference(this);
    if (m_node)
        m_node->RemoveReference(this);
}

// Brings length and window back into range. The length is raised first because it sets the
// window's upper bound: with 60 seconds the window may reach 60000 ms. std::clamp needs ordered
// bounds, so kMinWindowMs must not exceed kMinHistorySeconds * 1000.
void krUniverseCanvas::HoldHistoryRange()
{
    m_historyLength = std::max(m_historyLength, static_cast<int>(kMinHistorySeconds));
    m_historyWindow =
        std::clamp(m_historyWindow, static_cast<int>(kMinWindowMs), m_historyLength * 1000);
}

// An unknown mode falls back to the channel mode. Each mode keeps its own view, so the view
// button's text is renewed along with the mode's. Scroll ranges are left alone here; LoadTabInfo,
// for one, calls Resize afterwards.
void krUniverseCanvas::SetMode(int mode)
{
    m_mode = mode == kFixtureMode || mode == kHistoryMode ? mode : kChannelMode;
    SetButtonText(kModeButton, kModeTexts[m_mode]);
    SetButtonText(kViewButton, kViewTexts[HeldView(m_views[static_cast<size_t>(m_mode)])]);
    const bool history = m_mode == kHistoryMode;
    for (int button : {kZoomOutButton, kZoomInButton, kPauseButton})
        m_buttons.ShowButton(button, history);
    m_buttons.ShowButton(kActivityButton, !history);
    if (m_mode != kChannelMode)
        m_grid.Forget();
}

void krUniverseCanvas::Resize()
{
    // Setting scrollbars can send a size event, which would come back here through OnResize; the
    // flag stops that recursion, so every way out below must reset it.
    if (m_resizing || Columns() == 0)
        return;
    m_patched.clear();
    ++m_gridGeneration;
    m_resizing = true;
    const double s = Scale();
    const wxSize client = GetClientSize();
    if (m_mode == kChannelMode)
    {
        if (ChannelRows() < 1)
        {
            m_resizing = false;
            return;
        }
        CreatedPatchedFixturesList();
        MapChannelUsage();
        SetScrollbars(static_cast<int>(33 * s), static_cast<int>(59 * s), 0, kChannels, 0, 0);
    }
    else if (m_mode == kFixtureMode)
    {
        // The list has to be built before the virtual size is set, since the height counts its
        // entries: at scale 1, two fixtures give 20 + 2 * 72 = 164 pixels, and a widest row of 10
        // gives 330 across.
        const int widest = CreatedPatchedFixturesList();
        MapChannelUsage();
        SetVirtualSize(static_cast<int>(widest * 33 * s),
                       static_cast<int>(20 * s + static_cast<double>(m_patched.size()) * 72 * s));
        SetScrollRate(static_cast<int>(33 * s), static_cast<int>(72 * s));
    }
    else
    {
        // The virtual width grows as the window shrinks: 60 seconds of history with a 15000 ms
        // window give a factor of 4, so a client 800 pixels wide scrolls over 3200, set as 320
        // units of 10 pixels. The window must not be zero here.
        const int factor = m_historyLength * 1000 / m_historyWindow;
        const int virtualWidth = client.x * factor;
        SetScrollbars(10, kChartPitch, virtualWidth / 10, kChannels, 0, 0);
        UpdateHistoryOffset();
    }
    m_resizing = false;
    Refresh(false);
}

// Measures how far the view is from the right end of the charts, in pixels. With 3200 virtual and
// 800 visible pixels, a position of 40 units leaves 3200 - 800 - 400 = 2000, and 240 units leave
// 0. The 10 must match the scroll unit set in Resize.
void krUniverseCanvas::UpdateHistoryOffset()
{
    const int horizontal = GetViewStart().x;
    m_historyOffset = std::max(0, GetVirtualSize().x - GetClientSize().x - horizontal * 10);
}

void krUniverseCanvas::HandleButton(int index)
{
    switch (index)
    {
    case kModeButton:
    case kViewButton:
    case kSourceButton:
        PopUpButtonMenu(index);
        break;
    case kZoomOutButton:
    case kZoomInButton:
        Zoom(index == kZoomInButton);
        break;
    case kPauseButton:
        TogglePause();
        break;
    case kActivityButton:
        ToggleActivity();
        break;
    case kResetButton:
        if (m_universe)
            m_universe->ResetActivity();
        break;
    default:
        break;
    }
}

void krUniverseCanvas::PopUpButtonMenu(int index)
{
    // PopupMenu returns only after the menu is dismissed, so the local pointer keeps the menu
    // alive long enough. The choice itself arrives in OnMenu.
    std::unique_ptr<wxMenu> menu = CreateButtonMenu(index);
    if (menu)
        PopupMenu(menu.get(), m_buttons.GetButtonLocation(index) + wxPoint(8, 10));
}

// Halves or doubles the time window. Zooming in from below 2000 ms goes straight to the minimum;
// zooming out stops at the whole history, so 40000 ms of 60 seconds becomes 60000, not 80000.
void krUniverseCanvas::Zoom(bool in)
{
    if (in)
        m_historyWindow = m_historyWindow < 2000 ? kMinWindowMs : m_historyWindow / 2;
    else
        m_historyWindow = std::min(m_historyLength * 1000, m_historyWindow * 2);
    HoldHistoryRange();
    Resize();
}

// Pausing freezes a snapshot of the history together with the clock and the time of day it belongs
// to. Resuming is handled before the universe is tested, so a paused monitor can run again even
// after its universe is gone.
void krUniverseCanvas::TogglePause()
{
    if (m_paused)
    {
        m_paused = false;
        SetButtonText(kPauseButton, "Pause");
        m_pauseHistory = krUniverseHistorySnapshot();
        return;
    }
    if (!m_universe)
        return;
    {
        const krUniverseReceiver::View view = m_universe->ViewReceivedData();
        m_pauseHistory = view.TakeHistorySnapshot();
    }
    // Without the universe clock no frame was ever stamped: the frozen charts are empty.
    m_pauseClock = g_UniverseTimer ? krUniverseTimer::GetClockMs() : 0;
    m_pauseTime = wxDateTime::Now();
    m_paused = true;
    SetButtonText(kPauseButton, "Run");
}

void krUniverseCanvas::ToggleActivity()
{
    if (!m_universe)
        return;
    m_activityShown = !m_activityShown;
    // Activity is reset before it is enabled, so what is shown starts afresh each time. The Reset
    // button appears only together with it.
    if (m_activityShown)
        m_universe->ResetActivity();
    m_universe->SetActivityEnabled(m_activityShown);
    SetButtonText(kActivityButton, m_activityShown ? "Hide Activity" : "Show Activity");
    m_buttons.ShowButton(kResetButton, m_activityShown);
}

// Does nothing for an object that is not a krZYRNode. The remembered absolute port is the one the
// destructor reports to the node as no longer viewed.
void krUniverseCanvas::SetViewNodeOutput(gxObjectWithProperties* node, int absolutePort)
{
    auto* zyrNode = dynamic_cast<krZYRNode*>(node);
    if (!zyrNode)
        return;
    m_node = zyrNode;
    m_node->AddReference(this);
    m_nodeOutputView = true;
    m_absolutePort = absolutePort;
    const wxString source = "Source: " + m_node->NameProperty().GetValue();
    auto* units = dynamic_cast<krZYRSwitchQNUnits*>(m_node);
    if (units && units->GetSlaveCount() != 0)
    {
        const int slave = units->GetSlaveNrForAbsolutePort(absolutePort);
        const int port = units->GetSlavePortNrForAbsolutePort(absolutePort);
        // Ports of the slaves are numbered from 16 on, 16 to each slave: port 2 of slave 1 becomes
        // 2 + 16 + 16 = 34 and is labelled B-3. SwitchViewOutputToPort later passes this number to
        // GetPort.
        m_portNumber = port + 16 * slave + 16;
        SetButtonText(kSourceButton,
                      source + wxString::Format(", Port %c-%d", 'A' + slave, port + 1));
    }
    else
    {
        m_portNumber = absolutePort;
        SetButtonText(kSourceButton, source + wxString::Format(", Port %d", absolutePort + 1));
    }
}

void krUniverseCanvas::SwitchViewOutputToPort(int portNumber)
{
    if (!m_node)
        return;
    // The old port must be released before m_portNumber is overwritten, as that number is the only
    // way to find it.
    if (krBasePortProperty* old = m_node->GetPort(m_portNumber))
        old->SetViewingOutput(false);
    m_portNumber = portNumber;
    m_absolutePort = portNumber;
    const wxString source =
        m_node->NameProperty().GetValue() + wxString::Format(", Port %d", portNumber + 1);
    SetButtonText(kSourceButton, "Source: " + source);
    NameAfterSource(source);
    // When the node has no such port, the name and button text have already changed but the
    // universe observed so far stays.
    krBasePortProperty* port = m_node->GetPort(portNumber);
    if (!port)
        return;
    port->SetViewingOutput(true);
    if (m_universe)
        m_universe->RemoveReference(this);
    // The reference on the previous universe was dropped above, while the pointer still held it. A
    // port without a universe leaves null here, and OnTimer then does nothing.
    m_universe = port->GetViewOutputUniverse();
    if (m_universe)
        m_universe->AddReference(this);
}

void krUniverseCanvas::NameAfterSource(const wxString& source)
{
    const wxString name = "View " + source;
    // An unchanged name returns early, which spares the tab panel a renewal of its tab names.
    if (GetName() == name)
        return;
    SetName(name);
    if (auto* panel = dynamic_cast<krTabPanel*>(GetParent()))
        panel->SetTabNames();
}

void krUniverseCanvas::GetTabInfo(krTabInfo* info) const
{
    info->Type = GetClassInfo()->GetClassName();
    info->Name = GetName();
    if (m_universe)
    {
        info->Universe_ID = m_universe->GetIndex();
        info->Universe_Type = m_universe->GetType();
    }
    info->Zoom = static_cast<float>(m_historyWindow);
    // Two bits each for the channel view, the fixture view and the mode. Channel view 1, fixture
    // view 2 and history mode 2 pack to 1 + 8 + 32 = 41. LoadTabInfo must unpack the same layout.
    info->Options = m_views[kChannelMode] | m_views[kFixtureMode] << 2 | m_mode << 4;
}

void krUniverseCanvas::LoadTabInfo(krTabInfo* info)
{
    // A stored view or mode outside its range keeps what the monitor had.
    const int channelView = info->Options & 3;
    // Two bits can also hold 3, which is no view, hence the tests below. From 41 this yields 41 >>
    // 2 = 10, and 10 & 3 = 2.
    const int fixtureView = info->Options >> 2 & 3;
    if (channelView <= 2)
        m_views[kChannelMode] = channelView;
    if (fixtureView <= 2)
        m_views[kFixtureMode] = fixtureView;
    if (info->Zoom >= 1 && info->Zoom <= static_cast<float>(m_historyLength) * 1000)
        m_historyWindow = static_cast<int>(info->Zoom);
    const int mode = info->Options >> 4 & 3;
    // The views are restored first because SetMode writes the current one on its button.
    // HoldHistoryRange follows before Resize, which divides by the window; it also raises a stored
    // window that is below the minimum.
    SetMode(mode <= kHistoryMode ? mode : m_mode);
    HoldHistoryRange();
    Resize();
}

void krUniverseCanvas::ClosingApplication()
{
    // The node goes with the show without telling a monitor that no longer observes it.
    StopObserving();
    // With the pointers cleared, a later tick of the timer returns at once and the destructor does
    // not remove the references a second time.
    m_universe = nullptr;
    m_node = nullptr;
    m_patched.clear();
}

// Received values, taken-over values and activity are each compared with the copies from the last
// repaint. History mode repaints even without a difference, because its charts move on with time.
void krUniverseCanvas::OnTimer(wxTimerEvent& /*event*/)
{
    if (!m_universe)
        return;
    bool changed =
        m_universe->UniverseValuesChanged(m_receivedValues.data()) ||
        m_universe->UniverseValuesChanged(m_takeOverValues.data(), m_takeOverFlags.data());
    {
        const krUniverseReceiver::View view = m_universe->ViewReceivedData();
        if (!std::equal(m_activity.begin(), m_activity.end(), view.GetActivity()))
        {
            std::copy_n(view.GetActivity(), kChannels, m_activity.begin());
            changed = true;
        }
    }
    if (!changed && m_mode != kHistoryMode)
        return;
    RenewCopies();
    ++m_timerRepaints;
    Refresh(false);
}

// Needs a universe; OnTimer tests for it. These copies are what the next tick compares against, so
// they are renewed just before each repaint it asks for.
void krUniverseCanvas::RenewCopies()
{
    {
        const krUniverseReceiver::View view = m_universe->ViewReceivedData();
        std::copy_n(view.GetReceivedData(), kChannels, m_receivedValues.begin());
    }
    for (int channel = 0; channel < kChannels; ++channel)
    {
        // A negative value means the channel is not taken over. The flag tells that apart from a
        // channel held at zero: -1 gives flag 0 and value 0, while 0 gives flag 1 and value 0.
        const int value = m_universe->GetControlledChannel(channel);
        m_takeOverFlags[static_cast<size_t>(channel)] = value >= 0 ? 1 : 0;
        m_takeOverValues[static_cast<size_t>(channel)] = static_cast<uint8_t>(std::max(value, 0));
    }
}

void krUniverseCanvas::OnResize(wxSizeEvent& event)
{
    Resize();
    event.Skip();
}

// The state is 0 with the pointer outside, 1 inside, 2 with the left button down and 6 with the
// right. Leaving the window drops a press, and events are then ignored until the pointer enters
// again.
void krUniverseCanvas::OnMouseEvent(wxMouseEvent& event)
{
    if (event.Leaving())
    {
        m_mouseState = 0;
        return;
    }
    if (event.Entering())
    {
        m_mouseState = 1;
        Refresh(false);
        return;
    }
    if (m_mouseState == 0)
        return;
    if (event.LeftDown() || event.LeftDClick())
        m_mouseState = 2;
    else if (event.RightDown())
        m_mouseState = 6;
    else if (event.RightUp())
        m_mouseState = 1;
    else if (event.LeftUp())
    {
        event.Skip();
        event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
        const bool pressed = m_mouseState == 2;
        // The state is reset before the button acts, since a menu opened by HandleButton runs its
        // own event loop and mouse events may arrive meanwhile. The button acted on is the one
        // under the point of release.
        m_mouseState = 1;
        if (pressed)
            HandleButton(m_buttons.GetButtonAtPoint(event.GetPosition()));
    }
    else if (!event.Moving() && !event.Dragging())
        event.Skip();
    Refresh(false);
}

// The object is already going away, so its pointer is just dropped, without removing the
// reference. Both sides are compared as wxObject pointers, because a base part may lie at another
// address than the whole object.
void krUniverseCanvas::OnObjectDeleted(wxCommandEvent& event)
{
    const wxObject* gone = event.GetEventObject();
    if (m_universe && gone == static_cast<wxObject*>(m_universe))
        m_universe = nullptr;
    if (m_node && gone == static_cast<wxObject*>(m_node))
        m_node = nullptr;
}

void krUniverseCanvas::OnUniverseChanged(wxCommandEvent& /*event*/)
{
    Resize();
}

// Nothing is done here, as the timer finds changed values by itself.
void krUniverseCanvas::OnUniverseDataChanged(wxCommandEvent& /*event*/)
{
}

void krUniverseCanvas::OnMenu(wxCommandEvent& event)
{
    OnContextResult(event);
}

void krUniverseCanvas::OnScroll(wxScrollWinEvent& event)
{
    // The base handler moves the scroll position first; the offset is computed from the new one.
    // As the window moves no drawn pixels, all of it is repainted.
    HandleOnScroll(event);
    UpdateHistoryOffset();
    Refresh(false);
}

void krUniverseCanvas::OnDpiChanged(wxDPIChangedEvent& event)
{
    RenewValueFont();
    event.Skip();
}

void krUniverseCanvas::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    RenewValueFont();
    event.Skip();
}

// SetFont forgets the pictures only when the font differs, so Clear covers a change of looks that
// leaves the font equal. When SetFont has already emptied them, Clear does nothing more.
void krUniverseCanvas::RenewValueFont()
{
    m_valueFont = vuRorozer4AriveZavavu::GetScaledFont(12);
    m_valuePictures.SetFont(m_valueFont);
    m_valuePictures.Clear();
    ++m_gridGeneration;
    Refresh(false);
}
