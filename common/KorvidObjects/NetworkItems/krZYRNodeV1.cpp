/*
 * Sets the first-generation defaults; programming begins its operation before it sends the global
 * packet.
 */
#include "krZYRNodeV1.h"

wxIMPLEMENT_DYNAMIC_CLASS(krZYRNodeV1, krZYRNode);

krZYRNodeV1::krZYRNodeV1()
{
    m_nodeGeneration.SetValue(1);
    m_lock.SetFlags(gxPROP_HIDDEN);
    m_backlight.SetFlags(gxPROP_HIDDEN);
    m_backlight.SetValue(0);
}

void krZYRNodeV1::Program(bool /*all*/)
{
    BeginOperation(krZYR_OP_PROGRAM);
    SendGlobal();
}
