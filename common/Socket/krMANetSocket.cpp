/*
 * Turns console datagrams into console items in the pool. On the receive thread OnDatagram drops
 * what is not wanted and Forward checks the console's address and posts a copied event;
 * ProcessMAPacket takes that event on the user-interface thread, looks its sender up in the
 * console list, and updates or creates the item. The list follows the pool's notices. Init makes
 * the socket, so it must run before a receive thread starts. The two protocols differ in their
 * Protocol record and in the kinds and offsets of their datagrams.
 */
#include "krMANetSocket.h"

#include "KorvidObjects/NetworkItems/krMANetworkItem.h"
#include "KorvidObjects/krGlobals.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Object/gxWireFields.h"
#include "krLocalInterfaces.h"
#include "krStandardBaseSocket.h"

#include <netinet/in.h>

#include <cstdio>
#include <iterator>

wxDEFINE_EVENT(krEVT_MA2DEVICE, krMA2DeviceEvent);
wxDEFINE_EVENT(krEVT_MA3DEVICE, krMA3DeviceEvent);

namespace
{
const char kConsoleFilter[] = "GenericDescription==GrandMA Item";
constexpr unsigned int kMaxInterfaces = 10;

// MA-Net2: bytes 0-3 the console's address, bytes 8-9 the kind, byte 13 the session.
constexpr size_t kMA2Address = 0;
constexpr size_t kMA2Kind = 8;
constexpr size_t kMA2Session = 13;
constexpr size_t kMA2SessionName = 54;
// MA-Net3: bytes 2-3 the kind, bytes 8-11 the console's address.
constexpr size_t kMA3Kind = 2;
constexpr size_t kMA3Address = 8;

// The offset is tested first so that length - offset cannot wrap around. With length 9, offset 8
// and size 2 the second test is 2 <= 1 and fails; with length 4 the first test already fails.
bool Holds(size_t length, size_t offset, size_t size)
{
    return offset <= length && size <= length - offset;
}

const krMANetSocket::Protocol& MA2Protocol();
const krMANetSocket::Protocol& MA3Protocol();
} // namespace

// ---- Events -------------------------------------------------------------------------------------

krMADeviceEvent::krMADeviceEvent(wxEventType type, size_t size, const uint8_t* datagram,
                                 size_t length, unsigned int sender)
    : wxEvent(0, type), m_data(size, 0), m_length(length), m_sender(sender)
{
    // The vector is zeroed at its full size before the copy. An MA-Net2 datagram of 100 bytes
    // leaves 934 zero bytes behind it; one of 1500 is cut to 1034, while GetLength still gives
    // 1500.
    std::copy_n(datagram, std::min(length, size), m_data.begin());
}

krMA2DeviceEvent::krMA2DeviceEvent(const uint8_t* datagram, size_t length, unsigned int sender)
    : krMADeviceEvent(krEVT_MA2DEVICE, kSize, datagram, length, sender)
{
}

krMA3DeviceEvent::krMA3DeviceEvent(const uint8_t* datagram, size_t length, unsigned int sender)
    : krMADeviceEvent(krEVT_MA3DEVICE, kSize, datagram, length, sender)
{
}

// ---- Listeners ----------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(krMANetSocket, wxEvtHandler)
    EVT_COMMAND(wxID_ANY, gxEVT_POOL_CHANGED, krMANetSocket::OnPoolChanged)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_DELETED, krMANetSocket::OnPoolDeleted)
wxEND_EVENT_TABLE()
// clang-format on

krMANetSocket::krMANetSocket(wxEvtHandler* owner, int eventId, const Protocol& protocol)
    : m_owner(owner), m_eventId(eventId), m_protocol(protocol)
{
}

krMANetSocket::~krMANetSocket()
{
    // Null when Init found no pool or when OnPoolDeleted has run, so a pool that is gone is not
    // touched.
    if (m_pool)
        m_pool->RemoveReference(this);
}

bool krMANetSocket::Init()
{
    m_socket = std::make_unique<krStandardBaseSocket>(nullptr, m_eventId);
    m_socket->Init(m_protocol.port, 0, true, true);
    if (!m_socket->SetOption(IPPROTO_IP, IP_MULTICAST_TTL, nullptr, 0))
        std::fputs(m_protocol.timeToLiveFailure, stdout);
    JoinGroup();
    // The test of m_pool keeps a repeated Init from adding a second reference, as the destructor
    // removes only one.
    if (g_Pool && !m_pool)
    {
        m_pool = g_Pool;
        m_pool->AddReference(this);
    }
    FillConsoleList();
    return true;
}

void krMANetSocket::JoinGroup()
{
    unsigned int interfaces[kMaxInterfaces];
    const int found = GetLocalAddresses(interfaces, kMaxInterfaces);
    // The count returned covers all qualifying interfaces, not just those stored. With 12
    // interfaces it is 12, and without the limit the loop would read past the ten entries.
    const unsigned int stored = std::min(static_cast<unsigned int>(found), kMaxInterfaces);
    for (unsigned int i = 0; i < stored; ++i)
    {
        ip_mreq membership{};
        // The group is held in host order and must be swapped: 0xEC040000 becomes the bytes 236,
        // 4, 0, 0.
        membership.imr_multiaddr.s_addr = htonl(m_protocol.group);
        membership.imr_interface.s_addr = interfaces[i]; // wire order already
        // A failed join is printed and the loop goes on, so the remaining interfaces are still
        // tried.
        if (!m_socket->SetOption(IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership))
            std::fputs(m_protocol.membershipFailure, stdout);
    }
    std::fflush(stdout);
}

void krMANetSocket::FillConsoleList()
{
    // Cleared before the pool is tested, so that without a pool the list ends up empty instead of
    // stale.
    m_consoles.clear();
    if (!m_pool)
        return;
    gxObjectWithPropertiesPool described;
    m_pool->GetFilteredPool(&described, kConsoleFilter);
    // A show file's element may say "GrandMA Item" without being a console item the loader
    // could make; that plain item is no console.
    std::copy_if(described.begin(), described.end(), std::back_inserter(m_consoles),
                 [](gxObjectWithProperties* object) {
                     return object->IsKindOf(wxCLASSINFO(krMANetworkItem));
                 });
}

void krMANetSocket::OnPoolChanged(wxCommandEvent& event)
{
    // The object may already be deleted when a queued notice arrives. ObjectAdded asks the pool
    // before it looks inside, and RemoveConsole only compares the pointer.
    auto* object = static_cast<gxObjectWithProperties*>(event.GetClientData());
    switch (event.GetInt())
    {
    case gxPOOL_OBJECT_ADDED:
        ObjectAdded(object);
        break;
    case gxPOOL_OBJECT_REMOVED:
        RemoveConsole(object);
        break;
    case gxPOOL_ALL_REMOVED:
        ClearConsoleList();
        break;
    case gxPOOL_BULK_CHANGE_BEGINS:
        m_bulkChange = true;
        break;
    case gxPOOL_BULK_CHANGE_ENDS:
        m_bulkChange = false;
        FillConsoleList();
        break;
    default:
        break;
    }
}

void krMANetSocket::ObjectAdded(gxObjectWithProperties* object)
{
    // A queued notice can arrive after the object has left the pool and was deleted; only an
    // object the pool still holds is looked at.
    if (m_bulkChange || !object || !m_pool || !m_pool->HasObject(object) ||
        !object->IsKindOf(m_protocol.itemClass))
        return;
    // The list may already hold the object, for example when FillConsoleList took it from the pool
    // before its queued notice was handled. A second entry would be updated twice.
    if (std::find(m_consoles.begin(), m_consoles.end(), object) == m_consoles.end())
        m_consoles.push_back(object);
}

void krMANetSocket::RemoveConsole(gxObjectWithProperties* object)
{
    // Also during a bulk change: the pool may delete the object right after this notice, and a
    // datagram handled before the change ends must not find it.
    m_consoles.erase(std::remove(m_consoles.begin(), m_consoles.end(), object), m_consoles.end());
}

void krMANetSocket::OnPoolDeleted(wxCommandEvent& event)
{
    if (m_pool && event.GetEventObject() == static_cast<wxObject*>(m_pool))
    {
        // No RemoveReference here, since the pool itself is going. The null makes the destructor
        // and later notices leave it alone, and the list is emptied because its pointers belong to
        // that pool's items.
        m_pool = nullptr;
        m_consoles.clear();
    }
}

krMANetworkItem* krMANetSocket::FindMANetworkItem(unsigned int address) const
{
    for (gxObjectWithProperties* object : m_consoles)
    {
        // The cast relies on what enters the list: FillConsoleList tests for krMANetworkItem, and
        // ObjectAdded for the listener's own item class, which derives from it.
        auto* item = static_cast<krMANetworkItem*>(object);
        if (item->GetIPAddress() == address)
            return item;
    }
    return nullptr;
}

krMANetworkItem* krMANetSocket::AddConsole(std::unique_ptr<krMANetworkItem> item,
                                           const uint8_t* data, size_t length)
{
    if (!Holds(length, m_protocol.addressOffset, 4))
        return nullptr;
    // High byte first: the bytes 10, 0, 0, 5 give 0x0A000005, the host-order form that
    // FindMANetworkItem compares.
    const unsigned int address = GetU32BE(data + m_protocol.addressOffset);
    item->SetIPAddress(address);
    item->IPAddressProperty().SetValue(krNetworkItem::UInt32ToIPString(address));
    item->UpdateInfo(data, length);
    item->SetStatus(krITEM_LOADED);
    // The item is filled before it is added, so whoever handles the pool's notice finds its
    // address and status set. Without a pool, or when the pool refuses it, the unique_ptr still
    // owns the item and deletes it.
    if (!g_Pool || !g_Pool->PushBack(item.get(), true, false))
        return nullptr;
    // Ownership is given up only now that the pool has accepted the item.
    return item.release();
}

// ---- MA-Net2 ------------------------------------------------------------------------------------

krMA2Socket::krMA2Socket(wxEvtHandler* owner, int eventId)
    : krMANetSocket(owner, eventId, MA2Protocol())
{
}

krMANetworkItem* krMA2Socket::CreateMA2NetworkItem(const uint8_t* data, size_t length)
{
    return AddConsole(std::make_unique<krMA2NetworkItem>(), data, length);
}

void krMA2Socket::ProcessMAPacket(const krMA2DeviceEvent& event)
{
    const uint8_t* data = event.GetData();
    const size_t length = event.GetDataLength();
    krMANetworkItem* item = FindMANetworkItem(event.GetSender());
    const bool isNew = !item;
    // Done before the kind is looked at, so any kind of datagram from an unknown sender makes a
    // console.
    if (isNew)
        item = CreateMA2NetworkItem(data, length);
    // The address needs 4 bytes but the kind needs 10, so a datagram of 4 to 9 bytes can create a
    // console and goes no further.
    if (!item || !Holds(length, kMA2Kind, 2))
        return;
    // Low byte first, unlike the address: the bytes B0 00 are 0x00B0, an info datagram.
    switch (GetU16LE(data + kMA2Kind))
    {
    case kKindInfo:
        if (!isNew)
            item->UpdateInfo(data, length);
        break;
    case kKindPortInfo:
        if (!isNew)
            item->UpdatePortInfo(data, length);
        break;
    // Needs no test of isNew: the names go to every listed console of the session, not just to the
    // sender, and creating the item does not spread them.
    case kKindSessionNames:
        UpdateSessionNames(data, length);
        break;
    default:
        break;
    }
}

void krMA2Socket::UpdateSessionNames(const uint8_t* data, size_t length)
{
    wxString name;
    // Success means that a text starts at byte 54, so the datagram also reaches byte 13, which is
    // read below without a check of its own.
    if (!krMANetworkItem::ReadText(data, length, kMA2SessionName, length, &name))
        return;
    // The datagram counts sessions from 0 and the items from 1. The sum is unsigned int, so 255
    // gives 256 and does not wrap to 0.
    const unsigned int session = data[kMA2Session] + 1u;
    for (gxObjectWithProperties* object : GetConsoleList())
    {
        auto* item = static_cast<krMANetworkItem*>(object);
        // Items that already have the name are skipped, so a repeated datagram sends no change
        // notice.
        if (item->SessionNumberProperty().GetValue() != session ||
            item->SessionNameProperty().GetValue() == name)
            continue;
        item->SessionNameProperty().SetValue(name);
        item->NotifyPending(gxEVT_OBJECT_CHANGED, nullptr, -1, wxEmptyString);
    }
}

// ---- MA-Net3 ------------------------------------------------------------------------------------

krMA3Socket::krMA3Socket(wxEvtHandler* owner, int eventId)
    : krMANetSocket(owner, eventId, MA3Protocol())
{
}

krMANetworkItem* krMA3Socket::CreateMA3NetworkItem(const uint8_t* data, size_t length)
{
    return AddConsole(std::make_unique<krMA3NetworkItem>(), data, length);
}

void krMA3Socket::ProcessMAPacket(const krMA3DeviceEvent& event)
{
    const uint8_t* data = event.GetData();
    const size_t length = event.GetDataLength();
    // The kind is tested before the sender is looked up, so here, unlike in MA-Net2, only an info
    // datagram can create a console. The bytes 08 81 read as 0x8108.
    if (!Holds(length, kMA3Kind, 2) || GetU16LE(data + kMA3Kind) != kKindInfo)
        return;
    // Both branches apply the datagram once, as creating an item passes it to UpdateInfo too.
    if (krMANetworkItem* item = FindMANetworkItem(event.GetSender()))
        item->UpdateInfo(data, length);
    else
        CreateMA3NetworkItem(data, length);
}

// ---- Receive threads ----------------------------------------------------------------------------

krMAReceiveThread::krMAReceiveThread(wxEvtHandler* owner, krMANetSocket* listener)
    : krDatagramReceiveThread(owner, nullptr, static_cast<int>(kBufferSize), wxPRIORITY_DEFAULT),
      m_listener(listener)
{
}

// Looked up on each call because the base class was given a null socket. Before the listener's
// Init the result is null, and CanStart then refuses to start.
krStandardBaseSocket* krMAReceiveThread::GetSocket() const
{
    return m_listener ? m_listener->GetSocket() : nullptr;
}

void krMAReceiveThread::OnDatagram(unsigned int from, const uint8_t* buf, size_t len)
{
    // The pause is tested after the datagram has been read, so the socket goes on being emptied
    // and no backlog is handled when the pause ends.
    if (GetPaused() || len == 0)
        return;
    Forward(from, buf, len);
}

krMA2ReceiveThread::krMA2ReceiveThread(wxEvtHandler* owner, krMA2Socket* listener)
    : krMAReceiveThread(owner, listener)
{
}

krMA2ReceiveThread::~krMA2ReceiveThread()
{
    // Must come first: the running thread calls the virtual Forward, and after this destructor the
    // object no longer has this class's version of it.
    StopAndJoin();
    std::fputs("krMA2ReceiveThread Thread Distructed\n", stdout);
    std::fflush(stdout);
}

void krMA2ReceiveThread::Forward(unsigned int from, const uint8_t* buf, size_t len)
{
    // Both sides are in host order. A datagram that names another address than the one it came
    // from is dropped, so the event's sender equals the address AddConsole reads from the same
    // bytes.
    if (!Holds(len, kMA2Address, 4) || GetU32BE(buf + kMA2Address) != from)
        return;
    Post(krMA2DeviceEvent(buf, len, from));
}

krMA3ReceiveThread::krMA3ReceiveThread(wxEvtHandler* owner, krMA3Socket* listener)
    : krMAReceiveThread(owner, listener)
{
}

krMA3ReceiveThread::~krMA3ReceiveThread()
{
    // Joined here for the same reason as in krMA2ReceiveThread: Forward must still be this class's
    // while the thread runs.
    StopAndJoin();
    std::fputs("krMA3ReceiveThread Thread Distructed\n", stdout);
    std::fflush(stdout);
}

void krMA3ReceiveThread::Forward(unsigned int /*from*/, const uint8_t* buf, size_t len)
{
    // The UDP sender is not compared. The address in the datagram identifies the console, and
    // AddConsole stores those same bytes, so later datagrams find the item even when they come
    // from another address.
    if (!Holds(len, kMA3Address, 4))
        return;
    Post(krMA3DeviceEvent(buf, len, GetU32BE(buf + kMA3Address)));
}

namespace
{
const krMANetSocket::Protocol& MA2Protocol()
{
    // A static, because the listener keeps only a reference to it in m_protocol. It is built on
    // the first call and then shared by all listeners of the protocol.
    static const krMANetSocket::Protocol protocol{krMA2Socket::kPort,
                                                  krMA2Socket::kGroup,
                                                  "MA2 LocalComponent multicast failed\n",
                                                  "Failed to Subcribe to MA2\n",
                                                  wxCLASSINFO(krMA2NetworkItem),
                                                  kMA2Address};
    return protocol;
}

const krMANetSocket::Protocol& MA3Protocol()
{
    // The values follow the order of Protocol's fields. The two messages have the same type, so
    // swapping them would compile and print the wrong failure.
    static const krMANetSocket::Protocol protocol{krMA3Socket::kPort,
                                                  krMA3Socket::kGroup,
                                                  "MA3 LocalComponent multicast failed\n",
                                                  "Failed to Subcribe to MA3\n",
                                                  wxCLASSINFO(krMA3NetworkItem),
                                                  kMA3Address};
    return protocol;
}
} // namespace
