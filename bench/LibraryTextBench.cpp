// The fixture library's text at full library scale: 5,000 definitions, about 150,000 lines, in a
// main file and the files it includes. Read through the library's reader with every definition
// built, tokenized only, and walked bare with wxTextFile; each in lines per second.

#include "ConfigFile/krConfigFile.h"
#include "FixtureLibrary/gxFixtureLibrary.h"
#include "support/BenchLibraryFiles.h"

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
using krBench::BenchLibraryFiles;
using krBench::kDefinitions;

void ReportLines(benchmark::State& state, const BenchLibraryFiles& files)
{
    state.counters["lines"] = static_cast<double>(files.Lines());
    state.counters["lines_per_second"] = benchmark::Counter(
        static_cast<double>(files.Lines()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

// Tokenizes the whole library, includes followed, and builds every definition.
void BM_ReadLibraryDefinitions(benchmark::State& state)
{
    const BenchLibraryFiles& files = BenchLibraryFiles::Get();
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
        benchmark::DoNotOptimize(gxFixtureLibrary::ReadEveryDefinition(&file).size());
    }
    state.counters["first_read_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    size_t definitions = 0;
    for (auto _ : state)
    {
        krConfigFile file(files.MainFile());
        auto fixtures = gxFixtureLibrary::ReadEveryDefinition(&file);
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
    const BenchLibraryFiles& files = BenchLibraryFiles::Get();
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
    const BenchLibraryFiles& files = BenchLibraryFiles::Get();
    if (!files.IsOk())
    {
        state.SkipWithError("the library could not be written");
        return;
    }
    size_t characters = 0;
    bool opened = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(characters = krBench::WalkTextFiles(files.Files(), opened));
    if (!opened)
        state.SkipWithError("a library file could not be opened");
    state.counters["characters"] = static_cast<double>(characters);
    ReportLines(state, files);
}
BENCHMARK(BM_WalkLibraryTextFiles)->Unit(benchmark::kMillisecond);
} // namespace
