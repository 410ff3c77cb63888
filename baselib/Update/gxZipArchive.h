#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Caps that keep a hostile archive from filling the memory or the disk.
struct gxZipLimits
{
    size_t maxEntries = 20000;
    // Bytes of one file, unpacked.
    std::uint64_t maxEntrySize = 64u * 1024 * 1024;
    // Bytes of all files together, unpacked.
    std::uint64_t maxTotalSize = 512u * 1024 * 1024;
    // Unpacked to packed size, for files of more than a MiB.
    unsigned maxRatio = 200;
};

// A zip archive read without trusting it. Open reads the whole central directory before any
// data: every entry must be a regular file or a folder whose name is relative, holds no ".."
// component, no backslash and no control character, within the caps. Reading stops at the
// size an entry declares, so an entry that understates its size is refused as well. Nothing is
// written outside the folder handed to ExtractFlat. User-interface thread only.
class gxZipArchive
{
public:
    explicit gxZipArchive(const gxZipLimits& limits = gxZipLimits());
    ~gxZipArchive();
    gxZipArchive(const gxZipArchive&) = delete;
    gxZipArchive& operator=(const gxZipArchive&) = delete;

    // False, with the reason in GetError, when the file does not open, is no zip archive or
    // holds an entry the rules above refuse.
    bool Open(const wxString& path);
    // Why Open, ReadFile or ExtractFlat failed, in words for the user.
    const wxString& GetError() const;
    // The names of the file entries as the archive spells them ("/" between folders), in
    // archive order.
    wxArrayString GetFileNames() const;
    // One file entry, whole; false when there is no such entry or it does not read.
    bool ReadFile(const wxString& name, std::string* data);
    // Takes one piece of an entry; false stops the reading.
    using PieceReceiver = std::function<bool(const char* bytes, size_t size)>;
    // One file entry handed over in pieces, in order, as it is unpacked, so that it is never
    // held whole. Its size and checksum are known to be right only once the last piece is
    // handed over: false when there is no such entry, it does not read or the receiver
    // stopped the reading, and the receiver must then drop whatever it made of the pieces.
    bool ReadFile(const wxString& name, const PieceReceiver& receive);
    // Writes every file entry into the existing folder under the last component of its name;
    // a later entry replaces an earlier one of the same last component. False at the first
    // failure; the files written until then stay.
    bool ExtractFlat(const wxString& folder);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
