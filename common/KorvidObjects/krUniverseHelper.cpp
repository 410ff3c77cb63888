/*
 * Converts between a universe's type and index and the text users read and type, and finds
 * universes in a pool by either. Parsing tries an exact universe name first, then a type keyword,
 * a leading letter, a dash and finally a bare number; the number text that results goes through
 * IndexFromNumber. The look-ups by text parse first and then use the look-ups by type and index,
 * falling back to the notation of ToString where a name is wanted but no universe matches.
 */
#include "krUniverseHelper.h"

#include "krSingleTypeList.h"
#include "krUniverse.h"
#include "krUniverseSettings.h"

#include <array>
#include <climits>

namespace
{
const std::array<wxColour, krUniverseHelper::kPaletteSize> kPalette{{
    {255, 0, 0},
    {0, 255, 0},
    {0, 0, 255},
    {0, 255, 255},
    {255, 0, 255},
    {255, 255, 0},
    {255, 255, 127},
    {255, 127, 255},
    {127, 255, 255},
    {0, 255, 127},
    {0, 127, 255},
    {255, 0, 127},
    {255, 127, 255},
    {127, 0, 255},
    {127, 255, 0},
    {255, 127, 127},
    {127, 255, 127},
    {127, 127, 255},
}};

// Gives -1 for a character that is no digit in the base; letters count only in base 16, in either
// case.
int DigitValue(wxUniChar c, int base)
{
    if (c >= '0' && c <= '9')
        return static_cast<int>(c - '0');
    if (base == 16 && c >= 'a' && c <= 'f')
        return static_cast<int>(c - 'a') + 10;
    if (base == 16 && c >= 'A' && c <= 'F')
        return static_cast<int>(c - 'A') + 10;
    return -1;
}

// The whole text as a number in the base: digits only, no sign, no blank, at most INT_MAX.
bool ReadWholeNumber(const wxString& text, int base, int& number)
{
    if (text.empty())
        return false;
    long long value = 0;
    for (wxUniChar c : text)
    {
        const int digit = DigitValue(c, base);
        if (digit < 0)
            return false;
        value = value * base + digit;
        // Testing after each digit keeps the value near INT_MAX at most before the next
        // multiplication, so a text of any length cannot overflow the long long.
        if (value > INT_MAX)
            return false;
    }
    number = static_cast<int>(value);
    return true;
}

// The type a keyword in the text names, with the number text before the last blank and
// after its last "("; false when the text holds no keyword.
bool TypeFromKeyword(const wxString& text, int& type, wxString& numberText)
{
    if (text.Contains("sACN"))
        type = krUNIVERSE_SACN;
    else if (text.Contains("Shownet"))
        type = krUNIVERSE_SHOWNET;
    else if (text.Contains("Art-Net"))
        type = krUNIVERSE_ARTNET;
    else
        return false;
    // "Front (12 sACN)" is cut to "Front (12" and then to "12". Without a "(" AfterLast returns
    // the whole string, so "12 sACN" gives "12" too. Without a blank BeforeLast returns an empty
    // string, which later fails as a number.
    numberText = text.BeforeLast(' ').AfterLast('(');
    return true;
}

// The type a first letter names, with the rest as number text; false for any other letter.
bool TypeFromFirstLetter(const wxString& text, int& type, wxString& numberText)
{
    // The caller has already rejected empty text, so there is a first character to read.
    switch (static_cast<int>(text[0].GetValue()))
    {
    case 'A':
    case 'a':
        type = krUNIVERSE_ARTNET;
        break;
    case 'S':
    case 's':
        type = krUNIVERSE_SACN;
        break;
    case 'N':
    case 'n':
        type = krUNIVERSE_SHOWNET;
        break;
    default:
        return false;
    }
    numberText = text.Mid(1);
    return true;
}

// The index the number text stands for in the type's notation.
bool IndexFromNumber(const wxString& numberText, int type, int& index)
{
    int number = 0;
    // Hexadecimal Art-Net text is the index itself, so "0A" gives 10; in decimal the same universe
    // is written "11" and one is taken off below.
    if (type == krUNIVERSE_ARTNET && g_ArtNetHex)
    {
        if (!ReadWholeNumber(numberText, 16, number))
            return false;
        index = number;
        return true;
    }
    if (!ReadWholeNumber(numberText, 10, number))
        return false;
    if (type != krUNIVERSE_ARTNET)
    {
        index = number;
        return true;
    }
    // A decimal 0 would become index -1, which stands for no universe.
    if (number <= 0)
        return false;
    index = number - 1;
    return true;
}

// Gives null for pool objects of other kinds, which the search loops then skip.
krUniverse* AsUniverse(gxObjectWithProperties* object)
{
    return dynamic_cast<krUniverse*>(object);
}

// The universe of g_UniverseList whose Name is exactly the text.
krUniverse* UniverseNamed(const wxString& name)
{
    if (!g_UniverseList)
        return nullptr;
    for (gxObjectWithProperties* object : *g_UniverseList->GetPool())
    {
        krUniverse* universe = AsUniverse(object);
        if (universe && universe->GetName() == name)
            return universe;
    }
    return nullptr;
}
} // namespace

wxString krUniverseHelper::ToString() const
{
    return ToString(m_type, m_index);
}

wxString krUniverseHelper::ToString(int type, int index)
{
    if (index == krUNIVERSE_NONE)
        return "-";
    switch (type)
    {
    case krUNIVERSE_SACN:
        return GetUniverseID(type, index) + " sACN";
    case krUNIVERSE_ARTNET:
        return GetUniverseID(type, index) + " Art-Net";
    case krUNIVERSE_SHOWNET:
        return GetUniverseID(type, index) + " Shownet";
    default:
        return "-";
    }
}

bool krUniverseHelper::ToTypeAndIndex(int& type, int& index) const
{
    return ToTypeAndIndex(m_text, type, index);
}

bool krUniverseHelper::ToTypeAndIndex(const wxString& text, int& type, int& index)
{
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    if (trimmed.empty())
    {
        type = krUNIVERSE_NONE;
        index = krUNIVERSE_NONE;
        return false;
    }
    // Names come before the notation, so a universe named "A5" is found by that name even if its
    // own type and index are different.
    if (const krUniverse* named = UniverseNamed(trimmed))
    {
        type = named->GetType();
        index = named->GetIndex();
        return true;
    }
    wxString numberText;
    if (!TypeFromKeyword(trimmed, type, numberText) &&
        !TypeFromFirstLetter(trimmed, type, numberText))
    {
        // A dash is a valid way to write no universe, hence true; only empty text gives the same
        // pair with false. The look-up of a name by text therefore returns "-" for a dash but an
        // empty string for empty text.
        if (trimmed[0] == '-')
        {
            type = krUNIVERSE_NONE;
            index = krUNIVERSE_NONE;
            return true;
        }
        // Nothing in the text tells the type, so "12" means number 12 of the standard type.
        type = g_StandardUniverseType;
        numberText = trimmed;
    }
    return IndexFromNumber(numberText, type, index);
}

wxColour krUniverseHelper::GetStdColor(int n)
{
    // The remainder takes the sign of n: 19 gives entry 1, -1 stays negative and gives black, and
    // -18 gives entry 0.
    const int entry = n % kPaletteSize;
    if (entry < 0)
        return wxColour(0, 0, 0);
    return kPalette[static_cast<size_t>(entry)];
}

wxString krUniverseHelper::GetUniverseID(int type, int index)
{
    if (type != krUNIVERSE_ARTNET)
        return wxString::Format("%d", index);
    // Index 10 is written "0A" here and "11" below, matching what IndexFromNumber reads back under
    // the same setting.
    if (g_ArtNetHex)
        return wxString::Format("%02X", index);
    // Counted from 1; a patch part of a show file may hold any number.
    return wxString::Format("%lld", static_cast<long long>(index) + 1);
}

krUniverse* krUniverseHelper::GetUniverse(const gxObjectWithPropertiesPool* list, int type,
                                          int index)
{
    if (!list || type == krUNIVERSE_NONE || index == krUNIVERSE_NONE)
        return nullptr;
    // The first match in pool order wins if several universes share a type and index.
    for (gxObjectWithProperties* object : *list)
    {
        krUniverse* universe = AsUniverse(object);
        if (universe && universe->GetType() == type && universe->GetIndex() == index)
            return universe;
    }
    return nullptr;
}

krUniverse* krUniverseHelper::GetUniverse(const gxObjectWithPropertiesPool* list,
                                          const wxString& text)
{
    int type = krUNIVERSE_NONE;
    int index = krUNIVERSE_NONE;
    if (!ToTypeAndIndex(text, type, index))
        return nullptr;
    return GetUniverse(list, type, index);
}

wxString krUniverseHelper::GetUniverseName(const gxObjectWithPropertiesPool* list, int type,
                                           int index)
{
    if (const krUniverse* universe = GetUniverse(list, type, index))
        return universe->GetName();
    return ToString(type, index);
}

wxString krUniverseHelper::GetUniverseName(const gxObjectWithPropertiesPool* list,
                                           const wxString& text)
{
    int type = krUNIVERSE_NONE;
    int index = krUNIVERSE_NONE;
    if (!ToTypeAndIndex(text, type, index))
        return wxString();
    return GetUniverseName(list, type, index);
}

wxString krUniverseHelper::GetExtendedUniverseName(const gxObjectWithPropertiesPool* list, int type,
                                                   int index)
{
    const wxString text = ToString(type, index);
    if (const krUniverse* universe = GetUniverse(list, type, index))
        return universe->GetName() + " (" + text + ")";
    return text;
}
