#pragma once

#include <wx/aui/tabart.h>
#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/string.h>

// The application's flat tab look on the dark interface: black tab blocks on the strip,
// captions in the scheme's foreground grey, a grey underline under the selected tab, a tab
// panel's flex tab inverted (grey block, black caption), and no drawn strip buttons; the
// buttons keep their hit rectangles. User-interface thread only, inside the notebook's paint
// and layout code.
class krAuiTabArt : public wxAuiTabArt
{
public:
    krAuiTabArt();

    wxAuiTabArt* Clone() override;
    void SetFlags(unsigned int flags) override;
    void SetSizingInfo(const wxSize& tabCtrlSize, size_t tabCount,
                       wxWindow* window = nullptr) override;

    void SetNormalFont(const wxFont& font) override;
    // Ignores the font given: captions then use the interface font of size 16.
    void SetSelectedFont(const wxFont& font) override;
    void SetMeasuringFont(const wxFont& font) override;
    void SetColour(const wxColour& colour) override;
    void SetActiveColour(const wxColour& colour) override;

    void DrawBorder(wxDC& dc, wxWindow* window, const wxRect& rect) override;
    void DrawBackground(wxDC& dc, wxWindow* window, const wxRect& rect) override;
    // The window is the tab control; its parent is the notebook.
    void DrawTab(wxDC& dc, wxWindow* window, const wxAuiNotebookPage& page, const wxRect& inRect,
                 int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect,
                 int* xExtent) override;
    // Sets the button's hit rectangle and draws nothing.
    void DrawButton(wxDC& dc, wxWindow* window, const wxRect& inRect, int bitmapId, int buttonState,
                    int orientation, wxRect* outRect) override;
    wxSize GetTabSize(wxDC& dc, wxWindow* window, const wxString& caption,
                      const wxBitmapBundle& bitmap, bool active, int closeButtonState,
                      int* xExtent) override;
    int ShowDropDown(wxWindow* window, const wxAuiNotebookPageArray& pages,
                     int activeIndex) override;
    int GetIndentSize() override;
    int GetBorderWidth(wxWindow* window) override;
    int GetAdditionalBorderSpace(wxWindow* window) override;
    int GetBestTabCtrlSize(wxWindow* window, const wxAuiNotebookPageArray& pages,
                           const wxSize& requiredBitmapSize) override;

private:
    // The page is the flex tab of the tab panel that the tab control sits in.
    bool IsFlexTab(const wxWindow* tabControl, const wxAuiNotebookPage& page) const;
    static bool IsLastPage(const wxWindow* tabControl, const wxAuiNotebookPage& page);
    // The button's bitmap, or null for an id without one.
    const wxBitmap* ButtonBitmap(int bitmapId, int buttonState) const;

    wxFont m_normalFont;
    wxFont m_selectedFont;
    wxFont m_measuringFont;
    wxPen m_baseColourPen;
    wxPen m_activeColourPen;
    wxBrush m_baseColourBrush;
    wxBrush m_activeColourBrush;
    wxBrush m_backgroundBrush;
    wxBitmap m_activeCloseBitmap;
    wxBitmap m_disabledCloseBitmap;
    wxBitmap m_activeLeftBitmap;
    wxBitmap m_disabledLeftBitmap;
    wxBitmap m_activeRightBitmap;
    wxBitmap m_disabledRightBitmap;
    wxBitmap m_activeWindowListBitmap;
    wxBitmap m_disabledWindowListBitmap;
    int m_fixedTabWidth = 100;
    unsigned int m_flags = 0;
    wxString m_tabPanelClassName = "krTabPanel";
};
