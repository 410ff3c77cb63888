/*
 * Shows an output port as one collapsed grid row with eleven sub-rows and carries edits back into
 * the port's settings. All sub-rows are made once; afterwards SetDisplayedProperties hides or
 * shows them and refreshes their values, so a change of mode adds or removes no row. A Row value
 * is both a position under the port row and the index of a sub-label, so the enum, the labels and
 * the rows must keep one order.
 */
#include "krOutputPortProperty.h"

#include "krButtonProperty.h"
#include "krPortGridRows.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>

#include <bitset>
#include <cstdio>

namespace
{
// The sub-rows of the port row, in the order of the port's sub-value labels.
enum Row : unsigned int
{
    kOutputMode,
    kPrimary,
    kSecondary,
    kTertiary,
    kDualCustom,
    kSoftpatch,
    kRate,
    kResend,
    kHold,
    kRdmMode,
    kAlias,
    // Follows the last row and so equals their number, 11. HasOutputRows compares against it, and
    // a new row has to go before it.
    kRowCount
};

bool HasOutputRows(const wxPGProperty* row)
{
    // The callers go on to use fixed positions under the row, so a row with another number of
    // children is turned down first.
    return row && row->GetChildCount() == kRowCount;
}

// The sub-rows the settings need.
std::bitset<kRowCount> NeededRows(const krOutputSettings& out, int generation, int rdmMode)
{
    std::bitset<kRowCount> shown;
    // Mode and alias show even for a disabled port, so that it can be enabled again from its
    // sub-rows.
    shown.set(kOutputMode).set(kAlias);
    const int mode = out.outputMode;
    if (mode == krOUTPUT_DISABLED)
        return shown;
    const bool later = generation == 2 || generation == 3;
    shown.set(kRate);
    shown.set(kResend, later).set(kHold, later).set(kRdmMode, later && rdmMode != -1);
    // The comparisons rely on the numeric order of the mode constants. In krOUTPUT_PRIORITY the
    // secondary row shows in each generation, the tertiary row only in generation 3.
    shown.set(kPrimary, mode >= krOUTPUT_SINGLE);
    shown.set(kSecondary, mode >= krOUTPUT_PRIORITY);
    shown.set(kTertiary, mode >= krOUTPUT_PRIORITY && generation == 3);
    shown.set(kDualCustom, mode == krOUTPUT_DUAL_CUSTOM);
    shown.set(kSoftpatch, mode == krOUTPUT_SOFTPATCH);
    return shown;
}
} // namespace

int krOutputPortProperty::ShownRdmMode() const
{
    // NeededRows hides the RDM row at -1, but the row still exists and needs a value, so it gets
    // 0. The setting itself stays -1.
    return GetRdmMode() == -1 ? 0 : GetRdmMode();
}

wxString krOutputPortProperty::RowLabel() const
{
    return krPortRowLabel(GetLabel(), m_settings.alias);
}

wxPGProperty* krOutputPortProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    wxPGProperty* row = krMakePortRow(
        RowLabel(), GetName(), _("Here you can configure this output port"), GetValueString());
    grid->Append(row);
    wxPGChoices universes;
    GetAvailableUniverses(&universes);
    const krOutputSettings& out = m_settings.output;
    // The entries must follow the order of Row. One too few would still compile and leave a null
    // pointer at the end.
    wxPGProperty* const children[kRowCount] = {
        krMakeChoiceRow(GetSubLabel(kOutputMode), krOutputModeChoices(GetGeneration(), true),
                        out.outputMode, _("Set the output mode")),
        krMakeUniverseRow(GetSubLabel(kPrimary), universes, m_settings.primary),
        krMakeUniverseRow(GetSubLabel(kSecondary), universes, m_settings.secondary),
        krMakeUniverseRow(GetSubLabel(kTertiary), universes, m_settings.tertiary),
        krMakeButtonRow(this, GetSubLabel(kDualCustom), krDualCustomRowHelp()),
        krMakeButtonRow(this, GetSubLabel(kSoftpatch), krSoftpatchRowHelp(),
                        m_settings.softpatchName),
        krMakeChoiceRow(GetSubLabel(kRate), krRateChoices(), out.rate, _("Set the frame rate")),
        krMakeUniverseRow(GetSubLabel(kResend), universes, m_settings.resend),
        krMakeChoiceRow(GetSubLabel(kHold), krHoldChoices(), out.hold, _("Set hold behaviour")),
        krMakeChoiceRow(GetSubLabel(kRdmMode), krRdmModeChoices(), ShownRdmMode(),
                        _("Set RDM Mode")),
        new wxStringProperty(GetSubLabel(kAlias), GetSubLabel(kAlias), m_settings.alias)};
    for (wxPGProperty* child : children)
        grid->AppendIn(row, child);
    // Has to wait until all children are in place, because SetDisplayedProperties ignores a row
    // without its full set.
    SetDisplayedProperties(row);
    grid->Collapse(row);
    return row;
}

void krOutputPortProperty::SetDisplayedProperties(wxPGProperty* row)
{
    if (!HasOutputRows(row))
        return;
    const std::bitset<kRowCount> shown =
        NeededRows(m_settings.output, GetGeneration(), GetRdmMode());
    for (unsigned int i = 0; i < kRowCount; ++i)
        row->Item(i)->Hide(!shown[i], wxPG_RECURSE);
    const krOutputSettings& out = m_settings.output;
    krShowOutputMode(row->Item(kOutputMode), out.outputMode);
    // Values are written to hidden rows too, so they are current once a mode shows them.
    // UniverseOfRow has a field for each of these four, which the dereference relies on.
    for (unsigned int child : {kPrimary, kSecondary, kTertiary, kResend})
    {
        const krPortUniverse& universe = *UniverseOfRow(child);
        if (auto* edit = dynamic_cast<wxEditEnumProperty*>(row->Item(child)))
            DisplayUniverseInProperty(edit, universe.index, universe.type);
    }
    krShowNumber(row->Item(kRate), out.rate);
    krShowNumber(row->Item(kHold), out.hold);
    krShowNumber(row->Item(kRdmMode), ShownRdmMode());
    row->Item(kAlias)->SetValue(m_settings.alias);
    krShowPortRow(row, RowLabel(), GetValueString());
}

// Blanks the port row and hides all its sub-rows; the port's settings are not changed.
void krOutputPortProperty::SetInvalid(wxPGProperty* row)
{
    if (!row || row->GetChildCount() == 0)
        return;
    for (unsigned int i = 0; i < row->GetChildCount(); ++i)
        row->Item(i)->Hide(true, wxPG_RECURSE);
    row->SetValueToUnspecified();
}

// Returns the field itself, so ApplyRowEdit can write through the pointer. Null marks a row that
// holds no universe and sends ApplyRowEdit on to its switch.
krPortUniverse* krOutputPortProperty::UniverseOfRow(unsigned int child)
{
    switch (child)
    {
    case kPrimary:
        return &m_settings.primary;
    case kSecondary:
        return &m_settings.secondary;
    case kTertiary:
        return &m_settings.tertiary;
    case kResend:
        return &m_settings.resend;
    default:
        return nullptr;
    }
}

void krOutputPortProperty::ApplyRowEdit(unsigned int child, wxPGProperty* row)
{
    krOutputSettings& out = m_settings.output;
    if (krPortUniverse* universe = UniverseOfRow(child))
    {
        if (auto* edit = dynamic_cast<wxEditEnumProperty*>(row))
            SetUniverseValue(edit, *universe);
        return;
    }
    switch (child)
    {
    case kOutputMode:
        out.outputMode = krRowNumber(row);
        break;
    case kSoftpatch:
        std::fputs("Softpatch Button!\n", stdout);
        m_settings.softpatchName = row->GetValueAsString();
        break;
    case kRate:
        out.rate = krRowNumber(row);
        break;
    case kHold:
        out.hold = krRowNumber(row);
        break;
    case kRdmMode:
        SetRdmMode(krRowNumber(row));
        break;
    case kAlias:
        m_settings.alias = row->GetValueAsString();
        break;
    // kDualCustom ends here: an edit of that row changes no setting.
    default:
        break;
    }
}

bool krOutputPortProperty::UpdatePropertyValue(wxPGProperty* row, gxProperty* previous)
{
    const wxArrayString parts = RowNameParts(row);
    if (parts.empty())
        return false;
    // One name part means the port row, whose text is a shortcut for the whole port; two mean a
    // sub-row, with its label as the second part.
    if (parts.size() == 1)
    {
        SetPortFromString(row->GetValueAsString());
        SetDisplayedProperties(row);
        krShowPortRow(row, RowLabel(), GetValueString());
    }
    else if (parts.size() == 2)
    {
        for (unsigned int child = 0; child < GetChildrenCount(); ++child)
            if (GetSubLabel(child) == parts[1])
                ApplyRowEdit(child, row);
        // The whole port row is refreshed, since one edit can change which rows are needed:
        // setting the mode to krOUTPUT_DISABLED leaves only mode and alias.
        SetDisplayedProperties(row->GetParent());
    }
    return false;
}

void krOutputPortProperty::InvalidateCheck(wxPGProperty* row)
{
    if (!row)
        return;
    // A sub-row has no children, so the check moves up to its port row. A childless row at the top
    // level moves up as well, to the root or a category, which the next test leaves alone.
    if (row->GetChildCount() == 0)
        row = row->GetParent();
    if (!row || row->IsRoot() || row->IsCategory())
        return;
    wxPGProperty* mode = row->GetChildCount() > 0 ? row->Item(kOutputMode) : nullptr;
    // A blank mode means the modes were already found to differ, so nothing is left to compare.
    if (mode && mode->IsValueUnspecified())
        return;
    const krOutputSettings& out = m_settings.output;
    // Without children mode is null, but HasOutputRows then fails first and krRowNumber is not
    // called.
    if (!HasOutputRows(row) || krRowNumber(mode) != out.outputMode)
    {
        if (mode)
            mode->SetValueToUnspecified();
        // Starts after the mode row, which stays visible but blank; the rows below it depend on a
        // mode that is not common.
        for (unsigned int i = kPrimary; i < row->GetChildCount(); ++i)
            row->Item(i)->Hide(true, wxPG_RECURSE);
        row->SetValueToUnspecified();
        return;
    }
    // The modes agree here, so the rows stay and only differing values are blanked.
    krBlankDifferingOutputRows(row, {kRate, kResend, kHold, kPrimary, kSecondary, kTertiary},
                               Output(), GetGeneration());
}

bool krOutputPortProperty::OnEvent(wxPropertyGrid* grid, wxWindow* window, wxEvent& event)
{
    // The settings alone decide which editor opens; window and event are not consulted. When none
    // applies, an editor still open is closed.
    krSoftpatchEditorRequest request;
    if (!krChooseOutputEditor(*this, Output(), request))
    {
        CloseSoftpatchEditor();
        return false;
    }
    request.parent = grid;
    return OpenSoftpatchEditor(request);
}
