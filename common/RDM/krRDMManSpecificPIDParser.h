#pragma once

#include <wx/string.h>

#include <memory>

class krRdmLibManSpecific;
class wxXmlNode;

// Reads the descriptions of manufacturer-specific RDM parameters from
// "ManufacturerSpecificPIDs.xml" in the fixture library's folder (beside g_LibraryLocation).
// Stateless: the file is read anew at every call; the model cache keeps what it returns.
class krRDMManSpecificPIDParser
{
public:
    // The first "Manufacturer" element whose "ID" text is the ID written plainly in decimal,
    // read into a new record; null, with a line on the console, when the file is missing,
    // cannot be read, has another root, or does not hold the manufacturer.
    static std::unique_ptr<krRdmLibManSpecific> GetManufacturerSpecificLibItem(int manufacturerId);
    // The file's path.
    static wxString GetFilePath();
    // The readable form of a name from the file: underscores become blanks, the first
    // character upper case and the others lower case ("LAMP_ON_MODE" gives "Lamp on mode").
    static wxString GetNiceString(const wxString& text);
    // A number of the file: leading blanks and a sign accepted, read up to the first character
    // that is no digit; 0 without digits ("0x8001" gives 0).
    static int ReadInt(const wxString& text);
    // Whether the node has an element child; comments and text do not count.
    static bool HasElementChildren(const wxXmlNode* node);
};
