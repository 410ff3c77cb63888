#pragma once

#include <wx/dialog.h>

#include <memory>

class wxBoxSizer;
class wxPanel;

// The common base of the program's larger dialogs: the whole client area is one content panel
// in the application's dialog colours. A subclass creates its controls on the panel, gives the
// panel its own sizer and then calls FinishLayout once.
class krBaseDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(krBaseDialog);

public:
    // For creation by class name: no window, panel or sizer until Create.
    krBaseDialog();
    krBaseDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                 const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE, const wxString& name = wxDialogNameStr);
    ~krBaseDialog() override;
    krBaseDialog(const krBaseDialog&) = delete;
    krBaseDialog& operator=(const krBaseDialog&) = delete;

    // Creates the dialog with these values and its content panel; the dialog's own sizer is
    // not set until FinishLayout.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE, const wxString& name = wxDialogNameStr);

    // Makes the main sizer the dialog's sizer, fits the dialog to it and takes the size hints
    // from it. Later calls, and calls before Create, change nothing.
    void FinishLayout();

    // The panel filling the dialog; null before Create.
    wxPanel* GetContentPanel() const { return m_panel; }

private:
    wxPanel* m_panel = nullptr;
    // Owned here until FinishLayout hands it to the dialog, so a dialog that never finishes
    // its layout does not leak it.
    std::unique_ptr<wxBoxSizer> m_mainSizer;
};
