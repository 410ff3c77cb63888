#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace krTest
{
// An RDM UID as olad's tools print it ("7a70:ffffff00") and as its six bytes on the wire.
struct RdmUid
{
    std::string text;
    std::array<uint8_t, 6> bytes{};
};

// olad, the independent RDM peer of the RDM tests: its Dummy plugin's RDM responders on the
// output of universe 1, and its Art-Net node with that universe on its input port, so that,
// seen from Art-Net, olad is a node whose DMX output carries the responders (ArtTodRequest,
// ArtTodData and ArtRdm reach them).
//
// olad lives on a network of its own: a veth pair whose one end stays in the namespace of
// the thread that calls Start (the host of the ZYR node that relays to olad, 10.98.0.1) and
// whose other end, 10.98.0.2, is olad's in a namespace made for it. Sharing the node's
// namespace does not work: olad binds Art-Net's port on every address, and so does the node
// to hear broadcasts; a datagram sent to one of the namespace's own addresses then reaches
// whichever of the two sockets the kernel picks, while across the pair it reaches only olad.
// It also keeps olad's ArtPollReplies away from the program under test.
//
// olad refuses to run as root: it runs as "nobody" with a configuration folder of its own.
// The tools (ola_dev_info, ola_patch, ola_rdm_discover, ola_rdm_get) run in olad's namespace.
class OlaPeer
{
public:
    // The node's end and olad's end of the pair (host order).
    static constexpr unsigned int kNodeEnd = 0x0A620001; // 10.98.0.1
    static constexpr unsigned int kOlaEnd = 0x0A620002;  // 10.98.0.2
    // The universe olad's Dummy output and Art-Net input are patched to.
    static constexpr int kUniverse = 1;

    // The pair will be <pair>0 (the node's end) and <pair>1 (olad's).
    explicit OlaPeer(const std::string& pair = "olaw");
    // Ends olad and removes its configuration folder.
    ~OlaPeer();
    OlaPeer(const OlaPeer&) = delete;
    OlaPeer& operator=(const OlaPeer&) = delete;

    // Makes olad's network, writes its configuration, starts it, waits (a bounded time) until
    // it answers, patches the universe and runs a first discovery. Once.
    ::testing::AssertionResult Start();
    // Ends olad; again does nothing.
    void Stop();

    // olad's Art-Net address (host order) and the 15-bit Art-Net port address of the input
    // port that fronts the responders; 0 before Start.
    unsigned int GetArtNetAddress() const { return kOlaEnd; }
    int GetPortAddress() const { return m_portAddress; }

    // The UIDs "ola_rdm_discover -u 1" prints, in its order.
    std::vector<RdmUid> Discover() const;
    // What "ola_rdm_get -u 1 --uid <uid> <pid>" prints (pid by its name, e.g.
    // "dmx_start_address") followed by the arguments; its error output when it fails.
    std::string Get(const std::string& uid, const std::string& pid,
                    const std::vector<std::string>& arguments = {}) const;
    // What olad has logged so far (for failure messages).
    std::string Log() const;

private:
    ::testing::AssertionResult MakeNetwork();
    ::testing::AssertionResult WriteConfiguration();
    ::testing::AssertionResult WaitUntilAnswering(std::string& devices);
    ::testing::AssertionResult Patch(const std::string& devices);

    const std::string m_nodeEnd;
    const std::string m_olaEnd;
    // Holds olad's network namespace open.
    int m_namespace = -1;
    std::string m_folder;
    pid_t m_olad = -1;
    int m_portAddress = 0;
    bool m_started = false;
};

// "7a70:ffffff00" as six bytes; false for a text that is no UID.
bool ParseRdmUid(const std::string& text, RdmUid& uid);
} // namespace krTest
