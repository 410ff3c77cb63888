#include "krSoftpatchDialog.h"

#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/treectrl.h>

void krSoftpatchDialog::OnButton(wxCommandEvent& /*event*/)
{
}

void krSoftpatchDialog::OnViewParameters(wxCommandEvent& /*event*/)
{
}

void krSoftpatchDialog::OnContextResult(wxCommandEvent& /*event*/)
{
}

void krSoftpatchDialog::OnSpin(wxSpinEvent& /*event*/)
{
}

void krSoftpatchDialog::OnText(wxCommandEvent& /*event*/)
{
}

void krSoftpatchDialog::OnUpdateUI(wxUpdateUIEvent& /*event*/)
{
}

void krSoftpatchDialog::OnTreeExpanding(wxTreeEvent& /*event*/)
{
}

void krSoftpatchDialog::OnClose(wxCloseEvent& event)
{
    event.Skip();
}

void krSoftpatchDialog::SelectAll()
{
}

void krSoftpatchDialog::ClearSelection()
{
}

void krSoftpatchDialog::InvertSelection()
{
}

void krSoftpatchDialog::AdvancedSelect(int /*channels*/, int /*skip*/, int /*repeat*/,
                                       int /*begin*/, int /*end*/)
{
}

void krSoftpatchDialog::SelectByParameter(const wxString& /*name*/, int /*table*/)
{
}

void krSoftpatchDialog::SetMerge(int /*code*/)
{
}

std::vector<wxString> krSoftpatchDialog::GetDistinctNames(int /*which*/) const
{
    return {};
}

std::unique_ptr<wxMenu> krSoftpatchDialog::CreateSelectionMenu() const
{
    return std::make_unique<wxMenu>();
}

std::unique_ptr<wxMenu> krSoftpatchDialog::CreateMergeMenu() const
{
    return std::make_unique<wxMenu>();
}
