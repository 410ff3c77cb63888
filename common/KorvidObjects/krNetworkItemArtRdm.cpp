// The RDM devices behind another maker's Art-Net node: the table request, the tables of devices
// the node sends back, the devices' requests as ArtRdm and the replies to them.
#include "krNetworkItem.h"

#include "KorvidObjects/krArtNetPacket.h"
#include "KorvidObjects/krArtNetSender.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krRdmDevice.h"
#include "Object/gxPool.h"
#include "Object/gxWireFields.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

// Builds RDM devices from the device tables an Art-Net node sends, and passes RDM requests and
// replies between those devices and the node. HandleArtTodData feeds a table into the item,
// ProcessArtRdmQueue sends one queued request at a time, and HandleArtRdm gives each reply to the
// device or sub-device it came from. Devices sit both in g_Pool and in the item's list. That list
// and the two ID vectors share one index, so they must be changed together. While g_ArtNetSender
// is null, sending is skipped.
krArtNetSender* g_ArtNetSender = nullptr;

namespace
{
// These offsets fit the raw message because HandleArtRdm copies the same bytes onto a
// tRdmBasePacket from its start.
constexpr size_t kSourceUidOffset = offsetof(tRdmBasePacket, sourceUid);
constexpr size_t kSubDeviceOffset = offsetof(tRdmBasePacket, subDevice);
constexpr int kShownReadOnly = 0x1;

// Every device of the list, and the sub-devices of each, stop reaching the item.
void ForgetItem(const krRdmDeviceList& devices)
{
    for (krRdmDevice* device : devices)
    {
        for (krRdmDevice* subDevice : device->GetSubDevices())
            subDevice->ForgetNode();
        device->ForgetNode();
    }
}
} // namespace

void krNetworkItem::RequestArtTod()
{
    const krArtNet::ArtTodRequestPacket request =
        krArtNet::PackArtTodRequest(GetOutputPortAddress(0));
    if (g_ArtNetSender)
        g_ArtNetSender->SendArtNet(request.data(), static_cast<int>(request.size()),
                                   m_ipAddressText.GetValue());
}

void krNetworkItem::HandleArtTodData(const uint8_t* packet, size_t length, unsigned int senderIp)
{
    krArtNet::ArtTodData table;
    // MergeArtTod and AddArtRdmDevice use g_Pool without testing it and rely on this check.
    if (!g_Pool || !krArtNet::ArtTodData::Unpack(packet, length, table) || table.count == 0)
        return;
    if (krNetworkItem* item = FindNetworkItem(senderIp, 0))
        item->MergeArtTod(table.uids, table.count);
}

// The UIDs lie back to back, so entry 2 starts at 2 * kUidSize. A known device is kept alive and
// an unknown one added; a device absent from the table stays until RemoveLostArtRdmDevices finds
// its response timer at 0. A UID listed twice is found the second time, because the first pass has
// already put it in the list.
void krNetworkItem::MergeArtTod(const uint8_t* uids, size_t count)
{
    bool announced = false;
    for (size_t k = 0; k < count; ++k)
    {
        const uint8_t* uid = uids + k * krArtNet::kUidSize;
        if (const int index = GetRDMDeviceIndex(uid); index >= 0)
        {
            m_rdmDevices[static_cast<size_t>(index)]->KeepAlive();
            continue;
        }
        // The start event goes out just before the first new device, and the end event follows
        // only if it did. A table of known devices therefore raises neither.
        if (!announced)
        {
            g_Pool->GeneratePoolMultiChangeEvent();
            announced = true;
        }
        AddArtRdmDevice(uid);
    }
    if (announced)
        g_Pool->GeneratePoolMultiChangeEndEvent(false);
}

void krNetworkItem::AddArtRdmDevice(const uint8_t* uid)
{
    auto* device = new krRdmDevice();
    device->SetUID(uid);
    device->SetPort(nullptr, 0, "Ethernet");
    device->SetNode(this, "Networked Devices");
    device->SetArtNet(true);
    if (auto* ip = dynamic_cast<gxStringProperty*>(device->FindPropertyByName("GenericIp Address")))
    {
        ip->SetValue(m_ipAddressText.GetValue());
        ip->SetFlags(kShownReadOnly);
    }
    // Without room in the pool the device cannot live; its destructor takes it off the item.
    if (!g_Pool->PushBack(device, false, false))
    {
        delete device;
        return;
    }
    // The item lists the device only once the pool has taken it, so a refused device never gets an
    // index here.
    m_rdmDevices.push_back(device);
    m_rdmManufacturerIds.push_back(GetU16BE(uid));
    // The UID is split big-endian into 2 and 4 bytes: 12 34 FF 00 00 01 gives manufacturer 0x1234
    // and device ID 0xFF000001, stored as -16777215. GetRDMDeviceIndex must convert the same way,
    // or IDs with the top bit set would never match.
    m_rdmDeviceIds.push_back(static_cast<int>(GetU32BE(uid + 2)));
}

int krNetworkItem::GetRDMDeviceIndex(const uint8_t* uid) const
{
    const int manufacturer = GetU16BE(uid);
    const int deviceId = static_cast<int>(GetU32BE(uid + 2));
    for (size_t i = 0; i < m_rdmDevices.size(); ++i)
        if (m_rdmManufacturerIds[i] == manufacturer && m_rdmDeviceIds[i] == deviceId)
            return static_cast<int>(i);
    return -1;
}

void krNetworkItem::RemoveRDMDevice(krRdmDevice* device)
{
    const auto found = std::find(m_rdmDevices.begin(), m_rdmDevices.end(), device);
    if (found != m_rdmDevices.end())
    {
        // Taken before the erase, which invalidates the iterator; the same position is then
        // removed from both ID vectors.
        const auto index = found - m_rdmDevices.begin();
        m_rdmDevices.erase(found);
        m_rdmManufacturerIds.erase(m_rdmManufacturerIds.begin() + index);
        m_rdmDeviceIds.erase(m_rdmDeviceIds.begin() + index);
    }
    m_rdmQueue.RemoveObject(device, true);
    // A request to this device no longer holds up the queue, and no pointer to it is left behind.
    if (m_artRdmOutstanding == device)
        m_artRdmOutstanding = nullptr;
}

// The devices taken out no longer reach the item either, nor wait in its queue.
void krNetworkItem::RemoveLostArtRdmDevices()
{
    // Runs backwards because RemoveRDMDevice erases entry i and moves the later ones down, while
    // the entries still to be visited keep their index. With three devices i is 2, 1, 0; an empty
    // list never enters the loop.
    for (size_t i = m_rdmDevices.size(); i-- > 0;)
    {
        krRdmDevice* device = m_rdmDevices[i];
        if (device->GetResponseTimer() != 0)
            continue;
        RemoveRDMDevice(device);
        // Deleted later by the pool; until then it must not reach an item that may go first.
        ForgetItem({device});
    }
}

// The devices stay in the pool but no longer reach the item.
void krNetworkItem::FlushRDMDevices()
{
    // Must come before the clear, since the links are cut by walking this list.
    ForgetItem(m_rdmDevices);
    m_rdmDevices.clear();
    m_rdmManufacturerIds.clear();
    m_rdmDeviceIds.clear();
    while (m_rdmQueue.ReadObject())
    {
    }
    m_artRdmOutstanding = nullptr;
}

// Unlike FlushRDMDevices, this leaves the list, the queue and the outstanding request as they are.
void krNetworkItem::ForgetArtRdmDevices()
{
    ForgetItem(m_rdmDevices);
}

// Requests and replies.

void krNetworkItem::ProcessArtRdmQueue(int elapsedMs)
{
    // One request is in flight at a time. With 100 ms left and calls 40 ms apart the wait falls to
    // 60, 20 and -20; the third call gives the request up and sends the next one straight away.
    if (m_artRdmOutstanding)
    {
        m_artRdmWait -= elapsedMs;
        if (m_artRdmWait > 0)
            return;
        m_artRdmOutstanding = nullptr;
    }
    if (auto* device = static_cast<krRdmDevice*>(m_rdmQueue.ReadObject()))
        SendArtRdm(device);
}

void krNetworkItem::SendArtRdm(krRdmDevice* device)
{
    const tRdmBasePacket* request = device->GetRDMPacket();
    if (!request)
        return;
    // A copy, so the new transaction number does not touch the device's own request.
    tRdmBasePacket message = *request;
    message.transactionNumber = ++m_artRdmTransaction;
    const std::vector<uint8_t> packet =
        krArtNet::PackArtRdm(GetOutputPortAddress(0), &message.subStartCode);
    if (packet.empty())
        return;
    // Set only after both early returns, so a device without a usable request does not block the
    // queue.
    m_artRdmOutstanding = device;
    m_artRdmWait = krRdmDevice::kReplyWaitMs;
    if (g_ArtNetSender)
        g_ArtNetSender->SendArtNet(packet.data(), static_cast<int>(packet.size()),
                                   m_ipAddressText.GetValue());
}

void krNetworkItem::HandleArtRdm(const uint8_t* packet, size_t length, unsigned int senderIp)
{
    krArtNet::ArtRdm rdm;
    if (!krArtNet::ArtRdm::Unpack(packet, length, rdm))
        return;
    krNetworkItem* item = FindNetworkItem(senderIp, 0);
    krRdmDevice* source = item ? item->FindArtRdmSource(rdm.message) : nullptr;
    if (!source)
        return;
    tRdmBasePacket reply = {};
    std::memcpy(&reply, rdm.message, rdm.length);
    // Both the device and the transaction number must match. A late reply to an earlier request
    // still reaches its device but does not end the wait for the current one.
    if (source == item->m_artRdmOutstanding && reply.transactionNumber == item->m_artRdmTransaction)
        item->m_artRdmOutstanding = nullptr;
    source->HandleRDMPacket(reply);
}

// The UID picks the listed device, and the sub-device number then chooses between it and its
// sub-devices, which are not looked up by UID. Null when either is unknown.
krRdmDevice* krNetworkItem::FindArtRdmSource(const uint8_t* message) const
{
    const int index = GetRDMDeviceIndex(message + kSourceUidOffset);
    if (index < 0)
        return nullptr;
    krRdmDevice* device = m_rdmDevices[static_cast<size_t>(index)];
    const int subDevice = GetU16BE(message + kSubDeviceOffset);
    if (device->GetSubDevice() == subDevice)
        return device;
    for (krRdmDevice* candidate : device->GetSubDevices())
        if (candidate->GetSubDevice() == subDevice)
            return candidate;
    return nullptr;
}
