#pragma once

#include "KorvidObjects/krNetworkItem.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class wxXmlNode;

// A grandMA console heard on the network: what it tells about itself (name, session, show,
// second Ethernet port, MAC address) as read-only properties, its list cells and its drawing in
// the plan view. It never sends anything. The MA-Net listeners create the items and hand them
// the console's datagrams; the show loader recreates them from a show file.
//
// The datagram handlers take the bytes and the length that arrived; a field that does not lie
// wholly within that length is not read and leaves its property as it was.
//
// User-interface thread only.
class krMANetworkItem : public krNetworkItem
{
    wxDECLARE_DYNAMIC_CLASS(krMANetworkItem);

public:
    krMANetworkItem();

    // An empty item of the class a show file's "NetworkItem" element describes: an MA-Net2
    // console for "GrandMA_Mode" 2, an MA-Net3 console for 3; null for an element that is no
    // console item, has no "Session_Info" child, or another mode.
    static std::unique_ptr<krMANetworkItem> GetMAItemFromXML(const wxXmlNode* element);

    // A console's info datagram; nothing in the base.
    virtual void UpdateInfo(const uint8_t* /*data*/, size_t /*length*/) {}
    // A console's port-info datagram; nothing in the base.
    virtual void UpdatePortInfo(const uint8_t* /*data*/, size_t /*length*/) {}

    // "-" for a "Session Number" of 0; every other cell as for a network item.
    void GetPropertyListItemByName(const wxString& name, wxListItem& item) override;
    // Column 0: the image of the network-item image list for the status, "not in session"
    // included; -1 for other columns.
    int GetImageNrForColumn(int column) override;
    // The rounded box in the item's "Color".
    void DrawObject(wxGraphicsContext* context, float scale) override;
    // The close view writes the console's lines; further out the name label, and the status
    // dot below scale 5.
    void DrawObjectDetails(wxGraphicsContext* context, float scale, int details) override;

    // The text field at offset of a datagram of length bytes: at most width bytes, up to its
    // first zero byte and not past length, in the local multibyte encoding, blanks trimmed at
    // both ends. False, leaving text alone, when the field does not start within length.
    static bool ReadText(const uint8_t* data, size_t length, size_t offset, size_t width,
                         wxString* text);

    // The close view's status text, translated; empty for a status without one.
    static wxString GetMAStatusText(int status);
    static wxColour GetMAStatusColour(int status);

    gxStringProperty& Ethercon2Property() { return m_ethercon2; }
    gxUIntProperty& ModeProperty() { return m_mode; }
    gxStringProperty& SessionNameProperty() { return m_sessionName; }
    gxUIntProperty& SessionNumberProperty() { return m_sessionNumber; }
    gxStringProperty& ShowNameProperty() { return m_showName; }
    gxStringProperty& LocationNameProperty() { return m_locationName; }

protected:
    using DetailLines = std::vector<std::pair<wxString, wxString>>;
    // The close view's lines below the name, caption and value, one unit apart from y 7 on.
    virtual DetailLines GetDetailLines() { return {}; }

    // ReadText into the property; true when that changed its value.
    static bool ReadTextField(gxStringProperty& property, const uint8_t* data, size_t length,
                              size_t offset, size_t width);
    // True when the value changed.
    static bool SetText(gxStringProperty& property, const wxString& value);
    static bool SetNumber(gxUIntProperty& property, unsigned int value);
    // Announces a change of the item's values (queued).
    void NotifyValuesChanged();

    gxStringProperty m_ethercon2;
    gxCategoryProperty m_sessionInfo;
    gxUIntProperty m_mode;
    gxStringProperty m_sessionName;
    gxUIntProperty m_sessionNumber;
    gxStringProperty m_showName;
    gxStringProperty m_locationName;

private:
    void DrawCloseView(wxGraphicsContext* context);
};

// A console on MA-Net2.
class krMA2NetworkItem : public krMANetworkItem
{
    wxDECLARE_DYNAMIC_CLASS(krMA2NetworkItem);

public:
    // Byte 13: the session number minus 1, or no session; byte 69 on: the console's name; then
    // the sender entry of the address in bytes 0-3. Needs at least those 4 bytes.
    void UpdateInfo(const uint8_t* data, size_t length) override;
    // Bytes 136-139: the address of the second Ethernet port; then the sender entry.
    void UpdatePortInfo(const uint8_t* data, size_t length) override;

protected:
    DetailLines GetDetailLines() override;

private:
    // Byte 13's value for a console in no session.
    static constexpr uint8_t kNoSession = 0x3F;

    bool UpdateSession(uint8_t session);
    void RefreshSender(const uint8_t* data);
};

// A console on MA-Net3: its session slot and MAC address, its show and location names, and the
// status "not in session".
class krMA3NetworkItem : public krMANetworkItem
{
    wxDECLARE_DYNAMIC_CLASS(krMA3NetworkItem);

public:
    krMA3NetworkItem();

    // Names, the sender entry of the address in bytes 8-11, the status (not in session when
    // either 64-bit field at 28 or 44 is zero, else online; decided only when both arrived),
    // session slot and MAC address. Needs at least the 12 bytes up to the address.
    void UpdateInfo(const uint8_t* data, size_t length) override;

    gxUIntProperty& SessionSlotProperty() { return m_sessionSlot; }
    gxStringProperty& MACAddressProperty() { return m_macAddress; }

protected:
    DetailLines GetDetailLines() override;

private:
    bool UpdateNames(const uint8_t* data, size_t length);
    void UpdateSessionStatus(const uint8_t* data, size_t length);

    gxUIntProperty m_sessionSlot;
    gxStringProperty m_macAddress;
};
