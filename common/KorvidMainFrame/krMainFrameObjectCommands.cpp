// The commands that create show objects and panels, remove the selected objects and form
// groups.
#include "krMainFrame.h"

void krMainFrame::OnAddPanel(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Add Panel"));
}

void krMainFrame::OnAddTab(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Add Tab"));
}

void krMainFrame::OnAddUniverse(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Add Universe"));
}

void krMainFrame::OnAddFixture(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Add Fixture"));
}

void krMainFrame::OnAddNetworkItem(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Add Network Item"));
}

void krMainFrame::OnAddTool(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Add Tool"));
}

void krMainFrame::OnAddVLAN(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Add VLAN"));
}

void krMainFrame::OnAddScene(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Capture Scene"));
}

void krMainFrame::OnRemove(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Remove Selected Item(s)"));
}

void krMainFrame::OnRecordGroup(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Record Group"));
}

void krMainFrame::OnAutoGroup(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Auto Generate Groups"));
}
