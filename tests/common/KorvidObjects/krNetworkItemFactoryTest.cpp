/*
 * Checks how the factory turns three kinds of key (an Item Type text, a platform number, or an OEM
 * code with a long name) into a class name and then into an item. One table of rows drives the
 * lookup, the making and the registration, so a new model needs its rows here to be covered.
 * Finding a class name works without registration, but making a model needs a registered maker.
 * The registrations are shared by the whole program, so the fixture clears them after each test.
 * The last test covers reading the Item Type out of a saved XML element.
 */
#include "PollReplyTestSupport.h"
#include "TestSupport.h"

#include "KorvidObjects/krNetworkItemFactory.h"

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <memory>

namespace
{
using krTest::TestModel;

// The values also index the names in Describe, so both have to keep the same order.
enum Table
{
    ITEM_TYPE,
    PLATFORM,
    OEM
};

// One key and the class it must give. Item Type rows use itemType, platform rows use code, and OEM
// rows use code together with longName; the fields a table does not use stay 0 or "".
struct Row
{
    Table table;
    const char* itemType;
    int code;
    const char* longName;
    // "" when the factory makes nothing.
    const char* className;
};

// Every entry of the three tables, and keys that are not in them.
const Row kRows[] = {
    {ITEM_TYPE, "ZYR Korvid node1", 0, "", "krZYRNode1"},
    {ITEM_TYPE, "ZYR Korvid node1r", 0, "", "krZYRNode1r"},
    {ITEM_TYPE, "ZYR Korvid node1(r)", 0, "", "krZYRNode1r"},
    {ITEM_TYPE, "ZYR Korvid node2", 0, "", "krZYRNode2"},
    {ITEM_TYPE, "ZYR Korvid node2r", 0, "", "krZYRNode2r"},
    {ITEM_TYPE, "ZYR Korvid Vesk", 0, "", "krZYRNode2Vesk"},
    {ITEM_TYPE, "ZYR Korvid node3", 0, "", "krZYRNode3"},
    {ITEM_TYPE, "ZYR Korvid node4", 0, "", "krZYRNode4"},
    {ITEM_TYPE, "ZYR Korvid node6q", 0, "", "krZYRNode6q"},
    {ITEM_TYPE, "ZYR Korvid node8", 0, "", "krZYRNode8"},
    {ITEM_TYPE, "ZYR Korvid node8r", 0, "", "krZYRNode8r"},
    {ITEM_TYPE, "ZYR Korvid node8r/tg", 0, "", "krZYRNode8r"},
    {ITEM_TYPE, "ZYR Korvid nodeQN 8", 0, "", "krZYRNode8q"},
    {ITEM_TYPE, "ZYR Korvid nodeQN 4V", 0, "", "krZYRNodeQN4V"},
    {ITEM_TYPE, "ZYR Korvid nodeWV 24", 0, "", "krZYRNodeWV24"},
    {ITEM_TYPE, "ZYR Korvid Cuevault Korvid", 0, "", "krZYRCuevaultKorvid"},
    {ITEM_TYPE, "ZYR Korvid cuevaultQN", 0, "", "krZYRCuevoultQN"},
    {ITEM_TYPE, "ZYR Korvid switch8 PR", 0, "", "krZYRSwitch8PR"},
    {ITEM_TYPE, "ZYR Korvid switch8 PR2", 0, "", "krZYRSwitch8PR2"},
    {ITEM_TYPE, "ZYR Korvid switch8 TG", 0, "", "krZYRSwitch8TG"},
    {ITEM_TYPE, "ZYR Korvid switchQN 10", 0, "", "krZYRSwitch10q"},
    {ITEM_TYPE, "ZYR Korvid switchQN 18", 0, "", "krZYRSwitch18q"},
    {ITEM_TYPE, "ZYR Korvid switchQN 10 (V2.xx)", 0, "", "krZYRSwitch10qV2"},
    {ITEM_TYPE, "ZYR Korvid switchQN 18 (V2.xx)", 0, "", "krZYRSwitch18qV2"},
    {ITEM_TYPE, "ZYR Korvid switchQN 8V", 0, "", "krZYRSwitchQN8V"},
    {ITEM_TYPE, "OKV Orrin ORS1", 0, "", "krOKVNode1"},
    {ITEM_TYPE, "OKV Orrin ORST/ORSR", 0, "", "krOKVNode5"},
    {ITEM_TYPE, "Tarvel Net Node 1", 0, "", "krTarvelNode1"},
    {ITEM_TYPE, "Tarvel Net Dimrack.net", 0, "", "krTarvelNode2"},
    {ITEM_TYPE, "Tarvel Net Node 3", 0, "", "krTarvelNode3"},
    {ITEM_TYPE, "Tarvel Net Node 3 embedded", 0, "", "krTarvelNode3emb"},
    {ITEM_TYPE, "Tarvel Net Node 3 DIN", 0, "", "krTarvelNode3din"},
    {ITEM_TYPE, "Tarvel Net Node 8", 0, "", "krTarvelNode8"},
    {ITEM_TYPE, "zyr korvid node1", 0, "", ""},
    {ITEM_TYPE, "ZYR Korvid node1 ", 0, "", ""},
    {ITEM_TYPE, "Unknown", 0, "", ""},
    {ITEM_TYPE, "", 0, "", ""},

    {PLATFORM, "", 1, "", "krZYRNode1"},
    {PLATFORM, "", 3, "", "krZYRNode2"},
    {PLATFORM, "", 4, "", "krZYRNode2r"},
    {PLATFORM, "", 101, "", "krOKVNode1"},
    {PLATFORM, "", 102, "", "krOKVNode5"},
    {PLATFORM, "", 201, "", "krTarvelNode1"},
    {PLATFORM, "", 202, "", "krTarvelNode2"},
    {PLATFORM, "", 203, "", "krTarvelNode3"},
    {PLATFORM, "", 204, "", "krTarvelNode3emb"},
    {PLATFORM, "", 205, "", "krTarvelNode3din"},
    {PLATFORM, "", 206, "", "krTarvelNode8"},
    {PLATFORM, "", 259, "", "krZYRNode3"},
    {PLATFORM, "", 260, "", "krZYRNode4"},
    {PLATFORM, "", 262, "", "krZYRNode6q"},
    {PLATFORM, "", 263, "", "krZYRNode2Vesk"},
    {PLATFORM, "", 264, "", "krZYRNode8"},
    {PLATFORM, "", 265, "", "krZYRNode8r"},
    {PLATFORM, "", 266, "", "krZYRNode8q"},
    {PLATFORM, "", 267, "", "krZYRNodeWV24"},
    {PLATFORM, "", 273, "", "krZYRNode1r"},
    {PLATFORM, "", 513, "", "krZYRCuevaultKorvid"},
    {PLATFORM, "", 515, "", "krZYRCuevoultQN"},
    {PLATFORM, "", 776, "", "krZYRSwitch8PR"},
    {PLATFORM, "", 792, "", "krZYRSwitch8TG"},
    {PLATFORM, "", 793, "", "krZYRSwitch18q"},
    {PLATFORM, "", 12302, "", "krZYRSwitch8PR2"},
    {PLATFORM, "", 0, "", ""},
    {PLATFORM, "", 272, "", ""},
    {PLATFORM, "", 0x8000 + 12302, "", ""},
    {PLATFORM, "", 0xFFFF, "", ""},

    {OEM, "", 0x0090, "Korvid node2", "krZYRNode2"},
    {OEM, "", 0x0091, "Korvid node4", "krZYRNode4"},
    {OEM, "", 0x0092, "Korvid node1", "krZYRNode1r"},
    {OEM, "", 0x0093, "cuevaultQN ID:3", "krZYRCuevoultQN"},
    {OEM, "", 0x0093, "Korvid cuevaultQN", "krZYRCuevaultKorvid"},
    {OEM, "", 0x0093, "cuevault Korvid", "krZYRCuevaultKorvid"},
    {OEM, "", 0x0094, "Korvid node8", "krZYRNode8"},
    {OEM, "", 0x0095, "Korvid node3", "krZYRNode3"},
    {OEM, "", 0x0099, "Korvid node6q", "krZYRNode6q"},
    {OEM, "", 0x009B, "Korvid node8r", "krZYRNode8r"},
    {OEM, "", 0x009C, "Korvid node2r", "krZYRNode2r"},
    {OEM, "", 0x009D, "Korvid Vesk", "krZYRNode2Vesk"},
    {OEM, "", 0x009E, "Korvid nodeQN", "krZYRNode8q"},
    {OEM, "", 0x009F, "Korvid", ""},
    {OEM, "", 0x0100, "Korvid nodeWV", "krZYRNodeWV24"},
    {OEM, "", 0x0B10, "OKV n ORS1", "krOKVNode1"},
    {OEM, "", 0x0B12, "OKV n ORST", "krOKVNode5"},
    {OEM, "", 0x12E0, "TARVEL 1", "krTarvelNode1"},
    {OEM, "", 0x12E1, "TARVEL 3", "krTarvelNode3"},
    {OEM, "", 0x12E2, "TARVEL 3 DIN", "krTarvelNode3din"},
    {OEM, "", 0x12E3, "TARVEL 3 emb", "krTarvelNode3emb"},
    {OEM, "", 0x12E4, "TARVEL 8", "krTarvelNode8"},
    {OEM, "", 0x12E5, "TARVEL Dimrack", "krTarvelNode2"},
    // Codes not in the table give the plain network item, as do codes from 0x8000 up.
    {OEM, "", 0x0001, "Korvid", "krNetworkItem"},
    {OEM, "", 0x0096, "Korvid", "krNetworkItem"},
    {OEM, "", static_cast<int16_t>(0x8094), "Korvid", "krNetworkItem"},
};

// Makes the item for a row the way the program asks for it: by text and platform through
// krNetworkItem, by OEM code through the class name and Create. The result is null when the key
// has no class or the class has no maker.
std::unique_ptr<krNetworkItem> Make(const Row& row)
{
    switch (row.table)
    {
    case ITEM_TYPE:
        return krNetworkItem::GetNewNetworkItemForString(row.itemType);
    case PLATFORM:
        // The row codes fit into 16 bits, so 0x8000 + 12302 = 45070 arrives whole and must find
        // nothing, though 12302 alone is a known platform.
        return krNetworkItem::GetNewNetworkItemForPlatform(static_cast<unsigned short>(row.code));
    case OEM:
        break;
    }
    // The OEM code goes in as a signed number, so the row for 0x8094 arrives as -32620. It must
    // give the plain class, not the node8 of 0x0094.
    return krNetworkItemFactory::Create(
        krNetworkItemFactory::GetClassForOem(row.code, row.longName));
}

// Looks up the class name alone, which needs no registration. This lets a test tell an unknown
// key, which has no name, from a known model that cannot be made yet.
wxString ClassOf(const Row& row)
{
    switch (row.table)
    {
    case ITEM_TYPE:
        return krNetworkItemFactory::GetClassForItemType(row.itemType);
    case PLATFORM:
        return krNetworkItemFactory::GetClassForPlatform(static_cast<unsigned short>(row.code));
    case OEM:
        break;
    }
    return krNetworkItemFactory::GetClassForOem(row.code, row.longName);
}

// Names the failing row in the test output. It shows all key fields because a code alone is not
// unique: 0x0093 appears in three rows that differ in the long name.
std::string Describe(const Row& row)
{
    const char* tables[] = {"Item Type", "platform", "OEM"};
    return std::string(tables[row.table]) + " \"" + row.itemType + "\" " +
           std::to_string(row.code) + " \"" + row.longName + "\"";
}

class NetworkItemFactory : public testing::Test
{
protected:
    // Makers stay registered until cleared, so without this a model would still be available in
    // the next test, and checks that nothing can be made would depend on the order of the tests.
    void TearDown() override { krNetworkItemFactory::Clear(); }

    // A test model for every class the tables name.
    static void RegisterAllModels()
    {
        // A class with several keys is registered again for each of its rows. That does no harm,
        // as a later registration replaces the earlier one with an equal maker.
        for (const Row& row : kRows)
        {
            const wxString className = row.className;
            // The plain class is available without registration. A TestModel registered under its
            // name could come back where a true plain item is expected.
            if (className.empty() || className == krNetworkItemFactory::kPlainClass)
                continue;
            // The name is captured by value because the maker runs long after this loop and its
            // className are gone.
            krNetworkItemFactory::Register(className, [className] {
                return std::make_unique<TestModel>(
                    className, krNetworkItemFactory::GetItemTypeOfClass(className));
            });
        }
    }
};

// Runs through the rows twice, first with no model registered and then with all of them. The class
// name is checked in the first pass, where it must already be right, and the second pass checks
// that the maker registered under that name is the one that runs.
TEST_F(NetworkItemFactory, AnswersItsThreeTables)
{
    // Before registration no model is available: the factory makes nothing for the known
    // models, and never a plain item in their place.
    for (const Row& row : kRows)
    {
        SCOPED_TRACE(Describe(row));
        const wxString expected = row.className;
        EXPECT_EQ(ClassOf(row), expected);
        std::unique_ptr<krNetworkItem> item = Make(row);
        if (expected == krNetworkItemFactory::kPlainClass)
        {
            ASSERT_TRUE(item);
            EXPECT_EQ(item->GetClassInfo(), wxCLASSINFO(krNetworkItem));
            EXPECT_FALSE(dynamic_cast<TestModel*>(item.get()));
        }
        else
        {
            EXPECT_FALSE(item);
            // Also holds for rows without a class, as the empty name is never available.
            EXPECT_FALSE(krNetworkItemFactory::IsAvailable(expected));
        }
    }

    RegisterAllModels();
    for (const Row& row : kRows)
    {
        SCOPED_TRACE(Describe(row));
        const wxString expected = row.className;
        std::unique_ptr<krNetworkItem> item = Make(row);
        // With every model registered, a key outside the tables still gives nothing, so the null
        // of the first pass was not just due to a missing maker.
        if (expected.empty())
        {
            EXPECT_FALSE(item);
            continue;
        }
        ASSERT_TRUE(item);
        EXPECT_TRUE(krNetworkItemFactory::IsAvailable(expected));
        auto* model = dynamic_cast<TestModel*>(item.get());
        if (expected == krNetworkItemFactory::kPlainClass)
            EXPECT_FALSE(model);
        else
            EXPECT_TRUE(model && model->modelClass == expected);
    }
}

// The way back from class to text has to choose where several texts lead to one class. krZYRNode8r
// is reached from "ZYR Korvid node8r" and "ZYR Korvid node8r/tg" and answers with the latter, so
// the order of kRows is no guide. The plain class has no text and answers with an empty one.
TEST_F(NetworkItemFactory, ItemTypeOfAClassIsItsFirstText)
{
    const struct
    {
        const char* className;
        const char* itemType;
    } cases[] = {
        {"krZYRNode1r", "ZYR Korvid node1(r)"},       {"krZYRNode8r", "ZYR Korvid node8r/tg"},
        {"krZYRCuevoultQN", "ZYR Korvid cuevaultQN"}, {"krTarvelNode2", "Tarvel Net Dimrack.net"},
        {"krZYRNodeQN4V", "ZYR Korvid nodeQN 4V"},    {"krNetworkItem", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.className);
        EXPECT_EQ(krNetworkItemFactory::GetItemTypeOfClass(c.className), c.itemType);
    }
}

TEST_F(NetworkItemFactory, RegistrationReplacesAndClearForgets)
{
    // "first" and "second" are marks, not class names: they end up in modelClass and show which of
    // the two makers ran.
    krNetworkItemFactory::Register(
        "krZYRNode8", [] { return std::make_unique<TestModel>("first", "ZYR Korvid node8"); });
    krNetworkItemFactory::Register(
        "krZYRNode8", [] { return std::make_unique<TestModel>("second", "ZYR Korvid node8"); });
    std::unique_ptr<krNetworkItem> item =
        krNetworkItem::GetNewNetworkItemForString("ZYR Korvid node8");
    auto* model = dynamic_cast<TestModel*>(item.get());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->modelClass, "second");
    // The text comes from the maker's own argument, which sets the Item Type property of the new
    // item.
    EXPECT_EQ(model->ItemTypeProperty().GetValue(), "ZYR Korvid node8");

    // Clear drops the registered makers but not the plain class, which needs none and stays
    // available.
    krNetworkItemFactory::Clear();
    EXPECT_FALSE(krNetworkItemFactory::IsAvailable("krZYRNode8"));
    EXPECT_FALSE(krNetworkItem::GetNewNetworkItemForString("ZYR Korvid node8"));
    EXPECT_TRUE(krNetworkItemFactory::IsAvailable(krNetworkItemFactory::kPlainClass));
}

// Only the first child element counts, and text before it is skipped. If that element has no
// Item_Type the answer is empty, even when a later one has it: in the fourth case the "x" of
// Plan_view is not used. A root without children gives an empty text as well.
TEST(krNetworkItem, ItemTypeFromXmlIsTheFirstChildElementsAttribute)
{
    const struct
    {
        const char* xml;
        const char* expected;
    } cases[] = {
        {"<NetworkItem><Generic Item_Type=\"ZYR Korvid node8\" Name=\"A\"/>"
         "<Plan_view Item_Type=\"other\"/></NetworkItem>",
         "ZYR Korvid node8"},
        {"<NetworkItem>\n  <Generic Item_Type=\"Tarvel Net Node 1\"/>\n</NetworkItem>",
         "Tarvel Net Node 1"},
        {"<NetworkItem>text<Generic Item_Type=\"OKV Orrin ORS1\"/></NetworkItem>",
         "OKV Orrin ORS1"},
        {"<NetworkItem><Generic Name=\"A\"/><Plan_view Item_Type=\"x\"/></NetworkItem>", ""},
        {"<NetworkItem/>", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.xml);
        wxStringInputStream stream(c.xml);
        wxXmlDocument document;
        ASSERT_TRUE(document.Load(stream));
        EXPECT_EQ(krNetworkItem::GetNetworkItemTypeFromXML(document.GetRoot()), c.expected);
    }
    // A missing root is answered with an empty text, so a caller may pass on the root of an empty
    // document unchecked.
    EXPECT_EQ(krNetworkItem::GetNetworkItemTypeFromXML(nullptr), "");
}
} // namespace
