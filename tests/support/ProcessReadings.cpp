#include "ProcessReadings.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace krTest
{
namespace
{
std::string ProcFile(pid_t pid, const std::string& name)
{
    return "/proc/" + std::to_string(pid) + "/" + name;
}

// The whitespace-separated words of the line.
std::vector<std::string> Words(const std::string& line)
{
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// The hexadecimal number after the colon of "a:b"; none without a colon.
std::optional<uint64_t> AfterColon(const std::string& pair)
{
    const size_t colon = pair.find(':');
    if (colon == std::string::npos || colon + 1 == pair.size())
        return std::nullopt;
    return std::stoull(pair.substr(colon + 1), nullptr, 16);
}
} // namespace

std::optional<uint64_t> ResidentKilobytes(pid_t pid)
{
    std::ifstream status(ProcFile(pid, "status"));
    for (std::string line; std::getline(status, line);)
    {
        const std::vector<std::string> words = Words(line);
        if (words.size() >= 2 && words[0] == "VmRSS:")
            return std::stoull(words[1]);
    }
    return std::nullopt;
}

UdpPortReading ReadUdpPort(pid_t pid, uint16_t port)
{
    // "sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid timeout
    // inode ref pointer drops", addresses as "hex address:hex port".
    constexpr size_t kFields = 13;
    UdpPortReading reading;
    std::ifstream table(ProcFile(pid, "net/udp"));
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line))
    {
        const std::vector<std::string> words = Words(line);
        if (words.size() < kFields || AfterColon(words[1]) != port)
            continue;
        ++reading.sockets;
        reading.queued += AfterColon(words[4]).value_or(0);
        reading.drops += std::stoull(words[12]);
    }
    return reading;
}

std::optional<InterfaceReceiveCounts> ReadInterfaceReceived(pid_t pid, const std::string& interface)
{
    // "name: bytes packets errs drop ..." for what was received, then what was sent.
    constexpr size_t kFields = 5;
    std::ifstream table(ProcFile(pid, "net/dev"));
    for (std::string line; std::getline(table, line);)
    {
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::vector<std::string> name = Words(line.substr(0, colon));
        const std::vector<std::string> words = Words(line.substr(colon + 1));
        if (name.size() != 1 || name[0] != interface || words.size() < kFields)
            continue;
        return InterfaceReceiveCounts{std::stoull(words[1]), std::stoull(words[2]),
                                      std::stoull(words[3])};
    }
    return std::nullopt;
}
} // namespace krTest
