// A patch part's fields, texts, show-file element, sort order, copy and undo records, and the
// owner's universe subscription that follows them.
#include "PatchTestSupport.h"

#include "KorvidObjects/NetworkItems/krZYRNode8.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using krTest::PatchOwner;

using krTest::PatchFields;

// Stores the fields one by one with SetValue, so a test can set up values such as the unknown mode
// 7 without any text being parsed. The braces of PatchFields run mode, universe, type, node, port,
// address; -1 means unset, except for the type, which defaults to 0.
void SetFields(krPatchProperty& part, const PatchFields& f)
{
    part.SetValue(f.mode, krPatchProperty::kPatchModeField);
    part.SetValue(f.universe, krPatchProperty::kUniverseField);
    part.SetValue(f.type, krPatchProperty::kUniverseTypeField);
    part.SetValue(f.node, krPatchProperty::kNodeIdField);
    part.SetValue(f.port, krPatchProperty::kPortField);
    part.SetValue(f.address, krPatchProperty::kAddressField);
}

// Returns null when the text does not load as XML, which is why each caller asserts the pointer
// before asking for the root. The document owns its nodes, so it has to outlive any pointer taken
// from the tree.
std::unique_ptr<wxXmlDocument> Parse(const wxString& text)
{
    auto document = std::make_unique<wxXmlDocument>();
    wxStringInputStream in(text);
    if (!document->Load(in))
        return nullptr;
    return document;
}

class krPatchPropertyTest : public krTest::PatchShow
{
};

// A part made by AddOwner and one set up by hand through Init have to start out alike, with type 0
// and the other five fields at -1. The variant of an unpatched part is null although its text is
// not empty.
TEST_F(krPatchPropertyTest, NewPartIsUnpatchedAndTakesItsLabelAlignAndOwner)
{
    PatchOwner& owner = AddOwner({{"Dimmer", 4}});
    const krPatchProperty& part = owner.PatchPart();
    krTest::ExpectPatchFields(part, {-1, -1, 0, -1, -1, -1});
    EXPECT_EQ(part.GetDefaultAlign(), 4);
    EXPECT_EQ(part.GetPatchItem(), "Dimmer");
    EXPECT_EQ(part.GetName(), "Dimmer");
    EXPECT_EQ(part.GetLabel(), "Dimmer");
    EXPECT_EQ(part.GetOwnerObject(), &owner);
    EXPECT_TRUE(owner.PatchPart().GetValueAsVariant().IsNull());
    EXPECT_EQ(owner.PatchPart().GetValueString(), "Unpatched");

    krPatchProperty created;
    created.Init(&owner, "Pan", 2, 0);
    krTest::ExpectPatchFields(created, {-1, -1, 0, -1, -1, -1});
    EXPECT_EQ(created.GetDefaultAlign(), 2);
    EXPECT_EQ(created.GetPatchItem(), "Pan");
    EXPECT_EQ(created.GetName(), "Pan");
}

TEST_F(krPatchPropertyTest, ValueAndShortTexts)
{
    AddUniverse(5, krUNIVERSE_SACN, "Stage");
    AddNode<krZYRNode8>(3, "Rack");
    struct Case
    {
        const char* name;
        PatchFields fields;
        const char* value;
        const char* shortText;
    };
    // The mode decides which fields count: the unpatched row holds universe 5 and address 10 yet
    // prints neither, and mode 7 gives two empty texts. A universe object lends its name,
    // otherwise number and type are printed, Art-Net 0 as 1 but sACN 1 as 1. Port 0 of node 3,
    // which the test adds, reads "Port 1"; port 2 of the absent node 5 falls back to a letter
    // counted from A, so C.
    const Case cases[] = {
        {"named universe", {0, 5, krUNIVERSE_SACN, -1, -1, 17}, "Stage.17", "Stage.17"},
        {"universe without object", {0, 1, krUNIVERSE_SACN, -1, -1, 17}, "1 sACN.17", "1 sACN.17"},
        {"Art-Net counted from 1",
         {0, 0, krUNIVERSE_ARTNET, -1, -1, 1},
         "1 Art-Net.1",
         "1 Art-Net.1"},
        {"no universe", {0, -1, krUNIVERSE_SACN, -1, -1, 5}, "-.5", "-.5"},
        {"no address", {0, 5, krUNIVERSE_SACN, -1, -1, -1}, "Stage.-", "Stage.-"},
        {"node in the show", {1, -1, 0, 3, 0, 10}, "Node Id 3 Port 1.10", "3.Port 1.10"},
        {"node not in the show", {1, -1, 0, 5, 2, 40}, "Node Id 5 Port C.40", "5.C.40"},
        {"node unset", {1, -1, 0, -1, -1, -1}, "Node Id - Port -.-", "-.-.-"},
        {"unpatched", {-1, 5, krUNIVERSE_SACN, 3, 0, 10}, "Unpatched", "-"},
        {"unknown mode", {7, 5, krUNIVERSE_SACN, 3, 0, 10}, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PatchOwner& owner = AddOwner();
        SetFields(owner.PatchPart(), c.fields);
        EXPECT_EQ(owner.PatchPart().GetValueString(), c.value);
        EXPECT_EQ(owner.PatchPart().GetColumnString(), c.shortText);
        // The column fetched by property name carries the long text, not the short one of
        // GetColumnString.
        EXPECT_EQ(owner.GetPropertyColumnStringByName("Patch"), c.value);
    }
}

// Two index orders exist side by side: SetValue and GetValue use that of the field constants,
// SetValueFromVariant one in which the universe type comes last. The values 10 + i and 20 + i all
// differ, so two swapped fields would show.
TEST_F(krPatchPropertyTest, FieldAccessorsFollowTheirIndexOrders)
{
    krPatchProperty& part = AddOwner().PatchPart();
    for (unsigned int i = 0; i <= krPatchProperty::kAlignField; ++i)
        part.SetValue(static_cast<int>(10 + i), i);
    for (unsigned int i = 0; i <= krPatchProperty::kAlignField; ++i)
        EXPECT_EQ(part.GetValue(i), static_cast<int>(10 + i));
    EXPECT_EQ(part.GetValue(7), -1);

    // The patch information's order: mode, universe, node ID, port, address, universe type.
    for (int i = 0; i < 6; ++i)
        part.SetValueFromVariant(wxVariant(wxString::Format("%d", 20 + i)), i);
    // Index 6 names no field in this order, so the 99 must reach none of the six. The type was
    // written last, as 25, but stands third in PatchFields, hence 20, 21, 25, 22, 23, 24.
    part.SetValueFromVariant(wxVariant(99L), 6);
    krTest::ExpectPatchFields(part, {20, 21, 25, 22, 23, 24});
}

// The mode decides what is saved: a universe part loses its node 3 and port 2, a node part its
// universe 5, and an unpatched or unknown mode keeps nothing but the mode itself.
TEST_F(krPatchPropertyTest, ElementPerModeMatchesTheCheckedInFileAndReadsBack)
{
    AddUniverse(5, krUNIVERSE_SACN, "Stage");
    const std::vector<krTest::PatchPartInfo> infos = {{"Dimmer", 1}, {"Pan Tilt", 4}, {"Color", 2},
                                                      {"Gobo", 1},   {"Iris", 1},     {"Zoom", 1}};
    const std::vector<PatchFields> written = {
        {0, 5, krUNIVERSE_SACN, 3, 2, 17},       {1, 5, krUNIVERSE_SACN, 3, 2, 10},
        {-1, 5, krUNIVERSE_SACN, 3, 2, 10},      {7, 5, krUNIVERSE_SACN, 3, 2, 10},
        {0, -1, krUNIVERSE_ARTNET, -1, -1, 100}, {1, -1, 0, -1, -1, -1},
    };
    PatchOwner& writer = AddOwner(infos);
    for (size_t i = 0; i < written.size(); ++i)
        SetFields(writer.PatchPart(i), written[i]);

    // The comparison is byte for byte, so a change in attribute order or white space fails here
    // too. A deliberate change to the element needs the XML data file changed with it.
    const wxString text = krTest::SavedPatchText(writer);
    EXPECT_EQ(std::string(text.utf8_str()),
              krTest::ReadBytes(KORVID_TEST_SOURCE_DIR
                                "/common/CustomProperties/data/PatchPartsElement.xml"));

    const std::unique_ptr<wxXmlDocument> document = Parse(text);
    ASSERT_TRUE(document);
    PatchOwner& reader = AddOwner(infos);
    // Fills the reader with other values first: a field that reading skipped would keep its 9
    // instead of showing the default.
    for (size_t i = 0; i < infos.size(); ++i)
        SetFields(reader.PatchPart(i), {1, 9, 2, 9, 9, 9});
    reader.patch.HandleXmlNode(document->GetRoot());
    // What is not written reads as its default: the universe of a node patch is gone.
    const std::vector<PatchFields> read = {
        {0, 5, krUNIVERSE_SACN, -1, -1, 17},
        {1, -1, 0, 3, 2, 10},
        {-1, -1, 0, -1, -1, -1},
        {7, -1, 0, -1, -1, -1},
        {0, -1, 0, -1, -1, 100},
        {1, -1, 0, -1, -1, -1},
    };
    // The fifth part was Art-Net with no universe and comes back with type 0, since the type does
    // not survive without a universe number.
    for (size_t i = 0; i < read.size(); ++i)
    {
        SCOPED_TRACE(infos[i].first);
        krTest::ExpectPatchFields(reader.PatchPart(i), read[i]);
        EXPECT_EQ(reader.PatchPart(i).GetDefaultAlign(), infos[i].second);
    }
    EXPECT_EQ(reader.Universes(), reader.NamedUniverses());
}

TEST_F(krPatchPropertyTest, ReadingTakesDefaultsAndLeadingDigits)
{
    struct Case
    {
        const char* element;
        PatchFields fields;
    };
    // A missing attribute gives the default, but one that is present without leading digits gives
    // 0: Port "x" becomes port 0, where a missing Port gives -1. "12abc" reads as 12 and the space
    // in " 3" stops the number before it starts. Signs are taken, so "+4" is 4, and "-7" is stored
    // as it stands with no range check.
    const Case cases[] = {
        {"<All/>", {-1, -1, 0, -1, -1, -1}},
        {"<All Patch_Mode=\"0\"/>", {0, -1, 0, -1, -1, -1}},
        {"<All Patch_Mode=\"1\" Node_ID=\"12abc\" Port=\"x\" Address=\" 3\"/>",
         {1, -1, 0, 12, 0, 0}},
        {"<All Patch_Mode=\"0\" Universe=\"+4\" Universe_Type=\"-1\" Address=\"-7\"/>",
         {0, 4, -1, -1, -1, -7}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.element);
        const std::unique_ptr<wxXmlDocument> document =
            Parse(wxString("<Fixture><Patch>") + c.element + "</Patch></Fixture>");
        ASSERT_TRUE(document);
        PatchOwner& owner = AddOwner();
        SetFields(owner.PatchPart(), {1, 9, 2, 9, 9, 9});
        EXPECT_TRUE(owner.patch.HandleXmlNode(document->GetRoot()));
        krTest::ExpectPatchFields(owner.PatchPart(), c.fields);
    }
}

// The test adds no universe 12, so finding it afterwards shows that reading made it as well as
// subscribing the owner. Type 0 in the element is krUNIVERSE_SACN.
TEST_F(krPatchPropertyTest, ReadingSubscribesTheOwnerToTheUniverseItNames)
{
    PatchOwner& owner = AddOwner();
    const std::unique_ptr<wxXmlDocument> document = Parse(
        "<Fixture><Patch><All Patch_Mode=\"0\" Universe=\"12\" Universe_Type=\"0\" Address=\"1\"/>"
        "</Patch></Fixture>");
    ASSERT_TRUE(document);
    owner.patch.HandleXmlNode(document->GetRoot());
    krUniverse* universe = krUniverse::FindUniverse(12, krUNIVERSE_SACN);
    ASSERT_TRUE(universe);
    EXPECT_EQ(owner.Universes(), std::set<krUniverse*>{universe});
}

// The names of patch parts come from the fixture library. "2nd Dimmer" or "Fan/Strobe" were written
// as element names XML refuses, so the saved show could not be read again; they are now escaped the
// same way on writing and finding, and names XML takes stay as they were.
TEST_F(krPatchPropertyTest, PartNamesXmlRefusesGiveReadableElementsFoundAgain)
{
    struct Case
    {
        const char* name;
        const char* element;
    };
    // Spaces become underscores and parentheses are dropped. Other refused characters are written
    // as _xHHHH_ with their code in hex, 0x32 for '2' and 0x2F for '/'. The digit is escaped
    // because it comes first: XML allows digits later in a name but not at its start.
    const Case cases[] = {
        {"All", "All"},
        {"Color Wheel", "Color_Wheel"},
        {"Pan (fine)", "Pan_fine"},
        {"2nd Dimmer", "_x0032_nd_Dimmer"},
        {"Fan/Strobe", "Fan_x002F_Strobe"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PatchOwner& writer = AddOwner({{c.name, 3}});
        SetFields(writer.PatchPart(), {0, 7, krUNIVERSE_SACN, -1, -1, 33});
        EXPECT_EQ(writer.PatchPart().GetXmlElementName(), c.element);
        const std::unique_ptr<wxXmlDocument> document = Parse(krTest::SavedPatchText(writer));
        ASSERT_TRUE(document);
        wxXmlNode* patch = document->GetRoot()->GetChildren();
        ASSERT_TRUE(patch);
        // Compares pointers, so the search must return the very node below Patch and not another
        // with equal content.
        EXPECT_EQ(writer.PatchPart().FindXmlElement(patch), patch->GetChildren());

        PatchOwner& reader = AddOwner({{c.name, 3}});
        reader.patch.HandleXmlNode(document->GetRoot());
        krTest::ExpectPatchFields(reader.PatchPart(), {0, 7, krUNIVERSE_SACN, -1, -1, 33});
    }
}

// CompareWith returns 1 when this part goes before the other, -1 when it goes after and 0 for a
// tie. That is the reverse of the usual sign, so the sort predicate has to test for 1; testing for
// a negative result would turn the list round.
TEST_F(krPatchPropertyTest, SortPutsUniverseThenNodeThenUnpatchedParts)
{
    // The type is compared before the number, which puts Art-Net 0 after sACN 2; the address comes
    // last. Node parts go by node, then port, then address.
    const std::vector<PatchFields> sorted = {
        {0, 1, krUNIVERSE_SACN, -1, -1, 1},
        {0, 1, krUNIVERSE_SACN, -1, -1, 20},
        {0, 2, krUNIVERSE_SACN, -1, -1, 1},
        {0, 0, krUNIVERSE_ARTNET, -1, -1, 5},
        {0, 3, krUNIVERSE_SHOWNET, -1, -1, 5},
        {1, -1, 0, 2, 0, 1},
        {1, -1, 0, 2, 1, 1},
        {1, -1, 0, 2, 1, 9},
        {1, -1, 0, 4, 0, 1},
        {-1, -1, 0, -1, -1, -1},
    };
    // The owners are added in reverse, so a comparison that returned 0 throughout would leave the
    // stable sort with the reversed list and fail. The vector keeps pointers, so adding more
    // owners must not move earlier ones.
    std::vector<PatchOwner*> owners;
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
    {
        owners.push_back(&AddOwner());
        SetFields(owners.back()->PatchPart(), *it);
    }
    std::stable_sort(owners.begin(), owners.end(), [](PatchOwner* a, PatchOwner* b) {
        return a->PatchPart().CompareWith(&b->PatchPart()) == 1;
    });
    for (size_t i = 0; i < sorted.size(); ++i)
    {
        SCOPED_TRACE(i);
        krTest::ExpectPatchFields(owners[i]->PatchPart(), sorted[i]);
    }

    struct Pair
    {
        const char* name;
        PatchFields a;
        PatchFields b;
        int result;
    };
    // Fields the mode does not use are ignored, so universe parts with different nodes and ports
    // still tie. Unset values go last although -1 is the smaller number. An unknown mode ties with
    // a universe part from either side and so has no place of its own in the order.
    const Pair pairs[] = {
        {"unpatched equal", {-1, 1, 0, -1, -1, 1}, {-1, 2, 0, 4, 1, 9}, 0},
        {"equal universe patches", {0, 1, 0, -1, -1, 5}, {0, 1, 0, 3, 3, 5}, 0},
        {"unset universe after", {0, -1, 0, -1, -1, 5}, {0, 1, 0, -1, -1, 5}, -1},
        {"unset address after", {0, 1, 0, -1, -1, -1}, {0, 1, 0, -1, -1, 5}, -1},
        {"unset node after", {1, -1, 0, -1, 0, 5}, {1, -1, 0, 3, 0, 5}, -1},
        {"unknown mode", {7, -1, 0, -1, -1, -1}, {0, 1, 0, -1, -1, 1}, 0},
        {"universe before unknown", {0, 1, 0, -1, -1, 1}, {7, 1, 0, -1, -1, 1}, 0},
    };
    for (const Pair& p : pairs)
    {
        SCOPED_TRACE(p.name);
        PatchOwner& a = AddOwner();
        PatchOwner& b = AddOwner();
        SetFields(a.PatchPart(), p.a);
        SetFields(b.PatchPart(), p.b);
        EXPECT_EQ(a.PatchPart().CompareWith(&b.PatchPart()), p.result);
    }
}

// The record holds more than the six patch fields: align, item and part index belong to it too.
// The fields, the align and the index are all changed before the record is applied, so a restore
// that missed one of them would show.
TEST_F(krPatchPropertyTest, UndoRecordRestoresEveryField)
{
    PatchOwner& owner = AddOwner({{"Dimmer", 4}});
    krPatchProperty& part = owner.PatchPart();
    SetFields(part, {0, 3, krUNIVERSE_ARTNET, 2, 1, 40});
    part.SetPartIndex(2);
    const std::unique_ptr<S_UndoPatch> record = part.GetUndoPatchStruct();
    EXPECT_EQ(record->patchMode, 0);
    EXPECT_EQ(record->universe, 3);
    EXPECT_EQ(record->universeType, krUNIVERSE_ARTNET);
    EXPECT_EQ(record->nodeId, 2);
    EXPECT_EQ(record->port, 1);
    EXPECT_EQ(record->address, 40);
    EXPECT_EQ(record->align, 4);
    EXPECT_EQ(record->patchItem, "Dimmer");
    EXPECT_EQ(record->partIndex, 2);

    SetFields(part, {1, 9, krUNIVERSE_SACN, 8, 7, 6});
    part.SetValue(12, krPatchProperty::kAlignField);
    part.SetPartIndex(0);
    part.SetFromUndoStruct(*record);
    krTest::ExpectPatchFields(part, {0, 3, krUNIVERSE_ARTNET, 2, 1, 40});
    EXPECT_EQ(part.GetDefaultAlign(), 4);
    EXPECT_EQ(part.GetPatchItem(), "Dimmer");
    EXPECT_EQ(part.GetPartIndex(), 2);
}

// Copies and undo records restored the fields without moving the owner's subscription, so the
// owner kept a universe no part named and missed the one its part now used: deleting that
// universe later left the owner's parameters pointing at it.
TEST_F(krPatchPropertyTest, CopyAndUndoMoveTheOwnersSubscription)
{
    krUniverse* first = AddUniverse(1, krUNIVERSE_SACN, "First");
    krUniverse* second = AddUniverse(2, krUNIVERSE_SACN, "Second");
    PatchOwner& source = AddOwner();
    PatchOwner& target = AddOwner();
    source.PatchPart().SetUniverseValue(2, krUNIVERSE_SACN);
    target.PatchPart().SetUniverseValue(1, krUNIVERSE_SACN);
    target.PatchPart().SetValue(krPATCH_UNIVERSE, krPatchProperty::kPatchModeField);
    const std::unique_ptr<S_UndoPatch> before = target.PatchPart().GetUndoPatchStruct();

    target.CopyFrom(&source);
    EXPECT_EQ(target.PatchPart().GetUniverse(), 2);
    EXPECT_EQ(target.Universes(), std::set<krUniverse*>{second});

    target.PatchPart().SetFromUndoStruct(*before);
    EXPECT_EQ(target.Universes(), std::set<krUniverse*>{first});

    // Removing a universe reaches the owner's parameters by way of the subscription. Had undo left
    // the owner on the second universe, they would still point at the first one here.
    target.PointParameters();
    pool.Remove(first, true, true, true);
    EXPECT_TRUE(target.parameters.empty());
    EXPECT_EQ(target.ReadParameters(), 0);
}

// Moving one part to another universe unsubscribed the owner from the universe it left,
// although another of its parts was still patched there.
TEST_F(krPatchPropertyTest, UniverseAnotherPartNamesKeepsTheOwnerSubscribed)
{
    krUniverse* shared = AddUniverse(1, krUNIVERSE_SACN, "Shared");
    PatchOwner& owner = AddOwner({{"Dimmer", 1}, {"Pan", 2}});
    owner.PatchPart(0).SetUniverseValue(1, krUNIVERSE_SACN);
    owner.PatchPart(1).SetUniverseValue(1, krUNIVERSE_SACN);
    EXPECT_EQ(owner.Universes(), std::set<krUniverse*>{shared});

    // The test has added no universe 3, so this call makes it. Pan leaves universe 1 while Dimmer
    // still names it, and the owner ends up with two subscriptions.
    owner.PatchPart(1).SetUniverseValue(3, krUNIVERSE_SACN);
    krUniverse* made = krUniverse::FindUniverse(3, krUNIVERSE_SACN);
    ASSERT_TRUE(made);
    // The outer parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(owner.Universes(), (std::set<krUniverse*>{shared, made}));

    // Dimmer was the last part on universe 1, so clearing its universe ends that subscription.
    owner.PatchPart(0).SetUniverseValue(-1, -1);
    EXPECT_EQ(owner.Universes(), std::set<krUniverse*>{made});
    owner.PatchPart(1).UnsubscribeOwner();
    EXPECT_TRUE(owner.Universes().empty());
}

TEST_F(krPatchPropertyTest, PrintInfoWritesEveryField)
{
    PatchOwner& owner = AddOwner({{"Dimmer", 4}});
    SetFields(owner.PatchPart(), {0, 3, krUNIVERSE_SACN, -1, -1, 40});
    // GetCapturedStdout has to end this capture before another can start. The text must match to
    // the last newline, and the type is printed as its number, 0 for sACN.
    testing::internal::CaptureStdout();
    owner.PatchPart().PrintInfo();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Name: Dimmer, Label: Dimmer\nPatch Item: Dimmer\nPatch Mode: 0\nUniverse: 3\n"
              "Universe Type: 0\nNode Id: -1\nPort: -1\nAddress: 40\nDefault Align: 4\n"
              "Patch part: 0\n");
}
} // namespace
