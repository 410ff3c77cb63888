#pragma once

#include <wx/list.h>
#include <wx/string.h>

class krZYRNode;

// A node property waiting to be programmed into the node, as the update list shows it.
struct krUpdatePropEntry
{
    krZYRNode* node = nullptr;
    wxString propertyName;
    // What the update list shows; the property name when none was given.
    wxString displayText;
};

// The properties waiting to be programmed, in the order they were found. The list does not own
// its entries: the node operations that add them also delete them.
WX_DECLARE_LIST(krUpdatePropEntry, krUpdatePropList);

// The main window's list; null while the main window does not exist. User-interface thread.
extern krUpdatePropList* g_UpdatePropList;
