/*
 * Checks how a network item turns the replies of its senders into a status, log lines and change
 * events, and how the list of sender records behaves by itself. Most cases feed replies in through
 * UpdateSender, let time pass with Tick, Seconds or HandleTimer, and then compare status, records
 * and log. Each reply gives its record a time to live of 7, and each whole second takes one off,
 * so the order of replies and elapsed seconds decides the result. The item cases share the
 * fixture's pool and log, so items left in the pool can affect later steps of the same case. The
 * rest covers pairing with fixtures, rebuilding names and removing lost items.
 */
#include "NetworkItemTestSupport.h"
#include "TestSupport.h"

#include "Object/gxEvents.h"

#include <memory>

namespace
{
using krTest::LogLine;
using krTest::NetworkItemShow;

constexpr unsigned int kNodeA = 0x0A000105; // 10.0.1.5
constexpr unsigned int kNodeB = 0x0A000106; // 10.0.1.6
// Keys are 48-bit MAC addresses in a 64-bit integer. Key 0 stands for an unknown MAC, so these two
// are non-zero and different.
constexpr unsigned long long kMacA = 0x010203040506;
constexpr unsigned long long kMacB = 0x0A0B0C0D0E0F;
const char kDoubleIp[] = "Warning! Double IP addresses detected on the network!";
const char kDoubleId[] = "Warning! Double ID's detected on the network!";

TEST_F(NetworkItemShow, SilentSenderIsDroppedInTheSeventhPeriodAndTheItemGoesLost)
{
    ConnectTo10001();
    krNetworkItem* item = AddItem();
    item->NameProperty().SetValue("Node A");
    // The recorder is attached after the name has been set, so the event counts below start with
    // the first reply.
    krTest::EventRecorder recorder;
    item->AddReference(&recorder);

    item->UpdateSender(kNodeA, "short A", kMacA);
    ASSERT_EQ(item->GetSenders().GetCount(), 1u);
    const krNetworkItemSender* record = item->GetLastSender();
    EXPECT_EQ(record->timeToLive, 7);
    EXPECT_EQ(record->ip, kNodeA);
    EXPECT_EQ(record->name, "short A");
    EXPECT_EQ(record->key, kMacA);
    EXPECT_FALSE(record->duplicateIp);
    EXPECT_EQ(item->GetIPAddress(), kNodeA);
    EXPECT_EQ(item->GetKey(), kMacA);
    EXPECT_EQ(item->IPAddressProperty().GetValue(), "10.0.1.5");

    // Twenty ticks make one second. Nineteen must leave the item untouched, which shows that a
    // reply alone changes no status: the evaluation happens when the period is complete.
    Tick(19);
    EXPECT_EQ(item->GetStatus(), krITEM_CREATED) << "nothing before a whole second";
    EXPECT_TRUE(log.empty());
    Tick(1);
    EXPECT_EQ(item->GetStatus(), krITEM_ONLINE);
    EXPECT_EQ(log, (std::vector<LogLine>{{"Detected", item, false}}));
    EXPECT_EQ(recorder.Count(gxEVT_OBJECT_CHANGED), 1u);
    EXPECT_EQ(item->GetLastSender()->timeToLive, 6);

    // One period has already run, so five more bring the time to live from 7 to 1. The extra 19
    // ticks stop just short of the seventh period, where the record reaches 0 and is removed.
    Seconds(5);
    Tick(19);
    ASSERT_EQ(item->GetSenders().GetCount(), 1u) << "still there late in the sixth second";
    EXPECT_EQ(item->GetLastSender()->timeToLive, 1);
    EXPECT_EQ(item->GetStatus(), krITEM_ONLINE);

    Tick(1);
    EXPECT_EQ(item->GetSenders().GetCount(), 0u);
    EXPECT_EQ(item->GetStatus(), krITEM_LOST);
    EXPECT_EQ(log.back(), (LogLine{"Lost", item, true}));
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(item->NameProperty().GetValue(), "Node A") << "the name stays";
    // Lost() announces itself, then the period announces the status change.
    EXPECT_EQ(recorder.Count(gxEVT_OBJECT_CHANGED), 3u);

    Seconds(3);
    EXPECT_EQ(log.size(), 2u) << "a lost item stays quiet";
    // The recorder is local to this case while the item stays in the pool, so it has to be
    // detached before it goes out of scope.
    item->RemoveReference(&recorder);
}

TEST_F(NetworkItemShow, PeriodDropsTheMillisecondsBeyondTheSecond)
{
    krNetworkItem* item = AddItem();
    item->UpdateSender(kNodeA, "A", 0);
    // 1500 ms run a single period and the remainder is not carried over. The next period therefore
    // needs a full 1000 ms, given here as 999 + 1; had the 500 ms been kept, the 999 would already
    // have completed it.
    item->HandleTimer(1500);
    EXPECT_EQ(item->GetLastSender()->timeToLive, 6);
    item->HandleTimer(999);
    EXPECT_EQ(item->GetLastSender()->timeToLive, 6) << "the extra 500 ms were dropped";
    item->HandleTimer(1);
    EXPECT_EQ(item->GetLastSender()->timeToLive, 5);
}

TEST_F(NetworkItemShow, LoadedAndCreatedItemsAreDetected)
{
    struct Case
    {
        int status;
        bool reachable;
        const char* line;
    };
    const Case cases[] = {
        {krITEM_LOADED, true, "Detected"},
        {krITEM_LOADED, false, "Detected, but unreachable"},
        {krITEM_CREATED, true, "Detected"},
        {krITEM_CREATED, false, "Detected, but unreachable"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.status << " " << c.reachable);
        krNetworkInterfaces::Set(
            c.reachable ? std::vector<unsigned int>{0x0A000101} : std::vector<unsigned int>{},
            c.reachable ? std::vector<unsigned int>{0xFFFFFF00} : std::vector<unsigned int>{});
        log.clear();
        krNetworkItem* item = AddItem();
        item->SetStatus(c.status);
        item->UpdateSender(kNodeA, "A", 0);
        Seconds(1);
        EXPECT_EQ(item->GetStatus(), krITEM_ONLINE);
        EXPECT_EQ(log, (std::vector<LogLine>{{c.line, item, false}}));
        // Each case reuses the same address. An item left behind would still hold a live record
        // for it, and the next case could end in an address conflict instead of a detection.
        pool.Remove(item, false, true, true);
    }
}

TEST_F(NetworkItemShow, LostItemThatAnswersAgainIsBack)
{
    for (bool reachable : {true, false})
    {
        SCOPED_TRACE(reachable);
        if (reachable)
            ConnectTo10001();
        else
            krNetworkInterfaces::Clear();
        log.clear();
        krNetworkItem* item = AddItem();
        item->SetStatus(krITEM_LOST);
        // Without a sender a lost item neither changes nor logs again, so the log is still empty
        // when the reply arrives.
        Seconds(2);
        EXPECT_TRUE(log.empty());
        item->UpdateSender(kNodeA, "A", kMacA);
        Seconds(1);
        EXPECT_EQ(item->GetStatus(), krITEM_ONLINE);
        EXPECT_EQ(log, (std::vector<LogLine>{
                           {reachable ? "Back" : "Back, but unreachable", item, false}}));
        pool.Remove(item, false, true, true);
    }
}

TEST_F(NetworkItemShow, LostItemWithPartnerNamesTheFixture)
{
    krTest::NamedFixtures fixtures;
    const std::unique_ptr<krFixture> fixture = fixtures.Make(42, "Spot");
    krNetworkItem* item = AddItem();
    krTest::Pair(*fixture, *item);
    // Set online without any sender record, the item has nothing to wait for and is lost in the
    // very first period.
    item->SetStatus(krITEM_ONLINE);
    Seconds(1);
    EXPECT_EQ(item->GetStatus(), krITEM_LOST);
    EXPECT_EQ(log, (std::vector<LogLine>{{"Lost Fixture 42", item, true}}));
    // The fixture is destroyed at the end of this scope while the item remains in the pool, so the
    // pairing is ended while both still exist.
    item->ClearHybridPartner();
}

TEST_F(NetworkItemShow, ScannedItemIsNotDrivenBySenders)
{
    struct Case
    {
        const char* what;
        std::vector<unsigned int> senders;
    };
    const Case cases[] = {
        {"no sender", {}},
        {"one sender", {kNodeA}},
        {"two senders", {kNodeA, kNodeB}},
        {"two senders on one address", {kNodeA, kNodeA}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        krNetworkItem* item = AddItem();
        item->SetStatus(krITEM_SCANNED);
        krTest::EventRecorder recorder;
        item->AddReference(&recorder);
        for (int second = 0; second < 10; ++second)
        {
            // Keys count up from 1 in every round, so the same senders return with the same keys.
            // In the last case the two keys make two devices out of one address, which would be a
            // conflict for an item that is not scanned.
            unsigned long long key = 1;
            for (unsigned int ip : c.senders)
                item->UpdateSender(ip, "A", key++);
            Seconds(1);
        }
        // Eight seconds of silence are longer than a time to live of 7, so running out of senders
        // must not turn a scanned item into a lost one either.
        Seconds(8);
        EXPECT_EQ(item->GetStatus(), krITEM_SCANNED);
        EXPECT_EQ(recorder.Count(gxEVT_OBJECT_CHANGED), 0u);
        item->RemoveReference(&recorder);
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(NetworkItemShow, TwoDevicesOnOneAddressPutBothItemsInConflict)
{
    krNetworkItem* a = AddItem();
    krNetworkItem* b = AddItem();
    // When a replies, no other record holds the address. The reply to b then finds it in a's
    // record, and both records get the mark at once, before any period has run.
    a->UpdateSender(kNodeA, "A", kMacA);
    b->UpdateSender(kNodeA, "B", kMacB);
    EXPECT_TRUE(a->GetLastSender()->duplicateIp) << "marked when the second one arrived";
    EXPECT_TRUE(b->GetLastSender()->duplicateIp);

    Seconds(1);
    EXPECT_EQ(a->GetStatus(), krITEM_CONFLICT);
    EXPECT_EQ(b->GetStatus(), krITEM_CONFLICT);
    EXPECT_EQ(log, (std::vector<LogLine>{{kDoubleIp, a, false}, {kDoubleIp, b, false}}));

    // Further replies from the same two devices keep the conflict going. The log line belongs to
    // the change into conflict, so the count stays at one line per item.
    for (int second = 0; second < 3; ++second)
    {
        a->UpdateSender(kNodeA, "A", kMacA);
        b->UpdateSender(kNodeA, "B", kMacB);
        Seconds(1);
    }
    EXPECT_EQ(log.size(), 2u) << "the conflict is reported once";
}

TEST_F(NetworkItemShow, TwoDevicesWithOneIdConflictUntilOneFallsSilent)
{
    ConnectTo10001();
    krNetworkItem* item = AddItem();
    item->NameProperty().SetValue("Node 17");
    item->SetStatus(krITEM_ONLINE);
    item->UpdateSender(kNodeA, "A", kMacA);
    item->UpdateSender(kNodeB, "B", kMacB);
    // The mark stands for a shared address only. Two devices answering for one item from different
    // addresses are an ID conflict and leave it unset.
    EXPECT_FALSE(item->GetSenders().GetRecord(1)->duplicateIp);

    Seconds(1);
    EXPECT_EQ(item->GetStatus(), krITEM_CONFLICT);
    EXPECT_EQ(log, (std::vector<LogLine>{{kDoubleId, item, false}}));
    EXPECT_EQ(item->NameProperty().GetValue(), "Node 17");

    // A keeps answering, B has fallen silent after its first reply.
    for (int second = 2; second <= 7; ++second)
    {
        SCOPED_TRACE(second);
        item->UpdateSender(kNodeA, "A", kMacA);
        Seconds(1);
        EXPECT_EQ(item->GetStatus(), second < 7 ? krITEM_CONFLICT : krITEM_ONLINE);
    }
    EXPECT_EQ(item->GetSenders().GetCount(), 1u);
    EXPECT_EQ(item->NameProperty().GetValue(), "A") << "rebuilt from the sender left";
    EXPECT_EQ(log.back(), (LogLine{"Back", item, false}));
    EXPECT_EQ(log.size(), 2u);
}

// Two records alone do not make an ID conflict. Here both share one address, so the address
// message is logged and the ID message is not.
TEST_F(NetworkItemShow, TwoSendersOnOneAddressAreDoubleAddressesNotDoubleIds)
{
    krNetworkItem* item = AddItem();
    item->UpdateSender(kNodeA, "A", kMacA);
    item->UpdateSender(kNodeA, "A2", kMacB);
    Seconds(1);
    EXPECT_EQ(item->GetStatus(), krITEM_CONFLICT);
    EXPECT_EQ(log, (std::vector<LogLine>{{kDoubleIp, item, false}}));
}

TEST_F(NetworkItemShow, ConflictEndsLostWhenEverySenderExpired)
{
    krNetworkItem* item = AddItem();
    item->UpdateSender(kNodeA, "A", kMacA);
    item->UpdateSender(kNodeB, "B", kMacB);
    // Both records start at 7 and expire in the same period. No single sender is ever left over to
    // bring the item back online, so the conflict ends directly in lost.
    Seconds(7);
    EXPECT_EQ(item->GetStatus(), krITEM_LOST);
    EXPECT_EQ(log.back(), (LogLine{"Lost", item, true}));
}

TEST_F(NetworkItemShow, SenderRecordsAreFoundByAddressAndKey)
{
    krNetworkItem* item = AddItem();
    item->UpdateSender(kNodeA, "A", kMacA);
    Seconds(3);
    // Address and key match the existing record, so its time to live goes from 4 back to 7 and no
    // record is added. The name takes no part in the match.
    item->UpdateSender(kNodeA, "Renamed", kMacA);
    ASSERT_EQ(item->GetSenders().GetCount(), 1u);
    EXPECT_EQ(item->GetLastSender()->timeToLive, 7);
    EXPECT_EQ(item->GetLastSender()->name, "A") << "an existing record keeps its name";

    // The same address with another key is another device, so it gets its own record, and both
    // records are marked as sharing the address.
    item->UpdateSender(kNodeA, "Other", kMacB);
    ASSERT_EQ(item->GetSenders().GetCount(), 2u);
    EXPECT_TRUE(item->GetSenders().GetRecord(1)->duplicateIp);
    EXPECT_TRUE(item->GetSenders().GetRecord(0)->duplicateIp) << "the earlier record is marked too";
    EXPECT_EQ(item->GetKey(), kMacB) << "the item follows the device last heard";

    // Of several matching records the last one in the list is refreshed.
    krNetworkItemSender copy = *item->GetSenders().GetRecord(0);
    copy.timeToLive = 2;
    item->GetSenders().Append(copy);
    // Both matching records now stand at 2, so the one that is refreshed can be told from the one
    // left alone.
    item->GetSenders().GetRecord(0)->timeToLive = 2;
    item->UpdateSender(kNodeA, "A", kMacA);
    EXPECT_EQ(item->GetSenders().GetRecord(0)->timeToLive, 2);
    EXPECT_EQ(item->GetSenders().GetRecord(2)->timeToLive, 7);
    EXPECT_EQ(item->GetSenders().GetCount(), 3u);
}

TEST_F(NetworkItemShow, DuplicateSearchMarksTheFirstRecordInPoolOrder)
{
    krNetworkItem* a = AddItem();
    krNetworkItem* b = AddItem();
    // The values are time to live, address, name, key and duplicate mark. Appending directly
    // leaves out UpdateSender, which would search for duplicates and set marks by itself.
    a->GetSenders().Append({7, kNodeB, "a1", 0, false});
    a->GetSenders().Append({7, kNodeA, "a2", 0, false});
    b->GetSenders().Append({7, kNodeA, "b1", 0, false});

    EXPECT_FALSE(krNetworkItem::IpAllreadyExists(0x0A000199));
    // The search is not a pure query: it marks the record it finds. Items are taken in pool order
    // and records in list order, so a2 is hit before b1.
    EXPECT_TRUE(krNetworkItem::IpAllreadyExists(kNodeA));
    EXPECT_FALSE(a->GetSenders().GetRecord(0)->duplicateIp);
    EXPECT_TRUE(a->GetSenders().GetRecord(1)->duplicateIp);
    EXPECT_FALSE(b->GetSenders().GetRecord(0)->duplicateIp) << "the search stops at the first";
}

TEST_F(NetworkItemShow, NameIsRebuiltFromTheSenders)
{
    struct Case
    {
        std::vector<const char*> senders;
        const char* name;
    };
    // Without senders the old name is kept. Otherwise the names are joined with " | " and the
    // joined text is trimmed at its ends: an empty name and "B" give " | B", which becomes "| B".
    const Case cases[] = {
        {{}, "Old name"},          {{"A"}, "A"},       {{"A", "B"}, "A | B"},
        {{"  A", "B  "}, "A | B"}, {{"", "B"}, "| B"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        krNetworkItem item;
        item.NameProperty().SetValue("Old name");
        for (const char* name : c.senders)
            item.GetSenders().Append({7, kNodeA, name, 0, false});
        krNetworkItem::UpdateNetworkItemName(&item);
        EXPECT_EQ(item.NameProperty().GetValue(), c.name);
    }
}

TEST_F(NetworkItemShow, HybridPartnerIsSetAndClearedWithItsFlags)
{
    krTest::NamedFixtures fixtures;
    const std::unique_ptr<krFixture> spot = fixtures.Make(42, "Spot");
    const std::unique_ptr<krFixture> wash = fixtures.Make(7, "Wash");
    krNetworkItem other;
    krNetworkItem* item = AddItem();
    const gxStringProperty& partner = item->PartnerProperty();

    // The other object is a network item, not a fixture, so the call leaves the item without a
    // partner and the property flags as they were.
    item->SetHybridPartner(&other);
    EXPECT_EQ(item->GetHybridPartner(), nullptr) << "only fixtures pair";
    EXPECT_EQ(partner.GetFlags(), 0x13);

    krTest::Pair(*spot, *item);
    EXPECT_EQ(item->GetHybridPartner(), spot.get());
    EXPECT_EQ(partner.GetValue(), "ID: 42, Spot");
    EXPECT_EQ(partner.GetFlags(), 0x11) << "shown, still read-only and not saved";

    // Each side stores its own partner, so pairing takes a call on both. The item's call also
    // releases spot, which would otherwise still point to an item now paired with wash.
    wash->SetHybridPartner(item);
    item->SetHybridPartner(wash.get());
    EXPECT_EQ(spot->GetHybridPartner(), nullptr) << "the earlier partner is released first";
    EXPECT_EQ(spot->PartnerProperty().GetValue(), "");
    EXPECT_EQ(item->GetHybridPartner(), wash.get());
    EXPECT_EQ(partner.GetValue(), "ID: 7, Wash");

    // A partner that is refused still ends the current pairing, on both sides, and the flags
    // return to 0x13.
    item->SetHybridPartner(&other);
    EXPECT_EQ(wash->GetHybridPartner(), nullptr);
    EXPECT_EQ(item->GetHybridPartner(), nullptr);
    EXPECT_EQ(partner.GetValue(), "");
    EXPECT_EQ(partner.GetFlags(), 0x13);

    // The fixture pairs with another item meanwhile: an item without partner leaves it be.
    wash->SetHybridPartner(&other);
    item->ClearHybridPartner();
    EXPECT_EQ(wash->GetHybridPartner(), &other) << "nothing to clear";
    // The other item was never paired back, so it has no partner to release when it is destroyed.
    // It goes out of scope before wash, which therefore has to drop its pointer here.
    wash->ClearHybridPartner();

    krTest::Pair(*spot, *item);
    pool.Remove(item, false, true, true);
    EXPECT_EQ(spot->GetHybridPartner(), nullptr) << "a destroyed item releases its partner";
    EXPECT_EQ(spot->PartnerProperty().GetValue(), "");
}

// Remove Lost used to take the lost items out of the pool and leave them alive: nobody owned
// them any more, so every use leaked them.
TEST_F(NetworkItemShow, RemoveLostAnnouncesEachRemovalAndThenDeletesTheItem)
{
    krNetworkItem* lost = AddItem();
    krNetworkItem* online = AddItem();
    online->SetStatus(krITEM_ONLINE);
    // An object that is no network item sits between the two lost ones. The removal has to pass
    // over it and still reach the lost item behind it.
    auto* stranger = new gxObjectWithProperties;
    pool.PushBack(stranger, false, false);
    krNetworkItem* lostToo = AddItem();
    lost->SetStatus(krITEM_LOST);
    lostToo->SetStatus(krITEM_LOST);
    // Only the first lost item is selected, which is why a deselection appears once in the
    // expected sequence.
    lost->Select(true, false);

    std::vector<wxString> sequence;
    krTest::EventRecorder poolRecorder;
    poolRecorder.onEvent = [&](const wxCommandEvent& event) {
        if (event.GetEventType() == gxEVT_POOL_CHANGED)
            sequence.push_back(wxString::Format("%d %s", event.GetInt(),
                                                event.GetClientData() == lost ? "lost" : "other"));
    };
    krTest::EventRecorder itemRecorder;
    itemRecorder.onEvent = [&](const wxCommandEvent& event) {
        if (event.GetEventType() == gxEVT_OBJECT_DESELECTED)
            sequence.push_back("deselected");
        if (event.GetEventType() == gxEVT_OBJECT_DELETED)
            sequence.push_back(event.GetEventObject() == lost ? "lost deleted" : "other deleted");
    };
    pool.AddReference(&poolRecorder);
    lost->AddReference(&itemRecorder);
    lostToo->AddReference(&itemRecorder);

    wxCommandEvent command(wxEVT_MENU, krID_REMOVE_LOST);
    // The command is sent through the online item, which survives it, and it acts on the whole
    // pool rather than on that item.
    online->OnContextResult(command, nullptr);

    // Each lost item is finished before the next one begins. The pool event comes before the
    // deletion, so the pointer it carries still refers to a living item.
    EXPECT_EQ(sequence, (std::vector<wxString>{"deselected", "6003 lost", "lost deleted",
                                               "6003 other", "other deleted"}));
    EXPECT_EQ(*pool.GetPool(), (gxObjectWithPropertiesPool{online, stranger}));
    pool.RemoveReference(&poolRecorder);
}
} // namespace

namespace
{
TEST(krNetworkItemSenderList, AgeingRemovesExpiredRecordsAndKeepsTheOrder)
{
    krNetworkItemSenderList senders;
    // Records 0 and 2 share address 1 and key 0 so that the search directions differ:
    // FindByAddress returns the first match, Find the last.
    senders.Append({3, 1, "one", 0, false});
    senders.Append({1, 2, "two", 0, false});
    senders.Append({2, 1, "three", 0, false});
    EXPECT_EQ(senders.CountDistinctAddresses(), 2u);
    EXPECT_EQ(senders.FindByName("three"), senders.GetRecord(2));
    EXPECT_EQ(senders.FindByName("Three"), nullptr) << "names match exactly";
    EXPECT_EQ(senders.FindByAddress(1), senders.GetRecord(0));
    EXPECT_EQ(senders.Find(1, 0), senders.GetRecord(2)) << "the last match";

    krNetworkItemSender* kept = senders.GetRecord(2);
    // Age takes one off every record, removes those that reach 0 and returns how many were
    // removed. The values 3, 1, 2 become 2, 0, 1, so "two" goes first, then "three", then "one".
    EXPECT_EQ(senders.Age(), 1);
    EXPECT_EQ(senders.JoinNames(" | "), "one | three");
    // Removing "two" moves "three" from index 2 to index 1, yet the record itself stays in place.
    // Pointers to the remaining records stay valid, while indexes do not.
    EXPECT_EQ(senders.GetRecord(1), kept) << "records keep their addresses";
    EXPECT_EQ(senders.Age(), 1);
    EXPECT_EQ(senders.Age(), 1);
    EXPECT_TRUE(senders.IsEmpty());
    EXPECT_EQ(senders.GetFirst(), nullptr);
    EXPECT_EQ(senders.Age(), 0);
}

TEST(krNetworkItemSenderList, FindByKeyIgnoresTheAddressAndTheUnknownKey)
{
    krNetworkItemSenderList senders;
    senders.Append({7, 1, "unknown", 0, false});
    senders.Append({7, 2, "moved", 0xA1B2C3D4E5F6ULL, false});
    EXPECT_EQ(senders.FindByKey(0xA1B2C3D4E5F6ULL), senders.GetRecord(1));
    EXPECT_EQ(senders.FindByKey(0x1ULL), nullptr);
    // A record with key 0 is in the list, but 0 means the MAC is unknown. Matching on it would
    // treat unrelated devices as the same one.
    EXPECT_EQ(senders.FindByKey(0), nullptr) << "key 0 is no MAC address";
}
} // namespace
