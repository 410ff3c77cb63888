#pragma once

// A show at show scale for the show-file benchmarks: nodes with eight soft-patched ports each,
// Art-Net and sACN universes and fixtures of 50 library types patched to them. At the full size,
// 500 nodes, 1,000 universes and 5,000 fixtures; smaller shows keep the same proportions.

#include "BenchFixtureLibrary.h"

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "KorvidObjects/NetworkItems/krNodeModels.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "KorvidObjects/krZYRNode.h"
#include "Object/gxPool.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace krBench
{
inline constexpr int kShowFixtureTypes = 50;
inline constexpr const char* kShowManufacturer = "Bench Works";

// The size of the show: per node two universes (one of each kind) and ten fixtures.
struct ShowScaleShape
{
    int nodes = 500;

    int UniversesPerType() const { return nodes; }
    int Universes() const { return 2 * nodes; }
    int Fixtures() const { return 10 * nodes; }
};

namespace showScale
{
// The channels a type names first, in order; a larger type names the rest by number.
inline const char* const kChannelNames[] = {
    "Intensity", "Pan",    "Pan",   "Tilt",        "Tilt", "Red",    "Green",
    "Blue",      "White",  "Zoom",  "Focus",       "Iris", "Gobo",   "Gobo Rotation",
    "Prism",     "Strobe", "Frost", "Color Wheel", "CTO",  "Shutter"};
inline constexpr int kNamedChannels = static_cast<int>(std::size(kChannelNames));

// Types of 2 to 40 channels; every fifth type has four patch parts, the one after it two.
inline int ChannelCount(int type)
{
    return 2 + type * 7 % 39;
}

inline int PartCount(int type)
{
    return type % 5 == 0 ? 4 : (type % 5 == 1 ? 2 : 1);
}

// The parts share the channels out evenly, in order.
inline bool BeginsPart(int channel, int channels, int parts)
{
    return channel > 0 && channel * parts / channels != (channel - 1) * parts / channels;
}

inline wxString TypeName(int type)
{
    return wxString::Format("Type %d", type);
}

inline wxString ModeName(int type)
{
    return wxString::Format("%d ch", ChannelCount(type));
}

// One parameter line with what follows it: a new part begins with "break", the second pan and
// tilt channels are fine, the intensity, pan, tilt, gobo and colour wheel have their extras.
inline void WriteChannel(std::string& text, int channel, bool beginsPart)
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

inline void SoftPatch(krZYRNode& node)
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

// The patch text of fixture n: part k at the next free address of universe n + k, the
// Art-Net universes first, then the sACN ones.
inline wxString PatchText(const ShowScaleShape& shape, const krFixture& fixture, int n,
                          std::vector<int>& nextAddress)
{
    const krMultiPatchProperty& patch = fixture.PatchInformation();
    wxString text;
    for (size_t part = 0; part < patch.GetPatchPartCount(); ++part)
    {
        const int slot = (n + static_cast<int>(part)) % shape.Universes();
        const int type = slot < shape.UniversesPerType() ? krUNIVERSE_ARTNET : krUNIVERSE_SACN;
        const int id = slot % shape.UniversesPerType() + 1;
        if (!text.empty())
            text += ",";
        text += krUniverseHelper::ToString(type, id) +
                wxString::Format(".%d", nextAddress[static_cast<size_t>(slot)]);
        nextAddress[static_cast<size_t>(slot)] += patch.GetDefaultAlign(static_cast<int>(part));
    }
    return text;
}
} // namespace showScale

// The library of the show's types.
inline std::string ShowScaleLibraryText()
{
    using namespace showScale;
    std::string text = "manufacturer = \"" + std::string(kShowManufacturer) + "\"\n";
    for (int type = 0; type < kShowFixtureTypes; ++type)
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

// The universes into g_Pool, the Art-Net ones first.
inline void AddShowScaleUniverses(const ShowScaleShape& shape)
{
    for (int type : {krUNIVERSE_ARTNET, krUNIVERSE_SACN})
        for (int id = 1; id <= shape.UniversesPerType(); ++id)
        {
            auto* universe = new krUniverse;
            universe->IDProperty().SetValue(static_cast<unsigned int>(id));
            universe->TypeProperty().SetValue(type);
            universe->InitUniverseType();
            g_Pool->PushBack(universe, false, false);
        }
}

// The nodes into g_Pool; the node models must be registered.
inline void AddShowScaleNodes(const ShowScaleShape& shape)
{
    for (int n = 0; n < shape.nodes; ++n)
    {
        std::unique_ptr<krNetworkItem> item =
            krNetworkItem::GetNewNetworkItemForString("ZYR Korvid node8r/tg");
        auto* node = dynamic_cast<krZYRNode*>(item.get());
        node->IDProperty().SetValue(static_cast<unsigned int>(n + 1));
        node->IPAddressProperty().SetValue(wxString::Format("10.1.%d.%d", n / 250, n % 250 + 1));
        showScale::SoftPatch(*node);
        g_Pool->PushBack(item.release(), false, false);
    }
}

// The fixtures into g_Pool, type after type, each patched to the universes (which must be in
// g_UniverseList); false when a type is missing from g_FixtureLibrary or a patch is refused.
inline bool AddShowScaleFixtures(const ShowScaleShape& shape)
{
    using namespace showScale;
    std::vector<int> nextAddress(static_cast<size_t>(shape.Universes()), 1);
    for (int n = 0; n < shape.Fixtures(); ++n)
    {
        const int type = n % kShowFixtureTypes;
        std::unique_ptr<krFixture> fixture = MakeFixture(
            kShowManufacturer, TypeName(type), ModeName(type), static_cast<unsigned int>(n + 1));
        if (!fixture)
            return false;
        krFixture* added = fixture.get();
        g_Pool->PushBack(fixture.release(), false, false);
        if (!added->PatchInformation().SetPatchFromString(PatchText(shape, *added, n, nextAddress),
                                                          nullptr, nullptr))
            return false;
        added->SetSpecialParameterIndexes();
    }
    return true;
}
} // namespace krBench
