#pragma once

#include "Canvas/gxCanvasButtonHandler.h"
#include "Canvas/krChannelGridPicture.h"
#include "Canvas/krTextPictures.h"
#include "KorvidObjects/krUniverseHistoryWalk.h"

#include <wx/datetime.h>
#include <wx/graphics.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class gxObjectWithProperties;
class krFixturePatch;
class krUniverse;
class krZYRNode;
class wxGraphicsContext;
struct krTabInfo;

// Draws one channel value as text at the context's origin.
class krUniverseCanvasHelper
{
public:
    // View 0 decimal, 1 upper-case hexadecimal, 2 percent of 255; a 0 is left out unless
    // drawZero. Centred puts the text's middle on the origin.
    static void DrawTextValue(wxGraphicsContext* gc, int value, int view, bool centred,
                              double angle, bool drawZero);
    static wxString ValueText(int value, int view);
};

// The live view of one universe: its 512 channels (Channel mode), the fixture patch parts on
// it (Fixture mode) or each channel's level over time (History mode), with a row of drawn
// buttons across the top. A node-output view shows what one port of a ZYR node outputs.
//
// It reads the received data, the senders, the activity meters and the history under the
// universe's receive guard, briefly, and copies the take-over state at its 100 ms tick; the
// chosen sender is kept by its address and looked up under the guard, since the universe frees
// a record whose sender stops. User-interface thread only.
class krUniverseCanvas : public wxScrolledWindow
{
    wxDECLARE_CLASS(krUniverseCanvas);

public:
    static constexpr int kChannels = 512;
    static constexpr int kTimerId = 6000;
    // Menu command ids.
    enum : int
    {
        kModeChannel = 6001,
        kModeFixture = 6002,
        kModeHistory = 6003,
        kViewDecimal = 6004,
        kViewHex = 6005,
        kViewPercent = 6006,
        kFirstSource = 6008,
        kFirstPort = 6012,
    };
    enum Mode : int
    {
        kChannelMode = 0,
        kFixtureMode = 1,
        kHistoryMode = 2,
    };
    enum Button : int
    {
        kModeButton,
        kViewButton,
        kSourceButton,
        kZoomOutButton,
        kZoomInButton,
        kPauseButton,
        kActivityButton,
        kResetButton,
        kButtonCount,
    };
    // The history window and length are held to these, so the charts never divide by 0.
    static constexpr int kMinWindowMs = 1000;
    static constexpr int kMinHistorySeconds = 10;
    static constexpr int kChartPitch = 118;
    static constexpr int kChartHeight = 109;

    // One listed fixture patch part, as it stood when the list was made: painting never reads
    // the fixture itself, which may go before the next resize.
    struct PatchedPart
    {
        gxObjectWithProperties* fixture;
        int part;
        int address;
        int count;
        // "%d Name, part".
        wxString header;
    };

    // A value text of a channel cell as the last paint of the grid or the fixture rows drew it:
    // its top-left corner, white (a take-over value) or in the foreground colour.
    struct DrawnText
    {
        double x;
        double y;
        wxString text;
        bool white;
    };

    // The id is not used. universe may be null.
    krUniverseCanvas(wxWindow* parent, int id, const wxString& name, krUniverse* universe);
    ~krUniverseCanvas() override;

    void SetMode(int mode);
    void Resize();
    // The action of canvas button index; nothing outside 0 .. 7.
    void HandleButton(int index);
    void SwitchViewOutputToPort(int portNumber);
    // Makes this the output view of the node's port (its absolute number); nothing for a node
    // that is no ZYR node.
    void SetViewNodeOutput(gxObjectWithProperties* node, int absolutePort);
    void GetTabInfo(krTabInfo* info) const;
    void LoadTabInfo(krTabInfo* info);
    // Forgets the universe, the node and the patched parts.
    void ClosingApplication();

    // The menu a button opens, as it would open now; null for buttons without one.
    std::unique_ptr<wxMenu> CreateButtonMenu(int index);
    void OnContextResult(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    // Paints the whole monitor on the context as a paint event would.
    void Paint(wxGraphicsContext* gc);

    // Drawing (krUniverseCanvasDrawing.cpp).
    void RePaintChannels(wxGraphicsContext* gc);
    void RePaintFixtures(wxGraphicsContext* gc);
    void RePaintHistory(wxGraphicsContext* gc);
    void DrawChannel(wxGraphicsContext* gc, const wxPoint& origin, int channel, int height);
    void GroupFixture(wxGraphicsContext* gc, const PatchedPart& entry);
    void GroupChannels(wxGraphicsContext* gc, int firstRow, int firstColumn, int lastRow,
                       int lastColumn);
    void DrawChannelHistory(wxGraphicsContext* gc, const wxRect& rect, int channel,
                            const wxDateTime& now);
    void DrawChannelHistoryBackGround(wxGraphicsContext* gc, const wxRect& rect,
                                      const wxDateTime& now);
    int CreatedPatchedFixturesList();
    void MapChannelUsage();

    krUniverse* GetUniverse() const { return m_universe; }
    int GetMode() const { return m_mode; }
    int GetView(int mode) const { return m_views[static_cast<size_t>(mode)]; }
    bool IsActivityShown() const { return m_activityShown; }
    bool IsPaused() const { return m_paused; }
    int GetHistoryWindow() const { return m_historyWindow; }
    int GetHistoryLength() const { return m_historyLength; }
    int GetHistoryOffset() const { return m_historyOffset; }
    // The chosen sender's address; 0 for the highest-priority sender.
    unsigned int GetChosenSender() const { return m_chosenSender; }
    bool IsNodeOutputView() const { return m_nodeOutputView; }
    krZYRNode* GetNode() const { return m_node; }
    int GetPortNumber() const { return m_portNumber; }
    const gxCanvasButtonHandler& GetButtons() const { return m_buttons; }
    const std::vector<PatchedPart>& GetPatchedParts() const { return m_patched; }
    int GetChannelUsage(int channel) const { return m_usage[static_cast<size_t>(channel - 1)]; }
    const wxFont& GetValueFont() const { return m_valueFont; }
    // The pictures the cells' value texts are drawn from.
    const krTextPictures& GetValuePictures() const { return m_valuePictures; }
    const std::vector<DrawnText>& GetDrawnTexts() const { return m_drawnTexts; }
    // The received values as the last tick copied them.
    const std::array<uint8_t, kChannels>& GetReceivedValues() const { return m_receivedValues; }
    // How many repaints the timer asked for.
    unsigned long GetTimerRepaints() const { return m_timerRepaints; }

protected:
#ifdef __WXGTK3__
    void GTKHandleRealized() override;
#endif

private:
    // What one paint draws of the received data, copied under the receive guard.
    struct ReceivedCopy
    {
        bool hasSender = false;
        std::array<uint8_t, kChannels> senderValues{};
        std::array<uint8_t, kChannels> activity{};
        // The history's length and how far back it is whole; kept from the pause on.
        unsigned int historySeconds = 0;
        uint32_t historyReachMs = 0;
    };
    // One point of a History chart: x (0 or negative) and the level.
    struct ChartPoint
    {
        double x;
        int value;
    };

    void OwnDisplayWindow();
    void CreateButtons();
    // The text of a text button, which widens the button beyond its given width when the text
    // needs more room in the buttons' font.
    void SetButtonText(int index, const wxString& text);
    void Observe(krUniverse* universe);
    void StopObserving();
    void HoldHistoryRange();
    void RenewCopies();

    void OnPaint(wxPaintEvent& event);
    void OnResize(wxSizeEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void OnObjectDeleted(wxCommandEvent& event);
    void OnUniverseChanged(wxCommandEvent& event);
    void OnUniverseDataChanged(wxCommandEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    // The display's scale or the desktop's looks changed: the value font and its pictures are
    // made anew.
    void OnDpiChanged(wxDPIChangedEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);
    void RenewValueFont();
    void PopUpButtonMenu(int index);

    // Menus (krUniverseCanvasMenus.cpp).
    void AppendSourceItems(wxMenu& menu);
    void AppendNodeOutputItems(wxMenu& menu);
    void ChooseSource(int id);
    void ShowSource(krUniverse* universe, unsigned int sender);
    void SetSourceText();
    // The window's name and so its tab's caption: "View " and what the monitor shows now.
    void NameAfterSource(const wxString& source);
    void TogglePause();
    void ToggleActivity();
    void Zoom(bool in);

    // Drawing helpers (krUniverseCanvasDrawing.cpp).
    int Columns() const;
    int ChannelRows() const;
    double Scale() const;
    void CopyReceived();
    // Over the History charts: that the history reaches back less far than its length.
    void DrawShortHistoryNotice(wxGraphicsContext* gc) const;
    void UpdateHistoryOffset();
    // The points of the charts of channels first .. first + count - 1 from one walk of the
    // history, newest first, each chart's walk stopping past its left end.
    std::vector<std::vector<ChartPoint>> ChartPoints(int first, int count, double plotWidth);
    void CollectPoints(krUniverseHistoryWalk& walk, uint32_t clock, int first, double plotWidth,
                       std::vector<std::vector<ChartPoint>>& charts) const;
    bool HasHistoryEntries();
    // One chart with its frame and title; without points, the notice that there is no history.
    void DrawChart(wxGraphicsContext* gc, const wxRect& rect, int channel, const wxDateTime& now,
                   const std::vector<ChartPoint>* points);
    static void DrawCurve(wxGraphicsContext* gc, const std::vector<ChartPoint>& points);
    // What a channel cell shows that changes with the universe: its bar (no colour or a height
    // of 0: none) and its received and take-over values (-1: none drawn).
    struct CellShow
    {
        wxColour bar;
        int barHeight;
        int received;
        int takenOver;
    };
    CellShow ShowOf(int channel) const;
    struct CellBatch;
    // A channel cell's bar, frame and texts into the batch.
    void AddChannel(CellBatch& batch, wxGraphicsContext* gc, const wxPoint& origin, int channel,
                    int height);
    // A value of a channel cell centred on the cell, its top at top, in the value font.
    void AddCellValue(CellBatch& batch, wxGraphicsContext* gc, const wxPoint& origin, double top,
                      int value, int view, bool drawZero, bool white);
    void DrawCells(wxGraphicsContext* gc, CellBatch& batch);
    // A cell's frame in the colour on a clear picture of the cell's size.
    wxGraphicsBitmap FramePicture(wxGraphicsContext* gc, const wxColour& colour, int height) const;
    wxDateTime LabelBase(const wxDateTime& now) const;

    // The Channel grid's picture (krUniverseCanvasGrid.cpp).
    bool ShowsGrid() const;
    wxPoint CellOrigin(int row, int column) const;
    krChannelGridPicture::Key GridKey(double pixelScaleX, double pixelScaleY) const;
    void DrawFixedGrid(wxGraphicsContext* gc, const krChannelGridPicture::Key& key);
    // Every visible cell, row by row; writes down the texts the grid shows.
    std::vector<krChannelGridPicture::Cell> GridCells(wxGraphicsContext* gc);
    uint64_t LookOf(const CellShow& show) const;
    // The value's text centred on the cell, its top at top, in the value font.
    DrawnText CellText(wxGraphicsContext* gc, const wxPoint& origin, double top, int value,
                       int view, bool white);
    // The width of a value's text (view 0 .. 2, value 0 .. 512) in the value font.
    double ValueWidth(wxGraphicsContext* gc, int value, int view);
    // How far back from the newest data the History view is scrolled, in milliseconds.
    double HistoryOffsetMs() const;

    krUniverse* m_universe = nullptr;
    unsigned int m_chosenSender = 0;
    int m_mode = kChannelMode;
    std::array<int, 3> m_views{};
    bool m_activityShown = false;
    std::array<uint8_t, kChannels> m_receivedValues{};
    std::array<uint8_t, kChannels> m_takeOverValues{};
    std::array<uint8_t, kChannels> m_takeOverFlags{};
    wxTimer m_timer;
    gxCanvasButtonHandler m_buttons;
    std::vector<PatchedPart> m_patched;
    int m_historyLength = kMinHistorySeconds;
    wxFont m_valueFont;
    int m_historyOffset = 0;
    std::array<uint8_t, kChannels> m_activity{};
    int m_historyWindow = kMinHistorySeconds * 1000;
    // The pause snapshot: the history and the two clocks at the pause.
    krUniverseHistorySnapshot m_pauseHistory;
    uint32_t m_pauseClock = 0;
    wxDateTime m_pauseTime;
    bool m_paused = false;
    std::array<int, kChannels> m_usage{};
    bool m_resizing = false;
    int m_mouseState = 0;
    bool m_nodeOutputView = false;
    krZYRNode* m_node = nullptr;
    // The port as the node numbers its packets (16 x (unit + 1) + index for a unit's port),
    // and as the view was started with (the flat index), which ends it again.
    int m_portNumber = 0;
    int m_absolutePort = 0;
    // The paint's copy of the received data.
    ReceivedCopy m_received;
    // The cells' value texts, drawn from pictures in the value font.
    krTextPictures m_valuePictures;
    std::vector<DrawnText> m_drawnTexts;
    // While the grid or the fixture rows paint: where their cells go.
    CellBatch* m_cellBatch = nullptr;
    unsigned long m_timerRepaints = 0;
    krChannelGridPicture m_grid;
    // The widths of the value texts by view and value, as long as the value pictures are not
    // forgotten; 0 until measured.
    std::array<std::array<double, kChannels + 1>, 3> m_valueWidths{};
    unsigned int m_valueWidthsClears = 0;
    // Raised whenever the grid's fixed parts change: patched parts, looks.
    unsigned int m_gridGeneration = 0;
    // While the paint handler paints: the part of the window to paint.
    const wxRegion* m_paintRegion = nullptr;

    wxDECLARE_EVENT_TABLE();
};
