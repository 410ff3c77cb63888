#pragma once

#include <wx/wizard.h>

class gxWizardPage;

// The page id a wizard is asked with for its first page: the position before the first page,
// never a page's own id.
constexpr int gxWIZARD_FIRST_PAGE_REQUEST = 6000;

// A wizard whose sequence of pages is decided while it runs. A concrete wizard answers
// GetNextPage; each page asks for its successor when it is built and again whenever the
// value it edits changes, so the pages after a changed answer always match it.
// The caller creates it on the heap, calls Run, reads the bound variables only when
// GetReturnCode() is wxID_OK, and destroys it with Destroy().
class gxWizard : public wxWizard
{
public:
    // The bitmap is shown beside the pages; the application passes its 218 x 130 logo.
    gxWizard(wxWindow* parent, const wxString& title, const wxBitmap& bitmap);

    // The minimal size of the page area, in pixels.
    void SetPageSize(const wxSize& size) override;

    // Creates and returns the page that follows the page with this id (the asking page is
    // passed on as the new page's previous page and must not be used otherwise: its controls
    // do not exist yet), or null to make the asking page the last one. Called with
    // (gxWIZARD_FIRST_PAGE_REQUEST, null) for the first page. Never returns an existing page.
    virtual gxWizardPage* GetNextPage(int id, gxWizardPage* page) = 0;

    // Builds the chain of pages and runs the wizard modally. False, with nothing shown, when
    // there is no first page; true otherwise, whether the user finished or cancelled.
    bool Run();

protected:
    // A page made after the run started was never measured for the page area: the wizard grows
    // when such a page needs more room than the area has.
    bool ShowPage(wxWizardPage* page, bool goingForward = true) override;

private:
    // Each shown page gets the Next/Finish button as default button with the keyboard focus,
    // so Return presses it.
    void OnPageShown(wxWizardEvent& event);
    void GrowToFit(wxWizardPage& page);

    float m_pageSizeScale = 1.0f;
};
