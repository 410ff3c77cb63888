#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

// A zip bundle: a saved show file with the fixture library folders it was made with, so that
// the show opens on another computer with the same fixture types. Entry names are UTF-8 with
// "/" between folders: the show file's name, then "Fixture Library/<file>" for every file of
// the library folder tree, then "Custom Fixture Library/<file>" for the custom library's.
namespace krZipBundle
{
constexpr const char* kLibraryFolder = "Fixture Library";
constexpr const char* kCustomLibraryFolder = "Custom Fixture Library";
constexpr const char* kLibraryFile = "fixture.txt";
constexpr uint64_t kMiB = 1024 * 1024;

// What a bundle is made of; an empty library folder packs nothing of it.
struct Sources
{
    wxString showFile;
    wxString libraryFolder;
    wxString customLibraryFolder;
};

// The bytes of the bundle; false, with the reason, when a file to pack cannot be read.
bool Pack(const Sources& sources, std::string* archive, wxString* error);

// The folder a bundle is unpacked into: for F/N.zip the folder F/N.
wxString ExtractionFolder(const wxString& zipPath);

// The entry name as a path inside the extraction folder, with "." and ".." resolved; false
// when the name is absolute, leads out of the folder or names nothing.
bool ResolveEntryPath(const wxString& name, wxString* relative);

// What unpacking gave: the full paths of the unpacked files that matter, empty for none.
struct Unpacked
{
    // The last file entry with the extension "krl".
    wxString showFile;
    // "Fixture Library/fixture.txt".
    wxString libraryFile;
    // "Custom Fixture Library/fixture.txt", else the last file directly in that folder.
    wxString customLibraryFile;
    // The messages for the user, in the order the faults were met.
    std::vector<wxString> errors;
    // Reading stopped at an entry that could not be read or written.
    bool stopped = false;
};

// The most a bundle may unpack, counted as its data is written: a bundle that would fill the
// disk (a zip bomb) is stopped.
struct Limits
{
    uint64_t entryBytes = 256 * kMiB;
    uint64_t totalBytes = 1024 * kMiB;
};

// Unpacks every entry into the extraction folder, which is created first. Entries that are
// links, are absolute or lead out of the folder are not unpacked; they are named together
// in one message. Unpacking stops at an entry that cannot be read or written, or that goes
// beyond a limit (that entry's file is removed); what was unpacked before stays.
Unpacked Unpack(const wxString& zipPath, const Limits& limits = Limits());
} // namespace krZipBundle
