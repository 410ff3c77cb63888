#pragma once

#include "KorvidObjects/krVLANSubscription.h"
#include "krBasePortProperty.h"

#include <wx/colour.h>

#include <vector>

class krVLAN;

// What a managed switch offers its Ethernet ports. A port finds it by casting its owner.
class krManagedSwitchPortOwner
{
public:
    // The last link state of the port: 0 down, 1 10 Mbit, 2 100 Mbit, 3 1 Gbit.
    virtual int GetPortStatus(int index) = 0;

protected:
    ~krManagedSwitchPortOwner() = default;
};

// What the Ethernet ports of the managed ZYR switch families share: a mode, a VLAN number and
// the VLAN object the port follows, an alias, the names of its switch's ports and the universes
// of its Art-Net filter. A port is one collapsible grid row and its own element of the show
// file; each family keeps its modes, its rows and its records. The base's packet port number
// holds the port's 0-based index on its switch. User-interface thread only.
class krManagedSwitchPortProperty : public krBasePortProperty
{
public:
    // The port's 0-based index on its switch; -1 until the switch sets it after Init.
    int GetPortIndex() const { return GetPacketPortNr(); }
    void SetPortIndex(int index) { SetPacketPortNr(index); }

    wxString GetPortAlias() override { return m_alias; }
    void SetPortAlias(const wxString& alias) { m_alias = alias; }
    // The label the port was bound with, which names its show-file element.
    const wxString& GetPortName() const override { return m_elementName; }
    // "Link Aggregation, bond with " and the name of the port before this one; "LAG -X-" for
    // the first port.
    wxString GetLagName() const;

    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    int GetVLANNumber() const { return m_vlan; }
    void SetVLANNumber(int vlan) { m_vlan = vlan; }

    // Mbit/s of the link the owner last saw on the port; 0 without link.
    int GetCurrentLinkSpeed();

    // VLANs. Follows the first VLAN of the list (the pool's VLANs when null) whose number is
    // the port's VLAN, or none.
    void SetSelectedVlan(gxObjectWithPropertiesPool* vlans);
    // Follows the VLAN object without changing the VLAN number; null changes nothing.
    void SetSelectedVlan(krVLAN* vlan);
    krVLAN* GetVLAN(gxObjectWithPropertiesPool* vlans) const;
    krVLAN* GetSelectedVlan() const { return m_subscription.GetVLAN(); }
    static int GetColorDistance(const wxColour& a, const wxColour& b);
    krVLANSubscription& GetVLANSubscription() { return m_subscription; }
    // Refills the VLAN objects list from the pool's VLANs, in pool order.
    void FillVLANObjects();
    const std::vector<krVLAN*>& GetVLANObjects() const { return m_vlanObjects; }

    // Grid. An edit of the port row is a shortcut text, of a child row goes to ApplyRowEdit
    // and of a grandchild row to ApplyGroupEdit; the rows are refreshed after it.
    bool UpdatePropertyValue(wxPGProperty* row, gxProperty* previous) override;
    // Shows the rows the port's settings use and refreshes their values.
    virtual void SetDisplayedProperties(wxPGProperty* row) = 0;
    // The Art-Net filter editor on the filter universes, in one undo step.
    bool OnEvent(wxPropertyGrid* grid, wxWindow* window, wxEvent& event) override;
    void SetValueFromVariant(wxVariant value, int index) override {}
    void InvalidateCheck(wxPGProperty* row) override {}
    int CompareWith(gxProperty* other) override { return 0; }
    void DeleteUndoProperty(void* snapshot) override;

protected:
    krManagedSwitchPortProperty() = default;
    explicit krManagedSwitchPortProperty(gxObjectWithProperties* owner);
    ~krManagedSwitchPortProperty() override;

    // "Port 1" to "Port count".
    static wxArrayString NumberedPortNames(int count);
    // Whether the port may follow a VLAN object at all.
    virtual bool HoldsVLAN() const { return true; }
    // White in the trunk mode, the colour of the VLAN number in the VLAN mode, else black.
    wxColour StatusLEDColour(int trunkMode, int vlanMode) const;
    void NotifyOwner();

    // The port row's label: the port's label with its alias.
    wxString RowLabel() const;
    // The "VLAN" row with a choice per VLAN object of the pool, which it lists anew.
    wxPGProperty* MakeVLANRow();
    // The number a VLAN row holds: the value of the choice its text names, else the number
    // typed.
    static int VLANOfRow(const wxPGProperty* row);
    virtual void ApplyRowEdit(wxPGProperty* row, const wxString& subLabel) = 0;
    // True when the port's rows are to be refreshed.
    virtual bool ApplyGroupEdit(wxPGProperty* row, const wxString& group, const wxString& field)
    {
        return false;
    }

    wxString m_elementName;
    wxString m_alias;
    wxArrayString m_portNames;
    int m_mode = 0;
    int m_vlan = 1;
    // Pool universes, not owned.
    gxObjectWithPropertiesPool m_filterUniverses;
    std::vector<krVLAN*> m_vlanObjects;
    krVLANSubscription m_subscription;
};
