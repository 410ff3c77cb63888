#pragma once

#include <mutex>
#include <vector>

// The computer's local IPv4 interface addresses and their net masks, host order and
// index-parallel, as the preferences dialog last gathered them (it leaves out loop-back
// interfaces and addresses from 224 up). Whoever fills the lists may run on another thread
// than the readers, so both lists change and are read together under one lock.
class krNetworkInterfaces
{
public:
    // Takes both lists as given; a filler that keeps them index-parallel gives equal lengths.
    static void Set(const std::vector<unsigned int>& addresses,
                    const std::vector<unsigned int>& masks);
    static void Clear();
    // A consistent copy of both lists.
    static void Get(std::vector<unsigned int>* addresses, std::vector<unsigned int>* masks);

private:
    static std::mutex s_mutex;
    static std::vector<unsigned int> s_addresses;
    static std::vector<unsigned int> s_masks;
};
