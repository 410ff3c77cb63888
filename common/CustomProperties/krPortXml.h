#pragma once

#include "krBasePortProperty.h"
#include "krPortTables.h"

#include <wx/string.h>

class wxXmlNode;

// Show-file XML that the port classes share: the port element, numbers, universe elements,
// output modes, the Output sequence and the soft-patch block ("Channel_Settings").
//
// Every element is created with the parented wxXmlNode constructor, which puts it in front of
// the parent's existing children: child elements stand in the file in the reverse of the
// order they are created in. Attributes stand in the order written.
namespace krPortXml
{
using Output = krBasePortProperty::OutputFields;

// How a port writes its universe elements.
enum class UniverseStyle
{
    // As SaveUniverseToXml: "UniverseID" and "UniverseType" always (bidirectional port).
    Typed,
    // "UniverseID" always, "UniverseType" for sACN, Art-Net and ShowNet only; "FlexSettings"
    // names its universe only when the universe is set (output and input port).
    KnownTypes,
};

// A new last-created child element of parent.
wxXmlNode* AddElement(wxXmlNode* parent, const wxString& name);
void AddNumber(wxXmlNode* element, const wxString& name, int value);
// The attribute, or fallback when it is missing, read as gxLeadingInt reads a number.
int ReadNumber(const wxXmlNode* element, const wxString& name, const wxString& fallback);

// The port's own element under the category element, named after the port name, with its
// "Alias" when the alias is not empty.
wxXmlNode* AddPortElement(const krBasePortProperty& port, wxXmlNode* category,
                          const wxString& alias);
// The first child of the category element named after the port name; null when none.
wxXmlNode* FindPortElement(const krBasePortProperty& port, wxXmlNode* category);
// The "Alias" of the port element; empty when missing.
wxString ReadAlias(const wxXmlNode* port);

// "sACN", "Art-Net" or "Shownet" for the types 0, 1 and 2; empty for any other type.
wxString UniverseTypeText(int type);
wxXmlNode* SaveUniverse(krBasePortProperty& port, UniverseStyle style,
                        const krPortUniverse& universe, const wxString& name, wxXmlNode* parent);
// "UniverseID" (default -1) and "UniverseType" (an unknown or missing text keeps the type)
// into the member through TakeUniverse: the owner's subscription moves with it, and a universe
// the port records cannot carry is logged and leaves the member as it was.
void ReadUniverse(krBasePortProperty& port, const wxXmlNode* element, krPortUniverse& member);

// Input modes counted from the port's code of Disabled: "Disabled", "Normal" and "Backup" are
// disabled, disabled + 1 and disabled + 2. The text is empty for any other code.
wxString InputModeText(int mode, int disabled);
// "Mode" of an input; answers whether reading goes on (Normal or Backup). "Disabled" sets the
// mode and ends; any other text keeps the mode and ends.
bool ReadInputMode(const wxXmlNode* port, int disabled, int& mode);
// The port element's first child when it has that name; null otherwise.
const wxXmlNode* FirstChildNamed(const wxXmlNode* port, const wxString& name);

// "Disabled", "OutZero", ... "Softpatch" for the output mode codes; empty for any other code.
wxString OutputModeText(int mode);
// Whether the text names an output mode the port can take ("DualCustom" only on generation
// 1); mode is set only when it does.
bool ReadOutputMode(const wxString& text, int generation, int& mode);

// Table values: a source channel n (0..511) is "n + 1"; with bit 512 set "F" and the low nine
// bits. Read back, any text that gives no value of that coding (a channel outside 1..512, a
// level outside 0..255) is none (512).
wxString SoftpatchText(int value);
int SoftpatchValue(const wxString& text);
wxString MergeText(int code, int generation);

// "Channel_Settings" with one "Output" entry per channel, channel 1 first in the file.
void SaveSoftpatch(wxXmlNode* port, const Output& settings, int generation);
// The Output sequence after "Type" and "Mode": soft-patch block, rate, hold, RDM mode and the
// universe elements. redundantBackup, when given, is written after "Primary".
void SaveOutputSequence(krBasePortProperty& port, wxXmlNode* element, const Output& settings,
                        UniverseStyle style, const bool* redundantBackup);
// "Rate" and "Hold" (default 0) and "RDM" (default rdmDefault).
void ReadRateHoldRdm(krBasePortProperty& port, const wxXmlNode* element, krOutputSettings& output,
                     int rdmDefault);
// Reads the universe elements and soft-patch blocks among first and its following siblings.
// Answers the generation the last valid channel entry stands for (3 with "Tertiary", 2
// without), 0 when there was none.
int LoadOutputOptions(krBasePortProperty& port, wxXmlNode* first, const Output& settings);
} // namespace krPortXml
