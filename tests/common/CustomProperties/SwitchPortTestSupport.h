#pragma once

#include "CustomProperties/krSwitchPortProperty.h"
#include "KorvidObjects/NetworkItems/krZYRNodeV2.h"
#include "KorvidObjects/krUniverse.h"

#include <wx/propgrid/propgriddefs.h>

#include <array>
#include <utility>
#include <vector>

namespace krTest
{
// A second-generation node carrying the eight Ethernet ports of a PR switch, bound as the
// switch binds them, that keeps the names of the changes it is told of.
class SwitchPortOwner : public krZYRNodeV2
{
public:
    SwitchPortOwner()
    {
        for (size_t i = 0; i < ports.size(); ++i)
        {
            ports[i].Init(this, wxString::Format("Port %zu", i + 1), wxPG_LABEL, gxPROP_TELL_OWNER);
            AddProperty(&ports[i]);
        }
    }

    void PropertyChanged(const wxString& name) override
    {
        changed.push_back(name);
        krZYRNodeV2::PropertyChanged(name);
    }

    std::array<krSwitchPortProperty, 8> ports;
    std::vector<wxString> changed;
};

// A filter list as (type, number) pairs, in list order.
inline std::vector<std::pair<int, int>> FilterPairs(krSwitchPortProperty& port)
{
    std::vector<std::pair<int, int>> pairs;
    for (gxObjectWithProperties* object : *port.GetFilterUniverses())
        if (auto* universe = dynamic_cast<krUniverse*>(object))
            pairs.emplace_back(universe->GetType(), universe->GetIndex());
    return pairs;
}

// Replaces the filter list with the pool universes (type, number), created when missing.
inline void SetFilter(krSwitchPortProperty& port, const std::vector<std::pair<int, int>>& pairs)
{
    gxObjectWithPropertiesPool& list = *port.GetFilterUniverses();
    list.clear();
    for (const auto& [type, number] : pairs)
        list.push_back(krUniverse::GetUniverse(number, type));
}
} // namespace krTest
