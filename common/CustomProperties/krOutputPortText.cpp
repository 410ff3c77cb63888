#include "krOutputPortProperty.h"

void krOutputPortProperty::SetPortFromString(const wxString& text)
{
}

wxString krOutputPortProperty::GetPortConfig()
{
    return wxEmptyString;
}

wxString krOutputPortProperty::GetValueString(wxPGProperty* row)
{
    return wxEmptyString;
}

wxString krOutputPortProperty::GetExtendedValueString(wxPGProperty* row)
{
    return wxEmptyString;
}
