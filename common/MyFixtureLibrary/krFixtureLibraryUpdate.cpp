// Downloading the fixture library from the library server and putting it in place.
#include "krFixtureLibrary.h"

#include "Dialog/gxDialogHandler.h"
#include "Dialog/gxMessageDialog.h"
#include "KorvidObjects/krSettings.h"
#include "Platform/krPlatform.h"
#include "Update/gxFetchProgress.h"
#include "Update/gxFileDownloader.h"
#include "Update/gxPrivateFolder.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

namespace
{
constexpr char kPrimaryPath[] = "/downloads/Fixture%20Library.zip";
constexpr char kFallbackPath[] = "/Fixture%20Library.zip";
constexpr char kArchiveName[] = "Fixture Library.zip";

// Results of one attempt.
constexpr int kDone = 0;
constexpr int kNoConnection = 1;
constexpr int kNotStored = 3;
constexpr int kDeclined = 4;
constexpr int kCancelled = 5;
constexpr int kTimedOut = 6;

// Whether an attempt's result ends the update: the fallback path is tried only after a
// failure of the first, not after the user's no or the deadline.
bool EndsTheUpdate(int result)
{
    return result == kDone || result == kDeclined || result == kCancelled || result == kTimedOut;
}

wxFileName Normalized(const wxString& path)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_ENV_VARS | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE |
                   wxPATH_NORM_ABSOLUTE);
    return name;
}

// The names of the plain files in the folder.
wxArrayString FilesIn(const wxString& folder)
{
    wxArrayString names;
    wxDir dir(folder);
    wxString name;
    for (bool more =
             dir.IsOpened() && dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
         more; more = dir.GetNext(&name))
        names.Add(name);
    return names;
}

// Moves every file of one folder over the files of the same names in another. Nothing moves
// when one of them would land on a folder.
bool MoveFiles(const wxString& from, const wxString& to)
{
    const wxArrayString names = FilesIn(from);
    for (const wxString& name : names)
        if (wxDirExists(to + "/" + name))
        {
            wxLogError(_("\"%s\" cannot replace the folder of that name."), name);
            return false;
        }
    for (const wxString& name : names)
        if (!wxRenameFile(from + "/" + name, to + "/" + name, true))
            return false;
    return true;
}

// Unpacks the checked archive into a folder of the work folder and, when every file came out
// and the main library file is among them, moves the files over the library's.
bool Unpack(const wxString& archive, const wxString& work, const wxFileName& library)
{
    const wxString files = work + "files";
    return wxMkdir(files, wxS_DIR_DEFAULT) &&
           gxFileDownloader::ExtractArchive(archive, files, library.GetFullName()) &&
           MoveFiles(files, library.GetPath());
}

bool ConfirmOverwrite(wxWindow* parent)
{
    wxMessageDialog warning(
        parent,
        _("This will overwrite the current fixture library!\nTo prevent overwriting your custom "
          "Fixture Library, make a copy and set the \"Custom Fixture Library\"-path in the "
          "Preferences."),
        _("Warning!"), wxOK | wxCANCEL | wxICON_WARNING);
    return warning.ShowModal() == wxID_OK;
}

// A modeless message with the logo through the handler; without one, a message box.
void Tell(wxWindow* parent, gxDialogHandler* handler, const wxString& caption, const wxString& text,
          const char** logo)
{
    if (!handler)
    {
        wxMessageBox(text, caption, wxOK | wxCENTRE, parent);
        return;
    }
    handler->AddDialog(new gxMessageDialog(parent, wxID_ANY, caption, text, wxOK, logo), true);
}

wxString DefaultLibraryLocation()
{
    return wxStandardPaths::Get().GetDocumentsDir() + "/Korvid Files/Fixture Library/fixture.txt";
}
} // namespace

wxString krFixtureLibrary::StarterLibraryServer()
{
    return wxFileSystem::FileNameToURL(wxFileName::DirName(krPlatform::GetResourcesDir()));
}

wxString krFixtureLibrary::LibraryServerUrl(const wxString& server, const wxString& path)
{
    wxString base = server;
    base.Trim().Trim(false);
    while (base.EndsWith("/"))
        base.RemoveLast();
    if (base.empty())
        return wxString();
    if (!base.Contains("://"))
        base.Prepend("https://");
    return base + path;
}

void krFixtureLibrary::SearchForLibrary(const wxString& path)
{
    if (TestFile(path))
        return;
    wxMessageDialog offer(GetParent(),
                          _("Could not find a Fixture Library. Should I download the latest "
                            "library and configure the path? You need an active internet "
                            "connection for this."),
                          _("Hmmm.."), wxYES_NO | wxICON_QUESTION);
    if (offer.ShowModal() != wxID_YES)
        return;
    const wxString location = DefaultLibraryLocation();
    const wxString folder = wxFileName(location).GetPath();
    if (!wxDirExists(folder))
        wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    g_LibraryLocation = location;
    UpdateFixtureLibrary(GetParent(), GetDialogHandler(), true, true);
    UpdateLibraryPath();
}

bool krFixtureLibrary::UpdateFixtureLibrary(wxWindow* parent, gxDialogHandler* handler,
                                            bool noConfirmation, bool quiet)
{
    int result = UpdateFixtureLibrary(parent, handler,
                                      LibraryServerUrl(g_FixtureLibraryServer, kPrimaryPath),
                                      noConfirmation, quiet);
    if (!EndsTheUpdate(result))
        result = UpdateFixtureLibrary(parent, handler,
                                      LibraryServerUrl(g_FixtureLibraryServer, kFallbackPath),
                                      noConfirmation, quiet);
    if (result == kNoConnection)
        Tell(parent, handler, _("I'm sorry.."),
             _("Could not connect to the Library Server, URL is invalid"), GetLogo());
    if (result == kTimedOut)
        Tell(parent, handler, _("I'm sorry.."),
             wxString::Format(
                 _("The Library Server did not send the library within %lld "
                   "seconds. The download was given up; the library is as it "
                   "was."),
                 static_cast<long long>(gxFileDownloader::GetFetchOptions().deadline.count())),
             GetLogo());
    return result == kDone;
}

int krFixtureLibrary::UpdateFixtureLibrary(wxWindow* parent, gxDialogHandler* handler,
                                           const wxString& url, bool noConfirmation, bool quiet)
{
    if (!gxFileDownloader::IsValidUrl(url))
        return kNoConnection;
    const wxFileName library = Normalized(GetCurrentLibrary());
    if (!library.HasName())
        return kNotStored;
    // The archive is fetched and unpacked apart from the library, so that the library's files
    // are replaced only by a whole, checked archive, and nothing is left behind.
    // Beside the library, so that its files replace the library's by a rename on one file system.
    const gxPrivateFolder work(library.GetPath(), ".korvid-update-");
    if (work.Path().empty())
        return kNotStored;
    switch (
        gxFetchProgress::Run(parent, _("Update Fixture Library"), url, work.Path() + kArchiveName))
    {
    case gxFetchResult::Ok:
        break;
    case gxFetchResult::CannotWrite:
        return kNotStored;
    case gxFetchResult::InvalidUrl:
    case gxFetchResult::NoConnection:
        return kNoConnection;
    case gxFetchResult::TimedOut:
        return kTimedOut;
    case gxFetchResult::Cancelled:
        return kCancelled;
    }
    if (!noConfirmation && !ConfirmOverwrite(parent))
        return kDeclined;
    if (!Unpack(work.Path() + kArchiveName, work.Path(), library))
        return kNotStored;
    ReloadFixtureLibrary();
    if (!quiet)
        Tell(parent, handler, _("Update Fixture Library"),
             _("Finished updating the Fixture Library"), GetLogo());
    return kDone;
}
