/*
 * Finds one manufacturer's record in the XML file beside the fixture library and offers the text
 * conversions that the record classes use while they fill themselves. A lookup checks the file,
 * its root and then each manufacturer in turn, and hands the matching element to
 * krRdmLibManSpecific::LoadFromXml. Failures along the way give a null result, not an exception.
 */
#include "krRDMManSpecificPIDParser.h"

#include "KorvidObjects/krSettings.h"
#include "krRdmLibManSpecific.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr const char* kFileName = "ManufacturerSpecificPIDs.xml";
constexpr const char* kRootName = "ManufacturerPIDs";
constexpr const char* kManufacturerName = "Manufacturer";

void PrintLine(const wxString& text)
{
    // The temporary buffer from utf8_str lives until the end of the full expression, so it is
    // still valid while fputs reads it.
    std::fputs((text + "\n").utf8_str(), stdout);
}
} // namespace

wxString krRDMManSpecificPIDParser::GetFilePath()
{
    // The library's own file name is dropped and its folder kept: "/data/library.xml" leads to
    // "/data/ManufacturerSpecificPIDs.xml". A relative location is first resolved against the
    // current directory.
    wxFileName library(g_LibraryLocation);
    library.MakeAbsolute();
    return library.GetPath() + wxFileName::GetPathSeparator() + kFileName;
}

std::unique_ptr<krRdmLibManSpecific>
krRDMManSpecificPIDParser::GetManufacturerSpecificLibItem(int manufacturerId)
{
    const wxString path = GetFilePath();
    if (!wxFileName::FileExists(path))
    {
        PrintLine("Could not find ManufacturerSpecificPIDs.xml");
        return nullptr;
    }
    wxXmlDocument document;
    bool loaded = false;
    {
        // The console line says it; the parser's own message would open a box.
        const wxLogNull quiet;
        loaded = document.Load(path, "UTF-8");
    }
    if (!loaded || !document.GetRoot())
    {
        PrintLine("Could not load ManufacturerSpecificPIDs.xml");
        return nullptr;
    }
    const wxXmlNode* root = document.GetRoot();
    if (root->GetName() != kRootName)
    {
        PrintLine("Incorrect Root name");
        return nullptr;
    }
    PrintLine("Manufacturer Specific PIDs version: " + root->GetAttribute("version"));
    // Compared as texts: an ID written with leading zeros, blanks or a sign is another text.
    const wxString id = wxString::Format("%d", manufacturerId);
    // The search ends at the first match, so a second element with the same ID is never read.
    for (const wxXmlNode* child = root->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != kManufacturerName ||
            child->GetAttribute("ID") != id)
            continue;
        PrintLine("Found Manufacturer: " + child->GetAttribute("Name"));
        auto manufacturer = std::make_unique<krRdmLibManSpecific>();
        manufacturer->LoadFromXml(child);
        return manufacturer;
    }
    return nullptr;
}

wxString krRDMManSpecificPIDParser::GetNiceString(const wxString& text)
{
    wxString nice = text;
    nice.Replace("_", " ");
    if (nice.empty())
        return nice;
    return nice.Left(1).Upper() + nice.Mid(1).Lower();
}

int krRDMManSpecificPIDParser::ReadInt(const wxString& text)
{
    // strtol stops at the first character that does not fit, so "12abc" gives 12. It saturates at
    // the limits of long; where long is wider than int, the comparisons below clamp further, and
    // "3000000000" becomes INT_MAX instead of wrapping to a negative number.
    const long value = std::strtol(text.utf8_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool krRDMManSpecificPIDParser::HasElementChildren(const wxXmlNode* node)
{
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE)
            return true;
    return false;
}
