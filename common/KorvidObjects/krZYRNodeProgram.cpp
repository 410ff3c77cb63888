#include "krZYRNode.h"

#include "CustomProperties/krBasePortProperty.h"
#include "CustomProperties/krPortRecord.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "Object/gxEvents.h"
#include "krZyrNetPacket.h"
#include "krZyrProgramGlobal.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace
{
// The allow-programming (0x90) and set-password (0xA0) packets.
constexpr int kPasswordPacketLength = 22;
constexpr size_t kPasswordCount = 9;
constexpr size_t kPasswordKey = 10;
constexpr uint32_t kPasswordKeyValue = 10000;
constexpr size_t kPassword = 14;
constexpr size_t kPasswordBytes = 8;

// Steps of programming and of a password change.
constexpr int kStepGlobal = 0;
constexpr int kStepPorts = 1;
constexpr int kStepPassword = 11;

constexpr int kRdmOn = 1;
constexpr int kSoftpatchPacketLength = static_cast<int>(krPortRecord::kSoftpatchLength);

// The local multibyte form of the longest start of text that fits into maxBytes.
std::string LocalBytes(const wxString& text, size_t maxBytes)
{
    return EncodeLeading(text, wxConvLocal, maxBytes);
}

// The password as the device will hold it: what fits into the packet's 8 bytes.
wxString FitPassword(const wxString& password)
{
    return wxString(LocalBytes(password, kPasswordBytes).c_str(), wxConvLocal);
}

void SendPasswordPacket(krZYRNode& node, uint8_t opcode, const wxString& password)
{
    std::array<uint8_t, kPasswordPacketLength> packet{};
    packet[krZyrNet::kOpcodeOffset] = opcode;
    const std::string bytes = LocalBytes(password, kPasswordBytes);
    packet[kPasswordCount] = static_cast<uint8_t>(bytes.size());
    PutU32BE(&packet[kPasswordKey], kPasswordKeyValue);
    PutText(&packet[kPassword], kPasswordBytes, bytes);
    node.SendZyrNet(packet.data(), kPasswordPacketLength, krZYRNode::kRequestTimeOutMs);
}

// The program password for every node from now on, kept in the secret store when the node
// services are there.
void KeepPassword(const wxString& password)
{
    g_Password = password;
    if (g_NodeServices)
        g_NodeServices->WritePassword(password);
}

void PrintLine(const wxString& text)
{
    std::fputs(text.mb_str(), stdout);
}

// Deletes the node's entries of g_UpdatePropList for which remove is true.
template <typename Predicate>
void RemoveEntries(const krZYRNode* node, Predicate remove)
{
    if (!g_UpdatePropList)
        return;
    for (auto item = g_UpdatePropList->GetFirst(); item;)
    {
        auto next = item->GetNext();
        krUpdatePropEntry* entry = item->GetData();
        if (entry->node == node && remove(entry->propertyName))
        {
            delete entry;
            g_UpdatePropList->DeleteNode(item);
        }
        item = next;
    }
}

// The RDM devices hanging on a node show its name.
void RenameRdmDevices(gxPool& subscribers, const wxString& nodeName)
{
    for (gxObjectWithProperties* object : *subscribers.GetPool())
    {
        if (object->GetPropertyStringByName("GenericDescription") != "RDM Device")
            continue;
        if (auto* node = dynamic_cast<gxStringProperty*>(object->FindPropertyByName("InfoNode")))
            node->SetValue(nodeName);
        object->Notify(gxEVT_OBJECT_CHANGED);
    }
}
} // namespace

void krZYRNode::PropertyChanged(const wxString& name)
{
    m_modified = 1;
    AddVerifyPropFailedItem(name, wxEmptyString);
    NotifyPending(gxEVT_OBJECT_STATUS_CHANGED);
    if (name == m_name.GetName())
        RenameRdmDevices(*m_subscribers, m_name.GetValue());
    else if (name == m_ipAddressText.GetName() && ValidateIPAddress())
        SetIPAddress(IPStringToUInt32(m_ipAddressText.GetValue()));
}

void krZYRNode::AddAllPropertiesToUpdateList()
{
    if (!g_UpdatePropList)
        return;
    for (gxProperty* property : *GetPropertyList())
    {
        if (!property->IsCategory())
            g_UpdatePropList->Append(
                new krUpdatePropEntry{this, property->GetName(), wxEmptyString});
    }
}

wxString krZYRNode::GetNextUpdateProp()
{
    if (!g_UpdatePropList)
        return wxEmptyString;
    for (const krUpdatePropEntry* entry : *g_UpdatePropList)
        if (entry->node == this && FindPropertyShowing(entry->propertyName))
        {
            const wxString name = entry->propertyName;
            RemoveUpdatePropertiesWithSameCategory(name);
            return name;
        }
    return wxEmptyString;
}

void krZYRNode::RemoveUpdatePropertiesWithSameCategory(const wxString& name)
{
    const bool global = IsGlobalProperty(name);
    RemoveEntries(this, [this, &name, global](const wxString& queued) {
        return queued == name || (global && IsGlobalProperty(queued));
    });
}

void krZYRNode::ClearUpdatePropList()
{
    RemoveEntries(this, [](const wxString&) { return true; });
}

bool krZYRNode::IsGlobalProperty(const wxString& name) const
{
    return std::any_of(m_globalPrefixes.begin(), m_globalPrefixes.end(),
                       [&name](const wxString& prefix) { return name.StartsWith(prefix); });
}

void krZYRNode::GetChangedProperties(gxPropertyList* list)
{
    if (!list || !g_UpdatePropList)
        return;
    for (const krUpdatePropEntry* entry : *g_UpdatePropList)
    {
        if (entry->node != this)
            continue;
        gxProperty* property = FindPropertyShowing(entry->propertyName);
        if (property && std::find(list->begin(), list->end(), property) == list->end())
            list->push_back(property);
    }
    ClearUpdatePropList();
}

void krZYRNode::Program(bool all)
{
    if (all)
        AddAllPropertiesToUpdateList();
    BeginOperation(krZYR_OP_PROGRAM);
    m_pendingPassword.clear();
    SendAllowPassword(g_Password);
}

void krZYRNode::SendAllowPassword(const wxString& password)
{
    m_popUpDeclined = false;
    m_step = kStepPassword;
    m_portIndex = 0;
    SendAllowProgramming(password.empty() ? g_Password : password);
}

void krZYRNode::SendAllowProgramming(const wxString& password)
{
    SendPasswordPacket(*this, krZyrNet::kOpAllowProgramming, password);
}

bool krZYRNode::IsPasswordAccepted(const uint8_t* reply)
{
    return (reply[krZyrNet::kStatusOffset] & 0xF0) == 0x40;
}

void krZYRNode::HandleProgram(const uint8_t* packet, int length)
{
    const int opcode = packet[krZyrNet::kOpcodeOffset];
    if (m_step == kStepPassword)
    {
        // With the "Wrong Password" dialog open nothing is pending, so any packet arrives
        // here; only the password answer counts.
        if (opcode != krZyrNet::kOpAllowProgramming)
            return;
        if (!IsPasswordAccepted(packet))
        {
            HandleWrongPassword();
            return;
        }
        m_popUpDeclined = false;
        m_step = kStepGlobal;
        m_portIndex = 0;
        ExecuteNextProgramStep();
    }
    else if (m_step == kStepGlobal)
    {
        // After the global settings (or the first port after the password) the port at the
        // port index follows: SendGlobal has reset it to the first port.
        m_step = kStepPorts;
        krBasePortProperty* port = GetPortByIndex(m_portIndex);
        if (!port || !SendProgramPort(port, m_portIndex))
            ExecuteNextProgramStep();
    }
    else if (m_step == kStepPorts && m_programPort)
    {
        if (opcode == krZyrNet::kOpProgramPort)
            ProgramPortTaken();
        else if (opcode == krZyrNet::kOpProgramSoftpatch)
            ProgramBlockTaken();
    }
}

void krZYRNode::ProgramPortTaken()
{
    if (!m_programPort->IsSoftPatched())
    {
        ExecuteNextProgramStep();
        return;
    }
    m_blockCounter =
        krBasePortProperty::FirstSoftpatchBlock(static_cast<int>(m_nodeGeneration.GetValue()));
    SendProgramBlock();
}

void krZYRNode::ProgramBlockTaken()
{
    const int generation = static_cast<int>(m_nodeGeneration.GetValue());
    if (m_blockCounter < krBasePortProperty::LastSoftpatchBlock(generation))
    {
        ++m_blockCounter;
        SendProgramBlock();
        return;
    }
    if (generation == 3)
    {
        ExecuteNextProgramStep();
        return;
    }
    // Generations 1 and 2 go on with the port after the programmed one in the category; its
    // answer leads to its blocks when it is soft-patched, otherwise to the next queued entry.
    // Past the last port the queue goes on too, so no queued entry is dropped.
    const int position = m_portIndex < 0 ? -1 : m_portIndex + 1;
    krBasePortProperty* next = GetPortByIndex(position);
    if (!next || !SendProgramPort(next, position))
        ExecuteNextProgramStep();
}

void krZYRNode::SendProgramBlock()
{
    std::array<uint8_t, krPortRecord::kSoftpatchLength> packet{};
    packet[krPortRecord::kBlock] = static_cast<uint8_t>(m_blockCounter);
    const int length = FillProgramSoftpatchPacket(m_programPort, m_programPortNr, packet.data());
    if (SendZyrNet(packet.data(), length, kRequestTimeOutMs))
        return;
    // The port went out without its table, so it is not programmed.
    m_unsentPorts.Add(m_programPort->GetName());
    ExecuteNextProgramStep();
}

void krZYRNode::HandleWrongPassword()
{
    // The refused request is not resent while the user types: each refusal would raise one
    // more dialog until the device was declared lost.
    ClearPendingRequest();
    if (m_wrongPasswordOpen)
        return;
    m_wrongPasswordOpen = true;
    ShowDialog(g_NodeServices ? g_NodeServices->OpenWrongPasswordDialog() : nullptr,
               krZYR_DIALOG_WRONG_PASSWORD, krZYR_ANSWER_CANCEL);
}

void krZYRNode::ExecuteNextProgramStep()
{
    // A name that is neither global nor a port of the node sends nothing, and the next entry
    // follows at once.
    for (;;)
    {
        const wxString name = GetNextUpdateProp();
        if (name.empty())
            break;
        if (IsGlobalProperty(name))
        {
            SendGlobal();
            return;
        }
        gxProperty* property = FindDMXPortByName(name);
        if (SendPortProgram(property))
            return;
        if (dynamic_cast<krBasePortProperty*>(property))
            m_unsentPorts.Add(name);
    }
    if (m_unsentPorts.empty())
        ProgramDone();
    else
        ProgramIncomplete();
}

void krZYRNode::ProgramIncomplete()
{
    m_operation = krZYR_OP_IDLE;
    m_step = 0;
    m_modified = 1;
    m_programPort = nullptr;
    for (const wxString& name : m_unsentPorts)
    {
        PrintLine("Port not programmed: " + name + "\n");
        AddVerifyPropFailedItem(name, wxEmptyString);
    }
    m_unsentPorts.clear();
    NotifyPending(gxEVT_OBJECT_STATUS_CHANGED);
}

void krZYRNode::SendGlobal()
{
    std::array<uint8_t, tZyrProgramGlobal::kLength> record{};
    FillGlobalPacket(record.data());
    SendGlobal(record.data(), static_cast<int>(record.size()));
}

void krZYRNode::SendGlobal(uint8_t* record, int length)
{
    m_popUpDeclined = false;
    m_step = kStepGlobal;
    m_portIndex = 0;
    std::fputs("Send ZYR Global\n", stdout);
    SendZyrNet(record, length, kRequestTimeOutMs);
}

void krZYRNode::FillGlobalPacket(uint8_t* record)
{
    tZyrProgramGlobal global;
    global.opcode = krZyrNet::kOpProgramGlobal;
    global.name = LocalBytes(m_name.GetValue(), tZyrProgramGlobal::kNameLength);
    if (m_nodeGeneration.GetValue() == 3)
        global.flags |= tZyrProgramGlobal::kFlagGeneration3;
    if (m_rdmCapable)
        global.flags |= tZyrProgramGlobal::kFlagRdm;
    if (m_lock.HasFlag(gxPROP_HIDDEN))
        global.lock = tZyrProgramGlobal::kLockNone;
    else
        global.lock = m_lock.GetValue() ? tZyrProgramGlobal::kLockOn : tZyrProgramGlobal::kLockOff;
    global.backlight = static_cast<uint8_t>(m_backlight.GetValue());
    global.Pack(record);
}

void krZYRNode::ProgramDMXPort(gxProperty* port)
{
    SendPortProgram(port);
}

bool krZYRNode::SendPortProgram(gxProperty* port)
{
    auto* dmxPort = dynamic_cast<krBasePortProperty*>(port);
    if (!dmxPort)
        return false;
    PrintLine("Send ZYR Program Port: " + port->GetName() + "\n");
    return SendProgramPort(dmxPort, GetPortPosition(dmxPort));
}

bool krZYRNode::SendProgramPort(krBasePortProperty* port, int position)
{
    // Its record would put another universe in place of one the show leaves to the device.
    if (port->WaitsForDeviceUniverse())
        return false;
    std::array<uint8_t, kPendingCapacity> packet{};
    const int length = FillProgramPortPacket(port, position, packet.data());
    if (length <= static_cast<int>(krPortRecord::kPort) ||
        !SendZyrNet(packet.data(), length, kRequestTimeOutMs))
        return false;
    m_programPort = port;
    m_programPortNr = packet[krPortRecord::kPort];
    m_portIndex = position;
    return true;
}

int krZYRNode::GetPortPosition(const gxProperty* port) const
{
    const wxArrayString names = GetPortNames();
    for (size_t position = 0; position < names.size(); ++position)
        if (FindPropertyByName(names[position]) == port)
            return static_cast<int>(position);
    return -1;
}

gxProperty* krZYRNode::FindDMXPortByName(const wxString& name)
{
    return FindPropertyByName(name);
}

int krZYRNode::FillProgramPortPacket(krBasePortProperty* port, int position, uint8_t* buffer)
{
    if (!port)
        return 0;
    const int packetPortNr = port->GetPacketPortNr() != -1 ? port->GetPacketPortNr() : position;
    return packetPortNr < 0 ? 0 : port->FillProgramPortPacket(packetPortNr, buffer);
}

int krZYRNode::FillProgramSoftpatchPacket(krBasePortProperty* port, int packetPortNr,
                                          uint8_t* packet)
{
    packet[krPortRecord::kPort] = static_cast<uint8_t>(packetPortNr);
    const int generation = static_cast<int>(m_nodeGeneration.GetValue());
    if (!port || !port->SetSoftPatchPartInPacket(packet[krPortRecord::kBlock], packet, generation))
        return 0;
    return kSoftpatchPacketLength;
}

void krZYRNode::ProgramDone()
{
    m_operation = krZYR_OP_IDLE;
    m_step = 0;
    m_programPort = nullptr;
    m_modified = 0;
    m_pendingPassword.clear();
    NotifyPending(gxEVT_OBJECT_STATUS_CHANGED);
    if (m_rdmCapable && g_RdmMode != 0)
    {
        m_currentRdmPort = 0;
        const int port = GetNextRdmPort(-1);
        if (port != -1)
            RDMControl(kRdmOn, port);
    }
    ClearUpdatePropList();
}

void krZYRNode::ProgramPassword(const wxString& oldPassword, const wxString& newPassword)
{
    m_operation = krZYR_OP_PASSWORD;
    // The program password is replaced only once the device has taken the new one, so a
    // refused change leaves later runs with the password the device knows.
    m_pendingPassword = FitPassword(newPassword);
    SendAllowPassword(oldPassword);
}

void krZYRNode::HandleProgramPassword(const uint8_t* packet, int length)
{
    const int opcode = packet[krZyrNet::kOpcodeOffset];
    if (m_step == kStepPassword && opcode == krZyrNet::kOpAllowProgramming)
    {
        if (IsPasswordAccepted(packet))
        {
            m_popUpDeclined = false;
            m_step = kStepGlobal;
            m_portIndex = 0;
            SendPasswordPacket(*this, krZyrNet::kOpSetPassword, m_pendingPassword);
            return;
        }
        ShowMessage(_("Message"), _("Wrong Password"));
        PasswordChangeDone();
    }
    else if (m_step == kStepGlobal && opcode == krZyrNet::kOpSetPassword)
    {
        KeepPassword(m_pendingPassword);
        PrintLine("Password programmed for: " + m_name.GetValue() + "\n");
        PasswordChangeDone();
    }
}

void krZYRNode::PasswordChangeDone()
{
    // Not ProgramDone: the node's modified mark and queued changes stay, as a password change
    // programs none of its settings.
    std::fputs("Program Password Done\n", stdout);
    m_operation = krZYR_OP_IDLE;
    m_step = 0;
    m_pendingPassword.clear();
    NotifyPending(gxEVT_OBJECT_STATUS_CHANGED);
}

void krZYRNode::ClearPendingRequest()
{
    m_requests.Clear();
}
