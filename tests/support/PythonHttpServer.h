#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace krTest
{
// Python's own HTTP server ("python3 -m http.server") on 127.0.0.1 and a port the system
// chooses, serving the files of a folder: a server that is not the program's own. Started by
// the constructor, which waits until it listens, and killed by the destructor. For programs
// that run in a private network namespace.
class PythonHttpServer
{
public:
    explicit PythonHttpServer(const std::string& folder);
    ~PythonHttpServer();
    PythonHttpServer(const PythonHttpServer&) = delete;
    PythonHttpServer& operator=(const PythonHttpServer&) = delete;

    // Whether it listens.
    bool IsListening() const { return m_port != 0; }
    // "http://127.0.0.1:<port>".
    std::string Url() const;
    // The paths asked for so far with GET, in order, as the server logged them.
    std::vector<std::string> Requests() const;

private:
    // Reads the server's first line until it names its port; 0 when none comes in time.
    int ReadPort() const;

    pid_t m_pid = -1;
    int m_output = -1;
    int m_port = 0;
    std::string m_log;
};
} // namespace krTest
