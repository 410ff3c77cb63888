#pragma once

#include "Object/gxObjectWithProperties.h"

#include <wx/string.h>

class gxPool;

// Which blocks of the CSV report are written after its "File: " line.
struct krCsvBlocks
{
    bool summary = true;
    bool universes = true;
    bool networkItems = true;
    bool fixtures = true;
};

// The field as it stands in a CSV row: unchanged, unless it holds a comma, a double quote or a
// line break; then in double quotes with each double quote doubled (RFC 4180).
wxString krCsvField(const wxString& text);

// The CSV report of the pool's objects: the "File: " line with the show's name, then the
// summary and the lists of universes, network items and fixtures (with their patch) that the
// blocks ask for, each closed by an empty line. Lines end with a line feed. The summary is the
// given text; the universes of patch parts are named from the list of universes.
wxString krCsvReport(const wxString& showPath, const krCsvBlocks& blocks, const wxString& summary,
                     gxPool& pool, const gxObjectWithPropertiesPool* universes);
