#pragma once

#include "CustomProperties/krSensorProperty.h"
#include "KorvidObjects/krRdmResponse.h"
#include "KorvidObjects/tRdmBasePacket.h"
#include "Object/gxObjectWithPropertiesDV.h"
#include "PropertyGridBaseClasses/gxBoolProperty.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxEditEnumProperty.h"
#include "PropertyGridBaseClasses/gxEnumProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class krBasePortProperty;
class krFixture;
class krNetworkItem;
class krRdmDevice;
class krRdmLibDevice;
struct tRdmManufacturerSpecificPid;
class wxImageList;

// Takes an RDM device's Note for the companion application's notes log. The QR match
// controller installs it; none is installed until then.
class krRdmNoteLog
{
public:
    virtual void UpdateNote(krRdmDevice* device) = 0;

protected:
    ~krRdmNoteLog() = default;
};

// Installs the notes log; null removes it. Returns the one in place before.
krRdmNoteLog* krSetRdmNoteLog(krRdmNoteLog* log);
krRdmNoteLog* krGetRdmNoteLog();

// Matches a device that has fetched its information with the show's fixtures. The QR match
// controller installs it; none is installed until then.
class krRdmDiscoveryMatch
{
public:
    virtual void MatchDiscoveredRdmDevice(krRdmDevice* device) = 0;

protected:
    ~krRdmDiscoveryMatch() = default;
};

// Installs the match; null removes it. Returns the one in place before.
krRdmDiscoveryMatch* krSetRdmDiscoveryMatch(krRdmDiscoveryMatch* match);

// The queued requests of an RDM device, oldest first.
using krRdmPacketList = std::deque<tRdmBasePacket>;

// One RDM responder, or one sub-device of a responder, found behind a DMX port of a ZYR node
// or behind an Art-Net node. It lives in g_Pool (never in the show file) and is its own small
// request engine: whatever wants to talk to the device appends an E1.20 message to its message
// list; its timer hands the device to its transport when it is idle; the transport takes one
// message at a time (GetRDMPacket) and the reply makes the device idle again. The timer also
// keeps the status, the identify countdowns, the queued-message requests and the connection
// test.
//
// User-interface thread, except GetRDMPacket and BlackListed, which a node port's queue calls
// on the take-over worker while it holds the port's mutex. The message list, the current
// message, the request state, the wait timer and the connection test's counters are guarded by
// the device's own engine mutex, which is never held while the port's mutex is taken (the
// worker takes the port's first). BlackListed only raises a flag; the one-second step turns it
// into the status on the user-interface thread.
class krRdmDevice : public gxObjectWithPropertiesDV
{
    wxDECLARE_DYNAMIC_CLASS(krRdmDevice);

public:
    enum Status : int
    {
        kOffline = 0,
        kOnline = 1,
        kLost = 2,
        kError = 3,
        kBadCommunication = 4,
    };

    enum RequestState : int
    {
        kIdle = 0,
        kHandedOver = 1,
        kWaiting = 2,
    };

    static constexpr int kResponseTimeMs = 32000;
    static constexpr int kReplyWaitMs = 3000;
    // A refused hand-over is offered again after this long.
    static constexpr int kOfferAgainMs = 1000;
    static constexpr int kMessageHeaderLength = 24;
    static constexpr int kMaxParameterData = 231;
    // E1.20 DEVICE_LABEL holds at most 32 bytes; a longer label is cut after its last whole
    // UTF-8 character within them.
    static constexpr size_t kMaxLabelBytes = 32;
    static constexpr uint8_t kGetCommand = 0x20;
    static constexpr uint8_t kSetCommand = 0x30;
    static constexpr uint8_t kDelayEntry = 0xFF;

    krRdmDevice();
    ~krRdmDevice() override;
    krRdmDevice(const krRdmDevice&) = delete;
    krRdmDevice& operator=(const krRdmDevice&) = delete;

    // Identity and link, set by the creator before the device enters the pool.
    // The six UID bytes (manufacturer ID first), the 48-bit number and the "UID" text.
    void SetUID(const uint8_t* uid);
    const uint8_t* GetUID() const { return m_uid; }
    unsigned long long GetUIDNumber() const { return m_uidNumber; }
    // Fixed once set, so any thread may read it.
    const wxString& GetUIDText() const { return m_uidText; }
    int GetSubDevice() const { return m_subDevice; }
    void SetSubDevice(int subDevice) { m_subDevice = subDevice; }
    krRdmDevice* GetParentDevice() const { return m_parent; }
    const std::vector<krRdmDevice*>& GetSubDevices() const { return m_subDevices; }
    // The node (or Art-Net item) that reaches the device; "Node" shows the text.
    void SetNode(krNetworkItem* node, const wxString& nodeText);
    krNetworkItem* GetNode() const { return m_node; }
    // The node port and the port byte of the device list that named the device; "Port" shows
    // the text.
    void SetPort(krBasePortProperty* port, int packetPortNr, const wxString& portText);
    krBasePortProperty* GetPort() const { return m_port; }
    int GetPacketPortNr() const { return m_packetPortNr; }
    // The node is going away: the device forgets node and port without telling either.
    void ForgetNode();
    bool IsArtNet() const { return m_artNet; }
    void SetArtNet(bool artNet) { m_artNet = artNet; }

    // Requests. Appended only while the device is Online or in Error; false when dropped, or
    // when more than kMaxParameterData bytes of data are given.
    bool SendGetCommand(int pid, const unsigned char* data, int length);
    bool SendSetCommand(int pid, const unsigned char* data, int length);
    // A pause of ms milliseconds before the next message, whatever the status.
    void DelayNextMessage(unsigned short ms);
    void ClearPendingPackets();
    // The transport's turn: the front message becomes the current one and the device waits
    // for its reply; null when the list is empty. Take-over worker, under the port's mutex.
    const tRdmBasePacket* GetRDMPacket();
    // The transport gave up on the device. Take-over worker, under the port's mutex.
    void BlackListed();
    // The transport forgot its blacklist; it serves the device again. Under the port's mutex.
    void BlackListForgotten();
    void Identify(bool on, int ms);
    // Identify flashes for 500 ms about every 2000 ms while the repeat runs.
    void SetIdentifyRepeat(bool on) { m_identifyRepeat = on ? 0 : -1; }
    void Reset(unsigned char type);
    void StartRDMConnectionTest(int interval);
    void StopRDMConnectionTest();
    void UpdateRDMTest(int ms);

    // A reply routed to the device (the message from its sub-start code on). Only the
    // parameter data that both the PDL and the message length cover is read.
    void HandleRDMPacket(const tRdmBasePacket& reply);
    void HandleGetResponseCommand(const tRdmBasePacket& reply);
    void HandleSetResponseCommand(const tRdmBasePacket& reply);
    // The text from start: at most length bytes, up to the first zero byte, as UTF-8.
    static wxString GetStringFromPacket(const uint8_t* start, int length);
    // The transport still lists the device: it and its sub-devices are not lost, and without
    // a model entry it fetches its information again.
    void KeepAlive();

    // The information fetch. One step, while the device is idle.
    void UpdateRDMInfo();
    // Fetches everything again from DEVICE_INFO.
    void GetRDMProperties() { m_informationPhase = 1; }
    // Restarts the fetch of the selected RDM devices of g_Pool, or of all when none is
    // selected; the first model met loses its loader and loads again.
    static void RefreshProperties();
    // Copies the model entry into the properties.
    void LibDeviceHasChanged();
    bool LibDeviceShouldLoadPID(int pid) const;
    void LibDeviceLoadPID(int pid, const unsigned char* data, int length);
    // Asks for a manufacturer-specific PID's value once per device.
    void RequestManSpecificPIDValue(int pid);
    // The value text of a requested manufacturer-specific PID; empty until its reply.
    wxString GetPIDValue(int pid) const;
    void RefreshSensor(int index);

    // The model entry: null before the first DEVICE_INFO reply.
    krRdmLibDevice* GetLibDevice() const { return m_libDevice; }
    // The entry is going away.
    void ForgetLibDevice();
    // The entry's loader left: this device loads the model in its place.
    void TakeOverLoading();
    void SetModelChanged() { m_modelChanged = true; }
    bool HasModelChanged() const { return m_modelChanged; }
    // A reply changed the device; announced at the next one-second step.
    bool HasObjectChanged() const { return m_objectChanged; }
    int GetQueuedMessageDelay() const { return m_queuedMessageDelay; }
    bool IsSubDevice() const { return m_isSubDevice.GetValue(); }
    // One "-" per manufacturer-specific PID of the model until their values are read.
    const wxArrayString& GetManSpecificPIDTexts() const { return m_manSpecificTexts; }

    // Sensors, lamp, status and settings as the device reported them, and the values of
    // manufacturer-specific parameters.
    struct StatusMessage
    {
        bool received = false;
        int type = 0;
        int id = 0;
        int value1 = 0;
        int value2 = 0;
        // STATUS_ID_DESCRIPTION, at most kMaxStatusDescriptionBytes of UTF-8.
        wxString description;
    };
    struct Clock
    {
        int year = -1;
        int month = -1;
        int day = -1;
        int hour = -1;
        int minute = -1;
        int second = -1;
    };
    static constexpr size_t kMaxStatusDescriptionBytes = 32;
    // -1 while unknown.
    long long GetDeviceHours() const { return m_deviceHours; }
    long long GetLampHours() const { return m_lampHours; }
    long long GetLampStrikes() const { return m_lampStrikes; }
    long long GetDevicePowerCycles() const { return m_devicePowerCycles; }
    int GetLampState() const { return m_lampStateValue; }
    int GetLampOnMode() const { return m_lampOnModeValue; }
    int GetDisplayInvert() const { return m_displayInvertValue; }
    int GetDisplayLevel() const { return m_displayLevelValue; }
    int GetPanInvert() const { return m_panInvertValue; }
    int GetTiltInvert() const { return m_tiltInvertValue; }
    int GetPanTiltSwap() const { return m_panTiltSwapValue; }
    int GetLockState() const { return m_lockState; }
    const Clock& GetClock() const { return m_clock; }
    const StatusMessage& GetStatusMessage() const { return m_statusMessage; }
    const krSensorProperty& SensorsProperty() const { return m_sensors; }
    // Decodes a manufacturer-specific reply: stores its display text (value, prefix, unit) as
    // the device's text for the PID and returns the bare value text; empty for a PID the model
    // does not list.
    wxString UpdateManSpecificPIDValue(int pid, const tRdmBasePacket& reply);
    // The device's display text for the PID; empty when the model does not list it.
    wxString GetManSpecificPIDValue(int pid) const;
    // Queues a SET of the PID with the value given as text; false when nothing was queued.
    bool SetPIDToValue(int pid, const wxString& text);
    // Writes field number field of the record's parameter, read from text, into buffer (of the
    // record's PDL size) and raises length. False after a message box when the text is
    // refused or the field would not fit.
    static bool ValidateInput(const tRdmManufacturerSpecificPid* record, const wxString& text,
                              int field, unsigned char* buffer, int& length, int fieldType);
    // The text's UTF-8 encoding cut to at most max bytes, ending after a whole character.
    static std::string CutToBytes(const wxString& text, size_t max);
    // UTF-8 with every byte that begins no valid character read as U+FFFD.
    static wxString DecodeUtf8(const char* data, size_t length);

    // The fixture match; nothing matches until the matching code links a fixture.
    void RemoveMatchInfo(bool force);

    void Select(bool selected, bool notify = true, int modifiers = 0) override;
    void PropertyChanged(const wxString& name) override;
    void HandleTimer(int elapsedMs) override;
    int GetImageNrForColumn(int column) override;
    void GetPropertyListItemByName(const wxString& name, wxListItem& item) override;
    bool GetItemAttributeForColumn(int column, wxDataViewItemAttr& attribute) override;
    // The colour scheme's status images 3, 2, 1 and 0, in that order, at the list's size.
    static void FillImageList(wxImageList& list);

    int GetStatus() const { return m_status; }
    int GetRequestState() const;
    int GetResponseTimer() const { return m_responseTimer; }
    void SetResponseTimer(int ms) { m_responseTimer = ms; }
    int GetInformationPhase() const { return m_informationPhase; }
    bool IsLoader() const { return m_loader; }
    // Copies of the queued messages, oldest first.
    krRdmPacketList GetPendingPackets() const;
    int GetQueuedMessageCounter() const { return m_queuedMessageCounter; }
    bool IsConnectionTestRunning() const { return m_testRunning; }
    // Blacklisted by its transport, until the transport forgets its blacklist.
    bool IsBlackListedFlagRaised() const { return m_blackListed; }

    // The texts of the device's control panel, built from the values its replies stored.
    // The lamp and device counters its model supports; "-" and nine blanks while unknown.
    wxString GetLampReport() const;
    wxString GetDeviceReport() const;
    // "Last Update: " and one line per sensor with its label and value text.
    wxString GetSensorReport() const;
    // One line per slot of the model: its number from 1, its label and default value.
    wxString GetSlotReport() const;
    // The last status message with its type, or "-" before the first.
    wxString GetStatusReport() const;

    gxStringProperty& LabelProperty() { return m_label; }
    gxUIntProperty& AddressProperty() { return m_address; }
    gxEditEnumProperty& StatusProperty() { return m_statusProperty; }

private:
    void BuildProperties();
    // The message entry of a request to this device.
    tRdmBasePacket BuildRequest(uint8_t commandClass, int pid, const unsigned char* data,
                                int length) const;
    bool AppendRequest(uint8_t commandClass, int pid, const unsigned char* data, int length);
    void SetStatus(int status);
    void StepIdentify(int elapsedMs);
    void OneSecondStep();
    void StepQueuedMessages(int elapsedMs);
    void HandOver(int elapsedMs);
    bool OfferToTransport();
    void SendLabel();
    void SendOneByteSetting(const wxString& name);
    void Unlink();
    void LeaveLibDevice();
    // Every parameter data byte the reply carries: its PDL bounded by the message length.
    static int DataLength(const tRdmBasePacket& reply);
    bool IsModelLoader() const;
    void EndReply(const tRdmBasePacket& reply);
    void HandleAckTimer(const tRdmBasePacket& reply);
    void HandleNack(const tRdmBasePacket& reply);
    void HandleGetAck(const tRdmBasePacket& reply);
    void HandleDeviceInfo(const uint8_t* data);
    void ShowAddress(int address);
    void CreateSubDevices();
    void JoinLibDevice();
    void HandleSupportedParameters(const uint8_t* data, int length);
    void HandleParameterDescription(const uint8_t* data, int length);
    void HandleModelText(int pid, const wxString& text);
    void HandlePersonality(const uint8_t* data, int length);
    void HandlePersonalityDescription(const uint8_t* data, int length);
    void HandleSlotReply(int pid, const uint8_t* data, int length);
    void HandleBlockAddress(const uint8_t* data, int length);
    void AskModelQuestions();
    void AskOwnValues();
    int GetRdmMode() const;
    void SetReadOnly(gxProperty& property, bool readOnly);
    void SetHidden(gxProperty& property, bool hidden);

    // Sensors, lamp, status and settings.
    // Requests go out while the device is Online or in Error.
    bool CanSend() const { return m_status == kOnline || m_status == kError; }
    bool HandleSettingsReply(int pid, const tRdmBasePacket& reply);
    void HandleSensorDefinition(const uint8_t* data, int length);
    void HandleSensorValue(const tRdmBasePacket& reply);
    void HandleCounter(int pid, const tRdmBasePacket& reply);
    void HandleOneByteSetting(int pid, const uint8_t* data, int length);
    void HandleClock(const uint8_t* data, int length);
    void HandleCurve(const uint8_t* data, int length);
    void HandleCurveDescription(const uint8_t* data, int length);
    void HandleLockState(const uint8_t* data, int length);
    void HandleLockStateDescription(const uint8_t* data, int length);
    // False for a reply without a status message: it ends without the common end.
    bool HandleStatusMessages(const tRdmBasePacket& reply);
    void HandleStatusDescription(const tRdmBasePacket& reply);
    void HandleIdentifyReply();
    void ShowSetting(gxCategoryProperty& category, gxProperty& property);
    bool IsInErrorByStatusMessage() const;
    void HandleManSpecificReply(int pid, const tRdmBasePacket& reply);
    bool SetManSpecificPIDToValue(int pid, const wxString& text);

    gxCategoryProperty m_generic;
    gxStringProperty m_uidProperty;
    gxStringProperty m_manufacturer;
    gxStringProperty m_type;
    gxStringProperty m_deviceModelId;
    gxStringProperty m_label;
    gxStringProperty m_note;
    gxStringProperty m_version;
    gxStringProperty m_productCategory;
    gxStringProperty m_description;
    gxUIntProperty m_subdeviceCount;
    gxBoolProperty m_isSubDevice;
    gxStringProperty m_ipAddress;
    gxEditEnumProperty m_statusProperty;
    gxCategoryProperty m_info;
    gxStringProperty m_nodeText;
    gxStringProperty m_portText;
    gxUIntProperty m_address;
    gxUIntProperty m_blockAddress;
    gxUIntProperty m_blockFootprint;
    gxEnumProperty m_mode;
    gxUIntProperty m_footprint;
    krSensorProperty m_sensors;
    gxBoolProperty m_selfTest;
    gxStringProperty m_lastStatusMessage;
    gxUIntProperty m_fixtureId;
    gxEnumProperty m_identifyMode;
    gxCategoryProperty m_configuration;
    gxBoolProperty m_panInvert;
    gxBoolProperty m_tiltInvert;
    gxBoolProperty m_panTiltSwap;
    gxEnumProperty m_dimmerCurve;
    gxCategoryProperty m_display;
    gxEnumProperty m_displayInvert;
    gxEditEnumProperty m_displayLevel;
    gxCategoryProperty m_lamp;
    gxEnumProperty m_lampState;
    gxEnumProperty m_lampOnMode;

    uint8_t m_uid[6] = {};
    unsigned long long m_uidNumber = 0;
    wxString m_uidText;
    int m_subDevice = 0;
    krRdmDevice* m_parent = nullptr;
    std::vector<krRdmDevice*> m_subDevices;
    krNetworkItem* m_node = nullptr;
    krBasePortProperty* m_port = nullptr;
    int m_packetPortNr = 0;
    bool m_artNet = false;
    bool m_loader = false;
    bool m_modelChanged = false;
    bool m_objectChanged = false;
    int m_status = kOnline;
    int m_informationPhase = 1;
    int m_responseTimer = kResponseTimeMs;
    int m_secondAccumulator = 0;
    int m_identifyOff = 0;
    int m_identifyRepeat = -1;
    int m_queuedMessageCounter = 0;
    int m_queuedMessageDelay = 0;
    // Time until a hand-over the transport refused is offered again.
    int m_offerAgain = 0;
    std::atomic<bool> m_blackListed{false};
    // Blacklistings so far, and those the one-second step has shown as the status.
    std::atomic<int> m_blackListings{0};
    int m_blackListingsShown = 0;
    krFixture* m_matchedFixture = nullptr;
    krRdmLifeToken m_life;
    krRdmLibDevice* m_libDevice = nullptr;
    wxString m_parentUidText;
    // DEVICE_INFO, -1 while unknown.
    int m_infoProtocolVersion = -1;
    int m_infoModelId = -1;
    int m_infoProductCategory = -1;
    long long m_infoSoftwareVersionId = -1;
    int m_infoFootprint = -1;
    int m_infoPersonality = -1;
    int m_infoPersonalityCount = -1;
    int m_infoStartAddress = -1;
    int m_infoSubDeviceCount = -1;
    int m_infoSensorCount = -1;
    // The manufacturer-specific PIDs asked for by RequestManSpecificPIDValue, with their texts.
    std::vector<std::pair<int, wxString>> m_requestedPIDValues;
    wxArrayString m_manSpecificTexts;

    // Sensors, lamp, status and settings; -1 while unknown.
    long long m_deviceHours = -1;
    long long m_lampHours = -1;
    long long m_lampStrikes = -1;
    long long m_devicePowerCycles = -1;
    int m_lampStateValue = -1;
    int m_lampOnModeValue = -1;
    int m_displayInvertValue = -1;
    int m_displayLevelValue = -1;
    int m_panInvertValue = -1;
    int m_tiltInvertValue = -1;
    int m_panTiltSwapValue = -1;
    int m_lockState = -1;
    Clock m_clock;
    StatusMessage m_statusMessage;

    // Guarded by m_engineMutex: shared with the take-over worker.
    mutable std::mutex m_engineMutex;
    krRdmPacketList m_messages;
    tRdmBasePacket m_currentMessage = {};
    int m_requestState = kIdle;
    // Refused while blacklisted: handed over until the transport forgets its blacklist.
    bool m_refusedWhileBlackListed = false;
    int m_waitTimer = 0;
    bool m_testRunning = false;
    int m_testInterval = 0;
    int m_testSinceLast = 0;
    int m_testWaited = 0;
    int m_testSent = 0;
    int m_testReplies = 0;
    int m_testTotal = 0;
    bool m_testQueued = false;
};
