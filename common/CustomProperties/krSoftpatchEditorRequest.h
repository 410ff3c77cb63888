#pragma once

#include <wx/string.h>

#include <functional>

class krUniverse;
class wxWindow;

// What a port hands over to open its soft-patch editor. The tables, offsets and flex settings
// are the port's own: the editor changes them in place.
struct krSoftpatchEditorRequest
{
    enum class Variant
    {
        kGeneration1,
        kGeneration2,
        kGeneration3,
        kDualCustom
    };

    Variant variant = Variant::kGeneration1;
    wxWindow* parent = nullptr;
    wxString title;
    int* primary = nullptr;
    int* secondary = nullptr;
    int* tertiary = nullptr;
    int* merge = nullptr;
    int* primaryOffset = nullptr;
    int* secondaryOffset = nullptr;
    int* flexMode = nullptr;
    // The flex universe as the port holds it; the editor changes it only through
    // moveFlexUniverse.
    const int* flexUniverseIndex = nullptr;
    const int* flexUniverseType = nullptr;
    int* flexChannel = nullptr;
    // Generation 2: the port's flex universe becomes (index, type) by the port's own universe
    // move, so that its owner leaves the universe it held and joins the new one. False, with
    // the port unchanged, for a universe the port refuses.
    std::function<bool(int index, int type)> moveFlexUniverse;
    // The universes whose patched fixtures name the source channels; null for none. The
    // tertiary one is offered to a generation-3 editor only.
    krUniverse* primaryUniverse = nullptr;
    krUniverse* secondaryUniverse = nullptr;
    krUniverse* tertiaryUniverse = nullptr;
    // Told after each change the editor makes to the port.
    std::function<void()> portChanged;
};

// Makes the editor a request asks for, hidden; null when it makes none. The user interface
// installs it: the ports reach the editor only through it.
using krSoftpatchEditorMaker = std::function<wxWindow*(const krSoftpatchEditorRequest&)>;

void krSetSoftpatchEditorMaker(krSoftpatchEditorMaker maker);
// The installed maker's editor; null when none is installed.
wxWindow* krMakeSoftpatchEditor(const krSoftpatchEditorRequest& request);
