// Show files at show scale: 500 nodes with eight soft-patched ports each, 1,000 universes and
// 5,000 fixtures of 50 library types patched to them, opened (read, checked, the show emptied,
// the library's cache let go and every section loaded as one bulk change, the definitions from
// the file's UsedFixtures section) and saved (the document built and written beside the old
// file), against the GUI library's bare load and save of the same file. The fixture sections are
// also measured alone.

#include "KorvidMainFrame/krShowFile.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "Object/gxPool.h"
#include "support/BenchShowScale.h"

#include <benchmark/benchmark.h>
#include <wx/stream.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdio>

namespace
{
const krBench::ShowScaleShape kShape;

// The show in g_Pool, its universe list as g_UniverseList, its library as g_FixtureLibrary and
// its file, made once for every benchmark.
class ShowScale
{
public:
    ShowScale()
        : m_library(krBench::ShowScaleLibraryText()),
          m_path(wxFileName::CreateTempFileName("korvid-bench"))
    {
        g_Pool = &m_pool;
        g_UniverseList = &m_universes;
        krRegisterNodeModels();
        krSetStandardShowSections(m_sections);
        krBench::AddShowScaleUniverses(kShape);
        m_universes.ReCreateList();
        krBench::AddShowScaleNodes(kShape);
        m_ok = m_library.IsOk() && krBench::AddShowScaleFixtures(kShape);
        wxString error;
        m_ok = krShowFile::Write(*m_sections.BuildDocument(false), m_path, &error) && m_ok;
    }
    ~ShowScale()
    {
        m_universes.Clear();
        krDeleteShowObjects();
        g_UniverseList = nullptr;
        g_Pool = nullptr;
        std::remove(m_path.utf8_str());
    }
    ShowScale(const ShowScale&) = delete;
    ShowScale& operator=(const ShowScale&) = delete;

    // False when the library, a fixture or the file could not be made.
    bool IsOk() const { return m_ok; }
    krShowSections& Sections() { return m_sections; }
    const wxString& Path() const { return m_path; }

    // Empties the show as the main window does before it opens one: the universe list, the
    // show's objects and the library's cache of definitions.
    void Clear()
    {
        m_universes.Clear();
        krDeleteShowObjects();
        g_FixtureLibrary->ClearLibFixtures();
    }

    // Deletes the fixtures alone, as the show emptied deletes them, and lets the library's cache
    // of definitions go.
    void DeleteFixtures()
    {
        gxObjectWithPropertiesPool& objects = *m_pool.GetPool();
        const auto fixtures =
            std::stable_partition(objects.begin(), objects.end(), [](gxObjectWithProperties* o) {
                return dynamic_cast<krFixture*>(o) == nullptr;
            });
        const gxObjectWithPropertiesPool doomed(fixtures, objects.end());
        objects.erase(fixtures, objects.end());
        for (gxObjectWithProperties* fixture : doomed)
            delete fixture;
        g_FixtureLibrary->ClearLibFixtures();
    }

private:
    gxPool m_pool{2147483647};
    krSingleTypeList m_universes{"Universe", &m_pool};
    krShowSections m_sections;
    krBench::BenchFixtureLibrary m_library;
    wxString m_path;
    bool m_ok = false;
};

ShowScale& Show()
{
    static ShowScale show;
    return show;
}

size_t CountFixtures()
{
    gxObjectWithPropertiesPool fixtures;
    g_Pool->GetFilteredPool(&fixtures, "GenericDescription==Fixture");
    return fixtures.size();
}

void OpenShowFile(benchmark::State& state)
{
    ShowScale& show = Show();
    if (!show.IsOk())
        state.SkipWithError("the show could not be made");
    for (auto _ : state)
    {
        wxXmlDocument document;
        if (krShowFile::Read(show.Path(), document) != krShowFile::ReadResult::ok)
            state.SkipWithError("the show file could not be read");
        show.Clear();
        g_Pool->GeneratePoolMultiChangeEvent();
        show.Sections().Load(document.GetRoot(), {});
        g_Pool->GeneratePoolMultiChangeEndEvent(false);
    }
    if (CountFixtures() != static_cast<size_t>(kShape.Fixtures()))
        state.SkipWithError("the fixtures did not all open");
    state.counters["objects"] = static_cast<double>(g_Pool->GetPool()->size());
    state.counters["file MB"] =
        static_cast<double>(wxFileName::GetSize(show.Path()).ToDouble()) / 1e6;
}
BENCHMARK(OpenShowFile)->Unit(benchmark::kMillisecond);

void SaveShowFile(benchmark::State& state)
{
    ShowScale& show = Show();
    for (auto _ : state)
    {
        wxString error;
        if (!krShowFile::Write(*show.Sections().BuildDocument(false), show.Path(), &error))
            state.SkipWithError("the show file could not be written");
    }
}
BENCHMARK(SaveShowFile)->Unit(benchmark::kMillisecond);

void BareXmlLoad(benchmark::State& state)
{
    ShowScale& show = Show();
    for (auto _ : state)
    {
        wxXmlDocument document;
        benchmark::DoNotOptimize(document.Load(show.Path()));
    }
}
BENCHMARK(BareXmlLoad)->Unit(benchmark::kMillisecond);

void BareXmlSave(benchmark::State& state)
{
    ShowScale& show = Show();
    wxXmlDocument document;
    document.Load(show.Path());
    // Through a buffer, as any program writing a file of megabytes would: the stream the
    // document saves to by itself passes each small piece straight to the system.
    for (auto _ : state)
    {
        wxFileOutputStream file(show.Path());
        wxBufferedOutputStream buffered(file);
        benchmark::DoNotOptimize(document.Save(buffered, 2));
    }
}
BENCHMARK(BareXmlSave)->Unit(benchmark::kMillisecond);

// The fixture sections alone, read from the show's document and built as elements, without the
// file: the fixtures' share of opening and saving, which the nodes' ports outweigh in the whole.
const char* const kFixtureSections[] = {"UsedFixtures", "Fixtures"};

wxXmlNode* SectionElement(const wxXmlDocument& document, const wxString& name)
{
    for (wxXmlNode* child = document.GetRoot()->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
            return child;
    return nullptr;
}

void LoadFixtureSections(benchmark::State& state)
{
    ShowScale& show = Show();
    wxXmlDocument document;
    const bool read = show.IsOk() &&
                      krShowFile::Read(show.Path(), document) == krShowFile::ReadResult::ok;
    if (!read || !SectionElement(document, "UsedFixtures") || !SectionElement(document, "Fixtures"))
    {
        state.SkipWithError("the show could not be made or read");
        return;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        show.DeleteFixtures();
        state.ResumeTiming();
        g_Pool->GeneratePoolMultiChangeEvent();
        for (const char* name : kFixtureSections)
            show.Sections().Find(name)->loader(SectionElement(document, name));
        g_Pool->GeneratePoolMultiChangeEndEvent(false);
    }
    if (CountFixtures() != static_cast<size_t>(kShape.Fixtures()))
        state.SkipWithError("the fixtures did not all load");
}
BENCHMARK(LoadFixtureSections)->Unit(benchmark::kMillisecond);

void BuildFixtureSections(benchmark::State& state)
{
    ShowScale& show = Show();
    for (auto _ : state)
    {
        wxXmlNode root(wxXML_ELEMENT_NODE, krShowFile::kRootName);
        for (const char* name : kFixtureSections)
            show.Sections().Find(name)->writer(new wxXmlNode(&root, wxXML_ELEMENT_NODE, name));
        benchmark::DoNotOptimize(root.GetChildren());
    }
}
BENCHMARK(BuildFixtureSections)->Unit(benchmark::kMillisecond);
} // namespace
