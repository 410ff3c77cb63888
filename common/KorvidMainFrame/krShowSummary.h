#pragma once

#include "Object/gxObjectWithProperties.h"

#include <wx/string.h>

// The summary of a show: its universes by type, its network items (those of a known maker
// type counted apart), its fixtures and their channels (the parameters), counted over the
// objects by their "Description". Eight lines; the last, a tab and the parameters, ends without
// a line feed.
wxString krShowSummary(const gxObjectWithPropertiesPool& objects);
