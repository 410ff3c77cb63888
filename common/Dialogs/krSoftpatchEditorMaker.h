#pragma once

#include "CustomProperties/krSoftpatchEditorRequest.h"

// The soft-patch editor of the request's variant, hidden, with the parameter names of its
// universes' fixtures and the port's change notice; the maker the program installs.
wxWindow* krMakeSoftpatchDialog(const krSoftpatchEditorRequest& request);
