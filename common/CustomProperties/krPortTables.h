#pragma once

#include <array>

// The soft-patch tables of an output: per output channel a source channel (0 .. 511), 512 for
// no source or 512 + n for the fixed value n; and the merge mode per channel.
using krSoftpatchTable = std::array<int, 512>;

constexpr int krSOFTPATCH_NONE = 512;

// Output channel i takes source channel i.
inline krSoftpatchTable krIdentitySoftpatch()
{
    krSoftpatchTable table{};
    for (int i = 0; i < static_cast<int>(table.size()); ++i)
        table[static_cast<size_t>(i)] = i;
    return table;
}

inline krSoftpatchTable krEmptySoftpatch()
{
    krSoftpatchTable table{};
    table.fill(krSOFTPATCH_NONE);
    return table;
}

// The output settings that the bidirectional and the output port share, at their defaults.
struct krOutputSettings
{
    int outputMode = 0;
    int rate = 0;
    int hold = 0;
    krSoftpatchTable primaryTable = krIdentitySoftpatch();
    krSoftpatchTable secondaryTable = krEmptySoftpatch();
    krSoftpatchTable tertiaryTable = krEmptySoftpatch();
    krSoftpatchTable mergeTable{};
    int primaryOffset = 0;
    int secondaryOffset = 0;
    int flexMode = 0;
    int flexChannel = 1;
};

// Merge rules of a soft-patched output channel, the entries of the merge table. Generation 3
// uses all seven; generations 1 and 2 share Primary and Secondary and take 2 for HTP and 3 for
// LTP or Flex.
enum krSoftpatchMerge : int
{
    krMERGE_PRIMARY = 0,
    krMERGE_SECONDARY = 1,
    krMERGE_TERTIARY = 2,
    krMERGE_HTP = 3,
    krMERGE_HTP_MAX = 4,
    krMERGE_CONTROL = 5,
    krMERGE_FADE = 6,
};

// Output modes of the port's own codes (the record codes differ).
enum krOutputMode : int
{
    krOUTPUT_DISABLED = 0,
    krOUTPUT_OUT_ZERO = 1,
    krOUTPUT_SINGLE = 2,
    krOUTPUT_PRIORITY = 3,
    krOUTPUT_HTP = 4,
    krOUTPUT_LTP = 5,
    krOUTPUT_DUAL_CUSTOM = 6,
    krOUTPUT_SOFTPATCH = 7,
};
