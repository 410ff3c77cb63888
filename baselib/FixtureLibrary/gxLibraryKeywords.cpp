/*
 * Lists the words in the order of gxLibraryKeyword, whose values are their positions.
 */
#include "gxLibraryKeywords.h"

const wchar_t* const gxLibraryKeywords[] = {
    L"manufacturer", L"fixture", L"parameter", L"macro", L"highlight", L"default",   L"range",
    L"option",       L"limit",   L"step",      L"color", L"matrix",    L"matrixpos", nullptr,
};
