/*
 * Pins what a network item is, from its construction through storage and lookup to the texts and
 * images shown for it. Tests of an item alone build it on the stack, while those that need the
 * pool, the interface lists or a connection run in NetworkItemShow, whose pool the static lookups
 * reach through g_Pool. An item's address exists twice, as a text property and as a number, and
 * the lookups go by the number. Most tests walk a table of cases whose trace names the failing
 * row.
 */
#include "NetworkItemTestSupport.h"
#include "TestSupport.h"

#include "Object/gxUndoController.h"

#include <wx/listbase.h>
#include <wx/xml/xml.h>

#include <memory>

namespace
{
using krTest::NetworkItemShow;

// Attribute names of an element, in order.
wxArrayString AttributeNames(const wxXmlNode* element)
{
    wxArrayString names;
    // The attributes form a linked list, so an element without any gives an empty array, and
    // joining the names later checks both names and order in one comparison.
    for (wxXmlAttribute* a = element->GetAttributes(); a; a = a->GetNext())
        names.Add(a->GetName());
    return names;
}

TEST(krNetworkItem, IsCreatedByClassNameUnderTheCanvasObject)
{
    // wxCreateDynamicObject looks the name up in the run-time class table and returns null for an
    // unregistered name. The caller owns the result, hence the unique_ptr.
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("krNetworkItem"));
    ASSERT_TRUE(object);
    EXPECT_STREQ(object->GetClassInfo()->GetBaseClassName1(), L"gxCanvasObjectWithProperties");
    auto* item = dynamic_cast<krNetworkItem*>(object.get());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetObjectName(), "NetworkItem");
    EXPECT_EQ(item->GetStatus(), krITEM_CREATED);
    EXPECT_EQ(item->GetIPAddress(), 0u);
    EXPECT_EQ(item->GetKey(), 0u);
    EXPECT_EQ(item->GetDeviceCode(), 0);
    EXPECT_FALSE(item->IsZYRDevice());
    EXPECT_FALSE(item->CanTakeOver());
    // Unset ports hold -1, which keeps a fresh item distinct from one set to port address 0.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(item->GetOutputPortAddress(i), -1);
        EXPECT_EQ(item->GetInputPortAddress(i), -1);
    }
    EXPECT_EQ(item->GetLastSender(), nullptr);
    EXPECT_EQ(item->GetHybridPartner(), nullptr);
    EXPECT_EQ(item->GetRDMQueue().GetCapacity(), 1024);
    EXPECT_EQ(item->GetRDMQueue().GetCount(), 0);
}

TEST(krNetworkItem, TakesTheApplicationsUndoController)
{
    gxUndoController controller;
    // The item must copy the global while it is being constructed: the global is null again by the
    // time of the check, so an item that looked it up on demand would return null.
    g_UndoController = &controller;
    krNetworkItem item;
    g_UndoController = nullptr;
    EXPECT_EQ(item.GetUndoController(), &controller);
}

// The property names, their order and flags are the show-file format.
TEST(krNetworkItem, SchemaPinsStoredNamesOrderFlagsAndDefaults)
{
    // For a category, name is compared with the label, otherwise with the full property name,
    // which is the category's name followed by the property's own.
    struct Row
    {
        const char* name;
        const char* type;
        int flags;
        unsigned int tag;
        const char* value;
    };
    // Tags start again at 1 within a category: Generic runs from 1 to 7 and Plan view from 1 to 2,
    // so a tag is unique only together with its category.
    const Row rows[] = {
        {"Generic", "gxCategoryProperty", 0, 1, ""},
        {"GenericID", "gxUIntProperty", 0x52, 1, "0"},
        {"GenericName", "gxStringProperty", 0x41, 2, "New Network Item"},
        {"GenericIP Address", "gxStringProperty", 0x41, 3, "-"},
        {"GenericDescription", "gxStringProperty", 0x1, 4, "Network Item"},
        {"GenericItem Type", "gxStringProperty", 0x41, 5, "Unknown"},
        {"GenericNote", "gxStringProperty", 0x40, 6, ""},
        {"GenericPartner", "gxStringProperty", 0x13, 7, ""},
        {"Plan view", "gxCategoryProperty", 0, 2, ""},
        {"Plan_viewColor", "gxColorProperty", 0, 1, "(150,150,150)"},
        {"Plan_viewPosition", "gxCanvasPositionProperty", 0, 2, "x=0.00, y=0.00"},
    };
    krNetworkItem item;
    const gxPropertyList& list = *item.GetPropertyList();
    // A wrong size must end the test here, because the loop runs over the list's length and a
    // longer list would read past the end of rows.
    ASSERT_EQ(list.size(), std::size(rows));
    for (size_t i = 0; i < list.size(); ++i)
    {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        gxProperty* p = list[i];
        EXPECT_EQ(p->IsCategory() ? p->GetLabel() : p->GetName(), row.name);
        EXPECT_EQ(wxString(p->GetClassInfo()->GetClassName()), row.type);
        EXPECT_EQ(p->GetFlags(), row.flags);
        EXPECT_EQ(p->GetTlvTag(), row.tag);
        EXPECT_EQ(p->GetValueString(nullptr), row.value);
    }
    // Compares pointers: the accessor has to return the very object in the list, not a second
    // property with an equal value.
    EXPECT_EQ(item.GetPositionProperty(), list.back()) << "the canvas object's own position";
    EXPECT_EQ(item.ColorProperty().GetValue(), wxColour(150, 150, 150));

    // The expected columns are the rows whose flags contain 0x40: 0x52, 0x41 and 0x40 do, while
    // Description with 0x1 and Partner with 0x13 do not.
    const wxArrayString columns = item.GetColumnNames();
    EXPECT_EQ(wxJoin(columns, ','),
              "GenericID,GenericName,GenericIP Address,GenericItem Type,GenericNote");

    // The parent node owns the element that SaveToXml adds and deletes it at the end of the test.
    // A category becomes a child element with its values as attributes, and spaces in names become
    // underscores, as in IP_Address.
    wxXmlNode parent(wxXML_ELEMENT_NODE, "NetworkItems");
    item.SaveToXml(&parent);
    const wxXmlNode* element = parent.GetChildren();
    ASSERT_TRUE(element);
    EXPECT_EQ(element->GetName(), "NetworkItem");
    const wxXmlNode* generic = element->GetChildren();
    ASSERT_TRUE(generic);
    EXPECT_EQ(generic->GetName(), "Generic");
    EXPECT_EQ(wxJoin(AttributeNames(generic), ','), "Name,IP_Address,Description,Item_Type,Note")
        << "ID and Partner are not saved";
    const wxXmlNode* planView = generic->GetNext();
    ASSERT_TRUE(planView);
    EXPECT_EQ(planView->GetName(), "Plan_view");
    // The position is missing here because it is stored as a child element of Plan_view instead of
    // an attribute.
    EXPECT_EQ(wxJoin(AttributeNames(planView), ','), "Color");
    ASSERT_TRUE(planView->GetChildren());
    EXPECT_EQ(planView->GetChildren()->GetName(), "Position");
}

TEST(krNetworkItem, AddressTextToNumber)
{
    struct Case
    {
        const char* text;
        unsigned int ip;
    };
    // Numbers are placed from the right, the last one in the lowest byte. No text is refused: 300
    // leaves 300 - 256 = 44 = 0x2C, -1 becomes 0xFF, and "2.10" before the third dot from the
    // right reads as 2.
    const Case cases[] = {
        {"10.0.1.5", 0x0A000105},
        {"192.168.1.300", 0xC0A8012C}, // each number modulo 256
        {"255.255.255.255", 0xFFFFFFFF},
        {"", 0},
        {"-", 0},
        {"7", 7}, // no dot: the lowest byte only
        {"1.2", 0x00000102},
        {"a.b.c.d", 0}, // what is no number counts 0
        {"10.x.1.5", 0x0A000105},
        {"2.10.0.1.5", 0x02000105}, // all before the third dot from the right is one number
        {"10.0.1.-1", 0x0A0001FF},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(krNetworkItem::IPStringToUInt32(c.text), c.ip);
    }
}

TEST(krNetworkItem, AddressNumberToTextAndBack)
{
    struct Case
    {
        unsigned int ip;
        const char* text;
    };
    const Case cases[] = {
        {0, "0.0.0.0"},
        {0x0A000105, "10.0.1.5"},
        {0xC0A80AFE, "192.168.10.254"},
        {0xFFFFFFFF, "255.255.255.255"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(krNetworkItem::UInt32ToIPString(c.ip), c.text);
        EXPECT_EQ(krNetworkItem::IPStringToUInt32(c.text), c.ip);
    }
}

TEST_F(NetworkItemShow, ReachableWhenInTheSubnetOfAnInterface)
{
    struct Case
    {
        const char* what;
        std::vector<unsigned int> addresses, masks;
        unsigned int ip;
        bool reachable;
    };
    // An address matches when it and the interface agree after both are masked with the mask at
    // the same index: 0xC0A8FE01 and 0xC0A80101 both give 0xC0A80000 under 0xFFFF0000. Lists of
    // unequal length are rejected as a whole, even though the first pair alone would match. A mask
    // of 0 would reduce both sides to 0 and match any address, so it has to be excluded.
    const Case cases[] = {
        {"address 0 always", {}, {}, 0, true},
        {"no interfaces", {}, {}, 0x0A000105, false},
        {"lists of different lengths", {0x0A000101, 0xC0A80101}, {0xFFFFFF00}, 0x0A000105, false},
        {"in the subnet", {0x0A000101}, {0xFFFFFF00}, 0x0A000105, true},
        {"outside the subnet", {0x0A000101}, {0xFFFFFF00}, 0x0A000205, false},
        {"wider mask", {0x0A000101}, {0xFF000000}, 0x0AFE0205, true},
        {"second interface", {0x0A000101, 0xC0A80101}, {0xFFFFFF00, 0xFFFF0000}, 0xC0A8FE01, true},
        {"a subnet of 0 matches nothing", {0x0A000101}, {0}, 0x0A000105, false},
        {"host part of interface ignored", {0x0A0001FE}, {0xFFFFFF00}, 0x0A000101, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The interface lists are shared static state, so a row replaces both before it asks.
        krNetworkInterfaces::Set(c.addresses, c.masks);
        EXPECT_EQ(krNetworkItem::IsReachable(c.ip), c.reachable);
    }
}

TEST_F(NetworkItemShow, AddressLookupsWithAndWithoutKeys)
{
    krNetworkItem* unkeyed = AddItem();
    unkeyed->SetIPAddress(0x0A000105);
    krNetworkItem* keyed = AddItem();
    keyed->SetIPAddress(0x0A000106);
    keyed->SetKey(0x010203040506);
    // An object that is no network item, which a lookup has to step over: the search for
    // 0x0A000107 finds no match and gets past it.
    pool.PushBack(new gxObjectWithProperties, false, false);

    // got is the answer of GetNetworkItem, found that of the stricter FindNetworkItem for the same
    // address and key.
    struct Case
    {
        unsigned int ip;
        unsigned long long key;
        krNetworkItem* got;
        krNetworkItem* found;
    };
    // A search with key 0 goes by address alone, so it finds the keyed item too. Any other key
    // must equal the key of a keyed item, and a mismatch gives null from both lookups.
    const Case cases[] = {
        {0x0A000105, 0, unkeyed, unkeyed},
        {0x0A000105, 0xAA, unkeyed,
         nullptr}, // an item without key matches any key, strictly only 0
        {0x0A000106, 0, keyed, keyed},
        {0x0A000106, 0x010203040506, keyed, keyed},
        {0x0A000106, 0x0A0B0C0D0E0F, nullptr, nullptr},
        {0x0A000107, 0, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.ip << " key " << c.key);
        EXPECT_EQ(krNetworkItem::GetNetworkItem(c.ip, c.key), c.got);
        EXPECT_EQ(krNetworkItem::FindNetworkItem(c.ip, c.key), c.found);
    }

    krNetworkItem* second = AddItem();
    second->SetIPAddress(0x0A000105);
    EXPECT_EQ(krNetworkItem::GetNetworkItem(0x0A000105, 0), unkeyed) << "the first in pool order";

    // Without a pool the lookups must give up before walking it. This step comes last because the
    // checks above need the pool.
    g_Pool = nullptr;
    EXPECT_EQ(krNetworkItem::GetNetworkItem(0x0A000105, 0), nullptr);
    EXPECT_FALSE(krNetworkItem::IpAllreadyExists(0x0A000105));
}

TEST_F(NetworkItemShow, PoolHelpersPickNetworkItems)
{
    krNetworkItem* a = AddItem();
    auto* other = new gxObjectWithProperties;
    // The name is that of a network item but the class is not, which shows that the helper picks
    // by class.
    other->SetObjectName("NetworkItem");
    pool.PushBack(other, false, false);
    krNetworkItem* b = AddItem();

    // The target starts with an entry. A helper that cleared it would leave {a, b}, and one that
    // went by name would give {other, a, other, b}.
    gxObjectWithPropertiesPool result{other};
    krNetworkItem::GetNetworkItemsFromPool(pool.GetPool(), &result);
    EXPECT_EQ(result, (gxObjectWithPropertiesPool{other, a, b})) << "appended in order";

    a->IPAddressProperty().SetValue("10.0.1.5");
    b->IPAddressProperty().SetValue("-");
    // A number that contradicts the text "-", so that the 0 expected below proves SetIpAddresses
    // overwrote it and is not just the initial value.
    b->SetIPAddress(0x01020304);
    krNetworkItem::SetIpAddresses();
    EXPECT_EQ(a->GetIPAddress(), 0x0A000105u);
    EXPECT_EQ(b->GetIPAddress(), 0u);
}

TEST(krNetworkItem, NameAndAddressTexts)
{
    krNetworkItem item;
    item.NameProperty().SetValue("Truss");
    item.IPAddressProperty().SetValue("10.0.1.5");
    EXPECT_EQ(item.GetSenderString(), "Truss");
    EXPECT_EQ(item.GetNameAndIPAddress(), "Truss (10.0.1.5)");

    struct Case
    {
        const char* text;
        bool valid;
    };
    // Only the number of parts between dots counts: four pass whatever they contain, three or five
    // fail. A valid text can therefore still convert to 0, as "a.b.c.d" does.
    const Case cases[] = {
        {"10.0.1.5", true},    {"a.b.c.d", true},   {"-", false}, {"10.0.1", false},
        {"10.0.1.5.6", false}, {"10.0.1.5.", true}, // a trailing dot adds no item
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        item.IPAddressProperty().SetValue(c.text);
        EXPECT_EQ(item.ValidateIPAddress(), c.valid);
    }
}

// A ZYR device's hooks, for the image of an online item.
class ProgrammableItem : public krNetworkItem
{
public:
    // Both overrides just return the public flags, so a row can set them independently of each
    // other.
    bool CanTakeOver() override { return canTakeOver; }
    bool IsModified() const override { return modified; }

    bool canTakeOver = true;
    bool modified = true;
};

TEST_F(NetworkItemShow, ImageNumbersFollowTheStatus)
{
    ConnectTo10001();
    struct Case
    {
        int status;
        unsigned int ip;
        bool canTakeOver, modified;
        int image;
    };
    // For an online item reachability comes first: a reachable one gets 1 even with one of the
    // hooks true. An unreachable one gets 4, the same as a scanned item, unless it can be taken
    // over and is modified, which gives 6. The 9 in the last row is none of the statuses above and
    // falls back to 5.
    const Case cases[] = {
        {krITEM_LOADED, 0x0A000105, false, false, 0},
        {krITEM_CREATED, 0x0A000105, false, false, 0},
        {krITEM_LOST, 0x0A000105, false, false, 3},
        {krITEM_CONFLICT, 0x0A000105, false, false, 2},
        {krITEM_SCANNED, 0x0A000105, false, false, 4},
        {krITEM_ONLINE, 0x0A000105, false, false, 1},
        {krITEM_ONLINE, 0x0B000105, false, false, 4}, // unreachable
        {krITEM_ONLINE, 0x0B000105, true, true, 6},   // settings waiting to be programmed
        {krITEM_ONLINE, 0x0A000105, false, true, 1},
        {krITEM_ONLINE, 0x0A000105, true, false, 1},
        {9, 0x0A000105, false, false, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "status " << c.status << " take-over " << c.canTakeOver
                                        << " modified " << c.modified);
        ProgrammableItem item;
        item.SetStatus(c.status);
        item.SetIPAddress(c.ip);
        item.canTakeOver = c.canTakeOver;
        item.modified = c.modified;
        EXPECT_EQ(item.GetImageNrForColumn(0), c.image);
        // The status image belongs to column 0; -1 tells a wxWidgets list that there is no image.
        EXPECT_EQ(item.GetImageNrForColumn(1), -1);
    }
}

TEST_F(NetworkItemShow, IdCellIsEmptyWhileHiddenAndDashForZero)
{
    struct Case
    {
        int flags;
        unsigned int id;
        const char* text;
    };
    // The flags are looked at before the value: with 0x52 even ID 17 leaves the cell empty. Only a
    // shown ID distinguishes 0, written as a dash, from a number.
    const Case cases[] = {
        {0x52, 17, ""},
        {0x240, 0, "-"},
        {0x240, 17, "17"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << c.id);
        krNetworkItem item;
        // A lost item has image 3, which cannot be confused with the 0 of a newly created one.
        item.SetStatus(krITEM_LOST);
        item.IDProperty().SetFlags(c.flags);
        item.IDProperty().SetValue(c.id);
        EXPECT_EQ(item.GetColumnText(0), c.text);

        wxListItem cell;
        // The same cell reached by property name instead of column number; both ways must agree on
        // the text.
        item.GetPropertyListItemByName("GenericID", cell);
        EXPECT_EQ(cell.GetText(), c.text);
        EXPECT_EQ(cell.GetImage(), 3);
        // A wxListItem carries a mask of its valid parts, and without the image bit the image
        // number would be ignored.
        EXPECT_TRUE(cell.GetMask() & wxLIST_MASK_IMAGE);
    }

    krNetworkItem item;
    item.NameProperty().SetValue("Truss");
    // Columns count in the order of GetColumnNames, so 1 is the name and 2 the IP address, which
    // is still at its default "-".
    EXPECT_EQ(item.GetColumnText(1), "Truss");
    EXPECT_EQ(item.GetColumnText(2), "-");
    wxListItem cell;
    item.GetPropertyListItemByName("GenericName", cell);
    EXPECT_EQ(cell.GetText(), "Truss");
    EXPECT_FALSE(cell.GetMask() & wxLIST_MASK_IMAGE) << "text only for other columns";
}

TEST(krNetworkItem, PrintTexts)
{
    krNetworkItem item;
    EXPECT_EQ(wxJoin(item.GetPrintSortProperties(), ','),
              "GenericDescription,GenericID,GenericItem_Type");
    // The header used to read "lign" and leave three bold runs open, so the rest of the sheet
    // printed bold.
    const wxString header = item.GetPrintHeader();
    EXPECT_EQ(header, "<b>Network Items</b>\n<p align=\"center\">\n<table width=\"100%\">\n"
                      "<tr><td><b>ID</b></td><td><b>Name</b></td><td><b>IP Address</b></td>"
                      "<td><b>Type</b></td><td><b>Note</b></td></tr>\n");
    // Replace returns the number of replacements, so equal counts, six here, mean that as many
    // bold runs are closed as opened. It also changes its string, so both calls work on copies.
    EXPECT_EQ(wxString(header).Replace("<b>", ""), wxString(header).Replace("</b>", ""));
    EXPECT_EQ(item.GetPrintFooter(), "</table></p>\n\n<hr/>\n");

    item.NameProperty().SetValue("Truss");
    item.IPAddressProperty().SetValue("10.0.1.5");
    item.NoteProperty().SetValue("stage left");
    // An ID of 0 prints as a dash, just as in the list cell.
    EXPECT_EQ(item.GetPrintText(), "<tr><td>-</td><td>Truss</td><td>10.0.1.5</td><td>Unknown"
                                   "</td><td>stage left</td></tr>\n");
    item.IDProperty().SetValue(12);
    EXPECT_EQ(item.GetPrintText(), "<tr><td>12</td><td>Truss</td><td>10.0.1.5</td><td>Unknown"
                                   "</td><td>stage left</td></tr>\n");

    // Typed texts are shown as text: a "<" used to start markup and hide the rest of the row.
    item.NameProperty().SetValue("<Truss> & \"A\"");
    item.NoteProperty().SetValue("a<b");
    // An ampersand that escaping itself introduces must not be escaped again, so the one typed
    // ampersand is the only one written out as an entity.
    EXPECT_EQ(item.GetPrintText(),
              "<tr><td>12</td><td>&lt;Truss&gt; &amp; &quot;A&quot;</td><td>10.0.1.5</td>"
              "<td>Unknown</td><td>a&lt;b</td></tr>\n");
}

TEST(krNetworkItem, TreeNameAndOrderByID)
{
    krNetworkItem item;
    item.NameProperty().SetValue("Truss");
    // ID 0 is left out of the tree name together with its separator; from 1 up the ID leads.
    EXPECT_EQ(item.GetTreeName(), "Truss");
    item.IDProperty().SetValue(12);
    EXPECT_EQ(item.GetTreeName(), "12 - Truss");

    struct Case
    {
        unsigned int other;
        int order;
    };
    // order is the sign of 12 compared with the other ID, so 11 gives 1. Compared as signed
    // numbers, 0x80000000 would be negative and give 1 instead of -1.
    const Case cases[] = {{11, 1}, {12, 0}, {13, -1}, {0x80000000u, -1}}; // compared unsigned
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.other);
        krNetworkItem other;
        other.IDProperty().SetValue(c.other);
        EXPECT_EQ(item.CompareObjectWith(&other), c.order);
    }
    gxObjectWithProperties stranger;
    stranger.SetObjectName("Fixture");
    EXPECT_EQ(item.CompareObjectWith(&stranger), 0) << "another kind of object";
}

// Activate hands the web page to the main tab panel; no test may reach a real address, so
// the decision is checked through the address it would open.
TEST(krNetworkItem, WebPageOnlyWhileOnline)
{
    krNetworkItem item;
    item.IPAddressProperty().SetValue("10.0.1.5");
    for (int status : {krITEM_LOADED, krITEM_CREATED, krITEM_LOST, krITEM_CONFLICT, krITEM_SCANNED})
    {
        item.SetStatus(status);
        EXPECT_EQ(item.GetWebAddress(), "") << status;
    }
    item.SetStatus(krITEM_ONLINE);
    EXPECT_EQ(item.GetWebAddress(), "http://10.0.1.5");
    // Nothing is checked afterwards; the call only has to return normally for an online item with
    // an address.
    item.Activate();
}
} // namespace
