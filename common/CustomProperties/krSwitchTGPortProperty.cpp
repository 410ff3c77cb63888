/*
 * Initialises a port, finds its neighbours on the switch and turns its state into summary text and
 * colour. Both Init forms end in the one taking labels, which resets the members, binds the owner
 * and then builds the sub-value labels. Other ports are reached only through the owner, so a port
 * without a suitable owner has no partner. The summary prefers the VLAN name cached in m_vlanName
 * and falls back to the number.
 */
#include "krSwitchTGPortProperty.h"

#include "KorvidObjects/krVLAN.h"

wxIMPLEMENT_DYNAMIC_CLASS(krSwitchTGPortProperty, gxObject);

namespace
{
constexpr int kDefaultLabelCount = 8;

const char* PortTypeSummary(int type)
{
    switch (type)
    {
    case krSwitchTGPortProperty::TypeAuto:
        return "Auto";
    case krSwitchTGPortProperty::Type100MBit:
        return "100MB";
    case krSwitchTGPortProperty::Type10MBit:
        return "10MB";
    // Type 4, which has no enumerator, reads as Fiber too.
    case krSwitchTGPortProperty::TypeFiber:
    case krSwitchTGPortProperty::TypeFiber + 1:
        return "Fiber";
    // The type can come straight from a record byte, so unknown values are possible; they give an
    // empty text.
    default:
        return "";
    }
}
} // namespace

// wxWidgets creates objects of a dynamic class through this constructor, so it must work without
// arguments.
krSwitchTGPortProperty::krSwitchTGPortProperty()
{
    Init(nullptr, wxEmptyString, 0, 0, kDefaultLabelCount);
}

krSwitchTGPortProperty::krSwitchTGPortProperty(gxObjectWithProperties* owner, const wxString& name,
                                               int options, int flags, int count)
{
    Init(owner, name, options, flags, count);
}

krSwitchTGPortProperty::~krSwitchTGPortProperty() = default;

krSwitchTGPortProperty* krSwitchTGPortProperty::Init(gxObjectWithProperties* owner,
                                                     const wxString& name, int options, int flags,
                                                     int count)
{
    return Init(owner, name, options, flags, NumberedPortNames(count));
}

krSwitchTGPortProperty* krSwitchTGPortProperty::Init(gxObjectWithProperties* owner,
                                                     const wxString& name, int options, int flags,
                                                     const wxArrayString& labels)
{
    // The order matters: SetLabels reads m_noVLAN, which InitVars sets from the options.
    InitVars(name, options, labels);
    Set(owner, name, wxPG_LABEL, flags);
    SetLabels();
    return this;
}

void krSwitchTGPortProperty::InitVars(const wxString& name, int options,
                                      const wxArrayString& labels)
{
    // Init may be called on a port already in use, so it first stops following its former VLAN.
    m_subscription.Leave();
    m_autoTrunking = true;
    m_elementName = name;
    m_alias.clear();
    m_vlanName.clear();
    SetOptions(options);
    m_mode = Normal;
    m_loopPartner = -1;
    m_vlan = 1;
    m_portType = TypeAuto;
    m_portNames = labels;
    m_filterUniverses.clear();
    m_vlanObjects.clear();
}

// Replaces the whole set: a bit that is missing clears its flag. 0x81, for example, allows fiber
// and IGMP and switches off no-VLAN and auto-only.
void krSwitchTGPortProperty::SetOptions(int options)
{
    m_fiberAllowed = (options & kFiberAllowed) != 0;
    m_noVLAN = (options & kNoVLAN) != 0;
    // A port without VLAN must follow none, so turning the option on ends a subscription made
    // earlier.
    if (m_noVLAN)
        m_subscription.Leave();
    m_option08 = (options & kOption08) != 0;
    m_autoOnly = (options & kAutoOnly) != 0;
    m_igmpAllowed = (options & kIgmpAllowed) != 0;
    // The switches offer neither link aggregation nor a choice of auto trunking yet, whatever
    // their models ask for.
    m_lagAllowed = false;
    m_autoTrunkHidden = true;
}

// Built from the flags in force, not from the word last passed in. After SetOptions(0x20) the
// result is 0x40, because LAG is forced off and auto trunking is forced hidden.
int krSwitchTGPortProperty::GetOptions() const
{
    return (m_fiberAllowed ? kFiberAllowed : 0) | (m_noVLAN ? kNoVLAN : 0) |
           (m_option08 ? kOption08 : 0) | (m_autoOnly ? kAutoOnly : 0) |
           (m_lagAllowed ? kLagAllowed : 0) | (m_autoTrunkHidden ? kAutoTrunkHidden : 0) |
           (m_igmpAllowed ? kIgmpAllowed : 0);
}

void krSwitchTGPortProperty::SetLabels()
{
    wxArrayString labels;
    labels.Add("Mode");
    if (!m_noVLAN)
        labels.Add("VLAN");
    for (const char* label :
         {"Loop Partner", "Port Type", "Art-Net Filter", "Enable Auto Trunking", "Alias"})
        labels.Add(label);
    gxMultiProperty::SetLabels(labels);
}

krSwitchTGPortOwner* krSwitchTGPortProperty::Owner() const
{
    // Null both when there is no owner and when the owner is not a switch of this kind.
    return dynamic_cast<krSwitchTGPortOwner*>(GetOwner());
}

krSwitchTGPortProperty* krSwitchTGPortProperty::Partner(int index) const
{
    krSwitchTGPortOwner* owner = Owner();
    // The port's own index gives null as well, so callers never release or bind the port they are
    // called on.
    if (!owner || !IsPortIndex(index) || index == GetPortIndex())
        return nullptr;
    return owner->GetSwitchPort(index);
}

wxString krSwitchTGPortProperty::PortLabel(int index) const
{
    return IsPortIndex(index) ? m_portNames[static_cast<size_t>(index)] : wxString();
}

wxString krSwitchTGPortProperty::ModeWithVLAN(const wxString& mode) const
{
    // VLAN 5 named "Stage" gives "Normal | Stage"; with no name cached it is "Normal | 5".
    if (!m_vlanName.empty())
        return mode + " | " + m_vlanName;
    return mode + wxString::Format(" | %d", m_vlan);
}

wxString krSwitchTGPortProperty::GetValueString(wxPGProperty* /*row*/)
{
    wxString text;
    switch (m_mode)
    {
    case Disabled:
        text = "Disabled";
        break;
    case Normal:
        text = m_noVLAN ? wxString("Normal") : ModeWithVLAN("Normal");
        break;
    case TrunkLoop:
        // An index that names no port reads as "None", the same rule the grid applies.
        text = "Trunk/Loop | Partner: " +
               (IsPortIndex(m_loopPartner) ? PortLabel(m_loopPartner) : wxString("None"));
        break;
    case IGMP:
        text = ModeWithVLAN("IGMP enabled");
        break;
    case Monitor:
        text = "Monitor";
        break;
    case LAG:
        text = GetLagName();
        break;
    default:
        break;
    }
    // An auto-only port has no type to choose, so its summary leaves the type off.
    if (!m_autoOnly)
        text += wxString(" | ") + PortTypeSummary(m_portType);
    return text;
}

wxColour krSwitchTGPortProperty::GetVLANColor(const wxColour& fallback)
{
    krVLAN* vlan = m_subscription.GetVLAN();
    // Tested before the mode: a Trunk/Loop port that follows no VLAN gets the fallback, not white.
    if (!vlan)
        return fallback;
    if (m_mode == TrunkLoop)
        return *wxWHITE;
    return vlan->ColorProperty().GetValue();
}

bool krSwitchTGPortProperty::ObjectsDraggedToPort(gxObjectWithPropertiesPool* objects)
{
    if (!objects)
        return false;
    for (gxObjectWithProperties* object : *objects)
    {
        auto* vlan = dynamic_cast<krVLAN*>(object);
        // The object must be a krVLAN and also carry the object name "VLAN". The first match is
        // used and the rest of the pool is ignored.
        if (vlan && vlan->GetObjectName() == "VLAN")
        {
            // VLAN 5 becomes "n,5", so a drop takes the same path as the text shortcut.
            SetPortFromString(wxString::Format("n,%d", static_cast<int>(vlan->GetNumber())));
            return true;
        }
    }
    return false;
}
