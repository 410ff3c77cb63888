// The grandMA console items: their properties, what they take from console datagrams, their list
// cells and status, and how a show file keeps them.
#include "../Socket/MANetTestSupport.h"
#include "EventRecorder.h"
#include "NetworkItemTestSupport.h"

#include "KorvidObjects/NetworkItems/krMANetworkItem.h"
#include "Object/gxEvents.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/listbase.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <memory>
#include <vector>

namespace
{
using krTest::EventRecorder;
using krTest::kConsoleA;
using krTest::MA2Info;
using krTest::MA2PortInfo;
using krTest::MA3Fields;
using krTest::MA3Info;
using krTest::MABytes;

// The bytes in a buffer of exactly their length, so that a read past it is caught.
class ExactBuffer
{
public:
    // The length may be shorter than the bytes, which cuts the datagram off, or longer, in which
    // case the rest stays zero because make_unique clears the array.
    explicit ExactBuffer(const MABytes& bytes, size_t length)
        : m_bytes(std::make_unique<uint8_t[]>(length)), m_length(length)
    {
        std::copy_n(bytes.begin(), std::min(length, bytes.size()), m_bytes.get());
    }
    const uint8_t* Data() const { return m_bytes.get(); }
    size_t Length() const { return m_length; }

private:
    std::unique_ptr<uint8_t[]> m_bytes;
    size_t m_length;
};

// Datagrams pass through an exact-length heap block, so a memory checker can notice a read beyond
// the stated length.
void UpdateInfo(krMANetworkItem& item, const MABytes& bytes, size_t length)
{
    const ExactBuffer buffer(bytes, length);
    item.UpdateInfo(buffer.Data(), buffer.Length());
}

void UpdateInfo(krMANetworkItem& item, const MABytes& bytes)
{
    UpdateInfo(item, bytes, bytes.size());
}

// Gives the items as the text of a show file section. The document owns the root node handed to
// it, so the node is not deleted here.
wxString SectionText(const std::vector<krNetworkItem*>& items)
{
    gxObjectWithPropertiesPool list(items.begin(), items.end());
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "NetworkItems"));
    gxObjectWithProperties::SaveObjectsToXml(document.GetRoot(), &list);
    wxStringOutputStream text;
    EXPECT_TRUE(document.Save(text, 2));
    return text.GetString();
}

// The nodes belong to the returned document, so a caller must keep it for as long as it uses an
// element from it.
std::unique_ptr<wxXmlDocument> Parse(const wxString& text)
{
    auto document = std::make_unique<wxXmlDocument>();
    wxStringInputStream input(text);
    EXPECT_TRUE(document->Load(input));
    return document;
}

// Reads the cell through the item and not the property, because the item may show something other
// than the stored value, such as a dash for session number 0.
wxString CellText(krMANetworkItem& item, const wxString& name)
{
    wxListItem cell;
    item.GetPropertyListItemByName(name, cell);
    return cell.GetText();
}

class MANetworkItemTest : public krTest::NetworkItemShow
{
protected:
    // Writes the items into a show file's section and loads that as a show is opened.
    wxString SaveAndLoad(const std::vector<krNetworkItem*>& items)
    {
        const wxString text = SectionText(items);
        // The parsed document is a temporary that lives until the end of this statement, so its
        // root stays valid during the load.
        krNetworkItem::LoadNetworkItems(Parse(text)->GetRoot(), false);
        return text;
    }

    // Saves what the pool holds now, in pool order, so the text can be compared with an earlier
    // one. The cast requires that the pool holds nothing but network items.
    wxString SavedNow()
    {
        std::vector<krNetworkItem*> items;
        for (gxObjectWithProperties* object : *pool.GetPool())
            items.push_back(static_cast<krNetworkItem*>(object));
        return SectionText(items);
    }

    // The notices the item posted (queued), delivered.
    size_t Notices(EventRecorder& recorder, wxEventType type)
    {
        // Handling an event may queue another, hence the loop. The recorder is not reset, so the
        // returned count covers everything since it was attached and grows from call to call
        // within a test.
        while (wxTheApp->HasPendingEvents())
            wxTheApp->ProcessPendingEvents();
        return recorder.Count(type);
    }
};

TEST_F(MANetworkItemTest, ConsoleItemsCarryTheirSessionProperties)
{
    krMA2NetworkItem ma2;
    krMA3NetworkItem ma3;
    // The list type is spelled out because the two pointers have different types and have to be
    // converted to their common base.
    for (krMANetworkItem* item : std::initializer_list<krMANetworkItem*>{&ma2, &ma3})
    {
        SCOPED_TRACE(item->GetClassInfo()->GetClassName());
        EXPECT_TRUE(item->IsKindOf(wxCLASSINFO(krMANetworkItem)));
        EXPECT_EQ(item->GetPropertyStringByName("GenericDescription"), "GrandMA Item");
        // A property is looked up by its category and label joined without a separator: "Generic"
        // and "Ethercon 2 IP".
        EXPECT_EQ(item->FindPropertyByName("GenericEthercon 2 IP"), &item->Ethercon2Property());
        EXPECT_EQ(item->Ethercon2Property().GetFlags(), gxPROP_READONLY | gxPROP_COLUMN);
        EXPECT_EQ(item->FindPropertyByName("Session_InfoGrandMA Mode"), &item->ModeProperty());
        EXPECT_EQ(item->SessionNameProperty().GetFlags(), gxPROP_READONLY | gxPROP_COLUMN);
        EXPECT_FALSE(item->CanTakeOver());
    }
    EXPECT_EQ(ma2.ModeProperty().GetValue(), 2u);
    // The classes differ in what they hide. Mode 2 keeps the show name out of sight and out of the
    // file, and mode 3 does the same with the session number, which is not a column there either.
    EXPECT_EQ(ma2.ShowNameProperty().GetFlags(), gxPROP_HIDDEN | gxPROP_NO_XML | gxPROP_COLUMN);
    EXPECT_EQ(ma2.SessionNumberProperty().GetFlags(), gxPROP_READONLY | gxPROP_COLUMN);
    EXPECT_EQ(ma3.ModeProperty().GetValue(), 3u);
    EXPECT_EQ(ma3.ShowNameProperty().GetFlags(), gxPROP_READONLY | gxPROP_COLUMN);
    EXPECT_EQ(ma3.LocationNameProperty().GetFlags(), gxPROP_READONLY | gxPROP_COLUMN);
    EXPECT_EQ(ma3.SessionNumberProperty().GetFlags(), gxPROP_HIDDEN | gxPROP_NO_XML);
    EXPECT_EQ(ma3.FindPropertyByName("Session_InfoSession Slot"), &ma3.SessionSlotProperty());
    EXPECT_EQ(ma3.FindPropertyByName("Session_InfoMAC Address"), &ma3.MACAddressProperty());
}

// An element whose Generic category says "GrandMA Item" becomes the console class of its mode.
TEST_F(MANetworkItemTest, ShowElementGivesTheClassOfItsMode)
{
    // One saved mode 2 element is the source for all cases, and each row edits its text before it
    // is parsed.
    krMA2NetworkItem console;
    const wxString text = SectionText({&console});
    const struct
    {
        const char* name;
        const char* from;
        const char* to;
        const wxClassInfo* expected;
    } cases[] = {
        {"mode 2", "", "", wxCLASSINFO(krMA2NetworkItem)},
        {"mode 3", "GrandMA_Mode=\"2\"", "GrandMA_Mode=\"3\"", wxCLASSINFO(krMA3NetworkItem)},
        {"mode 1", "GrandMA_Mode=\"2\"", "GrandMA_Mode=\"1\"", nullptr},
        {"no mode", "GrandMA_Mode=\"2\"", "", nullptr},
        {"no session info", "<Session_Info", "<Other_Info", nullptr},
        {"another kind", "Description=\"GrandMA Item\"", "Description=\"Network Item\"", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxString changed = text;
        if (*c.from)
        {
            // Exactly one replacement proves that the edit took place. If the attribute were
            // written differently, the row would quietly test the unchanged element.
            ASSERT_EQ(changed.Replace(c.from, c.to), 1u);
        }
        // The element passed on below belongs to this document, which therefore has to stay alive
        // during the call.
        const auto document = Parse(changed);
        const std::unique_ptr<krMANetworkItem> item =
            krMANetworkItem::GetMAItemFromXML(document->GetRoot()->GetChildren());
        // There is one class info object per class, so comparing pointers is enough. A null result
        // stands for an element that is not taken as a console.
        EXPECT_EQ(item ? item->GetClassInfo() : nullptr, c.expected);
    }
    EXPECT_EQ(krMANetworkItem::GetMAItemFromXML(nullptr), nullptr);
}

// Both classes come back from a show file as they were, and save the same bytes again.
TEST_F(MANetworkItemTest, ConsoleItemsRoundTripThroughTheShowFile)
{
    // One item is filled by hand and the other from a datagram, so values from both sources go
    // through the file.
    krMA2NetworkItem ma2;
    ma2.NameProperty().SetValue("grandMA2 full");
    ma2.IPAddressProperty().SetValue("10.0.1.7");
    ma2.SessionNameProperty().SetValue("Arena");
    ma2.SessionNumberProperty().SetValue(4);
    ma2.Ethercon2Property().SetValue("192.168.1.7");
    ma2.NoteProperty().SetValue("FOH");
    krMA3NetworkItem ma3;
    UpdateInfo(ma3, MA3Info());
    // The status is set to online so that the check after loading means something: a loaded item
    // starts as krITEM_LOADED, whatever it was when saved.
    ma3.SetStatus(krITEM_ONLINE);

    const wxString saved = SaveAndLoad({&ma2, &ma3});
    // The two originals were not added to the pool, so both entries come from the load, in the
    // order they were saved.
    ASSERT_EQ(pool.GetPool()->size(), 2u);
    auto* loaded2 = dynamic_cast<krMA2NetworkItem*>(pool.GetPool()->at(0));
    auto* loaded3 = dynamic_cast<krMA3NetworkItem*>(pool.GetPool()->at(1));
    ASSERT_TRUE(loaded2 && loaded3);
    EXPECT_EQ(loaded2->SessionNameProperty().GetValue(), "Arena");
    EXPECT_EQ(loaded2->SessionNumberProperty().GetValue(), 4u);
    EXPECT_EQ(loaded2->Ethercon2Property().GetValue(), "192.168.1.7");
    EXPECT_EQ(loaded2->GetIPAddress(), krTest::kConsoleB);
    EXPECT_EQ(loaded3->MACAddressProperty().GetValue(), "00:0A:9C:12:34:AB");
    EXPECT_EQ(loaded3->ShowNameProperty().GetValue(), "Tour 2027");
    EXPECT_EQ(loaded3->SessionSlotProperty().GetValue(), 2u);
    EXPECT_EQ(loaded3->GetIPAddress(), kConsoleA);
    for (krNetworkItem* item : std::initializer_list<krNetworkItem*>{loaded2, loaded3})
        EXPECT_EQ(item->GetStatus(), krITEM_LOADED);
    // Saving the loaded items again must give the same text, which also covers properties that are
    // not checked one by one above.
    EXPECT_EQ(SavedNow(), saved);
}

TEST_F(MANetworkItemTest, SessionNumberZeroIsListedAsADash)
{
    krMA2NetworkItem item;
    const wxString name = item.SessionNumberProperty().GetName();
    EXPECT_EQ(name, "Session_InfoSession Number");
    // A new item has session number 0. The dash exists only in the list cell, and the property
    // itself keeps the number.
    EXPECT_EQ(CellText(item, name), "-");
    item.SessionNumberProperty().SetValue(12);
    EXPECT_EQ(CellText(item, name), "12");
    item.NameProperty().SetValue("Desk");
    EXPECT_EQ(CellText(item, item.NameProperty().GetName()), "Desk");
}

TEST_F(MANetworkItemTest, StatusImageOfTheFirstColumn)
{
    // The numbers 6 and 8 lie on either side of krITEM_NOT_IN_SESSION and have no image, so they
    // give -1. Only the first column carries a status image.
    const struct
    {
        int status;
        int image;
    } cases[] = {{krITEM_LOADED, 0},
                 {krITEM_CREATED, 0},
                 {krITEM_LOST, 3},
                 {krITEM_ONLINE, 1},
                 {krITEM_CONFLICT, 2},
                 {krITEM_SCANNED, 4},
                 {6, -1},
                 {krITEM_NOT_IN_SESSION, 5},
                 {8, -1}};
    krMA3NetworkItem item;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.status);
        item.SetStatus(c.status);
        EXPECT_EQ(item.GetImageNrForColumn(0), c.image);
        EXPECT_EQ(item.GetImageNrForColumn(1), -1);
    }
}

TEST_F(MANetworkItemTest, MA2InfoTakesSessionNameAndSender)
{
    auto* item = new krMA2NetworkItem;
    pool.PushBack(item, false, false);
    EventRecorder recorder;
    item->AddReference(&recorder);

    // The datagram counts sessions from 0 and the property from 1, which leaves 0 free to mean no
    // session. The spaces around the name are trimmed before it is stored, for the sender as well.
    UpdateInfo(*item, MA2Info(kConsoleA, 0, "  grandMA2 light "));
    EXPECT_EQ(item->SessionNumberProperty().GetValue(), 1u) << "session 0 shows as 1";
    EXPECT_EQ(item->NameProperty().GetValue(), "grandMA2 light");
    ASSERT_EQ(item->GetSenders().GetCount(), 1u);
    EXPECT_EQ(item->GetLastSender()->ip, kConsoleA);
    EXPECT_EQ(item->GetLastSender()->name, "grandMA2 light");
    EXPECT_EQ(item->IPAddressProperty().GetValue(), "127.0.0.5");
    // Several values changed, but one datagram posts one notice.
    EXPECT_EQ(Notices(recorder, gxEVT_OBJECT_CHANGED), 1u);

    item->SessionNameProperty().SetValue("Arena");
    // The value 0x3F means no session: the number becomes 0 and the session name is emptied. The
    // second round finds nothing left to change, so the total rises from 1 to 2 and not to 3.
    for (int round = 0; round < 2; ++round)
        UpdateInfo(*item, MA2Info(kConsoleA, 0x3F, "grandMA2 light"));
    EXPECT_EQ(item->SessionNumberProperty().GetValue(), 0u);
    EXPECT_EQ(item->SessionNameProperty().GetValue(), "");
    EXPECT_EQ(Notices(recorder, gxEVT_OBJECT_CHANGED), 2u) << "cleared once";
    EXPECT_EQ(CellText(*item, item->SessionNumberProperty().GetName()), "-");
    // The item outlives the recorder on the stack, so the reference has to be taken back before
    // the test ends.
    item->RemoveReference(&recorder);
}

TEST_F(MANetworkItemTest, MA2PortInfoSetsTheSecondPortOnce)
{
    krMA2NetworkItem item;
    EventRecorder recorder;
    item.AddReference(&recorder);
    // 0xC0A80107 is 192.168.1.7. The same datagram arrives twice, and the repeat adds neither a
    // notice nor a second sender.
    const MABytes portInfo = MA2PortInfo(kConsoleA, 0xC0A80107);
    for (int round = 0; round < 2; ++round)
        item.UpdatePortInfo(portInfo.data(), portInfo.size());
    EXPECT_EQ(item.Ethercon2Property().GetValue(), "192.168.1.7");
    EXPECT_EQ(Notices(recorder, gxEVT_OBJECT_CHANGED), 1u);
    EXPECT_EQ(item.GetSenders().GetCount(), 1u);

    // A datagram that ends before the field leaves it.
    const ExactBuffer short_(MA2PortInfo(kConsoleA, 0x0A000001), 139);
    item.UpdatePortInfo(short_.Data(), short_.Length());
    EXPECT_EQ(item.Ethercon2Property().GetValue(), "192.168.1.7");
    item.RemoveReference(&recorder);
}

TEST_F(MANetworkItemTest, MA3InfoTakesNamesSlotMacAndSessionStatus)
{
    krMA3NetworkItem item;
    EventRecorder recorder;
    item.AddReference(&recorder);
    // The first datagram fills all the properties and sets the status, yet it posts one notice of
    // each kind.
    UpdateInfo(item, MA3Info());
    EXPECT_EQ(item.NameProperty().GetValue(), "grandMA3 light");
    EXPECT_EQ(item.SessionNameProperty().GetValue(), "Main Session");
    EXPECT_EQ(item.LocationNameProperty().GetValue(), "FOH");
    EXPECT_EQ(item.ShowNameProperty().GetValue(), "Tour 2027");
    EXPECT_EQ(item.SessionSlotProperty().GetValue(), 2u);
    EXPECT_EQ(item.MACAddressProperty().GetValue(), "00:0A:9C:12:34:AB");
    EXPECT_EQ(item.GetStatus(), krITEM_ONLINE);
    EXPECT_EQ(item.GetLastSender()->ip, kConsoleA);
    EXPECT_EQ(Notices(recorder, gxEVT_OBJECT_CHANGED), 1u);
    EXPECT_EQ(Notices(recorder, gxEVT_OBJECT_STATUS_CHANGED), 1u);

    // Two fields of eight bytes, at 28 and at 44, decide the session status. If either is entirely
    // zero, the console is in no session.
    const struct
    {
        const char* name;
        size_t zeroed;
        int status;
    } cases[] = {{"bytes 28-35 zero", 28, krITEM_NOT_IN_SESSION},
                 {"bytes 44-51 zero", 44, krITEM_NOT_IN_SESSION},
                 {"neither", 0, krITEM_ONLINE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MABytes bytes = MA3Info();
        // One byte in each field is made non-zero: the last of the first field and the first of
        // the second. A single set byte must be enough, wherever it stands in the field.
        bytes[35] = bytes[44] = 0xFF;
        // A start of 0 means that nothing is cleared. Otherwise the eight bytes from that start
        // are zeroed, which also wipes the 0xFF set above.
        if (c.zeroed)
            std::fill_n(bytes.begin() + static_cast<long>(c.zeroed), 8, 0);
        UpdateInfo(item, bytes);
        EXPECT_EQ(item.GetStatus(), c.status);
    }
    // The first datagram gave one status notice, the first case the second and the return to
    // online the third. The middle case repeats the status and adds none.
    EXPECT_EQ(Notices(recorder, gxEVT_OBJECT_STATUS_CHANGED), 3u);
    EXPECT_EQ(Notices(recorder, gxEVT_OBJECT_CHANGED), 1u) << "no value changed";
    item.RemoveReference(&recorder);
}

// Fields used to be read from a copy of 1034 or 1040 bytes holding what earlier datagrams left
// there. A field that does not start within the datagram is now not read at all, a text without
// its zero byte ends with the datagram, and nothing past the datagram is touched.
TEST_F(MANetworkItemTest, FieldsPastTheReceivedLengthAreNotRead)
{
    krMA3NetworkItem ma3;
    MA3Fields other;
    other.consoleName = "Backup";
    other.slot = 9;
    // Starts with values unlike those of the next datagram, so each property shows whether it was
    // read again or left alone.
    UpdateInfo(ma3, MA3Info(other));
    // In 40 bytes the slot at byte 18 and the first session field, 28 to 35, arrive whole. The
    // name at 184 does not, so "Backup" stays. A session field that is absent does not count as
    // zero, so the console remains online.
    UpdateInfo(ma3, MA3Info(), 40);
    EXPECT_EQ(ma3.NameProperty().GetValue(), "Backup");
    EXPECT_EQ(ma3.ShowNameProperty().GetValue(), "Tour 2027");
    EXPECT_EQ(ma3.SessionSlotProperty().GetValue(), 2u) << "byte 18 arrived";
    EXPECT_EQ(ma3.GetStatus(), krITEM_ONLINE) << "the second session field did not arrive";

    MABytes unterminated = MA3Info();
    // The name field covers bytes 184 to 223 and has no zero byte now. Cut at 200, the datagram
    // leaves 200 - 184 = 16 characters; in full length the field limits the text to 40.
    std::fill_n(unterminated.begin() + 184, 40, 'X');
    UpdateInfo(ma3, unterminated, 200);
    EXPECT_EQ(ma3.NameProperty().GetValue(), wxString('X', 16));
    UpdateInfo(ma3, unterminated);
    EXPECT_EQ(ma3.NameProperty().GetValue(), wxString('X', 40)) << "the field ends at the MAC";

    krMA2NetworkItem ma2;
    UpdateInfo(ma2, MA2Info(kConsoleA, 4, "Main"));
    // The session number lies within the first 40 bytes and is taken, 6 becoming 7. The name
    // starts at byte 69, so the old one is kept.
    UpdateInfo(ma2, MA2Info(kConsoleA, 6, "Other"), 40);
    EXPECT_EQ(ma2.NameProperty().GetValue(), "Main");
    EXPECT_EQ(ma2.SessionNumberProperty().GetValue(), 7u);
    MABytes named = MA2Info(kConsoleA, 4, "");
    // With the name starting at byte 69, a datagram of 75 bytes leaves 75 - 69 = 6 characters of
    // it.
    std::fill(named.begin() + 69, named.end(), 'Y');
    UpdateInfo(ma2, named, 75);
    EXPECT_EQ(ma2.NameProperty().GetValue(), "YYYYYY");

    // Too short for the console's address: nothing at all.
    krMA2NetworkItem empty;
    // Without the address no sender can be recorded, and the item is then left untouched: its
    // session number stays 0 instead of becoming 5.
    UpdateInfo(empty, MA2Info(kConsoleA, 4, "Main"), 3);
    UpdateInfo(ma3, MA3Info(), 11);
    EXPECT_TRUE(empty.GetSenders().IsEmpty());
    EXPECT_EQ(empty.SessionNumberProperty().GetValue(), 0u);
}

// Status 7 used to be left out of the lost rule: a console that vanished while in no session
// showed "Not in session" for ever. It now goes lost when its senders expire, like online.
TEST_F(MANetworkItemTest, NotInSessionGoesLostWhenItsSendersExpire)
{
    auto* item = new krMA3NetworkItem;
    pool.PushBack(item, false, false);
    MA3Fields fields;
    // The console reports itself regularly but in no session, so its starting status is
    // krITEM_NOT_IN_SESSION and not online.
    fields.inSession = false;
    UpdateInfo(*item, MA3Info(fields));
    ASSERT_EQ(item->GetStatus(), krITEM_NOT_IN_SESSION);

    // Six seconds without a datagram leave the sender alive and the seventh expires it. Checking
    // both sides of the limit shows that the status does not change early.
    Seconds(6);
    EXPECT_EQ(item->GetStatus(), krITEM_NOT_IN_SESSION) << "the sender is still alive";
    Seconds(1);
    EXPECT_EQ(item->GetStatus(), krITEM_LOST);
    EXPECT_EQ(log.back().text, "Lost");
    EXPECT_EQ(log.back().sender, item);

    // A new datagram brings a lost console straight back to the status it reports, without passing
    // through online.
    UpdateInfo(*item, MA3Info(fields));
    EXPECT_EQ(item->GetStatus(), krITEM_NOT_IN_SESSION);
}
} // namespace
