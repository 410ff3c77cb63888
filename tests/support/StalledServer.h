#pragma once

namespace krTest
{
// A TCP socket on 127.0.0.1 and a port the system chooses that takes connections (the system
// completes them) but never reads or answers; a client waits until its own time-out. Gone, it
// leaves a port on which nothing listens. For programs in a private network namespace.
class StalledServer
{
public:
    StalledServer();
    ~StalledServer();
    StalledServer(const StalledServer&) = delete;
    StalledServer& operator=(const StalledServer&) = delete;

    bool IsListening() const { return m_socket >= 0; }
    int Port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};
} // namespace krTest
