/*
 * Tracks a network device as a show object. UpdateSender files the answers of devices as sender
 * records; HandleTimer ages them about once a second, and UpdateStatus turns the number of records
 * left and their duplicate marks into a status, which the list image, the web address and the
 * removal of lost items read. The static look-ups by address walk g_Pool and find nothing while
 * there is no pool. Pairing is held on both sides, so clearing it here also calls the fixture. The
 * rest formats the item for lists, tree and print.
 */
#include "krNetworkItem.h"

#include "KorvidObjects/krGlobals.h"
#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "krHybridPartner.h"
#include "krLocalNetwork.h"
#include "krSingleTypeList.h"
#include "krUniverse.h"
#include "vuRorozer4AriveZavavu.h"
#include "Print/gxPoolPrint.h"

#include <wx/listbase.h>
#include <wx/menu.h>
#include <wx/xml/xml.h>

wxIMPLEMENT_DYNAMIC_CLASS(krNetworkItem, gxCanvasObjectWithProperties);

namespace
{
constexpr int kPeriodMs = 1000;
const char kNetworkItemFilter[] = "GenericDescription==Network Item";
const char kDoubleIpWarning[] = "Warning! Double IP addresses detected on the network!";
const char kDoubleIdWarning[] = "Warning! Double ID's detected on the network!";

// Null and objects of other classes give null, so pool entries can be passed in untested.
krNetworkItem* AsNetworkItem(gxObjectWithProperties* object)
{
    return object && object->IsKindOf(wxCLASSINFO(krNetworkItem))
               ? static_cast<krNetworkItem*>(object)
               : nullptr;
}

// A fixture's "ID" (an unsigned property labelled "ID"); 0 when it has none.
unsigned int PartnerID(gxObjectWithProperties* partner)
{
    auto* id = dynamic_cast<gxUIntProperty*>(partner->FindPropertyByLabel("ID"));
    return id ? id->GetValue() : 0;
}
} // namespace

krNetworkItem::krNetworkItem() : krObjectWithPropertiesDV(g_PropertyGrid)
{
    SetObjectName("NetworkItem");
    SetUndoController(g_UndoController);

    m_generic.Init(this, "Generic");
    // Starts hidden, which makes GetIDColumnText return empty text until the flag is taken off.
    m_id.Init(this, "ID", wxPG_LABEL, gxPROP_HIDDEN | gxPROP_NO_XML | gxPROP_COLUMN, 0);
    m_name.Init(this, "Name", wxPG_LABEL, gxPROP_READONLY | gxPROP_COLUMN, "New Network Item");
    m_ipAddressText.Init(this, "IP Address", wxPG_LABEL, gxPROP_READONLY | gxPROP_COLUMN, "-");
    m_description.Init(this, "Description", wxPG_LABEL, gxPROP_READONLY, "Network Item");
    m_itemType.Init(this, "Item Type", wxPG_LABEL, gxPROP_READONLY | gxPROP_COLUMN, "Unknown");
    m_note.Init(this, "Note", wxPG_LABEL, gxPROP_COLUMN, wxEmptyString);
    m_partner.Init(this, "Partner", wxPG_LABEL, gxPROP_READONLY | gxPROP_HIDDEN | gxPROP_NO_XML,
                   wxEmptyString);
    m_planView.Init(this, "Plan view");
    m_color.Init(this, "Color", wxPG_LABEL, 0, vuRorozer4AriveZavavu::GetForegroundColor());
    m_position.Init(this, "Position", false, 0);

    for (gxProperty* property : std::initializer_list<gxProperty*>{
             &m_generic, &m_id, &m_name, &m_ipAddressText, &m_description, &m_itemType, &m_note,
             &m_partner, &m_planView, &m_color, &m_position})
        AddProperty(property);
}

krNetworkItem::~krNetworkItem()
{
    // The take-over worker walks g_NetworkItemList. The pool announces a removal before it
    // deletes an item, and the list lets go of it then, before any part of it is destroyed;
    // here the derived parts are gone already. This only keeps an item deleted without that
    // notice (which may happen only while no worker runs) from staying listed.
    if (g_NetworkItemList)
        g_NetworkItemList->ForgetObject(this);
    krUniverse::NetworkItemDeleted(this);
    ForgetArtRdmDevices();
    m_senders.Clear();
    ClearHybridPartner();
}

// Counts the items only and does not look at their values; the initial "-" fails.
bool krNetworkItem::ValidateIPAddress()
{
    return gxProperty::GetValueArray(m_ipAddressText.GetValue(), '.').GetCount() == 4;
}

wxString krNetworkItem::GetSenderString()
{
    return m_name.GetValue();
}

wxString krNetworkItem::GetNameAndIPAddress()
{
    return m_name.GetValue() + " (" + m_ipAddressText.GetValue() + ")";
}

// Three cases: a record with this address and key is refreshed, a record with the same key at
// another address is moved, and otherwise a new one is appended.
void krNetworkItem::UpdateSender(unsigned int ip, const wxString& name, unsigned long long key)
{
    krNetworkItemSender* record = m_senders.Find(ip, key);
    krNetworkItemSender* moved = record ? nullptr : m_senders.FindByKey(key);
    if (moved)
    {
        // The device moved to another address and kept its MAC key: its record moves with
        // it, so the device counts once, not twice until the old record ages.
        moved->duplicateIp = IpAllreadyExists(ip);
        // Set after the search above: with the new address already in place, the search could find
        // this same record and report the device as its own duplicate.
        moved->ip = ip;
        record = moved;
    }
    if (!record)
    {
        // Searched before the append: finds other items' records and this item's earlier ones.
        krNetworkItemSender fresh;
        fresh.ip = ip;
        fresh.name = name;
        fresh.key = key;
        fresh.duplicateIp = IpAllreadyExists(ip);
        record = m_senders.Append(fresh);
    }
    // Reached in all three cases, so a device that goes on answering keeps its record alive.
    record->timeToLive = krNetworkItemSender::kTimeToLive;
    // With several senders the item follows the one that answered last.
    m_ipAddress = ip;
    m_key = key;
    m_ipAddressText.SetValue(UInt32ToIPString(ip));
}

void krNetworkItem::HandleTimer(int elapsedMs)
{
    // Runs on every tick with the raw elapsed time, outside the one-second period below.
    ProcessArtRdmQueue(elapsedMs);
    m_timerAccumulator += elapsedMs;
    if (m_timerAccumulator < kPeriodMs)
        return;
    if (m_senders.Age() > 0)
        UpdateNetworkItemName(this);
    // Comes after the ageing, so a sender that has just expired no longer counts in this period's
    // status.
    UpdateStatus();
    // What lies beyond the second is dropped: with the 50 ms main timer a period is 1000 ms.
    m_timerAccumulator = 0;
}

// One sender brings the item online, or into conflict if its record is marked duplicate; several
// senders mean conflict; none means lost, but only from online, conflict or not in session. A
// loaded or created item that was never heard therefore keeps its status, and so does an item not
// in session that has one unmarked sender.
void krNetworkItem::UpdateStatus()
{
    // The handlers called below change m_status themselves; the copy tells at the end whether
    // there is a change to announce.
    const int before = m_status;
    if (before == krITEM_SCANNED)
        return;
    if (m_senders.GetCount() == 1)
    {
        if (m_senders.GetFirst()->duplicateIp)
        {
            // The test keeps a lasting conflict from being logged again each second.
            if (before != krITEM_CONFLICT)
                MultipleIPAddresses();
        }
        else if (before == krITEM_LOADED)
            DetectedLoaded();
        else if (before == krITEM_CREATED)
            Detected();
        else if (before == krITEM_LOST || before == krITEM_CONFLICT)
            Back();
    }
    else if (m_senders.GetCount() > 1)
    {
        // As with double addresses, the warning is logged on entering the conflict and not while
        // it lasts.
        if (before != krITEM_CONFLICT)
            MultipleNodesWithSameID();
    }
    else if (before == krITEM_ONLINE || before == krITEM_CONFLICT ||
             before == krITEM_NOT_IN_SESSION)
        Lost();

    if (m_status != before)
        Notify(gxEVT_OBJECT_CHANGED, nullptr, -1, wxEmptyString);
}

// The status becomes online in either case; reachability changes the log text here and the image
// in GetImageNrForColumn.
void krNetworkItem::GoOnline(const wxString& prefix)
{
    m_status = krITEM_ONLINE;
    Log(IsReachable(m_ipAddress) ? prefix : prefix + ", but unreachable", false);
}

void krNetworkItem::Detected()
{
    GoOnline("Detected");
}

void krNetworkItem::DetectedLoaded()
{
    GoOnline("Detected");
}

void krNetworkItem::Back()
{
    GoOnline("Back");
}

void krNetworkItem::Lost()
{
    m_status = krITEM_LOST;
    // The pairing is kept while the item is lost, so the log can name the fixture and the item is
    // still paired when it comes back.
    if (m_hybridPartner)
        Log(wxString::Format("Lost Fixture %d", static_cast<int>(PartnerID(m_hybridPartner))),
            true);
    else
        Log("Lost", true);
    Notify(gxEVT_OBJECT_CHANGED, nullptr, -1, wxEmptyString);
}

void krNetworkItem::MultipleIPAddresses()
{
    m_status = krITEM_CONFLICT;
    Log(kDoubleIpWarning, false);
}

void krNetworkItem::MultipleNodesWithSameID()
{
    m_status = krITEM_CONFLICT;
    // Several records at one address are different devices sharing that address; at more than one
    // address, they are different devices sharing the item's ID.
    Log(m_senders.CountDistinctAddresses() == 1 ? kDoubleIpWarning : kDoubleIdWarning, false);
}

void krNetworkItem::Log(const wxString& text, bool alert)
{
    krLogLine(text, this, alert);
}

wxString krNetworkItem::UInt32ToIPString(unsigned int ip)
{
    return GetAddressStr(ip);
}

unsigned int krNetworkItem::IPStringToUInt32(const wxString& text)
{
    // From the lowest byte up: the number after the last dot, then the text before it. Text
    // without a dot is its own last number, leaving nothing for the higher bytes.
    unsigned int ip = 0;
    wxString rest = text;
    for (int shift = 0; shift < 24; shift += 8)
    {
        const unsigned int byte = static_cast<unsigned int>(wxAtoi(rest.AfterLast('.'))) & 0xFF;
        ip |= byte << shift;
        rest = rest.BeforeLast('.');
    }
    return ip | ((static_cast<unsigned int>(wxAtoi(rest)) & 0xFF) << 24);
}

bool krNetworkItem::IsReachable(unsigned int ip)
{
    // An item without an address is not reported as unreachable.
    if (ip == 0)
        return true;
    std::vector<unsigned int> addresses;
    std::vector<unsigned int> masks;
    krGetLocalInterfaces(&addresses, &masks);
    // The two lists are read by the same index, so unequal lengths cannot be used.
    if (addresses.empty() || addresses.size() != masks.size())
        return false;
    for (size_t i = 0; i < addresses.size(); ++i)
    {
        const unsigned int subnet = masks[i] & ip;
        if (subnet == (addresses[i] & masks[i]) && subnet != 0)
            return true;
    }
    return false;
}

// A searched key of 0 matches any item. The two modes differ for an item whose own key is 0:
// searching for key 5 finds it when not strict and passes over it when strict.
bool krNetworkItem::KeysMatch(unsigned long long itemKey, unsigned long long key, bool strict)
{
    if (key == 0 || itemKey == key)
        return true;
    return !strict && itemKey == 0;
}

// The address must match in both modes. When several items fit, the first in pool order is
// returned.
krNetworkItem* krNetworkItem::SearchPool(unsigned int ip, unsigned long long key, bool strict)
{
    if (!g_Pool)
        return nullptr;
    for (gxObjectWithProperties* object : *g_Pool->GetPool())
    {
        krNetworkItem* item = AsNetworkItem(object);
        if (item && item->GetIPAddress() == ip && KeysMatch(item->GetKey(), key, strict))
            return item;
    }
    return nullptr;
}

krNetworkItem* krNetworkItem::GetNetworkItem(unsigned int ip, unsigned long long key)
{
    return SearchPool(ip, key, false);
}

krNetworkItem* krNetworkItem::FindNetworkItem(unsigned int ip, unsigned long long key)
{
    return SearchPool(ip, key, true);
}

// Has a side effect besides the answer: the record found is marked, and UpdateSender marks the
// asking record with the result. Both holders of the address thus carry the mark, and UpdateStatus
// can put both items in conflict.
bool krNetworkItem::IpAllreadyExists(unsigned int ip)
{
    if (!g_Pool)
        return false;
    for (gxObjectWithProperties* object : *g_Pool->GetPool())
    {
        krNetworkItem* item = AsNetworkItem(object);
        krNetworkItemSender* record = item ? item->m_senders.FindByAddress(ip) : nullptr;
        if (record)
        {
            record->duplicateIp = true;
            return true;
        }
    }
    return false;
}

// Appends to result without emptying it first. The two pools must be different objects, since the
// loop would otherwise grow the one it walks.
void krNetworkItem::GetNetworkItemsFromPool(gxObjectWithPropertiesPool* source,
                                            gxObjectWithPropertiesPool* result)
{
    for (gxObjectWithProperties* object : *source)
    {
        if (AsNetworkItem(object))
            result->push_back(object);
    }
}

void krNetworkItem::UpdateNetworkItemName(krNetworkItem* item)
{
    // A ZYR device's name is a setting programmed into it, not what its senders call it.
    if (item->m_senders.IsEmpty() || item->IsZYRDevice())
        return;
    // Strip removes blanks at the ends of the joined text, not those around the separators inside
    // it.
    item->m_name.SetValue(item->m_senders.JoinNames(" | ").Strip(wxString::both));
}

void krNetworkItem::SetIpAddresses()
{
    if (!g_Pool)
        return;
    gxObjectWithPropertiesPool items;
    g_Pool->GetObjectsWithObjectName(&items, "NetworkItem");
    for (gxObjectWithProperties* object : items)
    {
        // An item whose text is still "-" gets address 0, which stands for none.
        if (krNetworkItem* item = AsNetworkItem(object))
            item->SetIPAddress(IPStringToUInt32(item->m_ipAddressText.GetValue()));
    }
}

void krNetworkItem::RemoveLost(wxWindow* /*parent*/)
{
    if (!g_Pool)
        return;
    // The loop walks this separate selection because Remove takes items out of g_Pool as it goes.
    gxObjectWithPropertiesPool items;
    g_Pool->GetFilteredPool(&items, kNetworkItemFilter);
    for (gxObjectWithProperties* object : items)
    {
        krNetworkItem* item = AsNetworkItem(object);
        // The filter matches on description text alone, so the class is checked again before the
        // status is read.
        if (!item || item->GetStatus() != krITEM_LOST)
            continue;
        item->Select(false, true, 0);
        // The pool announces the removal (6003) before it deletes the item, so every list
        // drops its pointer first; an item still listed elsewhere in the pool stays alive.
        g_Pool->Remove(item, true, true, true);
    }
}

// The old pairing is dropped first, so passing null or an object that is no partner simply unpairs
// the item. Only this item's side is set here. A fixture with ID 12 named "Spot" shows as "ID: 12,
// Spot".
void krNetworkItem::SetHybridPartner(gxObjectWithProperties* object)
{
    if (m_hybridPartner)
        ClearHybridPartner();
    if (!dynamic_cast<krHybridPartner*>(object))
        return;
    m_hybridPartner = object;
    m_partner.SetValue(wxString::Format("ID: %d, ", static_cast<int>(PartnerID(object))) +
                       object->GetPropertyStringByLabel("Name"));
    // Leaves out the hidden flag, so the property shows while paired; ClearHybridPartner puts the
    // flag back.
    m_partner.SetFlags(gxPROP_READONLY | gxPROP_NO_XML);
}

void krNetworkItem::ClearHybridPartner()
{
    if (!m_hybridPartner)
        return;
    auto* partner = dynamic_cast<krHybridPartner*>(m_hybridPartner);
    // Emptied before the fixture is told: if the fixture calls back into this method, the test at
    // the top ends it instead of the two calling each other without end.
    m_hybridPartner = nullptr;
    partner->ClearHybridPartner();
    m_partner.SetValue(wxEmptyString);
    m_partner.SetFlags(gxPROP_READONLY | gxPROP_HIDDEN | gxPROP_NO_XML);
}

wxString krNetworkItem::GetWebAddress() const
{
    return m_status == krITEM_ONLINE ? "http://" + m_ipAddressText.GetValue() : wxString();
}

wxString krNetworkItem::GetIDColumnText()
{
    if (m_id.HasFlag(gxPROP_HIDDEN))
        return wxString();
    // An ID of 0 means none was given and shows as a dash.
    return m_id.GetValue() != 0 ? m_id.GetColumnString() : wxString("-");
}

wxString krNetworkItem::GetColumnText(int column)
{
    return column == 0 ? GetIDColumnText() : krObjectWithPropertiesDV::GetColumnText(column);
}

void krNetworkItem::GetPropertyListItemByName(const wxString& name, wxListItem& item)
{
    // The ID column is filled here because its text may be empty or a dash and it carries the
    // status image; other columns go to the base class.
    if (name != m_id.GetName())
    {
        krObjectWithPropertiesDV::GetPropertyListItemByName(name, item);
        return;
    }
    item.SetText(GetIDColumnText());
    item.SetImage(GetImageNrForColumn(0));
    // Adds to the mask instead of replacing it, so fields the caller has already asked for stay
    // valid.
    item.SetMask(item.GetMask() | wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE);
}

int krNetworkItem::GetImageNrForColumn(int column)
{
    if (column != 0)
        return -1;
    switch (m_status)
    {
    case krITEM_LOADED:
    case krITEM_CREATED:
        return 0;
    case krITEM_LOST:
        return 3;
    case krITEM_CONFLICT:
        return 2;
    case krITEM_SCANNED:
        return 4;
    case krITEM_ONLINE:
        // Unprogrammed settings come before reachability, so a modified device shows 6 even when
        // it is unreachable.
        if (CanTakeOver() && IsModified())
            return 6;
        return IsReachable(m_ipAddress) ? 1 : 4;
    // Takes in krITEM_NOT_IN_SESSION and any value without a case of its own.
    default:
        return 5;
    }
}

wxArrayString krNetworkItem::GetPrintSortProperties()
{
    wxArrayString properties;
    properties.Add("GenericDescription");
    properties.Add("GenericID");
    properties.Add("GenericItem_Type");
    return properties;
}

// Opens the table that GetPrintFooter closes; its five columns must stay in step with the cells of
// GetPrintText.
wxString krNetworkItem::GetPrintHeader()
{
    return "<b>Network Items</b>\n"
           "<p align=\"center\">\n"
           "<table width=\"100%\">\n"
           "<tr><td><b>ID</b></td><td><b>Name</b></td><td><b>IP Address</b></td>"
           "<td><b>Type</b></td><td><b>Note</b></td></tr>\n";
}

wxString krNetworkItem::GetPrintText()
{
    wxString row = m_id.GetValue() != 0
                       ? wxString::Format("<tr><td>%d</td><td>", static_cast<int>(m_id.GetValue()))
                       : wxString("<tr><td>-</td><td>");
    // Each pass closes its cell and opens the next, so after the type an open cell is waiting for
    // the note. The texts are escaped because a "<" in a name or note would otherwise be read as
    // markup.
    for (const gxStringProperty* cell : {&m_name, &m_ipAddressText, &m_itemType})
        row += gxPoolPrint::EscapeHtml(cell->GetValue()) + "</td><td>";
    return row + gxPoolPrint::EscapeHtml(m_note.GetValue()) + "</td></tr>\n";
}

wxString krNetworkItem::GetPrintFooter()
{
    return "</table></p>\n\n<hr/>\n";
}

wxString krNetworkItem::GetTreeName()
{
    if (m_id.GetValue() == 0)
        return m_name.GetValue();
    // ID 7 with the name "Node" gives "7 - Node"; without an ID the name stands alone.
    return wxString::Format("%d - ", static_cast<int>(m_id.GetValue())) + m_name.GetValue();
}

int krNetworkItem::CompareObjectWith(gxObjectWithProperties* other)
{
    if (!other || other->GetObjectName() != GetObjectName())
        return 0;
    auto* otherId = dynamic_cast<gxUIntProperty*>(other->FindPropertyByName(m_id.GetName()));
    // An object without the property is ordered as ID 0.
    const unsigned int theirs = otherId ? otherId->GetValue() : 0;
    const unsigned int ours = m_id.GetValue();
    // Compared rather than subtracted, since the unsigned difference of 3 and 5 would wrap to a
    // large positive number.
    if (theirs < ours)
        return 1;
    return theirs == ours ? 0 : -1;
}

void krNetworkItem::AppendContextMenu(wxMenu* menu)
{
    menu->Append(krID_REMOVE_LOST, "Remove Lost", "Remove Lost Network Items");
}

void krNetworkItem::OnContextResult(wxCommandEvent& event, wxWindow* window)
{
    // RemoveLost may delete this very item if it is lost, so nothing of the item may be used after
    // the call.
    if (event.GetId() == krID_REMOVE_LOST)
        RemoveLost(window);
}

void krNetworkItem::Activate()
{
    const wxString url = GetWebAddress();
    // The address is empty in any status but online, and then activating does nothing.
    if (!url.empty())
        krShowWebPage(url, GetNameAndIPAddress());
}
