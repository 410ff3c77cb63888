/*
 * Turns typed text into the engine's filter string, completes words while the user types and tells
 * the owner once the text has settled. A text change or key press starts the timer anew; its tick
 * compares the entry with m_lastText, completes or measures the typed part and sends the change
 * event, inside which the owner calls GetFilteredPool. m_typedLength divides the typed part from
 * the grey completion, and GetTypedValue cuts the entry there, so it decides what the engine sees.
 * The code rewrites the entry with ChangeValue, which raises no text event and so leaves the timer
 * alone.
 */
#include "gxFilterComboCtrl.h"

#include "CustomControls/gxButton.h"
#include "Filter/gxFilter.h"
#include "Filter/wxListViewComboPopup.h"
#include "Object/gxEvents.h"

#include <wx/combo.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
const wxColour kSuggestionText(192, 192, 192);
const wxColour kSuggestionBackground(255, 255, 255);
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(gxFilterComboCtrl, wxPanel)
    EVT_TEXT(gxFilterComboCtrl::kTextId, gxFilterComboCtrl::OnFilterChange)
    EVT_BUTTON(gxFilterComboCtrl::kPopupButtonId, gxFilterComboCtrl::OnButton)
    EVT_BUTTON(gxFilterComboCtrl::kRefreshButtonId, gxFilterComboCtrl::OnRefresh)
    EVT_COMBOBOX(wxID_ANY, gxFilterComboCtrl::OnComboChange)
    EVT_TIMER(gxFilterComboCtrl::kTimerId, gxFilterComboCtrl::OnTimer)
wxEND_EVENT_TABLE()
// clang-format on

gxFilterComboCtrl::gxFilterComboCtrl(wxWindow* parent, wxWindowID id,
                                     gxObjectWithPropertiesPool* source,
                                     const wxString& predefinedFilter, bool autocomplete,
                                     bool withRefreshButton)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      m_timer(this, kTimerId),
      m_owner(parent),
      m_predefinedFilter(predefinedFilter),
      m_filter(std::make_unique<gxFilter>(source)),
      m_autocomplete(autocomplete)
{
    // Has to come first: the popup and the entry used by the next two lines are made here.
    CreateControls(withRefreshButton);
    // The popup hands a choice straight to this panel, where the event table leads it to
    // OnComboChange; the hidden combo control plays no part in it.
    m_popup->SetEventHandler(GetEventHandler());
    // Bound on the entry itself because key events, unlike command events, don't travel up to the
    // parent window.
    m_text->Bind(wxEVT_KEY_DOWN, &gxFilterComboCtrl::OnKeyDown, this);
}

gxFilterComboCtrl::~gxFilterComboCtrl()
{
    m_timer.Stop();
}

void gxFilterComboCtrl::CreateControls(bool withRefreshButton)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Multi-line, so that Return arrives as a line break, which FilterChanged takes as the sign to
    // save; rich, so that the typed part and the completion can have different colours in one
    // entry.
    m_text = new wxTextCtrl(this, kTextId, wxEmptyString, wxDefaultPosition, wxSize(-1, 22),
                            wxTE_MULTILINE | wxTE_RICH | wxNO_BORDER);
    row->Add(m_text, 1, wxEXPAND);
    m_popupButton = new gxButton(this, kPopupButtonId, "v", wxSize(28, 22));
    row->Add(m_popupButton, 0, wxLEFT, 3);
    if (withRefreshButton)
    {
        m_refreshButton = new gxButton(this, kRefreshButtonId, _("Refresh"), wxSize(60, 22));
        m_refreshButton->SetToolTip(_("Reapply the filter"));
        row->Add(m_refreshButton, 0, wxLEFT, 3);
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 0, wxEXPAND);
    SetSizer(column);

    m_comboHost = new wxComboCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxTE_PROCESS_ENTER);
    m_popup = new wxListViewComboPopup();
    m_comboHost->SetPopupControl(m_popup);
    m_comboHost->Hide();
}

gxObjectWithPropertiesPool* gxFilterComboCtrl::GetFilteredPool()
{
    m_resultList = m_filter->GetObjectPool(GetFilterString());
    SelectResultIfAsked();
    return m_resultList;
}

gxObjectWithPropertiesPool* gxFilterComboCtrl::GetFilteredPool(gxObjectWithPropertiesPool* list)
{
    // The engine appends the source and then filters the whole list, so objects that were in list
    // before and fail are dropped as well.
    m_filter->GetObjectPool(list, GetFilterString());
    m_resultList = list;
    SelectResultIfAsked();
    return list;
}

// Alt+Return raises m_selectAll and sends the change event; the owner's GetFilteredPool gets here
// within that same call, so the selection falls on the fresh result.
void gxFilterComboCtrl::SelectResultIfAsked()
{
    if (!m_selectAll)
        return;
    // Lowered before the loop, and also when there is no result, so that one key press selects
    // once even if a Select leads to another refilter.
    m_selectAll = false;
    if (!m_resultList)
        return;
    for (gxObjectWithProperties* object : *m_resultList)
        object->Select(true, true, 0);
}

bool gxFilterComboCtrl::ObjectPasses(gxObjectWithProperties* object)
{
    if (!object)
        return false;
    gxObjectWithPropertiesPool one{object};
    m_filter->FilterList(&one, GetFilterString());
    return !one.empty();
}

wxString gxFilterComboCtrl::GetFilterString() const
{
    wxString typed = GetTypedValue();
    typed.Trim(true).Trim(false);
    // The comma makes both parts compulsory: "lamp" typed over the predefined "Type==A" gives
    // "lamp,Type==A".
    if (!m_predefinedFilter.empty() && !typed.empty())
        return typed + "," + m_predefinedFilter;
    // At least one part is empty here, so plain joining yields the other one, or an empty string.
    return m_predefinedFilter + typed;
}

wxString gxFilterComboCtrl::GetTypedValue() const
{
    // The clamp comes before the conversion, which would turn a negative length into a huge one
    // and let the completion through. A length beyond the text yields the whole text.
    return m_text->GetValue().Left(static_cast<size_t>(std::max(0L, m_typedLength)));
}

void gxFilterComboCtrl::SetValue(const wxString& text)
{
    m_typedLength = static_cast<long>(text.length());
    m_suggestion.clear();
    // Makes a later ReApplyFilter or tick go by length instead of by the caret.
    m_accept = true;
    UpdateTextCtrl(text, wxString(), m_typedLength);
    PopToFront(text);
    Send(m_owner, gxEVT_FILTER_CHANGED, -1, this);
}

void gxFilterComboCtrl::ReApplyFilter()
{
    // AutoComplete is fed from m_lastText, so the current text has to be stored before the next
    // call.
    m_lastText = m_text->GetValue();
    CompleteOrMeasure(m_accept ? m_typedLength : m_text->GetInsertionPoint());
    Send(m_owner, gxEVT_FILTER_CHANGED, GetId(), this);
}

void gxFilterComboCtrl::AddAlias(const wxString& alias, const wxString& propertyName)
{
    m_filter->AddAlias(alias, propertyName);
    m_wordList.Add(alias);
}

void gxFilterComboCtrl::RemoveAlias(const wxString& alias, const wxString& propertyName)
{
    m_filter->RemoveAlias(alias, propertyName);
}

void gxFilterComboCtrl::PopToFront(const wxString& text)
{
    // The comparison is case-sensitive, so "Lamp" and "lamp" are two filters. A text that isn't
    // remembered yet is not added here; SaveFilter does that.
    const int at = m_recentFilters.Index(text, true);
    if (at == wxNOT_FOUND)
        return;
    m_recentFilters.RemoveAt(static_cast<size_t>(at));
    m_recentFilters.Insert(text, 0);
    BuildPopupList();
}

void gxFilterComboCtrl::SetProcessString(const wxString& marker, int length)
{
    m_processMarker = marker;
    m_processLength = length;
}

wxString gxFilterComboCtrl::GetProcessedFilterString(const wxString& text)
{
    if (m_processMarker.empty())
        return text;
    // The first occurrence of the marker counts. With the marker ">" the text "a>lamp on" gives
    // "lam" for length 3 and "lamp" for length -1; a text without the marker passes unchanged.
    const int at = text.Find(m_processMarker);
    if (at == wxNOT_FOUND)
        return text;
    const wxString rest = text.Mid(static_cast<size_t>(at) + m_processMarker.length());
    if (m_processLength == -1)
        return rest.BeforeFirst(' ');
    // A negative length other than -1 counts as 0 and gives an empty string.
    return rest.Left(static_cast<size_t>(std::max(0, m_processLength)));
}

void gxFilterComboCtrl::SetSource(gxObjectWithPropertiesPool* source)
{
    m_filter->SetSource(source);
}

bool gxFilterComboCtrl::SetBackgroundColour(const wxColour& colour)
{
    const bool result = wxPanel::SetBackgroundColour(colour);
    if (m_popupButton)
        m_popupButton->SetForegroundColour(colour);
    return result;
}

void gxFilterComboCtrl::OnTimer(wxTimerEvent&)
{
    // The timer runs continuously once started; stopping it here leaves one tick for a burst of
    // changes.
    m_timer.Stop();
    // Keys that change no text, such as the cursor keys, start the timer too; their tick ends here
    // without a refilter.
    if (m_text->GetValue() == m_lastText)
        return;
    m_lastText = GetProcessedFilterString(m_text->GetValue());
    // After an acceptance the whole text counts as typed. Otherwise the caret marks the end,
    // because UpdateTextCtrl leaves it between the two parts: with "lamp" shown and the caret
    // after "la", completion works on "la". This must precede the event, whose receiver reads the
    // new m_typedLength.
    CompleteOrMeasure(m_accept ? static_cast<long>(m_lastText.length())
                               : m_text->GetInsertionPoint());
    Send(m_owner, gxEVT_FILTER_CHANGED, GetId(), this);
    // The owner may hide and show itself while it refilters, as gxFilterList does, which can take
    // the focus from the entry.
    m_text->SetFocus();
}

void gxFilterComboCtrl::OnFilterChange(wxCommandEvent&)
{
    FilterChanged();
}

void gxFilterComboCtrl::FilterChanged()
{
    // The entry is multi-line: Return puts a line break at the caret, and one at the end
    // makes the text a saved filter. The break is taken out once the entry has finished the
    // insertion that told of it: rewriting the text inside that notice leaves GTK with a
    // stale position into the text and crashes it.
    const wxString text = m_text->GetValue();
    if (!text.empty() && (text.Last() == '\n' || text.Last() == '\r'))
        CallAfter(&gxFilterComboCtrl::SaveEndingLine);
    // Starting a running timer begins its period again, so the tick comes one period after the
    // last change, not after the first.
    m_timer.Start(m_timerPeriod, wxTIMER_CONTINUOUS);
}

void gxFilterComboCtrl::SaveEndingLine()
{
    for (const wxUniChar ending : {wxUniChar('\n'), wxUniChar('\r')})
    {
        // Read afresh in both rounds, since this runs later than the change that asked for it and
        // the first round may have shortened the text. "lamp\r\n" loses "\n" in the first round
        // and "\r" in the second.
        wxString text = m_text->GetValue();
        if (text.empty() || text.Last() != ending)
            continue;
        text.RemoveLast();
        m_text->ChangeValue(text);
        m_text->SetInsertionPointEnd();
        SaveFilter(GetTypedValue());
    }
}

void gxFilterComboCtrl::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN && event.AltDown())
    {
        // Has to be set before the event, as the parent refilters inside Send. Returning without
        // Skip keeps the line break out of the entry.
        m_selectAll = true;
        Send(GetParent(), gxEVT_FILTER_CHANGED, -1, m_text);
        return;
    }
    if (key == WXK_RETURN && event.ShiftDown())
    {
        const wxString before =
            m_text->GetValue().Left(static_cast<size_t>(std::max(0L, m_text->GetInsertionPoint())));
        Send(GetParent(), gxEVT_FILTER_STRING, -1, GetParent(), before);
        return;
    }
    if (m_suggestion.empty())
    {
        m_text->SetDefaultStyle(wxTextAttr(m_textColour));
        FilterChanged();
        event.Skip();
        return;
    }
    // Left, Up and Down are not skipped: DropSuggestion moves the caret itself, and ChooseOption
    // needs it to stay at the end of the typed part, where the next tick measures.
    switch (key)
    {
    case WXK_RIGHT:
        AcceptSuggestion();
        event.Skip();
        break;
    case WXK_LEFT:
        DropSuggestion();
        break;
    case WXK_UP:
        ChooseOption(1);
        break;
    case WXK_DOWN:
        ChooseOption(-1);
        break;
    default:
        event.Skip();
        break;
    }
}

void gxFilterComboCtrl::AcceptSuggestion()
{
    m_accept = true;
    m_text->SetInsertionPointEnd();
    // The completion becomes typed text: with "la" typed and "mp" shown the length goes from 2 to
    // 4, so the receiver of the event below filters by "lamp".
    m_typedLength = static_cast<long>(m_text->GetValue().length());
    m_text->SetStyle(0, m_typedLength, TypedStyle());
    m_suggestion.clear();
    Send(GetParent(), gxEVT_FILTER_CHANGED, -1, m_text);
    m_text->SetFocus();
}

void gxFilterComboCtrl::DropSuggestion()
{
    const long caret = std::max(0L, m_text->GetInsertionPoint());
    const wxString text = m_text->GetValue().Left(static_cast<size_t>(caret));
    m_text->ChangeValue(text);
    m_suggestion.clear();
    // Does the step to the left that the key would have done, as the key event isn't passed on;
    // the caret stops at 0.
    m_text->SetInsertionPoint(std::max(0L, static_cast<long>(text.length()) - 1));
    Send(GetParent(), gxEVT_FILTER_CHANGED, -1, m_text);
}

void gxFilterComboCtrl::ChooseOption(int step)
{
    if (m_optionCount == 0)
        return;
    // Wraps at both ends: with three options a step of -1 from 0 gives 2, and +1 from 2 gives 0.
    m_optionIndex += step;
    if (m_optionIndex >= m_optionCount)
        m_optionIndex = 0;
    else if (m_optionIndex < 0)
        m_optionIndex = m_optionCount - 1;
    // The tick does the exchange: the entry shows "lamp" while m_lastText is still "la", so it
    // completes "la" again, now with the new index.
    FilterChanged();
}

void gxFilterComboCtrl::OnButton(wxCommandEvent&)
{
    const wxPoint at = m_comboHost->GetPosition();
    const int width = GetSize().x;
    // The host is hidden and outside the sizer, so it gets the bar's width here, before the popup
    // opens and takes its width from it.
    m_comboHost->SetSize(at.x, at.y, width, 40);
    m_popup->SetColumnWidth(0, width - 25);
    m_comboHost->ShowPopup();
}

void gxFilterComboCtrl::OnRefresh(wxCommandEvent&)
{
    ReApplyFilter();
}

void gxFilterComboCtrl::OnComboChange(wxCommandEvent& event)
{
    // A click that hits no item sends an empty text, which must not wipe the current filter.
    if (!event.GetString().empty())
        SetValue(event.GetString());
}

void gxFilterComboCtrl::CompleteOrMeasure(long n)
{
    if (!m_autocomplete)
    {
        m_typedLength = m_text->GetInsertionPoint();
        return;
    }
    // An acceptance holds for one round; from here on the caret marks the end of the typed part
    // again.
    m_accept = false;
    AutoComplete(m_lastText.Left(static_cast<size_t>(std::max(0L, n))));
}

bool gxFilterComboCtrl::AutoComplete(const wxString& typed)
{
    m_text->SetDefaultStyle(wxTextAttr(m_textColour));
    if (typed.empty())
    {
        m_text->ChangeValue(wxString());
        m_suggestion.clear();
        return false;
    }
    const wxArrayString options = GetAutoCorrectOptions(typed);
    m_optionCount = static_cast<int>(options.size());
    // The index outlives a round so that a choice made with Up or Down holds; if fewer options are
    // left, it falls back to the first.
    if (m_optionIndex >= m_optionCount)
        m_optionIndex = 0;
    m_typedLength = static_cast<long>(typed.length());
    // Just the part beyond the typed length is taken from the option, so the user's spelling
    // stays: "LA" against "lamp" shows "LAmp".
    if (options.empty())
        m_suggestion.clear();
    else
        m_suggestion = options[static_cast<size_t>(m_optionIndex)].Mid(typed.length());
    UpdateTextCtrl(typed, m_suggestion, m_typedLength);
    return !options.empty();
}

wxArrayString gxFilterComboCtrl::GetAutoCorrectOptions(const wxString& typed) const
{
    // Both sides are lower-cased. Options keep the order of m_wordList, which Up and Down step
    // through; a word typed in full is still an option, with an empty completion.
    const wxString start = typed.Lower();
    wxArrayString options;
    for (const wxString& word : m_wordList)
        if (word.Lower().StartsWith(start))
            options.Add(word);
    return options;
}

void gxFilterComboCtrl::UpdateTextCtrl(const wxString& typed, const wxString& suggestion,
                                       long caret)
{
    const long typedEnd = static_cast<long>(typed.length());
    // Replacing the text loses caret and colours, so both are set after it.
    m_text->ChangeValue(typed + suggestion);
    m_text->SetInsertionPoint(caret);
    m_text->SetStyle(0, typedEnd, TypedStyle());
    if (!suggestion.empty())
        m_text->SetStyle(typedEnd, typedEnd + static_cast<long>(suggestion.length()),
                         wxTextAttr(kSuggestionText, kSuggestionBackground));
    // Without this the next typed character could take on the grey of the completion.
    m_text->SetDefaultStyle(wxTextAttr(m_textColour));
}

wxTextAttr gxFilterComboCtrl::TypedStyle() const
{
    // The entry's own background stands for none: a style without one would leave the white
    // of an earlier suggestion behind.
    return wxTextAttr(m_textColour, m_text->GetBackgroundColour());
}

void gxFilterComboCtrl::SaveFilter(const wxString& text)
{
    wxString filter = text;
    filter.Trim(true).Trim(false);
    if (filter.empty())
        return;
    // A known filter just moves to the front, which keeps both lists free of a second copy.
    if (m_recentFilters.Index(filter, true) != wxNOT_FOUND)
    {
        PopToFront(filter);
        return;
    }
    m_wordList.Add(filter);
    m_recentFilters.Insert(filter, 0);
    // The list grows by one at a time, so one removal is enough: 21 entries lose index 20. The
    // word list isn't cut, so a filter that drops out here still completes.
    if (m_recentFilters.size() > kMaxRecentFilters)
        m_recentFilters.RemoveAt(kMaxRecentFilters);
    BuildPopupList();
}

void gxFilterComboCtrl::BuildPopupList()
{
    m_popup->DeleteAllItems();
    for (size_t i = 0; i < m_recentFilters.size(); ++i)
        m_popup->InsertItem(static_cast<long>(i), m_recentFilters[i]);
}

void gxFilterComboCtrl::Send(wxWindow* receiver, wxEventType type, int id, wxObject* object,
                             const wxString& text)
{
    if (!receiver)
        return;
    wxCommandEvent event(type, id);
    event.SetEventObject(object);
    event.SetString(text);
    // The event can live on the stack because ProcessEvent has finished with it on return.
    receiver->GetEventHandler()->ProcessEvent(event);
}
