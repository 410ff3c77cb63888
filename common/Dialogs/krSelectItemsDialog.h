#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <vector>

class wxCheckBox;

// "Select Items": one ticked checkbox per label, one below the other, then OK and Cancel.
//
// Shown modally it ends with wxID_OK (5100) or wxID_CANCEL (5101); the caller reads the boxes
// with GetTicked before the dialog goes.
class krSelectItemsDialog : public wxDialog
{
public:
    krSelectItemsDialog(wxWindow* parent, const wxArrayString& labels);

    // Whether each box is ticked, in label order.
    std::vector<bool> GetTicked() const;

    const std::vector<wxCheckBox*>& GetCheckBoxes() const { return m_boxes; }

private:
    std::vector<wxCheckBox*> m_boxes;
};
