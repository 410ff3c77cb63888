/*
 * Opens the base class's UDP socket on the ShowNet port, shared and bound.
 */
#include "krShownetSocket.h"

krShownetSocket::krShownetSocket(wxEvtHandler* owner, int eventId)
    : krStandardBaseSocket(owner, eventId)
{
}

bool krShownetSocket::Init()
{
    return krStandardBaseSocket::Init(kPort, 0, true, true);
}
