#include "gxSortHelper.h"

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

namespace
{
// A run of digits in a text: [begin, end), with begin moved past leading zeros (but not
// past the last digit) so that the remaining length orders runs of different values.
struct DigitRun
{
    size_t begin;
    size_t end;
    size_t length;
};

DigitRun ReadDigitRun(const wxStringCharType* chars, size_t length, size_t from)
{
    size_t end = from;
    while (end < length && gxSortHelper::IsDigit(chars[end]))
        ++end;
    size_t begin = from;
    while (begin + 1 < end && chars[begin] == '0')
        ++begin;
    return {begin, end, end - from};
}

// 1, -1 or 0 as the values of two digit runs compare, however long they are.
int CompareRunValues(const wxStringCharType* a, const DigitRun& ra, const wxStringCharType* b,
                     const DigitRun& rb)
{
    const size_t digitsA = ra.end - ra.begin;
    const size_t digitsB = rb.end - rb.begin;
    if (digitsA != digitsB)
        return digitsA < digitsB ? 1 : -1;
    for (size_t k = 0; k < digitsA; ++k)
        if (a[ra.begin + k] != b[rb.begin + k])
            return a[ra.begin + k] < b[rb.begin + k] ? 1 : -1;
    return 0;
}

// Step 4 of the comparison. The texts are read as sequences of characters and digit runs:
// runs compare by value, characters by code, a run against a character by its first digit;
// a text that is the other's beginning comes first. Only when two texts differ in nothing
// but the leading zeros of their runs, the first run with more zeros comes first. That is
// a lexicographic order, so it is transitive, and only identical texts tie.
int CompareWords(const wxString& a, const wxString& b)
{
    const wxStringCharType* ca = a.wx_str();
    const wxStringCharType* cb = b.wx_str();
    const size_t na = a.length();
    const size_t nb = b.length();
    size_t i = 0;
    size_t j = 0;
    int zeros = 0;
    while (i < na && j < nb)
    {
        if (gxSortHelper::IsDigit(ca[i]) && gxSortHelper::IsDigit(cb[j]))
        {
            const DigitRun ra = ReadDigitRun(ca, na, i);
            const DigitRun rb = ReadDigitRun(cb, nb, j);
            if (const int order = CompareRunValues(ca, ra, cb, rb))
                return order;
            if (zeros == 0 && ra.length != rb.length)
                zeros = ra.length > rb.length ? 1 : -1;
            i = ra.end;
            j = rb.end;
            continue;
        }
        const long codeA = gxSortHelper::CharacterCode(ca[i]);
        const long codeB = gxSortHelper::CharacterCode(cb[j]);
        if (codeA != codeB)
            return codeA < codeB ? 1 : -1;
        ++i;
        ++j;
    }
    if (i < na || j < nb)
        return i == na ? 1 : -1;
    return zeros;
}
} // namespace

int gxSortHelper::AComesBeforeB(const wxString& a, const wxString& b)
{
    if (a == b)
        return 0;
    double na = 0;
    double nb = 0;
    const bool aIsNumber = ReadNumber(a, &na);
    const bool bIsNumber = ReadNumber(b, &nb);
    if (aIsNumber != bIsNumber)
        return aIsNumber ? 1 : -1;
    if (aIsNumber && na != nb)
        return AComesBeforeB(na, nb);
    return CompareWords(a, b);
}
