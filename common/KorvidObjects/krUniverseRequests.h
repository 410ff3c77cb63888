#pragma once

#include <functional>
#include <unordered_set>
#include <vector>

class gxCanvasObjectWithProperties;

// The receive threads' requests for universes the show lacks, held until the main timer's next
// tick makes their universes together: one batch into the pool, whose lists merge the new rows
// once instead of sorting for each universe. User-interface thread only.
class krUniverseRequests
{
public:
    struct Key
    {
        int index;
        int type;
        bool operator==(const Key& other) const
        {
            return index == other.index && type == other.type;
        }
    };

    // Holds the request unless one for the same universe is held.
    void Add(int index, int type);
    bool IsEmpty() const { return m_keys.empty(); }

    // Makes the universes of the held requests that the show lacks, in the order they were
    // requested: named by their number and type, placed by place, their type's rules applied
    // (krUniverse::InitUniverseType). They join g_UniverseList, then g_Pool as one batch
    // (gxPushBackBatch). Returns the requests, now answered; none is held any more.
    std::vector<Key> MakeUniverses(const std::function<void(gxCanvasObjectWithProperties*)>& place);
    // Forgets the held requests unanswered (a pause refuses them) and returns them.
    std::vector<Key> Drop();

private:
    struct KeyHash
    {
        size_t operator()(const Key& key) const
        {
            return std::hash<long long>()((static_cast<long long>(key.type) << 32) ^
                                          static_cast<unsigned int>(key.index));
        }
    };

    std::vector<Key> m_keys;
    std::unordered_set<Key, KeyHash> m_held;
};
