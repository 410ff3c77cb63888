// The RDM device's replies: the response types, the GET replies that describe the device and
// its model, and the model entry they fill.
#include "krRdmDevice.h"

#include "CustomProperties/krBasePortProperty.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Object/gxWireFields.h"
#include "krGlobals.h"
#include "krRdmLibDeviceLibary.h"
#include "krRdmPids.h"
#include "krZYRNode.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <cstdio>

namespace
{
using namespace krRdmPid;

// A reply's command class is the request's class plus one: E1.20 uses 0x20 for GET and 0x30 for
// SET.
constexpr uint8_t kGetCommandResponse = 0x21;
constexpr uint8_t kSetCommandResponse = 0x31;
// Response types arrive in the byte that a request uses for its port ID, hence the field
// portIdOrResponseType.
constexpr uint8_t kAck = 0x00;
constexpr uint8_t kAckTimer = 0x01;
constexpr uint8_t kNackReason = 0x02;
constexpr uint8_t kAckOverflow = 0x03;
// ACK_TIMER estimates are tenths of a second; the wait adds this margin, and an estimate from
// this one on waits kLongAckTimerMs instead.
constexpr int kAckTimerMarginMs = 2000;
// One tenth below this bound the formula still applies: 1180 * 100 + 2000 gives 120000 ms, so a
// computed wait stays within two minutes.
constexpr int kLongAckTimerEstimate = 1181;
constexpr int kLongAckTimerMs = 10000;
// HandleDeviceInfo reads up to data[18], so it needs 19 bytes.
constexpr int kDeviceInfoLength = 19;
constexpr int kParameterDescriptionFixed = 20;
// E1.20 allows at most 512 sub-devices.
constexpr int kMaxSubDevices = 512;
constexpr int kNackDataOutOfRange = 6;

// The reason code is the index into the table, so the order of the texts follows E1.20's
// numbering. Each text ends the log line itself; a code outside the table, such as the -1
// HandleNack uses for a missing code, gives just the line end.
const char* NackText(int reason)
{
    static const char* const texts[] = {"Unknown PID\n",
                                        "Format Error\n",
                                        "Hardware Fault\n",
                                        "Proxy Reject\n",
                                        "Write Protect\n",
                                        "Unsupported Command Class\n",
                                        "Data Out Of Range\n",
                                        "Buffer Full\n",
                                        "Packet Size Unsupported\n",
                                        "Sub-Device Out Of Range\n"};
    return reason >= 0 && reason < static_cast<int>(std::size(texts)) ? texts[reason] : "\n";
}

// The GET replies of sensors, lamp, status and settings.
bool IsReportPid(int pid)
{
    // HandleSettingsReply gets only the PIDs in this list. A new case there needs its PID here
    // too, or the reply goes to HandleManSpecificReply, which drops it unless the model lists it.
    static const int pids[] = {0x0030, 0x0031, 0x0200, 0x0201, 0x0343, 0x0344, 0x0400, 0x0401,
                               0x0402, 0x0403, 0x0404, 0x0405, 0x0500, 0x0501, 0x0600, 0x0601,
                               0x0602, 0x0603, 0x0641, 0x0642, 0x1000, 0x1040, 0x1044};
    return std::find(std::begin(pids), std::end(pids), pid) != std::end(pids);
}

// Replies accepted without storing anything.
bool IsIgnoredPid(int pid)
{
    // Unlike an unlisted PID, one from this list still passes through EndReply, so its message
    // count can trigger the fetching of queued messages.
    static const int pids[] = {0x0010, 0x0011, 0x0015, 0x0020, 0x0033, 0x0070, 0x0090, 0x00A0,
                               0x00B0, 0x00C1, 0x00C2, 0x1010, 0x1020, 0x1021, 0x1031};
    return std::find(std::begin(pids), std::end(pids), pid) != std::end(pids);
}

// "DIMMER_CURVE_MODE" reads "Dimmer curve mode".
wxString NiceDescription(const wxString& text)
{
    wxString nice = text.Lower();
    if (!nice.empty())
        nice[0] = wxToupper(nice[0]);
    nice.Replace("_", " ");
    return nice;
}
} // namespace

// The text ends at the first zero byte or, as RDM texts need no terminator, at the given length:
// 'A', 'B', 0, 'C' with length 4 gives "AB". Callers pass what is left after their fixed fields,
// which may be nothing.
wxString krRdmDevice::GetStringFromPacket(const uint8_t* start, int length)
{
    if (!start || length <= 0)
        return wxEmptyString;
    const auto* end = std::find(start, start + length, 0);
    return DecodeUtf8(reinterpret_cast<const char*>(start), static_cast<size_t>(end - start));
}

// The whole text is tried first. FromUTF8 returns an empty string for invalid input, so an empty
// result from a non-empty input means that the bytes have to be taken one character at a time.
wxString krRdmDevice::DecodeUtf8(const char* data, size_t length)
{
    wxString text = wxString::FromUTF8(data, length);
    if (!text.empty() || length == 0)
        return text;
    // Not valid as a whole: character by character, each byte that begins none as U+FFFD.
    for (size_t at = 0; at < length;)
    {
        const auto lead = static_cast<unsigned char>(data[at]);
        // The lead byte tells the length of the character: 0xC3 starts two bytes, 0xE2 three.
        // Width 0 marks a byte that cannot start one, such as the continuation byte 0xA9.
        const size_t width = lead < 0x80             ? 1
                             : (lead & 0xE0) == 0xC0 ? 2
                             : (lead & 0xF0) == 0xE0 ? 3
                             : (lead & 0xF8) == 0xF0 ? 4
                                                     : 0;
        // The bound keeps a character cut off by the end of the data from being read past it. For
        // 41 E9 42, "A" is taken, E9 asks for three bytes where two are left and becomes U+FFFD,
        // and "B" is taken again.
        const wxString one =
            width > 0 && at + width <= length ? wxString::FromUTF8(data + at, width) : wxString();
        if (one.empty())
        {
            text += wxUniChar(0xFFFD);
            // Moving on by one byte, not by the announced width, keeps a valid character that
            // follows a broken lead byte.
            ++at;
        }
        else
        {
            text += one;
            at += width;
        }
    }
    return text;
}

// The usable length is the smallest of what the reply declares, what its message length leaves
// after the header, and what the buffer limit allows. A message length below the header's counts
// as no data. Handlers check their fields against this value, not against parameterDataLength.
int krRdmDevice::DataLength(const tRdmBasePacket& reply)
{
    const int carried = std::max(0, reply.messageLength - kMessageHeaderLength);
    return std::min({static_cast<int>(reply.parameterDataLength), carried, kMaxParameterData});
}

// Devices of the same model share one entry, and its loader is the device whose replies fill it.
// Handlers that write model data ask this first, except those for parameter and lock state
// descriptions, which accept any device with an entry.
bool krRdmDevice::IsModelLoader() const
{
    return m_libDevice && m_libDevice->GetLoader() == this;
}

// Any reply, even a refusal, restarts the response timer and returns the request engine to idle.
// That comes before the dispatch, because handlers such as HandleCurve send further requests.
void krRdmDevice::HandleRDMPacket(const tRdmBasePacket& reply)
{
    m_responseTimer = kResponseTimeMs;
    {
        // The lock must end with this block: HandleIdentifyReply, reached through the dispatch
        // below, takes the same non-recursive mutex and would otherwise deadlock.
        const std::lock_guard<std::mutex> lock(m_engineMutex);
        m_requestState = kIdle;
        m_refusedWhileBlackListed = false;
    }
    switch (reply.commandClass)
    {
    case kGetCommandResponse:
        HandleGetResponseCommand(reply);
        break;
    case kSetCommandResponse:
        HandleSetResponseCommand(reply);
        break;
    case kGetCommand:
        std::fputs("Received Get Command, This should not happen..!\n", stdout);
        break;
    default:
        break;
    }
}

// Only the outcome of a SET is handled here; no value is read back from the reply, and the
// information phase stays as it is.
void krRdmDevice::HandleSetResponseCommand(const tRdmBasePacket& reply)
{
    const int pid = GetU16BE(reply.pid);
    switch (reply.portIdOrResponseType)
    {
    case kAck:
        // The value was taken into the property when the user set it; a new lock state
        // changes what the device lets us read.
        if (pid == kLockState)
        {
            RefreshProperties();
            Select(false, true, 0);
        }
        break;
    case kAckTimer:
        HandleAckTimer(reply);
        break;
    case kNackReason:
    {
        const int reason = DataLength(reply) >= 2 ? GetU16BE(reply.parameterData) : 0;
        const wxString line = wxString::Format("Received NACK Code %04X: ", reason);
        // A lock state refused as out of range means that the PIN sent with it was not accepted,
        // so this case gets its own text and a line in the log.
        if (reason == kNackDataOutOfRange && pid == kLockState)
        {
            std::fputs("Wrong PIN Code\n", stdout);
            std::printf("%sWrong PIN Code\n", static_cast<const char*>(line.utf8_str()));
            krLogLine(line + "Wrong PIN Code", this, false);
        }
        else
            std::printf("%s%s", static_cast<const char*>(line.utf8_str()), NackText(reason));
        break;
    }
    case kAckOverflow:
        std::fputs("Overflow\n", stdout);
        break;
    default:
        break;
    }
    // Messages waiting at the device are asked for at the next tick.
    if (reply.portIdOrResponseType != kAckTimer && reply.messageCount != 0)
        m_queuedMessageDelay = 0;
}

// ACK_TIMER and NACK carry a wait or a reason instead of the requested value, so they return
// before HandleGetAck could read their data as one.
void krRdmDevice::HandleGetResponseCommand(const tRdmBasePacket& reply)
{
    switch (reply.portIdOrResponseType)
    {
    case kAckTimer:
        HandleAckTimer(reply);
        return;
    case kNackReason:
        HandleNack(reply);
        return;
    case kAckOverflow:
        // An overflow is logged and then goes on to HandleGetAck with the data this message holds.
        std::fputs("Overflow\n", stdout);
        break;
    default:
        break;
    }
    HandleGetAck(reply);
}

// Common end of the accepted GET replies. Paths in HandleGetAck that return early skip it, so they
// neither mark the object as changed nor bring the fetching of queued messages forward.
void krRdmDevice::EndReply(const tRdmBasePacket& reply)
{
    m_objectChanged = true;
    if (reply.messageCount != 0)
        m_queuedMessageDelay = 0;
}

// The device needs more time and its answer will come as a queued message, so this sets when to
// ask for it. An estimate of 15 tenths gives 15 * 100 + 2000 = 3500 ms; a reply without an
// estimate waits for the margin alone.
void krRdmDevice::HandleAckTimer(const tRdmBasePacket& reply)
{
    ++m_queuedMessageCounter;
    const int estimate = DataLength(reply) >= 2 ? GetU16BE(reply.parameterData) : 0;
    const int delay = estimate >= kLongAckTimerEstimate ? kLongAckTimerMs
                                                        : estimate * 100 + kAckTimerMarginMs;
    // The shorter of two waits wins: with 3500 ms pending, a new 5000 ms changes nothing. Zero
    // holds no wait to compare with, so it is replaced.
    if (m_queuedMessageDelay == 0 || m_queuedMessageDelay > delay)
        m_queuedMessageDelay = delay;
    std::printf("Ack Timer: %dms\n", delay);
}

void krRdmDevice::HandleNack(const tRdmBasePacket& reply)
{
    // A refusal moves a running phase on by one, as no value will come for it. Phase 0 is left
    // alone, so a NACK cannot start the sequence.
    if (m_informationPhase != 0)
        ++m_informationPhase;
    // -1 stands for a NACK without a reason: the code prints as 0000, but the text stays blank
    // instead of claiming "Unknown PID", which is the real reason 0.
    const int reason = DataLength(reply) >= 2 ? GetU16BE(reply.parameterData) : -1;
    std::printf("Received NACK Code %04X: %s", reason < 0 ? 0 : reason, NackText(reason));
    if (reason == kNackDataOutOfRange && GetU16BE(reply.pid) == kLockState)
        wxMessageBox(_("Wrong PIN Code"), _("Message"), wxOK | wxCENTRE, nullptr);
}

// Routes a value by its PID: first the PIDs that describe the device and its model, then the
// report list, then the ignored list, and what remains as manufacturer-specific. Each handler
// checks its own length, except HandleDeviceInfo, whose length is checked here.
void krRdmDevice::HandleGetAck(const tRdmBasePacket& reply)
{
    const int pid = GetU16BE(reply.pid);
    const uint8_t* data = reply.parameterData;
    const int length = DataLength(reply);
    switch (pid)
    {
    case kDeviceInfo:
        // A short DEVICE_INFO tells nothing: only the reply's arrival counts.
        if (length < kDeviceInfoLength)
            return;
        HandleDeviceInfo(data);
        break;
    case kSupportedParameters:
        HandleSupportedParameters(data, length);
        break;
    case kParameterDescription:
        HandleParameterDescription(data, length);
        break;
    case kDeviceModelDescription:
    case kManufacturerLabel:
    case kSoftwareVersionLabel:
        HandleModelText(pid, GetStringFromPacket(data, length));
        break;
    case kDeviceLabel:
        m_label.SetValue(GetStringFromPacket(data, length));
        // The label was read, so from now on the user may change it.
        SetReadOnly(m_label, false);
        break;
    case kDmxPersonality:
        HandlePersonality(data, length);
        break;
    case kDmxPersonalityDescription:
        HandlePersonalityDescription(data, length);
        break;
    case kDmxStartAddress:
        if (length >= 2)
            ShowAddress(GetU16BE(data));
        break;
    case kSlotInfo:
    case kSlotDescription:
    case kDefaultSlotValue:
        HandleSlotReply(pid, data, length);
        break;
    case kDmxBlockAddress:
        HandleBlockAddress(data, length);
        break;
    default:
        if (IsReportPid(pid))
        {
            // False comes back just for a status reply without one full entry, which is then
            // treated as if it held nothing new.
            if (!HandleSettingsReply(pid, reply))
                return;
        }
        else if (!IsIgnoredPid(pid))
        {
            HandleManSpecificReply(pid, reply);
            return;
        }
        break;
    }
    EndReply(reply);
}

// Turns the value into text, passes the reply on and stores the text for a pending request. It
// sends its own notice, and HandleGetAck returns afterwards without EndReply.
void krRdmDevice::HandleManSpecificReply(int pid, const tRdmBasePacket& reply)
{
    // A manufacturer-specific reply the model does not list is dropped.
    if (!m_libDevice || !m_libDevice->GetSpecificPid(pid))
        return;
    const wxString value = UpdateManSpecificPIDValue(pid, reply);
    krSendRdmResponse(*this, m_life, &reply);
    // The text goes to the first entry that asked for this PID. If none did, the list stays as it
    // is.
    for (auto& [requested, text] : m_requestedPIDValues)
        if (requested == pid)
        {
            text = value;
            std::printf("Added value for PID %04X: %s\n", pid,
                        static_cast<const char*>(value.utf8_str()));
            break;
        }
}

// An address other than zero makes the property editable again, but zero never locks it.
// HandleDeviceInfo relies on this when it locks the address of a device without slots and then
// calls here with 0.
void krRdmDevice::ShowAddress(int address)
{
    m_address.SetValue(static_cast<unsigned int>(address));
    if ((m_address.GetFlags() & gxPROP_READONLY) && address != 0)
        SetReadOnly(m_address, false);
}

// Needs 19 bytes, which the caller has checked. The fields are stored first, because
// CreateSubDevices and JoinLibDevice work from the members and not from the data.
void krRdmDevice::HandleDeviceInfo(const uint8_t* data)
{
    m_infoProtocolVersion = GetU16BE(data);
    m_infoModelId = GetU16BE(data + 2);
    m_deviceModelId.SetValue(wxString::Format("%04X", m_infoModelId));
    m_infoProductCategory = GetU16BE(data + 4);
    // The high byte is the coarse category: 0x0801 gives 0x08 and hides the fixture ID, 0x0101
    // gives 0x01 and leaves it as it is.
    if ((m_infoProductCategory >> 8) >= 0x08)
        SetHidden(m_fixtureId, true);
    // The category's name is the description tables' to give; the number stands meanwhile.
    m_productCategory.SetValue(wxString::Format("0x%04X", m_infoProductCategory));
    m_infoSoftwareVersionId = GetU32BE(data + 6);
    m_infoFootprint = GetU16BE(data + 10);
    m_infoPersonality = data[12];
    m_infoPersonalityCount = data[13];
    m_infoStartAddress = GetU16BE(data + 14);
    m_footprint.SetValue(static_cast<unsigned int>(m_infoFootprint));
    if (m_infoFootprint == 0)
    {
        // E1.20 has a device without slots report 0xFFFF as its start address. Without this reset,
        // ShowAddress would display 65535 and undo the read-only flag set below.
        m_infoStartAddress = 0;
        m_address.SetValue(0);
        SetReadOnly(m_address, true);
    }
    ShowAddress(m_infoStartAddress);
    // The field has 16 bits and could ask for up to 65535 objects, so it is capped before anything
    // is created from it.
    m_infoSubDeviceCount = std::min(static_cast<int>(GetU16BE(data + 16)), kMaxSubDevices);
    // A sub-device's own DEVICE_INFO can carry a count too; without the second test it would
    // create sub-devices of its own.
    if (m_infoSubDeviceCount != 0 && !IsSubDevice())
        CreateSubDevices();
    m_infoSensorCount = data[18];
    // DEVICE_INFO can arrive again, so the sensors are rebuilt rather than appended. The
    // provisional names count from 1, while the sensor numbers in replies count from 0.
    m_sensors.RemoveAllSensors();
    for (int number = 1; number <= m_infoSensorCount; ++number)
        m_sensors.AddSensor(wxString::Format("Sensor %d", number), 0);
    // Must come last: the model entry is looked up by the model, version and personality stored
    // above.
    JoinLibDevice();
}

// Safe to repeat for each DEVICE_INFO: numbers that exist are skipped and just the missing ones
// are created, counting from 1 because 0 is the root device.
void krRdmDevice::CreateSubDevices()
{
    m_subdeviceCount.SetValue(static_cast<unsigned int>(m_infoSubDeviceCount));
    SetHidden(m_subdeviceCount, false);
    bool created = false;
    for (int number = 1; number <= m_infoSubDeviceCount; ++number)
    {
        std::printf("Subdevice Count: %d\n", static_cast<int>(m_subDevices.size()));
        // Compared by number and not by list position, since a sub-device the pool refused leaves
        // a gap in the list.
        if (std::any_of(m_subDevices.begin(), m_subDevices.end(),
                        [number](const krRdmDevice* sub) { return sub->m_subDevice == number; }))
            continue;
        std::fputs("Not Found, add new Subdevice\n", stdout);
        auto* sub = new krRdmDevice();
        // A sub-device answers under the UID of its root device; only the sub-device number tells
        // them apart.
        sub->SetUID(m_uid);
        sub->m_subDevice = number;
        sub->m_parent = this;
        sub->m_parentUidText = m_uidText;
        sub->m_uidProperty.SetValue(m_uidText + wxString::Format(" - %d", number));
        sub->m_artNet = m_artNet;
        sub->SetNode(m_node, m_nodeText.GetValue());
        sub->SetPort(m_port, m_packetPortNr, m_portText.GetValue());
        if (auto* node = dynamic_cast<krZYRNode*>(m_node); node && !m_artNet)
            node->Subscribe(sub);
        sub->m_isSubDevice.SetValue(true);
        sub->SetHidden(sub->m_isSubDevice, false);
        // Without a pool to own it the sub-device cannot live.
        if (!g_Pool || !g_Pool->PushBack(sub, false, false))
        {
            delete sub;
            continue;
        }
        // The list refers to sub-devices that the pool owns, so only those it accepted are
        // entered.
        m_subDevices.push_back(sub);
        created = true;
    }
    // One notice for the whole batch instead of one for each sub-device. g_Pool is not null here,
    // because created is set only after a successful PushBack.
    if (created)
        g_Pool->Notify(gxEVT_POOL_CHANGED, nullptr, gxPOOL_BULK_CHANGE_ENDS);
}

// Ties the device to the entry for its manufacturer, model, software version and personality, and
// decides whether it has to fill that entry or can use what another device loads.
void krRdmDevice::JoinLibDevice()
{
    if (!g_RdmLibDeviceLibrary)
        return;
    // The first two bytes of a UID are the manufacturer ID.
    krRdmLibDevice* entry = g_RdmLibDeviceLibrary->GetRdmLibDevice(
        this, GetU16BE(m_uid), static_cast<uint16_t>(m_infoModelId),
        static_cast<uint32_t>(m_infoSoftwareVersionId), static_cast<uint8_t>(m_infoPersonality));
    // Another personality or software version: the old entry goes on without the device.
    if (m_libDevice && m_libDevice != entry)
        LeaveLibDevice();
    m_libDevice = entry;
    // The second condition covers a loader whose DEVICE_INFO comes again before its parameter list
    // did: it starts over. Once the parameters are known, a repeated DEVICE_INFO takes the other
    // branch and what was loaded is kept.
    if (!entry->GetLoader() || (entry->GetLoader() == this && !entry->GetParametersKnown()))
    {
        entry->SetLoader(this);
        m_loader = true;
        entry->Prepare(m_infoFootprint, static_cast<uint16_t>(m_infoProductCategory),
                       m_infoPersonalityCount, m_infoPersonality, m_infoSensorCount);
        // A loader goes on from phase 3, and HandleSupportedParameters later sets 5. A device that
        // need not load starts at 6.
        m_informationPhase = 3;
    }
    else
    {
        m_loader = entry->GetLoader() == this;
        m_informationPhase = 6;
    }
    if (entry->GetParametersKnown())
        m_modelChanged = true;
}

// The data is a plain list of two-byte PIDs; a single byte left at the end is ignored, so 5 bytes
// give two PIDs. Only the loader stores the list, but the phase moves on for any device.
void krRdmDevice::HandleSupportedParameters(const uint8_t* data, int length)
{
    if (IsModelLoader())
    {
        std::vector<int> pids;
        for (int at = 0; at + 2 <= length; at += 2)
            pids.push_back(GetU16BE(data + at));
        m_libDevice->SetSupportedPids(pids);
        // The old records go first, so a repeated reply does not list a PID twice.
        m_libDevice->DeleteAllSpecificPids();
        const uint16_t manufacturer = m_libDevice->GetManufacturerId();
        const auto addRecord = [this, manufacturer](int pid) {
            auto record = std::make_unique<tRdmManufacturerSpecificPid>();
            record->pid = static_cast<uint16_t>(pid);
            record->definition =
                g_RdmLibDeviceLibrary->GetManufacturerSpecificPIDForManufacturer(manufacturer, pid);
            m_libDevice->AddSpecificPid(std::move(record));
        };
        for (const int pid : pids)
            if (pid >= kFirstManufacturerSpecific)
                addRecord(pid);
        // This PID gets a record whether or not the device lists it; without one,
        // HandleParameterDescription would drop its description.
        addRecord(kAlwaysDescribed);
        // Set only when the list and the records are complete, because JoinLibDevice takes it as
        // the sign that the entry need not be prepared again.
        m_libDevice->SetParametersKnown(true);
        m_libDevice->NotifyRdmDevices();
    }
    m_informationPhase = 5;
}

// The data starts with the PID being described, which is not the PID of the reply. It completes a
// record created by HandleSupportedParameters and is dropped when there is none, so the order of
// the two matters.
void krRdmDevice::HandleParameterDescription(const uint8_t* data, int length)
{
    if (!m_libDevice || length < kParameterDescriptionFixed)
        return;
    tRdmManufacturerSpecificPid* record = m_libDevice->GetSpecificPid(GetU16BE(data));
    if (!record)
        return;
    record->pdlSize = data[2];
    record->dataType = data[3];
    record->commandClass = data[4];
    record->type = data[5];
    record->unit = data[6];
    record->prefix = data[7];
    record->minimum = GetU32BE(data + 8);
    record->maximum = GetU32BE(data + 12);
    record->defaultValue = GetU32BE(data + 16);
    record->description = NiceDescription(GetStringFromPacket(data + kParameterDescriptionFixed,
                                                              length - kParameterDescriptionFixed));
}

// The property shows the text for any device, while the shared entry takes it from its loader
// alone, which then notifies the devices of the model.
void krRdmDevice::HandleModelText(int pid, const wxString& text)
{
    gxStringProperty& property = pid == kDeviceModelDescription ? m_type
                                 : pid == kManufacturerLabel    ? m_manufacturer
                                                                : m_version;
    if (!IsModelLoader())
    {
        property.SetValue(text);
        return;
    }
    if (pid == kDeviceModelDescription)
        m_libDevice->SetDeviceModelDescription(text);
    else if (pid == kManufacturerLabel)
        m_libDevice->SetManufacturerLabel(text);
    else
        m_libDevice->SetSoftwareVersionLabel(text);
    m_libDevice->MarkLoaded(pid);
    property.SetValue(text);
    m_libDevice->NotifyRdmDevices();
}

// Current personality and count are kept for each device, but the shared entry follows its loader
// only. The entry is not looked up again here, although it was chosen by personality;
// JoinLibDevice does that.
void krRdmDevice::HandlePersonality(const uint8_t* data, int length)
{
    if (length < 2)
        return;
    m_infoPersonality = data[0];
    m_infoPersonalityCount = data[1];
    if (!IsModelLoader())
        return;
    m_libDevice->SetPersonality(data[0], data[1]);
    m_libDevice->MarkLoaded(kDmxPersonality);
    m_libDevice->NotifyRdmDevices();
}

// The data holds the personality number, its slot count in two bytes and the text: 02 00 10 "Mode"
// names personality 2 with 16 slots.
void krRdmDevice::HandlePersonalityDescription(const uint8_t* data, int length)
{
    if (!IsModelLoader())
        return;
    // Marked before the checks, so a short or wrong reply also counts as received.
    m_libDevice->MarkLoaded(kDmxPersonalityDescription);
    if (length < 3)
        return;
    const wxString text = GetStringFromPacket(data + 3, length - 3);
    std::printf("PersDescr: %s\n", static_cast<const char*>(text.utf8_str()));
    const int number = data[0];
    // Personalities are numbered from 1.
    if (number == 0)
    {
        std::fputs("Error: PersonalityNr == 0?\n", stdout);
        return;
    }
    if (!m_libDevice->SetPersonalityDescription(number, GetU16BE(data + 1), text))
    {
        std::fputs("Error: m_PersonalityNames Out of range..?\n", stdout);
        return;
    }
    m_libDevice->NotifyRdmDevices();
}

// Slot info comes in records of five bytes (offset, type, label ID), default values in records of
// three (offset, value), and a description as one offset followed by its text.
void krRdmDevice::HandleSlotReply(int pid, const uint8_t* data, int length)
{
    if (!IsModelLoader())
        return;
    m_libDevice->MarkLoaded(pid);
    if (pid == kSlotInfo)
    {
        // Only full records are read: 12 bytes give two, and the last two bytes are ignored. A
        // record for a slot the entry lacks is skipped.
        for (int at = 0; at + 5 <= length; at += 5)
            if (krRdmSlot* slot = m_libDevice->GetSlot(GetU16BE(data + at)))
            {
                slot->type = data[at + 2];
                slot->labelId = static_cast<uint16_t>(GetU16BE(data + at + 3));
            }
    }
    else if (pid == kDefaultSlotValue)
    {
        for (int at = 0; at + 3 <= length; at += 3)
            if (krRdmSlot* slot = m_libDevice->GetSlot(GetU16BE(data + at)))
                slot->defaultValue = data[at + 2];
    }
    else
    {
        krRdmSlot* slot = length >= 2 ? m_libDevice->GetSlot(GetU16BE(data)) : nullptr;
        if (!slot)
            return;
        slot->description = GetStringFromPacket(data + 2, length - 2);
    }
    krQueueRdmResponse(*this, m_life, nullptr);
}

// The address stays hidden until it is first reported as other than zero; the footprint is shown
// with any full reply.
void krRdmDevice::HandleBlockAddress(const uint8_t* data, int length)
{
    if (length < 4)
        return;
    m_blockFootprint.SetValue(static_cast<unsigned int>(GetU16BE(data)));
    m_blockAddress.SetValue(static_cast<unsigned int>(GetU16BE(data + 2)));
    if ((m_blockAddress.GetFlags() & gxPROP_HIDDEN) && m_blockAddress.GetValue() != 0)
        SetHidden(m_blockAddress, false);
    SetHidden(m_blockFootprint, false);
}

// Changes one flag bit and writes the others back unchanged, so read-only and hidden can be set
// independently.
void krRdmDevice::SetReadOnly(gxProperty& property, bool readOnly)
{
    const int flags = property.GetFlags();
    property.SetFlags(readOnly ? flags | gxPROP_READONLY : flags & ~gxPROP_READONLY);
}

void krRdmDevice::SetHidden(gxProperty& property, bool hidden)
{
    const int flags = property.GetFlags();
    property.SetFlags(hidden ? flags | gxPROP_HIDDEN : flags & ~gxPROP_HIDDEN);
}
