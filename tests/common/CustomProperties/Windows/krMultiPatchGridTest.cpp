// A fixture's Patch Information in the application's property grid: its row with a row per
// part, the fixture's text typed once for every shown fixture, the part each row edit reaches
// and the comparison of the parts' rows over several shown fixtures.
#include "../MultiPatchTestSupport.h"
#include "PortGridTestSupport.h"

#include "KorvidObjects/krGlobals.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>

#include <memory>
#include <vector>

namespace
{
using krTest::ExpectPatchFields;
using krTest::MultiPatchOwner;
using krTest::PatchFields;
using krTest::PatchPartInfo;

constexpr int kSacn = krUNIVERSE_SACN;
constexpr PatchFields kUnpatched = {-1, -1, 0, -1, -1, -1};
const char* const kPatchRow = "Patch_InformationPatch";

class krMultiPatchGridTest : public krTest::MultiPatchShow
{
protected:
    void SetUp() override
    {
        MultiPatchShow::SetUp();
        view = std::make_unique<krTest::PortGrid>();
    }

    void TearDown() override
    {
        for (MultiPatchOwner* owner : shown)
            view->Release(*owner);
        view->DestroyFrame();
        view->undo.Clear();
        view.reset();
        MultiPatchShow::TearDown();
    }

    // The first owner's rows are shown.
    void Show(const std::vector<MultiPatchOwner*>& owners)
    {
        for (MultiPatchOwner* owner : shown)
            view->Release(*owner);
        view->grid->ClearPropertyGrid();
        shown = owners;
        for (MultiPatchOwner* owner : shown)
            view->Show(*owner);
        view->Rebuild();
    }

    wxPGProperty* FixtureRow() const { return view->Row(kPatchRow); }

    // As the user committing a value in the row.
    void Edit(wxPGProperty* row, const wxVariant& value)
    {
        view->grid->ChangePropertyValue(row, value);
    }

    std::unique_ptr<krTest::PortGrid> view;
    std::vector<MultiPatchOwner*> shown;
};

TEST_F(krMultiPatchGridTest, FixtureRowHoldsARowPerPart)
{
    MultiPatchOwner& owner = AddFixture({{"Dimmer", 4}, {"Pan", 2}, {"Dimmer", 1}});
    PatchParts(owner, {"1.7"});
    Show({&owner});
    wxPGProperty* row = FixtureRow();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetLabel(), "Patch");
    EXPECT_EQ(row->GetValueAsString(0), "");
    EXPECT_EQ(row->GetHelpString(),
              "Type Universe.Address/Align to patch to a universe with a custom align\nType Node "
              "Id.Port.Address to patch the fixture to a port with the default align\nDivide "
              "Patch items with a comma");
    const char* const labels[] = {"Dimmer", "Pan", "Dimmer"};
    ASSERT_EQ(row->GetChildCount(), 3u);
    for (unsigned int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        wxPGProperty* part = row->Item(i);
        EXPECT_EQ(part->GetLabel(), labels[i]);
        EXPECT_EQ(part->GetChildCount(), static_cast<unsigned int>(krPatchProperty::kRowCount));
        EXPECT_EQ(owner.PatchPart(static_cast<int>(i)).GetPartRow(part), part);
    }
    EXPECT_EQ(row->Item(0)->GetValueAsString(0), "1 sACN.7");
    EXPECT_EQ(row->Item(2)->GetValueAsString(0), "Unpatched");
}

TEST_F(krMultiPatchGridTest, FixtureTextPatchesEveryShownFixtureInTurnAsOneStep)
{
    const std::vector<PatchPartInfo> parts = {{"Dimmer", 4}, {"Pan", 2}};
    MultiPatchOwner& first = AddFixture(parts);
    MultiPatchOwner& second = AddFixture(parts);
    Show({&first, &second});

    Edit(FixtureRow(), wxString("1.1,2.20"));
    EXPECT_EQ(first.patch.GetValueString(), "1 sACN.1 | 2 sACN.20");
    EXPECT_EQ(second.patch.GetValueString(), "1 sACN.5 | 2 sACN.22");
    // The row keeps the typed text, for every shown fixture to read in turn.
    EXPECT_EQ(FixtureRow()->GetValueAsString(0), "1.1,2.20");
    EXPECT_EQ(FixtureRow()->Item(1)->Item(krPatchProperty::kPatchModeRow)->GetValue().GetLong(),
              krPATCH_UNIVERSE);

    // Refused for both: nothing changes, and the step undoes nothing.
    Edit(FixtureRow(), wxString("3.1,1.1.1.1"));
    EXPECT_EQ(first.patch.GetValueString(), "1 sACN.1 | 2 sACN.20");
    EXPECT_EQ(second.patch.GetValueString(), "1 sACN.5 | 2 sACN.22");
    view->Undo();
    EXPECT_EQ(first.patch.GetValueString(), "1 sACN.1 | 2 sACN.20");

    view->Undo();
    for (MultiPatchOwner* owner : {&first, &second})
    {
        EXPECT_EQ(owner->patch.GetValueString(), "Unpatched | Unpatched");
        EXPECT_TRUE(owner->Universes().empty());
    }
}

// Row edits were routed to a part by its name: with parts that share a name, an edit of the
// second part's rows patched every part of that name.
TEST_F(krMultiPatchGridTest, RowEditReachesOnlyThePartWhoseRowItIs)
{
    constexpr int kPartRow = -1;
    struct Case
    {
        const char* name;
        unsigned int part;
        int child;
        wxVariant value;
        PatchFields after[3];
    };
    const Case cases[] = {
        {"second part's text",
         1,
         kPartRow,
         wxVariant("2.40"),
         {kUnpatched, {0, 2, kSacn, -1, -1, 40}, kUnpatched}},
        {"second part's address",
         1,
         krPatchProperty::kAddressRow,
         wxVariant("50"),
         {kUnpatched, {-1, -1, 0, -1, -1, 50}, kUnpatched}},
        {"third part's patch mode",
         2,
         krPatchProperty::kPatchModeRow,
         wxVariant(0L),
         {kUnpatched, kUnpatched, {0, -1, 0, -1, -1, -1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MultiPatchOwner& owner = AddFixture({{"Intensity", 1}, {"Intensity", 1}, {"Intensity", 1}});
        Show({&owner});
        ASSERT_EQ(FixtureRow()->GetChildCount(), 3u);
        wxPGProperty* row = FixtureRow()->Item(c.part);
        if (c.child != kPartRow)
            row = row->Item(static_cast<unsigned int>(c.child));
        Edit(row, c.value);
        for (int i = 0; i < 3; ++i)
            ExpectPatchFields(owner.PatchPart(i), c.after[i]);
    }
}

// Each part compared the first row of its name, so with parts sharing a name a difference in
// the second part blanked the first part's rows and left the second showing a patch one of the
// fixtures lacks.
TEST_F(krMultiPatchGridTest, RowsOfThePartThatDiffersAloneAreBlank)
{
    const std::vector<PatchPartInfo> definition = {
        {"Intensity", 1}, {"Intensity", 1}, {"Intensity", 1}};
    MultiPatchOwner& first = AddFixture(definition);
    MultiPatchOwner& second = AddFixture(definition);
    PatchParts(first, {"1.1", "1.10", "1.20"});
    PatchParts(second, {"1.1", "1.11", "1.20"});
    Show({&first, &second});
    wxPGProperty* row = FixtureRow();
    ASSERT_EQ(row->GetChildCount(), 3u);
    for (unsigned int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(row->Item(i)->IsValueUnspecified(), i == 1);
        EXPECT_EQ(row->Item(i)->Item(krPatchProperty::kAddressRow)->IsValueUnspecified(), i == 1);
        EXPECT_FALSE(row->Item(i)->Item(krPatchProperty::kUniverseRow)->IsValueUnspecified());
    }
}

// The main grid checks the shown rows against each fixture a text patches, as it does when it
// builds them: rows a fixture lacks go. Here the second fixture has no Pan.
TEST_F(krMultiPatchGridTest, MainGridChecksTheRowsAgainstEachPatchedFixture)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main grid");
    auto* grid = new krPropertyGridWithPool(frame, &pool);
    frame->Show();
    g_PropertyGrid = grid;
    MultiPatchOwner& first = AddFixture({{"Dimmer", 4}, {"Pan", 2}});
    MultiPatchOwner& second = AddFixture({{"Dimmer", 4}, {"Tilt", 1}});
    PatchParts(first, {"1.1", "1.5"});
    PatchParts(second, {"7.1", "7.5"});
    for (MultiPatchOwner* owner : {&first, &second})
    {
        owner->SetPropertyGrid(grid);
        owner->Select(true, false);
    }
    grid->DoUpdate();
    wxPGProperty* row = grid->GetProperty(kPatchRow);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->GetChildCount(), 2u);

    grid->ChangePropertyValue(row, wxString("3.B.10,2.20"));
    EXPECT_EQ(first.patch.GetValueString(), "Node Id 3 Port B.10 | 2 sACN.20");
    EXPECT_EQ(second.patch.GetValueString(), "Node Id 3 Port B.14 | 2 sACN.22");
    // The grid deletes rows at its next idle time when asked during an edit.
    krTest::PumpEvents();
    ASSERT_EQ(row->GetChildCount(), 1u);
    EXPECT_EQ(row->Item(0)->GetLabel(), "Dimmer");

    for (MultiPatchOwner* owner : {&first, &second})
    {
        owner->Select(false, false);
        owner->SetPropertyGrid(nullptr);
    }
    g_PropertyGrid = nullptr;
    frame->Destroy();
    krTest::PumpEvents();
}
} // namespace
