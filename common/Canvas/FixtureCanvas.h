#pragma once

#include "Object/gxObjectWithProperties.h"

#include <wx/scrolwin.h>
#include <wx/timer.h>

#include <memory>

class krGraphicScaler;
class wxGraphicsContext;
class wxMenu;
struct krTabInfo;

// The live table of a list of patched fixtures: under a header per fixture type and mode, one
// row per fixture with its ID and a cell per parameter showing the value being output. A small
// button in the top-left corner picks how values are shown. Repaints every 50 ms.
//
// Scrolling is logical: the vertical position is the index of the first fixture drawn and the
// horizontal position the first parameter column drawn; drawn pixels are never shifted by the
// scroll position. The list is not owned (the panel holding the view keeps it and calls Resize
// after every change). User-interface thread only.
class krFixtureCanvas : public wxScrolledWindow
{
    wxDECLARE_DYNAMIC_CLASS(krFixtureCanvas);

public:
    static constexpr int kTimerId = 6004;
    // The value-mode menu's ids; the chosen id minus kViewDecimal is the value mode.
    enum : int
    {
        kViewDecimal = 6000,
        kViewHex = 6001,
        kViewPercentage = 6002,
        kViewRanges = 6003,
    };
    enum ValueMode : int
    {
        kDecimal = 0,
        kHexadecimal = 1,
        kPercent = 2,
        kRangeNames = 3,
    };
    // Layout, in pixels at content scale 1.
    static constexpr int kTopMargin = 30;
    static constexpr int kRowHeight = 17;
    static constexpr int kHeaderHeight = 36;
    static constexpr int kIdColumn = 50;
    static constexpr int kParameterColumn = 100;
    static constexpr int kButtonLeft = 5;
    static constexpr int kButtonSize = 16;

    // The scrolled size of a list at a content scale, and the scroll bars that go with it.
    struct Extent
    {
        wxSize virtualSize;
        // Pixels per scroll unit: one parameter column, one fixture row.
        wxSize unit;
        // How many units each scroll bar has.
        wxSize units;
    };
    static Extent Measure(const gxObjectWithPropertiesPool& fixtures, double scale);

    // For dynamic creation: no list, and the timer is not started.
    krFixtureCanvas();
    // The id is the window's; fixtures may be null (nothing is shown).
    krFixtureCanvas(wxWindow* parent, int id, const wxString& name,
                    gxObjectWithPropertiesPool* fixtures);
    ~krFixtureCanvas() override;

    // Sizes the scroll bars for the list and scrolls back to the top-left corner.
    void Resize();
    // The value mode into the record's Options.
    void SetTabInfo(krTabInfo* info) const;
    // The value mode from the record's Options, as stored.
    void LoadTabInfo(krTabInfo* info);

    // Paints the whole view on the context as the paint handler does, for a client area of
    // that size.
    void Paint(wxGraphicsContext* context, const wxSize& size);
    // The view-mode button with its list picture, its top-left corner at (x, y).
    static void DrawButton(krGraphicScaler* scaler, int x, int y);

    // The value-mode menu as it would open now.
    std::unique_ptr<wxMenu> CreateViewMenu() const;
    void OnContextResult(wxCommandEvent& event);
    // Opens the value-mode menu when the release point lies on the view-mode button.
    void OnMouseSelectionHandling(wxMouseEvent& event);
    void OnTimer(wxTimerEvent& event);

    gxObjectWithPropertiesPool* GetFixtures() const { return m_fixtures; }
    int GetValueMode() const { return m_valueMode; }
    // 0 pointer outside, 1 inside, 2 left button pressed inside.
    int GetMouseState() const { return m_mouseState; }
    const wxTimer& GetTimer() const { return m_timer; }

private:
    void PaintRows(krGraphicScaler& scaler, int columns, int rows);

    void OnPaint(wxPaintEvent& event);
    void OnResize(wxSizeEvent& event);
    void OnMouseEvent(wxMouseEvent& event);

    gxObjectWithPropertiesPool* m_fixtures = nullptr;
    int m_valueMode = kRangeNames;
    int m_mouseState = 0;
    wxTimer m_timer;
    bool m_resizing = false;

    wxDECLARE_EVENT_TABLE();
};
