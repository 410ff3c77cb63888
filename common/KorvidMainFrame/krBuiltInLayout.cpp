/*
 * Turns two constant tables, one row per pane and one per dock, into the text of the main window's
 * built-in arrangement. krBuiltInPerspective writes the version word, then each pane row through
 * PaneText, then the dock sizes, so a change to the arrangement is a change to a table row. No
 * state is kept: the text is built anew on each call.
 */
#include "krBuiltInLayout.h"

namespace
{
// The rows of kPanes are positional, so a field moved here has to move in each row too.
struct PaneEntry
{
    const char* name;
    const char* caption;
    unsigned int state;
    int direction;
    int layer;
    int row;
    int position;
    int proportion;
    int bestWidth, bestHeight;
    int minWidth, minHeight;
    int maxWidth, maxHeight;
    int floatX, floatY;
    int floatWidth, floatHeight;
};

struct DockSize
{
    int direction;
    int layer;
    int row;
    int size;
};

// The docking library's pane states: 2099196 its default pane, 2044 the default without the
// close button, 2115580 the default and active. Directions: 2 right, 3 bottom, 4 left, 5 centre.
// clang-format off
const PaneEntry kPanes[] = {
    {"0",             "",              2044,    5, 0, 0, 0, 100000, 150, 50, 150,  50, -1, -1,  -1,  -1, 500, 300},
    {"Resource Tree", "Resource Tree", 2099196, 4, 0, 1, 0, 100000, 250, 50, 250,  50, -1, -1, 283,  82, 500, 300},
    {"ControlPanel",  "Control",       2099196, 2, 1, 0, 2, 117019, 300, 60, 150, 150, -1, -1,  -1,  -1, 500, 300},
    {"PropertyGrid",  "Properties",    2115580, 2, 1, 0, 1, 112098, 300, 60, 150, 150, -1, -1,  -1,  -1, 300, 300},
    {"ToolBar",       "ToolBar",       2099196, 2, 1, 0, 0, 70883,   70, 80,  15,  80, 70, 80, 921, 132, 200,  80},
    {"Log",           "Log",           2099196, 3, 0, 0, 0, 100000,  80, 80,  80,  80, 80, 80,  -1,  -1, 200,  80},
};

// {2, 1, 0, 400} becomes dock_size(2,1,0)=400: the right dock in layer 1, which holds the Control,
// Properties and ToolBar panes, is 400 pixels wide.
const DockSize kDockSizes[] = {
    {5, 0, 0, 152},
    {2, 1, 0, 400},
    {3, 0, 0, 99},
};
// clang-format on

wxString PaneText(const PaneEntry& p)
{
    // Names and captions go in unescaped, so none may hold a semicolon or a bar: these separate
    // the fields and the entries.
    return wxString::Format("name=%s;caption=%s;state=%u;dir=%d;layer=%d;row=%d;pos=%d;prop=%d;"
                            "bestw=%d;besth=%d;minw=%d;minh=%d;maxw=%d;maxh=%d;"
                            "floatx=%d;floaty=%d;floatw=%d;floath=%d",
                            p.name, p.caption, p.state, p.direction, p.layer, p.row, p.position,
                            p.proportion, p.bestWidth, p.bestHeight, p.minWidth, p.minHeight,
                            p.maxWidth, p.maxHeight, p.floatX, p.floatY, p.floatWidth,
                            p.floatHeight);
}
} // namespace

wxString krBuiltInPerspective()
{
    // Like the library's own saved perspectives, every entry ends with the separator.
    wxString text = "layout2|";
    for (const PaneEntry& pane : kPanes)
        text += PaneText(pane) + "|";
    for (const DockSize& dock : kDockSizes)
        text += wxString::Format("dock_size(%d,%d,%d)=%d|", dock.direction, dock.layer, dock.row,
                                 dock.size);
    return text;
}
