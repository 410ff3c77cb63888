#pragma once

#include "OlaPeer.h"

#include "KorvidObjects/krRdmDevice.h"
#include "PropertyGridBaseClasses/gxEnumProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

// What a root RDM device shows after its fetch, compared with what olad's own tool reads from
// the same responder.
namespace krTest
{
// The "Name: value" lines of olad's tool, by name in lower case.
inline std::map<std::string, std::string> OlaFields(const std::string& printed)
{
    std::map<std::string, std::string> fields;
    size_t begin = 0;
    while (begin < printed.size())
    {
        size_t end = printed.find('\n', begin);
        if (end == std::string::npos)
            end = printed.size();
        const std::string line = printed.substr(begin, end - begin);
        begin = end + 1;
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const size_t value = line.find_first_not_of(' ', colon + 1);
        fields[name] = value == std::string::npos ? std::string() : line.substr(value);
    }
    return fields;
}

// The number at the start of an olad field; -1 when it has none ("N/A").
inline long OlaNumber(const std::map<std::string, std::string>& fields, const std::string& name)
{
    const auto found = fields.find(name);
    if (found == fields.end() || found->second.empty() || !std::isdigit(found->second[0]))
        return -1;
    return std::stol(found->second, nullptr, 0);
}

// The Mode choice for personality number as olad's tool describes it: its name and slot count;
// for a responder that does not describe its personalities, the device's own stand-in with
// the footprint it knows.
inline wxString ExpectedModeChoice(const std::string& read, long number, long knownFootprint)
{
    const std::map<std::string, std::string> personality = OlaFields(read);
    const auto name = personality.find("name");
    if (name == personality.end())
        return wxString::Format("Unknown - Mode %ld (%ld)", number, knownFootprint);
    return wxString::Format("%s (%ld)", name->second, OlaNumber(personality, "slots required"));
}

inline ::testing::AssertionResult ShowsWhatOlaReports(krRdmDevice& device, const OlaPeer& ola,
                                                      const std::string& uid)
{
    const std::pair<const char*, const char*> texts[] = {
        {"GenericManufacturer", "manufacturer_label"},
        {"GenericType", "device_model_description"},
        {"GenericVersion", "software_version_label"},
        {"GenericLabel", "device_label"}};
    for (const auto& [property, pid] : texts)
    {
        const std::string value = device.GetPropertyStringByName(property).ToStdString();
        const std::string read = ola.Get(uid, pid);
        if (value.empty() || read.find(value) == std::string::npos)
            return ::testing::AssertionFailure() << property << " \"" << value << "\", " << read;
    }

    const std::string info = ola.Get(uid, "device_info");
    const std::map<std::string, std::string> fields = OlaFields(info);
    const long model = OlaNumber(fields, "device model");
    const long footprint = OlaNumber(fields, "dmx footprint");
    // A device without footprint reports address 0xFFFF; the device shows 0.
    const long address = footprint == 0 ? 0 : OlaNumber(fields, "dmx start address");
    const wxString shownModel = device.GetPropertyStringByName("GenericDevice Model ID");
    if (model < 0 || shownModel != wxString::Format("%04lX", model))
        return ::testing::AssertionFailure() << "Device Model ID " << shownModel << ", " << info;
    if (footprint < 0 ||
        device.GetPropertyStringByName("InfoFootprint") != std::to_string(footprint))
        return ::testing::AssertionFailure()
               << "Footprint " << device.GetPropertyStringByName("InfoFootprint") << ", " << info;
    if (device.GetPropertyStringByName("InfoAddress") != std::to_string(address))
        return ::testing::AssertionFailure()
               << "Address " << device.GetPropertyStringByName("InfoAddress") << ", " << info;

    // One choice per personality, each olad's description with its slot count in brackets.
    const auto* mode = dynamic_cast<gxEnumProperty*>(device.FindPropertyByName("InfoMode"));
    if (!mode)
        return ::testing::AssertionFailure() << "no Mode";
    const long count = OlaNumber(fields, "personality count");
    if (count < 1 || mode->GetChoices().GetCount() != static_cast<unsigned>(count))
        return ::testing::AssertionFailure()
               << "Mode has " << mode->GetChoices().GetCount() << " choices, " << info;
    const long current = OlaNumber(fields, "current personality");
    for (long number = 1; number <= count; ++number)
    {
        const std::string read =
            ola.Get(uid, "dmx_personality_description", {std::to_string(number)});
        const wxString choice = mode->GetChoices().GetLabel(static_cast<unsigned>(number - 1));
        if (choice != ExpectedModeChoice(read, number, number == current ? footprint : 1))
            return ::testing::AssertionFailure() << "Mode choice " << choice << ", " << read;
    }
    return ::testing::AssertionSuccess();
}
} // namespace krTest
