#pragma once

#include "gxWizardPage.h"

class wxImageList;
class wxListCtrl;
class wxListEvent;

// Pick an icon from a list that shows each name with the image of the same index. Choosing
// a row writes its index; the pages that follow are not rebuilt.
class gxWizardPageBitmap : public gxWizardPage
{
public:
    // The image list stays the caller's; names must hold a text for every image.
    gxWizardPageBitmap(gxWizard* wizard, int id, gxWizardPage* previous, int* index,
                       const wxString& title, const wxArrayString& names, wxImageList* images,
                       const wxString& caption);

private:
    void OnSelectionChange(wxListEvent& event);

    wxListCtrl* m_list = nullptr;
    wxImageList* m_images;
    int* m_index;

    wxDECLARE_EVENT_TABLE();
};
