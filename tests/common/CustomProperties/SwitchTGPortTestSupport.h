/*
 * Gives the tests of switch ports a small switch built from real port properties, and a scripted
 * answer to the warnings those ports raise. TGPortSwitch creates and owns the ports and hands them
 * out by index, so code working on one port can reach its neighbours through the switch. A test
 * acts on Port(i) and compares StatesOf the switch with the expected rows, which operator<< prints
 * when they differ. A WarningAnswers has to exist before the action that may warn, because its
 * constructor installs the answer.
 */
#pragma once

#include "CustomProperties/krSwitchTGPortProperty.h"
#include "KorvidObjects/NetworkItems/krZYRNodeV2.h"
#include "KorvidObjects/krVLANSwitch.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"

#include <wx/propgrid/propgriddefs.h>

#include <array>
#include <memory>
#include <ostream>
#include <vector>

namespace krTest
{
// A V2 node standing in for a switch: count Ethernet ports "Port 1" ... bound as the switch
// families bind theirs, each with its index, under the category "Port". It keeps the link
// states it is given and the verify differences its ports file.
class TGPortSwitch : public krZYRNodeV2, public krSwitchTGPortOwner, public krVLANSwitch
{
public:
    explicit TGPortSwitch(int options = 0x40, int count = 8, int fiberFrom = -1)
    {
        m_category.Init(this, "Port");
        AddProperty(&m_category);
        for (int i = 0; i < count; ++i)
        {
            auto port = std::make_unique<krSwitchTGPortProperty>();
            // With count 8 and fiberFrom 6, the indexes 6 and 7, named Port 7 and Port 8, get the
            // extra bit 0x01. The default of -1 leaves the options alike on each port.
            const int portOptions = fiberFrom != -1 && i >= fiberFrom ? options | 0x01 : options;
            port->Init(this, wxString::Format("Port %d", i + 1), portOptions, gxPROP_TELL_OWNER,
                       count);
            // The node gets a raw pointer. Moving the unique_ptr into m_ports afterwards keeps the
            // same address, so that pointer stays valid.
            AddProperty(port.get());
            port->SetPortIndex(i);
            m_ports.push_back(std::move(port));
        }
        status.assign(static_cast<size_t>(count), 0);
    }

    krSwitchTGPortProperty* GetSwitchPort(int index) override
    {
        // An index outside the switch gives null here, while Port() dereferences the result and so
        // needs an index below Count().
        if (index < 0 || index >= static_cast<int>(m_ports.size()))
            return nullptr;
        return m_ports[static_cast<size_t>(index)].get();
    }
    // An index outside the vector throws std::out_of_range; a negative one becomes a huge size_t
    // and throws too.
    int GetPortStatus(int index) override { return status.at(static_cast<size_t>(index)); }
    void AddVerifyPropFailedItem(const wxString& name, const wxString& text) override
    {
        failed.push_back(name);
        krZYRNodeV2::AddVerifyPropFailedItem(name, text);
    }

    krZyrSwitchFamily GetSwitchFamily() const override { return krZyrSwitchFamily::V2; }
    gxObjectWithProperties* GetSwitchObject() override { return this; }
    std::vector<krVLANSwitchPort> GetVLANPorts() override
    {
        // Ports without a VLAN are skipped, so a position in the result is not a port index.
        std::vector<krVLANSwitchPort> ports;
        for (const auto& port : m_ports)
            if (!port->HasNoVLAN())
                ports.push_back({static_cast<unsigned int>(port->GetVLANNumber()),
                                 &port->GetVLANSubscription()});
        return ports;
    }

    krSwitchTGPortProperty& Port(int index) { return *GetSwitchPort(index); }
    int Count() const { return static_cast<int>(m_ports.size()); }

    std::vector<int> status;
    std::vector<wxString> failed;

private:
    gxCategoryProperty m_category;
    std::vector<std::unique_ptr<krSwitchTGPortProperty>> m_ports;
};

// Mode, loop partner and VLAN of one port.
struct TGPortState
{
    int mode;
    int partner;
    int vlan;

    bool operator==(const TGPortState& other) const
    {
        return mode == other.mode && partner == other.partner && vlan == other.vlan;
    }
};

inline std::ostream& operator<<(std::ostream& out, const TGPortState& state)
{
    return out << "{" << state.mode << ", " << state.partner << ", " << state.vlan << "}";
}

inline std::vector<TGPortState> StatesOf(TGPortSwitch& owner)
{
    std::vector<TGPortState> states;
    for (int i = 0; i < owner.Count(); ++i)
    {
        const krSwitchTGPortProperty& port = owner.Port(i);
        states.push_back({port.GetMode(), port.GetLoopPartner(), port.GetVLANNumber()});
    }
    return states;
}

// Answers the loop-partner warnings while it lives, recording each text, then puts the message
// box back.
class WarningAnswers
{
public:
    explicit WarningAnswers(bool ok = true) : answer(ok)
    {
        // The lambda captures this, which is why the class cannot be copied. It reads answer at
        // each call, so a test may change the answer between two warnings.
        krSwitchTGPortProperty::SetWarningAsker([this](wxWindow*, const wxString& text) {
            texts.push_back(text);
            return answer;
        });
    }
    ~WarningAnswers() { krSwitchTGPortProperty::SetWarningAsker(nullptr); }
    WarningAnswers(const WarningAnswers&) = delete;
    WarningAnswers& operator=(const WarningAnswers&) = delete;

    bool answer;
    std::vector<wxString> texts;
};
} // namespace krTest
