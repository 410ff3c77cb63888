/*
 * Leads the user through fixture scope, target, parameters and name, then records the outcome in a
 * scene. GetNextPage builds each page from the id of the one before, and the pages are bound to
 * wizard members that later steps read. GetScene turns those members into a fixture list through
 * CollectFixtures and saves the scene. The runner creates the wizard, asks for the scene after
 * wxID_OK and then destroys the wizard.
 */
#include "krSceneWizard.h"

#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krGroup.h"
#include "KorvidObjects/krScene.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"
#include "Object/gxPool.h"
#include "Wizard/gxWizardPageChoice.h"
#include "Wizard/gxWizardPageRadio.h"
#include "Wizard/gxWizardPageTextCtrl.h"

#include <wx/bitmap.h>

#include <algorithm>
#include <climits>

namespace
{
// The two parts are read back later: EntryID takes the number before the colon, and the group
// scope takes the name after the first blank. "7: Front" gives 7 and "Front", so the separator
// must keep its colon and single blank.
wxString Entry(unsigned int id, const wxString& name)
{
    return wxString::Format("%d: ", static_cast<int>(id)) + name;
}

// Appends the pool's fixtures whose IDs the list holds, in pool order.
void AppendFixturesOf(const wxArrayInt& ids, gxObjectWithPropertiesPool& fixtures)
{
    for (krFixture* fixture : krFixture::PooledFixturesWithIDs({ids.begin(), ids.end()}))
        fixtures.push_back(fixture);
}

// The number before the first ':' of an entry; 0 when there is none.
int EntryID(const wxString& entry)
{
    long id = 0;
    // BeforeFirst returns the whole text when it holds no colon, so "12" alone also gives 12. The
    // range test matters where long has 64 bits: 3000000000 parses there but does not fit an int,
    // and gives 0.
    if (!entry.BeforeFirst(':').ToLong(&id, 10) || id < INT_MIN || id > INT_MAX)
        return 0;
    return static_cast<int>(id);
}

// The bound text becomes the first entry unless it is one of them already.
void KeepTargetAmong(const wxArrayString& entries, wxString& target)
{
    // The same text serves groups and fixtures, so a group entry left from an earlier choice is
    // replaced when fixtures are listed. With no entries the text stays as it was.
    if (!entries.empty() && entries.Index(target, true) == wxNOT_FOUND)
        target = entries[0];
}

class SceneWizardRunner : public krSceneWizardRunner
{
public:
    krSceneWizardResult Run(wxWindow* parent, krScene* scene, int scope) override
    {
        auto* wizard = new krSceneWizard(parent, scene, scope);
        krSceneWizardResult result;
        wizard->Run();
        if (wizard->GetReturnCode() == wxID_OK)
        {
            result.answer = krSceneWizardResult::kOk;
            krScene* recorded = wizard->GetScene();
            // GetScene is called in both cases because it does the recording. Only a new scene
            // goes into the result: the wizard never owned an updated one, and holding it here
            // would delete it with the result.
            if (!scene)
                result.scene.reset(recorded);
        }
        wizard->Destroy();
        return result;
    }
};
} // namespace

krSceneWizard::krSceneWizard(wxWindow* parent, krScene* scene, int scope)
    : gxWizard(parent, scene ? _("Update Scene") : _("Add Scene"),
               wxBitmap(vuRorozer4AriveZavavu::GetLogo218())),
      m_edit(scene != nullptr),
      m_scene(scene)
{
    if (m_edit)
    {
        m_scope = krSCENE_SCOPE_ORIGINAL;
        m_controlled = scene->OnlyControlledProperty().GetValue() ? 1 : 0;
    }
    else
    {
        m_newScene = std::make_unique<krScene>();
        m_newScene->IDProperty().SetValue(GetNextFreeID());
        m_scene = m_newScene.get();
    }
    // The original selection exists only for an update, so a new scene accepts presets up to
    // krSCENE_SCOPE_SELECTED. A preset outside the range leaves the scope set before this point.
    const int lastScope = m_edit ? krSCENE_SCOPE_ORIGINAL : krSCENE_SCOPE_SELECTED;
    if (scope >= krSCENE_SCOPE_ALL && scope <= lastScope)
        m_scope = scope;
    m_name.Init(nullptr, "Name", wxPG_LABEL, 0, m_scene->NameProperty().GetValue());
}

krSceneWizard::~krSceneWizard() = default;

// Runs from scope to an optional target, then parameters and name; null after the name page ends
// the sequence. The ids do not follow that order: kTargetPage is 6003 but comes before
// kParametersPage, 6002.
gxWizardPage* krSceneWizard::GetNextPage(int id, gxWizardPage* page)
{
    switch (id)
    {
    case gxWIZARD_FIRST_PAGE_REQUEST:
    {
        wxArrayString entries;
        for (const char* entry :
             {"All Fixtures", "Fixture Group", "Single Fixture", "Selected Fixtures"})
            entries.Add(wxGetTranslation(entry));
        if (m_edit)
            entries.Add(_("Same as original selection"));
        return new gxWizardPageRadio(this, kScopePage, page, &m_scope, _("Fixtures"), entries,
                                     wxEmptyString);
    }
    case kScopePage:
        if (m_scope == krSCENE_SCOPE_GROUP || m_scope == krSCENE_SCOPE_SINGLE)
            return MakeTargetPage(page);
        return MakeParametersPage(page);
    case kTargetPage:
        return MakeParametersPage(page);
    case kParametersPage:
        return MakeNamePage(page);
    default:
        return nullptr;
    }
}

gxWizardPage* krSceneWizard::MakeTargetPage(gxWizardPage* previous)
{
    wxArrayString entries;
    wxString title;
    if (m_scope == krSCENE_SCOPE_GROUP)
    {
        title = _("Select Group");
        for (krGroup* group : krGroup::PooledGroups())
            entries.Add(Entry(group->IDProperty().GetValue(), group->NameProperty().GetValue()));
    }
    else
    {
        title = _("Select Fixture");
        for (krFixture* fixture : krFixture::PooledFixtures())
            entries.Add(
                Entry(fixture->IDProperty().GetValue(), fixture->NameProperty().GetValue()));
    }
    KeepTargetAmong(entries, m_targetText);
    return new gxWizardPageChoice(this, kTargetPage, previous, m_targetText, title, entries,
                                  wxEmptyString);
}

gxWizardPage* krSceneWizard::MakeParametersPage(gxWizardPage* previous)
{
    // Entry order sets the meaning of m_controlled: 0 is all parameters, 1 only the controlled
    // ones, as the test against 0 in GetScene expects.
    wxArrayString entries;
    entries.Add(_("All Parameters"));
    entries.Add(_("Controlled Paramerers"));
    return new gxWizardPageRadio(this, kParametersPage, previous, &m_controlled, _("Parameters"),
                                 entries, wxEmptyString);
}

gxWizardPage* krSceneWizard::MakeNamePage(gxWizardPage* previous)
{
    return new gxWizardPageTextCtrl(this, kNamePage, previous, _("Scene Name"), m_name.GetValue(),
                                    &m_name, wxEmptyString);
}

gxObjectWithPropertiesPool krSceneWizard::CollectFixtures() const
{
    gxObjectWithPropertiesPool fixtures;
    switch (m_scope)
    {
    case krSCENE_SCOPE_ALL:
        for (krFixture* fixture : krFixture::PooledFixtures())
            fixtures.push_back(fixture);
        break;
    case krSCENE_SCOPE_GROUP:
    {
        // Groups are matched by name, so every group of that name contributes.
        const wxString name = m_targetText.AfterFirst(' ');
        // Entry puts its first blank right after the colon, so "3: Front Truss" yields "Front
        // Truss", blanks in the name included.
        for (krGroup* group : krGroup::PooledGroups())
            if (group->NameProperty().GetValue() == name)
                AppendFixturesOf(group->m_FixtureIDs, fixtures);
        break;
    }
    case krSCENE_SCOPE_SINGLE:
    {
        const int id = EntryID(m_targetText);
        for (krFixture* fixture : krFixture::PooledFixtures())
            if (fixture->GetFixtureID() == id)
                fixtures.push_back(fixture);
        break;
    }
    case krSCENE_SCOPE_SELECTED:
        if (g_Pool)
            g_Pool->GetSelectedObjectsPool(&fixtures, "GenericDescription==Fixture");
        break;
    case krSCENE_SCOPE_ORIGINAL:
        AppendFixturesOf(m_scene->m_FixtureIDs, fixtures);
        break;
    default:
        break;
    }
    return fixtures;
}

krScene* krSceneWizard::GetScene()
{
    // Collected before SaveScene because the original scope reads its IDs from the very scene
    // about to be recorded.
    gxObjectWithPropertiesPool fixtures = CollectFixtures();
    m_scene->NameProperty().SetValue(m_name.GetValue());
    m_scene->OnlyControlledProperty().SetValue(m_controlled != 0);
    m_scene->SaveScene(&fixtures);
    return m_newScene ? m_newScene.release() : m_scene;
}

unsigned int krSceneWizard::GetNextFreeID()
{
    // Starting at 0 makes a pool without scenes give 1. Gaps are not filled: IDs 1, 2 and 7 give
    // 8.
    unsigned int highest = 0;
    for (gxObjectWithProperties* object : krPooled("GenericDescription==Scene"))
        if (auto* scene = dynamic_cast<krScene*>(object))
            highest = std::max(highest, scene->IDProperty().GetValue());
    return highest + 1;
}

std::unique_ptr<krSceneWizardRunner> krMakeSceneWizardRunner()
{
    return std::make_unique<SceneWizardRunner>();
}
