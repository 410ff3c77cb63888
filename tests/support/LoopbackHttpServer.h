#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace krTest
{
// A minimal HTTP/1.0 server on 127.0.0.1 (an ephemeral port) that answers each GET with the
// body set for its path (at once or in a trickle), a redirect set for it, or 404 Not Found; one
// connection at a time, on a thread of its own that ends with the object. For programs that run in
// a private network namespace.
class LoopbackHttpServer
{
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Whether it listens.
    bool IsListening() const { return m_listener >= 0; }
    // "127.0.0.1:<port>".
    std::string HostAndPort() const;
    // "http://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path) const;
    void Serve(const std::string& path, std::string body);
    // Answers the path with the body's full length announced, then sends the body at 2 bytes a
    // second until it is sent, the client goes or the server ends; meanwhile no other
    // connection is taken.
    void Trickle(const std::string& path, std::string body);
    // Answers the path with "302 Found" to the location.
    void Redirect(const std::string& path, std::string location);
    // The paths asked for so far, in order.
    std::vector<std::string> Requests() const;

private:
    void Run();
    void Answer(int connection);
    void SendSlowly(int connection, const std::string& body);

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_bodies;
    std::map<std::string, std::string> m_redirects;
    std::map<std::string, std::string> m_trickles;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

// A zip archive in memory with these (name, data) entries in order; a name ending in "/" is a
// folder entry.
std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries);
} // namespace krTest
