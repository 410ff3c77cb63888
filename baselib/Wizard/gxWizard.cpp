/*
 * Runs a modal wizard over the pages that GetNextPage supplies. Run asks for the first page and
 * hands it to RunWizard; from then on page changes pass through ShowPage, which enlarges the
 * window when the page does not fit, while the page-shown event gives the forward button the
 * focus.
 */
#include "gxWizard.h"

#include "gxWizardPage.h"

#include <wx/button.h>

#include <algorithm>

gxWizard::gxWizard(wxWindow* parent, const wxString& title, const wxBitmap& bitmap)
    : wxWizard(parent, wxID_ANY, title, bitmap, wxDefaultPosition,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER)
{
    Bind(wxEVT_WIZARD_PAGE_SHOWN, &gxWizard::OnPageShown, this);
    SetPageSize(wxSize(270, 270));
}

void gxWizard::SetPageSize(const wxSize& size)
{
    wxWizard::SetPageSize(wxSize(static_cast<int>(size.x * m_pageSizeScale),
                                 static_cast<int>(size.y * m_pageSizeScale)));
}

bool gxWizard::Run()
{
    gxWizardPage* first = GetNextPage(gxWIZARD_FIRST_PAGE_REQUEST, nullptr);
    if (!first)
        return false;
    RunWizard(first);
    return true;
}

bool gxWizard::ShowPage(wxWizardPage* page, bool goingForward)
{
    const bool shown = wxWizard::ShowPage(page, goingForward);
    if (shown && page)
        GrowToFit(*page);
    return shown;
}

void gxWizard::GrowToFit(wxWizardPage& page)
{
    const wxSize needed = page.GetBestSize();
    const wxSize has = page.GetSize();
    // Only a shortfall counts, so the window never shrinks: a page wanting 300 x 200 in an area of
    // 270 x 270 gives 30 x 0 and widens the wizard by 30 pixels.
    const wxSize missing(std::max(0, needed.x - has.x), std::max(0, needed.y - has.y));
    if (missing == wxSize(0, 0))
        return;
    SetSize(GetSize() + missing);
    Layout();
}

void gxWizard::OnPageShown(wxWizardEvent& /*event*/)
{
    // Without a parent the search covers every top-level window.
    auto* next = wxDynamicCast(wxWindow::FindWindowById(wxID_FORWARD, GetParent()), wxButton);
    if (!next)
        return;
    next->SetDefault();
    next->SetFocus();
}
