/*
 * Puts a blacklist, built from counted failures, in front of a plain object queue. A device gets a
 * record at its first failure; m_failures owns it, and m_blackList merely points at it from the
 * sixth failure on. Writing refuses a blacklisted device, while entries queued earlier are dropped
 * as ReadObject meets them. Whenever a record goes, its device is told first if it was
 * blacklisted, and the pointer leaves m_blackList before the record is freed.
 */
#include "krRdmPacketFiFo.h"

#include "krRdmDevice.h"

#include <algorithm>
#include <cstdio>

namespace
{
const krRdmDevice* AsDevice(const gxObject* object)
{
    return dynamic_cast<const krRdmDevice*>(object);
}
} // namespace

bool krRdmPacketFiFo::WriteObject(gxObject* device)
{
    // An object that is not a krRdmDevice becomes null in the cast, and null never counts as
    // blacklisted, so it is queued as usual.
    if (IsBlackListed(AsDevice(device)))
        return false;
    return gxObjectFiFo::WriteObject(device);
}

gxObject* krRdmPacketFiFo::ReadObject()
{
    while (gxObject* device = gxObjectFiFo::ReadObject())
        if (!IsBlackListed(AsDevice(device)))
            return device;
    return nullptr;
}

void krRdmPacketFiFo::RemoveObject(gxObject* device, bool all)
{
    if (all)
        ClearBlackList();
    else
        ForgetFailures(AsDevice(device));
    gxObjectFiFo::RemoveObject(device, all);
}

void krRdmPacketFiFo::AddToBlackList(krRdmDevice* device)
{
    if (!device)
        return;
    krBlackListItem* record = FindFailures(device);
    if (!record)
    {
        m_failures.push_back(std::make_unique<krBlackListItem>());
        record = m_failures.back().get();
        record->device = device;
    }
    // This is the count before the present failure: the first five calls see 0 to 4 and return,
    // the sixth sees 5 and goes on. A seventh still counts, but the blacklist test keeps the
    // record from being added twice.
    const int32_t before = record->failures++;
    if (before < 5 || IsBlackListed(device))
        return;
    m_blackList.push_back(record);
    std::printf("BlackListed Item: %s\n",
                static_cast<const char*>(device->GetUIDText().utf8_str()));
    device->BlackListed();
}

void krRdmPacketFiFo::Answered(const krRdmDevice* device)
{
    if (!IsBlackListed(device))
        ForgetFailures(device);
}

void krRdmPacketFiFo::ClearBlackList()
{
    // The devices are told while the records still exist, since the loop reads each device from
    // its record.
    for (krBlackListItem* record : m_blackList)
        record->device->BlackListForgotten();
    m_blackList.clear();
    m_failures.clear();
}

bool krRdmPacketFiFo::IsBlackListed(const krRdmDevice* device) const
{
    return device && std::any_of(m_blackList.begin(), m_blackList.end(),
                                 [device](const krBlackListItem* record) {
                                     return record->device == device;
                                 });
}

int krRdmPacketFiFo::GetFailures(const krRdmDevice* device) const
{
    const krBlackListItem* record = FindFailures(device);
    return record ? record->failures : 0;
}

krBlackListItem* krRdmPacketFiFo::FindFailures(const krRdmDevice* device) const
{
    if (!device)
        return nullptr;
    for (const std::unique_ptr<krBlackListItem>& record : m_failures)
        if (record->device == device)
            return record.get();
    return nullptr;
}

void krRdmPacketFiFo::ForgetFailures(const krRdmDevice* device)
{
    const krBlackListItem* record = FindFailures(device);
    if (!record)
        return;
    if (IsBlackListed(record->device))
        record->device->BlackListForgotten();
    m_blackList.erase(std::remove(m_blackList.begin(), m_blackList.end(), record),
                      m_blackList.end());
    // The record was found in this same list, so the search cannot end without a match and erase
    // gets a valid position.
    m_failures.erase(std::find_if(
        m_failures.begin(), m_failures.end(),
        [record](const std::unique_ptr<krBlackListItem>& owned) { return owned.get() == record; }));
}
