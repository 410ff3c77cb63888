#pragma once

#include <wx/object.h>

#include <vector>

// Root of the base library's objects: run-time class information and nothing else.
class gxObject : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(gxObject);

public:
    gxObject() = default;
    ~gxObject() override = default;
};

using gxObjectList = std::vector<gxObject*>;
