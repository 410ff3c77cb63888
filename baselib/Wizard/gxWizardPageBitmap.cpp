/*
 * Shows names with their icons in a one-column report list and records the chosen row. The
 * constructor fills the list and preselects the row in the bound index; after that each selection
 * event overwrites the index, so the caller's variable must outlive the page.
 */
#include "gxWizardPageBitmap.h"

#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(gxWizardPageBitmap, gxWizardPage)
    EVT_LIST_ITEM_SELECTED(wxID_ANY, gxWizardPageBitmap::OnSelectionChange)
wxEND_EVENT_TABLE()

gxWizardPageBitmap::gxWizardPageBitmap(gxWizard* wizard, int id, gxWizardPage* previous, int* index,
                                       const wxString& title, const wxArrayString& names,
                                       wxImageList* images, const wxString& caption)
    : gxWizardPage(wizard, id, previous, caption), m_images(images), m_index(index)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, title), 0, wxTOP, 10);
    m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    sizer->Add(m_list, 1, wxALL | wxEXPAND, 5);
    AddCaptionTo(sizer);
    SetSizer(sizer);

    m_list->InsertColumn(0, "Bitmap", wxLIST_FORMAT_LEFT);
    m_list->SetImageList(m_images, wxIMAGE_LIST_SMALL);
    // Row, name and image share one index, so the shorter of the two lists sets the limit: 5
    // images with 3 names give 3 rows.
    const int rows = std::min(m_images->GetImageCount(), static_cast<int>(names.size()));
    for (int row = 0; row < rows; ++row)
        m_list->InsertItem(row, names[static_cast<size_t>(row)], row);
    // An index outside the rows selects nothing and stays as it is until the user picks a row.
    if (*m_index >= 0 && *m_index < rows)
    {
        m_list->SetItemState(*m_index, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        m_list->EnsureVisible(*m_index);
    }
    // The width is measured from the contents, so this comes after the rows are in.
    m_list->SetColumnWidth(0, wxLIST_AUTOSIZE);
}

void gxWizardPageBitmap::OnSelectionChange(wxListEvent& event)
{
    *m_index = static_cast<int>(event.GetIndex());
}
