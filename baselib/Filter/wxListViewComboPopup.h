#pragma once

#include <wx/combo.h>
#include <wx/listctrl.h>

// The filter bar's list of recent filters: a headerless one-column list shown as the popup of
// a combo control. The item under the pointer follows the mouse; a left click hands the item's
// text to the chosen event handler as a combo-box choice (id -1) and closes the popup.
class wxListViewComboPopup : public wxListView, public wxComboPopup
{
public:
    static constexpr int kListId = 1;

    void Init() override { m_currentItem = -1; }
    bool Create(wxWindow* parent) override;
    wxWindow* GetControl() override { return this; }
    void SetStringValue(const wxString& text) override;
    wxString GetStringValue() const override;

    // Where the choice goes; null sends it nowhere.
    void SetEventHandler(wxEvtHandler* handler) { m_handler = handler; }
    int GetCurrentItem() const { return m_currentItem; }

private:
    void OnMouseMove(wxMouseEvent& event);
    void OnMouseClick(wxMouseEvent& event);

    int m_currentItem = -1;
    wxEvtHandler* m_handler = nullptr;

    wxDECLARE_EVENT_TABLE();
};
