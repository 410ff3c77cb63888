#include "gxGDTF.h"

#include "ConfigFile/gxXmlReader.h"
#include "Update/gxZipArchive.h"

#include <wx/filename.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>

namespace
{
const char* const kDescriptionName = "description.xml";
constexpr std::uint64_t kMaxDescriptionSize = 64u * 1024 * 1024;

// The integer at the start of the text, read like atoi (blanks, a sign, digits; 0 without
// digits), clamped to the range of an int.
template <typename Iterator>
long long LeadingInteger(Iterator c, Iterator end)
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

// A GDTF DMX value, "value/bytes": see GetIntVal.
template <typename Iterator>
int DmxValue(Iterator begin, Iterator end, bool fine)
{
    static const char kNone[] = "None";
    if (begin == end || std::equal(begin, end, kNone, kNone + 4))
        return -1;
    // The integer ends at the first "/" by itself.
    const long long v = LeadingInteger(begin, end);
    Iterator slash = end;
    for (Iterator c = begin; c != end; ++c)
        if (*c == '/')
            slash = c;
    const long long bytes = slash == end ? 0 : LeadingInteger(std::next(slash), end);
    if (bytes <= 0)
        return static_cast<int>(v);
    if (bytes > 1 && fine)
        return static_cast<int>(v & 255);
    // Byte counts above 4 shift every bit out.
    return static_cast<int>(v >> std::min<long long>(8 * (bytes - 1), 62));
}

int DmxValue(const char* value, bool fine)
{
    return DmxValue(value, value + std::strlen(value), fine);
}

// The numbers of an "Offset" attribute into indexes, emptied first: none for an empty text.
void ReadOffsets(const char* offset, std::vector<int>* indexes)
{
    indexes->clear();
    if (*offset == '\0')
        return;
    for (const char* part = offset;; ++part)
    {
        const char* comma = std::strchr(part, ',');
        const char* end = comma != nullptr ? comma : part + std::strlen(part);
        indexes->push_back(static_cast<int>(LeadingInteger(part, end)));
        if (comma == nullptr)
            return;
        part = comma;
    }
}

// The value of the attribute of that name; a missing attribute reads as empty text.
const char* Attribute(const char** attributes, const char* name)
{
    for (const char** a = attributes; *a != nullptr; a += 2)
        if (std::strcmp(a[0], name) == 0)
            return a[1];
    return "";
}

wxString FromUtf8(const char* text)
{
    return wxString::FromUTF8Unchecked(text);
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

// Ends the parameter's last range, when it has one, at to (not below its own start).
void FinishLastRange(gxLibParameter* p, int to)
{
    if (p->GetRangeCount() == 0)
        return;
    gxLibParameterRange* last = p->GetRange(p->GetRangeCount() - 1);
    last->FinishRange(std::max(to, last->from));
}

// What the import reads of a description. Each element read starts the run of its children
// read in turn: from the first child of the name that follows, either that child alone or it
// and every element after it whatever its name.
enum class Role
{
    other,
    root,
    fixtureType,
    modes,
    mode,
    channels,
    channel,
    logicalChannel,
    channelFunction,
    channelSet,
    macros,
    macro,
    macroDmx,
    macroStep,
    macroValue
};

struct ChildRule
{
    Role parent;
    const char* name;
    Role child;
    // The child and every element after it, rather than the child alone.
    bool run;
};

// At most two rules per parent.
constexpr ChildRule kChildRules[] = {
    {Role::root, "FixtureType", Role::fixtureType, false},
    {Role::fixtureType, "DMXModes", Role::modes, false},
    {Role::modes, "DMXMode", Role::mode, true},
    {Role::mode, "DMXChannels", Role::channels, false},
    {Role::mode, "FTMacros", Role::macros, false},
    {Role::channels, "DMXChannel", Role::channel, true},
    {Role::channel, "LogicalChannel", Role::logicalChannel, true},
    {Role::logicalChannel, "ChannelFunction", Role::channelFunction, true},
    {Role::channelFunction, "ChannelSet", Role::channelSet, true},
    {Role::macros, "FTMacro", Role::macro, true},
    {Role::macro, "MacroDMX", Role::macroDmx, false},
    {Role::macroDmx, "MacroDMXStep", Role::macroStep, true},
    {Role::macroStep, "MacroDMXValue", Role::macroValue, true},
};

struct Frame
{
    Role role;
    // Per rule of this element's role, in table order: whether its first child was met.
    bool met[2] = {false, false};
};

Role ChildRole(Frame& parent, const char* name)
{
    int slot = 0;
    for (const ChildRule& rule : kChildRules)
    {
        if (rule.parent != parent.role)
            continue;
        bool& met = parent.met[slot++];
        if (met && rule.run)
            return rule.child;
        if (!met && std::strcmp(name, rule.name) == 0)
        {
            met = true;
            return rule.child;
        }
    }
    return Role::other;
}

// Names by the GDTF text they are made from: a file of many modes repeats a few.
using NameCache = std::unordered_map<std::string, wxString>;

// Builds a definition per DMX mode as the description streams by.
class FixtureReader : public gxXmlReader::Handler
{
public:
    FixtureReader(const gxGDTF::ModeReceiver& receive, const wxString& suffix)
        : m_receive(receive), m_suffix(suffix)
    {
    }

    void OnStart(const char* name, const char** attributes) override;
    void OnEnd() override;

    // The mode refused for a channel beyond the parameters a definition may hold, or empty.
    const wxString& GetRefusedMode() const { return m_refusedMode; }

private:
    // The DMX channel being read; its parameters are placed once its logical channels are.
    struct Channel
    {
        std::vector<int> offsets;
        // Of the coarse and the fine bytes.
        int defaults[2] = {0, 0};
        int highlights[2] = {-1, -1};
        // The coarse byte's parameter, gathering the ranges.
        std::unique_ptr<gxLibParameter> coarse;
        // The first logical channel's name, while there is none null.
        const wxString* name = nullptr;
    };

    void StartFixtureType(const char** attributes);
    void StartMode(const char** attributes);
    void StartChannel(const char** attributes);
    void StartLogicalChannel(const char** attributes);
    void StartChannelSet(const char** attributes);
    void EndChannel();
    void EndMode();
    const wxString& Cached(NameCache& cache, const char* text, wxString (*make)(const wxString&));

    const gxGDTF::ModeReceiver& m_receive;
    wxString m_suffix;
    std::vector<Frame> m_frames;
    // Once set, the rest of the document is only checked.
    bool m_done = false;
    wxString m_refusedMode;

    wxString m_manufacturer;
    wxString m_type;
    wxString m_id;
    wxString m_modeName;
    std::unique_ptr<gxLibFixture> m_fixture;
    bool m_modeHasChannels = false;
    Channel m_channel;
    std::unique_ptr<gxLibMacro> m_macro;
    int m_delay = 0;
    std::vector<std::unique_ptr<gxLibMacro>> m_macros;
    NameCache m_parameterNames;
    NameCache m_rangeNames;
};

void FixtureReader::OnStart(const char* name, const char** attributes)
{
    Role role = Role::other;
    if (m_frames.empty())
        role = std::strcmp(name, "GDTF") == 0 ? Role::root : Role::other;
    else if (!m_done)
        role = ChildRole(m_frames.back(), name);
    m_frames.push_back(Frame{role});
    switch (role)
    {
    case Role::fixtureType:
        StartFixtureType(attributes);
        break;
    case Role::mode:
        StartMode(attributes);
        break;
    case Role::channels:
        m_modeHasChannels = true;
        break;
    case Role::channel:
        StartChannel(attributes);
        break;
    case Role::logicalChannel:
        StartLogicalChannel(attributes);
        break;
    case Role::channelSet:
        StartChannelSet(attributes);
        break;
    case Role::macro:
        m_macro = std::make_unique<gxLibMacro>();
        m_macro->name = FromUtf8(Attribute(attributes, "Name"));
        break;
    case Role::macroStep:
        m_delay = DelayMilliseconds(FromUtf8(Attribute(attributes, "Duration")));
        break;
    case Role::macroValue:
        m_macro->AddStep(MakeStep(gxLibMacroStep::Set,
                                  DmxValue(Attribute(attributes, "Value"), false),
                                  FromUtf8(Attribute(attributes, "DMXChannel")).AfterFirst('_')));
        break;
    default:
        break;
    }
}

void FixtureReader::OnEnd()
{
    const Role role = m_frames.back().role;
    m_frames.pop_back();
    if (m_done)
        return;
    switch (role)
    {
    case Role::channel:
        EndChannel();
        break;
    case Role::macroStep:
        m_macro->AddStep(MakeStep(gxLibMacroStep::Delay, m_delay, wxString()));
        break;
    case Role::macro:
        m_macro->AddStep(MakeStep(gxLibMacroStep::ReleaseAll, 0, wxString()));
        m_macros.push_back(std::move(m_macro));
        break;
    case Role::mode:
        EndMode();
        break;
    default:
        break;
    }
}

void FixtureReader::StartFixtureType(const char** attributes)
{
    m_manufacturer =
        "[GDTF] " + gxGDTF::GetPrettyString(FromUtf8(Attribute(attributes, "Manufacturer")));
    m_type = gxGDTF::GetPrettyString(FromUtf8(Attribute(attributes, "Name")));
    if (!m_suffix.empty())
        m_type += " " + m_suffix;
    m_id = FromUtf8(Attribute(attributes, "FixtureTypeId"));
}

void FixtureReader::StartMode(const char** attributes)
{
    const char* name = Attribute(attributes, "Name");
    std::printf("-- Adding Mode: %s\n", name);
    m_modeName = FromUtf8(name);
    m_fixture = std::make_unique<gxLibFixture>();
    m_fixture->SetIdentity(m_manufacturer, m_type, m_modeName, m_id);
    m_modeHasChannels = false;
    m_macros.clear();
}

void FixtureReader::StartChannel(const char** attributes)
{
    // The list is kept from channel to channel: a description holds hundreds of thousands.
    ReadOffsets(Attribute(attributes, "Offset"), &m_channel.offsets);
    const char* defaultValue = Attribute(attributes, "Default");
    const char* highlight = Attribute(attributes, "Highlight");
    for (int fine = 0; fine < 2; ++fine)
    {
        m_channel.defaults[fine] = std::max(0, DmxValue(defaultValue, fine != 0));
        m_channel.highlights[fine] = DmxValue(highlight, fine != 0);
    }
    m_channel.coarse = std::make_unique<gxLibParameter>();
    m_channel.name = nullptr;
}

void FixtureReader::StartLogicalChannel(const char** attributes)
{
    if (m_channel.name == nullptr)
        m_channel.name = &Cached(m_parameterNames, Attribute(attributes, "Attribute"),
                                 gxGDTF::GetDefaultGDTFParameterName);
}

void FixtureReader::StartChannelSet(const char** attributes)
{
    gxLibParameter* p = m_channel.coarse.get();
    const int from = DmxValue(Attribute(attributes, "DMXFrom"), false);
    FinishLastRange(p, from - 1);
    const char* name = Attribute(attributes, "Name");
    if (*name == '\0')
        return;
    auto range = std::make_unique<gxLibParameterRange>();
    range->InitRange(p, Cached(m_rangeNames, name, gxGDTF::GetPrettyString), from);
    p->AddRange(std::move(range));
}

// One parameter per offset of the channel: the first the coarse byte with the channel's
// ranges, the others its fine bytes.
void FixtureReader::EndChannel()
{
    FinishLastRange(m_channel.coarse.get(), 255);
    for (size_t k = 0; k < m_channel.offsets.size(); ++k)
    {
        const int offset = m_channel.offsets[k];
        if (offset < 1)
            continue;
        const int fine = k > 0 ? 1 : 0;
        auto p = fine ? std::make_unique<gxLibParameter>() : std::move(m_channel.coarse);
        p->index = offset - 1;
        p->offset = offset - 1;
        p->owner = m_fixture.get();
        p->name = m_channel.name != nullptr ? *m_channel.name
                                            : wxString::Format("Parameter %d", offset);
        p->defaultValue = m_channel.defaults[fine];
        p->highlight = m_channel.highlights[fine];
        p->fine = p->skip = fine != 0;
        if (!m_fixture->AddParameterAtCorrectPosition(std::move(p)))
        {
            m_refusedMode = m_modeName;
            m_done = true;
            return;
        }
    }
}

void FixtureReader::EndMode()
{
    // A mode without channels ends the reading: it and the modes after it are left out.
    if (!m_modeHasChannels)
    {
        m_done = true;
        return;
    }
    for (auto& macro : m_macros)
        m_fixture->AddMacro(std::move(macro));
    m_macros.clear();
    m_receive(std::move(m_fixture));
}

const wxString& FixtureReader::Cached(NameCache& cache, const char* text,
                                      wxString (*make)(const wxString&))
{
    auto found = cache.find(text);
    if (found == cache.end())
        found = cache.emplace(text, make(FromUtf8(text))).first;
    return found->second;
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

// What the user is told of a description the XML reader refused.
wxString DescribeUnreadable(gxXmlReader::Result read, const wxString& fileName)
{
    if (read == gxXmlReader::Result::notXml)
        return wxString::Format(_("The description.xml of %s is no valid XML."), fileName);
    return gxXmlReader::DescribeRefusal(read, fileName + "/" + kDescriptionName);
}

// The GDTF file's archive, checked to hold a description; false with the reason for the user.
bool OpenDescription(const wxString& gdtfPath, gxZipArchive* archive, wxString* why)
{
    if (!archive->Open(gdtfPath))
        *why = archive->GetError();
    else if (archive->GetFileNames().Index(kDescriptionName) == wxNOT_FOUND)
        *why = wxString::Format(_("The file %s holds no description.xml."),
                                wxFileName(gdtfPath).GetFullName());
    return why->empty();
}

gxZipLimits DescriptionLimits()
{
    gxZipLimits limits;
    limits.maxEntrySize = kMaxDescriptionSize;
    return limits;
}

// The description's text out of the GDTF file; false with the reason for the user.
bool ReadDescription(const wxString& gdtfPath, std::string* text, wxString* why)
{
    gxZipArchive archive(DescriptionLimits());
    if (OpenDescription(gdtfPath, &archive, why) && !archive.ReadFile(kDescriptionName, text))
        *why = archive.GetError();
    return why->empty();
}

bool Fail(const wxString& why, wxString* error)
{
    if (error != nullptr)
        *error = why;
    return false;
}
} // namespace

bool gxGDTF::LoadDescription(const wxString& gdtfPath, wxXmlDocument* description, wxString* error)
{
    std::string text;
    wxString why;
    if (!ReadDescription(gdtfPath, &text, &why))
        return Fail(why, error);
    const gxXmlReader::Result read = gxXmlReader::Parse(text, description);
    if (read != gxXmlReader::Result::ok)
        return Fail(DescribeUnreadable(read, wxFileName(gdtfPath).GetFullName()), error);
    return true;
}

namespace
{
// A description handed over in pieces, and what the user is told when that fails.
struct DescriptionSource
{
    gxXmlReader::Source source;
    // Filled by the source when it fails.
    const wxString& sourceError;
    // The GDTF file, named in the other messages.
    wxString fileName;
};

// Hands a definition per DMX mode of the description to receive. A description that does not
// read calls drop, to let go of the definitions handed over, and error tells why.
bool ReadFixtures(const DescriptionSource& description, const gxGDTF::ModeReceiver& receive,
                  const std::function<void()>& drop, const wxString& suffix, wxString* error)
{
    FixtureReader reader(receive, suffix);
    const gxXmlReader::Result read = gxXmlReader::Stream(description.source, &reader);
    if (read != gxXmlReader::Result::ok)
    {
        drop();
        return Fail(read == gxXmlReader::Result::unreadable
                        ? description.sourceError
                        : DescribeUnreadable(read, description.fileName),
                    error);
    }
    if (!reader.GetRefusedMode().empty())
        return Fail(wxString::Format(_("its DMX mode \"%s\" has more than %d channels."),
                                     reader.GetRefusedMode(), gxLibFixture::MaxParameterCount),
                    error);
    return true;
}

// The same, the definitions appended to the list.
bool ReadFixturesInto(const DescriptionSource& description, gxFixtureList* list,
                      const wxString& suffix, wxString* error)
{
    const size_t before = list->size();
    return ReadFixtures(
        description, [list](std::unique_ptr<gxLibFixture> f) { list->push_back(std::move(f)); },
        [list, before] {
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(before), list->end());
        },
        suffix, error);
}

// Opens the GDTF file and reads its description as it is unpacked piece by piece: a
// description of many modes runs to tens of megabytes.
template <typename Read>
bool ReadDescriptionOfFile(const wxString& gdtfPath, wxString* error, const Read& read)
{
    gxZipArchive archive(DescriptionLimits());
    wxString why;
    if (!OpenDescription(gdtfPath, &archive, &why))
        return Fail(why, error);
    const gxXmlReader::Source unpacked = [&archive, &why](const gxXmlReader::Feed& feed) {
        if (archive.ReadFile(kDescriptionName, feed))
            return true;
        why = archive.GetError();
        return false;
    };
    return read(DescriptionSource{unpacked, why, wxFileName(gdtfPath).GetFullName()});
}
} // namespace

bool gxGDTF::GetLibFixturesFromFile(const wxString& gdtfPath, gxFixtureList* list,
                                    const wxString& suffix, wxString* error)
{
    return ReadDescriptionOfFile(gdtfPath, error, [&](const DescriptionSource& description) {
        return ReadFixturesInto(description, list, suffix, error);
    });
}

bool gxGDTF::ReadLibFixturesFromFile(const wxString& gdtfPath, const ModeReceiver& receive,
                                     const wxString& suffix, wxString* error)
{
    return ReadDescriptionOfFile(gdtfPath, error, [&](const DescriptionSource& description) {
        return ReadFixtures(
            description, receive, [] {}, suffix, error);
    });
}

bool gxGDTF::GetLibFixturesFromDescription(const std::string& description, gxFixtureList* list,
                                           const wxString& suffix, wxString* error,
                                           const wxString& fileName)
{
    const gxXmlReader::Source whole = [&description](const gxXmlReader::Feed& feed) {
        return feed(description.data(), description.size());
    };
    const wxString never;
    return ReadFixturesInto(DescriptionSource{whole, never, fileName}, list, suffix, error);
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
    return DmxValue(value.begin(), value.end(), fine);
}

wxString gxGDTF::GetPrettyString(const wxString& s)
{
    wxString pretty = s;
    pretty.Replace("_", " ");
    pretty.Replace("\"", "");
    return pretty;
}

std::vector<int> gxGDTF::GetParameterIndexes(const char* offset)
{
    std::vector<int> indexes;
    ReadOffsets(offset, &indexes);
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
