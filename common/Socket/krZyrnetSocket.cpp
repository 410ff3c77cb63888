/*
 * Receives ZYR-Net datagrams, finds the network item each one belongs to, creates switches from
 * poll replies that match none, and broadcasts polls, lists, chat and calls. OnDatagram filters
 * and unpacks, HandleOwnOpcode takes what concerns the program itself, and Dispatch searches in
 * widening steps before it hands over or creates. Init ties the item list to g_Pool and must run
 * with a pool set before items can be found or made; OnObjectDeleted cuts that tie when the pool
 * goes.
 */
#include "krZyrnetSocket.h"

#include "Socket/krNetworkInterfaces.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/krZyrSwitchModels.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch8PR.h"
#include "KorvidObjects/NetworkItems/krZYRSwitchV2.h"
#include "KorvidObjects/NetworkItems/krZYRSwitchV3.h"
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

// The switch model a poll reply's model text names; null for none.
const krZyrSwitchModel* ModelOfText(const tZyrPollReply& reply)
{
    return krZyrSwitchModels::FindByPollModel(reply.GetTerminatedModel());
}

// Whether the object's class, or one of its direct bases, has this name.
bool IsKindOfClassName(const wxObject* object, const wxChar* className)
{
    const wxClassInfo* info = object ? object->GetClassInfo() : nullptr;
    if (!info)
        return false;
    // Only one level of bases is looked at: a class two steps below the named one does not match.
    // A base that does not exist is null and is skipped.
    for (const wxClassInfo* kind : {info, info->GetBaseClass1(), info->GetBaseClass2()})
    {
        if (kind && wxStrcmp(kind->GetClassName(), className) == 0)
            return true;
    }
    return false;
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
    // A property that is absent or of another class leaves the record's default, an empty name or
    // an invalid colour.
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
    // Going through long long keeps the low 16 bits, so 65537 gives 1. A floating-point value cast
    // straight to uint16_t would be undefined outside that range.
    return static_cast<uint16_t>(static_cast<long long>(property->GetNumericalValue()));
}

gxObjectWithPropertiesPool FilteredShowObjects(const char* filter)
{
    // Stays empty while there is no pool, which the callers take as nothing to send.
    gxObjectWithPropertiesPool objects;
    if (g_Pool)
        g_Pool->GetFilteredPool(&objects, filter);
    return objects;
}
} // namespace

krZyrnetSocket::krZyrnetSocket(wxEvtHandler* owner, int eventId)
    : krBaseSocket(owner, eventId), m_owner(owner)
{
}

krZyrnetSocket::~krZyrnetSocket()
{
    // Balances the one successful Initialize that Init remembers in m_socketsStarted.
    if (m_socketsStarted)
        wxSocketBase::Shutdown();
    // OnObjectDeleted sets m_pool to null when the pool is deleted first, so this never reaches a
    // pool that is gone.
    if (m_pool)
        m_pool->RemoveReference(this);
}

bool krZyrnetSocket::Init(uint16_t destinationPort)
{
    // Calling Init again with the same pool keeps the list and the reference; another pool
    // replaces both, with the reference to the old one given up first. This happens before the
    // socket opens, so the items are there even when opening fails.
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
    // Tried again by a later Init only if it has not succeeded yet, so that a single Shutdown is
    // enough.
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
    // The cast brings m_pool to its wxObject base, so that both sides compare the same address of
    // the object.
    if (m_pool && event.GetEventObject() == static_cast<wxObject*>(m_pool))
    {
        m_pool = nullptr;
        // m_items is not null here, as Init makes it together with m_pool. The list object stays
        // and is only emptied, so GetItems goes on working without a pool.
        m_items->Clear();
    }
}

const gxObjectWithPropertiesPool& krZyrnetSocket::GetItems() const
{
    // Stands in for the list until Init has made one, so callers can walk the result without a
    // test.
    static const gxObjectWithPropertiesPool kNone;
    return m_items ? *m_items->GetPool() : kNone;
}

void krZyrnetSocket::ClearItems()
{
    if (m_items)
        m_items->Clear();
}

void krZyrnetSocket::HandleEvent(wxCommandEvent& event)
{
    // Input events of other sockets, and other events of this one, are left alone.
    if (event.GetEventType() != krEVT_SOCKET_INPUT || event.GetEventObject() != this)
        return;
    std::array<uint8_t, kBufferSize> buffer{};
    unsigned int sender = 0;
    const int length = Receive(buffer.data(), kBufferSize, sender);
    // The result of Receive is not tested here: OnDatagram drops a length of 0 or less.
    OnDatagram(buffer.data(), length, sender);
}

bool krZyrnetSocket::IsDroppedSender(unsigned int sender) const
{
    // HandleEvent starts with sender 0, so a datagram whose sender was not filled in ends here
    // too.
    if (sender == 0 || sender == kLocalHost)
        return true;
    // The kept interface list (refreshed once a second, without 127.x and 224 and up), not a
    // system query for every datagram.
    return krNetworkInterfaces::Contains(sender);
}

void krZyrnetSocket::OnDatagram(const uint8_t* packet, int length, unsigned int sender)
{
    // The interface look-up is the costliest of the three tests and comes last.
    if (length <= 0 || m_inputBlocked || IsDroppedSender(sender))
        return;
    tZyrDatagram datagram;
    // Reads at most kBufferSize bytes, whatever length the caller gives.
    tZyrDatagram::Unpack(packet, static_cast<size_t>(std::min(length, kBufferSize)), sender,
                         datagram);
    if (!HandleOwnOpcode(datagram))
        Dispatch(datagram);
}

// True means the datagram is used up. Chat and call count as used up even without a handler, so
// they never reach the item search, where their sender could match an item.
bool krZyrnetSocket::HandleOwnOpcode(const tZyrDatagram& datagram)
{
    switch (datagram.opcode)
    {
    case krZyrNet::kOpUniverseListRequest:
        AnswerUniverseListRequest();
        return true;
    case krZyrNet::kOpChat:
        if (m_handlers.chatPacket)
            m_handlers.chatPacket(datagram.bytes, datagram.length, datagram.sender);
        return true;
    case krZyrNet::kOpCall:
        if (m_handlers.call)
            m_handlers.call();
        return true;
    default:
        return false;
    }
}

void krZyrnetSocket::Dispatch(const tZyrDatagram& datagram)
{
    const krZyrSwitchModel* model = ModelOfText(datagram.reply);
    // The search widens step by step: candidates by address or ID, then an exact match of address,
    // type and ID, then switches known by address or ID alone. Only when all of these fail can a
    // poll reply create a switch, so a device that is already listed is not added again.
    krNetworkItem* receiver = ChooseReceiver(CollectCandidates(datagram, model), datagram);
    if (!receiver)
    {
        // A poll of another running copy of the program.
        if (datagram.IsPoll())
            return;
        // The model text of the reply is compared with the item's type text, so this also finds
        // items whose model text is not in the switch table.
        receiver = GetExistingItemFromPoolByIP(GetItems(), datagram.sender,
                                               wxString::FromUTF8(datagram.reply.model),
                                               datagram.deviceId);
    }
    if (!receiver)
        receiver = SwitchAlreadyExists(datagram);
    if (!receiver)
    {
        // Other datagrams from an unknown sender are dropped; they do not describe a device well
        // enough to create one.
        if (datagram.IsPollReply() && datagram.opcode == krZyrNet::kOpPollReply)
            CreateSwitch(datagram);
        return;
    }
    // model may be null here, when the receiver was found by address and the datagram names no
    // known model.
    HandOver(receiver, datagram, model);
}

std::vector<krNetworkItem*> krZyrnetSocket::CollectCandidates(const tZyrDatagram& datagram,
                                                              const krZyrSwitchModel* model)
{
    const unsigned int id = datagram.deviceId;
    std::vector<krNetworkItem*> candidates;
    for (gxObjectWithProperties* object : GetItems())
    {
        krNetworkItem* item = AsNetworkItem(object);
        if (!item)
            continue;
        const unsigned int address = item->GetIPAddress();
        bool candidate = false;
        // An item at the sender's address takes any datagram, but a poll reply only with its own
        // ID. An item at another address needs a matching ID other than 0 and a fitting model that
        // is not identified by address: a switch with ID 7 is thus still found after its address
        // changed. An item without an address needs a matching ID, where 0 counts too, and a
        // fitting model.
        if (address != 0 && address == datagram.sender)
            candidate = !datagram.IsPollReply() || item->GetID() == id;
        else if (address != 0)
            candidate = item->GetID() == id && id != 0 && model && !model->identifiedByAddress &&
                        IsOfModel(*model, item);
        else
            candidate = item->GetID() == id && model && IsOfModel(*model, item);
        if (candidate)
            candidates.push_back(item);
    }
    return candidates;
}

krNetworkItem* krZyrnetSocket::ChooseReceiver(const std::vector<krNetworkItem*>& candidates,
                                              const tZyrDatagram& datagram)
{
    if (candidates.size() == 1)
    {
        // A lone candidate is taken whatever its status. For a V2 switch the resolver decides, and
        // it may name another item of the list or none.
        krNetworkItem* only = candidates.front();
        if (IsKindOfSwitchV2(only))
            return PacketFromSwitch8TG(only, datagram, &candidates);
        return only;
    }
    // With several candidates the first in list order that qualifies wins. A V2 switch that does
    // not resolve is passed over and the search goes on.
    for (krNetworkItem* candidate : candidates)
    {
        if (IsKindOfSwitchV2(candidate))
        {
            if (krNetworkItem* found = PacketFromSwitch8TG(candidate, datagram, &candidates))
                return found;
        }
        else if (candidate->GetStatus() == krITEM_ONLINE ||
                 krZyrSwitchModels::IsTakenWhileNotOnline(candidate->ItemTypeProperty().GetValue()))
        {
            return candidate;
        }
    }
    // Not the end of the search: Dispatch goes on with its wider look-ups.
    return nullptr;
}

void krZyrnetSocket::CreateSwitch(const tZyrDatagram& datagram)
{
    const tZyrPollReply& reply = datagram.reply;
    // Chosen by model text and port count together, unlike ModelOfText, which goes by the text
    // alone.
    const krZyrSwitchModel* model =
        krZyrSwitchModels::FindByPollReply(reply.GetTerminatedModel(), reply.portCount);
    if (!model || !m_pool)
        return;
    const wxString className = model->className;
    const unsigned int id = datagram.deviceId;
    const unsigned int sender = datagram.sender;
    std::unique_ptr<krNetworkItem> created = krNetworkItemFactory::Create(className);
    if (!created)
    {
        // insert reports true only for a new entry, so a device that keeps answering polls is
        // logged once for each class, sender and ID.
        if (m_reportedMissing.insert({className, sender, id}).second)
            krLogLine(wxString(model->itemType) + " is not available in this version (" +
                          wxString::Format("ID %u, ", id) +
                          krNetworkItem::UInt32ToIPString(sender) + ")",
                      nullptr, false);
        return;
    }
    krNetworkItem* item = created.get();
    // An item of a model identified by address keeps the ID it was created with.
    if (!model->identifiedByAddress)
        item->IDProperty().SetValue(id);
    // Not online yet, so the reply's link and loop states are not taken.
    if (auto* pr = dynamic_cast<krZYRSwitch8PR*>(item))
        pr->UpdatePortAndLoopStatus(datagram);
    item->UpdateSender(sender, wxString(), 0);
    if (model->readsOnCreation)
    {
        if (auto* node = dynamic_cast<krZYRNode*>(item))
            node->Read();
    }
    item->NameProperty().SetValue(reply.name);
    // The address is set twice: as text in the property, and as the number that the look-ups here
    // compare.
    item->IPAddressProperty().SetValue(krNetworkItem::UInt32ToIPString(sender));
    item->SetIPAddress(sender);
    item->SetStatus(krITEM_CREATED);
    // Until the pool accepts the item, created still owns it, so a refusal deletes it on return.
    // release() follows only after success, when the pool has it.
    if (!m_pool->PushBack(item, true, false))
        return;
    created.release();
    wxCommandEvent added(krEVT_SWITCH_ADDED, GetEventId());
    added.SetEventObject(item);
    // The event is queued, not handled on the spot, so the owner sees the item after this function
    // has finished with it.
    if (m_owner)
        m_owner->AddPendingEvent(added);
}

void krZyrnetSocket::HandOver(krNetworkItem* receiver, const tZyrDatagram& datagram,
                              const krZyrSwitchModel* model)
{
    // Opcode 0 marks a datagram without a valid header; such a datagram, or an item that cannot
    // take over, ends here without any update.
    if (datagram.opcode == 0 || !receiver->CanTakeOver())
        return;
    // Sender, link states and status are brought up to date before the item reads the datagram
    // itself.
    if (datagram.IsPollReply() && model)
        ApplySwitchPollReply(receiver, datagram, *model);
    receiver->ReceiveZYRNetDatagram(datagram);
}

void krZyrnetSocket::ApplySwitchPollReply(krNetworkItem* receiver, const tZyrDatagram& datagram,
                                          const krZyrSwitchModel& model)
{
    // The V2 and V3 switches take the link states before their sender is refreshed, the PR
    // switch after.
    if (model.family == krZyrSwitchFamily::V2)
    {
        // The family comes from the reply's text while the receiver may have been found by address
        // and ID, so its class can differ; the cast then gives null and the link states are
        // skipped.
        if (auto* v2 = dynamic_cast<krZYRSwitchV2*>(receiver))
            v2->UpdatePortAndLoopStatus(datagram, false);
    }
    else if (model.family == krZyrSwitchFamily::V3)
    {
        if (auto* v3 = dynamic_cast<krZYRSwitchV3*>(receiver))
            v3->UpdatePortAndLoopStatus(datagram, false);
    }
    receiver->UpdateSender(datagram.sender, wxString(), 0);
    // Family None is not the PR switch alone, so the cast picks it out.
    if (model.family == krZyrSwitchFamily::None)
    {
        if (auto* pr = dynamic_cast<krZYRSwitch8PR*>(receiver))
            pr->UpdatePortAndLoopStatus(datagram);
    }
    // Last, so that the status is worked out from the sender and link states just taken.
    if (model.refreshesStatus)
        receiver->UpdateStatus();
}

uint16_t krZyrnetSocket::CheckPacket(const uint8_t* packet, size_t length)
{
    tZyrSmall header;
    // 0 stands for a packet whose header cannot be unpacked.
    return tZyrSmall::Unpack(packet, length, header) ? header.GetOpcode() : 0;
}

bool krZyrnetSocket::IsCorrectType(const tZyrPollReply& reply, krNetworkItem* item)
{
    const krZyrSwitchModel* model = ModelOfText(reply);
    // A model text that names no known switch fits no item.
    return model && IsOfModel(*model, item);
}

bool krZyrnetSocket::IsOfModel(const krZyrSwitchModel& model, krNetworkItem* item)
{
    // An item of a model with the Never test can become a candidate only through its address,
    // since the other ways in CollectCandidates ask this function. There is no default label, so
    // compilers that check enum switches can point out a new kind of test.
    switch (model.typeTest)
    {
    case krZyrSwitchTypeTest::DeviceCode:
        return item->GetDeviceCode() == model.deviceCode;
    case krZyrSwitchTypeTest::Family:
        return IsKindOfClassName(item, krZyrSwitchModels::GetFamilyClass(model.family));
    case krZyrSwitchTypeTest::Never:
        break;
    }
    return false;
}

bool krZyrnetSocket::IsKindOfByString(const wxObject* object, const wxString& className)
{
    return IsKindOfClassName(object, className.wc_str());
}

bool krZyrnetSocket::IsKindOfSwitchV2(const wxObject* object)
{
    return IsKindOfClassName(object, krZyrSwitchModels::GetFamilyClass(krZyrSwitchFamily::V2));
}

bool krZyrnetSocket::IsKindOfSwitchV3(const wxObject* object)
{
    return IsKindOfClassName(object, krZyrSwitchModels::GetFamilyClass(krZyrSwitchFamily::V3));
}

bool krZyrnetSocket::IsKindOfSwitchQNV2Base(const wxObject* object)
{
    return IsKindOfClassName(object, krZyrSwitchModels::GetFamilyClass(krZyrSwitchFamily::QNV2));
}

krNetworkItem* krZyrnetSocket::PacketFromSwitch8TG(krNetworkItem* item,
                                                   const tZyrDatagram& datagram,
                                                   const std::vector<krNetworkItem*>* candidates)
{
    if (datagram.opcode == 0)
        return nullptr;
    if (datagram.IsPollReply())
    {
        // A poll reply names its switch by ID. The item at hand is tried first, then every V2
        // switch of the list, whether it is a candidate or not.
        const unsigned int id = datagram.deviceId;
        if (id != 0 && item->GetID() == id)
            return item;
        for (gxObjectWithProperties* object : GetItems())
        {
            krNetworkItem* other = AsNetworkItem(object);
            if (!other || !IsKindOfSwitchV2(other) || other->GetID() != id)
                continue;
            // With an ID other than 0 the first V2 switch that has it wins, whatever its address.
            if (id != 0)
                return other;
            // ID 0 does not tell switches apart, so the address must match as well. The first such
            // switch settles the search: it is returned if its type equals that of item, and
            // otherwise the result is null without looking further.
            if (other->GetIPAddress() == datagram.sender)
                return other->ItemTypeProperty().GetValue() == item->ItemTypeProperty().GetValue()
                           ? other
                           : nullptr;
        }
        return nullptr;
    }
    if (!candidates)
        return nullptr;
    // Other datagrams carry no ID to go by, so the V2 candidate whose last sender has the most
    // time to live is taken. Starting from 0 leaves out senders that have run out, and the strict
    // comparison keeps the earlier one on a tie: of 3, 5 and 5 the second is chosen.
    krNetworkItem* best = nullptr;
    int bestTimeToLive = 0;
    for (krNetworkItem* candidate : *candidates)
    {
        const krNetworkItemSender* last = IsKindOfSwitchV2(candidate) ? candidate->GetLastSender()
                                                                      : nullptr;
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
        // All three must agree, so an item whose ID was changed on one side only is not found
        // here.
        if (item && item->GetIPAddress() == sender &&
            item->ItemTypeProperty().GetValue() == model && item->GetID() == id)
            return item;
    }
    return nullptr;
}

const gxObjectWithPropertiesPool& krZyrnetSocket::GetSwitchSearchList() const
{
    // The item list holds every network item of the pool, except while a bulk change keeps it
    // from following the pool.
    if (m_pool && m_items && m_items->IsInBulkChange())
        return *m_pool->GetPool();
    return GetItems();
}

krNetworkItem* krZyrnetSocket::SwitchAlreadyExists(const tZyrDatagram& datagram)
{
    // The switch resolver finds a switch without candidates only for a valid poll reply.
    const bool resolvable = datagram.opcode != 0 && datagram.IsPollReply();
    for (gxObjectWithProperties* object : GetSwitchSearchList())
    {
        krNetworkItem* item = AsNetworkItem(object);
        if (!item)
            continue;
        // For models identified by address the address alone decides, and the ID is not compared.
        if (item->GetIPAddress() == datagram.sender && IsKnownByAddress(item))
        {
            // The item may come from the pool while the list is not following it, so it is added
            // to the list. m_items exists whenever this loop has anything to walk, and the return
            // right after means the walk does not go on over a list that was just changed.
            m_items->AddObject(object);
            return item;
        }
        if (resolvable && (IsKindOfSwitchV2(item) || IsKindOfSwitchV3(item)))
        {
            // The candidates can be null because the resolver reads them only for datagrams that
            // are not poll replies.
            if (krNetworkItem* found = PacketFromSwitch8TG(item, datagram, nullptr))
                return found;
        }
    }
    return nullptr;
}

bool krZyrnetSocket::IsKnownByAddress(const krNetworkItem* item)
{
    const wxClassInfo* info = item->GetClassInfo();
    // An item without class information, or of a class not in the model table, is not known by
    // address.
    const krZyrSwitchModel* model = info ? krZyrSwitchModels::FindByClass(info->GetClassName())
                                         : nullptr;
    return model && model->identifiedByAddress;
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
    // Nothing goes out for a show without universes. The overload that takes a list would send one
    // packet of count 0 for an empty one.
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
        // An object that is not a krUniverse is still listed, with number 0.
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
        // Read by label because VLAN objects are not cast to a class here; without a numeric
        // property the number is 0.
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
    const krZyrNetBroadcast::ChatKind kind = typing ? krZyrNetBroadcast::kChatTyping
                                                    : krZyrNetBroadcast::kChatStoppedTyping;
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
    // m_lastListAnswer means nothing before the first answer, hence the separate flag. A refused
    // request does not move the time, so a host that asks without a break still gets one answer
    // per interval.
    if (m_listRequestAnswered &&
        now - m_lastListAnswer < std::chrono::milliseconds(kListAnswerIntervalMs))
        return;
    m_listRequestAnswered = true;
    // Noted before sending, and also when the show has no universes and nothing goes out.
    m_lastListAnswer = now;
    SendUniverseInfo();
}
