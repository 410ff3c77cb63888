#pragma once

#include "PropertyGridBaseClasses/gxBoolProperty.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxColorProperty.h"
#include "PropertyGridBaseClasses/gxEnumProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"
#include "krObjectWithPropertiesDV.h"
#include "krUniverseControl.h"
#include "krUniverseHelper.h"
#include "krUniverseReceiver.h"

#include <wx/event.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class gxPool;
class krNetworkItem;
class krTabPanel;
class wxImageList;
class wxXmlNode;

// Sent by a universe to its observers when a subscriber was added or removed (when asked to).
wxDECLARE_EVENT(gxEVT_UNIVERSE_CHANGED, wxCommandEvent);
// Declared with the universe; nothing sends it.
wxDECLARE_EVENT(gxEVT_UNIVERSE_DATA_CHANGED, wxCommandEvent);

// A universe's status, worked out once a second from its senders. Only OK lets received
// levels be used.
enum krUniverseStatus : int
{
    // No sender since the universe was made.
    krUNIVERSE_STATUS_NONE = 0,
    // It had senders and now has none.
    krUNIVERSE_STATUS_LOST = 1,
    krUNIVERSE_STATUS_OK = 2,
    // An Art-Net or ShowNet universe with two or more senders.
    krUNIVERSE_STATUS_MULTIPLE_SENDERS = 3,
    // An sACN universe whose sender count differs from "Expected Senders".
    krUNIVERSE_STATUS_SENDER_COUNT = 4,
};

// The palette position of the next universe that GetUniverse or the universe creation command
// colours; 0 at start-up.
extern int g_LastUniverseColorIndex;

// The show object for one DMX universe of 512 channels, identified by its universe number
// (the "ID") and its type: sACN 1 .. 63999, Art-Net 0 .. 32767 (the 15-bit port address),
// ShowNet 1 .. 128.
//
// Threads. Everything here runs on the user-interface thread, except the look-up and the
// receive entries: FindUniverse and FindUniverseLocked may be called from the receive threads,
// and the receive entries are called there (see Received data below). The one guard
// of the look-up is the mutex of g_UniverseList (krSingleTypeList::GetMutex): every change of
// that list holds it (so GetUniverse's append and the show clearing's emptying of the list take
// it), and a universe takes itself out of the list under it before it is deleted. A receive
// thread that keeps a universe pointer (its look-up table) holds the guard from the look-up
// until the pointer is stored; the destructor drops the pointer from the receive threads'
// tables under the same guard (krUniverseServices::ForgetReceiveLookup), so no table keeps a
// pointer to a deleted universe. The look-up never walks g_Pool: it reads the list's
// krUniverseIndex, which follows the list and every published pair under the same guard.
//
// Received data. The receive thread of the universe's type hands it each batch's frames for it
// at once (ReceiveFrames), holding the look-up guard from its table read until it is done with
// the universe (that keeps the universe alive); UpdateSender, ReceiveDmx and the three
// Handle...Dmx entries take one frame at a time. The received data, the senders and
// the history are guarded by the universe's own receive guard (krUniverseReceiver), the
// innermost lock: the user-interface thread takes it for each operation that reads or changes
// them, never holds it while calling out, and never holds it while taking the look-up guard.
// Everything else (status, "Info", take-over state, subscribers) belongs to the user-interface
// thread. Time is an input: HandleTimer takes the elapsed milliseconds of the main timer.
//
// A port-private universe (made with the char-pointer constructor) belongs to a node port: it
// is never pooled or listed, has no property grid and keeps no history.
class krUniverse : public krObjectWithPropertiesDV
{
    wxDECLARE_DYNAMIC_CLASS(krUniverse);

public:
    // The range "Minimum Log Time" is held to, in seconds.
    static constexpr unsigned int kMinLogTime = 10;
    static constexpr unsigned int kMaxLogTime = 1000;

    // A show universe, with the settings' logging defaults.
    krUniverse();
    // A show universe with the given logging values (the show-file loader passes false, 0).
    krUniverse(bool enableLogging, int minimumLogTime);
    // A port-private universe; the argument is not used.
    explicit krUniverse(const char* portPrivate);
    ~krUniverse() override;
    krUniverse(const krUniverse&) = delete;
    krUniverse& operator=(const krUniverse&) = delete;

    // Look-up and creation.
    //
    // The universe (index, type) of g_UniverseList, created when missing and valid: named by
    // its universe text, coloured from the palette, placed, pushed to g_Pool with a queued
    // 6002 notice and appended to g_UniverseList at once. Null for -1, for an invalid pair
    // (with the console line of UniverseDataIsValid) and while g_Pool or g_UniverseList is
    // missing. User-interface thread.
    static krUniverse* GetUniverse(int index, int type);
    // The universe (index, type) of g_UniverseList, never created; null for -1 or none. Takes
    // the look-up guard itself: any thread that does not hold it.
    static krUniverse* FindUniverse(int index, int type);
    // The same, for a caller that holds g_UniverseList->GetMutex() and keeps the result (a
    // receive thread storing it in its look-up table before it lets the guard go).
    static krUniverse* FindUniverseLocked(int index, int type);
    // Whether (index, type) lies in the type's range; otherwise prints
    // "!!! **** Invalid Universe Request **** !!!\n" to standard output.
    static bool UniverseDataIsValid(unsigned int index, unsigned int type);
    // Reads the show file's "Universes" section: each "Universe" child becomes a universe in
    // g_Pool (not announced) unless its stored type is none of sACN, Art-Net and ShowNet or
    // its ID lies outside its type's range; then g_UniverseList is rebuilt from the pool.
    static void LoadUniverses(wxXmlNode* section);
    // The 16-bit universe word of ZYR-Net packets: sACN 768 + n up to 0xFFFF, Art-Net 512 + n
    // below 256, ShowNet 255 + n up to 256; 0 for none and everything else.
    static int GetZYRPacketUniverseID(int index, int type);

    // Applies the type's ID range and display base and the visibility of the sACN-only rows;
    // an sACN universe joins its multicast group. True when the ID lies in the type's range.
    // Every path that sets the ID or the type calls it: it also publishes the pair under
    // which the look-up finds the universe.
    bool InitUniverseType();
    // Grid edits of the type, the universe colour and the logging values.
    void PropertyChanged(const wxString& name) override;
    // An undo or redo restores the type without PropertyChanged: the look-up pair follows.
    void Notify(int eventType, void* data = nullptr, int value = -1,
                const wxString& text = wxEmptyString) override;
    int GetZYRPacketUniverseID() const;
    // "s%d" (sACN), "a%02X" (Art-Net, whatever the hexadecimal setting), "n%d" (ShowNet) of
    // the ID; empty for another type.
    wxString GetPatchString() const;

    int GetIndex() const { return static_cast<int>(m_id.GetValue()); }
    int GetType() const { return m_type.GetValue(); }
    const wxString& GetName() const { return m_name.GetValue(); }
    bool IsPrivate() const { return m_private; }
    // The (ID, type) pair the look-up finds the universe under (krUniverseIndex::MakeKey), as
    // last published. Changed under the look-up guard while the universe is listed.
    uint64_t GetLookupKey() const { return m_lookupKey.load(std::memory_order_relaxed); }
    bool HasNoHistory() const { return m_noHistory; }
    void SetNoHistory(bool noHistory) { m_noHistory = noHistory; }

    // Logging. "Minimum Log Time" is held to kMinLogTime .. kMaxLogTime whatever the grid,
    // the settings or a show file gave.
    bool IsLoggingEnabled() const { return m_enableLogging.GetValue(); }
    unsigned int GetMinimumLogTime() const;
    // The seconds of history the current values ask for: "Minimum Log Time" with logging on
    // in a universe that keeps history, else 0 (none).
    unsigned int GetWantedHistorySeconds() const;
    // The seconds of history kept: as set up by construction, a logging edit or the loader.
    unsigned int GetHistorySeconds() const { return m_receiver.GetHistorySeconds(); }

    // Received data (krUniverseReceivedData.cpp). Receive side: any thread, as described above.
    //
    // Makes the sender at address the current sender (a new record for a new source; none for
    // address 0 or a broadcast address) and stores the address in the thread's cached-sender
    // slot, which the universe clears when the record goes. The caller calls it when a frame's
    // source differs from the slot, and does not store the slot itself. A slot must outlive
    // the records that name it, or be given up with ReleaseSenderSlot.
    void UpdateSender(unsigned int address, std::atomic<unsigned int>* cachedSenderSlot);
    // One frame of the current sender (krUniverseReceiver::Receive), time-stamped with the
    // universe clock. The sequence is carried along and not used.
    void ReceiveDmx(const uint8_t* values, unsigned int slots, unsigned int address,
                    unsigned int timeToLive, uint8_t sequence, int priority);
    // An ArtDmx packet of length bytes: the slot count is its big-endian length field (bytes
    // 16 and 17), held to the bytes that arrived after byte 18; time to live 7, priority -1.
    // Nothing for a packet shorter than its 18-byte header.
    void HandleArtNetDmx(const uint8_t* packet, size_t length, unsigned int address,
                         uint8_t sequence);
    // An sACN frame: time to live 5, the given priority, the sequence's low byte.
    void HandlesACNDmx(unsigned int address, uint8_t unused, uint8_t priority,
                       const uint8_t* values, uint16_t slots, unsigned int sequence);
    // A ShowNet frame: time to live 7, sequence 0, priority -1.
    void HandleShownetDmx(unsigned int address, const uint8_t* values, uint16_t slots);
    // The count frames a receive batch holds for this universe, parsed and time-stamped by
    // the thread, in their order: each as UpdateSender with the thread's cached-sender slot
    // (when its address differs from the slot) and ReceiveDmx would take it, under one holding
    // of the receive guard (krUniverseReceiver::ReceiveBatch).
    void ReceiveFrames(const krUniverseFrame* frames, size_t count,
                       std::atomic<unsigned int>& cachedSenderSlot)
    {
        m_receiver.ReceiveBatch(frames, count, cachedSenderSlot);
    }

    // User-interface thread.
    //
    // Removes the sender record with that address, if any.
    void RemoveSender(unsigned int address);
    // A receive thread gives up its cached-sender slot for this universe.
    void ReleaseSenderSlot(const std::atomic<unsigned int>* cachedSenderSlot);
    // Called by a network item that is being deleted: every universe of g_UniverseList drops
    // its sender record of the item's address and any pointer to the item.
    static void NetworkItemDeleted(krNetworkItem* item);
    // sACN: the oldest record whose priority is 0 or more; other types: the newest record;
    // null when there is none. Not the record with the largest priority. The pointer stays
    // valid until the next HandleTimer or RemoveSender; read its frame fields through a view.
    krUniverseSender* GetHighestPrioritySender() const;
    // Channel 1 .. 512: of that record for sACN (0 when none), else the received value; 0
    // outside 1 .. 512.
    int GetHighestPriorityValue(int channel) const;
    // Channel 1 .. 512 of the received data (0 .. 255); 0 outside.
    int GetReceivedValue(int channel) const;
    // The history, the received data and the activity meters under the receive guard.
    krUniverseReceiver::View ViewReceivedData() const
    {
        return krUniverseReceiver::View(m_receiver);
    }
    // With flags: whether the 512 values differ from the take-over values or the flags from
    // the controlled flags; without: whether the values differ from the received data.
    bool UniverseValuesChanged(const uint8_t* values, const uint8_t* flags = nullptr) const;
    // Set by the universe monitor while it shows activity.
    void SetActivityEnabled(bool enabled) { m_receiver.SetActivityEnabled(enabled); }
    void ResetActivity() { m_receiver.ResetActivity(); }
    // The senders as one line: each record's network item's name, or its dotted address, with
    // ", Priority: %d" for sACN, separated by " | "; "-" when there is none.
    wxString GetSenderString() const;
    std::vector<krUniverseSenderState> GetSenders() const { return m_receiver.GetSenders(); }
    // Called by the main timer every 50 ms with the elapsed milliseconds: once a second the
    // senders age, the status, its log line, the frame rate and "Info" are worked out; on
    // every call a changed take-over state is handed to the nodes.
    void HandleTimer(int elapsedMs) override;
    // "Info" := "%d Channels, %d Fps" of the last frame's slot count and the frame rate.
    void UpdateUniverseInfo();
    int GetStatus() const { return m_receiver.GetStatus(); }
    // Port owners set their private universe's status to OK.
    void SetStatus(int status) { m_receiver.SetStatus(status); }
    int GetFramesPerSecond() const { return m_receiver.GetFramesPerSecond(); }
    uint64_t GetFramesTaken() const { return m_receiver.GetFramesTaken(); }

    // Take-over, subscribers, patching help (krUniverseTakeOver.cpp). User-interface thread.
    // Take-over channels are 0-based (0 .. 511); value read-outs take channels 1 .. 512.
    //
    // Value -1 releases the channel, 0 .. 255 controls it; anything else changes nothing.
    void SetUniverseControlValue(int channel, int value);
    bool IsControlled() const { return m_control.IsControlled(); }
    // The take-over value of a controlled channel, else -1; -1 outside 0 .. 511.
    int GetControlledChannel(int channel) const { return m_control.GetControlledChannel(channel); }
    // Channel 1 .. 512: the take-over value when controlled, else the received value; 0
    // outside.
    int GetCurrentValue(int channel) const;
    // Channel 0 .. 511: the take-over value when controlled; else the received value while the
    // status is OK; else -1.
    int GetQuickValue(int channel) const;
    // Hands the take-over state to every network item of g_NetworkItemList that can take
    // over, and remembers it as handed. HandleTimer calls it when the state changed.
    void UpdateTakeOverValues();
    // A node's report of the output of the port that owns this private universe: the node
    // becomes the sender and the values the received data; the mask (64 bytes, channel c is
    // bit c mod 8 of byte c div 8, least significant first) sets the take-over state.
    void HandleViewNodeOutputDmx(unsigned int address, const uint8_t* values, const uint8_t* mask);
    // The four output counters of the last output report of a port's view universe; all zero
    // until a report arrives.
    void SetOutputCounters(const std::array<uint32_t, 4>& counters) { m_outputCounters = counters; }
    const std::array<uint32_t, 4>& GetOutputCounters() const { return m_outputCounters; }
    // Runs a universe command-line text on this universe (through a hidden universe control
    // panel that the main window provides).
    void ControlUsingString(const wxString& text);
    // The channel after the highest one that the pool's fixtures have patched in this universe,
    // leaving out one part of one fixture (the part being placed; a fixture's other parts
    // count); 1 when none; -1 when that highest channel is 512 or more.
    int GetFirstFreeChannel(const gxObjectWithProperties* owner, int part);

    // Finds or creates the universe (GetUniverse) and subscribes the object with notice;
    // false when there is no such universe.
    static bool SubscribeTo(gxObjectWithProperties* object, int index, int type);
    // Unsubscribes the object, with notice, from every universe of g_UniverseList with that
    // ID and type.
    static void UnSubscribeFrom(gxObjectWithProperties* object, int index, int type);
    // Adds the object to the subscribers once (the pool's observers hear of it); with notify,
    // then sends gxEVT_UNIVERSE_CHANGED. Nothing in a port-private universe.
    void Subscribe(gxObjectWithProperties* object, bool notify);
    // Removes the object's first occurrence (not deleted); with notify, then sends
    // gxEVT_UNIVERSE_CHANGED.
    void UnSubscribe(gxObjectWithProperties* object, bool notify);
    // The ports and fixtures using the universe; null in a port-private universe.
    gxPool* GetSubscribers() const { return m_subscribers.get(); }

    // Presentation in lists, the resource tree, print-outs, tabs and the plan view
    // (krUniversePresentation.cpp). User-interface thread.
    //
    // "GenericSender" gives the live sender text (GetSenderString); the stored row stays "-".
    const wxString& GetPropertyColumnText(const wxString& name, wxString& work) override;
    // The column text; the ID cell of an Art-Net universe reads "%1X-%1X" of the ID's low byte
    // with the hexadecimal setting, else the ID + 1, and every ID cell shows the status image.
    void GetPropertyListItemByName(const wxString& name, wxListItem& item) override;
    // Column 0: the status image of the universe image list (FillImageList); -1 otherwise.
    int GetImageNrForColumn(int column) override;
    // Replaces the list's images by the scheme's grey, green, orange and red dot, each as wide
    // and as high as the list's image width.
    static void FillImageList(wxImageList& list);
    void AppendContextMenu(wxMenu* menu) override;
    // "View Universe" opens the universe's monitor in the nearest tab panel above the window.
    void OnContextResult(wxCommandEvent& event, wxWindow* window) override;
    // Opens the universe's monitor as the flex tab of the main tab panel.
    void Activate() override;
    // Opens the universe's monitor, its window named "View " and the Name, in the panel:
    // appended before the add-tab page, or with flex as the panel's flex tab; without a panel
    // (null) wherever the services put it.
    void AddViewUniverseTab(krTabPanel* panel, bool flex);
    wxString GetTreeName() override { return GetName(); }
    // Also keeps an existing entry's images in step with the status.
    wxTreeItemId AddToResourceTree(wxTreeCtrl* tree, wxTreeItemId parent,
                                   wxTreeItemId item) override;
    wxArrayString GetPrintSortProperties() override;
    wxString GetPrintHeader() override;
    wxString GetPrintText() override;
    wxString GetPrintFooter() override;
    // Universes by type (sACN, Art-Net, ShowNet), then by ID; 0 for objects of another kind.
    int CompareObjectWith(gxObjectWithProperties* other) override;
    // "S 5", "N 3", Art-Net "A 0A" (hexadecimal setting) or "A 11" (the ID + 1).
    wxString GetDrawObjectIDString() const;
    // The plan-view symbol: the box in "Color" with its ID and the "Universe Color" tag.
    void DrawObject(wxGraphicsContext* context, float scale) override;
    // A red frame while any channel is controlled; then, zoomed in closest on a universe with
    // senders, the detail view with the sender's levels; else the status dot and the name.
    void DrawObjectDetails(wxGraphicsContext* context, float scale, int details) override;

    gxUIntProperty& IDProperty() { return m_id; }
    gxStringProperty& NameProperty() { return m_name; }
    gxEnumProperty& TypeProperty() { return m_type; }
    gxStringProperty& LocationProperty() { return m_location; }
    gxStringProperty& SenderProperty() { return m_sender; }
    gxStringProperty& InfoProperty() { return m_info; }
    gxStringProperty& DescriptionProperty() { return m_description; }
    gxColorProperty& UniverseColorProperty() { return m_universeColor; }
    gxColorProperty& ColorProperty() { return m_color; }
    gxBoolProperty& EnableLoggingProperty() { return m_enableLogging; }
    gxUIntProperty& MinimumLogTimeProperty() { return m_minimumLogTime; }
    gxCategoryProperty& MultipleSendersCategory() { return m_multipleSenders; }
    gxUIntProperty& ExpectedSendersProperty() { return m_expectedSenders; }

private:
    // The base and the properties; each public constructor then sets its own parts and sets
    // the history up once.
    krUniverse(gxPropertyGrid* grid, bool portPrivate);

    void SetVars();
    // Holds "Minimum Log Time" in range, then sets the history up afresh for the logging
    // values (earlier history lost); true when the value had to be held.
    bool SetupDmxHistoryBuffer();
    // True when the value had to be changed.
    bool HoldLogTimeInRange();
    void TypeChanged();
    void LoggingChanged();
    void SetAcnRowsShown(bool shown);
    void PublishLookupKey();
    // Takes this universe out of every receive table, under the look-up guard.
    void ForgetReceiveLookups();
    void ForgetReceiveLookupsLocked();
    // Out of g_UniverseList and the receive threads' tables, under the look-up guard.
    void StopBeingFound();
    void TellFixturesOfDeletion();

    // Received data.
    bool IsAcn() const { return GetType() == krUNIVERSE_SACN; }
    void OneSecond();
    // The status the number of senders gives.
    int StatusForSenders(int senders, int oldStatus) const;
    void LogStatusChange(int status, int oldStatus);
    // Gives records without a network item the pool's item of their address; true when one
    // was found.
    bool FindSenderItems();
    void NotifyStatusChanged();

    // Presentation.
    void DrawDetailView(wxGraphicsContext* context);
    // The levels of the selected sender, the controlled channels at their take-over values.
    void DrawLevelGraph(wxGraphicsContext* context);

    gxCategoryProperty m_generic;
    gxUIntProperty m_id;
    gxStringProperty m_name;
    gxEnumProperty m_type;
    gxStringProperty m_location;
    gxStringProperty m_sender;
    gxStringProperty m_info;
    gxStringProperty m_description;
    gxColorProperty m_universeColor;
    gxCategoryProperty m_planView;
    gxColorProperty m_color;
    gxCategoryProperty m_logging;
    gxBoolProperty m_enableLogging;
    gxUIntProperty m_minimumLogTime;
    gxCategoryProperty m_multipleSenders;
    gxUIntProperty m_expectedSenders;

    bool m_noHistory = false;
    bool m_private = false;
    // Copy of g_ArtNetHex taken when the properties were made: the ID's grid base.
    bool m_artNetHex = false;
    // The (ID, type) pair the look-up files the universe under, published by the
    // user-interface thread.
    std::atomic<uint64_t> m_lookupKey{0};
    // The ports and fixtures using the universe; none in a port-private universe.
    std::unique_ptr<gxPool> m_subscribers;
    std::array<uint32_t, 4> m_outputCounters{};
    krUniverseControl m_control;
    krUniverseReceiver m_receiver;
};
