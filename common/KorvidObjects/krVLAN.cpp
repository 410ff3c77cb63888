#include "krVLAN.h"

#include "KorvidObjects/krGlobals.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "krVLANSwitch.h"
#include "vuRorozer4AriveZavavu.h"

#include <wx/xml/xml.h>

#include <cstdlib>
#include <initializer_list>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(krVLAN, gxCanvasObjectWithProperties);

namespace
{
constexpr int kSubscriberCapacity = 2147483647;
// "=" is a case-insensitive substring test: every switch8 TG, every QN switch.
const char* const kLoadedVLANTakers[] = {"GenericItem Type=ZYR Korvid switch8 TG",
                                         "GenericItem Type=ZYR Korvid switchQN"};

void OfferToSwitches(const std::vector<krVLAN*>& vlans, const wxString& filter)
{
    gxObjectWithPropertiesPool takers;
    g_Pool->GetFilteredPool(&takers, filter);
    for (gxObjectWithProperties* object : takers)
        if (auto* vlanSwitch = dynamic_cast<krVLANSwitch*>(object))
            vlanSwitch->SetVLANs(vlans);
}

bool TakesNewVLANs(const krVLANSwitch& vlanSwitch)
{
    const krZyrSwitchFamily family = vlanSwitch.GetSwitchFamily();
    return family == krZyrSwitchFamily::V2 || family == krZyrSwitchFamily::V3;
}
} // namespace

krVLAN::krVLAN()
    : krObjectWithPropertiesDV(g_PropertyGrid),
      m_subscribers(std::make_unique<gxPool>(kSubscriberCapacity))
{
    SetObjectName("VLAN");
    SetUndoController(g_UndoController);

    m_generic.Init(this, "Generic");
    m_number.Init(this, "VLAN", wxPG_LABEL, gxPROP_UNIQUE | gxPROP_COLUMN, kMinNumber);
    m_name.Init(this, "Name", wxPG_LABEL, gxPROP_COLUMN, "New VLAN");
    m_description.Init(this, "Description", wxPG_LABEL, gxPROP_READONLY, "VLAN");
    m_color.Init(this, "Color", wxPG_LABEL, gxPROP_COLUMN, vuRorozer4AriveZavavu::GetZYRColor());
    m_position.Init(this, "Position", false, gxPROP_HIDDEN | gxPROP_NO_XML);
    for (gxProperty* property : std::initializer_list<gxProperty*>{
             &m_generic, &m_number, &m_name, &m_description, &m_color, &m_position})
        AddProperty(property);

    m_number.SetMinAndMax(kMinNumber, kMaxNumber);
    m_number.SetPool(g_Pool);
    m_name.SetMaxStringLength(kMaxNameLength);
}

krVLAN::~krVLAN()
{
    TellSwitchesOfDeletion();
}

void krVLAN::TellSwitchesOfDeletion()
{
    // A switch that forgets the VLAN may leave the subscribers: walk a copy.
    const gxObjectWithPropertiesPool subscribers = *m_subscribers->GetPool();
    for (gxObjectWithProperties* subscriber : subscribers)
        if (auto* vlanSwitch = dynamic_cast<krVLANSwitch*>(subscriber))
            vlanSwitch->SubscribedVLANDeleted(this);
}

void krVLAN::LoadVLANs(wxXmlNode* section)
{
    if (!section || !g_Pool)
        return;
    std::vector<krVLAN*> loaded;
    for (wxXmlNode* child = section->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != "VLAN")
            continue;
        auto vlan = std::make_unique<krVLAN>();
        vlan->LoadFromXml(child);
        if (g_Pool->PushBack(vlan.get(), false, false))
            loaded.push_back(vlan.release());
    }
    for (const char* filter : kLoadedVLANTakers)
        OfferToSwitches(loaded, filter);
}

void krVLAN::ApplyVLANToSwitches(krVLAN* vlan)
{
    if (!vlan || !g_Pool)
        return;
    // The VLAN's observers hear of each subscription: walk a copy of the pool.
    const gxObjectWithPropertiesPool objects = *g_Pool->GetPool();
    for (gxObjectWithProperties* object : objects)
    {
        auto* vlanSwitch = dynamic_cast<krVLANSwitch*>(object);
        if (vlanSwitch && TakesNewVLANs(*vlanSwitch))
            vlanSwitch->ApplyVLAN(vlan);
    }
}

krVLAN* krVLAN::FindByNumber(const gxObjectWithPropertiesPool* vlans, int number)
{
    if (!vlans)
        return nullptr;
    for (gxObjectWithProperties* object : *vlans)
    {
        auto* vlan = dynamic_cast<krVLAN*>(object);
        if (vlan && static_cast<int>(vlan->GetNumber()) == number)
            return vlan;
    }
    return nullptr;
}

wxColour krVLAN::ColourOfNumber(int number, const wxColour& none)
{
    if (!g_Pool)
        return none;
    gxObjectWithPropertiesPool vlans;
    g_Pool->GetObjectsWithObjectName(&vlans, "VLAN");
    krVLAN* vlan = FindByNumber(&vlans, number);
    return vlan ? vlan->ColorProperty().GetValue() : none;
}

int krVLAN::ColourDistance(const wxColour& a, const wxColour& b)
{
    return std::abs(a.Red() - b.Red()) + std::abs(a.Green() - b.Green()) +
           std::abs(a.Blue() - b.Blue());
}

void krVLAN::Subscribe(gxObjectWithProperties* switchObject, bool notify)
{
    if (++m_subscriptionCounts[switchObject] == 1)
        m_subscribers->PushBack(switchObject, true, false);
    if (notify)
        Notify(gxEVT_OBJECT_CHANGED);
}

void krVLAN::UnSubscribe(gxObjectWithProperties* switchObject, bool notify)
{
    const auto found = m_subscriptionCounts.find(switchObject);
    if (found != m_subscriptionCounts.end() && --found->second == 0)
    {
        m_subscriptionCounts.erase(found);
        m_subscribers->Remove(switchObject, true, true, false);
    }
    if (notify)
        Notify(gxEVT_OBJECT_CHANGED);
}

wxString krVLAN::GetTreeName()
{
    return wxString::Format("%d - ", static_cast<int>(GetNumber())) + GetName();
}

int krVLAN::CompareObjectWith(gxObjectWithProperties* other)
{
    const auto* vlan = dynamic_cast<const krVLAN*>(other);
    if (!vlan || vlan->GetNumber() == GetNumber())
        return 0;
    return vlan->GetNumber() < GetNumber() ? 1 : -1;
}
