#include "krZYRNode.h"

#include "CustomProperties/krBasePortProperty.h"
#include "CustomProperties/krPortRecord.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "Object/Tlv.h"
#include "Object/gxEvents.h"
#include "krZyrNetPacket.h"
#include "krZyrProgramGlobal.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace
{
constexpr int kGlobalRequestLength = krZyrNet::kHeaderLength;
constexpr int kPortRequestLength = 10;
constexpr int kSoftpatchRequestLength = static_cast<int>(krPortRecord::kSoftpatchLength);
constexpr int kRdmOn = 1;

// Read-only, kept out of the show file and out of every TLV program record: a value only the
// device itself sets, such as its software version.
bool IsDeviceReport(const gxProperty& property)
{
    return property.HasFlag(gxPROP_READONLY) && property.HasFlag(gxPROP_NO_XML) &&
           property.HasFlag(gxPROP_NO_TLV);
}

// A reply shorter than the base record is dropped, and the request is sent again.
bool IsGlobalReply(int length)
{
    return length >= static_cast<int>(tZyrProgramGlobal::kLength);
}

wxString DeviceText(const std::string& bytes)
{
    return wxString(bytes.c_str(), wxConvLocal);
}

wxString DeviceName(const tZyrProgramGlobal& record)
{
    wxString name = DeviceText(record.name);
    return name.Trim(true).Trim(false);
}

// The name as the device holds it once programmed: cut as the program packet cuts it, then
// read back as DeviceName reads it.
wxString NameAsSent(const wxString& name)
{
    wxString sent = DeviceText(EncodeLeading(name, wxConvLocal, tZyrProgramGlobal::kNameLength));
    return sent.Trim(true).Trim(false);
}
} // namespace

void krZYRNode::BeginOperation(int operation)
{
    m_operation = operation;
    m_readBegun = m_readBegun || operation == krZYR_OP_READ;
    m_step = 0;
    m_portIndex = 0;
    m_programPort = nullptr;
    m_unsentPorts.clear();
}

void krZYRNode::StartReadOrVerify(int operation)
{
    BeginOperation(operation);
    std::array<uint8_t, kGlobalRequestLength> request{};
    request[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadGlobal;
    SendZyrNet(request.data(), kGlobalRequestLength, kRequestTimeOutMs);
}

void krZYRNode::SendPortRequest(int index)
{
    std::array<uint8_t, kPortRequestLength> request{};
    request[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadPort;
    request[krPortRecord::kPort] = static_cast<uint8_t>(index);
    SendZyrNet(request.data(), kPortRequestLength, kRequestTimeOutMs);
}

void krZYRNode::SendSoftpatchRequest(int index, int block)
{
    std::array<uint8_t, kSoftpatchRequestLength> request{};
    request[krZyrNet::kOpcodeOffset] = krZyrNet::kOpReadSoftpatch;
    request[krPortRecord::kPort] = static_cast<uint8_t>(index);
    request[krPortRecord::kBlock] = static_cast<uint8_t>(block);
    SendZyrNet(request.data(), kSoftpatchRequestLength, kRequestTimeOutMs);
}

int krZYRNode::GetPendingPortNr() const
{
    return m_requests.GetPendingByte(krPortRecord::kPort);
}

wxArrayString krZYRNode::GetPortNames() const
{
    return GetPropertiesForCategory(GetCategoryString("Port"));
}

krBasePortProperty* krZYRNode::GetPortByIndex(int index) const
{
    const wxArrayString names = GetPortNames();
    if (index < 0 || static_cast<size_t>(index) >= names.size())
        return nullptr;
    return dynamic_cast<krBasePortProperty*>(FindPropertyByName(names[static_cast<size_t>(index)]));
}

void krZYRNode::HandleRead(const uint8_t* packet, int length)
{
    if (packet[krZyrNet::kOpcodeOffset] == krZyrNet::kOpTlv)
    {
        HandleTlvTransfer(false);
        return;
    }
    if (m_step == 0)
    {
        if (!IsGlobalReply(length))
            return;
        ReadGlobal(packet, length);
        m_step = 1;
        NextPort(false);
    }
    else if (m_step == 1)
        HandlePortReply(packet, length, false);
}

void krZYRNode::HandleVerify(const uint8_t* packet, int length)
{
    if (packet[krZyrNet::kOpcodeOffset] == krZyrNet::kOpTlv)
    {
        HandleTlvTransfer(true);
        return;
    }
    if (m_step == 0)
    {
        if (!IsGlobalReply(length))
            return;
        if (!VerifyGlobal(packet, length))
            m_modified = 1;
        m_step = 1;
        NextPort(true);
    }
    else if (m_step == 1)
        HandlePortReply(packet, length, true);
}

void krZYRNode::HandleTlvTransfer(bool verify)
{
    // A transfer may come in several fragments: only the whole item list ends the operation.
    std::vector<uint8_t> items;
    if (!m_requests.CopyWholeTlvTransfer(items))
        return;
    Tlv reader(items.data(), static_cast<uint32_t>(items.size()));
    if (!verify)
    {
        HandleTLV(&reader);
        ReadDone();
        return;
    }
    gxPropertyList differing;
    CompareTLVProperties(&reader, &differing);
    // What the device reports of itself is taken as a read takes it: no program record
    // carries it, so filing it would keep every verify from coming out equal.
    const auto reports =
        std::stable_partition(differing.begin(), differing.end(),
                              [](gxProperty* property) { return !IsDeviceReport(*property); });
    Tlv again(items.data(), static_cast<uint32_t>(items.size()));
    HandleTLV(&again, gxPropertyList(reports, differing.end()));
    differing.erase(reports, differing.end());
    // Queued, so that programming sends what differs.
    for (gxProperty* property : differing)
        AddVerifyPropFailedItem(property->GetName(), wxEmptyString);
    VerifyDone(differing.empty(), false);
}

void krZYRNode::HandlePortReply(const uint8_t* packet, int length, bool verify)
{
    krBasePortProperty* port = GetPortByIndex(m_portIndex);
    if (!port)
        return;
    const size_t size = static_cast<size_t>(length);
    // A record of another port would otherwise be taken as this port's. Models that number
    // their ports otherwise on the wire ask with their own number, and the reply carries it.
    if (size <= krPortRecord::kPort || packet[krPortRecord::kPort] != GetPendingPortNr())
        return;
    if (packet[krZyrNet::kOpcodeOffset] == krZyrNet::kOpReadSoftpatch)
        TakePortBlock(port, packet, size, verify);
    else
        TakePortSettings(port, packet, size, verify);
}

void krZYRNode::TakePortBlock(krBasePortProperty* port, const uint8_t* packet, size_t length,
                              bool verify)
{
    const int generation = static_cast<int>(m_nodeGeneration.GetValue());
    if (length < krPortRecord::kSoftpatchLength)
        return;
    const int block = packet[krPortRecord::kBlock];
    // A device of another generation than the show's answers with the blocks of its own;
    // dropping them would resend the request until the device is declared lost.
    if (!krBasePortProperty::IsKnownSoftpatchBlock(block))
        return;
    // The port takes the blocks of the node's generation only: one of the other layout is
    // not read, and in a verify it differs.
    if (!verify)
        port->ReadSoftpatch(packet, length, generation);
    else if (!port->VerifySoftpatch(packet, length, generation))
        PortDiffers(port);
    if (krBasePortProperty::EndsSoftpatchBlocks(block))
    {
        ++m_portIndex;
        NextPort(verify);
    }
    else
        SendSoftpatchRequest(m_portIndex, block + 1);
}

void krZYRNode::TakePortSettings(krBasePortProperty* port, const uint8_t* packet, size_t length,
                                 bool verify)
{
    if (length < krPortRecord::kDisabledLength)
        return;
    if (!verify)
    {
        // A record too short for its kind changes nothing; it is asked for again.
        if (!port->ReadPort(packet, length))
            return;
    }
    else if (!port->VerifyPort(packet, length, false))
        PortDiffers(port);
    if (port->IsSoftPatched())
        SendSoftpatchRequest(m_portIndex, krBasePortProperty::FirstSoftpatchBlock(
                                              static_cast<int>(m_nodeGeneration.GetValue())));
    else
    {
        ++m_portIndex;
        NextPort(verify);
    }
}

void krZYRNode::NextPort(bool verify)
{
    if (static_cast<size_t>(m_portIndex) < GetPortNames().size())
        SendPortRequest(m_portIndex);
    else
        EndReadOrVerify(verify);
}

void krZYRNode::EndReadOrVerify(bool verify)
{
    if (verify)
        VerifyDone(m_modified == 0, false);
    else
        ReadDone();
}

void krZYRNode::PortDiffers(krBasePortProperty* port)
{
    AddVerifyPropFailedItem(port->GetName(), port->GetVerifyText());
    m_modified = 1;
}

void krZYRNode::ReadGlobal(const uint8_t* reply, int length)
{
    tZyrProgramGlobal record;
    if (tZyrProgramGlobal::Unpack(reply, static_cast<size_t>(length), record))
        ReadGlobal(record);
}

bool krZYRNode::VerifyGlobal(const uint8_t* reply, int length)
{
    tZyrProgramGlobal record;
    return tZyrProgramGlobal::Unpack(reply, static_cast<size_t>(length), record) &&
           VerifyGlobal(record);
}

void krZYRNode::ReadGlobal(const tZyrProgramGlobal& record)
{
    m_name.SetValue(DeviceName(record));
    if (m_lock.HasFlag(gxPROP_HIDDEN))
        m_lock.SetValue(false);
    else
        m_lock.SetValue(record.lock == tZyrProgramGlobal::kLockOn);
    if (!m_backlight.HasFlag(gxPROP_HIDDEN))
        m_backlight.SetValue(record.backlight);
    if (record.flags & tZyrProgramGlobal::kFlagGeneration3)
    {
        if (m_nodeGeneration.GetValue() != 3)
            SetNodeGeneration(3);
        m_softwareVersion.SetValue(DeviceText(record.version));
    }
    else
    {
        if (m_nodeGeneration.GetValue() == 3)
            SetNodeGeneration(2);
        m_softwareVersion.SetValue(wxEmptyString);
    }
    TakeDeviceAbilities(record.flags);
}

bool krZYRNode::VerifyGlobal(const tZyrProgramGlobal& record)
{
    bool equal = true;
    if (DeviceName(record) != NameAsSent(m_name.GetValue()))
    {
        AddVerifyPropFailedItem(m_name.GetName(), wxEmptyString);
        equal = false;
    }
    // The lock and backlight entries are queued under their properties' names, which
    // programming looks up, so a lock or backlight difference alone reaches the device.
    const int lock = m_lock.GetValue() ? 1 : 0;
    if (!m_lock.HasFlag(gxPROP_HIDDEN) && record.lock - 1 != lock)
    {
        std::printf("UI Lock not ok! Packet: %d, Local: %d\n", record.lock, lock);
        AddVerifyPropFailedItem(m_lock.GetName(), wxEmptyString);
        equal = false;
    }
    if (!m_backlight.HasFlag(gxPROP_HIDDEN) && m_backlight.GetValue() != record.backlight)
    {
        AddVerifyPropFailedItem(m_backlight.GetName(), wxEmptyString);
        equal = false;
    }
    if (record.flags & tZyrProgramGlobal::kFlagGeneration3)
    {
        m_softwareVersion.SetValue(DeviceText(record.version));
        equal = equal && m_nodeGeneration.GetValue() == 3;
    }
    else
    {
        m_softwareVersion.SetValue(wxEmptyString);
        equal = equal && m_nodeGeneration.GetValue() != 3;
    }
    TakeDeviceAbilities(record.flags);
    return equal;
}

void krZYRNode::SetNodeGeneration(int generation)
{
    m_nodeGeneration.SetValue(static_cast<unsigned int>(generation));
    for (const wxString& name : GetPortNames())
        if (auto* port = dynamic_cast<krBasePortProperty*>(FindPropertyByName(name)))
            port->SetGeneration(generation);
}

void krZYRNode::TakeDeviceAbilities(uint8_t flags)
{
    m_rdmCapable = (flags & tZyrProgramGlobal::kFlagRdm) != 0;
    for (krBasePortProperty* port : *GetDMXPortList())
        if (!m_rdmCapable)
            port->SetRdmMode(-1);
        else if (port->GetRdmMode() == -1)
            port->SetRdmMode(0);
    if ((flags & tZyrProgramGlobal::kFlagsVisionNet) == 0)
        EnableTarvelVisionNet(false);
}

void krZYRNode::AddVerifyPropFailedItem(const wxString& name, const wxString& text)
{
    if (!g_UpdatePropList)
        return;
    for (const krUpdatePropEntry* entry : *g_UpdatePropList)
        if (entry->node == this && entry->propertyName == name)
        {
            std::fputs("Prop already in the update list..\n", stdout);
            return;
        }
    g_UpdatePropList->Append(new krUpdatePropEntry{this, name, text.empty() ? name : text});
}

void krZYRNode::ReadDone()
{
    m_modified = 0;
    Notify(gxEVT_OBJECT_CHANGED);
    m_operation = krZYR_OP_IDLE;
    m_step = 0;
    if (m_rdmCapable && g_RdmMode != 0)
    {
        const int port = GetNextRdmPort(-1);
        m_currentRdmPort = 0;
        if (port != -1)
        {
            RDMControl(kRdmOn, port);
            m_currentRdmPort = port;
        }
    }
    ClearUpdatePropList();
}

void krZYRNode::VerifyDone(bool equal, bool firmwareHint)
{
    m_operation = krZYR_OP_IDLE;
    m_step = 0;
    if (!equal)
    {
        m_modified = 1;
        if (!m_popUpDeclined && !m_popUpOpen)
        {
            m_firmwareHint = firmwareHint;
            m_popUpPending = true;
        }
    }
    if (!m_rdmCapable)
        return;
    m_portIndex = 0;
    const int port = GetNextRdmPort(-1);
    krBasePortProperty* target = port == -1 ? nullptr : GetPort(port);
    if (target && target->GetRdmControlState() > 0)
        RDMControl(kRdmOn, port);
}
