/*
 * Drives a property grid that follows a pool's selection, using real wxWidgets windows. Objects
 * are selected, removed or edited, and the tests check which ones the grid shows and what value
 * its row holds. The fixture links the grid to a pool, an undo controller and four objects with
 * levels 0 to 3. Between the pool's multi-change event and its end event, selection changes wait,
 * while a removed object is dropped at once. DoUpdate or the grid's own timer then brings the rows
 * up to date.
 */
#include "TestSupport.h"

#include "DataView/RendererNative.h"
#include "List/KrRendererNative.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxIntProperty.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/stopwatch.h>

#include <memory>
#include <vector>

namespace
{
class PoolObject : public gxObjectWithProperties
{
public:
    PoolObject(gxPropertyGrid* grid, gxUndoController* undo, int value)
        : gxObjectWithProperties(grid)
    {
        SetUndoController(undo);
        category.Init(this, "Generic");
        AddProperty(&category);
        // The tests look this row up as "GenericLevel", the category's name followed by this
        // label, so renaming either one breaks them.
        level.Init(this, "Level", wxPG_LABEL, 0, value);
        AddProperty(&level);
    }

    gxCategoryProperty category;
    gxIntProperty level;
};

class PoolGridTest : public ::testing::Test
{
protected:
    PoolGridTest()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "pool grid");
        grid = new krPropertyGridWithPool(frame, &pool);
        grid->SetUndoController(&undo);
        frame->Show();
        for (int i = 0; i < 4; ++i)
        {
            objects.push_back(std::make_unique<PoolObject>(grid, &undo, i));
            pool.PushBack(objects.back().get(), true, false);
        }
    }
    ~PoolGridTest() override
    {
        // Destroying a frame only schedules its deletion. Pumping the events carries it out while
        // the pool, the undo controller and the objects the grid works with still exist.
        frame->Destroy();
        krTest::PumpEvents();
        pool.RemoveAll(false, false, false);
    }

    std::vector<gxObjectWithProperties*> Shown() const
    {
        gxObjectWithPropertiesPool shown;
        grid->GetSelectedObjects(&shown);
        return shown;
    }

    // Members are destroyed in reverse order, so the objects go before the undo controller they
    // were given.
    gxPool pool{100};
    gxUndoController undo;
    std::vector<std::unique_ptr<PoolObject>> objects;
    wxFrame* frame;
    krPropertyGridWithPool* grid;
};

TEST_F(PoolGridTest, ABulkChangeEndsWithThePoolsSelectionInPoolOrder)
{
    objects[3]->Select(true, false);
    pool.GeneratePoolMultiChangeEvent();
    EXPECT_TRUE(grid->IsSuspended());

    // Object 2 is selected before object 0, so the result 0, 2 below can come only from the pool's
    // order, not from the order of selection.
    objects[2]->Select(true, false);
    objects[0]->Select(true, false);
    objects[3]->Select(false, false);
    EXPECT_EQ(Shown(), std::vector<gxObjectWithProperties*>{objects[3].get()})
        << "nothing is added or removed during the bulk change";

    pool.GeneratePoolMultiChangeEndEvent(false);
    EXPECT_FALSE(grid->IsSuspended());
    EXPECT_EQ(Shown(), (std::vector<gxObjectWithProperties*>{objects[0].get(), objects[2].get()}));
    EXPECT_TRUE(grid->IsRepopulatePending());
}

TEST_F(PoolGridTest, AShownObjectDestroyedWhileSuspendedIsDropped)
{
    objects[1]->Select(true, false);
    objects[2]->Select(true, false);
    grid->DoUpdate();
    pool.GeneratePoolMultiChangeEvent();

    // Used to stay in the shown objects until the bulk change ended, so the refresh read it
    // after it was freed.
    pool.Remove(objects[1].get(), true, true, false);
    // The unique_ptr frees the object here, so from now on a pointer to it kept by the grid would
    // dangle.
    objects[1].reset();
    EXPECT_EQ(Shown(), std::vector<gxObjectWithProperties*>{objects[2].get()});
    grid->DoUpdate();

    pool.GeneratePoolMultiChangeEndEvent(false);
    grid->DoUpdate();
    EXPECT_EQ(grid->GetPropertyValueAsInt("GenericLevel"), 2);
}

TEST_F(PoolGridTest, TheTimerShowsAnUndoneValue)
{
    objects[1]->Select(true, false);
    grid->DoUpdate();
    grid->ChangePropertyValue("GenericLevel", 9L);
    krTest::PumpEvents();
    ASSERT_EQ(objects[1]->level.GetValue(), 9);

    undo.Undo();
    // Waits for the grid's own timer; the limit only keeps a broken timer from hanging.
    wxStopWatch watch;
    // Object 1 started with level 1, so the undo must bring the row from 9 back to 1. DoUpdate is
    // not called, which leaves the refresh to the timer.
    while (grid->GetPropertyValueAsInt("GenericLevel") != 1 && watch.Time() < 5000)
    {
        krTest::PumpEvents();
        wxMilliSleep(10);
    }
    EXPECT_EQ(grid->GetPropertyValueAsInt("GenericLevel"), 1);
}

TEST_F(PoolGridTest, InstallsItsRendererAndLeavesThePoolWhenDestroyed)
{
    EXPECT_NE(dynamic_cast<gxRendererNative*>(&wxRendererNative::Get()), nullptr);
    EXPECT_EQ(pool.GetReferences().size(), 1u);
    objects[0]->Select(true, false);

    grid->Destroy();
    krTest::PumpEvents();
    EXPECT_TRUE(pool.GetReferences().empty());
    EXPECT_TRUE(objects[0]->GetReferences().empty());
    // Would reach the destroyed grid if it were still registered.
    pool.GeneratePoolMultiChangeEvent();
    objects[0]->Notify(gxEVT_OBJECT_CHANGED);
}

TEST_F(PoolGridTest, KeepsTheApplicationsRenderer)
{
    // Set hands back the renderer it replaces, and the caller must delete it.
    delete wxRendererNative::Set(new krRendererNative);
    krPropertyGridWithPool second(frame, &pool);
    EXPECT_NE(dynamic_cast<krRendererNative*>(&wxRendererNative::Get()), nullptr);
}
} // namespace
