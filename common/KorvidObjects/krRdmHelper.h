#pragma once

#include <wx/arrstr.h>

#include <cstdint>

class krRdmDevice;

// The texts of the ANSI E1.20 codes that the RDM views show: sensor types, units and unit
// prefixes, product categories, slot IDs and slot types, status messages, and the label of a
// device's DMX slot. Built once at program start; afterwards read only.
class krRdmHelper
{
public:
    krRdmHelper();

    // Sensor type text of codes 0x00 to 0x20, "Other" for 33; empty for any other code (also
    // for E1.20's OTHER, 0x7F).
    const wxString& GetType(int code) const;
    // Unit text of codes 0x00 (none, empty) to 0x1C, "-" for 29; empty for any other code.
    const wxString& GetUnit(int code) const;
    // Symbol of a unit prefix code: 0x00 to 0x0A (none, deci to yocto) and 0x11 to 0x1A (deca to
    // yotta); empty for any other code.
    const wxString& GetPrefix(int code) const;

    // By the high byte; a low byte beyond the group's texts gives the group's "... Other", a
    // high byte without a group "Not Declared".
    static wxString GetProductCategoryString(int category);
    // "No Definition" for an ID the table lacks.
    static wxString GetSlotIDDescription(int id);
    // Empty for the primary type 0 and for any unknown type.
    static wxString GetSlotTypeDescription(int type);
    // The text of a status message; empty for an ID the table lacks. The data values are read as
    // unsigned 16-bit numbers.
    wxString GetStatusDescription(int id, int data1, int data2, const krRdmDevice* device) const;
    // The slot at that position of the device's model slots, in single quotes; "Paramerter %d"
    // when the model has no such slot, empty without a model entry.
    wxString GetSlotCodeLabel(uint16_t slot, const krRdmDevice* device) const;

private:
    wxString SensorLabel(int row, const krRdmDevice* device) const;

    wxArrayString m_types;
    wxArrayString m_units;
    wxArrayString m_prefixes;
};

// Points at the program's helper, which lives until the program ends.
extern krRdmHelper* g_RdmHelper;
