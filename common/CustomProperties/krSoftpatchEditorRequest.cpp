/*
 * Keeps the one installed function that makes the soft-patch editor window and calls it on
 * request, answering null while none is installed.
 */
#include "krSoftpatchEditorRequest.h"

namespace
{
krSoftpatchEditorMaker& InstalledMaker()
{
    static krSoftpatchEditorMaker maker;
    return maker;
}
} // namespace

void krSetSoftpatchEditorMaker(krSoftpatchEditorMaker maker)
{
    InstalledMaker() = std::move(maker);
}

wxWindow* krMakeSoftpatchEditor(const krSoftpatchEditorRequest& request)
{
    const krSoftpatchEditorMaker& maker = InstalledMaker();
    return maker ? maker(request) : nullptr;
}
