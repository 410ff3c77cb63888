// What a universe shows in lists, print-outs and plan-view labels, how it sorts, and how it asks
// for its monitor tab.
#include "NetworkItemTestSupport.h"
#include "UniverseTestSupport.h"

#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krUniverse.h"

#include <gtest/gtest.h>

#include <wx/listbase.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace
{
using krTest::FeedArtNet;

// Records the tab panels universes look for and the monitor tabs they open.
class TabPanelServices : public krTest::UniverseServicesRecorder
{
public:
    // The fields stand in the order of AddUniverseMonitorTab's parameters, because the recorder
    // fills them by position with a braced list. Reordering them here means reordering that list
    // too.
    struct OpenedTab
    {
        krTabPanel* panel;
        krUniverse* universe;
        wxString name;
        int position;
    };

    // Notes the window even when it answers null, so a test can check both that a search took
    // place and where it began.
    krTabPanel* FindTabPanelAbove(wxWindow* window) override
    {
        searchedFrom.push_back(window);
        return panelAbove;
    }
    krTabPanel* GetMainTabPanel() override { return mainPanel; }
    void AddUniverseMonitorTab(krTabPanel* panel, krUniverse* universe, const wxString& name,
                               int position) override
    {
        opened.push_back({panel, universe, name, position});
    }

    // Null until a test sets it, so every test starts in the case where no tab panel is found.
    krTabPanel* panelAbove = nullptr;
    krTabPanel* mainPanel = nullptr;
    std::vector<wxWindow*> searchedFrom;
    std::vector<OpenedTab> opened;
};

// A universe's number as a text shows it, under the hexadecimal setting.
struct NumberText
{
    int type;
    int id;
    // Goes into g_ArtNetHex before the text is asked for. Only the expected Art-Net texts depend
    // on it.
    bool hex;
    const char* text;
};

class UniversePresentation : public krTest::UniverseShow
{
protected:
    // The base set-up runs first, so the recorder installed here is the one the test body meets,
    // whatever the base does with the pointer.
    void SetUp() override
    {
        UniverseShow::SetUp();
        g_UniverseServices = &tabs;
    }

    // The ID cell of the list.
    static wxListItem IdCell(krUniverse* universe)
    {
        wxListItem item;
        universe->GetPropertyListItemByName("GenericUniverseID", item);
        return item;
    }

    TabPanelServices tabs;
};

TEST_F(UniversePresentation, IdCellShowsArtNetNumbersAsTheSettingAsks)
{
    // 0x4A is 74: the hexadecimal setting splits it into its two digits, "4-A", while the decimal
    // text counts from one and gives 75. 300 is 0x12C, so its low byte 0x2C reads "2-C", but the
    // decimal text uses the whole number, 301. sACN and Shownet numbers are shown as they are,
    // without the added one.
    const NumberText cases[] = {
        {krUNIVERSE_ARTNET, 0x4A, true, "4-A"},
        {krUNIVERSE_ARTNET, 0x4A, false, "75"},
        // Only the low byte counts with the hexadecimal setting.
        {krUNIVERSE_ARTNET, 300, true, "2-C"},
        {krUNIVERSE_ARTNET, 300, false, "301"},
        {krUNIVERSE_ARTNET, 0, false, "1"},
        {krUNIVERSE_SACN, 300, true, "300"},
        {krUNIVERSE_SHOWNET, 12, true, "12"},
    };
    for (const NumberText& c : cases)
    {
        SCOPED_TRACE(wxString::Format("type %d, ID %d, hex %d", c.type, c.id, c.hex));
        g_ArtNetHex = c.hex;
        krUniverse* universe = AddUniverse(c.id, c.type, "U");
        const wxListItem item = IdCell(universe);
        EXPECT_EQ(item.GetText(), c.text);
        // The mask tells a wxWidgets list which fields of the item are valid. A text or image set
        // without its mask bit would not be taken over.
        EXPECT_TRUE(item.GetMask() & wxLIST_MASK_TEXT);
        EXPECT_TRUE(item.GetMask() & wxLIST_MASK_IMAGE);
        EXPECT_EQ(item.GetImage(), 0) << "grey dot: no sender yet";
    }
}

TEST_F(UniversePresentation, OtherCellsShowTheColumnTextWithoutImage)
{
    krUniverse* universe = AddUniverse(5, krUNIVERSE_SACN, "Front truss");
    universe->LocationProperty().SetValue("Stage");
    const wxString names[] = {"GenericName", "GenericLocation", "GenericUniverse Type"};
    const wxString texts[] = {"Front truss", "Stage", "sACN"};
    for (size_t i = 0; i < std::size(names); ++i)
    {
        SCOPED_TRACE(names[i]);
        wxListItem item;
        universe->GetPropertyListItemByName(names[i], item);
        EXPECT_EQ(item.GetText(), texts[i]);
        // The image bit must stay clear here, since a set bit would make the list take the item's
        // image field for a column that has no dot.
        EXPECT_FALSE(item.GetMask() & wxLIST_MASK_IMAGE);
    }
}

TEST_F(UniversePresentation, StatusChoosesTheImageOfTheFirstColumn)
{
    struct Case
    {
        int status;
        int image;
    };
    const Case cases[] = {
        {krUNIVERSE_STATUS_NONE, 0},             // grey dot
        {krUNIVERSE_STATUS_OK, 1},               // green dot
        {krUNIVERSE_STATUS_MULTIPLE_SENDERS, 2}, // orange dot
        {krUNIVERSE_STATUS_SENDER_COUNT, 2},     // orange dot
        {krUNIVERSE_STATUS_LOST, 3},             // red dot
    };
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "U");
    // One universe passes through all the statuses, so each round also shows that the image
    // follows the current status and is not fixed when the universe is made.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        universe->SetStatus(c.status);
        EXPECT_EQ(universe->GetImageNrForColumn(0), c.image);
        // -1 is the wxWidgets value for "no image"; 0 would be the grey dot.
        EXPECT_EQ(universe->GetImageNrForColumn(1), -1);
        EXPECT_EQ(universe->GetImageNrForColumn(4), -1);
        EXPECT_EQ(IdCell(universe).GetImage(), c.image);
    }
}

TEST_F(UniversePresentation, SenderColumnIsLiveWhileTheStoredRowStaysADash)
{
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "U");
    EXPECT_EQ(universe->GetPropertyColumnStringByName("GenericSender"), "-");

    std::atomic<unsigned int> cachedSender{0};
    // The address is read from its highest byte down: 0A 00 01 05 becomes 10.0.1.5.
    FeedArtNet(universe, cachedSender, 0x0A000105, std::vector<uint8_t>(512, 9));
    EXPECT_EQ(universe->GetPropertyColumnStringByName("GenericSender"), "10.0.1.5");
    wxListItem item;
    universe->GetPropertyListItemByName("GenericSender", item);
    EXPECT_EQ(item.GetText(), "10.0.1.5");
    // The column text is worked out from the received data when asked for, so the stored property
    // and the text read from it keep their dash. Code that wants the live sender has to take the
    // column path.
    EXPECT_EQ(universe->SenderProperty().GetValue(), "-");
    EXPECT_EQ(universe->GetPropertyStringByName("GenericSender"), "-");
}

TEST_F(UniversePresentation, PrintTextOfArtNetTenIsOneRowWithTheHexadecimalID)
{
    // The print-out ignores the setting and adds no one: ID 10 is "0A" both times, where the
    // list's decimal text would be "11".
    for (bool hex : {true, false})
    {
        SCOPED_TRACE(hex);
        g_ArtNetHex = hex;
        krUniverse* universe = AddUniverse(10, krUNIVERSE_ARTNET, "Stage left");
        EXPECT_EQ(universe->GetPrintText(),
                  "<tr><td>Stage left</td><td>Art-Net</td><td>0A</td></tr>\n");
    }
}

TEST_F(UniversePresentation, PrintTextEndsTheRowByType)
{
    EXPECT_EQ(AddUniverse(12, krUNIVERSE_SACN, "A")->GetPrintText(),
              "<tr><td>A</td><td>sACN</td><td>12</td></tr>\n");
    EXPECT_EQ(AddUniverse(3, krUNIVERSE_SHOWNET, "B")->GetPrintText(),
              "<tr><td>B</td><td>Shownet</td><td>3</td></tr>\n");
    // Two hexadecimal digits are the least, not the most: 10 is padded to "0A", while 0x1FF keeps
    // all three digits.
    EXPECT_EQ(AddUniverse(0x1FF, krUNIVERSE_ARTNET, "C")->GetPrintText(),
              "<tr><td>C</td><td>Art-Net</td><td>1FF</td></tr>\n");
    // The name goes into HTML, so its markup characters must be escaped or they would break the
    // table row.
    EXPECT_EQ(AddUniverse(13, krUNIVERSE_SACN, "<Front & Back>")->GetPrintText(),
              "<tr><td>&lt;Front &amp; Back&gt;</td><td>sACN</td><td>13</td></tr>\n");
}

// The header's paragraph was written "<p lign=...>" and its "Type" cell closed with "<b>", so
// that everything printed after the universes came out bold.
TEST_F(UniversePresentation, PrintHeaderClosesEveryBoldTagAndCentresTheTable)
{
    krUniverse* universe = AddUniverse(1, krUNIVERSE_SACN, "U");
    // Replace edits its string and returns the number of replacements, so the tag check below
    // works on copies of this text and compares counts, four opening tags with four closing ones.
    const wxString header = universe->GetPrintHeader();
    EXPECT_EQ(header, "<b>Universes</b>\n"
                      "<p align=\"center\">\n"
                      "<table width=\"100%\">\n"
                      "<tr><td><b>Name</b></td><td><b>Type</b></td><td><b>ID</b></td></tr>\n");
    // Every bold run of the header ends.
    EXPECT_EQ(wxString(header).Replace("<b>", ""), wxString(header).Replace("</b>", ""));
    // The footer closes the table and the paragraph that the header leaves open, innermost first.
    // The two texts have to change together.
    EXPECT_EQ(universe->GetPrintFooter(), "</table></p>\n\n<hr/>\n");
    wxArrayString sortKeys;
    for (const char* key : {"GenericDescription", "GenericUniverse Type", "GenericUniverseID"})
        sortKeys.Add(key);
    EXPECT_EQ(universe->GetPrintSortProperties(), sortKeys);
}

// The type decides first and the ID only within a type. IDs compare as numbers: a7 comes before
// a300, which a comparison as text would turn round.
TEST_F(UniversePresentation, SortingPutsSacnThenArtNetThenShownetEachByID)
{
    std::vector<gxObjectWithProperties*> universes = {
        AddUniverse(3, krUNIVERSE_SHOWNET, "n3"),    AddUniverse(7, krUNIVERSE_ARTNET, "a7"),
        AddUniverse(200, krUNIVERSE_SACN, "s200"),   AddUniverse(1, krUNIVERSE_SHOWNET, "n1"),
        AddUniverse(0, krUNIVERSE_ARTNET, "a0"),     AddUniverse(2, krUNIVERSE_SACN, "s2"),
        AddUniverse(300, krUNIVERSE_ARTNET, "a300"),
    };
    std::sort(universes.begin(), universes.end(),
              [](gxObjectWithProperties* a, gxObjectWithProperties* b) {
                  // std::sort needs a strict order, so equal objects must give false both ways; "<
                  // 0" does that where "<= 0" would not.
                  return a->CompareObjectWith(b) < 0;
              });
    std::vector<wxString> order;
    for (gxObjectWithProperties* universe : universes)
        order.push_back(static_cast<krUniverse*>(universe)->GetName());
    EXPECT_EQ(order, (std::vector<wxString>{"s2", "s200", "a0", "a7", "a300", "n1", "n3"}));
}

TEST_F(UniversePresentation, ComparisonIsSymmetricAndZeroForEqualsAndOtherKinds)
{
    krUniverse* a = AddUniverse(7, krUNIVERSE_ARTNET, "a");
    // Same type and ID but another name: the result 0 shows that the name takes no part in the
    // comparison.
    krUniverse* same = AddUniverse(7, krUNIVERSE_ARTNET, "b");
    // A lower ID under a type that sorts later, so the type must outweigh the ID for this universe
    // to come last.
    krUniverse* higher = AddUniverse(1, krUNIVERSE_SHOWNET, "c");
    EXPECT_EQ(a->CompareObjectWith(same), 0);
    EXPECT_EQ(a->CompareObjectWith(higher), -1);
    EXPECT_EQ(higher->CompareObjectWith(a), 1);

    krTest::NamedFixtures fixtures;
    const std::unique_ptr<krFixture> fixture = fixtures.Make(7, "Spot");
    krNetworkItem item;
    for (gxObjectWithProperties* other :
         std::initializer_list<gxObjectWithProperties*>{fixture.get(), &item, nullptr})
    {
        EXPECT_EQ(a->CompareObjectWith(other), 0);
        if (other)
        {
            EXPECT_EQ(other->CompareObjectWith(a), 0);
        }
    }
}

// Unlike the list cell, the plan view keeps the whole Art-Net number in hexadecimal: 300 is "12C"
// here and "2-C" there. The decimal form adds one in both, so 10 becomes "A 11".
TEST_F(UniversePresentation, PlanViewIdTextNamesTheTypeAndTheNumber)
{
    const NumberText cases[] = {
        {krUNIVERSE_SACN, 5, true, "S 5"},       {krUNIVERSE_SHOWNET, 12, false, "N 12"},
        {krUNIVERSE_ARTNET, 10, true, "A 0A"},   {krUNIVERSE_ARTNET, 10, false, "A 11"},
        {krUNIVERSE_ARTNET, 300, true, "A 12C"}, {krUNIVERSE_ARTNET, 0, false, "A 1"},
    };
    for (const NumberText& c : cases)
    {
        SCOPED_TRACE(c.text);
        g_ArtNetHex = c.hex;
        EXPECT_EQ(AddUniverse(c.id, c.type, "U")->GetDrawObjectIDString(), c.text);
    }
}

TEST_F(UniversePresentation, ViewUniverseOpensAnOrdinaryTabInTheTabPanelAbove)
{
    krUniverse* universe = AddUniverse(4, krUNIVERSE_SACN, "Balcony");
    int panelStandIn = 0;
    // The address of a local serves as a distinct pointer value. The recorder stores and returns
    // it without following it, and no krTabPanel may be reached through it.
    auto* panel = reinterpret_cast<krTabPanel*>(&panelStandIn);
    // Only stands for the window the menu was shown in: the services compare it.
    auto* list = reinterpret_cast<wxWindow*>(&tabs);
    wxCommandEvent view(wxEVT_MENU, 6100);
    // The neighbouring command number, used to show that the handler picks its own command and
    // lets others pass without opening a tab.
    wxCommandEvent other(wxEVT_MENU, 6101);

    universe->OnContextResult(view, list);
    EXPECT_EQ(tabs.searchedFrom, std::vector<wxWindow*>{list});
    ASSERT_EQ(tabs.opened.size(), 1u) << "without a tab panel above the services place it";
    EXPECT_EQ(tabs.opened[0].panel, nullptr);

    tabs.panelAbove = panel;
    universe->OnContextResult(other, list);
    EXPECT_EQ(tabs.opened.size(), 1u) << "another command";
    universe->OnContextResult(view, list);
    // Has to be an ASSERT: the lines below index the second entry, which would be out of range if
    // no tab had been opened.
    ASSERT_EQ(tabs.opened.size(), 2u);
    EXPECT_EQ(tabs.opened[1].panel, panel);
    EXPECT_EQ(tabs.opened[1].universe, universe);
    EXPECT_EQ(tabs.opened[1].name, "View Balcony");
    EXPECT_EQ(tabs.opened[1].position, -1) << "before the add-tab page";
}

TEST_F(UniversePresentation, ActivatingOpensTheFlexTabOfTheMainTabPanel)
{
    krUniverse* universe = AddUniverse(4, krUNIVERSE_SACN, "Balcony");
    // Activation starts from the main tab panel instead of searching above a window, and a null
    // panel is still handed on rather than stopping the request.
    universe->Activate();
    ASSERT_EQ(tabs.opened.size(), 1u) << "without a main tab panel the services place it";
    EXPECT_EQ(tabs.opened[0].panel, nullptr);

    int panelStandIn = 0;
    tabs.mainPanel = reinterpret_cast<krTabPanel*>(&panelStandIn);
    universe->Activate();
    ASSERT_EQ(tabs.opened.size(), 2u);
    EXPECT_EQ(tabs.opened[1].panel, tabs.mainPanel);
    EXPECT_EQ(tabs.opened[1].name, "View Balcony");
    EXPECT_EQ(tabs.opened[1].position, -2) << "the panel's flex tab";

    // Both ways of opening a tab must test this pointer before using it. The recorder itself still
    // exists, so its list can be read to show that nothing was added.
    g_UniverseServices = nullptr;
    universe->Activate();
    wxCommandEvent view(wxEVT_MENU, 6100);
    universe->OnContextResult(view, nullptr);
    EXPECT_EQ(tabs.opened.size(), 2u) << "nothing without the window's services";
}
} // namespace
