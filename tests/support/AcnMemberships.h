#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

class krUniverse;

namespace krTest
{
// The sACN universes whose multicast groups (239.255.hi.lo) the calling thread's network
// namespace has joined on the interface, read from the kernel's membership table.
std::set<unsigned int> JoinedAcnUniverses(const std::string& interfaceName);

// Adds an interface of that name with the address (dotted, with its prefix length, for example
// "10.97.0.1/24") and sets it up: a bridge, as the kernel here has no dummy links. The sACN
// socket joins its groups on such an interface, never on lo.
::testing::AssertionResult AddAcnInterface(const std::string& name, const std::string& address);

// A universe of the show: named by its universe text, its type applied (an sACN universe joins
// its group through g_UniverseServices) and appended to g_Pool with notification, which lists
// it in g_UniverseList.
krUniverse* AddShowUniverse(int index, int type);

// The universes first to last.
std::set<unsigned int> UniverseRange(unsigned int first, unsigned int last);
} // namespace krTest
