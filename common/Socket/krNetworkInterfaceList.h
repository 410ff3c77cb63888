#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <vector>

// One usable local interface; addresses in host order.
struct krNetworkInterface
{
    wxString name;
    unsigned int address = 0;
    unsigned int netmask = 0;
    // address OR (NOT netmask).
    unsigned int broadcast = 0;
    // The broadcast address as dotted text.
    wxString broadcastText;
    // "<name> (IP: <address>, Broadcast Addr.: <broadcast>)", as the interface choice shows it.
    wxString displayText;
};

// An interface as the system reports it, before the list keeps or leaves it out; host order.
struct krReportedInterface
{
    wxString name;
    unsigned int address = 0;
    unsigned int netmask = 0;
};

// The usable local IPv4 interfaces, the user's choice of all of them or one, and the broadcast
// list g_BroadcastAddress computed from both. Refreshing also hands the interfaces' addresses
// and netmasks to krNetworkInterfaces, where krNetworkItem::IsReachable reads them.
//
// The choice is a position: 0 for all interfaces, k for entry k-1 of the list as it stood when
// the interface choice control was last built (StartChoice). Until the first StartChoice there
// is no choice and the broadcast list is left alone.
//
// User-interface thread only; g_BroadcastAddress and krNetworkInterfaces guard what other
// threads read.
class krNetworkInterfaceList
{
public:
    static constexpr int kMaxInterfaces = 10;
    static constexpr int kNoChoice = -1;
    // What StoredInterfaceName gives for the choice of all interfaces.
    static constexpr const char* kAllInterfaces = "All";

    using Reader = std::function<std::vector<krReportedInterface>()>;

    // The host's interfaces that are up with an IPv4 address other than 127.0.0.1, in system
    // order, at most kMaxInterfaces.
    static std::vector<krReportedInterface> ReadLocalInterfaces();

    explicit krNetworkInterfaceList(Reader reader = ReadLocalInterfaces);

    // Rebuilds the interface list (leaving out addresses from 127 and from 224 up); true when
    // the broadcast addresses, netmasks or addresses differ from the previous ones. Names play
    // no part.
    bool UpdateNetworkInterfaces();
    // Rebuilds g_BroadcastAddress from the list and the choice; true when it changed. False
    // and nothing done while there is no choice.
    bool UpdateBroadcastAddress();
    // Both updates, always both; true when the interfaces or the broadcast list differ from
    // what the previous refresh left (the first refresh: from what the first StartChoice
    // found). A change that another rebuild found in between (the choice control rebuilt when
    // the dialog is shown, the broadcast list when the Network page is written) is reported
    // all the same: the main window learns of changes only from here.
    bool RefreshNetworkSettings();

    // Same length and equal elements in the same order.
    static bool IntArrayIsEqual(const std::vector<unsigned int>& a,
                                const std::vector<unsigned int>& b);

    const std::vector<krNetworkInterface>& GetInterfaces() const { return m_interfaces; }

    // Fixes what the positions stand for: the current list. Then selects the position. The
    // first choice is also where refreshing starts to compare from.
    void StartChoice(int position);
    // Selects a position of the list fixed by StartChoice; takes effect in the broadcast list
    // at the next update.
    void SetChoice(int position) { m_choice = position; }
    int GetChoice() const { return m_choice; }

    // The position a stored interface name stands for in the current list: 0 for
    // kAllInterfaces, for a name no entry has (exact match) and for an empty name.
    int PositionForName(const wxString& name) const;
    // The name to store for the choice: kAllInterfaces for position 0 (and before any
    // choice), else the name of that entry of the current list. When the chosen interface
    // went away and the position lies beyond the current list, the name of the interface the
    // user chose, as the choice control listed it.
    wxString StoredInterfaceName() const;

private:
    // The interfaces and the broadcast list as a refresh compares them.
    struct Reported
    {
        std::vector<unsigned int> addresses;
        std::vector<unsigned int> netmasks;
        std::vector<unsigned int> broadcasts;
        wxArrayString broadcastList;
        bool operator==(const Reported& other) const;
    };

    wxArrayString BroadcastListForChoice() const;
    Reported Current() const;

    Reader m_reader;
    std::vector<krNetworkInterface> m_interfaces;
    std::vector<unsigned int> m_addresses;
    std::vector<unsigned int> m_netmasks;
    std::vector<unsigned int> m_broadcasts;
    int m_choice = kNoChoice;
    // The names of the entries as StartChoice found them.
    std::vector<wxString> m_choiceNames;
    // What the last refresh reported, or the first StartChoice found.
    Reported m_reported;
};
