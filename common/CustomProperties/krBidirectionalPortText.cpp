#include "krBidirectionalPortProperty.h"

void krBidirectionalPortProperty::SetPortFromString(const wxString& text)
{
}

wxString krBidirectionalPortProperty::GetPortConfig()
{
    return wxEmptyString;
}

wxString krBidirectionalPortProperty::GetValueString(wxPGProperty* row)
{
    return wxEmptyString;
}

wxString krBidirectionalPortProperty::GetShortUniverseName()
{
    return wxEmptyString;
}
