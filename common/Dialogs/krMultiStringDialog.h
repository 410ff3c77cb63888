#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <vector>

class wxTextCtrl;

// A column of labelled one-line text fields, all masked for passwords when asked, with OK and
// Cancel. The fields have no limit or check of their own: the caller checks the texts.
//
// Shown modally it ends with wxID_OK (5100) or wxID_CANCEL (5101); the caller reads the texts
// with GetStrings before the dialog goes.
class krMultiStringDialog : public wxDialog
{
public:
    krMultiStringDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                        const wxArrayString& labels, bool password);

    // The text of every field, in label order.
    wxArrayString GetStrings() const;

    const wxArrayString& GetLabels() const { return m_labels; }
    const std::vector<wxTextCtrl*>& GetTextFields() const { return m_fields; }

private:
    wxArrayString m_labels;
    std::vector<wxTextCtrl*> m_fields;
};
