#pragma once

#include <wx/string.h>

// Stateless comparisons of the natural order used by sorted pools.
class gxSortHelper
{
public:
    // 1 when a comes first, -1 when b comes first, 0 only for identical texts; a strict
    // weak order. Whole numbers come before other texts and compare by value; otherwise
    // characters compare as signed 8-bit codes (capitals before small letters, non-ASCII
    // before ASCII) and digit runs by value wherever they stand. Texts that differ only in
    // the way they write equal values ("1.0" and "1", "x07" and "x7") still have an order.
    static int AComesBeforeB(const wxString& a, const wxString& b);
    // 0 when equal, 1 when a < b, else -1.
    static int AComesBeforeB(double a, double b);
    // When the text from position to its end is one base-10 integer within the signed
    // 64-bit range: stores it and returns the position behind it (never 0); otherwise 0.
    static int GetNumberFromPos(const wxString& text, int position, long* value);
    // True when the whole text reads as a decimal number: optional sign, digits and an
    // optional fraction (no blanks, exponents, hexadecimal or infinities).
    static bool ReadNumber(const wxString& text, double* value);
    // The comparison code of one character: ASCII as is, every other character below all
    // ASCII codes, in code-point order among themselves.
    static long CharacterCode(wxUniChar c);
    static bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }
};
