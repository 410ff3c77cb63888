#pragma once

#include "krBasePortProperty.h"
#include "krPortTables.h"

#include <wx/arrstr.h>
#include <wx/string.h>

// What the port kinds' shortcut texts and value texts share. The bidirectional port's text of
// an input or output is "i," or "o," followed by the text an input or output port writes for
// the same settings, so those parts are written here once.
namespace krPortText
{
// The universe texts of one port text; the show's universes are listed once, at construction.
class UniverseNames
{
public:
    // extended: a universe of the show is written "Stage (5 sACN)" instead of "Stage".
    explicit UniverseNames(bool extended = false);

    // The universe's name in the show, else its number-and-type text; "-" for none.
    wxString Text(const krPortUniverse& universe) const;

private:
    gxObjectWithPropertiesPool m_universes;
    bool m_extended;
};

// The output members of a port with output settings.
struct OutputMembers
{
    krBasePortProperty& port;
    krOutputSettings& output;
    krPortUniverse& primary;
    krPortUniverse& secondary;
    krPortUniverse& tertiary;
    krPortUniverse& resend;
};

// Whether the item is the one-letter form, lower or upper case; a longer item never is.
bool IsLetter(const wxString& item, char lower);

// The output mode of a mode letter: s, p, h, l, sp (or SP) and, when dualCustom is allowed, d;
// any other item gives Disabled.
int OutputModeFromLetter(const wxString& item, bool dualCustom);

// Reads items[first] as the mode letter and the one to three items after it as the primary,
// secondary and tertiary universe; a universe without an item is cleared. Dual Custom is read
// on generation 1 with one or two universes; three universes are read on generation 3 only,
// elsewhere the output mode becomes Disabled and nothing else changes.
void ReadOutput(const OutputMembers& members, const wxArrayString& items, size_t first);

// "-", "z", or the mode letter followed by the universes it shows: "h,1 sACN,2 sACN".
wxString OutputConfig(const OutputMembers& members);

// "Disabled", "Out Zero", or "HTP | 1 sACN | 2 sACN": the mode name, the universes and, on
// generation 3, " | Resend as " and the resend universe. The tertiary universe is shown on
// generation 3 from firstTertiaryMode on; redundantBackup appends " Backup" to a text that
// shows universes.
wxString OutputValue(const OutputMembers& members, int firstTertiaryMode,
                     const UniverseNames& names, bool redundantBackup = false);

// The input mode of an input-only port (krInputPortMode) of a letter: n Normal, b Backup,
// anything else Disabled.
int InputModeFromLetter(const wxString& item);

// Of an input-only port's mode and universe: "-", "n,5 sACN" or "b,5 sACN".
wxString InputConfig(int inputPortMode, const krPortUniverse& universe);

// Of an input-only port's mode and universe: "Disabled", "Normal | 5 sACN" or "Backup | ...".
wxString InputValue(int inputPortMode, const krPortUniverse& universe);
} // namespace krPortText
