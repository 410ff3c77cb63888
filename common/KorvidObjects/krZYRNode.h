#pragma once

#include "Dialog/gxDialogHandler.h"
#include "Object/gxPool.h"
#include "PropertyGridBaseClasses/gxBoolProperty.h"
#include "PropertyGridBaseClasses/gxEnumProperty.h"
#include "krNetworkItem.h"
#include "krNodeServices.h"
#include "krZYRRequestEngine.h"

#include <wx/font.h>
#include <wx/gdicmn.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class krZyrNetSender;
struct tZyrProgramGlobal;
struct tZyrTakeOver;

class krBasePortProperty;
class wxXmlDocument;

using krBasePortPropertyList = std::vector<krBasePortProperty*>;

// Context-menu commands of a node; a port's view output is krID_VIEW_PORT + its position in
// the port list.
constexpr int krID_UPDATE_SETTINGS = 6100;
constexpr int krID_UPDATE_FIRMWARE = 6101;
constexpr int krID_REPLACE_NODE = 6103;
constexpr int krID_SAVE_TEMPLATE = 6104;
constexpr int krID_LOAD_TEMPLATE = 6105;
constexpr int krID_DUPLICATE = 6106;
constexpr int krID_PARTIALLY_SAVE = 6107;
constexpr int krID_DISABLE_RDM = 6108;
constexpr int krID_SET_IP_ADDRESS = 6109;
constexpr int krID_VIEW_PORT = 6110;

// The request engine's operations.
enum krZyrOperation : int
{
    krZYR_OP_IDLE = 0,
    krZYR_OP_READ = 1,
    krZYR_OP_VERIFY = 2,
    krZYR_OP_PROGRAM = 3,
    krZYR_OP_PASSWORD = 4,
    krZYR_OP_TEST = 5,
};

// Base of every ZYR node and switch: the "Node Information" and "Port" categories on top of
// the network item, the per-tick duties of the main timer, the node's modeless dialogs, the
// lifecycle hooks that start reads and verifies, and the ZYR-Net request engine. The models
// add their ports to the "Port" category and call FillPortList. A port is read at its position
// there and programmed under the number the model's port fill gives it (by default the number
// it was bound with, or its position). It reaches the rest of the program through
// g_NodeServices.
//
// The request engine (krZYRRequestEngine) holds one request at a time: each is the pending
// request until the next replaces it; an unanswered one is sent again up to five times, 300 ms
// apart, and then the device is lost. Replies are matched to it by opcode alone; an RDM control
// or device-list reply, or one that ends the operation, answers it, which ends its time-out.
// RDM messages go beside it and their replies never answer it. The time-out runs on a
// monotonic clock from each send, not on the main timer's ticks, so a request sent just after
// the program was busy gets its whole time.
//
// User-interface thread; the take-over worker reads the port list and sends the ports' RDM
// messages (SendRDMPacket), reading only the sender and the numeric address.
class krZYRNode : public krNetworkItem
{
    wxDECLARE_DYNAMIC_CLASS(krZYRNode);

public:
    static constexpr unsigned int kNameLength = 16;
    static constexpr int kRdmCycleMs = 30000;
    static constexpr int kRdmRefreshMs = 5000;
    static constexpr int kYesToAllMs = 5000;
    static constexpr int kPendingCapacity = krZYRRequestEngine::kPendingCapacity;
    static constexpr int kRequestTimeOutMs = 500;
    static constexpr int kResendTimeOutMs = krZYRRequestEngine::kResendTimeOutMs;
    static constexpr int kResends = krZYRRequestEngine::kResends;
    static constexpr int kTlvGrowth = krZYRRequestEngine::kTlvGrowth;
    static constexpr int kTlvBufferLimit = krZYRRequestEngine::kTlvBufferLimit;
    using t_TlvPacketBuffer = krZYRRequestEngine::t_TlvPacketBuffer;

    krZYRNode();
    ~krZYRNode() override;

    // In the order of the node's duties: sender ageing and status, the modified flag, the
    // connection test, the dialogs, the pop-up, the request time-out, the port timers, the RDM
    // cycle and the device-list refresh.
    void HandleTimer(int elapsedMs) override;
    // A hidden "Backlight" is the model's own value, which need not be one of the choices (0
    // on the first generation): it comes back from a file exactly as saved.
    void LoadExtraXmlInformation(wxXmlNode* element) override;
    void UpdateStatus() override;
    // Online, then the device's configuration is read, unless a read has begun already (a
    // switch made from its poll reply is read at once).
    void Detected() override;
    void DetectedLoaded() override;
    void Back() override;
    void Lost() override;
    bool CanTakeOver() override { return true; }

    // Read takes the device's configuration into the node, Verify compares the two: the
    // global settings, then every port of the "Port" category in order, each followed by its
    // soft-patch blocks when it is soft-patched. A running operation is replaced. A device
    // that cannot be reached from any interface defers the request; UpdateStatus retries it
    // once a second, the read first.
    virtual void Read();
    virtual void Verify();
    virtual void Program(bool all);
    virtual void TestConnection();
    virtual void VerifyDone(bool equal, bool firmwareHint);
    virtual void ReadDone();
    virtual void TestConnectionDone();
    virtual bool ValidTimeOut() { return true; }
    virtual void HandePortTimers(int elapsedMs);
    // RDM. The node is the RDM controller of the devices behind its output ports: control
    // requests (0 off, 1 on, 3 full and 4 additional discovery) and device-list requests go
    // out one port at a time, each reply sending the next port's (a chain); RDM messages of the
    // ports' queues go beside the pending request and their replies are routed by opcode and
    // port byte alone.
    //
    // The port position after which to look (-1 from the start, -2 a single-port command,
    // which has no next port): the next port that does RDM and outputs DMX; -1 none.
    virtual int GetNextRdmPort(int after);
    // The control request of one port; commands other than 0 only while RDM is on globally.
    virtual void RDMControl(int command, int port);
    // The device lists of the enabled RDM ports, one after another; again in 5 s.
    virtual void RefreshRDMDeviceList();
    void EnableRDM();
    void DisableRDM();
    void ControlRDMPort(int command, int port);
    void Discover(bool full, bool enabledOnly);
    void GetRDMDeviceList(int port);
    void RDMDone();
    // Sends the 270 bytes of a port's RDM message without touching the pending request.
    // Take-over worker, under the port mutex.
    void SendRDMPacket(const uint8_t* packet);
    void FlushRDMDevices();
    void RemoveLostRDMDevices();
    void Subscribe(gxObjectWithProperties* object);
    void UnSubscribe(gxObjectWithProperties* object);
    virtual krBasePortProperty* GetPort(int packetPortNr);
    virtual krBasePortPropertyList* GetDMXPortList() { return &m_ports; }
    // The ports of the category ("Port" when empty), in category order.
    virtual void FillPortList(const wxString& category);
    virtual int UsesUniverse(int index, int type);

    // Stamps the ZYR-Net header into bytes 0-5 of packet (the caller has filled the rest),
    // makes it the pending request with timeOutMs to its answer and five resends, and sends it
    // to the node's IPv4 address. Returns whether it was taken: nothing at all happens for a
    // length of 0, below the header or beyond the pending copy. Without a sender the request
    // is pending all the same. User-interface thread and take-over worker.
    bool SendZyrNet(uint8_t* packet, int length, int timeOutMs);
    // The pending request timed out: send it again, or once no resend is left give it up and
    // declare the device lost. The operation stays as it is.
    virtual void OperationFailed();
    // One datagram from the device (sender: IPv4, host order): drops loop-back traffic,
    // reassembles TLV transfers, hands every RDM message to the RDM code and the RDM control
    // and device-list replies that the pending request awaits, drops replies that do not belong
    // to the running operation and hands the rest on. An RDM control or device-list reply, and
    // a reply that ends the operation, answers the pending request, which then times out no
    // more.
    void ReceiveZYRNet(const uint8_t* packet, int length, unsigned int senderIp) override;
    // krZYRRequestEngine::ProcessTLVPacket.
    static const uint8_t* ProcessTLVPacket(t_TlvPacketBuffer& buffer, const uint8_t* fragment,
                                           int length);

    // Where the request time-outs take the time from; the default is std::chrono::steady_clock.
    void SetRequestClock(krZYRRequestEngine::Clock clock) { m_requests.SetClock(std::move(clock)); }
    // Where requests go out; null (the default): the node services' sender. Not owned.
    void SetZyrNetSender(krZyrNetSender* sender) { m_sender = sender; }
    int GetPendingLength() const { return m_requests.GetPendingLength(); }
    // The opcode of the pending request; -1 without one.
    int GetPendingOpcode() const { return m_requests.GetPendingOpcode(); }
    int GetResendsLeft() const { return m_requests.GetResendsLeft(); }
    int GetCountdown() const { return m_requests.GetCountdown(); }
    const t_TlvPacketBuffer& GetTlvBuffer() const { return m_requests.GetTlvBuffer(); }

    void UpdateDialogs();
    void ShowProgramPopUp();

    // The device's reply to the global settings request, as it arrived: at least
    // tZyrProgramGlobal::kLength bytes (shorter replies never get here). The base takes the
    // base record; models with a longer record take their fields of a reply that carries them.
    virtual void ReadGlobal(const uint8_t* reply, int length);
    virtual bool VerifyGlobal(const uint8_t* reply, int length);
    // Takes the global settings of the device into the node.
    void ReadGlobal(const tZyrProgramGlobal& record);
    // Whether the node's global settings equal the device's; the differences are queued in
    // the update list. Takes the software version, RDM and Vision.net abilities either way.
    bool VerifyGlobal(const tZyrProgramGlobal& record);
    // Queues (this node, name, text) in g_UpdatePropList unless the node has an entry of that
    // name already; an empty text shows the name.
    virtual void AddVerifyPropFailedItem(const wxString& name, const wxString& text);
    // Removes and deletes this node's entries of g_UpdatePropList.
    void ClearUpdatePropList();

    // Programming. A property the user changes is queued in g_UpdatePropList; Program sends
    // the node's queued entries one request per reply: the allow-programming packet with the
    // password, then the global settings packet for the global properties and each queued
    // port's packet with its soft-patch blocks.
    void PropertyChanged(const wxString& name) override;
    virtual void AddAllPropertiesToUpdateList();
    // The next queued name of this node, taken out of the list with its category's entries;
    // empty when none is left.
    wxString GetNextUpdateProp();
    void RemoveUpdatePropertiesWithSameCategory(const wxString& name);
    virtual bool IsGlobalProperty(const wxString& name) const;
    // Appends the properties that show the node's queued names to list (FindPropertyShowing)
    // and deletes its entries.
    void GetChangedProperties(gxPropertyList* list);
    virtual wxString GetUpdatePropName(const wxString& name) { return name; }
    // password: empty for g_Password.
    void SendAllowPassword(const wxString& password);
    // The allow-programming request with exactly this password (empty: none), for devices
    // that take no program password.
    void SendAllowProgramming(const wxString& password);
    // The device's answer to the allow-programming request took the password.
    static bool IsPasswordAccepted(const uint8_t* reply);
    void HandleWrongPassword();
    virtual void ExecuteNextProgramStep();
    virtual void SendGlobal();
    void SendGlobal(uint8_t* record, int length);
    // Bytes 6 to 89 of a 90-byte global settings record; models with a longer record add
    // theirs after calling this.
    virtual void FillGlobalPacket(uint8_t* record);
    // Sends the port's program packet; the soft-patch blocks of a soft-patched port follow
    // its answer under the same packet port number.
    void ProgramDMXPort(gxProperty* port);
    virtual gxProperty* FindDMXPortByName(const wxString& name);
    // The program packet of port, which stands at position of the port table (-1: it is not
    // there); returns its length, 0 when nothing is to be sent. The model chooses the packet
    // port number in byte 8: the base takes the port's bound number, or its position when it
    // has none. The soft-patch blocks follow under that number.
    virtual int FillProgramPortPacket(krBasePortProperty* port, int position, uint8_t* buffer);
    virtual int FillProgramSoftpatchPacket(krBasePortProperty* port, int packetPortNr,
                                           uint8_t* packet);
    virtual void ProgramDone();
    // Changes the device's password; the program keeps the new one only once the device has
    // taken it. Empty oldPassword: g_Password.
    virtual void ProgramPassword(const wxString& oldPassword, const wxString& newPassword);
    // The password a change waits to store; empty when none is waiting.
    const wxString& GetPendingPassword() const { return m_pendingPassword; }

    // Connection test: 500 echoes, one per main-timer tick. The round trip of an answer is
    // measured on the echo clock from the sending of the echo whose sequence number it carries.
    struct TestCounters
    {
        int sent = 0;
        int received = 0;
        int remainingMs = 0;
        long long startMs = 0;
        int roundTripSum = 0;
        // When each echo went out, by sequence number - 1.
        std::vector<std::chrono::steady_clock::time_point> sentAt;
    };
    const TestCounters& GetTestCounters() const { return m_test; }
    using EchoClock = std::function<std::chrono::steady_clock::time_point()>;
    // Tests give a clock of their own; the default is std::chrono::steady_clock.
    void SetEchoClock(EchoClock clock) { m_echoClock = std::move(clock); }
    // Asks the device to make itself known; sent beside the request engine, so a running
    // operation keeps its pending request.
    void Identify();

    // Live take-over. Sends a take-over packet for every port that can take over and has
    // changed, or is controlled when resendControlled is set.
    void ZYRTakeOver(bool resendControlled);
    // Completes the header and time-out and sends the 588 bytes to the node, beside the
    // request engine.
    void SendZYRTakeOverPacket(tZyrTakeOver* packet, int timeOutMs);
    // Writes the packet port number into byte 8; false refuses the send. User-interface
    // thread and take-over worker.
    virtual bool SetTakeOverPort(int packetPortNr, tZyrTakeOver* packet);
    // Sets (0..255) or releases (-1) a channel of the port's fixture layer.
    void SetChannel(unsigned short channel, int value, int packetPortNr);
    void TakeOverPort(const T_TakeOverPortValues* values) override;
    virtual krBasePortProperty* GetPortForAbsoluteNr(int number) { return GetPort(number); }
    virtual int GetPacketPortNrForProperty(gxProperty* port);
    // The port's view-output flag: while it is set the take-over worker asks the node for
    // what the port outputs.
    void ViewOutputStarted(int packetPortNr);
    void ViewOutputStopped(int packetPortNr);
    // Asks every ZYR device of the list for its port status.
    static void RequestAllNodePortStatus(const gxObjectWithPropertiesPool* items);
    virtual void RequestPortStatus();
    virtual bool HasPortStatusFeedback() { return m_portStatusFeedback; }
    void SetPortStatusFeedback(bool on) { m_portStatusFeedback = on; }
    virtual bool HasViewOutput() { return false; }
    // Switches with slave units: their count and port index of unit (0-based); the take-over
    // worker numbers them 16 x (unit + 1) + index.
    virtual int GetSlaveCount() { return 0; }
    virtual krBasePortProperty* GetSlavePort(int unit, int index) { return nullptr; }

    // Port macros. The names of the macros the mask offers, in rising bit order; the list
    // position is the macro number.
    virtual wxArrayString GetAvailableMacros() const;
    // Gives the model's ports the shortcut texts of the macro, from startUniverse of
    // universeType (0 sACN, 1 Art-Net, 2 ShowNet). A macro or type the model does not handle
    // changes nothing. The base handles none.
    virtual void SetMacro(int macro, int startUniverse, int universeType) {}
    // The universe as the port shortcuts read it: "s5", "n3", "a" and the number (lower-case
    // hexadecimal with g_ArtNetHex, else decimal counted from 1); empty for another type.
    // The port reader takes every code back as the universe it was made from.
    static wxString GetUniverseString(int universe, int type);
    void SetMacroMask(unsigned int mask) { m_macroMask = mask; }

    // Node templates, duplication and replacement (krZYRNodeTemplates.cpp). A template holds
    // the node's settings in its object XML, without name, identity and plan place unless all
    // is set. The menu's save asks for a ".ntx" file and tells the user when it cannot be
    // written; the menu's load asks for one and applies it when it parses.
    void SaveTemplate(wxWindow* parent);
    void LoadTemplate(wxWindow* parent);
    // The document's root becomes the template of the node.
    void SaveTemplate(wxXmlDocument* document, bool all);
    // The node's status becomes loaded; a "Korvid_Node_Template" of version "1.0" then gives
    // its settings (and its name with copyName) and the node's observers are told once.
    void LoadTemplate(wxXmlDocument* document, bool copyName);
    // Adds a node of the same model with the node's template and its name + " (Copy)".
    void Duplicate();
    // Swaps the node for the model the network-item wizard builds: name, ID, place, colour,
    // note and what the new ports can take of the configured ports move to it; this node
    // leaves the pool and is deleted once the caller has returned.
    void ReplaceNode(wxWindow* parent);

    // The name under which the firmware images list the model: the Item Type's model word
    // (after "ZYR Korvid ", up to the next blank), lower case.
    virtual wxString GetFirwareDeviceName();
    // The firmware check (krZYRNodeFirmware.cpp): fetches the firmware archive from the
    // "FirmwareServer" setting into a private temporary folder, unpacks it there, prints each
    // firmware file's name, device and version, and shows the ZYR nodes among objects that can
    // be updated. True when it got past the download and the unpacking; without a server set
    // it tells the user and returns false. The folder is removed on every path.
    static bool CheckFirmware(const gxObjectWithPropertiesPool* objects);
    // 1 when the node counts as updatable against the archive's device names: its software
    // version is unknown ("-") or its firmware device name is one of them; else -1. The
    // versions are not compared.
    int HasLatestFirmware(const wxArrayString& devices, const wxArrayString& versions);
    // The model word of an Item Type: after "ZYR Korvid ", up to the next blank, case kept.
    static wxString GetModelWord(const wxString& itemType);

    // Hooks of the switches with slave units, at their node defaults.
    virtual wxString GetDMXPortNameString(int number)
    {
        return wxString::Format("Port %d", number + 1);
    }
    virtual int GetPortNrFromAbsolutePortNr(int number) { return number; }
    virtual void RemoveAllSlaves() {}

    // The node's options; each switch also sets the flag of every port of the port list.
    void EnableTarvelVisionNet(bool on);
    void EnablePortLEDs(bool on);
    void EnableSerialLEDs(bool on);
    void EnableRedundantDMX(bool on);
    bool HasVisionNet() const { return m_visionNet; }
    bool HasPortLEDs() const { return m_portLEDs; }
    bool HasSerialLEDs() const { return m_serialLEDs; }
    bool HasRedundantDMX() const { return m_redundantDMX; }

    // Menu, print and double-click (krZYRNodeMenu.cpp). One line per port of the port list:
    // label, " (" alias ")" when it has one, ": " and its extended value text.
    virtual wxArrayString GetPortStrings();
    // The network item's row, then one row per port line.
    wxString GetPrintText() override;
    // The network item's entries; a selected node adds its commands, an online one also
    // programming, IP settings, firmware and, with view output, one entry per port.
    void AppendContextMenu(wxMenu* menu) override;
    // One entry per port of the port list from firstId on, disabled where the port cannot
    // take over; returns firstId plus their count.
    virtual int AppendViewOutputMenu(wxMenu* menu, int firstId);
    void OnContextResult(wxCommandEvent& event, wxWindow* window) override;
    // Opens the node's device view as the main tab panel's flex tab.
    void Activate() override;

    // Drawing (krZYRNodeDrawing.cpp). The port lines in the details box; none for a node
    // paired with a fixture.
    void DrawPortInfo(wxGraphicsContext* context, float scale) override;
    // The glyph of a port's state code (0 to 6) in the square of 4 x scale from corner; only
    // while the node is online.
    virtual void DrawDMXPortState(wxGraphicsContext* context, int state, wxPoint corner,
                                  float scale);
    // A switch port's link speed (10, 100 or 1000) about 10 x scale wide, centred there.
    virtual void DrawSwitchPortState(wxGraphicsContext* context, int speed, wxPoint centre,
                                     float scale, wxFont font);

    bool IsModified() const override { return m_modified != 0; }
    void SetModified(bool modified) { m_modified = modified ? 1 : 0; }
    int GetOperation() const { return m_operation; }
    bool IsReadDeferred() const { return m_readDeferred; }
    bool IsVerifyDeferred() const { return m_verifyDeferred; }
    bool IsPopUpPending() const { return m_popUpPending; }
    void SetPopUpPending(bool pending) { m_popUpPending = pending; }
    bool IsPopUpOpen() const { return m_popUpOpen; }
    bool IsPopUpDeclined() const { return m_popUpDeclined; }
    bool IsRdmCapable() const { return m_rdmCapable; }
    void SetRdmCapable(bool capable) { m_rdmCapable = capable; }
    int GetCurrentRdmPort() const { return m_currentRdmPort; }
    int GetRdmRefreshCountdown() const { return m_rdmRefreshCountdown; }
    unsigned int GetMacroMask() const { return m_macroMask; }
    gxDialogHandler& GetDialogHandler() { return m_dialogs; }
    gxPool* GetSubscriberPool() const { return m_subscribers.get(); }
    const wxArrayString& GetGlobalPropertyPrefixes() const { return m_globalPrefixes; }

    gxStringProperty& SoftwareVersionProperty() { return m_softwareVersion; }
    gxBoolProperty& LockProperty() { return m_lock; }
    gxUIntProperty& NodeGenerationProperty() { return m_nodeGeneration; }
    gxEnumProperty& BacklightProperty() { return m_backlight; }

protected:
    // Makes operation the running one, at its first step and port; the caller sends its first
    // request (devices configured by TLV ask for their configuration in one request).
    void BeginOperation(int operation);
    // A queued port of the running program that could not be sent whole: the run ends
    // incomplete and the port is queued again.
    void KeepUnsentPort(const wxString& name) { m_unsentPorts.Add(name); }
    bool IsOnline() const { return GetStatus() == krITEM_ONLINE; }
    void SetIdReadOnly(bool readOnly);
    void ExpireRequest();
    // Hands a reply to the handler of the running operation.
    void HandleForOperation(const uint8_t* packet, int length, unsigned int senderIp);
    void RunRdmCycle(int elapsedMs);

    // Packets while no operation runs, by opcode: 0x02 verifies, 0x03 selects only this node,
    // 0x11 and 0x80 go to their handlers, the rest to HandleUnknownOpCode.
    virtual void HandleIdle(const uint8_t* packet, int length, unsigned int senderIp);
    // The handlers ReceiveZYRNet hands packets to; nothing in the base but the read and the
    // verify. Each packet has at least the header; its length is what arrived.
    virtual void HandleUnknownOpCode(const uint8_t* packet, int length) {}
    // The replies 0xB0, 0xB1 and 0xB2; a reply naming no port of the node is dropped.
    virtual void HandleRDM(const uint8_t* packet, int length);
    virtual void HandleDmxPortStatus(const uint8_t* packet, int length);
    // The replies of a read or verify: the global settings, a port's record or soft-patch
    // block, or a whole TLV transfer. A reply too short for its record is dropped.
    virtual void HandleRead(const uint8_t* packet, int length);
    virtual void HandleVerify(const uint8_t* packet, int length);
    virtual void HandleProgram(const uint8_t* packet, int length);
    virtual void HandleProgramPassword(const uint8_t* packet, int length);
    virtual void HandleTestConnectionPacket(const uint8_t* packet, int length);
    virtual void HandlePollReply(const uint8_t* packet, int length) {}
    virtual void HandleDmxOutput(const uint8_t* packet, int length, unsigned int senderIp);
    // Sends the next echo of the connection test.
    void SendEcho();
    // One main-timer tick of a running connection test.
    void TestConnectionStep(int elapsedMs);
    // A modeless message box (id krZYR_DIALOG_MESSAGE) with an Ok button and the logo,
    // opened through the node services and collected by the node's dialog handler.
    void ShowMessage(const wxString& caption, const wxString& message);
    // Forgets the pending request: nothing is resent and no reply is awaited.
    void ClearPendingRequest();

    gxCategoryProperty m_nodeInformation;
    gxStringProperty m_softwareVersion;
    gxBoolProperty m_lock;
    gxUIntProperty m_nodeGeneration;
    gxEnumProperty m_backlight;
    gxCategoryProperty m_portCategory;

    // The read requests of the port at index (its position in the "Port" category). The base
    // carries index as the packet port number; models that number their ports otherwise send
    // their own. A reply is taken for the port whose number the pending request carried.
    virtual void SendPortRequest(int index);
    virtual void SendSoftpatchRequest(int index, int block);

private:
    void StartReadOrVerify(int operation);
    // Byte 8 of the pending request, the packet port number of a port request; -1 without a
    // pending request that long.
    int GetPendingPortNr() const;
    // A TLV reply of a read or verify, taken once its transfer has arrived whole.
    void HandleTlvTransfer(bool verify);
    // The names of the "Port" category's properties, in order, and the port of one of them
    // (null for a property that is no port).
    wxArrayString GetPortNames() const;
    krBasePortProperty* GetPortByIndex(int index) const;
    // Step 1 of read and verify: one port or soft-patch block reply of the port at the port
    // index. Replies too short to be one, and blocks outside the generation's range, are
    // dropped (the pending request is resent).
    void HandlePortReply(const uint8_t* packet, int length, bool verify);
    void TakePortBlock(krBasePortProperty* port, const uint8_t* packet, size_t length, bool verify);
    void TakePortSettings(krBasePortProperty* port, const uint8_t* packet, size_t length,
                          bool verify);
    // The next port's request, or the end of the operation after the last port.
    void NextPort(bool verify);
    void EndReadOrVerify(bool verify);
    void PortDiffers(krBasePortProperty* port);
    void SetNodeGeneration(int generation);
    // RDM and Vision.net abilities from the flags byte of the global settings.
    void TakeDeviceAbilities(uint8_t flags);
    void TakeDialogResult(int id, int result, const wxString& text);
    // Opens the monitor of what the port at the absolute number outputs in the tab panel
    // above window and sets the port's view-output flag once it is open.
    void ViewOutput(int portNumber, wxWindow* window);
    // Shows a dialog the node services opened; one they could not open (null) is answered
    // at once with answer.
    void ShowDialog(wxDialog* dialog, int id, int answer);
    // Programming: ProgramDMXPort's send; false when nothing went out (no port, nothing to
    // send). SendProgramPort sends the packet of the port at position and makes it the port
    // being programmed. Then what the device's answer in the ports step leads to.
    bool SendPortProgram(gxProperty* port);
    bool SendProgramPort(krBasePortProperty* port, int position);
    // The port's position in the "Port" category; -1 when it is not there.
    int GetPortPosition(const gxProperty* port) const;
    void ProgramPortTaken();
    void ProgramBlockTaken();
    // The block m_blockCounter of the port being programmed; when it cannot be sent the port
    // counts as not programmed and the queue goes on.
    void SendProgramBlock();
    // The end of a run that could not send every queued port: the node stays modified and
    // the ports stay queued for the next run.
    void ProgramIncomplete();
    // The end of a password change; the node's queued changes stay queued.
    void PasswordChangeDone();
    // Sends length bytes through the sender in use: the node's own, else the node services';
    // nothing without one.
    void Transmit(const uint8_t* data, int length);
    void TimedOut();
    // RDM (krZYRNodeRdm.cpp): the requests, the replies of the chains, and the control
    // commands kept back while an operation ran.
    void SendRdmControlRequest(int command, int port);
    void SendDeferredRdmControls();
    void HandleRdmControlReply(krBasePortProperty* port, uint8_t status);
    void HandleRdmDeviceList(krBasePortProperty* port, const uint8_t* packet, int length);

    unsigned int m_macroMask = 0xF;
    int m_modified = 0;
    krBasePortPropertyList m_ports;
    bool m_visionNet = false;
    bool m_portLEDs = false;
    bool m_serialLEDs = false;
    bool m_redundantDMX = false;
    bool m_popUpPending = false;
    bool m_firmwareHint = false;
    gxDialogHandler m_dialogs;
    int m_operation = krZYR_OP_IDLE;
    int m_step = 0;
    int m_portIndex = 0;
    krZYRRequestEngine m_requests;
    krZyrNetSender* m_sender = nullptr;
    int m_rdmCycle = 0;
    bool m_popUpDeclined = false;
    bool m_popUpOpen = false;
    bool m_verifyDeferred = false;
    bool m_readDeferred = false;
    // A read of the device has begun at some time.
    bool m_readBegun = false;
    bool m_rdmCapable = false;
    int m_rdmCommand = 0;
    int m_currentRdmPort = 0;
    int m_rdmRefreshCountdown = 0;
    wxArrayString m_globalPrefixes;
    std::unique_ptr<gxPool> m_subscribers;
    // Control commands by packet port number, kept while an operation runs: a control request
    // must not take the place of the operation's pending request. Each keeps the chain position
    // it was given, so that its answer goes on with its own chain or ends it.
    struct DeferredRdmControl
    {
        int command;
        int chainPort;
    };
    std::map<int, DeferredRdmControl> m_deferredRdmControls;
    // Programming: the port being programmed, the packet port number its packet went out
    // under, the soft-patch block being sent, and the queued ports that could not be sent.
    krBasePortProperty* m_programPort = nullptr;
    int m_programPortNr = -1;
    int m_blockCounter = 0;
    wxArrayString m_unsentPorts;
    wxString m_pendingPassword;
    bool m_wrongPasswordOpen = false;
    TestCounters m_test;
    EchoClock m_echoClock = [] { return std::chrono::steady_clock::now(); };
    bool m_portStatusFeedback = false;
};
