#pragma once

#include <mutex>
#include <vector>

// The computer's local IPv4 interface addresses and their net masks, host order and
// index-parallel, as krNetworkInterfaceList last gathered them (it leaves out addresses from
// 127 and from 224 up); krNetworkItem::IsReachable reads them. The filler runs on the
// user-interface thread and readers on any thread, so both lists change and are read together
// under one lock.
class krNetworkInterfaces
{
public:
    // Takes both lists as given; a filler that keeps them index-parallel gives equal lengths.
    static void Set(const std::vector<unsigned int>& addresses,
                    const std::vector<unsigned int>& masks);
    static void Clear();
    // A consistent copy of both lists.
    static void Get(std::vector<unsigned int>* addresses, std::vector<unsigned int>* masks);
    // Whether the address is one of the computer's own, without copying the lists.
    static bool Contains(unsigned int address);

private:
    static std::mutex s_mutex;
    static std::vector<unsigned int> s_addresses;
    static std::vector<unsigned int> s_masks;
};
