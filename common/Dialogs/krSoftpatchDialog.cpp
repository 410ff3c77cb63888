#include "krSoftpatchDialog.h"

#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/treectrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(krSoftpatchDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(krSoftpatchDialog, krBaseDialog)
    EVT_BUTTON(krSoftpatchDialog::ID_SELECT, krSoftpatchDialog::OnButton)
    EVT_BUTTON(krSoftpatchDialog::ID_PRIMARY, krSoftpatchDialog::OnButton)
    EVT_BUTTON(krSoftpatchDialog::ID_SECONDARY, krSoftpatchDialog::OnButton)
    EVT_BUTTON(krSoftpatchDialog::ID_TERTIARY, krSoftpatchDialog::OnButton)
    EVT_BUTTON(krSoftpatchDialog::ID_MERGE_TYPE, krSoftpatchDialog::OnButton)
    EVT_BUTTON(krSoftpatchDialog::ID_LOAD_TEMPLATE, krSoftpatchDialog::OnButton)
    EVT_BUTTON(krSoftpatchDialog::ID_STORE_TEMPLATE, krSoftpatchDialog::OnButton)
    EVT_CHECKBOX(krSoftpatchDialog::ID_VIEW_PARAMETERS, krSoftpatchDialog::OnViewParameters)
    EVT_MENU(wxID_ANY, krSoftpatchDialog::OnContextResult)
    EVT_SPINCTRL(wxID_ANY, krSoftpatchDialog::OnSpin)
    EVT_TEXT(wxID_ANY, krSoftpatchDialog::OnText)
    EVT_UPDATE_UI(wxID_ANY, krSoftpatchDialog::OnUpdateUI)
    EVT_TREE_ITEM_COLLAPSED(wxID_ANY, krSoftpatchDialog::OnTreeExpanding)
    EVT_TREE_ITEM_EXPANDED(wxID_ANY, krSoftpatchDialog::OnTreeExpanding)
    EVT_CLOSE(krSoftpatchDialog::OnClose)
wxEND_EVENT_TABLE()
// clang-format on

krSoftpatchDialog::krSoftpatchDialog() = default;

krSoftpatchDialog::krSoftpatchDialog(wxWindow* parent, const wxString& title, int& primaryOffset,
                                     int& secondaryOffset, int* merge)
    : krBaseDialog(parent, wxID_ANY, title),
      m_dualCustom(true),
      m_primaryOffset(&primaryOffset),
      m_secondaryOffset(&secondaryOffset),
      m_merge(merge)
{
}

krSoftpatchDialog::krSoftpatchDialog(wxWindow* parent, const wxString& title, int* primary,
                                     int* secondary, int* merge, int* flexMergeType,
                                     int* flexUniverseIndex, int* flexUniverseType,
                                     int* flexChannel)
    : krBaseDialog(parent, wxID_ANY, title),
      m_generation(2),
      m_flexMergeType(flexMergeType),
      m_flexUniverseIndex(flexUniverseIndex),
      m_flexUniverseType(flexUniverseType),
      m_flexChannel(flexChannel),
      m_primary(primary),
      m_secondary(secondary),
      m_merge(merge)
{
}

krSoftpatchDialog::krSoftpatchDialog(wxWindow* parent, const wxString& title, int* primary,
                                     int* secondary, int* merge)
    : krBaseDialog(parent, wxID_ANY, title),
      m_primary(primary),
      m_secondary(secondary),
      m_merge(merge)
{
}

krSoftpatchDialog::krSoftpatchDialog(wxWindow* parent, const wxString& title, int* primary,
                                     int* secondary, int* tertiary, int* merge)
    : krBaseDialog(parent, wxID_ANY, title),
      m_generation(3),
      m_primary(primary),
      m_secondary(secondary),
      m_tertiary(tertiary),
      m_merge(merge)
{
}

krSoftpatchDialog::~krSoftpatchDialog() = default;

void krSoftpatchDialog::CreateListCtrl(wxBoxSizer* /*sizer*/, wxWindow* /*window*/)
{
}

void krSoftpatchDialog::UpdateListItem(int /*row*/)
{
}

void krSoftpatchDialog::SetChannels(int /*table*/, bool /*fixed*/, int /*value*/, int /*direction*/,
                                    int /*loop*/, int /*repeat*/)
{
}

void krSoftpatchDialog::FillParameterArray(krUniverse* /*universe*/, int /*which*/)
{
}
