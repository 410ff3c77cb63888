/*
 * Shows the port as one property grid row with six children and takes edits back into the members.
 * AddPropertyToPropertyGrid builds the children in the order of the Row enum,
 * SetDisplayedProperties then finds them by position to hide and refresh them, and the Apply
 * methods recognise an edited row by its label or, for trunk entries, by its index. Positions and
 * labels therefore have to agree across these methods. Trunk VLANs travel as text: GetTrunkText
 * and GetTrunkChoices produce it and TrunkValueFromText turns it back into a number.
 */
#include "krSwitchQNV2PortProperty.h"

#include "KorvidObjects/krUniverseSettings.h"
#include "KorvidObjects/krVLAN.h"
#include "PropertyGridBaseClasses/gxIntProperty.h"
#include "krPortGridRows.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

namespace
{
using Port = krSwitchQNV2PortProperty;

constexpr int kHighestVLAN = static_cast<int>(krVLAN::kMaxNumber);

// LAG is not offered, so a user cannot pick it here although GetValueString has a text for it.
wxPGChoices ModeChoices()
{
    wxPGChoices choices;
    choices.Add(_("Disabled"), Port::Disabled);
    choices.Add(_("Auto"), Port::Auto);
    choices.Add(_("Fixed VLAN"), Port::FixedVLAN);
    choices.Add(_("Fixed Trunk"), Port::FixedTrunk);
    choices.Add(_("Third Party Link"), Port::ThirdPartyLink);
    return choices;
}

// SpeedAuto is in both lists under different labels: "Max: 2.5Gb" on a 2.5-gigabit port, "Auto" on
// the others.
wxPGChoices LinkSpeedChoices(bool gigabit25)
{
    wxPGChoices choices;
    if (gigabit25)
    {
        choices.Add(_("1.0Gb"), Port::Speed1GBit);
        choices.Add(_("Max: 2.5Gb"), Port::SpeedAuto);
        return choices;
    }
    choices.Add(_("Auto"), Port::SpeedAuto);
    choices.Add(_("100 MBit"), Port::Speed100MBit);
    choices.Add(_("10 MBit"), Port::Speed10MBit);
    return choices;
}

wxPGChoices FilterModeChoices()
{
    wxPGChoices choices;
    choices.Add(_("Disabled"), Port::FilterDisabled);
    choices.Add(_("IGMP"), Port::FilterIGMP);
    choices.Add(_("Art-Net Only"), Port::FilterArtNetOnly);
    choices.Add(_("sACN Only"), Port::FilterSacnOnly);
    choices.Add(_("Quill-TX Only"), Port::FilterQuillTxOnly);
    choices.Add(_("Block MA-Net"), Port::FilterBlockMANet);
    return choices;
}

// TrunkValueFromText compares against this same text, so the format can only change for both at
// once. The number keeps two VLANs of the same name apart.
wxString NamedTrunkText(const krVLAN* vlan)
{
    return wxString::Format("%s (VLAN %d)", vlan->GetName(), static_cast<int>(vlan->GetNumber()));
}

bool IsVLANNumber(long value)
{
    return value >= 1 && value <= kHighestVLAN;
}

// The number of "VLAN n" or of a text that is a whole number; false for any other text.
bool ReadTrunkNumber(const wxString& text, long& value)
{
    wxString rest;
    // "VLAN 12" leaves "12", a bare "12" is used whole, and "VLAN " leaves an empty text, which
    // fails. "12a" fails too, because ToLong wants the whole text to be a number. The range is
    // left to the caller.
    const wxString number = text.StartsWith("VLAN ", &rest) ? rest : text;
    return !number.empty() && number.ToLong(&value);
}
} // namespace

wxString krSwitchQNV2PortProperty::GetTrunkText(int value) const
{
    if (value == 0)
        return _("None");
    if (!IsVLANNumber(value))
        return wxString::Format("%d", value);
    wxString text = wxString::Format("VLAN %d", value);
    // The loop does not stop at a match: if two objects share a number the last one names it, the
    // same result as the overwriting in GetTrunkChoices.
    for (const krVLAN* vlan : m_vlanObjects)
        if (static_cast<int>(vlan->GetNumber()) == value)
            text = NamedTrunkText(vlan);
    return text;
}

// The order of the attempts decides ambiguous texts, because numbers come before bare names. With
// a VLAN 20 named "7", typing "7" gives 7, while its full text "7 (VLAN 20)" gives 20.
int krSwitchQNV2PortProperty::TrunkValueFromText(const wxString& text) const
{
    if (text == _("None"))
        return 0;
    for (const krVLAN* vlan : m_vlanObjects)
        if (text == NamedTrunkText(vlan))
            return static_cast<int>(vlan->GetNumber());
    long number = 0;
    // 0 is accepted beside the VLAN numbers because it stands for no VLAN. A number above the
    // range, such as 5000, goes on to the name search and then to gxLeadingInt.
    if (ReadTrunkNumber(text, number) && (number == 0 || IsVLANNumber(number)))
        return static_cast<int>(number);
    int named = -1;
    for (const krVLAN* vlan : m_vlanObjects)
        if (vlan->GetName() == text)
            named = static_cast<int>(vlan->GetNumber());
    return named != -1 ? named : gxLeadingInt(text);
}

wxPGChoices krSwitchQNV2PortProperty::GetTrunkChoices() const
{
    wxArrayString labels;
    labels.Add(_("None"));
    for (int value = 1; value <= kHighestVLAN; ++value)
        labels.Add(wxString::Format("VLAN %d", value));
    // "None" takes index 0, so a label's index equals its VLAN number and labels[5] belongs to
    // VLAN 5. The range check also keeps the index inside the array.
    for (const krVLAN* vlan : m_vlanObjects)
        if (IsVLANNumber(vlan->GetNumber()))
            labels[vlan->GetNumber()] = NamedTrunkText(vlan);
    // Values start at 0 for "None", giving one value per label; the two arrays have to stay
    // equally long.
    wxArrayInt values;
    for (int value = 0; value <= kHighestVLAN; ++value)
        values.Add(value);
    return wxPGChoices(labels, values);
}

wxPGProperty* krSwitchQNV2PortProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    wxPGProperty* row = krMakePortRow(
        RowLabel(), GetName(), _("Here you can configure this Switch port"), GetValueString());
    grid->Append(row);
    // A slave link's row gets no children. SetDisplayedProperties later recognises it by the child
    // count and leaves it alone.
    if (!m_slaveLink.empty())
    {
        grid->SetPropertyLabel(row, RowLabel() + " - " + m_slaveLink);
        grid->EnableProperty(row, false);
        return row;
    }
    wxPGProperty* vlanRow = MakeVLANRow();
    auto* alias = new wxStringProperty("Alias", "Alias", m_alias);
    // The order must be that of the Row enum, since ShowRows and RefreshValues reach the children
    // by index.
    wxPGProperty* const children[RowCount] = {
        krMakeChoiceRow("Mode", ModeChoices(), m_mode, _("Set the port mode")),
        vlanRow,
        krMakeChoiceRow("Link Speed", LinkSpeedChoices(m_25GBit), m_linkSpeed,
                        _("Set the Link Speed")),
        MakeFilterRow(),
        MakeTrunkRow(),
        alias};
    for (wxPGProperty* child : children)
        grid->AppendIn(row, child);
    SetDisplayedProperties(row);
    grid->Collapse(row);
    return row;
}

// ShowRows relies on the child order: 0 is the filter mode, 1 the start universe, 2 the number of
// universes. ApplyFilterEdit relies on the labels.
wxPGProperty* krSwitchQNV2PortProperty::MakeFilterRow() const
{
    auto* filter = new wxStringProperty("Filter", "Filter");
    filter->SetHelpString(_("Setup a port filter"));
    filter->AppendChild(krMakeChoiceRow("Filter Mode", FilterModeChoices(), m_filterMode,
                                        _("Set the filter mode")));
    filter->AppendChild(new wxUIntProperty("Start Universe", "Start Universe",
                                           static_cast<unsigned long>(m_startUniverse)));
    filter->AppendChild(new wxUIntProperty("Number of Universes", "Number of Universes",
                                           static_cast<unsigned long>(m_universeCount)));
    return filter;
}

wxPGProperty* krSwitchQNV2PortProperty::MakeTrunkRow() const
{
    auto* trunk = new wxStringProperty("Trunk VLANs", "Trunk VLANs");
    trunk->SetHelpString(_("Configure the Trunk VLANs"));
    // Built once for all 16 entries, as the list has an item for every VLAN number; wxPGChoices
    // copies share their data by reference counting.
    wxPGChoices choices = GetTrunkChoices();
    for (size_t n = 0; n < kTrunkEntries; ++n)
    {
        const wxString label = n == 0 ? wxString("Untagged")
                                      : wxString::Format("Tagged %d", static_cast<int>(n));
        // The entry's position under the trunk row is its index in m_trunk, which ApplyTrunkEdit
        // reads back with GetIndexInParent.
        auto* entry = new wxEditEnumProperty(label, label, choices, GetTrunkText(m_trunk[n]));
        entry->SetHelpString(n == 0 ? _("Configure the untagged VLAN")
                                    : _("Configure the tagged VLAN"));
        trunk->AppendChild(entry);
    }
    return trunk;
}

void krSwitchQNV2PortProperty::SetDisplayedProperties(wxPGProperty* row)
{
    if (!row || row->GetChildCount() != RowCount)
        return;
    ShowRows(row);
    RefreshValues(row);
}

void krSwitchQNV2PortProperty::ShowRows(wxPGProperty* row)
{
    // Everything is hidden first, nested rows included, so nothing from the previous mode stays
    // visible; the steps below only reveal.
    for (unsigned int i = 0; i < RowCount; ++i)
        row->Item(i)->Hide(true, wxPG_RECURSE);
    for (unsigned int shown : {RowMode, RowLinkSpeed, RowAlias})
        row->Item(shown)->Hide(false);
    wxPGProperty* filter = row->Item(RowFilter);
    SetStartUniverseRange(filter->Item(1));
    if (m_mode == FixedVLAN)
    {
        row->Item(RowVLAN)->Hide(false);
        // Hide also reaches the children by default, so the universe rows have to be set after the
        // filter row. With the IGMP filter, for example, only the filter mode remains visible
        // under it.
        filter->Hide(false);
        filter->Item(0)->Hide(false);
        const bool universes = m_filterMode == FilterArtNetOnly || m_filterMode == FilterSacnOnly;
        filter->Item(1)->Hide(!universes);
        filter->Item(2)->Hide(!universes);
    }
    if (m_mode == ThirdPartyLink)
        row->Item(RowTrunk)->Hide(false, wxPG_RECURSE);
}

// For other filters the attributes stay as they are, since ShowRows hides the row then. Both
// Art-Net ranges cover 32768 values, counted from 0 in hexadecimal (0 to 0x7FFF) and from 1 in
// decimal (1 to 32768). Only display base and limits are set here; m_startUniverse is not
// converted.
void krSwitchQNV2PortProperty::SetStartUniverseRange(wxPGProperty* start) const
{
    struct Range
    {
        long base, min, max;
    };
    if (m_filterMode != FilterArtNetOnly && m_filterMode != FilterSacnOnly)
        return;
    Range range{wxPG_BASE_DEC, 1, 64999};
    if (m_filterMode == FilterArtNetOnly)
        range = g_ArtNetHex ? Range{wxPG_BASE_HEX, 0, 0x7FFF} : Range{wxPG_BASE_DEC, 1, 32768};
    start->SetAttribute(wxPG_UINT_BASE, range.base);
    start->SetAttribute(wxPG_ATTR_MIN, range.min);
    start->SetAttribute(wxPG_ATTR_MAX, range.max);
}

void krSwitchQNV2PortProperty::RefreshValues(wxPGProperty* row)
{
    krShowNumber(row->Item(RowMode), m_mode);
    wxPGProperty* vlanRow = row->Item(RowVLAN);
    // Index looks up the choice by its value. The wxNOT_FOUND test has to precede GetLabel, whose
    // unsigned index would otherwise become a huge number. A port that follows no VLAN object
    // shows the bare number.
    const int vlanChoice = vlanRow->GetChoices().Index(m_vlan);
    if (GetSelectedVlan() && vlanChoice != wxNOT_FOUND)
        vlanRow->SetValue(vlanRow->GetChoices().GetLabel(static_cast<unsigned int>(vlanChoice)));
    else
        vlanRow->SetValue(wxString::Format("%d", m_vlan));
    krShowNumber(row->Item(RowLinkSpeed), m_linkSpeed);
    row->Item(RowAlias)->SetValue(m_alias);
    krShowPortRow(row, RowLabel(), GetValueString());
}

void krSwitchQNV2PortProperty::ApplyRowEdit(wxPGProperty* row, const wxString& subLabel)
{
    if (subLabel == "Mode")
    {
        m_mode = krRowNumber(row);
        NotifyOwner();
    }
    else if (subLabel == "VLAN")
    {
        // The number is stored before the selection is renewed, the same order as in UndoProperty.
        m_vlan = VLANOfRow(row);
        SetSelectedVlan(static_cast<gxObjectWithPropertiesPool*>(nullptr));
    }
    else if (subLabel == "Link Speed")
        m_linkSpeed = krRowNumber(row);
    else if (subLabel == "Alias")
        m_alias = row->GetValueAsString();
}

void krSwitchQNV2PortProperty::ApplyFilterEdit(wxPGProperty* row, const wxString& field)
{
    if (field == "Filter Mode")
        m_filterMode = krRowNumber(row);
    else if (field == "Start Universe")
        m_startUniverse = krRowNumber(row);
    else if (field == "Number of Universes")
        m_universeCount = krRowNumber(row);
}

void krSwitchQNV2PortProperty::ApplyTrunkEdit(wxPGProperty* row)
{
    const unsigned int index = row->GetIndexInParent();
    if (index >= kTrunkEntries)
        return;
    const int value = TrunkValueFromText(row->GetValueAsString());
    m_trunk[index] = value;
    // Writing the text back normalises what was typed: "5" becomes "VLAN 5", or the name with
    // "(VLAN 5)" if a listed VLAN has that number.
    row->SetValue(GetTrunkText(value));
}

// Returns true for every group, also for one it does not handle; an unknown field changes nothing.
bool krSwitchQNV2PortProperty::ApplyGroupEdit(wxPGProperty* row, const wxString& group,
                                              const wxString& field)
{
    if (group == "Filter")
        ApplyFilterEdit(row, field);
    else if (group == "Trunk VLANs")
        ApplyTrunkEdit(row);
    return true;
}
