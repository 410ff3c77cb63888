#pragma once

#include "krManagedSwitchPortProperty.h"

#include <array>
#include <cstdint>

class wxPGChoices;

// What a switch configured by TLV records offers its Ethernet ports. A port finds it by casting
// its owner.
class krSwitchQNV2PortOwner : public krManagedSwitchPortOwner
{
public:
    // The switch's management VLAN, on which its slave-unit links run.
    virtual int GetControlVLAN() = 0;

protected:
    ~krSwitchQNV2PortOwner() = default;
};

// One Ethernet port of a ZYR switch configured by TLV records: mode, VLAN, link speed, port
// filter, trunk VLAN list and alias. It is one collapsible grid row, its own element of the
// show file and one nested item of the switch's "Network Ports" TLV category. A port that
// links the switch to its slave units is a slave link: Fixed VLAN on the control VLAN, not
// editable. User-interface thread only.
class krSwitchQNV2PortProperty : public krManagedSwitchPortProperty
{
    wxDECLARE_DYNAMIC_CLASS(krSwitchQNV2PortProperty);

public:
    enum Mode : int
    {
        Disabled = 0,
        Auto = 1,
        FixedVLAN = 2,
        FixedTrunk = 3,
        ThirdPartyLink = 4,
        LAG = 5,
    };

    // On a 2.5-gigabit port SpeedAuto is the maximum, 2.5 Gbit.
    enum LinkSpeed : int
    {
        SpeedAuto = 0,
        Speed100MBit = 1,
        Speed10MBit = 2,
        Speed1GBit = 3,
    };

    enum FilterMode : int
    {
        FilterDisabled = 0,
        FilterIGMP = 1,
        FilterArtNetOnly = 2,
        FilterSacnOnly = 3,
        FilterQuillTxOnly = 4,
        FilterBlockMANet = 5,
    };

    // Bits of the options word.
    enum Option : int
    {
        k25GBit = 0x01,
        kOption02 = 0x02,
    };

    // Inner tags of the port's TLV item.
    enum TlvTag : uint32_t
    {
        TagMode = 1,
        TagVLAN = 2,
        TagLinkSpeed = 3,
        TagTrunk = 7,
    };

    // Entry 0 is the untagged VLAN, entries 1 to 15 the tagged VLANs; 0 means none.
    static constexpr size_t kTrunkEntries = 16;
    using TrunkList = std::array<int, kTrunkEntries>;

    // The settings the port's TLV item carries.
    struct TlvSettings
    {
        int mode;
        int vlan;
        int linkSpeed;
        TrunkList trunk;

        bool operator==(const TlvSettings& other) const;
        bool operator!=(const TlvSettings& other) const { return !(*this == other); }
    };

    // Position of the child rows under the port row.
    enum Row : unsigned int
    {
        RowMode = 0,
        RowVLAN = 1,
        RowLinkSpeed = 2,
        RowFilter = 3,
        RowTrunk = 4,
        RowAlias = 5,
        RowCount = 6,
    };

    // Label "", options 0, port names "Port 1" to "Port 8", no owner; bound later with Init.
    krSwitchQNV2PortProperty();
    krSwitchQNV2PortProperty(gxObjectWithProperties* owner, const wxString& label, int options,
                             int flags, int count);
    ~krSwitchQNV2PortProperty() override;

    // Port names "Port 1" to "Port count" for the LAG text.
    krSwitchQNV2PortProperty* Init(gxObjectWithProperties* owner, const wxString& label,
                                   int options, int flags, int count);
    krSwitchQNV2PortProperty* Init(gxObjectWithProperties* owner, const wxString& label,
                                   int options, int flags, const wxArrayString& portNames);
    // Every setting back to its initial value; the slave-link text stays.
    void InitVars(const wxString& label, int options, const wxArrayString& portNames);
    void SetOptions(int options);
    int GetOptions() const;
    void SetLabels();

    // Texts. "Disabled", "Auto", "Fixed VLAN 5", "Fixed Trunk", "Third Party Link" or the LAG
    // text; the row is ignored.
    wxString GetValueString(wxPGProperty* row = nullptr) override;
    // The port has no shortcut text.
    void SetPortFromString(const wxString& text) override {}

    // Slave links.
    void SetSlaveLink(bool main);
    bool IsSlaveLink() const { return m_slaveLink.StartsWith("Slave "); }
    const wxString& GetSlaveLink() const { return m_slaveLink; }
    void SetDefault();
    void SetToNormal();

    // Status of the switch picture.
    wxColour GetStatusLEDColour() const { return StatusLEDColour(FixedTrunk, FixedVLAN); }

    // The VLAN's colour; fallback when the port follows no VLAN.
    wxColour GetVLANColor(const wxColour& fallback);

    // Trunk entries as the grid shows and takes them. The text of a trunk value: "None" for 0,
    // the name and " (VLAN n)" of a listed VLAN object, else "VLAN n"; a value outside 1..4094
    // its number.
    wxString GetTrunkText(int value) const;
    // The value of a trunk row's text: a trunk choice's value, a typed number, the number of
    // the last listed VLAN object of that name, else the text's leading number (0 for none).
    int TrunkValueFromText(const wxString& text) const;
    // "None" 0, "VLAN 1" ... "VLAN 4094", named VLANs as GetTrunkText shows them.
    wxPGChoices GetTrunkChoices() const;

    // Grid.
    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    // Shows the rows the mode uses and refreshes their values; a slave link's row is left.
    void SetDisplayedProperties(wxPGProperty* row) override;

    // Undo: every setting of the port, the filter universes and whether a VLAN is followed.
    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* snapshot) override;

    // Show file: the port's own element under the category element.
    void SaveToXml(wxXmlNode* parent) override;
    bool HandleXmlNode(wxXmlNode* parent) override;

    // TLV: one nested item under the port's tag with mode, link speed, VLAN and trunk list.
    void AddToTLV(Tlv* list) override;
    // Takes what the item holds; a malformed inner item ends the walk, keeping what was read.
    void HandleTLV(Tlv* item) override;
    // False when the item's mode, VLAN, link speed or trunk list differs from the port's.
    bool ValueIsEqualToTlvValue(Tlv* item) override;
    bool HasTLVType(unsigned int tag) override { return tag >= 1 && tag <= TagTrunk; }
    TlvSettings GetTlvSettings() const;
    // The settings with what the item holds laid over them.
    static TlvSettings ReadTlvItem(Tlv* item, TlvSettings settings);

    int GetLinkSpeed() const { return m_linkSpeed; }
    void SetLinkSpeed(int speed) { m_linkSpeed = speed; }
    const TrunkList& GetTrunkList() const { return m_trunk; }
    // An index beyond the list changes nothing.
    void SetTrunkEntry(size_t index, int value)
    {
        if (index < kTrunkEntries)
            m_trunk[index] = value;
    }
    int GetFilterMode() const { return m_filterMode; }
    void SetFilterMode(int mode) { m_filterMode = mode; }
    int GetStartUniverse() const { return m_startUniverse; }
    void SetStartUniverse(int universe) { m_startUniverse = universe; }
    int GetUniverseCount() const { return m_universeCount; }
    void SetUniverseCount(int count) { m_universeCount = count; }
    bool Is25GBit() const { return m_25GBit; }
    const wxArrayString& GetPortNames() const { return m_portNames; }
    // The universes of the Art-Net filter (pool universes, not owned).
    gxObjectWithPropertiesPool& GetFilterUniverses() { return m_filterUniverses; }

protected:
    void ApplyRowEdit(wxPGProperty* row, const wxString& subLabel) override;
    // The rows of the filter and of the trunk VLANs.
    bool ApplyGroupEdit(wxPGProperty* row, const wxString& group, const wxString& field) override;

private:
    krSwitchQNV2PortOwner* Owner() const;
    void SetTlvSettings(const TlvSettings& settings);

    // Grid helpers.
    wxPGProperty* MakeFilterRow() const;
    wxPGProperty* MakeTrunkRow() const;
    void ShowRows(wxPGProperty* row);
    // Display base and range of the Start Universe row for the Art-Net and sACN filters.
    void SetStartUniverseRange(wxPGProperty* start) const;
    void RefreshValues(wxPGProperty* row);
    void ApplyFilterEdit(wxPGProperty* row, const wxString& field);
    void ApplyTrunkEdit(wxPGProperty* row);

    void ReadFilter(const wxXmlNode* element);

    wxString m_slaveLink;
    int m_linkSpeed = SpeedAuto;
    TrunkList m_trunk{};
    int m_filterMode = FilterDisabled;
    int m_startUniverse = 1;
    int m_universeCount = 1;
    bool m_25GBit = false;
    bool m_option02 = false;
};
