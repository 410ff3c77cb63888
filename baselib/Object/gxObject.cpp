/*
 * Registers the class with wxWidgets' run-time class information, which also allows creating it by
 * name.
 */
#include "gxObject.h"

wxIMPLEMENT_DYNAMIC_CLASS(gxObject, wxObject);
