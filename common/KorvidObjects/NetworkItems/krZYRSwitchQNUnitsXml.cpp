/*
 * Restores the slave units from a show file. LoadExtraXmlInformation goes through the child
 * elements once and matches them against the name expected for the next slot; RestoreSlave creates
 * and attaches a unit where the slot is still free. A unit that cannot be restored ends the
 * loading, because later ones would land in the wrong slot.
 */
#include "krZYRSwitchQNUnits.h"

#include <wx/xml/xml.h>

#include <memory>

namespace
{
wxXmlNode* FirstChildElement(wxXmlNode* parent)
{
    // Text and comment nodes are children too, so the first child need not be an element.
    for (wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE)
            return child;
    return nullptr;
}
} // namespace

void krZYRSwitchQNUnits::LoadExtraXmlInformation(wxXmlNode* element)
{
    krZYRNodeV3::LoadExtraXmlInformation(element);
    if (!element)
        return;
    // Each unit lies in its category's element, slot by slot. Units the switch holds already
    // (the built-in unit) take back their settings; the other slots get new units.
    int slot = 0;
    for (wxXmlNode* child = element->GetChildren(); child && slot < kMaxSlaves;
         child = child->GetNext())
    {
        // The slot moves on after a match only, so the elements have to stand in slot order.
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != SlaveElementName(slot))
            continue;
        wxXmlNode* unitElement = FirstChildElement(child);
        if (slot < m_slaveCount)
        {
            if (unitElement)
                GetSlave(slot)->LoadFromXml(unitElement);
        }
        else if (!RestoreSlave(unitElement))
            return;
        ++slot;
    }
}

wxString krZYRSwitchQNUnits::SlaveElementName(int slot)
{
    if (slot < m_slaveCount)
        return m_slaveCategories[static_cast<size_t>(slot)].GetXmlName();
    // A free slot has no category yet, so the name is worked out from the label the slot would
    // get.
    return gxProperty::EncodeXmlName(GetCategoryString(GetSlaveName(slot)));
}

bool krZYRSwitchQNUnits::RestoreSlave(wxXmlNode* unitElement)
{
    std::unique_ptr<krNetworkItem> item =
        GetNewNetworkItemForString(GetNetworkItemTypeFromXML(unitElement));
    auto* unit = dynamic_cast<krZYRNodeV3*>(item.get());
    // A switch with slave units of its own cannot be a unit; the smart pointer then deletes the
    // item.
    if (!unit || dynamic_cast<krZYRSwitchQNUnits*>(unit))
        return false;
    // From here AddSlaveNode owns the unit and deletes it itself if it refuses it.
    item.release();
    // Read before AddSlaveNode raises the count, so it names the slot the unit is about to take.
    const int slot = m_slaveCount;
    if (!AddSlaveNode(unit, wxEmptyString))
        return false;
    unit->LoadFromXml(unitElement);
    unit->SetStatus(krITEM_LOADED);
    m_slaveCategories[static_cast<size_t>(slot)].SetLabel(GetSlaveName(slot) +
                                                          " - LOADED FROM FILE -");
    return true;
}
