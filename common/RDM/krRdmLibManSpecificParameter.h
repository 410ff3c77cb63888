#pragma once

#include "krRdmLibManSpecificParameterField.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class wxXmlNode;

// One manufacturer-specific parameter (PID) as "ManufacturerSpecificPIDs.xml" describes it: its
// number and name, the sub-devices its GET and SET address, and the fields of its four messages.
// A message without data is a list of one field of type kNoData; a list is empty only when the
// file does not describe the message.
class krRdmLibManSpecificParameter
{
public:
    // Sub-device ranges.
    enum Range : int
    {
        kRootDevice = 0,
        kRootOrSubDevice = 1,
        kRootOrAllSubDevice = 2,
        kOnlySubDevices = 3,
    };

    // Fills the fresh parameter from its element.
    void LoadFromXml(const wxXmlNode* element);
    // Deletes every field of the list and empties it.
    static void ClearList(krRdmLibManSpecificParameterFieldList& list);

    int PID = 0;
    wxString Name;
    int GetSubDeviceRange = kRootDevice;
    int SetSubDeviceRange = kRootDevice;
    krRdmLibManSpecificParameterFieldList GetRequest;
    krRdmLibManSpecificParameterFieldList GetResponse;
    krRdmLibManSpecificParameterFieldList SetRequest;
    krRdmLibManSpecificParameterFieldList SetResponse;

private:
    // The list a child element of the parameter fills; null for a name that is none of the four.
    krRdmLibManSpecificParameterFieldList* ListFor(const wxString& name);
};

using krRdmLibManSpecificParameterList = std::vector<std::unique_ptr<krRdmLibManSpecificParameter>>;
