// The look-up of connection codes: which codes can name an object, how identity changes and
// deletions reach it, and that it lets go of every object and pool it observed.
#include "ConnectionTestSupport.h"

#include "Canvas/krConnectionTargets.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "Object/gxPool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
using connectionTest::Changed;
using connectionTest::Codes;
using connectionTest::ConnectionShow;
using connectionTest::Texts;

using Found = std::vector<gxCanvasObjectWithProperties*>;

const wxRealPoint kHere(0, 0);
const wxRealPoint kThere(100, 0);

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class krConnectionTargetsTest : public ConnectionShow
{
};

TEST_F(krConnectionTargetsTest, OnlyCodesThatCanNameAnObjectAreKept)
{
    struct Case
    {
        const char* code;
        bool kept;
    };
    // F takes decimal digits only, leading zeros included, up to 4294967295, the largest unsigned
    // 32-bit number; one more is refused. U needs a type letter (A, S or N) and a number, so U3,
    // UA and UX3 fail. N takes text, so it is kept even when nothing follows it. The letter must
    // be upper case.
    const Case cases[] = {
        {"F7", true},    {"F007", true},      {"F4294967295", true}, {"F4294967296", false},
        {"F", false},    {"Fx", false},       {"F-1", false},        {"F 7", false},
        {"X9", false},   {"", false},         {"f7", false},         {"U3", false},
        {"UA", false},   {"UX3", false},      {"UA3", true},         {"US1", true},
        {"UN128", true}, {"N10.0.0.5", true}, {"N", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        gxDrawObjectConnection connection;
        connection.CreateConnection(Codes({c.code}));
        // A code that cannot name an object is dropped when the connection is created, so it is
        // missing from the stored codes and not merely without a match.
        EXPECT_EQ(connection.GetItemCodes().size(), c.kept ? 1u : 0u);
    }
}

TEST_F(krConnectionTargetsTest, ACodeNamesItsKindOnly)
{
    krFixture* fixture = AddFixture(3, kHere);
    krUniverse* artNet = AddUniverseAt(3, krUNIVERSE_ARTNET, kThere);
    krUniverse* sAcn = AddUniverseAt(3, krUNIVERSE_SACN, kThere);
    krNetworkItem* item = AddItem("3", kThere);
    // Every object carries the number 3, so only the prefix tells them apart. The result follows
    // the order of the codes, not of the pool: US3 stands before UA3, so the sACN universe comes
    // first. F003 finds fixture 3, but UN3 and N03 add nothing.
    gxDrawObjectConnection* connection = Connect(Codes({"F003", "UN3", "US3", "UA3", "N3", "N03"}));
    EXPECT_EQ(connection->FindConnectedObjects(), (Found{fixture, sAcn, artNet, item}));
}

TEST_F(krConnectionTargetsTest, AChangedIdentityMovesTheCodesMatchAtTheNextLookUp)
{
    struct Case
    {
        const char* name;
        const char* code;
        // An object at the point that carries the code.
        std::function<gxCanvasObjectWithProperties*(wxRealPoint)> make;
        // Gives the object the code's identity, or another one.
        std::function<void(gxCanvasObjectWithProperties*, bool)> carry;
    };
    const Case cases[] = {
        {"fixture ID", "F2", [this](wxRealPoint at) { return AddFixture(2, at); },
         [](gxCanvasObjectWithProperties* o, bool carry) {
             static_cast<krFixture*>(o)->IDProperty().SetValue(carry ? 2 : 6);
         }},
        {"IP address", "N10.0.0.5", [this](wxRealPoint at) { return AddItem("10.0.0.5", at); },
         [](gxCanvasObjectWithProperties* o, bool carry) {
             static_cast<krNetworkItem*>(o)->IPAddressProperty().SetValue(carry ? "10.0.0.5"
                                                                                : "10.0.0.6");
         }},
        {"universe ID", "UA3",
         [this](wxRealPoint at) { return AddUniverseAt(3, krUNIVERSE_ARTNET, at); },
         [](gxCanvasObjectWithProperties* o, bool carry) {
             auto* universe = static_cast<krUniverse*>(o);
             // The type stays Art-Net and only the number moves from 3 to 4, which is enough for
             // UA3 to miss it.
             universe->IDProperty().SetValue(carry ? 3 : 4);
             universe->InitUniverseType();
         }},
        {"universe type", "UA3",
         [this](wxRealPoint at) { return AddUniverseAt(3, krUNIVERSE_ARTNET, at); },
         [](gxCanvasObjectWithProperties* o, bool carry) {
             auto* universe = static_cast<krUniverse*>(o);
             // The number stays 3 here. Only the type changes, so this row shows that the letter
             // in UA3 is matched as well.
             universe->TypeProperty().SetValue(carry ? krUNIVERSE_ARTNET : krUNIVERSE_SHOWNET);
             universe->InitUniverseType();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The number 100 keeps clear of the 2 and 6 used by the fixture row, so the start of the
        // connection is never mistaken for the object under test.
        krFixture* start = AddFixture(100, kHere);
        gxCanvasObjectWithProperties* first = c.make(kHere);
        gxCanvasObjectWithProperties* second = c.make(kThere);
        // Both objects are made carrying the code. The second gives it up before the first
        // look-up, so only the first can match.
        c.carry(second, false);
        Changed(second);
        gxDrawObjectConnection* connection = Connect(Codes({"F100", c.code}));
        EXPECT_EQ(connection->FindConnectedObjects(), (Found{start, first}));

        // From here the code passes from one object to the other. With neither carrying it only
        // the start is found, then the second, and once both carry it the first again, which was
        // made earlier and lies at the same point as the start.
        c.carry(first, false);
        Changed(first);
        EXPECT_EQ(connection->FindConnectedObjects(), (Found{start}));
        c.carry(second, true);
        Changed(second);
        EXPECT_EQ(connection->FindConnectedObjects(), (Found{start, second}));
        c.carry(first, true);
        Changed(first);
        EXPECT_EQ(connection->FindConnectedObjects(), (Found{start, first}));
        // The codes belong to the connection and stay as written, whatever happens to the objects
        // they name.
        EXPECT_EQ(Texts(connection->GetItemCodes()), (std::vector<wxString>{"F100", c.code}));
        // Clears the show for the next round. Both universe rows use UA3, so a universe left over
        // from one could answer for the other.
        pool.RemoveAll(true, true, false);
    }
}

TEST_F(krConnectionTargetsTest, AnAddressThatFollowsADeviceSilentlyIsNotFoundUnderTheOldCode)
{
    krNetworkItem* item = AddItem("10.0.0.5", kThere);
    gxDrawObjectConnection* connection = Connect(Codes({"N10.0.0.5"}));
    // This look-up makes the match that the silent change below puts out of date.
    ASSERT_EQ(connection->FindConnectedObjects(), (Found{item}));
    // The device answers from another address; the item follows it without a change notice.
    item->UpdateSender(0x0A000007, "Node", 0x123456);
    // Read byte by byte, 0x0A000007 is 10.0.0.7.
    ASSERT_EQ(item->IPAddressProperty().GetValue(), "10.0.0.7");
    // No notice announced the new address, so a match remembered from the first look-up may not be
    // trusted: the item's present address decides.
    EXPECT_EQ(connection->FindConnectedObjects(), Found{});
}

TEST_F(krConnectionTargetsTest, AnObjectPushedWithoutNoticeIsFound)
{
    gxDrawObjectConnection* connection = Connect(Codes({"F1"}));
    // Looking up before the object exists makes sure that an empty result is not kept as the final
    // answer.
    EXPECT_EQ(connection->FindConnectedObjects(), Found{});
    // As the show loaders push what they read.
    auto* fixture = new krFixture;
    fixture->IDProperty().SetValue(1);
    pool.PushBack(fixture, false, false);
    EXPECT_EQ(connection->FindConnectedObjects(), (Found{fixture}));
}

TEST_F(krConnectionTargetsTest, ConnectionsShareOneIndexThatLeavesEverythingWithTheLast)
{
    // The pool may already have observers from the test's setup, so the checks compare with this
    // count and not with zero.
    const size_t poolObservers = pool.GetReferences().size();
    krFixture* fixture = AddFixture(1, kHere);
    gxDrawObjectConnection* first = Connect(Codes({"F1"}));
    gxDrawObjectConnection* second = Connect(Codes({"F1"}));
    EXPECT_EQ(first->FindConnectedObjects(), (Found{fixture}));
    EXPECT_EQ(second->FindConnectedObjects(), (Found{fixture}));
    // Two connections found the fixture, yet it has one observer: the index they share registers
    // once for both.
    EXPECT_EQ(fixture->GetReferences().size(), 1u);
    EXPECT_EQ(pool.GetReferences().size(), poolObservers + 1);

    Delete(first);
    // The second connection still needs the index, so deleting the first must not unregister it.
    EXPECT_EQ(fixture->GetReferences().size(), 1u);
    Delete(second);
    EXPECT_TRUE(fixture->GetReferences().empty());
    EXPECT_EQ(pool.GetReferences().size(), poolObservers);
}

// Run under the address sanitizer: no step may reach a deleted object or pool.
TEST_F(krConnectionTargetsTest, DeletionsInAnyOrderLeaveNothingDangling)
{
    struct Case
    {
        const char* name;
        // Changes the show under the connection, which looks its codes up before and after.
        std::function<void(gxDrawObjectConnection*)> change;
        // How many objects the codes F1 and F2 find after the change; before it they find both.
        size_t foundAfter;
    };
    const Case cases[] = {
        {"fixture deleted with the pool's notice",
         [this](gxDrawObjectConnection*) { Delete(pool.GetPool()->front()); }, 1},
        {"fixture deleted without the pool's notice",
         [this](gxDrawObjectConnection*) {
             // The front of the pool is fixture 1, the first one added in each round, so only F2
             // still finds something.
             pool.Remove(pool.GetPool()->front(), false, false, true);
         },
         1},
        {"pool emptied with its notice, then filled again",
         [this](gxDrawObjectConnection* connection) {
             // Taken out without being deleted, because emptying the pool deletes what it holds
             // and the connection has to survive. It is pushed back afterwards.
             pool.Remove(connection, false, false, false);
             pool.RemoveAll(true, true, false);
             pool.PushBack(connection, true, false);
             AddFixture(2, kThere);
         },
         1},
        {"pool emptied without notice",
         [this](gxDrawObjectConnection* connection) {
             pool.Remove(connection, false, false, false);
             pool.RemoveAll(false, true, false);
             pool.PushBack(connection, false, false);
         },
         0},
        {"another pool in use, then deleted with its objects",
         [this](gxDrawObjectConnection* connection) {
             auto other = std::make_unique<gxPool>(10);
             auto* elsewhere = new krFixture;
             elsewhere->IDProperty().SetValue(1);
             other->PushBack(elsewhere, true, false);
             // Look-ups go through this global, so changing it moves the connection to the other
             // pool, where only F1 has a match.
             g_Pool = other.get();
             EXPECT_EQ(connection->FindConnectedObjects(), (Found{elsewhere}));
             // Here the objects go before their pool. Once the global points back to the show,
             // both of its fixtures must be found again.
             other->RemoveAll(false, true, false);
             other.reset();
             g_Pool = &pool;
         },
         2},
        {"another pool deleted before its objects",
         [this](gxDrawObjectConnection* connection) {
             auto other = std::make_unique<gxPool>(10);
             auto kept = std::make_unique<krFixture>();
             kept->IDProperty().SetValue(2);
             other->PushBack(kept.get(), true, false);
             g_Pool = other.get();
             EXPECT_EQ(connection->FindConnectedObjects(), (Found{kept.get()}));
             // The reverse order: the pool goes while its fixture lives on. The unique_ptr still
             // owns the fixture, so the pool's destructor has to leave it alone.
             other.reset();
             g_Pool = nullptr;
             // Without a pool the look-up must come back empty. The fixture is deleted only after
             // it, when its pool is long gone.
             EXPECT_EQ(connection->FindConnectedObjects(), Found{});
             kept.reset();
             g_Pool = &pool;
         },
         2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AddFixture(1, kHere);
        AddFixture(2, kThere);
        gxDrawObjectConnection* connection = Connect(Codes({"F1", "F2"}));
        // Fills the index first, so that the change hits objects and a pool that are already
        // observed.
        EXPECT_EQ(connection->FindConnectedObjects().size(), 2u);
        c.change(connection);
        EXPECT_EQ(connection->FindConnectedObjects().size(), c.foundAfter);
        // The connection is in the pool as well and goes with the rest; the next round makes a new
        // one.
        pool.RemoveAll(true, true, false);
    }
}
} // namespace
