/*
 * Lists the given nodes in a modal dialog. The constructor fills the base's content panel, adds a
 * row for each node through AddRow and calls FinishLayout last, when the panel has its sizer. Node
 * values are put into the list as text, so the list does not follow later changes to a node.
 */
#include "krFirmwareCheckDialog.h"

#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
struct Column
{
    const char* label;
    int width;
};
// The order must match the column numbers 0 to 2 that AddRow fills. The labels stay unseen because
// the list has no header.
const Column kColumns[] = {{"ID", 100}, {"Name", 200}, {"Current Firmware", 100}};
} // namespace

krFirmwareCheckDialog::krFirmwareCheckDialog(wxWindow* parent, const std::vector<krZYRNode*>& nodes)
    : krBaseDialog(parent, wxID_ANY, "Nodes that can be updated", wxDefaultPosition, wxDefaultSize,
                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, _("dialogBox"))
{
    wxPanel* panel = GetContentPanel();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(
        new wxStaticText(panel, wxID_ANY, "The following can be updated to the latest firmware:"),
        0, wxALL, 5);
    m_list = new wxListCtrl(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
    m_list->SetBackgroundColour(vuRorozer4AriveZavavu::GetBackgroundColor());
    for (size_t i = 0; i < sizeof kColumns / sizeof kColumns[0]; ++i)
        m_list->InsertColumn(static_cast<long>(i), kColumns[i].label, wxLIST_FORMAT_LEFT,
                             kColumns[i].width);
    // Each pointer is dereferenced, so the vector must not hold null.
    for (krZYRNode* node : nodes)
        AddRow(*node);
    sizer->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    sizer->Add(new wxButton(panel, kOkId, _("Ok")), 0, wxALIGN_RIGHT | wxALL, 10);
    // The button has its own id instead of wxID_OK; naming it the affirmative id makes wxDialog
    // close when it is pressed.
    SetAffirmativeId(kOkId);
    panel->SetSizer(sizer);
    sizer->Fit(panel);
    sizer->SetSizeHints(panel);
    FinishLayout();
}

void krFirmwareCheckDialog::AddRow(krZYRNode& node)
{
    const long row = m_list->GetItemCount();
    const unsigned int id = node.GetID();
    // InsertItem creates the row with its first column and must come before SetItem, which only
    // fills columns of an existing row.
    m_list->InsertItem(row, id == 0 ? wxString("-") : wxString::Format("%u", id));
    m_list->SetItem(row, 1, node.NameProperty().GetValue());
    m_list->SetItem(row, 2, node.SoftwareVersionProperty().GetValue());
    m_list->SetItemTextColour(row, vuRorozer4AriveZavavu::GetForegroundColor());
}

void krFirmwareCheckDialog::ShowModalFor(wxWindow* parent, const std::vector<krZYRNode*>& nodes)
{
    auto* dialog = new krFirmwareCheckDialog(parent, nodes);
    // Set after construction, because FinishLayout in the constructor has fitted the dialog to its
    // content.
    dialog->SetSize(600, 600);
    dialog->Centre(wxBOTH);
    dialog->ShowModal();
    dialog->Destroy();
}
