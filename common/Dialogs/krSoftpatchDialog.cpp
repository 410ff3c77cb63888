/*
 * Edits the source channels and merge codes of a port's output channels, one list row per channel,
 * directly in the integers the caller passes by pointer or reference. Which constructor runs
 * decides the variant: two offsets, two source tables, two tables with flex settings, or three
 * tables. BuildLayout creates the controls to match and fills the list from the caller's data.
 * After that an edit such as SetChannels captures the data, changes the selected rows, redraws
 * them through UpdateListItem and reports through m_portChanged if anything differs.
 */
#include "krSoftpatchDialog.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krPatchedParameters.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxPool.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>

wxIMPLEMENT_DYNAMIC_CLASS(krSoftpatchDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(krSoftpatchDialog, krBaseDialog)
    EVT_BUTTON(krSoftpatchDialog::ID_SELECT, krSoftpatchDialog::OnButton)
    EVT_BUTTON(krSoftpatchDialog::ID_PRIMARY, krSoftpatchDialog::OnButton)
    EVT_BUTTON(krSoftpatchDialog::ID_SECONDARY, krSoftpatchDialog::OnButton)
    EVT_BUTTON(krSoftpatchDialog::ID_TERTIARY, krSoftpatchDialog::OnButton)
    EVT_BUTTON(krSoftpatchDialog::ID_MERGE_TYPE, krSoftpatchDialog::OnButton)
    EVT_BUTTON(krSoftpatchDialog::ID_LOAD_TEMPLATE, krSoftpatchDialog::OnButton)
    EVT_BUTTON(krSoftpatchDialog::ID_STORE_TEMPLATE, krSoftpatchDialog::OnButton)
    EVT_CHECKBOX(krSoftpatchDialog::ID_VIEW_PARAMETERS, krSoftpatchDialog::OnViewParameters)
    EVT_MENU(wxID_ANY, krSoftpatchDialog::OnContextResult)
    EVT_SPINCTRL(wxID_ANY, krSoftpatchDialog::OnSpin)
    EVT_TEXT(wxID_ANY, krSoftpatchDialog::OnText)
    EVT_UPDATE_UI(wxID_ANY, krSoftpatchDialog::OnUpdateUI)
    EVT_TREE_ITEM_COLLAPSED(wxID_ANY, krSoftpatchDialog::OnTreeExpanding)
    EVT_TREE_ITEM_EXPANDED(wxID_ANY, krSoftpatchDialog::OnTreeExpanding)
    EVT_CLOSE(krSoftpatchDialog::OnClose)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
constexpr long kStyle = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;
const char* const kWindowName = "dialogBox";
// The same number as the fixed bit with all low bits clear, so an empty entry and a fixed value of
// 0 are one and the same in the tables, and both show as "-".
constexpr int kNone = 512;
constexpr int kFixedBit = 512;
// The low nine bits hold either the zero-based source channel or, with the fixed bit set, the
// fixed value.
constexpr int kLowBits = 511;
constexpr int kWidth = 500;
constexpr int kTertiaryWidth = 610;
constexpr int kHeight = 630;
constexpr int kSourceColumnWidth = 120;
constexpr int kMergeColumnWidth = 110;

// Merge code names by variant, indexed by the code.
const char* const kTertiaryMergeNames[] = {"Primary", "Secondary", "Tertiary", "HTP",
                                           "HTP Max", "Control",   "Fade"};
const char* const kFlexMergeNames[] = {"Primary", "Secondary", "HTP", "Flex"};
const char* const kLtpMergeNames[] = {"Primary", "Secondary", "HTP", "LTP"};

// In the order of the flex merge type's numbers: the caller's value is used as the index of the
// selected entry.
const char* const kFlexModes[] = {"LTP", "Maximum", "DMX Control", "DMX Fade"};

const char* const kMergeDescription[] = {
    "Primary:\t\tThe channel will output the selected Primary channel\n",
    "Secondary:\tThe channel will output the selected Secondary channel\n",
    "Tertiary:\t\tThe channel will output the selected Tertiary channel\n",
    "HTP: \t\tThe channel will output the highest value of the selected Primary,\n\t\t\tSecondary "
    "and Tertiary channel\n",
    "HTP Max:\tThe channel will output the highest of the Primary and Secondary,\n\t\t\twith the "
    "Control channel acting as a Grand Master (Maximum)\n",
    "Control:\t\tThe channel will output the Primary, Secondary or both\n\t\t\tdepending on the "
    "value of the Control channel\n\t\t\t0% = Primary, 50% = both (HTP), 100% = Secondary\n",
    "Fade:\t\tThe channel will crossfade between the Primary and Seconday,\n\t\t\twith the "
    "Control channel acting as a crossfader"};

wxSpinCtrl* MakeOffsetSpin(wxWindow* parent, wxWindowID id, int offset)
{
    return new wxSpinCtrl(parent, id, wxString::Format("%d", offset), wxDefaultPosition,
                          wxDefaultSize, wxSP_ARROW_KEYS | wxTE_PROCESS_ENTER,
                          -krSoftpatchDialog::kMaxOffset, krSoftpatchDialog::kMaxOffset, offset);
}

wxString NoneText()
{
    return _("None");
}

// Appends "#id name" of each channel of the fixture's parts patched to the universe to the
// entry of its source channel, joined with "/".
void AddParameterNames(const krPatchedParameters& fixture, int index, int type,
                       std::array<wxString, krSoftpatchDialog::kChannels>& names)
{
    const wxString label = wxString::Format("#%d ", fixture.GetFixtureID());
    for (const krPatchedParameters::Part& part : fixture.GetPatchParts())
    {
        if (!part.patchedToUniverse || part.universeIndex != index || part.universeType != type)
            continue;
        // The smaller of the two counts keeps the index inside channelNames when a part reports
        // more channels than it has names for.
        const int count = std::min(part.channelCount, static_cast<int>(part.channelNames.size()));
        for (int i = 0; i < count; ++i)
        {
            // Start addresses count from 1 and entries from 0: a part starting at 10 puts its
            // first name in entry 9. The wide type keeps the sum from overflowing on extreme
            // addresses, and parts that reach past either end lose just the names outside.
            const long long target = static_cast<long long>(part.startAddress) - 1 + i;
            if (target < 0 || target >= krSoftpatchDialog::kChannels)
                continue;
            wxString& entry = names[static_cast<size_t>(target)];
            if (!entry.empty())
                entry += "/";
            entry += label + part.channelNames[static_cast<size_t>(i)];
        }
    }
}
} // namespace

// Serves creation by class name; it does not run BuildLayout, so the dialog has no controls.
krSoftpatchDialog::krSoftpatchDialog() = default;

// The addresses of the two offsets are kept, so the caller's integers must outlive the dialog.
// There are no source tables in this variant; GetDualCustomSource works the sources out from the
// offsets.
krSoftpatchDialog::krSoftpatchDialog(wxWindow* parent, const wxString& title, int& primaryOffset,
                                     int& secondaryOffset, int* merge)
    : krBaseDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, kStyle, kWindowName),
      m_dualCustom(true),
      m_primaryOffset(&primaryOffset),
      m_secondaryOffset(&secondaryOffset),
      m_merge(merge)
{
    BuildLayout();
}

// The flex universe's index and type come in as pointers to const, so this dialog can show them
// but not change them through these pointers. CreateFlexOptions reads all four flex pointers
// without testing them, so none may be null when the flex controls are built.
krSoftpatchDialog::krSoftpatchDialog(wxWindow* parent, const wxString& title, int* primary,
                                     int* secondary, int* merge, int* flexMergeType,
                                     const int* flexUniverseIndex, const int* flexUniverseType,
                                     int* flexChannel)
    : krBaseDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, kStyle, kWindowName),
      m_generation(2),
      m_flexMergeType(flexMergeType),
      m_flexUniverseIndex(flexUniverseIndex),
      m_flexUniverseType(flexUniverseType),
      m_flexChannel(flexChannel),
      m_primary(primary),
      m_secondary(secondary),
      m_merge(merge)
{
    BuildLayout();
}

krSoftpatchDialog::krSoftpatchDialog(wxWindow* parent, const wxString& title, int* primary,
                                     int* secondary, int* merge)
    : krBaseDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, kStyle, kWindowName),
      m_primary(primary),
      m_secondary(secondary),
      m_merge(merge)
{
    BuildLayout();
}

// A non-null tertiary table is what switches on the extra column, the "Tertiary" button, the merge
// description and the greater width, so it must be set before BuildLayout runs.
krSoftpatchDialog::krSoftpatchDialog(wxWindow* parent, const wxString& title, int* primary,
                                     int* secondary, int* tertiary, int* merge)
    : krBaseDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, kStyle, kWindowName),
      m_generation(3),
      m_primary(primary),
      m_secondary(secondary),
      m_tertiary(tertiary),
      m_merge(merge)
{
    BuildLayout();
}

krSoftpatchDialog::~krSoftpatchDialog() = default;

void krSoftpatchDialog::BuildLayout()
{
    wxPanel* panel = GetContentPanel();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The list fills its rows before CreateSecondRow makes the "View Parameters" box, which is why
    // GetSourceCellText tests that pointer before asking it.
    CreateListCtrl(sizer, panel);
    sizer->Add(CreateFirstRow(panel), 0, wxEXPAND, 0);
    sizer->Add(CreateSecondRow(panel), 0, wxEXPAND, 0);
    if (HasFlexControls())
        sizer->Add(CreateFlexOptions(panel), 0, wxEXPAND | wxALL, 5);
    if (m_tertiary)
        sizer->Add(CreateMergeDescription(panel), 0, wxEXPAND | wxALL, 5);
    m_viewParametersCheck->SetValue(false);

    panel->SetSizer(sizer);
    sizer->Fit(panel);
    sizer->SetSizeHints(panel);
    FinishLayout();
    // The toolkit's spin controls can ask for more than the editor's width; the width wins.
    const int width = m_tertiary ? kTertiaryWidth : kWidth;
    // The minimum comes down before the size is set, as a larger minimum could hold the dialog
    // above it: with a minimum width of 640 and a wanted width of 500, the minimum becomes 500. A
    // smaller minimum stays as it is.
    SetMinSize(wxSize(std::min(GetMinWidth(), width), std::min(GetMinHeight(), kHeight)));
    SetSize(width, kHeight);
    CentreOnParent(wxBOTH);
}

wxBoxSizer* krSoftpatchDialog::CreateFirstRow(wxWindow* panel)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const int buttonFlags = wxALL | (m_dualCustom ? wxALIGN_CENTER_VERTICAL : 0);
    row->Add(new wxButton(panel, ID_SELECT, _("Select")), 1, buttonFlags, 5);
    if (m_dualCustom)
    {
        // The spin controls take the identifiers that the "Primary" and "Secondary" buttons have
        // in the other variants. The two do not clash, because a row holds one kind or the other
        // and spin events go to OnSpin, not OnButton.
        m_primaryOffsetSpin = MakeOffsetSpin(panel, ID_PRIMARY, *m_primaryOffset);
        m_secondaryOffsetSpin = MakeOffsetSpin(panel, ID_SECONDARY, *m_secondaryOffset);
        row->Add(m_primaryOffsetSpin, 1, wxALL, 5);
        row->Add(m_secondaryOffsetSpin, 1, wxALL, 5);
    }
    else
    {
        row->Add(new wxButton(panel, ID_PRIMARY, _("Primary")), 1, wxALL, 5);
        row->Add(new wxButton(panel, ID_SECONDARY, _("Secondary")), 1, wxALL, 5);
        if (m_tertiary)
            row->Add(new wxButton(panel, ID_TERTIARY, _("Tertiary")), 1, wxALL, 5);
    }
    row->Add(new wxButton(panel, ID_MERGE_TYPE, _("Merge Type")), 1, buttonFlags, 5);
    return row;
}

wxBoxSizer* krSoftpatchDialog::CreateSecondRow(wxWindow* panel)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (!m_dualCustom)
    {
        row->Add(new wxButton(panel, ID_LOAD_TEMPLATE, _("Load Template")), 1, wxALL, 5);
        row->Add(new wxButton(panel, ID_STORE_TEMPLATE, _("Store Template")), 1, wxALL, 5);
    }
    m_viewParametersCheck = new wxCheckBox(panel, ID_VIEW_PARAMETERS, _("View Parameters"));
    row->Add(m_viewParametersCheck, 1, wxALL, 5);
    return row;
}

wxSizer* krSoftpatchDialog::CreateFlexOptions(wxWindow* panel)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, _("Flex Options"));
    wxWindow* parent = box->GetStaticBox();

    auto* labels = new wxBoxSizer(wxHORIZONTAL);
    for (const char* label : {"Flex Mode", "Flex Universe", "Flex Channel"})
        labels->Add(new wxStaticText(parent, wxID_ANY, wxGetTranslation(label)), 1, wxLEFT, 5);
    box->Add(labels, 0, wxEXPAND, 0);

    wxArrayString modes;
    for (const char* mode : kFlexModes)
        modes.Add(wxGetTranslation(mode));
    m_flexModeChoice = new wxChoice(parent, ID_FLEX_MODE, wxDefaultPosition, wxDefaultSize, modes);
    // A type outside the list, such as -1 or 4, leaves the choice without a selection instead of
    // passing a bad index to the control.
    if (*m_flexMergeType >= 0 && *m_flexMergeType < static_cast<int>(modes.size()))
        m_flexModeChoice->SetSelection(*m_flexMergeType);

    wxArrayString universeNames;
    universeNames.Add(NoneText());
    gxObjectWithPropertiesPool universes;
    if (g_Pool)
        g_Pool->GetFilteredPool(&universes, "GenericDescription==Universe");
    for (gxObjectWithProperties* universe : universes)
        universeNames.Add(universe->GetPropertyStringByName("GenericName"));
    wxString universeText = NoneText();
    // A -1 in either the index or the type means no universe and shows "None". A pair for which no
    // universe is found shows an empty text, so the two cases can be told apart.
    if (*m_flexUniverseIndex != -1 && *m_flexUniverseType != -1)
    {
        krUniverse* universe = krUniverse::GetUniverse(*m_flexUniverseIndex, *m_flexUniverseType);
        universeText = universe ? universe->GetPropertyStringByName("GenericName") : wxString();
    }
    m_flexUniverseCombo = new wxComboBox(parent, ID_FLEX_UNIVERSE, universeText, wxDefaultPosition,
                                         wxDefaultSize, universeNames);

    m_flexChannelSpin = new wxSpinCtrl(parent, ID_FLEX_CHANNEL, "1", wxDefaultPosition,
                                       wxDefaultSize, wxSP_ARROW_KEYS, 1, kChannels, 1);
    m_flexChannelSpin->SetValue(*m_flexChannel);

    auto* controls = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* control :
         std::initializer_list<wxWindow*>{m_flexModeChoice, m_flexUniverseCombo, m_flexChannelSpin})
        controls->Add(control, 1, wxALL | wxALIGN_CENTER_VERTICAL, 1);
    box->Add(controls, 0, wxEXPAND, 0);
    return box;
}

wxSizer* krSoftpatchDialog::CreateMergeDescription(wxWindow* panel)
{
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, panel, _("Merge Type Description"));
    wxString text;
    for (const char* line : kMergeDescription)
        text += line;
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, text), 1, wxALL, 2);
    return box;
}

void krSoftpatchDialog::CreateListCtrl(wxBoxSizer* sizer, wxWindow* window)
{
    m_listCtrl = new wxListCtrl(window, ID_LIST, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    sizer->Add(m_listCtrl, 1, wxEXPAND | wxALL, 5);
    vuRorozer4AriveZavavu::SetBackgroundColor(m_listCtrl);

    struct Column
    {
        const char* title;
        int width;
    };
    std::vector<Column> columns = {{"Output Channel", kSourceColumnWidth},
                                   {"Primary Channel", kSourceColumnWidth},
                                   {"Secondary Channel", kSourceColumnWidth}};
    if (m_tertiary)
        columns.push_back({"Tertiary / Control", kSourceColumnWidth});
    // The merge column comes last, at index 3 with two sources and 4 with three; GetMergeColumn
    // has to give the same index, or DrawMergeCell writes into a source column.
    columns.push_back({"Merge Type", kMergeColumnWidth});
    for (size_t i = 0; i < columns.size(); ++i)
        m_listCtrl->InsertColumn(static_cast<long>(i), wxGetTranslation(columns[i].title),
                                 wxLIST_FORMAT_CENTRE, columns[i].width);

    const wxColour foreground = vuRorozer4AriveZavavu::GetForegroundColor();
    for (int row = 0; row < kChannels; ++row)
    {
        // The row must exist before UpdateListItem can set its cells, and the columns before the
        // rows.
        m_listCtrl->InsertItem(row, wxString::Format("%d", row + 1));
        m_listCtrl->SetItemTextColour(row, foreground);
        UpdateListItem(row);
    }
}

// Does more than draw: in the three-source variant it also clears table entries, and since
// CreateListCtrl calls it for each row, the caller's tables can change as soon as the dialog is
// built. Rows outside the list are ignored.
void krSoftpatchDialog::UpdateListItem(int row)
{
    if (!m_listCtrl || row < 0 || row >= kChannels)
        return;
    DrawMergeCell(row);
    const int code = m_merge ? m_merge[row] : -1;
    // Codes 0 to 2 are also the index of the one source they select: code 1 keeps the secondary
    // entry and sets the primary and tertiary ones to 512. A primary channel that SetChannels puts
    // in such a row is therefore gone again after the redraw. This has to run before the cell
    // texts are read below.
    if (m_tertiary && code >= 0 && code <= 2)
    {
        // A single-source row holds no other source, as the node reads it back.
        int* const sources[] = {m_primary, m_secondary, m_tertiary};
        for (int table = 0; table < 3; ++table)
            if (table != code)
                sources[table][row] = kNone;
    }
    m_listCtrl->SetItem(row, 0, wxString::Format("%d", row + 1));
    const int sourceColumns = m_tertiary ? 3 : 2;
    for (int table = 0; table < sourceColumns; ++table)
        m_listCtrl->SetItem(row, table + 1, GetSourceCellText(table, row));
}

// The meaning of a code depends on the variant: 2 is "Tertiary" with three sources but "HTP" with
// two, and 3 is "HTP", "Flex" or "LTP". The name table must therefore be picked before the code is
// looked up.
void krSoftpatchDialog::DrawMergeCell(int row)
{
    if (!m_merge)
        return;
    const char* const* names = kLtpMergeNames;
    int count = static_cast<int>(std::size(kLtpMergeNames));
    if (m_tertiary)
    {
        names = kTertiaryMergeNames;
        count = static_cast<int>(std::size(kTertiaryMergeNames));
    }
    else if (HasFlexControls())
    {
        names = kFlexMergeNames;
        count = static_cast<int>(std::size(kFlexMergeNames));
    }
    const int code = m_merge[row];
    // A code without a name leaves the cell's text as it was.
    if (code >= 0 && code < count)
        m_listCtrl->SetItem(row, GetMergeColumn(), wxGetTranslation(names[code]));
}

wxString krSoftpatchDialog::GetSourceCellText(int table, int row) const
{
    if (m_dualCustom)
    {
        const int source = GetDualCustomSource(table, row);
        return source < 0 ? wxString("-") : wxString::Format("%d", source + 1);
    }
    const int* values = GetSourceTable(table);
    if (!values)
        return "-";
    const int value = values[row];
    // Three stored values as examples: 512 shows "-", 612 has the fixed bit and 100 in the low
    // bits and shows "F(100)", and 9 is a source channel and shows "10".
    if (value & kFixedBit)
        return (value & kLowBits) ? wxString::Format("F(%d)", value & kLowBits) : wxString("-");
    const int channel = value & kLowBits;
    wxString text = wxString::Format("%d", channel + 1);
    // The names are looked up by source channel, not by row: an output row fed from channel 10
    // shows what is patched at channel 10 of the source universe.
    const auto* names = GetParameterNames(table);
    const bool viewParameters = m_viewParametersCheck && m_viewParametersCheck->IsChecked();
    if (viewParameters && names && !(*names)[static_cast<size_t>(channel)].empty())
        text << " (" << (*names)[static_cast<size_t>(channel)] << ")";
    return text;
}

int krSoftpatchDialog::GetDualCustomSource(int table, int row) const
{
    const int* offset = table == 0 ? m_primaryOffset : table == 1 ? m_secondaryOffset : nullptr;
    if (!offset)
        return -1;
    // The offset is how far a source is shifted up to reach its output. With an offset of 10, row
    // 10 (output 11) takes source 0, shown as 1, and row 9 gives -1 and shows "-". With -10, row 0
    // takes source 10, shown as 11.
    const int source = row - *offset;
    return source >= 0 && source < kChannels ? source : -1;
}

// Null for an unknown index and for a table the variant was not given, so callers test the result
// before indexing it.
int* krSoftpatchDialog::GetSourceTable(int table) const
{
    switch (table)
    {
    case 0:
        return m_primary;
    case 1:
        return m_secondary;
    case 2:
        return m_tertiary;
    default:
        return nullptr;
    }
}

const std::array<wxString, krSoftpatchDialog::kChannels>*
krSoftpatchDialog::GetParameterNames(int which) const
{
    switch (which)
    {
    case 0:
        return &m_primaryParameterNames;
    case 1:
        return &m_secondaryParameterNames;
    case 2:
        return &m_tertiaryParameterNames;
    default:
        return nullptr;
    }
}

std::array<wxString, krSoftpatchDialog::kChannels>* krSoftpatchDialog::GetParameterNames(int which)
{
    const auto* names = static_cast<const krSoftpatchDialog*>(this)->GetParameterNames(which);
    // Shares the lookup with the const overload; dropping the const is allowed because this
    // overload runs on a non-const dialog whose arrays are its own members.
    return const_cast<std::array<wxString, kChannels>*>(names);
}

void krSoftpatchDialog::RedrawAllRows()
{
    for (int row = 0; row < kChannels; ++row)
        UpdateListItem(row);
}

std::vector<int> krSoftpatchDialog::GetSelectedRows() const
{
    std::vector<int> rows;
    if (!m_listCtrl)
        return rows;
    long row = -1;
    // Each search starts after the row given, so -1 begins at the top and the rows come out in
    // ascending order. SetChannels relies on this: its run follows the list from top to bottom,
    // not the order of the clicks.
    while ((row = m_listCtrl->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1)
        rows.push_back(static_cast<int>(row));
    return rows;
}

void krSoftpatchDialog::SelectRow(int row, bool selected)
{
    // The last argument limits the change to the selection bit, so the row's focus state is left
    // alone.
    m_listCtrl->SetItemState(row, selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
}

// Puts every table and single value this variant has into one flat list. The pointers are skipped
// or included alike in each call, so two captures have the same layout and can be compared
// directly.
std::vector<int> krSoftpatchDialog::CapturePortState() const
{
    std::vector<int> state;
    for (const int* table : {m_primary, m_secondary, m_tertiary, m_merge})
        if (table)
            state.insert(state.end(), table, table + kChannels);
    for (const int* value :
         std::initializer_list<const int*>{m_primaryOffset, m_secondaryOffset, m_flexMergeType,
                                           m_flexUniverseIndex, m_flexUniverseType, m_flexChannel})
        if (value)
            state.push_back(*value);
    return state;
}

void krSoftpatchDialog::NotifyIfChanged(const std::vector<int>& before)
{
    // The capture in before must be taken ahead of the edit. Without an installed function the
    // comparison is skipped, and an edit that ends with the same numbers reports nothing.
    if (m_portChanged && CapturePortState() != before)
        m_portChanged();
}

// Walks the selected rows with a step added to the first channel. Starting at 5, incrementing,
// with repeat 2 and loop 2, six rows show 5, 5, 6, 6, 5, 5: the step grows after every second row
// and returns to 0 after two groups. A loop of 0 lets the run go on without returning. repeat must
// be at least 1, since count starts at 1 and would not meet a smaller number.
void krSoftpatchDialog::SetChannels(int table, bool fixed, int value, int direction, int loop,
                                    int repeat)
{
    int* entries = GetSourceTable(table);
    if (!entries)
        return;
    const std::vector<int> before = CapturePortState();
    int step = 0;
    int count = 1;
    int loops = 0;
    for (int row : GetSelectedRows())
    {
        if (fixed)
        {
            // A fixed value of 100 is stored as 612. The value has to stay below 512 to leave the
            // fixed bit readable; the row counters below do not affect it.
            entries[row] = value | kFixedBit;
        }
        else
        {
            // value counts from 1 and the table from 0. A run that leaves the channels gives empty
            // entries: decrementing from 2 with repeat 1 stores 1, 0 and then 512 for the third
            // row.
            const int channel = value + step - 1;
            entries[row] = channel >= 0 && channel < kChannels ? channel : kNone;
        }
        // Direction 1 skips the counting, so step and loops stay at 0 and each row gets the same
        // channel whatever loop says.
        if (direction == 0 || direction == 2)
        {
            if (count == repeat)
            {
                count = 1;
                ++loops;
                step += direction == 2 ? 1 : -1;
            }
            else
            {
                ++count;
            }
        }
        if (loop != 0 && loops >= loop)
        {
            step = 0;
            loops = 0;
        }
        UpdateListItem(row);
    }
    NotifyIfChanged(before);
}

// Names are added to what the array already holds, so filling it twice from the same universe
// lists each name twice; it has to be emptied first when the source changes. A null universe or an
// unknown index returns without a redraw.
void krSoftpatchDialog::FillParameterArray(krUniverse* universe, int which)
{
    std::array<wxString, kChannels>* names = GetParameterNames(which);
    if (!universe || !names)
        return;
    if (gxPool* subscribers = universe->GetSubscribers())
    {
        for (gxObjectWithProperties* object : *subscribers->GetPool())
        {
            // Subscribers can be of other kinds; the cast gives null for those without patched
            // parts, and the description then keeps fixtures alone.
            const auto* fixture = dynamic_cast<const krPatchedParameters*>(object);
            if (fixture && object->GetPropertyStringByName("GenericDescription") == "Fixture")
                AddParameterNames(*fixture, universe->GetIndex(), universe->GetType(), *names);
        }
    }
    // All rows are redrawn because one source channel can feed several outputs, so a new name may
    // belong in more than one row.
    RedrawAllRows();
}
