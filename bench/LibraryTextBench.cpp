// The fixture library's text at full library scale: 5,000 definitions, about 150,000 lines, in a
// main file and the files it includes. Read through the library's reader with every definition
// built, tokenized only, and walked bare with wxTextFile; each in lines per second.

#include "ConfigFile/krConfigFile.h"
#include "FixtureLibrary/gxLibFixture.h"
#include "FixtureLibrary/gxLibraryKeywords.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/textfile.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kDefinitions = 5000;
// The main file holds the first definitions and includes the rest, spread over these files.
constexpr int kIncludedFiles = 8;
constexpr int kDefinitionsInMain = 1000;

// Writes one definition: about thirty lines, every fourth one with a matrix of four RGB cells.
void WriteDefinition(std::string& text, int n)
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
class LibraryFiles
{
public:
    static const LibraryFiles& Get()
    {
        static const LibraryFiles files;
        return files;
    }

    LibraryFiles(const LibraryFiles&) = delete;
    LibraryFiles& operator=(const LibraryFiles&) = delete;

    bool IsOk() const { return m_ok; }
    const wxString& MainFile() const { return m_files.front(); }
    const std::vector<wxString>& Files() const { return m_files; }
    long Lines() const { return m_lines; }

private:
    LibraryFiles()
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
    }

    ~LibraryFiles()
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
    long m_lines = 0;
    bool m_ok = false;
};

// The library's walk: a manufacturer line names the definitions after it; a fixture line
// starts a definition, which reads on and stops on the line that ends it, taken up next.
std::vector<std::unique_ptr<gxLibFixture>> ReadLibrary(krConfigFile& file)
{
    std::vector<std::unique_ptr<gxLibFixture>> fixtures;
    wxString manufacturer = "Generic";
    bool more = file.ProcessNextLine();
    while (more)
    {
        const int keyword = file.GetStringIndex(gxLibraryKeywords, -1);
        if (keyword == gxKeywordManufacturer)
        {
            manufacturer = file.GetString(0);
            more = file.ProcessNextLine();
        }
        else if (keyword == gxKeywordFixture)
        {
            const wxString type = file.GetString(0);
            const wxString mode = file.GetString(1);
            fixtures.push_back(std::make_unique<gxLibFixture>(&file, manufacturer, type, mode));
            // Only a definition with parameters stops on a line of the next one.
            const int stop = file.GetStringIndex(gxLibraryKeywords, -1);
            more = (stop == gxKeywordManufacturer || stop == gxKeywordFixture) &&
                   fixtures.back()->GetParameterCount() > 0;
        }
        else
        {
            more = file.ProcessNextLine();
        }
    }
    return fixtures;
}

void ReportLines(benchmark::State& state, const LibraryFiles& files)
{
    state.counters["lines"] = static_cast<double>(files.Lines());
    state.counters["lines_per_second"] = benchmark::Counter(
        static_cast<double>(files.Lines()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

// Tokenizes the whole library, includes followed, and builds every definition.
void BM_ReadLibraryDefinitions(benchmark::State& state)
{
    const LibraryFiles& files = LibraryFiles::Get();
    if (!files.IsOk())
    {
        state.SkipWithError("the library could not be written");
        return;
    }
    int errors = 0;
    wxString firstError;
    const krConfigFile::MessageFunction previous =
        krConfigFile::SetMessageFunction([&](const wxString& path, const wxString& caption) {
            if (errors++ == 0)
                firstError = path + ": " + caption;
        });
    // The first read also maps the memory the definitions take, as when the program starts; it
    // is reported on its own, and the timed reads find that memory already there.
    const auto start = std::chrono::steady_clock::now();
    {
        krConfigFile file(files.MainFile());
        benchmark::DoNotOptimize(ReadLibrary(file).size());
    }
    state.counters["first_read_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    size_t definitions = 0;
    for (auto _ : state)
    {
        krConfigFile file(files.MainFile());
        auto fixtures = ReadLibrary(file);
        definitions = fixtures.size();
        benchmark::DoNotOptimize(fixtures.data());
        state.PauseTiming();
        fixtures.clear();
        state.ResumeTiming();
    }
    krConfigFile::SetMessageFunction(previous);
    if (errors != 0 || definitions != kDefinitions)
    {
        const std::string message =
            "the library was not read whole: " + std::to_string(definitions) + " definitions, " +
            std::to_string(errors) + " errors " + firstError.utf8_string();
        state.SkipWithError(message.c_str());
    }
    state.counters["definitions"] = static_cast<double>(definitions);
    ReportLines(state, files);
}
BENCHMARK(BM_ReadLibraryDefinitions)->Unit(benchmark::kMillisecond);

// Only the tokenizer: every line of the library split, includes followed, nothing built.
void BM_TokenizeLibrary(benchmark::State& state)
{
    const LibraryFiles& files = LibraryFiles::Get();
    if (!files.IsOk())
    {
        state.SkipWithError("the library could not be written");
        return;
    }
    long identifiers = 0;
    for (auto _ : state)
    {
        identifiers = 0;
        krConfigFile file(files.MainFile());
        while (file.ProcessNextLine())
            ++identifiers;
        benchmark::DoNotOptimize(identifiers);
    }
    state.counters["identifier_lines"] = static_cast<double>(identifiers);
    ReportLines(state, files);
}
BENCHMARK(BM_TokenizeLibrary)->Unit(benchmark::kMillisecond);

// Opens the same files with wxTextFile and visits every line, nothing more.
void BM_WalkLibraryTextFiles(benchmark::State& state)
{
    const LibraryFiles& files = LibraryFiles::Get();
    if (!files.IsOk())
    {
        state.SkipWithError("the library could not be written");
        return;
    }
    size_t characters = 0;
    for (auto _ : state)
    {
        characters = 0;
        for (const wxString& path : files.Files())
        {
            wxTextFile file;
            if (!file.Open(path))
                state.SkipWithError("a library file could not be opened");
            for (size_t line = 0; line < file.GetLineCount(); ++line)
                characters += file.GetLine(line).length();
        }
        benchmark::DoNotOptimize(characters);
    }
    state.counters["characters"] = static_cast<double>(characters);
    ReportLines(state, files);
}
BENCHMARK(BM_WalkLibraryTextFiles)->Unit(benchmark::kMillisecond);
} // namespace
