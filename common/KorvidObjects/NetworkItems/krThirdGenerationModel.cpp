/*
 * Applies a macro from one table that is built on the first call and then shared by all callers.
 */
#include "krThirdGenerationModel.h"

#include "krPortMacroTable.h"

void krApplyThirdGenerationMacro(krZYRNode& node, int macro, int startUniverse, int universeType)
{
    static const krPortMacroTable macros(5);
    macros.Apply(node, macro, startUniverse, universeType);
}
