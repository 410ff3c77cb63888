/*
 * Runs a Python HTTP or HTTPS server as a child process of the test. Both constructors hand their
 * Python arguments to Start, which spawns the interpreter with its stdout on a pipe and its stderr
 * in a temporary file. ReadPort then takes the port from the first line on the pipe, and Requests
 * later reads the paths back out of the file. The port stays 0 when the start fails.
 */
#include "PythonHttpServer.h"

#include "PythonZip.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

extern char** environ;

namespace krTest
{
namespace
{
constexpr int kStartMs = 10000;
constexpr char kPortWord[] = " port ";
constexpr char kGet[] = "\"GET ";

// Its start line names the port as http.server's does; requests are logged on stderr as there.
constexpr char kSecuredServer[] = R"(
import http.server, ssl, sys
certificate, key, plain, body = sys.argv[1:5]
class Handler(http.server.BaseHTTPRequestHandler):
    def answer(self, status, location=None, content=b''):
        self.send_response(status)
        if location:
            self.send_header('Location', location)
        self.send_header('Content-Length', str(len(content)))
        self.end_headers()
        self.wfile.write(content)
    def do_GET(self):
        if self.path == '/to-plain':
            self.answer(302, plain)
        elif self.path == '/to-secured':
            self.answer(302, '/file')
        elif self.path == '/file':
            self.answer(200, None, body.encode())
        else:
            self.answer(404)
server = http.server.HTTPServer(('127.0.0.1', 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(certificate, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print('Serving HTTPS on 127.0.0.1 port %d' % server.server_address[1], flush=True)
server.serve_forever()
)";
} // namespace

PythonHttpServer::PythonHttpServer(const std::string& folder)
{
    // Port 0 lets the system choose a free one, so servers of parallel tests do not collide.
    Start({"-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", folder});
}

PythonHttpServer::PythonHttpServer(const SecuredRedirects& secured) : m_scheme("https")
{
    // What follows the code after -c becomes sys.argv[1:], so the order here must match the line
    // of the script that unpacks it.
    Start({"-c", kSecuredServer, secured.certificate, secured.key, secured.plainUrl, kSecuredBody});
}

void PythonHttpServer::Start(std::vector<std::string> arguments)
{
    char logName[] = "/tmp/korvid-http-log-XXXXXX";
    const int log = mkstemp(logName);
    int pipeEnds[2];
    if (log < 0 || pipe(pipeEnds) != 0)
    {
        if (log >= 0)
            close(log);
        return;
    }
    // From here on the destructor closes the pipe's read end and removes the file, whether or not
    // the spawn works.
    m_log = logName;
    m_output = pipeEnds[0];
    // Its start line on the pipe, every request it logs in the file.
    posix_spawn_file_actions_t actions;
    // The child runs these actions in the order they are added: both copies must be made before
    // everything above stderr, their originals included, is closed.
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, log, STDERR_FILENO);
    // Nothing else of the test's: a listening socket it held would outlive the test's own.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    const std::string python = SystemPython();
    // With -u Python does not buffer its output; on a pipe the start line could otherwise stay in
    // the buffer until ReadPort gives up.
    arguments.insert(arguments.begin(), {python, "-u"});
    std::vector<char*> argv;
    // The pointers are taken only after the insertion above, which may move the strings.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&m_pid, python.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end closed, a server that dies early ends the read in
    // ReadPort at once instead of using up the time limit.
    close(pipeEnds[1]);
    close(log);
    if (m_pid > 0)
        m_port = ReadPort();
}

PythonHttpServer::~PythonHttpServer()
{
    // The check matters: kill with -1 would signal every process the user may signal.
    if (m_pid > 0)
    {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    if (m_output >= 0)
        close(m_output);
    if (!m_log.empty())
        std::remove(m_log.c_str());
}

int PythonHttpServer::ReadPort() const
{
    // "Serving HTTP on 127.0.0.1 port 40215 (http://127.0.0.1:40215/) ..."
    std::string line;
    // One deadline for the whole line, not a fresh limit for each read.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
    // Waits for the line end because a read may stop inside the number, such as "402" of 40215.
    while (line.find('\n') == std::string::npos)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd waiting{m_output, POLLIN, 0};
        if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) <= 0)
            return 0;
        char buffer[256];
        const ssize_t got = read(m_output, buffer, sizeof buffer);
        if (got <= 0)
            return 0;
        line.append(buffer, static_cast<size_t>(got));
    }
    const size_t word = line.find(kPortWord);
    // std::size counts the closing zero of " port ", 7 in all, so 6 characters are skipped; atoi
    // then reads "40215" and stops at the space.
    return word == std::string::npos ? 0
                                     : std::atoi(line.c_str() + word + std::size(kPortWord) - 1);
}

std::string PythonHttpServer::Url() const
{
    return m_scheme + "://127.0.0.1:" + std::to_string(m_port);
}

std::vector<std::string> PythonHttpServer::Requests() const
{
    // '127.0.0.1 - - [date] "GET /downloads/Fixture%20Library.zip HTTP/1.1" 404 -'
    std::vector<std::string> paths;
    std::ifstream log(m_log);
    std::string line;
    while (std::getline(log, line))
    {
        // The opening quote belongs to the pattern, so the extra line http.server logs for an
        // error, which quotes no request, is passed over and a 404 counts once.
        const size_t get = line.find(kGet);
        if (get == std::string::npos)
            continue;
        const size_t start = get + std::size(kGet) - 1;
        // The path runs to the next space: "GET /file HTTP/1.1" gives "/file". Percent escapes
        // stay as they were sent.
        paths.push_back(line.substr(start, line.find(' ', start) - start));
    }
    return paths;
}
} // namespace krTest
