/*
 * Passes requests to the wrapped socket, turning the numeric address into text.
 */
#include "krZyrNetSocketSender.h"

#include "KorvidObjects/krNetworkItem.h"
#include "krBaseSocket.h"

bool krZyrNetSocketSender::Send(const void* data, int length, unsigned int ip)
{
    return m_socket.Send(data, length, krNetworkItem::UInt32ToIPString(ip), 0);
}
