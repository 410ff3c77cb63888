#include "krBasePortProperty.h"

wxXmlNode* krBasePortProperty::SaveUniverseToXml(int index, int type, const wxString& name,
                                                 wxXmlNode* parent)
{
    return nullptr;
}
