#pragma once

#include "Chat/krChatPacket.h"
#include "Chat/krChatPanel.h"
#include "Socket/krZyrNetBroadcast.h"
#include "Socket/krZyrnetSocket.h"

#include <wx/listctrl.h>
#include <wx/timer.h>

#include <cstdint>
#include <vector>

namespace chatTest
{
using Bytes = std::vector<uint8_t>;

// A chat packet as another copy sends it.
inline Bytes ChatPacket(const wxString& text, int counter, const wxString& user,
                        krZyrNetBroadcast::ChatKind kind = krZyrNetBroadcast::kChatMessage)
{
    return krZyrNetBroadcast::PackChat(text, counter, kind, user);
}

inline void Receive(krChatPanel& panel, const Bytes& packet, unsigned int sender)
{
    panel.HandleChatPacket(packet.data(), packet.size(), sender);
}

// One tick of the pane's timer, as the timer delivers it.
inline void Tick(krChatPanel& panel)
{
    wxTimerEvent event(panel.GetFlashTimer());
    panel.ProcessWindowEvent(event);
}

// The cells of every row, "Sender|Message" each.
inline std::vector<wxString> Rows(const krChatPanel& panel)
{
    std::vector<wxString> rows;
    for (long row = 0; row < panel.GetList()->GetItemCount(); ++row)
    {
        rows.push_back(panel.GetCell(row, krChatPanel::COLUMN_SENDER) + "|" +
                       panel.GetCell(row, krChatPanel::COLUMN_MESSAGE));
    }
    return rows;
}
} // namespace chatTest
