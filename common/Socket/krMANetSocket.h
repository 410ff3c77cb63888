#pragma once

#include "Object/gxObjectWithProperties.h"
#include "krDatagramReceiveThread.h"

#include <wx/event.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class gxPool;
class krMANetworkItem;
class krStandardBaseSocket;

// The MA-Net2 and MA-Net3 listeners. grandMA consoles announce themselves on MA-Net2 (UDP
// 29998, group 236.4.0.0) and MA-Net3 (UDP 30020, group 236.4.1.0); the program only listens.
// A listener's socket joins its group on every local interface; its receive thread posts every
// accepted datagram to the main window as a copied event; on the user-interface thread the
// listener finds the console item by the console's address, creates it in the pool when it is
// new, and hands it the datagram with the length that arrived.

// One console datagram, copied by a receive thread: the first bytes of the datagram (at most the
// copy's size), zero beyond what arrived, so that nothing of an earlier datagram is ever read.
class krMADeviceEvent : public wxEvent
{
public:
    // The bytes held: what arrived, at most the copy's size. Handlers read no further.
    const uint8_t* GetData() const { return m_data.data(); }
    size_t GetDataLength() const { return std::min(m_length, m_data.size()); }
    // The length as received, also when the copy was cut.
    size_t GetLength() const { return m_length; }
    // The console's IPv4 address, host order.
    unsigned int GetSender() const { return m_sender; }

protected:
    krMADeviceEvent(wxEventType type, size_t size, const uint8_t* datagram, size_t length,
                    unsigned int sender);

private:
    std::vector<uint8_t> m_data;
    size_t m_length;
    unsigned int m_sender;
};

// An MA-Net2 datagram, the first 1034 bytes; the sender is the UDP sender.
class krMA2DeviceEvent : public krMADeviceEvent
{
public:
    static constexpr size_t kSize = 1034;
    krMA2DeviceEvent(const uint8_t* datagram, size_t length, unsigned int sender);
    wxEvent* Clone() const override { return new krMA2DeviceEvent(*this); }
};
wxDECLARE_EVENT(krEVT_MA2DEVICE, krMA2DeviceEvent);

// An MA-Net3 datagram, the first 1040 bytes; the sender is the console address of bytes 8-11.
class krMA3DeviceEvent : public krMADeviceEvent
{
public:
    static constexpr size_t kSize = 1040;
    krMA3DeviceEvent(const uint8_t* datagram, size_t length, unsigned int sender);
    wxEvent* Clone() const override { return new krMA3DeviceEvent(*this); }
};
wxDECLARE_EVENT(krEVT_MA3DEVICE, krMA3DeviceEvent);

// What the two listeners share: the socket and its group, and the console list, the console
// items of g_Pool that datagrams are matched against, kept from the pool's change notices.
//
// User-interface thread only; the receive thread only reads the socket.
class krMANetSocket : public wxEvtHandler
{
public:
    // Leaves the pool it observes.
    ~krMANetSocket() override;
    krMANetSocket(const krMANetSocket&) = delete;
    krMANetSocket& operator=(const krMANetSocket&) = delete;

    // Opens the socket on the protocol's port (sharing it), sets the multicast time-to-live
    // to 1 and joins the group on each of the first ten local interfaces; failures are printed
    // and the listener then receives nothing. Then observes g_Pool and fills the console list
    // with the console items of both protocols. Always true.
    bool Init();

    // 6002 appends an item of the listener's own class, 6003 removes an item, 6005 empties the
    // list; between 6006 and 6007 nothing is appended, and 6007 fills the list from the pool
    // again with the items of both protocols.
    void OnPoolChanged(wxCommandEvent& event);
    // The first console-list item at the address (host order); null when none.
    krMANetworkItem* FindMANetworkItem(unsigned int address) const;
    // Forgets every console item (the show is being emptied); they are not deleted.
    void ClearConsoleList() { m_consoles.clear(); }
    const gxObjectWithPropertiesPool& GetConsoleList() const { return m_consoles; }

    // Null until Init.
    krStandardBaseSocket* GetSocket() const { return m_socket.get(); }
    int GetEventId() const { return m_eventId; }

    // What sets the two protocols apart.
    struct Protocol
    {
        uint16_t port;
        // Host order.
        unsigned int group;
        const char* timeToLiveFailure;
        const char* membershipFailure;
        // The class of the items a listener appends as they are added.
        const wxClassInfo* itemClass;
        // Where a datagram holds the console's address (4 bytes, high byte first).
        size_t addressOffset;
    };

protected:
    krMANetSocket(wxEvtHandler* owner, int eventId, const Protocol& protocol);

    // Makes the item the console at the datagram's address: its address and "IP Address", the
    // datagram as an info datagram, status loaded; then adds it to g_Pool with notice (which
    // appends it to the console list). Returns it, the pool owning it; null for a datagram too
    // short for the address.
    krMANetworkItem* AddConsole(std::unique_ptr<krMANetworkItem> item, const uint8_t* data,
                                size_t length);

private:
    void FillConsoleList();
    void ObjectAdded(gxObjectWithProperties* object);
    void RemoveConsole(gxObjectWithProperties* object);
    void OnPoolDeleted(wxCommandEvent& event);
    void JoinGroup();

    wxEvtHandler* m_owner;
    int m_eventId;
    const Protocol& m_protocol;
    std::unique_ptr<krStandardBaseSocket> m_socket;
    bool m_bulkChange = false;
    gxObjectWithPropertiesPool m_consoles;
    // The pool observed since Init; null before and once it is gone.
    gxPool* m_pool = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// The MA-Net2 listener.
class krMA2Socket : public krMANetSocket
{
public:
    static constexpr int kEventId = 6007;
    static constexpr uint16_t kPort = 29998;
    static constexpr unsigned int kGroup = 0xEC040000; // 236.4.0.0
    // Kinds of bytes 8-9, low byte first.
    static constexpr unsigned int kKindInfo = 0x00B0;
    static constexpr unsigned int kKindPortInfo = 0x00E0;
    static constexpr unsigned int kKindSessionNames = 0x0038;

    explicit krMA2Socket(wxEvtHandler* owner, int eventId = kEventId);

    // A new MA-Net2 console item at the address in bytes 0-3, filled from the datagram.
    krMANetworkItem* CreateMA2NetworkItem(const uint8_t* data, size_t length);
    // Finds or creates the console of the sender, then hands it an info or port-info
    // datagram (a new console has taken the datagram already) or updates the session names.
    void ProcessMAPacket(const krMA2DeviceEvent& event);
    // The text from byte 54 becomes the "Session Name" of every console-list item whose
    // "Session Number" is byte 13 + 1; nothing when the text does not start within length.
    void UpdateSessionNames(const uint8_t* data, size_t length);
};

// The MA-Net3 listener.
class krMA3Socket : public krMANetSocket
{
public:
    static constexpr int kEventId = 6008;
    static constexpr uint16_t kPort = 30020;
    static constexpr unsigned int kGroup = 0xEC040100; // 236.4.1.0
    // Kind of bytes 2-3, low byte first, of the only datagram taken.
    static constexpr unsigned int kKindInfo = 0x8108;

    explicit krMA3Socket(wxEvtHandler* owner, int eventId = kEventId);

    // A new MA-Net3 console item at the address in bytes 8-11, filled from the datagram.
    krMANetworkItem* CreateMA3NetworkItem(const uint8_t* data, size_t length);
    // An info datagram goes to the sender's console, created when it is new; any other kind
    // is dropped.
    void ProcessMAPacket(const krMA3DeviceEvent& event);
};

// What the two receive threads add to the receive loop (krDatagramReceiveThread): each
// datagram that is not empty is checked and posted by the protocol. They run at the default
// priority on the listener's socket; the owner creates them after Init and stops and deletes
// them before the listener. Every derived destructor calls StopAndJoin first.
class krMAReceiveThread : public krDatagramReceiveThread
{
public:
    // One datagram of len bytes from the host-order address from: dropped while paused and when
    // empty, otherwise checked and posted by the protocol. Receive thread (tests call it
    // directly).
    void OnDatagram(unsigned int from, const uint8_t* buf, size_t len) override;

protected:
    // Neither owner (receives the events) nor listener is owned; both must outlive the run.
    krMAReceiveThread(wxEvtHandler* owner, krMANetSocket* listener);
    // Checks a datagram of the protocol and posts its event to the owner. Receive thread.
    virtual void Forward(unsigned int from, const uint8_t* buf, size_t len) = 0;

private:
    // The listener's socket, made by its Init, which may come after the thread's making.
    krStandardBaseSocket* GetSocket() const override;

    krMANetSocket* m_listener;
};

// Posts krEVT_MA2DEVICE for each datagram whose bytes 0-3 are its sender's address.
class krMA2ReceiveThread : public krMAReceiveThread
{
public:
    krMA2ReceiveThread(wxEvtHandler* owner, krMA2Socket* listener);
    ~krMA2ReceiveThread() override;

protected:
    void Forward(unsigned int from, const uint8_t* buf, size_t len) override;
};

// Posts krEVT_MA3DEVICE for each datagram long enough to hold the console's address (bytes
// 8-11), which becomes the event's sender.
class krMA3ReceiveThread : public krMAReceiveThread
{
public:
    krMA3ReceiveThread(wxEvtHandler* owner, krMA3Socket* listener);
    ~krMA3ReceiveThread() override;

protected:
    void Forward(unsigned int from, const uint8_t* buf, size_t len) override;
};
