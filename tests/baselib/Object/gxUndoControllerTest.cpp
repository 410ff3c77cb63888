/*
 * Exercises gxUndoController by comparing property values and counting live snapshots. An edit
 * opens a step with AddNewUndoMark, hands over a snapshot of the old value and then sets the new
 * one. Undo and Redo give a snapshot back to UndoProperty and record the replaced value in the
 * opposite list. Snapshots count themselves in one integer owned by the fixture, so a leaked or
 * wrongly dropped record shows up as a wrong number. Event observers reveal the order of restores
 * and, in one test, destroy objects in the middle of one.
 */
#include "EventRecorder.h"
#include "TestProperties.h"

#include "Object/gxEvents.h"
#include "Object/gxObjectWithProperties.h"
#include "Object/gxUndoController.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// A snapshot that counts itself, so a test sees every release, including the ones made
// while its property is being destroyed.
struct CountedText
{
    CountedText(const wxString& text, int* live) : text(text), live(live) { ++*live; }
    // An implicit copy would skip the increment yet still run the decrement, so the count would
    // drift. Deleting it also rules out moves, so the holder has to construct the value in place.
    CountedText(const CountedText&) = delete;
    ~CountedText() { --*live; }
    wxString text;
    // Not owned. The counter must outlive the snapshot, because the destructor writes through this
    // pointer.
    int* live;
};

class SnapshotProperty : public krTest::TextProperty
{
public:
    SnapshotProperty(wxObject* owner, const wxString& label, int* live, int flags = 0)
        : TextProperty(owner, label, flags), m_live(live)
    {
    }

    void* GetPropertyUndoStruct() override
    {
        // Converted to the base pointer before it becomes void*, because UndoProperty casts the
        // void* back to gxUndoSnapshot*. Returning the derived pointer directly would make that
        // round trip invalid. The caller takes over the allocation.
        gxUndoSnapshot* snapshot = new gxUndoValue<CountedText>(GetValue(), m_live);
        return snapshot;
    }
    void UndoProperty(void* snapshot) override
    {
        // The static_cast recovers the pointer type that was stored, and the dynamic_cast then
        // checks the actual snapshot type. A null or foreign snapshot gives null and leaves the
        // value unchanged.
        auto* held =
            dynamic_cast<gxUndoValue<CountedText>*>(static_cast<gxUndoSnapshot*>(snapshot));
        if (held)
            SetValue(held->value.text);
    }

private:
    int* m_live;
};

class UndoObject : public gxObjectWithProperties
{
public:
    UndoObject(gxUndoController* controller, int* live, int flags = 0)
        : gxObjectWithProperties(nullptr), value(this, "Value", live, flags)
    {
        SetUndoController(controller);
        category.Init(this, "Generic");
        AddProperty(&category);
        AddProperty(&value);
    }

    gxCategoryProperty category;
    // Declared in the derived class, so it is destroyed before the gxObjectWithProperties base
    // that it was given as owner.
    SnapshotProperty value;
};

class UndoControllerTest : public ::testing::Test
{
protected:
    // An edit as a recorder makes it: one step, the old values, then the new ones.
    void Edit(std::initializer_list<UndoObject*> objects, const wxString& value)
    {
        // One mark for the whole list, so editing three objects gives one step with three records
        // that a single Undo restores.
        undo.AddNewUndoMark();
        for (UndoObject* object : objects)
        {
            // The snapshot must be taken before SetValue; afterwards it would hold the new value
            // and Undo would change nothing.
            undo.AddUndoProperty(&object->value, object->value.GetPropertyUndoStruct());
            object->value.SetValue(value);
        }
    }

    // Declared before the controller and therefore destroyed after it, so snapshots still held at
    // teardown can decrement it.
    int live = 0;
    gxUndoController undo;
};

TEST_F(UndoControllerTest, KeepsThirtyStepsAndReleasesTheOldest)
{
    UndoObject object(&undo, &live);
    // Step i records the value i-1: step 1 holds the empty text and step 31 holds "30". The 31st
    // step pushes out step 1, which leaves "1" to "30" recorded.
    for (int i = 1; i <= 31; ++i)
        Edit({&object}, wxString::Format("%d", i));

    EXPECT_EQ(undo.GetUndoList().size(), 30u);
    EXPECT_EQ(live, 30) << "the dropped step's snapshot was not released";
    // Ten calls more than there are steps; the surplus ones find an empty list and must change
    // neither the value nor the redo list.
    for (int i = 0; i < 40; ++i)
        undo.Undo();
    // The step that recorded the original empty value is gone.
    EXPECT_EQ(object.value.GetValue(), "1");
    EXPECT_EQ(undo.GetRedoList().size(), 30u);
}

TEST_F(UndoControllerTest, NewEditAfterUndoKeepsTheRedoStep)
{
    UndoObject object(&undo, &live);
    // Set without a mark, so "A" is a starting value and not a step of its own.
    object.value.SetValue("A");
    Edit({&object}, "B");
    undo.Undo();
    ASSERT_EQ(object.value.GetValue(), "A");

    // The undo step now holds "A" and the redo step still holds "B". Redo then applies "B" and
    // records "C", which is why the two undos below give "C" and then "A".
    Edit({&object}, "C");
    ASSERT_EQ(undo.GetRedoList().size(), 1u);
    undo.Redo();
    EXPECT_EQ(object.value.GetValue(), "B");
    undo.Undo();
    EXPECT_EQ(object.value.GetValue(), "C") << "Redo recorded the value it replaced";
    undo.Undo();
    EXPECT_EQ(object.value.GetValue(), "A");
}

TEST_F(UndoControllerTest, RestoresAMultiObjectStepInOrderAndNotifiesAtOnce)
{
    UndoObject first(&undo, &live), second(&undo, &live), third(&undo, &live);
    krTest::EventRecorder observer;
    std::vector<wxString> valuesSeen;
    // Joins the three values at the moment of each event, so the text gets one "x" shorter with
    // each object already restored.
    observer.onEvent = [&](const wxCommandEvent&) {
        valuesSeen.push_back(first.value.GetValue() + second.value.GetValue() +
                             third.value.GetValue());
    };
    for (UndoObject* object : {&first, &second, &third})
        object->AddReference(&observer);

    Edit({&first, &second, &third}, "x");
    ASSERT_EQ(undo.GetUndoList().front().GetRecords().size(), 3u);
    undo.Undo();

    // Each owner is told before the next record is restored.
    ASSERT_EQ(observer.events.size(), 3u);
    EXPECT_EQ(valuesSeen, (std::vector<wxString>{"xx", "x", ""}));
    const std::vector<wxObject*> senders = {&first, &second, &third};
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(observer.events[i].type, gxEVT_OBJECT_CHANGED);
        EXPECT_EQ(observer.events[i].sender, senders[i]);
        EXPECT_EQ(observer.events[i].data, nullptr);
        EXPECT_EQ(observer.events[i].value, first.value.GetChangeId());
    }
    EXPECT_TRUE(first.IsObjectChanged());
    ASSERT_EQ(undo.GetRedoList().front().GetRecords().size(), 3u);
    // The opposite step keeps the record order, so a redo also starts with the first object.
    EXPECT_EQ(undo.GetRedoList().front().GetRecords()[0].property, &first.value);

    observer.events.clear();
    undo.Redo();
    ASSERT_EQ(observer.events.size(), 3u);
    // Redo reports -1 as the event value, whereas the undo above reported the property's change
    // id.
    for (const krTest::EventRecorder::Record& event : observer.events)
        EXPECT_EQ(event.value, -1);
    EXPECT_EQ(third.value.GetValue(), "x");

    for (UndoObject* object : {&first, &second, &third})
        object->RemoveReference(&observer);
}

// Used to touch freed memory: the step being restored was taken out of its list first, so when
// an owner's observer destroyed another object of the step, that object's records stayed in the
// step. A record still to restore was then applied to the freed property, and one restored
// before was released through it when the step was dropped.
TEST_F(UndoControllerTest, AnObserverMayDestroyAnotherObjectOfTheStepDuringTheRestore)
{
    struct Case
    {
        const char* name;
        bool redo;
        // Index into objects. It is never 1, because that object's observer does the destroying
        // and is detached from it afterwards.
        size_t destroyed;
    };
    const Case cases[] = {
        {"undo, an object restored before", false, 0},
        {"undo, an object still to restore", false, 2},
        {"redo, an object restored before", true, 0},
        {"redo, an object still to restore", true, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<UndoObject>> objects;
        for (int i = 0; i < 3; ++i)
            objects.push_back(std::make_unique<UndoObject>(&undo, &live));
        Edit({objects[0].get(), objects[1].get(), objects[2].get()}, "x");
        // Moves the step to the redo list and the values back to empty, so the call under test
        // restores "x".
        if (c.redo)
            undo.Undo();

        // The middle object's observer destroys another object of the step when told.
        krTest::EventRecorder observer;
        observer.onEvent = [&](const wxCommandEvent& event) {
            // By the time the middle object is told, object 0 has been restored and recorded in
            // the opposite list, while object 2 is still waiting. The two indexes therefore cover
            // both sides of the restore.
            if (event.GetEventType() == gxEVT_OBJECT_CHANGED)
                objects[c.destroyed].reset();
        };
        objects[1]->AddReference(&observer);
        if (c.redo)
            undo.Redo();
        else
            undo.Undo();
        objects[1]->RemoveReference(&observer);

        ASSERT_EQ(objects[c.destroyed], nullptr) << "the observer was not told";
        std::vector<gxProperty*> survivors;
        for (const std::unique_ptr<UndoObject>& object : objects)
        {
            if (!object)
                continue;
            EXPECT_EQ(object->value.GetValue(), c.redo ? "x" : "");
            survivors.push_back(&object->value);
        }
        const gxUndoList& made = c.redo ? undo.GetUndoList() : undo.GetRedoList();
        const gxUndoList& restored = c.redo ? undo.GetRedoList() : undo.GetUndoList();
        EXPECT_TRUE(restored.empty());
        ASSERT_EQ(made.size(), 1u);
        std::vector<gxProperty*> recorded;
        for (const gxUndoProperyList::Record& record : made.front().GetRecords())
            recorded.push_back(record.property);
        // Compares order as well as content: the new step must list the two remaining properties
        // in their original sequence.
        EXPECT_EQ(recorded, survivors);
        EXPECT_EQ(live, 2) << "snapshots of the destroyed object were not released";

        objects.clear();
        // Destroying the objects empties their step but does not remove it. Clear drops it, so the
        // next case starts with empty lists and its size checks hold.
        undo.Clear();
        EXPECT_EQ(live, 0);
    }
}

TEST_F(UndoControllerTest, EmptyListsDoNothing)
{
    UndoObject object(&undo, &live);
    krTest::EventRecorder observer;
    object.AddReference(&observer);

    undo.Undo();
    undo.Redo();
    undo.RemoveFirstUndoStep(nullptr);
    undo.RemoveLastUndoStep(nullptr);

    EXPECT_TRUE(observer.events.empty());
    EXPECT_TRUE(undo.GetUndoList().empty());
    EXPECT_TRUE(undo.GetRedoList().empty());
    object.RemoveReference(&observer);
}

TEST_F(UndoControllerTest, SnapshotsThatCannotBeKeptAreReleasedAtOnce)
{
    UndoObject object(&undo, &live);
    UndoObject noUndo(&undo, &live, gxPROP_NO_UNDO);

    // The controller owns the snapshot from this call on, even when it cannot store it, so the
    // caller must not free it.
    undo.AddUndoProperty(&object.value, object.value.GetPropertyUndoStruct());
    EXPECT_EQ(live, 0) << "no step open";

    undo.AddNewUndoMark();
    undo.AddUndoProperty(&noUndo.value, noUndo.value.GetPropertyUndoStruct());
    // A null snapshot adds no record, so the open step stays empty.
    undo.AddUndoProperty(&object.value, nullptr);
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(undo.GetUndoList().front().IsEmpty());

    // Undoing the empty step moves an empty step over.
    undo.Undo();
    EXPECT_TRUE(undo.GetUndoList().empty());
    ASSERT_EQ(undo.GetRedoList().size(), 1u);
    EXPECT_TRUE(undo.GetRedoList().front().IsEmpty());
}

TEST_F(UndoControllerTest, RemovesTheNewestOrTheOldestStep)
{
    UndoObject object(&undo, &live);
    Edit({&object}, "old");
    Edit({&object}, "middle");
    Edit({&object}, "new");

    // Removing a step does not restore it: the value stays "new". With one step gone from each
    // end, the one left recorded "old" before "middle" was set.
    undo.RemoveFirstUndoStep(nullptr);
    EXPECT_EQ(live, 2);
    undo.RemoveLastUndoStep(nullptr);
    EXPECT_EQ(live, 1);
    undo.Undo();
    EXPECT_EQ(object.value.GetValue(), "old") << "the middle step should remain";
}

TEST_F(UndoControllerTest, DestroyedObjectsAndPropertiesLeaveNoRecords)
{
    UndoObject kept(&undo, &live);
    auto removed = std::make_unique<UndoObject>(&undo, &live);
    Edit({removed.get()}, "gone");
    Edit({&kept, removed.get()}, "both");
    undo.Undo();
    // Four snapshots are now live: "gone" and "again" in the undo list, and one for each object in
    // the redo step. Three of them belong to the object about to be destroyed.
    Edit({removed.get()}, "again");

    // Used to leak: the records were purged while only the property's base was left, whose
    // release could not free the typed snapshot.
    removed.reset();
    EXPECT_EQ(live, 1) << "only the kept object's redo record remains";
    ASSERT_EQ(undo.GetUndoList().size(), 2u);
    EXPECT_TRUE(undo.GetUndoList().front().IsEmpty()) << "an emptied step stays";

    // Owned by the kept object but never added to it, so this checks that destroying a property
    // alone purges its record while its owner lives on.
    auto loose = std::make_unique<SnapshotProperty>(&kept, "Loose", &live);
    undo.AddNewUndoMark();
    undo.AddUndoProperty(loose.get(), loose->GetPropertyUndoStruct());
    loose.reset();
    EXPECT_EQ(live, 1);

    undo.Clear();
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(undo.GetUndoList().empty());
    EXPECT_TRUE(undo.GetRedoList().empty());
}
} // namespace
