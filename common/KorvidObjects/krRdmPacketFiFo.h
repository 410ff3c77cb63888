#pragma once

#include "Object/gxObjectFiFo.h"

#include <cstdint>
#include <memory>
#include <vector>

class krRdmDevice;

// The failures counted against one RDM device of a port.
struct krBlackListItem
{
    krRdmDevice* device = nullptr;
    int32_t failures = 0;
};

// Records in the order they were added.
using krBlackList = std::vector<krBlackListItem*>;

// A port's queue of the RDM devices that have a request ready, oldest first, with the count of
// each device's unanswered requests since its last answer. The sixth failure in a row
// blacklists a device: its writes are
// refused, its queued entries dropped when met, and the device is told (BlackListed). Counts
// and blacklist are forgotten together, for every device of the port at once.
//
// No lock of its own: the owning port's mutex guards every call. The worker thread reads and
// counts failures, the user-interface thread writes, flushes and removes.
class krRdmPacketFiFo : public gxObjectFiFo
{
public:
    explicit krRdmPacketFiFo(int capacity) : gxObjectFiFo(capacity) {}
    ~krRdmPacketFiFo() override = default;
    krRdmPacketFiFo(const krRdmPacketFiFo&) = delete;
    krRdmPacketFiFo& operator=(const krRdmPacketFiFo&) = delete;

    // False, queueing nothing, for a blacklisted device or a full queue ("FiFo is Full!").
    bool WriteObject(gxObject* device) override;
    // The oldest entry whose device is not blacklisted; the blacklisted entries before it are
    // dropped. Null when none is left.
    gxObject* ReadObject() override;
    // all: every device of the port forgets its failures and leaves the blacklist, and every
    // entry of the device goes. Otherwise only the device's own record and its first entry.
    void RemoveObject(gxObject* device, bool all) override;

    // Counts one unanswered request of the device; the sixth blacklists it with the console
    // line "BlackListed Item: " and its UID text, and calls its BlackListed. Worker thread.
    void AddToBlackList(krRdmDevice* device);
    // The device answered a request: its count of unanswered requests starts again, so that
    // only failures in a row blacklist it. A blacklisted device stays so.
    void Answered(const krRdmDevice* device);
    // Forgets every count and the blacklist; the queued entries stay.
    void ClearBlackList();

    bool IsBlackListed(const krRdmDevice* device) const;
    // The failures counted against the device; 0 without a record.
    int GetFailures(const krRdmDevice* device) const;
    const krBlackList& GetBlackList() const { return m_blackList; }

private:
    krBlackListItem* FindFailures(const krRdmDevice* device) const;
    void ForgetFailures(const krRdmDevice* device);

    // The blacklisted devices' records, owned by m_failures.
    krBlackList m_blackList;
    // One record per device that failed at least once, in the order of the first failure.
    std::vector<std::unique_ptr<krBlackListItem>> m_failures;
};
