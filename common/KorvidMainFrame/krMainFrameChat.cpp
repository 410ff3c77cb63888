#include "krMainFrame.h"

#include "Chat/krChatPanel.h"
#include "Socket/krNetworkServices.h"
#include "Socket/krZyrnetSocket.h"
#include "krPaneFactory.h"
#include "krPanePlaceholder.h"

#include <utility>

// The chat pane, hidden at start, is built when it is first shown; a chat or call arriving
// before builds it hidden, as the pane would have taken them. The socket hands its chat and call
// packets to g_ChatPanel.
void krMainFrame::CreateChatPanel()
{
    m_chatPlaceholder = new krPanePlaceholder(this, "Chat", [this] {
        // A pane shown by one update and hidden by the next (a perspective laid over panes just
        // added) stays unbuilt.
        const wxAuiPaneInfo& pane = m_paneManager.GetPane(m_chatPlaceholder);
        if (pane.IsOk() && pane.IsShown())
            BuildChatPanel();
    });
    const krZyrnetSocket::Handlers pane = krChatPanel::GlobalPaneHandlers();
    krZyrnetSocket::Handlers handlers;
    handlers.chatPacket = [this, pane](const uint8_t* packet, int length, unsigned int sender) {
        BuildChatPanel();
        pane.chatPacket(packet, length, sender);
    };
    handlers.call = [this, pane] {
        BuildChatPanel();
        pane.call();
    };
    m_network->GetZyrnetSocket()->SetHandlers(std::move(handlers));
}

// Through the pane factory, id 6059, on the ZYR-Net socket.
void krMainFrame::BuildChatPanel()
{
    if (!m_chatPlaceholder)
        return;
    m_chatPanel =
        krGetPaneFactory().CreateChatPanel(this, kChatPaneId, m_network->GetZyrnetSocket());
    g_ChatPanel = dynamic_cast<krChatPanel*>(m_chatPanel);
    wxWindow* placeholder = std::exchange(m_chatPlaceholder, nullptr);
    if (m_chatPanel)
        ReplacePaneWindow(placeholder, m_chatPanel);
    else
    {
        m_paneManager.DetachPane(placeholder);
        placeholder->Destroy();
    }
}
