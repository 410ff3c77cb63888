#include "Node8OnVeth.h"
#include "ProgramTest.h"

#include "Dialogs/krSettingsStore.h"
#include "KorvidMainFrame/krShowFile.h"

#include <string>
#include <vector>

namespace
{
using namespace mainFrameTest::node8;
using mainFrameTest::WaitUntil;
using namespace std::chrono_literals;

using SessionEndTest = mainFrameTest::ProgramTest;

// The desktop session ended while a node found on the network stood in the show, never saved:
// the program opened "Save Changes?" and waited for an answer until the session killed it, and
// the show was lost. Now it keeps the show in its state folder and quits at once; the next
// start offers the kept show, which holds the node.
TEST_F(SessionEndTest, ASessionEndingKeepsTheUnsavedShowForTheNextStart)
{
    Node8OnVeth far("kq");
    ASSERT_TRUE(far.Connect());
    ASSERT_TRUE(StartProgram());
    // The program creates the node from the device's poll reply and then reads it.
    ASSERT_TRUE(WaitUntil([&] { return far.device->GetRequestCount() > 0; }, 20s))
        << "the program never read the device";

    ASSERT_NO_FATAL_FAILURE(TerminateAndExpectAQuickEnd());
    far.stop.Stop();
    far.link.Join();

    const wxArrayString kept = RecoveryFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].EndsWith(".krl"));
    EXPECT_NE(krTest::ReadBytes(Errors()).find(kept[0].utf8_string()), std::string::npos)
        << "the program does not say where it kept the show";
    EXPECT_EQ(krSettingsStore().ReadLastShow(), kept[0]);

    wxXmlDocument document;
    ASSERT_EQ(krShowFile::Read(kept[0], document), krShowFile::ReadResult::ok);
    Start();
    ASSERT_TRUE(frame->OpenFile(kept[0]));
    const std::vector<krNetworkItem*> items = mainFrameTest::NetworkItems();
    ASSERT_EQ(items.size(), 1u);
    auto* node = dynamic_cast<krZYRNode8*>(items[0]);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetID(), kNodeId);
    EXPECT_EQ(node->GetIPAddress(), krTest::kVethPeer);
}

// With nothing in the show there is nothing to keep: the program quits at once and the next
// start offers no show.
TEST_F(SessionEndTest, ASessionEndingWithAnEmptyShowKeepsNothing)
{
    krTest::PrivateNetworkScope network;
    ASSERT_TRUE(network.Result());
    ASSERT_TRUE(StartProgram());

    ASSERT_NO_FATAL_FAILURE(TerminateAndExpectAQuickEnd());

    EXPECT_TRUE(RecoveryFiles().empty());
    EXPECT_EQ(krSettingsStore().ReadLastShow(), "");
}
} // namespace
