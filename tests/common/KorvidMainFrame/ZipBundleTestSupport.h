#pragma once

#include "TestSupport.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zipBundleTest
{
struct Entry
{
    wxString name;
    std::string data;
    // A unix symbolic link to the data.
    bool link = false;
};

// Writes the text as the file, creating its folders.
inline void PutFile(const wxString& path, const std::string& text)
{
    wxFileName::Mkdir(wxPathOnly(path), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    krTest::WriteBytes(path, text);
}

// Writes a zip archive of the entries in their order. A name beginning with "/" is stored as
// it is: the library would drop the "/", so the entry is written with "_" in its place and the
// stored name mended afterwards.
inline void WriteZip(const wxString& path, const std::vector<Entry>& entries)
{
    wxMemoryOutputStream bytes;
    {
        wxZipOutputStream zip(bytes, -1, wxConvUTF8);
        for (const Entry& entry : entries)
        {
            const wxString name = entry.name.StartsWith("/") ? "_" + entry.name.Mid(1) : entry.name;
            auto* made = new wxZipEntry(name);
            if (entry.link)
            {
                made->SetSystemMadeBy(wxZIP_SYSTEM_UNIX);
                // SetMode keeps only the permission bits: the type goes in directly.
                made->SetExternalAttributes(static_cast<wxUint32>(S_IFLNK | 0777) << 16);
            }
            zip.PutNextEntry(made);
            zip.Write(entry.data.data(), entry.data.size());
        }
    }
    std::string archive(static_cast<size_t>(bytes.GetLength()), '\0');
    bytes.CopyTo(archive.data(), archive.size());
    for (const Entry& entry : entries)
    {
        if (!entry.name.StartsWith("/"))
            continue;
        const std::string stored = ("_" + entry.name.Mid(1)).utf8_string();
        for (size_t at = archive.find(stored); at != std::string::npos;
             at = archive.find(stored, at + 1))
            archive[at] = '/';
    }
    PutFile(path, archive);
}

// The entries of the archive in their order: name and content.
inline std::vector<std::pair<wxString, std::string>> ReadZipBytes(const std::string& archive)
{
    std::vector<std::pair<wxString, std::string>> entries;
    wxMemoryInputStream in(archive.data(), archive.size());
    wxZipInputStream zip(in, wxConvUTF8);
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry;
         entry.reset(zip.GetNextEntry()))
    {
        std::string data;
        char buffer[4096];
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            data.append(buffer, zip.LastRead());
        entries.emplace_back(entry->GetName(wxPATH_UNIX), data);
    }
    return entries;
}

inline std::vector<std::pair<wxString, std::string>> ReadZip(const wxString& path)
{
    return ReadZipBytes(krTest::ReadBytes(path));
}

// The names of the entries from first to before last, sorted: the order a folder listing
// gives is its own.
inline std::vector<wxString> SortedNames(const std::vector<std::pair<wxString, std::string>>& all,
                                         size_t first, size_t last)
{
    std::vector<wxString> names;
    for (size_t i = first; i < last && i < all.size(); ++i)
        names.push_back(all[i].first);
    std::sort(names.begin(), names.end());
    return names;
}

// Every file and link under the folder, as paths relative to it, sorted.
inline std::vector<wxString> FilesUnder(const wxString& folder)
{
    wxArrayString found;
    wxDir::GetAllFiles(folder, &found, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    std::vector<wxString> files;
    for (const wxString& file : found)
        files.push_back(file.Mid(folder.length() + 1));
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace zipBundleTest
