/*
 * Holds the settings of a switch port and turns them into the row's value text, and short typed
 * texts back into settings. The two forms differ: GetValueString gives readable text such as
 * "Normal", while SetPortFromString expects letters such as "n". Undo saves and restores the label
 * and all settings as one value.
 */
#include "krSwitchPortProperty.h"

#include <wx/intl.h>
#include <wx/propgrid/propgriddefs.h>

wxIMPLEMENT_DYNAMIC_CLASS(krSwitchPortProperty, gxObject);

krSwitchPortProperty::krSwitchPortProperty()
{
    // No owner yet: Init binds the port to one later. Until then the mode is 0, which is
    // kModeNormal.
    Set(nullptr, wxEmptyString, wxPG_LABEL, 0);
    SetLabels();
}

krSwitchPortProperty::krSwitchPortProperty(gxObjectWithProperties* owner, const wxString& label,
                                           const wxString& name, int flags)
    : krBasePortProperty(owner, false, -1)
{
    Init(owner, label, name, flags);
}

krSwitchPortProperty::~krSwitchPortProperty() = default;

krSwitchPortProperty* krSwitchPortProperty::Init(gxObjectWithProperties* owner,
                                                 const wxString& label, const wxString& name,
                                                 int flags)
{
    m_label = label;
    m_settings.alias.clear();
    m_settings.mode = kModeNormal;
    m_settings.artNetFilter = 0;
    m_settings.maNetBlock = 0;
    Set(owner, label, name, flags);
    SetLabels();
    return this;
}

void krSwitchPortProperty::SetLabels()
{
    wxArrayString labels;
    // The order must match the Row enum of the grid code, which fetches each label by its position
    // and compares edited rows with it.
    for (const char* label : {"Mode", "Art-Net Filter", "MA-Net", "Alias"})
        labels.Add(label);
    gxMultiProperty::SetLabels(labels);
}

wxString krSwitchPortProperty::GetValueString(wxPGProperty* /*row*/)
{
    switch (m_settings.mode)
    {
    case kModeDisabled:
        return _("Disabled");
    case kModeNormal:
        return _("Normal");
    case kModeLoop:
        return _("Loop");
    case kModeMonitor:
        return _("Monitor");
    case kModeFilter:
    {
        // The parts add up: with both flags set the text is "Filter | Art-Net Block | MA-Net
        // Block".
        wxString text = _("Filter");
        if (m_settings.artNetFilter)
            text += _(" | Art-Net Block");
        if (m_settings.maNetBlock)
            text += _(" | MA-Net Block");
        return text;
    }
    // A mode read from a switch may be none of the constants: mode byte 7 becomes mode 6 and shows
    // as empty text.
    default:
        return wxEmptyString;
    }
}

namespace
{
int ModeFromLetter(const wxString& piece)
{
    if (piece == "n" || piece == "N")
        return krSwitchPortProperty::kModeNormal;
    if (piece == "f" || piece == "F")
        return krSwitchPortProperty::kModeFilter;
    if (piece == "l" || piece == "L")
        return krSwitchPortProperty::kModeLoop;
    if (piece == "m" || piece == "M")
        return krSwitchPortProperty::kModeMonitor;
    // Any other text disables the port, so a mistyped letter does too.
    return krSwitchPortProperty::kModeDisabled;
}
} // namespace

void krSwitchPortProperty::SetPortFromString(const wxString& text)
{
    const wxArrayString pieces = GetValueArray(text, ',');
    if (pieces.empty())
    {
        m_settings.mode = kModeDisabled;
        return;
    }
    if (pieces.size() == 1)
    {
        m_settings.mode = ModeFromLetter(pieces[0]);
        return;
    }
    // Only Filter takes a second piece. A text such as "n,m" is ignored as a whole and does not
    // even set the mode.
    if (pieces[0] != "f" && pieces[0] != "F")
        return;
    m_settings.filterUniverses.clear();
    m_settings.mode = kModeFilter;
    // Each letter only switches its own flag on and leaves the other as it was: "f,a" on a port
    // with the MA-Net block gives both. With an unknown second letter both flags stay, but the
    // mode is Filter and the list is empty.
    if (pieces[1] == "m" || pieces[1] == "M")
        m_settings.maNetBlock = 1;
    else if (pieces[1] == "a" || pieces[1] == "A")
        m_settings.artNetFilter = 1;
}

void* krSwitchPortProperty::GetPropertyUndoStruct()
{
    return MakeUndoSnapshot(S_UndoSwitchPort{m_label, m_settings});
}

void krSwitchPortProperty::UndoProperty(void* snapshot)
{
    const S_UndoSwitchPort* saved = UndoSnapshotValue<S_UndoSwitchPort>(snapshot);
    // Without a usable snapshot the port stays as it is.
    if (!saved)
        return;
    m_label = saved->label;
    m_settings = saved->settings;
}
