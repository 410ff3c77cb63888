/*
 * Reads and writes fixed-width text fields and cuts encoded text to a byte limit without splitting
 * a character.
 */
#include "gxWireFields.h"

#include <wx/strconv.h>
#include <wx/string.h>

#include <algorithm>

std::string GetText(const uint8_t* field, size_t size)
{
    return std::string(field, std::find(field, field + size, 0));
}

void PutText(uint8_t* field, size_t size, const std::string& text)
{
    const size_t used = std::min(text.size(), size);
    std::fill(std::copy_n(text.begin(), used, field), field + size, 0);
}

std::string EncodeLeading(const wxString& text, const wxMBConv& conv, size_t maxBytes)
{
    std::string bytes;
    for (const wxUniChar character : text)
    {
        const wxCharBuffer encoded = wxString(character).mb_str(conv);
        // With maxBytes 5 and three characters of two bytes each, two are kept: the third would
        // make 6.
        if (encoded.length() == 0 || bytes.size() + encoded.length() > maxBytes)
            break;
        bytes.append(encoded.data(), encoded.length());
    }
    return bytes;
}
