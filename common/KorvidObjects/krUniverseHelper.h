#pragma once

#include "Object/gxObjectWithProperties.h"

#include <wx/colour.h>
#include <wx/string.h>

class krUniverse;

// Universe types; -1 stands for no universe (also as an index).
enum krUniverseType : int
{
    krUNIVERSE_NONE = -1,
    krUNIVERSE_SACN = 0,
    krUNIVERSE_ARTNET = 1,
    krUNIVERSE_SHOWNET = 2,
};

// The application's universe notation: a universe (type and index) as text and text as a
// universe, and the standard palette of universe colours.
//
// The text of a universe is its number, a blank and its type name: "12 sACN", "5 Shownet",
// "0A Art-Net" (hexadecimal Art-Net setting on: the 0-based port address as at least two
// hexadecimal digits) or "11 Art-Net" (setting off: the port address + 1 in decimal); "-"
// for none. Keywords and exact universe names are case-sensitive.
//
// Reads g_ArtNetHex, g_StandardUniverseType and g_UniverseList at each call; user-interface
// thread only.
class krUniverseHelper
{
public:
    static constexpr int kPaletteSize = 18;

    krUniverseHelper() = default;
    krUniverseHelper(int type, int index) : m_type(type), m_index(index) {}
    explicit krUniverseHelper(const wxString& text) : m_text(text) {}

    // The text of the held pair.
    wxString ToString() const;
    static wxString ToString(int type, int index);
    // Parses the held text.
    bool ToTypeAndIndex(int& type, int& index) const;
    // Trimmed text that is exactly the Name of a universe of g_UniverseList gives that
    // universe. Otherwise the type comes from the first of the keywords "sACN", "Shownet",
    // "Art-Net" found in the text (the number is then the text before the last blank, after
    // its last "("), else from a first letter a/s/n (the number follows it), else "-" gives
    // (-1, -1), else the type is g_StandardUniverseType and the whole text is the number.
    // The number must be all digits: hexadecimal for Art-Net with g_ArtNetHex, else decimal,
    // 1-based for Art-Net. An empty text gives (-1, -1) and false; a number that cannot be
    // read gives false with the type already set and the index unchanged.
    static bool ToTypeAndIndex(const wxString& text, int& type, int& index);

    // Palette entry n modulo 18 (a negative remainder gives black).
    static wxColour GetStdColor(int n);
    // The number part of the universe text.
    static wxString GetUniverseID(int type, int index);

    // Look-ups in a list of universes (in practice g_UniverseList's list); objects of other
    // kinds are skipped. Null when the type or index is -1 or no universe matches.
    static krUniverse* GetUniverse(const gxObjectWithPropertiesPool* list, int type, int index);
    static krUniverse* GetUniverse(const gxObjectWithPropertiesPool* list, const wxString& text);
    // The Name of the matching universe, else the universe text of the pair.
    static wxString GetUniverseName(const gxObjectWithPropertiesPool* list, int type, int index);
    // Empty when the text cannot be parsed.
    static wxString GetUniverseName(const gxObjectWithPropertiesPool* list, const wxString& text);
    // "Name (universe text)" for a matching universe, else the universe text alone.
    static wxString GetExtendedUniverseName(const gxObjectWithPropertiesPool* list, int type,
                                            int index);

private:
    wxString m_text;
    int m_type = krUNIVERSE_NONE;
    int m_index = krUNIVERSE_NONE;
};
