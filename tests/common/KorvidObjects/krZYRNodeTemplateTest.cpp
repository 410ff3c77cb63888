/*
 * Runs template saving and loading, duplication and replacement on the real node models and checks
 * what is carried over and what stays. AddNode puts a node with a fixed identity, place and port
 * texts into the show's pool; a test then acts on it and compares port texts, identity, universe
 * subscriptions and recorded events. The services double answers file dialogs and the replace
 * wizard and collects messages, so its answer has to be set before the call. A replaced node is
 * deleted later from the event queue, so checks that need it gone must follow PumpEvents.
 */
#include "EventRecorder.h"
#include "NodeServicesDouble.h"
#include "TestSupport.h"
#include "UniverseTestSupport.h"
#include "ZyrNetRecorder.h"

#include "CustomProperties/krBasePortProperty.h"
#include "KorvidObjects/NetworkItems/krNodeModels.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krUniverseHelper.h"
#include "KorvidObjects/krZYRNode.h"
#include "Object/gxEvents.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace
{
using krTest::ReadBytes;
using krTest::TempDir;
using Opened = krTest::NodeServicesDouble::Opened;
using PortTexts = std::vector<std::pair<const char*, const char*>>;
using UniverseSet = std::set<std::pair<int, int>>;

const char* const kNode1 = "ZYR Korvid node1";
const char* const kNode2 = "ZYR Korvid node2";
const char* const kNode4 = "ZYR Korvid node4";
const char* const kNode8 = "ZYR Korvid node8";
const unsigned int kDeviceIp = krNetworkItem::IPStringToUInt32("127.0.0.5");

// The factory returns the base type, so the item is released from its first owner once the cast
// has succeeded. For an item of another class the result is null and the item is destroyed here.
std::unique_ptr<krZYRNode> MakeNode(const wxString& itemType)
{
    std::unique_ptr<krNetworkItem> item = krNetworkItem::GetNewNetworkItemForString(itemType);
    auto* node = dynamic_cast<krZYRNode*>(item.get());
    if (node)
        item.release();
    return std::unique_ptr<krZYRNode>(node);
}

// Property names are the label with "Port" in front, so the label "Input 2" is looked up as
// "PortInput 2". The result is null when the property is not a port; AddNode uses it unchecked, so
// its labels must exist on the model.
krBasePortProperty* Port(gxObjectWithProperties& node, const wxString& label)
{
    return dynamic_cast<krBasePortProperty*>(node.FindPropertyByName("Port" + label));
}

// Searches direct children and returns the first match, or null. The parent must not be null.
const wxXmlNode* Child(const wxXmlNode* parent, const wxString& name)
{
    for (const wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
        if (child->GetName() == name)
            return child;
    return nullptr;
}

// The "Port" element of the template's "NetworkItem".
const wxXmlNode* TemplatePorts(const wxXmlDocument& document)
{
    // Follows the first child of the root and that element's first child, the "NetworkItem",
    // without checks, so the document must be a saved template. The result is null if the item has
    // no "Port" element.
    return Child(document.GetRoot()->GetChildren()->GetChildren(), "Port");
}

// The element as XML text.
wxString ElementText(const wxXmlNode* element)
{
    wxXmlDocument document;
    // The copy takes the element's children and attributes but not its siblings, and the document
    // owns it. The element passed in therefore stays in its own tree.
    document.SetRoot(new wxXmlNode(*element));
    wxStringOutputStream text;
    document.Save(text);
    return text.GetString();
}

int CountChildren(const wxXmlNode* parent, const wxString& name)
{
    int count = 0;
    for (const wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
        count += child->GetName() == name;
    return count;
}

// The ports' configuration texts by label, for the ports of the "Port" category.
std::map<wxString, wxString> PortConfigs(gxObjectWithProperties& node)
{
    std::map<wxString, wxString> configs;
    // Entries of the category that are not ports are skipped. The keys are labels, so two ports
    // with the same label would collapse into one entry.
    for (const wxString& name : node.GetPropertiesForCategory("Port"))
        if (auto* port = dynamic_cast<krBasePortProperty*>(node.FindPropertyByName(name)))
            configs[port->GetLabel()] = port->GetPortConfig();
    return configs;
}

// Node templates, duplication and replacement on the real node models, in a show whose pool
// is g_Pool with its universe and network-item lists; the node services are the double, with
// a recorder as the ZYR-Net sender.
class krZYRNodeTemplateTest : public krTest::TakeOverShow
{
protected:
    void SetUp() override
    {
        krTest::TakeOverShow::SetUp();
        // The models have to be registered before the factory can build a node by its type text;
        // TearDown empties the factory again.
        krRegisterNodeModels();
        services.sender = &recorder;
    }

    void TearDown() override
    {
        // Deletions still waiting in the event queue run here, while the show they refer to
        // exists. Tearing the show down first would leave them to run without it.
        krTest::PumpEvents();
        krTest::TakeOverShow::TearDown();
        krNetworkItemFactory::Clear();
    }

    // A node of the model in the pool, with an identity, a place and ports set from the texts.
    krZYRNode* AddNode(const wxString& itemType, const PortTexts& ports = {})
    {
        // The unique_ptr gives the node up here. Tests get a plain pointer and must not delete it.
        krZYRNode* node = MakeNode(itemType).release();
        node->NameProperty().SetValue("Stage Left");
        node->IDProperty().SetValue(7u);
        node->SetIPAddress(kDeviceIp);
        node->IPAddressProperty().SetValue("127.0.0.5");
        node->NoteProperty().SetValue("Truss 2");
        node->ColorProperty().SetValue(wxColour(10, 20, 30));
        node->SetPosition(200, 150, false);
        for (const auto& [label, text] : ports)
            Port(*node, label)->SetPortFromString(text);
        // The node enters the pool last, when identity and ports are complete. Notices caused by
        // this stay in poolEvents, so tests that count notices pump and clear first.
        pool.PushBack(node, false, false);
        return node;
    }

    // The universes whose subscribers hold the object, as (index, type).
    UniverseSet SubscribedUniverses(gxObjectWithProperties* object)
    {
        UniverseSet subscribed;
        for (gxObjectWithProperties* entry : *universes.GetPool())
        {
            auto* universe = static_cast<krUniverse*>(entry);
            const gxObjectWithPropertiesPool* held = universe->GetSubscribers()->GetPool();
            // The object is compared by address and never dereferenced, so the function can also
            // be asked about a node that has been deleted already.
            if (std::find(held->begin(), held->end(), object) != held->end())
                subscribed.insert({universe->GetIndex(), universe->GetType()});
        }
        return subscribed;
    }

    std::vector<void*> RemovedNotices() const
    {
        std::vector<void*> removed;
        for (const krTest::EventRecorder::Record& record : poolEvents.events)
            if (record.type == gxEVT_POOL_CHANGED && record.value == gxPOOL_OBJECT_REMOVED)
                removed.push_back(record.data);
        return removed;
    }

    // The wizard in replace mode, finishing or cancelled, having built a node of the model.
    void WizardBuilds(const wxString& itemType, int answer = krWIZARD_OK)
    {
        // The lambda runs later, inside ReplaceNode, and keeps its own copies of the type and the
        // answer. Until then built does not point to the new item.
        services.replaceWizard = [itemType, answer, this] {
            krReplaceWizardResult result;
            result.answer = answer;
            result.item = krNetworkItem::GetNewNetworkItemForString(itemType);
            built = result.item.get();
            // The recorder is attached before the result is handed over, so a deletion by
            // ReplaceNode after a cancelled wizard is counted.
            built->AddReference(&builtEvents);
            return result;
        };
    }

    krTest::NodeServicesDouble services;
    krTest::ZyrNetRecorder recorder;
    // Not an owner: after a cancelled wizard the item is deleted while this pointer keeps its
    // address, so it must not be used then.
    krNetworkItem* built = nullptr;
    krTest::EventRecorder builtEvents;
};

TEST_F(krZYRNodeTemplateTest, MenuTemplateIsTheFixtureWithoutIdentity)
{
    krZYRNode* node = AddNode(kNode4, {{"Input 2", "n,s3"}, {"Output 1", "s,s1"}});
    TempDir dir;
    // Both names must lead to the same file: "stage" gets the extension added, "stage.ntx" is left
    // as it is. The second pass overwrites the file of the first.
    for (const char* chosen : {"stage", "stage.ntx"})
    {
        SCOPED_TRACE(chosen);
        services.chosenPath = dir.File(chosen);
        // The cast picks the overload that asks for a file name over the one that fills a
        // wxXmlDocument.
        node->SaveTemplate(static_cast<wxWindow*>(nullptr));

        // A comparison byte for byte with the stored template, so a change in element order,
        // attributes or formatting also fails. Such a change needs a new data file.
        EXPECT_EQ(ReadBytes(dir.File("stage.ntx")),
                  ReadBytes(KORVID_TEST_SOURCE_DIR "/common/KorvidObjects/data/NodeTemplate.ntx"));
        EXPECT_FALSE(wxFileName::FileExists(dir.File("stage.ntx.ntx")));
    }
    ASSERT_EQ(services.fileQuestions.size(), 2u);
    const auto& question = services.fileQuestions[0];
    EXPECT_EQ(question.caption, "Save node template as");
    EXPECT_EQ(question.defaultFile, "template.ntx");
    EXPECT_EQ(question.wildcard, "Node Template(*.ntx)|*.ntx");
    EXPECT_EQ(question.style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_TRUE(services.opened.empty());
}

TEST_F(krZYRNodeTemplateTest, TemplateWithAllHoldsTheIdentity)
{
    krZYRNode* node = AddNode(kNode1);
    wxXmlDocument document;
    node->SaveTemplate(&document, true);

    // The path is root, its first child, then the item. The tests read the tree by position, so
    // "Generic" has to remain the first element of the item.
    const wxXmlNode* item = document.GetRoot()->GetChildren()->GetChildren();
    ASSERT_EQ(item->GetName(), "NetworkItem");
    const wxXmlNode* generic = item->GetChildren();
    ASSERT_EQ(generic->GetName(), "Generic");
    EXPECT_EQ(generic->GetAttribute("Name"), "Stage Left");
    EXPECT_EQ(generic->GetAttribute("Note"), "Truss 2");
    EXPECT_TRUE(generic->GetNext()->GetAttributes());
}

// Before, a save that failed was not reported: the user believed the template written.
TEST_F(krZYRNodeTemplateTest, FailedSaveTellsTheUser)
{
    krZYRNode* node = AddNode(kNode1);
    // The folder does not exist, so writing fails. The message below is expected to name the path
    // with the extension added, which is the file that was tried.
    services.chosenPath = "/nonexistent-folder/stage";
    node->SaveTemplate(static_cast<wxWindow*>(nullptr));

    ASSERT_EQ(services.opened.size(), 1u);
    EXPECT_EQ(services.opened[0].id, krZYR_DIALOG_MESSAGE);
    EXPECT_EQ(services.opened[0].text,
              "The node template could not be saved to /nonexistent-folder/stage.ntx");
}

TEST_F(krZYRNodeTemplateTest, CancelledFileDialogDoesNothing)
{
    krZYRNode* node = AddNode(kNode1, {{"Port 1", "o,s,s1"}});
    // Loading would set the status to krITEM_LOADED, so a node still online at the end shows that
    // loading never began.
    node->SetStatus(krITEM_ONLINE);
    node->SaveTemplate(static_cast<wxWindow*>(nullptr));
    // No path has been chosen in this test, which the double treats as a cancelled dialog for the
    // save above and for this load.
    node->LoadTemplate(static_cast<wxWindow*>(nullptr));

    ASSERT_EQ(services.fileQuestions.size(), 2u);
    EXPECT_EQ(services.fileQuestions[1].caption, "Open node template");
    EXPECT_EQ(services.fileQuestions[1].defaultFile, "");
    EXPECT_EQ(services.fileQuestions[1].style, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    EXPECT_EQ(node->GetStatus(), krITEM_ONLINE);
    EXPECT_TRUE(services.opened.empty());
}

TEST_F(krZYRNodeTemplateTest, LoadedTemplateKeepsIdentityAndNotifiesOnce)
{
    krZYRNode* source = AddNode(kNode4, {{"Input 2", "n,s3"}, {"Output 1", "s,s1"}});
    TempDir dir;
    services.chosenPath = dir.File("stage");
    source->SaveTemplate(static_cast<wxWindow*>(nullptr));

    krZYRNode* target = AddNode(kNode4);
    // Each identity value differs from the one AddNode gave the source, so a value taken from the
    // source would show up below.
    target->NameProperty().SetValue("Stage Right");
    target->IDProperty().SetValue(9u);
    target->IPAddressProperty().SetValue("127.0.0.6");
    target->NoteProperty().SetValue("Floor");
    target->ColorProperty().SetValue(wxColour(1, 2, 3));
    target->SetPosition(40, 60, false);
    target->SetStatus(krITEM_ONLINE);
    krTest::EventRecorder observer;
    target->AddReference(&observer);
    services.chosenPath = dir.File("stage.ntx");
    target->LoadTemplate(static_cast<wxWindow*>(nullptr));
    // The observer is a local variable while the node lives on in the pool until TearDown, so it
    // has to be detached before the test ends.
    target->RemoveReference(&observer);

    EXPECT_EQ(PortConfigs(*target), PortConfigs(*source));
    EXPECT_EQ(target->NameProperty().GetValue(), "Stage Right");
    EXPECT_EQ(target->GetID(), 9u);
    EXPECT_EQ(target->IPAddressProperty().GetValue(), "127.0.0.6");
    EXPECT_EQ(target->NoteProperty().GetValue(), "Floor");
    EXPECT_EQ(target->ColorProperty().GetValue(), wxColour(1, 2, 3));
    EXPECT_EQ(target->GetPosition(), wxRealPoint(40, 60));
    EXPECT_EQ(target->GetStatus(), krITEM_LOADED);
    // A load changes many properties but observers get one change event. The node also counts as
    // unmodified, and nothing is sent to the device.
    EXPECT_EQ(observer.Count(gxEVT_OBJECT_CHANGED), 1u);
    EXPECT_FALSE(target->IsModified());
    EXPECT_TRUE(recorder.Sent().empty());
}

TEST_F(krZYRNodeTemplateTest, OnlyTheVersionAndRootOfTemplatesAreTaken)
{
    krZYRNode* source = AddNode(kNode1, {{"Port 1", "o,s,s1"}});
    // The rows give a newer version, no version and a foreign root name; each has to be turned
    // down.
    const struct
    {
        const char* root;
        const char* version;
    } rows[] = {
        {"Korvid_Node_Template", "1.1"},
        {"Korvid_Node_Template", nullptr},
        {"Korvid_Template", "1.0"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.root);
        wxXmlDocument document;
        source->SaveTemplate(&document, false);
        document.GetRoot()->SetName(row.root);
        // AddAttribute appends and does not replace, so the saved version has to go first. For the
        // row without a version it simply stays away.
        document.GetRoot()->DeleteAttribute("version");
        if (row.version)
            document.GetRoot()->AddAttribute("version", row.version);

        std::unique_ptr<krZYRNode> target = MakeNode(kNode1);
        target->SetStatus(krITEM_ONLINE);
        const std::map<wxString, wxString> before = PortConfigs(*target);
        // The name is asked for as well, so the check below covers a name being copied from a
        // template that was turned down.
        target->LoadTemplate(&document, true);

        // The status becomes krITEM_LOADED even though nothing was taken from the template. A file
        // that does not parse behaves differently and leaves the status alone.
        EXPECT_EQ(target->GetStatus(), krITEM_LOADED);
        EXPECT_EQ(PortConfigs(*target), before);
        EXPECT_NE(target->NameProperty().GetValue(), "Stage Left");
    }
}

TEST_F(krZYRNodeTemplateTest, FileThatDoesNotParseChangesNothing)
{
    TempDir dir;
    // The text stops inside a tag, so the XML parser fails and no document reaches the loading
    // code.
    krTest::WriteBytes(dir.File("broken.ntx"), "<Korvid_Node_Template version=\"1.0\"><Network");
    krZYRNode* node = AddNode(kNode1, {{"Port 1", "o,s,s1"}});
    node->SetStatus(krITEM_ONLINE);
    const std::map<wxString, wxString> before = PortConfigs(*node);
    services.chosenPath = dir.File("broken.ntx");
    node->LoadTemplate(static_cast<wxWindow*>(nullptr));

    EXPECT_EQ(node->GetStatus(), krITEM_ONLINE);
    EXPECT_EQ(PortConfigs(*node), before);
}

TEST_F(krZYRNodeTemplateTest, MissingPortAttributeReadsEmptyText)
{
    krZYRNode* source = AddNode(kNode2, {{"Port 1", "o,s,s1"}, {"Port 2", "o,s,s2"}});
    wxXmlDocument document;
    source->SaveTemplate(&document, false);
    auto* ports = const_cast<wxXmlNode*>(TemplatePorts(document));
    wxXmlNode* port2 = const_cast<wxXmlNode*>(Child(ports, "Port_2"));
    ASSERT_NE(port2, nullptr);
    // RemoveChild only detaches the element, which then belongs to the caller and has to be
    // deleted here.
    ports->RemoveChild(port2);
    delete port2;

    std::unique_ptr<krZYRNode> target = MakeNode(kNode2);
    // Both nodes start port 2 from the same text, which is not the factory state. One then loads
    // the template without the element, the other is given an empty text directly, and the two
    // must end up equal.
    Port(*target, "Port 2")->SetPortFromString("i,n,s4");
    std::unique_ptr<krZYRNode> emptyText = MakeNode(kNode2);
    Port(*emptyText, "Port 2")->SetPortFromString("i,n,s4");
    Port(*emptyText, "Port 2")->SetValueFromVariant(wxVariant(wxString()), 0);
    target->LoadTemplate(&document, false);

    EXPECT_EQ(Port(*target, "Port 1")->GetPortConfig(), Port(*source, "Port 1")->GetPortConfig());
    EXPECT_EQ(Port(*target, "Port 2")->GetPortConfig(),
              Port(*emptyText, "Port 2")->GetPortConfig());
}

TEST_F(krZYRNodeTemplateTest, CopyNameTakesTheNameOfTheGenericElement)
{
    krZYRNode* source = AddNode(kNode1);
    // The name changes when copyName is set, whatever the template holds: the last row replaces
    // "Spare" with an empty name.
    const struct
    {
        bool all;
        bool copyName;
        const char* name;
    } rows[] = {
        {true, true, "Stage Left"},
        {true, false, "Spare"},
        // The menu's template has an empty "Generic" element: no name attribute.
        {false, true, ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        wxXmlDocument document;
        source->SaveTemplate(&document, row.all);
        std::unique_ptr<krZYRNode> target = MakeNode(kNode1);
        target->NameProperty().SetValue("Spare");
        target->LoadTemplate(&document, row.copyName);

        EXPECT_EQ(target->NameProperty().GetValue(), row.name);
        // The source has ID 7, yet the target keeps 0 in each row, also when the template was
        // saved with the identity.
        EXPECT_EQ(target->GetID(), 0u);
    }
}

// The copy's name adds " (Copy)", 7 characters. "Stage L" gives 7 + 7 = 14 and fits into 16, while
// the "Stage Left" of AddNode would give 10 + 7 = 17.
TEST_F(krZYRNodeTemplateTest, DuplicateAddsACopyOnce)
{
    krZYRNode* node = AddNode(kNode4, {{"Input 2", "n,s3"}, {"Output 1", "s,s1"}});
    // Node names hold 16 characters.
    node->NameProperty().SetValue("Stage L");
    node->SetStatus(krITEM_ONLINE);
    // Delivers and drops the notices from AddNode, so that the one counted below belongs to the
    // copy.
    krTest::PumpEvents();
    poolEvents.events.clear();
    node->Duplicate();
    krTest::PumpEvents();

    ASSERT_EQ(AddedNotices().size(), 1u);
    auto* copy = static_cast<krZYRNode*>(AddedNotices()[0]);
    ASSERT_NE(copy, node);
    EXPECT_EQ(pool.GetPool()->back(), copy);
    EXPECT_EQ(copy->ItemTypeProperty().GetValue(), kNode4);
    EXPECT_EQ(copy->NameProperty().GetValue(), "Stage L (Copy)");
    EXPECT_EQ(PortConfigs(*copy), PortConfigs(*node));
    wxXmlDocument original;
    wxXmlDocument copied;
    node->SaveTemplate(&original, false);
    copy->SaveTemplate(&copied, false);
    ASSERT_TRUE(TemplatePorts(original) && TemplatePorts(copied));
    // Compares the saved XML besides the port texts, which also covers settings the short text
    // does not show. The count after it catches a port element written twice.
    EXPECT_EQ(ElementText(TemplatePorts(copied)), ElementText(TemplatePorts(original)));
    EXPECT_EQ(CountChildren(TemplatePorts(copied), "Input_2"), 1);

    // A new node supplies the expected ID, address and position, so the test does not repeat the
    // defaults. It shows that the copy takes none of the original's identity apart from its name.
    std::unique_ptr<krZYRNode> factory = MakeNode(kNode4);
    EXPECT_EQ(copy->GetID(), factory->GetID());
    EXPECT_EQ(copy->IPAddressProperty().GetValue(), factory->IPAddressProperty().GetValue());
    EXPECT_EQ(copy->GetPosition(), factory->GetPosition());
    EXPECT_EQ(copy->GetStatus(), krITEM_LOADED);
    EXPECT_EQ(copy->IPAddressProperty().GetFlags(), gxPROP_COLUMN | gxPROP_TELL_OWNER);
    // The copy must be in the network-item list exactly once; being entered both by Duplicate and
    // by the pool would give 2.
    EXPECT_EQ(std::count(networkItems.GetPool()->begin(), networkItems.GetPool()->end(), copy), 1);
}

// One replacement: the old node's model and port texts, the new model, and the new node's
// port texts and subscriptions that result.
struct ReplaceRow
{
    const char* name;
    const char* oldType;
    PortTexts oldPorts;
    const char* newType;
    // Holds just the ports that differ from a new node of the new model; the test expects the
    // others in their initial state.
    std::map<wxString, wxString> changedPorts;
    // As (index, type), across all ports of the new node. A port text can name two universes, so
    // this set can be larger than changedPorts.
    UniverseSet universes;
};

constexpr int kSacn = krUNIVERSE_SACN;

TEST_F(krZYRNodeTemplateTest, ReplacementCarriesWhatTheNewPortsTake)
{
    // Ports fill the new node from its first suitable port, not by number: "Input 2" lands on
    // "Input 1". A bidirectional text starts with the direction, which is dropped or added as
    // needed: "o,s,s1" becomes "s,1 sACN" on an output. With two outputs and one port, the first
    // is kept and universe 2 is lost. The short form "s1" reads back as "1 sACN".
    const ReplaceRow rows[] = {
        {"bidirectional output to output-only",
         kNode1,
         {{"Port 1", "o,s,s1"}},
         kNode4,
         {{"Output 1", "s,1 sACN"}},
         {{1, kSacn}}},
        {"two outputs to one bidirectional",
         kNode4,
         {{"Output 1", "s,s1"}, {"Output 2", "s,s2"}},
         kNode1,
         {{"Port 1", "o,s,1 sACN"}},
         {{1, kSacn}}},
        {"input-only to bidirectional",
         kNode4,
         {{"Input 2", "n,s3"}},
         kNode2,
         {{"Port 1", "i,n,3 sACN"}},
         {{3, kSacn}}},
        {"bidirectional input to input-only",
         kNode8,
         {{"Port 2", "i,b,s5"}},
         kNode4,
         {{"Input 1", "b,5 sACN"}},
         {{5, kSacn}}},
        {"same kinds",
         kNode4,
         {{"Input 2", "n,s3"}, {"Output 3", "h,s1,s2"}},
         kNode4,
         {{"Input 1", "n,3 sACN"}, {"Output 1", "h,1 sACN,2 sACN"}},
         {{1, kSacn}, {2, kSacn}, {3, kSacn}}},
        {"bidirectional of other types stay",
         kNode2,
         {{"Port 1", "v, 12"}, {"Port 2", "-"}},
         kNode4,
         {},
         {}},
    };
    for (const ReplaceRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        krZYRNode* old = AddNode(row.oldType, row.oldPorts);
        WizardBuilds(row.newType);
        // Taken from a separate new node, because the wizard's node exists only once ReplaceNode
        // runs.
        const std::map<wxString, wxString> unchanged = PortConfigs(*MakeNode(row.newType));
        old->ReplaceNode(nullptr);
        // Lets the deferred deletion of the old node finish before the next row adds another.
        krTest::PumpEvents();

        ASSERT_NE(built, nullptr);
        std::map<wxString, wxString> expected = unchanged;
        for (const auto& [label, text] : row.changedPorts)
            expected[label] = text;
        EXPECT_EQ(PortConfigs(*built), expected);
        EXPECT_EQ(SubscribedUniverses(built), row.universes);
        // Removes the new node so that rows do not pile up, and clears the pointer so that the
        // check for null is about the wizard of the current row.
        pool.Remove(built, true, false, true);
        built = nullptr;
    }
}

TEST_F(krZYRNodeTemplateTest, ReplacementMovesIdentityAndCollectsTheOldNode)
{
    krZYRNode* old = AddNode(kNode4, {{"Input 2", "n,s3"}, {"Output 1", "s,s1"}});
    // Selected on purpose: replacing has to clear the selection, but without a deselect event, as
    // checked further down.
    old->Select(true, false, 0);
    krTest::EventRecorder oldEvents;
    old->AddReference(&oldEvents);
    // Confirms the starting point. Without it, a setup that never subscribed could hide a mistake
    // in how subscriptions are moved.
    ASSERT_EQ(SubscribedUniverses(old), (UniverseSet{{1, kSacn}, {3, kSacn}}));
    krTest::PumpEvents();
    poolEvents.events.clear();
    WizardBuilds(kNode8);
    old->ReplaceNode(nullptr);

    ASSERT_EQ(services.wizardTitles.size(), 1u);
    EXPECT_EQ(services.wizardTitles[0], "Replace ZYR Korvid node4 \"Stage Left\"");
    ASSERT_NE(built, nullptr);
    // No PumpEvents has run since the replacement, so the add and remove notices must have been
    // delivered within ReplaceNode itself.
    EXPECT_EQ(AddedNotices(), std::vector<void*>{built});
    EXPECT_EQ(RemovedNotices(), std::vector<void*>{old});
    EXPECT_EQ(std::count(pool.GetPool()->begin(), pool.GetPool()->end(), old), 0);
    EXPECT_EQ(std::count(networkItems.GetPool()->begin(), networkItems.GetPool()->end(), old), 0);
    EXPECT_EQ(std::count(networkItems.GetPool()->begin(), networkItems.GetPool()->end(), built), 1);
    EXPECT_EQ(built->NameProperty().GetValue(), "Stage Left");
    EXPECT_EQ(built->GetID(), 7u);
    EXPECT_EQ(built->GetPosition(), wxRealPoint(200, 150));
    EXPECT_EQ(built->ColorProperty().GetValue(), wxColour(10, 20, 30));
    EXPECT_EQ(built->NoteProperty().GetValue(), "Truss 2");
    EXPECT_EQ(built->GetStatus(), krITEM_LOADED);
    // The new node holds the same universes as the old one although the ports have a different
    // layout, since the subscriptions follow from the port settings carried over.
    EXPECT_EQ(SubscribedUniverses(built), (UniverseSet{{1, kSacn}, {3, kSacn}}));
    // Before, the warning went to the old node's own dialog handler, which no timer polled
    // once the node had left the pool: it was never collected.
    EXPECT_EQ(services.notices,
              (std::vector<Opened>{{-1, "Warning", "Please check the port configuration"}}));
    EXPECT_FALSE(old->GetDialogHandler().HasDialogsOpen());
    // The old node is still there while its own menu handler runs...
    EXPECT_EQ(oldEvents.Count(gxEVT_OBJECT_DELETED), 0u);
    EXPECT_EQ(oldEvents.Count(gxEVT_OBJECT_DESELECTED), 0u);
    EXPECT_FALSE(old->IsSelected());

    // ...and deleted afterwards (before, it was left alive and subscribed to its universes).
    krTest::PumpEvents();
    EXPECT_EQ(oldEvents.Count(gxEVT_OBJECT_DELETED), 1u);
    // The node no longer exists here. The call uses its address as a search key and does not touch
    // the object.
    EXPECT_EQ(SubscribedUniverses(old), UniverseSet{});
}

// Before, a same-kind port took the old port's undo snapshot with its name and generation: a
// new "Port 1" became a second "Port 2", and a generation-2 port took generation 1.
TEST_F(krZYRNodeTemplateTest, SameKindPortsKeepTheirNameAndGeneration)
{
    krZYRNode* old = AddNode(kNode2, {{"Port 2", "o,s,s4"}});
    // The two models differ in generation, 1 here and 2 for the replacement. The test depends on
    // this difference to notice a generation copied along with the settings.
    ASSERT_EQ(Port(*old, "Port 2")->GetGeneration(), 1);
    WizardBuilds(kNode8);
    old->ReplaceNode(nullptr);

    ASSERT_NE(built, nullptr);
    // The text from "Port 2" arrives on the first port. The setting moves, while name and
    // generation stay those of the port that receives it.
    krBasePortProperty* filled = Port(*built, "Port 1");
    EXPECT_EQ(filled->GetPortConfig(), "o,s,4 sACN");
    EXPECT_EQ(filled->GetPortName(), "Port 1");
    EXPECT_EQ(filled->GetGeneration(), 2);
    wxXmlDocument document;
    static_cast<krZYRNode*>(built)->SaveTemplate(&document, false);
    ASSERT_NE(TemplatePorts(document), nullptr);
    // Ports are saved under their names, so a copied name would show as two "Port_2" elements and
    // no "Port_1".
    EXPECT_EQ(CountChildren(TemplatePorts(document), "Port_1"), 1);
    EXPECT_EQ(CountChildren(TemplatePorts(document), "Port_2"), 1);
}

TEST_F(krZYRNodeTemplateTest, CancelledWizardDeletesItsItemAndLeavesTheNode)
{
    // Both answers other than krWIZARD_OK must have the same effect, even though the wizard has
    // already built an item.
    const int answers[] = {krWIZARD_CANCELLED, krWIZARD_NOT_AVAILABLE};
    for (const int answer : answers)
    {
        SCOPED_TRACE(answer);
        krZYRNode* old = AddNode(kNode4, {{"Output 1", "s,s1"}});
        krTest::PumpEvents();
        poolEvents.events.clear();
        // The recorder belongs to the fixture and would otherwise still hold the deletion counted
        // in the first row.
        builtEvents.events.clear();
        WizardBuilds(kNode8, answer);
        old->ReplaceNode(nullptr);
        krTest::PumpEvents();

        // ReplaceNode is responsible for the unused item and must delete it exactly once. The
        // empty pool events after this show that it was never added to the pool.
        EXPECT_EQ(builtEvents.Count(gxEVT_OBJECT_DELETED), 1u);
        EXPECT_TRUE(poolEvents.events.empty());
        EXPECT_EQ(std::count(pool.GetPool()->begin(), pool.GetPool()->end(), old), 1);
        EXPECT_EQ(old->NameProperty().GetValue(), "Stage Left");
        // Settings and subscriptions of the old node are checked besides its presence, so that a
        // replacement begun before the answer was looked at would be noticed.
        EXPECT_EQ(Port(*old, "Output 1")->GetPortConfig(), "s,1 sACN");
        EXPECT_EQ(SubscribedUniverses(old), (UniverseSet{{1, kSacn}}));
        EXPECT_TRUE(services.notices.empty());
    }
}
} // namespace
