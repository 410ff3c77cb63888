/*
 * Builds the child rows that a port shows in a wxPropertyGrid, fills them from the port's settings
 * and reads numbers back from them. The values in the choice lists are the settings' own numbers,
 * so a row can be set from a field, or compared with it, without a conversion. Rows come from the
 * make functions and are updated by the show functions; a row that disagrees with a port's setting
 * is set to unspecified together with its port row. The request for the output editor is filled
 * here too, with pointers straight into the port's settings.
 */
#include "krPortGridRows.h"

#include "krButtonProperty.h"
#include "KorvidObjects/krUniverse.h"
#include "PropertyGridBaseClasses/gxIntProperty.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>

#include <algorithm>

namespace
{
struct Choice
{
    const char* text;
    int value;
};

// The tables keep the untranslated texts and each call looks them up afresh, so a list follows the
// language in force at that moment, not the one at static initialisation.
template <size_t N>
wxPGChoices Translated(const Choice (&table)[N])
{
    wxPGChoices choices;
    for (const Choice& choice : table)
        choices.Add(wxGetTranslation(choice.text), choice.value);
    return choices;
}

// clang-format off
const Choice kRates[] = {{"Sync", 0}, {"40 Fps", 25}, {"33 Fps", 30}, {"25 Fps", 40},
                         {"Safe", -1}};
// Values are seconds: "30 Min" is 30 * 60 = 1800.
const Choice kHolds[] = {{"Always", 0}, {"10 Sec", 10}, {"30 Sec", 30}, {"1 Min", 60},
                         {"10 Min", 600}, {"30 Min", 1800}, {"1 Hour", 3600}};
const Choice kRdmModes[] = {{"Disabled", 0}, {"Get On Refresh", 1}, {"Get Automatically", 2}};
// clang-format on
} // namespace

// Apart from 0 and -1, the value is a frame period in milliseconds, not a rate: 1000 / 25 gives
// "40 Fps" and 1000 / 30 gives "33 Fps". Value 40 therefore belongs to "25 Fps".
wxPGChoices krRateChoices()
{
    return Translated(kRates);
}

wxPGChoices krHoldChoices()
{
    return Translated(kHolds);
}

wxPGChoices krRdmModeChoices()
{
    return Translated(kRdmModes);
}

// Entries are added in ascending value order, which krShowOutputMode needs to find an insert
// position. Generation 2 with withDisabled gives 0, 1, 2, 3, 4, 5, 7; generation 3 also lacks 5.
// Generation 1 with withDisabled gives the full list, 0 to 7.
wxPGChoices krOutputModeChoices(int generation, bool withDisabled)
{
    wxPGChoices choices;
    if (withDisabled)
        choices.Add(_("Disabled"), 0);
    choices.Add(_("Out Zero"), 1);
    choices.Add(_("Single"), 2);
    choices.Add(_("Priority"), 3);
    choices.Add(_("HTP"), 4);
    if (generation == 1 || generation == 2)
        choices.Add(_("LTP"), 5);
    if (generation == 1)
        choices.Add(_("Dual Custom"), 6);
    choices.Add(_("Softpatch"), 7);
    return choices;
}

wxPGChoices krPriorityChoices()
{
    wxPGChoices choices;
    choices.Add("Default (100)", 100);
    return choices;
}

// The three values are consecutive: -1 gives -1, 0, 1 and 0 gives 0, 1, 2. Passing the wrong base
// shifts each mode by one.
wxPGChoices krInputModeChoices(int disabled)
{
    wxPGChoices choices;
    choices.Add(_("Disabled"), disabled);
    choices.Add(_("Normal"), disabled + 1);
    choices.Add(_("Backup"), disabled + 2);
    return choices;
}

wxString krUniverseRowHelp()
{
    return _("Select the Universe\nType a 's' before the universe to indicate it is a sACN "
             "universe\nType an 'a' before the universe to indicate it is an Art-Net "
             "universe\nType an 'n' before the universe to indicate it is a Shownet universe");
}

wxString krPortRowLabel(const wxString& label, const wxString& alias)
{
    return alias.empty() ? label : label + " (" + alias + ")";
}

wxStringProperty* krMakePortRow(const wxString& label, const wxString& name, const wxString& help,
                                const wxString& value)
{
    auto* row = new wxStringProperty(label, name);
    row->SetHelpString(help);
    // The flag marks the text as set by the program, not typed by the user.
    row->SetValueFromString(value, wxPG_PROGRAMMATIC_VALUE);
    return row;
}

void krShowPortRow(wxPGProperty* row, const wxString& label, const wxString& value)
{
    // A row that is already in a grid is relabelled through the grid, so that the display is
    // refreshed; a row not yet added has no grid and just stores the label.
    if (wxPropertyGrid* grid = row->GetGrid())
        grid->SetPropertyLabel(row, label);
    else
        row->SetLabel(label);
    row->SetValueFromString(value, wxPG_PROGRAMMATIC_VALUE);
}

// The word also serves as the property name, so it should be unique among the port's children and
// stay the same in every language.
wxEnumProperty* krMakeChoiceRow(const wxString& word, wxPGChoices choices, int value,
                                const wxString& help)
{
    auto* row = new wxEnumProperty(word, word, choices, value);
    if (!help.empty())
        row->SetHelpString(help);
    return row;
}

wxEditEnumProperty* krMakeUniverseRow(const wxString& word, wxPGChoices universes,
                                      const krPortUniverse& universe)
{
    auto* row = new wxEditEnumProperty(word, word, universes);
    row->SetHelpString(krUniverseRowHelp());
    krBasePortProperty::DisplayUniverseInProperty(row, universe.index, universe.type);
    return row;
}

krButtonProperty* krMakeButtonRow(gxProperty* owner, const wxString& word, const wxString& help,
                                  const wxString& text)
{
    auto* row = new krButtonProperty(owner, word, word);
    row->SetHelpString(help);
    row->SetValue(text);
    return row;
}

wxString krDualCustomRowHelp()
{
    return _("Click on the button to configure the dual custom settings");
}

wxString krSoftpatchRowHelp()
{
    return _("Click on the button to configure the softpatch");
}

void krShowOutputMode(wxPGProperty* row, int mode)
{
    const wxPGChoices& offered = row->GetChoices();
    // A mode missing from the list has no label to show. On generation 3 the list is 0, 1, 2, 3,
    // 4, 7, so mode 5 is missing.
    if (offered.Index(mode) == wxNOT_FOUND)
    {
        const wxPGChoices every = krOutputModeChoices(1, true);
        const int entry = every.Index(mode);
        if (entry != wxNOT_FOUND)
        {
            // Stops at the first larger value: mode 5 passes 0 to 4 and lands at position 5, just
            // before Softpatch 7.
            unsigned int position = 0;
            while (position < offered.GetCount() && offered.GetValue(position) < mode)
                ++position;
            row->InsertChoice(every.GetLabel(static_cast<unsigned int>(entry)),
                              static_cast<int>(position), mode);
        }
    }
    krShowNumber(row, mode);
}

int krRowNumber(const wxPGProperty* row)
{
    return static_cast<int>(gxGetVariantLong(row->GetValue()));
}

void krShowNumber(wxPGProperty* row, int value)
{
    // The cast selects wxVariant's long constructor; choice and number properties hold their value
    // as a long.
    row->SetValue(wxVariant(static_cast<long>(value)));
}

void krBlankWhenDiffers(wxPGProperty* port, unsigned int child, int value)
{
    wxPGProperty* row = port->Item(child);
    if (krRowNumber(row) != value)
    {
        // The port row is blanked too, because its text sums up the children and would otherwise
        // still show one port's settings.
        row->SetValueToUnspecified();
        port->SetValueToUnspecified();
    }
}

void krBlankDifferingOutputRows(wxPGProperty* port, const krOutputRows& rows,
                                const krBasePortProperty::OutputFields& fields, int generation)
{
    // The mode comes from the fields being compared, not from the row, and the mode row itself is
    // not checked here. The tests below rely on the numeric order of krOutputMode: Single (2)
    // compares the primary universe only, while HTP (4) adds the secondary and, on generation 3,
    // the tertiary.
    const int mode = fields.output.outputMode;
    krBlankWhenDiffers(port, rows.rate, fields.output.rate);
    krBasePortProperty::CheckInvalidateUniverse(port, rows.resend, fields.resend.type,
                                                fields.resend.index);
    krBlankWhenDiffers(port, rows.hold, fields.output.hold);
    if (mode >= krOUTPUT_SINGLE)
        krBasePortProperty::CheckInvalidateUniverse(port, rows.primary, fields.primary.type,
                                                    fields.primary.index);
    if (mode >= krOUTPUT_PRIORITY)
        krBasePortProperty::CheckInvalidateUniverse(port, rows.secondary, fields.secondary.type,
                                                    fields.secondary.index);
    if (mode >= krOUTPUT_PRIORITY && generation == 3)
        krBasePortProperty::CheckInvalidateUniverse(port, rows.tertiary, fields.tertiary.type,
                                                    fields.tertiary.index);
}

wxEditEnumProperty* krMakePriorityRow(int priority)
{
    wxPGChoices choices = krPriorityChoices();
    auto* row = new wxEditEnumProperty("Priority", "Priority", choices);
    row->SetHelpString(_("Select the sACN priority\n"));
    // The value is set as text because this editor also accepts entries outside its list. Priority
    // 100 is written "100", which krPriorityFromRow reads back as 100.
    row->SetValue(wxString::Format("%d", priority));
    return row;
}

int krPriorityFromRow(wxPGProperty* row)
{
    const wxString text = row->GetValueAsString(0);
    const wxPGChoices& choices = row->GetChoices();
    // Labels are compared before any number is parsed: "Default (100)" does not begin with a
    // digit, so parsing it would not give 100.
    for (unsigned int i = 0; i < choices.GetCount(); ++i)
        if (choices.GetLabel(i) == text)
            return choices.GetValue(i);
    // " 120 " gives 120, "300" gives 255 and "-5" gives 0.
    return std::clamp(gxLeadingInt(text.Strip(wxString::both)), 0, 255);
}

bool krChooseOutputEditor(krBasePortProperty& port, const krBasePortProperty::OutputFields& fields,
                          krSoftpatchEditorRequest& request)
{
    const int generation = port.GetGeneration();
    using Variant = krSoftpatchEditorRequest::Variant;
    krOutputSettings& output = fields.output;
    if (output.outputMode == krOUTPUT_SOFTPATCH)
    {
        const Variant variants[] = {Variant::kGeneration1, Variant::kGeneration2,
                                    Variant::kGeneration3};
        // Checked before the first write to the request, which keeps it unchanged on failure and
        // keeps the index below within 0 to 2.
        if (generation < 1 || generation > 3)
            return false;
        request.variant = variants[generation - 1];
        request.title = _("Softpatch");
        // These pointers refer to the port's own tables and fields, not to copies, so the port
        // must outlive the request.
        request.primary = output.primaryTable.data();
        request.secondary = output.secondaryTable.data();
        request.tertiary = output.tertiaryTable.data();
        request.merge = output.mergeTable.data();
        request.flexMode = &output.flexMode;
        request.flexUniverseIndex = &fields.flex.index;
        request.flexUniverseType = &fields.flex.type;
        request.flexChannel = &output.flexChannel;
        // Binding the universe itself lets the callback work after the fields object is gone;
        // capturing fields would tie it to the caller's variable. The port must still exist when
        // the callback runs.
        krPortUniverse& flex = fields.flex;
        request.moveFlexUniverse = [&port, &flex](int index, int type) {
            return port.TakeUniverse(flex, {index, type});
        };
    }
    else if (output.outputMode == krOUTPUT_DUAL_CUSTOM)
    {
        // Dual Custom passes the two offsets and the merge table; the source tables and flex
        // members of the request are not set in this branch.
        request.variant = Variant::kDualCustom;
        request.title = _("Dual Custom Settings");
        request.primaryOffset = &output.primaryOffset;
        request.secondaryOffset = &output.secondaryOffset;
        request.merge = output.mergeTable.data();
    }
    else
    {
        return false;
    }
    // Reached by both editors, after the branch that returns false.
    krSetEditorUniverses(fields.primary, fields.secondary, fields.tertiary, request);
    return true;
}

void krSetEditorUniverses(const krPortUniverse& primary, const krPortUniverse& secondary,
                          const krPortUniverse& tertiary, krSoftpatchEditorRequest& request)
{
    // FindUniverse takes the index first and the type second, the reverse of the krUniverseHelper
    // name functions.
    request.primaryUniverse = krUniverse::FindUniverse(primary.index, primary.type);
    request.secondaryUniverse = krUniverse::FindUniverse(secondary.index, secondary.type);
    request.tertiaryUniverse = krUniverse::FindUniverse(tertiary.index, tertiary.type);
}

wxString krUniverseTypeName(int type)
{
    switch (type)
    {
    case krUNIVERSE_SACN:
        return "sACN";
    case krUNIVERSE_ARTNET:
        return "Art-Net";
    case krUNIVERSE_SHOWNET:
        return "Shownet";
    default:
        return wxString();
    }
}
