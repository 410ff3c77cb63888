/*
 * Builds an HTML page from a list of objects and sends it to the printer or the preview. PrintPool
 * turns away a null or empty list, and BuildPage writes the title, then a section for each kind of
 * object. A section is a header, a row per object and a footer; for each of these the object's own
 * print text wins, and a table built from the columns stands in when that text is empty.
 */
#include "gxPoolPrint.h"

#include "Object/gxSortedPool.h"
#include "PropertyGridBaseClasses/gxProperty.h"

#include <wx/filename.h>
#include <wx/html/htmprint.h>

#include <limits>
#include <memory>
#include <vector>

namespace
{
// The seven HTML font sizes of the page, in points.
int kFontSizes[7] = {4, 8, 12, 16, 20, 24, 28};

wxString TitleBlock(const wxString& subtitle, const wxString& document, const wxDateTime& printedOn)
{
    // Only the bare file name is shown, without folder or extension: "shows/Main.txt" gives
    // "Main".
    const wxString title =
        wxFileName(document.empty() ? wxString("Print Sheet") : document).GetName();
    wxString block = "<html><body>\n<h1>" + gxPoolPrint::EscapeHtml(title) + "</h1\n>";
    block += "<h4>" + gxPoolPrint::EscapeHtml(subtitle);
    if (!subtitle.empty())
        block += ", ";
    block += "Printed On " + printedOn.Format("%c") + "</h4>\n";
    return block + "\n<hr/>\n";
}

// The kinds of the list's objects in the order they first occur, each with its objects in
// list order.
std::vector<gxObjectWithPropertiesPool> GroupByKind(const gxObjectWithPropertiesPool& objects)
{
    std::vector<gxObjectWithPropertiesPool> kinds;
    for (gxObjectWithProperties* object : objects)
    {
        // Every group is created with its first object, so front() is valid here and in Section.
        // Kinds A, B, A give two groups: both A objects, then B.
        auto kind = std::find_if(kinds.begin(), kinds.end(), [object](const auto& group) {
            return group.front()->GetObjectName() == object->GetObjectName();
        });
        if (kind == kinds.end())
            kinds.push_back({object});
        else
            kind->push_back(object);
    }
    return kinds;
}

// One kind's section: its objects sorted by the first one's print-sort properties when asked.
wxString Section(const gxObjectWithPropertiesPool& kind, bool sort, gxPropertyList* columns)
{
    gxSortedPool sorted(std::numeric_limits<int>::max());
    if (sort)
    {
        // Position -1 appends, so the first property listed stays the primary key.
        for (const wxString& key : kind.front()->GetPrintSortProperties())
            sorted.AddSortProperty(key, -1);
    }
    for (gxObjectWithProperties* object : kind)
        sorted.PushBack(object, false, false);
    sorted.SortPool();
    const gxObjectWithPropertiesPool& rows = *sorted.GetPool();
    // Taken after sorting, so header and footer come from the first object in sorted order, which
    // need not be the first of the list.
    wxString text = gxPoolPrint::GetObjectPrintHeader(rows.front(), columns);
    for (gxObjectWithProperties* object : rows)
        text += gxPoolPrint::GetObjectPrintString(object, columns);
    return text + gxPoolPrint::GetObjectPrintFooter(rows.front(), columns);
}
} // namespace

bool gxPoolPrint::PrintPool(wxWindow* parent, const wxString& subtitle, const wxString& document,
                            gxObjectWithPropertiesPool* objects, bool preview, bool sort,
                            gxPropertyList* columns)
{
    if (!objects || objects->empty())
        return false;
    const wxString page = BuildPage(subtitle, document, objects, sort, columns, wxDateTime::Now());
    wxHtmlEasyPrinting printer("Printing", parent);
    printer.SetFonts(wxEmptyString, wxEmptyString, kFontSizes);
    if (preview)
        printer.PreviewText(page);
    else
        printer.PrintText(page);
    return true;
}

wxString gxPoolPrint::BuildPage(const wxString& subtitle, const wxString& document,
                                gxObjectWithPropertiesPool* objects, bool sort,
                                gxPropertyList* columns, const wxDateTime& printedOn)
{
    wxString page = TitleBlock(subtitle, document, printedOn);
    for (const gxObjectWithPropertiesPool& kind : GroupByKind(*objects))
        page += Section(kind, sort, columns);
    return page + "</html></body>\n";
}

wxString gxPoolPrint::GetObjectPrintHeader(gxObjectWithProperties* object, gxPropertyList* columns)
{
    wxString header = object->GetPrintHeader();
    // An object's own header is used as it stands, without escaping. With no columns either, the
    // empty text is returned.
    if (!header.empty() || !columns)
        return header;
    header = "<b>" + gxPoolPrint::EscapeHtml(object->GetObjectName()) + "</b>\n";
    header += "<p lign=\"center\">\n<table width=\"100%\">\n<tr>";
    for (gxProperty* column : *columns)
        header += "<td>" + gxPoolPrint::EscapeHtml(column->GetLabel()) + "</td>";
    return header + "</tr>\n";
}

wxString gxPoolPrint::GetObjectPrintString(gxObjectWithProperties* object, gxPropertyList* columns)
{
    wxString row = object->GetPrintText();
    if (!row.empty() || !columns)
        return row;
    row = "<tr>";
    for (gxProperty* column : *columns)
        row += "<td>" +
               gxPoolPrint::EscapeHtml(object->GetPropertyStringByName(column->GetName())) +
               "</td>";
    return row + "</tr>\n";
}

wxString gxPoolPrint::GetObjectPrintFooter(gxObjectWithProperties* object, gxPropertyList* columns)
{
    const wxString footer = object->GetPrintFooter();
    if (!footer.empty() || !columns)
        return footer;
    // Closes the table that the built header opened. Header, rows and footer each choose on their
    // own, so when columns are given, an object with its own header must supply its own footer too
    // for the tags to pair up.
    return "</table></p>\n\n<hr/>\n";
}

wxString gxPoolPrint::EscapeHtml(const wxString& text)
{
    wxString escaped;
    for (const wxUniChar c : text)
    {
        // One pass over the input, so the ampersand of an entity just written is not escaped a
        // second time.
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else if (c == '"')
            escaped += "&quot;";
        else
            escaped += c;
    }
    return escaped;
}
