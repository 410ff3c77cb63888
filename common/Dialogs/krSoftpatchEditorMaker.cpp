/*
 * Creates the soft-patch editor that a request describes and connects it to the port. MakeVariant
 * picks the constructor; the parameter names, the change notice and the flex universe move are
 * then added for the finished editor, which the caller receives as a plain window, or null if none
 * could be made.
 */
#include "krSoftpatchEditorMaker.h"

#include "krSoftpatchDialog.h"

namespace
{
krSoftpatchDialog* MakeVariant(const krSoftpatchEditorRequest& r)
{
    using Variant = krSoftpatchEditorRequest::Variant;
    switch (r.variant)
    {
    case Variant::kGeneration1:
        return new krSoftpatchDialog(r.parent, r.title, r.primary, r.secondary, r.merge);
    case Variant::kGeneration2:
        return new krSoftpatchDialog(r.parent, r.title, r.primary, r.secondary, r.merge, r.flexMode,
                                     r.flexUniverseIndex, r.flexUniverseType, r.flexChannel);
    case Variant::kGeneration3:
        return new krSoftpatchDialog(r.parent, r.title, r.primary, r.secondary, r.tertiary,
                                     r.merge);
    case Variant::kDualCustom:
        // This constructor takes the offsets by reference, so null pointers must be turned away
        // before they are dereferenced.
        if (!r.primaryOffset || !r.secondaryOffset)
            return nullptr;
        return new krSoftpatchDialog(r.parent, r.title, *r.primaryOffset, *r.secondaryOffset,
                                     r.merge);
    }
    return nullptr;
}
} // namespace

wxWindow* krMakeSoftpatchDialog(const krSoftpatchEditorRequest& request)
{
    krSoftpatchDialog* editor = MakeVariant(request);
    if (!editor)
        return nullptr;
    // Only generation 3 has a tertiary column to name; the primary and secondary names are filled
    // for every variant.
    if (request.variant == krSoftpatchEditorRequest::Variant::kGeneration3)
        editor->FillParameterArray(request.tertiaryUniverse, 2);
    editor->FillParameterArray(request.primaryUniverse, 0);
    editor->FillParameterArray(request.secondaryUniverse, 1);
    editor->SetPortChangedNotice(request.portChanged);
    editor->SetFlexUniverseMove(request.moveFlexUniverse);
    return editor;
}
