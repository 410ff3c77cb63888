// A patch part's rows in the property grid: the part's own row with its five children, kept in
// step with the fields, the edits of each row, and the comparison with the rows of a
// multiple selection.
#include "krPatchProperty.h"

#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "krPatchNodes.h"
#include "krPatchPartList.h"
#include "krPortGridRows.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

#include <algorithm>
#include <array>
#include <climits>

namespace
{
// Indexed by the row constants, so the order here, the constants and the order in which
// GetProperty appends the children must agree. Each name is both the label and the base name of
// its row, and GetPartRow recognises a child by it.
const char* const kRowNames[krPatchProperty::kRowCount] = {"Patch Mode", "Universe", "Node ID",
                                                           "Port", "Address"};

// Universe entries carry the type above the 16 bits that hold any universe number of the
// three types, so that no two universes share a value.
constexpr int kTypeStride = 0x10000;
// Being negative, it is refused by ReadUniverseChoiceValue, which is how choosing it comes to mean
// no universe.
constexpr int kNoneEntry = -1;

wxPGChoices PatchModeChoices()
{
    wxPGChoices choices;
    choices.Add(_("Unpatched"), krPATCH_UNPATCHED);
    choices.Add(_("Patch to Universe"), krPATCH_UNIVERSE);
    choices.Add(_("Patch to Node"), krPATCH_NODE);
    return choices;
}

// Tells a row that holds an entry's value from a blank row or one that holds typed text. Callers
// check it before GetLong.
bool IsLong(const wxVariant& value)
{
    return !value.IsNull() && value.GetType() == "long";
}

// The value of the row's entry: its value when it holds one, else the entry its text names.
bool EntryValue(const wxPGProperty* row, long& value)
{
    const wxVariant held = row->GetValue();
    if (IsLong(held))
    {
        value = held.GetLong();
        return true;
    }
    const wxPGChoices& choices = row->GetChoices();
    // A blank row has a null variant and therefore no text to look up.
    const int index = held.IsNull() ? wxNOT_FOUND : choices.Index(held.GetString());
    if (index == wxNOT_FOUND)
        return false;
    // The index is only a position in the list; callers need the value stored there, such as a
    // node ID.
    value = choices.GetValue(static_cast<unsigned int>(index));
    return true;
}

// What the row shows: an entry's text, or the text it holds; empty while it is blank.
wxString ShownText(const wxPGProperty* row)
{
    return row->IsValueUnspecified() ? wxString() : row->GetValueAsString(wxPG_FULL_VALUE);
}

// The number at the start of the text; 0 without one.
int LeadingNumber(const wxString& text)
{
    // " 12 Stage" gives 12 and "Stage" gives 0. The total is capped at INT_MAX after each digit,
    // so a long run of digits cannot overflow the wider type or the final cast.
    long long number = 0;
    const wxString trimmed = wxString(text).Trim(false);
    for (size_t i = 0; i < trimmed.length() && trimmed[i] >= '0' && trimmed[i] <= '9'; ++i)
        number = std::min<long long>(number * 10 + (trimmed[i].GetValue() - '0'), INT_MAX);
    return static_cast<int>(number);
}
} // namespace

// Packs type and number into one entry value. For a type numbered 1 and universe 5 the result is 2
// * 65536 + 5 = 131077. Anything out of range becomes the none entry, so it can't spill into the
// range of another type.
int krPatchProperty::GetUniverseChoiceValue(int universe, int type)
{
    if (type < krUNIVERSE_SACN || type > krUNIVERSE_SHOWNET || universe < 0 ||
        universe >= kTypeStride)
        return kNoneEntry;
    return (type + 1) * kTypeStride + universe;
}

// Reverses GetUniverseChoiceValue: 131077 / 65536 - 1 gives type 1, and the remainder gives
// universe 5. The outputs are written only on success, so a caller's values survive a refused
// entry.
bool krPatchProperty::ReadUniverseChoiceValue(int value, int& universe, int& type)
{
    const int entryType = value / kTypeStride - 1;
    if (value < 0 || entryType < krUNIVERSE_SACN || entryType > krUNIVERSE_SHOWNET)
        return false;
    type = entryType;
    universe = value % kTypeStride;
    return true;
}

wxPGChoices krPatchProperty::GetUniverseChoices()
{
    wxPGChoices choices;
    choices.Add(_("- None"), kNoneEntry);
    // Without a universe list the row still offers the none entry.
    if (!g_UniverseList)
        return choices;
    for (gxObjectWithProperties* object : *g_UniverseList->GetPool())
    {
        auto* universe = dynamic_cast<krUniverse*>(object);
        if (!universe)
            continue;
        const int type = universe->GetType();
        const int index = universe->GetIndex();
        choices.Add(universe->GetName() + " (" + krUniverseHelper::GetUniverseID(type, index) +
                        " " + krUniverseTypeName(type) + ")",
                    GetUniverseChoiceValue(index, type));
    }
    return choices;
}

// Builds the part row and appends its children in the order of kRowNames, because the other
// methods fetch them by position with Item().
wxPGProperty* krPatchProperty::GetProperty(wxPGProperty* parent)
{
    auto* row = new wxStringProperty(GetLabel(), GetName(), wxEmptyString);
    row->SetHelpString(_("Type Universe.Address/Align to patch to a universe with a custom "
                         "align\nType Node Id.Port.Address to patch the fixture to a port with "
                         "the default align"));
    if (parent)
        parent->AppendChild(row);

    wxPGChoices modes = PatchModeChoices();
    auto* mode =
        new wxEnumProperty(kRowNames[kPatchModeRow], kRowNames[kPatchModeRow], modes, m_patch.mode);
    mode->SetHelpString(_("Unpatch, Patch to Universe or Patch to Node Port"));
    row->AppendChild(mode);

    wxPGChoices universes = GetUniverseChoices();
    auto* universe =
        new wxEditEnumProperty(kRowNames[kUniverseRow], kRowNames[kUniverseRow], universes);
    universe->SetHelpString(krUniverseRowHelp());
    row->AppendChild(universe);
    SetUniverse(universe);

    wxPGChoices nodes = krPatchNodeChoices();
    auto* node = new wxEditEnumProperty(kRowNames[kNodeIdRow], kRowNames[kNodeIdRow], nodes);
    node->SetHelpString(_("Select the Node"));
    row->AppendChild(node);
    SetNodeId(node);

    auto* port = new wxEnumProperty(kRowNames[kPortRow], kRowNames[kPortRow]);
    port->SetHelpString(_("Select the Port"));
    row->AppendChild(port);
    // The row was created without choices; this fills in the ports of the current node and selects
    // the stored one.
    ShowPort(port);

    auto* address = new wxStringProperty(kRowNames[kAddressRow], kRowNames[kAddressRow]);
    address->SetHelpString(_("Type Address/Align to patch the fixtures with a custom align\n"));
    row->AppendChild(address);

    // These two calls take the part row and need its children: SetAddress skips a row that is too
    // short, and ChangePatchMode ignores one without the full set. They must stay after the last
    // AppendChild.
    SetAddress(row);
    ChangePatchMode(row);
    return row;
}

// The child count is part of the test so that callers may use Item() with any row constant once it
// passes.
bool krPatchProperty::IsPartRow(const wxPGProperty* row) const
{
    return row->GetBaseName() == GetName() && row->GetChildCount() == kRowCount;
}

wxPGProperty* krPatchProperty::GetPartRow(wxPGProperty* row) const
{
    if (!row)
        return nullptr;
    if (IsPartRow(row))
        return row;
    wxPGProperty* parent = row->GetParent();
    if (!parent || !IsPartRow(parent))
        return nullptr;
    // The parent has exactly kRowCount children, so this index is within kRowNames.
    const unsigned int child = row->GetIndexInParent();
    return row->GetBaseName() == kRowNames[child] ? parent : nullptr;
}

void krPatchProperty::ChangePatchMode(wxPGProperty* row)
{
    if (!row || !IsPartRow(row))
        return;
    const int mode = m_patch.mode;
    // With an unknown mode the rows keep their visibility, and only the value text and the mode
    // row are refreshed.
    if (mode == krPATCH_UNPATCHED || mode == krPATCH_UNIVERSE || mode == krPATCH_NODE)
    {
        // Universe mode shows mode, universe and address; node mode shows mode, node ID, port and
        // address; unpatched leaves the mode row alone in view.
        const std::array<bool, kRowCount> shown = {true, mode == krPATCH_UNIVERSE,
                                                   mode == krPATCH_NODE, mode == krPATCH_NODE,
                                                   mode != krPATCH_UNPATCHED};
        for (unsigned int i = 0; i < kRowCount; ++i)
            row->Item(i)->Hide(!shown[i], wxPG_RECURSE);
        // SetUniverse leaves the row empty when there is no universe. Now that the row is in view,
        // it has to read "- None" instead.
        if (mode == krPATCH_UNIVERSE)
            if (auto* universe = dynamic_cast<wxEditEnumProperty*>(row->Item(kUniverseRow)))
                DisplayUniverseInProperty(universe, m_patch.universe, m_patch.universeType);
    }
    ShowValueText(row);
    SetPatchModeRow(row);
}

void krPatchProperty::SetPatchModeRow(wxPGProperty* partRow)
{
    // Stored as a long because IsLong accepts nothing else when the row is read back.
    partRow->Item(kPatchModeRow)->SetValue(static_cast<long>(m_patch.mode));
}

void krPatchProperty::ShowValueText(wxPGProperty* partRow)
{
    partRow->SetValue(GetValueString());
}

// Prefers the label of the matching entry, so the row reads like its drop-down list, and builds a
// name for a universe that has no entry. InvalidateCheck compares the row with this same text, so
// a row filled in another way would look different and be blanked.
wxString krPatchProperty::UniverseEntryText(const wxPGChoices& choices, int universe, int type,
                                            const wxString& none)
{
    if (universe == krUNIVERSE_NONE)
        return none;
    for (unsigned int i = 0; i < choices.GetCount(); ++i)
    {
        int entryUniverse = 0;
        int entryType = 0;
        // Number and type must both match, since universes of different types can share a number.
        if (ReadUniverseChoiceValue(choices.GetValue(i), entryUniverse, entryType) &&
            entryUniverse == universe && entryType == type)
            return choices.GetLabel(i);
    }
    const gxObjectWithPropertiesPool* list = g_UniverseList ? g_UniverseList->GetPool() : nullptr;
    return krUniverseHelper::GetUniverseName(list, type, universe);
}

void krPatchProperty::SetUniverse(wxPGProperty* universeRow)
{
    universeRow->SetValue(UniverseEntryText(universeRow->GetChoices(), m_patch.universe,
                                            m_patch.universeType, wxEmptyString));
}

void krPatchProperty::DisplayUniverseInProperty(wxEditEnumProperty* universeRow, int universe,
                                                int type)
{
    universeRow->SetValue(
        UniverseEntryText(universeRow->GetChoices(), universe, type, _("- None")));
}

wxString krPatchProperty::NodeRowText(const wxPGChoices& choices) const
{
    if (m_patch.nodeId == -1)
        return wxString();
    // An int is looked up among the entry values, not the positions. A node without an entry, say
    // 12, shows as plain "12".
    const int index = choices.Index(m_patch.nodeId);
    return index == wxNOT_FOUND ? wxString::Format("%d", m_patch.nodeId)
                                : choices.GetLabel(static_cast<unsigned int>(index));
}

void krPatchProperty::SetNodeId(wxPGProperty* nodeRow)
{
    nodeRow->SetValue(NodeRowText(nodeRow->GetChoices()));
}

void krPatchProperty::UpdateAvailablePorts(wxPGChoices* choices)
{
    // Gives the value -1 an entry of its own, so a port of -1 shows as blank.
    choices->Add(wxEmptyString, -1);
    for (const krPatchNodePort& port : krPatchNodePorts(m_patch.nodeId))
        choices->Add(port.name, port.number);
}

void krPatchProperty::ShowPort(wxPGProperty* portRow)
{
    wxPGChoices choices;
    UpdateAvailablePorts(&choices);
    // A port the node lacks (or of a node not in the show) still shows.
    if (choices.Index(m_patch.port) == wxNOT_FOUND)
        choices.Add(PortText("Port "), m_patch.port);
    // The choices go in first, because the value set next is looked up among them.
    portRow->SetChoices(choices);
    portRow->SetValue(static_cast<long>(m_patch.port));
}

void krPatchProperty::SetAddress(wxPGProperty* row)
{
    if (row && row->GetChildCount() > kAddressRow)
        row->Item(kAddressRow)->SetValue(AddressText(m_patch.address));
}

void krPatchProperty::ShowFields(wxPGProperty* partRow)
{
    SetUniverse(partRow->Item(kUniverseRow));
    SetNodeId(partRow->Item(kNodeIdRow));
    ShowPort(partRow->Item(kPortRow));
    SetAddress(partRow);
    // Has to come last: it replaces the empty universe text from SetUniverse with "- None" where
    // needed and rebuilds the value text from the current fields.
    ChangePatchMode(partRow);
}

bool krPatchProperty::UpdatePropertyValue(wxPGProperty* row, gxProperty* previous)
{
    wxPGProperty* partRow = GetPartRow(row);
    if (!partRow)
        return false;
    // A child edit returns its handler's result, whereas an edit of the part row returns false
    // even when the text was applied.
    if (row != partRow)
        return ApplyChildRow(partRow, row->GetIndexInParent(), previous);
    ApplyPartRowText(partRow, previous);
    return false;
}

void krPatchProperty::ApplyPartRowText(wxPGProperty* partRow, gxProperty* previous)
{
    // Every shown fixture reads the text from the row in turn: it keeps what was typed.
    const wxString typed = GetRowText(partRow);
    // Refused text leaves the child rows as they are.
    if (!SetPatchFromString(typed, previous, nullptr))
        return;
    ShowFields(partRow);
    // ShowFields ends by writing the formatted value text into this row, so the typed text has to
    // be put back afterwards.
    partRow->SetValue(typed);
}

bool krPatchProperty::ApplyChildRow(wxPGProperty* partRow, unsigned int child, gxProperty* previous)
{
    wxPGProperty* row = partRow->Item(child);
    switch (child)
    {
    case kPatchModeRow:
    {
        const wxVariant mode = row->GetValue();
        // A blank row holds no long; it is left alone instead of being read as a mode.
        if (!IsLong(mode))
            return false;
        SetValue(static_cast<int>(mode.GetLong()), kPatchModeField);
        // The new mode decides which children are visible, so the whole part is refreshed and not
        // just its text.
        ChangePatchMode(partRow);
        return true;
    }
    case kUniverseRow:
        return ApplyUniverseRow(partRow);
    case kNodeIdRow:
        return ApplyNodeIdRow(partRow);
    case kPortRow:
    {
        const wxVariant port = row->GetValue();
        if (!IsLong(port))
            return false;
        SetValue(static_cast<int>(port.GetLong()), kPortField);
        ShowValueText(partRow);
        return true;
    }
    case kAddressRow:
        return ApplyAddressRow(partRow, previous);
    default:
        return false;
    }
}

bool krPatchProperty::ReadUniverseRow(wxPGProperty* universeRow, Patch& next) const
{
    long entry = 0;
    // The row may hold an entry or free text. Text that equals a label counts as that entry; only
    // other text is parsed by ReadUniverse.
    if (!EntryValue(universeRow, entry))
        return ReadUniverse(GetRowText(universeRow), next);
    int universe = krUNIVERSE_NONE;
    int type = krUNIVERSE_NONE;
    // An entry that does not decode, such as "- None", is still a valid choice: it clears both
    // fields and the method returns true.
    if (!ReadUniverseChoiceValue(static_cast<int>(entry), universe, type))
    {
        universe = krUNIVERSE_NONE;
        type = krUNIVERSE_NONE;
    }
    next.universe = universe;
    next.universeType = type;
    return true;
}

bool krPatchProperty::ApplyUniverseRow(wxPGProperty* partRow)
{
    // Works on a copy, so text that is refused halfway cannot leave m_patch partly changed.
    Patch next = m_patch;
    if (ReadUniverseRow(partRow->Item(kUniverseRow), next))
        Commit(next, true);
    // Done whether or not the edit was accepted, so refused text gives way to the stored universe.
    if (auto* universe = dynamic_cast<wxEditEnumProperty*>(partRow->Item(kUniverseRow)))
        DisplayUniverseInProperty(universe, m_patch.universe, m_patch.universeType);
    ShowValueText(partRow);
    return true;
}

bool krPatchProperty::ApplyNodeIdRow(wxPGProperty* partRow)
{
    wxPGProperty* row = partRow->Item(kNodeIdRow);
    long entry = 0;
    // Labels have the form "12 Name". Typing just "12" matches no label, so the leading number
    // supplies the ID; text that does not start with a digit gives 0.
    const int node = EntryValue(row, entry) ? static_cast<int>(entry)
                                            : LeadingNumber(GetRowText(row));
    SetValue(node, kNodeIdField);
    SetNodeId(row);
    ShowValueText(partRow);
    // The available ports depend on the node, so the list is rebuilt once the new ID is stored.
    ShowPort(partRow->Item(kPortRow));
    return true;
}

bool krPatchProperty::ApplyAddressRow(wxPGProperty* partRow, gxProperty* previous)
{
    // The row keeps what was typed, for the next shown fixture to read.
    const auto* list = dynamic_cast<const krPatchPartList*>(previous);
    // The list is null when previous is null or of another type. A refused address leaves the
    // value text unchanged.
    if (!SetAddressValue(GetRowText(partRow->Item(kAddressRow)), list))
        return false;
    ShowValueText(partRow);
    return true;
}

void krPatchProperty::InvalidateCheck(wxPGProperty* row)
{
    wxPGProperty* partRow = GetPartRow(row);
    if (!partRow)
        return;
    wxPGProperty* modeRow = partRow->Item(kPatchModeRow);
    const wxVariant shownMode = modeRow->GetValue();
    // A mode row that is already blank offers nothing to compare with.
    if (!IsLong(shownMode))
        return;
    const int mode = m_patch.mode;
    // With different modes the detail rows have no common meaning, so they are hidden and only the
    // mode row is blanked.
    if (shownMode.GetLong() != mode)
    {
        for (unsigned int i = kUniverseRow; i < kRowCount; ++i)
            partRow->Item(i)->Hide(true, wxPG_RECURSE);
        SetRowUnspecified(modeRow);
        return;
    }
    // Only ever blanks a row, so a part that matches cannot undo the blank left by one that
    // differed.
    const auto blankUnless = [](wxPGProperty* child, bool same) {
        if (!same)
            SetRowUnspecified(child);
    };
    if (mode == krPATCH_NODE)
    {
        wxPGProperty* node = partRow->Item(kNodeIdRow);
        // Compares texts because this row may hold either an entry's value or a string.
        blankUnless(node, ShownText(node) == NodeRowText(node->GetChoices()));
        const wxVariant port = partRow->Item(kPortRow)->GetValue();
        blankUnless(partRow->Item(kPortRow), IsLong(port) && port.GetLong() == m_patch.port);
    }
    if (mode == krPATCH_UNIVERSE)
    {
        wxPGProperty* universe = partRow->Item(kUniverseRow);
        // Uses the same "- None" text as DisplayUniverseInProperty; with an empty one, a part
        // without a universe would never match its own row.
        blankUnless(universe, ShownText(universe) ==
                                  UniverseEntryText(universe->GetChoices(), m_patch.universe,
                                                    m_patch.universeType, _("- None")));
    }
    if (mode == krPATCH_UNIVERSE || mode == krPATCH_NODE)
    {
        wxPGProperty* address = partRow->Item(kAddressRow);
        blankUnless(address, ShownText(address) == AddressText(m_patch.address));
    }
}
