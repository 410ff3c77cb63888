// The GDTF import of a fixture type with many DMX modes of 512 channels each, against reading the
// library text the import writes with every definition built. The import reads the file, builds
// a definition per mode and writes them all; it should take no more than about twice the
// reading, and its time per mode should not grow with the modes.

#include "ConfigFile/krConfigFile.h"
#include "FixtureLibrary/gxFixtureLibrary.h"

#include <benchmark/benchmark.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
constexpr int kChannels = 512;

class BenchLibrary : public gxFixtureLibrary
{
public:
    BenchLibrary(wxString& main, wxString& custom) : gxFixtureLibrary(main, custom, nullptr) {}
    void UpdateLibraryPath() override {}
};

// A mode of 512 channels: every fourth a 16-bit pan, the others a dimmer, a colour and a gobo
// wheel with three channel sets.
std::string Mode(int n)
{
    static const char* const kGobo =
        "<LogicalChannel Attribute=\"Gobo1\"><ChannelFunction Name=\"Gobo\" DMXFrom=\"0/1\">"
        "<ChannelSet Name=\"Open\" DMXFrom=\"0/1\"/><ChannelSet Name=\"Dots\" DMXFrom=\"64/1\"/>"
        "<ChannelSet Name=\"Shake\" DMXFrom=\"128/1\"/></ChannelFunction></LogicalChannel>";
    std::string text = "<DMXMode Name=\"Mode " + std::to_string(n) + "\"><DMXChannels>\n";
    char channel[160];
    for (int offset = 1; offset <= kChannels;)
    {
        const int kind = offset % 4;
        if (kind == 0 && offset < kChannels)
        {
            std::snprintf(channel, sizeof channel,
                          "<DMXChannel Offset=\"%d,%d\" Default=\"32768/2\" Highlight=\"4660/2\">"
                          "<LogicalChannel Attribute=\"Pan\"/></DMXChannel>\n",
                          offset, offset + 1);
            text += channel;
            offset += 2;
            continue;
        }
        std::snprintf(channel, sizeof channel, "<DMXChannel Offset=\"%d\" Default=\"0/1\"%s>",
                      offset, kind == 1 ? " Highlight=\"255/1\"" : "");
        text += channel;
        text += kind == 2   ? std::string(kGobo)
                : kind == 1 ? "<LogicalChannel Attribute=\"Dimmer\"/>"
                            : "<LogicalChannel Attribute=\"ColorAdd_R\"/>";
        text += "</DMXChannel>\n";
        ++offset;
    }
    return text + "</DMXChannels></DMXMode>\n";
}

std::string Description(int modes)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GDTF DataVersion=\"1.1\">"
                       "<FixtureType Name=\"Big_Panel\" Manufacturer=\"Bench_Works\" "
                       "FixtureTypeId=\"1\"><DMXModes>\n";
    for (int n = 0; n < modes; ++n)
        text += Mode(n);
    return text + "</DMXModes></FixtureType></GDTF>\n";
}

// The archive stores the description uncompressed, as the import's limits refuse a text that
// packs too well.
bool WriteGdtf(const wxString& path, const std::string& description)
{
    wxFFileOutputStream file(path);
    wxZipOutputStream zip(file, 0);
    return file.IsOk() && zip.PutNextEntry("description.xml") &&
           zip.WriteAll(description.data(), description.size()) && zip.Close() && file.Close();
}

// The import writes a line per parameter to the console; the benchmark's own output stays
// readable while it runs.
class ConsoleSilenced
{
public:
    ConsoleSilenced() : m_saved(dup(STDOUT_FILENO))
    {
        std::fflush(stdout);
        if (std::FILE* null = std::fopen("/dev/null", "w"))
        {
            dup2(fileno(null), STDOUT_FILENO);
            std::fclose(null);
        }
    }
    ~ConsoleSilenced()
    {
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
    }
    ConsoleSilenced(const ConsoleSilenced&) = delete;
    ConsoleSilenced& operator=(const ConsoleSilenced&) = delete;

private:
    int m_saved;
};

double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The quickest of three reads of the file with every definition built; definitions counted.
double ReadTextMilliseconds(const wxString& path, size_t& definitions)
{
    double quickest = 0;
    for (int round = 0; round < 3; ++round)
    {
        const auto start = std::chrono::steady_clock::now();
        krConfigFile file(path);
        definitions = gxFixtureLibrary::ReadEveryDefinition(&file).size();
        const double took = Milliseconds(std::chrono::steady_clock::now() - start);
        quickest = round == 0 ? took : std::min(quickest, took);
    }
    return quickest;
}

void BM_ImportGdtfModes(benchmark::State& state)
{
    const int modes = static_cast<int>(state.range(0));
    char pattern[] = "/tmp/korvid-gdtf-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr)
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    const wxString folder = made;
    wxString main = folder + "/lib/fixture.txt";
    wxString custom;
    const wxString gdtf = folder + "/Bench_Works@Big_Panel@v1.gdtf";
    wxString error;
    if (!wxFileName::Mkdir(folder + "/lib") || !WriteGdtf(gdtf, Description(modes)))
        error = "the GDTF file could not be written";
    const auto previous = gxFixtureLibrary::SetMessageFunction(
        [&error](const wxString& text, const wxString&) { error = text; });
    BenchLibrary library(main, custom);
    double importing = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        wxFileName::Rmdir(folder + "/lib/GDTF", wxPATH_RMDIR_RECURSIVE);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        {
            const ConsoleSilenced quiet;
            library.ImportGDTF(gdtf);
        }
        importing += Milliseconds(std::chrono::steady_clock::now() - start);
    }
    gxFixtureLibrary::SetMessageFunction(previous);
    size_t definitions = 0;
    const double reading =
        ReadTextMilliseconds(folder + "/lib/GDTF/GDTF_Bench_Works.txt", definitions);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    if (error.empty() && definitions != static_cast<size_t>(modes))
        error = wxString::Format("%zu definitions written of %d", definitions, modes);
    if (!error.empty())
    {
        state.SkipWithError(error.utf8_string().c_str());
        return;
    }
    const double perImport = importing / static_cast<double>(state.iterations());
    state.counters["ms_per_mode"] = perImport / modes;
    state.counters["text_read_ms"] = reading;
    state.counters["times_text_read"] = perImport / reading;
}
BENCHMARK(BM_ImportGdtfModes)->Arg(100)->Arg(800)->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace
