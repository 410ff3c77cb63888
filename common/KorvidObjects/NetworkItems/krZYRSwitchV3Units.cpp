/*
 * Answers the node base's unit and DMX port interface for a switch: port lookups give null, -1, 0
 * or false, and several steps do nothing. Menus, XML loading and the update list pass straight on
 * to krZYRNode. The shared state is m_dmxPorts, emptied here and handed out by pointer, and
 * m_slaveCount, which is only read.
 */
#include "krZYRSwitchV3.h"

bool krZYRSwitchV3::AddSlaveNode(krZYRNodeV3* unit, const wxString& /*name*/)
{
    // Ownership comes in with the call: the unit is deleted although it is refused, so the caller
    // must not touch it after false.
    delete unit;
    return false;
}

void krZYRSwitchV3::RemoveLastSlave()
{
}

void krZYRSwitchV3::RemoveAllSlaves()
{
    m_dmxPorts.clear();
}

int krZYRSwitchV3::GetSlaveCount()
{
    return m_slaveCount;
}

wxString krZYRSwitchV3::GetSlaveName(int slot)
{
    // Slots count from 0: slot 0 gives Unit A, slot 2 Unit C.
    return wxString::Format("Unit %c", static_cast<char>('A' + slot));
}

krBasePortProperty* krZYRSwitchV3::GetSlavePort(int /*slot*/, int /*index*/)
{
    return nullptr;
}

void krZYRSwitchV3::FillPortList(const wxString& /*category*/)
{
    // Emptied first, so no earlier entry is left when the base runs; the category is ignored.
    m_dmxPorts.clear();
    krZYRNode::FillPortList(wxEmptyString);
}

krBasePortPropertyList* krZYRSwitchV3::GetDMXPortList()
{
    // The list stays a member of the switch: the caller must not delete it, and the next
    // FillPortList empties it.
    return &m_dmxPorts;
}

bool krZYRSwitchV3::IsValidPort(int /*packetPortNr*/)
{
    return false;
}

krBasePortProperty* krZYRSwitchV3::GetPort(int /*packetPortNr*/)
{
    return nullptr;
}

int krZYRSwitchV3::GetPacketPortNrForProperty(gxProperty* /*port*/)
{
    return -1;
}

int krZYRSwitchV3::GetSlaveNrForPortProperty(gxProperty* /*port*/)
{
    return -1;
}

gxProperty* krZYRSwitchV3::FindDMXPortByName(const wxString& name)
{
    return krZYRNode::FindDMXPortByName(name);
}

krBasePortProperty* krZYRSwitchV3::GetPortForAbsoluteNr(int /*number*/)
{
    return nullptr;
}

int krZYRSwitchV3::GetSlaveNrForAbsolutePort(int /*number*/)
{
    return -1;
}

int krZYRSwitchV3::GetSlavePortNrForAbsolutePort(int /*number*/)
{
    return -1;
}

int krZYRSwitchV3::GetPortNrFromAbsolutePortNr(int /*number*/)
{
    return 0;
}

int krZYRSwitchV3::GetNextRdmSlavePort(int /*packetPortNr*/)
{
    return -1;
}

int krZYRSwitchV3::GetNextRdmPort(int /*after*/)
{
    return -1;
}

bool krZYRSwitchV3::PortMapChanged(const tZyrProgramSwitchV3& /*record*/)
{
    return false;
}

void krZYRSwitchV3::CheckSlaves(const tZyrProgramSwitchV3& /*record*/)
{
}

int krZYRSwitchV3::SetNextPort()
{
    return -1;
}

void krZYRSwitchV3::UpdateSoftwareVersion(const uint8_t* /*reply*/, int /*length*/)
{
}

void krZYRSwitchV3::UpdateSlaveStatus()
{
}

bool krZYRSwitchV3::AllSlavesOnline()
{
    return true;
}

void krZYRSwitchV3::RequestPortStatus()
{
}

void krZYRSwitchV3::AddAllPropertiesToUpdateList()
{
    krZYRNode::AddAllPropertiesToUpdateList();
}

void krZYRSwitchV3::AddVerifyPropFailedItem(const wxString& name, const wxString& text)
{
    krZYRNode::AddVerifyPropFailedItem(name, text);
}

wxString krZYRSwitchV3::GetUpdatePropName(const wxString& name)
{
    return name;
}

int krZYRSwitchV3::UsesUniverse(int /*index*/, int /*type*/)
{
    return krUSE_NONE;
}

int krZYRSwitchV3::AppendViewOutputMenu(wxMenu* /*menu*/, int firstId)
{
    // No entry is added, so the first id is still free for the caller's next items.
    return firstId;
}

void krZYRSwitchV3::AppendContextMenu(wxMenu* menu)
{
    krZYRNode::AppendContextMenu(menu);
}

void krZYRSwitchV3::OnContextResult(wxCommandEvent& event, wxWindow* window)
{
    krZYRNode::OnContextResult(event, window);
}

void krZYRSwitchV3::LoadExtraXmlInformation(wxXmlNode* element)
{
    krZYRNode::LoadExtraXmlInformation(element);
}

bool krZYRSwitchV3::HasViewOutput()
{
    return m_slaveCount > 0;
}

wxString krZYRSwitchV3::GetDMXPortNameString(int number)
{
    // The high four bits give the letter, counted from 1, the low four the port, counted from 0:
    // 0x12 is Port A-3, 0x25 Port B-6.
    return wxString::Format("Port %c-%d", static_cast<char>(0x40 | (number >> 4)),
                            (number & 0xF) + 1);
}
