// Zip bundles of the show file on disk with its fixture libraries: publishing one and opening
// one.
#include "krMainFrame.h"

#include "Dialogs/krSettingsServices.h"
#include "Dialogs/krShowFileChooser.h"
#include "KorvidObjects/krSettings.h"
#include "krZipBundle.h"
#include "Platform/krSafeFile.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <cstdio>
#include <string>

namespace
{
void Say(const wxString& text)
{
    std::fputs(text.utf8_str(), stdout);
    // Flushed at once, so the text also appears promptly when the output goes to a pipe or file.
    std::fflush(stdout);
}

// The folder of the library file; none without a file.
wxString FolderOf(const wxString& libraryFile)
{
    return libraryFile.empty() ? wxString() : wxPathOnly(libraryFile);
}
} // namespace

void krMainFrame::OnFilePublish(wxCommandEvent& /*event*/)
{
    // The bundle packs the show as last saved, never the show in memory.
    if (m_currentShowPath.empty() || !wxFileExists(m_currentShowPath))
        return;
    const wxString showName = wxFileName(m_currentShowPath).GetName();
    Say(showName + "\n");

    wxString zipPath;
    if (!m_showFileChooser->Choose(nullptr,
                                   _("Select name and location to save the published files"),
                                   showName, "*.zip", wxFD_SAVE, &zipPath) ||
        zipPath.empty())
        return;
    // A name without an extension gets one: "tour" becomes "tour.zip", while "tour.zip" stays as
    // it is.
    if (wxFileName(zipPath).GetExt().empty())
        zipPath += ".zip";

    std::string archive;
    wxString error;
    // The archive is built in memory and written only if packing succeeded. Either failure leaves
    // its reason in the same error text.
    if (!krZipBundle::Pack(
            {m_currentShowPath, FolderOf(g_LibraryLocation), FolderOf(g_CustomLibraryLocation)},
            &archive, &error) ||
        !krWriteFileSafely(archive, zipPath, &error))
        wxMessageBox(
            wxString::Format(_("The zip file could not be written to '%s':\n%s"), zipPath, error),
            _("Error"), wxOK | wxCENTRE, this);
}

krZipBundle::Unpacked krMainFrame::UnpackBundle(const wxString& path)
{
    Say("This is a zip file!!\n");
    krZipBundle::Unpacked bundle = krZipBundle::Unpack(path);
    // The text goes in as an argument, so a percent sign in it is not taken for a format.
    for (const wxString& error : bundle.errors)
        wxLogError("%s", error);
    if (bundle.stopped)
        Say("Problem opening zip?\n");
    // Returned even after errors; the caller must look at stopped and the file names.
    return bundle;
}

void krMainFrame::UseBundleLibraries(const krZipBundle::Unpacked& bundle)
{
    // A library missing from the bundle leaves the current location in place.
    if (!bundle.libraryFile.empty())
    {
        g_LibraryLocation = bundle.libraryFile;
        Say(g_LibraryLocation + "\n");
    }
    if (!bundle.customLibraryFile.empty())
    {
        g_CustomLibraryLocation = bundle.customLibraryFile;
        Say(g_CustomLibraryLocation + "\n");
    }
    // Reloaded once, after both locations are set, so one reload sees both.
    if ((!bundle.libraryFile.empty() || !bundle.customLibraryFile.empty()) && g_SettingsServices)
        g_SettingsServices->ReloadFixtureLibrary();
}
