#include "krBidirectionalPortProperty.h"

void krBidirectionalPortProperty::SaveToXml(wxXmlNode* element)
{
}

bool krBidirectionalPortProperty::HandleXmlNode(wxXmlNode* element)
{
    return true;
}

void krBidirectionalPortProperty::SaveStatusLEDToXml(wxXmlNode* port)
{
}

void krBidirectionalPortProperty::LoadStatusLEDFromXml(wxXmlNode* port)
{
}

void krBidirectionalPortProperty::SaveSoftpatchToXml(wxXmlNode* port)
{
}

void krBidirectionalPortProperty::LoadOutputOptions(wxXmlNode* first)
{
}
