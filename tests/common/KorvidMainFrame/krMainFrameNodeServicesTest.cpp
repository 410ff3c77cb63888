#include "MainFrameTestSupport.h"

#include "Dialog/gxMessageDialog.h"
#include "Dialogs/krProgramNodeDialog.h"
#include "Dialogs/krStringDialog.h"
#include "KorvidObjects/krNodeServices.h"
#include "KorvidObjects/krZyrNetSender.h"
#include "Socket/krBaseSocket.h"

#include <gtest/gtest.h>

#include <wx/utils.h>

#include <cstdint>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

class MainFrameNodeServicesTest : public mainFrameTest::MainFrameTest
{
protected:
    // What the window's ZYR-Net socket has received within about a second, up to the first
    // datagram; read straight from it while no event is pumped.
    Bytes ReceiveOnZyrnetSocket()
    {
        uint8_t buffer[64];
        unsigned int from = 0;
        for (int i = 0; i < 100; ++i)
        {
            const int length = frame->GetZyrnetSocket()->Receive(buffer, sizeof buffer, from);
            if (length > 0)
                return Bytes(buffer, buffer + length);
            wxMilliSleep(10);
        }
        return {};
    }
};

TEST_F(MainFrameNodeServicesTest, TheWindowServesTheNodesWhileItLives)
{
    ASSERT_EQ(g_NodeServices, nullptr);
    StartWithoutTimer();
    ASSERT_NE(g_NodeServices, nullptr);
    EXPECT_FALSE(frame->IsNodeModified());
    g_NodeServices->SetNodeModified();
    EXPECT_TRUE(frame->IsNodeModified());
    DestroyFrame();
    EXPECT_EQ(g_NodeServices, nullptr);
}

// The sender the nodes use sends through the window's ZYR-Net socket, to the ZYR-Net port:
// on loopback the datagram comes back to that socket.
TEST_F(MainFrameNodeServicesTest, NodeRequestsGoOutThroughTheWindowsZyrNetSocket)
{
    StartWithoutTimer();
    krZyrNetSender* sender = g_NodeServices->GetZyrNetSender();
    ASSERT_NE(sender, nullptr);
    const Bytes request = {0x00, 0x36, 0x93, 0x16, 0x00, 0x01, 0x00, 0x04, 0x00, 0x00, 0x27, 0x10};
    ASSERT_TRUE(sender->Send(request.data(), static_cast<int>(request.size()), 0x7F000005));
    EXPECT_EQ(ReceiveOnZyrnetSocket(), request);
}

// The node's dialogs open hidden over the window, with the node's ids; the node shows them.
TEST_F(MainFrameNodeServicesTest, NodeDialogsOpenHiddenOverTheWindow)
{
    StartWithoutTimer();
    wxDialog* const dialogs[] = {
        g_NodeServices->OpenProgramPopUp("Inequalities Detected for 'Node'", "Program?"),
        g_NodeServices->OpenWrongPasswordDialog(),
        g_NodeServices->OpenMessage("Message", "Wrong Password"),
    };
    const int ids[] = {krZYR_DIALOG_PROGRAM_POPUP, krZYR_DIALOG_WRONG_PASSWORD,
                       krZYR_DIALOG_MESSAGE};
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(dialogs[i], nullptr);
        EXPECT_EQ(dialogs[i]->GetParent(), frame.get());
        EXPECT_EQ(dialogs[i]->GetId(), ids[i]);
        EXPECT_FALSE(dialogs[i]->IsShown());
    }
    EXPECT_NE(dynamic_cast<krProgramNodeDialog*>(dialogs[0]), nullptr);
    EXPECT_EQ(dialogs[0]->GetTitle(), "Inequalities Detected for 'Node'");
    auto* password = dynamic_cast<krStringDialog*>(dialogs[1]);
    ASSERT_NE(password, nullptr);
    password->GetTextField()->SetValue("typed");
    EXPECT_EQ(g_NodeServices->GetEnteredPassword(*password), "typed");
    EXPECT_EQ(g_NodeServices->GetEnteredPassword(*dialogs[2]), "");
    EXPECT_NE(dynamic_cast<gxMessageDialog*>(dialogs[2]), nullptr);
    for (wxDialog* dialog : dialogs)
        dialog->Destroy();
}
} // namespace
