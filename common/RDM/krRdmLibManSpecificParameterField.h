#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

class wxXmlNode;

// One field of a manufacturer-specific parameter's request or response, as
// "ManufacturerSpecificPIDs.xml" describes it: its E1.20 data type, name, sizes, multiplier,
// named values (labels) and range.
class krRdmLibManSpecificParameterField
{
public:
    // E1.20 data-type codes of PARAMETER_DESCRIPTION; kNoData also for a type the file names
    // otherwise.
    enum DataType : int
    {
        kNoData = 0,
        kBool = 1,
        kString = 2,
        kUInt8 = 3,
        kInt8 = 4,
        kUInt16 = 5,
        kInt16 = 6,
        kUInt32 = 7,
        kInt32 = 8,
    };

    // Fills the fresh field from its element. A "Type" that is none of the eight names leaves
    // the field of type kNoData with every other value at its default.
    void LoadFromXml(const wxXmlNode* element);

    int Type = kNoData;
    // -1: no range given.
    int RangeMin = -1;
    int RangeMax = -1;
    int Max_Size = -1;
    int Min_Size = -1;
    int Multiplier = 0;
    wxString Name;
    // Index-parallel: the value and the readable name of each label.
    std::vector<int> LabelValues;
    std::vector<wxString> LabelNames;
};

using krRdmLibManSpecificParameterFieldList =
    std::vector<std::unique_ptr<krRdmLibManSpecificParameterField>>;
