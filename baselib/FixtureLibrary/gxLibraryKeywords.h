#pragma once

// The identifiers of library text, in the order of their positions (what
// krConfigFile::GetStringIndex gives for them); the list ends with a null entry.
extern const wchar_t* const gxLibraryKeywords[];

enum gxLibraryKeyword
{
    gxKeywordManufacturer = 0,
    gxKeywordFixture = 1,
    gxKeywordParameter = 2,
    gxKeywordMacro = 3,
    gxKeywordHighlight = 4,
    gxKeywordDefault = 5,
    gxKeywordRange = 6,
    gxKeywordOption = 7,
    gxKeywordLimit = 8,
    gxKeywordStep = 9,
    gxKeywordColor = 10,
    gxKeywordMatrix = 11,
    gxKeywordMatrixPos = 12,
};
