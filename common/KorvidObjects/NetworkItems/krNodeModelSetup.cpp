#include "krNodeModelSetup.h"

namespace
{
constexpr size_t kModelWordStart = 11; // after "ZYR Korvid "
} // namespace

namespace krNodeModelSetup
{
void HideLockBacklightAndId(krZYRNode& node)
{
    node.LockProperty().SetFlags(gxPROP_HIDDEN);
    node.BacklightProperty().SetFlags(gxPROP_HIDDEN);
    node.BacklightProperty().SetValue(0);
    node.IDProperty().SetFlags(gxPROP_HIDDEN | gxPROP_NO_XML | gxPROP_COLUMN);
}

wxString GetModelWord(const wxString& itemType)
{
    return itemType.Mid(kModelWordStart).BeforeFirst(' ');
}
} // namespace krNodeModelSetup
