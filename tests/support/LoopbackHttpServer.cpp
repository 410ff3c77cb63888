/*
 * Answers HTTP requests on a loopback port from a background thread, and builds zip archives in
 * memory. The thread accepts one connection at a time, reads the request head, looks up the path
 * in three maps and sends the answer before closing. Callers fill the maps and read the request
 * log while it runs, so all four share m_mutex; m_stop is atomic and ends the accept loop and a
 * slow answer alike. A non-empty trickle wins over a redirect, and a redirect over the plain 200
 * or 404.
 */
#include "LoopbackHttpServer.h"

#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace krTest
{
namespace
{
constexpr int kPollMs = 20;
// A trickle: one byte each half second.
constexpr int kTrickleStepMs = 500;

// The request head up to its blank line (or what arrived before the peer stopped sending).
std::string ReadHead(int connection)
{
    std::string head;
    char buffer[1024];
    while (head.find("\r\n\r\n") == std::string::npos)
    {
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        // 0 means the peer closed its side, a negative value an error; what came so far is still
        // used.
        if (got <= 0)
            break;
        head.append(buffer, static_cast<size_t>(got));
    }
    return head;
}

// The path of "GET <path> HTTP/1.x".
std::string PathOf(const std::string& head)
{
    // For "GET /a HTTP/1.0" the spaces are at 3 and 6, so the path is the 2 characters from 4.
    const size_t start = head.find(' ');
    if (start == std::string::npos)
        return std::string();
    const size_t end = head.find(' ', start + 1);
    return head.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

// Whether every byte went.
bool SendAll(int connection, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size())
    {
        // send may take just part of the bytes, hence the loop; MSG_NOSIGNAL turns a vanished
        // client into an error return instead of a SIGPIPE that would end the test program.
        const ssize_t n = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// status may carry further header lines, as the redirect's Location does, because the fixed
// headers are appended after it.
std::string Head(const std::string& status, size_t length)
{
    return status + "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
           std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}
} // namespace

LoopbackHttpServer::LoopbackHttpServer()
{
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is left 0, so bind picks a free one and getsockname reads it back.
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(m_listener, 4) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        if (m_listener >= 0)
            close(m_listener);
        m_listener = -1;
        return;
    }
    m_port = ntohs(address.sin_port);
    // Started last, since Run reads m_listener without a lock.
    m_thread = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The thread must be gone before the listener is closed, as Run polls that descriptor.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        close(m_listener);
}

std::string LoopbackHttpServer::HostAndPort() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

std::string LoopbackHttpServer::Url(const std::string& path) const
{
    return "http://" + HostAndPort() + path;
}

void LoopbackHttpServer::Serve(const std::string& path, std::string body)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_bodies[path] = std::move(body);
}

void LoopbackHttpServer::Trickle(const std::string& path, std::string body)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_trickles[path] = std::move(body);
}

void LoopbackHttpServer::Redirect(const std::string& path, std::string location)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_redirects[path] = std::move(location);
}

std::vector<std::string> LoopbackHttpServer::Requests() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void LoopbackHttpServer::Run()
{
    while (!m_stop)
    {
        pollfd waiting{m_listener, POLLIN, 0};
        if (poll(&waiting, 1, kPollMs) <= 0)
            continue;
        const int connection = accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        Answer(connection);
        close(connection);
    }
}

void LoopbackHttpServer::Answer(int connection)
{
    const std::string path = PathOf(ReadHead(connection));
    std::string response;
    std::string trickle;
    {
        // The answer is copied under the lock and sent after its release, so a slow client does
        // not hold up Serve or Requests.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(path);
        const auto slow = m_trickles.find(path);
        if (slow != m_trickles.end())
            trickle = slow->second;
        const auto found = m_bodies.find(path);
        const auto redirect = m_redirects.find(path);
        const bool known = found != m_bodies.end();
        const std::string body = known ? found->second : std::string("not here");
        std::string status = known ? "HTTP/1.0 200 OK" : "HTTP/1.0 404 Not Found";
        if (redirect != m_redirects.end())
            status = "HTTP/1.0 302 Found\r\nLocation: " + redirect->second;
        response = Head(status, body.size()) + body;
    }
    // An empty trickle body falls through to the ordinary answer.
    if (!trickle.empty())
        SendSlowly(connection, trickle);
    else
        SendAll(connection, response);
    shutdown(connection, SHUT_WR);
}

void LoopbackHttpServer::SendSlowly(int connection, const std::string& body)
{
    if (!SendAll(connection, Head("HTTP/1.0 200 OK", body.size())))
        return;
    for (const char byte : body)
    {
        // 500 ms in steps of 20 ms makes 25 short waits per byte, with a look at m_stop before
        // each.
        for (int waited = 0; waited < kTrickleStepMs; waited += kPollMs)
        {
            if (m_stop)
                return;
            poll(nullptr, 0, kPollMs);
        }
        if (!SendAll(connection, std::string(1, byte)))
            return;
    }
}

std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    wxMemoryOutputStream memory;
    {
        // The zip stream writes the archive's central directory when it is destroyed, so this
        // scope has to end before the size is read.
        wxZipOutputStream zip(memory);
        for (const auto& [name, data] : entries)
        {
            if (!name.empty() && name.back() == '/')
            {
                zip.PutNextDirEntry(wxString::FromUTF8(name));
                continue;
            }
            zip.PutNextEntry(wxString::FromUTF8(name));
            zip.Write(data.data(), data.size());
        }
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}
} // namespace krTest
