// Show files at show scale: 500 nodes with eight soft-patched ports each and 1,000 universes,
// opened (read, checked, the show emptied and every section loaded as one bulk change) and
// saved (the document built and written beside the old file), against the GUI library's bare
// load and save of the same file.

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "KorvidMainFrame/krShowFile.h"
#include "KorvidObjects/NetworkItems/krNodeModels.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "KorvidObjects/krZYRNode.h"
#include "Object/gxPool.h"

#include <benchmark/benchmark.h>
#include <wx/stream.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <cstdio>

namespace
{
constexpr int kNodes = 500;
constexpr int kUniversesPerType = 500;

void SoftPatch(krZYRNode& node)
{
    for (krBasePortProperty* port : *node.GetDMXPortList())
    {
        auto* bidirectional = dynamic_cast<krBidirectionalPortProperty*>(port);
        if (!bidirectional)
            continue;
        krBidirectionalSettings& settings = bidirectional->GetSettings();
        settings.type = krPORT_TYPE_OUTPUT;
        settings.output.outputMode = krOUTPUT_SOFTPATCH;
        for (size_t c = 0; c < settings.output.primaryTable.size(); ++c)
            settings.output.primaryTable[c] = static_cast<int>((c * 7) % 512);
    }
}

void AddUniverses()
{
    for (int type : {krUNIVERSE_ARTNET, krUNIVERSE_SACN})
        for (int id = 1; id <= kUniversesPerType; ++id)
        {
            auto* universe = new krUniverse;
            universe->IDProperty().SetValue(static_cast<unsigned int>(id));
            universe->TypeProperty().SetValue(type);
            universe->InitUniverseType();
            g_Pool->PushBack(universe, false, false);
        }
}

void AddNodes()
{
    for (int n = 0; n < kNodes; ++n)
    {
        std::unique_ptr<krNetworkItem> item =
            krNetworkItem::GetNewNetworkItemForString("ZYR Korvid node8r/tg");
        auto* node = dynamic_cast<krZYRNode*>(item.get());
        node->IDProperty().SetValue(static_cast<unsigned int>(n + 1));
        node->IPAddressProperty().SetValue(wxString::Format("10.1.%d.%d", n / 250, n % 250 + 1));
        SoftPatch(*node);
        g_Pool->PushBack(item.release(), false, false);
    }
}

// The show in g_Pool and its file, made once for every benchmark.
class ShowScale
{
public:
    ShowScale() : m_path(wxFileName::CreateTempFileName("korvid-bench"))
    {
        g_Pool = &m_pool;
        krRegisterNodeModels();
        krSetStandardShowSections(m_sections);
        AddUniverses();
        AddNodes();
        wxString error;
        krShowFile::Write(*m_sections.BuildDocument(false), m_path, &error);
    }
    ~ShowScale()
    {
        krDeleteShowObjects();
        g_Pool = nullptr;
        std::remove(m_path.utf8_str());
    }
    ShowScale(const ShowScale&) = delete;
    ShowScale& operator=(const ShowScale&) = delete;

    krShowSections& Sections() { return m_sections; }
    const wxString& Path() const { return m_path; }

private:
    gxPool m_pool{2147483647};
    krShowSections m_sections;
    wxString m_path;
};

ShowScale& Show()
{
    static ShowScale show;
    return show;
}

void OpenShowFile(benchmark::State& state)
{
    ShowScale& show = Show();
    for (auto _ : state)
    {
        wxXmlDocument document;
        if (krShowFile::Read(show.Path(), document) != krShowFile::ReadResult::ok)
            state.SkipWithError("the show file could not be read");
        krDeleteShowObjects();
        g_Pool->GeneratePoolMultiChangeEvent();
        show.Sections().Load(document.GetRoot(), {});
        g_Pool->GeneratePoolMultiChangeEndEvent(false);
    }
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
} // namespace
