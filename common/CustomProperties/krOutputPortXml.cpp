#include "krOutputPortProperty.h"

void krOutputPortProperty::SaveToXml(wxXmlNode* element)
{
}

bool krOutputPortProperty::HandleXmlNode(wxXmlNode* element)
{
    return true;
}

void krOutputPortProperty::SaveSoftpatchToXml(wxXmlNode* port)
{
}
