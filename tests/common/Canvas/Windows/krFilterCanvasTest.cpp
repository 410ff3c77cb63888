// The plan tab: the filter bar over the plan view, fed from the show's pool.
#include "FilterTabTestSupport.h"
#include "PlanViewTestSupport.h"

#include "Canvas/FilterCanvas.h"
#include "Filter/gxFilterComboCtrl.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krVLAN.h"
#include "Object/gxPoolBatch.h"
#include "PropertyGridBaseClasses/gxProperty.h"
#include "TabPanel/krTabInfo.h"
#include "TabPanel/krTabKinds.h"

#include <gtest/gtest.h>

#include <wx/panel.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using filterTabTest::Observes;

class krFilterCanvasTest : public filterTabTest::FilterTabTest<krFilterCanvas>
{
protected:
    // Without an argument the tab has no predefined filter and shows what the plan can show.
    krFilterCanvas* Tab(const wxString& filter = wxString()) { return MakeTab("Plan", filter); }

    // With notify false the object enters the pool silently, which suits objects that are there
    // before the tab is made; with true an existing tab hears of it.
    template <typename Object>
    Object* Add(bool notify)
    {
        auto* object = new Object;
        pool.PushBack(object, notify, false);
        return object;
    }

    // Copies the kinds into a vector so that a comparison covers their order too. The two
    // iterators come from separate calls, so GetAliasKinds has to return a reference to one
    // container.
    static std::vector<wxString> Kinds(const krFilterCanvas& tab)
    {
        return std::vector<wxString>(tab.GetAliasKinds().begin(), tab.GetAliasKinds().end());
    }

    // Counts the properties an object offers as columns, which is the number of words its kind
    // should add to the filter bar.
    static size_t ColumnCount(gxObjectWithProperties& object)
    {
        gxPropertyList columns;
        return object.GetPropertiesWithColumn(&columns)->size();
    }
};

TEST_F(krFilterCanvasTest, EachKindTeachesTheBarItsWordsOnce)
{
    auto* fixture = Add<krFixture>(false);
    auto* universe = AddUniverse(1, krUNIVERSE_ARTNET, "One");
    krFilterCanvas* tab = Tab();
    EXPECT_EQ(Kinds(*tab), (std::vector<wxString>{"Fixture", "Universe"}));
    const size_t words = tab->GetFilterBar()->GetWordList().size();
    // The sum holds only if each kind adds all its column words and none is dropped for being
    // known from the other kind.
    EXPECT_EQ(words, ColumnCount(*fixture) + ColumnCount(*universe));
    EXPECT_EQ(tab->GetCanvas()->GetObjects(), (gxObjectWithPropertiesPool{fixture, universe}));

    // A second fixture brings no new kind, so the word count stays as it was, but the object
    // itself must appear in the view.
    auto* second = Add<krFixture>(true);
    EXPECT_EQ(tab->GetFilterBar()->GetWordList().size(), words);
    EXPECT_EQ(tab->GetCanvas()->GetObjects().size(), 3u);

    auto* vlan = Add<krVLAN>(true);
    EXPECT_EQ(Kinds(*tab), (std::vector<wxString>{"Fixture", "Universe", "VLAN"}));
    EXPECT_EQ(tab->GetFilterBar()->GetWordList().size(), words + ColumnCount(*vlan));
    EXPECT_EQ(tab->GetCanvas()->GetObjects(),
              (gxObjectWithPropertiesPool{fixture, universe, second, vlan}));
}

TEST_F(krFilterCanvasTest, ABulkChangeRefiltersOnceAtItsEnd)
{
    krUniverse* first = AddUniverse(1, krUNIVERSE_ARTNET, "One");
    krFilterCanvas* tab = Tab();
    krCanvas* view = tab->GetCanvas();
    // Fills the visible lists, which then serve as a marker: they stay filled until the view is
    // handed a new list.
    view->UpdateBackgroundBitmap();
    ASSERT_EQ(view->GetVisiblePlanObjects(), (gxObjectWithPropertiesPool{first}));

    // Opens the bulk change. Until the matching end event the tab has to ignore the additions and
    // the removal that follow.
    pool.GeneratePoolMultiChangeEvent();
    krUniverse* second = AddUniverse(2, krUNIVERSE_ARTNET, "Two");
    krUniverse* third = AddUniverse(3, krUNIVERSE_ARTNET, "Three");
    pool.Remove(third, true, false, false);
    // Nothing was refiltered: a new list would have emptied the visible lists.
    EXPECT_EQ(view->GetObjects(), (gxObjectWithPropertiesPool{first}));
    EXPECT_EQ(view->GetVisiblePlanObjects(), (gxObjectWithPropertiesPool{first}));

    pool.GeneratePoolMultiChangeEndEvent(false);
    EXPECT_EQ(view->GetObjects(), (gxObjectWithPropertiesPool{first, second}));
    // The emptied list shows that a new one was handed over; until the end event it had kept its
    // universe.
    EXPECT_TRUE(view->GetVisiblePlanObjects().empty());
    // This universe was removed with false as the last argument, so the pool did not delete it and
    // the test has to.
    delete third;
}

// A batch's notices used to refilter the whole pool once for each object they named, which made
// a burst of thousands of universes cost the square of their number.
TEST_F(krFilterCanvasTest, ABatchIsTakenInOnePassOnceItsNoticesAreHandled)
{
    krUniverse* first = AddUniverse(1, krUNIVERSE_ARTNET, "One");
    krFilterCanvas* tab = Tab();
    krCanvas* view = tab->GetCanvas();
    view->UpdateBackgroundBitmap();
    ASSERT_EQ(view->GetVisiblePlanObjects(), (gxObjectWithPropertiesPool{first}));

    const gxObjectWithPropertiesPool batch = {new krFixture, new krFixture, new krVLAN};
    // The return value is the number of objects taken into the pool, here all three.
    ASSERT_EQ(gxPushBackBatch(pool, batch, true), batch.size());
    // Not refiltered yet: a new list would have emptied the visible lists.
    EXPECT_EQ(view->GetObjects(), (gxObjectWithPropertiesPool{first}));
    EXPECT_EQ(view->GetVisiblePlanObjects(), (gxObjectWithPropertiesPool{first}));

    // The pass waits in the event queue, so it runs only when the events are pumped.
    krTest::PumpEvents();
    gxObjectWithPropertiesPool shown = {first};
    // The universe was there first and the batch follows in its own order.
    shown.insert(shown.end(), batch.begin(), batch.end());
    EXPECT_EQ(view->GetObjects(), shown);
    // Kinds are listed in the order in which they are first met. The batch holds two fixtures, but
    // they make a single entry.
    EXPECT_EQ(Kinds(*tab), (std::vector<wxString>{"Universe", "Fixture", "VLAN"}));
}

// A bulk change that begins before the pass leaves the pass to its end: meanwhile the pool may
// hold objects deleted without a notice.
TEST_F(krFilterCanvasTest, APassDueDuringABulkChangeWaitsForItsEnd)
{
    krUniverse* first = AddUniverse(1, krUNIVERSE_ARTNET, "One");
    krFilterCanvas* tab = Tab();
    krCanvas* view = tab->GetCanvas();
    auto* fixture = new krFixture;
    gxPushBackBatch(pool, {fixture}, true);
    // The pass is already due when the bulk change opens, so the pump below delivers it in the
    // middle of the change, where it must do nothing.
    pool.GeneratePoolMultiChangeEvent();
    krTest::PumpEvents();
    EXPECT_EQ(view->GetObjects(), (gxObjectWithPropertiesPool{first}));

    // The end event refilters directly; no further pumping is needed.
    pool.GeneratePoolMultiChangeEndEvent(false);
    EXPECT_EQ(view->GetObjects(), (gxObjectWithPropertiesPool{first, fixture}));
}

TEST_F(krFilterCanvasTest, TheFilterDecidesWhatTheViewShows)
{
    auto* fixture = Add<krFixture>(false);
    krUniverse* universe = AddUniverse(1, krUNIVERSE_ARTNET, "One");
    // The filter given at construction applies from the start, before any change to the pool.
    krFilterCanvas* tab = Tab("GenericDescription==Universe");
    EXPECT_EQ(tab->GetCanvas()->GetObjects(), (gxObjectWithPropertiesPool{universe}));

    tab->SetPreDefinedFilter("GenericDescription==Fixture");
    EXPECT_EQ(tab->GetCanvas()->GetObjects(), (gxObjectWithPropertiesPool{fixture}));
    EXPECT_TRUE(tab->GetCanvas()->IsBackgroundStale());

    // The predefined filter is emptied first so that the term entered in the bar alone decides
    // what is shown.
    tab->SetPreDefinedFilter("");
    tab->GetFilterBar()->SetValue("GenericDescription==Universe");
    EXPECT_EQ(tab->GetCanvas()->GetObjects(), (gxObjectWithPropertiesPool{universe}));
}

TEST_F(krFilterCanvasTest, TheDescriptionHoldsTheTabAndItsView)
{
    krFilterCanvas* tab = Tab("GenericDescription==Fixture");
    tab->GetCanvas()->SetScale(2, 0);
    tab->GetCanvas()->SetCentre(wxRealPoint(30, 40), 0);
    tab->GetCanvas()->SetPreset(4, {"Name==Spot", 3, 5, 6, "Front"});
    // Typed into the bar, this term must not replace the predefined filter in the description,
    // which is checked below.
    tab->GetFilterBar()->SetValue("Name==Wash");
    krTabInfo record;
    tab->GetTabInfo(&record);

    EXPECT_EQ(record.Type, "krFilterCanvas");
    EXPECT_EQ(record.Name, "Plan");
    EXPECT_EQ(tab->GetName(), "Plan");
    EXPECT_EQ(tab->GetCanvas()->GetName(), "Plan");
    EXPECT_EQ(record.Filter, "GenericDescription==Fixture");
    // What the bar remembers travels separately from the predefined filter.
    EXPECT_EQ(record.FilterHistory, tab->GetFilterBar()->GetRecentFilters());
    EXPECT_FLOAT_EQ(record.Zoom, 2);
    EXPECT_DOUBLE_EQ(record.PositionX, 30);
    EXPECT_DOUBLE_EQ(record.PositionY, 40);
    // The test never sets a grid size, so the description must carry the global default that the
    // view started with.
    EXPECT_FLOAT_EQ(record.GridSize, static_cast<float>(g_PlanGridSize));
    EXPECT_EQ(record.Options, 0x17D);
    EXPECT_EQ(record.Presets[4].Name, "Front");
    EXPECT_EQ(record.Presets[4].Filter, "Name==Spot");
}

TEST_F(krFilterCanvasTest, ShiftReturnHandsTheTabPanelADescriptionWithTheTerm)
{
    krFilterCanvas* tab = Tab("GenericDescription==Universe");
    tab->GetCanvas()->SetPreset(2, {"", 1.5f, 10, 20, "Stage"});
    tab->GetCanvas()->SetCentre(wxRealPoint(-5, 7), 0);
    AskForNewView(*tab->GetFilterBar(), "Name==One");

    // One request must give exactly one description.
    ASSERT_EQ(handedUp.size(), 1u);
    ASSERT_NE(handedUp[0], nullptr);
    // The typed term is passed beside the description, which keeps the tab's own filter. The
    // receiver has both and neither overwrites the other.
    EXPECT_EQ(terms, std::vector<wxString>{"Name==One"});
    const krTabInfo& record = *handedUp[0];
    EXPECT_EQ(record.Type, "krFilterCanvas");
    EXPECT_EQ(record.Filter, "GenericDescription==Universe");
    EXPECT_EQ(record.Presets[2].Name, "Stage");
    EXPECT_FLOAT_EQ(record.Presets[2].Scale, 1.5f);
    EXPECT_DOUBLE_EQ(record.PositionX, -5);
    EXPECT_DOUBLE_EQ(record.PositionY, 7);
}

TEST_F(krFilterCanvasTest, AfterClosingTheApplicationPoolNoticesChangeNothing)
{
    AddUniverse(1, krUNIVERSE_ARTNET, "One");
    krFilterCanvas* tab = Tab();
    tab->ClosingApplication();
    EXPECT_EQ(tab->GetPool(), nullptr);
    EXPECT_TRUE(tab->GetCanvas()->GetObjects().empty());
    // Dropping the pool pointer is not enough: the tab must also leave the pool's list of
    // observers.
    EXPECT_FALSE(Observes(pool, tab));

    // What follows tries each way that normally refilters: a new object, a bulk change and a new
    // term. The term matches the universe just added, so the view would show it if the tab still
    // reacted.
    AddUniverse(2, krUNIVERSE_ARTNET, "Two");
    pool.GeneratePoolMultiChangeEvent();
    pool.GeneratePoolMultiChangeEndEvent(false);
    tab->GetFilterBar()->SetValue("Name==Two");
    EXPECT_TRUE(tab->GetCanvas()->GetObjects().empty());
}

// Going, the tab leaves every object that still exists unobserved and touches none that was
// deleted, also one deleted while the tab was waiting for the end of a bulk change.
TEST_F(krFilterCanvasTest, DestructionLetsGoOfEveryLivingObjectOnly)
{
    // Four universes cover shown and hidden, each once deleted and once living, because the view
    // may be registered with objects it does not show.
    krUniverse* hidden = AddUniverse(1, krUNIVERSE_ARTNET, "Hidden");
    krUniverse* deletedHidden = AddUniverse(2, krUNIVERSE_ARTNET, "Deleted hidden");
    krUniverse* shown = AddUniverse(3, krUNIVERSE_ARTNET, "Shown");
    krUniverse* deletedShown = AddUniverse(4, krUNIVERSE_ARTNET, "Deleted shown");
    krFilterCanvas* tab = Tab();
    // The plus joins alternatives: a universe matching either name is shown.
    tab->GetFilterBar()->SetValue("Name==Shown+Name==Deleted shown");
    ASSERT_EQ(tab->GetCanvas()->GetObjects(), (gxObjectWithPropertiesPool{shown, deletedShown}));
    krCanvas* view = tab->GetCanvas();
    pool.Remove(deletedHidden, true, false, true);

    // From here the tab puts off refiltering, so the next deletion happens while it still waits
    // for the end of the change.
    pool.GeneratePoolMultiChangeEvent();
    pool.Remove(deletedShown, true, false, true);
    delete frame;
    frame = nullptr;

    // Both the view and the tab are destroyed by now; their pointers serve only as addresses to
    // look for.
    for (krUniverse* universe : {hidden, shown})
    {
        EXPECT_FALSE(Observes(*universe, view));
        EXPECT_FALSE(Observes(*universe, tab));
    }
    EXPECT_FALSE(Observes(pool, tab));
    // Closes the bulk change after the tab is gone; the notice must not reach the destroyed tab.
    pool.GeneratePoolMultiChangeEndEvent(false);
}

TEST_F(krFilterCanvasTest, TheTabPanelMakesPlanTabsFromDescriptions)
{
    const krTabKind* kind = krFindTabKind("krFilterCanvas");
    ASSERT_NE(kind, nullptr);
    krTabInfo description;
    description.Type = "krFilterCanvas";
    description.Name = "Rig";
    description.Filter = "GenericDescription==Universe";
    description.Zoom = 3;
    description.PositionX = 11;
    description.PositionY = 12;
    description.GridSize = 20;
    description.Options = krCanvas::kGridOption | krCanvas::kDetailsOption;
    description.Presets[9].Name = "Back";
    description.Presets[9].Scale = 0.5f;

    wxWindow* window = kind->create(tabs, description);
    auto* tab = dynamic_cast<krFilterCanvas*>(window);
    ASSERT_NE(tab, nullptr);
    // Looking up by type name and by window must lead to the same entry.
    EXPECT_EQ(krFindTabKind(*window), kind);
    EXPECT_EQ(kind->getFilter(*window), "GenericDescription==Universe");
    // A fresh record is filled, so the values checked below come from the tab and not from the
    // description it was made from.
    krTabInfo described;
    kind->describe(*window, described);
    EXPECT_EQ(described.Name, "Rig");
    EXPECT_EQ(described.Filter, "GenericDescription==Universe");
    EXPECT_FLOAT_EQ(described.Zoom, 3);
    EXPECT_DOUBLE_EQ(described.PositionX, 11);
    EXPECT_DOUBLE_EQ(described.PositionY, 12);
    EXPECT_FLOAT_EQ(described.GridSize, 20);
    EXPECT_EQ(described.Options, description.Options);
    EXPECT_EQ(described.Presets[9].Name, "Back");
    EXPECT_FLOAT_EQ(described.Presets[9].Scale, 0.5f);

    kind->setFilter(*window, "GenericDescription==Fixture");
    EXPECT_EQ(kind->getFilter(*window), "GenericDescription==Fixture");
    // Detaching has the tab let go of the pool while its window still exists.
    kind->detach(*window);
    EXPECT_EQ(tab->GetPool(), nullptr);
}
} // namespace
