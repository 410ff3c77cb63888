// Adding fixtures and the fixtures' periodic RDM matching.
#include "krMainFrame.h"

#include "FixtureLibrary/gxFixtureLibrary.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krGroup.h"
#include "KorvidObjects/krPatchOverlap.h"
#include "KorvidObjects/krSettings.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "Object/gxPool.h"
#include "KorvidObjects/krFixtureWizardRunner.h"

#include <wx/msgdlg.h>

#include <memory>
#include <vector>

namespace
{
// Offers a way to a library when there is none; false, after telling the user, when there is
// still none.
bool HasFixtureLibrary(wxWindow* parent)
{
    if (!gxFixtureLibrary::TestFile(g_LibraryLocation) && g_FixtureLibrary)
        g_FixtureLibrary->SearchForLibrary(g_LibraryLocation);
    if (gxFixtureLibrary::TestFile(g_LibraryLocation))
        return true;
    wxMessageBox(_("You need to have a Fixture Library to add Fixtures."), _("Message"),
                 wxOK | wxCENTRE, parent);
    return false;
}

// Places, selects and pools a new fixture bound to its patch, and notes it in added; false
// when the pool refuses it, which deletes it.
bool PoolFixture(krMainFrame& frame, std::unique_ptr<krFixture> fixture,
                 std::vector<krFixture*>& added)
{
    fixture->SetSpecialParameterIndexes();
    krFixture* pooled = fixture.get();
    if (!frame.PlaceSelectAndPool(std::move(fixture)))
        return false;
    added.push_back(pooled);
    return true;
}

// Makes count fixtures from the template, each patched on from the one before until a patch
// does not fit. The template itself is the fixture when exactly one is asked for; a count of 0
// makes none. The fixtures pooled go into added.
void AddFixtureBatch(krMainFrame& frame, krFixtureWizardResult& result,
                     std::vector<krFixture*>& added)
{
    if (result.count == 1)
    {
        result.fixture->PatchInformation().SetPatchFromString(result.patchText, nullptr, nullptr);
        PoolFixture(frame, std::move(result.fixture), added);
        return;
    }
    gxObjectWithPropertiesPool existing;
    g_Pool->GetFilteredPool(&existing, "GenericDescription==Fixture");
    const unsigned int firstID = result.fixture->IDProperty().GetValue();
    krFixture* previous = nullptr;
    bool patching = !result.patchText.empty();
    for (int i = 0; i < result.count; ++i)
    {
        auto fixture = std::make_unique<krFixture>();
        fixture->CopyFromFixture(result.fixture.get(), &existing, i, firstID);
        if (patching &&
            !fixture->PatchInformation().SetPatchFromString(
                result.patchText, previous ? &previous->PatchInformation() : nullptr, nullptr))
        {
            wxMessageBox(_("Could not patch all fixtures.\nThe last fixture is patched "
                           "eventhough there is not enough space for the complete fixture."),
                         _("Warning"), wxOK | wxCENTRE, &frame);
            patching = false;
        }
        previous = fixture.get();
        if (!PoolFixture(frame, std::move(fixture), added))
            break;
    }
    result.fixture.reset();
}
} // namespace

void krMainFrame::OnAddFixture(wxCommandEvent& /*event*/)
{
    if (!HasFixtureLibrary(this))
        return;
    krFixtureWizardResult result = krGetFixtureWizardRunner().Run(this, false, wxEmptyString);
    if (result.answer == krFixtureWizardResult::kNotAvailable)
    {
        SayNotAvailable(_("Add Fixture"));
        return;
    }
    if (result.answer != krFixtureWizardResult::kOk || !result.fixture)
        return;
    g_Pool->DeselectAll(true);
    g_Pool->GeneratePoolMultiChangeEvent();
    std::vector<krFixture*> added;
    AddFixtureBatch(*this, result, added);
    if (!result.groupName.empty())
    {
        wxArrayInt ids;
        for (const krFixture* fixture : added)
            ids.Add(fixture->GetFixtureID());
        krGroup::AddToPool(result.groupName, ids);
    }
    g_Pool->GeneratePoolMultiChangeEndEvent(false);
    if (!result.patchText.empty())
        krWarnOfPatchOverlaps(this, std::vector<const krFixturePatch*>(added.begin(), added.end()));
}

void krMainFrame::UpdateFixtureRdmMatches()
{
    if (!g_NewRDMDevicesDetected)
        return;
    gxObjectWithPropertiesPool devices;
    g_Pool->GetFilteredPool(&devices, "GenericDescription==RDM Device");
    if (devices.empty())
        return;
    for (krFixture* fixture : krFixture::PooledFixtures())
        fixture->UpdateRDMMatch(&devices);
}
