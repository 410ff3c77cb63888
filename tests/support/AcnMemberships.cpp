/*
 * Compares multicast state with expectation: JoinedAcnUniverses parses the kernel's table afresh
 * at each call, so its result is a snapshot, and UniverseRange builds a set of the same type to
 * hold against it. AddAcnInterface makes an interface that groups can be joined on, and
 * AddShowUniverse puts a universe into the global pool.
 */
#include "AcnMemberships.h"

#include "PrivateNetwork.h"

#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "Object/gxPool.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace krTest
{
namespace
{
// 239.255.0.0 as the table writes a group: %08X of its wire-order address on this machine.
constexpr unsigned long kAcnGroupLowBytes = 0xFFEF;
} // namespace

std::set<unsigned int> JoinedAcnUniverses(const std::string& interfaceName)
{
    // Device lines start with the interface's index; the group lines below one start with
    // white space.
    std::ifstream table("/proc/thread-self/net/igmp");
    std::set<unsigned int> joined;
    std::string line;
    bool inInterface = false;
    while (std::getline(table, line))
    {
        std::istringstream fields(line);
        std::string first;
        std::string second;
        fields >> first >> second;
        if (line.empty() || first.empty())
            continue;
        if (std::isdigit(static_cast<unsigned char>(line[0])))
        {
            // The colon may stand apart from the name or be attached to it.
            inInterface = second == interfaceName || second == interfaceName + ":";
            continue;
        }
        if (!inInterface || !std::isspace(static_cast<unsigned char>(line[0])))
            continue;
        const unsigned long group = std::stoul(first, nullptr, 16);
        if ((group & 0xFFFF) == kAcnGroupLowBytes)
            joined.insert(((group >> 16) & 0xFF) << 8 | (group >> 24));
    }
    return joined;
}

::testing::AssertionResult AddAcnInterface(const std::string& name, const std::string& address)
{
    // The order matters, as the address and the link state need the bridge to exist. The first
    // failure ends the sequence and leaves what earlier steps made.
    for (const std::string& arguments :
         {"link add " + name + " type bridge", "addr add " + address + " brd + dev " + name,
          "link set " + name + " up"})
    {
        ::testing::AssertionResult done = RunIp(arguments);
        if (!done)
            return done;
    }
    return ::testing::AssertionSuccess();
}

krUniverse* AddShowUniverse(int index, int type)
{
    auto* universe = new krUniverse;
    universe->IDProperty().SetValue(static_cast<unsigned int>(index));
    universe->TypeProperty().SetValue(type);
    universe->NameProperty().SetValue(krUniverseHelper(type, index).ToString());
    universe->InitUniverseType();
    // A refused universe is recorded as a test failure, yet the pointer is still returned.
    EXPECT_TRUE(g_Pool->PushBack(universe, true, false));
    return universe;
}

std::set<unsigned int> UniverseRange(unsigned int first, unsigned int last)
{
    std::set<unsigned int> universes;
    // Both ends are included; a first above last gives an empty set.
    for (unsigned int universe = first; universe <= last; ++universe)
        universes.insert(universe);
    return universes;
}
} // namespace krTest
