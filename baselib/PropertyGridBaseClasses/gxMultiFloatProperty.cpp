/*
 * Registers the float variant with wx's class system and leaves all behaviour to
 * gxMultiNumberProperty<float>.
 */
#include "gxMultiFloatProperty.h"

wxIMPLEMENT_DYNAMIC_CLASS(gxMultiFloatProperty, gxMultiProperty);

gxMultiFloatProperty::gxMultiFloatProperty(wxObject* owner, const wxString& label,
                                           const wxArrayString& subLabels, int flags)
    : gxMultiNumberProperty(owner, label, subLabels, flags)
{
}
