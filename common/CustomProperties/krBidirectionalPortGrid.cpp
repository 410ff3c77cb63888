/*
 * Shows a bidirectional port as one property grid row with a fixed set of child rows and carries
 * edits back into m_settings. GetProperty builds the rows once; afterwards they are shown, hidden
 * and refilled, not rebuilt. An edit enters through UpdatePropertyValue, reaches the settings
 * through ApplyChildRow, and SetDisplayedProperties then redraws the row from them.
 * InvalidateCheck goes the other way: it compares a shown row with this port's settings and blanks
 * what differs. Child rows are found by position, so the Row order ties all these steps together.
 */
#include "krBidirectionalPortProperty.h"

#include "krButtonProperty.h"
#include "krPortGridRows.h"
#include "KorvidObjects/krUniverse.h"

#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>

#include <algorithm>
#include <bitset>

namespace
{
// The child rows of the port row, in their order.
enum Row : unsigned int
{
    // Each value is at once the position for Item(), the bit in Rows, the argument of GetSubLabel
    // and the place in the children array of GetProperty. A new row has to go into the same place
    // in all of them.
    kType,
    kInputMode,
    kUniverse,
    kPriority,
    kOutputMode,
    kSerialLedMode,
    kPrimary,
    kSecondary,
    kTertiary,
    kDualCustom,
    kSoftpatch,
    kRate,
    kResend,
    kHold,
    kRdmMode,
    kAreaId,
    kSerialProtocol,
    kRedundantBackup,
    kStatusLedMode,
    kStatusLedAddress,
    kStatusLedColour,
    kUnicastIp,
    kAlias,
    // Must stay last, as it is the number of rows and not a row; SetDisplayedProperties and
    // InvalidateCheck use it to recognise a complete port row.
    kRowCount
};

using Rows = std::bitset<kRowCount>;

// The one child row whose name is not its sub-value label.
const char* const kSerialProtocolName = "Serial Protocol";

// The output rate "Out Zero" sets ("33 Fps").
constexpr int kOutZeroRate = 30;
// The serial LED mode "512 Channels with Merge".
constexpr int kSerialLedMerge = 2;

wxPGChoices TypeChoices(bool visionNet, bool serialLed)
{
    // Each choice carries the type code as its value, so the row's number is the type itself even
    // when the optional entries at the end are left out.
    wxPGChoices choices;
    choices.Add(_("Disabled"), krPORT_TYPE_DISABLED);
    choices.Add(_("Input"), krPORT_TYPE_INPUT);
    choices.Add(_("Output"), krPORT_TYPE_OUTPUT);
    if (visionNet)
        choices.Add("Vision.net", krPORT_TYPE_VISION_NET);
    if (serialLed)
        choices.Add("Serial LED", krPORT_TYPE_SERIAL_LED);
    return choices;
}

wxPGChoices SerialLedModeChoices()
{
    wxPGChoices choices;
    // Values are given explicitly because they do not follow the list order: the first entry
    // stores 2 and the second stores 1.
    choices.Add(_("512 Channels with Merge"), kSerialLedMerge);
    choices.Add(_("3 Straight Universes"), 1);
    return choices;
}

wxPGChoices StatusLedModeChoices()
{
    wxPGChoices choices;
    choices.Add(_("Colour"), krSTATUS_LED_COLOUR);
    choices.Add(_("Universe Colour"), krSTATUS_LED_UNIVERSE_COLOUR);
    choices.Add(_("Address"), krSTATUS_LED_ADDRESS);
    return choices;
}

wxPGChoices SerialProtocolChoices()
{
    wxPGChoices choices;
    choices.Add(_("WS2812"), 0);
    return choices;
}

wxPGProperty* NumberRow(const wxString& word, int minimum, int maximum)
{
    // The word serves as label and as name; the name is what UpdatePropertyValue compares to find
    // the edited row.
    auto* row = new wxUIntProperty(word, word);
    row->SetAttribute(wxPG_ATTR_MIN, minimum);
    row->SetAttribute(wxPG_ATTR_MAX, maximum);
    return row;
}

wxPGProperty* CheckBoxRow(const wxString& word)
{
    auto* row = new wxBoolProperty(word, word);
    row->SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
    return row;
}

// Which child rows the port's settings show.
Rows VisibleRows(krBidirectionalPortProperty& port)
{
    const krBidirectionalSettings& s = port.GetSettings();
    Rows shown;
    // These two show for every type, so a disabled port can still be renamed and switched on
    // again.
    shown.set(kAlias).set(kType);
    const int type = s.type;
    if (type == krPORT_TYPE_DISABLED)
        return shown;
    if (port.HasPortLEDs())
    {
        shown.set(kStatusLedMode);
        // At most one detail row goes with the LED mode; "Universe Colour" shows neither the
        // address nor the colour.
        shown.set(kStatusLedAddress, s.statusLedMode == krSTATUS_LED_ADDRESS);
        shown.set(kStatusLedColour, s.statusLedMode == krSTATUS_LED_COLOUR);
    }
    const int mode = s.output.outputMode;
    const int generation = port.GetGeneration();
    switch (type)
    {
    case krPORT_TYPE_INPUT:
        shown.set(kInputMode);
        shown.set(kUniverse, s.inputMode != krINPUT_MODE_DISABLED);
        shown.set(kUnicastIp, s.inputMode != krINPUT_MODE_DISABLED);
        shown.set(kPriority, s.input.type == krUNIVERSE_SACN);
        break;
    case krPORT_TYPE_OUTPUT:
        shown.set(kOutputMode);
        // The mode codes are compared by order, so each step adds a universe: Single shows the
        // primary, Priority adds the secondary, and HTP on a generation 3 port adds the tertiary.
        shown.set(kPrimary, mode >= krOUTPUT_SINGLE);
        shown.set(kSecondary, mode >= krOUTPUT_PRIORITY);
        shown.set(kTertiary, generation == 3 && mode >= krOUTPUT_HTP);
        shown.set(kDualCustom, mode == krOUTPUT_DUAL_CUSTOM);
        shown.set(kSoftpatch, mode == krOUTPUT_SOFTPATCH);
        if (mode != krOUTPUT_DISABLED)
        {
            shown.set(kRate).set(kHold);
            shown.set(kResend, generation == 2 || generation == 3);
            // A port that reports -1 has no RDM, so there is nothing to choose.
            shown.set(kRdmMode, (generation == 2 || generation == 3) && port.GetRdmMode() != -1);
        }
        shown.set(kRedundantBackup, port.HasRedundantDMX());
        break;
    case krPORT_TYPE_VISION_NET:
        shown.set(kAreaId);
        break;
    case krPORT_TYPE_SERIAL_LED:
        // Serial LED borrows the three universe rows and the hold row of the output, and with them
        // the same settings members.
        shown.set(kSerialLedMode).set(kPrimary).set(kSecondary).set(kTertiary).set(kHold);
        shown.set(kSoftpatch, s.serialLedMode == kSerialLedMerge);
        break;
    default:
        break;
    }
    return shown;
}

void ShowRows(wxPGProperty* row, const Rows& shown)
{
    for (unsigned int i = 0; i < kRowCount; ++i)
    {
        wxPGProperty* child = row->Item(i);
        const bool hide = !shown.test(i);
        // Hide is called just for rows whose state changes. This pass also brings back rows that
        // InvalidateCheck had hidden.
        if (child->HasFlag(wxPG_PROP_HIDDEN) != hide)
            child->Hide(hide);
    }
}

// Blanks the child row and the port row and hides the rows after the child.
void BlankAndHideTheRest(wxPGProperty* row, unsigned int child)
{
    // Later rows depend on the choice made in this one, so once it differs their values mean
    // nothing. With kOutputMode as the child, type and input mode stay, while everything from
    // kSerialLedMode to the last row disappears.
    row->Item(child)->SetValueToUnspecified();
    row->SetValueToUnspecified();
    for (unsigned int i = child + 1; i < row->GetChildCount(); ++i)
        row->Item(i)->Hide(true);
}

// The settings member a number or choice row edits; null for the other rows.
int* NumberOfRow(krBidirectionalSettings& s, unsigned int child)
{
    // Answering a pointer lets one table serve both directions: RefreshChildRows reads through it
    // and ApplyChildRow writes through it. Type, output mode and RDM mode are left out because
    // they are handled separately there.
    switch (child)
    {
    case kInputMode:
        return &s.inputMode;
    case kSerialLedMode:
        return &s.serialLedMode;
    case kRate:
        return &s.output.rate;
    case kHold:
        return &s.output.hold;
    case kAreaId:
        return &s.visionNetGroup;
    case kSerialProtocol:
        return &s.serialProtocol;
    case kStatusLedMode:
        return &s.statusLedMode;
    case kStatusLedAddress:
        return &s.statusLedAddress;
    default:
        return nullptr;
    }
}

wxString* TextOfRow(krBidirectionalSettings& s, unsigned int child)
{
    // The softpatch name is in this table for ApplyChildRow; RefreshChildRows passes over it, as
    // that row is a button row.
    switch (child)
    {
    case kSoftpatch:
        return &s.softpatchName;
    case kUnicastIp:
        return &s.unicastIp;
    case kAlias:
        return &s.alias;
    default:
        return nullptr;
    }
}

krPortUniverse* UniverseOfRow(krBidirectionalSettings& s, unsigned int child)
{
    // The row named kUniverse belongs to the input; the others belong to the output and, apart
    // from resend, to Serial LED as well.
    switch (child)
    {
    case kUniverse:
        return &s.input;
    case kPrimary:
        return &s.primary;
    case kSecondary:
        return &s.secondary;
    case kTertiary:
        return &s.tertiary;
    case kResend:
        return &s.resend;
    default:
        return nullptr;
    }
}
} // namespace

wxPGProperty* krBidirectionalPortProperty::AddPropertyToPropertyGrid(wxPropertyGrid* grid)
{
    wxPGProperty* row = GetProperty();
    // An appended row belongs to the grid. Without a grid the row is handed back unattached and
    // the caller has to place it.
    return grid ? grid->Append(row) : row;
}

wxString krBidirectionalPortProperty::RowName(unsigned int child) const
{
    return child == kSerialProtocol ? wxString(kSerialProtocolName) : GetSubLabel(child);
}

wxString krBidirectionalPortProperty::RowLabel() const
{
    return krPortRowLabel(GetLabel(), m_settings.alias);
}

wxPGProperty* krBidirectionalPortProperty::GetProperty()
{
    auto* row = krMakePortRow(
        RowLabel(), GetName(),
        _("Here you can configure this bi-directional port\n\nAvailable Shortcuts:\n- = "
          "Disabled\no = Output\ni = Input\ns = Serial LED\n\nOutput options\nz = Output "
          "Zero\ns = Single\np = Priority\nh = HTP\nsp = Softpatch\n\nExample:\no, sp, s1, s2, "
          "s3 will set this port to softpatch with sACN universe 1, 2 & 3"),
        GetValueString());
    // Built once for the row's five universe rows.
    wxPGChoices universes;
    GetAvailableUniverses(&universes);
    const krBidirectionalSettings& s = m_settings;
    // The output mode choices depend on whether the port is an output at the moment the row is
    // built.
    const bool output = s.type == krPORT_TYPE_OUTPUT;
    auto name = [this](unsigned int child) { return RowName(child); };
    // The entries must stand in the order of Row. One too many does not compile, but one too few
    // leaves a null pointer at the end that AppendChild would be given.
    wxPGProperty* const children[kRowCount] = {
        krMakeChoiceRow(name(kType), TypeChoices(HasVisionNet(), HasSerialLEDs()), s.type,
                        _("Set the port type to Disable, Input or Output")),
        krMakeChoiceRow(name(kInputMode), krInputModeChoices(krINPUT_MODE_DISABLED), s.inputMode,
                        _("Set the input mode to Disable, Normal or Backup")),
        krMakeUniverseRow(name(kUniverse), universes, s.input),
        krMakePriorityRow(s.priority),
        krMakeChoiceRow(name(kOutputMode), krOutputModeChoices(GetGeneration(), output),
                        s.output.outputMode, _("Set the output mode")),
        krMakeChoiceRow(name(kSerialLedMode), SerialLedModeChoices(), s.serialLedMode,
                        _("Set the serial LED mode")),
        krMakeUniverseRow(name(kPrimary), universes, s.primary),
        krMakeUniverseRow(name(kSecondary), universes, s.secondary),
        krMakeUniverseRow(name(kTertiary), universes, s.tertiary),
        krMakeButtonRow(this, name(kDualCustom), krDualCustomRowHelp()),
        krMakeButtonRow(this, name(kSoftpatch), krSoftpatchRowHelp(), s.softpatchName),
        krMakeChoiceRow(name(kRate), krRateChoices(), s.output.rate, _("Set the frame rate")),
        krMakeUniverseRow(name(kResend), universes, s.resend),
        krMakeChoiceRow(name(kHold), krHoldChoices(), s.output.hold, _("Set hold behaviour")),
        krMakeChoiceRow(name(kRdmMode), krRdmModeChoices(), std::max(GetRdmMode(), 0),
                        _("Set RDM Mode")),
        NumberRow(name(kAreaId), 1, 100),
        krMakeChoiceRow(name(kSerialProtocol), SerialProtocolChoices(), s.serialProtocol,
                        _("Select the Serial LED Protocol")),
        CheckBoxRow(name(kRedundantBackup)),
        krMakeChoiceRow(name(kStatusLedMode), StatusLedModeChoices(), s.statusLedMode,
                        _("Select the Status LED Mode. When set to address, the LED will respond "
                          "to the primary universe with the configured address")),
        NumberRow(name(kStatusLedAddress), 1, 510),
        new wxColourProperty(name(kStatusLedColour), name(kStatusLedColour), s.statusLedColour),
        new wxStringProperty("Unicast IP Address", name(kUnicastIp), s.unicastIp),
        new wxStringProperty(name(kAlias), name(kAlias), s.alias),
    };
    // The port row takes over the children, so nothing here deletes them.
    for (wxPGProperty* child : children)
        row->AppendChild(child);
    // Has to come after the loop: with fewer than kRowCount children the call returns without
    // doing anything.
    SetDisplayedProperties(row);
    row->SetExpanded(false);
    return row;
}

void krBidirectionalPortProperty::SetDisplayedProperties(wxPGProperty* row)
{
    // Also turns away rows that are not complete port rows, since the code below takes children by
    // position without further checks.
    if (!row || row->GetChildCount() < kRowCount)
        return;
    ShowRows(row, VisibleRows(*this));
    // Set here because NumberOfRow has no entry for the type, so RefreshChildRows does not reach
    // it.
    krShowNumber(row->Item(kType), m_settings.type);
    RefreshChildRows(row);
    // The label is made anew as well, since it contains the alias, which may be what was just
    // edited.
    krShowPortRow(row, RowLabel(), GetValueString());
}

void krBidirectionalPortProperty::RefreshChildRows(wxPGProperty* row)
{
    krBidirectionalSettings& s = m_settings;
    // Hidden rows are refilled too, so a row that a later change makes visible already has the
    // current value.
    for (unsigned int i = 0; i < kRowCount; ++i)
    {
        wxPGProperty* child = row->Item(i);
        if (const int* number = NumberOfRow(s, i))
            krShowNumber(child, *number);
        else if (const krPortUniverse* universe = UniverseOfRow(s, i))
            DisplayUniverseInProperty(static_cast<wxEditEnumProperty*>(child), universe->index,
                                      universe->type);
        else if (const wxString* text = TextOfRow(s, i); text && i != kSoftpatch)
            child->SetValue(*text);
    }
    // Kept as text in plain decimal form; InvalidateInput compares the row with a string made by
    // the same format.
    row->Item(kPriority)->SetValue(wxString::Format("%d", s.priority));
    if (s.type == krPORT_TYPE_OUTPUT)
        krShowOutputMode(row->Item(kOutputMode), s.output.outputMode);
    else
        krShowNumber(row->Item(kOutputMode), s.output.outputMode);
    // -1, for no RDM, is shown as 0 so that the row has a usable value; VisibleRows keeps the row
    // hidden in that case.
    krShowNumber(row->Item(kRdmMode), std::max(GetRdmMode(), 0));
    row->Item(kRedundantBackup)->SetValue(s.redundantBackup);
    // wxColour goes into a wxVariant through the stream operator, hence the separate variable.
    wxVariant colour;
    colour << s.statusLedColour;
    row->Item(kStatusLedColour)->SetValue(colour);
}

bool krBidirectionalPortProperty::UpdatePropertyValue(wxPGProperty* row, gxProperty* previous)
{
    // The number of name parts tells which row was edited: one part is the port row itself, two
    // parts are the port and one of its child rows.
    const wxArrayString parts = RowNameParts(row);
    if (parts.empty())
        return false;
    if (parts.size() == 1)
    {
        // The text typed into the port row is taken as a whole setup in the shortcut form that the
        // help text describes, such as "o, sp, s1, s2, s3".
        SetPortFromString(row->GetValueAsString(0));
        SetDisplayedProperties(row);
        // Replaces the typed shortcuts with the port's own description of the result.
        row->SetValue(GetValueString());
    }
    else if (parts.size() == 2)
    {
        // The child is looked up by name, so two rows with the same name would both be applied.
        for (unsigned int child = 0; child < kRowCount; ++child)
            if (RowName(child) == parts[1])
                ApplyChildRow(child, row);
        // The whole port row is redrawn and not just the edited child, because one edit can change
        // which other rows are visible.
        SetDisplayedProperties(row->GetParent());
    }
    m_settings.updatesPending = true;
    return false;
}

void krBidirectionalPortProperty::ApplyChildRow(unsigned int child, wxPGProperty* row)
{
    krBidirectionalSettings& s = m_settings;
    // Read for every kind of row, but used just in the branches that store a number.
    const int value = krRowNumber(row);
    // The three lookups cover different rows, so their order does not matter. What follows are the
    // rows that need a conversion or a setter of their own.
    if (krPortUniverse* universe = UniverseOfRow(s, child))
        SetUniverseValue(static_cast<wxEditEnumProperty*>(row), *universe);
    else if (int* number = NumberOfRow(s, child))
        *number = value;
    else if (wxString* text = TextOfRow(s, child))
        *text = row->GetValueAsString(0);
    else if (child == kType)
        s.type = value;
    else if (child == kPriority)
        s.priority = krPriorityFromRow(row);
    else if (child == kOutputMode)
        SetOutputMode(value);
    else if (child == kRdmMode)
        SetRdmMode(value);
    else if (child == kRedundantBackup)
        s.redundantBackup = row->GetValue().GetBool();
    else if (child == kStatusLedColour)
        s.statusLedColour << row->GetValue();
}

void krBidirectionalPortProperty::SetOutputMode(int mode)
{
    m_settings.output.outputMode = mode;
    // RDM is switched off whenever the new mode is anything but Single; going back to Single does
    // not switch it on again here.
    if (mode != krOUTPUT_SINGLE)
        SetRdmActive(false);
    // Overwrites the chosen rate, and leaving Out Zero does not bring the earlier one back.
    if (mode == krOUTPUT_OUT_ZERO)
        m_settings.output.rate = kOutZeroRate;
}

void krBidirectionalPortProperty::InvalidateCheck(wxPGProperty* row)
{
    if (!row)
        return;
    // The call may come with a child row; the comparison needs the port row, so it moves up one
    // level.
    if (row->GetChildCount() == 0)
        row = row->GetParent();
    // An unspecified type means an earlier comparison already found a difference there and hid the
    // rest, so nothing is left to compare.
    if (!row || row->IsRoot() || row->IsCategory() || row->Item(kType)->IsValueUnspecified())
        return;
    // A row with another number of children has a different layout, so its positions cannot be
    // compared; it is treated like a differing type.
    if (row->GetChildCount() != kRowCount || krRowNumber(row->Item(kType)) != m_settings.type)
    {
        BlankAndHideTheRest(row, kType);
        return;
    }
    // The rows to compare depend on the type, which is known to be equal at this point.
    if (m_settings.type == krPORT_TYPE_OUTPUT)
        InvalidateOutput(row);
    else if (m_settings.type == krPORT_TYPE_INPUT)
        InvalidateInput(row);
}

void krBidirectionalPortProperty::InvalidateOutput(wxPGProperty* row)
{
    const krBidirectionalSettings& s = m_settings;
    const int mode = s.output.outputMode;
    // The mode comes first because it decides which of the later rows apply; when it differs,
    // comparing those has no point.
    if (krRowNumber(row->Item(kOutputMode)) != mode)
    {
        BlankAndHideTheRest(row, kOutputMode);
        return;
    }
    // A disabled output shows no rate, hold or universe rows, so equal modes are all that is
    // needed.
    if (mode == krOUTPUT_DISABLED)
        return;
    krBlankDifferingOutputRows(row, {kRate, kResend, kHold, kPrimary, kSecondary, kTertiary},
                               Output(), GetGeneration());
    // The check box is compared for ports that have the feature, the same condition under which
    // VisibleRows shows it.
    if (HasRedundantDMX() && row->Item(kRedundantBackup)->GetValue().GetBool() != s.redundantBackup)
    {
        row->Item(kRedundantBackup)->SetValueToUnspecified();
        // The port row summarises its children, so it cannot keep a definite text when one of them
        // differs.
        row->SetValueToUnspecified();
    }
}

void krBidirectionalPortProperty::InvalidateInput(wxPGProperty* row)
{
    const krBidirectionalSettings& s = m_settings;
    if (krRowNumber(row->Item(kInputMode)) != s.inputMode)
    {
        // Just the mode is blanked, and the universe and priority that depend on it are hidden, so
        // the row does not show values for a mode that is not common.
        row->Item(kInputMode)->SetValueToUnspecified();
        row->Item(kUniverse)->Hide(true);
        row->Item(kPriority)->Hide(true);
        row->SetValueToUnspecified();
        return;
    }
    CheckInvalidateUniverse(row, kUniverse, s.input.type, s.input.index);
    // Priority is compared for sACN alone, as the row is hidden for other universe types.
    if (s.input.type == krUNIVERSE_SACN &&
        row->Item(kPriority)->GetValueAsString(0) != wxString::Format("%d", s.priority))
        row->Item(kPriority)->SetValueToUnspecified();
    if (row->Item(kUnicastIp)->GetValueAsString(0) != s.unicastIp)
        row->Item(kUnicastIp)->SetValueToUnspecified();
}

// Fills the request for the editor that fits the present settings; false means that these settings
// have none, and OnEvent then closes the editor.
bool krBidirectionalPortProperty::ChooseEditor(krSoftpatchEditorRequest& request)
{
    krBidirectionalSettings& s = m_settings;
    const int mode = s.output.outputMode;
    if (mode == krOUTPUT_SOFTPATCH || mode == krOUTPUT_DUAL_CUSTOM)
        return krChooseOutputEditor(*this, Output(), request);
    // The same condition under which VisibleRows shows the softpatch button for Serial LED.
    if (s.type != krPORT_TYPE_SERIAL_LED || s.serialLedMode != kSerialLedMerge)
        return false;
    // Chosen whatever generation the port has, because Serial LED merges three universes and so
    // needs the tertiary table too.
    request.variant = krSoftpatchEditorRequest::Variant::kGeneration3;
    request.title = _("Softpatch");
    // These are pointers into the tables of this port's own settings, not copies, so they hold
    // just as long as the port exists.
    request.primary = s.output.primaryTable.data();
    request.secondary = s.output.secondaryTable.data();
    request.tertiary = s.output.tertiaryTable.data();
    request.merge = s.output.mergeTable.data();
    krSetEditorUniverses(s.primary, s.secondary, s.tertiary, request);
    return true;
}

bool krBidirectionalPortProperty::OnEvent(wxPropertyGrid* grid, wxWindow* window, wxEvent& event)
{
    krSoftpatchEditorRequest request;
    if (!ChooseEditor(request))
    {
        CloseSoftpatchEditor();
        return false;
    }
    // ChooseEditor does not know the grid, so the parent window is filled in here before the
    // editor opens.
    request.parent = grid;
    return OpenSoftpatchEditor(request);
}

bool krBidirectionalPortProperty::ObjectsDraggedToPort(gxObjectWithPropertiesPool* objects)
{
    if (!objects)
        return false;
    for (gxObjectWithProperties* object : *objects)
    {
        // Objects of other kinds are passed over. The first universe decides the result either
        // way, so further ones in the pool are ignored.
        if (auto* universe = dynamic_cast<krUniverse*>(object))
        {
            const krPortUniverse dropped{universe->GetIndex(), universe->GetType()};
            // Tested before anything is changed, so a refused universe leaves the port exactly as
            // it was.
            if (!AcceptsUniverse(dropped))
                return false;
            m_settings.type = krPORT_TYPE_OUTPUT;
            // Assigned directly: for Single, SetOutputMode would do nothing beyond this
            // assignment.
            m_settings.output.outputMode = krOUTPUT_SINGLE;
            MoveUniverse(m_settings.primary, dropped);
            return true;
        }
    }
    return false;
}
