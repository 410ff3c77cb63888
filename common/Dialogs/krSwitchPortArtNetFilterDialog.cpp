/*
 * Shows a port's Art-Net filter list as rows and edits that list in place, with no copy to apply
 * later. Each row carries its universe's pointer as item data, which ties the row to its entry in
 * the filter list; "+" and "-" change both sides together. The choice holds only texts, so "+"
 * finds the universe again by comparing texts. The filter list must outlive the dialog.
 */
#include "krSwitchPortArtNetFilterDialog.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxPool.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>
#include <vector>

wxBEGIN_EVENT_TABLE(krSwitchPortArtNetFilterDialog, krBaseDialog)
    EVT_BUTTON(krSwitchPortArtNetFilterDialog::ID_PLUS, krSwitchPortArtNetFilterDialog::OnPlus)
    EVT_BUTTON(krSwitchPortArtNetFilterDialog::ID_MINUS, krSwitchPortArtNetFilterDialog::OnMinus)
wxEND_EVENT_TABLE()

namespace
{
constexpr int kColumnWidth = 300;
constexpr int kDialogSize = 300;
constexpr int kRowFlags = wxALL | wxALIGN_CENTER_VERTICAL;
} // namespace

krSwitchPortArtNetFilterDialog::krSwitchPortArtNetFilterDialog(
    wxWindow* parent, gxObjectWithPropertiesPool* filterList, const wxString& title)
    : krBaseDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                   wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialogBox"),
      m_filterList(filterList)
{
    wxPanel* panel = GetContentPanel();
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    m_list = new wxListCtrl(panel, ID_LIST, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    m_list->InsertColumn(0, "Enabled Universes", wxLIST_FORMAT_LEFT, kColumnWidth);
    vuRorozer4AriveZavavu::SetBackgroundColor(m_list);
    for (gxObjectWithProperties* object : *m_filterList)
    {
        // An entry that is no krUniverse stays in the filter list but gets no row.
        if (auto* universe = dynamic_cast<krUniverse*>(object))
            AppendRow(universe);
    }
    sizer->Add(m_list, 1, wxEXPAND | wxALL, 5);

    wxArrayString texts;
    // These texts are a snapshot. OnPlus goes through the pool afresh, so a universe removed or
    // renamed in the meantime is no longer found under its old text.
    for (const krUniverse* universe : GetArtNetUniverses())
        texts.Add(GetUniverseText(universe));
    m_choice = new wxChoice(panel, ID_CHOICE, wxDefaultPosition, wxDefaultSize, texts);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_choice, 2, kRowFlags, 5);
    row->Add(new wxButton(panel, ID_MINUS, "-"), 1, kRowFlags, 5);
    row->Add(new wxButton(panel, ID_PLUS, "+"), 1, kRowFlags, 5);
    sizer->Add(row, 0, wxEXPAND, 0);

    panel->SetSizer(sizer);
    sizer->Fit(panel);
    sizer->SetSizeHints(panel);
    FinishLayout();
    SetSize(kDialogSize, kDialogSize);
    Centre(wxBOTH);
}

wxString krSwitchPortArtNetFilterDialog::GetUniverseText(const krUniverse* universe)
{
    return krUniverseHelper::GetUniverseID(universe->GetType(), universe->GetIndex()) + ": " +
           universe->GetName();
}

std::vector<krUniverse*> krSwitchPortArtNetFilterDialog::GetArtNetUniverses()
{
    std::vector<krUniverse*> artNet;
    if (!g_Pool)
        return artNet;
    gxObjectWithPropertiesPool universes;
    g_Pool->GetFilteredPool(&universes, "GenericDescription==Universe");
    for (gxObjectWithProperties* object : universes)
    {
        auto* universe = dynamic_cast<krUniverse*>(object);
        if (universe && universe->GetType() == krUNIVERSE_ARTNET)
            artNet.push_back(universe);
    }
    return artNet;
}

void krSwitchPortArtNetFilterDialog::AppendRow(krUniverse* universe)
{
    const long row = m_list->InsertItem(m_list->GetItemCount(), GetUniverseText(universe));
    m_list->SetItemTextColour(row, vuRorozer4AriveZavavu::GetForegroundColor());
    m_list->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(universe));
}

bool krSwitchPortArtNetFilterDialog::HasRowFor(const krUniverse* universe) const
{
    for (int row = 0; row < m_list->GetItemCount(); ++row)
    {
        // Compares the pointer, not the text, so two universes with the same number and name still
        // count as different.
        if (m_list->GetItemData(row) == reinterpret_cast<wxUIntPtr>(universe))
            return true;
    }
    return false;
}

void krSwitchPortArtNetFilterDialog::OnPlus(wxCommandEvent& /*event*/)
{
    const wxString chosen = m_choice->GetStringSelection();
    const std::vector<krUniverse*> artNet = GetArtNetUniverses();
    const auto found = std::find_if(artNet.begin(), artNet.end(), [&chosen](krUniverse* universe) {
        // With nothing chosen the text is empty and matches no universe, since every universe text
        // contains ": ".
        return GetUniverseText(universe) == chosen;
    });
    if (found == artNet.end())
        return;
    krUniverse* universe = *found;
    // The filter list and the rows are checked separately: a universe already in the filter list
    // but without a row gets just the row.
    if (std::find(m_filterList->begin(), m_filterList->end(), universe) == m_filterList->end())
        m_filterList->push_back(universe);
    if (!HasRowFor(universe))
        AppendRow(universe);
}

void krSwitchPortArtNetFilterDialog::OnMinus(wxCommandEvent& /*event*/)
{
    std::vector<long> selected;
    // The rows are collected before any is deleted, as deleting would shift the rows this search
    // still has to visit.
    for (long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        selected.push_back(row);
    // Goes from the last row up, because deleting a row lowers the index of each later one. With
    // rows 1 and 3 selected, deleting 1 first would turn row 3 into row 2, and the next step would
    // remove the wrong row.
    for (auto row = selected.rbegin(); row != selected.rend(); ++row)
    {
        auto* universe = reinterpret_cast<krUniverse*>(m_list->GetItemData(*row));
        const auto entry = std::find(m_filterList->begin(), m_filterList->end(), universe);
        if (entry != m_filterList->end())
            m_filterList->erase(entry);
        m_list->DeleteItem(*row);
    }
}
