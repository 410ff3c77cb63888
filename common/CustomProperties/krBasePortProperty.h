#pragma once

#include "Object/gxObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxMultiProperty.h"
#include "KorvidObjects/krRdmPacketFiFo.h"
#include "KorvidObjects/tRdmBasePacket.h"
#include "krPortTables.h"
#include "krSoftpatchEditorRequest.h"

#include <wx/thread.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <vector>

class krRdmDevice;
class krUniverse;
struct T_TakeOverPortValues;
struct tZyrPortStatusEntry;
struct tZyrTakeOver;
struct tZyrViewOutput;
class wxEditEnumProperty;
class wxPGChoices;
class wxXmlNode;

// A setting the user-interface thread writes while the take-over worker reads it: held
// atomically, yet copied, assigned and compared like the plain value, so that a port's
// settings stay a plain record.
template <class T>
class krSharedSetting
{
public:
    krSharedSetting(T value = T()) : m_value(value) {}
    krSharedSetting(const krSharedSetting& other) : m_value(other.m_value.load()) {}
    krSharedSetting& operator=(const krSharedSetting& other)
    {
        m_value = other.m_value.load();
        return *this;
    }
    krSharedSetting& operator=(T value)
    {
        m_value = value;
        return *this;
    }
    operator T() const { return m_value.load(); }

private:
    std::atomic<T> m_value;
};

// One universe a port names, kept as the pair of krUniverse; -1 in either half is none.
struct krPortUniverse
{
    int index = -1;
    int type = -1;
    // The show file named a universe here that the port records cannot carry: the port leaves
    // the device's universe in this place as the device has it. deviceWord is the device's
    // universe word there, learnt when the port is verified; -1 while it is not known.
    // shownIndex and shownType are the universe the file named, written back when the show
    // is saved.
    bool keepsDevice = false;
    int deviceWord = -1;
    int shownIndex = -1;
    int shownType = -1;

    bool Is(int otherIndex, int otherType) const
    {
        return index == otherIndex && type == otherType;
    }
    bool IsSet() const { return index != -1 && type != -1; }
    int SavedIndex() const { return keepsDevice ? shownIndex : index; }
    int SavedType() const { return keepsDevice ? shownType : type; }
};

// What kind of port an object of a derived class is; read when a node is replaced by another
// model.
enum krPortClass : int
{
    krPORT_CLASS_INPUT = 0,
    krPORT_CLASS_OUTPUT = 1,
    krPORT_CLASS_BIDIRECTIONAL = 2,
};

// How a port uses a universe (UsesUniverse); the plan view draws one kind of line per code.
enum krUniverseUse : int
{
    krUSE_NONE = 0,
    krUSE_INPUT_OR_RESEND = 1,
    krUSE_BACKUP_INPUT = 2,
    krUSE_SINGLE_OUTPUT = 3,
    krUSE_MERGE_SOURCE = 4,
};

// Base of every DMX port of a ZYR node or switch. A port is a multi-valued property of its
// node (the owner): the node subscribes to the universes its ports name. The base holds the
// generation, the packet port number, the take-over permission, the capability flags the
// node sets, the RDM pacing counters and the private view-output universe, and carries the
// universe operations every port uses: the 16-bit universe word of ZYR-Net records and the
// universe choices of the property grid.
//
// User-interface thread, except where a function says otherwise; the port mutex is for the
// RDM queue and the take-over mutex for the take-over tables, both of which the take-over
// worker also uses. Of the settings the worker reads only what CanTakeOver answers from, and
// that is held atomically.
class krBasePortProperty : public gxMultiProperty
{
    wxDECLARE_ABSTRACT_CLASS(krBasePortProperty);

public:
    static constexpr int kChannels = 512;
    // The wait time stops growing once it has reached this many milliseconds.
    static constexpr int kWaitTimeLimit = 200;
    static constexpr int kRdmQueueCapacity = 1024;
    static constexpr int kRdmQueueWaitMs = 50;
    static constexpr int kRdmRetries = 2;
    static constexpr int kNewDeviceHoldOffMs = 1000;
    static constexpr int kBusyHoldOffMs = 100;
    // Grid choice values: sACN 768 + n, Art-Net 512 + n, ShowNet 256 + n, -1 none.
    static constexpr int kChoiceNone = -1;
    static constexpr int kChoiceShowNet = 256;
    static constexpr int kChoiceArtNet = 512;
    static constexpr int kChoiceSacn = 768;
    // Art-Net universes above 256 would fall into the sACN range, so their choices count from
    // here, beyond the highest sACN value.
    static constexpr int kChoiceArtNetHigh = 0x10000;

    // The output settings of a port, as the bidirectional and the output-only port hold them.
    struct OutputFields
    {
        krOutputSettings& output;
        krPortUniverse& primary;
        krPortUniverse& secondary;
        krPortUniverse& tertiary;
        krPortUniverse& resend;
        krPortUniverse& flex;
        wxString& softpatchName;
    };

    krBasePortProperty();
    krBasePortProperty(gxObjectWithProperties* owner, bool takeOver, int packetPortNr);
    ~krBasePortProperty() override;
    krBasePortProperty(const krBasePortProperty&) = delete;
    krBasePortProperty& operator=(const krBasePortProperty&) = delete;

    wxVariant GetValueAsVariant() override { return wxVariant(); }

    virtual bool IsSoftPatched() { return false; }
    // Whether take-over may drive the port. Any thread.
    virtual bool CanTakeOver() { return m_takeOverAllowed; }
    virtual int* GetPrimaryPt() { return nullptr; }
    virtual int* GetSecondaryPt() { return nullptr; }
    virtual int* GetTertiaryPt() { return nullptr; }
    virtual int* GetMergeModePt() { return nullptr; }
    virtual wxString GetPortString() { return wxEmptyString; }
    virtual bool IsConfigured() { return true; }
    // The shortcut text of the port's settings ("o,h,1 sACN,2 sACN"), which SetPortFromString
    // reads back.
    virtual wxString GetPortConfig() { return wxEmptyString; }
    // A krUniverseUse code.
    virtual int UsesUniverse(int index, int type) { return krUSE_NONE; }
    // which 0, 1, 2: the pool universe of the primary, secondary or tertiary output.
    virtual krUniverse* GetOutputUniverse(int which) { return nullptr; }
    virtual bool IsOutput() { return false; }
    virtual wxString GetPortAlias() { return wxEmptyString; }
    // The short code of the primary universe on RDM device labels ("1-2" for Art-Net 18).
    virtual wxString GetShortUniverseName() { return wxEmptyString; }
    // Sets the port from a shortcut text; the owner's subscriptions follow the universes.
    virtual void SetPortFromString(const wxString& text) {}
    virtual bool ObjectsDraggedToPort(gxObjectWithPropertiesPool* objects) { return false; }
    // The label the port was bound with ("Port 1"); the verify text starts with it.
    virtual const wxString& GetPortName() const;

    // The port program record. packet holds at least krPortRecord::kMaxLength bytes; the
    // answer is the length to send, 0 when the port has nothing to send.
    virtual int FillProgramPortPacket(int packetPortNr, uint8_t* packet) { return 0; }
    // Takes the settings from a record the device answered; false, with nothing changed, when
    // the record is shorter than its kind needs.
    virtual bool ReadPort(const uint8_t* record, size_t length) { return false; }
    // Whether the record matches the settings; a too-short record never matches.
    virtual bool VerifyPort(const uint8_t* record, size_t length, bool ignoreRate) { return false; }

    // The merge bits and the flex control word of an output record; record is the whole
    // record, at least krPortRecord::kOutputLength1 bytes.
    static void SetConfigDataInPacket(const int* mergeTable, uint8_t* record);
    static void ReadConfigData(int* mergeTable, const uint8_t* record);
    static bool VerifyConfigData(const int* mergeTable, const uint8_t* record);
    static void SetFlexControlInPacket(int flexMode, int flexChannel, uint8_t* record);
    static void ReadFlexControl(int& flexMode, int& flexChannel, const uint8_t* record);
    static bool VerifyFlexControl(int flexMode, int flexChannel, const uint8_t* record);

    // Soft-patch blocks: 0 .. 2 for generations 1 and 2, 11 .. 14 for generation 3.
    static bool IsSoftpatchBlock(int block, int generation);
    static int FirstSoftpatchBlock(int generation);
    static int LastSoftpatchBlock(int generation);
    // A block of either layout: a device of another generation answers with its own.
    static bool IsKnownSoftpatchBlock(int block);
    // The last block of either layout ends a port's blocks, whichever block was asked for.
    static bool EndsSoftpatchBlocks(int block);
    // Fills a krPortRecord::kSoftpatchLength record from byte 6 on, except the packet port
    // number; false (nothing written) for a port without tables or a block outside the range.
    bool SetSoftPatchPartInPacket(int block, uint8_t* record, int generation);
    // Unpacks the block the record names into the tables; false, with the tables unchanged,
    // for a short record, a block outside the range or a port without tables.
    bool ReadSoftpatch(const uint8_t* record, size_t length, int generation);
    // Whether the block matches the tables; on a difference the verify text names "Softpatch".
    bool VerifySoftpatch(const uint8_t* record, size_t length, int generation);

    // The universe word of ZYR-Net records, in host order.
    static void ReadUniverse(int word, int& type, int& index);
    // Whether the word names the universe (index, type); a word of no universe matches a
    // universe with either half -1.
    static bool VerifyUniverse(int word, int type, int index);
    static void SetUniverseInPacket(unsigned short& word, int type, int index);

    // Grid choices. Every value decodes back to the universe it was made from.
    static int GetChoiceValue(int index, int type);
    static void DecodeChoiceValue(int value, int& index, int& type);
    // Appends "- None" and every universe of g_Pool, in pool order.
    static void GetAvailableUniverses(wxPGChoices* choices);
    static void DisplayUniverseInProperty(wxEditEnumProperty* property, int index, int type);
    // The position of the first choice that stands for (index, type); -1 when none does.
    static int GetChoiceIndex(int index, int type, const wxPGChoices* choices);
    static wxString GetUniverseName(int index, int type);
    static wxString GetExtendedUniverseName(int index, int type);
    // universe is one of the port's members: when the text can be read, the member takes the
    // universe it names as TakeUniverse does. An unreadable text changes nothing.
    void SetUniverseValueFromString(const wxString& text, krPortUniverse& universe);
    void SetUniverseValue(wxEditEnumProperty* property, krPortUniverse& universe);
    // Whether the universe word of the port records names (index, type) as it is: Art-Net
    // from 256, ShowNet from 257 and sACN from 64768 on, and negative numbers, have no word.
    static bool RecordCarries(int index, int type);

    // The members of the port that name a universe; the owner is subscribed to every universe
    // they name, and to no other on the port's account.
    virtual std::vector<krPortUniverse*> GetUniverseMembers() { return {}; }
    bool NamesUniverse(const krPortUniverse& universe);
    // The member takes the value: the owner leaves the universe it held, unless one of its
    // ports still names it, and subscribes to the new one (created when the show lacks it).
    void MoveUniverse(krPortUniverse& member, const krPortUniverse& value);
    void ClearUniverse(krPortUniverse& member) { MoveUniverse(member, krPortUniverse()); }
    // Whether a member may take the value: no universe, or one the records carry. Any other is
    // refused with a line in the log naming the universe and the port.
    bool AcceptsUniverse(const krPortUniverse& value);
    // The member takes the value through MoveUniverse when AcceptsUniverse allows it; false,
    // with the member and the subscriptions unchanged, when it refuses.
    bool TakeUniverse(krPortUniverse& member, const krPortUniverse& value);
    // TakeUniverse for a universe read from a show file: one the records cannot carry leaves
    // the member to the device (krPortUniverse::keepsDevice).
    void TakeShowUniverse(krPortUniverse& member, const krPortUniverse& value);
    // Whether a member is left to the device while the device's universe there is not known,
    // so that a record of the port would program another universe over it.
    bool WaitsForDeviceUniverse();
    // settings, the port's own, take the values; the owner leaves the universes the port named
    // before and subscribes to those it names now, so that no subscription is left behind.
    template <class Settings>
    void TakeSettings(Settings& settings, const Settings& values)
    {
        std::vector<krPortUniverse> held;
        for (const krPortUniverse* member : GetUniverseMembers())
            held.push_back(*member);
        settings = values;
        const std::vector<krPortUniverse*> members = GetUniverseMembers();
        for (size_t i = 0; i < members.size(); ++i)
        {
            const krPortUniverse taken = *members[i];
            *members[i] = held[i];
            MoveUniverse(*members[i], taken);
        }
    }

    // Writes one universe element named name under parent: "UniverseID" and "UniverseType"
    // ("Art-Net" for a type outside sACN and ShowNet, none included). Answers the element, to
    // which the caller adds its own attributes.
    wxXmlNode* SaveUniverseToXml(int index, int type, const wxString& name, wxXmlNode* parent);
    // Blanks the child row (and the port row) when it does not show (index, type).
    static void CheckInvalidateUniverse(wxPGProperty* property, int child, int type, int index);

    // Opens the soft-patch editor the request asks for in place of the one this port opened
    // before, which is closed in any case. With an editor made: one undo step of the owner
    // restores the port as it was before the opening, the editor shows modeless, it tells the
    // owner of each change it makes, and the owner is told the port changed. False when no
    // editor was made.
    bool OpenSoftpatchEditor(krSoftpatchEditorRequest request);
    // The editor this port opened last, while it exists.
    wxWindow* GetSoftpatchEditor() const { return m_softpatchEditor; }
    void CloseSoftpatchEditor();

    // Called on every main-timer tick while the node is online.
    void HandleTimer(int elapsedMs);

    // Take-over. Four layers feed the port's output: 0, 1 and 2 from the primary, secondary
    // and tertiary universe, 3 from fixtures patched straight to the port; a channel takes the
    // value of layer 3, else 0, else 1, else 2, else 0 uncontrolled. The layers are written on
    // the user-interface thread and merged and sent on the take-over worker as well; every
    // operation here takes the port's take-over lock, so a packet never carries a half-written
    // layer.
    //
    // Sets (value 0..255) or releases (-1) channel 0..511 of layer 0..3; layer -1 writes the
    // merged output directly. Anything out of range changes nothing.
    void SetChannel(unsigned short channel, int value, int layer);
    // Whether any layer controls a channel. Any thread.
    bool IsControlled();
    // Merges the layers into the output; true when it differs from what was last sent. Any
    // thread; merges in place without allocating.
    bool IsChanged();
    // Copies the output of the last merge into the record's values and mask and keeps it as
    // sent. The base port does nothing. Any thread.
    virtual void FillTakeOverPacket(tZyrTakeOver* record) {}
    // Takes a universe's controlled channels into the layer of that universe, when the port
    // outputs it. The base port does nothing.
    virtual void TakeOverPort(const T_TakeOverPortValues* values) {}
    // RDM. The port lists the RDM devices its node reported behind it and sends their
    // requests one at a time: the oldest queued device gives its next message, which takes the
    // port's next transaction number and goes out again twice, 200 ms apart, without a reply
    // before a failure is counted against the device. The port mutex guards the device list, the
    // queue and the send state: the take-over worker holds it for a whole visit, the user-interface
    // thread takes it for each change (waiting at most 50 ms only to queue a device).
    //
    // Queues the device for its turn; false when the mutex was not had within 50 ms, the queue
    // is full or the device is blacklisted. User-interface thread.
    bool AddRDMPacketToFiFo(krRdmDevice* device);
    // Serves the queue at one visit of the take-over worker; true when this visit was spent
    // on RDM. Take-over worker.
    virtual bool ProcessPendingRDMPackets();
    // One transmission of a message to the node, under the port's packet counter. Take-over
    // worker, under the port mutex.
    void SendRDMPacket(const uint8_t* message, int portNumber);
    // The node's device-list reply for this port (length: the bytes received): a device for
    // every new UID, announced to g_Pool's observers; the known ones are kept alive. Only the
    // whole entries received are read.
    void CompareRDMDeviceList(const uint8_t* list, int length);
    // The position of the UID in the device list; -1 when absent. Null arrays stand for the
    // port's own.
    int GetRDMDeviceIndex(const uint8_t* uid, const wxArrayInt* manufacturerIds = nullptr,
                          const wxArrayInt* deviceIds = nullptr) const;
    static bool UIDIsValid(const uint8_t* uid);
    // The node's RDM reply for this port (length: the bytes received) answers the outstanding
    // request when its transaction number, source UID and sub-device are those of the request:
    // it goes to the device, ends the wait and clears the device's count of unanswered
    // requests. Any other reply (a late one to an earlier request, a reply shorter than its
    // message) is dropped.
    void HandleRDMPacket(const uint8_t* packet, int length);
    // Forgets every device, the failures, the blacklist and the queue; deletes nothing.
    void FlushRDMDevices();
    // Takes the devices whose response timer has run out off the list; deletes nothing.
    void RemoveLost();
    // Takes the device off the list, the ID arrays and the queue; waits for the mutex.
    void RemoveRDMDevice(krRdmDevice* device);
    // The RDM devices of the port, in the order first reported. User-interface thread.
    const std::vector<krRdmDevice*>& GetRDMDevices() const { return m_rdmDevices; }
    krRdmPacketFiFo& GetRDMQueue() { return m_rdmQueue; }
    bool IsRDMRequestOutstanding() const { return m_rdmOutstanding != 0; }
    uint8_t GetRDMPacketCounter() const { return m_rdmPacketCounter; }
    void SetRDMPacketCounter(uint8_t counter) { m_rdmPacketCounter = counter; }
    // The transaction number the next request takes.
    uint8_t GetRDMTransactionNumber() const { return m_rdmTransactionNumber; }
    void SetRDMTransactionNumber(uint8_t number) { m_rdmTransactionNumber = number; }

    // Port status: stores the line state and backup state of the port's entry of a port
    // status the node did not refuse and answers the log text of their changes, lines
    // separated by "\n".
    wxString UpdatePortInfo(const tZyrPortStatusEntry& entry);
    // A node's report of what the port outputs, from sender: the counters, values and mask go
    // into the view-output universe. False, with nothing taken, when the port is no output.
    bool UpdateViewOutputUniverse(const tZyrViewOutput& report, unsigned int sender);

    int GetGeneration() const { return m_generation; }
    void SetGeneration(int generation) { m_generation = generation; }
    int GetPacketPortNr() const { return m_packetPortNr; }
    int GetPortClass() const { return m_portClass; }
    int GetRdmMode() const { return m_rdmMode; }
    void SetRdmMode(int mode) { m_rdmMode = mode; }
    int GetRdmControlState() const { return m_rdmControlState; }
    void SetRdmControlState(int state) { m_rdmControlState = state; }
    bool IsRdmActive() const { return m_rdmActive; }
    void SetRdmActive(bool active) { m_rdmActive = active; }
    // The wait time and the hold-off are set under the port mutex.
    int GetWaitTime() const { return m_waitTime; }
    void SetWaitTime(int ms);
    int GetHoldOff() const { return m_holdOff; }
    void SetHoldOff(int ms);
    bool HasVisionNet() const { return m_visionNet; }
    void SetVisionNet(bool on) { m_visionNet = on; }
    bool HasPortLEDs() const { return m_portLEDs; }
    void SetPortLEDs(bool on) { m_portLEDs = on; }
    bool HasSerialLEDs() const { return m_serialLEDs; }
    void SetSerialLEDs(bool on) { m_serialLEDs = on; }
    bool HasRedundantDMX() const { return m_redundantDMX; }
    void SetRedundantDMX(bool on) { m_redundantDMX = on; }
    const wxString& GetVerifyText() const { return m_verifyText; }
    int GetLineState() const { return m_lineState; }
    int GetBackupState() const { return m_backupState; }
    // The view-output flag: set on the user-interface thread, read by the take-over worker.
    bool IsViewingOutput() const { return m_viewOutput; }
    void SetViewingOutput(bool on) { m_viewOutput = on; }
    krUniverse* GetViewOutputUniverse() const { return m_viewUniverse.get(); }
    wxMutex& GetPortMutex() { return m_portMutex; }

protected:
    // For the derived classes' constructors and Init.
    void SetPortClass(int portClass) { m_portClass = portClass; }
    void SetPacketPortNr(int number) { m_packetPortNr = number; }
    void SetTakeOverAllowed(bool allowed) { m_takeOverAllowed = allowed; }
    void UnsubscribeOwner(const krPortUniverse& universe);
    // The owner leaves the universe unless one of its ports names it.
    void LeaveUniverse(const krPortUniverse& universe);
    void JoinUniverse(const krPortUniverse& universe);
    // Every member back to no universe, the owner leaving what no other port names (Init).
    void ReleaseUniverses();
    // The owner leaves every universe the port names, whatever its other ports name: for the
    // destructors, which run while the owner's other ports may already be gone.
    void UnsubscribeAll();
    void SetVerifyOk();
    // The verify text becomes the port name followed by the difference (" PortType", ...).
    void SetVerifyFailure(const char* difference);

    // Starts the port program record of FillProgramPortPacket: bytes 6 to
    // krPortRecord::kMaxLength cleared, then the opcode word and the packet port number.
    static void StartProgramPortRecord(int packetPortNr, uint8_t* packet);
    // Output mode of the port and the code of byte 11 of an output record.
    static int OutputModeCode(int mode, int generation);
    static int OutputModeFromCode(int code);
    // A member left to the device writes the device's word back.
    static void PutUniverse(uint8_t* field, const krPortUniverse& universe);
    // A member left to the device matches any word.
    static bool VerifyUniverseField(const uint8_t* field, krPortUniverse& universe);
    // Where a member's universe word lies in a port record.
    struct DevicePlace
    {
        size_t offset;
        krPortUniverse& member;
    };
    // Members left to the device learn its words from a record of the port's kind before any
    // field is compared, so that a difference found earlier in the record does not keep the
    // port from being programmed.
    static void LearnDeviceWords(const uint8_t* record, size_t length,
                                 std::initializer_list<DevicePlace> places);
    // The places of an output record: primary, secondary, resend, and for generations 2 and 3
    // the flex or tertiary universe of bytes 26-27.
    void LearnOutputDeviceWords(const OutputFields& fields, const uint8_t* record, size_t length);
    // Reads the universe word into the member; the universe is created when the show lacks it
    // and the owner moves its subscription to it.
    void ReadUniverseField(const uint8_t* field, krPortUniverse& universe);
    // Bytes 12 to 159 of an output or serial-LED record: universes, offsets, rate, flex
    // control, merge bits, resend and hold; bytes 26-27 hold the tertiary universe when
    // tertiaryField is set, else the flex universe.
    static void FillOutputBody(const OutputFields& fields, bool tertiaryField, uint8_t* record);
    // Universes, offsets and rate; for generations 2 and 3 of a full record the hold, resend
    // and the universe of bytes 26-27; then the merge table and the flex control.
    void ReadOutputBody(const OutputFields& fields, const uint8_t* record, size_t length);
    // The checks after the output mode and the rate, for an output mode from Single on; the
    // difference found first, or null. flexForDualCustom: the flex control word is checked
    // for Dual Custom as well as for Softpatch.
    const char* VerifyOutputSources(const OutputFields& fields, const uint8_t* record,
                                    size_t length, bool flexForDualCustom) const;
    // The universe of g_Pool the member names; null when the pool holds none. Never creates
    // one.
    static krUniverse* FindPoolUniverse(const krPortUniverse& universe);
    // UsesUniverse of a port with output settings: 3 for the primary universe of a Single
    // output, 4 for a source universe from Priority on, else 1 for the resend universe.
    static int OutputUniverseUse(const OutputFields& fields, int index, int type);
    // GetOutputUniverse of a port with output settings.
    static krUniverse* FindOutputUniverse(const OutputFields& fields, int which);

    // The take-over tables, guarded by m_takeOverMutex.
    struct TakeOverTables
    {
        static constexpr int kLayers = 4;
        static constexpr int kMaskBytes = kChannels / 8;

        uint8_t layerMask[kLayers][kMaskBytes] = {};
        uint8_t layerValues[kLayers][kChannels] = {};
        uint8_t outputMask[kMaskBytes] = {};
        uint8_t outputValues[kChannels] = {};
        uint8_t sentMask[kMaskBytes] = {};
        uint8_t sentValues[kChannels] = {};
    };
    // FillTakeOverPacket of a port with output settings.
    void FillTakeOverRecord(tZyrTakeOver* record);
    // TakeOverPort of a port with output settings: nothing when the port cannot take over or
    // its output mode is Disabled or Out Zero; else the first of the primary, secondary and
    // tertiary universe that is the values' universe gives the layer 0, 1 or 2, and each
    // output channel the mode maps to a source channel of that universe takes its value, or
    // is released where the universe does not control it.
    void TakeOverOutput(const OutputFields& fields, const T_TakeOverPortValues* values);

private:
    void CreateViewUniverse();

    int m_generation = 0;
    int m_rdmMode;
    int m_rdmControlState = 0;
    bool m_visionNet = false;
    bool m_portLEDs = false;
    bool m_serialLEDs = false;
    bool m_redundantDMX = false;
    wxMutex m_portMutex{wxMUTEX_DEFAULT};
    std::atomic<bool> m_takeOverAllowed{false};
    int m_portClass = krPORT_CLASS_INPUT;
    bool m_rdmActive = false;
    int m_waitTime = 0;
    int m_holdOff = 0;
    int m_packetPortNr = -1;
    std::unique_ptr<krUniverse> m_viewUniverse;
    // Held weakly: the editor's parent is the grid, which may destroy it first.
    wxWeakRef<wxWindow> m_softpatchEditor;
    // The editor's change notices reach the port only while this lives.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::atomic<bool> m_viewOutput{false};
    wxString m_verifyText;
    int m_lineState = 0;
    int m_backupState = 0;
    std::mutex m_takeOverMutex;
    TakeOverTables m_takeOver;

    // RDM, guarded by m_portMutex. The ID arrays run parallel to the device list.
    std::vector<krRdmDevice*> m_rdmDevices;
    wxArrayInt m_manufacturerIds;
    wxArrayInt m_deviceIds;
    krRdmPacketFiFo m_rdmQueue{kRdmQueueCapacity};
    int m_rdmOutstanding = 0;
    int m_rdmRetries = 0;
    krRdmDevice* m_rdmCurrentDevice = nullptr;
    tRdmBasePacket m_rdmSavedRequest = {};
    uint8_t m_rdmPacketCounter = 0;
    uint8_t m_rdmTransactionNumber = 0;
};
