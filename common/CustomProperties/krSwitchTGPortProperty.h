#pragma once

#include "krManagedSwitchPortProperty.h"

#include <cstddef>
#include <functional>

class krSwitchTGPortProperty;
struct tZyrProgramSwitchV2;
struct tZyrProgramSwitchV3;

// What a switch offers its Ethernet ports. A port finds it by casting its owner.
class krSwitchTGPortOwner : public krManagedSwitchPortOwner
{
public:
    // The port of the same switch with that index; null when there is none.
    virtual krSwitchTGPortProperty* GetSwitchPort(int index) = 0;

protected:
    ~krSwitchTGPortOwner() = default;
};

// One Ethernet port of a managed ZYR switch of the second or third generation: its mode, VLAN,
// loop partner, port type, auto trunking, alias and Art-Net filter. It is one collapsible grid
// row, its own element of the show file and its own block of the whole-switch records. A loop
// pair is two ports of one switch in Trunk/Loop, each naming the other; ConfigureLoopPartner
// keeps both sides consistent. User-interface thread only.
class krSwitchTGPortProperty : public krManagedSwitchPortProperty
{
    wxDECLARE_DYNAMIC_CLASS(krSwitchTGPortProperty);

public:
    enum Mode : int
    {
        Disabled = -1,
        Normal = 0,
        TrunkLoop = 1,
        IGMP = 2,
        Monitor = 3,
        LAG = 4,
    };

    enum PortType : int
    {
        TypeAuto = 0,
        Type100MBit = 1,
        Type10MBit = 2,
        TypeFiber = 3,
    };

    // Bits of the options word.
    enum Option : int
    {
        kFiberAllowed = 0x01,
        kNoVLAN = 0x04,
        kOption08 = 0x08,
        kAutoOnly = 0x10,
        kLagAllowed = 0x20,
        kAutoTrunkHidden = 0x40,
        kIgmpAllowed = 0x80,
    };

    // Sub-value positions of the grid rows.
    enum Row : unsigned int
    {
        RowMode = 0,
        RowVLAN = 1,
        RowLoopPartner = 2,
        RowPortType = 3,
        RowArtNetFilter = 4,
        RowAutoTrunk = 5,
        RowAlias = 6,
        RowCount = 7,
    };

    // Labels "Port 1" to "Port 8", options 0, no owner; bound later with Init.
    krSwitchTGPortProperty();
    krSwitchTGPortProperty(gxObjectWithProperties* owner, const wxString& name, int options,
                           int flags, int count);
    ~krSwitchTGPortProperty() override;

    // Labels "Port 1" to "Port count" for the loop-partner choices.
    krSwitchTGPortProperty* Init(gxObjectWithProperties* owner, const wxString& name, int options,
                                 int flags, int count);
    krSwitchTGPortProperty* Init(gxObjectWithProperties* owner, const wxString& name, int options,
                                 int flags, const wxArrayString& labels);
    void InitVars(const wxString& name, int options, const wxArrayString& labels);
    void SetOptions(int options);
    int GetOptions() const;
    void SetLabels();

    // Grid.
    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    // Colours, shows and fills the port row and its sub-rows from the port.
    void SetDisplayedProperties(wxPGProperty* row) override;
    // The summary text: "Normal | 5 | Auto", "Trunk/Loop | Partner: Port 2 | Fiber", ...
    wxString GetValueString(wxPGProperty* row = nullptr) override;

    // Undo: alias, mode, loop partner, VLAN, port type, auto trunking and the filter list.
    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* snapshot) override;

    // Show file: the port's own element under the category element.
    void SaveToXml(wxXmlNode* parent) override;
    bool HandleXmlNode(wxXmlNode* parent) override;

    // The port's block i of the whole-switch records.
    void FillProgramSwitchPacket(tZyrProgramSwitchV2* record, int i);
    void FillProgramSwitchPacket(tZyrProgramSwitchV3* record, int i);
    // Nothing is taken from a record whose length does not reach the block.
    void ReadTgPort(const tZyrProgramSwitchV2* record, int i, size_t length);
    void ReadTgPort(const tZyrProgramSwitchV3* record, int i, size_t length);
    // True when the block matches; a record too short for the block never matches. The V3
    // form files each difference with the owner.
    bool VerifyTgPort(const tZyrProgramSwitchV2* record, int i, size_t length);
    bool VerifyTgPort(const tZyrProgramSwitchV3* record, int i, size_t length);

    // "n", "n,5", "l", "l,3", "l,port 5", "t", "i", "i,5"; anything else disables the port.
    void SetPortFromString(const wxString& text) override;
    // A dragged VLAN object sets the port to Normal on its number.
    bool ObjectsDraggedToPort(gxObjectWithPropertiesPool* objects) override;

    // Changes mode and partner together and keeps the partner ports consistent: the old
    // partner is released to Normal, the new one paired; with ask, a change that moves another
    // port is confirmed first. False when the user cancels (nothing changed).
    bool ConfigureLoopPartner(int newMode, int newPartner, bool ask);
    // Asks the user to confirm a loop-partner warning over parent: true for OK. The default
    // is a modal OK/Cancel message box captioned "Warning"; null puts the default back.
    using WarningAsker = std::function<bool(wxWindow* parent, const wxString& text)>;
    static void SetWarningAsker(WarningAsker asker);
    // This port becomes the Trunk/Loop partner of the port with that index, releasing its
    // previous partner.
    void SetToPartner(int index);
    // Normal, no partner, VLAN 1; nobody is told.
    void SetToNormal();

    // The VLAN's colour, white for a Trunk/Loop port; fallback when it follows no VLAN.
    wxColour GetVLANColor(const wxColour& fallback);
    wxColour GetStatusLEDColour() const { return StatusLEDColour(TrunkLoop, Normal); }

    int GetLoopPartner() const { return m_loopPartner; }
    int GetPortType() const { return m_portType; }
    void SetPortType(int type) { m_portType = type; }
    bool GetAutoTrunking() const { return m_autoTrunking; }
    void SetAutoTrunking(bool on) { m_autoTrunking = on; }
    bool HasNoVLAN() const { return m_noVLAN; }
    bool IsFiberAllowed() const { return m_fiberAllowed; }
    bool IsAutoOnly() const { return m_autoOnly; }
    bool IsLagAllowed() const { return m_lagAllowed; }
    bool IsAutoTrunkHidden() const { return m_autoTrunkHidden; }
    bool IsIgmpAllowed() const { return m_igmpAllowed; }
    const wxArrayString& GetPortLabels() const { return m_portNames; }
    const wxString& GetVLANName() const { return m_vlanName; }
    // The universes of the Art-Net filter (pool universes, not owned).
    gxObjectWithPropertiesPool& GetArtNetFilter() { return m_filterUniverses; }

protected:
    // A port without VLAN follows none, so that only the ports its switch lists among its VLAN
    // ports hold a VLAN.
    bool HoldsVLAN() const override { return !m_noVLAN; }
    void ApplyRowEdit(wxPGProperty* row, const wxString& subLabel) override;

private:
    krSwitchTGPortOwner* Owner() const;
    krSwitchTGPortProperty* Partner(int index) const;
    // The current partner port back to Normal on VLAN 1.
    void ReleasePartner();
    bool IsPortIndex(int index) const
    {
        return index >= 0 && index < static_cast<int>(m_portNames.size());
    }
    // A partner index as stored: none for one that names no port.
    int ValidPartner(int index) const { return IsPortIndex(index) ? index : -1; }
    wxString PortLabel(int index) const;
    // Modal OK/Cancel warning over the owner's grid; true for OK.
    bool ConfirmWarning(const wxString& text);
    wxString ModeWithVLAN(const wxString& mode) const;

    // Grid helpers.
    // The name of the first listed VLAN object with the port's number; empty for none.
    void TakeVLANName();
    void ColourPortRow(wxPGProperty* row, wxPGProperty* vlanRow);
    void ShowRows(wxPGProperty* row);
    void ApplyModeEdit(int newMode);

    // Shortcut helpers.
    void ApplyOneItem(const wxString& item);
    void ApplyItems(const wxArrayString& items);
    void ApplyLoopItem(const wxString& second);

    void ReadArtNetFilter(const wxXmlNode* element);

    // Record helpers.
    void FillBlock(uint8_t* block);
    void ReadBlock(const uint8_t* block, bool v3);
    void ReportDifference(const char* suffix);

    wxString m_vlanName;
    int m_loopPartner = -1;
    int m_portType = TypeAuto;
    bool m_fiberAllowed = false;
    bool m_autoTrunkHidden = true;
    bool m_noVLAN = false;
    bool m_option08 = false;
    bool m_autoOnly = false;
    bool m_lagAllowed = false;
    bool m_igmpAllowed = false;
    bool m_autoTrunking = true;
};
