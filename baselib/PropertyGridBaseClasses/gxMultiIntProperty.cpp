/*
 * Registers the int variant with wx's class system and lets its sub-labels be replaced after
 * construction.
 */
#include "gxMultiIntProperty.h"

wxIMPLEMENT_DYNAMIC_CLASS(gxMultiIntProperty, gxMultiProperty);

gxMultiIntProperty::gxMultiIntProperty(wxObject* owner, const wxString& label,
                                       const wxArrayString& subLabels, int flags)
    : gxMultiNumberProperty(owner, label, subLabels, flags)
{
}

void gxMultiIntProperty::InitPt(wxObject* owner, const wxString& label, wxArrayString* subLabels,
                                int flags)
{
    // The pointer is dereferenced directly, so it must not be null.
    Init(owner, label, *subLabels, flags);
}

void gxMultiIntProperty::UpdateLabels(const wxArrayString& subLabels)
{
    SetLabels(subLabels);
    // Must follow SetLabels, whose new labels it fits the values to.
    FitValuesToLabels();
}
