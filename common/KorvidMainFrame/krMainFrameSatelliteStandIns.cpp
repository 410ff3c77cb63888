// Stand-ins for the commands on show files beside the show itself (print, import, export,
// partial files, synchronising) and the patch check, until those parts arrive.
#include "krMainFrame.h"

void krMainFrame::OnFilePrint(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Print"));
}

void krMainFrame::OnDownloadFile(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Synchronize .krl File"));
}

void krMainFrame::OnDownloadLibrary(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Synchronize Fixture Library"));
}

void krMainFrame::OnImport(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Import .krl File"));
}

void krMainFrame::OnFileImport(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Import Patch"));
}

void krMainFrame::OnFileExport(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Export to csv File"));
}

void krMainFrame::OnFilePublish(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Publish krl and Fixture Library to zip file"));
}

void krMainFrame::OnFileSavePart(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Partially Save"));
}

void krMainFrame::OnFileLoadPart(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Partially Load"));
}

void krMainFrame::OnCheckPatch(wxCommandEvent& /*event*/)
{
    SayNotAvailable(_("Check Patch"));
}
