#pragma once

#include "CustomProperties/krSlaveNodeProperty.h"
#include "KorvidObjects/NetworkItems/krZYRNode4qSlave.h"
#include "KorvidObjects/NetworkItems/krZYRNodeV3.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"

#include <wx/xml/xml.h>

#include <memory>

namespace krTest
{
// A switch with one unit slot: the unit's category, then its unit property, as a switch
// attaches a unit. The switch deletes the unit before its members go, since the unit's ports
// tell the switch when they leave its universes.
class SlaveUnitSwitch : public krZYRNodeV3
{
public:
    ~SlaveUnitSwitch() override { unit.reset(); }

    void Attach(std::unique_ptr<krZYRNodeV3> attached, const wxString& label, int slot,
                int portCount)
    {
        unit = std::move(attached);
        unit->SetParentSwitch(this);
        category.Init(this, label);
        AddProperty(&category);
        AddProperty(property.Init(this, label, unit.get(), gxPROP_TELL_OWNER, portCount, slot));
    }

    gxCategoryProperty category;
    krSlaveNodeProperty property;
    std::unique_ptr<krZYRNodeV3> unit;
};

inline wxXmlNode* ChildElement(const wxXmlNode* parent, const wxString& name)
{
    for (wxXmlNode* child = parent ? parent->GetChildren() : nullptr; child;
         child = child->GetNext())
        if (child->GetName() == name)
            return child;
    return nullptr;
}
} // namespace krTest
