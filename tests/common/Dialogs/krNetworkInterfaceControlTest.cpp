/*
 * Checks the radio group that offers the network interfaces and its link to the interface list.
 * The control fills the group from the list and hands each selection back to it as a position, 0
 * for all interfaces and from 1 on for a single one. The tests change the reported interfaces,
 * then rebuild, click or select by name, and compare the group, the list's choice and the
 * broadcast addresses. A new choice reaches the addresses only when the list is refreshed, and a
 * rebuild needs the group to stand in the page's sizer.
 */
#include "../Socket/NetworkInterfacesTestSupport.h"

#include "Dialogs/krNetworkInterfaceControl.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <memory>
#include <vector>

namespace
{
using netifTest::BroadcastList;
using netifTest::Reported;
using Texts = std::vector<wxString>;

const std::vector<krReportedInterface> kTwoInterfaces = {
    Reported("en0", "10.0.0.5", "255.0.0.0"), Reported("en1", "192.168.1.10", "255.255.255.0")};

// A page standing in for the Network page: a label, the radio group, a label.
class NetworkControlTest : public netifTest::InterfaceListTest
{
protected:
    void SetUp() override
    {
        InterfaceListTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "Network");
        page = new wxPanel(frame);
        sizer = new wxBoxSizer(wxVERTICAL);
        page->SetSizer(sizer);
        sizer->Add(new wxStaticText(page, wxID_ANY, "before"));
    }

    void TearDown() override
    {
        // The page goes first, while the control and the list its group works with still exist;
        // the base is torn down last.
        frame->Destroy();
        krTest::PumpEvents();
        InterfaceListTest::TearDown();
    }

    // Builds the page as the preferences dialog does.
    wxRadioBox* BuildPage(const wxString& storedName)
    {
        // Set before Create(), which reads the interfaces to fill the group.
        interfaces = kTwoInterfaces;
        wxRadioBox* radioBox = control.Create(page, storedName);
        // The group becomes item 1 of the sizer, between the two labels. The rebuild test relies
        // on this place.
        sizer->Add(radioBox);
        sizer->Add(new wxStaticText(page, wxID_ANY, "after"));
        // Brings the choice made by Create() into the broadcast addresses.
        list.UpdateBroadcastAddress();
        return radioBox;
    }

    static Texts Choices(const wxRadioBox* radioBox)
    {
        Texts choices;
        for (unsigned int i = 0; i < radioBox->GetCount(); ++i)
            choices.push_back(radioBox->GetString(i));
        return choices;
    }

    // SetSelection() sends no event in wxWidgets, so the event a user's click would cause is built
    // and sent by hand.
    void Click(int position)
    {
        wxRadioBox* radioBox = control.GetRadioBox();
        radioBox->SetSelection(position);
        wxCommandEvent click(wxEVT_RADIOBOX, radioBox->GetId());
        click.SetInt(position);
        click.SetEventObject(radioBox);
        radioBox->GetEventHandler()->ProcessEvent(click);
    }

    wxFrame* frame = nullptr;
    wxPanel* page = nullptr;
    wxBoxSizer* sizer = nullptr;
    // Works on the same list that the tests read. The list belongs to the base class, so it is
    // built before the control and outlives it.
    krNetworkInterfaceControl control{list};
};

TEST_F(NetworkControlTest, BuildsTheGroupAndSelectsTheStoredInterface)
{
    wxRadioBox* radioBox = BuildPage("en1");
    EXPECT_EQ(radioBox->GetId(), 6026);
    EXPECT_EQ(radioBox->GetLabel(), "Network Interface Options");
    EXPECT_EQ(radioBox->GetColumnCount(), 1u);
    EXPECT_EQ(radioBox->GetBackgroundColour(), vuRorozer4AriveZavavu::GetForegroundColor());
    EXPECT_EQ(Choices(radioBox), (Texts{"Use all network interfaces",
                                        "en0 (IP: 10.0.0.5, Broadcast Addr.: 10.255.255.255)",
                                        "en1 (IP: 192.168.1.10, Broadcast Addr.: 192.168.1.255)"}));
    // Position 0 is the entry for all interfaces, so en1, the second interface, stands at 2. With
    // a single interface chosen, only its own broadcast address is used.
    EXPECT_EQ(radioBox->GetSelection(), 2);
    EXPECT_EQ(list.GetChoice(), 2);
    EXPECT_EQ(BroadcastList(), Texts{"192.168.1.255"});
}

TEST_F(NetworkControlTest, StoredNameOfNoInterfaceSelectsAll)
{
    const struct
    {
        // Names are compared with their case: "EN0" does not find en0 and falls back to all
        // interfaces, as an unknown name does.
        const char* stored;
        int position;
    } cases[] = {{"All", 0}, {"en0", 1}, {"EN0", 0}, {"wlan0", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        // Each case gets a list and a control of its own, so no choice is left over from the case
        // before.
        krNetworkInterfaceList own{[] { return kTwoInterfaces; }};
        krNetworkInterfaceControl ownControl{own};
        wxRadioBox* radioBox = ownControl.Create(page, c.stored);
        EXPECT_EQ(radioBox->GetSelection(), c.position);
        EXPECT_EQ(own.GetChoice(), c.position);
        // A child window is deleted at once, here before the control and the list it was made for
        // go out of scope.
        radioBox->Destroy();
    }
}

// A click takes effect in the broadcast list at the next refresh.
TEST_F(NetworkControlTest, ClickSelectsTheChoice)
{
    BuildPage("All");
    Click(1);
    EXPECT_EQ(list.GetChoice(), 1);
    // Still the addresses for all interfaces: one for each interface, then two fixed ones. The
    // click has changed only the choice.
    EXPECT_EQ(BroadcastList(),
              (Texts{"10.255.255.255", "192.168.1.255", "2.255.255.255", "255.255.255.255"}));
    EXPECT_TRUE(list.RefreshNetworkSettings());
    EXPECT_EQ(BroadcastList(), Texts{"10.255.255.255"});
    EXPECT_EQ(list.StoredInterfaceName(), "en0");
}

TEST_F(NetworkControlTest, RebuildReplacesTheGroupInPlace)
{
    wxRadioBox* old = BuildPage("en1");
    const size_t children = page->GetChildren().size();

    // Interface 2 of 2 chosen, the first removed: all interfaces' fallback until the rebuild.
    interfaces = {kTwoInterfaces[1]};
    // The choice is still 2 but only one interface is left, so it points at nothing and just the
    // two fixed addresses remain.
    EXPECT_TRUE(list.RefreshNetworkSettings());
    EXPECT_EQ(BroadcastList(), (Texts{"2.255.255.255", "255.255.255.255"}));

    control.UpdateNetworkControl();
    wxRadioBox* rebuilt = control.GetRadioBox();
    // From here on the old group is only looked for by its address; it must not be used as a
    // window any more.
    ASSERT_NE(rebuilt, old);
    EXPECT_EQ(page->GetChildren().IndexOf(old), wxNOT_FOUND);
    // An equal count shows that the group was replaced and not added a second time.
    EXPECT_EQ(page->GetChildren().size(), children);
    EXPECT_EQ(sizer->GetItem(1)->GetWindow(), rebuilt);
    EXPECT_EQ(rebuilt->GetId(), 6026);
    EXPECT_EQ(Choices(rebuilt), (Texts{"Use all network interfaces",
                                       "en1 (IP: 192.168.1.10, Broadcast Addr.: 192.168.1.255)"}));
    // Position 2 does not exist in a group of two entries, so the selection falls back to 0, all
    // interfaces, although en1 itself is still there.
    EXPECT_EQ(rebuilt->GetSelection(), 0);
    EXPECT_EQ(list.GetChoice(), 0);
    EXPECT_TRUE(list.RefreshNetworkSettings());
    EXPECT_EQ(BroadcastList(), (Texts{"192.168.1.255", "2.255.255.255", "255.255.255.255"}));

    // A position the new group has stays selected, whatever interface it now stands for.
    Click(1);
    // Position 1 stood for en1 and now stands for en2. The rebuild keeps the position and not the
    // name, so the name to store changes with it.
    interfaces = {Reported("en2", "172.16.0.9", "255.240.0.0"), kTwoInterfaces[1]};
    control.UpdateNetworkControl();
    EXPECT_EQ(control.GetRadioBox()->GetSelection(), 1);
    EXPECT_EQ(control.GetRadioBox()->GetCount(), 3u);
    EXPECT_EQ(list.StoredInterfaceName(), "en2");
}

TEST_F(NetworkControlTest, SelectInterfaceRebuildsAndSelectsByName)
{
    BuildPage("All");
    // en0 moves from position 1 to position 2; selecting by name has to find it in the freshly
    // read list.
    interfaces = {Reported("en2", "172.16.0.9", "255.240.0.0"), kTwoInterfaces[0]};
    control.SelectInterface("en0");
    EXPECT_EQ(control.GetRadioBox()->GetCount(), 3u);
    EXPECT_EQ(control.GetRadioBox()->GetSelection(), 2);
    EXPECT_EQ(list.StoredInterfaceName(), "en0");
}

// Before the group stands in the page's sizer there is nothing to rebuild.
TEST_F(NetworkControlTest, NothingToRebuildBeforeThePageExists)
{
    control.UpdateNetworkControl();
    EXPECT_EQ(control.GetRadioBox(), nullptr);
    EXPECT_EQ(list.GetChoice(), krNetworkInterfaceList::kNoChoice);

    interfaces = kTwoInterfaces;
    wxRadioBox* radioBox = control.Create(page, "en0");
    // The group exists but was not added to the sizer. Were either call below to rebuild it, the
    // empty list would leave fewer than three entries.
    interfaces.clear();
    control.UpdateNetworkControl();
    control.SelectInterface("All");
    EXPECT_EQ(control.GetRadioBox(), radioBox);
    EXPECT_EQ(radioBox->GetCount(), 3u);
    EXPECT_EQ(list.GetChoice(), 1);
}
} // namespace
