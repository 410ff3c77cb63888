#pragma once

#include "Object/gxObjectWithProperties.h"

#include <wx/string.h>

#include <memory>

class krFilterList;
class wxImageList;
class wxWindow;
struct krTabInfo;

// What the tab panel knows of one kind of tab window, by the window's run-time class name (a
// description's Type).
struct krTabKind
{
    const char* type;
    // The window under parent, made from the description; null when it cannot be made.
    wxWindow* (*create)(wxWindow* parent, const krTabInfo& description);
    // Writes the window's own fields into a description.
    void (*describe)(wxWindow& window, krTabInfo& description);
    // Lets the window go of the object pool before the show is cleared.
    void (*detach)(wxWindow& window);
    // The default filter of the window's filter bar; null for windows without one.
    wxString (*getFilter)(wxWindow& window);
    void (*setFilter)(wxWindow& window, const wxString& filter);
    // Whether a window taken out of its panel by the tab menu is destroyed: a window that keeps
    // working while hidden (a monitor polls its universe and keeps a node reporting a port's
    // output) must not outlive its tab.
    bool destroyWhenRemoved;
};

// The kind of a window, or of a description's Type; null when the panel does not know it.
const krTabKind* krFindTabKind(const wxString& type);
const krTabKind* krFindTabKind(const wxWindow& window);

// What a list of one kind of object needs: a prototype for its columns, the kind's status
// images, and how it follows changes.
struct krListKind
{
    // The text of a list filter that names the kind.
    const char* filter;
    std::unique_ptr<gxObjectWithProperties> (*makePrototype)();
    // Null when the kind has no images.
    void (*fillImages)(wxImageList& list);
    bool updateOnlyWhileShown;
    // Milliseconds between batched updates; 0 when every change is applied at once.
    int batchedPeriod;
};

// The kind of the first text of the table found anywhere in the filter; null for none.
const krListKind* krFindListKind(const wxString& filter);

// The list's columns from the kind's prototype, its images and how it follows the pool.
void krPrepareListTab(krFilterList& list, const krListKind& kind);
// A list tab for the description under parent: columns from the kind's prototype, the shown
// columns and sizes of the description (scaled), filled and sorted by its first column. Null
// when the filter names no kind of object.
krFilterList* krCreateListTab(wxWindow* parent, const krTabInfo& description);
