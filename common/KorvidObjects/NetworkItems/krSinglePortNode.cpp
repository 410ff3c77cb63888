/*
 * Supplies a macro table without exceptions, so macros 0 to 2 follow the uniform patterns.
 */
#include "krSinglePortNode.h"

#include "krPortMacroTable.h"

namespace
{
constexpr int kHighestMacro = 2;
} // namespace

const krPortMacroTable& krSinglePortMacros()
{
    static const krPortMacroTable macros(kHighestMacro);
    return macros;
}
