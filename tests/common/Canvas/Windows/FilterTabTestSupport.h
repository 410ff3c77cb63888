/*
 * Puts a shown frame with a panel on the display, builds filter tabs inside that panel and gathers
 * what arrives there as gxEVT_FILTER_STRING. The handler bound in SetUp pushes one record and one
 * text for an event, so the same index in both vectors belongs to the same event. MakeTab needs
 * SetUp to have run, as it uses the panel and its size.
 */
#pragma once

#include "../../KorvidObjects/UniverseTestSupport.h"
#include "TestSupport.h"

#include "Filter/gxFilterComboCtrl.h"
#include "Object/gxEvents.h"
#include "Object/gxObjectWithReference.h"
#include "TabPanel/krTabInfo.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace filterTabTest
{
inline bool Observes(const gxObjectWithReference& object, const wxEvtHandler* observer)
{
    // Bound once, so that begin and end come from the same list.
    const gxEventHandlerList& observers = object.GetReferences();
    return std::find(observers.begin(), observers.end(), observer) != observers.end();
}

// A tab in a panel standing for its tab panel, which keeps the records the tab hands up with a
// filter term, over the show's pool (g_Pool).
template <class Tab>
class FilterTabTest : public krTest::UniverseShow
{
protected:
    void SetUp() override
    {
        UniverseShow::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "Tab", wxPoint(40, 40), wxSize(600, 400));
        tabs = new wxPanel(frame);
        tabs->Bind(gxEVT_FILTER_STRING, [this](wxCommandEvent& event) {
            handedUp.emplace_back(static_cast<krTabInfo*>(event.GetClientData()));
            // The unique_ptr owns the record now, so the event must not hand it out again.
            event.SetClientData(nullptr);
            terms.push_back(event.GetString());
        });
        frame->Show();
        krTest::PumpEvents();
    }

    void TearDown() override
    {
        // Destroys the panel and its tabs too, before the show whose pool the tabs were given.
        delete frame;
        UniverseShow::TearDown();
    }

    Tab* MakeTab(const wxString& name, const wxString& filter)
    {
        auto* tab = new Tab(tabs, -1, &pool, name, filter);
        tab->SetSize(tabs->GetClientSize());
        return tab;
    }

    // The term typed into the bar's entry and Shift+Return pressed there.
    static void AskForNewView(gxFilterComboCtrl& bar, const wxString& term)
    {
        wxTextCtrl* entry = bar.GetTextCtrl();
        // ChangeValue sends no text event, so the key press alone triggers the handling.
        entry->ChangeValue(term);
        entry->SetInsertionPointEnd();
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_RETURN;
        key.SetShiftDown(true);
        key.SetEventObject(entry);
        key.SetId(entry->GetId());
        entry->GetEventHandler()->ProcessEvent(key);
    }

    wxFrame* frame = nullptr;
    wxPanel* tabs = nullptr;
    std::vector<std::unique_ptr<krTabInfo>> handedUp;
    std::vector<wxString> terms;
};
} // namespace filterTabTest
