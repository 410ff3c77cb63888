/*
 * Reads one field element into a typed description. The type is settled first, and sizes, labels
 * and range are read only for a known one.
 */
#include "krRdmLibManSpecificParameterField.h"

#include "krRDMManSpecificPIDParser.h"

#include <wx/xml/xml.h>

#include <iterator>

namespace
{
// The data type a "Type" text names; kNoData for any other text.
int TypeOf(const wxString& text)
{
    // The order follows the DataType enum, shifted by one because 0 is kNoData: "UINT16" at index
    // 4 gives 5, kUInt16.
    static const char* const kNames[] = {"BOOL",   "STRING", "UINT8",  "INT8",
                                         "UINT16", "INT16",  "UINT32", "INT32"};
    for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
        if (text == kNames[i])
            return i + 1;
    return krRdmLibManSpecificParameterField::kNoData;
}

// The integer of the attribute when the element has it; else the value stays.
void ReadIntAttribute(const wxXmlNode* element, const char* name, int& value)
{
    // Presence is tested apart from the value, so a missing Max_Size stays at -1, while one
    // written without digits becomes 0.
    wxString text;
    if (element->GetAttribute(name, &text))
        value = krRDMManSpecificPIDParser::ReadInt(text);
}
} // namespace

void krRdmLibManSpecificParameterField::LoadFromXml(const wxXmlNode* element)
{
    Type = TypeOf(element->GetAttribute("Type"));
    if (Type == kNoData)
        return;
    Name = krRDMManSpecificPIDParser::GetNiceString(element->GetAttribute("Name"));
    ReadIntAttribute(element, "Max_Size", Max_Size);
    ReadIntAttribute(element, "Min_Size", Min_Size);
    ReadIntAttribute(element, "Multiplier", Multiplier);
    for (const wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (child->GetName() == "Label")
        {
            // Both lists grow in the same step, which keeps a value and its name at the same
            // index.
            LabelValues.push_back(krRDMManSpecificPIDParser::ReadInt(child->GetAttribute("Value")));
            LabelNames.push_back(
                krRDMManSpecificPIDParser::GetNiceString(child->GetAttribute("Name")));
        }
        else if (child->GetName() == "Range")
        {
            // Each bound is read by itself: a range with only "Min" leaves RangeMax at -1.
            ReadIntAttribute(child, "Min", RangeMin);
            ReadIntAttribute(child, "Max", RangeMax);
        }
    }
}
