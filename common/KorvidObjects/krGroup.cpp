/*
 * Implements a group as a list of fixture IDs rather than pointers, so members are looked up among
 * the pooled fixtures each time the group is selected. A group is built, numbered from the groups
 * already in g_Pool and then pushed; the pool owns it only if the push succeeds. Group filters
 * rely on the description text "Group", and numbering relies on the property name
 * "GenericGroupID". Selecting a group passes the selection on to fixtures and leaves the group
 * itself unselected.
 */
#include "krGroup.h"

#include "Object/gxEvents.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "krFixture.h"
#include "krFixtureServices.h"
#include "krGlobals.h"
#include "vuRorozer4AriveZavavu.h"

#include <wx/menu.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(krGroup, gxObjectWithProperties);

namespace
{
constexpr int kUpdateGroup = 6100;
constexpr int kRenameGroup = 6101;
// Bits 0 and 1 together, so either Command or Shift keeps the existing selection.
constexpr int kCommandKeys = 0x3;

// An object without the ID property counts as 0, which can't raise the highest ID in
// GetNextFreeID.
unsigned int GroupID(const gxObjectWithProperties* object)
{
    gxProperty* id = object->FindPropertyByName("GenericGroupID");
    return id ? static_cast<unsigned int>(id->GetNumericalValue()) : 0;
}
} // namespace

krGroup::krGroup() : gxObjectWithPropertiesDV(g_PropertyGrid)
{
    Build(_("New Group"));
}

krGroup::krGroup(const wxString& name, const wxArrayInt& fixtureIDs)
    : gxObjectWithPropertiesDV(g_PropertyGrid), m_FixtureIDs(fixtureIDs)
{
    Build(name);
}

// Shared by both constructors. The ID is 1 until the caller numbers the group or a file is loaded.
void krGroup::Build(const wxString& name)
{
    SetObjectName("Group");
    SetUndoController(g_UndoController);
    m_generic.Init(this, "Generic");
    m_id.Init(this, "ID", wxPG_LABEL, gxPROP_COLUMN, 1);
    m_id.SetMinAndMax(1, kMaxID);
    m_id.SetPool(g_Pool);
    m_name.Init(this, "Name", wxPG_LABEL, gxPROP_COLUMN | gxPROP_READONLY, name);
    m_description.Init(this, "Description", wxPG_LABEL, gxPROP_READONLY, "Group");
    for (gxProperty* property :
         std::initializer_list<gxProperty*>{&m_generic, &m_id, &m_name, &m_description})
        AddProperty(property);
    // Its own name keeps the ID apart from the other kinds' IDs in filters and the unique rule.
    m_id.SetName("GenericGroupID");
}

bool krGroup::GroupFixtures(wxWindow* parent)
{
    const std::vector<krFixture*> selected = krFixture::SelectedFixtures();
    if (selected.empty())
        return false;
    // Suggests a name from the first fixture's type and the count, such as "Spot (3x)" for three
    // fixtures whose first is of type Spot.
    wxString name = wxString::Format("%s (%dx)", selected.front()->TypeProperty().GetValue(),
                                     static_cast<int>(selected.size()));
    // Nothing in the group has changed up to here, so a cancelled dialog leaves it as it was.
    if (!g_FixtureServices ||
        !g_FixtureServices->AskForText(parent, _("New Group Name"), _("Name"), &name))
        return false;
    m_name.SetValue(name);
    // The number is taken before the push, so this group's own ID isn't counted.
    gxObjectWithPropertiesPool groups;
    g_Pool->GetObjectsWithObjectName(&groups, "Group");
    m_id.SetValue(GetNextFreeID(&groups));
    m_FixtureIDs.Empty();
    for (const krFixture* fixture : selected)
        m_FixtureIDs.Add(fixture->GetFixtureID());
    if (!g_Pool->PushBack(this, true, false))
        return false;
    m_FixtureIDs.Sort(CompareInt);
    return true;
}

void krGroup::UpdateGroup()
{
    // Replaces the members rather than adding to them; an empty selection keeps the old list.
    const std::vector<krFixture*> selected = krFixture::SelectedFixtures();
    if (selected.empty())
        return;
    m_FixtureIDs.Empty();
    for (const krFixture* fixture : selected)
        m_FixtureIDs.Add(fixture->GetFixtureID());
    m_FixtureIDs.Sort(CompareInt);
}

unsigned int krGroup::GetNextFreeID(const gxObjectWithPropertiesPool* groups)
{
    // Gaps are not filled: IDs 1, 2 and 7 give 8. A null or empty list gives 1.
    unsigned int highest = 0;
    if (groups)
        for (const gxObjectWithProperties* group : *groups)
            highest = std::max(highest, GroupID(group));
    return highest + 1;
}

void krGroup::AddToPool(const wxString& name, const wxArrayInt& fixtureIDs)
{
    auto group = std::make_unique<krGroup>(name, fixtureIDs);
    gxObjectWithPropertiesPool groups;
    g_Pool->GetObjectsWithObjectName(&groups, "Group");
    group->IDProperty().SetValue(GetNextFreeID(&groups));
    // The unique_ptr lets go only once the pool has accepted the group; after a refusal it deletes
    // it.
    if (g_Pool->PushBack(group.get(), true, false))
        group.release();
}

int krGroup::CompareInt(int* a, int* b)
{
    // Compares instead of subtracting, because a difference of two ints can overflow.
    if (*a > *b)
        return 1;
    return *a < *b ? -1 : 0;
}

std::vector<krGroup*> krGroup::PooledGroups()
{
    std::vector<krGroup*> groups;
    // The filter matches only text, so the cast drops any object that has the description but is
    // not a krGroup.
    for (gxObjectWithProperties* object : krPooled("GenericDescription==Group"))
        if (auto* group = dynamic_cast<krGroup*>(object))
            groups.push_back(group);
    return groups;
}

void krGroup::LoadGroups(wxXmlNode* section)
{
    if (!section || !g_Pool)
        return;
    for (wxXmlNode* element = section->GetChildren(); element; element = element->GetNext())
    {
        if (element->GetType() != wxXML_ELEMENT_NODE || element->GetName() != "Group")
            continue;
        auto group = std::make_unique<krGroup>();
        group->LoadFromXml(element);
        // The kind is what every filter of groups asks for: a record without it would leave a
        // group that no list or save finds.
        group->m_description.SetValue("Group");
        if (g_Pool->PushBack(group.get(), false, false))
            group.release();
    }
}

void krGroup::SaveExtraXmlInformation(wxXmlNode* element)
{
    if (m_FixtureIDs.empty())
        return;
    // Constructing the node with a parent attaches it to element, which then owns it.
    auto* list = new wxXmlNode(element, wxXML_ELEMENT_NODE, "FixtureIDs");
    // Each node is inserted before the first child, so running backwards keeps the order: for 3,
    // 5, 9 it inserts 9, then 5, then 3. Testing before the decrement stops the unsigned index
    // from wrapping.
    for (size_t i = m_FixtureIDs.size(); i-- > 0;)
    {
        auto* fixture = new wxXmlNode(wxXML_ELEMENT_NODE, "Fixture");
        fixture->AddAttribute("ID", wxString::Format("%d", m_FixtureIDs[i]));
        list->InsertChild(fixture, list->GetChildren());
    }
}

void krGroup::LoadExtraXmlInformation(wxXmlNode* element)
{
    // Only the first "FixtureIDs" element is read; its IDs are appended to the list in file order,
    // unsorted.
    wxXmlNode* list = element->GetChildren();
    while (list && (list->GetType() != wxXML_ELEMENT_NODE || list->GetName() != "FixtureIDs"))
        list = list->GetNext();
    if (!list)
        return;
    for (wxXmlNode* child = list->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        long id = 0;
        // A long may be wider than an int, so the range is checked before the cast; an ID that is
        // missing, not a number or out of range is skipped.
        if (child->GetAttribute("ID", wxEmptyString).ToLong(&id, 10) && id >= INT_MIN &&
            id <= INT_MAX)
            m_FixtureIDs.Add(static_cast<int>(id));
    }
}

void krGroup::Select(bool select, bool /*notify*/, int modifiers)
{
    if (!g_Pool)
        return;
    // Clears selected objects other than fixtures whatever the modifiers; skipping this group
    // keeps the method from re-entering itself.
    gxObjectWithPropertiesPool others;
    g_Pool->GetSelectedObjectsPool(&others, "GenericDescription!=Fixture");
    for (gxObjectWithProperties* other : others)
        if (other != this)
            other->Select(false, true, 0);
    const bool adding = (modifiers & kCommandKeys) != 0;
    // With members 2 and 5 and fixtures 5 and 7 selected, a plain select leaves 2 and 5, while one
    // with a modifier leaves 2, 5 and 7.
    for (krFixture* fixture : krFixture::PooledFixtures())
    {
        if (m_FixtureIDs.Index(fixture->GetFixtureID()) != wxNOT_FOUND)
            fixture->Select(select, true, 0);
        else if (fixture->IsSelected() && !adding)
            fixture->Select(false, true, 0);
    }
    // The qualified call reaches the base class directly; an unqualified one would recurse.
    gxObjectWithProperties::Select(false, false, 0);
}

void krGroup::AppendContextMenu(wxMenu* menu)
{
    menu->Append(kUpdateGroup, _("Update Group"),
                 _("Update the group with the selected fixture(s)"));
    menu->Append(kRenameGroup, _("Rename Group"), _("Change the group name"));
}

void krGroup::OnContextResult(wxCommandEvent& event, wxWindow* parent)
{
    if (event.GetId() == kUpdateGroup)
    {
        UpdateGroup();
        return;
    }
    if (event.GetId() != kRenameGroup || !g_FixtureServices)
        return;
    // Presets the dialog with the current name; the property changes, and the change is announced,
    // only after OK.
    wxString name = m_name.GetValue();
    if (!g_FixtureServices->AskForText(parent, _("Change the Group name"), _("Name"), &name))
        return;
    m_name.SetValue(name);
    Notify(gxEVT_OBJECT_CHANGED, nullptr, -1, wxEmptyString);
}

void krGroup::MoveItem(bool up)
{
    if (!g_Pool)
        return;
    const unsigned int own = m_id.GetValue();
    gxObjectWithPropertiesPool groups;
    g_Pool->GetFilteredPool(&groups, "GenericDescription==Group");
    krGroup* partner = nullptr;
    unsigned int nearest = 0;
    for (gxObjectWithProperties* object : groups)
    {
        auto* group = dynamic_cast<krGroup*>(object);
        if (!group || group == this)
            continue;
        const unsigned int other = group->m_id.GetValue();
        // Skips groups on the wrong side and those with an equal ID, so the unsigned subtraction
        // below can't wrap.
        if (up ? other >= own : other <= own)
            continue;
        const unsigned int distance = up ? own - other : other - own;
        // Moving ID 6 up among 1, 4 and 6 finds distances 5 and 2, so 4 becomes the partner. At
        // equal distances the first in pool order stays.
        if (!partner || distance < nearest)
        {
            partner = group;
            nearest = distance;
        }
    }
    if (!partner)
        return;
    // Saved first, because the next line overwrites the partner's ID.
    const unsigned int partnerID = partner->m_id.GetValue();
    partner->m_id.SetValue(own);
    m_id.SetValue(partnerID);
}

bool krGroup::GetItemAttributeForColumn(int /*column*/, wxDataViewItemAttr& attr)
{
    // The colour is the same for every column; returning true tells the data view that the
    // attribute was set.
    attr.SetColour(vuRorozer4AriveZavavu::GetForegroundColor());
    return true;
}
