/*
 * Sets up the DMX unit of a QN switch; no device code is set here.
 */
#include "krZYRNode4qSlave.h"

wxIMPLEMENT_DYNAMIC_CLASS(krZYRNode4qSlave, krZYRNodeV3);

krZYRNode4qSlave::krZYRNode4qSlave()
{
    m_itemType.SetValue("ZYR Korvid nodeQN 4");
    AddPorts();
    EnablePortLEDs(true);
    EnableSerialLEDs(true);
    EnableRedundantDMX(true);
}

krZYRNode4qSlave::~krZYRNode4qSlave() = default;
