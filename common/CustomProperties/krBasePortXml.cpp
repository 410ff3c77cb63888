/*
 * Turns a port's universes, modes, options and softpatch tables into XML elements and reads them
 * back. The text lists are indexed by code, so TextOf on saving and IndexOf on loading share one
 * order. SaveOutputSequence writes as many children as the output mode calls for, through
 * SaveUniverse and SaveSoftpatch. LoadOutputOptions goes through the children by name, in whatever
 * order they stand, and answers the generation that the softpatch entries show. An Output is
 * passed as const, yet the loaders write through it into the settings it refers to.
 */
#include "krBasePortProperty.h"
#include "krPortXml.h"

#include "KorvidObjects/krUniverseHelper.h"
#include "PropertyGridBaseClasses/gxIntProperty.h"

#include <wx/xml/xml.h>

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace
{
// The position is the universe type code and the text is what the XML holds, so reordering the
// list changes the type that saved text reads as.
const char* const kUniverseTypes[] = {"sACN", "Art-Net", "Shownet"};
// "Disabled" must stay first: ReadInputMode answers true for the positions after it.
const char* const kInputModes[] = {"Disabled", "Normal", "Backup"};
// Positions are the output mode codes; ReadOutputMode compares a found position directly with
// krOUTPUT_DUAL_CUSTOM.
const char* const kOutputModes[] = {"Disabled", "OutZero", "Single",     "Priority",
                                    "HTP",      "LTP",     "DualCustom", "Softpatch"};
// Merge texts by merge code: generation 3, and generations 1 and 2.
const char* const kMergeTexts3[] = {"Primary", "Secondary", "Tertiary", "HTP",
                                    "HTP_Max", "Control",   "Fade"};
// The same code has another meaning here: 2 is "HTP" in this list but "Tertiary" in the generation
// 3 list, so each lookup needs the generation.
const char* const kMergeTexts12[] = {"Primary", "Secondary", "HTP", "LTP_Flex"};
constexpr int kHighestLevel = 255;

// The position of the text in the list; -1 when it is not there.
template <size_t N>
int IndexOf(const char* const (&texts)[N], const wxString& text)
{
    // The comparison is exact, so a text in other letter case counts as not found.
    const auto* found = std::find(std::begin(texts), std::end(texts), text);
    return found == std::end(texts) ? -1 : static_cast<int>(found - std::begin(texts));
}

// The reverse of IndexOf. A code outside the list gives an empty text, which callers test to leave
// out an attribute or put a default in its place.
template <size_t N>
wxString TextOf(const char* const (&texts)[N], int code)
{
    return code >= 0 && code < static_cast<int>(N) ? wxString(texts[code]) : wxString();
}

// A missing attribute keeps the table value: a Dual Custom entry carries no sources.
void ReadTableValue(const wxXmlNode* entry, const wxString& name, int& value)
{
    // An attribute that is present but out of range does change the value: SoftpatchValue turns
    // "0" into krSOFTPATCH_NONE.
    if (entry->HasAttribute(name))
        value = krPortXml::SoftpatchValue(entry->GetAttribute(name, "-1"));
}

// An unknown merge text keeps the merge code.
void ReadMerge(const wxString& text, bool generation3, int& code)
{
    // The text alone does not settle the code: "HTP" gives 3 for generation 3 and 2 otherwise.
    const int found = generation3 ? IndexOf(kMergeTexts3, text) : IndexOf(kMergeTexts12, text);
    if (found >= 0)
        code = found;
}

// The channel entries of one "Channel_Settings"; answers the generation of the last valid
// entry, 0 when none was valid.
int LoadSoftpatch(const wxXmlNode* block, const krPortXml::Output& settings)
{
    // Taken before any entry is checked, so a block without valid entries still replaces the name,
    // with an empty one when the attribute is missing.
    settings.softpatchName = gxProperty::DecodeXmlText(block->GetAttribute("Name", wxEmptyString));
    krOutputSettings& output = settings.output;
    int generation = 0;
    for (const wxXmlNode* entry = block->GetChildren(); entry; entry = entry->GetNext())
    {
        if (entry->GetType() != wxXML_ELEMENT_NODE)
            continue;
        // A missing "Channel" reads as -1 and is skipped like any number outside 1 to kChannels;
        // the check keeps the table index below in range.
        const int channel = krPortXml::ReadNumber(entry, "Channel", "-1");
        if (channel < 1 || channel > krBasePortProperty::kChannels)
            continue;
        const auto c = static_cast<size_t>(channel - 1);
        ReadTableValue(entry, "Primary", output.primaryTable[c]);
        ReadTableValue(entry, "Secondary", output.secondaryTable[c]);
        const wxString tertiary = entry->GetAttribute("Tertiary", "-1");
        // The "Tertiary" attribute is what marks generation 3. Generations 1 and 2 write entries
        // of the same shape, so both are answered as 2.
        const bool generation3 = tertiary != "-1";
        if (generation3)
            output.tertiaryTable[c] = krPortXml::SoftpatchValue(tertiary);
        ReadMerge(entry->GetAttribute("Merge", wxEmptyString), generation3, output.mergeTable[c]);
        generation = generation3 ? 3 : 2;
    }
    return generation;
}

bool HasRateHoldRdm(int generation)
{
    return generation == 2 || generation == 3;
}
} // namespace

// The Typed form of a universe: the type attribute is written in every case, with "Art-Net" for a
// type outside the list.
wxXmlNode* krBasePortProperty::SaveUniverseToXml(int index, int type, const wxString& name,
                                                 wxXmlNode* parent)
{
    wxXmlNode* element = krPortXml::AddElement(parent, name);
    krPortXml::AddNumber(element, "UniverseID", index);
    const wxString typeText = krPortXml::UniverseTypeText(type);
    element->AddAttribute("UniverseType", typeText.empty() ? wxString("Art-Net") : typeText);
    return element;
}

namespace krPortXml
{
wxXmlNode* AddElement(wxXmlNode* parent, const wxString& name)
{
    // The wxXmlNode constructor links the node into its parent, which then owns it, and puts it
    // before the children already there. Elements therefore end up in the reverse of the order in
    // which they are added.
    return new wxXmlNode(parent, wxXML_ELEMENT_NODE, name);
}

void AddNumber(wxXmlNode* element, const wxString& name, int value)
{
    element->AddAttribute(name, wxString::Format("%d", value));
}

int ReadNumber(const wxXmlNode* element, const wxString& name, const wxString& fallback)
{
    // The fallback is text because it goes through the same conversion as a real attribute value.
    return gxLeadingInt(element->GetAttribute(name, fallback));
}

wxXmlNode* AddPortElement(const krBasePortProperty& port, wxXmlNode* category,
                          const wxString& alias)
{
    // FindPortElement builds its search name with the same calls; change both together or saved
    // ports are no longer found.
    const wxString name = gxProperty::EncodeXmlName(port.GetXmlName(port.GetPortName()));
    wxXmlNode* element = AddElement(category, name);
    if (!alias.empty())
        element->AddAttribute("Alias", gxProperty::EncodeXmlText(alias));
    return element;
}

wxXmlNode* FindPortElement(const krBasePortProperty& port, wxXmlNode* category)
{
    const wxString name = gxProperty::EncodeXmlName(port.GetXmlName(port.GetPortName()));
    // Looks at direct children and answers the first match, so a second element of the same name
    // is ignored.
    for (wxXmlNode* child = category->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
            return child;
    return nullptr;
}

wxString ReadAlias(const wxXmlNode* port)
{
    return gxProperty::DecodeXmlText(port->GetAttribute("Alias", wxEmptyString));
}

wxString UniverseTypeText(int type)
{
    return TextOf(kUniverseTypes, type);
}

wxXmlNode* SaveUniverse(krBasePortProperty& port, UniverseStyle style,
                        const krPortUniverse& universe, const wxString& name, wxXmlNode* parent)
{
    // The two styles differ for an unknown type: Typed writes "Art-Net", the other one below
    // leaves the attribute out, and ReadUniverse then keeps the type the member had.
    if (style == UniverseStyle::Typed)
        return port.SaveUniverseToXml(universe.SavedIndex(), universe.SavedType(), name, parent);
    wxXmlNode* element = AddElement(parent, name);
    AddNumber(element, "UniverseID", universe.SavedIndex());
    const wxString typeText = UniverseTypeText(universe.SavedType());
    if (!typeText.empty())
        element->AddAttribute("UniverseType", typeText);
    return element;
}

void ReadUniverse(krBasePortProperty& port, const wxXmlNode* element, krPortUniverse& member)
{
    // Starts from the present member so that whatever the element does not give, such as an
    // unknown type text, stays as it was. The index is the exception: without "UniverseID" it
    // becomes -1.
    krPortUniverse read = member;
    read.index = ReadNumber(element, "UniverseID", "-1");
    const int type = IndexOf(kUniverseTypes, element->GetAttribute("UniverseType", "-1"));
    if (type >= 0)
        read.type = type;
    // The member is not assigned here; the port gets both the old and the read universe and does
    // the taking over.
    port.TakeShowUniverse(member, read);
}

wxString InputModeText(int mode, int disabled)
{
    // The caller's code for "Disabled" is the base of the list: with disabled 4, mode 6 gives
    // position 2, "Backup".
    return TextOf(kInputModes, mode - disabled);
}

bool ReadInputMode(const wxXmlNode* port, int disabled, int& mode)
{
    const int found = IndexOf(kInputModes, port->GetAttribute("Mode", wxEmptyString));
    // "Disabled" sets the mode but still answers false; an unknown or missing text answers false
    // and leaves the mode alone.
    if (found >= 0)
        mode = disabled + found;
    return found > 0;
}

const wxXmlNode* FirstChildNamed(const wxXmlNode* port, const wxString& name)
{
    const wxXmlNode* first = port->GetChildren();
    // Tests the very first child and no other, so an element of that name further down gives null.
    // With AddElement the first child is the one added last.
    return first && first->GetName() == name ? first : nullptr;
}

wxString OutputModeText(int mode)
{
    return TextOf(kOutputModes, mode);
}

bool ReadOutputMode(const wxString& text, int generation, int& mode)
{
    const int found = IndexOf(kOutputModes, text);
    // Dual Custom is accepted for generation 1 alone. On false the mode is untouched, so the
    // caller's value stands.
    if (found < 0 || (found == krOUTPUT_DUAL_CUSTOM && generation != 1))
        return false;
    mode = found;
    return true;
}

wxString SoftpatchText(int value)
{
    // A table value is either a zero-based channel or krSOFTPATCH_NONE plus a fixed level. The
    // mask gives the level back because krSOFTPATCH_NONE is treated as a single bit above the
    // levels: channel value 0 becomes "1", krSOFTPATCH_NONE + 128 becomes "F128".
    if (value & krSOFTPATCH_NONE)
        return wxString::Format("F%d", value & (krSOFTPATCH_NONE - 1));
    return wxString::Format("%d", value + 1);
}

int SoftpatchValue(const wxString& text)
{
    // The reverse of SoftpatchText: "12" gives 11 and "F128" gives krSOFTPATCH_NONE + 128. Out of
    // range input falls back to krSOFTPATCH_NONE, which is level 0, so "F300", "0" and "513" all
    // end there.
    const size_t f = text.find('F');
    if (f != wxString::npos)
    {
        const int level = gxLeadingInt(text.substr(f + 1));
        return level >= 0 && level <= kHighestLevel ? krSOFTPATCH_NONE + level : krSOFTPATCH_NONE;
    }
    const int channel = gxLeadingInt(text);
    return channel >= 1 && channel <= krBasePortProperty::kChannels ? channel - 1
                                                                    : krSOFTPATCH_NONE;
}

wxString MergeText(int code, int generation)
{
    const wxString text = generation == 3 ? TextOf(kMergeTexts3, code)
                                          : TextOf(kMergeTexts12, code);
    // A code without a text in that generation's list is saved as "Primary", so no entry has an
    // empty merge text.
    return text.empty() ? wxString("Primary") : text;
}

void SaveSoftpatch(wxXmlNode* port, const Output& settings, int generation)
{
    wxXmlNode* block = AddElement(port, "Channel_Settings");
    block->AddAttribute("Name", gxProperty::EncodeXmlText(settings.softpatchName));
    const krOutputSettings& output = settings.output;
    const bool sources = output.outputMode != krOUTPUT_DUAL_CUSTOM;
    // 512 entries: the names are converted to wxString once, not per entry.
    const wxString entryName = "Output", channelName = "Channel", primaryName = "Primary",
                   secondaryName = "Secondary", tertiaryName = "Tertiary", mergeName = "Merge";
    // Counts down because each new element goes in front of the earlier ones; the file then lists
    // channel 1 first.
    for (int channel = krBasePortProperty::kChannels; channel >= 1; --channel)
    {
        const auto c = static_cast<size_t>(channel - 1);
        wxXmlNode* entry = AddElement(block, entryName);
        AddNumber(entry, channelName, channel);
        if (sources)
        {
            entry->AddAttribute(primaryName, SoftpatchText(output.primaryTable[c]));
            entry->AddAttribute(secondaryName, SoftpatchText(output.secondaryTable[c]));
            if (generation == 3)
                entry->AddAttribute(tertiaryName, SoftpatchText(output.tertiaryTable[c]));
        }
        entry->AddAttribute(mergeName, MergeText(output.mergeTable[c], generation));
    }
}

void SaveOutputSequence(krBasePortProperty& port, wxXmlNode* element, const Output& settings,
                        UniverseStyle style, const bool* redundantBackup)
{
    const krOutputSettings& output = settings.output;
    const int mode = output.outputMode;
    const int generation = port.GetGeneration();
    // Added first, so the block ends up behind the children added below.
    if (mode == krOUTPUT_DUAL_CUSTOM || mode == krOUTPUT_SOFTPATCH)
        SaveSoftpatch(element, settings, generation);
    if (mode == krOUTPUT_DISABLED)
        return;
    if (HasRateHoldRdm(generation))
    {
        // Zero rate and hold are left out, since ReadRateHoldRdm reads a missing attribute as 0.
        if (output.rate != 0)
        {
            AddNumber(element, "Rate", output.rate);
            if (mode == krOUTPUT_OUT_ZERO)
                return;
        }
        if (output.hold != 0)
            AddNumber(element, "Hold", output.hold);
        // Also -1 (no RDM): a missing attribute reads as the reader's default, so a port
        // without RDM would gain it at the next open.
        AddNumber(element, "RDM", port.GetRdmMode());
    }
    // When neither condition holds no element is written, and LoadOutputOptions then leaves the
    // resend member as it is.
    if (settings.resend.IsSet() || settings.resend.keepsDevice)
        SaveUniverse(port, style, settings.resend, "Resend", element);
    const bool dualCustom = mode == krOUTPUT_DUAL_CUSTOM;
    wxXmlNode* primary = SaveUniverse(port, style, settings.primary, "Primary", element);
    if (dualCustom)
        AddNumber(primary, "Offset", output.primaryOffset);
    // A null pointer means that the caller has no such setting to save, so the attribute is absent
    // rather than "0".
    if (redundantBackup)
        element->AddAttribute("RedundantDmxBackup", *redundantBackup ? "1" : "0");
    // The mode codes are compared by order: those before Priority have no secondary universe and
    // end here.
    if (mode < krOUTPUT_PRIORITY)
        return;
    wxXmlNode* secondary = SaveUniverse(port, style, settings.secondary, "Secondary", element);
    if (dualCustom)
        AddNumber(secondary, "Offset", output.secondaryOffset);
    if (mode == krOUTPUT_SOFTPATCH && output.flexMode >= 2 && generation == 2)
    {
        // Without a universe to save the element is still needed for the channel and mode; it then
        // has no "UniverseID", which reads back as index -1.
        wxXmlNode* flex = style == UniverseStyle::Typed || settings.flex.IsSet() ||
                                  settings.flex.keepsDevice
                              ? SaveUniverse(port, style, settings.flex, "FlexSettings", element)
                              : AddElement(element, "FlexSettings");
        AddNumber(flex, "Channel", output.flexChannel);
        AddNumber(flex, "Mode", output.flexMode);
    }
    if (generation == 3)
        SaveUniverse(port, style, settings.tertiary, "Tertiary", element);
}

void ReadRateHoldRdm(krBasePortProperty& port, const wxXmlNode* element, krOutputSettings& output,
                     int rdmDefault)
{
    output.rate = ReadNumber(element, "Rate", "0");
    output.hold = ReadNumber(element, "Hold", "0");
    // The default goes in as text because ReadNumber takes its fallback in that form.
    port.SetRdmMode(ReadNumber(element, "RDM", wxString::Format("%d", rdmDefault)));
}

int LoadOutputOptions(krBasePortProperty& port, wxXmlNode* first, const Output& settings)
{
    krOutputSettings& output = settings.output;
    int generation = 0;
    // Of several children with the same name the last one decides, as each overwrites what the
    // earlier one set.
    for (const wxXmlNode* child = first; child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString& name = child->GetName();
        if (name == "Primary")
        {
            ReadUniverse(port, child, settings.primary);
            output.primaryOffset = ReadNumber(child, "Offset", "0");
        }
        else if (name == "Secondary")
        {
            ReadUniverse(port, child, settings.secondary);
            output.secondaryOffset = ReadNumber(child, "Offset", "0");
        }
        else if (name == "Tertiary")
        {
            ReadUniverse(port, child, settings.tertiary);
        }
        else if (name == "Resend")
        {
            ReadUniverse(port, child, settings.resend);
        }
        else if (name == "FlexSettings")
        {
            ReadUniverse(port, child, settings.flex);
            // A missing mode becomes -1, below the 2 from which SaveOutputSequence writes
            // "FlexSettings".
            output.flexChannel = ReadNumber(child, "Channel", "-1");
            output.flexMode = ReadNumber(child, "Mode", "-1");
        }
        else if (name == "Channel_Settings")
        {
            // A block without a valid entry answers 0 and must not wipe out the generation found
            // in an earlier block.
            if (const int shape = LoadSoftpatch(child, settings))
                generation = shape;
        }
    }
    return generation;
}
} // namespace krPortXml
