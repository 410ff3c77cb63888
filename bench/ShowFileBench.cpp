// Show files at show scale: 500 nodes with eight soft-patched ports each, 1,000 universes and
// 5,000 fixtures of 50 library types patched to them, opened (read, checked, the show emptied,
// the library's cache let go and every section loaded as one bulk change, the definitions from
// the file's UsedFixtures section) and saved (the document built and written beside the old
// file), against the GUI library's bare load and save of the same file. The fixture sections are
// also measured alone.

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "KorvidMainFrame/krShowFile.h"
#include "KorvidObjects/NetworkItems/krNodeModels.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "KorvidObjects/krZYRNode.h"
#include "Object/gxPool.h"
#include "support/BenchFixtureLibrary.h"

#include <benchmark/benchmark.h>
#include <wx/stream.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr int kNodes = 500;
constexpr int kUniversesPerType = 500;
constexpr int kUniverses = 2 * kUniversesPerType;
constexpr int kFixtures = 5000;
constexpr int kFixtureTypes = 50;
const char* const kManufacturer = "Bench Works";

// The channels a type names first, in order; a larger type names the rest by number.
const char* const kChannelNames[] = {
    "Intensity", "Pan",    "Pan",   "Tilt",        "Tilt", "Red",    "Green",
    "Blue",      "White",  "Zoom",  "Focus",       "Iris", "Gobo",   "Gobo Rotation",
    "Prism",     "Strobe", "Frost", "Color Wheel", "CTO",  "Shutter"};
constexpr int kNamedChannels = static_cast<int>(std::size(kChannelNames));

// Types of 2 to 40 channels; every fifth type has four patch parts, the one after it two.
int ChannelCount(int type)
{
    return 2 + type * 7 % 39;
}

int PartCount(int type)
{
    return type % 5 == 0 ? 4 : (type % 5 == 1 ? 2 : 1);
}

// The parts share the channels out evenly, in order.
bool BeginsPart(int channel, int channels, int parts)
{
    return channel > 0 && channel * parts / channels != (channel - 1) * parts / channels;
}

wxString TypeName(int type)
{
    return wxString::Format("Type %d", type);
}

wxString ModeName(int type)
{
    return wxString::Format("%d ch", ChannelCount(type));
}

// One parameter line with what follows it: a new part begins with "break", the second pan and
// tilt channels are fine, the intensity, pan, tilt, gobo and colour wheel have their extras.
void WriteChannel(std::string& text, int channel, bool beginsPart)
{
    const std::string name = channel < kNamedChannels ? kChannelNames[channel]
                                                      : "Effect " + std::to_string(channel);
    text += "parameter = \"" + name + "\"";
    if (beginsPart)
        text += ", break";
    else if (channel == 2 || channel == 4)
        text += ", fine";
    text += "\n";
    if (name == "Intensity")
        text += "highlight = 255\n";
    else if (channel == 1 || channel == 3)
        text += "default = 128\n";
    else if (name == "Gobo")
        text += "range = 0, 63, \"Open\"\nrange = 64, 127, \"Dots\"\n"
                "range = 128, 191, \"Star\"\nrange = 192, 255, \"Shake\"\n";
    else if (name == "Color Wheel")
        text += "option = snap\nrange = 0, 9, \"Open\"\nrange = 10, 19, \"Red\"\n"
                "range = 20, 29, \"Blue\"\n";
}

// The library of the show's types.
std::string LibraryText()
{
    std::string text = "manufacturer = \"" + std::string(kManufacturer) + "\"\n";
    for (int type = 0; type < kFixtureTypes; ++type)
    {
        text += "fixture = \"" + TypeName(type).utf8_string() + "\", \"" +
                ModeName(type).utf8_string() + "\"\n";
        text += "color = " + std::to_string(type * 5 % 256) + ", 120, 200\n";
        const int channels = ChannelCount(type);
        const int parts = PartCount(type);
        for (int channel = 0; channel < channels; ++channel)
            WriteChannel(text, channel, BeginsPart(channel, channels, parts));
        text += "\n";
    }
    return text;
}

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

// The patch text of fixture n: part k at the next free address of universe n + k, the
// Art-Net universes first, then the sACN ones.
wxString PatchText(const krFixture& fixture, int n, std::vector<int>& nextAddress)
{
    const krMultiPatchProperty& patch = fixture.PatchInformation();
    wxString text;
    for (size_t part = 0; part < patch.GetPatchPartCount(); ++part)
    {
        const int slot = (n + static_cast<int>(part)) % kUniverses;
        const int type = slot < kUniversesPerType ? krUNIVERSE_ARTNET : krUNIVERSE_SACN;
        const int id = slot % kUniversesPerType + 1;
        if (!text.empty())
            text += ",";
        text += krUniverseHelper::ToString(type, id) +
                wxString::Format(".%d", nextAddress[static_cast<size_t>(slot)]);
        nextAddress[static_cast<size_t>(slot)] += patch.GetDefaultAlign(static_cast<int>(part));
    }
    return text;
}

// The fixtures, type after type, each patched; false when a type is missing from the library
// or a patch is refused.
bool AddFixtures()
{
    std::vector<int> nextAddress(kUniverses, 1);
    for (int n = 0; n < kFixtures; ++n)
    {
        const int type = n % kFixtureTypes;
        std::unique_ptr<krFixture> fixture = krBench::MakeFixture(
            kManufacturer, TypeName(type), ModeName(type), static_cast<unsigned int>(n + 1));
        if (!fixture)
            return false;
        krFixture* added = fixture.get();
        g_Pool->PushBack(fixture.release(), false, false);
        if (!added->PatchInformation().SetPatchFromString(PatchText(*added, n, nextAddress),
                                                          nullptr, nullptr))
            return false;
        added->SetSpecialParameterIndexes();
    }
    return true;
}

// The show in g_Pool, its universe list as g_UniverseList, its library as g_FixtureLibrary and
// its file, made once for every benchmark.
class ShowScale
{
public:
    ShowScale() : m_library(LibraryText()), m_path(wxFileName::CreateTempFileName("korvid-bench"))
    {
        g_Pool = &m_pool;
        g_UniverseList = &m_universes;
        krRegisterNodeModels();
        krSetStandardShowSections(m_sections);
        AddUniverses();
        m_universes.ReCreateList();
        AddNodes();
        m_ok = m_library.IsOk() && AddFixtures();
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
    if (CountFixtures() != kFixtures)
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
    if (CountFixtures() != kFixtures)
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
