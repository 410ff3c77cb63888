#pragma once

#include "gxMultiNumberProperty.h"

// Signed 32-bit sub-values. Grid rows, XML and the text form show whole numbers; a typed
// number is cut toward zero; TLV inner items are integer items.
class gxMultiIntProperty : public gxMultiNumberProperty<int>
{
    wxDECLARE_DYNAMIC_CLASS(gxMultiIntProperty);

public:
    gxMultiIntProperty() = default;
    gxMultiIntProperty(wxObject* owner, const wxString& label, const wxArrayString& subLabels,
                       int flags);

    void InitPt(wxObject* owner, const wxString& label, wxArrayString* subLabels, int flags);
    // Replaces the sub-labels; values keep their positions, new ones start at 0.
    void UpdateLabels(const wxArrayString& subLabels);
};
