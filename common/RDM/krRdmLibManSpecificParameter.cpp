/*
 * Reads one parameter element: its attributes give the number, name and sub-device ranges, and its
 * child elements give the fields of up to four messages. ListFor picks the list a child fills, and
 * each field then loads itself.
 */
#include "krRdmLibManSpecificParameter.h"

#include "krRDMManSpecificPIDParser.h"

#include <wx/xml/xml.h>

#include <iterator>

namespace
{
// The sub-device range a text names; the fallback for one not in the table.
int RangeOf(const wxString& text, int fallback)
{
    // A name's position is its krRdmLibManSpecificParameter::Range value, so the order must follow
    // that enum: "ONLY_SUBDEVICES" is at index 3, which is kOnlySubDevices.
    static const char* const kNames[] = {"ROOT_DEVICE", "ROOT_OR_SUBDEVICE",
                                         "ROOT_OR_ALL_SUBDEVICE", "ONLY_SUBDEVICES"};
    for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
        if (text == kNames[i])
            return i;
    return fallback;
}
} // namespace

void krRdmLibManSpecificParameter::LoadFromXml(const wxXmlNode* element)
{
    PID = krRDMManSpecificPIDParser::ReadInt(element->GetAttribute("Value"));
    Name = krRDMManSpecificPIDParser::GetNiceString(element->GetAttribute("Name"));
    // The current value serves as the fallback, so a missing or unknown text leaves a fresh
    // parameter at kRootDevice.
    GetSubDeviceRange = RangeOf(element->GetAttribute("GetSubDeviceRange"), GetSubDeviceRange);
    SetSubDeviceRange = RangeOf(element->GetAttribute("SetSubDeviceRange"), SetSubDeviceRange);
    for (const wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        krRdmLibManSpecificParameterFieldList* list = ListFor(child->GetName());
        if (!list)
            continue;
        // Only elements are fields: a comment in a list would make a message without data.
        if (!krRDMManSpecificPIDParser::HasElementChildren(child))
        {
            // A default field has type kNoData. It marks a message that is described but carries
            // no data, which an empty list could not tell from a message the file leaves out.
            list->push_back(std::make_unique<krRdmLibManSpecificParameterField>());
            continue;
        }
        for (const wxXmlNode* node = child->GetChildren(); node; node = node->GetNext())
        {
            if (node->GetType() != wxXML_ELEMENT_NODE)
                continue;
            auto field = std::make_unique<krRdmLibManSpecificParameterField>();
            field->LoadFromXml(node);
            list->push_back(std::move(field));
        }
    }
}

krRdmLibManSpecificParameterFieldList* krRdmLibManSpecificParameter::ListFor(const wxString& name)
{
    if (name == "GetRequest")
        return &GetRequest;
    if (name == "GetResponse")
        return &GetResponse;
    if (name == "SetRequest")
        return &SetRequest;
    if (name == "SetResponse")
        return &SetResponse;
    return nullptr;
}

void krRdmLibManSpecificParameter::ClearList(krRdmLibManSpecificParameterFieldList& list)
{
    list.clear();
}
