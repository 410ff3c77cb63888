#pragma once

#include "PropertyGridBaseClasses/gxMultiProperty.h"

#include <array>
#include <cstdint>

class wxPGChoices;

// What the port-mirroring setting needs of its switch.
class krSwitchMonitorOwner
{
public:
    // The number of Ethernet ports in the switch's port table.
    virtual int GetMonitorPortCount() const = 0;
    // The switch's own label of the port with that 0-based index ("Front Port 3").
    virtual wxString GetMonitorPortLabel(int index) const = 0;

protected:
    ~krSwitchMonitorOwner() = default;
};

// The port mirroring of a TLV-configured switch: one port (the monitor port) receives a copy of
// the traffic of the other ports, each in its own direction. The setting is its own data model:
// a collapsible block of grid rows, its own element of the show file and its own undo
// snapshots. It has no TLV form and never reaches the device; its edits do not mark the switch
// modified. User-interface thread only.
class krSwitchMonitorProperty : public gxMultiProperty
{
    wxDECLARE_DYNAMIC_CLASS(krSwitchMonitorProperty);

public:
    static constexpr int kMaxPorts = 18;
    static constexpr int kNoMonitorPort = -1;

    enum Direction : uint8_t
    {
        Off = 0,
        In = 1,
        Out = 2,
        InOut = 3,
    };

    using Directions = std::array<uint8_t, kMaxPorts>;

    krSwitchMonitorProperty();
    explicit krSwitchMonitorProperty(gxObjectWithProperties* owner);
    ~krSwitchMonitorProperty() override;
    krSwitchMonitorProperty(const krSwitchMonitorProperty&) = delete;
    krSwitchMonitorProperty& operator=(const krSwitchMonitorProperty&) = delete;

    // Every direction Off; the label list follows the parent switch.
    krSwitchMonitorProperty* Init(gxObjectWithProperties* owner, const wxString& label,
                                  const wxString& name, int flags);
    // The switch whose ports are listed; not owned. Set once its ports exist.
    void SetParentSwitch(krSwitchMonitorOwner* parentSwitch);
    krSwitchMonitorOwner* GetParentSwitch() const { return m_parentSwitch; }
    // The parent switch's port count, at most 18; 0 without a parent switch.
    int GetPortCount() const;

    int GetMonitorPort() const { return m_monitorPort; }
    // A port the switch does not have turns mirroring off.
    void SetMonitorPort(int port);
    // Off for an index beyond the 18 directions.
    int GetDirection(int port) const;
    // An index beyond the 18 directions or a value that is no direction is ignored.
    void SetDirection(int port, int direction);
    const Directions& GetDirections() const { return m_directions; }

    // "Off", "In", "Out", "In/Out"; empty for a value that is no direction.
    static wxString DirectionLabel(int direction);
    // The direction a label names; -1 for any other text.
    static int DirectionFromLabel(const wxString& label);
    static wxPGChoices DirectionChoices();
    // "Disabled" -1, then "Port n" with the 0-based index for each port of the switch.
    wxPGChoices MonitorPortChoices() const;

    // Grid: the main row with "Monitor Port" and "Ports" under it, collapsed; the main row
    // alone without a parent switch. Returns the main row.
    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    // "Monitor Port" always, "Ports" and its rows only while a monitor port is chosen.
    void SetDisplayedProperties(wxPGProperty* mainRow);
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override;
    void InvalidateCheck(wxPGProperty* row) override {}

    // Show file: the element named after the label in the category element, holding the
    // monitor port and one child per other port, highest first.
    void SaveToXml(wxXmlNode* category) override;
    // Without the element the setting is hidden and no longer saved.
    bool HandleXmlNode(wxXmlNode* category) override;

    // Undo: the monitor port and all 18 directions; restoring also sets the rows shown.
    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* snapshot) override;
    void DeleteUndoProperty(void* snapshot) override;

    void SetValueFromVariant(wxVariant value, int index) override {}
    // Empty while mirroring is off, else "Monitor with Port n".
    wxString GetValueString(wxPGProperty* row = nullptr) override;
    int CompareWith(gxProperty* other) override { return 0; }
    wxVariant GetValueAsVariant() override { return wxVariant(); }

private:
    struct UndoState
    {
        int monitorPort;
        Directions directions;
    };

    void FillLabels();
    bool IsSwitchPort(int port) const;
    void ApplyMonitorPortEdit(wxPGProperty* mainRow, int port);
    void ShowPortRow(wxPGProperty* portsRow, int port, bool monitor) const;
    void ReadPortElement(const wxXmlNode* element);
    void RefreshShownRows();

    int m_monitorPort = kNoMonitorPort;
    Directions m_directions{};
    krSwitchMonitorOwner* m_parentSwitch = nullptr;
};
