#include "krInputPortProperty.h"

void krInputPortProperty::SetPortFromString(const wxString& text)
{
}

wxString krInputPortProperty::GetPortConfig()
{
    return wxEmptyString;
}

wxString krInputPortProperty::GetValueString(wxPGProperty* row)
{
    return wxEmptyString;
}
