/*
 * Reads a zip archive's index in full before handing out data, and refuses the whole archive on
 * the first entry that breaks a rule. Open has ReadIndex find the end record, then walk the
 * central directory, with CheckEntry judging each record against the limits. Later reads go
 * through ReadData, which compares the entry's local header with the index, picks Copy or Inflate
 * and checks the checksum last. These steps share one file handle and its position, kept in Impl.
 * A failing step leaves its reason in the error text and returns false.
 */
#include "gxZipArchive.h"

#include "Object/gxWireFields.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/zstream.h>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <vector>

namespace
{
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
// Sizes in bytes of the records' fixed parts; the end, central and local records may have parts of
// varying length behind them.
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kLocalSize = 30;
constexpr std::size_t kZip64LocatorSize = 20;
// The end record may carry a comment of up to 65535 bytes behind it.
constexpr std::size_t kEndSearch = kEndSize + 0xFFFF;
// A 32-bit field with this value says that the real one lies in a ZIP64 record.
constexpr std::uint32_t kZip64Marker = 0xFFFFFFFF;
constexpr std::uint16_t kZip64Count = 0xFFFF;
// Entries up to this size skip the ratio check, since a small file of repeated bytes packs very
// tightly and still unpacks to little.
constexpr std::uint64_t kRatioFloor = 1024 * 1024;
constexpr unsigned kMadeByUnix = 3;
constexpr std::uint16_t kFlagEncrypted = 0x0001;
constexpr std::uint16_t kMethodStored = 0;
constexpr std::uint16_t kMethodDeflate = 8;
// The file type bits of a Unix mode, in octal: 0120777 masked with 0170000 gives 0120000, a link.
constexpr std::uint32_t kTypeMask = 0170000;
constexpr std::uint32_t kTypeLink = 0120000;
constexpr std::uint32_t kTypeFile = 0100000;
constexpr std::uint32_t kTypeFolder = 0040000;

// The field at a position the caller has checked lies within the bytes read.
const uint8_t* At(const std::string& bytes, std::size_t at)
{
    return reinterpret_cast<const uint8_t*>(bytes.data()) + at;
}

// The checksum of an entry, taken piece by piece.
class Crc32
{
public:
    void Add(const char* bytes, std::size_t size)
    {
        m_crc = crc32_z(m_crc, reinterpret_cast<const Bytef*>(bytes), size);
    }

    std::uint32_t Value() const { return static_cast<std::uint32_t>(m_crc); }

private:
    // Zlib's starting value. Add carries the running value on, so the way an entry is cut into
    // pieces does not change the result.
    uLong m_crc = crc32_z(0, nullptr, 0);
};

bool IsControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

// A name that stays inside the folder it is unpacked into, on every system.
bool IsSafeName(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\')
        return false;
    const unsigned char first = static_cast<unsigned char>(name[0]);
    // Setting bit 0x20 turns an upper-case letter into its lower-case one ('C', 0x43, becomes
    // 0x63), so "C:x" and "c:x" are both refused as drive paths.
    if (name.size() >= 2 && name[1] == ':' && ((first | 0x20) >= 'a' && (first | 0x20) <= 'z'))
        return false;
    for (const char c : name)
    {
        // Some systems take a backslash as a separator, while the split below knows only '/';
        // without this, "..\x" would pass as one plain component.
        if (c == '\\' || IsControl(static_cast<unsigned char>(c)))
            return false;
    }
    // Compares whole components, so "a..b" passes. For "a/../b" the first round looks at "a" (0 to
    // 1), the second at ".." (2 to 4) and refuses the name.
    std::size_t start = 0;
    while (start <= name.size())
    {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

wxString DecodeName(const std::string& raw)
{
    const wxString utf8 = wxString::FromUTF8(raw.data(), raw.size());
    // FromUTF8 gives an empty text for bytes that are not valid UTF-8; such a name is then taken
    // byte by byte instead of coming out empty.
    if (!utf8.empty() || raw.empty())
        return utf8;
    return wxString::From8BitData(raw.data(), raw.size());
}

// The name for a message: control characters, which the name must not hold, shown as "?".
wxString PrintableName(const std::string& raw)
{
    std::string shown = raw;
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); },
        '?');
    return DecodeName(shown);
}

// The packed bytes of one entry: the inflater reads from here and finds the end of the entry
// where the archive says it is, whatever the packed data claims.
class RegionInputStream : public wxInputStream
{
public:
    RegionInputStream(wxFile& file, std::uint64_t size) : m_file(file), m_left(size) {}

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        // With 100 bytes left, a request for 4096 reads 100, and the next request reports the end.
        const size_t n = static_cast<size_t>(std::min<std::uint64_t>(size, m_left));
        if (n == 0)
        {
            m_lasterror = wxSTREAM_EOF;
            return 0;
        }
        const ssize_t got = m_file.Read(buffer, n);
        if (got <= 0)
        {
            // Bytes are still owed here, so even a read of 0 is an error and not the end: the file
            // is shorter than expected.
            m_lasterror = wxSTREAM_READ_ERROR;
            return 0;
        }
        m_left -= static_cast<std::uint64_t>(got);
        return static_cast<size_t>(got);
    }

private:
    wxFile& m_file;
    std::uint64_t m_left;
};

struct EndRecord
{
    std::uint64_t offset = 0;
    std::uint16_t entries = 0;
    std::uint32_t directorySize = 0;
    std::uint32_t directoryOffset = 0;
};
} // namespace

// The state of one archive. Open swaps in a new one, so no entry, sum or error of an earlier file
// survives.
struct gxZipArchive::Impl
{
    struct Entry
    {
        // The name's bytes as the index holds them, used for the name checks and the comparison
        // with the local header; the decoded name serves lookups, messages and output paths.
        std::string rawName;
        wxString name;
        bool folder = false;
        std::uint16_t method = 0;
        std::uint32_t crc = 0;
        std::uint64_t packedSize = 0;
        std::uint64_t size = 0;
        std::uint64_t localOffset = 0;
    };

    // Returns false so that a check can record its reason and leave in one statement. A later
    // failure replaces the text.
    bool Fail(const wxString& why)
    {
        error = why;
        return false;
    }

    bool ReadAt(std::uint64_t offset, std::size_t n, std::string* out);
    bool FindEnd(EndRecord* end);
    bool ReadEnd(const std::string& record, std::uint64_t offset, EndRecord* end);
    bool ReadIndex();
    bool ReadCentralRecord(std::uint64_t* position, std::uint64_t end);
    bool CheckEntry(const Entry& entry, unsigned madeBy, std::uint16_t flags,
                    std::uint32_t external);
    // The data is read on from the current file position, so the receiver must not read from the
    // same archive while it is being called.
    bool ReadData(const Entry& entry, const PieceReceiver& receive);
    bool ReadWhole(const Entry& entry, std::string* data);
    bool Copy(const Entry& entry, std::uint64_t start, const PieceReceiver& receive);
    bool Inflate(const Entry& entry, std::uint64_t start, const PieceReceiver& receive);
    const Entry* FindFile(const wxString& name) const;

    gxZipLimits limits;
    wxFile file;
    std::uint64_t fileSize = 0;
    // Where the entries' data ends: the start of the central directory.
    std::uint64_t dataEnd = 0;
    // Running sum of the sizes the entries declare, folders included; CheckEntry adds to it.
    std::uint64_t totalSize = 0;
    std::vector<Entry> entries;
    // Set only once the whole index was accepted; the reading methods refuse to work without it.
    bool open = false;
    wxString error;
};

bool gxZipArchive::Impl::ReadAt(std::uint64_t offset, std::size_t n, std::string* out)
{
    // Subtracting instead of adding keeps the test from overflowing: offset + n could wrap around
    // and seem to fit, while fileSize - offset cannot go below zero after the first test.
    if (offset > fileSize || n > fileSize - offset)
        return false;
    if (file.Seek(static_cast<wxFileOffset>(offset)) == wxInvalidOffset)
        return false;
    out->resize(n);
    return n == 0 || file.Read(&(*out)[0], n) == static_cast<ssize_t>(n);
}

bool gxZipArchive::Impl::FindEnd(EndRecord* end)
{
    const wxString notZip = _("The file is not a zip archive.");
    if (fileSize < kEndSize)
        return Fail(notZip);
    const std::size_t tail =
        static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, kEndSearch));
    const std::uint64_t tailStart = fileSize - tail;
    std::string bytes;
    if (!ReadAt(tailStart, tail, &bytes))
        return Fail(notZip);
    // The last record whose comment ends the file; a signature inside a comment does not.
    for (std::size_t at = tail - kEndSize + 1; at-- > 0;)
    {
        // The comment length at offset 20 must lead exactly to the end of the file: with a tail of
        // 1000 bytes and a comment of 10, only a signature at 968 fits (968 + 22 + 10).
        if (GetU32LE(At(bytes, at)) == kEndSignature &&
            at + kEndSize + GetU16LE(At(bytes, at + 20)) == tail)
            return ReadEnd(bytes.substr(at, kEndSize), tailStart + at, end);
    }
    return Fail(notZip);
}

bool gxZipArchive::Impl::ReadEnd(const std::string& record, std::uint64_t offset, EndRecord* end)
{
    end->offset = offset;
    const std::uint16_t disk = GetU16LE(At(record, 4));
    const std::uint16_t directoryDisk = GetU16LE(At(record, 6));
    const std::uint16_t diskEntries = GetU16LE(At(record, 8));
    end->entries = GetU16LE(At(record, 10));
    end->directorySize = GetU32LE(At(record, 12));
    end->directoryOffset = GetU32LE(At(record, 16));
    // A count of 65535 means the real count lies in a ZIP64 record: more than any cap.
    if (end->entries == kZip64Count || diskEntries == kZip64Count ||
        end->entries > limits.maxEntries)
        return Fail(wxString::Format(_("The archive holds more than %lu entries."),
                                     static_cast<unsigned long>(limits.maxEntries)));
    // A ZIP64 archive may keep ordinary values in its end record, so the locator that would stand
    // directly ahead of it is looked for as well. ReadAt is tried only when there is room for one.
    std::string locator;
    const bool zip64 =
        end->directorySize == kZip64Marker || end->directoryOffset == kZip64Marker ||
        (offset >= kZip64LocatorSize && ReadAt(offset - kZip64LocatorSize, 4, &locator) &&
         GetU32LE(At(locator, 0)) == kZip64LocatorSignature);
    if (zip64)
        return Fail(_("The archive uses the ZIP64 extension, which is not read."));
    // The archive must lie in one part, and its directory must end at or before the end record.
    // The sum is taken in 64 bits, as two 32-bit fields could wrap.
    if (disk != 0 || directoryDisk != 0 || diskEntries != end->entries ||
        std::uint64_t(end->directoryOffset) + end->directorySize > offset)
        return Fail(_("The archive's index is damaged."));
    return true;
}

bool gxZipArchive::Impl::ReadIndex()
{
    EndRecord end;
    if (!FindEnd(&end))
        return false;
    // Must be set before the first record is read, because CheckEntry measures local offsets
    // against it.
    dataEnd = end.directoryOffset;
    std::uint64_t position = end.directoryOffset;
    const std::uint64_t directoryEnd = position + end.directorySize;
    for (int i = 0; i < end.entries; ++i)
    {
        if (!ReadCentralRecord(&position, directoryEnd))
            return false;
    }
    // The counted records must fill the directory exactly; bytes left over mean that count and
    // size disagree.
    if (position != directoryEnd)
        return Fail(_("The archive's index is damaged."));
    return true;
}

bool gxZipArchive::Impl::ReadCentralRecord(std::uint64_t* position, std::uint64_t end)
{
    const wxString damaged = _("The archive's index is damaged.");
    std::string header;
    if (*position + kCentralSize > end || !ReadAt(*position, kCentralSize, &header) ||
        GetU32LE(At(header, 0)) != kCentralSignature)
        return Fail(damaged);
    // The record's length is its fixed part plus name, extra field and comment: 46 + 8 + 24 + 0
    // puts the next record 78 bytes on.
    const std::size_t nameLength = GetU16LE(At(header, 28));
    const std::size_t recordSize =
        kCentralSize + nameLength + GetU16LE(At(header, 30)) + GetU16LE(At(header, 32));
    if (*position + recordSize > end)
        return Fail(damaged);
    Entry entry;
    if (!ReadAt(*position + kCentralSize, nameLength, &entry.rawName))
        return Fail(damaged);
    *position += recordSize;

    entry.name = DecodeName(entry.rawName);
    entry.method = GetU16LE(At(header, 10));
    entry.crc = GetU32LE(At(header, 16));
    const std::uint32_t packedSize = GetU32LE(At(header, 20));
    const std::uint32_t size = GetU32LE(At(header, 24));
    const std::uint32_t localOffset = GetU32LE(At(header, 42));
    if (packedSize == kZip64Marker || size == kZip64Marker || localOffset == kZip64Marker)
        return Fail(_("The archive uses the ZIP64 extension, which is not read."));
    entry.packedSize = packedSize;
    entry.size = size;
    entry.localOffset = localOffset;
    // The high byte names the system that made the entry: 0x0314 gives 3, Unix. Only then are the
    // upper 16 bits of the external attributes read as a Unix mode.
    const unsigned madeBy = GetU16LE(At(header, 4)) >> 8;
    const std::uint32_t external = GetU32LE(At(header, 38));
    entry.folder = (!entry.rawName.empty() && entry.rawName.back() == '/') ||
                   (madeBy == kMadeByUnix && ((external >> 16) & kTypeMask) == kTypeFolder);
    if (!CheckEntry(entry, madeBy, GetU16LE(At(header, 8)), external))
        return false;
    entries.push_back(std::move(entry));
    return true;
}

// Judges one entry by its index record alone, before its data is touched. Besides checking, it
// adds the entry to the total, so it must run exactly once per entry.
bool gxZipArchive::Impl::CheckEntry(const Entry& entry, unsigned madeBy, std::uint16_t flags,
                                    std::uint32_t external)
{
    const wxString name = PrintableName(entry.rawName);
    if (!IsSafeName(entry.rawName))
        return Fail(_("The archive holds an entry with an unsafe name: ") + name);
    const std::uint32_t unixType = (external >> 16) & kTypeMask;
    if (madeBy == kMadeByUnix && unixType == kTypeLink)
        return Fail(_("The archive holds a symbolic link: ") + name);
    // A type of 0 means that no type bits were recorded, and such an entry is let through.
    if (madeBy == kMadeByUnix && unixType != 0 && unixType != kTypeFile && unixType != kTypeFolder)
        return Fail(_("The archive holds an entry that is no regular file: ") + name);
    if (flags & kFlagEncrypted)
        return Fail(_("The archive holds an encrypted entry: ") + name);
    if (entry.method != kMethodStored && entry.method != kMethodDeflate)
        return Fail(_("The archive holds an entry packed in a way that is not read: ") + name);
    // A local header must fit ahead of the directory, and a stored entry takes as many bytes as it
    // yields; Copy relies on the two sizes being equal.
    if (entry.localOffset + kLocalSize > dataEnd ||
        (entry.method == kMethodStored && entry.packedSize != entry.size))
        return Fail(_("The archive's index is damaged."));
    if (entry.size > limits.maxEntrySize)
        return Fail(_("The archive holds an entry that is too large: ") + name);
    // With a maxRatio of 100, an entry of 2097152 bytes packed into 10000 is refused, as it may
    // unpack to 1000000 at most. A packed size of 0 fails for any size above the floor.
    if (entry.size > kRatioFloor && entry.size > entry.packedSize * limits.maxRatio)
        return Fail(_("The archive holds an entry that unpacks to far more than it takes: ") +
                    name);
    totalSize += entry.size;
    if (totalSize > limits.maxTotalSize)
        return Fail(_("The archive's files are too large together."));
    return true;
}

// Every piece handed over is first added to the checksum, and the receiver may stop the
// reading.
bool gxZipArchive::Impl::ReadData(const Entry& entry, const PieceReceiver& receive)
{
    const wxString damaged = _("The archive holds a damaged entry: ") + entry.name;
    std::string header;
    // Sizes and checksum come from the index, the ones the limits were applied to; the local
    // header only has to agree on method and name.
    if (!ReadAt(entry.localOffset, kLocalSize, &header) ||
        GetU32LE(At(header, 0)) != kLocalSignature || GetU16LE(At(header, 8)) != entry.method)
        return Fail(damaged);
    // The local extra field has its own length, which may differ from the index's. A header at 100
    // with a name of 5 and an extra field of 9 bytes puts the data at 144.
    const std::size_t nameLength = GetU16LE(At(header, 26));
    const std::uint64_t start =
        entry.localOffset + kLocalSize + nameLength + GetU16LE(At(header, 28));
    std::string localName;
    // The test of start comes before the subtraction, which would otherwise wrap to a huge number
    // and let the entry run into the directory.
    if (!ReadAt(entry.localOffset + kLocalSize, nameLength, &localName) ||
        localName != entry.rawName || start > dataEnd || entry.packedSize > dataEnd - start)
        return Fail(damaged);

    Crc32 crc;
    // Copy and Inflate also return false when the receiver declines a piece, without recording a
    // reason; this flag tells that case from a damaged entry.
    bool stopped = false;
    const PieceReceiver checked = [&](const char* bytes, size_t size) {
        crc.Add(bytes, size);
        stopped = !receive(bytes, size);
        return !stopped;
    };
    const bool read = entry.method == kMethodStored ? Copy(entry, start, checked)
                                                    : Inflate(entry, start, checked);
    if (stopped)
        return Fail(_("The reading of an entry was stopped: ") + entry.name);
    if (!read)
        return false;
    // Known only after the last piece was handed over, so a receiver must treat what it got as
    // provisional until the read returns true.
    if (crc.Value() != entry.crc)
        return Fail(damaged);
    return true;
}

bool gxZipArchive::Impl::ReadWhole(const Entry& entry, std::string* data)
{
    data->clear();
    // The declared size was held to maxEntrySize when the archive was opened, which bounds this
    // allocation.
    data->reserve(static_cast<std::size_t>(entry.size));
    return ReadData(entry, [data](const char* bytes, size_t size) {
        data->append(bytes, size);
        return true;
    });
}

// The bytes of a stored entry, in pieces of a size that stays in the processor's cache.
bool gxZipArchive::Impl::Copy(const Entry& entry, std::uint64_t start, const PieceReceiver& receive)
{
    const wxString damaged = _("The archive holds a damaged entry: ") + entry.name;
    if (file.Seek(static_cast<wxFileOffset>(start)) == wxInvalidOffset)
        return Fail(damaged);
    // An empty entry gets an empty buffer, and the loop below does not run.
    std::vector<char> buffer(
        static_cast<std::size_t>(std::min<std::uint64_t>(entry.size, 1 << 18)));
    for (std::uint64_t left = entry.size; left > 0;)
    {
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), left));
        if (file.Read(buffer.data(), n) != static_cast<ssize_t>(n))
            return Fail(damaged);
        if (!receive(buffer.data(), n))
            return false;
        left -= n;
    }
    return true;
}

bool gxZipArchive::Impl::Inflate(const Entry& entry, std::uint64_t start,
                                 const PieceReceiver& receive)
{
    if (file.Seek(static_cast<wxFileOffset>(start)) == wxInvalidOffset)
        return Fail(_("The archive holds a damaged entry: ") + entry.name);
    // The inflater reports bad data through the log as well; the caller tells the user.
    wxLogNull quiet;
    RegionInputStream packed(file, entry.packedSize);
    // Zip entries hold bare deflate data without the zlib header and trailer, so the stream must
    // not expect them.
    wxZlibInputStream inflater(packed, wxZLIB_NO_HEADER);
    // One byte more than declared shows an entry that understates its size.
    const std::uint64_t wanted = entry.size + 1;
    std::uint64_t unpacked = 0;
    std::array<char, 65536> buffer;
    while (unpacked < wanted)
    {
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), wanted - unpacked));
        const std::size_t got = inflater.Read(buffer.data(), n).LastRead();
        if (got == 0)
            break;
        unpacked += got;
        // Checked before the piece is passed on, so the receiver is never given more than the
        // declared size. For a declared 10 bytes, up to 11 are asked for, and an 11th ends the
        // loop.
        if (unpacked > entry.size)
            break;
        if (!receive(buffer.data(), got))
            return false;
    }
    const wxStreamError state = inflater.GetLastError();
    if (state != wxSTREAM_NO_ERROR && state != wxSTREAM_EOF)
        return Fail(_("The archive holds a damaged entry: ") + entry.name);
    // Catches both directions: data that ended early and data that ran past the declared size.
    if (unpacked != entry.size)
        return Fail(_("The archive holds an entry whose size differs from the one it declares: ") +
                    entry.name);
    return true;
}

// Matches the full name with its folders, case included. Of several files with the same name the
// first is found.
const gxZipArchive::Impl::Entry* gxZipArchive::Impl::FindFile(const wxString& name) const
{
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const Entry& e) { return !e.folder && e.name == name; });
    return found == entries.end() ? nullptr : &*found;
}

gxZipArchive::gxZipArchive(const gxZipLimits& limits) : m_impl(std::make_unique<Impl>())
{
    m_impl->limits = limits;
}

gxZipArchive::~gxZipArchive() = default;

bool gxZipArchive::Open(const wxString& path)
{
    // Copied out first, because the next line destroys the Impl that holds them.
    const gxZipLimits limits = m_impl->limits;
    m_impl = std::make_unique<Impl>();
    m_impl->limits = limits;
    {
        wxLogNull quiet;
        if (!wxFileName::FileExists(path) || !m_impl->file.Open(path))
            return m_impl->Fail(_("The file cannot be opened: ") + path);
    }
    const wxFileOffset length = m_impl->file.Length();
    if (length == wxInvalidOffset)
        return m_impl->Fail(_("The file cannot be opened: ") + path);
    m_impl->fileSize = static_cast<std::uint64_t>(length);
    // Entries accepted before the failure are dropped, so a refused archive lists no files; the
    // Impl stays and keeps the error.
    if (!m_impl->ReadIndex())
    {
        m_impl->entries.clear();
        m_impl->file.Close();
        return false;
    }
    m_impl->open = true;
    return true;
}

// Meaningful after a call that returned false: a later success does not clear the text, only Open
// does.
const wxString& gxZipArchive::GetError() const
{
    return m_impl->error;
}

wxArrayString gxZipArchive::GetFileNames() const
{
    wxArrayString names;
    for (const Impl::Entry& entry : m_impl->entries)
    {
        if (!entry.folder)
            names.Add(entry.name);
    }
    return names;
}

// The data is emptied once the file is found, and a failure during reading can leave part of it
// there, so use it only when true is returned.
bool gxZipArchive::ReadFile(const wxString& name, std::string* data)
{
    if (!m_impl->open)
        return m_impl->Fail(_("No archive is open."));
    const Impl::Entry* entry = m_impl->FindFile(name);
    if (entry == nullptr)
        return m_impl->Fail(_("The archive holds no file named ") + name);
    return m_impl->ReadWhole(*entry, data);
}

bool gxZipArchive::ReadFile(const wxString& name, const PieceReceiver& receive)
{
    if (!m_impl->open)
        return m_impl->Fail(_("No archive is open."));
    const Impl::Entry* entry = m_impl->FindFile(name);
    if (entry == nullptr)
        return m_impl->Fail(_("The archive holds no file named ") + name);
    return m_impl->ReadData(*entry, receive);
}

// Stops at the first failure; files already written stay in the folder.
bool gxZipArchive::ExtractFlat(const wxString& folder)
{
    if (!m_impl->open)
    {
        // A refused archive keeps the reason it was refused for.
        if (m_impl->error.empty())
            m_impl->error = _("No archive is open.");
        return false;
    }
    if (!wxDirExists(folder))
        return m_impl->Fail(_("The folder does not exist: ") + folder);
    for (const Impl::Entry& entry : m_impl->entries)
    {
        if (entry.folder)
            continue;
        // The entry is unpacked and its checksum compared before the target is created, so a
        // damaged entry does not overwrite an existing file.
        std::string data;
        if (!m_impl->ReadWhole(entry, &data))
            return false;
        // Drops the folders: "a/x.txt" and "b/x.txt" both become "x.txt", and the later one
        // overwrites the earlier.
        const wxString path = folder + wxFILE_SEP_PATH + entry.name.AfterLast('/');
        wxLogNull quiet;
        wxFile out;
        if (!out.Create(path, true) || out.Write(data.data(), data.size()) != data.size() ||
            !out.Close())
            return m_impl->Fail(_("The file cannot be written: ") + path);
    }
    return true;
}
