/*
 * Adjusts existing properties of a node in place, so a model constructor can call it and then
 * override single values.
 */
#include "krNodeModelSetup.h"

namespace krNodeModelSetup
{
void HideLockBacklightAndId(krZYRNode& node)
{
    node.LockProperty().SetFlags(gxPROP_HIDDEN);
    node.BacklightProperty().SetFlags(gxPROP_HIDDEN);
    node.BacklightProperty().SetValue(0);
    node.IDProperty().SetFlags(gxPROP_HIDDEN | gxPROP_NO_XML | gxPROP_COLUMN);
}
} // namespace krNodeModelSetup
