#include "gxFileDownloader.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/url.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>
#include <utility>

namespace
{
constexpr size_t kChunkSize = 4096;

int ShowMessageBox(const wxString& text, const wxString& caption, long style)
{
    return wxMessageBox(text, caption, style, nullptr);
}

gxFileDownloader::MessageFunction& Message()
{
    static gxFileDownloader::MessageFunction function = ShowMessageBox;
    return function;
}

// A file stream on the path (an output stream empties the file); null when the file cannot be
// opened, which the library does not get to log.
template <class Stream>
std::unique_ptr<Stream> OpenQuietly(const wxString& path)
{
    const wxLogNull quiet;
    auto stream = std::make_unique<Stream>(path);
    return stream->IsOk() ? std::move(stream) : nullptr;
}

wxString FolderOf(const wxString& target)
{
    return wxFileName(target).GetPath(wxPATH_GET_SEPARATOR);
}

// Copies the stream into the file until the stream ends.
void Copy(wxInputStream& in, wxFFileOutputStream& out)
{
    char buffer[kChunkSize];
    do
    {
        in.Read(buffer, sizeof buffer);
        out.Write(buffer, in.LastRead());
    } while (in.IsOk());
}

// The last component of an entry's name; empty for "." and "..", which name no file.
wxString LastComponent(const wxZipEntry& entry)
{
    const wxString name = wxFileName(entry.GetName()).GetFullName();
    return name == "." || name == ".." ? wxString() : name;
}

// The next entry, null at the end or on a fault. Here and in OpenEntry the library's own
// messages are held back: the user is told in the program's words.
std::unique_ptr<wxZipEntry> NextEntry(wxZipInputStream& zip)
{
    const wxLogNull quiet;
    return std::unique_ptr<wxZipEntry>(zip.GetNextEntry());
}

bool OpenEntry(wxZipInputStream& zip, wxZipEntry& entry)
{
    const wxLogNull quiet;
    return zip.OpenEntry(entry);
}

bool ExtractEntry(wxZipInputStream& zip, wxZipEntry& entry, const wxString& folder)
{
    if (entry.IsDir())
    {
        // The last component of a folder entry is empty: its output path is the target folder.
        const wxLogNull quiet;
        if (!wxDirExists(folder))
            wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        return true;
    }
    if (!OpenEntry(zip, entry))
    {
        wxLogError("Can not read zip entry '%s'.", entry.GetName());
        return false;
    }
    // "." or ".." would name the folder or its parent: the entry cannot be written there.
    const wxString name = LastComponent(entry);
    if (name.empty())
        return false;
    const std::unique_ptr<wxFFileOutputStream> out =
        OpenQuietly<wxFFileOutputStream>(folder + name);
    if (!out)
        return false;
    Copy(zip, *out);
    return true;
}
} // namespace

gxFileDownloader::MessageFunction gxFileDownloader::SetMessageFunction(MessageFunction function)
{
    MessageFunction before = std::move(Message());
    Message() = function ? std::move(function) : MessageFunction(ShowMessageBox);
    return before;
}

wxString gxFileDownloader::DownloadFile(const wxString& target, const wxString& url)
{
    wxURL address(url);
    if (address.GetError() != wxURL_NOERR)
        return wxString();
    wxString path = FolderOf(target) + url.AfterLast('/');
    path.Replace("%20", " ");
    const std::unique_ptr<wxFFileOutputStream> out = OpenQuietly<wxFFileOutputStream>(path);
    if (!out)
        return wxString();
    const std::unique_ptr<wxInputStream> in(address.GetInputStream());
    if (!in)
    {
        Message()("Could not connect to the Library Server", "I'm sorry..",
                  wxICON_EXCLAMATION | wxOK);
        return wxString();
    }
    Copy(*in, *out);
    return path;
}

bool gxFileDownloader::UnzipFile(const wxString& target, const wxString& archive,
                                 const wxString& warning)
{
    if (!warning.empty() &&
        Message()(warning, "Warning!", wxICON_EXCLAMATION | wxOK | wxCANCEL) != wxOK)
        return false;
    const std::unique_ptr<wxFFileInputStream> file = OpenQuietly<wxFFileInputStream>(archive);
    if (!file)
    {
        wxLogError("Cannot open ZIP");
        return false;
    }
    wxZipInputStream zip(*file, wxConvLocal);
    std::unique_ptr<wxZipEntry> entry = NextEntry(zip);
    // An archive that is no zip file gives no first entry but a read error.
    if (!entry && zip.GetLastError() == wxSTREAM_READ_ERROR)
    {
        wxLogError("Cannot open ZIP");
        return false;
    }
    const wxString folder = FolderOf(target);
    for (; entry; entry = NextEntry(zip))
        if (!ExtractEntry(zip, *entry, folder))
            return false;
    return true;
}
