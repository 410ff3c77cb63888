#include "krZyrnetSocket.h"

#include "Dialogs/krNetworkInterfaces.h"
#include "KorvidMainFrame/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krZYRNode.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "PropertyGridBaseClasses/gxColorProperty.h"
#include "krSocketEvents.h"
#include "krZyrNetBroadcast.h"

#include <wx/socket.h>
#include <wx/utils.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

wxDEFINE_EVENT(krEVT_SWITCH_ADDED, wxCommandEvent);

// clang-format off
wxBEGIN_EVENT_TABLE(krZyrnetSocket, krBaseSocket)
    EVT_COMMAND(wxID_ANY, gxEVT_OBJECT_DELETED, krZyrnetSocket::OnObjectDeleted)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
constexpr unsigned int kLocalHost = 0x7F000001;
const char* const kUniverseFilter = "GenericDescription==Universe";
const char* const kVlanFilter = "GenericDescription==VLAN";
const char* const kSwitch8PRType = "ZYR Korvid switch8 PR";
constexpr int kSwitch8PRCode = 8;
constexpr int kSwitch8TGCode = 0xF1;

// Reads the text at offset up to its zero byte or the end of what arrived.
std::string ReadText(const uint8_t* buf, size_t len, size_t offset, bool& terminated)
{
    terminated = false;
    std::string text;
    for (size_t i = offset; i < len; ++i)
    {
        if (buf[i] == 0)
        {
            terminated = true;
            break;
        }
        text += static_cast<char>(buf[i]);
    }
    return text;
}

// The class a poll reply creates, from its model and port count; empty for none.
wxString ClassForPollReply(const tZyrPollReply& reply)
{
    if (reply.IsModel("Switch8PR"))
        return "krZYRSwitch8PR";
    if (reply.IsModel("Switch8TG"))
        return "krZYRSwitch8TG";
    if (reply.IsModel("Switch8PR2"))
        return "krZYRSwitch8PR2";
    if (reply.IsModel("SwitchQNV2"))
    {
        if (reply.portCount == 0 || reply.portCount == 18)
            return "krZYRSwitch18qV2";
        if (reply.portCount == 10)
            return "krZYRSwitch10qV2";
        return wxString();
    }
    if (reply.IsModel("SwitchQN"))
    {
        if (reply.portCount == 8)
            return "krZYRSwitchQN8V";
        if (reply.portCount == 18)
            return "krZYRSwitch18q";
        if (reply.portCount == 10)
            return "krZYRSwitch10q";
    }
    return wxString();
}

krNetworkItem* AsNetworkItem(gxObjectWithProperties* object)
{
    return dynamic_cast<krNetworkItem*>(object);
}

// A list record from the object's "Name" and colour properties, found by their labels: the
// objects of a list need no common class. The number is the caller's.
krZyrNetBroadcast::ListRecord ReadListRecord(gxObjectWithProperties* object,
                                             const wxString& colourLabel)
{
    krZyrNetBroadcast::ListRecord record;
    if (auto* name = dynamic_cast<gxStringProperty*>(object->FindPropertyByLabel("Name")))
        record.name = name->GetValue();
    if (auto* colour = dynamic_cast<gxColorProperty*>(object->FindPropertyByLabel(colourLabel)))
        record.colour = colour->GetValue();
    return record;
}

// The low 16 bits of the numeric property with the label; 0 when there is none.
uint16_t ReadNumber(gxObjectWithProperties* object, const wxString& label)
{
    gxProperty* property = object->FindPropertyByLabel(label);
    if (!property || !property->HasNumericalValue())
        return 0;
    return static_cast<uint16_t>(static_cast<long long>(property->GetNumericalValue()));
}

gxObjectWithPropertiesPool FilteredShowObjects(const char* filter)
{
    gxObjectWithPropertiesPool objects;
    if (g_Pool)
        g_Pool->GetFilteredPool(&objects, filter);
    return objects;
}
} // namespace

bool tZyrSmall::Unpack(const uint8_t* buf, size_t len, tZyrSmall& out)
{
    if (buf == nullptr || len < kSize)
        return false;
    if (!std::equal(std::begin(krZyrNet::kMagic), std::end(krZyrNet::kMagic), buf) ||
        !std::equal(std::begin(krZyrNet::kVersion), std::end(krZyrNet::kVersion),
                    buf + sizeof krZyrNet::kMagic))
        return false;
    out.opcodeHigh = buf[krZyrNet::kStatusOffset];
    out.opcodeLow = buf[krZyrNet::kOpcodeOffset];
    return true;
}

void tZyrSmall::Pack(uint8_t* buf) const
{
    krZyrNet::PutHeader(buf, GetOpcode());
}

bool tZyrPollReply::Unpack(const uint8_t* buf, size_t len, tZyrPollReply& out)
{
    if (buf == nullptr || len < tZyrSmall::kSize)
        return false;
    out = tZyrPollReply();
    out.pollReply = buf[krZyrNet::kStatusOffset] == 0x00 &&
                    buf[krZyrNet::kOpcodeOffset] == krZyrNet::kOpPollReply;
    bool nameTerminated = false;
    out.name = wxString(ReadText(buf, len, kNameOffset, nameTerminated).c_str(), wxConvLocal);
    out.model = ReadText(buf, len, kModelOffset, out.modelTerminated);
    if (kIdOffset + 2 <= len)
        out.idWord = static_cast<uint16_t>(buf[kIdOffset] | buf[kIdOffset + 1] << 8);
    if (kPortCountOffset + 1 <= len)
        out.portCount = buf[kPortCountOffset];
    return true;
}

unsigned int tZyrPollReply::GetDeviceId() const
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned int>(idWord));
    unsigned int id = 0;
    for (const char* digit = digits; *digit >= '0' && *digit <= '9'; ++digit)
        id = id * 10 + static_cast<unsigned int>(*digit - '0');
    return id;
}

krZyrnetSocket::krZyrnetSocket(wxEvtHandler* owner, int eventId)
    : krBaseSocket(owner, eventId)
    , m_owner(owner)
{
}

krZyrnetSocket::~krZyrnetSocket()
{
    if (m_socketsStarted)
        wxSocketBase::Shutdown();
    if (m_pool)
        m_pool->RemoveReference(this);
}

bool krZyrnetSocket::Init(uint16_t destinationPort)
{
    if (g_Pool && g_Pool != m_pool)
    {
        if (m_pool)
            m_pool->RemoveReference(this);
        m_pool = g_Pool;
        m_pool->AddReference(this);
        m_items = std::make_unique<krSingleTypeList>("Network Item", m_pool);
        m_items->ReCreateList();
    }
    if (!krBaseSocket::Init(kPortValue, destinationPort))
        return false;
    if (!m_socketsStarted)
        m_socketsStarted = wxSocketBase::Initialize();
    return true;
}

void krZyrnetSocket::SetSocketBlock(bool block)
{
    m_inputBlocked = block;
    std::printf(block ? "Socket Block On!\n" : "Socket Block Off!\n");
}

void krZyrnetSocket::OnObjectDeleted(wxCommandEvent& event)
{
    if (m_pool && event.GetEventObject() == static_cast<wxObject*>(m_pool))
    {
        m_pool = nullptr;
        m_items->Clear();
    }
}

const gxObjectWithPropertiesPool& krZyrnetSocket::GetItems() const
{
    static const gxObjectWithPropertiesPool kNone;
    return m_items ? *m_items->GetPool() : kNone;
}

void krZyrnetSocket::HandleEvent(wxCommandEvent& event)
{
    if (event.GetEventType() != krEVT_SOCKET_INPUT || event.GetEventObject() != this)
        return;
    std::array<uint8_t, kBufferSize> buffer{};
    unsigned int sender = 0;
    const int length = Receive(buffer.data(), kBufferSize, sender);
    OnDatagram(buffer.data(), length, sender);
}

bool krZyrnetSocket::IsDroppedSender(unsigned int sender) const
{
    if (sender == 0 || sender == kLocalHost)
        return true;
    // The kept interface list (refreshed once a second, without 127.x and 224 and up), not a
    // system query for every datagram.
    return krNetworkInterfaces::Contains(sender);
}

void krZyrnetSocket::OnDatagram(const uint8_t* packet, int length, unsigned int sender)
{
    if (length <= 0 || m_inputBlocked || IsDroppedSender(sender))
        return;
    const size_t size = static_cast<size_t>(std::min(length, kBufferSize));
    length = static_cast<int>(size);
    const uint16_t opcode = CheckPacket(packet, size);
    if (HandleOwnOpcode(opcode, packet, length, sender))
        return;

    tZyrPollReply reply;
    tZyrPollReply::Unpack(packet, size, reply);
    const bool isPollReply = reply.pollReply;
    const unsigned int id = isPollReply ? reply.GetDeviceId() : 0;
    const std::vector<krNetworkItem*> candidates = CollectCandidates(reply, id, sender);
    krNetworkItem* receiver = ChooseReceiver(candidates, sender, packet, length);
    if (!receiver)
    {
        // A poll of another running copy of the program.
        if (size >= tZyrSmall::kSize && packet[krZyrNet::kStatusOffset] == 0x00 &&
            packet[krZyrNet::kOpcodeOffset] == 0x10)
            return;
        receiver = GetExistingItemFromPoolByIP(GetItems(), sender,
                                               wxString::FromUTF8(reply.model), id);
    }
    if (!receiver)
        receiver = SwitchAlreadyExists(sender, packet, length);
    if (!receiver)
    {
        if (isPollReply && opcode == kOpPollReply)
            CreateSwitch(reply, sender);
        return;
    }
    HandOver(receiver, reply, packet, length, sender);
}

bool krZyrnetSocket::HandleOwnOpcode(uint16_t opcode, const uint8_t* packet, int length,
                                     unsigned int sender)
{
    switch (opcode)
    {
    case kOpUniverseListRequest:
        AnswerUniverseListRequest();
        return true;
    case kOpChat:
        if (m_handlers.chatPacket)
            m_handlers.chatPacket(packet, length, sender);
        return true;
    case kOpCall:
        if (m_handlers.call)
            m_handlers.call();
        return true;
    default:
        return false;
    }
}

std::vector<krNetworkItem*> krZyrnetSocket::CollectCandidates(const tZyrPollReply& reply,
                                                              unsigned int id,
                                                              unsigned int sender)
{
    std::vector<krNetworkItem*> candidates;
    for (gxObjectWithProperties* object : GetItems())
    {
        krNetworkItem* item = AsNetworkItem(object);
        if (!item)
            continue;
        const unsigned int address = item->GetIPAddress();
        bool candidate = false;
        if (address != 0 && address == sender)
            candidate = !reply.pollReply || item->GetID() == id;
        else if (address != 0)
            candidate = item->GetID() == id && id != 0 && !reply.IsModel("Switch8PR") &&
                        IsCorrectType(reply, item);
        else
            candidate = item->GetID() == id && IsCorrectType(reply, item);
        if (candidate)
            candidates.push_back(item);
    }
    return candidates;
}

krNetworkItem* krZyrnetSocket::ChooseReceiver(const std::vector<krNetworkItem*>& candidates,
                                              unsigned int sender, const uint8_t* packet,
                                              int length)
{
    if (candidates.size() == 1)
    {
        krNetworkItem* only = candidates.front();
        if (IsKindOfSwitchV2(only))
            return PacketFromSwitch8TG(only, sender, packet, length, &candidates);
        return only;
    }
    for (krNetworkItem* candidate : candidates)
    {
        if (IsKindOfSwitchV2(candidate))
        {
            if (krNetworkItem* found =
                    PacketFromSwitch8TG(candidate, sender, packet, length, &candidates))
                return found;
        }
        else if (candidate->GetStatus() == krITEM_ONLINE ||
                 candidate->ItemTypeProperty().GetValue().Contains(kSwitch8PRType))
        {
            return candidate;
        }
    }
    return nullptr;
}

void krZyrnetSocket::CreateSwitch(const tZyrPollReply& reply, unsigned int sender)
{
    const wxString className = ClassForPollReply(reply);
    if (className.empty() || !m_pool)
        return;
    const unsigned int id = reply.GetDeviceId();
    std::unique_ptr<krNetworkItem> created = krNetworkItemFactory::Create(className);
    if (!created)
    {
        if (m_reportedMissing.insert({className, sender, id}).second)
            krLogLine(krNetworkItemFactory::GetItemTypeOfClass(className) +
                          " is not available in this version (" +
                          wxString::Format("ID %u, ", id) +
                          krNetworkItem::UInt32ToIPString(sender) + ")",
                      nullptr, false);
        return;
    }
    krNetworkItem* item = created.get();
    if (!reply.IsModel("Switch8PR"))
        item->IDProperty().SetValue(id);
    item->UpdateSender(sender, wxString(), 0);
    if (reply.IsModel("Switch8TG") || reply.IsModel("Switch8PR2"))
    {
        if (auto* node = dynamic_cast<krZYRNode*>(item))
            node->Read();
    }
    item->NameProperty().SetValue(reply.name);
    item->IPAddressProperty().SetValue(krNetworkItem::UInt32ToIPString(sender));
    item->SetIPAddress(sender);
    item->SetStatus(krITEM_CREATED);
    if (!m_pool->PushBack(item, true, false))
        return;
    created.release();
    wxCommandEvent added(krEVT_SWITCH_ADDED, GetEventId());
    added.SetEventObject(item);
    if (m_owner)
        m_owner->AddPendingEvent(added);
}

void krZyrnetSocket::HandOver(krNetworkItem* receiver, const tZyrPollReply& reply,
                              const uint8_t* packet, int length, unsigned int sender)
{
    if (CheckPacket(packet, static_cast<size_t>(length)) == 0 || !receiver->CanTakeOver())
        return;
    if (reply.pollReply)
    {
        if (reply.IsModel("Switch8PR"))
        {
            receiver->UpdateSender(sender, wxString(), 0);
        }
        else if (reply.IsModel("Switch8TG") || reply.IsModel("Switch8PR2") ||
                 reply.IsModel("SwitchQNV2") || reply.IsModel("SwitchQN"))
        {
            receiver->UpdateSender(sender, wxString(), 0);
            receiver->UpdateStatus();
        }
    }
    receiver->ReceiveZYRNet(packet, length, sender);
}

uint16_t krZyrnetSocket::CheckPacket(const uint8_t* packet, size_t length)
{
    tZyrSmall header;
    return tZyrSmall::Unpack(packet, length, header) ? header.GetOpcode() : 0;
}

bool krZyrnetSocket::IsCorrectType(const tZyrPollReply& reply, krNetworkItem* item)
{
    if (reply.IsModel("Switch8PR"))
        return item->GetDeviceCode() == kSwitch8PRCode;
    if (reply.IsModel("Switch8TG"))
        return item->GetDeviceCode() == kSwitch8TGCode;
    if (reply.IsModel("SwitchQNV2"))
        return IsKindOfSwitchQNV2Base(item);
    if (reply.IsModel("SwitchQN"))
        return IsKindOfSwitchV3(item);
    return false;
}

bool krZyrnetSocket::IsKindOfByString(const wxObject* object, const wxString& className)
{
    const wxClassInfo* info = object ? object->GetClassInfo() : nullptr;
    if (!info)
        return false;
    if (className == info->GetClassName())
        return true;
    for (const wxClassInfo* base : {info->GetBaseClass1(), info->GetBaseClass2()})
    {
        if (base && className == base->GetClassName())
            return true;
    }
    return false;
}

bool krZyrnetSocket::IsKindOfSwitchV2(const wxObject* object)
{
    return IsKindOfByString(object, "krZYRSwitchV2");
}

bool krZyrnetSocket::IsKindOfSwitchV3(const wxObject* object)
{
    return IsKindOfByString(object, "krZYRSwitchV3");
}

bool krZyrnetSocket::IsKindOfSwitchQNV2Base(const wxObject* object)
{
    return IsKindOfByString(object, "krZYRSwitchQNV2Base");
}

krNetworkItem* krZyrnetSocket::PacketFromSwitch8TG(krNetworkItem* item, unsigned int sender,
                                                   const uint8_t* packet, int length,
                                                   const std::vector<krNetworkItem*>* candidates)
{
    const size_t size = static_cast<size_t>(std::max(length, 0));
    if (CheckPacket(packet, size) == 0)
        return nullptr;
    tZyrPollReply reply;
    if (tZyrPollReply::Unpack(packet, size, reply) && reply.pollReply)
    {
        const unsigned int id = reply.GetDeviceId();
        if (id != 0 && item->GetID() == id)
            return item;
        for (gxObjectWithProperties* object : GetItems())
        {
            krNetworkItem* other = AsNetworkItem(object);
            if (!other || !IsKindOfSwitchV2(other) || other->GetID() != id)
                continue;
            if (id != 0)
                return other;
            if (other->GetIPAddress() == sender)
                return other->ItemTypeProperty().GetValue() == item->ItemTypeProperty().GetValue()
                           ? other
                           : nullptr;
        }
        return nullptr;
    }
    if (!candidates)
        return nullptr;
    krNetworkItem* best = nullptr;
    int bestTimeToLive = 0;
    for (krNetworkItem* candidate : *candidates)
    {
        const krNetworkItemSender* last =
            IsKindOfSwitchV2(candidate) ? candidate->GetLastSender() : nullptr;
        if (last && last->timeToLive > bestTimeToLive)
        {
            best = candidate;
            bestTimeToLive = last->timeToLive;
        }
    }
    return best;
}

krNetworkItem* krZyrnetSocket::GetExistingItemFromPoolByIP(const gxObjectWithPropertiesPool& list,
                                                           unsigned int sender,
                                                           const wxString& model, unsigned int id)
{
    for (gxObjectWithProperties* object : list)
    {
        krNetworkItem* item = AsNetworkItem(object);
        if (item && item->GetIPAddress() == sender && item->ItemTypeProperty().GetValue() == model &&
            item->GetID() == id)
            return item;
    }
    return nullptr;
}

krNetworkItem* krZyrnetSocket::SwitchAlreadyExists(unsigned int sender, const uint8_t* packet,
                                                   int length)
{
    if (!m_pool)
        return nullptr;
    for (gxObjectWithProperties* object : *m_pool->GetPool())
    {
        krNetworkItem* item = AsNetworkItem(object);
        if (!item)
            continue;
        const wxClassInfo* info = item->GetClassInfo();
        if (info && wxString(info->GetClassName()) == "krZYRSwitch8PR" &&
            item->GetIPAddress() == sender)
        {
            m_items->AddObject(object);
            return item;
        }
        if (IsKindOfSwitchV2(item) || IsKindOfSwitchV3(item))
        {
            if (krNetworkItem* found = PacketFromSwitch8TG(item, sender, packet, length, nullptr))
                return found;
        }
    }
    return nullptr;
}

void krZyrnetSocket::Broadcast(const std::vector<uint8_t>& packet)
{
    Send(packet.data(), static_cast<int>(packet.size()));
}

void krZyrnetSocket::SendZYRPoll()
{
    Broadcast(krZyrNetBroadcast::PackPoll());
}

void krZyrnetSocket::SendUniverseInfo()
{
    const gxObjectWithPropertiesPool universes = FilteredShowObjects(kUniverseFilter);
    if (!universes.empty())
        SendUniverseInfo(universes);
}

void krZyrnetSocket::SendVLANInfo()
{
    const gxObjectWithPropertiesPool vlans = FilteredShowObjects(kVlanFilter);
    if (!vlans.empty())
        SendVLANInfo(vlans);
}

void krZyrnetSocket::SendUniverseInfo(const gxObjectWithPropertiesPool& universes)
{
    std::vector<krZyrNetBroadcast::ListRecord> records;
    for (gxObjectWithProperties* object : universes)
    {
        records.push_back(ReadListRecord(object, "Universe Color"));
        if (const auto* universe = dynamic_cast<const krUniverse*>(object))
            records.back().number = static_cast<uint16_t>(universe->GetZYRPacketUniverseID());
    }
    for (const krZyrNetBroadcast::Packet& packet :
         krZyrNetBroadcast::PackList(krZyrNet::kOpUniverseList, records))
        Broadcast(packet);
}

void krZyrnetSocket::SendVLANInfo(const gxObjectWithPropertiesPool& vlans)
{
    std::vector<krZyrNetBroadcast::ListRecord> records;
    for (gxObjectWithProperties* object : vlans)
    {
        records.push_back(ReadListRecord(object, "Color"));
        records.back().number = ReadNumber(object, "VLAN");
    }
    for (const krZyrNetBroadcast::Packet& packet :
         krZyrNetBroadcast::PackList(krZyrNet::kOpVlanList, records))
        Broadcast(packet);
}

void krZyrnetSocket::SendChatPacket(const wxString& text, int counter)
{
    Broadcast(krZyrNetBroadcast::PackChat(text, counter, krZyrNetBroadcast::kChatMessage,
                                          wxGetUserName()));
}

void krZyrnetSocket::SendChatTypingPacket(bool typing)
{
    const krZyrNetBroadcast::ChatKind kind =
        typing ? krZyrNetBroadcast::kChatTyping : krZyrNetBroadcast::kChatStoppedTyping;
    Broadcast(krZyrNetBroadcast::PackChat(wxString(), 0, kind, wxGetUserName()));
}

void krZyrnetSocket::SendCall()
{
    Broadcast(krZyrNetBroadcast::PackCall());
}

void krZyrnetSocket::AnswerUniverseListRequest()
{
    // At most one answer per kListAnswerIntervalMs however often hosts ask: a host asking in
    // a loop must not make the program flood the network with the list.
    const std::chrono::steady_clock::time_point now = m_clock();
    if (m_listRequestAnswered &&
        now - m_lastListAnswer < std::chrono::milliseconds(kListAnswerIntervalMs))
        return;
    m_listRequestAnswered = true;
    m_lastListAnswer = now;
    SendUniverseInfo();
}
