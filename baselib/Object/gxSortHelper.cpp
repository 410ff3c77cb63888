#include "gxSortHelper.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

int gxSortHelper::AComesBeforeB(double a, double b)
{
    if (a == b)
        return 0;
    return a < b ? 1 : -1;
}

bool gxSortHelper::ReadNumber(const wxString& text, double* value)
{
    const size_t length = text.length();
    const wxStringCharType* chars = text.wx_str();
    size_t i = 0;
    if (i < length && (chars[i] == '+' || chars[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < length && IsDigit(chars[i]))
        ++i, ++digits;
    if (i < length && chars[i] == '.')
    {
        ++i;
        while (i < length && IsDigit(chars[i]))
            ++i, ++digits;
    }
    if (digits == 0 || i != length)
        return false;

    // Only ASCII is left: copy it narrow for from_chars, which takes no "+" and no locale.
    const size_t skip = chars[0] == '+' ? 1 : 0;
    char small[64];
    std::string large;
    char* narrow = small;
    if (length - skip >= sizeof small)
    {
        large.resize(length - skip);
        narrow = &large[0];
    }
    for (size_t k = skip; k < length; ++k)
        narrow[k - skip] = static_cast<char>(chars[k]);
    double parsed = 0;
    const auto result = std::from_chars(narrow, narrow + (length - skip), parsed);
    if (result.ec != std::errc())
        return false;
    *value = parsed;
    return true;
}

int gxSortHelper::GetNumberFromPos(const wxString& text, int position, long* value)
{
    const int length = static_cast<int>(text.length());
    if (position < 0 || position >= length)
        return 0;
    const wxStringCharType* chars = text.wx_str();
    int i = position;
    bool negative = false;
    if (chars[i] == '+' || chars[i] == '-')
        negative = chars[i++] == '-';
    if (i == length)
        return 0;
    // Accumulate negatively so that the smallest 64-bit value fits too.
    long sum = 0;
    constexpr long lowest = std::numeric_limits<long>::min();
    for (; i < length; ++i)
    {
        if (!IsDigit(chars[i]))
            return 0;
        const int digit = chars[i] - '0';
        if (sum < (lowest + digit) / 10)
            return 0;
        sum = sum * 10 - digit;
    }
    if (!negative)
    {
        if (sum == lowest)
            return 0;
        sum = -sum;
    }
    *value = sum;
    return i;
}

long gxSortHelper::CharacterCode(wxUniChar c)
{
    const long code = static_cast<long>(c.GetValue());
    // As signed bytes, codes from 128 up come before ASCII; beyond Latin-1 keep their order.
    return code < 128 ? code : code - 0x110000L;
}

int gxSortHelper::AComesBeforeB(const wxString& a, const wxString& b)
{
    if (a == b)
        return 0;
    double na = 0;
    double nb = 0;
    const bool aIsNumber = ReadNumber(a, &na);
    const bool bIsNumber = ReadNumber(b, &nb);
    if (aIsNumber && bIsNumber)
        return AComesBeforeB(na, nb);
    if (aIsNumber != bIsNumber)
        return aIsNumber ? 1 : -1;

    const size_t m = std::min(a.length(), b.length());
    const wxStringCharType* ca = a.wx_str();
    const wxStringCharType* cb = b.wx_str();
    for (size_t i = 0; i < m; ++i)
    {
        if (IsDigit(ca[i]) && IsDigit(cb[i]))
        {
            long va = 0;
            long vb = 0;
            if (GetNumberFromPos(a, static_cast<int>(i), &va) &&
                GetNumberFromPos(b, static_cast<int>(i), &vb) && va != vb)
                return va < vb ? 1 : -1;
        }
        const long codeA = CharacterCode(ca[i]);
        const long codeB = CharacterCode(cb[i]);
        if (codeA != codeB)
            return codeA < codeB ? 1 : -1;
    }
    return a.length() <= b.length() ? 1 : -1;
}
