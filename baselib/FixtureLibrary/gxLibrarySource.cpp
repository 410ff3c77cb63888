/*
 * Holds the one shared source, created by the first call to Current.
 */
#include "gxLibrarySource.h"

gxLibrarySource& gxLibrarySource::Current()
{
    static gxLibrarySource source;
    return source;
}
