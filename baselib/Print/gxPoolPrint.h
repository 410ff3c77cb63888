#pragma once

#include "Object/gxObjectWithProperties.h"

#include <wx/datetime.h>
#include <wx/object.h>
#include <wx/string.h>

class wxWindow;

// Prints a list of show objects as one HTML page through the GUI library's HTML printing: a
// title block, then one section per kind of object (its XML element name) in the order the
// kinds first occur in the list, each section a table with one row per object. Objects
// describe their own sections (GetPrintHeader, GetPrintText, GetPrintFooter); the others get
// a table of the given columns. User-interface thread only.
class gxPoolPrint : public wxObject
{
public:
    // Builds the page and shows its print preview (preview) or prints it. With sort, each
    // section is sorted by its first object's print-sort properties. columns may be null.
    // False, with nothing printed, when the list is empty.
    static bool PrintPool(wxWindow* parent, const wxString& subtitle, const wxString& document,
                          gxObjectWithPropertiesPool* objects, bool preview, bool sort,
                          gxPropertyList* columns);

    // The page PrintPool prints, with the time it names as printed on. The title is the
    // document's file name without folder and extension, "Print Sheet" when it is empty.
    static wxString BuildPage(const wxString& subtitle, const wxString& document,
                              gxObjectWithPropertiesPool* objects, bool sort,
                              gxPropertyList* columns, const wxDateTime& printedOn);

    // A section's start, one row and its end: the object's own texts, or, when it gives none
    // and columns are given, a table of the columns' labels and the object's values.
    static wxString GetObjectPrintHeader(gxObjectWithProperties* object, gxPropertyList* columns);
    static wxString GetObjectPrintString(gxObjectWithProperties* object, gxPropertyList* columns);
    static wxString GetObjectPrintFooter(gxObjectWithProperties* object, gxPropertyList* columns);

    // The text as it shows in the page: "&", "<", ">" and '"' written as entities, so that a
    // name holding them cannot start markup and hide the rest of its cell.
    static wxString EscapeHtml(const wxString& text);
};
