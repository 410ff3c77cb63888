// The fixture library's queries over a library of 5,000 definitions with a custom and a GDTF
// library beside it: each list query read cold (every query reads the files afresh) against a
// bare wxTextFile walk of all three libraries' files, and the lookup of a cached definition
// among a thousand cached ones.

#include "FixtureLibrary/gxFixtureLibrary.h"
#include "support/BenchLibraryFiles.h"

#include <benchmark/benchmark.h>
#include <wx/textfile.h>

#include <functional>
#include <string>

namespace
{
using krBench::BenchLibraryFiles;

class BenchLibrary : public gxFixtureLibrary
{
public:
    BenchLibrary(wxString& main, wxString& custom) : gxFixtureLibrary(main, custom, nullptr) {}
    void UpdateLibraryPath() override {}
};

// Runs one query on a library of the bench files per iteration.
void RunQuery(benchmark::State& state, const std::function<size_t(gxFixtureLibrary&)>& query)
{
    const BenchLibraryFiles& files = BenchLibraryFiles::Get();
    if (!files.IsOk())
    {
        state.SkipWithError("the library could not be written");
        return;
    }
    wxString main = files.MainFile();
    wxString custom = files.CustomFile();
    BenchLibrary library(main, custom);
    size_t entries = 0;
    for (auto _ : state)
    {
        // The strings are cached until a reload; every other list is read afresh anyway.
        library.ReloadFixtureLibrary();
        entries = query(library);
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = static_cast<double>(entries);
}

void BM_GetManufacturers(benchmark::State& state)
{
    RunQuery(state, [](gxFixtureLibrary& l) { return l.GetManufacturers().size(); });
}
BENCHMARK(BM_GetManufacturers)->Unit(benchmark::kMillisecond);

void BM_GetFixtureTypes(benchmark::State& state)
{
    RunQuery(state, [](gxFixtureLibrary& l) { return l.GetFixtureTypes("Maker 7").size(); });
}
BENCHMARK(BM_GetFixtureTypes)->Unit(benchmark::kMillisecond);

void BM_GetFixtureModes(benchmark::State& state)
{
    RunQuery(state,
             [](gxFixtureLibrary& l) { return l.GetFixtureModes("Maker 7", "Type 2490").size(); });
}
BENCHMARK(BM_GetFixtureModes)->Unit(benchmark::kMillisecond);

void BM_GetFixtureTypesAndModes(benchmark::State& state)
{
    RunQuery(state,
             [](gxFixtureLibrary& l) { return l.GetFixtureTypesAndModes("Maker 0").size(); });
}
BENCHMARK(BM_GetFixtureTypesAndModes)->Unit(benchmark::kMillisecond);

void BM_GetLibraryStrings(benchmark::State& state)
{
    RunQuery(state, [](gxFixtureLibrary& l) { return l.GetLibraryStrings().size(); });
}
BENCHMARK(BM_GetLibraryStrings)->Unit(benchmark::kMillisecond);

// What every list query is measured against: the files of all three libraries opened with
// wxTextFile and every line visited.
void BM_WalkAllLibraryFiles(benchmark::State& state)
{
    const BenchLibraryFiles& files = BenchLibraryFiles::Get();
    size_t characters = 0;
    bool opened = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(characters = krBench::WalkTextFiles(files.AllFiles(), opened));
    if (!opened)
        state.SkipWithError("a library file could not be opened");
    state.counters["characters"] = static_cast<double>(characters);
}
BENCHMARK(BM_WalkAllLibraryFiles)->Unit(benchmark::kMillisecond);

// A cached definition found again among a thousand cached ones.
void BM_GetCachedLibFixture(benchmark::State& state)
{
    const BenchLibraryFiles& files = BenchLibraryFiles::Get();
    wxString main = files.MainFile();
    wxString custom = files.CustomFile();
    BenchLibrary library(main, custom);
    const wxString maker = "Main Works";
    for (int n = 0; n < 1000; ++n)
        if (!library.GetLibFixture(maker, wxString::Format("Type %d", n / 2),
                                   wxString::Format("Mode %d", n % 2 + 1)))
            state.SkipWithError("a definition was not found");
    const wxString type = "Type 321";
    const wxString mode = "Mode 2";
    for (auto _ : state)
        benchmark::DoNotOptimize(library.GetLibFixture(maker, type, mode));
    state.counters["cached"] = library.GetCachedLibFixtureCount();
}
BENCHMARK(BM_GetCachedLibFixture)->Unit(benchmark::kMicrosecond);
} // namespace
