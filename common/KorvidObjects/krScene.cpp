/*
 * Records the parameter values of fixtures as a scene, plays them back as take-over values and
 * stores them as XML. A record ties a fixture ID to a list of values in which position j belongs
 * to the fixture's parameter j. Saving, copying and loading add records through AppendRecord,
 * which keeps m_FixtureIDs in step with m_SceneFixtures. Playing and releasing look the fixtures
 * up by those IDs each time instead of using stored pointers. A loaded or duplicated scene belongs
 * to the pool only once PushBack has accepted it.
 */
#include "krScene.h"

#include "FixtureLibrary/gxLibFixture.h"
#include "Object/gxPool.h"
#include "Object/gxUndoController.h"
#include "PropertyGridWithPool/krPropertyGridWithPool.h"
#include "krFixture.h"
#include "krFixtureServices.h"
#include "krGlobals.h"
#include "krSceneWizardRunner.h"
#include "vuRorozer4AriveZavavu.h"

#include <wx/menu.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <climits>
#include <initializer_list>

wxIMPLEMENT_DYNAMIC_CLASS(krScene, gxObjectWithProperties);

namespace
{
constexpr int kUpdateScene = 6101;
constexpr int kDuplicateScene = 6102;
// Shared by Build and LoadScenes, which takes gxPROP_UNIQUE away during a read and then puts these
// flags back.
constexpr int kIDFlags = gxPROP_COLUMN | gxPROP_UNIQUE;

// A decimal number in int range, or false.
bool ParseInt(const wxString& text, int* value)
{
    long parsed = 0;
    // A long can be wider than an int, so the range is checked before the cast. On failure the
    // caller's value is untouched, which lets callers preset their fallback.
    if (!text.ToLong(&parsed, 10) || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    *value = static_cast<int>(parsed);
    return true;
}

int CountAttributes(const wxXmlNode* element)
{
    int count = 0;
    for (const wxXmlAttribute* a = element->GetAttributes(); a; a = a->GetNext())
        ++count;
    return count;
}

// A stored value read back: 0 .. 255, else -1 (not stored), so that a damaged value leaves
// its parameter alone instead of driving it to 0.
int ReadValue(const wxXmlNode* element, int index)
{
    int value = -1;
    const wxString name = wxString::Format("Val%d", index);
    if (!ParseInt(element->GetAttribute(name, wxEmptyString), &value) || value < 0 || value > 255)
        return -1;
    return value;
}

wxXmlNode* FindChildElement(wxXmlNode* element, const wxString& name)
{
    // Looks at direct children only and returns the first match, or null; text and comment nodes
    // are passed over.
    wxXmlNode* child = element->GetChildren();
    while (child && (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != name))
        child = child->GetNext();
    return child;
}

std::unique_ptr<krSceneFixture> ReadRecord(const wxXmlNode* element)
{
    // A record from a file has no fixture pointer; playback finds the fixture by its ID.
    auto record = std::make_unique<krSceneFixture>(nullptr);
    int id = -1;
    if (ParseInt(element->GetAttribute("ID", wxEmptyString), &id))
        record->m_FixtureID = id;
    int count = 0;
    if (!ParseInt(element->GetAttribute("ParameterCount", wxEmptyString), &count))
        return record;
    // A count is never trusted beyond the attributes that could hold its values.
    count = std::min(count, CountAttributes(element));
    // The attribute names count from 1, so Val1 lands at position 0. With a ParameterCount of 500
    // beside an ID and Val1 to Val3, the element has five attributes, so the count becomes 5 and
    // the last two values read as -1, which PlayScene skips.
    for (int i = 1; i <= count; ++i)
        record->m_Values.Add(ReadValue(element, i));
    return record;
}
} // namespace

krSceneFixture::krSceneFixture(krFixture* fixture) : m_Fixture(fixture)
{
    if (!fixture)
        return;
    m_FixtureID = fixture->GetFixtureID();
    const gxLibFixture* libFixture = fixture->GetLibFixture();
    SetNumberOfParameters(libFixture ? libFixture->GetParameterCount() : 0);
}

void krSceneFixture::SetNumberOfParameters(int count)
{
    // This resets the list and does not resize it: old values are lost, and a count of zero or
    // less leaves it empty.
    m_Values.Empty();
    // The first argument is the value and the second the number of copies, so every parameter
    // starts at 0.
    if (count > 0)
        m_Values.Add(0, static_cast<size_t>(count));
}

krScene::krScene() : gxObjectWithPropertiesDV(g_PropertyGrid)
{
    Build(_("New Scene"));
}

krScene::krScene(const wxString& name) : gxObjectWithPropertiesDV(g_PropertyGrid)
{
    Build(name);
}

void krScene::Build(const wxString& name)
{
    SetObjectName("Scene");
    SetUndoController(g_UndoController);
    m_generic.Init(this, "Generic");
    m_id.Init(this, "ID", wxPG_LABEL, kIDFlags, 1);
    m_id.SetMinAndMax(1, kMaxID);
    m_id.SetPool(g_Pool);
    m_name.Init(this, "Name", wxPG_LABEL, gxPROP_COLUMN, name);
    m_description.Init(this, "Description", wxPG_LABEL, gxPROP_READONLY, "Scene");
    m_onlyControlled.Init(this, "Only Controlled Parameters", wxPG_LABEL, gxPROP_READONLY, false);
    for (gxProperty* property : std::initializer_list<gxProperty*>{
             &m_generic, &m_id, &m_name, &m_description, &m_onlyControlled})
        AddProperty(property);
    // Its own name keeps the ID apart from the other kinds' IDs in filters and the unique rule.
    m_id.SetName("GenericScneneID");
}

void krScene::AppendRecord(std::unique_ptr<krSceneFixture> record)
{
    // The ID must be read before the move, which leaves the record pointer null.
    m_FixtureIDs.Add(record->m_FixtureID);
    m_SceneFixtures.push_back(std::move(record));
}

void krScene::SaveScene(gxObjectWithPropertiesPool* fixtures)
{
    gxObjectWithPropertiesPool own;
    if (!fixtures)
    {
        // Without a given pool the scene records its own fixtures again. They are gathered before
        // ClearScene, which empties the very IDs this lookup goes by.
        for (krFixture* fixture : PooledSceneFixtures())
            own.push_back(fixture);
        fixtures = &own;
    }
    ClearScene();
    const bool onlyControlled = m_onlyControlled.GetValue();
    for (gxObjectWithProperties* object : *fixtures)
    {
        auto* fixture = dynamic_cast<krFixture*>(object);
        if (!fixture)
            continue;
        auto record = std::make_unique<krSceneFixture>(fixture);
        const krFixtureParameterList& parameters = fixture->GetParameters();
        // The record is sized by the library fixture, the list by the live one, and the two may
        // differ. With 6 library and 4 live parameters, positions 0 to 3 are filled and the last
        // two keep their 0.
        const size_t count = std::min(parameters.size(), record->m_Values.size());
        for (size_t j = 0; j < count; ++j)
            record->m_Values[j] = onlyControlled ? parameters[j]->GetControlledValue(255)
                                                 : parameters[j]->GetOuputValue();
        AppendRecord(std::move(record));
    }
}

std::vector<krFixture*> krScene::PooledSceneFixtures() const
{
    return krFixture::PooledFixturesWithIDs({m_FixtureIDs.begin(), m_FixtureIDs.end()});
}

void krScene::PlayScene(int fade)
{
    for (krFixture* fixture : PooledSceneFixtures())
    {
        // The first record with the ID wins, so the order of the records decides which of two for
        // one fixture is played.
        if (const krSceneFixture* record = FindSceneFixtureByFixtureID(fixture->GetFixtureID()))
        {
            const krFixtureParameterList& parameters = fixture->GetParameters();
            // The fixture may have more or fewer parameters now than when it was recorded; what
            // has no partner on the other side is left alone.
            const size_t count = std::min(parameters.size(), record->m_Values.size());
            for (size_t j = 0; j < count; ++j)
                if (record->m_Values[j] != -1)
                    parameters[j]->SetTakeOverValue(record->m_Values[j], fade);
        }
        fixture->RaiseFadeCountdown(fade);
        fixture->UpdateStatus();
    }
}

void krScene::ReleaseScene(int fade)
{
    // Goes by fixture ID alone: the recorded values are not looked at, so a fixture whose values
    // are all -1 is released too.
    for (krFixture* fixture : PooledSceneFixtures())
        fixture->SetTakeOverAction(0, -1, krLAYER_TAKE_OVER, fade);
}

void krScene::ClearScene()
{
    // Both lists must be emptied together, since playback takes the IDs from one and the values
    // from the other.
    m_SceneFixtures.clear();
    m_FixtureIDs.Empty();
}

krSceneFixture* krScene::FindSceneFixtureByFixtureID(int fixtureID) const
{
    for (const auto& record : m_SceneFixtures)
        if (record->m_FixtureID == fixtureID)
            return record.get();
    return nullptr;
}

void krScene::LoadScenes(wxXmlNode* section)
{
    if (!section || !g_Pool)
        return;
    for (wxXmlNode* element = section->GetChildren(); element; element = element->GetNext())
    {
        if (element->GetType() != wxXML_ELEMENT_NODE || element->GetName() != "Scene")
            continue;
        auto scene = std::make_unique<krScene>();
        // IDs are read as written: a scene that shares its ID with one loaded before keeps it,
        // so that the tools referring to it still reach it. The unique rule holds for edits.
        scene->m_id.SetFlags(gxPROP_COLUMN);
        scene->LoadFromXml(element);
        scene->m_id.SetFlags(kIDFlags);
        // The kind is what every filter of scenes asks for.
        scene->m_description.SetValue("Scene");
        // When the pool refuses the scene, the unique_ptr still owns it and deletes it, and the
        // loop goes on with the next element.
        if (g_Pool->PushBack(scene.get(), false, false))
            scene.release();
    }
}

void krScene::CopyFrom(gxObjectWithProperties* source)
{
    gxObjectWithProperties::CopyFrom(source);
    auto* scene = dynamic_cast<krScene*>(source);
    // Copying a scene onto itself would append to the list being walked, which invalidates the
    // loop, so it stops here.
    if (!scene || scene == this)
        return;
    for (const auto& from : scene->m_SceneFixtures)
    {
        // The new record carries the ID and the values but no fixture pointer, like a record read
        // from a file.
        auto record = std::make_unique<krSceneFixture>(nullptr);
        record->m_FixtureID = from->m_FixtureID;
        record->m_Values = from->m_Values;
        AppendRecord(std::move(record));
    }
}

void krScene::SaveExtraXmlInformation(wxXmlNode* element)
{
    // An empty scene gets no list element, and loading accepts its absence.
    if (m_SceneFixtures.empty())
        return;
    // This constructor attaches the node to its parent, which then owns it; the children below are
    // attached by InsertChild instead.
    auto* list = new wxXmlNode(element, wxXML_ELEMENT_NODE, "SceneFixtures");
    for (const auto& record : m_SceneFixtures)
    {
        auto* child = new wxXmlNode(wxXML_ELEMENT_NODE, "SceneFixture");
        child->AddAttribute("ID", wxString::Format("%d", record->m_FixtureID));
        child->AddAttribute("ParameterCount",
                            wxString::Format("%d", static_cast<int>(record->m_Values.size())));
        for (size_t i = 0; i < record->m_Values.size(); ++i)
            child->AddAttribute(wxString::Format("Val%d", static_cast<int>(i + 1)),
                                wxString::Format("%d", record->m_Values[i]));
        // Each child goes before the current first one, so records A, B, C are written as C, B, A.
        // LoadExtraXmlInformation relies on this order when it reverses the list.
        list->InsertChild(child, list->GetChildren());
    }
}

void krScene::LoadExtraXmlInformation(wxXmlNode* element)
{
    wxXmlNode* list = FindChildElement(element, "SceneFixtures");
    if (!list)
        return;
    // The file lists the records last first: reading them back to front restores the recorded
    // order, so that of two records of one fixture the same one plays after an open, and a
    // save after an open writes the same file.
    std::vector<std::unique_ptr<krSceneFixture>> records;
    for (wxXmlNode* child = list->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == "SceneFixture")
            records.push_back(ReadRecord(child));
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        AppendRecord(std::move(*it));
}

void krScene::AppendContextMenu(wxMenu* menu)
{
    menu->Append(kUpdateScene, _("Update Scene"), _("Update the scene)"));
    menu->Append(kDuplicateScene, _("Duplicate Scene"), _("Duplicate the scene)"));
}

void krScene::OnContextResult(wxCommandEvent& event, wxWindow* parent)
{
    if (event.GetId() == kUpdateScene)
        Update(parent);
    else if (event.GetId() == kDuplicateScene)
        Duplicate();
}

void krScene::Update(wxWindow* parent)
{
    // There are three outcomes: a wizard that is not available is reported to the user, any other
    // answer but kOk ends silently, and kOk passes the scene to the pool.
    const krSceneWizardResult result =
        krGetSceneWizardRunner().Run(parent, this, krSCENE_SCOPE_ORIGINAL);
    if (result.answer == krSceneWizardResult::kNotAvailable)
    {
        if (g_FixtureServices)
            g_FixtureServices->SayNotAvailable(_("Update Scene"));
        return;
    }
    if (result.answer != krSceneWizardResult::kOk || !g_Pool)
        return;
    // A full pool refuses even the scene it holds: the scene stays where it is, and its lists
    // still learn that it changed.
    if (!g_Pool->PushBack(this, true, false) && g_Pool->HasObject(this))
        g_Pool->ObjectChanged(this);
}

void krScene::Duplicate()
{
    if (!g_Pool)
        return;
    const wxString name = m_name.GetValue() + _(" (Copy)");
    auto copy = std::make_unique<krScene>(name);
    copy->CopyFrom(this);
    // The name is set again after CopyFrom, so that the copy ends up with the "(Copy)" name
    // whatever the copying did to it.
    copy->m_name.SetValue(name);
    // As in LoadScenes, ownership passes only on success; a refused copy is deleted when the
    // function returns.
    if (g_Pool->PushBack(copy.get(), true, false))
        copy.release();
}

bool krScene::GetItemAttributeForColumn(int /*column*/, wxDataViewItemAttr& attr)
{
    attr.SetColour(vuRorozer4AriveZavavu::GetForegroundColor());
    // True tells the data view that the attribute was filled in; the column is ignored, so a
    // scene's whole row has one text colour.
    return true;
}
