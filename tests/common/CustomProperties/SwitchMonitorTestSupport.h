#pragma once

#include "CustomProperties/krSwitchMonitorProperty.h"
#include "KorvidObjects/NetworkItems/krZYRNodeV3.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"

#include <wx/xml/xml.h>

namespace krTest
{
// A switch as the TLV-configured ones hold their port mirroring: the "Settings" category, the
// setting as its member with label and name "Port Mirror" and flags 0, and the switch made its
// parent once its ports exist. Its ports are labelled "Front Port n".
class MirrorSwitch : public krZYRNodeV3, public krSwitchMonitorOwner
{
public:
    explicit MirrorSwitch(int portCount = 10) : m_portCount(portCount)
    {
        settings.Init(this, "Settings");
        AddProperty(&settings);
        AddProperty(mirror.Init(this, "Port Mirror", "Port Mirror", 0));
        mirror.SetParentSwitch(this);
    }

    int GetMonitorPortCount() const override { return m_portCount; }
    wxString GetMonitorPortLabel(int index) const override
    {
        return wxString::Format("Front Port %d", index + 1);
    }

    gxCategoryProperty settings;
    krSwitchMonitorProperty mirror;

private:
    int m_portCount;
};

// The grid's and the show file's name of the setting.
inline const char* const kMirrorName = "SettingsPort Mirror";
} // namespace krTest
