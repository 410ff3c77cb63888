/*
 * Runs an olad daemon with dummy RDM responders in a network namespace of its own, reachable from
 * this process over a veth pair. Start works in a fixed order: network, configuration files, the
 * daemon, waiting until it lists its devices, patching its ports and a first discovery; the first
 * step that fails ends it with a message. Afterwards Discover and Get query the daemon through
 * OLA's command line tools, run inside the same namespace. m_namespace, m_folder and m_olad hold
 * the resources, and the destructor releases them.
 */
#include "OlaPeer.h"

#include "CommandRun.h"
#include "VethLink.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace krTest
{
namespace
{
constexpr char kUser[] = "nobody";
constexpr char kGroup[] = "nogroup";
constexpr char kNodeEndCidr[] = "10.98.0.1/24";
constexpr char kOlaEndCidr[] = "10.98.0.2/24";
// The same address as kOlaEndCidr without the prefix length; it is written to the configuration
// and then searched for in olad's device listing, so the two must stay in step.
constexpr char kOlaEndText[] = "10.98.0.2";
// olad starts in well under a second; the guard only keeps a broken start from hanging.
constexpr auto kStartGuard = std::chrono::seconds(20);
constexpr auto kPollStep = std::chrono::milliseconds(50);

// Every plugin olad 0.10 loads; a plugin without a configuration file starts enabled, so each
// one the peer does not use is switched off by a file of its own.
const char* const kUnusedPlugins[] = {"e131",     "espnet",     "gpio",      "karate",
                                      "kinet",    "milinst",    "opendmx",   "openpixelcontrol",
                                      "osc",      "renard",     "sandnet",   "shownet",
                                      "spi",      "stageprofi", "usbserial", "usbdmx",
                                      "pathport", "ftdidmx",    "uartdmx"};

// The Dummy plugin's default responders: a dummy device, a dimmer with sub-devices, a moving
// light, an advanced dimmer, a sensor device and a network device.
constexpr char kDummyConfiguration[] = "enabled = true\n"
                                       "dummy_device_count = 1\n"
                                       "dimmer_count = 1\n"
                                       "dimmer_subdevice_count = 2\n"
                                       "moving_light_count = 2\n"
                                       "advanced_dimmer_count = 1\n"
                                       "sensor_device_count = 1\n"
                                       "network_device_count = 1\n"
                                       "ack_timer_count = 1\n";

std::string ArtNetConfiguration()
{
    return std::string("enabled = true\n"
                       "ip = ") +
           kOlaEndText +
           "\n"
           "net = 0\n"
           "subnet = 0\n"
           "output_ports = 4\n"
           "always_broadcast = false\n"
           "use_limited_broadcast = false\n"
           "use_loopback = false\n"
           "short_name = OLA RDM peer\n"
           "long_name = OLA RDM peer\n";
}

::testing::AssertionResult Ran(const std::vector<std::string>& arguments, int networkNamespace)
{
    const CommandOutput output = RunCommand(arguments, networkNamespace);
    if (output.Succeeded())
        return ::testing::AssertionSuccess();
    std::string command;
    for (const std::string& argument : arguments)
        command += argument + " ";
    return ::testing::AssertionFailure()
           << command << "failed (" << output.status << "): " << output.err << output.out;
}

// The number of the device whose line in ola_dev_info's listing starts with the name
// ("Device 2: ArtNet [10.98.0.2]"); -1 when none does.
int DeviceNumber(const std::string& devices, const std::string& name)
{
    std::istringstream lines(devices);
    std::string line;
    while (std::getline(lines, line))
    {
        int number = 0;
        int consumed = 0;
        // sscanf does not count %n, so it returns 1 even if the text stops after the number;
        // consumed then stays 0. In "Device 2: ArtNet" it becomes 10, where the name starts.
        if (std::sscanf(line.c_str(), "Device %d: %n", &number, &consumed) == 1 && consumed > 0 &&
            line.compare(static_cast<size_t>(consumed), name.size(), name) == 0)
            return number;
    }
    return -1;
}

// The port address of the listing's "ArtNet Universe <net>:<subnet>:<universe>"; 0 when absent.
int ArtNetPortAddress(const std::string& devices)
{
    const std::string marker = "ArtNet Universe ";
    const size_t at = devices.find(marker);
    unsigned int net = 0;
    unsigned int subnet = 0;
    unsigned int universe = 0;
    if (at == std::string::npos || std::sscanf(devices.c_str() + at + marker.size(), "%u:%u:%u",
                                               &net, &subnet, &universe) != 3)
        return 0;
    // A 15-bit Art-Net port address: 7 bits of net, 4 of subnet, 4 of universe. 1:2:3 gives 256 +
    // 32 + 3 = 291; 0:0:0 gives 0, which Patch reads as absent.
    return static_cast<int>((net & 0x7F) << 8 | (subnet & 0x0F) << 4 | (universe & 0x0F));
}

bool WriteFile(const std::string& path, const std::string& text, uid_t user, gid_t group)
{
    {
        // The inner scope closes the file, which flushes it, before its owner changes.
        std::ofstream file(path);
        file << text;
        if (!file)
            return false;
    }
    return chown(path.c_str(), user, group) == 0;
}
} // namespace

bool ParseRdmUid(const std::string& text, RdmUid& uid)
{
    unsigned int manufacturer = 0;
    unsigned int device = 0;
    int consumed = 0;
    // 13 is 4 hex digits, a colon and 8 more digits; consumed and the size together refuse numbers
    // that end early and trailing text. uid is left untouched on failure.
    if (std::sscanf(text.c_str(), "%4x:%8x%n", &manufacturer, &device, &consumed) != 2 ||
        consumed != 13 || text.size() != 13 || text[4] != ':')
        return false;
    uid.text = text;
    // Most significant byte first: "7a70:00000001" becomes 7a 70 00 00 00 01.
    uid.bytes = {static_cast<uint8_t>(manufacturer >> 8), static_cast<uint8_t>(manufacturer),
                 static_cast<uint8_t>(device >> 24),      static_cast<uint8_t>(device >> 16),
                 static_cast<uint8_t>(device >> 8),       static_cast<uint8_t>(device)};
    return true;
}

// Linux limits interface names to 15 characters, so pair may have at most 14.
OlaPeer::OlaPeer(const std::string& pair) : m_nodeEnd(pair + "0"), m_olaEnd(pair + "1")
{
}

OlaPeer::~OlaPeer()
{
    // olad goes first, as it works in the folder and the namespace. Closing the descriptor lets
    // the kernel drop the namespace once nothing else uses it; olad's end of the veth pair goes
    // with it, which removes the other end too.
    Stop();
    if (m_namespace >= 0)
        close(m_namespace);
    if (!m_folder.empty())
    {
        // The error_code overload reports a failure instead of throwing from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

::testing::AssertionResult OlaPeer::Start()
{
    if (m_started)
        return ::testing::AssertionFailure() << "olad was started before";
    // Set before the first step, so that a failed start cannot be repeated on the same object over
    // half-made resources.
    m_started = true;
    if (::testing::AssertionResult made = MakeNetwork(); !made)
        return made;
    if (::testing::AssertionResult written = WriteConfiguration(); !written)
        return written;
    // olad refuses to run as root, so setpriv changes the user for this one command while the test
    // process keeps the rights it needs for namespaces and interfaces.
    m_olad = StartCommand({"setpriv", std::string("--reuid=") + kUser,
                           std::string("--regid=") + kGroup, "--clear-groups", "olad", "-c",
                           m_folder, "--no-http", "--no-register-with-dns-sd", "-l", "3"},
                          m_folder + "/olad.log", m_namespace);
    if (m_olad <= 0)
        return ::testing::AssertionFailure() << "olad could not be started";
    std::string devices;
    if (::testing::AssertionResult answering = WaitUntilAnswering(devices); !answering)
        return answering;
    // Has to precede Discover, which asks for kUniverse: the responders join that universe by
    // being patched.
    if (::testing::AssertionResult patched = Patch(devices); !patched)
        return patched;
    // The first discovery fills the table of devices olad's Art-Net node reports.
    if (Discover().empty())
        return ::testing::AssertionFailure() << "olad's discovery found no responder";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult OlaPeer::MakeNetwork()
{
    // unshare moves just the calling thread, so the entry under thread-self is opened, not the
    // process's.
    const int former = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    if (former < 0 || unshare(CLONE_NEWNET) != 0)
    {
        if (former >= 0)
            close(former);
        return ::testing::AssertionFailure() << "no network namespace for olad";
    }
    // The open descriptor keeps the new namespace alive although this thread leaves it again.
    m_namespace = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const bool back = setns(former, CLONE_NEWNET) == 0;
    close(former);
    if (!back || m_namespace < 0)
        return ::testing::AssertionFailure() << "cannot return from olad's network namespace";
    // ip reads the namespace through this process's descriptor.
    const std::string target =
        "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(m_namespace);
    // The first command makes both ends at once and puts the peer straight into olad's namespace,
    // so the address commands on either side have to follow it. "brd +" derives the broadcast
    // address from the prefix.
    const std::vector<std::vector<std::string>> here = {
        {"ip", "link", "add", m_nodeEnd, "type", "veth", "peer", "name", m_olaEnd, "netns", target},
        {"ip", "addr", "add", kNodeEndCidr, "brd", "+", "dev", m_nodeEnd},
        {"ip", "link", "set", m_nodeEnd, "up"}};
    for (const std::vector<std::string>& arguments : here)
    {
        if (::testing::AssertionResult ran = Ran(arguments, -1); !ran)
            return ran;
    }
    const std::vector<std::vector<std::string>> there = {
        {"ip", "link", "set", "lo", "up"},
        {"ip", "addr", "add", kOlaEndCidr, "brd", "+", "dev", m_olaEnd},
        {"ip", "link", "set", m_olaEnd, "up"}};
    for (const std::vector<std::string>& arguments : there)
    {
        if (::testing::AssertionResult ran = Ran(arguments, m_namespace); !ran)
            return ran;
    }
    return WaitForLinkUp(m_nodeEnd);
}

::testing::AssertionResult OlaPeer::WriteConfiguration()
{
    const passwd* user = getpwnam(kUser);
    const group* group = getgrnam(kGroup);
    if (!user || !group)
        return ::testing::AssertionFailure() << "no user " << kUser << " or group " << kGroup;
    // mkdtemp makes a folder with access for its owner alone, so without the chown below olad,
    // running as another user, could not use it.
    char folder[] = "/tmp/korvid-olad-XXXXXX";
    if (!mkdtemp(folder))
        return ::testing::AssertionFailure() << "no folder for olad's configuration";
    // Stored before the next step can fail, so that the destructor removes the folder.
    m_folder = folder;
    if (chown(folder, user->pw_uid, group->gr_gid) != 0)
        return ::testing::AssertionFailure() << "cannot give " << m_folder << " to " << kUser;
    bool written =
        WriteFile(m_folder + "/ola-dummy.conf", kDummyConfiguration, user->pw_uid, group->gr_gid) &&
        WriteFile(m_folder + "/ola-artnet.conf", ArtNetConfiguration(), user->pw_uid,
                  group->gr_gid);
    for (const char* plugin : kUnusedPlugins)
        written = written && WriteFile(m_folder + "/ola-" + plugin + ".conf", "enabled = false\n",
                                       user->pw_uid, group->gr_gid);
    if (!written)
        return ::testing::AssertionFailure() << "cannot write olad's configuration";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult OlaPeer::WaitUntilAnswering(std::string& devices)
{
    const std::string artNet = std::string("ArtNet [") + kOlaEndText + "]";
    const auto end = std::chrono::steady_clock::now() + kStartGuard;
    while (std::chrono::steady_clock::now() < end)
    {
        int status = 0;
        if (waitpid(m_olad, &status, WNOHANG) == m_olad)
        {
            // The process has been reaped and its id may be reused, so Stop must not get it.
            m_olad = -1;
            return ::testing::AssertionFailure() << "olad ended at its start:\n" << Log();
        }
        const CommandOutput listed = RunCommand({"ola_dev_info"}, m_namespace);
        // An answer alone is not enough, as Patch needs the numbers of both devices; DeviceNumber
        // gives -1 for a missing one.
        if (listed.Succeeded() && DeviceNumber(listed.out, "Dummy Device") > 0 &&
            DeviceNumber(listed.out, artNet) > 0)
        {
            devices = listed.out;
            return ::testing::AssertionSuccess();
        }
        std::this_thread::sleep_for(kPollStep);
    }
    return ::testing::AssertionFailure() << "olad never listed its Dummy and Art-Net devices:\n"
                                         << Log();
}

::testing::AssertionResult OlaPeer::Patch(const std::string& devices)
{
    const std::string universe = std::to_string(kUniverse);
    const std::string dummy = std::to_string(DeviceNumber(devices, "Dummy Device"));
    const std::string artNet =
        std::to_string(DeviceNumber(devices, std::string("ArtNet [") + kOlaEndText + "]"));
    // Sharing one universe is what links the two: -i picks the Art-Net device's input port, and
    // without it the dummy's output port is patched, so requests arriving over Art-Net reach the
    // dummy responders.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"ola_patch", "-d", dummy, "-p", "0", "-u", universe},
          std::vector<std::string>{"ola_patch", "-d", artNet, "-p", "0", "-i", "-u", universe}})
    {
        if (::testing::AssertionResult ran = Ran(arguments, m_namespace); !ran)
            return ran;
    }
    // Listed again because the earlier listing predates the patch.
    const CommandOutput listed = RunCommand({"ola_dev_info"}, m_namespace);
    m_portAddress = ArtNetPortAddress(listed.out);
    if (m_portAddress == 0)
        return ::testing::AssertionFailure() << "olad's Art-Net input port has no universe:\n"
                                             << listed.out;
    return ::testing::AssertionSuccess();
}

void OlaPeer::Stop()
{
    // m_started stays set, so a stopped peer cannot be started again.
    EndCommand(m_olad);
    m_olad = -1;
}

std::vector<RdmUid> OlaPeer::Discover() const
{
    std::vector<RdmUid> uids;
    // The exit status is not looked at, so an empty result can mean a failed command as well as no
    // responders.
    const CommandOutput listed =
        RunCommand({"ola_rdm_discover", "-u", std::to_string(kUniverse)}, m_namespace);
    std::istringstream lines(listed.out);
    std::string line;
    while (std::getline(lines, line))
    {
        RdmUid uid;
        if (ParseRdmUid(line, uid))
            uids.push_back(uid);
    }
    return uids;
}

std::string OlaPeer::Get(const std::string& uid, const std::string& pid,
                         const std::vector<std::string>& arguments) const
{
    std::vector<std::string> command = {"ola_rdm_get", "-u", std::to_string(kUniverse),
                                        "--uid",       uid,  pid};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const CommandOutput got = RunCommand(command, m_namespace);
    // When there is no normal output the caller gets the error text, so a refused request can be
    // checked for as well.
    return got.out.empty() ? got.err : got.out;
}

std::string OlaPeer::Log() const
{
    // A missing file yields an empty string.
    std::ifstream file(m_folder + "/olad.log");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
} // namespace krTest
