#include "gxGDTF.h"

#include "ConfigFile/gxXmlReader.h"
#include "Update/gxZipArchive.h"

#include <wx/filename.h>
#include <wx/hashmap.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>

namespace
{
const char* const kDescriptionName = "description.xml";
constexpr std::uint64_t kMaxDescriptionSize = 64u * 1024 * 1024;

// Names looked up for every channel, made once rather than converted at every lookup.
const wxString kLogicalChannel = "LogicalChannel";
const wxString kChannelFunction = "ChannelFunction";
const wxString kChannelSet = "ChannelSet";
const wxString kAttribute = "Attribute";
const wxString kDefault = "Default";
const wxString kHighlight = "Highlight";
const wxString kOffset = "Offset";
const wxString kDMXFrom = "DMXFrom";
const wxString kName = "Name";
const wxString kNone = "None";

// The integer at the start of the text, read like atoi (blanks, a sign, digits; 0 without
// digits), clamped to the range of an int.
long long LeadingInteger(wxString::const_iterator c, wxString::const_iterator end)
{
    while (c != end && (*c == ' ' || (*c >= '\t' && *c <= '\r')))
        ++c;
    bool negative = false;
    if (c != end && (*c == '-' || *c == '+'))
    {
        negative = *c == '-';
        ++c;
    }
    long long value = 0;
    for (; c != end && *c >= '0' && *c <= '9'; ++c)
        value = std::min<long long>(value * 10 + (*c - '0'), 1LL + INT_MAX);
    value = negative ? -value : value;
    return std::clamp<long long>(value, INT_MIN, INT_MAX);
}

long long LeadingInteger(const wxString& text)
{
    return LeadingInteger(text.begin(), text.end());
}

// The next sibling element, whatever its name.
const wxXmlNode* NextElement(const wxXmlNode* node)
{
    const wxXmlNode* next = node->GetNext();
    while (next != nullptr && next->GetType() != wxXML_ELEMENT_NODE)
        next = next->GetNext();
    return next;
}

bool IsAsciiUpper(wxUniChar c)
{
    return c >= 'A' && c <= 'Z';
}

bool IsAsciiDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// A step of a macro that waits; GDTF gives the duration in seconds, the library counts whole
// seconds in milliseconds.
int DelayMilliseconds(const wxString& duration)
{
    double seconds = 0;
    if (!duration.ToCDouble(&seconds) || !std::isfinite(seconds) || seconds <= 0)
        return 0;
    return static_cast<int>(std::min(std::ceil(seconds), double(INT_MAX / 1000))) * 1000;
}

std::unique_ptr<gxLibMacroStep> MakeStep(int kind, int value, const wxString& parameter)
{
    auto step = std::make_unique<gxLibMacroStep>();
    step->kind = kind;
    step->value = value;
    step->parameter = parameter;
    return step;
}

// Parameter names by the attributes they are made from: a file of many modes repeats a few.
using NameCache = std::unordered_map<wxString, wxString, wxStringHash, wxStringEqual>;

const wxString& ParameterName(NameCache& names, const wxString& attribute)
{
    auto found = names.find(attribute);
    if (found == names.end())
        found = names.emplace(attribute, gxGDTF::GetDefaultGDTFParameterName(attribute)).first;
    return found->second;
}

// One parameter per offset of the channel: the first the coarse byte with the channel's
// ranges, the others its fine bytes. False when an offset lies beyond the parameters a
// definition may hold.
bool AddChannel(gxLibFixture* fixture, const wxXmlNode* channel, NameCache& names)
{
    const wxXmlNode* logical = gxGDTF::GetChildWithName(channel, kLogicalChannel);
    const wxArrayInt offsets = gxGDTF::GetParameterIndexes(channel);
    for (size_t k = 0; k < offsets.size(); ++k)
    {
        const int offset = offsets[k];
        if (offset < 1)
            continue;
        const bool fine = k > 0;
        auto p = std::make_unique<gxLibParameter>();
        p->index = offset - 1;
        p->offset = offset - 1;
        p->owner = fixture;
        p->name = logical != nullptr ? ParameterName(names, logical->GetAttribute(kAttribute))
                                     : wxString::Format("Parameter %d", offset);
        p->defaultValue = std::max(0, gxGDTF::GetIntVal(channel->GetAttribute(kDefault), fine));
        p->highlight = gxGDTF::GetIntVal(channel->GetAttribute(kHighlight), fine);
        if (fine)
        {
            p->fine = true;
            p->skip = true;
        }
        else
        {
            gxGDTF::FillRanges(p.get(), logical);
        }
        if (!fixture->AddParameterAtCorrectPosition(std::move(p)))
            return false;
    }
    return true;
}

const wxXmlNode* FixtureTypeOf(const wxXmlDocument& description)
{
    const wxXmlNode* root = description.GetRoot();
    if (root == nullptr || root->GetName() != "GDTF")
        return nullptr;
    return gxGDTF::GetChildWithName(root, "FixtureType");
}

bool IsGDTF(const wxXmlDocument& description)
{
    return description.GetRoot() != nullptr && description.GetRoot()->GetName() == "GDTF";
}
} // namespace

bool gxGDTF::LoadDescription(const wxString& gdtfPath, wxXmlDocument* description, wxString* error)
{
    gxZipLimits limits;
    limits.maxEntrySize = kMaxDescriptionSize;
    gxZipArchive archive(limits);
    std::string text;
    wxString why;
    if (!archive.Open(gdtfPath))
    {
        why = archive.GetError();
    }
    else if (archive.GetFileNames().Index(kDescriptionName) == wxNOT_FOUND)
    {
        why = wxString::Format(_("The file %s holds no description.xml."),
                               wxFileName(gdtfPath).GetFullName());
    }
    else if (!archive.ReadFile(kDescriptionName, &text))
    {
        why = archive.GetError();
    }
    else
    {
        const gxXmlReader::Result read = gxXmlReader::Parse(text, description);
        const wxString name = wxFileName(gdtfPath).GetFullName();
        if (read == gxXmlReader::Result::notXml)
            why = wxString::Format(_("The description.xml of %s is no valid XML."), name);
        else if (read != gxXmlReader::Result::ok)
            why = gxXmlReader::DescribeRefusal(read, name + "/" + kDescriptionName);
    }
    if (why.empty())
        return true;
    if (error != nullptr)
        *error = why;
    return false;
}

bool gxGDTF::GetLibFixturesFromFile(const wxString& gdtfPath, gxFixtureList* list,
                                    const wxString& suffix, wxString* error)
{
    wxXmlDocument description;
    if (!LoadDescription(gdtfPath, &description, error))
        return false;
    return GetLibFixturesFromDescription(description, list, suffix, error);
}

bool gxGDTF::GetLibFixturesFromDescription(const wxXmlDocument& description, gxFixtureList* list,
                                           const wxString& suffix, wxString* error)
{
    const wxXmlNode* type = FixtureTypeOf(description);
    const wxXmlNode* modes = GetChildWithName(type, "DMXModes");
    if (modes == nullptr)
        return true;
    const wxString manufacturer = "[GDTF] " + GetPrettyString(type->GetAttribute("Manufacturer"));
    wxString typeName = GetPrettyString(type->GetAttribute("Name"));
    if (!suffix.empty())
        typeName += " " + suffix;
    const wxString id = type->GetAttribute("FixtureTypeId");
    NameCache names;
    for (const wxXmlNode* mode = GetChildWithName(modes, "DMXMode"); mode != nullptr;
         mode = NextElement(mode))
    {
        const wxString modeName = mode->GetAttribute("Name");
        std::printf("-- Adding Mode: %s\n", modeName.utf8_string().c_str());
        const wxXmlNode* channels = GetChildWithName(mode, "DMXChannels");
        // A mode without channels ends the reading: it and the modes after it are left out.
        if (channels == nullptr)
            return true;
        auto fixture = std::make_unique<gxLibFixture>();
        fixture->SetIdentity(manufacturer, typeName, modeName, id);
        for (const wxXmlNode* channel = GetChildWithName(channels, "DMXChannel");
             channel != nullptr; channel = NextElement(channel))
        {
            if (AddChannel(fixture.get(), channel, names))
                continue;
            if (error != nullptr)
                *error = wxString::Format(_("its DMX mode \"%s\" has more than %d channels."),
                                          modeName, gxLibFixture::MaxParameterCount);
            return false;
        }
        AddFTMacros(fixture.get(), mode);
        list->push_back(std::move(fixture));
    }
    return true;
}

int gxGDTF::GetFixtureModes(const wxString& gdtfPath, wxArrayString* modes)
{
    wxXmlDocument description;
    if (!LoadDescription(gdtfPath, &description, nullptr))
        return -1;
    return GetFixtureDescriptionModes(description, modes);
}

int gxGDTF::GetFixtureDescriptionModes(const wxXmlDocument& description, wxArrayString* modes)
{
    if (!IsGDTF(description))
        return -1;
    const wxXmlNode* dmxModes = GetChildWithName(FixtureTypeOf(description), "DMXModes");
    int added = 0;
    for (const wxXmlNode* mode = GetChildWithName(dmxModes, "DMXMode"); mode != nullptr;
         mode = NextElement(mode))
    {
        const wxXmlNode* channels = GetChildWithName(mode, "DMXChannels");
        if (channels == nullptr)
            return 0;
        int count = 0;
        for (const wxXmlNode* channel = GetChildWithName(channels, "DMXChannel");
             channel != nullptr; channel = NextElement(channel))
            count += channel->HasAttribute("Fine") ? 2 : 1;
        const wxString name = mode->GetAttribute("Name");
        const wxString label = name + wxString::Format(" (%d)", count);
        if (modes->Index(name) != wxNOT_FOUND || modes->Index(label) != wxNOT_FOUND)
            continue;
        modes->Add(label);
        ++added;
    }
    return added;
}

void gxGDTF::GetGDTFFileInfo(const wxString& gdtfPath, gxGDTFFixtureInfo* info)
{
    wxXmlDocument description;
    if (info == nullptr || !LoadDescription(gdtfPath, &description, nullptr))
        return;
    info->modeNames.Clear();
    info->channelCounts.Clear();
    info->fileName = wxFileName(gdtfPath).GetFullName();
    const wxXmlNode* type = FixtureTypeOf(description);
    if (type == nullptr)
        return;
    info->manufacturer = type->GetAttribute("Manufacturer");
    info->fixtureName = type->GetAttribute("Name");
    for (const wxXmlNode* mode = GetChildWithName(GetChildWithName(type, "DMXModes"), "DMXMode");
         mode != nullptr; mode = NextElement(mode))
    {
        int count = 0;
        for (const wxXmlNode* channel =
                 GetChildWithName(GetChildWithName(mode, "DMXChannels"), "DMXChannel");
             channel != nullptr; channel = NextElement(channel))
            count += 1 + static_cast<int>(channel->GetAttribute("Offset").Freq(','));
        info->modeNames.Add(mode->GetAttribute("Name"));
        info->channelCounts.Add(count);
    }
}

wxString gxGDTF::GetRevision(const wxString& gdtfPath)
{
    wxString name = wxFileName(gdtfPath).GetFullName();
    name.Replace("%40", "@");
    if (name.Freq('@') < 2)
        return wxString();
    const wxString revision = name.AfterFirst('@').AfterFirst('@');
    return revision.Find('.', true) == wxNOT_FOUND ? revision : revision.BeforeLast('.');
}

wxXmlNode* gxGDTF::GetChildWithName(const wxXmlNode* node, const wxString& name)
{
    if (node == nullptr)
        return nullptr;
    for (wxXmlNode* child = node->GetChildren(); child != nullptr; child = child->GetNext())
    {
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
            return child;
    }
    return nullptr;
}

int gxGDTF::GetIntVal(const wxString& value, bool fine)
{
    if (value.empty() || value == kNone)
        return -1;
    // The integer ends at the first "/" by itself.
    const long long v = LeadingInteger(value);
    const size_t slash = value.rfind('/');
    const long long bytes =
        slash == wxString::npos ? 0 : LeadingInteger(value.begin() + slash + 1, value.end());
    if (bytes <= 0)
        return static_cast<int>(v);
    if (bytes > 1 && fine)
        return static_cast<int>(v & 255);
    // Byte counts above 4 shift every bit out.
    return static_cast<int>(v >> std::min<long long>(8 * (bytes - 1), 62));
}

wxString gxGDTF::GetPrettyString(const wxString& s)
{
    wxString pretty = s;
    pretty.Replace("_", " ");
    pretty.Replace("\"", "");
    return pretty;
}

wxArrayInt gxGDTF::GetParameterIndexes(const wxXmlNode* channel)
{
    wxArrayInt indexes;
    const wxString offset = channel != nullptr ? channel->GetAttribute(kOffset) : wxString();
    if (offset.empty())
        return indexes;
    if (offset.Find(',') == wxNOT_FOUND)
    {
        indexes.Add(static_cast<int>(LeadingInteger(offset)));
        return indexes;
    }
    for (const wxString& part : wxSplit(offset, ',', '\0'))
        indexes.Add(static_cast<int>(LeadingInteger(part)));
    return indexes;
}

wxString gxGDTF::GetDefaultGDTFParameterName(const wxString& attribute)
{
    const wxString spaced = SeparateWordsInCamelCase(attribute);
    if (attribute.StartsWith("Color"))
    {
        const wxString component = attribute.AfterLast('_');
        if (component.empty())
            return spaced;
        static const char* const colours[][2] = {{"R", "Red"},  {"G", "Green"},   {"B", "Blue"},
                                                 {"C", "Cyan"}, {"M", "Magenta"}, {"Y", "Yellow"},
                                                 {"W", "White"}};
        for (const auto& colour : colours)
        {
            if (component == colour[0])
                return colour[1];
        }
    }
    wxString name = spaced;
    name.Replace("C T O", "CTO");
    name.Replace("C T B", "CTB");
    name.Replace("L E D", "LED");
    return name;
}

wxString gxGDTF::SeparateWordsInCamelCase(const wxString& s)
{
    wxString spaced;
    for (size_t i = 0; i < s.length(); ++i)
    {
        const wxUniChar c = s[i];
        if (i > 0 && (IsAsciiUpper(c) || IsAsciiDigit(c)))
            spaced += ' ';
        spaced += c;
    }
    return spaced;
}

void gxGDTF::FillRanges(gxLibParameter* p, const wxXmlNode* logicalChannel)
{
    const auto finishLast = [p](int to) {
        if (p->GetRangeCount() == 0)
            return;
        gxLibParameterRange* last = p->GetRange(p->GetRangeCount() - 1);
        last->FinishRange(std::max(to, last->from));
    };
    for (const wxXmlNode* logical = logicalChannel; logical != nullptr;
         logical = NextElement(logical))
    {
        for (const wxXmlNode* function = GetChildWithName(logical, kChannelFunction);
             function != nullptr; function = NextElement(function))
        {
            for (const wxXmlNode* set = GetChildWithName(function, kChannelSet); set != nullptr;
                 set = NextElement(set))
            {
                const int from = GetIntVal(set->GetAttribute(kDMXFrom), false);
                finishLast(from - 1);
                const wxString name = set->GetAttribute(kName);
                if (name.empty())
                    continue;
                auto range = std::make_unique<gxLibParameterRange>();
                range->InitRange(p, GetPrettyString(name), from);
                p->AddRange(std::move(range));
            }
        }
    }
    finishLast(255);
}

void gxGDTF::AddFTMacros(gxLibFixture* f, const wxXmlNode* mode)
{
    for (const wxXmlNode* ftMacro = GetChildWithName(GetChildWithName(mode, "FTMacros"), "FTMacro");
         ftMacro != nullptr; ftMacro = NextElement(ftMacro))
    {
        auto macro = std::make_unique<gxLibMacro>();
        macro->name = ftMacro->GetAttribute("Name");
        for (const wxXmlNode* step =
                 GetChildWithName(GetChildWithName(ftMacro, "MacroDMX"), "MacroDMXStep");
             step != nullptr; step = NextElement(step))
        {
            for (const wxXmlNode* value = GetChildWithName(step, "MacroDMXValue"); value != nullptr;
                 value = NextElement(value))
                macro->AddStep(MakeStep(gxLibMacroStep::Set,
                                        GetIntVal(value->GetAttribute("Value"), false),
                                        value->GetAttribute("DMXChannel").AfterFirst('_')));
            macro->AddStep(MakeStep(gxLibMacroStep::Delay,
                                    DelayMilliseconds(step->GetAttribute("Duration")), wxString()));
        }
        macro->AddStep(MakeStep(gxLibMacroStep::ReleaseAll, 0, wxString()));
        f->AddMacro(std::move(macro));
    }
}
