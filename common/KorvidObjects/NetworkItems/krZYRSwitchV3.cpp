/*
 * Drives a managed switch and the DMX units behind it through request and reply sequences, in
 * which handling one reply sends the next request. Read and Verify fetch the whole-switch record,
 * then walk the unit ports with a cursor (m_readSlot, m_readPort) that SetNextPort advances.
 * Program waits for the allow-programming answer, then lets the inherited step engine send the
 * record and the queued ports. m_step tells the handlers which reply to expect, so it has to
 * change together with the operation. While idle, a timed request for the same record shows when
 * the unit map has changed.
 */
#include "krZYRSwitchV3.h"

#include "krManagedSwitchHead.h"
#include "krManagedSwitchStatus.h"

#include "CustomProperties/krPortRecord.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "Object/gxWireFields.h"

#include <algorithm>
#include <array>
#include <cstdio>

wxIMPLEMENT_DYNAMIC_CLASS(krZYRSwitchV3, krZYRNodeV3);

namespace
{
constexpr int kStepRecord = 0;
constexpr int kStepUnits = 1;
constexpr int kStepPassword = 11;

constexpr uint8_t kOpDeviceInfo = 0x18;
constexpr int kRecordRequestLength = krZyrNet::kHeaderLength;
constexpr int kDeviceInfoLength = 56;
constexpr size_t kDeviceInfoUnit = 18;

// Unit ports are third-generation ports: blocks 11 to 14; a block 2 ends a soft-patch too.
constexpr int kUnitGeneration = 3;
constexpr int kSecondGenerationLastBlock = 2;

constexpr uint8_t kUnusedFill = 0xFF;
// The port blocks the program fills with 0xFF: those past the first 32.
constexpr size_t kFilledBlocks = 32;
} // namespace

krZYRSwitchV3::krZYRSwitchV3()
{
    // The units' ports are third-generation ports: their soft-patch blocks are 11 to 14.
    m_nodeGeneration.SetValue(kUnitGeneration);
    SetMacroMask(0);
    SetRdmCapable(true);
    SetPortStatusFeedback(true);
    EnablePortLEDs(true);
    EnableSerialLEDs(true);
    m_id.SetFlags(gxPROP_COLUMN);
    m_controlCategory.Init(this, "Control");
    AddProperty(&m_controlCategory);
    m_controlVlan.Init(this, "Control VLAN", wxPG_LABEL, gxPROP_READONLY, 1);
    AddProperty(&m_controlVlan);
}

krZYRSwitchV3::~krZYRSwitchV3()
{
    // Done in this body because the members of this class are destroyed as soon as it ends.
    RemoveAllSlaves();
}

void krZYRSwitchV3::AddSwitchPorts(const wxArrayString& labels, const std::vector<int>& options,
                                   const wxArrayString& partnerLabels)
{
    // Labels past the eighteenth are dropped. The count is set before the ports are bound, since
    // GetSwitchPort and the loops over the ports are limited by it.
    m_switchPortCount = std::min(static_cast<int>(labels.size()), kMaxSwitchPorts);
    for (int i = 0; i < m_switchPortCount; ++i)
    {
        krSwitchTGPortProperty& port = m_switchPorts[static_cast<size_t>(i)];
        // A port without an entry in the options list gets 0, so the list may be shorter than the
        // labels.
        const int portOptions =
            i < static_cast<int>(options.size()) ? options[static_cast<size_t>(i)] : 0;
        port.Init(this, labels[static_cast<size_t>(i)], portOptions, gxPROP_TELL_OWNER,
                  partnerLabels);
        AddPropertyToCategory(&port, m_portCategory.GetName());
        port.SetPortIndex(i);
    }
    // Comes last, because the port table is built from ports that must already be initialised and
    // indexed.
    FillPortList(wxEmptyString);
}

// Rear numbers carry on from the front ones. With 10 front ports, 4 rear ports and uplinks the
// labels are Front Port 1 to 10, Rear Port 11 to 14, X1 and X2, at indexes 0 to 15.
void krZYRSwitchV3::AddFrontRearPorts(int frontPorts, int rearPorts, bool uplinks, int options)
{
    wxArrayString labels;
    for (int i = 1; i <= frontPorts; ++i)
        labels.Add(wxString::Format("Front Port %d", i));
    for (int i = frontPorts + 1; i <= frontPorts + rearPorts; ++i)
        labels.Add(wxString::Format("Rear Port %d", i));
    std::vector<int> portOptions(labels.size(), options);
    if (uplinks)
    {
        for (const char* uplink : {"X1", "X2"})
        {
            labels.Add(uplink);
            portOptions.push_back(options | krSwitchTGPortProperty::kAutoOnly);
        }
    }
    AddSwitchPorts(labels, portOptions, labels);
}

krSwitchTGPortProperty* krZYRSwitchV3::GetSwitchPort(int index)
{
    if (index < 0 || index >= m_switchPortCount)
        return nullptr;
    return &m_switchPorts[static_cast<size_t>(index)];
}

int krZYRSwitchV3::GetPortStatus(int index)
{
    // The limit is the size of the array, not the model's port count, so an index past the model's
    // last port still returns its stored state.
    if (index < 0 || index >= kMaxSwitchPorts)
        return LinkDown;
    return m_linkStates[static_cast<size_t>(index)];
}

bool krZYRSwitchV3::IsGlobalProperty(const wxString& name) const
{
    // Matches by prefix, so every entry whose name begins with either category name counts as
    // global.
    return krZYRNodeV3::IsGlobalProperty(name) || name.StartsWith(m_portCategory.GetName()) ||
           name.StartsWith(m_controlCategory.GetName());
}

// Two slots share a byte, the even one in the low half. With 0x84 in byte 2, slot 4 has 4 ports
// and slot 5 has 8.
int krZYRSwitchV3::GetUnitMapEntry(const tZyrProgramSwitchV3& record, int slot)
{
    const uint8_t byte =
        record.bytes[tZyrProgramSwitchV3::kUnitMap + static_cast<size_t>(slot / 2)];
    return slot % 2 == 0 ? byte & 0x0F : byte >> 4;
}

// Replaces one half of the byte and keeps the neighbouring slot's half: putting 8 into slot 5
// turns 0x04 into 0x84. The count is cut to four bits, so 15 is the largest that fits and 16 would
// be stored as 0.
void krZYRSwitchV3::PutUnitMapEntry(tZyrProgramSwitchV3& record, int slot, int count)
{
    uint8_t& byte = record.bytes[tZyrProgramSwitchV3::kUnitMap + static_cast<size_t>(slot / 2)];
    const auto entry = static_cast<uint8_t>(count & 0x0F);
    byte = slot % 2 == 0 ? static_cast<uint8_t>((byte & 0xF0) | entry)
                         : static_cast<uint8_t>((byte & 0x0F) | (entry << 4));
}

wxArrayString krZYRSwitchV3::GetPortStrings()
{
    wxArrayString lines;
    for (int i = 0; i < m_switchPortCount; ++i)
        lines.Add(PortLine(m_switchPorts[static_cast<size_t>(i)]));
    AppendUnitPortStrings(lines);
    return lines;
}

// Reading and verifying.

void krZYRSwitchV3::SendRecordRequest()
{
    // A bare header: everything but the opcode stays zero. No operation is begun here, which lets
    // the idle poll use the same request as a read or verify.
    std::array<uint8_t, kRecordRequestLength> request{};
    request[krZyrNet::kOpcodeOffset] = krZyrSwitch::kOpReadSwitch;
    SendZyrNet(request.data(), kRecordRequestLength, kRequestTimeOutMs);
}

void krZYRSwitchV3::StartRequest(int operation)
{
    BeginOperation(operation);
    // Cursor and failure flag are reset before the request goes out, so nothing from an earlier,
    // interrupted run leaks into this one.
    m_step = kStepRecord;
    m_readPort = 0;
    m_readSlot = 0;
    m_failed = false;
    SendRecordRequest();
}

void krZYRSwitchV3::Read()
{
    StartRequest(krZYR_OP_READ);
}

void krZYRSwitchV3::Verify()
{
    // Going on would replace the running operation and reset m_step, and the outstanding program
    // replies would then reach the wrong handler.
    if (IsProgramming())
        return;
    StartRequest(krZYR_OP_VERIFY);
}

void krZYRSwitchV3::Lost()
{
    // Cleared ahead of the base class call, so a Verify made from there is not turned away by
    // IsProgramming.
    m_programming = false;
    krZYRNodeV3::Lost();
}

bool krZYRSwitchV3::ValidTimeOut()
{
    const int operation = GetOperation();
    const bool readOrVerify = operation == krZYR_OP_READ || operation == krZYR_OP_VERIFY;
    // False just for a read or verify that has reached the unit ports. An unanswered record
    // request, or a timeout while programming, still counts as a real one.
    return !(readOrVerify && m_step == kStepUnits);
}

int krZYRSwitchV3::CursorPortNr() const
{
    // Slot 0, port 0 gives 16, and slot 2, port 3 gives 16 * 3 + 3 = 51. No unit port gets a
    // number below 16.
    return 16 * (m_readSlot + 1) + m_readPort;
}

void krZYRSwitchV3::HandleRead(const uint8_t* packet, int length)
{
    if (m_step == kStepRecord)
    {
        tZyrProgramSwitchV3 record;
        if (!krZyrSwitch::IsReply(packet, krZyrSwitch::kOpReadSwitch) ||
            !tZyrProgramSwitchV3::Unpack(packet, static_cast<size_t>(length), record))
            return;
        // Must come before the test of m_slaveCount below, because ReadSwitch ends in CheckSlaves,
        // which brings the units in line with the record.
        ReadSwitch(record, static_cast<size_t>(length));
        m_step = kStepUnits;
        if (m_slaveCount == 0)
            ReadDone();
        else
            SendPortRequest(CursorPortNr());
    }
    else if (m_step == kStepUnits)
        ReadUnitReply(packet, length);
}

// Takes one reply and either asks for more of the same port or moves to the next. The port to fill
// is looked up by the number in the reply, while follow-up requests use the cursor. A reply that
// cannot be used returns without moving the cursor.
void krZYRSwitchV3::ReadUnitReply(const uint8_t* packet, int length)
{
    const auto size = static_cast<size_t>(length);
    if (size <= krPortRecord::kBlock)
        return;
    krBasePortProperty* port = GetPort(packet[krPortRecord::kPort]);
    const int opcode = packet[krZyrNet::kOpcodeOffset];
    if (opcode == krZyrNet::kOpReadPort)
    {
        if (!port || !port->ReadPort(packet, size))
            return;
        // The cursor stays on this port until its table has arrived; the soft-patch branch below
        // moves it on.
        if (port->IsSoftPatched())
        {
            SendSoftpatchRequest(CursorPortNr(),
                                 krBasePortProperty::FirstSoftpatchBlock(kUnitGeneration));
            return;
        }
    }
    else if (opcode == krZyrNet::kOpReadSoftpatch)
    {
        if (size < krPortRecord::kSoftpatchLength)
            return;
        if (port)
            port->ReadSoftpatch(packet, size, static_cast<int>(m_nodeGeneration.GetValue()));
        const int block = packet[krPortRecord::kBlock];
        // Blocks 11, 12 and 13 each ask for the following one, and 14 falls through to the next
        // port. Block 2 needs its own test because it is smaller than 14 and would otherwise lead
        // to a request for block 3.
        if (block != kSecondGenerationLastBlock &&
            block < krBasePortProperty::LastSoftpatchBlock(kUnitGeneration))
        {
            SendSoftpatchRequest(CursorPortNr(), block + 1);
            return;
        }
    }
    else
        return;
    ReadNextUnitPort();
}

void krZYRSwitchV3::ReadNextUnitPort()
{
    // Only a negative result ends the walk; 0 is valid and means the first port of a new unit.
    if (SetNextPort() < 0)
        ReadDone();
    else
        SendPortRequest(CursorPortNr());
}

void krZYRSwitchV3::HandleVerify(const uint8_t* packet, int length)
{
    if (m_step == kStepRecord)
    {
        tZyrProgramSwitchV3 record;
        if (packet[krZyrNet::kOpcodeOffset] != krZyrSwitch::kOpReadSwitch ||
            !tZyrProgramSwitchV3::Unpack(packet, static_cast<size_t>(length), record))
            return;
        // A difference does not stop the run. It is remembered in m_failed while the unit ports
        // are still compared, so that their differences are queued as well.
        if (!VerifySwitch(record, static_cast<size_t>(length)))
            m_failed = true;
        m_step = kStepUnits;
        if (m_slaveCount == 0)
            VerifyDone(!m_failed, false);
        else
            SendPortRequest(CursorPortNr());
    }
    else if (m_step == kStepUnits)
        VerifyUnitReply(packet, length);
}

void krZYRSwitchV3::VerifyUnitReply(const uint8_t* packet, int length)
{
    const auto size = static_cast<size_t>(length);
    if (size <= krPortRecord::kPort)
        return;
    krBasePortProperty* port = GetPort(packet[krPortRecord::kPort]);
    // A reply for a port that is not in the tree ends the verify here, with the result gathered so
    // far.
    if (!port)
    {
        std::fputs("Verify completed, but not all slaves online..\n", stdout);
        VerifyDone(!m_failed, false);
        return;
    }
    if (size < krPortRecord::kDisabledLength)
        return;
    if (!port->VerifyPort(packet, size, false))
    {
        // Queues this port under its own name, so that it can be programmed separately from the
        // whole-switch record.
        AddVerifyPropFailedItem(port->GetName(), wxEmptyString);
        m_failed = true;
    }
    VerifyNextUnitPort();
}

void krZYRSwitchV3::VerifyNextUnitPort()
{
    if (SetNextPort() < 0)
        VerifyDone(!m_failed, false);
    else
        SendPortRequest(CursorPortNr());
}

void krZYRSwitchV3::ReadDone()
{
    // The base class ends the read first, since the device-info replies are picked up by
    // HandleIdle, not by HandleRead. Units are numbered from 1 here, whereas slots count from 0.
    krZYRNodeV3::ReadDone();
    for (int unit = 1; unit <= m_slaveCount; ++unit)
        SendDeviceInfoRequest(unit);
}

void krZYRSwitchV3::SendDeviceInfoRequest(int unitNumber)
{
    std::array<uint8_t, kDeviceInfoLength> request{};
    request[krZyrNet::kOpcodeOffset] = kOpDeviceInfo;
    request[kDeviceInfoUnit] = static_cast<uint8_t>(unitNumber);
    SendZyrNet(request.data(), kDeviceInfoLength, kRequestTimeOutMs);
}

void krZYRSwitchV3::VerifyDone(bool equal, bool firmwareHint)
{
    krZYRNodeV3::VerifyDone(equal, firmwareHint);
    UpdateSlaveStatus();
}

void krZYRSwitchV3::ReadSwitch(const tZyrProgramSwitchV3& record, size_t length)
{
    const auto& bytes = record.bytes;
    m_name.SetValue(record.GetNameText());
    m_controlVlan.SetValue(GetU16LE(&bytes[tZyrProgramSwitchV3::kControlVlan]));
    m_softwareVersion.SetValue(krZyrLocalText(record.GetVersion()));
    m_lock.SetValue(bytes[tZyrProgramSwitchV3::kLock] == tZyrProgramSwitchV3::kLockOn);
    m_backlight.SetValue(GetU16LE(&bytes[tZyrProgramSwitchV3::kBacklight]));
    m_backlightIntensity.SetValue(
        IntensityFromByte(bytes[tZyrProgramSwitchV3::kBacklightIntensity]));
    m_ledsIntensity.SetValue(IntensityFromByte(bytes[tZyrProgramSwitchV3::kLedsIntensity]));
    // The smaller count wins: a record reporting 18 ports on a 12-port model fills 12, and one
    // reporting 8 leaves the other four untouched.
    const int count = std::min<int>(bytes[tZyrProgramSwitchV3::kPortCount], m_switchPortCount);
    for (int i = 0; i < count; ++i)
        m_switchPorts[static_cast<size_t>(i)].ReadTgPort(&record, i, length);
    CheckSlaves(record);
}

bool krZYRSwitchV3::VerifySwitch(const tZyrProgramSwitchV3& record, size_t length)
{
    const auto& bytes = record.bytes;
    bool equal = krVerifyManagedSwitchHead(*this, m_controlVlan, record);
    const int count = std::min<int>(bytes[tZyrProgramSwitchV3::kPortCount], m_switchPortCount);
    // Runs through all the ports even after a mismatch, so that VerifyTgPort sees each of them.
    for (int i = 0; i < count; ++i)
        if (!m_switchPorts[static_cast<size_t>(i)].VerifyTgPort(&record, i, length))
            equal = false;
    // Queues the whole record for programming.
    if (!equal)
        AddVerifyPropFailedItem(m_name.GetName(), "Global properties");
    // Called before the loop below overwrites m_unitMap, so the previous map is still there while
    // the units are checked.
    CheckSlaves(record);
    for (int slot = 0; slot < kUnitMapEntries; ++slot)
        m_unitMap[static_cast<size_t>(slot)] = GetUnitMapEntry(record, slot);
    return equal;
}

// Programming.

void krZYRSwitchV3::Program(bool all)
{
    m_programming = true;
    if (all)
        AddAllPropertiesToUpdateList();
    BeginOperation(krZYR_OP_PROGRAM);
    m_step = kStepPassword;
    // Drops the port of an earlier run, so HandleProgram cannot continue a soft patch that no
    // longer belongs to this one.
    m_programPort = nullptr;
    // The switch takes no program password.
    SendAllowProgramming(wxString());
}

tZyrProgramSwitchV3 krZYRSwitchV3::BuildRecord()
{
    tZyrProgramSwitchV3 record;
    auto& bytes = record.bytes;
    // The fill has to stay ahead of the field and port writes, or it would wipe any of them that
    // lie in these blocks.
    std::fill(record.Block(kFilledBlocks),
              record.Block(0) +
                  tZyrProgramSwitchV3::kBlockLength * tZyrProgramSwitchV3::kBlockCount,
              kUnusedFill);
    bytes[krZyrNet::kOpcodeOffset] = krZyrSwitch::kOpProgramSwitch;
    record.PutName(tZyrProgramSwitchV3::NameAsSent(m_name.GetValue()));
    bytes[tZyrProgramSwitchV3::kLock] = tZyrProgramSwitchV3::LockByte(m_lock.GetValue());
    bytes[tZyrProgramSwitchV3::kPortCount] = static_cast<uint8_t>(m_switchPortCount);
    PutU16LE(&bytes[tZyrProgramSwitchV3::kBacklight], m_backlight.GetValue());
    bytes[tZyrProgramSwitchV3::kBacklightIntensity] =
        static_cast<uint8_t>(m_backlightIntensity.GetNumber());
    bytes[tZyrProgramSwitchV3::kLedsIntensity] = static_cast<uint8_t>(m_ledsIntensity.GetNumber());
    // Each port writes its own part of the record, so changing one Ethernet port means sending
    // them all.
    for (int i = 0; i < m_switchPortCount; ++i)
        m_switchPorts[static_cast<size_t>(i)].FillProgramSwitchPacket(&record, i);
    // Sends back the map as it was last stored. Going through every slot sets both halves of each
    // map byte.
    for (int slot = 0; slot < kUnitMapEntries; ++slot)
        PutUnitMapEntry(record, slot, m_unitMap[static_cast<size_t>(slot)]);
    return record;
}

void krZYRSwitchV3::SendGlobal()
{
    m_step = kStepRecord;
    tZyrProgramSwitchV3 record = BuildRecord();
    // The record takes the place of the node's global settings packet.
    krZYRNode::SendGlobal(record.data(), static_cast<int>(record.bytes.size()));
}

int krZYRSwitchV3::FillProgramPortPacket(krBasePortProperty* port, int /*position*/,
                                         uint8_t* buffer)
{
    // Remembered because the device's answer is handled later, in HandleProgram, which needs the
    // port to decide whether a soft-patch table follows. A null port is stored too and makes that
    // handler go straight to the next step.
    m_programPort = port;
    m_block = 0;
    const int packetPortNr = GetPacketPortNrForProperty(port);
    if (!port || packetPortNr < 0)
        return 0;
    return port->FillProgramPortPacket(packetPortNr, buffer);
}

// Each acknowledgement releases the next packet. A soft-patched port takes five: the port packet,
// then blocks 11 to 14, with the engine moving on after the answer to 14. Replies with other
// opcodes are ignored and leave the run where it is.
void krZYRSwitchV3::HandleProgram(const uint8_t* packet, int /*length*/)
{
    const int opcode = packet[krZyrNet::kOpcodeOffset];
    if (m_step == kStepPassword)
    {
        if (opcode != krZyrNet::kOpAllowProgramming)
            return;
        // A refusal ends here, before any setting has been sent.
        if (!IsPasswordAccepted(packet))
        {
            HandleWrongPassword();
            return;
        }
        // Leaving the password step first matters, as the replies to the packets sent from here on
        // are matched by opcode further down.
        m_step = kStepRecord;
        m_readSlot = 0;
        ExecuteNextProgramStep();
        return;
    }
    if (opcode == krZyrSwitch::kOpProgramSwitch)
        ExecuteNextProgramStep();
    else if (opcode == krZyrNet::kOpProgramPort)
    {
        if (!m_programPort || !m_programPort->IsSoftPatched())
            ExecuteNextProgramStep();
        else
        {
            // m_block holds the block last sent, so the soft-patch branch compares it with the
            // last block before raising it.
            m_block = krBasePortProperty::FirstSoftpatchBlock(kUnitGeneration);
            SendUnitBlock();
        }
    }
    else if (opcode == krZyrNet::kOpProgramSoftpatch && m_programPort)
    {
        if (m_block >= krBasePortProperty::LastSoftpatchBlock(kUnitGeneration))
            ExecuteNextProgramStep();
        else
        {
            ++m_block;
            SendUnitBlock();
        }
    }
}

void krZYRSwitchV3::SendUnitBlock()
{
    std::array<uint8_t, krPortRecord::kSoftpatchLength> packet{};
    packet[krZyrNet::kOpcodeOffset] = krZyrNet::kOpProgramSoftpatch;
    packet[krPortRecord::kBlock] = static_cast<uint8_t>(m_block);
    const int sent = FillProgramSoftpatchPacket(
        m_programPort, GetPacketPortNrForProperty(m_programPort), packet.data());
    // On success the function stops and waits for the answer. On failure no answer will come to
    // drive the run, so the code below has to advance it itself.
    if (sent > 0 && SendZyrNet(packet.data(), sent, kRequestTimeOutMs))
        return;
    // The port went out without its table, so it is not programmed.
    KeepUnsentPort(m_programPort->GetName());
    ExecuteNextProgramStep();
}

void krZYRSwitchV3::ExecuteNextProgramStep()
{
    // The base class may end the operation inside this call, which is why the operation is tested
    // afterwards.
    krZYRNodeV3::ExecuteNextProgramStep();
    // A run that could not send every queued port ends without ProgramDone.
    if (GetOperation() != krZYR_OP_PROGRAM)
        m_programming = false;
}

void krZYRSwitchV3::ProgramDone()
{
    krZYRNodeV3::ProgramDone();
    m_programming = false;
    m_programPort = nullptr;
}

// Idle.

void krZYRSwitchV3::HandleTimer(int elapsedMs)
{
    krZYRNodeV3::HandleTimer(elapsedMs);
    // Time adds up during other operations too, so the poll can go out on the first idle tick
    // after a long one. The limit must be exceeded: with ticks of 1000 ms, 5000 is not enough and
    // the request goes out at 6000.
    m_pollTimer += elapsedMs;
    if (GetOperation() != krZYR_OP_IDLE || m_pollTimer <= kPollIntervalMs)
        return;
    m_pollTimer = 0;
    SendRecordRequest();
}

void krZYRSwitchV3::HandleIdle(const uint8_t* packet, int length, unsigned int senderIp)
{
    const int opcode = packet[krZyrNet::kOpcodeOffset];
    if (opcode == krZyrSwitch::kOpReadSwitch)
    {
        tZyrProgramSwitchV3 record;
        // A record that does not unpack, or whose unit map matches the stored one, is dropped, so
        // an unchanged poll costs nothing further.
        if (!tZyrProgramSwitchV3::Unpack(packet, static_cast<size_t>(length), record) ||
            !PortMapChanged(record))
            return;
        // A switch not yet read gets the full sequence, which also checks its units through
        // ReadSwitch. Otherwise the units alone are brought up to date and the settings in the
        // record are left alone.
        if (GetStatus() == krITEM_CREATED)
            Read();
        else
            CheckSlaves(record);
    }
    else if (opcode == kOpDeviceInfo)
        UpdateSoftwareVersion(packet, length);
    else
        krZYRNodeV3::HandleIdle(packet, length, senderIp);
}

void krZYRSwitchV3::UpdatePortAndLoopStatus(const tZyrDatagram& reply, bool /*flag*/)
{
    const int status = GetStatus();
    // A switch with a missing unit still delivers link states, so it is treated like an online one
    // here and not verified on every reply.
    if (status != krITEM_ONLINE && status != kStatusSlaveMissing)
    {
        // A read or verify already under way goes on; a switch just found is read by its
        // detection, which follows the reply.
        if (GetOperation() == krZYR_OP_IDLE && status != krITEM_CREATED)
            Verify();
        return;
    }
    krManagedSwitchStatus::TakeLinkStates(this, *this, reply, m_linkStates.data(), kMaxSwitchPorts,
                                          false);
}

std::vector<krVLANSwitchPort> krZYRSwitchV3::GetVLANPorts()
{
    // Limited to the ports the model has bound, so the unused tail of the array is not looked at.
    return krManagedSwitchStatus::VLANPorts(m_switchPorts.data(), m_switchPortCount);
}
