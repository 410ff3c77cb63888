#pragma once

#include "Object/gxObjectWithProperties.h"

#include <wx/arrstr.h>

// Checks the patch of every fixture among the objects, in their order, and returns what is
// wrong, in the order found: a fixture ID met again ("Warning: Fixture ID %d is used multiple
// times!", once per repeat), a part running past channel 512 ("Fixture %d exceeds channel
// 512."), a part without an address ("Fixture %d is unpatched.") and a channel used by a second
// fixture ("Fixture %d is double patched with Fixture %d", the channel's first and latest user,
// each text once). Parts are looked up in the list of universes; a part whose universe is not
// there is not checked for double patches. Which fixture uses which channel is kept only while
// the check runs. Empty when the patch is sound.
wxArrayString krCheckPatch(const gxObjectWithPropertiesPool& objects,
                           const gxObjectWithPropertiesPool* universes);
