/*
 * Writes the objects of the show as CSV text, in the blocks the caller picks. krCsvReport hands
 * each list to List, which has Sorted pick and order the pool's objects and then asks a row
 * function for the text of each one. The row functions fetch most texts by property label and pass
 * them through krCsvField, so that a comma or line break in a name can't shift the columns. The
 * whole report is returned as one string; no state is kept between calls.
 */
#include "krCsvExport.h"

#include "KorvidObjects/krFixturePatch.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "KorvidObjects/krZYRNode.h"
#include "Object/gxPool.h"
#include "Object/gxSortedPool.h"

#include <wx/filename.h>

#include <climits>
#include <memory>

namespace
{
// The objects of the pool that pass the filter, in the order of the sort keys.
std::unique_ptr<gxSortedPool> Sorted(gxPool& pool, const wxString& filter, const wxString& keys)
{
    // The filter's matches are gathered first, and InsertSorted then places them one by one by the
    // keys.
    gxObjectWithPropertiesPool found;
    pool.GetFilteredPool(&found, filter);
    auto sorted = std::make_unique<gxSortedPool>(keys, INT_MAX);
    for (gxObjectWithProperties* object : found)
        sorted->InsertSorted(object, false, false, false);
    return sorted;
}

// The label's text as a field, followed by the separator.
wxString Field(const gxObjectWithProperties* object, const wxString& label)
{
    return krCsvField(object->GetPropertyStringByLabel(label)) + ",";
}

wxString UniverseRow(const gxObjectWithProperties* object)
{
    wxString row = Field(object, "Name");
    if (const auto* universe = dynamic_cast<const krUniverse*>(object))
    {
        // sACN indexes are written in decimal, Art-Net ones as at least two hexadecimal digits:
        // index 26 gives 26 for sACN but 1A for Art-Net.
        if (universe->GetType() == krUNIVERSE_SACN)
            row += wxString::Format("sACN,%d", universe->GetIndex());
        else if (universe->GetType() == krUNIVERSE_ARTNET)
            row += wxString::Format("Art-Net,%02X", universe->GetIndex());
    }
    return row + "\n";
}

// Only a krZYRNode gets an ID field and, below its row, one further row per port string.
wxString NetworkItemRows(gxObjectWithProperties* object)
{
    wxString rows =
        Field(object, "Name") + Field(object, "Item Type") + Field(object, "IP Address");
    auto* node = dynamic_cast<krZYRNode*>(object);
    if (!node)
        return rows + "\n";
    // ID 0 is printed as a dash rather than as a number.
    const unsigned int id = node->IDProperty().GetValue();
    rows += (id == 0 ? wxString("-") : wxString::Format("%u", id)) + "\n";
    // The tab indents the port under its node. It is added before the quoting, so it stands inside
    // the quotes when the text needs them.
    for (const wxString& line : node->GetPortStrings())
        rows += krCsvField("\t" + line) + "\n";
    return rows;
}

// Yields three fields, each with its comma, whether the part is patched or not, so the fields
// after it keep their columns.
wxString PatchPartFields(const krFixturePatchPart& part,
                         const gxObjectWithPropertiesPool* universes)
{
    wxString fields = krCsvField(part.name) + ",";
    if (!part.HasUniverse())
        return fields + "Upatched,-,";
    fields += krCsvField(krUniverseHelper::GetUniverseName(universes, part.universeType,
                                                           part.universeIndex)) +
              ",";
    // An address of -1 means none and is printed as a dash.
    return fields + (part.address == -1 ? wxString("-") : wxString::Format("%d", part.address)) +
           ",";
}

wxString FixtureRows(const gxObjectWithProperties* object,
                     const gxObjectWithPropertiesPool* universes)
{
    const auto* fixture = dynamic_cast<const krFixturePatch*>(object);
    wxString rows = wxString::Format("%d,", fixture ? fixture->GetFixtureID() : 0);
    for (const char* label : {"Name", "Manufacturer", "Type", "Mode", "Location"})
        rows += Field(object, label);
    if (fixture)
    {
        bool first = true;
        for (const krFixturePatchPart& part : fixture->GetFixturePatchParts())
        {
            // A later part starts a new line whose six commas leave ID, Name, Manufacturer, Type,
            // Mode and Location blank, which puts its name under Patch Part.
            if (!first)
                rows += "\n,,,,,,";
            first = false;
            rows += PatchPartFields(part, universes);
        }
    }
    // Note and Info follow the last part, so a fixture with three parts shows them on its third
    // line, not on its first.
    return rows + Field(object, "Note") + krCsvField(object->GetPropertyStringByLabel("Info")) +
           "\n";
}

// One list: its title, its header, a row text per object in the order of the keys, an empty
// line.
template <typename RowsOf>
wxString List(gxPool& pool, const wxString& title, const wxString& header, const wxString& filter,
              const wxString& keys, RowsOf rowsOf)
{
    wxString text = title + "\n" + header + "\n";
    const std::unique_ptr<gxSortedPool> sorted = Sorted(pool, filter, keys);
    for (gxObjectWithProperties* object : *sorted->GetPool())
        text += rowsOf(object);
    return text + "\n";
}
} // namespace

wxString krCsvField(const wxString& text)
{
    if (text.find_first_of(",\"\r\n") == wxString::npos)
        return text;
    wxString quoted = text;
    // Inner quotes are doubled before the outer pair is added; the other way round, the outer pair
    // would be doubled too. The text 5" lens, red becomes "5"" lens, red".
    quoted.Replace("\"", "\"\"");
    return "\"" + quoted + "\"";
}

wxString krCsvReport(const wxString& showPath, const krCsvBlocks& blocks, const wxString& summary,
                     gxPool& pool, const gxObjectWithPropertiesPool* universes)
{
    // Only the base name of the path is used and .krl is added whatever the extension was:
    // /shows/Tour.bak gives Tour.krl.
    wxString text = krCsvField("File: " + wxFileName(showPath).GetName() + ".krl") + "\n\n";
    // The summary does not pass through krCsvField, so its own commas and line breaks act as
    // columns and rows.
    if (blocks.summary)
        text += "SUMMARY:\n" + summary + "\n\n";
    if (blocks.universes)
        text += List(pool, "UNIVERSES:", "Name,Type,ID", "GenericDescription==Universe",
                     "GenericDescription,GenericUniverseID", UniverseRow);
    if (blocks.networkItems)
        text += List(pool, "NETWORK ITEMS:", "Name,Type,IP Address,ID",
                     "GenericDescription==Network Item", "GenericDescription,GenericID",
                     NetworkItemRows);
    if (blocks.fixtures)
        text +=
            List(pool, "FIXTURES:",
                 "ID,Name,Manufacturer,Type,Mode,Location,Patch Part,Universe,Address,Note,Info",
                 "GenericDescription==Fixture", "GenericDescription,GenericID",
                 [universes](const gxObjectWithProperties* object) {
                     // List hands a row function the object alone, so the universe list comes in
                     // through the capture.
                     return FixtureRows(object, universes);
                 });
    return text;
}
