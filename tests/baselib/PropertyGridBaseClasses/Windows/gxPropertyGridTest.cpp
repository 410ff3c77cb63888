/*
 * Drives a property grid on a real frame with small objects and checks both directions: an edited
 * row reaching the selected objects, and changes in the objects reaching the rows. Adding an
 * object selects it into the grid, DoUpdate then builds or refreshes the rows, and an edit
 * addresses a row by category and label joined, such as GenericLevel. The grid and the objects
 * share one undo controller, so a test can count the steps and records an edit leaves. The grid
 * queues its notices, so observers hear of an edit only once the events have been pumped.
 */
#include "DialogScript.h"
#include "EventRecorder.h"
#include "TestSupport.h"

#include "Object/gxEvents.h"
#include "Object/gxObjectWithProperties.h"
#include "Object/gxUndoController.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxIntProperty.h"
#include "PropertyGridBaseClasses/gxPropertyGrid.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/msgdlg.h>

#include <memory>
#include <vector>

namespace
{
// An integer property that remembers how the grid handed it an edit.
class RecordingIntProperty : public gxIntProperty
{
public:
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override
    {
        // Both facts are noted before the base class does its work. The index is the one the grid
        // has set by the time it hands over the edit, so it shows the position this object was
        // given.
        seenIndex = GetMultiEditIndex();
        seenPrevious = previous;
        return gxIntProperty::UpdatePropertyValue(row, previous);
    }

    // Stays -1 as long as no edit has reached this property; the first object of an edit gets 0.
    int seenIndex = -1;
    gxProperty* seenPrevious = nullptr;
};

// "Generic" with Level, and optionally Extra and a second category "Special" with Mode.
class GridObject : public gxObjectWithProperties
{
public:
    // The order of the AddProperty calls matters: a property belongs to the category added before
    // it, and its row name starts with that category. The parameter hides the member of the same
    // name, hence this->level.
    GridObject(gxPropertyGrid* grid, gxUndoController* undo, int levelFlags, int level,
               bool full = true)
        : gxObjectWithProperties(grid)
    {
        SetUndoController(undo);
        generic.Init(this, "Generic");
        AddProperty(&generic);
        this->level.Init(this, "Level", wxPG_LABEL, levelFlags, level);
        AddProperty(&this->level);
        // A short object ends here with Generic and Level only. Its other members exist but are
        // never added, so the grid cannot find them.
        if (!full)
            return;
        extra.Init(this, "Extra", wxPG_LABEL, 0, 5);
        AddProperty(&extra);
        special.Init(this, "Special");
        AddProperty(&special);
        mode.Init(this, "Mode", wxPG_LABEL, 0, 1);
        AddProperty(&mode);
    }

    // Records the full row name, such as GenericLevel, for properties that carry
    // gxPROP_TELL_OWNER.
    void PropertyChanged(const wxString& name) override { changedNames.push_back(name); }

    gxCategoryProperty generic;
    RecordingIntProperty level;
    RecordingIntProperty extra;
    gxCategoryProperty special;
    gxIntProperty mode;
    std::vector<wxString> changedNames;
};

class PropertyGridTest : public ::testing::Test
{
protected:
    PropertyGridTest()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "grid");
        grid = new gxPropertyGrid(frame);
        grid->SetUndoController(&undo);
        frame->Show();
    }
    // The objects go first, while the grid they are selected into and the undo controller still
    // exist. Destroy only schedules the deletion of the frame, so the events are pumped to have it
    // and its child grid gone before the undo member is destroyed.
    ~PropertyGridTest() override
    {
        objects.clear();
        frame->Destroy();
        krTest::PumpEvents();
    }

    // The returned pointer is borrowed: the object belongs to the vector and dies when its slot is
    // reset or the vector is cleared. Selecting does not build rows yet; that takes a DoUpdate.
    GridObject* Add(int flags, int level, bool full = true)
    {
        objects.push_back(std::make_unique<GridObject>(grid, &undo, flags, level, full));
        objects.back()->Select(true, false);
        return objects.back().get();
    }

    // As the user committing a value in the row.
    void Edit(const wxString& name, long value) { grid->ChangePropertyValue(name, value); }

    // The frame and the grid are plain pointers because wxWidgets owns them: the frame deletes its
    // child grid.
    wxFrame* frame;
    gxPropertyGrid* grid;
    gxUndoController undo;
    std::vector<std::unique_ptr<GridObject>> objects;
};

TEST_F(PropertyGridTest, OneEditOfThreeObjectsIsOneStepAndQueuedNotices)
{
    std::vector<GridObject*> shown = {Add(gxPROP_TELL_OWNER, 1), Add(gxPROP_TELL_OWNER, 2),
                                      Add(gxPROP_TELL_OWNER, 3)};
    grid->DoUpdate();
    // The observer is attached after the rows were built, so what it records comes from the edit
    // alone.
    krTest::EventRecorder observer;
    for (GridObject* object : shown)
        object->AddReference(&observer);

    Edit("GenericLevel", 7);

    // Three objects changed, yet a single undo has to take all of it back: one step with a record
    // per object.
    ASSERT_EQ(undo.GetUndoList().size(), 1u);
    EXPECT_EQ(undo.GetUndoList().front().GetRecords().size(), 3u);
    for (GridObject* object : shown)
    {
        EXPECT_EQ(object->level.GetValue(), 7);
        EXPECT_EQ(object->changedNames, std::vector<wxString>{"GenericLevel"});
    }
    EXPECT_TRUE(observer.events.empty()) << "the grid's notices are queued, not sent at once";

    krTest::PumpEvents();
    ASSERT_EQ(observer.Count(gxEVT_OBJECT_CHANGED), 3u);
    for (const krTest::EventRecorder::Record& event : observer.events)
    {
        // The data pointer names the grid as the origin of the change, which is how a receiver can
        // tell its own edits from others.
        EXPECT_EQ(event.data, grid);
        EXPECT_EQ(event.value, -1);
    }
    EXPECT_FALSE(grid->IsRepopulatePending()) << "the grid rebuilt for its own change";
    // The observer is a local variable and dies before the objects do, so they must let go of it
    // here.
    for (GridObject* object : shown)
        object->RemoveReference(&observer);
}

TEST_F(PropertyGridTest, AnObjectWithoutThePropertyDoesNotAdvanceTheIndex)
{
    GridObject* first = Add(0, 1);
    grid->DoUpdate();
    // Selected after the rows were built, so the Extra row stays although it lacks Extra.
    GridObject* lacking = Add(0, 1, false);
    GridObject* third = Add(0, 1);

    grid->ChangePropertyValue("GenericExtra", 9L);

    EXPECT_EQ(first->extra.GetValue(), 9);
    // The member exists in the short object too, but it was never added as a property, so its
    // index must still be the initial -1.
    EXPECT_EQ(lacking->extra.seenIndex, -1) << "the lacking object was handed the edit";
    EXPECT_EQ(third->extra.GetValue(), 9);
    EXPECT_EQ(undo.GetUndoList().front().GetRecords().size(), 2u);
    EXPECT_EQ(first->extra.seenIndex, 0);
    EXPECT_EQ(first->extra.seenPrevious, nullptr);
    // The third object counts as the second to take the edit. With a text such as 10/2 it would
    // get 10 + 1 x 2 = 12; counting the lacking object as well would make it 14.
    EXPECT_EQ(third->extra.seenIndex, 1);
    // The previous property is the one of the last object that took the edit, so the lacking
    // object is passed over here too.
    EXPECT_EQ(third->extra.seenPrevious, &first->extra);
}

TEST_F(PropertyGridTest, ConfirmationIsAskedOncePerEdit)
{
    std::vector<GridObject*> shown = {Add(gxPROP_CONFIRM, 1), Add(gxPROP_CONFIRM, 2)};
    grid->DoUpdate();

    // One answer is queued although both objects ask for confirmation; the first OK has to cover
    // the whole edit.
    krTest::ModalAnswers::Push(wxID_OK);
    Edit("GenericLevel", 8);
    ASSERT_EQ(krTest::ModalAnswers::Seen().size(), 1u);
    EXPECT_TRUE(krTest::ModalAnswers::Seen().front().StartsWith("Warning: Are you sure"))
        << krTest::ModalAnswers::Seen().front();
    EXPECT_EQ(shown[0]->level.GetValue(), 8);
    EXPECT_EQ(shown[1]->level.GetValue(), 8);
}

TEST_F(PropertyGridTest, CancelOnTheFirstObjectChangesNothing)
{
    std::vector<GridObject*> shown = {Add(gxPROP_CONFIRM, 1), Add(gxPROP_CONFIRM, 2)};
    grid->DoUpdate();
    // Puts a step into the list beforehand, so that a count of 1 after the cancel shows that the
    // edit's own step has gone and this one has stayed.
    undo.AddNewUndoMark();

    krTest::ModalAnswers::Push(wxID_CANCEL);
    Edit("GenericLevel", 8);

    EXPECT_EQ(shown[0]->level.GetValue(), 1);
    EXPECT_EQ(shown[1]->level.GetValue(), 2);
    EXPECT_EQ(undo.GetUndoList().size(), 1u) << "the step opened for the edit is dropped";
    // The objects still hold 1 and 2, so the row has to return to blank and not keep the 8.
    EXPECT_TRUE(grid->GetProperty("GenericLevel")->IsValueUnspecified())
        << "the typed value is taken back out of the row";
}

// Used to touch freed memory: the confirmation box runs an event loop, and after OK the edit
// went on with the object it had asked about even when that object had been destroyed while
// the box was open, and handed the next object the property of an earlier, destroyed one.
TEST_F(PropertyGridTest, AnObjectDestroyedWhileTheConfirmationIsOpenIsLeftAlone)
{
    struct Case
    {
        const char* name;
        size_t destroyed;
    };
    // The number is the slot in objects that is emptied while the box is open. The second object
    // asks, so slot 0 has already been edited by then and slot 2 is still waiting.
    const Case cases[] = {
        {"the object asked about", 1},
        {"an object edited before the box", 0},
        {"an object still to edit", 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The first object takes the edit without asking; the second one asks.
        Add(0, 1);
        Add(gxPROP_CONFIRM, 2);
        Add(gxPROP_CONFIRM, 3);
        grid->DoUpdate();
        // The callback runs inside Edit, in the middle of the grid's pass over the objects.
        // Resetting the pointer destroys the object but keeps its slot, so the other positions do
        // not shift.
        krTest::DialogScript<wxMessageDialog> box([&](wxMessageDialog&) {
            objects[c.destroyed].reset();
            return wxID_OK;
        });

        Edit("GenericLevel", 8);

        EXPECT_EQ(box.calls, 1);
        gxProperty* before = nullptr;
        // Walks the survivors in order and expects each to have been handed the property of the
        // survivor before it. With slot 0 destroyed, the second object must get a null pointer,
        // although the first one was edited before it.
        for (const std::unique_ptr<GridObject>& object : objects)
        {
            if (!object)
                continue;
            EXPECT_EQ(object->level.GetValue(), 8);
            EXPECT_EQ(object->level.seenPrevious, before);
            before = &object->level;
        }
        ASSERT_EQ(undo.GetUndoList().size(), 1u);
        // Two records remain in all three cases. With slot 0 destroyed, the first object had
        // already been changed, so its record has to leave the step together with it.
        EXPECT_EQ(undo.GetUndoList().front().GetRecords().size(), 2u);
        gxObjectWithPropertiesPool shown;
        grid->GetSelectedObjects(&shown);
        EXPECT_EQ(shown.size(), 2u);

        // The next case counts slots and steps from zero, so objects, undo steps and notices still
        // queued must not carry over.
        objects.clear();
        undo.Clear();
        krTest::PumpEvents();
    }
}

TEST_F(PropertyGridTest, RowsShowWhatAllObjectsShare)
{
    Add(0, 1);
    // This object has only Generic and Level, while the first one also has Extra and the category
    // Special.
    Add(0, 2, false);
    grid->DoUpdate();

    wxPGProperty* level = grid->GetProperty("GenericLevel");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->IsValueUnspecified());
    EXPECT_EQ(grid->GetProperty("GenericExtra"), nullptr) << "a row one object lacks is deleted";
    wxPGProperty* special = grid->GetProperty("Special");
    ASSERT_NE(special, nullptr) << "a category one object lacks is hidden, not deleted";
    EXPECT_FALSE(special->IsVisible());
}

TEST_F(PropertyGridTest, AnOutsideChangeRebuildsAndAnUpdateWritesChangedValues)
{
    GridObject* object = Add(0, 1);
    grid->DoUpdate();
    Edit("GenericLevel", 5);
    // Delivers the grid's own notices first; they must not ask for a rebuild, or the check after
    // the undo would prove nothing.
    krTest::PumpEvents();
    ASSERT_FALSE(grid->IsRepopulatePending());

    // The undo changes the object from outside the grid, so the row still shows 5 until the
    // rebuild brings it to 1.
    undo.Undo();
    EXPECT_TRUE(grid->IsRepopulatePending());
    grid->DoUpdate();
    EXPECT_EQ(grid->GetPropertyValueAsInt("GenericLevel"), 1);

    // A change announced with a text is written into the row without a rebuild.
    object->level.SetValue(3);
    object->Notify(gxEVT_OBJECT_CHANGED, nullptr, -1, "status");
    EXPECT_FALSE(grid->IsRepopulatePending());
    grid->DoUpdate();
    EXPECT_EQ(grid->GetPropertyValueAsInt("GenericLevel"), 3);
    // Writing the row also clears the changed marks, on the object as well as on the property.
    EXPECT_FALSE(object->IsObjectChanged());
    EXPECT_FALSE(object->level.IsChanged());
}

// A status notice, which says nothing of the values, used to leave every row as it was.
TEST_F(PropertyGridTest, AStatusNoticeWritesTheValuesTheObjectChangedInPlace)
{
    GridObject* object = Add(0, 1);
    grid->DoUpdate();
    // Kept to prove that the row survives: the same pointer afterwards means that the value was
    // written into it and no new row was built.
    wxPGProperty* const row = grid->GetProperty("GenericLevel");

    object->level.SetValue(4);
    object->Notify(gxEVT_OBJECT_STATUS_CHANGED);
    EXPECT_FALSE(grid->IsRepopulatePending());
    grid->DoUpdate();
    EXPECT_EQ(grid->GetProperty("GenericLevel"), row);
    EXPECT_EQ(grid->GetPropertyValueAsInt("GenericLevel"), 4);
    EXPECT_FALSE(object->IsObjectChanged());
    EXPECT_FALSE(object->level.IsChanged());
}

// A status notice queued by an object destroyed before it arrived was read through the freed
// object.
TEST_F(PropertyGridTest, AQueuedStatusNoticeOfADestroyedObjectIsLeftAlone)
{
    Add(0, 1);
    // The notice only waits in the queue here; the next statement destroys its sender before the
    // events are pumped.
    Add(0, 2)->NotifyPending(gxEVT_OBJECT_STATUS_CHANGED);
    objects.back().reset();
    krTest::PumpEvents();
    grid->DoUpdate();
    // With both objects alive, 1 and 2 would leave the row blank; the plain 1 shows that only the
    // first one still counts.
    EXPECT_EQ(grid->GetPropertyValueAsInt("GenericLevel"), 1);
}

TEST_F(PropertyGridTest, FlagsShapeTheRows)
{
    // A hidden property still gets a row, so the lookup by name finds it; the flags only disable
    // it and take it out of view.
    Add(gxPROP_READONLY | gxPROP_HIDDEN, 1);
    grid->DoUpdate();
    wxPGProperty* level = grid->GetProperty("GenericLevel");
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->IsEnabled());
    EXPECT_FALSE(level->IsVisible());
}

TEST_F(PropertyGridTest, ADestroyedObjectLeavesTheGrid)
{
    Add(0, 1);
    Add(0, 2);
    grid->DoUpdate();
    // The object is destroyed without being deselected first, and the grid has to drop it by
    // itself.
    objects.front().reset();

    gxObjectWithPropertiesPool shown;
    grid->GetSelectedObjects(&shown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front(), objects.back().get());
    grid->DoUpdate();
    // The differing value went with the first object, so the row turns from blank to 2.
    EXPECT_EQ(grid->GetPropertyValueAsInt("GenericLevel"), 2);
}

TEST_F(PropertyGridTest, ACollapsedCategoryStaysCollapsedWhenShownAgain)
{
    GridObject* object = Add(0, 1);
    grid->DoUpdate();
    wxPGProperty* category = grid->GetProperty("Generic");
    ASSERT_NE(category, nullptr);
    grid->Collapse(category);
    // Collapse called from code sends no event, so the one a user's click would cause is built by
    // hand and processed at once. It tells the grid to remember the state.
    wxPropertyGridEvent collapsed(wxEVT_PG_ITEM_COLLAPSED, grid->GetId());
    collapsed.SetPropertyGrid(grid);
    collapsed.SetProperty(category);
    grid->GetEventHandler()->ProcessEvent(collapsed);

    // With nothing selected the update removes the rows. The category found later must therefore
    // get its collapsed state from the grid's memory, and it is looked up again instead of using
    // the old pointer.
    object->Select(false, false);
    grid->DoUpdate();
    object->Select(true, false);
    grid->DoUpdate();
    ASSERT_NE(grid->GetProperty("Generic"), nullptr);
    EXPECT_FALSE(grid->GetProperty("Generic")->IsExpanded());
}

TEST_F(PropertyGridTest, DeselectionAndAGridWithNothingShown)
{
    GridObject* object = Add(0, 1);
    grid->DoUpdate();
    object->Select(false, false);
    // The object lets go of the grid at the moment of deselection, before the rows are updated.
    EXPECT_TRUE(object->GetReferences().empty());
    grid->DoUpdate();
    EXPECT_EQ(grid->GetProperty("GenericLevel"), nullptr);

    // A row put in by hand carries the name of a real property while no object is shown. Editing
    // it finds nobody to change, so it must leave neither an undo step nor a new value.
    grid->Append(new wxIntProperty("Level", "GenericLevel", 1));
    Edit("GenericLevel", 3);
    EXPECT_TRUE(undo.GetUndoList().empty());
    EXPECT_EQ(object->level.GetValue(), 1);
}
} // namespace
