/*
 * Queues RDM requests for one device, shows its state as properties and keeps its links to a node,
 * a port and related devices. Property edits, identify and the connection test append GET and SET
 * messages to m_messages, where pauses can stand between them. HandleTimer drives the timed steps
 * and ends in HandOver, which offers the device itself, not a message, to its transport. The
 * transport's worker then fetches the front message with GetRDMPacket. The request state runs from
 * idle over handed over to waiting and back to idle; it shares m_engineMutex with the queue and
 * the test counters.
 */
#include "krRdmDevice.h"

#include "CustomProperties/krBasePortProperty.h"
#include "Object/gxEvents.h"
#include "Object/gxWireFields.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "krGlobals.h"
#include "krNetworkItem.h"
#include "krZYRNode.h"
#include "vuRorozer4AriveZavavu.h"

#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

wxIMPLEMENT_DYNAMIC_CLASS(krRdmDevice, gxObjectWithPropertiesDV);

namespace
{
// E1.20 and E1.37-1 parameter IDs.
constexpr int kQueuedMessage = 0x0020;
constexpr int kDeviceLabel = 0x0082;
constexpr int kDmxPersonality = 0x00E0;
constexpr int kDmxStartAddress = 0x00F0;
constexpr int kDmxBlockAddress = 0x0140;
constexpr int kCurve = 0x0343;
constexpr int kLampState = 0x0403;
constexpr int kLampOnMode = 0x0404;
constexpr int kDisplayInvert = 0x0500;
constexpr int kDisplayLevel = 0x0501;
constexpr int kPanInvert = 0x0600;
constexpr int kTiltInvert = 0x0601;
constexpr int kPanTiltSwap = 0x0602;
constexpr int kIdentifyDevice = 0x1000;
constexpr int kResetDevice = 0x1001;
constexpr int kIdentifyMode = 0x1040;
constexpr int kPowerOnSelfTest = 0x1044;

constexpr uint8_t kSubStartCode = 0x01;
// STATUS_ERROR: the status type asked for with QUEUED_MESSAGE.
constexpr uint8_t kStatusError = 0x04;
constexpr int kSecondMs = 1000;
constexpr int kIdentifyRepeatMs = 2000;
constexpr int kIdentifyFlashMs = 500;
constexpr int kPersonalityDelayMs = 5000;

// One log shared by all devices. It is a plain pointer that is not deleted here, so the log has to
// be uninstalled before it is destroyed.
krRdmNoteLog* s_noteLog = nullptr;

// The number paired with a label becomes the property's value. For the choices that
// SendOneByteSetting handles it is also the byte sent to the device, so renumbering an entry
// changes the request.
wxPGChoices Choices(std::initializer_list<std::pair<const char*, int>> entries)
{
    wxPGChoices choices;
    for (const auto& [label, value] : entries)
        choices.Add(wxGetTranslation(label), value);
    return choices;
}
} // namespace

// Cuts the UTF-8 form to at most max bytes without splitting a character. For "aé" (61 C3 A9) and
// max 2, the byte after the cut is A9, a continuation byte, so the length drops to 1; C3 then
// stops the loop and "a" remains. A text that fits skips the loop, as no byte follows the cut.
std::string krRdmDevice::CutToBytes(const wxString& text, size_t max)
{
    const wxScopedCharBuffer encoded = text.utf8_str();
    size_t length = std::min(encoded.length(), max);
    // A continuation byte (10xxxxxx) after the cut means the cut splits a character.
    while (length > 0 && length < encoded.length() &&
           (static_cast<unsigned char>(encoded.data()[length]) & 0xC0) == 0x80)
        --length;
    return std::string(encoded.data(), length);
}

// Returns the log installed before, so that the caller can put it back; null turns the logging of
// notes off.
krRdmNoteLog* krSetRdmNoteLog(krRdmNoteLog* log)
{
    return std::exchange(s_noteLog, log);
}

krRdmNoteLog* krGetRdmNoteLog()
{
    return s_noteLog;
}

krRdmDevice::krRdmDevice() : gxObjectWithPropertiesDV(g_PropertyGrid)
{
    SetObjectName("RDM Device");
    BuildProperties();
}

// Unlinking comes first, so that the node, the port and the related devices are told while this
// object is still whole.
krRdmDevice::~krRdmDevice()
{
    Unlink();
    ClearPendingPackets();
}

// Initialises the property members and then adds them to the object in one list at the end. A new
// property needs both steps: one that is missing from the list is set up but not added.
void krRdmDevice::BuildProperties()
{
    m_generic.Init(this, _("Generic"));
    m_uidProperty.Init(this, _("UID"), wxPG_LABEL, 0x41, wxEmptyString);
    m_manufacturer.Init(this, _("Manufacturer"), wxPG_LABEL, 0x41, "N/A");
    m_type.Init(this, _("Type"), wxPG_LABEL, 0x41, "N/A");
    m_deviceModelId.Init(this, _("Device Model ID"), wxPG_LABEL, 0x1, "N/A");
    m_label.Init(this, _("Label"), wxPG_LABEL, 0x241, "N/A");
    m_note.Init(this, _("Note"), wxPG_LABEL, 0x200, wxEmptyString);
    m_version.Init(this, _("Version"), wxPG_LABEL, 0x41, "N/A");
    m_productCategory.Init(this, _("Product Category"), wxPG_LABEL, 0x41, "N/A");
    m_description.Init(this, _("Description"), wxPG_LABEL, 0x1, "RDM Device");
    m_subdeviceCount.Init(this, _("Subdevice Count"), wxPG_LABEL, 0x3, 0);
    m_isSubDevice.Init(this, _("Is Sub Device"), wxPG_LABEL, 0x3, false);
    m_ipAddress.Init(this, _("Ip Address"), wxPG_LABEL, 0x3, wxEmptyString);
    m_statusProperty.Init(this, _("Status"),
                          Choices({{"Offline", kOffline},
                                   {"Online", kOnline},
                                   {"Lost", kLost},
                                   {"Error", kError},
                                   {"Bad Communication", kBadCommunication}}),
                          wxPG_LABEL, 0x51, 0);
    m_statusProperty.SetMinAndMax(kOffline, kBadCommunication);

    m_info.Init(this, _("Info"));
    m_nodeText.Init(this, _("Node"), wxPG_LABEL, 0x41, wxEmptyString);
    m_portText.Init(this, _("Port"), wxPG_LABEL, 0x42, wxEmptyString);
    m_address.Init(this, _("Address"), wxPG_LABEL, 0x241, 1);
    // The range starts at 0, although DMX addresses start at 1, because 0 stands for no address:
    // PropertyChanged does not send it and the property list shows it as "N/A".
    m_address.SetMinAndMax(0, 512);
    m_blockAddress.Init(this, _("DMX Block Address"), wxPG_LABEL, 0x202, 0);
    m_blockFootprint.Init(this, _("DMX Block Address Footprint"), wxPG_LABEL, 0x203, 0);
    m_mode.Init(this, _("Mode"), Choices({{"N/A", 0}}), wxPG_LABEL, 0x241, 0);
    m_footprint.Init(this, _("Footprint"), wxPG_LABEL, 0x1, 1);
    m_sensors.Init(this, _("Sensors"), 0x41);
    m_selfTest.Init(this, _("Power On Self Test"), wxPG_LABEL, 0x202, false);
    m_lastStatusMessage.Init(this, _("Last Status Message"), wxPG_LABEL, 0x41, wxEmptyString);
    m_fixtureId.Init(this, _("Fixture ID"), wxPG_LABEL, 0x240, 0);
    m_identifyMode.Init(this, _("Identify Mode"),
                        Choices({{"Quiet Identify", 0}, {"Loud Identify", 255}}), wxPG_LABEL, 0x202,
                        0);

    m_configuration.Init(this, _("Configuration"));
    m_configuration.SetFlags(0x2);
    m_panInvert.Init(this, _("Pan Invert"), wxPG_LABEL, 0x203, false);
    m_tiltInvert.Init(this, _("Tilt Invert"), wxPG_LABEL, 0x203, false);
    m_panTiltSwap.Init(this, _("Pan/Tilt Swap"), wxPG_LABEL, 0x203, false);
    m_dimmerCurve.Init(this, _("Dimmer Curve"), Choices({{"N/A", 0}}), wxPG_LABEL, 0x202, 0);

    m_display.Init(this, _("Display"));
    m_display.SetFlags(0x2);
    m_displayInvert.Init(this, _("Display Invert"),
                         Choices({{"Normal", 0}, {"Inverted", 1}, {"Auto", 2}}), wxPG_LABEL, 0x203,
                         0);
    m_displayLevel.Init(this, _("Display Level"), Choices({{"Min", 0}, {"Max", 255}}), wxPG_LABEL,
                        0x203, 0);
    m_displayLevel.SetMinAndMax(0, 255);

    m_lamp.Init(this, _("Lamp"));
    m_lamp.SetFlags(0x2);
    m_lampState.Init(this, _("Lamp State"),
                     Choices({{"Lamp Off", 0},
                              {"Lamp On", 1},
                              {"Lamp Strike", 2},
                              {"Lamp Standby", 3},
                              {"Lamp Not Present", 4},
                              {"Lamp Error", 127}}),
                     wxPG_LABEL, 0x203, 0);
    m_lampOnMode.Init(this, _("Lamp On Mode"),
                      Choices({{"Off", 0}, {"DMX", 1}, {"On", 2}, {"After Calibration", 3}}),
                      wxPG_LABEL, 0x203, 0);

    for (gxProperty* property : std::initializer_list<gxProperty*>{&m_generic,
                                                                   &m_uidProperty,
                                                                   &m_manufacturer,
                                                                   &m_type,
                                                                   &m_deviceModelId,
                                                                   &m_label,
                                                                   &m_note,
                                                                   &m_version,
                                                                   &m_productCategory,
                                                                   &m_description,
                                                                   &m_subdeviceCount,
                                                                   &m_isSubDevice,
                                                                   &m_ipAddress,
                                                                   &m_statusProperty,
                                                                   &m_info,
                                                                   &m_nodeText,
                                                                   &m_portText,
                                                                   &m_address,
                                                                   &m_blockAddress,
                                                                   &m_blockFootprint,
                                                                   &m_mode,
                                                                   &m_footprint,
                                                                   &m_sensors,
                                                                   &m_selfTest,
                                                                   &m_lastStatusMessage,
                                                                   &m_fixtureId,
                                                                   &m_identifyMode,
                                                                   &m_configuration,
                                                                   &m_panInvert,
                                                                   &m_tiltInvert,
                                                                   &m_panTiltSwap,
                                                                   &m_dimmerCurve,
                                                                   &m_display,
                                                                   &m_displayInvert,
                                                                   &m_displayLevel,
                                                                   &m_lamp,
                                                                   &m_lampState,
                                                                   &m_lampOnMode})
        AddProperty(property);
}

// Identity and link.

void krRdmDevice::SetUID(const uint8_t* uid)
{
    // Copies as many bytes as m_uid holds, so uid must point to at least that many. The bytes 12
    // 34 56 78 9A BC give the number 0x123456789ABC and the text "1234-56789ABC".
    std::memcpy(m_uid, uid, sizeof(m_uid));
    m_uidNumber = GetU48BE(m_uid);
    m_uidText = wxString::Format("%02X%02X-%02X%02X%02X%02X", m_uid[0], m_uid[1], m_uid[2],
                                 m_uid[3], m_uid[4], m_uid[5]);
    m_uidProperty.SetValue(m_uidText);
}

void krRdmDevice::SetNode(krNetworkItem* node, const wxString& nodeText)
{
    m_node = node;
    m_nodeText.SetValue(nodeText);
}

void krRdmDevice::SetPort(krBasePortProperty* port, int packetPortNr, const wxString& portText)
{
    m_port = port;
    m_packetPortNr = packetPortNr;
    m_portText.SetValue(portText);
}

// Drops the two pointers without telling the node or the port, and leaves their texts in the
// properties. Unlink calls it once both have been told.
void krRdmDevice::ForgetNode()
{
    m_node = nullptr;
    m_port = nullptr;
}

void krRdmDevice::Unlink()
{
    RemoveMatchInfo(false);
    // The node is told in the way that fits its kind. Without a node the first test fails and the
    // cast of a null pointer gives null, so neither call is made.
    if (m_artNet && m_node)
        m_node->RemoveRDMDevice(this);
    else if (auto* node = dynamic_cast<krZYRNode*>(m_node))
        node->UnSubscribe(this);
    if (m_port)
        m_port->RemoveRDMDevice(this);
    ForgetNode();
    LeaveLibDevice();
    if (m_parent)
    {
        // The parent keeps plain pointers to its sub-devices, so this one has to be taken out of
        // the list before it goes away.
        std::vector<krRdmDevice*>& siblings = m_parent->m_subDevices;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // The list is emptied before the loop runs. The sub-devices themselves are not deleted; they
    // lose their pointer to this parent.
    for (krRdmDevice* subDevice : std::exchange(m_subDevices, {}))
        subDevice->m_parent = nullptr;
}

void krRdmDevice::RemoveMatchInfo(bool /*force*/)
{
    // Nothing links a fixture to the device yet, so there is no match to drop.
}

// Requests.

tRdmBasePacket krRdmDevice::BuildRequest(uint8_t commandClass, int pid, const unsigned char* data,
                                         int length) const
{
    // Fields that are not set below stay zero. Numbers of two bytes are written high byte first,
    // as RDM demands: the parameter ID 0x00F0 becomes 00 F0. The length must already be checked,
    // since both length fields are narrowed to one byte.
    tRdmBasePacket entry = {};
    entry.subStartCode = kSubStartCode;
    entry.messageLength = static_cast<uint8_t>(kMessageHeaderLength + length);
    std::memcpy(entry.destinationUid, m_uid, sizeof(m_uid));
    PutU16BE(entry.subDevice, static_cast<unsigned int>(m_subDevice));
    entry.commandClass = commandClass;
    PutU16BE(entry.pid, static_cast<unsigned int>(pid));
    entry.parameterDataLength = static_cast<uint8_t>(length);
    if (length > 0)
        std::memcpy(entry.parameterData, data, static_cast<size_t>(length));
    return entry;
}

bool krRdmDevice::AppendRequest(uint8_t commandClass, int pid, const unsigned char* data,
                                int length)
{
    // Data that is too long is refused as a whole rather than cut. A null pointer is accepted only
    // together with length 0.
    if (length < 0 || length > kMaxParameterData || (length > 0 && !data))
        return false;
    const tRdmBasePacket entry = BuildRequest(commandClass, pid, data, length);
    // The entry is complete before the lock is taken, so the worker is held up only for the
    // append.
    const std::lock_guard<std::mutex> lock(m_engineMutex);
    m_messages.push_back(entry);
    return true;
}

// True means that the request is queued, not that it was sent or answered. When CanSend refuses,
// nothing is queued.
bool krRdmDevice::SendGetCommand(int pid, const unsigned char* data, int length)
{
    if (!CanSend())
        return false;
    return AppendRequest(kGetCommand, pid, data, length);
}

bool krRdmDevice::SendSetCommand(int pid, const unsigned char* data, int length)
{
    if (!CanSend())
        return false;
    std::fputs("krRdmDevice::SendSetCommand\n", stdout);
    return AppendRequest(kSetCommand, pid, data, length);
}

// A pause travels in the queue as an entry of its own, with its milliseconds in the pid field. It
// holds back what is queued after it, while earlier messages go out first. HandOver counts it down
// and removes it.
void krRdmDevice::DelayNextMessage(unsigned short ms)
{
    tRdmBasePacket entry = {};
    entry.commandClass = kDelayEntry;
    PutU16BE(entry.pid, ms);
    const std::lock_guard<std::mutex> lock(m_engineMutex);
    m_messages.push_back(entry);
}

// Drops the waiting messages and pauses. A message the worker has already taken lives in
// m_currentMessage and is not affected, and neither is the request state.
void krRdmDevice::ClearPendingPackets()
{
    const std::lock_guard<std::mutex> lock(m_engineMutex);
    m_messages.clear();
}

// Returns a copy made under the lock, so the caller can walk through it while the worker takes
// messages from the queue.
krRdmPacketList krRdmDevice::GetPendingPackets() const
{
    const std::lock_guard<std::mutex> lock(m_engineMutex);
    return m_messages;
}

// The result is a snapshot that the worker may outdate at once. Code that must test and change the
// state in one step, such as HandOver, reads the member under its own lock instead.
int krRdmDevice::GetRequestState() const
{
    const std::lock_guard<std::mutex> lock(m_engineMutex);
    return m_requestState;
}

const tRdmBasePacket* krRdmDevice::GetRDMPacket()
{
    const std::lock_guard<std::mutex> lock(m_engineMutex);
    // A device queued twice may be asked while a pause is at the front; pauses never leave.
    if (m_messages.empty() || m_messages.front().commandClass == kDelayEntry)
        return nullptr;
    // From here the device waits for a reply, and HandleTimer ends the wait when the timer has run
    // out.
    m_requestState = kWaiting;
    m_waitTimer = kReplyWaitMs;
    // The message is copied before it leaves the queue, because the returned pointer has to stay
    // valid after pop_front. It points to the one current message, which the next successful call
    // overwrites.
    m_currentMessage = m_messages.front();
    m_messages.pop_front();
    // A test request counts as sent when it is taken from the queue, not when it is queued. The
    // time allowed for the reply therefore starts anew here, and clearing m_testQueued lets
    // UpdateRDMTest queue the next one.
    if (m_testRunning && m_currentMessage.commandClass == kGetCommand &&
        GetU16BE(m_currentMessage.pid) == kIdentifyDevice)
    {
        m_testWaited = 0;
        ++m_testSent;
        m_testSinceLast = 0;
        m_testQueued = false;
    }
    return &m_currentMessage;
}

// The flag tells the present state, while the counter goes up with each call. OneSecondStep
// compares the counter, so it also notices a blacklisting that was forgotten again before its next
// run.
void krRdmDevice::BlackListed()
{
    m_blackListed = true;
    ++m_blackListings;
}

void krRdmDevice::BlackListForgotten()
{
    m_blackListed = false;
}

// ms is the time after which StepIdentify sends the command to turn identify off; with 0 no such
// command follows.
void krRdmDevice::Identify(bool on, int ms)
{
    m_identifyOff = ms;
    const unsigned char state = on ? 1 : 0;
    SendSetCommand(kIdentifyDevice, &state, 1);
}

void krRdmDevice::Reset(unsigned char type)
{
    SendSetCommand(kResetDevice, &type, 1);
}

// The device's tick.

void krRdmDevice::HandleTimer(int elapsedMs)
{
    // The order of the steps matters. An expired wait is ended before the steps that need an idle
    // device, and HandOver comes last, so that a request queued during this tick can be offered in
    // the same tick.
    m_secondAccumulator += elapsedMs;
    if (m_responseTimer > 0)
        m_responseTimer -= elapsedMs;
    StepIdentify(elapsedMs);
    if (m_secondAccumulator >= kSecondMs)
        OneSecondStep();
    {
        const std::lock_guard<std::mutex> lock(m_engineMutex);
        if (m_requestState == kWaiting)
        {
            // The state changes on the tick after the timer has run out: a wait of 250 ms at ticks
            // of 100 goes to 150, 50 and -50, and the fourth tick makes the device idle. The
            // unanswered message is not repeated here, as it has already left the queue.
            if (m_waitTimer > 0)
                m_waitTimer -= elapsedMs;
            else
                m_requestState = kIdle;
        }
    }
    StepQueuedMessages(elapsedMs);
    // The block above has to end first: GetRequestState locks the same mutex, and a std::mutex
    // must not be locked twice by one thread.
    if (GetRequestState() == kIdle)
        UpdateRDMInfo();
    if (IsConnectionTestRunning())
        UpdateRDMTest(elapsedMs);
    HandOver(elapsedMs);
}

void krRdmDevice::StepIdentify(int elapsedMs)
{
    // A value of -1 means that identify is not repeated; otherwise the member counts the time
    // since the last flash.
    if (m_identifyRepeat != -1)
    {
        m_identifyRepeat += elapsedMs;
        // At ticks of 100 ms the sum passes 2000 on the 21st tick and identify goes on. The same
        // call already takes 100 off the 500 ms below, so the command to turn it off follows four
        // ticks later.
        if (m_identifyRepeat > kIdentifyRepeatMs)
        {
            m_identifyRepeat = 0;
            m_identifyOff = kIdentifyFlashMs;
            const unsigned char on = 1;
            SendSetCommand(kIdentifyDevice, &on, 1);
        }
    }
    if (m_identifyOff == 0)
        return;
    m_identifyOff -= elapsedMs;
    if (m_identifyOff <= 0)
    {
        const unsigned char off = 0;
        SendSetCommand(kIdentifyDevice, &off, 1);
        // The countdown may have ended below zero. Without this reset the test above would let it
        // through and the off command would be queued on every tick.
        m_identifyOff = 0;
    }
}

void krRdmDevice::OneSecondStep()
{
    // The status can change more than once below. Comparing with the old value at the end sends at
    // most one status event, and none when the status ends where it began.
    const int oldStatus = m_status;
    // Every blacklisting shows once, also one after the device was lost and listed again.
    if (const int blackListings = m_blackListings; blackListings != m_blackListingsShown)
    {
        // The local copy is stored, not the member read again, so a blacklisting that arrives in
        // between is still found a second later.
        m_blackListingsShown = blackListings;
        SetStatus(kBadCommunication);
        m_objectChanged = true;
    }
    // A running response timer counts as being in contact. It also brings an offline or lost
    // device back to Online or Error.
    if (m_responseTimer > 0)
    {
        // Bad Communication stays until the device is lost; Error lasts while the last
        // status message is a warning or an error.
        if (m_status != kBadCommunication)
            SetStatus(IsInErrorByStatusMessage() ? kError : kOnline);
    }
    else if (m_status == kOnline || m_status == kError || m_status == kBadCommunication)
    {
        // An offline device without contact stays offline and does not become lost. A device that
        // is already lost does not come here again, so the loss is not logged each second.
        SetStatus(kLost);
        krLogLine("Lost RDM Device " + m_uidText, this, true);
    }
    if (m_status != oldStatus)
        Notify(gxEVT_OBJECT_STATUS_CHANGED);
    if (m_modelChanged)
        LibDeviceHasChanged();
    if (m_objectChanged)
    {
        // Cleared before the event goes out, so a change that is flagged during the notification
        // is kept for the next run.
        m_objectChanged = false;
        Notify(gxEVT_OBJECT_CHANGED);
    }
    // The surplus is dropped, not carried over: at ticks of 300 ms this step runs every 1200 ms.
    m_secondAccumulator = 0;
}

void krRdmDevice::SetStatus(int status)
{
    m_status = status;
    m_statusProperty.SetValue(status);
}

// Works off m_queuedMessageCounter, the number of QUEUED_MESSAGE requests still to make, at most
// one per tick. The delay has to run out first, and then the device has to be idle; until both
// hold, the counter is left as it is.
void krRdmDevice::StepQueuedMessages(int elapsedMs)
{
    if (m_queuedMessageCounter == 0)
        return;
    if (m_queuedMessageDelay > 0)
    {
        m_queuedMessageDelay -= elapsedMs;
        if (m_queuedMessageDelay > 0)
            return;
    }
    if (GetRequestState() != kIdle)
        return;
    m_queuedMessageDelay = 0;
    --m_queuedMessageCounter;
    std::fputs("Get Queued Messages\n", stdout);
    const unsigned char statusType = kStatusError;
    SendGetCommand(kQueuedMessage, &statusType, 1);
}

void krRdmDevice::HandOver(int elapsedMs)
{
    {
        // Found idle and handed over in one step: the worker may take a message of an earlier
        // entry of the device in its transport's queue at any time.
        const std::lock_guard<std::mutex> lock(m_engineMutex);
        // Ends the hold that a refusal during blacklisting started further down. The state is set
        // back only if it is still handed over, since the worker may have taken a message through
        // an earlier queue entry.
        if (m_refusedWhileBlackListed && !m_blackListed)
        {
            m_refusedWhileBlackListed = false;
            if (m_requestState == kHandedOver)
            {
                m_requestState = kIdle;
                m_offerAgain = kOfferAgainMs;
            }
            return;
        }
        if (m_messages.empty() || m_requestState != kIdle)
            return;
        tRdmBasePacket& front = m_messages.front();
        if (front.commandClass == kDelayEntry)
        {
            const int remaining = GetU16BE(front.pid);
            // A pause of 5000 ms at ticks of 100 reaches 0 on the 50th tick and is removed on the
            // 51st; the message behind it can be offered on the 52nd. It runs only while the
            // device is idle.
            if (remaining < elapsedMs)
                m_messages.pop_front();
            else
                PutU16BE(front.pid, static_cast<unsigned int>(remaining - elapsedMs));
            return;
        }
        // After a refusal the transport is left alone until this time has passed, instead of being
        // asked on each tick.
        if (m_offerAgain > 0)
        {
            m_offerAgain -= elapsedMs;
            if (m_offerAgain > 0)
                return;
        }
        // Set before the offer, because the worker may call GetRDMPacket as soon as the device is
        // in the transport's queue. Setting it afterwards could overwrite the waiting state.
        m_requestState = kHandedOver;
    }
    // The offer is made without the lock, which GetRDMPacket needs to take the message.
    if (OfferToTransport())
        return;
    const std::lock_guard<std::mutex> lock(m_engineMutex);
    // Even after a refusal, an earlier queue entry may have let the worker take the message. The
    // state it has set then stands.
    if (m_requestState != kHandedOver)
        return;
    if (m_blackListed)
    {
        // The state stays handed over on purpose: that keeps the device from being offered again
        // until the blacklisting is forgotten.
        m_refusedWhileBlackListed = true;
        return;
    }
    m_requestState = kIdle;
    m_offerAgain = kOfferAgainMs;
}

// Queues the device with its node or its port, depending on m_artNet. A missing node or port gives
// false, which HandOver treats like a refusal, so the messages stay queued and are offered again
// later.
bool krRdmDevice::OfferToTransport()
{
    if (m_artNet)
        return m_node && m_node->GetRDMQueue().WriteObject(this);
    return m_port && m_port->AddRDMPacketToFiFo(this);
}

// Connection test.

void krRdmDevice::StartRDMConnectionTest(int interval)
{
    // An interval of -1 stops the test. Others must be above 0, because the first step already
    // fails the test when the time waited, 0, is not below the interval.
    if (interval == -1)
    {
        StopRDMConnectionTest();
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(m_engineMutex);
        m_testRunning = true;
        m_testInterval = interval;
        // Starts as if a full interval had passed, so the call below queues the first request at
        // once.
        m_testSinceLast = interval;
        m_testWaited = 0;
        m_testSent = 0;
        m_testReplies = 0;
        m_testTotal = 0;
        m_testQueued = false;
    }
    // Called after the block has released the lock, since UpdateRDMTest takes it itself.
    UpdateRDMTest(0);
}

void krRdmDevice::StopRDMConnectionTest()
{
    const std::lock_guard<std::mutex> lock(m_engineMutex);
    m_testRunning = false;
}

// The interval serves both as the limit for a reply and as the spacing of requests. With 1000 ms
// and ticks of 100, a request still unanswered on the tenth tick after it was taken ends the test.
// The next request needs an answer to each earlier one, a full interval since the last, and none
// still in the queue.
void krRdmDevice::UpdateRDMTest(int ms)
{
    bool failed = false;
    bool request = false;
    int total = 0;
    int sent = 0;
    {
        const std::lock_guard<std::mutex> lock(m_engineMutex);
        // At -1 no time is counted towards the reply limit.
        if (m_testWaited != -1)
            m_testWaited += ms;
        m_testSinceLast += ms;
        m_testTotal += ms;
        failed = m_testWaited >= m_testInterval;
        if (failed)
            m_testRunning = false;
        else if (m_testReplies == m_testSent && m_testSinceLast >= m_testInterval && !m_testQueued)
        {
            request = true;
            m_testQueued = true;
        }
        // Copied under the lock for the log line below. Logging and sending happen after the lock
        // is released, as SendGetCommand locks the same mutex to append.
        total = m_testTotal;
        sent = m_testSent;
    }
    if (failed)
        krLogLine(_("RDM Device ") + m_uidText +
                      wxString::Format(" Connection Test Failed after %dms, %d Packet(s) Sent",
                                       total, sent),
                  this, true);
    else if (request)
        SendGetCommand(kIdentifyDevice, nullptr, 0);
}

// Property edits.

void krRdmDevice::PropertyChanged(const wxString& name)
{
    // Sends a value as two bytes, high byte first: address 300 is 0x012C and goes out as 01 2C.
    const auto setWord = [this](int pid, unsigned int value) {
        uint8_t word[2];
        PutU16BE(word, value);
        SendSetCommand(pid, word, 2);
    };
    if (name == m_address.GetName())
    {
        if (m_address.GetValue() != 0)
            setWord(kDmxStartAddress, m_address.GetValue());
    }
    else if (name == m_blockAddress.GetName())
    {
        if (m_blockAddress.GetValue() != 0)
            setWord(kDmxBlockAddress, m_blockAddress.GetValue());
    }
    else if (name == m_mode.GetName())
    {
        std::printf("Mode Value: %d\n", m_mode.GetValue());
        const auto personality = static_cast<unsigned char>(m_mode.GetValue());
        SendSetCommand(kDmxPersonality, &personality, 1);
        // The pause stands behind the personality request, so it delays what is queued afterwards
        // and not the change of mode itself.
        DelayNextMessage(kPersonalityDelayMs);
        m_informationPhase = 1;
    }
    else if (name == m_label.GetName())
        SendLabel();
    else if (name == m_fixtureId.GetName())
    {
        // Nothing links a fixture to the device yet: the ID is only kept.
    }
    else if (name == m_note.GetName())
    {
        // A note is not sent to the device. It goes to the installed log, if there is one, and an
        // empty note is not reported.
        if (s_noteLog && !m_note.GetValue().empty())
            s_noteLog->UpdateNote(this);
    }
    else
        SendOneByteSetting(name);
}

// Finds the setting by its property name and sends it. A name that is not in the table sends
// nothing, so a new setting of one byte needs an entry here.
void krRdmDevice::SendOneByteSetting(const wxString& name)
{
    // The settings whose value (1 or 0, or the choice's E1.20 code) is the one data byte.
    const std::pair<gxProperty*, int> settings[] = {
        {&m_selfTest, kPowerOnSelfTest},  {&m_panInvert, kPanInvert},
        {&m_tiltInvert, kTiltInvert},     {&m_panTiltSwap, kPanTiltSwap},
        {&m_dimmerCurve, kCurve},         {&m_displayInvert, kDisplayInvert},
        {&m_displayLevel, kDisplayLevel}, {&m_lampState, kLampState},
        {&m_lampOnMode, kLampOnMode},     {&m_identifyMode, kIdentifyMode},
    };
    for (const auto& [property, pid] : settings)
    {
        if (name != property->GetName())
            continue;
        const auto byte = static_cast<unsigned char>(property->GetNumericalValue());
        SendSetCommand(pid, &byte, 1);
        return;
    }
}

void krRdmDevice::SendLabel()
{
    const std::string encoded = CutToBytes(m_label.GetValue(), kMaxLabelBytes);
    const wxString label = wxString::FromUTF8(encoded.data(), encoded.size());
    // Writes the shortened text back, so that the property shows what the device is sent. A label
    // that fits is left untouched; an empty one goes out as a request without data.
    if (label != m_label.GetValue())
        m_label.SetValue(label);
    SendSetCommand(kDeviceLabel, reinterpret_cast<const unsigned char*>(encoded.data()),
                   static_cast<int>(encoded.size()));
}

// Selection and presentation.

void krRdmDevice::Select(bool selected, bool notify, int modifiers)
{
    // With highlighting on, identify follows the selection. The pending switch-off is cancelled,
    // as it would otherwise end the identify of a device that is still selected.
    if (g_HighlightOn)
    {
        const unsigned char state = selected ? 1 : 0;
        SendSetCommand(kIdentifyDevice, &state, 1);
        m_identifyOff = 0;
    }
    gxObjectWithProperties::Select(selected, notify, modifiers);
}

// The numbers are positions in the list that FillImageList builds: online is green, error orange,
// lost and bad communication red, and offline grey.
int krRdmDevice::GetImageNrForColumn(int column)
{
    if (column != 0)
        return 0;
    switch (m_status)
    {
    case kOnline:
        return 1;
    case kError:
        return 2;
    case kLost:
    case kBadCommunication:
        return 3;
    default:
        return 0;
    }
}

void krRdmDevice::GetPropertyListItemByName(const wxString& name, wxListItem& item)
{
    // The base class fills the item first; the image and the "N/A" text are then put over its
    // result.
    gxObjectWithProperties::GetPropertyListItemByName(name, item);
    if (name == m_uidProperty.GetName())
    {
        item.SetImage(GetImageNrForColumn(item.GetColumn()));
        item.SetMask(item.GetMask() | wxLIST_MASK_IMAGE);
    }
    else if (name == m_address.GetName() && m_address.GetValue() == 0)
        item.SetText("N/A");
}

bool krRdmDevice::GetItemAttributeForColumn(int /*column*/, wxDataViewItemAttr& attribute)
{
    attribute.SetColour(vuRorozer4AriveZavavu::GetForegroundColor());
    return true;
}

// The order of the colours has to match the numbers that GetImageNrForColumn returns; a colour put
// in between would shift those after it.
void krRdmDevice::FillImageList(wxImageList& list)
{
    // Grey, green, orange, red.
    g_ColorScheme.FillImageList(list, {3, 2, 1, 0});
}
