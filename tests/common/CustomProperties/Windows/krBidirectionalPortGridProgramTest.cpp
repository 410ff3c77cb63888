// A port edited through the application's property grid and then programmed over real UDP
// into the fake device.
#include "../../KorvidObjects/ZyrNodeProgramTestSupport.h"
#include "PortGridTestSupport.h"

#include "CustomProperties/krPortRecord.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Joins the node and fake device of the programming tests with a property grid, so one test can
// follow a value from the row to the bytes received.
class krBidirectionalPortGridProgramTest : public programTest::krZYRNodeProgramTest
{
protected:
    void TearDown() override
    {
        // The node belongs to the base fixture and outlives the view, so it has to let go of the
        // grid and undo controller before they are destroyed.
        view->Release(node);
        view.reset();
        krZYRNodeProgramTest::TearDown();
    }

    // The port record the device received for packet port 0; empty when none came.
    Bytes PortRecord() const
    {
        for (const Bytes& request : device.GetRequests())
            if (request[krZyrNet::kOpcodeOffset] == krZyrNet::kOpProgramPort &&
                request[krPortRecord::kPort] == 0)
                return request;
        return {};
    }

    std::unique_ptr<krTest::PortGrid> view = std::make_unique<krTest::PortGrid>();
};

TEST_F(krBidirectionalPortGridProgramTest, OutZeroChosenInTheGridIsQueuedProgrammedAndUndone)
{
    krBidirectionalPortProperty& port = node.bidirectional;
    const krBidirectionalSettings& s = port.GetSettings();
    port.SetPortFromString("o,s5");
    port.SetRdmActive(true);
    // Clears the flag after the setup, so that IsModified below speaks for the edit alone.
    node.SetModified(false);
    view->Show(node);
    const wxString name = port.GetName();

    view->Edit(name, "Output Mode", static_cast<long>(krOUTPUT_OUT_ZERO));

    EXPECT_EQ(s.output.outputMode, krOUTPUT_OUT_ZERO);
    // The edit names the mode only, yet the rate moves from 0 to 30 and RDM goes off with it. The
    // row shows the stored 30 as 33 Fps.
    EXPECT_EQ(s.output.rate, 30);
    EXPECT_FALSE(port.IsRdmActive());
    EXPECT_TRUE(s.updatesPending);
    EXPECT_TRUE(node.IsModified());
    EXPECT_EQ(EntriesOf(node), std::vector<wxString>{name});
    EXPECT_EQ(view->Row(name, "Rate")->GetValueAsString(0), "33 Fps");
    ASSERT_EQ(view->undo.GetUndoList().size(), 1u);

    ProgramAndExchange(node, false);
    const Bytes record = PortRecord();
    // PortRecord is empty when no record came, so the size is asserted before the mode byte is
    // read.
    ASSERT_GT(record.size(), krPortRecord::kMode);
    // The record's code of Out Zero.
    EXPECT_EQ(record[krPortRecord::kMode], 1);

    // One undo brings back both the mode and the rate, as they were recorded in a single step.
    view->Undo();
    EXPECT_EQ(s.output.outputMode, krOUTPUT_SINGLE);
    EXPECT_EQ(s.output.rate, 0);
    EXPECT_TRUE(s.primary.Is(5, krUNIVERSE_SACN));
    EXPECT_EQ(view->Row(name, "Output Mode")->GetValueAsString(0), "Single");
}
} // namespace
