// Art-Net discovery: krNetworkItem::UpdateNetworkItem and its helpers.

#include "krNetworkItem.h"

#include "KorvidObjects/krGlobals.h"
#include "Object/gxPool.h"
#include "krNetworkItemFactory.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

namespace
{
// Words of the long name that mark the maker's devices (exact, case-sensitive).
const char* const kMakerWords[] = {"Korvid", "TARVEL", "OKV n", "cuevault"};
const char kIdMark[] = "ID:";
// A maker device reporting this ID is handled like any other maker's device.
constexpr int kGenericId = -1;

// A maker device logged as not available: OEM code and ID, or for a device without an ID,
// OEM code, address and key.
using DeviceIdentity = std::tuple<int, int, unsigned int, unsigned long long>;

std::set<DeviceIdentity>& UnavailableDevices()
{
    static std::set<DeviceIdentity> devices;
    return devices;
}

bool IsMakerDevice(const wxString& longName)
{
    return std::any_of(std::begin(kMakerWords), std::end(kMakerWords),
                       [&longName](const char* word) { return longName.Contains(word); });
}

// The number after "ID:" read like atoi (leading blanks skipped, an optional sign, digits up
// to the first other character); 0 without "ID:" or without a number.
int ParseDeviceId(const wxString& longName)
{
    const int at = longName.Find(kIdMark);
    if (at == wxNOT_FOUND)
        return 0;
    const std::string rest = longName.Mid(at + sizeof kIdMark - 1).utf8_string();
    const long value = std::strtol(rest.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// Gives a new item the device's name and identity in status created, places it and appends
// it to g_Pool with notification. Null, with the item deleted, when the pool refuses it.
krNetworkItem* AddToPool(std::unique_ptr<krNetworkItem> item, unsigned int ip,
                         const krArtPollReply& reply)
{
    item->NameProperty().SetValue(reply.shortName);
    item->IPAddressProperty().SetValue(krNetworkItem::UInt32ToIPString(ip));
    item->SetIPAddress(ip);
    item->SetKey(reply.key);
    item->SetStatus(krITEM_CREATED);
    krSetObjectPosition(item.get());
    if (!g_Pool->PushBack(item.get(), true, false))
        return nullptr;
    return item.release();
}

// The first pool item of the device: by ID and device code, or without an ID by address and
// a key that is 0 or the device's.
krNetworkItem* FindMakerItem(int id, int oem, unsigned int ip, unsigned long long key)
{
    gxObjectWithPropertiesPool items;
    krNetworkItem::GetNetworkItemsFromPool(g_Pool->GetPool(), &items);
    for (gxObjectWithProperties* object : items)
    {
        auto* item = static_cast<krNetworkItem*>(object);
        const bool matches =
            id != 0 ? item->GetID() == static_cast<unsigned int>(id) && item->GetDeviceCode() == oem
                    : item->GetIPAddress() == ip && (item->GetKey() == 0 || item->GetKey() == key);
        if (matches)
            return item;
    }
    return nullptr;
}

void ReportUnavailable(const wxString& className, unsigned int ip, const krArtPollReply& reply,
                       int id, int oem)
{
    const DeviceIdentity device = id != 0 ? DeviceIdentity{oem, id, 0, 0}
                                          : DeviceIdentity{oem, 0, ip, reply.key};
    if (!UnavailableDevices().insert(device).second)
        return;
    wxString where = krNetworkItem::UInt32ToIPString(ip);
    if (id != 0)
        where = wxString::Format("ID %d, ", id) + where;
    krLogLine(krNetworkItemFactory::GetItemTypeOfClass(className) +
                  " is not available in this version (" + where + ")",
              nullptr, false);
}

// The model object for the OEM code, pooled; null for the ignored code, for a model that is
// not available and when the pool is full.
krNetworkItem* CreateMakerItem(unsigned int ip, const krArtPollReply& reply, int id, int oem)
{
    const wxString className = krNetworkItemFactory::GetClassForOem(oem, reply.longName);
    if (className.empty())
        return nullptr;
    std::unique_ptr<krNetworkItem> item = krNetworkItemFactory::Create(className);
    if (!item)
    {
        ReportUnavailable(className, ip, reply, id, oem);
        return nullptr;
    }
    // The next reply of the device finds the item by this code.
    item->SetDeviceCode(oem);
    item->IDProperty().SetValue(static_cast<unsigned int>(id));
    return AddToPool(std::move(item), ip, reply);
}

void UpdateMakerDevice(unsigned int ip, const krArtPollReply& reply, int id)
{
    // Compared as a signed 16-bit value: codes from 0x8000 up name no model.
    const int oem = static_cast<int16_t>(reply.oem);
    krNetworkItem* item = FindMakerItem(id, oem, ip, reply.key);
    if (!item)
        item = CreateMakerItem(ip, reply, id, oem);
    if (item)
        item->UpdateSender(ip, reply.shortName, reply.key);
}

void AppendGenericSender(krNetworkItem* item, unsigned int ip, const krArtPollReply& reply)
{
    krNetworkItemSender record;
    record.ip = ip;
    record.name = reply.shortName;
    record.key = reply.key;
    // Searched before the append, so only other records count.
    record.duplicateIp = krNetworkItem::IpAllreadyExists(ip);
    item->GetSenders().Append(record);
    krNetworkItem::UpdateNetworkItemName(item);
}

// The device's record under its name, or under its address and MAC when it renamed itself.
// Refreshes it and tells whether there was one.
bool RefreshGenericSender(krNetworkItem* item, unsigned int ip, const krArtPollReply& reply)
{
    krNetworkItemSenderList& senders = item->GetSenders();
    if (krNetworkItemSender* record = senders.FindByName(reply.shortName))
    {
        record->timeToLive = krNetworkItemSender::kTimeToLive;
        return true;
    }
    krNetworkItemSender* renamed = reply.key != 0 ? senders.Find(ip, reply.key) : nullptr;
    if (!renamed)
        return false;
    renamed->name = reply.shortName;
    renamed->timeToLive = krNetworkItemSender::kTimeToLive;
    krNetworkItem::UpdateNetworkItemName(item);
    return true;
}

krNetworkItem* CreateGenericItem(unsigned int ip, const krArtPollReply& reply)
{
    auto item = std::make_unique<krNetworkItem>();
    const int base = reply.GetPortAddressBase();
    for (size_t i = 0; i < reply.swIn.size(); ++i)
    {
        const int port = static_cast<int>(i);
        item->SetInputPortAddress(port, base | (reply.swIn[i] & 0x0F));
        item->SetOutputPortAddress(port, base | (reply.swOut[i] & 0x0F));
    }
    return AddToPool(std::move(item), ip, reply);
}

// Another maker's device: one item per address and MAC, its senders told apart by name.
void UpdateGenericDevice(unsigned int ip, const krArtPollReply& reply)
{
    krNetworkItem* item = krNetworkItem::GetNetworkItem(ip, reply.key);
    if (item && RefreshGenericSender(item, ip, reply))
        return;
    if (!item)
        item = CreateGenericItem(ip, reply);
    if (item)
        AppendGenericSender(item, ip, reply);
}
} // namespace

void krNetworkItem::UpdateNetworkItem(unsigned int senderIp, const S_ArtPollReply* reply)
{
    krArtPollReply fields;
    if (!g_Pool || !reply || !krArtPollReply::Unpack(reply->data(), reply->size(), fields))
        return;
    if (IsMakerDevice(fields.longName))
    {
        const int id = ParseDeviceId(fields.longName);
        if (id != kGenericId)
        {
            UpdateMakerDevice(senderIp, fields, id);
            return;
        }
    }
    UpdateGenericDevice(senderIp, fields);
}

void krNetworkItem::ForgetUnavailableDevices()
{
    UnavailableDevices().clear();
}
