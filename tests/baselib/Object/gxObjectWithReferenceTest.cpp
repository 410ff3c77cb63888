/*
 * Checks how gxObjectWithReference passes events to its registered observers, and that
 * gxLabelIndexList stores equal labels once. Notify delivers at once, while NotifyPending queues
 * the event with each observer until PumpEvents or ProcessPendingEvents runs. EventRecorder keeps
 * a record of what arrives, and the tests compare the records with the arguments sent. As the
 * queues belong to the observers and not to the sender, posted events outlast a removed
 * registration.
 */
#include "EventRecorder.h"
#include "TestSupport.h"

#include "Object/gxEvents.h"
#include "Object/gxLabelIndexList.h"
#include "Object/gxObjectWithReference.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using krTest::EventRecorder;

TEST(gxObjectWithReference, RegistrationKeepsOneEntryPerObserver)
{
    EventRecorder a, b;
    gxObjectWithReference object;
    object.AddReference(&a);
    object.AddReference(&b);
    // Adding a again neither makes a second entry nor moves the first, so one RemoveReference is
    // enough to take it out.
    object.AddReference(&a);
    ASSERT_EQ(object.GetReferences().size(), 2u);
    EXPECT_EQ(object.GetReferences()[0], &a);

    EXPECT_TRUE(object.RemoveReference(&a));
    EXPECT_FALSE(object.RemoveReference(&a));
    object.Notify(gxEVT_OBJECT_CHANGED);
    EXPECT_TRUE(a.events.empty());
    EXPECT_EQ(b.events.size(), 1u);
}

TEST(gxObjectWithReference, NotifyBuildsTheCommandEvent)
{
    EventRecorder observer;
    gxObjectWithReference object;
    object.AddReference(&observer);
    int payload = 0;
    object.Notify(gxEVT_OBJECT_STATUS_CHANGED, &payload, 42, "text");

    ASSERT_EQ(observer.events.size(), 1u);
    const EventRecorder::Record& r = observer.events[0];
    EXPECT_EQ(r.type, gxEVT_OBJECT_STATUS_CHANGED);
    EXPECT_EQ(r.sender, &object);
    EXPECT_EQ(r.data, &payload);
    EXPECT_EQ(r.value, 42);
    EXPECT_EQ(r.text, "text");
}

// Observers that change the observer list while an event is delivered: everyone registered
// at the start gets the event exactly once, a newcomer does not.
TEST(gxObjectWithReference, ObserversMayChangeTheListDuringDelivery)
{
    struct Case
    {
        const char* name;
        bool firstLeaves;
        bool firstAddsNewcomer;
    };
    for (const Case& c : {Case{"unregisters itself", true, false},
                          Case{"registers another", false, true}, Case{"both", true, true}})
    {
        SCOPED_TRACE(c.name);
        EventRecorder first, second, newcomer;
        gxObjectWithReference object;
        // The callback runs inside Notify, so the list changes while the event is being delivered.
        // A plain walk over the live list could skip second after first has left, or go on to
        // reach newcomer.
        first.onEvent = [&](const wxCommandEvent&) {
            if (c.firstLeaves)
                object.RemoveReference(&first);
            if (c.firstAddsNewcomer)
                object.AddReference(&newcomer);
        };
        object.AddReference(&first);
        object.AddReference(&second);

        object.Notify(gxEVT_OBJECT_CHANGED);
        EXPECT_EQ(first.events.size(), 1u);
        EXPECT_EQ(second.events.size(), 1u);
        EXPECT_TRUE(newcomer.events.empty());
        // The flags count as 0 or 1, so the case with both gives 2 - 1 + 1 = 2.
        EXPECT_EQ(object.GetReferences().size(), size_t(2 - c.firstLeaves + c.firstAddsNewcomer));
    }
}

TEST(gxObjectWithReference, PendingEventsArriveLaterInOrder)
{
    EventRecorder observer;
    gxObjectWithReference object;
    object.AddReference(&observer);
    object.NotifyPending(gxEVT_OBJECT_CHANGED, nullptr, 1);
    object.NotifyPending(gxEVT_OBJECT_STATUS_CHANGED, nullptr, 2);
    EXPECT_TRUE(observer.events.empty());

    krTest::PumpEvents();
    ASSERT_EQ(observer.events.size(), 2u);
    EXPECT_EQ(observer.events[0].value, 1);
    EXPECT_EQ(observer.events[1].value, 2);
}

TEST(gxObjectWithReference, ProcessPendingEventsDeliversEverythingQueued)
{
    EventRecorder first, second;
    gxObjectWithReference object;
    object.AddReference(&first);
    object.AddReference(&second);
    for (int value : {1, 2, 3})
        object.NotifyPending(gxEVT_OBJECT_CHANGED, nullptr, value);
    // No event loop runs here: this one call delivers all three queued events to both observers.
    object.ProcessPendingEvents();
    for (EventRecorder* observer : {&first, &second})
    {
        ASSERT_EQ(observer->events.size(), 3u);
        EXPECT_EQ(observer->events[2].value, 3);
    }
}

// The event was queued with the observer before it left, and RemoveReference does not take it
// back. Code that unregisters must still expect such late events.
TEST(gxObjectWithReference, AnObserverThatLeftStillGetsWhatWasPosted)
{
    EventRecorder observer;
    gxObjectWithReference object;
    object.AddReference(&observer);
    object.NotifyPending(gxEVT_OBJECT_CHANGED);
    object.RemoveReference(&observer);
    krTest::PumpEvents();
    EXPECT_EQ(observer.Count(gxEVT_OBJECT_CHANGED), 1u);
}

TEST(gxObjectWithReference, DeletedPendingEventsAreNeverDelivered)
{
    EventRecorder observer;
    gxObjectWithReference object, other;
    object.AddReference(&observer);
    other.AddReference(&observer);
    other.NotifyPending(gxEVT_OBJECT_STATUS_CHANGED);
    object.NotifyPending(gxEVT_OBJECT_CHANGED);

    // The observer drops every pending event, also those another object queued.
    object.DeletePendingEvents();
    // Running the event loop shows that the events are gone and not merely delayed.
    krTest::PumpEvents();
    EXPECT_TRUE(observer.events.empty());
}

TEST(gxObjectWithReference, DestructionAnnouncesDeletionToEachObserver)
{
    EventRecorder a, b;
    auto object = std::make_unique<gxObjectWithReference>();
    // The address is kept only for comparison, since the object no longer exists when the records
    // are checked.
    gxObjectWithReference* sender = object.get();
    object->AddReference(&a);
    object->AddReference(&b);
    object.reset();

    for (EventRecorder* observer : {&a, &b})
    {
        ASSERT_EQ(observer->events.size(), 1u);
        const EventRecorder::Record& r = observer->events[0];
        EXPECT_EQ(r.type, gxEVT_OBJECT_DELETED);
        EXPECT_EQ(r.sender, sender);
        EXPECT_EQ(r.value, -1);
        EXPECT_EQ(r.data, nullptr);
        EXPECT_TRUE(r.text.empty());
    }
}

// The returned pointer stands for the text, so equal labels can be recognised by address. Upper
// and lower case differ, which makes two entries here.
TEST(gxLabelIndexList, EqualLabelsShareOneText)
{
    gxLabelIndexList labels;
    wxString* first = labels.GetLabelIndex("Dimmer");
    EXPECT_EQ(labels.GetLabelIndex(wxString("Dimmer")), first);
    wxString* other = labels.GetLabelIndex("dimmer");
    EXPECT_NE(other, first);
    // The text is read after a second label went in, so adding labels must not move or change
    // earlier ones.
    EXPECT_EQ(*first, "Dimmer");
    EXPECT_EQ(labels.GetCount(), 2u);
}
} // namespace
