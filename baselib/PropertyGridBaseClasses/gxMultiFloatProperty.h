#pragma once

#include "gxMultiNumberProperty.h"

// Single-precision sub-values. Grid rows show two decimals; XML, TLV and the text form carry
// "%f" texts. A child row differs when its number is more than 0.00001 away from the value;
// TLV inner items whose text is not a number leave their values.
class gxMultiFloatProperty : public gxMultiNumberProperty<float>
{
    wxDECLARE_DYNAMIC_CLASS(gxMultiFloatProperty);

public:
    gxMultiFloatProperty() = default;
    gxMultiFloatProperty(wxObject* owner, const wxString& label, const wxArrayString& subLabels,
                         int flags);
};
