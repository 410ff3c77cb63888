/*
 * Opens a loopback TCP socket in the constructor, keeps it listening without calling accept, and
 * closes it in the destructor. A failure at any step leaves the socket at -1 and the port at 0.
 */
#include "StalledServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace krTest
{
StalledServer::StalledServer()
{
    // Not inherited: a child process holding it would keep the port listening.
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, so bind picks a free one, and getsockname writes that back into
    // address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(m_socket, 8) != 0 ||
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        if (m_socket >= 0)
            close(m_socket);
        m_socket = -1;
        return;
    }
    m_port = ntohs(address.sin_port);
}

StalledServer::~StalledServer()
{
    if (m_socket >= 0)
        close(m_socket);
}
} // namespace krTest
