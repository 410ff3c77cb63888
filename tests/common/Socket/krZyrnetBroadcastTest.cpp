// The packets the ZYR-Net socket broadcasts: built byte by byte, and captured as they arrive
// at another host on the network.

#include "../KorvidObjects/UniverseTestSupport.h"
#include "EventRecorder.h"
#include "PrivateNetwork.h"
#include "ScopedCType.h"
#include "SocketTestSupport.h"

#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krVLAN.h"
#include "Object/gxPool.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxColorProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"
#include "Socket/krZyrNetBroadcast.h"
#include "Socket/krZyrnetSocket.h"

#include <gtest/gtest.h>

#include <wx/sstream.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include <chrono>
#include <clocale>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using krTest::ScopedCType;
namespace broadcast = krZyrNetBroadcast;

constexpr uint16_t kZyrnetWirePort = 6517;

const Bytes kGoldenPoll = {
    0x00, 0x36, 0x93, 0x16, // magic
    0x00, 0x01,             // protocol version
    0x00, 0x10,             // opcode 0x0010
    0x00, 0x00,             // zero
};

const Bytes kGoldenCall = {
    0x00, 0x36, 0x93, 0x16, // magic
    0x00, 0x01,             // protocol version
    0x02, 0x02,             // opcode 0x0202
};

const Bytes kUniverseListRequest = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x45};

// The record count and the bytes of one record slot of a list packet.
int Count(const Bytes& packet)
{
    return packet.at(broadcast::kListCount);
}

Bytes Slot(const Bytes& packet, int slot)
{
    const auto begin = packet.begin() + static_cast<std::ptrdiff_t>(broadcast::kListRecords +
                                                                    static_cast<size_t>(slot) *
                                                                        broadcast::kRecordLength);
    return Bytes(begin, begin + static_cast<std::ptrdiff_t>(broadcast::kRecordLength));
}

std::string SlotName(const Bytes& packet, int slot)
{
    const Bytes record = Slot(packet, slot);
    std::string name(record.begin(), record.begin() + broadcast::kRecordNameLength);
    return name.substr(0, name.find('\0'));
}

uint16_t SlotNumber(const Bytes& packet, int slot)
{
    const Bytes record = Slot(packet, slot);
    return static_cast<uint16_t>(record[broadcast::kRecordNumber] << 8 |
                                 record[broadcast::kRecordNumber + 1]);
}

Bytes Field(const Bytes& packet, size_t offset, size_t length)
{
    return Bytes(packet.begin() + static_cast<std::ptrdiff_t>(offset),
                 packet.begin() + static_cast<std::ptrdiff_t>(offset + length));
}

// The bytes a field holds: the text's, then zeros.
Bytes Filled(const std::string& text, size_t length)
{
    Bytes field(length, 0);
    std::copy(text.begin(), text.end(), field.begin());
    return field;
}

// The character (a one-character UTF-8 text) count times.
wxString Repeat(const char* utf8, size_t count)
{
    return wxString(wxString::FromUTF8(utf8)[0], count);
}

std::string RepeatUtf8(const char* utf8, size_t count)
{
    return Repeat(utf8, count).utf8_string();
}

constexpr const char* kE = "\xC3\xA9";        // é, two bytes in UTF-8
constexpr const char* kEuro = "\xE2\x82\xAC"; // three bytes

// The account's full name as the chat field carries it (the names here are short ASCII).
std::string UserNameField()
{
    return broadcast::EncodeWithin(wxGetUserName().Left(20), wxConvUTF8, 20);
}

// A VLAN as the lists see it: "Name", "Color" and "VLAN" under "Generic".
class TestVlan : public gxObjectWithProperties
{
public:
    TestVlan(const wxString& name, const wxColour& colour, unsigned int number)
    {
        m_generic.Init(this, "Generic");
        m_name.Init(this, "Name", wxPG_LABEL, 0, name);
        m_description.Init(this, "Description", wxPG_LABEL, gxPROP_READONLY, "VLAN");
        m_colour.Init(this, "Color", wxPG_LABEL, 0, colour);
        m_number.Init(this, "VLAN", wxPG_LABEL, 0, number);
        for (gxProperty* property : std::initializer_list<gxProperty*>{
                 &m_generic, &m_name, &m_description, &m_colour, &m_number})
            AddProperty(property);
    }

private:
    gxCategoryProperty m_generic;
    gxStringProperty m_name;
    gxStringProperty m_description;
    gxColorProperty m_colour;
    gxUIntProperty m_number;
};

// The show's universes in g_Pool (the fixture's), and a ZYR-Net socket on this host's end of
// the pair whose broadcast list is 10.99.0.255.
class ZyrnetBroadcast : public krTest::UniverseShow
{
protected:
    // Opens the socket, lets send use it, and answers what the other host received.
    std::vector<Bytes> Capture(const std::function<void(krZyrnetSocket&)>& send)
    {
        std::vector<Bytes> received;
        const auto body = [&] {
            krTest::VethPeer peer("kz", kZyrnetWirePort);
            ASSERT_TRUE(peer.Connect());

            krTest::EventRecorder owner;
            krZyrnetSocket socket(&owner, 6000);
            // Only the datagram socket: the library's socket subsystem, which the full Init
            // starts as well, may be started on the main thread only.
            ASSERT_TRUE(socket.krBaseSocket::Init(krZyrnetSocket::kPortValue));
            {
                krTest::ScopedBroadcastList list({"10.99.0.255"});
                send(socket);
            }
            received = peer.Received();
        };
        EXPECT_TRUE(krTest::RunInPrivateNetwork(body));
        return received;
    }

    void AddUniverses(int count)
    {
        for (int i = 0; i < count; ++i)
            AddUniverse(i, krUNIVERSE_ARTNET, wxString::Format("U%d", i));
    }
};

// ---- Packets, byte by byte ------------------------------------------------------------------

TEST(ZyrNetBroadcastPackets, PollAndCallAreTheirGoldenBytes)
{
    EXPECT_EQ(broadcast::PackPoll(), kGoldenPoll);
    EXPECT_EQ(broadcast::PackCall(), kGoldenCall);
}

TEST(ZyrNetBroadcastPackets, ListRecordsCarryNameColourAndNumber)
{
    const std::vector<Bytes> packets = broadcast::PackList(
        0x44, {{"Stage", wxColour(10, 20, 30), 0x0203}, {"NoColour", wxColour(), 0xFFFF}});
    ASSERT_EQ(packets.size(), 1u);
    const Bytes& packet = packets[0];
    ASSERT_EQ(packet.size(), broadcast::kListLength);
    EXPECT_EQ(Field(packet, 0, 12),
              (Bytes{0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x44, 2, 0, 0, 0}));
    const Bytes golden = {'S',  't',  'a', 'g', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // name
                          0,                                                          // zero
                          10,   20,   30,                                             // colour
                          0x02, 0x03,                                                 // number
                          0,    0};                                                   // zero
    EXPECT_EQ(Slot(packet, 0), golden);
    EXPECT_EQ(Field(Slot(packet, 1), 16, 8), (Bytes{0, 0, 0, 0, 0xFF, 0xFF, 0, 0}));
    EXPECT_EQ(Slot(packet, 2), Bytes(broadcast::kRecordLength, 0));
}

// Names go in the C library's multibyte encoding, cut to whole characters within 16 bytes.
TEST(ZyrNetBroadcastPackets, ListNamesAreCutToWholeCharactersOfTheLocalEncoding)
{
    struct Case
    {
        const char* locale;
        wxString name;
        std::string field;
    };
    const Case cases[] = {
        {"C", "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOP"},
        {"C", "Sixteen bytes ok", "Sixteen bytes ok"},
        // Not in the encoding at all: sent empty.
        {"C", "Caf" + Repeat(kE, 1), ""},
        {"C.UTF-8", wxString('x', 15) + Repeat(kE, 1), std::string(15, 'x')},
        {"C.UTF-8", Repeat(kE, 9), RepeatUtf8(kE, 8)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.locale) + " " + c.name.utf8_string());
        ScopedCType locale(c.locale);
        ASSERT_TRUE(locale.IsOk());
        const std::vector<Bytes> packets = broadcast::PackList(0x43, {{c.name, *wxRED, 1}});
        ASSERT_EQ(packets.size(), 1u);
        EXPECT_EQ(Field(Slot(packets[0], 0), 0, 17), Filled(c.field, 17));
    }
}

// Texts go as UTF-8, cut first to 256 (user: 20) characters and then to whole characters that
// fit the field. The first 256 bytes used to be copied, which split the last character of a
// long text of characters beyond ASCII.
TEST(ZyrNetBroadcastPackets, ChatTextsAreCutToWholeUtf8Characters)
{
    struct Case
    {
        const char* what;
        wxString text;
        wxString user;
        std::string textField;
        std::string userField;
    };
    const Case cases[] = {
        {"short", "Hello", "Ada", "Hello", "Ada"},
        {"300 characters", wxString('a', 300), wxString('u', 25), std::string(256, 'a'),
         std::string(20, 'u')},
        {"256 two-byte characters", Repeat(kE, 256), Repeat(kE, 20), RepeatUtf8(kE, 128),
         RepeatUtf8(kE, 10)},
        {"three-byte characters", Repeat(kEuro, 100), Repeat(kEuro, 7), RepeatUtf8(kEuro, 85),
         RepeatUtf8(kEuro, 6)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Bytes packet = broadcast::PackChat(c.text, 0x1234, broadcast::kChatMessage, c.user);
        ASSERT_EQ(packet.size(), broadcast::kChatLength);
        EXPECT_EQ(Field(packet, 0, 8), (Bytes{0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x02, 0x01}));
        EXPECT_EQ(Field(packet, 8, 259), Filled(c.textField, 259));
        EXPECT_EQ(Field(packet, 267, 5), (Bytes{0x34, 0, 0, 0, 0}));
        EXPECT_EQ(Field(packet, 272, 20), Filled(c.userField, 20));
    }
}

// ---- Broadcasts as another host receives them -----------------------------------------------

TEST_F(ZyrnetBroadcast, PollCallAndTypingNoticesArriveWhole)
{
    const std::vector<Bytes> received = Capture([](krZyrnetSocket& socket) {
        socket.SendZYRPoll();
        socket.SendCall();
        socket.SendChatTypingPacket(true);
        socket.SendChatTypingPacket(false);
    });
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0], kGoldenPoll);
    EXPECT_EQ(received[1], kGoldenCall);
    for (int i : {2, 3})
    {
        SCOPED_TRACE(i);
        const Bytes& notice = received[static_cast<size_t>(i)];
        ASSERT_EQ(notice.size(), broadcast::kChatLength);
        EXPECT_EQ(Field(notice, 0, 8), (Bytes{0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x02, 0x01}));
        EXPECT_EQ(Field(notice, 8, 260), Bytes(260, 0)) << "no text, counter 0";
        EXPECT_EQ(notice[268], i == 2 ? broadcast::kChatTyping : broadcast::kChatStoppedTyping);
        EXPECT_EQ(Field(notice, 272, 20), Filled(UserNameField(), 20));
    }
}

TEST_F(ZyrnetBroadcast, ChatMessagesAreCutToTheirField)
{
    const std::vector<Bytes> received = Capture([&](krZyrnetSocket& socket) {
        socket.SendChatPacket(wxString('a', 300), 7);
        socket.SendChatPacket(Repeat(kE, 256), 258);
    });
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(Field(received[0], 8, 259), Filled(std::string(256, 'a'), 259));
    EXPECT_EQ(received[0][267], 7);
    EXPECT_EQ(received[0][268], broadcast::kChatMessage);
    EXPECT_EQ(Field(received[1], 8, 259), Filled(RepeatUtf8(kE, 128), 259));
    EXPECT_EQ(received[1][267], 2) << "the counter's low byte";
    for (const Bytes& message : received)
        EXPECT_EQ(Field(message, 272, 20), Filled(UserNameField(), 20));
}

// 85 universes go as 40, 40 and 5; the slots past the count of the last packet still hold the
// records of the packet before.
TEST_F(ZyrnetBroadcast, UniverseListIsPagedByFortyWithTheLastPacketsCount)
{
    AddUniverses(85);
    const std::vector<Bytes> received =
        Capture([](krZyrnetSocket& socket) { socket.SendUniverseInfo(); });
    ASSERT_EQ(received.size(), 3u);
    for (const Bytes& packet : received)
    {
        ASSERT_EQ(packet.size(), broadcast::kListLength);
        EXPECT_EQ(Field(packet, 0, 8), (Bytes{0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x44}));
    }
    EXPECT_EQ(Count(received[0]), 40);
    EXPECT_EQ(Count(received[1]), 40);
    EXPECT_EQ(Count(received[2]), 5);
    for (int slot = 0; slot < 40; ++slot)
    {
        SCOPED_TRACE(slot);
        EXPECT_EQ(SlotName(received[0], slot), "U" + std::to_string(slot));
        EXPECT_EQ(SlotNumber(received[0], slot), 0x200 + slot);
        EXPECT_EQ(SlotName(received[1], slot), "U" + std::to_string(40 + slot));
        const int third = slot < 5 ? 80 + slot : 40 + slot;
        EXPECT_EQ(SlotName(received[2], slot), "U" + std::to_string(third));
    }
}

TEST_F(ZyrnetBroadcast, UniverseRecordsCarryTheUniverseWordColourAndCutName)
{
    krUniverse* artNet = AddUniverse(3, krUNIVERSE_ARTNET, "ABCDEFGHIJKLMNOPQRSTUVWXY");
    artNet->UniverseColorProperty().SetValue(wxColour(1, 2, 3));
    AddUniverse(7, krUNIVERSE_SACN, "Front");
    const std::vector<Bytes> received =
        Capture([](krZyrnetSocket& socket) { socket.SendUniverseInfo(); });
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(Count(received[0]), 2);
    const Bytes golden = {'A',  'B',  'C', 'D', 'E', 'F', 'G', 'H', 'I',
                          'J',  'K',  'L', 'M', 'N', 'O', 'P', // the first 16 bytes of the name
                          0,                                   // zero
                          1,    2,    3,                       // "Universe Color"
                          0x02, 0x03,                          // Art-Net 3
                          0,    0};
    EXPECT_EQ(Slot(received[0], 0), golden);
    EXPECT_EQ(SlotNumber(received[0], 1), 0x0307);
}

TEST_F(ZyrnetBroadcast, FortyVlansGoAsFortyThenZero)
{
    for (unsigned int i = 0; i < 40; ++i)
    {
        auto* vlan = new TestVlan(wxString::Format("V%u", i),
                                  wxColour(5, 6, static_cast<unsigned char>(i)), 0x10000 + 100 + i);
        pool.PushBack(vlan, false, false);
    }
    const std::vector<Bytes> received =
        Capture([](krZyrnetSocket& socket) { socket.SendVLANInfo(); });
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(Field(received[0], 6, 3), (Bytes{0x00, 0x43, 40}));
    EXPECT_EQ(Field(received[1], 6, 3), (Bytes{0x00, 0x43, 0}));
    const Bytes golden = {'V',  '3', '9', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // name
                          0,                                                     // zero
                          5,    6,   39,                                         // "Color"
                          0x00, 139, // the low 16 bits of "VLAN"
                          0,    0};
    EXPECT_EQ(Slot(received[0], 39), golden);
    EXPECT_EQ(received[1], [&] {
        Bytes stale = received[0];
        stale[broadcast::kListCount] = 0;
        return stale;
    }());
}

TEST_F(ZyrnetBroadcast, VlanListCarriesTheLoadedVLANs)
{
    wxStringInputStream text(
        R"xml(<VLANs><VLAN><Generic VLAN="20" Name="Stage" Description="VLAN" Color="(255,128,0)"/></VLAN>)xml"
        R"xml(<VLAN><Generic VLAN="7" Name="Light" Description="VLAN" Color="(0,0,255)"/></VLAN></VLANs>)xml");
    wxXmlDocument document(text);
    ASSERT_TRUE(document.IsOk());
    krVLAN::LoadVLANs(document.GetRoot());
    const std::vector<Bytes> received =
        Capture([](krZyrnetSocket& socket) { socket.SendVLANInfo(); });
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(Field(received[0], 6, 3), (Bytes{0x00, 0x43, 2}));
    const Bytes golden = {'S',  't', 'a', 'g', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // name
                          0,                                                         // zero
                          255,  128, 0,                                              // "Color"
                          0x00, 20,                                                  // "VLAN"
                          0,    0};
    EXPECT_EQ(Slot(received[0], 0), golden);
    EXPECT_EQ(SlotName(received[0], 1), "Light");
    EXPECT_EQ(SlotNumber(received[0], 1), 7);
}

TEST_F(ZyrnetBroadcast, EmptyListsSendNothing)
{
    const std::vector<Bytes> received = Capture([](krZyrnetSocket& socket) {
        socket.SendUniverseInfo();
        socket.SendVLANInfo();
    });
    EXPECT_TRUE(received.empty());
}

// A universe-list request from any host used to be answered with the whole list at once,
// every time, so that a host asking in a loop made the program flood the network.
TEST_F(ZyrnetBroadcast, UniverseListRequestsAreAnsweredAtMostTwiceASecond)
{
    AddUniverses(1);
    const auto start = std::chrono::steady_clock::now();
    int nowMs = 0;
    const int requestTimes[] = {0, 100, 499, 500, 700, 999, 1000, 5000};
    const std::vector<Bytes> received = Capture([&](krZyrnetSocket& socket) {
        socket.SetClock([&] { return start + std::chrono::milliseconds(nowMs); });
        for (int ms : requestTimes)
        {
            nowMs = ms;
            socket.OnDatagram(kUniverseListRequest.data(),
                              static_cast<int>(kUniverseListRequest.size()), krTest::kVethPeer);
        }
    });
    // Answered at 0, 500, 1000 and 5000.
    ASSERT_EQ(received.size(), 4u);
    for (const Bytes& packet : received)
    {
        EXPECT_EQ(packet[7], 0x44);
        EXPECT_EQ(Count(packet), 1);
    }
}
} // namespace
