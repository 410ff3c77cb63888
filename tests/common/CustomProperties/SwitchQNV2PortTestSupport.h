#pragma once

#include "CustomProperties/krSwitchQNV2PortProperty.h"
#include "KorvidObjects/NetworkItems/krZYRNodeV3.h"
#include "KorvidObjects/krVLAN.h"
#include "KorvidObjects/krVLANSwitch.h"
#include "Object/gxPool.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"

#include <memory>
#include <vector>

namespace krTest
{
// A third-generation node standing in for a switch configured by TLV records: the ports of
// the 10-port model ("Front Port 1" to 4, "Rear Port 5" to 8, "X1" and "X2", the X ports
// 2.5-gigabit), bound as that switch binds them, each added to the last category "Network
// Ports" with its index. It keeps the link states and the control VLAN it is given.
class QNV2PortSwitch : public krZYRNodeV3, public krSwitchQNV2PortOwner, public krVLANSwitch
{
public:
    static constexpr int kPorts = 10;

    QNV2PortSwitch()
    {
        m_category.Init(this, "Network Ports");
        AddProperty(&m_category);
        wxArrayString names;
        for (int i = 1; i <= 4; ++i)
            names.Add(wxString::Format("Front Port %d", i));
        for (int i = 5; i <= 8; ++i)
            names.Add(wxString::Format("Rear Port %d", i));
        names.Add("X1");
        names.Add("X2");
        for (int i = 0; i < kPorts; ++i)
        {
            auto port = std::make_unique<krSwitchQNV2PortProperty>();
            const int options = i >= 8 ? 1 : (i % 2 == 1 ? 2 : 0);
            port->Init(this, names[static_cast<size_t>(i)], options, gxPROP_TELL_OWNER, names);
            AddPropertyToCategory(port.get(), "Network Ports");
            port->SetPortIndex(i);
            m_ports.push_back(std::move(port));
        }
        status.assign(kPorts, 0);
    }

    int GetPortStatus(int index) override { return status.at(static_cast<size_t>(index)); }
    int GetControlVLAN() override { return controlVLAN; }

    krZyrSwitchFamily GetSwitchFamily() const override { return krZyrSwitchFamily::QNV2; }
    gxObjectWithProperties* GetSwitchObject() override { return this; }
    std::vector<krVLANSwitchPort> GetVLANPorts() override
    {
        std::vector<krVLANSwitchPort> ports;
        for (const auto& port : m_ports)
            ports.push_back(
                {static_cast<unsigned int>(port->GetVLANNumber()), &port->GetVLANSubscription()});
        return ports;
    }

    krSwitchQNV2PortProperty& Port(int index) { return *m_ports.at(static_cast<size_t>(index)); }
    gxCategoryProperty& Category() { return m_category; }

    std::vector<int> status;
    int controlVLAN = 1;

private:
    gxCategoryProperty m_category;
    std::vector<std::unique_ptr<krSwitchQNV2PortProperty>> m_ports;
};

// A VLAN object of the pool with that number, name and colour.
inline krVLAN* AddPoolVLAN(gxPool& pool, unsigned int number, const wxString& name,
                           const wxColour& colour = *wxRED)
{
    auto* vlan = new krVLAN;
    pool.PushBack(vlan, false, false);
    vlan->NumberProperty().SetValue(number);
    vlan->NameProperty().SetValue(name);
    vlan->ColorProperty().SetValue(colour);
    return vlan;
}
} // namespace krTest
