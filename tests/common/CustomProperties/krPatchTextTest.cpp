// Reading a patch part from text: the forms, the address checks under both settings, the
// continuation from the fixture before, and the refusals, which change nothing.
#include "PatchTestSupport.h"

#include "KorvidObjects/NetworkItems/krZYRNode8.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
using krTest::PatchOwner;
using krTest::PatchPartInfo;

using krTest::PatchFields;

// Sets the universe through SetUniverseValue and not as two bare fields, so the owner is
// subscribed to the starting universe as well. The comparisons of Universes with NamedUniverses
// rest on that.
void SetFields(krPatchProperty& part, const PatchFields& f)
{
    part.SetValue(f.mode, krPatchProperty::kPatchModeField);
    part.SetUniverseValue(f.universe, f.type);
    part.SetValue(f.node, krPatchProperty::kNodeIdField);
    part.SetValue(f.port, krPatchProperty::kPortField);
    part.SetValue(f.address, krPatchProperty::kAddressField);
}

class krPatchTextTest : public krTest::PatchShow
{
};

constexpr int kSacn = krUNIVERSE_SACN;
constexpr int kArtNet = krUNIVERSE_ARTNET;
// Every text starts from this part: patched to port 3 of node 2 at 100, its universe fields
// still holding Art-Net 9.
constexpr PatchFields kStart = {1, 9, kArtNet, 2, 3, 100};

TEST_F(krPatchTextTest, TextsUnderBothSettings)
{
    AddUniverse(5, kSacn, "Stage");
    AddNode<krZYRNode8>(4, "Truss");
    struct Case
    {
        const char* text;
        bool onlyValid;
        bool artNetHex;
        int align;
        bool accepted;
        // The fields afterwards; kStart for a refused text.
        PatchFields after;
    };
    // Two items are universe and address, three are node, port and address. Fields a text does not
    // name keep their values, so "1.1" leaves node 2 and port 3. Art-Net "a10" is 16 in hex but 9
    // in decimal, which counts from 1. Port letters count from A as 0 in either case, so h is 7.
    // With onlyValid the whole part must fit: at align 16, 497 + 15 = 512 passes and 498 does not.
    // Without it 498 and 512 pass, while 513 is refused under both settings.
    const Case cases[] = {
        {"1.1", false, false, 16, true, {0, 1, kSacn, 2, 3, 1}},
        {"1.1", true, true, 16, true, {0, 1, kSacn, 2, 3, 1}},
        {"a10.1", false, true, 16, true, {0, 16, kArtNet, 2, 3, 1}},
        {"a10.1", false, false, 16, true, {0, 9, kArtNet, 2, 3, 1}},
        {"3.B.10", false, false, 16, true, {1, 9, kArtNet, 3, 1, 10}},
        {"4.h.1", true, true, 16, true, {1, 9, kArtNet, 4, 7, 1}},
        {"3.0.10", false, false, 16, true, {1, 9, kArtNet, 3, -1, 10}},
        {"1.497", true, false, 16, true, {0, 1, kSacn, 2, 3, 497}},
        {"1.498", true, false, 16, false, kStart},
        {"1.498", false, false, 16, true, {0, 1, kSacn, 2, 3, 498}},
        {"1.512", false, false, 16, true, {0, 1, kSacn, 2, 3, 512}},
        {"1.513", false, false, 16, false, kStart},
        {"1.513", true, false, 1, false, kStart},
        {"1.0", true, false, 16, true, {0, 1, kSacn, 2, 3, 0}},
        {"1.5/3", false, false, 16, true, {0, 1, kSacn, 2, 3, 5}},
        {"-", false, false, 16, true, {-1, 9, kArtNet, 2, 3, 100}},
        {"Stage.17", false, true, 16, true, {0, 5, kSacn, 2, 3, 17}},
        {"1 sACN.17", true, true, 16, true, {0, 1, kSacn, 2, 3, 17}},
        {"", false, false, 16, true, kStart},
        // Four items or more used to be accepted, changing nothing.
        {"1.1.1.1", false, false, 16, false, kStart},
        // A port number of 9 or more used to be accepted leaving the port as it was; now it
        // names the node's port n - 1, and is refused when the node lacks it.
        {"4.9.1", false, false, 16, true, {1, 9, kArtNet, 4, 8, 1}},
        {"4.10.1", false, false, 16, true, {1, 9, kArtNet, 4, 9, 1}},
        {"4.11.1", false, false, 16, false, kStart},
        {"7.9.1", false, false, 16, false, kStart},
        // A refused port used to leave patch mode 1 and the new node ID behind.
        {"4.I.1", false, false, 16, false, kStart},
        // A negative address used to leave the address at -1.
        {"1.-5", false, false, 16, false, kStart},
        // A universe text that did not read used to leave its type half set.
        {"a.600", false, false, 16, false, kStart},
        {"x.1", false, false, 16, false, kStart},
        {"Unpatched", false, false, 16, false, kStart},
        {"Node Id 3 Port 1.10", false, false, 16, false, kStart},
        {"3.Port 2.10", false, false, 16, false, kStart},
        {"1.5/x", false, false, 16, false, kStart},
        {"-4.A.1", false, false, 16, false, kStart},
        {"3..10", false, false, 16, false, kStart},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << '"' << c.text << "\" onlyValid " << c.onlyValid << " hex " << c.artNetHex);
        // Both globals are set in each round, so no row depends on what the row before left in
        // them.
        g_OnlyAllowValidPatch = c.onlyValid;
        g_ArtNetHex = c.artNetHex;
        PatchOwner& owner = AddOwner({{"All", c.align}});
        SetFields(owner.PatchPart(), kStart);
        EXPECT_EQ(owner.PatchPart().SetPatchFromString(c.text, nullptr, nullptr), c.accepted);
        krTest::ExpectPatchFields(owner.PatchPart(), c.after);
        // This holds for refused rows too: a refusal must leave the subscription to Art-Net 9 in
        // place.
        EXPECT_EQ(owner.Universes(), owner.NamedUniverses());
    }
}

// Node patches are left out because their long printed form is no input form: "Node Id 3 Port
// 1.10" is among the texts refused above. Printing and reading have to share one hex setting,
// since the same Art-Net number names a different universe under the other.
TEST_F(krPatchTextTest, PrintedUniverseTextsReadBack)
{
    AddUniverse(5, kSacn, "Stage");
    for (const PatchFields& f :
         {PatchFields{0, 5, kSacn, -1, -1, 17}, PatchFields{0, 1, kSacn, -1, -1, 17},
          PatchFields{0, 3, kArtNet, -1, -1, 200}})
    {
        for (bool hex : {false, true})
        {
            g_ArtNetHex = hex;
            PatchOwner& printed = AddOwner();
            SetFields(printed.PatchPart(), f);
            for (const wxString& text :
                 {printed.PatchPart().GetValueString(), printed.PatchPart().GetColumnString()})
            {
                SCOPED_TRACE(text);
                // A new part has node and port at -1, as the rows do, so all six fields can be
                // compared.
                PatchOwner& reader = AddOwner();
                EXPECT_TRUE(reader.PatchPart().SetPatchFromString(text, nullptr, nullptr));
                krTest::ExpectPatchFields(reader.PatchPart(), f);
            }
        }
    }
}

TEST_F(krPatchTextTest, AcceptedUniverseItemMovesTheSubscription)
{
    PatchOwner& owner = AddOwner();
    ASSERT_TRUE(owner.PatchPart().SetPatchFromString("2.1", nullptr, nullptr));
    krUniverse* two = krUniverse::FindUniverse(2, kSacn);
    ASSERT_TRUE(two);
    EXPECT_EQ(owner.Universes(), std::set<krUniverse*>{two});

    // The node text switches the mode but leaves the universe field at 2, and the subscription
    // follows that field, not the mode.
    ASSERT_TRUE(owner.PatchPart().SetPatchFromString("3.A.1", nullptr, nullptr));
    EXPECT_EQ(owner.Universes(), std::set<krUniverse*>{two});
    // The letter n selects ShowNet, whose number is stored as typed. A letter without a number is
    // refused and leaves both number and type alone.
    ASSERT_TRUE(owner.PatchPart().SetUniverseValue("n4"));
    krUniverse* four = krUniverse::FindUniverse(4, krUNIVERSE_SHOWNET);
    ASSERT_TRUE(four);
    EXPECT_EQ(owner.Universes(), std::set<krUniverse*>{four});
    EXPECT_FALSE(owner.PatchPart().SetUniverseValue("n"));
    EXPECT_EQ(owner.PatchPart().GetUniverse(), 4);
    EXPECT_EQ(owner.PatchPart().GetUniverseType(), krUNIVERSE_SHOWNET);
}

TEST_F(krPatchTextTest, TextsContinueFromTheFixtureBefore)
{
    struct Case
    {
        const char* name;
        // The first part of the fixture before, of 6 channels.
        PatchFields previous;
        size_t part;
        const char* text;
        bool accepted;
        int address;
    };
    // A step is added to the address before, 30 + 4 = 34, and the 20 in the text is passed over.
    // Without a step the align of the part before is added, 1 + 6 = 7, not the 10 of the part
    // being patched. The part before counts by its address even when unpatched, 13 + 6 = 19. Parts
    // pair up by index, so Pan has no partner in a fixture of one part and takes the 20 as
    // written. 510 + 6 = 516 lies past 512 and is refused.
    const Case cases[] = {
        {"a step from the part before", {0, 1, kSacn, -1, -1, 30}, 0, "1.20/4", true, 34},
        {"the fixture before has fewer parts", {0, 1, kSacn, -1, -1, 30}, 1, "1.20/4", true, 20},
        {"the part before has no address", {0, 1, kSacn, -1, -1, -1}, 0, "1.20/4", false, 77},
        {"packed by the align of the part before", {0, 1, kSacn, -1, -1, 1}, 0, "1.1", true, 7},
        {"node text", {1, -1, 0, 2, 1, 1}, 0, "2.B.1", true, 7},
        {"the part before was unpatched", {-1, 1, kSacn, -1, -1, 13}, 0, "1.1", true, 19},
        {"beyond the last channel", {0, 1, kSacn, -1, -1, 510}, 0, "1.1", false, 77},
        {"bare universe and no universe before", {1, -1, 0, 2, 1, 1}, 0, "1", false, 77},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PatchOwner& previous = AddOwner({{"Dimmer", 6}});
        SetFields(previous.PatchPart(), c.previous);
        PatchOwner& owner = AddOwner({{"Dimmer", 10}, {"Pan", 4}});
        // No accepted row ends at 77, so finding it afterwards shows that the refused text left
        // the address alone.
        owner.PatchPart(c.part).SetValue(77, krPatchProperty::kAddressField);
        EXPECT_EQ(owner.PatchPart(c.part).SetPatchFromString(c.text, &previous.patch, nullptr),
                  c.accepted);
        EXPECT_EQ(owner.PatchPart(c.part).GetAddress(), c.address);
    }
}

TEST_F(krPatchTextTest, BareUniverseTakesTheFirstFreeChannelAndOverflowsIntoTheNextUniverse)
{
    g_OnlyAllowValidPatch = true;
    PatchOwner& patchedBefore = AddOwner({{"All", 10}});
    ASSERT_TRUE(patchedBefore.PatchPart().SetPatchFromString("1.1", nullptr, nullptr));
    krUniverse* one = krUniverse::FindUniverse(1, kSacn);
    ASSERT_TRUE(one);

    std::vector<PatchOwner*> fixtures;
    for (int i = 0; i < 7; ++i)
        fixtures.push_back(&AddOwner({{"All", 100}}));
    // Channels 1 to 10 are taken, so the first block of 100 starts at 11. The fifth covers 411 to
    // 510; a sixth would need 511 to 610, so it goes to universe 2 at 1 although its text still
    // says 1, and the seventh follows it there at 101.
    const std::vector<int> addresses = {11, 111, 211, 311, 411, 1, 101};
    const std::vector<int> universes = {1, 1, 1, 1, 1, 2, 2};
    for (size_t i = 0; i < fixtures.size(); ++i)
    {
        SCOPED_TRACE(i);
        gxProperty* previous = i == 0 ? nullptr : &fixtures[i - 1]->patch;
        EXPECT_TRUE(fixtures[i]->PatchPart().SetPatchFromString("1", previous, nullptr));
        EXPECT_EQ(fixtures[i]->PatchPart().GetUniverse(), universes[i]);
        EXPECT_EQ(fixtures[i]->PatchPart().GetAddress(), addresses[i]);
        EXPECT_EQ(fixtures[i]->Universes(), fixtures[i]->NamedUniverses());
    }
    EXPECT_EQ(one->GetFirstFreeChannel(nullptr, 0), 511);

    // Without a fixture before, a full universe refuses the text and nothing changes.
    PatchOwner& late = AddOwner({{"All", 100}});
    // Channels 511 and 512 are still free but cannot hold a part of 100.
    EXPECT_FALSE(late.PatchPart().SetPatchFromString("1", nullptr, nullptr));
    krTest::ExpectPatchFields(late.PatchPart(), {-1, -1, 0, -1, -1, -1});
    EXPECT_TRUE(late.Universes().empty());

    PatchOwner& fresh = AddOwner({{"All", 8}});
    EXPECT_TRUE(fresh.PatchPart().SetPatchFromString("s9", nullptr, nullptr));
    krTest::ExpectPatchFields(fresh.PatchPart(), {0, 9, kSacn, -1, -1, 1});
    EXPECT_EQ(fresh.Universes(), fresh.NamedUniverses());
    // Two empty sets would also compare equal, so the size shows that a subscription was really
    // made.
    EXPECT_EQ(fresh.Universes().size(), 1u);
}

TEST_F(krPatchTextTest, AddressTextAloneKeepsTheModeAndContinues)
{
    PatchOwner& previous = AddOwner({{"All", 6}});
    ASSERT_TRUE(previous.PatchPart().SetPatchFromString("2.A.20", nullptr, nullptr));
    PatchOwner& owner = AddOwner({{"All", 4}});
    ASSERT_TRUE(owner.PatchPart().SetPatchFromString("1.1", nullptr, nullptr));
    // The step counts from the address before, 20 + 3 = 23, although that part is patched to a
    // node and this one to a universe. The 9 itself is used when no fixture before is given.
    EXPECT_TRUE(owner.PatchPart().SetAddressValue("9/3", &previous.patch));
    EXPECT_EQ(owner.PatchPart().GetAddress(), 23);
    EXPECT_TRUE(owner.PatchPart().SetAddressValue("9", nullptr));
    EXPECT_EQ(owner.PatchPart().GetAddress(), 9);
    EXPECT_FALSE(owner.PatchPart().SetAddressValue("600", nullptr));
    // An empty address is refused here, whereas SetPatchFromString accepts an empty text as no
    // change.
    EXPECT_FALSE(owner.PatchPart().SetAddressValue("", nullptr));
    EXPECT_EQ(owner.PatchPart().GetAddress(), 9);
    EXPECT_EQ(owner.PatchPart().GetPatchMode(), krPATCH_UNIVERSE);
}
} // namespace
