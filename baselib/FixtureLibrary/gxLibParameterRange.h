#pragma once

#include "Object/gxObject.h"

#include <wx/string.h>

class gxLibParameter;
class krConfigFile;

// A named range of DMX values of a library parameter: from..to, and the value a control sets
// to select it (-1 when none).
class gxLibParameterRange : public gxObject
{
    wxDECLARE_DYNAMIC_CLASS(gxLibParameterRange);

public:
    gxLibParameterRange() = default;
    // Built from the current "range" line: "from, to, name" or "value, name", then the flag
    // words "centre" and "noauto".
    gxLibParameterRange(krConfigFile* file, gxLibParameter* owner);

    void InitRange(gxLibParameter* owner, const wxString& name, int from);
    // Only while to is still -1: sets to and the value in the middle.
    void FinishRange(int to);
    void CopyFrom(const gxLibParameterRange& other);

    wxString name;
    int from = -1;
    int to = -1;
    int value = -1;
    bool centre = false;
    bool noauto = false;
    gxLibParameter* owner = nullptr;
};
