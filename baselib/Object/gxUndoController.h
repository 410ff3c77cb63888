#pragma once

class gxObjectWithProperties;
class gxProperty;

// Undo and redo of property-value snapshots. Objects and properties purge their records
// through it when they are destroyed.
class gxUndoController
{
public:
    gxUndoController() = default;
    virtual ~gxUndoController() = default;

    void RemoveObjectFromUndoAndRedo(gxObjectWithProperties* object);
    void RemovePropertyFromUndoAndRedo(gxProperty* property);
};
