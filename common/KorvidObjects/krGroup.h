#pragma once

#include "Object/gxObjectWithPropertiesDV.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"

#include <wx/dynarray.h>

#include <vector>

class wxXmlNode;

// A named, numbered list of fixture IDs. Selecting a group selects its fixtures; it is never
// selected itself. IDs of fixtures that no longer exist stay in the list and match nothing.
// Owned by g_Pool. User-interface thread only.
class krGroup : public gxObjectWithPropertiesDV
{
    wxDECLARE_DYNAMIC_CLASS(krGroup);

public:
    static constexpr unsigned int kMaxID = 6000;

    // "New Group", ID 1, no fixtures.
    krGroup();
    // The name and the IDs as given (not sorted).
    krGroup(const wxString& name, const wxArrayInt& fixtureIDs);
    krGroup(const krGroup&) = delete;
    krGroup& operator=(const krGroup&) = delete;

    // Fills this new group from the selected fixtures after asking for a name, numbers it and
    // pushes it into g_Pool; false when it stays out of the pool (no selection, cancelled,
    // refused), for the caller to discard it.
    bool GroupFixtures(wxWindow* parent);
    // The selected fixtures become the members, sorted.
    void UpdateGroup();
    // 1 for an empty list, else the highest "GenericGroupID" of the list plus one.
    static unsigned int GetNextFreeID(const gxObjectWithPropertiesPool* groups);
    // A new group of the name and fixture IDs, numbered after g_Pool's groups, pushed into
    // g_Pool with notice; deleted when the pool refuses it.
    static void AddToPool(const wxString& name, const wxArrayInt& fixtureIDs);
    static int CompareInt(int* a, int* b);
    // The groups of g_Pool, in pool order; none without a pool.
    static std::vector<krGroup*> PooledGroups();
    // Every "Group" child of the section, in file order, into g_Pool without notice.
    static void LoadGroups(wxXmlNode* section);

    void SaveExtraXmlInformation(wxXmlNode* element) override;
    void LoadExtraXmlInformation(wxXmlNode* element) override;
    // Acts on the fixtures (modifiers: bit 0 Command, bit 1 Shift); the group stays unselected.
    void Select(bool select, bool notify = true, int modifiers = 0) override;
    void AppendContextMenu(wxMenu* menu) override;
    void OnContextResult(wxCommandEvent& event, wxWindow* parent) override;
    // Exchanges IDs with the nearest group below (up) or above.
    void MoveItem(bool up) override;
    bool GetItemAttributeForColumn(int column, wxDataViewItemAttr& attr) override;

    gxUIntProperty& IDProperty() { return m_id; }
    gxStringProperty& NameProperty() { return m_name; }

    // The members' fixture IDs.
    wxArrayInt m_FixtureIDs;

private:
    void Build(const wxString& name);

    gxCategoryProperty m_generic;
    gxUIntProperty m_id;
    gxStringProperty m_name;
    gxStringProperty m_description;
};
