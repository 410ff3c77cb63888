#pragma once

class krToolObject;

// What the show-file loader of user tools asks of the tool bar, which lives in a layer above
// the tool objects. User-interface thread only.
class krUserToolBar
{
public:
    virtual ~krUserToolBar() = default;

    // Appends a button for the tool (owned by the pool) and marks the bar for a rebuild.
    virtual void AddBitmapTool(krToolObject* tool) = 0;
};
