/*
 * Checks values that come from the settings file or the user's typing, and finds the fixture
 * library file. The value checks hand back either the given value or a fallback, so a damaged
 * setting still yields something usable. The library functions look at the disk, and
 * VerifyLibraryLocation may also create a folder and copy files into it. Only the list of node
 * models is kept between calls.
 */
#include "krSettingsRules.h"

#include "PropertyGridBaseClasses/gxIntProperty.h"
#include "Socket/krLocalInterfaces.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

namespace krSettingsRules
{
namespace
{
// Environment variables, "." and "..", "~" expanded, made absolute.
void Normalise(wxFileName& name)
{
    name.Normalize(wxPATH_NORM_ENV_VARS | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE |
                   wxPATH_NORM_ABSOLUTE);
}

// The text between from (excluded) and to (excluded); empty when either is missing.
wxString Between(const wxString& text, size_t from, size_t to)
{
    // The last test also covers a text with a single comma: for "(5,6)" both comma positions are
    // 2, so the green part is empty while red is "5" and blue is "6".
    if (from == wxString::npos || to == wxString::npos || to <= from)
        return wxString();
    return text.substr(from + 1, to - from - 1);
}

unsigned char LowByte(long value)
{
    // Values outside a byte wrap instead of clamping: 300 gives 44 and -1 gives 255.
    return static_cast<unsigned char>(value & 0xFF);
}

bool IsOctet(const wxString& part, unsigned long* value)
{
    if (part.empty() || part.size() > 3)
        return false;
    // Checked digit by digit because ToULong also accepts a sign or leading blanks. Leading zeros
    // pass, so "007" counts as 7.
    for (wxUniChar c : part)
    {
        if (c < '0' || c > '9')
            return false;
    }
    return part.ToULong(value) && *value <= 255;
}

void CopyFolderFiles(const wxString& from, const wxString& to)
{
    wxDir folder(from);
    if (!folder.IsOpened())
        return;
    wxString name;
    // Subfolders are not visited, and a file that fails to copy does not stop the others.
    for (bool more = folder.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_HIDDEN); more;
         more = folder.GetNext(&name))
        wxCopyFile(from + "/" + name, to + "/" + name, true);
}
} // namespace

const wxArrayString& NodeModels()
{
    // Built on the first call and shared afterwards. The settings store a position in this list,
    // so inserting or reordering names would change what stored choices mean; new names belong at
    // the end.
    static const wxArrayString models = [] {
        wxArrayString list;
        for (const char* name :
             {"ZYR Korvid Vesk", "ZYR Korvid Node 1", "ZYR Korvid Node 1r", "ZYR Korvid Node 2",
              "ZYR Korvid Node 2r", "ZYR Korvid Node 4", "ZYR Korvid Node 3", "ZYR Korvid Node 6q",
              "ZYR Korvid Node 8", "ZYR Korvid NodeQN 8", "ZYR Korvid Node 8r/tg",
              "ZYR Korvid Switch8 PR2", "ZYR Korvid SwitchQN 10", "ZYR Korvid Switch8 TG",
              "ZYR Korvid SwitchQN 18", "ZYR CuevaultQN", "ZYR Cuevault Korvid"})
            list.Add(name);
        return list;
    }();
    return models;
}

int NodeChoiceFromStore(int stored)
{
    // The cast keeps the comparison signed; against the unsigned size, -1 would turn into a huge
    // number and be refused. With 17 models, 16 stays and 17 becomes 0.
    const int count = static_cast<int>(NodeModels().size());
    return stored >= -1 && stored < count ? stored : 0;
}

int RadioPositionFromStore(int stored, int count, int fallback)
{
    return stored >= 0 && stored < count ? stored : fallback;
}

bool IsMulticastAddress(const wxString& text)
{
    // Empty pieces are kept so that stray dots are noticed: "239.1.1.1." splits into five parts,
    // and "239..1.1" has an empty part that IsOctet refuses.
    const wxArrayString parts = wxStringTokenize(text, ".", wxTOKEN_RET_EMPTY_ALL);
    if (parts.size() != 4)
        return false;
    unsigned long octets[4];
    for (size_t i = 0; i < 4; ++i)
    {
        if (!IsOctet(parts[i], &octets[i]))
            return false;
    }
    return octets[0] >= 224 && octets[0] <= 239;
}

wxString PsnAddressFromStore(const wxString& stored, const wxString& fallback)
{
    return IsMulticastAddress(stored) ? stored : fallback;
}

wxColour ColourFromText(const wxString& text)
{
    const size_t open = text.find('(');
    const size_t firstComma = text.find(',');
    const size_t lastComma = text.rfind(',');
    // Searching from the last comma skips any earlier ")". For "(10,300,7)" the parts are "10",
    // "300" and "7", giving red 10, green 44 and blue 7.
    const size_t close = lastComma == wxString::npos ? wxString::npos : text.find(')', lastComma);
    const long red = gxLeadingWholeNumber(Between(text, open, firstComma));
    const long green = gxLeadingWholeNumber(Between(text, firstComma, lastComma));
    const long blue = gxLeadingWholeNumber(Between(text, lastComma, close));
    return wxColour(LowByte(red), LowByte(green), LowByte(blue), 255);
}

bool LibraryFileExists(const wxString& path)
{
    if (path.empty())
        return false;
    wxFileName file(path);
    Normalise(file);
    return file.FileExists();
}

wxString TypedLibraryFile(const wxString& typed)
{
    if (typed.empty())
        return typed;
    // DirName takes the whole text as a folder, so the last part is not mistaken for a file name.
    // Only this copy is normalised; the result is built from the typed text and keeps a "~" or
    // variable as written.
    wxFileName folder = wxFileName::DirName(typed);
    Normalise(folder);
    if (!folder.DirExists())
        return typed;
    return wxFileName(typed, "fixture.txt").GetFullPath();
}

wxString DefaultLibraryFile(const wxString& documentsDir)
{
    return documentsDir + "/Korvid Files/Fixture Library/fixture.txt";
}

wxString VerifyLibraryLocation(const wxString& path, const wxString& documentsDir,
                               const wxString& applicationDir)
{
    if (!path.empty() && wxFileExists(path))
        return path;
    const wxString libraryFile = DefaultLibraryFile(documentsDir);
    const wxString deliveredFolder = applicationDir + "/Fixture Library";
    // Copying needs both conditions, so an existing default library file is never replaced by the
    // delivered one.
    if (!wxFileExists(libraryFile) && wxFileExists(deliveredFolder + "/fixture.txt"))
    {
        // The check stays silent: the fixture library offers a download when no file is found.
        wxLogNull quiet;
        const wxString libraryFolder = wxFileName(libraryFile).GetPath();
        if (!wxDirExists(libraryFolder))
            wxFileName::Mkdir(libraryFolder, 0777, wxPATH_MKDIR_FULL);
        CopyFolderFiles(deliveredFolder, libraryFolder);
    }
    // Returned even when nothing could be copied, so the caller may get the path of a file that
    // does not exist.
    return libraryFile;
}

wxString WithLayoutExtension(const wxString& path)
{
    // "plan" becomes "plan.krl", and "plan.KRL" becomes "plan.KRL.krl".
    return path.EndsWith(".krl") ? path : path + ".krl";
}

wxString CompanionStatusText(unsigned int address)
{
    if (address == 0)
        return _("Korvid Q!K not connected");
    return wxString::Format(_("Connected Korvid Q!K Application: %s"), GetAddressStr(address));
}
} // namespace krSettingsRules
