// The Synchronize commands: a show file or the fixture libraries from another running copy.
#include "krMainFrame.h"

#include "krFileSharing.h"

void krMainFrame::SetFileSharing(std::unique_ptr<krFileSharing> service)
{
    m_fileSharing = std::move(service);
}

void krMainFrame::OnDownloadFile(wxCommandEvent& /*event*/)
{
    if (!m_fileSharing)
    {
        SayNotAvailable(_("Synchronize .krl File"));
        return;
    }
    m_fileSharing->DownloadPatchlist();
}

void krMainFrame::OnDownloadLibrary(wxCommandEvent& /*event*/)
{
    if (!m_fileSharing)
    {
        SayNotAvailable(_("Synchronize Fixture Library"));
        return;
    }
    m_fileSharing->DownloadLibraries();
}
