#pragma once

#include "krRdmLibManSpecificParameter.h"

#include <wx/string.h>

class wxXmlNode;

// The manufacturer-specific parameters of one manufacturer, from the "Manufacturer" element of
// "ManufacturerSpecificPIDs.xml".
class krRdmLibManSpecific
{
public:
    // Fills the fresh record from its element: one parameter per child element, in file order.
    void LoadFromXml(const wxXmlNode* element);

    wxString Name;
    // The RDM manufacturer ID.
    int ID = 0;
    krRdmLibManSpecificParameterList Parameters;
};
