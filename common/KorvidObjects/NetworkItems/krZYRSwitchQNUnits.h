#pragma once

#include "krZYRNodeV3.h"

#include "CustomProperties/krBasePortProperty.h"
#include "CustomProperties/krSlaveNodeProperty.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"

#include <wx/colour.h>
#include <wx/font.h>

#include <array>
#include <cstdint>
#include <functional>

class krClickRegion;
class wxGraphicsContext;
class wxMenu;
class wxXmlNode;

// The slave units of the QN switches: up to 15 DMX units in slots A to O behind the switch,
// their ports addressed under packet port numbers 16 * (slot + 1) + port. Both QN switch
// families derive from it; it has no class record of its own. User-interface thread, except
// what the take-over worker reads under the network-item list's mutex (GetSlaveCount,
// GetSlavePort, GetDMXPortList).
class krZYRSwitchQNUnits : public krZYRNodeV3
{
public:
    static constexpr int kMaxSlaves = 15;
    static constexpr int kUnitMapEntries = 16;
    // Status of a switch that is online while one of its units is not.
    static constexpr int kStatusSlaveMissing = 6;
    // The context-menu commands "Remove Last Slave Unit" and, of the switches configured by TLV,
    // "TLV Test": the views of the units' ports pass over both numbers.
    static constexpr int kRemoveLastSlaveId = 6111;
    static constexpr int kTlvTestId = 6112;
    // The list image that marks a switch missing one of its units.
    static constexpr int kSlaveMissingImage = 2;

    // Attaches the unit in the next free slot, its category labelled name (the slot's name
    // when empty); its ports become the switch's. A sixteenth unit is refused with a message
    // and deleted. Returns whether the unit was attached.
    bool AddSlaveNode(krZYRNodeV3* unit, const wxString& name);
    // Detach and delete units from the last slot down.
    void RemoveLastSlave();
    void RemoveAllSlaves() override;
    int GetSlaveCount() override;
    // "Unit A" to "Unit O".
    static wxString GetSlaveName(int slot);
    // Port index of the unit in slot; null when the slot holds no unit.
    krBasePortProperty* GetSlavePort(int slot, int index) override;
    krBasePortPropertyList* GetDMXPortList() override;
    // Look-ups by packet port number (16 * (slot + 1) + port).
    bool IsValidPort(int packetPortNr);
    krBasePortProperty* GetPort(int packetPortNr) override;
    int GetPacketPortNrForProperty(gxProperty* port) override;
    // The slot whose unit has the port; -1 for none.
    virtual int GetSlaveNrForPortProperty(gxProperty* port);
    // "Unit APort 3" is port 2 of unit A.
    gxProperty* FindDMXPortByName(const wxString& name) override;
    // Look-ups by flat index: the units' ports counted slot by slot from 0.
    krBasePortProperty* GetPortForAbsoluteNr(int number) override;
    int GetSlaveNrForAbsolutePort(int number);
    int GetSlavePortNrForAbsolutePort(int number);
    int GetPortNrFromAbsolutePortNr(int number) override;
    // The packet port number after packetPortNr in unit order; -1 past the last.
    int GetNextRdmSlavePort(int packetPortNr);
    int GetNextRdmPort(int after) override;
    // Unit labels and the switch's status after the units' states.
    void UpdateSlaveStatus();
    bool AllSlavesOnline();
    // One port-status request per unit.
    void RequestPortStatus() override;
    // The update list: unit port changes are filed under the ports' names.
    void AddAllPropertiesToUpdateList() override;
    void AddVerifyPropFailedItem(const wxString& name, const wxString& text) override;
    wxString GetUpdatePropName(const wxString& name) override;
    // Views, menus and show file.
    // The "GenericID" cell of a switch missing a unit carries the warning image.
    void GetPropertyListItemByName(const wxString& name, wxListItem& item) override;
    int UsesUniverse(int index, int type) override;
    int AppendViewOutputMenu(wxMenu* menu, int firstId) override;
    void AppendContextMenu(wxMenu* menu) override;
    void OnContextResult(wxCommandEvent& event, wxWindow* window) override;
    void LoadExtraXmlInformation(wxXmlNode* element) override;
    bool HasViewOutput() override;
    // "Port A-1" for 16.
    wxString GetDMXPortNameString(int number) override;
    // The unit in slot, its category and its unit property; null for a slot without a unit.
    krZYRNodeV3* GetSlave(int slot);
    gxCategoryProperty* GetSlaveCategory(int slot);
    krSlaveNodeProperty* GetSlaveProperty(int slot);
    // The ports of the unit in slot that the switch uses: its unit-map entry, at most the
    // unit's own port count; 0 for a slot without a unit.
    int GetSlavePortCount(int slot);
    const std::array<int, kUnitMapEntries>& GetUnitMap() const { return m_unitMap; }
    // Shows the refusal of a sixteenth unit (caption, text); by default in a modal message
    // box. An empty function restores the box.
    using MessageShower = std::function<void(const wxString& caption, const wxString& text)>;
    static void SetMessageShower(MessageShower shower);

protected:
    // Called just before the category of slot joins the switch's properties.
    virtual void PrepareSlaveCategory(int slot) {}
    // Whether an attached unit reports its own property changes to the switch first.
    virtual bool SlavesKnowTheirSwitch() const { return true; }
    // The units' ports into the DMX port list.
    void RefillDMXPortList();
    // "Remove Last Slave Unit", when a unit can be removed.
    void AppendRemoveLastSlave(wxMenu* menu);
    // The menu number of a unit port's view, past the switch's own commands, and back.
    static int ViewMenuId(int view);
    static int ViewOfMenuId(int id);
    // The port's row label as the grid shows it, then its summary.
    static wxString PortLine(krBasePortProperty& port);
    // "- Unit A -" and the unit's port lines, for each unit.
    void AppendUnitPortStrings(wxArrayString& lines);
    // The device-view marks of a switch port's region: its link speed in the foreground, its
    // status LED behind the picture.
    void DrawPortLinkSpeed(wxGraphicsContext* context, float scale, const krClickRegion& region,
                           wxFont font, int speed);
    void DrawPortStatusLED(wxGraphicsContext* context, float scale, const krClickRegion& region,
                           const wxColour& colour);

    std::array<gxCategoryProperty, kMaxSlaves> m_slaveCategories;
    std::array<krSlaveNodeProperty, kMaxSlaves> m_slaveProperties;
    int m_slaveCount = 0;
    std::array<int, kUnitMapEntries> m_unitMap{};
    krBasePortPropertyList m_dmxPorts;

private:
    // The units' ports in slot order, as far as GetSlavePortCount reaches.
    krBasePortPropertyList CollectDMXPorts();
    // With the network-item list's mutex held: the last unit leaves the count and the unit
    // map; returns it.
    krZYRNodeV3* DetachLastSlave();
    // After DetachLastSlave, without the mutex: the slot's category and unit property leave
    // the switch and the unit is deleted.
    void DiscardSlave(int slot, krZYRNodeV3* unit);
    // The unit property of that name; null for any other name, its ports' names included.
    krSlaveNodeProperty* FindSlaveProperty(const wxString& name);
    // Show file: the element that holds the unit of slot; a new unit from a unit element.
    wxString SlaveElementName(int slot);
    bool RestoreSlave(wxXmlNode* unitElement);
};
