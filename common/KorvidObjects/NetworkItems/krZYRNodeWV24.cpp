/*
 * Sets up the 24-port node in its constructor: hides the port LED intensity, adds the ports, then
 * turns redundant DMX and serial LEDs on and port-status feedback off.
 */
#include "krZYRNodeWV24.h"

wxIMPLEMENT_DYNAMIC_CLASS(krZYRNodeWV24, krZYRNodeV3);

krZYRNodeWV24::krZYRNodeWV24()
{
    // The global record still carries its value.
    m_ledsIntensity.SetFlags(gxPROP_HIDDEN | gxPROP_NO_XML);
    m_itemType.SetValue("ZYR Korvid nodeWV 24");
    SetDeviceCode(0x100);
    AddPorts();
    EnableRedundantDMX(true);
    EnableSerialLEDs(true);
    SetPortStatusFeedback(false);
}

krZYRNodeWV24::~krZYRNodeWV24() = default;

const char* krZYRNodeWV24::GetSVGDataStringFront()
{
    return nullptr;
}

const char* krZYRNodeWV24::GetSVGDataStringBack()
{
    return nullptr;
}
