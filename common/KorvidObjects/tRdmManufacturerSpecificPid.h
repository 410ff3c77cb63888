#pragma once

#include <wx/string.h>

#include <cstdint>

class krRdmLibManSpecificParameter;

// One manufacturer-specific parameter of an RDM device model, as its PARAMETER_DESCRIPTION
// reply describes it. The model entry makes one for each manufacturer-specific PID its
// SUPPORTED_PARAMETERS reply lists and owns it.
struct tRdmManufacturerSpecificPid
{
    uint16_t pid = 0;
    uint8_t pdlSize = 0;
    // E1.20 data type: 0 not defined, 1 bit field, 2 ASCII, 3 to 8 the signed and unsigned
    // bytes, words and double words; or a manufacturer's own code.
    uint8_t dataType = 0;
    // 1 GET, 2 SET, 3 GET and SET.
    uint8_t commandClass = 0;
    uint8_t type = 0;
    uint8_t unit = 0;
    uint8_t prefix = 0;
    uint32_t minimum = 0;
    uint32_t maximum = 0;
    uint32_t defaultValue = 0;
    wxString description;
    // The manufacturer's own description of the PID from the definitions file; null when the
    // file has none. Owned by the model cache's manufacturer entry.
    krRdmLibManSpecificParameter* definition = nullptr;
};
