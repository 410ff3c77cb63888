/*
 * Turns the editor's buttons, pop-up menu entries and spin fields into changes of the row
 * selection, the merge codes, the dual-custom offsets and the flex settings. A button opens a menu
 * or a modal dialog; a menu choice comes back as an id to OnContextResult, which decodes it with
 * the same id ranges and name order the menu was built from. Edits go straight into the port's own
 * values. SetMerge, ApplyOffset and StoreFlexSettings take CapturePortState before the first write
 * and call NotifyIfChanged last, and that order must stay for a change to be noticed.
 */
#include "krSoftpatchDialog.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "Object/gxPool.h"
#include "krSoftpatchChannelDialog.h"
#include "krSoftpatchSelectDialog.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cstdlib>

namespace
{
struct MenuEntry
{
    int id;
    // Kept untranslated in the constant tables; AppendEntries translates it when a menu is built,
    // so the language in force at that moment applies.
    const char* label;
};

const MenuEntry kSelectionEntries[] = {{krSoftpatchDialog::ID_SELECT_ALL, "All"},
                                       {krSoftpatchDialog::ID_SELECT_CLEAR, "Clear"},
                                       {krSoftpatchDialog::ID_SELECT_INVERT, "Invert"},
                                       {krSoftpatchDialog::ID_SELECT_ADVANCED, "Advanced"}};

const MenuEntry kLtpMergeEntries[] = {{krSoftpatchDialog::ID_MERGE_PRIMARY, "Primary"},
                                      {krSoftpatchDialog::ID_MERGE_SECONDARY, "Secondary"},
                                      {krSoftpatchDialog::ID_MERGE_HTP, "HTP"},
                                      {krSoftpatchDialog::ID_MERGE_LTP, "LTP"}};
const MenuEntry kFlexMergeEntries[] = {{krSoftpatchDialog::ID_MERGE_PRIMARY, "Primary"},
                                       {krSoftpatchDialog::ID_MERGE_SECONDARY, "Secondary"},
                                       {krSoftpatchDialog::ID_MERGE_HTP, "HTP"},
                                       {krSoftpatchDialog::ID_MERGE_FLEX, "Flex"}};
const MenuEntry kTertiaryMergeEntries[] = {{krSoftpatchDialog::ID_MERGE_PRIMARY, "Primary"},
                                           {krSoftpatchDialog::ID_MERGE_SECONDARY, "Secondary"},
                                           {krSoftpatchDialog::ID_MERGE_TERTIARY, "Tertiary"},
                                           {krSoftpatchDialog::ID_MERGE_HTP, "HTP"},
                                           {krSoftpatchDialog::ID_MERGE_HTP_MAX, "HTP Max"},
                                           {krSoftpatchDialog::ID_MERGE_CONTROL, "Control"},
                                           {krSoftpatchDialog::ID_MERGE_FADE, "Fade"}};

// The merge code of a merge-menu entry; HTP is left to the variant.
struct MergeCommand
{
    int id;
    int code;
};
// LTP and Flex share code 3, which is unambiguous because CreateMergeMenu never puts both in one
// menu. In generation 3 the same code 3 stands for HTP, so a code can only be read together with
// the variant.
const MergeCommand kMergeCommands[] = {
    {krSoftpatchDialog::ID_MERGE_PRIMARY, 0},  {krSoftpatchDialog::ID_MERGE_SECONDARY, 1},
    {krSoftpatchDialog::ID_MERGE_LTP, 3},      {krSoftpatchDialog::ID_MERGE_FLEX, 3},
    {krSoftpatchDialog::ID_MERGE_TERTIARY, 2}, {krSoftpatchDialog::ID_MERGE_HTP_MAX, 4},
    {krSoftpatchDialog::ID_MERGE_CONTROL, 5},  {krSoftpatchDialog::ID_MERGE_FADE, 6}};

// The first menu id of each table's parameter names.
const int kFirstNameIds[] = {krSoftpatchDialog::ID_FIRST_PRIMARY_NAME,
                             krSoftpatchDialog::ID_FIRST_SECONDARY_NAME,
                             krSoftpatchDialog::ID_FIRST_TERTIARY_NAME};

// N is deduced from the array, so an entry table can grow without a separate count to keep in
// step.
template <size_t N>
void AppendEntries(wxMenu* menu, const MenuEntry (&entries)[N])
{
    for (const MenuEntry& entry : entries)
        menu->Append(entry.id, wxGetTranslation(entry.label));
}

// The parameter name of a names entry: what follows its first blank.
wxString ParameterName(const wxString& label)
{
    // AfterFirst gives an empty string when the label has no blank, and GetDistinctNames leaves
    // such labels out. Only the first blank splits: "3 Color Wheel" gives "Color Wheel".
    return label.AfterFirst(' ');
}

void EnableFlexSource(wxWindow* universe, wxWindow* channel, bool enable)
{
    universe->Enable(enable);
    channel->Enable(enable);
}
} // namespace

void krSoftpatchDialog::OnButton(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case ID_SELECT:
        // The temporary menu is destroyed at the end of this statement, after PopupMenu has
        // returned, so it outlives its own display.
        PopupMenu(CreateSelectionMenu().get());
        break;
    case ID_PRIMARY:
    case ID_SECONDARY:
    case ID_TERTIARY:
        // The three ids are consecutive, so the difference is the table number: 6004 - 6002 = 2,
        // the tertiary table.
        RunChannelDialog(event.GetId() - ID_PRIMARY);
        break;
    case ID_MERGE_TYPE:
        PopupMenu(CreateMergeMenu().get());
        break;
    case ID_LOAD_TEMPLATE:
        LoadTemplate();
        break;
    case ID_STORE_TEMPLATE:
        StoreTemplate();
        break;
    default:
        break;
    }
}

void krSoftpatchDialog::RunChannelDialog(int table)
{
    // A dual-custom editor has no source tables to write, and outside generation 3 the tertiary
    // table is null.
    if (m_dualCustom || !GetSourceTable(table))
        return;
    const std::vector<int> rows = GetSelectedRows();
    // Rows count from 0 but channels from 1: if row 9 comes first in the selection, the dialog is
    // given 10. With no row selected it is given 0.
    krSoftpatchChannelDialog dialog(this, rows.empty() ? 0 : rows.front() + 1, wxEmptyString);
    PlaceOverButton(dialog, ID_PRIMARY + table);
    if (dialog.ShowModal() == wxID_OK)
        SetChannels(table, dialog.IsFixed(), dialog.GetValue(), dialog.GetDirection(),
                    dialog.GetLoop(), dialog.GetRepeat());
    // Brings the editor back to the front after the modal dialog, whether that ended with OK or
    // not.
    Raise();
}

void krSoftpatchDialog::RunSelectDialog()
{
    krSoftpatchSelectDialog dialog(this, _("Select"));
    PlaceOverButton(dialog, ID_SELECT);
    if (dialog.ShowModal() == wxID_OK)
        AdvancedSelect(dialog.GetChannelsSpin()->GetValue(), dialog.GetSkipSpin()->GetValue(),
                       dialog.GetRepeatSpin()->GetValue(), dialog.GetBeginSpin()->GetValue(),
                       dialog.GetEndSpin()->GetValue());
    Raise();
}

void krSoftpatchDialog::PlaceOverButton(wxDialog& dialog, int buttonId) const
{
    wxWindow* button = FindWindow(buttonId);
    if (!button)
        return;
    // Screen coordinates, since the dialog is a top-level window. A button at y 500 and 30 high
    // with a dialog 200 high puts the top at 500 + 30 - 1 - 200 = 329. The result can be negative,
    // and wxSIZE_ALLOW_MINUS_ONE makes a computed -1 count as a position instead of "leave
    // unchanged".
    const wxRect area = button->GetScreenRect();
    const wxSize size = dialog.GetSize();
    // The dialog covers the button, its lower edge one pixel above the button's.
    dialog.SetSize(area.x, area.y + area.height - 1 - size.y, size.x, size.y,
                   wxSIZE_ALLOW_MINUS_ONE);
}

void krSoftpatchDialog::OnViewParameters(wxCommandEvent& /*event*/)
{
    const int align = m_viewParametersCheck->IsChecked() ? wxLIST_FORMAT_LEFT
                                                         : wxLIST_FORMAT_CENTRE;
    // The source columns start at 1 and end just before the merge column, which keeps its
    // alignment, as does column 0.
    const int lastSourceColumn = m_tertiary ? 3 : 2;
    for (int column = 1; column <= lastSourceColumn; ++column)
    {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH | wxLIST_MASK_FORMAT);
        // Reads the column's present text and width first, so that SetColumn writes them back
        // unchanged and only the alignment differs.
        m_listCtrl->GetColumn(column, item);
        item.SetAlign(static_cast<wxListColumnFormat>(align));
        m_listCtrl->SetColumn(column, item);
    }
    RedrawAllRows();
}

void krSoftpatchDialog::OnContextResult(wxCommandEvent& event)
{
    const int id = event.GetId();
    switch (id)
    {
    case ID_SELECT_ALL:
        SelectAll();
        return;
    case ID_SELECT_CLEAR:
        ClearSelection();
        return;
    case ID_SELECT_INVERT:
        InvertSelection();
        return;
    case ID_SELECT_ADVANCED:
        RunSelectDialog();
        return;
    case ID_MERGE_HTP:
        // HTP is the one entry whose code depends on the variant: in generation 3 code 2 is taken
        // by the tertiary source, so HTP moves to 3.
        SetMerge(m_tertiary ? 3 : 2);
        return;
    default:
        break;
    }
    for (const MergeCommand& command : kMergeCommands)
    {
        if (command.id == id)
        {
            SetMerge(command.code);
            return;
        }
    }
    // The name ids form three ranges of 512, tested from the highest start down so that the first
    // match is the right table. Id 6540 is below 7049 but not below 6537, so it is entry 3 of the
    // secondary names.
    for (int table = 2; table >= 0; --table)
    {
        if (id < kFirstNameIds[table])
            continue;
        const std::vector<wxString> names = GetDistinctNames(table);
        const size_t entry = static_cast<size_t>(id - kFirstNameIds[table]);
        // The names are collected afresh here, so an entry past the end of the present list is
        // ignored.
        if (entry < names.size())
            SelectByParameter(names[entry], table);
        return;
    }
}

void krSoftpatchDialog::OnSpin(wxSpinEvent& event)
{
    ApplyOffset(event.GetId());
}

void krSoftpatchDialog::OnText(wxCommandEvent& event)
{
    ApplyOffset(event.GetId());
}

// Shared by the arrow and typing events of the two offset fields; with any other id spin and
// offset stay null and nothing happens.
void krSoftpatchDialog::ApplyOffset(int id)
{
    if (!m_dualCustom)
        return;
    wxSpinCtrl* spin = nullptr;
    int* offset = nullptr;
    if (id == ID_PRIMARY)
    {
        spin = m_primaryOffsetSpin;
        offset = m_primaryOffset;
    }
    else if (id == ID_SECONDARY)
    {
        spin = m_secondaryOffsetSpin;
        offset = m_secondaryOffset;
    }
    long value = 0;
    // Works on the raw text, because typing passes through states that are no number yet: "-" or
    // an empty field leaves the old offset, as does a value outside -511..511 such as 600.
    if (!spin || !offset || !spin->GetTextValue().Trim().Trim(false).ToLong(&value) ||
        std::labs(value) > kMaxOffset)
        return;
    const std::vector<int> before = CapturePortState();
    *offset = static_cast<int>(value);
    RedrawAllRows();
    NotifyIfChanged(before);
}

void krSoftpatchDialog::OnUpdateUI(wxUpdateUIEvent& /*event*/)
{
    if (!HasFlexControls() || !m_flexModeChoice)
        return;
    const int mode = m_flexModeChoice->GetSelection();
    // Compares with the present state first, so the controls are switched only when the mode calls
    // for a change and not on every update event. With no mode selected they stay as they are.
    const bool enabled = m_flexUniverseCombo->IsEnabled();
    if ((mode == 2 || mode == 3) && !enabled)
        EnableFlexSource(m_flexUniverseCombo, m_flexChannelSpin, true);
    else if ((mode == 0 || mode == 1) && enabled)
        EnableFlexSource(m_flexUniverseCombo, m_flexChannelSpin, false);
}

void krSoftpatchDialog::OnTreeExpanding(wxTreeEvent& /*event*/)
{
    FinishLayout();
}

void krSoftpatchDialog::OnClose(wxCloseEvent& event)
{
    if (HasFlexControls() && m_flexUniverseCombo)
        StoreFlexSettings();
    // Lets the event go on to further handlers; without it the close would end here.
    event.Skip();
}

// Works out the universe from the combo text, later steps overriding earlier ones: the port's
// present universe, "None" as -1/-1, a universe of that name in the pool, then text that
// krUniverseHelper can parse. Text that matches nothing therefore keeps the present universe.
void krSoftpatchDialog::StoreFlexSettings()
{
    const std::vector<int> before = CapturePortState();
    const wxString text = m_flexUniverseCombo->GetValue();
    // Read into locals: the parser may set the type and fail on the number.
    int index = *m_flexUniverseIndex;
    int type = *m_flexUniverseType;
    if (text == _("None"))
    {
        index = -1;
        type = -1;
    }
    gxObjectWithPropertiesPool universes;
    if (g_Pool)
        g_Pool->GetFilteredPool(&universes, "GenericDescription==Universe");
    // The loop doesn't stop at a match, so of several universes with the same name the last one
    // counts. Without a pool the list is empty and only parsing remains.
    for (gxObjectWithProperties* object : universes)
    {
        auto* universe = dynamic_cast<krUniverse*>(object);
        if (universe && universe->GetPropertyStringByName("GenericName") == text)
        {
            index = universe->GetIndex();
            type = universe->GetType();
        }
    }
    int parsedType = -1;
    int parsedIndex = -1;
    const bool parsed = krUniverseHelper(text).ToTypeAndIndex(parsedType, parsedIndex);
    if (parsed)
    {
        index = parsedIndex;
        type = parsedType;
    }
    // An unchanged universe isn't moved again. The GetUniverse call follows only for parsed text,
    // and only once the port has that universe; the flex mode and channel are stored even if the
    // port refused the move.
    const bool same = index == *m_flexUniverseIndex && type == *m_flexUniverseType;
    if ((same || MoveFlexUniverse(index, type)) && parsed)
        krUniverse::GetUniverse(index, type);
    *m_flexMergeType = m_flexModeChoice->GetSelection();
    *m_flexChannel = m_flexChannelSpin->GetValue();
    NotifyIfChanged(before);
}

bool krSoftpatchDialog::MoveFlexUniverse(int index, int type)
{
    // The first test matters because calling an empty std::function throws.
    return m_flexUniverseMove && m_flexUniverseMove(index, type);
}

void krSoftpatchDialog::SelectAll()
{
    for (int row = 0; row < kChannels; ++row)
        SelectRow(row, true);
}

void krSoftpatchDialog::ClearSelection()
{
    for (int row = 0; row < kChannels; ++row)
        SelectRow(row, false);
}

void krSoftpatchDialog::InvertSelection()
{
    for (int row = 0; row < kChannels; ++row)
        SelectRow(row, m_listCtrl->GetItemState(row, wxLIST_STATE_SELECTED) == 0);
}

// Selects repeat groups of channels rows with skip rows between them, replacing the old selection.
// Channels 2, skip 3, repeat 2, begin 1 gives rows 0 and 1, then 5 and 6, which are output
// channels 1, 2, 6 and 7.
void krSoftpatchDialog::AdvancedSelect(int channels, int skip, int repeat, int begin, int end)
{
    ClearSelection();
    int start = begin - 1;
    for (int group = 0; group < repeat; ++group)
    {
        for (int j = 0; j < channels; ++j)
        {
            const int row = start + j;
            // The end is a channel number counted from 1 and is included: end 6 still admits row 5
            // but drops row 6.
            if (row >= 0 && row < kChannels && row < end)
                SelectRow(row, true);
        }
        start += channels + skip;
    }
}

// Adds the matching rows to the selection without clearing it. The names are indexed by source
// channel, not by row, so each row's source is looked up first; values outside 0..511 have no name
// and are skipped.
void krSoftpatchDialog::SelectByParameter(const wxString& name, int table)
{
    const auto* names = GetParameterNames(table);
    const int* values = GetSourceTable(table);
    if (!names || (!values && !m_dualCustom))
        return;
    for (int row = 0; row < kChannels; ++row)
    {
        // The dual-custom editor has no source tables: its rows take source channel row minus
        // the offset.
        const int source = m_dualCustom ? GetDualCustomSource(table, row) : values[row];
        if (source >= 0 && source < kChannels &&
            ParameterName((*names)[static_cast<size_t>(source)]) == name)
            SelectRow(row, true);
    }
}

void krSoftpatchDialog::SetMerge(int code)
{
    if (!m_merge)
        return;
    const std::vector<int> before = CapturePortState();
    for (int row : GetSelectedRows())
    {
        m_merge[row] = code;
        // In generation 3 a merge code also affects the row's sources, so the whole row is
        // rewritten; elsewhere the merge cell is enough.
        if (m_tertiary)
            UpdateListItem(row);
        else
            DrawMergeCell(row);
    }
    NotifyIfChanged(before);
}

// The order matters as well as the content: a name's position is its offset in the menu ids, so
// CreateSelectionMenu and OnContextResult must both use this list.
std::vector<wxString> krSoftpatchDialog::GetDistinctNames(int which) const
{
    std::vector<wxString> distinct;
    const auto* names = GetParameterNames(which);
    if (!names)
        return distinct;
    for (const wxString& label : *names)
    {
        const wxString name = ParameterName(label);
        if (!name.empty() && std::find(distinct.begin(), distinct.end(), name) == distinct.end())
            distinct.push_back(name);
    }
    return distinct;
}

std::unique_ptr<wxMenu> krSoftpatchDialog::CreateSelectionMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    AppendEntries(menu.get(), kSelectionEntries);
    const char* const tables[] = {"Primary", "Secondary", "Tertiary"};
    // Submenus are plain pointers because AppendSubMenu hands them to the parent menu, which
    // deletes them; only the top menu needs an owner here.
    auto* byParameter = new wxMenu;
    const int tableCount = m_tertiary ? 3 : 2;
    for (int table = 0; table < tableCount; ++table)
    {
        auto* names = new wxMenu;
        const std::vector<wxString> distinct = GetDistinctNames(table);
        // At most 512 names per table keep the ids inside their range: the last primary id is 6025
        // + 511 = 6536, one below the first secondary id.
        for (size_t i = 0; i < distinct.size(); ++i)
            names->Append(kFirstNameIds[table] + static_cast<int>(i), distinct[i]);
        byParameter->AppendSubMenu(names, wxGetTranslation(tables[table]));
    }
    menu->AppendSubMenu(byParameter, _("Select by Parameter"));
    return menu;
}

// The tertiary table marks generation 3 and is tested first. Generation 1 and dual custom both end
// in the LTP menu.
std::unique_ptr<wxMenu> krSoftpatchDialog::CreateMergeMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    if (m_tertiary)
        AppendEntries(menu.get(), kTertiaryMergeEntries);
    else if (HasFlexControls())
        AppendEntries(menu.get(), kFlexMergeEntries);
    else
        AppendEntries(menu.get(), kLtpMergeEntries);
    return menu;
}
