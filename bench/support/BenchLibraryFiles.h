#pragma once

// A fixture library at full scale for the library benchmarks, written once into a temporary
// folder that goes when the program ends: 5,000 definitions of about thirty lines, the first in
// the main file "fixture.txt" and the rest in the files it includes; beside it a custom library
// and a GDTF library with one imported maker.

#include <wx/filename.h>
#include <wx/textfile.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace krBench
{
constexpr int kDefinitions = 5000;
// The main file holds the first definitions and includes the rest, spread over these files.
constexpr int kIncludedFiles = 8;
constexpr int kDefinitionsInMain = 1000;

// Writes one definition: about thirty lines, every fourth one with a matrix of four RGB cells.
inline void WriteDefinition(std::string& text, int n)
{
    char line[160];
    std::snprintf(line, sizeof line, "fixture = \"Type %d\", \"Mode %d\"\n", n / 2, n % 2 + 1);
    text += line;
    std::snprintf(line, sizeof line, "color = %d, %d, %d\n", n % 256, n * 7 % 256, n * 13 % 256);
    text += line;
    text += "parameter = \"Pan\"\n"
            "parameter = \"Pan\", fine\n"
            "parameter = \"Tilt\"\n"
            "parameter = \"Tilt\", fine\n"
            "parameter = \"Intensity\"\n"
            "highlight = 255\n"
            "parameter = \"Color Wheel\"\n"
            "option = snap\n"
            "range = 0, 9, \"Open\"\n"
            "range = 10, 19, \"Red\", centre\n"
            "range = 20, 29, \"Blue\"\n"
            "// rotating\n"
            "parameter = \"Gobo 2\"\n"
            "range = 0, 63, \"Open\"\n"
            "range = 64, 127, \"Dots\", noauto\n"
            "range = 128, \"Shake\"\n"
            "parameter = \"Strobe\", break\n"
            "limit = 200\n"
            "default = 0\n"
            "parameter = \"Zoom\"\n"
            "parameter = \"Focus\"\n";
    if (n % 4 == 0)
    {
        text += "matrix = 4, 1, ul, h\n";
        for (int cell = 0; cell < 4; ++cell)
            text += "parameter = \"Red\"\nparameter = \"Green\"\nparameter = \"Blue\"\n";
    }
    text += "macro = \"lamp strike\"\n"
            "step = set, \"Strobe\", 255, 1\n"
            "step = delay, 2.5\n"
            "step = release, all\n"
            "\n";
}

// The library, written once into a temporary folder that goes when the program ends.
class BenchLibraryFiles
{
public:
    static const BenchLibraryFiles& Get()
    {
        static const BenchLibraryFiles files;
        return files;
    }

    BenchLibraryFiles(const BenchLibraryFiles&) = delete;
    BenchLibraryFiles& operator=(const BenchLibraryFiles&) = delete;

    bool IsOk() const { return m_ok; }
    const wxString& MainFile() const { return m_files.front(); }
    // The main library's files: fixture.txt and those it includes.
    const std::vector<wxString>& Files() const { return m_files; }
    const wxString& CustomFile() const { return m_customFile; }
    // Every file of the three libraries.
    const std::vector<wxString>& AllFiles() const { return m_allFiles; }
    long Lines() const { return m_lines; }

private:
    BenchLibraryFiles()
    {
        char pattern[] = "/tmp/korvid-library-bench-XXXXXX";
        const char* folder = mkdtemp(pattern);
        if (folder == nullptr)
            return;
        m_folder = folder;
        m_ok = wxFileName::Mkdir(m_folder + "/parts");
        std::string main = "// Fixture library\n\nmanufacturer = \"Main Works\"\n";
        for (int n = 0; n < kDefinitionsInMain; ++n)
            WriteDefinition(main, n);
        const int perFile = (kDefinitions - kDefinitionsInMain) / kIncludedFiles;
        std::vector<std::string> parts;
        for (int part = 0; part < kIncludedFiles; ++part)
        {
            std::string text = "manufacturer = \"Maker " + std::to_string(part) + "\"\n";
            const int first = kDefinitionsInMain + part * perFile;
            for (int n = first; n < first + perFile; ++n)
                WriteDefinition(text, n);
            main += "#include = \"parts/part" + std::to_string(part) + ".txt\"\n";
            parts.push_back(std::move(text));
        }
        Write("fixture.txt", main);
        for (int part = 0; part < kIncludedFiles; ++part)
            Write("parts/part" + std::to_string(part) + ".txt", parts[part]);
        WriteOtherLibraries();
    }

    // A custom library redefining some of the main one's types and adding its own, and a GDTF
    // library with one imported maker.
    void WriteOtherLibraries()
    {
        m_ok = m_ok && wxFileName::Mkdir(m_folder + "/custom") &&
               wxFileName::Mkdir(m_folder + "/GDTF");
        std::string custom = "manufacturer = \"Maker 0\"\n";
        for (int n = kDefinitionsInMain; n < kDefinitionsInMain + 100; ++n)
            WriteDefinition(custom, n + (n % 2) * kDefinitions);
        std::string gdtf = "manufacturer = \"[GDTF] Acme\"\n";
        for (int n = 0; n < 50; ++n)
            WriteDefinition(gdtf, n);
        const size_t mainFiles = m_files.size();
        const long mainLines = m_lines;
        Write("custom/fixture.txt", custom);
        Write("GDTF/fixture.txt", "#include = \"Acme.txt\"\n");
        Write("GDTF/Acme.txt", gdtf);
        m_allFiles = m_files;
        m_customFile = m_files[mainFiles];
        m_files.resize(mainFiles);
        m_lines = mainLines;
    }

    ~BenchLibraryFiles()
    {
        if (!m_folder.empty())
            wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
    }

    void Write(const std::string& name, const std::string& text)
    {
        const wxString path = m_folder + "/" + wxString::FromUTF8(name);
        std::ofstream out(path.utf8_string(), std::ios::binary);
        out << text;
        out.close();
        m_ok = m_ok && static_cast<bool>(out);
        m_files.push_back(path);
        for (char c : text)
            m_lines += c == '\n' ? 1 : 0;
    }

    wxString m_folder;
    std::vector<wxString> m_files;
    std::vector<wxString> m_allFiles;
    wxString m_customFile;
    // Lines of the main library's files.
    long m_lines = 0;
    bool m_ok = false;
};

// Opens the files with wxTextFile and visits every line, nothing more: what the library's
// readers are measured against. Gives the characters read; false in ok when a file would not open.
inline size_t WalkTextFiles(const std::vector<wxString>& paths, bool& ok)
{
    size_t characters = 0;
    for (const wxString& path : paths)
    {
        wxTextFile file;
        ok = file.Open(path) && ok;
        for (size_t line = 0; line < file.GetLineCount(); ++line)
            characters += file.GetLine(line).length();
    }
    return characters;
}
} // namespace krBench
