/*
 * Packs a show file and two library folders into a zip archive held in memory, and unpacks such an
 * archive into a folder beside it. Unpacking walks the entries of the library's zip stream and
 * pairs them by position with the names read straight from the central directory. A name is
 * resolved to a relative path first, and links or names leading outside are refused; the data is
 * then copied under a limit per entry and one for the whole archive. Files that unpacked
 * completely are noted in the result as show or library files.
 */
#include "krZipBundle.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace krZipBundle
{
namespace
{
// The files of the folder tree (hidden folders included, names beginning with "." left
// out), in the order the listing gives them; none when the folder itself holds no file.
wxArrayString FilesToPack(const wxString& folder)
{
    wxArrayString packed;
    if (folder.empty() || !wxDirExists(folder) || !wxDir(folder).HasFiles())
        return packed;
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (const wxString& file : files)
        if (!wxFileName(file).GetFullName().StartsWith("."))
            packed.push_back(file);
    return packed;
}

// The source is opened before the entry is begun, so a file that cannot be opened adds no entry to
// the archive.
bool PackFile(wxZipOutputStream& zip, const wxString& file, const wxString& entryName)
{
    wxFFileInputStream in(file);
    if (!in.IsOk() || !zip.PutNextEntry(entryName))
        return false;
    zip.Write(in);
    // Copying ends on a read error as well as at the end of the file; wxSTREAM_EOF tells that the
    // source was read whole, and zip.IsOk() that the archive took it.
    return in.GetLastError() == wxSTREAM_EOF && zip.IsOk();
}

bool AddFile(wxZipOutputStream& zip, const wxString& file, const wxString& entryName,
             wxString* error)
{
    if (PackFile(zip, file, entryName))
        return true;
    *error = wxString::Format(_("'%s' could not be packed."), file);
    return false;
}

// Keeps just the file's own name, so a file in a subfolder lands directly in entryFolder. A folder
// with nothing to pack counts as success; the first file that fails ends the work.
bool AddFolder(wxZipOutputStream& zip, const wxString& folder, const wxString& entryFolder,
               wxString* error)
{
    for (const wxString& file : FilesToPack(folder))
        if (!AddFile(zip, file, entryFolder + "/" + wxFileName(file).GetFullName(), error))
            return false;
    return true;
}

// The casts keep bytes from 0x80 up from being sign-extended where char is signed. The bytes 50 4B
// give 0x4B50. The caller makes sure that offset + 1 is within the string.
uint32_t GetU16LE(const std::string& bytes, size_t offset)
{
    return static_cast<uint8_t>(bytes[offset]) | static_cast<uint8_t>(bytes[offset + 1]) << 8;
}

// The bytes 50 4B 05 06 give 0x4B50 | 0x0605 << 16 = 0x06054B50, the end record's mark.
uint32_t GetU32LE(const std::string& bytes, size_t offset)
{
    return GetU16LE(bytes, offset) | GetU16LE(bytes, offset + 2) << 16;
}

// All or nothing: a failed seek or a short read gives an empty string, which callers notice by its
// size.
std::string ReadAt(wxFFile& file, wxFileOffset offset, size_t size)
{
    std::string bytes(size, '\0');
    if (!file.Seek(offset) || file.Read(bytes.data(), size) != size)
        bytes.clear();
    return bytes;
}

// An entry as the archive's central directory holds it. The GUI library's entries drop a
// leading "/" of the name and turn a link into a plain file.
struct StoredEntry
{
    wxString name;
    bool link = false;
};

// The entries of the central directory in its order; none when the directory cannot be read
// (a damaged archive, or one of the 64-bit format). Links are only ever written as plain
// files, and names are resolved after the library's changes too: what is read here serves to
// name and refuse those entries.
std::vector<StoredEntry> StoredEntries(const wxString& zipPath)
{
    constexpr unsigned kUnixSystem = 3;
    constexpr uint32_t kEndMagic = 0x06054b50;
    constexpr uint32_t kCentralMagic = 0x02014b50;
    constexpr size_t kEndSize = 22;
    constexpr size_t kCentralSize = 46;
    std::vector<StoredEntry> names;
    wxFFile file(zipPath, "rb");
    const wxFileOffset fileSize = file.IsOpened() ? file.Length() : 0;
    if (fileSize < static_cast<wxFileOffset>(kEndSize))
        return names;
    // The end record may be followed by a comment of up to 65535 bytes, so it begins within the
    // last 22 + 65535 = 65557 bytes of the file.
    const size_t tailSize =
        static_cast<size_t>(std::min<wxFileOffset>(fileSize, kEndSize + 0xFFFF));
    const std::string tail = ReadAt(file, fileSize - tailSize, tailSize);
    if (tail.size() != tailSize)
        return names;
    // Searches backwards from the last place where a whole record fits, starting one higher
    // because the condition decrements first. With a tail of 22 bytes, end goes from 1 to 0 and
    // offset 0 is compared. Without a match the last decrement wraps end around to the value
    // tested below.
    size_t end = tailSize - kEndSize + 1;
    while (end-- > 0 && GetU32LE(tail, end) != kEndMagic)
    {
    }
    if (end == static_cast<size_t>(-1))
        return names;
    const uint32_t count = GetU16LE(tail, end + 10);
    const uint32_t directorySize = GetU32LE(tail, end + 12);
    const uint32_t directoryOffset = GetU32LE(tail, end + 16);
    // The sum is made in the wider file offset type, so two large 32-bit values do not wrap; the
    // check also keeps the buffer read next no larger than the file.
    if (static_cast<wxFileOffset>(directoryOffset) + directorySize > fileSize)
        return names;
    const std::string directory = ReadAt(file, directoryOffset, directorySize);
    size_t offset = 0;
    while (names.size() < count && offset + kCentralSize <= directory.size() &&
           GetU32LE(directory, offset) == kCentralMagic)
    {
        // The name, the extra field and the comment follow the fixed 46 bytes, and their lengths
        // stand at 28, 30 and 32. Together they give the step to the next record.
        const size_t nameSize = GetU16LE(directory, offset + 28);
        const size_t rest =
            nameSize + GetU16LE(directory, offset + 30) + GetU16LE(directory, offset + 32);
        if (offset + kCentralSize + rest > directory.size())
            break;
        // For an entry made on Unix the upper 16 bits hold the file mode: 0xA1FF0000 gives 0xA1FF,
        // whose type bits 0xA000 mean a link. The high byte of the field at offset 4 names the
        // system, and other systems' attributes are not read this way.
        const uint32_t attributes = GetU32LE(directory, offset + 38);
        names.push_back({wxString::FromUTF8(directory.data() + offset + kCentralSize, nameSize),
                         GetU16LE(directory, offset + 4) >> 8 == kUnixSystem &&
                             ((attributes >> 16) & S_IFMT) == S_IFLNK});
        offset += kCentralSize + rest;
    }
    // Entries are paired by position later, so a list that stopped early is dropped as a whole.
    if (names.size() != count)
        names.clear();
    return names;
}

// The entry as the archive stores it when the stored entries belong to the library's, else as
// the library gives it.
StoredEntry Stored(const std::vector<StoredEntry>& stored, size_t index, const wxZipEntry& entry)
{
    // The stored name is put through the library's own conversion before comparing, so a dropped
    // leading "/" does not prevent the match. The stored form is then returned, with that "/" and
    // the link mark still there.
    if (index < stored.size() &&
        wxZipEntry::GetInternalName(stored[index].name, wxPATH_UNIX) == entry.GetInternalName())
        return stored[index];
    return {entry.GetName(wxPATH_UNIX), false};
}

// What ended an extraction. The value create also covers a failed write or close of the file, not
// just its creation.
enum class EntryFault
{
    none,
    read,
    create,
    entryTooLarge,
    totalTooLarge
};

// Copies the entry's data into the file, creating its folders first, taking what it writes
// from the bytes still allowed. A file whose entry cannot be read to its end or goes beyond a
// limit is removed again.
EntryFault ExtractEntry(wxZipInputStream& zip, const wxString& path, const Limits& limits,
                        uint64_t& totalLeft)
{
    wxFile file;
    if (!wxFileName::Mkdir(wxPathOnly(path), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) ||
        !file.Create(path, true))
        return EntryFault::create;
    char buffer[16384];
    uint64_t written = 0;
    EntryFault fault = EntryFault::none;
    // Both limits are checked before the block is written, so no byte beyond them reaches the
    // disk. With an entry limit of 20000 and full blocks, the first 16384 bytes are written and
    // the second block, making 32768, is refused.
    while (fault == EntryFault::none && zip.Read(buffer, sizeof buffer).LastRead() > 0)
    {
        const size_t read = zip.LastRead();
        written += read;
        if (written > limits.entryBytes)
            fault = EntryFault::entryTooLarge;
        else if (read > totalLeft)
            fault = EntryFault::totalTooLarge;
        else if (file.Write(buffer, read) != read)
            return EntryFault::create;
        else
            totalLeft -= read;
    }
    // A read of no bytes ends the loop both at the end of the entry and on damaged data; the
    // stream's last error tells them apart.
    if (fault == EntryFault::none && zip.GetLastError() != wxSTREAM_EOF)
        fault = EntryFault::read;
    if (fault != EntryFault::none)
    {
        // Closed before removal, because Windows does not delete a file that is open this way.
        file.Close();
        wxRemoveFile(path);
        return fault;
    }
    return file.Close() ? EntryFault::none : EntryFault::create;
}

wxString Describe(EntryFault fault, const wxString& name, const wxString& path,
                  const Limits& limits)
{
    const auto size = [](uint64_t bytes) {
        return wxFileName::GetHumanReadableSize(wxULongLong(bytes));
    };
    switch (fault)
    {
    case EntryFault::read:
        return wxString::Format(_("Can not read zip entry '%s'."), name);
    case EntryFault::create:
        return wxString::Format(_("Can not create file '%s'."), path);
    case EntryFault::entryTooLarge:
        return wxString::Format(
            _("The zip entry '%s' is larger than %s, the most one entry may unpack to. "
              "Unpacking stopped there."),
            name, size(limits.entryBytes));
    case EntryFault::totalTooLarge:
        return wxString::Format(
            _("The zip file unpacks to more than %s, the most a bundle may unpack to. "
              "Unpacking stopped at the entry '%s'."),
            size(limits.totalBytes), name);
    case EntryFault::none:
        break;
    }
    return wxString();
}

// Where the unpacked file counts for the fixture library.
void NoteLibraryFile(const wxString& relative, const wxString& path, Unpacked* result,
                     wxString* customFixtureFile)
{
    // The custom folder's kLibraryFile is noted apart from the other files there, so that Unpack
    // can prefer it whatever the order of the entries. Of the others directly in that folder the
    // last one stands; files in its subfolders are not noted.
    const wxString library = wxString(kLibraryFolder) + "/";
    const wxString custom = wxString(kCustomLibraryFolder) + "/";
    if (relative == library + kLibraryFile)
        result->libraryFile = path;
    else if (relative == custom + kLibraryFile)
        *customFixtureFile = path;
    else if (relative.StartsWith(custom) && !relative.Mid(custom.length()).Contains("/"))
        result->customLibraryFile = path;
}

// Also takes a drive prefix as absolute, even without a slash after it, as in "C:Gig.krl".
bool IsAbsolute(const wxString& name)
{
    return name.StartsWith("/") || name.StartsWith("\\") || (name.length() >= 2 && name[1] == ':');
}
} // namespace

bool Pack(const Sources& sources, std::string* archive, wxString* error)
{
    // Silences the library's log messages for the rest of the function; the caller learns of a
    // failure through error.
    wxLogNull quiet;
    wxMemoryOutputStream bytes;
    {
        wxZipOutputStream zip(bytes, -1, wxConvUTF8);
        if (!AddFile(zip, sources.showFile, wxFileName(sources.showFile).GetFullName(), error) ||
            !AddFolder(zip, sources.libraryFolder, kLibraryFolder, error) ||
            !AddFolder(zip, sources.customLibraryFolder, kCustomLibraryFolder, error))
            return false;
        // Closing writes the central directory, so it has to succeed before the bytes are copied
        // out. On any earlier return archive is left as it was.
        if (!zip.Close())
        {
            *error = _("The zip archive could not be made.");
            return false;
        }
    }
    archive->assign(static_cast<size_t>(bytes.GetLength()), '\0');
    bytes.CopyTo(archive->data(), archive->size());
    return true;
}

// The archive's path without its extension: "/shows/Gig.zip" gives "/shows/Gig".
wxString ExtractionFolder(const wxString& zipPath)
{
    const wxFileName zip(zipPath);
    return zip.GetPathWithSep() + zip.GetName();
}

// Resolves the name's parts without touching the disk. "a/./b/../c.krl" pushes a and b, drops b
// and gives "a/c.krl"; "a/../../c.krl" fails at the second "..", when no part is left to drop.
// Empty parts are skipped by the tokenizer, so "a//b" gives "a/b". On failure relative is not
// changed.
bool ResolveEntryPath(const wxString& name, wxString* relative)
{
    if (IsAbsolute(name))
        return false;
    std::vector<wxString> parts;
    wxStringTokenizer tokens(name, "/", wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens())
    {
        const wxString part = tokens.GetNextToken();
        if (part == "..")
        {
            if (parts.empty())
                return false;
            parts.pop_back();
        }
        else if (part != ".")
            parts.push_back(part);
    }
    // A name such as "." or "a/.." would mean the extraction folder itself and is refused.
    if (parts.empty())
        return false;
    *relative = parts.front();
    for (size_t i = 1; i < parts.size(); ++i)
        *relative += "/" + parts[i];
    return true;
}

Unpacked Unpack(const wxString& zipPath, const Limits& limits)
{
    Unpacked result;
    const wxString folder = ExtractionFolder(zipPath);
    wxLogNull quiet;
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const std::vector<StoredEntry> stored = StoredEntries(zipPath);
    wxFFileInputStream in(zipPath);
    wxZipInputStream zip(in, wxConvUTF8);
    std::unique_ptr<wxZipEntry> entry(in.IsOk() ? zip.GetNextEntry() : nullptr);
    // Having no first entry at the regular end of the stream means an empty archive, which is not
    // an error.
    if (!entry && (!in.IsOk() || zip.GetLastError() != wxSTREAM_EOF))
    {
        result.errors.push_back(_("Cannot open ZIP"));
        return result;
    }

    wxString customFixtureFile;
    wxString refused;
    uint64_t totalLeft = limits.totalBytes;
    // The index goes up in the loop header, so that it keeps step with the central directory also
    // when a refused entry or a folder is skipped by continue.
    for (size_t index = 0; entry; entry.reset(zip.GetNextEntry()), ++index)
    {
        const auto [name, link] = Stored(stored, index, *entry);
        wxString relative;
        if (link || !ResolveEntryPath(name, &relative))
        {
            refused += "\n" + name;
            continue;
        }
        const wxString path = folder + "/" + relative;
        if (entry->IsDir())
        {
            wxFileName::Mkdir(path, entry->GetMode(), wxPATH_MKDIR_FULL);
            continue;
        }
        // A refused name skips one entry, but a fault here ends the unpacking. Files unpacked
        // before it stay on disk and in the result.
        const EntryFault fault = ExtractEntry(zip, path, limits, totalLeft);
        if (fault != EntryFault::none)
        {
            result.errors.push_back(Describe(fault, name, path, limits));
            result.stopped = true;
            break;
        }
        NoteLibraryFile(relative, path, &result, &customFixtureFile);
        // The comparison is case-sensitive, and with several ".krl" files the last one unpacked
        // stands.
        if (wxFileName(path).GetExt() == "krl")
            result.showFile = path;
    }
    // Done after the loop, so that this file wins even when another custom library file was
    // unpacked later.
    if (!customFixtureFile.empty())
        result.customLibraryFile = customFixtureFile;
    // The refused names are gathered into one message, each on its own line because each was added
    // with a line feed before it.
    if (!refused.empty())
        result.errors.push_back(
            wxString::Format(_("These zip entries were not unpacked, as they are links or lead "
                               "outside '%s':%s"),
                             folder, refused));
    return result;
}
} // namespace krZipBundle
