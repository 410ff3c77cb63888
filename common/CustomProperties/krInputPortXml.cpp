#include "krInputPortProperty.h"

void krInputPortProperty::SaveToXml(wxXmlNode* element)
{
}

bool krInputPortProperty::HandleXmlNode(wxXmlNode* element)
{
    return true;
}
