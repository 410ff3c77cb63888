#pragma once

#include "Object/gxObject.h"

#include <wx/string.h>

class gxLibMacro;
class krConfigFile;

// One step of a library macro.
class gxLibMacroStep : public gxObject
{
    wxDECLARE_DYNAMIC_CLASS(gxLibMacroStep);

public:
    enum Kind
    {
        None = 0,
        Set = 1,
        Delay = 2,
        ReleaseOne = 3,
        ReleaseAll = 4,
        Loop = 5,
    };
    // Values of a set step that stand for one of the parameter's own values.
    static constexpr int HighlightValue = -2;
    static constexpr int DefaultValue = -3;

    gxLibMacroStep() = default;
    // Built from the current "step" line; its index is the macro's step count before it is
    // appended.
    gxLibMacroStep(krConfigFile* file, gxLibMacro* macro);

    // Copies kind, value, time, parameter and index; the step stays in its own macro.
    void CopyFrom(const gxLibMacroStep& other);

    int kind = None;
    // Set: 0..255 or one of the two stand-ins; delay: milliseconds.
    int value = 0;
    // Set: fade time in milliseconds.
    int time = 0;
    wxString parameter;
    int stepIndex = 0;
    gxLibMacro* macro = nullptr;
};
