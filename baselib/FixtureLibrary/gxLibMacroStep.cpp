/*
 * Turns one step line into a typed step: item 0 picks the kind, and the kind decides which further
 * items are read and which fields they fill. Times are read in seconds and stored in milliseconds;
 * fields a kind does not use keep their defaults.
 */
#include "gxLibMacroStep.h"

#include "gxLibMacro.h"

#include "ConfigFile/krConfigFile.h"

#include <climits>

wxIMPLEMENT_DYNAMIC_CLASS(gxLibMacroStep, gxObject);

namespace
{
// Step kind words, in the order of the kinds they give.
const wchar_t* const kKindWords[] = {L"set", L"delay", L"release", L"loop", nullptr};

// Seconds as whole milliseconds, the fraction of a millisecond cut off; a time too long for an
// int becomes the longest one.
int Milliseconds(float seconds)
{
    const float milliseconds = seconds * 1000;
    // Tested before the cast, which is undefined for a float beyond the range of int: 1.5 seconds
    // give 1500, 3000000 seconds give INT_MAX.
    if (milliseconds >= static_cast<float>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(milliseconds);
}

int SetValue(const krConfigFile& file)
{
    // Item type 3 is text. A number is taken as it stands, without clamping; a word other than the
    // two below gives 0.
    if (file.GetType(2) != 3)
        return file.GetValue(2);
    const wxString word = file.GetString(2);
    if (word == L"highlight")
        return gxLibMacroStep::HighlightValue;
    if (word == L"default")
        return gxLibMacroStep::DefaultValue;
    return 0;
}
} // namespace

gxLibMacroStep::gxLibMacroStep(krConfigFile* file, gxLibMacro* macro)
    : stepIndex(macro != nullptr ? macro->GetStepCount() : 0), macro(macro)
{
    // The case numbers are positions in kKindWords, so a change of order there has to be made here
    // too.
    switch (file->GetStringIndex(kKindWords, 0))
    {
    case 0:
        kind = Set;
        parameter = file->GetString(1);
        value = SetValue(*file);
        time = Milliseconds(file->GetFloat(3));
        break;
    case 1:
        kind = Delay;
        value = Milliseconds(file->GetFloat(1));
        break;
    case 2:
        if (wxString(file->GetString(1)) == L"all")
        {
            kind = ReleaseAll;
        }
        else
        {
            kind = ReleaseOne;
            parameter = file->GetString(1);
        }
        break;
    case 3:
        kind = Loop;
        break;
    default:
        break;
    }
}

void gxLibMacroStep::CopyFrom(const gxLibMacroStep& other)
{
    kind = other.kind;
    value = other.value;
    time = other.time;
    parameter = other.parameter;
    stepIndex = other.stepIndex;
}
