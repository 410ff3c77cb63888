#pragma once

#include "KorvidObjects/krZyrNetPacket.h"
#include "Object/gxObjectWithProperties.h"
#include "krBaseSocket.h"

#include <wx/event.h>
#include <wx/string.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

class gxPool;
class krSingleTypeList;
class krNetworkItem;

// Sent to the socket's owner for every switch the socket creates from a poll reply; the event
// object is the new switch (already in g_Pool).
wxDECLARE_EVENT(krEVT_SWITCH_ADDED, wxCommandEvent);

// The header at the start of every ZYR-Net datagram (see krZyrNet), its last two bytes read
// as one opcode word (in a node's replies the high byte is a status byte).
struct tZyrSmall
{
    static constexpr size_t kSize = krZyrNet::kHeaderLength;

    uint8_t opcodeHigh = 0;
    uint8_t opcodeLow = 0;

    // False for fewer than kSize bytes or a magic or version that does not match.
    static bool Unpack(const uint8_t* buf, size_t len, tZyrSmall& out);
    // Writes kSize bytes.
    void Pack(uint8_t* buf) const;
    uint16_t GetOpcode() const { return static_cast<uint16_t>(opcodeHigh << 8 | opcodeLow); }
};

// The fields of a device's poll reply (opcode 0x0011) that the dispatcher reads. Texts stop at
// their terminating zero or at the end of what arrived.
struct tZyrPollReply
{
    static constexpr size_t kNameOffset = 8;
    static constexpr size_t kModelOffset = 26;
    static constexpr size_t kIdOffset = 41;
    static constexpr size_t kPortCountOffset = 43;

    // The name as it arrived (local multibyte encoding).
    wxString name;
    // The model bytes and whether a terminating zero followed them in the datagram.
    std::string model;
    bool modelTerminated = false;
    // Bytes 6-7 are 00 11 (the header itself may not be valid).
    bool pollReply = false;
    // The ID word, little-endian BCD.
    uint16_t idWord = 0;
    int portCount = -1;

    // False for fewer than the header's bytes. Reads the fields of any datagram; those that
    // did not arrive stay at their defaults.
    static bool Unpack(const uint8_t* buf, size_t len, tZyrPollReply& out);
    // The model compared byte for byte including its terminating zero.
    bool IsModel(const char* text) const { return modelTerminated && model == text; }
    // The ID word as four hexadecimal digits read as a decimal number: 0x1234 gives 1234.
    unsigned int GetDeviceId() const;
};

// The program's one ZYR-Net endpoint: port value 29977, UDP 6517 on the wire. Every datagram
// that arrives is read on the user-interface thread by HandleEvent and given to whoever it is
// for: the socket itself (universe-list request), the chat pane (chat and call packets), or
// the network item that sent it; a poll reply of a switch the show does not hold creates it.
// It also broadcasts the program's own packets: the poll, the universe and VLAN lists, chat
// messages, typing notices and calls (krZyrNetBroadcast.h), each to every address of
// g_BroadcastAddress as the list stands at the call.
//
// User-interface thread only, except Send (see krBaseSocket).
class krZyrnetSocket : public krBaseSocket
{
public:
    static constexpr uint16_t kPortValue = 29977;
    static constexpr int kBufferSize = 1536;

    static constexpr uint16_t kOpPoll = 0x0010;
    static constexpr uint16_t kOpPollReply = 0x0011;
    static constexpr uint16_t kOpUniverseListRequest = 0x0045;
    static constexpr uint16_t kOpChat = 0x0201;
    static constexpr uint16_t kOpCall = 0x0202;
    // A universe-list request is answered at most once in this time.
    static constexpr int kListAnswerIntervalMs = 500;

    // The monotonic clock that times the answers to universe-list requests.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // What the socket hands on for the part that owns chat; an empty function drops the
    // datagram.
    struct Handlers
    {
        std::function<void(const uint8_t* packet, int length, unsigned int sender)> chatPacket;
        std::function<void()> call;
    };

    krZyrnetSocket(wxEvtHandler* owner, int eventId);
    ~krZyrnetSocket() override;

    // Observes g_Pool and takes its network items, then opens the socket on kPortValue,
    // sending to destinationPort (a port value; tests give a fake device's). False when the
    // port cannot be bound.
    bool Init(uint16_t destinationPort = kPortValue);
    void SetHandlers(Handlers handlers) { m_handlers = std::move(handlers); }
    // Tests give a clock of their own; the default is std::chrono::steady_clock.
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    // Broadcasts. Nothing is reported: a failed send to one address does not stop the others.
    void SendZYRPoll();
    // The universes (VLANs) of g_Pool in pool order, when there is at least one.
    void SendUniverseInfo();
    void SendVLANInfo();
    // The list's records in packets of 40 (krZyrNetBroadcast::PackList). A universe's number
    // is its ZYR-Net universe word, a VLAN's the low 16 bits of its "VLAN"; the colour is a
    // universe's "Universe Color" and a VLAN's "Color".
    void SendUniverseInfo(const gxObjectWithPropertiesPool& universes);
    void SendVLANInfo(const gxObjectWithPropertiesPool& vlans);
    // One chat message from the account's user (its full name).
    void SendChatPacket(const wxString& text, int counter);
    // The typing notice: typing, or stopped typing.
    void SendChatTypingPacket(bool typing);
    void SendCall();
    // The answer to a universe-list request of another host: the universe list, unless it was
    // answered less than kListAnswerIntervalMs ago.
    void AnswerUniverseListRequest();

    // While blocked every datagram is read and thrown away.
    void SetSocketBlock(bool block);
    bool IsSocketBlocked() const { return m_inputBlocked; }

    // Reads one datagram for an input notice of this socket and dispatches it.
    void HandleEvent(wxCommandEvent& event);
    // The dispatch of one datagram that has been read (sender host order).
    void OnDatagram(const uint8_t* packet, int length, unsigned int sender);

    // The opcode of a valid header (byte 6 high), else 0.
    static uint16_t CheckPacket(const uint8_t* packet, size_t length);
    static bool IsCorrectType(const tZyrPollReply& reply, krNetworkItem* item);
    // Whether the object's class, or one of its direct bases, has this name.
    static bool IsKindOfByString(const wxObject* object, const wxString& className);
    static bool IsKindOfSwitchV2(const wxObject* object);
    static bool IsKindOfSwitchV3(const wxObject* object);
    static bool IsKindOfSwitchQNV2Base(const wxObject* object);

    // The switch that sent the datagram, found from item; candidates may be null.
    krNetworkItem* PacketFromSwitch8TG(krNetworkItem* item, unsigned int sender,
                                       const uint8_t* packet, int length,
                                       const std::vector<krNetworkItem*>* candidates);
    static krNetworkItem* GetExistingItemFromPoolByIP(const gxObjectWithPropertiesPool& list,
                                                      unsigned int sender,
                                                      const wxString& model, unsigned int id);
    krNetworkItem* SwitchAlreadyExists(unsigned int sender, const uint8_t* packet, int length);

    // The network items the dispatcher searches, in pool order.
    const gxObjectWithPropertiesPool& GetItems() const;

private:
    void OnObjectDeleted(wxCommandEvent& event);
    bool IsDroppedSender(unsigned int sender) const;
    // True when the datagram was one the socket answers itself.
    bool HandleOwnOpcode(uint16_t opcode, const uint8_t* packet, int length,
                         unsigned int sender);
    std::vector<krNetworkItem*> CollectCandidates(const tZyrPollReply& reply, unsigned int id,
                                                  unsigned int sender);
    krNetworkItem* ChooseReceiver(const std::vector<krNetworkItem*>& candidates,
                                  unsigned int sender, const uint8_t* packet, int length);
    void CreateSwitch(const tZyrPollReply& reply, unsigned int sender);
    void Broadcast(const std::vector<uint8_t>& packet);
    void HandOver(krNetworkItem* receiver, const tZyrPollReply& reply, const uint8_t* packet,
                  int length, unsigned int sender);

    // The pool's network items, from Init on.
    std::unique_ptr<krSingleTypeList> m_items;
    bool m_inputBlocked = false;
    bool m_socketsStarted = false;
    gxPool* m_pool = nullptr;
    wxEvtHandler* m_owner;
    Handlers m_handlers;
    Clock m_clock = [] { return std::chrono::steady_clock::now(); };
    bool m_listRequestAnswered = false;
    std::chrono::steady_clock::time_point m_lastListAnswer;
    // Switches already reported as not available: class, sender, ID.
    std::set<std::tuple<wxString, unsigned int, unsigned int>> m_reportedMissing;

    wxDECLARE_EVENT_TABLE();
};
