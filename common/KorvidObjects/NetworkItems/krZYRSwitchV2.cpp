/*
 * Drives a switch with Ethernet ports and merge outputs, whose settings travel as one switch
 * record followed by a packet exchange for the outputs. Read and verify ask for the record, apply
 * a firmware version rule, then ask for the outputs one after another, with softpatch blocks where
 * an output uses them. Programming starts with a permission request, then sends the record, the
 * port packets and the softpatch blocks. Replies drive it all: m_step, m_outputIndex and m_block
 * say which answer is expected next, so they must be set before the packet that provokes it goes
 * out. Differences found by a verify gather in m_failed until VerifyDone.
 */
#include "krZYRSwitchV2.h"

#include "krManagedSwitchHead.h"
#include "krManagedSwitchStatus.h"

#include "CustomProperties/krPortRecord.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "Object/gxWireFields.h"

#include <algorithm>
#include <array>

wxIMPLEMENT_DYNAMIC_CLASS(krZYRSwitchV2, krZYRNodeV2);

namespace
{
// Values of m_step. Read and verify go from the record to the outputs; programming passes through
// the password step first.
constexpr int kStepRecord = 0;
constexpr int kStepOutputs = 1;
constexpr int kStepPassword = 11;

// A record request is a bare packet header with nothing but the opcode set.
constexpr int kRecordRequestLength = krZyrNet::kHeaderLength;

// Goes out in the bytes of the program record, from kFilled on, that BuildRecord does not
// overwrite.
constexpr uint8_t kUnusedFill = 0xFF;

// The number of a software version text: "V2.11" and "2.1.1b" are 211; -1 without a digit.
int SwitchVersionNumber(const wxString& version)
{
    // AfterLast returns the whole text when there is no blank. "Switch V2.11" is thus cut to
    // "V2.11", and the Mid below drops the "V" before the number is formed.
    const wxString last = version.AfterLast(' ');
    const size_t firstDigit = last.find_first_of("0123456789");
    if (firstDigit == wxString::npos)
        return -1;
    return krZYRNodeV2::GetVersionNumber(last.Mid(firstDigit));
}
// The port's row label as the grid shows it, then its summary.
wxString PortLine(krBasePortProperty& port)
{
    const wxString alias = port.GetPortAlias();
    const wxString label = alias.empty() ? port.GetLabel() : port.GetLabel() + " (" + alias + ")";
    return label + ": " + port.GetValueString();
}
} // namespace

krZYRSwitchV2::krZYRSwitchV2()
{
    // BuildModel hands this generation to the merge outputs, and the softpatch block ranges are
    // looked up with it, so it has to be set before either happens.
    m_nodeGeneration.SetValue(3);
    SetMacroMask(0);
    SetRdmCapable(false);
}

krZYRSwitchV2::~krZYRSwitchV2() = default;

// Adds the Ethernet ports, the merge outputs and the control VLAN under their categories.
// portOptions holds one options word per Ethernet port, in index order.
void krZYRSwitchV2::BuildModel(const std::array<int, kSwitchPorts>& portOptions,
                               int controlVlanFlags)
{
    for (int i = 0; i < kSwitchPorts; ++i)
    {
        krSwitchTGPortProperty& port = m_switchPorts[static_cast<size_t>(i)];
        port.Init(this, wxString::Format("Port %d", i + 1), portOptions[static_cast<size_t>(i)],
                  gxPROP_TELL_OWNER, kSwitchPorts);
        AddProperty(&port);
        port.SetPortIndex(i);
    }
    m_mergeCategory.Init(this, "Merge");
    AddProperty(&m_mergeCategory);
    const int generation = static_cast<int>(m_nodeGeneration.GetValue());
    for (int i = 0; i < kMergeOutputs; ++i)
    {
        krOutputPortProperty& output = m_mergeOutputs[static_cast<size_t>(i)];
        output.Init(this, wxString::Format("Merge %d", i + 1), wxPG_LABEL, generation,
                    gxPROP_TELL_OWNER, true, i);
        output.SetRdmMode(-1);
        AddProperty(&output);
    }
    m_controlCategory.Init(this, "Control");
    AddProperty(&m_controlCategory);
    m_controlVlan.Init(this, "Control VLAN", wxPG_LABEL, controlVlanFlags, 1);
    AddProperty(&m_controlVlan);
    // Ports count as down until UpdatePortAndLoopStatus takes the first link states from a reply.
    m_linkStates.fill(LinkDown);
    // Comes last because the port list is filled from the "Merge" category, whose outputs are
    // added above.
    FillPortList(wxEmptyString);
}

// Returns null outside 0 to kSwitchPorts - 1; the pointer refers to a member and stays owned by
// the switch.
krSwitchTGPortProperty* krZYRSwitchV2::GetSwitchPort(int index)
{
    if (index < 0 || index >= kSwitchPorts)
        return nullptr;
    return &m_switchPorts[static_cast<size_t>(index)];
}

// An index out of range is reported as a port without link, so callers need no check of their own.
int krZYRSwitchV2::GetPortStatus(int index)
{
    if (index < 0 || index >= kSwitchPorts)
        return LinkDown;
    return m_linkStates[static_cast<size_t>(index)];
}

krOutputPortProperty* krZYRSwitchV2::GetMergeOutput(int index)
{
    if (index < 0 || index >= kMergeOutputs)
        return nullptr;
    return &m_mergeOutputs[static_cast<size_t>(index)];
}

void krZYRSwitchV2::FillPortList(const wxString& /*category*/)
{
    // The requested category is ignored: the outputs are in "Merge", the name BuildModel gives
    // their category.
    krZYRNode::FillPortList("Merge");
}

int krZYRSwitchV2::UsesUniverse(int index, int type)
{
    // The first output that reports a non-zero use decides the answer; later outputs are not
    // asked.
    for (krOutputPortProperty& output : m_mergeOutputs)
        if (const int use = output.UsesUniverse(index, type))
            return use;
    return krUSE_NONE;
}

wxArrayString krZYRSwitchV2::GetPortStrings()
{
    // One line per port, Ethernet ports first and merge outputs after them.
    wxArrayString lines;
    for (krSwitchTGPortProperty& port : m_switchPorts)
        lines.Add(PortLine(port));
    for (krOutputPortProperty& output : m_mergeOutputs)
        lines.Add(PortLine(output));
    return lines;
}

// Reading and verifying.

void krZYRSwitchV2::StartRequest(int operation)
{
    // The progress members go back to the start before the request is sent, because HandleRead and
    // HandleVerify interpret the answer by them. A leftover m_failed would make a clean verify end
    // as unequal.
    BeginOperation(operation);
    m_step = kStepRecord;
    m_outputIndex = 0;
    m_failed = false;
    std::array<uint8_t, kRecordRequestLength> request{};
    request[krZyrNet::kOpcodeOffset] = krZyrSwitch::kOpReadSwitch;
    SendZyrNet(request.data(), kRecordRequestLength, kRequestTimeOutMs);
}

void krZYRSwitchV2::Read()
{
    StartRequest(krZYR_OP_READ);
}

void krZYRSwitchV2::Verify()
{
    StartRequest(krZYR_OP_VERIFY);
}

bool krZYRSwitchV2::ValidTimeOut()
{
    const int operation = GetOperation();
    const bool readOrVerify = operation == krZYR_OP_READ || operation == krZYR_OP_VERIFY;
    // False just while a read or verify has its record but has not finished output 0. That covers
    // a switch to which ApplyVersionRule sent no output request. While the record is awaited, from
    // output 1 on, and in other operations, the result is true.
    return !(readOrVerify && m_step == kStepOutputs && m_outputIndex == 0);
}

void krZYRSwitchV2::HandleRead(const uint8_t* packet, int length)
{
    if (m_step == kStepRecord)
    {
        tZyrProgramSwitchV2 record;
        // A reply of another kind, or one that cannot be unpacked, is dropped and leaves the step
        // unchanged, so the proper record can still arrive.
        if (!krZyrSwitch::IsReply(packet, krZyrSwitch::kOpReadSwitch) ||
            !tZyrProgramSwitchV2::Unpack(packet, static_cast<size_t>(length), record))
            return;
        // Must precede ApplyVersionRule, which decides by the software version stored here.
        ReadSwitch(record, static_cast<size_t>(length));
        m_step = kStepOutputs;
        ApplyVersionRule(false);
    }
    else if (m_step == kStepOutputs)
        ReadOutputReply(packet, length);
}

void krZYRSwitchV2::HandleVerify(const uint8_t* packet, int length)
{
    if (m_step == kStepRecord)
    {
        tZyrProgramSwitchV2 record;
        if (!tZyrProgramSwitchV2::Unpack(packet, static_cast<size_t>(length), record))
            return;
        // A difference is only noted; the outputs are still compared, and VerifyDone gets the
        // combined result at the end.
        if (!VerifySwitch(record, static_cast<size_t>(length)))
            m_failed = true;
        m_step = kStepOutputs;
        ApplyVersionRule(true);
    }
    else if (m_step == kStepOutputs)
        VerifyOutputReply(packet, length);
}

void krZYRSwitchV2::ApplyVersionRule(bool verify)
{
    const int version = SwitchVersionNumber(m_softwareVersion.GetValue());
    // Without a number nothing is asked: the time-out ends the operation.
    if (version < 0)
        return;
    // Firmware below kMergeVersion is not asked for outputs, and their rows are hidden. A verify
    // is closed here with the record's result; a read stays in the output step at index 0, where
    // ValidTimeOut returns false.
    if (version < kMergeVersion)
    {
        for (krOutputPortProperty& output : m_mergeOutputs)
            output.SetFlags(gxPROP_HIDDEN);
        if (verify)
            VerifyDone(!m_failed, false);
        return;
    }
    SendPortRequest(m_outputIndex);
}

bool krZYRSwitchV2::IsCurrentOutputReply(const uint8_t* packet, int length) const
{
    // The length is tested before the port byte is read, and the index before callers use it on
    // m_mergeOutputs. A repeated reply for output 0 is dropped once output 1 is current.
    return length > static_cast<int>(krPortRecord::kPort) && m_outputIndex < kMergeOutputs &&
           packet[krPortRecord::kPort] == m_outputIndex;
}

void krZYRSwitchV2::ReadOutputReply(const uint8_t* packet, int length)
{
    if (!IsCurrentOutputReply(packet, length))
        return;
    krOutputPortProperty& output = m_mergeOutputs[static_cast<size_t>(m_outputIndex)];
    const auto size = static_cast<size_t>(length);
    const int generation = static_cast<int>(m_nodeGeneration.GetValue());
    // A port reply comes first. A softpatched output then needs its blocks from the first to the
    // last of its generation; other outputs are finished at once. Replies that are too short or
    // refused by ReadPort do not move the sequence on.
    if (krZyrSwitch::IsReply(packet, krZyrNet::kOpReadPort))
    {
        if (!output.ReadPort(packet, size))
            return;
        if (output.IsSoftPatched())
            SendSoftpatchRequest(m_outputIndex,
                                 krBasePortProperty::FirstSoftpatchBlock(generation));
        else
            NextOutput(false);
    }
    else if (krZyrSwitch::IsReply(packet, krZyrNet::kOpReadSoftpatch))
    {
        if (size < krPortRecord::kSoftpatchLength)
            return;
        output.ReadSoftpatch(packet, size, generation);
        // The next request follows from the block number in the reply itself; m_block is used for
        // programming only.
        const int block = packet[krPortRecord::kBlock];
        if (block >= krBasePortProperty::LastSoftpatchBlock(generation))
            NextOutput(false);
        else
            SendSoftpatchRequest(m_outputIndex, block + 1);
    }
}

void krZYRSwitchV2::VerifyOutputReply(const uint8_t* packet, int length)
{
    if (!IsCurrentOutputReply(packet, length))
        return;
    krOutputPortProperty& output = m_mergeOutputs[static_cast<size_t>(m_outputIndex)];
    const auto size = static_cast<size_t>(length);
    const int generation = static_cast<int>(m_nodeGeneration.GetValue());
    bool equal = true;
    // Stays -1 when this reply completes the output; otherwise it holds the softpatch block to ask
    // for next.
    int nextBlock = -1;
    if (packet[krZyrNet::kOpcodeOffset] == krZyrNet::kOpReadSoftpatch)
    {
        if (size < krPortRecord::kSoftpatchLength)
            return;
        equal = output.VerifySoftpatch(packet, size, generation);
        const int block = packet[krPortRecord::kBlock];
        if (block < krBasePortProperty::LastSoftpatchBlock(generation) &&
            block != krBasePortProperty::LastSoftpatchBlock(2))
            nextBlock = block + 1;
    }
    else
    {
        if (size < krPortRecord::kDisabledLength)
            return;
        equal = output.VerifyPort(packet, size, true);
        if (output.IsSoftPatched())
            nextBlock = krBasePortProperty::FirstSoftpatchBlock(generation);
    }
    // Runs for each differing reply, so one output can be reported for its port record and again
    // for a softpatch block. The sequence goes on regardless, so that later outputs are compared
    // too.
    if (!equal)
    {
        AddVerifyPropFailedItem(output.GetName(), wxEmptyString);
        m_failed = true;
    }
    if (nextBlock >= 0)
        SendSoftpatchRequest(m_outputIndex, nextBlock);
    else
        NextOutput(true);
}

void krZYRSwitchV2::NextOutput(bool verify)
{
    // Shared by read and verify: asks for the next output, or closes the operation after the last
    // one. Only a verify passes on a result.
    ++m_outputIndex;
    if (m_outputIndex < kMergeOutputs)
        SendPortRequest(m_outputIndex);
    else if (verify)
        VerifyDone(!m_failed, false);
    else
        ReadDone();
}

void krZYRSwitchV2::ReadSwitch(const tZyrProgramSwitchV2& record, size_t length)
{
    const auto& bytes = record.bytes;
    m_name.SetValue(record.GetNameText());
    // The low byte comes first: bytes 64 00 (hex) give VLAN 100, and 00 01 give 256.
    m_controlVlan.SetValue(GetU16LE(&bytes[tZyrProgramSwitchV2::kControlVlan]));
    m_softwareVersion.SetValue(krZyrLocalText(record.GetVersion()));
    // BuildRecord sends the lock even when its row is hidden, so a hidden lock is forced to off
    // instead of keeping a state the user cannot see. A hidden backlight setting keeps its old
    // value.
    if (m_lock.HasFlag(gxPROP_HIDDEN))
        m_lock.SetValue(false);
    else
        m_lock.SetValue(bytes[tZyrProgramSwitchV2::kLock] == tZyrProgramSwitchV2::kLockOn);
    if (!m_backlight.HasFlag(gxPROP_HIDDEN))
        m_backlight.SetValue(GetU16LE(&bytes[tZyrProgramSwitchV2::kBacklight]));
    for (int i = 0; i < kSwitchPorts; ++i)
        m_switchPorts[static_cast<size_t>(i)].ReadTgPort(&record, i, length);
}

bool krZYRSwitchV2::VerifySwitch(const tZyrProgramSwitchV2& record, size_t length)
{
    bool equal = krVerifyManagedSwitchHead(*this, m_controlVlan, record);
    // No early exit, so every port is compared even after a difference; equal can only turn from
    // true to false.
    for (int i = 0; i < kSwitchPorts; ++i)
        if (!m_switchPorts[static_cast<size_t>(i)].VerifyTgPort(&record, i, length))
            equal = false;
    // Queues the whole record for programming.
    if (!equal)
        AddVerifyPropFailedItem(m_backlight.GetName(), "Global properties");
    return equal;
}

// Programming.

void krZYRSwitchV2::Program(bool all)
{
    if (all)
        AddAllPropertiesToUpdateList();
    BeginOperation(krZYR_OP_PROGRAM);
    // Nothing but the answer to the permission request is accepted in this step; HandleProgram
    // sends the record when that answer grants access.
    m_step = kStepPassword;
    m_outputIndex = 0;
    // The switch takes no program password.
    SendAllowProgramming(wxString());
}

tZyrProgramSwitchV2 krZYRSwitchV2::BuildRecord()
{
    tZyrProgramSwitchV2 record;
    auto& bytes = record.bytes;
    // The fill has to come first, since the fields written below replace parts of it.
    std::fill(bytes.begin() + tZyrProgramSwitchV2::kFilled, bytes.end(), kUnusedFill);
    bytes[krZyrNet::kOpcodeOffset] = krZyrSwitch::kOpProgramSwitch;
    record.PutName(tZyrProgramSwitchV2::NameAsSent(m_name.GetValue()));
    bytes[tZyrProgramSwitchV2::kLock] = tZyrProgramSwitchV2::LockByte(m_lock.GetValue());
    bytes[tZyrProgramSwitchV2::kPortCount] = kSwitchPorts;
    PutU16LE(&bytes[tZyrProgramSwitchV2::kBacklight], m_backlight.GetValue());
    for (int i = 0; i < kSwitchPorts; ++i)
        m_switchPorts[static_cast<size_t>(i)].FillProgramSwitchPacket(&record, i);
    return record;
}

void krZYRSwitchV2::SendRecord()
{
    // Set before sending, as HandleProgram takes the switch's record answer only in this step.
    // Output programming then starts at index 0.
    m_step = kStepRecord;
    m_outputIndex = 0;
    tZyrProgramSwitchV2 record = BuildRecord();
    // The record takes the place of the node's global settings packet.
    SendGlobal(record.data(), static_cast<int>(record.bytes.size()));
}

void krZYRSwitchV2::HandleProgram(const uint8_t* packet, int length)
{
    // Each answer must match both the opcode and the step, otherwise it is ignored. Within the
    // output step, m_block 0 means a port packet is awaiting its answer and any other value a
    // softpatch block, which relies on the first softpatch block not being 0.
    const int opcode = packet[krZyrNet::kOpcodeOffset];
    if (m_step == kStepPassword)
    {
        if (opcode != krZyrNet::kOpAllowProgramming)
            return;
        if (IsPasswordAccepted(packet))
            SendRecord();
        else
            HandleWrongPassword();
        return;
    }
    if (opcode == krZyrSwitch::kOpProgramSwitch && m_step == kStepRecord)
    {
        m_step = kStepOutputs;
        SendOutputProgram();
    }
    else if (opcode == krZyrNet::kOpProgramPort && m_step == kStepOutputs && m_block == 0)
    {
        if (m_mergeOutputs[static_cast<size_t>(m_outputIndex)].IsSoftPatched())
        {
            m_block = krBasePortProperty::FirstSoftpatchBlock(
                static_cast<int>(m_nodeGeneration.GetValue()));
            SendOutputBlock();
        }
        else
            NextProgramOutput();
    }
    else if (opcode == krZyrNet::kOpProgramSoftpatch && m_step == kStepOutputs && m_block != 0)
    {
        // The block just confirmed is m_block. The output is finished once that is the last block
        // of the generation.
        if (m_block <
            krBasePortProperty::LastSoftpatchBlock(static_cast<int>(m_nodeGeneration.GetValue())))
        {
            ++m_block;
            SendOutputBlock();
        }
        else
            NextProgramOutput();
    }
}

void krZYRSwitchV2::SendOutputProgram()
{
    m_block = 0;
    // Continues at the current output and returns after one packet; its answer brings control
    // back. Outputs with nothing to send, or whose sending fails, are passed over: if output 0
    // yields 0 bytes and output 1 yields a packet, m_outputIndex is 1 on return. With no output
    // left, programming is done.
    for (; m_outputIndex < kMergeOutputs; ++m_outputIndex)
    {
        std::array<uint8_t, kPendingCapacity> packet{};
        krOutputPortProperty& output = m_mergeOutputs[static_cast<size_t>(m_outputIndex)];
        const int sent = FillProgramPortPacket(&output, m_outputIndex, packet.data());
        if (sent > 0 && SendZyrNet(packet.data(), sent, kRequestTimeOutMs))
            return;
    }
    ProgramDone();
}

void krZYRSwitchV2::SendOutputBlock()
{
    std::array<uint8_t, krPortRecord::kSoftpatchLength> packet{};
    packet[krZyrNet::kOpcodeOffset] = krZyrNet::kOpProgramSoftpatch;
    packet[krPortRecord::kBlock] = static_cast<uint8_t>(m_block);
    krOutputPortProperty& output = m_mergeOutputs[static_cast<size_t>(m_outputIndex)];
    const int sent = FillProgramSoftpatchPacket(&output, m_outputIndex, packet.data());
    // When a block cannot be built or sent, no answer will come to continue the run, so the
    // remaining blocks of this output are given up and the next output follows.
    if (sent <= 0 || !SendZyrNet(packet.data(), sent, kRequestTimeOutMs))
        NextProgramOutput();
}

void krZYRSwitchV2::NextProgramOutput()
{
    ++m_outputIndex;
    // Also sets m_block back to 0, so the next answer expected is that of a port packet.
    SendOutputProgram();
}

void krZYRSwitchV2::UpdatePortAndLoopStatus(const tZyrDatagram& reply, bool /*flag*/)
{
    // Link states are taken from replies of an online switch only; until then m_linkStates keeps
    // its previous values.
    if (GetStatus() != krITEM_ONLINE)
    {
        // A read or verify already under way goes on; a switch just found is read by its
        // detection, which follows the reply.
        if (GetOperation() == krZYR_OP_IDLE && GetStatus() != krITEM_CREATED)
            Verify();
        return;
    }
    krManagedSwitchStatus::TakeLinkStates(this, *this, reply, m_linkStates.data(), kSwitchPorts,
                                          true);
}

std::vector<krVLANSwitchPort> krZYRSwitchV2::GetVLANPorts()
{
    // Covers the Ethernet ports alone; the merge outputs are not part of the VLAN list.
    return krManagedSwitchStatus::VLANPorts(m_switchPorts.data(), kSwitchPorts);
}
