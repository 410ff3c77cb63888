#pragma once

#include "KorvidObjects/krZyrNetDatagram.h"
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
struct krZyrSwitchModel;

// Sent to the socket's owner for every switch the socket creates from a poll reply; the event
// object is the new switch (already in g_Pool).
wxDECLARE_EVENT(krEVT_SWITCH_ADDED, wxCommandEvent);

// The program's one ZYR-Net endpoint: port value 29977, UDP 6517 on the wire. Every datagram
// that arrives is read on the user-interface thread by HandleEvent, parsed once (tZyrDatagram)
// and given to whoever it is for: the socket itself (universe-list request), the chat pane
// (chat and call packets), or the network item that sent it, which gets the parsed datagram;
// a poll reply of a switch the show does not hold creates it. What a switch's poll reply means
// comes from the switch-model table (krZyrSwitchModels).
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
    // Whether the item passes the type test of the switch model the reply's model text names;
    // false for a text the switch-model table does not hold.
    static bool IsCorrectType(const tZyrPollReply& reply, krNetworkItem* item);
    // Whether the object's class, or one of its direct bases, has this name.
    static bool IsKindOfByString(const wxObject* object, const wxString& className);
    static bool IsKindOfSwitchV2(const wxObject* object);
    static bool IsKindOfSwitchV3(const wxObject* object);
    static bool IsKindOfSwitchQNV2Base(const wxObject* object);

    // The switch that sent the datagram, found from item; candidates may be null.
    krNetworkItem* PacketFromSwitch8TG(krNetworkItem* item, const tZyrDatagram& datagram,
                                       const std::vector<krNetworkItem*>* candidates);
    static krNetworkItem* GetExistingItemFromPoolByIP(const gxObjectWithPropertiesPool& list,
                                                      unsigned int sender, const wxString& model,
                                                      unsigned int id);
    // A switch of the show that sent the datagram although no item of the list matched it:
    // one known by its address and class, or one the switch resolver finds. Looks through the
    // item list, and through the whole pool only while a bulk change keeps the list from
    // following the pool.
    krNetworkItem* SwitchAlreadyExists(const tZyrDatagram& datagram);

    // The network items the dispatcher searches, in pool order.
    const gxObjectWithPropertiesPool& GetItems() const;
    // Forgets them until the pool's next change lists them again (the show is being emptied).
    void ClearItems();

private:
    void OnObjectDeleted(wxCommandEvent& event);
    bool IsDroppedSender(unsigned int sender) const;
    // True when the datagram was one the socket answers itself.
    bool HandleOwnOpcode(const tZyrDatagram& datagram);
    // The network item the datagram is for, creating a switch from a poll reply none matches.
    void Dispatch(const tZyrDatagram& datagram);
    std::vector<krNetworkItem*> CollectCandidates(const tZyrDatagram& datagram,
                                                  const krZyrSwitchModel* model);
    krNetworkItem* ChooseReceiver(const std::vector<krNetworkItem*>& candidates,
                                  const tZyrDatagram& datagram);
    void CreateSwitch(const tZyrDatagram& datagram);
    void Broadcast(const std::vector<uint8_t>& packet);
    void HandOver(krNetworkItem* receiver, const tZyrDatagram& datagram,
                  const krZyrSwitchModel* model);
    // A known switch's poll reply: its link and loop states, its sender and status.
    static void ApplySwitchPollReply(krNetworkItem* receiver, const tZyrDatagram& datagram,
                                     const krZyrSwitchModel& model);
    // The objects SwitchAlreadyExists looks through.
    const gxObjectWithPropertiesPool& GetSwitchSearchList() const;
    // The type test of the model's row.
    static bool IsOfModel(const krZyrSwitchModel& model, krNetworkItem* item);
    // A switch of a model known by its address and class (the item's own class record).
    static bool IsKnownByAddress(const krNetworkItem* item);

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
