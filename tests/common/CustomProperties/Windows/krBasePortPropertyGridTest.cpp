// The port's universe row in a real property grid.
#include "../../KorvidObjects/ZyrNodeTestSupport.h"
#include "../PortSubscriptions.h"
#include "../PortTestSupport.h"
#include "TestSupport.h"

#include "CustomProperties/krBasePortProperty.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

namespace
{
using krBasePortPropertyShowTest = krTest::PortShow;
using krTest::Subscribed;
using krTest::TestZyrNode;

// Takes one universe row through a named universe, one the pool does not have and none at all,
// then reads typed text back into a real port.
TEST_F(krBasePortPropertyShowTest, GridRowShowsAndChecksTheUniverse)
{
    AddUniverse(5, krUNIVERSE_SACN, "Stage");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "grid");
    auto* grid = new wxPropertyGrid(frame);
    wxPGChoices choices;
    // The choices are gathered after AddUniverse, so Stage is among them.
    krBasePortProperty::GetAvailableUniverses(&choices);
    auto* port = grid->Append(new wxStringProperty("Port 1", "Port 1"));
    auto* row = new wxEditEnumProperty("Universe", "Universe", choices);
    grid->AppendIn(port, row);

    krBasePortProperty::DisplayUniverseInProperty(row, 5, krUNIVERSE_SACN);
    EXPECT_EQ(row->GetValueAsString(0), "Stage (5 sACN)");
    krBasePortProperty::CheckInvalidateUniverse(port, 0, krUNIVERSE_SACN, 5);
    EXPECT_FALSE(row->IsValueUnspecified());

    // Universe 9 was not added to the pool, so the row falls back to the plain number and
    // protocol.
    krBasePortProperty::DisplayUniverseInProperty(row, 9, krUNIVERSE_SACN);
    EXPECT_EQ(row->GetValueAsString(0), "9 sACN");
    krBasePortProperty::CheckInvalidateUniverse(port, 0, krUNIVERSE_SACN, 9);
    EXPECT_FALSE(row->IsValueUnspecified());

    krBasePortProperty::DisplayUniverseInProperty(row, -1, -1);
    EXPECT_EQ(row->GetValueAsString(0), "- None");
    // The row shows none but is compared with 5 sACN. The mismatch blanks the row and its parent,
    // whereas the two matching comparisons above left the value standing.
    krBasePortProperty::CheckInvalidateUniverse(port, 0, krUNIVERSE_SACN, 5);
    EXPECT_TRUE(row->IsValueUnspecified());
    EXPECT_TRUE(port->IsValueUnspecified());

    // The row's text, trimmed, becomes the port's universe.
    TestZyrNode node;
    krPortUniverse& primary = node.bidirectional.GetSettings().primary;
    row->SetValueFromString(" s9 ");
    node.bidirectional.SetUniverseValue(row, primary);
    EXPECT_TRUE(primary.Is(9, krUNIVERSE_SACN));
    EXPECT_TRUE(Subscribed(&node, 9, krUNIVERSE_SACN));
    // A wxFrame is deleted in idle time after Destroy, so the events are pumped to let it go
    // before the test ends.
    frame->Destroy();
    krTest::PumpEvents();
}
} // namespace
