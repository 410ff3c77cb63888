#pragma once

#include "PropertyGridBaseClasses/gxMultiProperty.h"

class gxObjectWithProperties;
class krBasePortProperty;
class krZYRNodeV3;

// How a switch shows one of its slave units: one property per unit slot, inside that slot's
// category. The unit's DMX ports become ports of the switch (owned by it, numbered
// 16 * (slot + 1) + port in its packets); the property shows the unit's software version and
// the ports' rows, routes grid edits to the right port, saves the whole unit inside the
// switch's element and keeps undo snapshots of all the unit's ports. It holds no value of its
// own and never owns the unit. User-interface thread only.
class krSlaveNodeProperty : public gxMultiProperty
{
    wxDECLARE_DYNAMIC_CLASS(krSlaveNodeProperty);

public:
    static constexpr int kDefaultPortCount = 8;
    static constexpr int kPortsPerSlot = 16;

    krSlaveNodeProperty();
    krSlaveNodeProperty(gxObjectWithProperties* owner, const wxString& name, krZYRNodeV3* unit,
                        int flags, int portCount, int slot);
    // Leaves the unit and its ports as they are.
    ~krSlaveNodeProperty() override;
    krSlaveNodeProperty(const krSlaveNodeProperty&) = delete;
    krSlaveNodeProperty& operator=(const krSlaveNodeProperty&) = delete;

    // Binds the unit's first portCount ports to the owner (the switch): label "Port n", name
    // name + "Port n", generation 3, packet port number 16 * (slot + 1) + index, take-over on,
    // status LEDs on. Without owner or unit no port is touched.
    // A new owner or unit drops the property's steps from the former owner's undo history.
    krSlaveNodeProperty* Init(gxObjectWithProperties* owner, const wxString& name,
                              krZYRNodeV3* unit, int flags, int portCount, int slot);
    void InitVars(gxObjectWithProperties* owner, const wxString& name, krZYRNodeV3* unit, int flags,
                  int portCount);
    // The property's name, then for each port its name and its name + "." + each of its own
    // labels; empty without a unit.
    void SetLabels();

    krZYRNodeV3* GetUnit() const { return m_unit; }
    int GetSlot() const { return m_slot; }
    int GetPortCount() const { return m_portCount; }
    // The unit's port index; null without a unit or beyond the port count.
    krBasePortProperty* GetPort(int index);
    // The index of the port among the unit's ports; -1 when it is none of them.
    int GetPortNrForPort(gxProperty* port);
    // The first port, in index order, whose pending-updates mark is set; the mark is cleared.
    // Null when no port has one.
    krBasePortProperty* GetNextPortWithUpdates();
    // The index of the port whose row was edited last; -1 before any edit.
    int GetLastEditedPort() const { return m_editedPort; }
    const wxString& GetVersion() const { return m_version; }
    // Also shows the text in the version row while the owner is the one object of its grid.
    void SetVersion(const wxString& text);

    void SetValue(int index, unsigned int value) {}
    unsigned int GetValue(unsigned int index) const { return 0; }

    // Grid: the "Software Version" row (hidden for a built-in unit), then each port's rows;
    // rows of a loaded unit grey, of a lost unit red. Returns the last row added.
    wxPGProperty* AddPropertyToPropertyGrid(wxPropertyGrid* grid) override;
    // Hands an edit of a port row of this unit's category to that port and records the
    // port's index; false for a row of another category or of no port.
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override;
    void InvalidateCheck(wxPGProperty* row) override {}
    // True for a name of the label list, and for the name of the version row, so that the
    // grid keeps that row when it refreshes.
    bool HasLabel(const wxString& text) override;

    // Show file: the unit's whole network-item element inside the given element, the
    // switch's category element of this slot. Reading is the switch's: nothing is read here.
    void SaveToXml(wxXmlNode* element) override;
    bool HandleXmlNode(wxXmlNode* element) override { return true; }

    // Undo: a snapshot of every port of the unit.
    void* GetPropertyUndoStruct() override;
    void UndoProperty(void* snapshot) override;
    void DeleteUndoProperty(void* snapshot) override;

    void SetValueFromVariant(wxVariant value, int index) override {}
    // The ports' value texts joined with " | ".
    wxString GetValueString(wxPGProperty* row = nullptr) override;
    int CompareWith(gxProperty* other) override { return 0; }
    wxVariant GetValueAsVariant() override { return wxVariant(); }

private:
    wxString VersionRowName() const;
    void ShowVersion();
    void ForgetUndoSteps(gxObjectWithProperties* owner, krZYRNodeV3* unit);
    void BindPorts(gxObjectWithProperties* owner, const wxString& name);
    // The background of the unit's rows, by its status; none for a built-in unit or a unit
    // that is neither loaded nor lost.
    bool GetStatusColour(wxColour& colour) const;

    int m_portCount = kDefaultPortCount;
    int m_slot = 0;
    int m_editedPort = -1;
    wxString m_unitName;
    wxString m_version = "-";
    krZYRNodeV3* m_unit = nullptr;
};
