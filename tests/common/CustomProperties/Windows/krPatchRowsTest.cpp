// A patch part's rows in a plain property grid: they hang under the row they are given and
// follow each text the part accepts.
#include "../PatchTestSupport.h"
#include "GridFrame.h"

#include <gtest/gtest.h>

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

namespace
{
using krTest::PatchOwner;

// Feeds one patch part a run of texts through SetPatchFromString and, after each, compares the
// row's text, its mode child and the hidden flags of its other children. The cases share one part
// and one row, so each starts from the state the last one left and their order matters. The
// fixture sets two global defaults before the test and writes fixed values back afterwards, not
// the ones it found.
class krPatchRowsTest : public krTest::GridFrameTest
{
protected:
    void SetUp() override
    {
        GridFrameTest::SetUp();
        g_ArtNetHex = false;
        g_StandardUniverseType = krUNIVERSE_SACN;
    }

    void TearDown() override
    {
        GridFrameTest::TearDown();
        g_ArtNetHex = true;
        g_StandardUniverseType = krUNIVERSE_ARTNET;
    }
};

TEST_F(krPatchRowsTest, RowsHangUnderTheGivenRowAndFollowEachAcceptedText)
{
    PatchOwner owner({{"All", 6}});
    krPatchProperty& part = owner.PatchPart();
    wxPGProperty* parent =
        m_grid->Append(new wxStringProperty("Patch Information", "Patch Information"));
    wxPGProperty* row = part.GetProperty(parent);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetParent(), parent);
    EXPECT_EQ(row->GetName(), "Patch Information.All");
    EXPECT_EQ(m_grid->GetProperty("Patch Information.All.Address"),
              row->Item(krPatchProperty::kAddressRow));
    EXPECT_EQ(row->GetValueAsString(0), "Unpatched");

    struct Case
    {
        const char* text;
        bool accepted;
        const char* shown;
        // Universe, Node ID, Port, Address.
        bool rows[4];
    };
    const Case cases[] = {
        {"3.B.10", true, "Node Id 3 Port B.10", {false, true, true, true}},
        {"s2.17", true, "2 sACN.17", {true, false, false, true}},
        {"1.1.1.1", false, "2 sACN.17", {true, false, false, true}},
        {"-", true, "Unpatched", {false, false, false, false}},
        {"4.A.1", true, "Node Id 4 Port A.1", {false, true, true, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(part.SetPatchFromString(c.text, nullptr, row), c.accepted);
        EXPECT_EQ(row->GetValueAsString(0), c.shown);
        EXPECT_EQ(row->Item(krPatchProperty::kPatchModeRow)->GetValue().GetLong(),
                  part.GetPatchMode());
        // rows[i] belongs to child i + 1: Universe is child 1 and Address is child 4.
        for (unsigned int i = 0; i < 4; ++i)
            EXPECT_EQ(!row->Item(i + 1)->HasFlag(wxPG_PROP_HIDDEN), c.rows[i]) << i;
    }
    // The last case hides this row, yet it still holds the universe from "s2.17"; neither "-" nor
    // "4.A.1" wipes it.
    EXPECT_EQ(row->Item(krPatchProperty::kUniverseRow)->GetValueAsString(0), "2 sACN");
}
} // namespace
