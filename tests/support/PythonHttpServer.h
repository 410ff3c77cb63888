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
    // An HTTPS server of Python's on 127.0.0.1 with the certificate and key of these PEM
    // files: "/to-plain" redirects to plainUrl, "/to-secured" to its own "/file", which is
    // kSecuredBody; any other path is not found.
    struct SecuredRedirects
    {
        std::string certificate;
        std::string key;
        std::string plainUrl;
    };
    static constexpr char kSecuredBody[] = "bytes of the secured server";

    explicit PythonHttpServer(const std::string& folder);
    explicit PythonHttpServer(const SecuredRedirects& secured);
    ~PythonHttpServer();
    PythonHttpServer(const PythonHttpServer&) = delete;
    PythonHttpServer& operator=(const PythonHttpServer&) = delete;

    // Whether it listens.
    bool IsListening() const { return m_port != 0; }
    // "http://127.0.0.1:<port>", or https for the secured server.
    std::string Url() const;
    // The paths asked for so far with GET, in order, as the server logged them.
    std::vector<std::string> Requests() const;

private:
    // Starts python3 with the arguments; its first line must name its port.
    void Start(std::vector<std::string> arguments);
    // Reads the server's first line until it names its port; 0 when none comes in time.
    int ReadPort() const;

    std::string m_scheme = "http";
    pid_t m_pid = -1;
    int m_output = -1;
    int m_port = 0;
    std::string m_log;
};
} // namespace krTest
