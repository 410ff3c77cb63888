#pragma once

#include "Object/gxObjectFiFo.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxColorProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"
#include "krArtPollReply.h"
#include "krDevicePictureCache.h"
#include "krNetworkItemSenderList.h"
#include "krObjectWithPropertiesDV.h"
#include "krZyrNetDatagram.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class krClickRegion;
class krClickRegionList;
class krRdmDevice;
struct T_TakeOverPortValues;
class wxImageList;
class wxXmlNode;

// Status of a network item.
enum krNetworkItemStatus : int
{
    // Read from a show file, not seen yet.
    krITEM_LOADED = 0,
    // Made by discovery or a wizard, not confirmed yet.
    krITEM_CREATED = 1,
    // Was online and no sender is left.
    krITEM_LOST = 2,
    krITEM_ONLINE = 3,
    // Two devices answer for the item (same address or same ID).
    krITEM_CONFLICT = 4,
    // Found by the firmware-update scan; senders do not drive it.
    krITEM_SCANNED = 5,
    // A console heard on the network but in no session; lost like an online item.
    krITEM_NOT_IN_SESSION = 7,
};

// RDM devices, not owned: g_Pool owns them.
using krRdmDeviceList = std::vector<krRdmDevice*>;

// Context-menu command that removes the lost network items from the show.
constexpr int krID_REMOVE_LOST = 6102;

// The show object for one device on the lighting network: its properties, its identity (IPv4
// address and 48-bit MAC key, or ID and device code for the maker's devices), the senders
// that currently answer for it and the status machine they drive once a second, the pairing
// with a fixture, and its list, tree and print texts.
//
// User-interface thread only, except that the take-over worker reads the status and the IPv4
// address (both atomic) while it holds the network-item list's mutex.
class krNetworkItem : public krObjectWithPropertiesDV
{
    wxDECLARE_DYNAMIC_CLASS(krNetworkItem);

public:
    static constexpr int kRdmQueueCapacity = 1024;

    krNetworkItem();
    ~krNetworkItem() override;
    krNetworkItem(const krNetworkItem&) = delete;
    krNetworkItem& operator=(const krNetworkItem&) = delete;

    // Identity. The IPv4 address is host order (first dotted number most significant), 0 for
    // none; SetIPAddress leaves the "IP Address" text alone.
    unsigned int GetIPAddress() const { return m_ipAddress; }
    void SetIPAddress(unsigned int ip) { m_ipAddress = ip; }
    // The device's MAC address in the low 48 bits; 0 when unknown.
    unsigned long long GetKey() const { return m_key; }
    void SetKey(unsigned long long key) { m_key = key; }
    // The Art-Net OEM code a device model answers to; 0 in the base.
    int GetDeviceCode() const { return m_deviceCode; }
    void SetDeviceCode(int code) { m_deviceCode = code; }
    bool IsZYRDevice() const { return m_zyrDevice; }
    // Port addresses 0 to 3; -1 when unset.
    int GetOutputPortAddress(int index) const { return m_outputPortAddresses.at(index); }
    void SetOutputPortAddress(int index, int address) { m_outputPortAddresses.at(index) = address; }
    int GetInputPortAddress(int index) const { return m_inputPortAddresses.at(index); }
    void SetInputPortAddress(int index, int address) { m_inputPortAddresses.at(index) = address; }
    unsigned int GetID() const { return m_id.GetValue(); }

    // True when the "IP Address" text has exactly four items between dots.
    bool ValidateIPAddress();
    // The "Name" value.
    wxString GetSenderString();
    // "Name (IP Address)".
    wxString GetNameAndIPAddress();

    // Senders and status.
    krNetworkItemSenderList& GetSenders() { return m_senders; }
    // The first sender record, null when there is none.
    krNetworkItemSender* GetLastSender() const { return m_senders.GetFirst(); }
    // Records that a device answered: refreshes its record (by address and key) or appends
    // one, and makes the item's address, key and "IP Address" follow the device.
    void UpdateSender(unsigned int ip, const wxString& name, unsigned long long key);
    int GetStatus() const { return m_status; }
    void SetStatus(int status) { m_status = status; }
    // Collects the elapsed milliseconds; each full second ages the senders and runs the
    // status machine.
    void HandleTimer(int elapsedMs) override;
    virtual void UpdateStatus();
    virtual void Detected();
    virtual void DetectedLoaded();
    virtual void Lost();
    virtual void Back();
    virtual bool CanTakeOver() { return false; }
    // A ZYR-Net datagram the ZYR-Net socket chose this item for (sender host order); the ZYR
    // devices handle it, the base ignores it.
    virtual void ReceiveZYRNet(const uint8_t* /*packet*/, int /*length*/, unsigned int /*senderIp*/)
    {
    }
    // The same datagram as the ZYR-Net socket parsed it (its header and poll-reply fields read
    // once); the socket's entry. The base hands the bytes to ReceiveZYRNet.
    virtual void ReceiveZYRNetDatagram(const tZyrDatagram& datagram)
    {
        ReceiveZYRNet(datagram.bytes, datagram.length, datagram.sender);
    }
    // Hands a universe's take-over state to the device's ports for the call; a device that
    // can take over passes it to the ports that use that universe. Nothing in the base.
    virtual void TakeOverPort(const T_TakeOverPortValues* values) {}
    // A ZYR device with settings waiting to be programmed.
    virtual bool IsModified() const { return false; }
    void MultipleIPAddresses();
    void MultipleNodesWithSameID();

    // Addresses and look-ups; they use no item.
    static wxString UInt32ToIPString(unsigned int ip);
    // Dotted text to host order, each number modulo 256; text that is no number counts 0.
    static unsigned int IPStringToUInt32(const wxString& text);
    // Whether the address lies in the subnet of one of the computer's interfaces (0 does).
    static bool IsReachable(unsigned int ip);
    // The first network item of g_Pool at ip whose key is 0, equals key, or key is 0.
    static krNetworkItem* GetNetworkItem(unsigned int ip, unsigned long long key);
    // The same, but an item with key 0 matches only key 0.
    static krNetworkItem* FindNetworkItem(unsigned int ip, unsigned long long key);
    // True when a sender record of any pool item has this address; marks the first such
    // record as duplicate.
    static bool IpAllreadyExists(unsigned int ip);
    static void GetNetworkItemsFromPool(gxObjectWithPropertiesPool* source,
                                        gxObjectWithPropertiesPool* result);
    // "Name" becomes the sender names joined by " | "; nothing without senders.
    static void UpdateNetworkItemName(krNetworkItem* item);
    // Reads the "NetworkItem" children of a show file's "NetworkItems" section into g_Pool
    // (without notice: the caller announces the whole load as one bulk change), each in status
    // loaded, then sets every item's address from its text. A partial node file (partial) is
    // merged: a node of the show there before with the Item Type and ID of a loaded node takes
    // its configuration, name included, and is programmed in full; any other item is added
    // with notice.
    static void LoadNetworkItems(wxXmlNode* section, bool partial);
    // After a file was read: every pool network item takes its address from its text.
    static void SetIpAddresses();
    // Takes every lost network item out of g_Pool (announced) and deletes it.
    static void RemoveLost(wxWindow* parent);

    // Discovery and the device-model factory; they use no item.
    // Finds or makes the item of the device that sent the reply and enters the device as its
    // sender. A maker device whose model is not available gets no item and is logged once.
    // Nothing happens without g_Pool or for bytes that are no ArtPollReply.
    static void UpdateNetworkItem(unsigned int senderIp, const S_ArtPollReply* reply);
    // Forgets the devices already logged as not available.
    static void ForgetUnavailableDevices();
    // A new object of the model, or null for a text or code the factory's tables do not name
    // and for a model that is not available (krNetworkItemFactory).
    static std::unique_ptr<krNetworkItem> GetNewNetworkItemForString(const wxString& itemType);
    static std::unique_ptr<krNetworkItem> GetNewNetworkItemForPlatform(unsigned short platform);
    // The "Item_Type" attribute of the first child element of a "NetworkItem" element; empty
    // when missing.
    static wxString GetNetworkItemTypeFromXML(const wxXmlNode* element);

    // A plain item standing for a device whose model the factory cannot make keeps the element
    // it was read from, so that the next save loses nothing of the device's settings: SaveToXml
    // writes that element back with the item's own values in place (krNetworkItemLoading).
    void KeepXmlElement(const wxXmlNode& element);
    void SaveToXml(wxXmlNode* parent) override;

    // Pairing with a fixture (an object implementing krHybridPartner); other objects leave
    // the item unpaired.
    void SetHybridPartner(gxObjectWithProperties* object);
    void ClearHybridPartner();
    gxObjectWithProperties* GetHybridPartner() const { return m_hybridPartner; }

    // Art-Net RDM (krNetworkItemArtRdm.cpp): the RDM devices behind another maker's Art-Net
    // node, found in the tables of devices the node sends and asked with ArtRdm through
    // g_ArtNetSender.
    // Art-Net RDM requests of the item's RDM devices wait here.
    gxObjectFiFo& GetRDMQueue() { return m_rdmQueue; }
    // The item's Art-Net RDM devices in the order the tables named them first.
    const krRdmDeviceList& GetRDMDevices() const { return m_rdmDevices; }
    // Asks the device for its table of RDM devices (ArtTodRequest) for the first output port
    // address.
    void RequestArtTod();
    // An ArtTodData from senderIp (host order): its new UIDs become RDM devices of the item at
    // that address, announced as one bulk change; the known ones are kept alive. Nothing
    // happens for a sender without item, for no UIDs or for too few bytes.
    static void HandleArtTodData(const uint8_t* packet, size_t length, unsigned int senderIp);
    // An ArtRdm from senderIp: the RDM reply goes to the item's device (or sub-device) it comes
    // from. Dropped when no item or device matches or when the message is not whole.
    static void HandleArtRdm(const uint8_t* packet, size_t length, unsigned int senderIp);
    // The index of the device with the six UID bytes; -1 when the item has none.
    int GetRDMDeviceIndex(const uint8_t* uid) const;
    // A device of the item is destroyed: it leaves the list and the queue.
    void RemoveRDMDevice(krRdmDevice* device);
    // Drops from the list the devices whose response timer is exactly 0; they are not deleted.
    void RemoveLostArtRdmDevices();
    // Forgets every Art-Net RDM device (they stay in the pool) and empties the queue.
    void FlushRDMDevices();

    // The device's own web page while the item is online, else empty.
    wxString GetWebAddress() const;

    wxString GetColumnText(int column) override;
    void GetPropertyListItemByName(const wxString& name, wxListItem& item) override;
    // Column 0: the status image of the network-item image list; -1 for other columns.
    int GetImageNrForColumn(int column) override;
    wxArrayString GetPrintSortProperties() override;
    wxString GetPrintHeader() override;
    wxString GetPrintText() override;
    wxString GetPrintFooter() override;
    wxString GetTreeName() override;
    // Network items by ID (unsigned); 0 for objects of another kind.
    int CompareObjectWith(gxObjectWithProperties* other) override;
    void AppendContextMenu(wxMenu* menu) override;
    void OnContextResult(wxCommandEvent& event, wxWindow* window) override;
    // Opens the device's web page; only while online.
    void Activate() override;

    // Drawing (krNetworkItemDrawing.cpp). The plan view's scale grows as it zooms out: the
    // details show the status badge below 5, everything at the closest zoom, the name between.
    // The box in the item's "Color" with its ID; nothing for an item paired with a fixture.
    void DrawObject(wxGraphicsContext* context, float scale) override;
    void DrawObjectDetails(wxGraphicsContext* context, float scale, int details) override;
    // What the device draws in the information box of the full details, origin at the box.
    virtual void DrawPortInfo(wxGraphicsContext* context, float scale);
    // Also keeps an existing entry's images in step with the status.
    wxTreeItemId AddToResourceTree(wxTreeCtrl* tree, wxTreeItemId parent,
                                   wxTreeItemId item) override;
    // Replaces the list's images by the seven status images that GetImageNrForColumn indexes,
    // each as wide and as high as the list's image width.
    static void FillImageList(wxImageList& list);
    // The text of the full details, translated; empty for a status without one.
    static wxString GetStatusText(int status);
    // The badge of a lost, online or conflicting item; any other status (the scanned one)
    // gets the colour of the status image that no rule gives.
    static wxColour GetStatusBadgeColour(int status);

    // Device pictures. The models supply front and back SVG text; each text is rendered once
    // for all items (g_DevicePictureCache) and kept while an item holds it.
    virtual void CreateImageData();
    // The base shows the colour scheme's warning sign in front and has no back.
    virtual const char* GetSVGDataStringFront();
    virtual const char* GetSVGDataStringBack();
    // The PNG bytes of the picture and their count; null and 0 while there is none.
    virtual const unsigned char* GetSVGDataFront(int& size);
    virtual const unsigned char* GetSVGDataBack(int& size);
    // The front or back picture from SVG text; false, leaving the picture as it was, for null
    // text or text that cannot be rendered.
    bool SetSVGData(const char* svg, bool front);
    // The model's clickable regions of its pictures, appended to a list the caller owns; none
    // in the base.
    virtual void FillClickRegionList(krClickRegionList* list);
    // What the model adds over one region of its picture in the device view: called with
    // foreground false before the picture is drawn and true after it; nothing in the base.
    virtual void DrawNodeAddOns(wxGraphicsContext* context, float scale, krClickRegion* region,
                                wxFont font, bool foreground);

    gxUIntProperty& IDProperty() { return m_id; }
    gxStringProperty& NameProperty() { return m_name; }
    gxStringProperty& IPAddressProperty() { return m_ipAddressText; }
    gxStringProperty& DescriptionProperty() { return m_description; }
    gxStringProperty& ItemTypeProperty() { return m_itemType; }
    gxStringProperty& NoteProperty() { return m_note; }
    gxStringProperty& PartnerProperty() { return m_partner; }
    gxColorProperty& ColorProperty() { return m_color; }

protected:
    void SetZYRDevice(bool zyrDevice) { m_zyrDevice = zyrDevice; }
    // The list text of "ID": empty while hidden, "-" for 0.
    wxString GetIDColumnText();
    void Log(const wxString& text, bool alert);

    gxCategoryProperty m_generic;
    gxUIntProperty m_id;
    gxStringProperty m_name;
    gxStringProperty m_ipAddressText;
    gxStringProperty m_description;
    gxStringProperty m_itemType;
    gxStringProperty m_note;
    gxStringProperty m_partner;
    gxCategoryProperty m_planView;
    gxColorProperty m_color;

private:
    // Logs "prefix" or "prefix, but unreachable".
    void GoOnline(const wxString& prefix);
    void MergeArtTod(const uint8_t* uids, size_t count);
    void AddArtRdmDevice(const uint8_t* uid);
    // The device of the list, or its sub-device, that the reply comes from.
    krRdmDevice* FindArtRdmSource(const uint8_t* message) const;
    // The step of the Art-Net RDM requests: one outstanding at a time, given up after the
    // device's wait.
    void ProcessArtRdmQueue(int elapsedMs);
    void SendArtRdm(krRdmDevice* device);
    // The item goes away: its devices forget it, as they do a ZYR node.
    void ForgetArtRdmDevices();
    static bool KeysMatch(unsigned long long itemKey, unsigned long long key, bool strict);
    static krNetworkItem* SearchPool(unsigned int ip, unsigned long long key, bool strict);

    std::atomic<int> m_status{krITEM_CREATED};
    std::atomic<unsigned int> m_ipAddress{0};
    unsigned long long m_key = 0;
    int m_deviceCode = 0;
    // The paired fixture, not owned.
    gxObjectWithProperties* m_hybridPartner = nullptr;
    std::array<int, 4> m_outputPortAddresses{-1, -1, -1, -1};
    std::array<int, 4> m_inputPortAddresses{-1, -1, -1, -1};
    bool m_zyrDevice = false;
    gxObjectFiFo m_rdmQueue{kRdmQueueCapacity};
    krRdmDeviceList m_rdmDevices;
    // Index-parallel to m_rdmDevices: UID bytes 0-1 and 2-5 as big-endian numbers.
    std::vector<int> m_rdmManufacturerIds;
    std::vector<int> m_rdmDeviceIds;
    // The device whose ArtRdm awaits its reply, the transaction number it went out with and
    // the time left.
    krRdmDevice* m_artRdmOutstanding = nullptr;
    uint8_t m_artRdmTransaction = 0;
    int m_artRdmWait = 0;
    // Milliseconds since the last one-second period.
    int m_timerAccumulator = 0;
    krNetworkItemSenderList m_senders;
    // The element KeepXmlElement copied; null for every other item.
    std::unique_ptr<wxXmlNode> m_keptElement;

    // Drawing
    void DrawFullDetails(wxGraphicsContext* context, float scale);

    std::shared_ptr<const krDevicePicture> m_frontPicture;
    std::shared_ptr<const krDevicePicture> m_backPicture;
};
