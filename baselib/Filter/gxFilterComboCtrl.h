#pragma once

#include "Object/gxObjectWithProperties.h"

#include <wx/arrstr.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <memory>

class gxButton;
class gxFilter;
class wxComboCtrl;
class wxListViewComboPopup;
class wxTextAttr;
class wxTextCtrl;

// The one-line filter entry above every filtered view. What the user types becomes the filter
// string of a gxFilter over the source list: the typed part (never the grey completion shown
// after it), joined by "," with the owner's predefined filter. Words complete from the alias
// words and the remembered filters while the user types; the last 20 filters are kept in a
// drop-down list. 200 ms after the last change the bar tells its owner (gxEVT_FILTER_CHANGED),
// which then asks for the objects that pass (GetFilteredPool). Shift+Return asks the parent for
// a new view filtered by the text before the caret (gxEVT_FILTER_STRING).
//
// Every event is delivered synchronously: the owner has refiltered before the sending call
// returns. User-interface thread only.
class gxFilterComboCtrl : public wxPanel
{
public:
    static constexpr int kTextId = 6000;
    static constexpr int kPopupButtonId = 6001;
    static constexpr int kRefreshButtonId = 6002;
    static constexpr int kTimerId = 6004;
    static constexpr int kTimerPeriod = 200;
    static constexpr size_t kMaxRecentFilters = 20;

    gxFilterComboCtrl(wxWindow* parent, wxWindowID id, gxObjectWithPropertiesPool* source,
                      const wxString& predefinedFilter, bool autocomplete, bool withRefreshButton);
    ~gxFilterComboCtrl() override;

    // The objects that pass: the engine's own result list, valid until it filters again.
    gxObjectWithPropertiesPool* GetFilteredPool();
    // The same, appended to list; returns list.
    gxObjectWithPropertiesPool* GetFilteredPool(gxObjectWithPropertiesPool* list);
    // Whether one object passes the filter that GetFilteredPool applies, without a run over
    // the source.
    bool ObjectPasses(gxObjectWithProperties* object);
    // The filter string the engine gets.
    wxString GetFilterString() const;

    // The entry's text without the shown completion.
    wxString GetTypedValue() const;
    // Puts the text into the entry as fully typed and announces the change.
    void SetValue(const wxString& text);
    void ReApplyFilter();

    void AddAlias(const wxString& alias, const wxString& propertyName);
    // Removes the alias from the engine; the word stays among the completion words.
    void RemoveAlias(const wxString& alias, const wxString& propertyName);
    void PopToFront(const wxString& text);
    // Text after marker, cut to length characters (-1: up to the first blank), is what the
    // bar filters by; an empty marker turns this off.
    void SetProcessString(const wxString& marker, int length);
    virtual wxString GetProcessedFilterString(const wxString& text);

    const wxString& GetPreDefinedFilter() const { return m_predefinedFilter; }
    void SetPreDefinedFilter(const wxString& filter) { m_predefinedFilter = filter; }
    // Most recent first.
    const wxArrayString& GetRecentFilters() const { return m_recentFilters; }
    const wxArrayString& GetWordList() const { return m_wordList; }
    // Replaces the list the engine reads; null leaves it without a source.
    void SetSource(gxObjectWithPropertiesPool* source);
    gxFilter* GetFilter() const { return m_filter.get(); }
    gxObjectWithPropertiesPool* GetResultList() const { return m_resultList; }

    wxTextCtrl* GetTextCtrl() const { return m_text; }
    gxButton* GetPopupButton() const { return m_popupButton; }
    // Null when the bar was made without one.
    gxButton* GetRefreshButton() const { return m_refreshButton; }
    wxListViewComboPopup* GetPopup() const { return m_popup; }
    const wxString& GetSuggestion() const { return m_suggestion; }
    long GetTypedLength() const { return m_typedLength; }
    void SetTextColour(const wxColour& colour) { m_textColour = colour; }

    bool SetBackgroundColour(const wxColour& colour) override;

    // The settle timer's tick; tests drive it directly.
    void OnTimer(wxTimerEvent& event);
    bool IsTimerRunning() const { return m_timer.IsRunning(); }

private:
    void CreateControls(bool withRefreshButton);
    void OnFilterChange(wxCommandEvent& event);
    void FilterChanged();
    // Takes a line break (then a carriage return) off the end of the text and saves what is
    // left within the typed length.
    void SaveEndingLine();
    void OnKeyDown(wxKeyEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnComboChange(wxCommandEvent& event);
    // Completes on the first n characters of the last text (autocomplete on), or takes the
    // caret as the typed length.
    void CompleteOrMeasure(long n);
    bool AutoComplete(const wxString& typed);
    wxArrayString GetAutoCorrectOptions(const wxString& typed) const;
    void UpdateTextCtrl(const wxString& typed, const wxString& suggestion, long caret);
    // The typed part's look: the text colour on the entry's own background.
    wxTextAttr TypedStyle() const;
    // Selects every object of the result list once after Option+Return.
    void SelectResultIfAsked();
    void SaveFilter(const wxString& text);
    void BuildPopupList();
    // Sends a command event through the handler of window, at once.
    void Send(wxWindow* receiver, wxEventType type, int id, wxObject* object,
              const wxString& text = wxString());
    void AcceptSuggestion();
    void DropSuggestion();
    void ChooseOption(int step);

    wxString m_processMarker;
    int m_processLength = 0;
    wxTimer m_timer;
    wxString m_lastText;
    int m_timerPeriod = kTimerPeriod;
    wxListViewComboPopup* m_popup = nullptr;
    wxComboCtrl* m_comboHost = nullptr;
    wxTextCtrl* m_text = nullptr;
    gxButton* m_popupButton = nullptr;
    gxButton* m_refreshButton = nullptr;
    wxWindow* m_owner = nullptr;
    wxString m_predefinedFilter;
    std::unique_ptr<gxFilter> m_filter;
    gxObjectWithPropertiesPool* m_resultList = nullptr;
    bool m_autocomplete = false;
    wxArrayString m_recentFilters;
    wxArrayString m_wordList;
    long m_typedLength = 0;
    wxString m_suggestion;
    bool m_accept = false;
    int m_optionIndex = 0;
    int m_optionCount = 0;
    bool m_selectAll = false;
    wxColour m_textColour = *wxBLACK;

    wxDECLARE_EVENT_TABLE();
};
