// The commands on the network, RDM and the fixture library.
#include "krMainFrame.h"

void krMainFrame::OnUpdateModified(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Update Network Items"));
}

void krMainFrame::OnHighlightEnable(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Highlight"));
}

void krMainFrame::OnScanNetwork(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Scan Network"));
}

void krMainFrame::OnGlobalRDMEnable(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Enable/Disable RDM"));
}

void krMainFrame::OnDiscovery(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("RDM Discovery"));
}

void krMainFrame::OnAdditionalDiscovery(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("RDM Additional Discovery"));
}

void krMainFrame::OnMatchFixtures(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Auto Match Fixtures"));
}

void krMainFrame::OnManualMatchFixtures(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Manual Match Fixtures"));
}

void krMainFrame::OnDetectsACN(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Detect sACN Universes"));
}

void krMainFrame::OnUpdateLibrary(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Update Fixture Library"));
}

void krMainFrame::OnImportGDTF(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Import GDTF Fixture"));
}

void krMainFrame::OnCheckFirmware(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Check Firmware"));
}
