#include "krBasePortProperty.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krRdmDevice.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krZYRNode.h"
#include "KorvidObjects/krZyrRdmPacket.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Object/gxWireFields.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace
{
// The smallest E1.20 message: everything up to the parameter data length.
constexpr int kMinimumMessageLength = krRdmDevice::kMessageHeaderLength;
// The message lacks its start code, which its length counts.
constexpr int kDataLengthOffset = offsetof(tRdmBasePacket, parameterDataLength);
constexpr int kTransactionOffset = offsetof(tRdmBasePacket, transactionNumber);

// Ports of the node itself count from 1; those of slave units read "A-1" for the first port of
// the first unit.
wxString PortText(int packetPortNr)
{
    if (packetPortNr >= 16)
        return wxString::Format("%c-%d", static_cast<char>((packetPortNr >> 4) | 0x40),
                                (packetPortNr & 0x0F) + 1);
    return wxString::Format("%d", packetPortNr + 1);
}

bool SameUid(const krRdmDevice* device, const uint8_t* uid)
{
    return std::memcmp(device->GetUID(), uid, krZyrRdm::kUidLength) == 0;
}

// Whether the reply packet answers the request: the responder gives back the transaction
// number and speaks for the UID and sub-device asked.
bool Answers(const uint8_t* packet, const tRdmBasePacket& request, const krRdmDevice* device)
{
    return device && packet[krZyrRdm::kMessage + kTransactionOffset] == request.transactionNumber &&
           SameUid(device, packet + krZyrRdm::kReplySourceUid) &&
           GetU16BE(packet + krZyrRdm::kReplySubDevice) == GetU16BE(request.subDevice);
}

// The device no longer reaches the node through this port; the texts stay as they were.
void ForgetPort(krRdmDevice* device)
{
    device->SetPort(nullptr, device->GetPacketPortNr(),
                    device->GetPropertyStringByName("InfoPort"));
}

// A new device of the port: linked to the port and the node, subscribed there, and handed to
// g_Pool, whose observers take it as an addition.
void Announce(krBasePortProperty* port, krRdmDevice* device, int packetPortNr)
{
    device->SetPort(port, packetPortNr, PortText(packetPortNr));
    if (auto* node = dynamic_cast<krZYRNode*>(port->GetOwnerObject()))
    {
        device->SetNode(node, node->NameProperty().GetValue());
        node->Subscribe(device);
    }
    // Without a pool to own it the device cannot live; its destructor takes it off the port
    // and the node again.
    if (!g_Pool || !g_Pool->PushBack(device, false, false))
    {
        delete device;
        return;
    }
    g_Pool->Notify(gxEVT_POOL_CHANGED, device, gxPOOL_ADDED_SILENTLY);
}
} // namespace

bool krBasePortProperty::AddRDMPacketToFiFo(krRdmDevice* device)
{
    if (!device || m_portMutex.LockTimeout(kRdmQueueWaitMs) != wxMUTEX_NO_ERROR)
        return false;
    const bool queued = m_rdmQueue.WriteObject(device);
    m_portMutex.Unlock();
    return queued;
}

bool krBasePortProperty::ProcessPendingRDMPackets()
{
    wxMutexLocker lock(m_portMutex);
    if (!lock.IsOk())
    {
        std::fputs("Mutex Locked!\n", stdout);
        return false;
    }
    // RDM switched off in the preferences: nothing goes out, so nothing may count as
    // unanswered either.
    if (g_RdmMode == 0)
        return false;
    if (m_rdmOutstanding != 0)
    {
        if (m_waitTime < kWaitTimeLimit)
            return false;
        if (m_rdmRetries < kRdmRetries)
        {
            ++m_rdmRetries;
            std::fputs("Retry++\n", stdout);
            SendRDMPacket(reinterpret_cast<const uint8_t*>(&m_rdmSavedRequest),
                          m_rdmCurrentDevice->GetPacketPortNr());
            return true;
        }
        std::fputs(("Blacklisted: " + m_rdmCurrentDevice->GetUIDText() + "\n").utf8_str(), stdout);
        m_rdmQueue.AddToBlackList(m_rdmCurrentDevice);
        m_rdmOutstanding = 0;
        m_rdmCurrentDevice = nullptr;
    }
    if (m_holdOff > 0)
        return false;
    auto* device = static_cast<krRdmDevice*>(m_rdmQueue.ReadObject());
    if (!device)
        return false;
    const tRdmBasePacket* request = device->GetRDMPacket();
    if (!request)
        return false;
    m_rdmOutstanding = 1;
    m_rdmRetries = 0;
    ++m_rdmPacketCounter;
    m_rdmCurrentDevice = device;
    m_rdmSavedRequest = *request;
    // Its resends keep the number, so that a reply to any of them answers it.
    m_rdmSavedRequest.transactionNumber = m_rdmTransactionNumber++;
    SendRDMPacket(reinterpret_cast<const uint8_t*>(&m_rdmSavedRequest), device->GetPacketPortNr());
    return true;
}

void krBasePortProperty::SendRDMPacket(const uint8_t* message, int portNumber)
{
    if (g_RdmMode == 0 || !message)
        return;
    g_ResetRDMTimer = true;
    m_waitTime = 0;
    uint8_t packet[krZyrRdm::kMessageLength] = {};
    krZyrNet::PutHeader(packet, krZyrNet::kOpRdmMessage);
    packet[krZyrRdm::kPort] = static_cast<uint8_t>(portNumber);
    packet[krZyrRdm::kCounter] = m_rdmPacketCounter++;
    // The message length byte counts the whole message; what follows its end stays zero.
    std::memcpy(packet + krZyrRdm::kMessage, message, message[1]);
    if (auto* node = dynamic_cast<krZYRNode*>(GetOwnerObject()))
        node->SendRDMPacket(packet);
}

void krBasePortProperty::CompareRDMDeviceList(const uint8_t* list, int length)
{
    if (!list || length < krZyrRdm::kListEntries)
        return;
    const int packetPortNr = list[krZyrRdm::kPort];
    const int received = (length - krZyrRdm::kListEntries) / krZyrRdm::kListEntryLength;
    const int count = std::min(
        {static_cast<int>(list[krZyrRdm::kListCount]), krZyrRdm::kListMaxEntries, received});
    std::vector<krRdmDevice*> known;
    std::vector<krRdmDevice*> created;
    {
        wxMutexLocker lock(m_portMutex);
        for (int k = 0; k < count; ++k)
        {
            const uint8_t* uid = list + krZyrRdm::kListEntries + k * krZyrRdm::kListEntryLength;
            const int index = GetRDMDeviceIndex(uid);
            if (index >= 0)
            {
                known.push_back(m_rdmDevices[static_cast<size_t>(index)]);
                continue;
            }
            if (!UIDIsValid(uid))
                continue;
            m_holdOff = kNewDeviceHoldOffMs;
            m_manufacturerIds.Add(GetU16BE(uid));
            m_deviceIds.Add(static_cast<int>(GetU32BE(uid + 2)));
            auto* device = new krRdmDevice();
            device->SetUID(uid);
            m_rdmDevices.push_back(device);
            created.push_back(device);
        }
    }
    for (krRdmDevice* device : known)
        device->KeepAlive();
    for (krRdmDevice* device : created)
        Announce(this, device, packetPortNr);
    if (!created.empty())
        g_NewRDMDevicesDetected = true;
}

int krBasePortProperty::GetRDMDeviceIndex(const uint8_t* uid, const wxArrayInt* manufacturerIds,
                                          const wxArrayInt* deviceIds) const
{
    const wxArrayInt& manufacturers = manufacturerIds ? *manufacturerIds : m_manufacturerIds;
    const wxArrayInt& devices = deviceIds ? *deviceIds : m_deviceIds;
    const int manufacturer = GetU16BE(uid);
    const int deviceId = static_cast<int>(GetU32BE(uid + 2));
    const size_t count = std::min(manufacturers.size(), devices.size());
    for (size_t i = 0; i < count; ++i)
        if (manufacturers[i] == manufacturer && devices[i] == deviceId)
            return static_cast<int>(i);
    return -1;
}

bool krBasePortProperty::UIDIsValid(const uint8_t* uid)
{
    return std::any_of(uid, uid + krZyrRdm::kUidLength, [](uint8_t byte) { return byte != 0; });
}

void krBasePortProperty::HandleRDMPacket(const uint8_t* packet, int length)
{
    if (!packet || length < krZyrRdm::kMessage + kMinimumMessageLength)
        return;
    // The parameter data must lie inside the message, and the message inside what arrived.
    const int messageLength = packet[krZyrRdm::kMessage + 1];
    const int dataLength = packet[krZyrRdm::kMessage + kDataLengthOffset];
    if (messageLength < kMinimumMessageLength + dataLength ||
        length < krZyrRdm::kMessage + messageLength)
        return;
    krRdmDevice* target = nullptr;
    {
        wxMutexLocker lock(m_portMutex);
        // A reply that comes after its request was answered or given up would otherwise end
        // the wait for the next one.
        if (m_rdmOutstanding == 0 || !Answers(packet, m_rdmSavedRequest, m_rdmCurrentDevice))
            return;
        target = m_rdmCurrentDevice;
        m_rdmOutstanding = 0;
        m_rdmQueue.Answered(target);
    }
    tRdmBasePacket reply = {};
    std::memcpy(&reply, packet + krZyrRdm::kMessage, static_cast<size_t>(messageLength));
    target->HandleRDMPacket(reply);
}

void krBasePortProperty::FlushRDMDevices()
{
    std::vector<krRdmDevice*> flushed;
    {
        wxMutexLocker lock(m_portMutex);
        flushed.swap(m_rdmDevices);
        wxArrayInt().swap(m_manufacturerIds);
        wxArrayInt().swap(m_deviceIds);
        m_rdmQueue.ClearBlackList();
        m_rdmCurrentDevice = nullptr;
        m_rdmOutstanding = 0;
        while (m_rdmQueue.ReadObject())
        {
        }
    }
    // A device the port no longer lists must not reach it through its link either.
    for (krRdmDevice* device : flushed)
        ForgetPort(device);
}

void krBasePortProperty::RemoveLost()
{
    wxMutexLocker lock(m_portMutex);
    size_t i = 0;
    while (i < m_rdmDevices.size())
    {
        if (m_rdmDevices[i]->GetResponseTimer() > 0)
        {
            ++i;
            continue;
        }
        m_rdmDevices.erase(m_rdmDevices.begin() + static_cast<std::ptrdiff_t>(i));
        m_manufacturerIds.RemoveAt(i);
        m_deviceIds.RemoveAt(i);
    }
}

void krBasePortProperty::RemoveRDMDevice(krRdmDevice* device)
{
    wxMutexLocker lock(m_portMutex);
    const auto found = std::find(m_rdmDevices.begin(), m_rdmDevices.end(), device);
    if (found != m_rdmDevices.end())
    {
        const size_t index = static_cast<size_t>(found - m_rdmDevices.begin());
        m_rdmDevices.erase(found);
        m_manufacturerIds.RemoveAt(index);
        m_deviceIds.RemoveAt(index);
    }
    m_rdmQueue.RemoveObject(device, true);
    if (m_rdmCurrentDevice == device)
    {
        m_rdmCurrentDevice = nullptr;
        m_rdmOutstanding = 0;
    }
}
