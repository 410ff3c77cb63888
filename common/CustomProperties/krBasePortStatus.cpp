/*
 * Tells what an output port uses a given universe for, and finds the port's source universes in
 * the global pool.
 */
#include "krBasePortProperty.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "Object/gxPool.h"

krUniverse* krBasePortProperty::FindPoolUniverse(const krPortUniverse& universe)
{
    // Null before a pool exists or for an unset universe, so callers have to test the result.
    if (!g_Pool || !universe.IsSet())
        return nullptr;
    return krUniverseHelper::GetUniverse(g_Pool->GetPool(), universe.type, universe.index);
}

// The first matching use wins: a universe that is both a merge source and the resend target is
// reported as a merge source.
int krBasePortProperty::OutputUniverseUse(const OutputFields& fields, int index, int type)
{
    const int mode = fields.output.outputMode;
    if (mode == krOUTPUT_SINGLE && fields.primary.Is(index, type))
        return krUSE_SINGLE_OUTPUT;
    if (mode >= krOUTPUT_PRIORITY &&
        (fields.primary.Is(index, type) || fields.secondary.Is(index, type) ||
         fields.tertiary.Is(index, type)))
        return krUSE_MERGE_SOURCE;
    if (fields.resend.Is(index, type))
        return krUSE_INPUT_OR_RESEND;
    return krUSE_NONE;
}

krUniverse* krBasePortProperty::FindOutputUniverse(const OutputFields& fields, int which)
{
    switch (which)
    {
    case 0:
        return FindPoolUniverse(fields.primary);
    case 1:
        return FindPoolUniverse(fields.secondary);
    case 2:
        return FindPoolUniverse(fields.tertiary);
    default:
        return nullptr;
    }
}
