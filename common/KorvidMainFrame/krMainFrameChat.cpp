#include "krMainFrame.h"

#include "Chat/krChatPanel.h"
#include "Socket/krNetworkServices.h"
#include "Socket/krZyrnetSocket.h"
#include "krPaneFactory.h"

// The chat pane on the ZYR-Net socket, id 6059, through the pane factory; the socket hands its
// chat and call packets to g_ChatPanel.
void krMainFrame::CreateChatPanel()
{
    krZyrnetSocket* socket = m_network->GetZyrnetSocket();
    m_chatPanel = krGetPaneFactory().CreateChatPanel(this, kChatPaneId, socket);
    g_ChatPanel = dynamic_cast<krChatPanel*>(m_chatPanel);
    socket->SetHandlers(krChatPanel::GlobalPaneHandlers());
}
