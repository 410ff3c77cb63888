// Fixtures in the application's main grid: a text typed into the Patch Information row of
// several selected fixtures, continued part by part from fixture to fixture, and its undo.
#include "../FixtureLibraryText.h"
#include "../../../CustomProperties/PatchTestSupport.h"
#include "RealFixtures.h"
#include "TestSupport.h"

#include "FixtureLibrary/gxLibParameter.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "Object/gxUndoController.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>

#include <array>
#include <vector>

namespace
{
const char* const kPatchRow = "Patch_InformationPatch";

// Three parts of 4, 2 and 6 channels.
// A show whose fixtures are made for the main grid and its undo controller (g_PropertyGrid and
// g_UndoController), sACN universes 1, 2 and 5 in it.
class krFixtureGridTest : public krTest::PatchShow
{
protected:
    void SetUp() override
    {
        PatchShow::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "main grid");
        grid = new krPropertyGridWithPool(frame, &pool);
        grid->SetUndoController(&undo);
        frame->Show();
        g_PropertyGrid = grid;
        g_UndoController = &undo;
        for (const int universe : {1, 2, 5})
            AddUniverse(universe, krUNIVERSE_SACN, wxString::Format("Universe %d", universe));
    }

    void TearDown() override
    {
        for (krFixture* fixture : shown)
            fixture->Select(false, false);
        undo.Clear();
        g_UndoController = nullptr;
        g_PropertyGrid = nullptr;
        frame->Destroy();
        krTest::PumpEvents();
        krTest::RemoveFixtures(pool);
        PatchShow::TearDown();
    }

    // The fixtures selected into the grid together, in this order, as the canvas selects them.
    void Show(const std::vector<krFixture*>& fixtures)
    {
        shown = fixtures;
        for (krFixture* fixture : shown)
            fixture->Select(true, false);
        grid->DoUpdate();
    }

    wxFrame* frame = nullptr;
    krPropertyGridWithPool* grid = nullptr;
    gxUndoController undo;
    krTest::RealFixtures fixtures;
    std::vector<krFixture*> shown;
};

TEST_F(krFixtureGridTest, PatchTextContinuesPartByPartOverTheSelectedFixturesAndUndoesAsOneStep)
{
    gxLibFixture& bar = fixtures.Define(krTest::kBarBody, "Bar", "Split");
    krFixture& first = fixtures.Add(pool, bar, 1, "5.1,5.10,5.20");
    krFixture& second = fixtures.Add(pool, bar, 2);
    krFixture& third = fixtures.Add(pool, bar, 3, "5.100,-,5.200");
    const std::array<krFixture*, 3> patched = {&first, &second, &third};
    std::vector<wxString> before;
    for (krFixture* fixture : patched)
        before.push_back(fixture->PatchInformation().GetValueString());
    Show({&first, &second, &third});
    wxPGProperty* row = grid->GetProperty(kPatchRow);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->GetChildCount(), 3u);

    grid->ChangePropertyValue(row, wxString("1.1,1.20,2.1"));
    krTest::PumpEvents();

    // Each part starts where the same part of the fixture before ends: 4, 2 and 6 channels on.
    const char* const texts[] = {"Universe 1.1 | Universe 1.20 | Universe 2.1",
                                 "Universe 1.5 | Universe 1.22 | Universe 2.7",
                                 "Universe 1.9 | Universe 1.24 | Universe 2.13"};
    const int starts[3][3] = {{1, 20, 1}, {5, 22, 7}, {9, 24, 13}};
    const std::array<krUniverse*, 3> universeOfPart = {
        krUniverse::FindUniverse(1, krUNIVERSE_SACN), krUniverse::FindUniverse(1, krUNIVERSE_SACN),
        krUniverse::FindUniverse(2, krUNIVERSE_SACN)};
    for (size_t i = 0; i < patched.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(patched[i]->PatchInformation().GetValueString(), texts[i]);
        // The grid told the fixture, which bound its parameters to the new patch.
        ASSERT_EQ(patched[i]->GetParameters().size(), 12u);
        for (const auto& parameter : patched[i]->GetParameters())
        {
            const gxLibParameter* library = parameter->GetLibParameter();
            SCOPED_TRACE(library->name);
            EXPECT_EQ(parameter->GetChannelIndex(), starts[i][library->part] + library->offset - 1);
            EXPECT_EQ(parameter->GetUniverse(), universeOfPart[library->part]);
        }
    }
    EXPECT_EQ(third.GetFixtureParameterByName("Focus")->GetChannelIndex(), 24);
    EXPECT_EQ(undo.GetUndoList().size(), 1u);

    undo.Undo();
    grid->DoUpdate();
    for (size_t i = 0; i < patched.size(); ++i)
        EXPECT_EQ(patched[i]->PatchInformation().GetValueString(), before[i]) << i;
    EXPECT_TRUE(undo.GetUndoList().empty());
    // The parameters follow the patch the undo put back (they once kept the undone one).
    krUniverse* five = krUniverse::FindUniverse(5, krUNIVERSE_SACN);
    EXPECT_EQ(first.GetFixtureParameterByName("Dimmer")->GetUniverse(), five);
    EXPECT_EQ(first.GetFixtureParameterByName("Dimmer")->GetChannelIndex(), 0);
    EXPECT_EQ(first.GetFixtureParameterByName("Focus")->GetChannelIndex(), 10);
}
} // namespace
