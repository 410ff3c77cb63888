#pragma once

#include "Object/gxObjectWithPropertiesDV.h"
#include "PropertyGridBaseClasses/gxBoolProperty.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"

#include <wx/dynarray.h>

#include <memory>
#include <vector>

class krFixture;
class wxXmlNode;

// What a scene remembers of one fixture: one value per parameter in the fixture's parameter
// order, -1 for a value not stored.
class krSceneFixture
{
public:
    // The fixture's ID and one 0 per library parameter; ID -1 and no values for null.
    explicit krSceneFixture(krFixture* fixture);
    // count zeros (none for 0 or less).
    void SetNumberOfParameters(int count);

    int m_FixtureID = -1;
    wxArrayInt m_Values;
    // The fixture recorded from; null for records read or copied. Not used after construction.
    krFixture* m_Fixture = nullptr;
};

using krSceneFixtureList = std::vector<std::unique_ptr<krSceneFixture>>;

// Values of patched fixtures' parameters, played back on the take-over layer with a fade. A
// scene finds its fixtures by ID each time it plays or releases. Owned by g_Pool.
// User-interface thread only.
class krScene : public gxObjectWithPropertiesDV
{
    wxDECLARE_DYNAMIC_CLASS(krScene);

public:
    static constexpr unsigned int kMaxID = 10000;

    krScene();
    explicit krScene(const wxString& name);
    krScene(const krScene&) = delete;
    krScene& operator=(const krScene&) = delete;

    // Records anew from the fixtures; null re-records the pool's fixtures the scene holds.
    void SaveScene(gxObjectWithPropertiesPool* fixtures);
    // fade in milliseconds, 0 at once.
    void PlayScene(int fade);
    // fade in milliseconds, -1 for g_ControlFadeTime.
    void ReleaseScene(int fade);
    void ClearScene();
    krSceneFixture* FindSceneFixtureByFixtureID(int fixtureID) const;
    // Every "Scene" child of the section, in file order, into g_Pool without notice; IDs are
    // kept as written, also when two scenes share one.
    static void LoadScenes(wxXmlNode* section);

    void CopyFrom(gxObjectWithProperties* source) override;
    void SaveExtraXmlInformation(wxXmlNode* element) override;
    void LoadExtraXmlInformation(wxXmlNode* element) override;
    void AppendContextMenu(wxMenu* menu) override;
    void OnContextResult(wxCommandEvent& event, wxWindow* parent) override;
    bool GetItemAttributeForColumn(int column, wxDataViewItemAttr& attr) override;

    gxUIntProperty& IDProperty() { return m_id; }
    gxStringProperty& NameProperty() { return m_name; }
    gxBoolProperty& OnlyControlledProperty() { return m_onlyControlled; }
    const krSceneFixtureList& GetSceneFixtures() const { return m_SceneFixtures; }

    wxArrayInt m_FixtureIDs;

private:
    void Build(const wxString& name);
    void AppendRecord(std::unique_ptr<krSceneFixture> record);
    // The pool's fixtures whose IDs the scene holds, in pool order.
    std::vector<krFixture*> PooledSceneFixtures() const;
    // The scene wizard records the scene again, which then moves to the end of g_Pool.
    void Update(wxWindow* parent);
    // A copy named with " (Copy)", into g_Pool.
    void Duplicate();

    gxCategoryProperty m_generic;
    gxUIntProperty m_id;
    gxStringProperty m_name;
    gxStringProperty m_description;
    gxBoolProperty m_onlyControlled;
    krSceneFixtureList m_SceneFixtures;
};
