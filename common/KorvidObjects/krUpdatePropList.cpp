#include "krUpdatePropList.h"

#include <wx/listimpl.cpp>

WX_DEFINE_LIST(krUpdatePropList);

krUpdatePropList* g_UpdatePropList = nullptr;
