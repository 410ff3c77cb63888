/*
 * Turns a manufacturer element into a record that owns one parameter object per child element,
 * whatever the child's name.
 */
#include "krRdmLibManSpecific.h"

#include "krRDMManSpecificPIDParser.h"

#include <wx/xml/xml.h>

#include <cstdio>

void krRdmLibManSpecific::LoadFromXml(const wxXmlNode* element)
{
    Name = element->GetAttribute("Name");
    ID = krRDMManSpecificPIDParser::ReadInt(element->GetAttribute("ID"));
    for (const wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
    {
        // A comment between the parameters describes none.
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        auto parameter = std::make_unique<krRdmLibManSpecificParameter>();
        parameter->LoadFromXml(child);
        // Printed before the move, since the pointer is null once the list has taken the parameter
        // over.
        std::printf("Added PID: %d\n", parameter->PID);
        Parameters.push_back(std::move(parameter));
    }
}
