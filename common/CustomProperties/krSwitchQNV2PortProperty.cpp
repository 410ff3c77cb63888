/*
 * Holds the port's setup, summary text, slave-link state and undo. Both constructors and any later
 * binding run through Init, which resets the members, binds the owner and then registers the row
 * labels. The owner is reached by a cast that may fail, and the methods that need its control VLAN
 * then keep the current number. The VLAN number and the subscription to a VLAN object are separate
 * state, so InitVars and UndoProperty deal with both.
 */
#include "krSwitchQNV2PortProperty.h"

#include "KorvidObjects/krVLAN.h"

// wxWidgets creates objects by class name through the default constructor, so that one has to
// leave a usable port without an owner.
wxIMPLEMENT_DYNAMIC_CLASS(krSwitchQNV2PortProperty, gxObject);

namespace
{
constexpr int kDefaultPortCount = 8;

// The undo snapshot of a port.
struct S_UndoSwitchQNV2Port
{
    wxString alias;
    krSwitchQNV2PortProperty::TlvSettings settings;
    int filterMode;
    int startUniverse;
    int universeCount;
    gxObjectWithPropertiesPool filterUniverses;
    // Only the fact is kept, not the VLAN object; the number to go with it is in settings.
    bool followsVLAN;
};
} // namespace

bool krSwitchQNV2PortProperty::TlvSettings::operator==(const TlvSettings& other) const
{
    // The trunk lists are compared entry by entry, so order counts: tagged 5, 7 differs from
    // tagged 7, 5.
    return mode == other.mode && vlan == other.vlan && linkSpeed == other.linkSpeed &&
           trunk == other.trunk;
}

krSwitchQNV2PortProperty::krSwitchQNV2PortProperty()
{
    Init(nullptr, wxEmptyString, 0, 0, kDefaultPortCount);
}

krSwitchQNV2PortProperty::krSwitchQNV2PortProperty(gxObjectWithProperties* owner,
                                                   const wxString& label, int options, int flags,
                                                   int count)
    : krManagedSwitchPortProperty(owner)
{
    Init(owner, label, options, flags, count);
}

krSwitchQNV2PortProperty::~krSwitchQNV2PortProperty() = default;

krSwitchQNV2PortProperty* krSwitchQNV2PortProperty::Init(gxObjectWithProperties* owner,
                                                         const wxString& label, int options,
                                                         int flags, int count)
{
    return Init(owner, label, options, flags, NumberedPortNames(count));
}

krSwitchQNV2PortProperty* krSwitchQNV2PortProperty::Init(gxObjectWithProperties* owner,
                                                         const wxString& label, int options,
                                                         int flags, const wxArrayString& portNames)
{
    InitVars(label, options, portNames);
    Set(owner, label, wxPG_LABEL, flags);
    SetLabels();
    return this;
}

void krSwitchQNV2PortProperty::InitVars(const wxString& label, int options,
                                        const wxArrayString& portNames)
{
    // Left first, because m_vlan returns to 1 below and a subscription to the former VLAN would no
    // longer match it.
    m_subscription.Leave();
    m_elementName = label;
    m_alias.clear();
    m_mode = Auto;
    m_vlan = 1;
    SetOptions(options);
    m_linkSpeed = SpeedAuto;
    m_filterMode = FilterDisabled;
    m_startUniverse = 1;
    m_universeCount = 1;
    m_trunk.fill(0);
    m_portNames = portNames;
    m_vlanObjects.clear();
    m_filterUniverses.clear();
}

void krSwitchQNV2PortProperty::SetOptions(int options)
{
    m_25GBit = (options & k25GBit) != 0;
    m_option02 = (options & kOption02) != 0;
}

int krSwitchQNV2PortProperty::GetOptions() const
{
    // Only the two known bits survive: options set as 0x07 come back as 0x03.
    return (m_25GBit ? k25GBit : 0) | (m_option02 ? kOption02 : 0);
}

// A dot separates a group from its child row. The names repeat the labels given in the row
// builders and tested in the Apply methods, so a rename has to be made in all of them.
void krSwitchQNV2PortProperty::SetLabels()
{
    wxArrayString labels;
    for (const char* label :
         {"Mode", "VLAN", "Link Speed", "Filter", "Filter.Filter Mode", "Filter.Start Universe",
          "Filter.Number of Universes", "Trunk VLANs", "Trunk VLANs.Untagged"})
        labels.Add(label);
    for (size_t n = 1; n < kTrunkEntries; ++n)
        labels.Add(wxString::Format("Trunk VLANs.Tagged %d", static_cast<int>(n)));
    labels.Add("Alias");
    // Qualified because this class's own SetLabels, which takes no argument, hides the base
    // method.
    gxMultiProperty::SetLabels(labels);
}

krSwitchQNV2PortOwner* krSwitchQNV2PortProperty::Owner() const
{
    // Null both without an owner and with an owner of another class, so callers test the result.
    return dynamic_cast<krSwitchQNV2PortOwner*>(GetOwner());
}

// The texts are not translated, unlike the labels of the mode row. A mode outside the enum gives
// an empty text.
wxString krSwitchQNV2PortProperty::GetValueString(wxPGProperty* /*row*/)
{
    switch (m_mode)
    {
    case Disabled:
        return "Disabled";
    case Auto:
        return "Auto";
    case FixedVLAN:
        return wxString::Format("Fixed VLAN %d", m_vlan);
    case FixedTrunk:
        return "Fixed Trunk";
    case ThirdPartyLink:
        return "Third Party Link";
    case LAG:
        return GetLagName();
    default:
        return wxEmptyString;
    }
}

void krSwitchQNV2PortProperty::SetSlaveLink(bool main)
{
    // Both texts must begin with "Slave ", which IsSlaveLink tests. Any text here also makes
    // AddPropertyToPropertyGrid disable the row.
    m_slaveLink = main ? "Slave Main" : "Slave Backup";
    m_mode = FixedVLAN;
    if (krSwitchQNV2PortOwner* owner = Owner())
        m_vlan = owner->GetControlVLAN();
}

// Ends a slave link and takes the control VLAN, whereas SetToNormal keeps the slave-link text and
// sets VLAN 1.
void krSwitchQNV2PortProperty::SetDefault()
{
    m_slaveLink.clear();
    m_mode = Auto;
    if (krSwitchQNV2PortOwner* owner = Owner())
        m_vlan = owner->GetControlVLAN();
}

void krSwitchQNV2PortProperty::SetToNormal()
{
    m_mode = Auto;
    m_vlan = 1;
}

wxColour krSwitchQNV2PortProperty::GetVLANColor(const wxColour& fallback)
{
    krVLAN* vlan = m_subscription.GetVLAN();
    return vlan ? vlan->ColorProperty().GetValue() : fallback;
}

void* krSwitchQNV2PortProperty::GetPropertyUndoStruct()
{
    // The values follow the member order of S_UndoSwitchQNV2Port. Several are plain ints, so
    // swapping two would still compile.
    return MakeUndoSnapshot(S_UndoSwitchQNV2Port{m_alias, GetTlvSettings(), m_filterMode,
                                                 m_startUniverse, m_universeCount,
                                                 m_filterUniverses, GetSelectedVlan() != nullptr});
}

void krSwitchQNV2PortProperty::UndoProperty(void* snapshot)
{
    // Without a snapshot value the port stays unchanged. Slave-link text, options and port names
    // are not part of the snapshot, so undo leaves them alone.
    const S_UndoSwitchQNV2Port* saved = UndoSnapshotValue<S_UndoSwitchQNV2Port>(snapshot);
    if (!saved)
        return;
    m_alias = saved->alias;
    // Restores the VLAN number, which has to be in place before the subscription is renewed below.
    SetTlvSettings(saved->settings);
    m_filterMode = saved->filterMode;
    m_startUniverse = saved->startUniverse;
    m_universeCount = saved->universeCount;
    m_filterUniverses = saved->filterUniverses;
    // The followed VLAN goes back with the number, so the switch's subscriptions match it.
    if (saved->followsVLAN)
        SetSelectedVlan(static_cast<gxObjectWithPropertiesPool*>(nullptr));
    else
        m_subscription.Leave();
}
