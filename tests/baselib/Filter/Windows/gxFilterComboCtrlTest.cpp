// The filter bar in a shown frame: the settle timer is driven by calling its tick, keys by
// handing key-down events to the entry's handler.
#include "../../Object/PoolTestObject.h"
#include "EventRecorder.h"
#include "TestSupport.h"

#include "CustomControls/gxButton.h"
#include "Filter/gxFilter.h"
#include "Filter/gxFilterComboCtrl.h"
#include "Filter/wxListViewComboPopup.h"
#include "Object/gxEvents.h"

#include <gtest/gtest.h>

#include <wx/combo.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using krTest::PoolTestObject;

// Anything but -1 would do. Notices from the tick, ReApplyFilter and the refresh button carry this
// id, while those from keys, SetValue and the popup carry -1, so the id tells the two groups
// apart.
const int kBarId = 4711;
// The colour of the suggested tail of a word. Typed text is black.
const wxColour kGrey(192, 192, 192);

// Names the expected event object in a table that is written before the bar exists. SenderObject
// turns it into the real window once MakeBar has run.
enum class Sender
{
    Bar,
    Entry,
    Parent
};

// Puts a bar on a panel that plays the owner and records the notices reaching it. The source pool
// holds two fixtures and one universe, so a filter on the description and a filter on the name
// give different results.
class FilterBarTest : public testing::Test
{
protected:
    // What the owner saw, at the moment it was told.
    struct Told
    {
        wxEventType type;
        int id;
        wxObject* object;
        wxString text;
        wxString filterString;
    };

    void SetUp() override
    {
        // The rows are named without the prefix that lookups and filters use: "Name" here is read
        // as "GenericName" below.
        Add({{"Name", "Dimmer 1"}, {"Description", "Fixture"}});
        Add({{"Name", "Fill light"}, {"Description", "Fixture"}});
        Add({{"Name", "Universe 1"}, {"Description", "Universe"}});
        m_frame = new wxFrame(nullptr, wxID_ANY, "filter bar", wxPoint(0, 0), wxSize(500, 200));
        m_owner = new wxPanel(m_frame);
        m_owner->SetSizer(new wxBoxSizer(wxVERTICAL));
        // Reads m_bar when a notice arrives, not when it is bound, so one binding serves every bar
        // a test makes. The filter string is taken inside the notice because it may change later.
        const auto record = [this](wxCommandEvent& event) {
            m_told.push_back({event.GetEventType(), event.GetId(), event.GetEventObject(),
                              event.GetString(), m_bar->GetFilterString()});
        };
        m_owner->Bind(gxEVT_FILTER_CHANGED, record);
        m_owner->Bind(gxEVT_FILTER_STRING, record);
    }

    void TearDown() override
    {
        for (auto& object : m_objects)
            object->RemoveAllReferences();
        m_frame->Destroy();
        krTest::PumpEvents();
    }

    void Add(PoolTestObject::Rows rows)
    {
        // The unique_ptr keeps an object at its address while the vector grows, so the raw
        // pointers in m_source stay valid.
        m_objects.push_back(std::make_unique<PoolTestObject>(rows));
        m_source.push_back(m_objects.back().get());
    }

    // A new bar in place of the last one.
    gxFilterComboCtrl* MakeBar(const wxString& predefined = wxString(), bool autocomplete = true,
                               bool withRefresh = true)
    {
        // Destroying a child window deletes it at once and takes it out of its sizer, so the new
        // bar gets the whole width.
        if (m_bar)
            m_bar->Destroy();
        m_bar = new gxFilterComboCtrl(m_owner, kBarId, &m_source, predefined, autocomplete,
                                      withRefresh);
        m_owner->GetSizer()->Add(m_bar, 0, wxEXPAND);
        m_frame->Show();
        m_owner->Layout();
        krTest::PumpEvents();
        // Notices sent while the bar was being set up are dropped, so a test counts only what it
        // causes itself.
        m_told.clear();
        return m_bar;
    }

    wxTextCtrl* Entry() const { return m_bar->GetTextCtrl(); }

    // As if the user had typed text into an empty entry.
    void Type(const wxString& text)
    {
        // SetValue on the entry sends a change event, which starts the settle timer. The caret
        // then goes to the end because, without completion, the bar takes only the text before it
        // as typed.
        Entry()->SetValue(text);
        Entry()->SetInsertionPointEnd();
    }

    void Tick()
    {
        // Never started: the event only needs a timer to refer to. Calling the handler directly
        // spares the tests the real delay.
        wxTimer timer;
        wxTimerEvent event(timer);
        m_bar->OnTimer(event);
    }

    // Types, waits for the quiet and presses Return at the end.
    void Save(const wxString& text)
    {
        Type(text);
        // The tick has to come before Return, since it takes the text over as the typed part and
        // that part is what gets saved.
        Tick();
        PressReturnAtTheEnd("\n");
    }

    // The line break goes in as the entry inserts a typed one; the bar takes it out again
    // once the insertion is over (taking it out inside the insertion's change notice made
    // GTK crash on a stale text position).
    void PressReturnAtTheEnd(const char* lineBreak)
    {
        Entry()->AppendText(lineBreak);
        krTest::PumpEvents();
    }

    // Whether the entry's handler consumed the key.
    bool Key(int code, bool alt = false, bool shift = false)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetAltDown(alt);
        event.SetShiftDown(shift);
        event.SetEventObject(Entry());
        event.SetId(Entry()->GetId());
        // Calling the handler directly bypasses the native text input, so a letter that is not
        // consumed leaves the text unchanged as well.
        return Entry()->GetEventHandler()->ProcessEvent(event);
    }

    wxObject* SenderObject(Sender sender) const
    {
        switch (sender)
        {
        case Sender::Bar:
            return m_bar;
        case Sender::Entry:
            return Entry();
        case Sender::Parent:
            return m_owner;
        }
        return nullptr;
    }

    static wxArrayString Names(const gxObjectWithPropertiesPool& list)
    {
        wxArrayString names;
        for (gxObjectWithProperties* object : list)
            names.Add(object->GetPropertyStringByName("GenericName"));
        return names;
    }

    wxArrayString PopupTexts() const
    {
        wxArrayString texts;
        const wxListViewComboPopup* popup = m_bar->GetPopup();
        for (int i = 0; i < popup->GetItemCount(); ++i)
            texts.Add(popup->GetItemText(i));
        return texts;
    }

    wxColour TextColourAt(long position) const
    {
        // Starts without colours, so a position whose style cannot be read does not match black,
        // white or grey by accident.
        wxTextAttr style;
        Entry()->GetStyle(position, style);
        return style.GetTextColour();
    }

    wxColour BackgroundAt(long position) const
    {
        wxTextAttr style;
        Entry()->GetStyle(position, style);
        return style.GetBackgroundColour();
    }

    std::vector<std::unique_ptr<PoolTestObject>> m_objects;
    // Raw pointers into m_objects. The bar is given the address of this pool, so the pool must
    // outlive the bar, as it does when TearDown destroys the frame.
    gxObjectWithPropertiesPool m_source;
    wxFrame* m_frame = nullptr;
    wxPanel* m_owner = nullptr;
    gxFilterComboCtrl* m_bar = nullptr;
    std::vector<Told> m_told;
};

// Hands a mouse event to the window as the GUI would.
void MouseOn(wxWindow* window, wxEventType type, wxPoint at)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    window->GetEventHandler()->ProcessEvent(event);
}

wxArrayString Texts(std::initializer_list<const char*> texts)
{
    wxArrayString result;
    for (const char* t : texts)
        result.Add(wxString::FromUTF8(t));
    return result;
}

TEST_F(FilterBarTest, LaysOutTheEntryAndItsButtons)
{
    MakeBar();
    EXPECT_EQ(m_bar->GetWindowStyleFlag() & (wxTAB_TRAVERSAL | wxNO_BORDER),
              long(wxTAB_TRAVERSAL | wxNO_BORDER));
    EXPECT_TRUE(Entry()->IsMultiLine());
    EXPECT_EQ(Entry()->GetId(), gxFilterComboCtrl::kTextId);
    EXPECT_EQ(Entry()->GetSize().y, 22);
    gxButton* popupButton = m_bar->GetPopupButton();
    gxButton* refresh = m_bar->GetRefreshButton();
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(popupButton->GetId(), gxFilterComboCtrl::kPopupButtonId);
    EXPECT_EQ(popupButton->GetPalette().Look(gxBUTTON_NORMAL).label, "v");
    EXPECT_EQ(popupButton->GetSize(), wxSize(28, 22));
    EXPECT_EQ(refresh->GetId(), gxFilterComboCtrl::kRefreshButtonId);
    EXPECT_EQ(refresh->GetPalette().Look(gxBUTTON_NORMAL).label, "Refresh");
    EXPECT_EQ(refresh->GetSize(), wxSize(60, 22));
    ASSERT_NE(refresh->GetToolTip(), nullptr);
    EXPECT_EQ(refresh->GetToolTip()->GetTip(), "Reapply the filter");
    // The entry takes the width the buttons leave, each button 3 pixels after its neighbour.
    EXPECT_EQ(popupButton->GetPosition().x, Entry()->GetRect().GetRight() + 1 + 3);
    // GetRight is the last inner pixel. A popup button at x 400 and 28 wide ends at 427, so the
    // refresh button starts at 431.
    EXPECT_EQ(refresh->GetPosition().x, popupButton->GetRect().GetRight() + 1 + 3);
    // The last button touches the right edge of the bar, with no margin.
    EXPECT_EQ(refresh->GetRect().GetRight() + 1, m_bar->GetClientSize().x);
    // The combo control only carries the drop-down list and stays hidden. The visible entry and
    // button belong to the bar itself.
    EXPECT_EQ(m_bar->GetPopup()->GetComboCtrl()->IsShown(), false);

    m_bar->SetBackgroundColour(wxColour(1, 2, 3));
    EXPECT_EQ(m_bar->GetBackgroundColour(), wxColour(1, 2, 3));
    // The bar hands its background colour on to the popup button as that button's foreground.
    EXPECT_EQ(popupButton->GetForegroundColour(), wxColour(1, 2, 3));

    // Without a refresh button the popup button moves to the right edge, so no gap is left for the
    // missing one.
    MakeBar(wxString(), true, false);
    EXPECT_EQ(m_bar->GetRefreshButton(), nullptr);
    EXPECT_EQ(m_bar->GetPopupButton()->GetRect().GetRight() + 1, m_bar->GetClientSize().x);
}

TEST_F(FilterBarTest, GivesTheEngineTheTypedPartJoinedWithThePredefinedFilter)
{
    struct Case
    {
        const char* predefined;
        const char* typed;
        const char* shown; // the entry after the quiet, with any grey completion
        const char* filter;
        std::initializer_list<const char*> names;
    };
    // The typed part comes first and the predefined filter follows after a comma. An object has to
    // meet both: "dim" with the description Fixture leaves Dimmer 1 alone. Blanks around the typed
    // text are cut from the filter but stay in the entry.
    const Case cases[] = {
        {"", "", "", "", {"Dimmer 1", "Fill light", "Universe 1"}},
        {"GenericDescription==Fixture",
         "",
         "",
         "GenericDescription==Fixture",
         {"Dimmer 1", "Fill light"}},
        {"GenericDescription==Fixture", "abc", "abc", "abc,GenericDescription==Fixture", {}},
        {"GenericDescription==Fixture",
         "dim",
         "dim",
         "dim,GenericDescription==Fixture",
         {"Dimmer 1"}},
        {"", "GenericName=1", "GenericName=1", "GenericName=1", {"Dimmer 1", "Universe 1"}},
        {"", "  GenericName=1  ", "  GenericName=1  ", "GenericName=1", {"Dimmer 1", "Universe 1"}},
        // The grey tail of the completion word "Fixture" is not part of the filter.
        {"", "fi", "fixture", "fi", {"Fill light"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        SCOPED_TRACE(c.predefined);
        MakeBar(c.predefined);
        // Does two things: bare words such as "dim" are now looked up in GenericName, and
        // "Fixture" itself becomes a word the entry can complete.
        m_bar->AddAlias("Fixture", "GenericName");
        Type(c.typed);
        Tick();
        EXPECT_EQ(Entry()->GetValue(), c.shown);
        EXPECT_EQ(m_bar->GetFilterString(), c.filter);
        EXPECT_EQ(Names(*m_bar->GetFilteredPool()), Texts(c.names));
        // Compares addresses: the bar's result list is the very pool that the engine holds for
        // this filter, not a copy.
        EXPECT_EQ(m_bar->GetResultList(), m_bar->GetFilter()->GetObjectPool(c.filter));

        gxObjectWithPropertiesPool list;
        // With a list passed in, the bar fills it and keeps pointing at it as the result list. It
        // must stay alive while the bar may use it, here until ObjectPasses has been asked.
        EXPECT_EQ(m_bar->GetFilteredPool(&list), &list);
        EXPECT_EQ(m_bar->GetResultList(), &list);
        EXPECT_EQ(Names(list), Texts(c.names));
        // One object at a time answers as the whole run did.
        for (auto& object : m_objects)
        {
            const bool listed = std::find(list.begin(), list.end(), object.get()) != list.end();
            EXPECT_EQ(m_bar->ObjectPasses(object.get()), listed);
        }
    }
    // A null object is answered with false.
    EXPECT_FALSE(m_bar->ObjectPasses(nullptr));
}

TEST_F(FilterBarTest, CompletesInGreyAndCyclesThroughTheOptions)
{
    MakeBar();
    // Both words match "a" whatever their case. The entry shows the typed letter followed by the
    // rest of the word, so "Apple" appears as "apple".
    m_bar->AddAlias("Apple", "GenericName");
    m_bar->AddAlias("avocado", "GenericDescription");
    EXPECT_EQ(m_bar->GetWordList(), Texts({"Apple", "avocado"}));

    Type("a");
    Tick();
    struct Step
    {
        int key; // 0: the tick after the key
        bool consumed;
        const char* shown;
        const char* suggestion;
    };
    const Step steps[] = {
        {0, false, "apple", "pple"},       // the option keeps its case
        {WXK_DOWN, true, "apple", "pple"}, // only moves the index...
        {0, false, "avocado", "vocado"},   // ...and the tick shows it: wrapped to the last
        {WXK_UP, true, "avocado", "vocado"},
        {0, false, "apple", "pple"}, // wrapped back to the first
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.shown);
        if (step.key)
        {
            EXPECT_EQ(Key(step.key), step.consumed);
            // The key restarts the settle timer. The entry still shows the old word until the
            // tick.
            EXPECT_TRUE(m_bar->IsTimerRunning());
        }
        else if (&step != &steps[0])
        {
            // The first step was already ticked before the loop, so only the later steps without a
            // key tick here.
            Tick();
        }
        EXPECT_EQ(Entry()->GetValue(), step.shown);
        EXPECT_EQ(m_bar->GetSuggestion(), step.suggestion);
        // The typed part stays one letter long however long the shown word is, and the caret stays
        // right after it.
        EXPECT_EQ(m_bar->GetTypedLength(), 1);
        EXPECT_EQ(m_bar->GetTypedValue(), "a");
        EXPECT_EQ(Entry()->GetInsertionPoint(), 1);
        EXPECT_EQ(TextColourAt(0), *wxBLACK);
        EXPECT_EQ(TextColourAt(1), kGrey);
        EXPECT_EQ(BackgroundAt(1), *wxWHITE);
        // The last character is grey too, for example position 6 of "avocado", so the colour
        // covers the whole tail.
        EXPECT_EQ(TextColourAt(long(wxStrlen(step.shown)) - 1), kGrey);
    }
    // One tick before the loop and two inside it. The two arrow keys announced nothing by
    // themselves.
    EXPECT_EQ(m_told.size(), 3u); // one per tick

    // With a third option, Up walks forwards through the word list and Down backwards.
    m_bar->AddAlias("apricot", "GenericID");
    struct Move
    {
        int key;
        const char* shown;
    };
    // The words stand as Apple, avocado, apricot and the entry shows the first. Three steps in
    // either direction come back to where they started.
    const Move moves[] = {{WXK_UP, "avocado"},   {WXK_UP, "apricot"},   {WXK_UP, "apple"},
                          {WXK_DOWN, "apricot"}, {WXK_DOWN, "avocado"}, {WXK_DOWN, "apple"}};
    for (const Move& move : moves)
    {
        EXPECT_TRUE(Key(move.key));
        Tick();
        EXPECT_EQ(Entry()->GetValue(), move.shown);
    }

    // Right takes the shown word as typed and tells the parent at once.
    m_told.clear();
    // The suggestion is accepted although the key is reported as not consumed, so the native entry
    // can still act on it.
    EXPECT_FALSE(Key(WXK_RIGHT));
    EXPECT_EQ(Entry()->GetValue(), "apple");
    // The typed part grows from 1 to 5 characters, which leaves nothing to suggest and turns the
    // whole word black.
    EXPECT_EQ(m_bar->GetTypedLength(), 5);
    EXPECT_EQ(m_bar->GetSuggestion(), "");
    EXPECT_EQ(Entry()->GetInsertionPoint(), 5);
    EXPECT_EQ(TextColourAt(3), *wxBLACK);
    ASSERT_EQ(m_told.size(), 1u);
    EXPECT_EQ(m_told[0].filterString, "apple");
    EXPECT_EQ(m_bar->GetFilterString(), "apple");
}

TEST_F(FilterBarTest, WithoutCompletionTheCaretMarksTheTypedPart)
{
    MakeBar(wxString(), false);
    m_bar->AddAlias("Fixture", "GenericName");
    // The marker is set as well, to show that switching completion off also switches off the
    // cutting at the marker.
    m_bar->SetProcessString("UID: ", 13);
    Type("fi");
    Tick();
    EXPECT_EQ(Entry()->GetValue(), "fi"); // neither completed...
    EXPECT_EQ(m_bar->GetSuggestion(), "");
    EXPECT_EQ(m_bar->GetTypedLength(), 2);

    Type("UID: 02B0:12345678 X");
    Tick();
    EXPECT_EQ(Entry()->GetValue(), "UID: 02B0:12345678 X"); // ...nor rewritten
    ASSERT_EQ(m_told.size(), 2u);

    Type("GenericName=dimmer");
    // "GenericName=" is 12 characters long, so a caret at 13 leaves one letter of the value in the
    // filter: "GenericName=d".
    Entry()->SetInsertionPoint(13);
    Tick();
    EXPECT_EQ(m_bar->GetTypedLength(), 13);
    EXPECT_EQ(m_bar->GetFilterString(), "GenericName=d");
    Entry()->SetInsertionPoint(12);
    // Reads the caret again without waiting for a tick: at 12 the filter ends after the equals
    // sign.
    m_bar->ReApplyFilter();
    EXPECT_EQ(m_bar->GetFilterString(), "GenericName=");
    // Three ticks and one ReApplyFilter, each announced once.
    ASSERT_EQ(m_told.size(), 4u);
    EXPECT_EQ(m_told[3].id, kBarId);
    EXPECT_EQ(m_told[3].object, m_bar);
    EXPECT_EQ(m_told[3].filterString, "GenericName=");
}

TEST_F(FilterBarTest, HandlesEachKeyAsItsRowSays)
{
    struct Case
    {
        const char* name;
        int key;
        bool alt;
        bool shift;
        bool suggestionShown;
        bool consumed;
        const char* textAfter;
        long caretAfter;
        bool timerRunning;
        wxEventType told; // 0: nothing
        Sender sender;
        const char* toldText;
    };
    const wxEventType changed = gxEVT_FILTER_CHANGED;
    const wxEventType string = gxEVT_FILTER_STRING;
    // The entry shows "apple" with the caret at 1 when a suggestion is wanted, or "b" when nothing
    // completes it. With a suggestion, Right and Left end it in opposite ways: Right keeps the
    // word, Left goes back to the typed letter. Without one, the arrow keys pass through and only
    // restart the timer, as a letter does.
    const Case cases[] = {
        {"alt return", WXK_RETURN, true, false, true, true, "apple", 1, false, changed,
         Sender::Entry, ""},
        {"shift return", WXK_RETURN, false, true, true, true, "apple", 1, false, string,
         Sender::Parent, "a"},
        {"right accepts", WXK_RIGHT, false, false, true, false, "apple", 5, false, changed,
         Sender::Entry, ""},
        {"left drops", WXK_LEFT, false, false, true, true, "a", 0, false, changed, Sender::Entry,
         ""},
        {"up", WXK_UP, false, false, true, true, "apple", 1, true, 0, Sender::Bar, ""},
        {"down", WXK_DOWN, false, false, true, true, "apple", 1, true, 0, Sender::Bar, ""},
        {"letter before the grey tail", 'x', false, false, true, false, "apple", 1, false, 0,
         Sender::Bar, ""},
        {"letter", 'x', false, false, false, false, "b", 1, true, 0, Sender::Bar, ""},
        {"right without a suggestion", WXK_RIGHT, false, false, false, false, "b", 1, true, 0,
         Sender::Bar, ""},
        {"left without a suggestion", WXK_LEFT, false, false, false, false, "b", 1, true, 0,
         Sender::Bar, ""},
        {"up without a suggestion", WXK_UP, false, false, false, false, "b", 1, true, 0,
         Sender::Bar, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new bar for each row, so the timer, caret and suggestion left by one key cannot affect
        // the next.
        MakeBar();
        m_bar->AddAlias("Apple", "GenericName");
        Type(c.suggestionShown ? "a" : "b");
        Tick();
        // The row only means something if the suggestion is there, or missing, as it asks, so a
        // mismatch ends the test.
        ASSERT_EQ(m_bar->GetSuggestion().empty(), !c.suggestionShown);
        m_told.clear();

        EXPECT_EQ(Key(c.key, c.alt, c.shift), c.consumed);
        EXPECT_EQ(Entry()->GetValue(), c.textAfter);
        EXPECT_EQ(Entry()->GetInsertionPoint(), c.caretAfter);
        EXPECT_EQ(m_bar->IsTimerRunning(), c.timerRunning);
        // For rows that announce nothing, the sender and text columns are only fillers and are not
        // compared.
        if (!c.told)
        {
            EXPECT_TRUE(m_told.empty());
            continue;
        }
        ASSERT_EQ(m_told.size(), 1u);
        EXPECT_EQ(m_told[0].type, c.told);
        // Notices caused by a key carry -1, not the id of the bar. A handler bound to the bar's id
        // would miss them.
        EXPECT_EQ(m_told[0].id, -1);
        EXPECT_EQ(m_told[0].object, SenderObject(c.sender));
        EXPECT_EQ(m_told[0].text, c.toldText);
    }
}

TEST_F(FilterBarTest, ShiftReturnPassesOnTheTextBeforeTheCaret)
{
    MakeBar();
    Type("GenericName=dim");
    Tick();
    // The caret stands after "Generic", so only these 7 characters are passed on. The entry keeps
    // its full text.
    Entry()->SetInsertionPoint(7);
    m_told.clear();
    EXPECT_TRUE(Key(WXK_RETURN, false, true));
    ASSERT_EQ(m_told.size(), 1u);
    EXPECT_EQ(m_told[0].type, gxEVT_FILTER_STRING);
    EXPECT_EQ(m_told[0].id, -1);
    EXPECT_EQ(m_told[0].object, m_owner);
    EXPECT_EQ(m_told[0].text, "Generic");
    EXPECT_EQ(Entry()->GetValue(), "GenericName=dim");
}

TEST_F(FilterBarTest, OptionReturnSelectsEveryPassingObjectOnce)
{
    // The entry stays empty, so the predefined filter alone decides and the two fixtures pass.
    MakeBar("GenericDescription==Fixture");
    krTest::EventRecorder observer;
    for (auto& object : m_objects)
        object->AddReference(&observer);

    // Alt with Return only leaves a request behind. The next call of GetFilteredPool carries it
    // out while it builds the list.
    EXPECT_TRUE(Key(WXK_RETURN, true));
    EXPECT_EQ(observer.Count(gxEVT_OBJECT_SELECTED), 0u); // not before the owner asks
    m_bar->GetFilteredPool();
    EXPECT_TRUE(m_objects[0]->IsSelected());
    EXPECT_TRUE(m_objects[1]->IsSelected());
    EXPECT_FALSE(m_objects[2]->IsSelected());
    ASSERT_EQ(observer.Count(gxEVT_OBJECT_SELECTED), 2u);
    EXPECT_EQ(observer.events[0].sender, m_objects[0].get());
    EXPECT_EQ(observer.events[1].sender, m_objects[1].get());

    // Deselected by hand, so that a request still pending would show by selecting them again.
    for (auto& object : m_objects)
        object->Select(false, false, 0);
    m_bar->GetFilteredPool();
    gxObjectWithPropertiesPool list;
    // Both ways of asking are tried, with the engine's list and with the caller's own, to show
    // that neither repeats the selection.
    m_bar->GetFilteredPool(&list);
    EXPECT_FALSE(m_objects[0]->IsSelected()); // once only
    EXPECT_EQ(observer.Count(gxEVT_OBJECT_SELECTED), 2u);

    EXPECT_TRUE(Key(WXK_RETURN, true));
    list.clear();
    m_bar->GetFilteredPool(&list);
    EXPECT_TRUE(m_objects[0]->IsSelected());
    EXPECT_TRUE(m_objects[1]->IsSelected());
    EXPECT_FALSE(m_objects[2]->IsSelected());
    // Two selections from the first request and two from the second, which this time is carried
    // out through the caller's own list.
    EXPECT_EQ(observer.Count(gxEVT_OBJECT_SELECTED), 4u);
}

TEST_F(FilterBarTest, AnnouncesOncePerQuietAndAtOnce)
{
    MakeBar();
    Type("G");
    // Every change restarts the wait, so the three texts lead to a single notice.
    Type("Ge");
    Type("GenericName=dim");
    EXPECT_TRUE(m_bar->IsTimerRunning());
    EXPECT_TRUE(m_told.empty()); // nothing while the user types

    Tick();
    EXPECT_FALSE(m_bar->IsTimerRunning());
    ASSERT_EQ(m_told.size(), 1u);
    EXPECT_EQ(m_told[0].type, gxEVT_FILTER_CHANGED);
    EXPECT_EQ(m_told[0].id, kBarId);
    EXPECT_EQ(m_told[0].object, m_bar);
    EXPECT_EQ(m_told[0].text, "");
    EXPECT_EQ(m_told[0].filterString, "GenericName=dim");
    // Focus arrives through the event loop, so the test pumps events until the entry has it.
    EXPECT_TRUE(krTest::PumpEventsUntil([this] { return wxWindow::FindFocus() == Entry(); }));

    Tick(); // the text has not changed since
    EXPECT_EQ(m_told.size(), 1u);

    m_told.clear();
    // Announces the new text at once and leaves the timer alone, unlike typing into the entry.
    m_bar->SetValue("GenericName=fill");
    EXPECT_FALSE(m_bar->IsTimerRunning()); // no change event, so no tick follows
    EXPECT_EQ(m_bar->GetTypedValue(), "GenericName=fill");
    m_bar->ReApplyFilter();
    // A press of the refresh button acts as ReApplyFilter does, so its notice looks the same as
    // the one before it.
    wxCommandEvent refresh(wxEVT_BUTTON, gxFilterComboCtrl::kRefreshButtonId);
    refresh.SetEventObject(m_bar->GetRefreshButton());
    m_bar->GetRefreshButton()->GetEventHandler()->ProcessEvent(refresh);
    struct Expected
    {
        int id;
        const char* filter;
    };
    // In order: SetValue with the id -1, then ReApplyFilter and the refresh button with the id of
    // the bar. The last two announce even though the text has not changed.
    const Expected expected[] = {
        {-1, "GenericName=fill"}, {kBarId, "GenericName=fill"}, {kBarId, "GenericName=fill"}};
    ASSERT_EQ(m_told.size(), 3u);
    for (size_t i = 0; i < m_told.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_told[i].type, gxEVT_FILTER_CHANGED);
        EXPECT_EQ(m_told[i].id, expected[i].id);
        EXPECT_EQ(m_told[i].object, m_bar);
        EXPECT_EQ(m_told[i].filterString, expected[i].filter);
    }
}

TEST_F(FilterBarTest, RemembersTheLastTwentyFilters)
{
    MakeBar();
    // One save more than the list holds, so f01 has to fall out. Two digits keep the names the
    // same length, so none is the beginning of another.
    for (int i = 1; i <= 21; ++i)
        Save(wxString::Format("f%02d", i));
    // A reference, so the checks after later saves see the current list without asking again.
    const wxArrayString& recent = m_bar->GetRecentFilters();
    ASSERT_EQ(recent.size(), gxFilterComboCtrl::kMaxRecentFilters);
    EXPECT_EQ(recent.front(), "f21");
    EXPECT_EQ(recent.back(), "f02"); // the 21st pushed the oldest out
    EXPECT_EQ(PopupTexts(), recent);
    // The completion words are not limited with the recent filters: f01 has left the list but can
    // still be completed.
    EXPECT_EQ(m_bar->GetWordList().size(), 21u);
    EXPECT_EQ(Entry()->GetValue(), "f21"); // the line break is taken out again
    EXPECT_EQ(Entry()->GetInsertionPoint(), 3);

    // Saving a filter already in the list moves it to the front: f21 becomes second and the count
    // stays at 20.
    Save("f05");
    EXPECT_EQ(recent.size(), 20u);
    EXPECT_EQ(recent.front(), "f05");
    EXPECT_EQ(recent.Index("f05"), 0);
    EXPECT_EQ(recent[1], "f21");
    EXPECT_EQ(PopupTexts(), recent);
    EXPECT_EQ(m_bar->GetWordList().size(), 21u); // moving leaves the words alone

    struct Case
    {
        const char* typed;
        const char* front; // after the save
    };
    // The count stays at 20 in both rows: blanks add nothing, and "dim" pushes the oldest filter
    // out.
    const Case cases[] = {
        {"   ", "f05"},   // blanks are not saved
        {" dim ", "dim"}, // trimmed
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        Save(c.typed);
        EXPECT_EQ(recent.front(), c.front);
        EXPECT_EQ(recent.size(), 20u);
    }

    // Only the typed part is saved, never the grey completion after it.
    m_bar->AddAlias("Apple", "GenericName");
    Type("a");
    Tick();
    // Makes sure the grey tail is there when Return is pressed, since otherwise saving "a" would
    // prove nothing.
    ASSERT_EQ(m_bar->GetSuggestion(), "pple");
    PressReturnAtTheEnd("\n");
    EXPECT_EQ(recent.front(), "a");
    EXPECT_EQ(Entry()->GetValue(), "apple");

    // A carriage return at the end saves as a line feed does.
    Type("cr");
    Tick();
    PressReturnAtTheEnd("\r");
    EXPECT_EQ(recent.front(), "cr");
    EXPECT_EQ(Entry()->GetValue(), "cr");
}

TEST_F(FilterBarTest, KeepsOnlyThePartAfterTheMarker)
{
    struct Case
    {
        const char* marker;
        int length;
        const char* typed;
        const char* kept;
    };
    // The number is the most characters kept after the marker: "02B0:12345678" is exactly 13 long,
    // so in the second row the trailing "90" is cut. With -1 the part ends at the next blank or at
    // the end of the text. A text without the marker, or an empty marker, leaves everything as
    // typed.
    const Case cases[] = {
        {"UID: ", 13, "Label UID: 02B0:12345678 X", "02B0:12345678"},
        {"UID: ", 13, "UID: 02B0:1234567890", "02B0:12345678"},
        {"UID: ", 13, "UID: 02B0:12", "02B0:12"},
        {"UID: ", -1, "Label UID: 02B0:12 X Y", "02B0:12"},
        {"UID: ", -1, "UID: 02B0:12", "02B0:12"},
        {"UID: ", 13, "Label 02B0:12345678", "Label 02B0:12345678"},
        {"", 13, "Label UID: 02B0:12345678 X", "Label UID: 02B0:12345678 X"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        MakeBar();
        m_bar->SetProcessString(c.marker, c.length);
        EXPECT_EQ(m_bar->GetProcessedFilterString(c.typed), c.kept);
        // The same result is now reached through the entry: the tick writes the kept part back,
        // and the filter is taken from that.
        Type(c.typed);
        Tick();
        EXPECT_EQ(Entry()->GetValue(), c.kept);
        EXPECT_EQ(m_bar->GetFilterString(), c.kept);
        // Rewriting the entry must not be announced as a second change.
        ASSERT_EQ(m_told.size(), 1u);
    }
}

TEST_F(FilterBarTest, TakesAFilterClickedInThePopup)
{
    MakeBar();
    Save("first");
    Save("second");
    m_bar->SetValue(wxString());
    // The entry's own tick for the cleared text comes first; on a busy machine it used to
    // arrive while the list was open and was counted as a second notice of the click.
    ASSERT_TRUE(krTest::PumpEventsUntil([&] { return !m_bar->IsTimerRunning(); }, 5000));
    m_told.clear();
    wxListViewComboPopup* popup = m_bar->GetPopup();
    ASSERT_EQ(PopupTexts(), Texts({"second", "first"}));

    // The button drops the list from the hidden host, as wide as the bar.
    wxCommandEvent press(wxEVT_BUTTON, gxFilterComboCtrl::kPopupButtonId);
    press.SetEventObject(m_bar->GetPopupButton());
    m_bar->GetPopupButton()->GetEventHandler()->ProcessEvent(press);
    wxComboCtrl* host = popup->GetComboCtrl();
    ASSERT_TRUE(host->IsPopupShown());
    EXPECT_FALSE(host->IsShown());
    // The host takes the width of the bar although it is hidden, because the list it drops is
    // placed and sized from it.
    EXPECT_EQ(host->GetSize(), wxSize(m_bar->GetSize().x, 40));
    EXPECT_EQ(popup->GetColumnWidth(0), m_bar->GetSize().x - 25);
    krTest::PumpEvents();

    // The item under the pointer follows it; a click takes that item.
    wxRect second;
    // Row 1 holds "first", since the filter saved last stands on top.
    ASSERT_TRUE(popup->GetItemRect(1, second));
    // Tries the top and bottom pixel rows of the item, so its whole height counts as the item. The
    // count of 1 shows that the earlier selection was dropped.
    for (int y : {second.GetTop(), second.GetBottom()})
    {
        MouseOn(popup, wxEVT_MOTION, wxPoint(5, y));
        EXPECT_EQ(popup->GetFirstSelected(), 1);
        EXPECT_EQ(popup->GetSelectedItemCount(), 1);
    }
    // The button going down is enough to take the item. No release is needed.
    MouseOn(popup, wxEVT_LEFT_DOWN, wxPoint(5, second.GetTop()));

    EXPECT_FALSE(host->IsPopupShown());
    EXPECT_EQ(Entry()->GetValue(), "first");
    EXPECT_EQ(m_bar->GetTypedValue(), "first");
    // A filter chosen in the popup moves to the front just as a saved one does, in the recent list
    // and in the popup.
    EXPECT_EQ(m_bar->GetRecentFilters(), Texts({"first", "second"}));
    EXPECT_EQ(PopupTexts(), Texts({"first", "second"}));
    ASSERT_EQ(m_told.size(), 1u);
    EXPECT_EQ(m_told[0].id, -1);
    EXPECT_EQ(m_told[0].object, m_bar);
    EXPECT_EQ(m_told[0].filterString, "first");
    krTest::PumpEvents();

    // An empty choice changes nothing.
    wxCommandEvent empty(wxEVT_COMBOBOX, -1);
    m_bar->GetEventHandler()->ProcessEvent(empty);
    EXPECT_EQ(m_told.size(), 1u);
    EXPECT_EQ(Entry()->GetValue(), "first");

    popup->SetStringValue("second");
    EXPECT_EQ(popup->GetCurrentItem(), 1);
    EXPECT_EQ(popup->GetStringValue(), "second");
    // A text that is not in the list leaves the current item as it was.
    popup->SetStringValue("none");
    EXPECT_EQ(popup->GetStringValue(), "second");
}

TEST_F(FilterBarTest, RemovingAnAliasKeepsItsWord)
{
    MakeBar();
    // The first alias leads bare words to GenericName. The second adds a word to complete but does
    // not become another route to the property.
    m_bar->AddAlias("Name", "GenericName");
    m_bar->AddAlias("Label", "GenericName"); // the engine keeps the first alias of a property
    EXPECT_EQ(m_bar->GetWordList(), Texts({"Name", "Label"}));
    m_bar->SetValue("dim");
    EXPECT_EQ(Names(*m_bar->GetFilteredPool()), Texts({"Dimmer 1"}));

    // Only "Name" was known to the engine, so removing it leaves the property without an alias,
    // even though "Label" was added for it too.
    m_bar->RemoveAlias("Name", "GenericName");
    EXPECT_EQ(m_bar->GetWordList(), Texts({"Name", "Label"}));
    EXPECT_EQ(Names(*m_bar->GetFilteredPool()), Texts({})); // no alias: bare words find nothing
    // The word of the removed alias is still offered: "na" is completed with "me".
    Type("na");
    Tick();
    EXPECT_EQ(Entry()->GetValue(), "name");
    EXPECT_EQ(m_bar->GetSuggestion(), "me");
}
} // namespace
