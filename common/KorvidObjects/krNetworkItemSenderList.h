#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

// One device that currently answers for a network item.
struct krNetworkItemSender
{
    // Seconds; set to kTimeToLive whenever the device is heard.
    static constexpr int kTimeToLive = 7;

    int timeToLive = kTimeToLive;
    // IPv4, host order.
    unsigned int ip = 0;
    // The device's Art-Net short name, or the console name.
    wxString name;
    // The 48-bit MAC address, 0 when unknown.
    unsigned long long key = 0;
    // Another record had this address when this one was made; never cleared.
    bool duplicateIp = false;
};

// A network item's sender records in arrival order. It owns them; a record keeps its address
// until it is removed, so pointers to records stay valid across appends.
class krNetworkItemSenderList
{
public:
    using Records = std::vector<std::unique_ptr<krNetworkItemSender>>;

    krNetworkItemSender* Append(const krNetworkItemSender& record);
    void Clear() { m_records.clear(); }

    // The last record in list order with this address and key; null when none.
    krNetworkItemSender* Find(unsigned int ip, unsigned long long key) const;
    // The first record with this address; null when none.
    krNetworkItemSender* FindByAddress(unsigned int ip) const;
    // The first record with exactly this name; null when none.
    krNetworkItemSender* FindByName(const wxString& name) const;
    // The first record with this key, whatever its address; null when none or for key 0.
    krNetworkItemSender* FindByKey(unsigned long long key) const;

    // One second has passed: lowers every time to live by 1 and removes the records that
    // reach 0. Returns how many were removed.
    int Age();

    // The names in list order joined by separator.
    wxString JoinNames(const wxString& separator) const;
    size_t CountDistinctAddresses() const;

    size_t GetCount() const { return m_records.size(); }
    bool IsEmpty() const { return m_records.empty(); }
    // The first record, null when there is none.
    krNetworkItemSender* GetFirst() const;
    krNetworkItemSender* GetRecord(size_t index) const { return m_records[index].get(); }
    Records::const_iterator begin() const { return m_records.begin(); }
    Records::const_iterator end() const { return m_records.end(); }

private:
    Records m_records;
};
