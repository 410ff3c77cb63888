#include "krZYRSwitchQN8V.h"

namespace
{
constexpr int kFrontPorts = 4;
constexpr int kRearPorts = 4;

wxArrayString PortLabels()
{
    wxArrayString labels;
    for (int i = 1; i <= kFrontPorts; ++i)
        labels.Add(wxString::Format("Front Port %d", i));
    for (int i = kFrontPorts + 1; i <= kFrontPorts + kRearPorts; ++i)
        labels.Add(wxString::Format("Rear Port %d", i));
    return labels;
}
} // namespace

krZYRSwitchQN8V::krZYRSwitchQN8V()
{
    m_itemType.SetValue("ZYR Korvid switchQN 8V");
    SetDeviceCode(0xF4);
    const wxArrayString labels = PortLabels();
    AddSwitchPorts(labels, std::vector<int>(labels.size(), 0), labels);
}
