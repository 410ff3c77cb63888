// The new-tab wizard run for real: pages shown, controls set by their ids, Next and Back
// pressed, and judged by the page chain, the proposed names and the window it builds.
#include "../../baselib/Wizard/WizardTestSupport.h"
#include "../KorvidObjects/Fixtures/FixtureTestSupport.h"
#include "TestSupport.h"

#include "Canvas/NetworkItemCanvas.h"
#include "Canvas/krUniverseCanvas.h"
#include "Filter/gxFilterComboCtrl.h"
#include "KorvidObjects/NetworkItems/krZYRNode8q.h"
#include "KorvidObjects/krNetworkItem.h"
#include "List/krFilterList.h"
#include "TabPanel/krTabInfo.h"
#include "Webview/krWebview.h"
#include "Wizards/krNewTabWizard.h"

#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <vector>

using namespace krTest;
using namespace wizardTest;

namespace
{
// The cast is unchecked, so it holds only while the wizard's pages are gxWizardPage objects.
// Callers use the result at once without a null test, so a page must be showing when they ask.
gxWizardPage* Current(gxWizard& wizard)
{
    return static_cast<gxWizardPage*>(wizard.GetCurrentPage());
}

// SetSelection on a wxRadioBox sends no event, so the command is sent by hand afterwards; without
// it the box would change but the wizard would not hear of the choice. A missing box fails the
// test but leaves only this helper, and the caller carries on.
void ChooseRadio(gxWizard& wizard, int index)
{
    auto* box = FindChild<wxRadioBox>(Current(wizard));
    ASSERT_NE(box, nullptr);
    box->SetSelection(index);
    SendCommand(box, wxEVT_RADIOBOX, index);
}

// Gives null both when the page has no control with the wizard's id and when that control is not a
// text field.
wxTextCtrl* Field(gxWizard& wizard)
{
    return dynamic_cast<wxTextCtrl*>(Current(wizard)->FindWindow(gxWIZARD_CONTROL_ID));
}

// ChangeValue replaces the whole text and, unlike SetValue, sends no wxEVT_TEXT. The event sent by
// hand is therefore the one change the page hears of.
void Type(gxWizard& wizard, const wxString& text)
{
    wxTextCtrl* field = Field(wizard);
    ASSERT_NE(field, nullptr);
    field->ChangeValue(text);
    SendCommand(field, wxEVT_TEXT);
}

// The ids of the pages from the current one to the end of the chain.
std::vector<int> Chain(gxWizard& wizard)
{
    std::vector<int> ids;
    // The links are followed without showing a page, so the result reflects the choices made so
    // far while the wizard stays where it is.
    for (auto* page = Current(wizard); page; page = static_cast<gxWizardPage*>(page->GetNext()))
        ids.push_back(page->GetPageId());
    return ids;
}

// The text of the chain's last page: the proposed tab name.
wxString ProposedName(gxWizard& wizard)
{
    // The last page is read while another page may be current, so a test can watch the proposal
    // change without walking to the name page.
    auto* page = Current(wizard);
    while (page->GetNext())
        page = static_cast<gxWizardPage*>(page->GetNext());
    auto* field = dynamic_cast<wxTextCtrl*>(page->FindWindow(gxWIZARD_CONTROL_ID));
    return field ? field->GetValue() : wxString("<no field>");
}

// Gives each test a shown frame to parent the wizard and the tab it builds, on top of the pool and
// universe of the base fixture. Tests go through Run, which covers the life of both wizard and
// tab; the lambdas only press, choose and compare.
class krNewTabWizardTest : public UniverseFixtureShow
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the tests and the wizard work on its objects. The
        // modal answers are static and outlive a test, so they are cleared on both sides of it.
        UniverseFixtureShow::SetUp();
        ModalAnswers::Clear();
        frame = new wxFrame(nullptr, wxID_ANY, "tabs", wxPoint(0, 0), wxSize(800, 600));
        frame->Show();
    }

    void TearDown() override
    {
        // Destroying a top-level window only queues it for deletion. Pumping the events here comes
        // before the base fixture is torn down.
        frame->Destroy();
        PumpEvents();
        ModalAnswers::Clear();
        UniverseFixtureShow::TearDown();
    }

    // Runs a wizard under the frame; drive walks it and may finish it; the built tab, if any,
    // is handed to check.
    void Run(const std::function<void(krTabPanelWizard&)>& drive,
             const std::function<void(wxWindow*)>& check = nullptr)
    {
        auto* wizard = new krTabPanelWizard(frame);
        RunDriven(wizard, [&] { drive(*wizard); });
        // The tab is asked for only after a finished run; a cancelled one hands null to check.
        wxWindow* tab = wizard->GetReturnCode() == wxID_OK ? wizard->GetTab() : nullptr;
        if (check)
            check(tab);
        // The tab goes before the wizard that built it, so check must not keep the pointer. An
        // ASSERT inside check leaves only that lambda, and this clean-up still runs.
        if (tab)
            tab->Destroy();
        DestroyWizard(wizard);
    }

    // Runs on the modal state instead of a page count, so it works from any page and for chains of
    // different length. Each page on the way has to accept Next, since only the end of the run
    // stops the loop.
    static void Finish(gxWizard& wizard)
    {
        while (wizard.IsModal())
            Press(&wizard, wxID_FORWARD);
    }

    static void Cancel(gxWizard& wizard) { Press(&wizard, wxID_CANCEL); }

    wxFrame* frame = nullptr;
};

TEST_F(krNewTabWizardTest, PageChainsAndProposedNamesFollowTheChoices)
{
    // Each case gives the index on the first page, the index on the second, and the resulting
    // chain and name. View with kind 1 is the one that passes 6005 in place of 6006, and its name
    // comes from the universe in the pool.
    const struct
    {
        int tabType;
        int kind;
        std::vector<int> chain;
        wxString name;
    } cases[] = {
        {0, 0, {6001, 6002, 6006, 6007}, "Fixtures"},
        {0, 9, {6001, 6002, 6006, 6007}, "Shitlist"},
        {0, 10, {6001, 6002, 6006, 6007}, "Controlled"},
        {0, 4, {6001, 6002, 6006, 6007}, "Layout"},
        {1, 0, {6001, 6003, 6006, 6007}, "Plan View"},
        {1, 1, {6001, 6003, 6005, 6007}, "View Universe 1"},
        {1, 2, {6001, 6003, 6006, 6007}, "Fixture View"},
        {2, 0, {6001, 6006, 6007}, "Web View"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.tabType << "/" << c.kind);
        Run([&](krTabPanelWizard& wizard) {
            // Each case starts from a new wizard that proposes "Fixtures", so a different name at
            // the end comes from the choices made here.
            EXPECT_EQ(ProposedName(wizard), "Fixtures");
            ChooseRadio(wizard, c.tabType);
            // The web page chain goes from 6001 straight to 6006, so there is no kind to choose.
            // The other types go forward for the kind and back again, so that Chain starts at
            // 6001.
            if (c.tabType != 2)
            {
                Press(&wizard, wxID_FORWARD);
                ChooseRadio(wizard, c.kind);
                Press(&wizard, wxID_BACKWARD);
            }
            EXPECT_EQ(Chain(wizard), c.chain);
            EXPECT_EQ(ProposedName(wizard), c.name);
            Cancel(wizard);
        });
    }
}

// The typed filter serves two purposes: as typed, with its spaces, it becomes the proposed name
// and the window's name, while the list's filter takes it trimmed and puts the condition of the
// kind behind it.
TEST_F(krNewTabWizardTest, DefaultFilterIsAddedToTheKindAndTrimmedOnlyForTheWindow)
{
    Run(
        [](krTabPanelWizard& wizard) {
            Press(&wizard, wxID_FORWARD); // List type: Fixture List
            Press(&wizard, wxID_FORWARD);
            Type(wizard, "  FixtureID>2 ");
            EXPECT_EQ(ProposedName(wizard), "  FixtureID>2 ");
            Finish(wizard);
        },
        [](wxWindow* tab) {
            auto* list = dynamic_cast<krFilterList*>(tab);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->GetName(), "  FixtureID>2 ");
            EXPECT_EQ(list->GetFilterBar()->GetPreDefinedFilter(),
                      "FixtureID>2, GenericDescription==Fixture");
        });
    // An empty default filter leaves the kind's condition alone, with no separator in front.
    EXPECT_EQ(krTabPanelWizard::PreDefinedFilter(0, ""), "GenericDescription==Fixture");
    // A filter of one space counts as empty after trimming. Kind 9 brings two conditions of its
    // own, joined by a comma.
    EXPECT_EQ(krTabPanelWizard::PreDefinedFilter(9, " "),
              "GenericDescription==Fixture, GenericNote!=");
}

TEST_F(krNewTabWizardTest, WebPageTabLoadsTheTrimmedUrl)
{
    Run(
        [](krTabPanelWizard& wizard) {
            ChooseRadio(wizard, krTabPanelWizard::kWebPage);
            Press(&wizard, wxID_FORWARD);
            // The loopback address keeps the load on this machine. The spaces around it show that
            // the name keeps the text as typed while the URL loses them.
            Type(wizard, " 127.0.0.1:9/ ");
            Finish(wizard);
        },
        [](wxWindow* tab) {
            auto* web = dynamic_cast<krWebview*>(tab);
            ASSERT_NE(web, nullptr);
            EXPECT_EQ(web->GetName(), " 127.0.0.1:9/ ");
            krTabInfo info;
            web->GetTabInfo(info);
            EXPECT_EQ(info.URL, "127.0.0.1:9/");
        });
}

TEST_F(krNewTabWizardTest, NetworkItemPageListsOnlyZyrDevicesAndCaptionsTheViewByTheEntry)
{
    // The plain network item goes into the pool first, so a page that listed every item would
    // count two and show the wrong one at index 0.
    auto* other = new krNetworkItem;
    other->SetIPAddress(0x7F000002);
    pool.PushBack(other, true, false);
    auto* node = new krZYRNode8q;
    node->SetIPAddress(0x7F000003);
    pool.PushBack(node, true, false);
    // Taken after the address is set, because the text contains it and is compared with both the
    // combo entry and the view's name.
    const wxString entry = node->GetNameAndIPAddress();
    Run(
        [&](krTabPanelWizard& wizard) {
            ChooseRadio(wizard, krTabPanelWizard::kView);
            Press(&wizard, wxID_FORWARD);
            ChooseRadio(wizard, krTabPanelWizard::kNetworkItemView);
            Press(&wizard, wxID_FORWARD);
            auto* combo = FindChild<wxComboBox>(Current(wizard));
            ASSERT_NE(combo, nullptr);
            EXPECT_EQ(combo->GetCount(), 1u);
            EXPECT_EQ(combo->GetString(0), entry);
            combo->SetSelection(0);
            SendCommand(combo, wxEVT_COMBOBOX, 0);
            Press(&wizard, wxID_FORWARD);
            // Typed only to show that it does not reach the view, whose name stays the chosen
            // entry.
            Type(wizard, "typed name");
            Finish(wizard);
        },
        [&](wxWindow* tab) {
            auto* view = dynamic_cast<krNetworkItemCanvas*>(tab);
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->GetName(), entry);
            EXPECT_EQ(view->GetShownObjects(), std::vector<krNetworkItem*>{node});
        });
}

// The page used to make the first listed device the choice as soon as it was built, so a first
// network item without a device view was not the proposal and finishing gave that device's view.
TEST_F(krNewTabWizardTest, FirstNetworkItemIsProposedEvenWithoutADeviceView)
{
    auto* other = new krNetworkItem;
    other->NameProperty().SetValue("Art-Net node");
    other->SetIPAddress(0x7F000002);
    pool.PushBack(other, true, false);
    auto* node = new krZYRNode8q;
    node->NameProperty().SetValue("Stage node");
    node->SetIPAddress(0x7F000003);
    pool.PushBack(node, true, false);
    const wxString proposed = other->GetNameAndIPAddress();
    Run(
        [&](krTabPanelWizard& wizard) {
            ChooseRadio(wizard, krTabPanelWizard::kView);
            Press(&wizard, wxID_FORWARD);
            ChooseRadio(wizard, krTabPanelWizard::kNetworkItemView);
            // Checked before the device page is shown: choosing the kind alone already settles the
            // entry.
            EXPECT_EQ(wizard.GetChosenEntry(), proposed);
            EXPECT_EQ(ProposedName(wizard), krTabPanelWizard::NameForEntry(proposed));
            Finish(wizard);
        },
        [&](wxWindow* tab) {
            auto* view = dynamic_cast<krNetworkItemCanvas*>(tab);
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->GetName(), proposed);
            // The view carries the item's name but shows no object, as this plain item has no
            // device view.
            EXPECT_TRUE(view->GetShownObjects().empty());
        });
}

// Without a universe the page used to clear the entry chosen before; the proposal and the
// view's look-up keep it.
TEST_F(krNewTabWizardTest, EmptyUniversePageKeepsTheEntryChosenBefore)
{
    // Empties the universe page's list. The member is cleared too, so no pointer to the removed
    // object stays behind.
    pool.Remove(universe, true, true, true);
    universe = nullptr;
    auto* node = new krZYRNode8q;
    node->SetIPAddress(0x7F000003);
    pool.PushBack(node, true, false);
    const struct
    {
        // Choosing the network item view first puts that item's entry into the wizard, and it
        // survives the switch to the universe view. Without that step there is no entry, and the
        // name is the bare prefix "View ".
        bool networkItemFirst;
        wxString name;
    } cases[] = {
        {false, "View "},
        {true, krTabPanelWizard::NameForEntry(node->GetNameAndIPAddress())},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.networkItemFirst);
        Run(
            [&](krTabPanelWizard& wizard) {
                ChooseRadio(wizard, krTabPanelWizard::kView);
                Press(&wizard, wxID_FORWARD);
                if (c.networkItemFirst)
                    ChooseRadio(wizard, krTabPanelWizard::kNetworkItemView);
                ChooseRadio(wizard, krTabPanelWizard::kUniverseView);
                Press(&wizard, wxID_FORWARD);
                auto* combo = FindChild<wxComboBox>(Current(wizard));
                ASSERT_NE(combo, nullptr);
                EXPECT_EQ(combo->GetCount(), 0u);
                EXPECT_EQ(ProposedName(wizard), c.name);
                Finish(wizard);
            },
            [](wxWindow* tab) {
                auto* view = dynamic_cast<krUniverseCanvas*>(tab);
                ASSERT_NE(view, nullptr);
                // A kept network item entry matches no universe, so both cases end without one.
                EXPECT_EQ(view->GetUniverse(), nullptr);
            });
    }
}

// The list's kind used to be looked for in the whole filter, so a default filter naming
// fixtures made a universe list with fixture columns.
TEST_F(krNewTabWizardTest, ListColumnsFollowTheListTypeWhateverTheDefaultFilter)
{
    const int universeList = 1;
    // Walks one whole wizard for the given filter and returns the column names of the list it
    // builds. The info stays empty if the tab is not a list.
    const auto columns = [&](const wxString& filter) {
        krTabInfo info;
        Run(
            [&](krTabPanelWizard& wizard) {
                Press(&wizard, wxID_FORWARD);
                ChooseRadio(wizard, universeList);
                Press(&wizard, wxID_FORWARD);
                Type(wizard, filter);
                Finish(wizard);
            },
            [&](wxWindow* tab) {
                auto* list = dynamic_cast<krFilterList*>(tab);
                ASSERT_NE(list, nullptr);
                list->GetTabInfo(info);
            });
        return info.ColumnNames;
    };
    const auto universeColumns = columns("");
    // Two empty results would compare equal, so the reference columns must hold something first.
    ASSERT_FALSE(universeColumns.empty());
    EXPECT_EQ(columns("GenericDescription==Fixture"), universeColumns);
}

TEST_F(krNewTabWizardTest, UniversePageListsOnlyUniverses)
{
    Run([](krTabPanelWizard& wizard) {
        ChooseRadio(wizard, krTabPanelWizard::kView);
        Press(&wizard, wxID_FORWARD);
        ChooseRadio(wizard, krTabPanelWizard::kUniverseView);
        Press(&wizard, wxID_FORWARD);
        auto* combo = FindChild<wxComboBox>(Current(wizard));
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->GetCount(), 1u);
        // Only the start is compared, leaving open what stands in the brackets.
        EXPECT_TRUE(combo->GetString(0).StartsWith("Universe 1 ("));
        // No combo event was sent, so the first entry is the choice from the start.
        EXPECT_EQ(wizard.GetChosenEntry(), combo->GetString(0));
        Cancel(wizard);
    });
    // The bracketed part is dropped with the space before it: "Front Truss (1 sACN)" becomes "View
    // Front Truss".
    EXPECT_EQ(krTabPanelWizard::NameForEntry("Front Truss (1 sACN)"), "View Front Truss");
    EXPECT_EQ(krTabPanelWizard::NameForEntry(""), "View ");
}

TEST_F(krNewTabWizardTest, BackToListAfterViewStartsAtFixtureListAgain)
{
    for (const wxString filter : {"", "FixtureID>2"})
    {
        SCOPED_TRACE(filter);
        Run([&](krTabPanelWizard& wizard) {
            Press(&wizard, wxID_FORWARD);
            // Any kind but the first would do; it has to be gone after the detour over the view
            // type.
            ChooseRadio(wizard, 3);
            Press(&wizard, wxID_FORWARD);
            Type(wizard, filter);
            Press(&wizard, wxID_BACKWARD);
            Press(&wizard, wxID_BACKWARD);
            ChooseRadio(wizard, krTabPanelWizard::kView);
            ChooseRadio(wizard, krTabPanelWizard::kList);
            Press(&wizard, wxID_FORWARD);
            auto* box = FindChild<wxRadioBox>(Current(wizard));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetSelection(), 0);
            // The kind starts over but the filter stays: an empty one gives the kind's name
            // "Fixtures", while "FixtureID>2" is itself the proposal.
            EXPECT_EQ(ProposedName(wizard), filter.empty() ? wxString("Fixtures") : filter);
            Cancel(wizard);
        });
    }
}

TEST_F(krNewTabWizardTest, GoingBackAndForthKeepsTheTypedName)
{
    Run([](krTabPanelWizard& wizard) {
        // The default list chain is 6001, 6002, 6006, 6007, so three presses reach the name page.
        // Two back and two forward then cross the filter page both ways.
        Press(&wizard, wxID_FORWARD);
        Press(&wizard, wxID_FORWARD);
        Press(&wizard, wxID_FORWARD);
        ASSERT_EQ(Current(wizard)->GetPageId(), krTabPanelWizard::kNamePage);
        Type(wizard, "My fixtures");
        Press(&wizard, wxID_BACKWARD);
        Press(&wizard, wxID_BACKWARD);
        Press(&wizard, wxID_FORWARD);
        Press(&wizard, wxID_FORWARD);
        EXPECT_EQ(Field(wizard)->GetValue(), "My fixtures");
        // The field and the wizard's own value are checked apart, since a rebuilt page could show
        // one and the wizard hold another.
        EXPECT_EQ(wizard.GetTabName(), "My fixtures");
        Cancel(wizard);
    });
}
} // namespace
