/*
 * Turns a port's input or output settings into two kinds of text, a short comma-separated form and
 * a readable form with " | ", and reads the parts of the short form back. Two tables tie mode
 * codes to letters and names, so writing and reading share one source. One helper decides which
 * universes an output text shows, and UniverseNames turns each into text from a list of the show's
 * universes. Reading goes through ReadOutput, which sets the mode and then sets or clears the
 * three source universes of the port.
 */
#include "krPortText.h"

#include "krInputPortProperty.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "Object/gxPool.h"

#include <vector>

namespace krPortText
{
namespace
{
struct OutputModeText
{
    int mode;
    const char* letter;
    const char* name;
};

// Disabled has to stay first, because ModeText falls back to entry 0.
const OutputModeText kOutputModes[] = {
    {krOUTPUT_DISABLED, "-", "Disabled"},
    {krOUTPUT_OUT_ZERO, "z", "Out Zero"},
    {krOUTPUT_SINGLE, "s", "Single"},
    {krOUTPUT_PRIORITY, "p", "Priority"},
    {krOUTPUT_HTP, "h", "HTP"},
    {krOUTPUT_LTP, "l", "LTP"},
    {krOUTPUT_DUAL_CUSTOM, "d", "Dual Custom"},
    {krOUTPUT_SOFTPATCH, "sp", "Softpatch"},
};

// An output mode outside the port's codes is written as Disabled.
const OutputModeText& ModeText(int mode)
{
    for (const OutputModeText& text : kOutputModes)
        if (text.mode == mode)
            return text;
    return kOutputModes[0];
}

// The universes an output text shows after its mode: none for Disabled and Out Zero, else
// the primary, from Priority on the secondary, and on generation 3 from firstTertiaryMode on
// the tertiary.
std::vector<const krPortUniverse*> ShownSources(const OutputMembers& members, int firstTertiaryMode)
{
    // Going through ModeText turns an unknown code into Disabled, so it shows no universes. On
    // generation 3, HTP (4) with firstTertiaryMode 3 gives three sources, with firstTertiaryMode 7
    // only two. The pointers refer to the port's own members.
    const int mode = ModeText(members.output.outputMode).mode;
    std::vector<const krPortUniverse*> sources;
    if (mode < krOUTPUT_SINGLE)
        return sources;
    sources.push_back(&members.primary);
    if (mode >= krOUTPUT_PRIORITY)
        sources.push_back(&members.secondary);
    if (mode >= firstTertiaryMode && members.port.GetGeneration() == 3)
        sources.push_back(&members.tertiary);
    return sources;
}

struct InputModeText
{
    int mode;
    char letter;
    const char* name;
};

const InputModeText kInputModes[] = {
    {krINPUT_PORT_NORMAL, 'n', "Normal"},
    {krINPUT_PORT_BACKUP, 'b', "Backup"},
};

// Null for Disabled, which the texts write alone.
const InputModeText* FindInputMode(int inputPortMode)
{
    for (const InputModeText& text : kInputModes)
        if (text.mode == inputPortMode)
            return &text;
    return nullptr;
}

} // namespace

// The list is taken once, so a universe added later is missing from it; make a new object for each
// text or batch of texts. Without g_Pool the list stays empty.
UniverseNames::UniverseNames(bool extended) : m_extended(extended)
{
    if (g_Pool)
        g_Pool->GetFilteredPool(&m_universes, "GenericDescription==Universe");
}

wxString UniverseNames::Text(const krPortUniverse& universe) const
{
    // The helpers take the type before the index.
    return m_extended
               ? krUniverseHelper::GetExtendedUniverseName(&m_universes, universe.type,
                                                           universe.index)
               : krUniverseHelper::GetUniverseName(&m_universes, universe.type, universe.index);
}

bool IsLetter(const wxString& item, char lower)
{
    return item.length() == 1 && (item[0] == lower || item[0] == wxToupper(lower));
}

int OutputModeFromLetter(const wxString& item, bool dualCustom)
{
    for (const OutputModeText& text : kOutputModes)
    {
        // Modes below Single show no universes and are not matched here, so "-" and "z" end in the
        // Disabled result.
        if (text.mode < krOUTPUT_SINGLE || (text.mode == krOUTPUT_DUAL_CUSTOM && !dualCustom))
            continue;
        const wxString letter = text.letter;
        // The whole item must match in one case: "sp" and "SP" are Softpatch, "Sp" is not, and "s"
        // is not mistaken for it.
        if (item == letter || item == letter.Upper())
            return text.mode;
    }
    return krOUTPUT_DISABLED;
}

void ReadOutput(const OutputMembers& members, const wxArrayString& items, size_t first)
{
    // For "o,h,1 sACN,2 sACN" split at the commas, first is 1 and the count is 4 - 1 - 1 = 2. The
    // caller must pass a first below items.size(), since the subtraction is unsigned.
    const size_t universes = items.size() - first - 1;
    const int generation = members.port.GetGeneration();
    // Decided before any universe is touched, so a refused text leaves the port's universes as
    // they were.
    if (universes >= 3 && generation != 3)
    {
        members.output.outputMode = krOUTPUT_DISABLED;
        return;
    }
    members.output.outputMode =
        OutputModeFromLetter(items[first], universes < 3 && generation == 1);
    krPortUniverse* const targets[] = {&members.primary, &members.secondary, &members.tertiary};
    // With first 1 and two universes, items[2] goes to the primary and items[3] to the secondary,
    // and the tertiary is cleared, so no universe of the earlier settings remains.
    for (size_t i = 0; i < 3; ++i)
    {
        if (i < universes)
            members.port.SetUniverseValueFromString(items[first + 1 + i], *targets[i]);
        else
            members.port.ClearUniverse(*targets[i]);
    }
}

wxString OutputConfig(const OutputMembers& members)
{
    const UniverseNames names;
    wxString text = ModeText(members.output.outputMode).letter;
    // The tertiary is written from Priority on, so a generation-3 text carries three universes,
    // the count ReadOutput accepts on that generation only.
    for (const krPortUniverse* source : ShownSources(members, krOUTPUT_PRIORITY))
        text << "," << names.Text(*source);
    return text;
}

wxString OutputValue(const OutputMembers& members, int firstTertiaryMode,
                     const UniverseNames& names, bool redundantBackup)
{
    const OutputModeText& mode = ModeText(members.output.outputMode);
    wxString text = mode.name;
    // Returning here keeps the resend and backup parts off Disabled and Out Zero.
    if (mode.mode < krOUTPUT_SINGLE)
        return text;
    for (const krPortUniverse* source : ShownSources(members, firstTertiaryMode))
        text << " | " << names.Text(*source);
    if (members.port.GetGeneration() == 3 && members.resend.IsSet())
        text << " | Resend as " << names.Text(members.resend);
    if (redundantBackup)
        text << " Backup";
    return text;
}

int InputModeFromLetter(const wxString& item)
{
    for (const InputModeText& text : kInputModes)
        if (IsLetter(item, text.letter))
            return text.mode;
    return krINPUT_PORT_DISABLED;
}

wxString InputConfig(int inputPortMode, const krPortUniverse& universe)
{
    const InputModeText* mode = FindInputMode(inputPortMode);
    // The letter becomes a wxString first, as adding a literal to a plain char would be pointer
    // arithmetic. The universes are listed only when a mode is found.
    return mode ? wxString(mode->letter, 1) + "," + UniverseNames().Text(universe) : wxString("-");
}

wxString InputValue(int inputPortMode, const krPortUniverse& universe)
{
    const InputModeText* mode = FindInputMode(inputPortMode);
    // The wxString in the middle makes the concatenation possible; two plain C strings cannot be
    // added.
    return mode ? mode->name + wxString(" | ") + UniverseNames().Text(universe)
                : wxString("Disabled");
}
} // namespace krPortText
