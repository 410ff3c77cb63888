#include "gxUndoController.h"

// No step is recorded yet, so there is nothing to purge.
void gxUndoController::RemoveObjectFromUndoAndRedo(gxObjectWithProperties* /*object*/)
{
}

void gxUndoController::RemovePropertyFromUndoAndRedo(gxProperty* /*property*/)
{
}
