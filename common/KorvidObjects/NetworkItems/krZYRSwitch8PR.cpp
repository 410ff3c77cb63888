/*
 * Reads, verifies and programs the PR switch one request at a time; the handler of each reply
 * sends the next request. Read and Verify fetch the whole-switch record, then each merge output's
 * port record and, if it is soft-patched, its blocks. Program waits for the password answer, sends
 * the record and walks the outputs in the same order. m_switchStep holds the stage,
 * m_mergePosition the output in hand and m_blockCounter the block being programmed, so they must
 * be set before the request goes out. A verify collects differences in the modified flag and
 * reports at the end.
 */
#include "krZYRSwitch8PR.h"

#include "CustomProperties/krPortRecord.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "KorvidObjects/krZyrSwitchRecords.h"
#include "Object/gxWireFields.h"

#include <wx/intl.h>
#include <wx/propgrid/propgriddefs.h>

wxIMPLEMENT_DYNAMIC_CLASS(krZYRSwitch8PR, krZYRNodeV2);

namespace
{
constexpr uint8_t kOpProgramSwitch = 0x40;
constexpr uint8_t kOpReadSwitch = 0x41;
constexpr int kGeneration = 2;

// Steps of the switch's sequences: the password answer, the whole-switch record, the merge
// outputs.
constexpr int kStepPassword = 11;
constexpr int kStepRecord = 0;
constexpr int kStepMerges = 1;

} // namespace

krZYRSwitch8PR::krZYRSwitch8PR()
{
    m_lock.SetFlags(gxPROP_HIDDEN);
    m_backlight.SetFlags(gxPROP_HIDDEN);
    m_itemType.SetValue("ZYR Korvid switch8 PR");
    m_id.SetFlags(gxPROP_HIDDEN | gxPROP_NO_XML | gxPROP_COLUMN);
    m_nodeGeneration.SetValue(kGeneration);
    SetDeviceCode(kDeviceCode);

    // Labels count from 1 while the arrays and record positions count from 0, so index 0 is "Port
    // 1".
    for (int i = 0; i < kPortCount; ++i)
        AddProperty(m_ports[static_cast<size_t>(i)].Init(
            this, wxString::Format(_("Port %d"), i + 1), wxPG_LABEL, gxPROP_TELL_OWNER));

    m_mergeCategory.Init(this, _("Merge"));
    AddProperty(&m_mergeCategory);
    for (int i = 0; i < kMergeCount; ++i)
    {
        krOutputPortProperty& merge = m_merges[static_cast<size_t>(i)];
        AddProperty(merge.Init(this, wxString::Format(_("Merge %d"), i + 1), wxPG_LABEL,
                               kGeneration, gxPROP_TELL_OWNER, true, i));
        merge.SetRdmMode(-1);
    }

    m_ipAddressText.SetFlags(gxPROP_COLUMN | gxPROP_TELL_OWNER);
    FillPortList("Merge");
}

// The generation selects the range of soft-patch blocks. Reading, verifying and programming all
// take it from here, so that they agree on the first and last block.
int krZYRSwitch8PR::GetGeneration() const
{
    return static_cast<int>(m_nodeGeneration.GetValue());
}

void krZYRSwitch8PR::Read()
{
    StartReadOrVerify(krZYR_OP_READ);
}

void krZYRSwitch8PR::Verify()
{
    StartReadOrVerify(krZYR_OP_VERIFY);
}

// Read and Verify send the same request; only the operation differs, and with it the handler that
// takes the replies. Step and position are reset before sending because an earlier run may have
// left them at a later stage.
void krZYRSwitch8PR::StartReadOrVerify(int operation)
{
    BeginOperation(operation);
    m_switchStep = kStepRecord;
    m_mergePosition = 0;
    std::array<uint8_t, krZyrNet::kHeaderLength> request{};
    request[krZyrNet::kOpcodeOffset] = kOpReadSwitch;
    SendZyrNet(request.data(), static_cast<int>(request.size()), kRequestTimeOutMs);
}

// Only the password request goes out here; HandleProgram sends the rest. If just the first output
// is soft-patched, the order is: record, port packet 0, its blocks from first to last, then port
// packets 1, 2 and 3.
void krZYRSwitch8PR::Program(bool /*all*/)
{
    BeginOperation(krZYR_OP_PROGRAM);
    m_switchStep = kStepPassword;
    m_mergePosition = 0;
    SendAllowPassword(wxEmptyString);
}

bool krZYRSwitch8PR::ValidTimeOut()
{
    const int operation = GetOperation();
    const bool readOrVerify = operation == krZYR_OP_READ || operation == krZYR_OP_VERIFY;
    // The step has to be tested as well as the position, because the position is already 0 while
    // the whole-switch record is awaited, and that request may be repeated. From position 1 on, a
    // timeout is valid again.
    return !(readOrVerify && m_switchStep == kStepMerges && m_mergePosition == 0);
}

void krZYRSwitch8PR::ReadSwitch(const tZyrSwitch8PR& record)
{
    m_name.SetValue(record.GetNameText());
    for (int i = 0; i < kPortCount; ++i)
        m_ports[static_cast<size_t>(i)].ReadPrPort(&record, i);
}

bool krZYRSwitch8PR::VerifySwitch(const tZyrSwitch8PR& record)
{
    // A name longer than the field is sent cut, so the cut form is what the switch holds.
    if (record.GetName() != tZyrSwitch8PR::NameAsSent(m_name.GetValue()))
        return false;
    // The comparison stops at the first port that differs, as one difference is enough to mark the
    // whole switch modified.
    for (int i = 0; i < kPortCount; ++i)
        if (!m_ports[static_cast<size_t>(i)].VerifyPrPort(&record, i))
            return false;
    return true;
}

void krZYRSwitch8PR::HandleRead(const uint8_t* packet, int length)
{
    HandleReadOrVerify(packet, length, false);
}

void krZYRSwitch8PR::HandleVerify(const uint8_t* packet, int length)
{
    HandleReadOrVerify(packet, length, true);
}

void krZYRSwitch8PR::HandleReadOrVerify(const uint8_t* packet, int length, bool verify)
{
    if (m_switchStep == kStepRecord)
        TakeRecord(packet, length, verify);
    else if (m_switchStep == kStepMerges)
        TakeMergeReply(packet, length, verify);
}

void krZYRSwitch8PR::TakeRecord(const uint8_t* packet, int length, bool verify)
{
    tZyrSwitch8PR record;
    // A reply too short for the record is dropped; the request is sent again.
    if (!tZyrSwitch8PR::Unpack(packet, static_cast<size_t>(length), record))
        return;
    // A difference does not end the verify: it only sets the modified flag, and the merge outputs
    // are still compared so that theirs are listed too.
    if (!verify)
        ReadSwitch(record);
    else if (!VerifySwitch(record))
        SetModified(true);
    m_switchStep = kStepMerges;
    m_mergePosition = 0;
    SendPortRequest(m_mergePosition);
}

void krZYRSwitch8PR::TakeMergeReply(const uint8_t* packet, int length, bool verify)
{
    const auto size = static_cast<size_t>(length);
    // A record of another output would otherwise be taken as this one's.
    if (size <= krPortRecord::kBlock || packet[krPortRecord::kPort] != m_mergePosition)
        return;
    krOutputPortProperty& output = m_merges.at(static_cast<size_t>(m_mergePosition));
    // Only the opcode tells a soft-patch block from a port record; any other packet that carries
    // the awaited position is treated as a port record.
    if (packet[krZyrNet::kOpcodeOffset] == krZyrNet::kOpReadSoftpatch)
        TakeMergeBlock(output, packet, size, verify);
    else
        TakeMergeSettings(output, packet, size, verify);
}

void krZYRSwitch8PR::TakeMergeBlock(krOutputPortProperty& output, const uint8_t* packet,
                                    size_t length, bool verify)
{
    if (length < krPortRecord::kSoftpatchLength)
        return;
    const int block = packet[krPortRecord::kBlock];
    if (!krBasePortProperty::IsKnownSoftpatchBlock(block))
        return;
    if (!verify)
        output.ReadSoftpatch(packet, length, GetGeneration());
    else if (!output.VerifySoftpatch(packet, length, GetGeneration()))
        MergeDiffers(output);
    // The next block number follows from the one in the reply. m_blockCounter plays no part here,
    // as it belongs to programming.
    if (krBasePortProperty::EndsSoftpatchBlocks(block))
        NextMerge(verify);
    else
        SendSoftpatchRequest(m_mergePosition, block + 1);
}

void krZYRSwitch8PR::TakeMergeSettings(krOutputPortProperty& output, const uint8_t* packet,
                                       size_t length, bool verify)
{
    if (length < krPortRecord::kDisabledLength)
        return;
    if (!verify)
    {
        // A record too short for its kind changes nothing; it is asked for again.
        if (!output.ReadPort(packet, length))
            return;
    }
    else if (!output.VerifyPort(packet, length, false))
        MergeDiffers(output);
    // Asked after ReadPort, so that a read goes by the settings just taken over. A verify goes by
    // the output's own setting, and an output that already differs still has its blocks compared.
    if (output.IsSoftPatched())
        SendSoftpatchRequest(m_mergePosition,
                             krBasePortProperty::FirstSoftpatchBlock(GetGeneration()));
    else
        NextMerge(verify);
}

void krZYRSwitch8PR::NextMerge(bool verify)
{
    ++m_mergePosition;
    // Positions run from 0 to 3. When the increment gives 4, all outputs are through, and a verify
    // reports equal only if nothing along the way left the modified flag set.
    if (m_mergePosition < kMergeCount)
        SendPortRequest(m_mergePosition);
    else if (verify)
        VerifyDone(!IsModified(), false);
    else
        ReadDone();
}

void krZYRSwitch8PR::MergeDiffers(krOutputPortProperty& output)
{
    AddVerifyPropFailedItem(output.GetName(), output.GetVerifyText());
    SetModified(true);
}

void krZYRSwitch8PR::HandleProgram(const uint8_t* packet, int /*length*/)
{
    const uint8_t opcode = packet[krZyrNet::kOpcodeOffset];
    if (m_switchStep == kStepPassword)
    {
        // With the "Wrong Password" dialog open nothing is pending, so any packet arrives
        // here; only the password answer counts.
        if (opcode != krZyrNet::kOpAllowProgramming)
            return;
        // After a refusal the step stays at the password, so a later password answer is still
        // taken here and can start the programming.
        if (!IsPasswordAccepted(packet))
        {
            HandleWrongPassword();
            return;
        }
        m_switchStep = kStepRecord;
        m_mergePosition = 0;
        SendProgramRecord();
        return;
    }
    // Past the password the opcode of the acknowledgement alone picks the next packet; the step is
    // not looked at again. Other opcodes are ignored and leave the sequence waiting.
    switch (opcode)
    {
    case kOpProgramSwitch:
        m_switchStep = kStepMerges;
        SendMergePort();
        break;
    case krZyrNet::kOpProgramPort:
        MergePortTaken();
        break;
    case krZyrNet::kOpProgramSoftpatch:
        MergeBlockTaken();
        break;
    default:
        break;
    }
}

void krZYRSwitch8PR::SendProgramRecord()
{
    tZyrSwitch8PR record;
    record.bytes[krZyrNet::kOpcodeOffset] = kOpProgramSwitch;
    record.PutName(tZyrSwitch8PR::NameAsSent(m_name.GetValue()));
    for (int i = 0; i < kPortCount; ++i)
        m_ports[static_cast<size_t>(i)].FillProgramSwitchPacket(&record, i);
    SendZyrNet(record.data(), static_cast<int>(tZyrSwitch8PR::kLength), kRequestTimeOutMs);
}

void krZYRSwitch8PR::SendMergePort()
{
    std::array<uint8_t, kPendingCapacity> packet{};
    krOutputPortProperty& output = m_merges.at(static_cast<size_t>(m_mergePosition));
    const int length = FillProgramPortPacket(&output, m_mergePosition, packet.data());
    SendZyrNet(packet.data(), length, kRequestTimeOutMs);
}

void krZYRSwitch8PR::SendMergeBlock()
{
    std::array<uint8_t, krPortRecord::kSoftpatchLength> packet{};
    // The block number must be in the packet before it is filled, since the fill call is given the
    // output and its position but not the block.
    packet[krPortRecord::kBlock] = static_cast<uint8_t>(m_blockCounter);
    krOutputPortProperty& output = m_merges.at(static_cast<size_t>(m_mergePosition));
    const int length = FillProgramSoftpatchPacket(&output, m_mergePosition, packet.data());
    SendZyrNet(packet.data(), length, kRequestTimeOutMs);
}

// The switch has taken the port packet. A soft-patched output gets its blocks next, starting from
// the generation's first block; any other output is finished, and the next one follows.
void krZYRSwitch8PR::MergePortTaken()
{
    if (m_merges.at(static_cast<size_t>(m_mergePosition)).IsSoftPatched())
    {
        m_blockCounter = krBasePortProperty::FirstSoftpatchBlock(GetGeneration());
        SendMergeBlock();
    }
    else
        ProgramNextMerge();
}

void krZYRSwitch8PR::MergeBlockTaken()
{
    // The counter names the block just acknowledged, so it is raised before sending, and the
    // output is finished once the last block is acknowledged.
    if (m_blockCounter < krBasePortProperty::LastSoftpatchBlock(GetGeneration()))
    {
        ++m_blockCounter;
        SendMergeBlock();
    }
    else
        ProgramNextMerge();
}

void krZYRSwitch8PR::ProgramNextMerge()
{
    // The run ends only once the last output has its blocks, so that a soft-patched last
    // output is programmed whole before success is reported.
    ++m_mergePosition;
    if (m_mergePosition < kMergeCount)
        SendMergePort();
    else
        ProgramDone();
}

int krZYRSwitch8PR::UsesUniverse(int index, int type)
{
    // The first nonzero answer is returned as it is, so the outputs after it are not asked; 0
    // means that no merge output uses the universe.
    for (krOutputPortProperty& merge : m_merges)
        if (const int use = merge.UsesUniverse(index, type))
            return use;
    return 0;
}
