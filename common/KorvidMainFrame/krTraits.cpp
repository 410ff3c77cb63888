/*
 * Hands wxWidgets a new krRendererNative, which the library then owns.
 */
#include "krTraits.h"

#include "List/KrRendererNative.h"

wxRendererNative* krTraits::CreateRenderer()
{
    return new krRendererNative;
}
