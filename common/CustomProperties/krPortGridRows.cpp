#include "krPortGridRows.h"

#include <wx/intl.h>

namespace
{
struct Choice
{
    const char* text;
    int value;
};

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
const Choice kHolds[] = {{"Always", 0}, {"10 Sec", 10}, {"30 Sec", 30}, {"1 Min", 60},
                         {"10 Min", 600}, {"30 Min", 1800}, {"1 Hour", 3600}};
const Choice kRdmModes[] = {{"Disabled", 0}, {"Get On Refresh", 1}, {"Get Automatically", 2}};
// clang-format on
} // namespace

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

wxString krUniverseRowHelp()
{
    return _("Select the Universe\nType a 's' before the universe to indicate it is a sACN "
             "universe\nType an 'a' before the universe to indicate it is an Art-Net "
             "universe\nType an 'n' before the universe to indicate it is a Shownet universe");
}

wxEnumProperty* krMakeChoiceRow(const wxString& word, wxPGChoices choices, int value,
                                const wxString& help)
{
    auto* row = new wxEnumProperty(word, word, choices, value);
    if (!help.empty())
        row->SetHelpString(help);
    return row;
}
