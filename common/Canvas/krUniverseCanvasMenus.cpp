/*
 * Builds the popup menus behind the canvas's mode, view and source buttons and carries out what
 * the user picks from them. CreateButtonMenu ticks the entries that match the canvas's current
 * state, and OnContextResult turns a chosen id back into a mode, a view, an output port or a
 * source by subtracting the first id of its range. Source entries are not stored between the two
 * steps: the list is built again on selection, so both steps depend on SourceItems giving the same
 * order. ShowSource then moves the canvas to the chosen universe and renames it.
 */
#include "krUniverseCanvas.h"

#include "CustomProperties/krBasePortProperty.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krZYRNode.h"
#include "Object/gxPool.h"

#include <wx/menu.h>

namespace
{
// One entry of the source menu: a universe with fewer than two senders, or one sender of a
// universe with several (kept by its address).
struct SourceItem
{
    // Not owned; the item only points at a universe found through the pool.
    krUniverse* universe;
    // 0 stands for the universe as a whole, and any other value picks out one sender's address.
    unsigned int sender;
    // -1 when the item is a whole universe; SourceItemText returns before reading it in that case.
    int priority;
};

// Lists the selectable sources in pool order, empty when there is no pool. A universe with one
// sender yields one item, while one with three senders yields three.
std::vector<SourceItem> SourceItems()
{
    std::vector<SourceItem> items;
    if (!g_Pool)
        return items;
    gxObjectWithPropertiesPool universes;
    g_Pool->GetFilteredPool(&universes, "GenericDescription==Universe");
    for (gxObjectWithProperties* object : universes)
    {
        // The filter matches a property's text, not the C++ type, so the cast decides what is
        // really a universe.
        auto* universe = dynamic_cast<krUniverse*>(object);
        if (!universe)
            continue;
        const std::vector<krUniverseSenderState> senders = universe->GetSenders();
        if (senders.size() < 2)
            items.push_back({universe, 0, -1});
        else
            for (const krUniverseSenderState& sender : senders)
                items.push_back({universe, sender.record->address, sender.priority});
    }
    return items;
}

// For a sender of priority 100 in an sACN universe named Stage, the text is the universe ID
// followed by "-100: Stage, ", the sender's IP address and ", Priority 100". Other protocols leave
// out both priority parts, and a whole universe shows just its ID and name.
wxString SourceItemText(const SourceItem& item)
{
    const krUniverse& universe = *item.universe;
    const bool acn = universe.GetType() == krUNIVERSE_SACN;
    wxString text = krUniverseHelper::GetUniverseID(universe.GetType(), universe.GetIndex());
    if (item.sender == 0)
        return text + ": " + universe.GetName();
    if (acn)
        text += wxString::Format("-%d", item.priority);
    text += ": " + universe.GetName() + ", " + krNetworkItem::UInt32ToIPString(item.sender);
    if (acn)
        text += wxString::Format(", Priority %d", item.priority);
    return text;
}

wxString AddressText(uint32_t address)
{
    return address == 0 ? wxString("-") : krNetworkItem::UInt32ToIPString(address);
}
} // namespace

// Returns null for an index without a menu, and for the source button while no universe is set, so
// callers must test the result.
std::unique_ptr<wxMenu> krUniverseCanvas::CreateButtonMenu(int index)
{
    auto menu = std::make_unique<wxMenu>();
    if (index == kModeButton)
    {
        menu->AppendCheckItem(kModeChannel, "Channel")->Check(m_mode == kChannelMode);
        menu->AppendCheckItem(kModeFixture, "Fixture")->Check(m_mode == kFixtureMode);
        if (!m_nodeOutputView)
            menu->AppendCheckItem(kModeHistory, "History")->Check(m_mode == kHistoryMode);
    }
    else if (index == kViewButton)
    {
        // The view is remembered separately for each mode, so the ticks reflect the current mode's
        // own choice.
        const int view = m_views[static_cast<size_t>(m_mode)];
        menu->AppendCheckItem(kViewDecimal, "View Decimal",
                              "View the paramereters as a decimal value")
            ->Check(view == 0);
        menu->AppendCheckItem(kViewHex, "View Hex", "View the paramereters as a hexadecimal value")
            ->Check(view == 1);
        menu->AppendCheckItem(kViewPercent, "View Percentage",
                              "View the paramereters as a percentage")
            ->Check(view == 2);
    }
    else if (index == kSourceButton && m_universe)
    {
        if (m_nodeOutputView)
            AppendNodeOutputItems(*menu);
        else
            AppendSourceItems(*menu);
    }
    else
    {
        return nullptr;
    }
    return menu;
}

void krUniverseCanvas::AppendSourceItems(wxMenu& menu)
{
    // Ids run upwards from kFirstSource in list order; ChooseSource subtracts the same base to
    // find the item again.
    int id = kFirstSource;
    for (const SourceItem& item : SourceItems())
    {
        // A whole-universe item is ticked whatever m_chosenSender holds; a sender's item also
        // needs its address to match.
        const bool shown = item.universe == m_universe &&
                           (item.sender == 0 || item.sender == m_chosenSender);
        menu.AppendCheckItem(id++, SourceItemText(item))->Check(shown);
    }
}

// Expects m_universe to be set, which CreateButtonMenu has checked.
void krUniverseCanvas::AppendNodeOutputItems(wxMenu& menu)
{
    static const char* const kLabels[] = {"Primary: ", "Secondary: ", "Tertiary: ", "Control: "};
    const std::array<uint32_t, 4>& addresses = m_universe->GetOutputCounters();
    // These four rows are disabled because they only inform: they show the counters as IP
    // addresses, or "-" for 0.
    for (size_t i = 0; i < addresses.size(); ++i)
        menu.Append(kFirstSource + static_cast<int>(i), kLabels[i] + AddressText(addresses[i]))
            ->Enable(false);
    menu.AppendSeparator();
    // Port entries are offered just for a node that is present and has no slaves.
    if (!m_node || m_node->GetSlaveCount() != 0)
        return;
    const krBasePortPropertyList& ports = *m_node->GetDMXPortList();
    for (size_t i = 0; i < ports.size(); ++i)
    {
        // Ids and m_portNumber count from 0 but labels from 1: index 2 has id kFirstPort + 2 and
        // reads "View Port 3".
        const int number = static_cast<int>(i);
        wxMenuItem* item = menu.AppendCheckItem(kFirstPort + number,
                                                wxString::Format("View Port %d", number + 1),
                                                "View the values currently comming out this port");
        item->Enable(ports[i]->CanTakeOver());
        item->Check(number == m_portNumber);
    }
}

void krUniverseCanvas::OnContextResult(wxCommandEvent& event)
{
    const int id = event.GetId();
    // The menu ids must stay in the same order as the modes, since the difference is passed on as
    // the mode.
    if (id >= kModeChannel && id <= kModeHistory)
    {
        SetMode(id - kModeChannel);
        Resize();
    }
    else if (id >= kViewDecimal && id <= kViewPercent)
    {
        m_views[static_cast<size_t>(m_mode)] = id - kViewDecimal;
        // Setting the unchanged mode again makes it take up the view just stored.
        SetMode(m_mode);
    }
    else if (m_nodeOutputView)
    {
        // kFirstSource ids are also used by the address rows in this view, so anything below
        // kFirstPort is ignored here.
        if (id >= kFirstPort)
            SwitchViewOutputToPort(id - kFirstPort);
    }
    else if (id >= kFirstSource)
    {
        ChooseSource(id);
    }
    Refresh(false);
}

void krUniverseCanvas::ChooseSource(int id)
{
    const std::vector<SourceItem> items = SourceItems();
    const size_t index = static_cast<size_t>(id - kFirstSource);
    // The rebuilt list can be shorter than the one the menu showed; an index past its end leaves
    // the source as it was.
    if (index >= items.size())
        return;
    ShowSource(items[index].universe, items[index].sender);
    Resize();
}

// The universe must not be null, as it is dereferenced without a test. The old one is released
// while m_universe still points at it.
void krUniverseCanvas::ShowSource(krUniverse* universe, unsigned int sender)
{
    if (m_universe)
    {
        m_universe->RemoveReference(this);
        m_universe->SetActivityEnabled(false);
    }
    m_universe = universe;
    m_chosenSender = sender;
    if (m_activityShown)
    {
        m_universe->ResetActivity();
        m_universe->SetActivityEnabled(true);
    }
    m_universe->AddReference(this);
    // Reads m_universe and m_chosenSender, so both must already hold the new source.
    SetSourceText();
    NameAfterSource(m_universe->GetName());
}

// An sACN sender is shown by its priority, as in "Source: Stage, 120", and other senders by IP
// address. If the chosen sACN sender is no longer listed, the universe name stands alone.
void krUniverseCanvas::SetSourceText()
{
    wxString text = "Source: " + m_universe->GetName();
    if (m_chosenSender != 0)
    {
        if (m_universe->GetType() != krUNIVERSE_SACN)
            text += ", " + krNetworkItem::UInt32ToIPString(m_chosenSender);
        else
            for (const krUniverseSenderState& sender : m_universe->GetSenders())
                if (sender.record->address == m_chosenSender)
                    text += wxString::Format(", %d", sender.priority);
    }
    SetButtonText(kSourceButton, text);
}
