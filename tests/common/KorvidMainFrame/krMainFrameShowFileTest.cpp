// Saving a show and opening it again through the main window with real files: the round trip,
// the files that are refused, what an open does to the running program, and emptying a show
// whose objects still hold on to each other.
#include "ListTestSupport.h"
#include "ShowFileFrameTestSupport.h"

#include "Canvas/Canvas.h"
#include "Canvas/FilterCanvas.h"
#include "Canvas/DrawObjectConnection.h"
#include "Canvas/DrawObjects/DrawObjectCircel.h"
#include "Canvas/DrawObjects/DrawObjectLine.h"
#include "Canvas/DrawObjects/DrawObjectRectangle.h"
#include "Canvas/DrawObjects/DrawObjectText.h"
#include "Dialogs/krLoadingShowDialog.h"
#include "Dialogs/krSettingsStore.h"
#include "EventRecorder.h"
#include "KorvidMainFrame/krShowFile.h"
#include "CustomProperties/krSwitchTGPortProperty.h"
#include "KorvidObjects/NetworkItems/krZYRSwitch8PR.h"
#include "KorvidObjects/krNetworkItemFactory.h"
#include "KorvidObjects/krUpdatePropList.h"
#include "Log/krLog.h"
#include "Object/gxEvents.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "Object/gxUndoController.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "Socket/krZyrnetSocket.h"
#include "TabPanel/krLayout.h"
#include "TabPanel/krTabPanel.h"
#include "Tree/FilterTree.h"
#include "Tree/ResourceTree.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "RealFixtures.h"

#include <gtest/gtest.h>

#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/panel.h>

#include <sys/stat.h>

namespace
{
using namespace mainFrameTest;

// What the shown window holds of the show: the rows of its Universes and Network Items lists,
// every entry of its resource tree under its parents' texts, and the objects on its plan; each
// object by what it is, so that the same show opened again compares equal.
struct ShownShow
{
    std::vector<wxString> universeRows;
    std::vector<wxString> itemRows;
    std::vector<wxString> tree;
    std::vector<wxString> plan;
};

std::vector<wxString> DescribeAll(const gxObjectWithPropertiesPool& objects)
{
    std::vector<wxString> described;
    for (gxObjectWithProperties* object : objects)
        described.push_back(Describe(object));
    return described;
}

void DescribeTree(const krResourceTree& tree, const wxTreeItemId& parent, const wxString& path,
                  std::vector<wxString>& entries)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree.GetFirstChild(parent, cookie); item.IsOk();
         item = tree.GetNextChild(parent, cookie))
    {
        const wxString at = path + "/" + tree.GetItemText(item);
        gxObjectWithProperties* object = tree.GetItemObject(item);
        entries.push_back(object ? at + "\n" + Describe(object) : at);
        DescribeTree(tree, item, at, entries);
    }
}

class MainFrameShowFileTest : public ShowFileFrameTest
{
protected:
    // The section's loader runs the hook first.
    void HookSection(const wxString& name, std::function<void()> hook)
    {
        krShowSection* section = frame->GetShowSections().Find(name);
        ASSERT_NE(section, nullptr);
        section->loader = [hook, loader = section->loader](wxXmlNode* element) {
            hook();
            if (loader)
                loader(element);
        };
    }

    // Every port of the node that carries no DMX (the Ethernet ports of switches) set from the
    // shortcut texts in turn.
    static void SetEthernetPorts(krZYRNode& node, const std::vector<wxString>& shortcuts)
    {
        const krBasePortPropertyList& dmx = *node.GetDMXPortList();
        gxPropertyList properties;
        node.GetPropertyList(&properties);
        size_t next = 0;
        for (gxProperty* property : properties)
        {
            auto* port = dynamic_cast<krBasePortProperty*>(property);
            if (port && std::find(dmx.begin(), dmx.end(), port) == dmx.end())
                port->SetPortFromString(shortcuts[next++ % shortcuts.size()]);
        }
    }

    // The window's lists, tree and plan once every notice has been handled; the plan is left
    // in front.
    ShownShow Shown()
    {
        krTest::PumpEvents();
        ShownShow shown;
        for (auto [name, rows] : {std::pair{"Universes", &shown.universeRows},
                                  std::pair{"Network Items", &shown.itemRows}})
        {
            krFilterList* list = ShowList(*frame, name);
            EXPECT_NE(list, nullptr) << name;
            if (list)
                *rows = DescribeAll(list->GetRowObjects());
        }
        auto* pane =
            dynamic_cast<krFilterTree*>(frame->GetPaneManager().GetPane("Resource Tree").window);
        EXPECT_NE(pane, nullptr);
        if (pane)
            DescribeTree(*pane->GetTree(), pane->GetTree()->GetRootItem(), wxString(), shown.tree);
        krTabPanel* panel = frame->GetMainTabPanel();
        EXPECT_EQ(panel->GetPageText(0), "Plan View");
        panel->SetSelection(0);
        krTest::PumpEvents();
        if (auto* plan = dynamic_cast<krFilterCanvas*>(panel->GetPage(0)))
            shown.plan = DescribeAll(plan->GetCanvas()->GetObjects());
        std::sort(shown.plan.begin(), shown.plan.end());
        return shown;
    }

    // The show is as it was saved: Open asks no "Save Changes?" before its file dialog, which
    // is cancelled.
    void ExpectNoQuestionToSave()
    {
        krTest::ModalAnswers::Clear();
        chooser.answers.clear();
        wxCommandEvent command;
        frame->OnFileOpen(command);
        EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
    }

    // A file of the show in the pool; the path of the saved file.
    wxString SaveShow(const wxString& name)
    {
        const wxString path = files.File(name);
        EXPECT_TRUE(frame->SaveFile(path, false));
        return path;
    }
};

TEST_F(MainFrameShowFileTest, ASavedShowOpensAsItWasAndSavesToTheSameBytes)
{
    StartQuiet();
    BuildShow();
    const wxString first = SaveShow("Tour.krl");
    const std::vector<wxString> saved = DescribePoolSorted();

    ASSERT_TRUE(frame->OpenFile(first));
    ExpectSameObjects(DescribePoolSorted(), saved);
    const wxString second = SaveShow("Tour again.krl");
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));
    EXPECT_EQ(frame->GetCurrentShowPath(), second);
}

// Opening builds the lists' rows, the tree's entries and the plan's objects once, after every
// section is read: they end as they were for the show that was saved.
TEST_F(MainFrameShowFileTest, AShowOpenedInTheShownWindowListsTreesAndPlansEveryObjectAsBefore)
{
    StartSettled();
    frame->GetMainTimer().Stop();
    frame->SetShowFileChooser(std::make_unique<ScriptedShowFileChooser>(chooser));
    BuildShow();
    const ShownShow before = Shown();
    ASSERT_FALSE(before.universeRows.empty());
    ASSERT_FALSE(before.itemRows.empty());
    ASSERT_FALSE(before.tree.empty());
    ASSERT_FALSE(before.plan.empty());
    const wxString path = SaveShow("Tour.krl");

    ASSERT_TRUE(frame->OpenFile(path));
    frame->GetMainTimer().Stop();
    const ShownShow after = Shown();
    ExpectSameObjects(after.universeRows, before.universeRows);
    ExpectSameObjects(after.itemRows, before.itemRows);
    ExpectSameObjects(after.tree, before.tree);
    ExpectSameObjects(after.plan, before.plan);
}

// A file broken in the middle of a section is refused before anything of the open show is
// touched, and the show it was saved from still opens whole.
TEST_F(MainFrameShowFileTest, AFileBrokenInTheMiddleOfASectionLeavesTheOpenShowAsItWas)
{
    StartQuiet();
    BuildShow();
    const wxString path = SaveShow("Tour.krl");
    const std::vector<wxString> saved = DescribePool();
    const std::vector<wxString> savedSorted = DescribePoolSorted();
    const std::string bytes = ReadBytes(path);
    const size_t items = bytes.find("<NetworkItems>");
    const size_t middle = bytes.find("</NetworkItem>", items);
    ASSERT_NE(middle, std::string::npos);
    const wxString broken = files.File("Broken.krl");
    WriteBytes(broken, bytes.substr(0, middle) + "</Korvid>\n");

    krTest::ModalAnswers::Push(wxID_OK);
    EXPECT_FALSE(frame->OpenFile(broken));
    ExpectSameObjects(DescribePool(), saved);
    EXPECT_EQ(frame->GetCurrentShowPath(), path);
    ExpectNoQuestionToSave();
    EXPECT_EQ(ReadBytes(path), bytes);

    ASSERT_TRUE(frame->OpenFile(path));
    ExpectSameObjects(DescribePoolSorted(), savedSorted);
    ExpectNoQuestionToSave();
}

// Drawings of every kind, among them a connection one of whose objects is missing: a save, an
// open and the next save give the same bytes, and the missing object's code is kept.
TEST_F(MainFrameShowFileTest, DrawingsOfEveryKindSaveOpenAndSaveToTheSameBytes)
{
    StartQuiet();
    BuildShow();
    auto* line = new gxDrawObjectLine;
    line->SetPosition(-120.25f, 40, false);
    line->RotationProperty().SetValue(-21.8f);
    line->LengthProperty().SetValue(107.7f);
    auto* rectangle = new gxDrawObjectRectangle;
    rectangle->WidthProperty().SetValue(80);
    rectangle->RoundingRadiusProperty().SetValue(6);
    rectangle->DrawOnTopProperty().SetValue(true);
    auto* text = new gxDrawObjectText;
    text->NameProperty().SetValue("Downstage");
    text->FontSizeProperty().SetValue(31);
    auto* circle = new gxDrawObjectCircel;
    circle->RadiusProperty().SetValue(35);
    auto* connection = new gxDrawObjectConnection;
    wxArrayString codes;
    for (const char* code : {"N10.0.0.5", "UA12", "F99"})
        codes.Add(code);
    connection->CreateConnection(codes);
    connection->StartConnectionProperty().SetValue(true);
    for (gxDrawObject* drawing :
         std::initializer_list<gxDrawObject*>{line, rectangle, text, circle, connection})
        ASSERT_TRUE(g_Pool->PushBack(drawing, true, false));
    const wxString first = SaveShow("Drawings.krl");
    const std::vector<wxString> saved = DescribePoolSorted();

    ASSERT_TRUE(frame->OpenFile(first));
    ExpectSameObjects(DescribePoolSorted(), saved);
    const auto opened = std::find_if(g_Pool->GetPool()->begin(), g_Pool->GetPool()->end(),
                                     [](gxObjectWithProperties* object) {
                                         return dynamic_cast<gxDrawObjectConnection*>(object);
                                     });
    ASSERT_NE(opened, g_Pool->GetPool()->end());
    EXPECT_EQ(static_cast<gxDrawObjectConnection*>(*opened)->GetItemCodes(), codes);
    EXPECT_EQ(ReadBytes(SaveShow("Drawings again.krl")), ReadBytes(first));
}

// Every node and switch model the program makes, its DMX and Ethernet ports set from shortcut
// texts: a save, an open and the next save give the same bytes. A switch8 PR's Art-Net filter list
// used to turn round at every open, and its merge outputs, which have no RDM, came back with
// RDM="0".
TEST_F(MainFrameShowFileTest, EveryModelSavesOpensAndSavesToTheSameBytes)
{
    StartQuiet();
    // A loop partner's change is taken without the question.
    krSwitchTGPortProperty::SetWarningAsker([](wxWindow*, const wxString&) { return true; });
    struct AskerReset
    {
        ~AskerReset() { krSwitchTGPortProperty::SetWarningAsker(nullptr); }
    } askerReset;
    int row = 0;
    for (const char* model : kNodeAndSwitchModels)
    {
        SCOPED_TRACE(model);
        ++row;
        frame->PauseApplication(true);
        frame->ClearShow();
        frame->PauseApplication(false);
        ASSERT_TRUE(krNetworkItemFactory::IsAvailable(model));
        AddUniverse(12, krUNIVERSE_ARTNET, "Stage");
        AddUniverse(3, krUNIVERSE_SACN, "FOH");
        krNetworkItem* item =
            AddItem(krNetworkItemFactory::GetItemTypeOfClass(model), 5, "10.0.0.5");
        auto* node = dynamic_cast<krZYRNode*>(item);
        ASSERT_NE(node, nullptr);
        if (!node->GetDMXPortList()->empty())
            SetPorts(item, {"o,s1", "i,s2", "o,h,a3,a4", "-"});
        SetEthernetPorts(*node, {"l", "t", "i", "n", "m", "-"});
        if (auto* pr = dynamic_cast<krZYRSwitch8PR*>(item))
        {
            krSwitchPortSettings& filter = pr->GetEthernetPort(0).GetSettings();
            filter.mode = krSwitchPortProperty::kModeFilter;
            filter.artNetFilter = 1;
            filter.filterUniverses = {krUniverse::GetUniverse(3, krUNIVERSE_ARTNET),
                                      krUniverse::GetUniverse(1, krUNIVERSE_ARTNET),
                                      krUniverse::GetUniverse(2, krUNIVERSE_ARTNET)};
        }
        const wxString first = SaveShow(wxString::Format("Model %d.krl", row));
        ASSERT_TRUE(frame->OpenFile(first));
        const wxString second = SaveShow(wxString::Format("Model %d again.krl", row));
        EXPECT_EQ(ReadBytes(second), ReadBytes(first));
    }
}

// Fixtures of two types, the spot in two parts, saved; the library then loses both types.
// The show carries their definitions, and the fixtures come back from them. Every save
// used to turn the order of those definitions round, so no show saved to the same bytes twice,
// and the wizard's look-up without a type ("Generic" of type "") was saved with the show.
TEST_F(MainFrameShowFileTest, FixturesOpenFromTheShowsDefinitionsWhereTheLibraryLacksThem)
{
    StartQuiet();
    wxFileName::Mkdir(wxFileName(g_LibraryLocation).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // Every object, and every fixture's parameters: name, channel, universe, default,
    // highlight and ranges.
    const auto describe = [] {
        std::vector<wxString> lines = DescribePoolSorted();
        for (krFixture* fixture : krFixture::PooledFixtures())
            for (const auto& parameter : fixture->GetParameters())
            {
                const gxLibParameter& library = *parameter->GetLibParameter();
                krUniverse* universe = parameter->GetUniverse();
                lines.push_back(
                    wxString::Format("%d %s %d %s %d %d %s", fixture->GetFixtureID(), library.name,
                                     parameter->GetChannelIndex(),
                                     universe ? universe->NameProperty().GetValue() : wxString("-"),
                                     library.defaultValue, library.highlight,
                                     wxJoin(library.GetRangeArrayString(), '|')));
            }
        return lines;
    };
    WriteBytes(g_LibraryLocation, "manufacturer = \"Test\"\n"
                                  "fixture = \"Spot\", \"Split\"\n"
                                  "parameter = \"Dimmer\"\n"
                                  "default = 40\n"
                                  "parameter = \"Pan\"\n"
                                  "parameter = \"Colour\", break\n"
                                  "range = 0, 9, \"Open\"\n"
                                  "fixture = \"Wash\", \"Basic\"\n"
                                  "parameter = \"Intensity\"\n"
                                  "highlight = 255\n"
                                  "parameter = \"Red\"\n");
    AddUniverse(1, krUNIVERSE_SACN, "Front");
    AddUniverse(2, krUNIVERSE_SACN, "Back");
    gxLibFixture* spot = g_FixtureLibrary->GetLibFixture("Test", "Spot", "Split");
    gxLibFixture* wash = g_FixtureLibrary->GetLibFixture("Test", "Wash", "Basic");
    ASSERT_TRUE(spot && wash);
    ASSERT_NE(g_FixtureLibrary->GetLibFixture("Generic", "", ""), nullptr);
    const krTest::RealFixtures make;
    make.Add(*g_Pool, *wash, 1, "s1.1");
    make.Add(*g_Pool, *spot, 2, "s1.10,s2.1");
    make.Add(*g_Pool, *wash, 3, "s1.3");
    const std::vector<wxString> saved = describe();
    ASSERT_EQ(krFixture::PooledFixtures().size(), 3u);
    const wxString first = SaveShow("Types.krl");
    EXPECT_EQ(ReadBytes(first).find("type=\"\""), std::string::npos);

    WriteBytes(g_LibraryLocation, "manufacturer = \"Test\"\n");
    ASSERT_TRUE(frame->OpenFile(first));
    ExpectSameObjects(describe(), saved);
    EXPECT_EQ(g_Log->GetRows().GetCount(), 0u) << "the open logged a line";
    EXPECT_EQ(ReadBytes(SaveShow("Types again.krl")), ReadBytes(first));
}

// The sections the program does not load yet (tools, ...) used to be written empty, so
// a show made by a fuller program lost them at the next save. They are written back as they were
// read, beside the fixtures of types the library lacks, the draw objects of kinds this version
// lacks (a picture, a polygon) and the groups and scenes the program reads and writes itself; a
// new show has none of them.
TEST_F(MainFrameShowFileTest, AShowOfAFullerProgramKeepsItsOtherSectionsAtTheNextSave)
{
    StartQuiet();
    BuildShow();
    wxXmlDocument show;
    ASSERT_TRUE(show.Load(SaveShow("Tour.krl")));
    wxXmlDocument fuller;
    ASSERT_TRUE(
        fuller.Load(KORVID_TEST_SOURCE_DIR "/common/KorvidMainFrame/ShowFile/data/FullerShow.krl"));
    for (wxXmlNode* section = show.GetRoot()->GetChildren(); section; section = section->GetNext())
        for (wxXmlNode* filled = fuller.GetRoot()->GetChildren(); filled;
             filled = filled->GetNext())
            if (filled->GetName() == section->GetName() && filled->GetChildren())
            {
                section->SetChildren(filled->GetChildren());
                filled->SetChildren(nullptr);
                for (wxXmlNode* child = section->GetChildren(); child; child = child->GetNext())
                    child->SetParent(section);
            }
    const wxString made = files.File("Fuller.krl");
    wxString error;
    ASSERT_TRUE(krShowFile::Write(show, made, &error)) << error;

    ASSERT_TRUE(frame->OpenFile(made));
    EXPECT_EQ(ReadBytes(SaveShow("Fuller again.krl")), ReadBytes(made));

    ASSERT_TRUE(frame->OpenFile(wxString()));
    wxXmlDocument empty;
    ASSERT_TRUE(empty.Load(SaveShow("New.krl")));
    for (const wxXmlNode* section = empty.GetRoot()->GetChildren(); section;
         section = section->GetNext())
        if (section->GetName() != "CurrentLayout") // the window's arrangement
            EXPECT_EQ(section->GetChildren(), nullptr) << section->GetName();
}

// The sections are read in the order they stand; an element the program does not know is
// passed over.
TEST_F(MainFrameShowFileTest, AShowWithItsSectionsInAnotherOrderLoadsTheSame)
{
    StartQuiet();
    BuildShow();
    const wxString path = SaveShow("Tour.krl");
    const std::vector<wxString> saved = DescribePoolSorted();

    wxXmlDocument document;
    ASSERT_TRUE(document.Load(path));
    wxXmlNode* root = document.GetRoot();
    std::vector<wxXmlNode*> sections;
    for (wxXmlNode* child = root->GetChildren(); child; child = child->GetNext())
        sections.push_back(child);
    root->SetChildren(nullptr);
    root->AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "Mystery"));
    for (auto section = sections.rbegin(); section != sections.rend(); ++section)
    {
        (*section)->SetNext(nullptr);
        root->AddChild(*section);
    }
    const wxString reordered = files.File("Reordered.krl");
    ASSERT_TRUE(document.Save(reordered));

    ASSERT_TRUE(frame->OpenFile(reordered));
    ExpectSameObjects(DescribePoolSorted(), saved);
}

// Nothing of the open show may change when a file is refused: not the objects, the undo steps,
// the log, the reference path, the show's path, the read-only state or the history.
TEST_F(MainFrameShowFileTest, ARefusedFileLeavesTheOpenShowAsItWas)
{
    struct Case
    {
        const char* name;
        const char* content; // null: no file
        const char* message;
    };
    const Case cases[] = {
        {"Version 4.1.krl", "<Korvid version=\"4.1\"/>",
         "Error: Wrong file version. Only Korvid Version 4 files can be opened"},
        {"Version 4.00.krl", "<Korvid version=\"4.00\"/>",
         "Error: Wrong file version. Only Korvid Version 4 files can be opened"},
        {"No version.krl", "<Korvid><Universes/></Korvid>",
         "Error: Wrong file version. Only Korvid Version 4 files can be opened"},
        {"Other.krl", "<Show version=\"4.0\"/>", "Error: '%s' is not a Korvid show file."},
        {"Text.krl", "not a show",
         "Error: The show file '%s' can't be read: it is not an XML file."},
        {"Missing.krl", nullptr, "Error: The show file '%s' does not exist."},
    };
    StartQuiet();
    BuildShow();
    const wxString showPath = SaveShow("Tour.krl");
    ASSERT_TRUE(frame->OpenFile(showPath));
    g_FileName = showPath;
    krUniverse* edited = AddUniverse(40, krUNIVERSE_SACN, "Added after opening");
    g_UndoController->AddNewUndoMark();
    g_UndoController->AddUndoProperty(&edited->NameProperty(),
                                      edited->NameProperty().GetPropertyUndoStruct());
    krLogLine("a line the technician still needs", nullptr, false);
    const std::vector<wxString> show = DescribePool();
    const size_t logLines = g_Log->GetRows().GetCount();

    for (const Case& c : cases)
    {
        const wxString path = files.File(c.name);
        if (c.content)
            WriteBytes(path, c.content);
        steps.clear();
        krTest::ModalAnswers::Clear();
        krTest::ModalAnswers::Push(wxID_OK);
        EXPECT_FALSE(frame->OpenFile(path)) << c.name;

        EXPECT_EQ(krTest::ModalAnswers::Seen(),
                  std::vector<wxString>{wxString::Format(c.message, path)});
        ExpectSameObjects(DescribePool(), show);
        EXPECT_EQ(g_UndoController->GetUndoList().size(), 1u) << c.name;
        EXPECT_EQ(g_Log->GetRows().GetCount(), logLines) << c.name;
        EXPECT_EQ(g_FileName, showPath) << c.name;
        EXPECT_EQ(frame->GetCurrentShowPath(), showPath) << c.name;
        EXPECT_FALSE(frame->IsReadOnly()) << c.name;
        EXPECT_EQ(frame->GetFileHistory().GetCount(), 1u) << c.name;
        EXPECT_EQ(CountStep("pause: application"), 1u) << c.name;
        EXPECT_EQ(CountStep("resume: application"), 1u) << c.name;
        EXPECT_FALSE(g_ApplicationPaused) << c.name;
    }
}

TEST_F(MainFrameShowFileTest, OpeningPausesTheProgramAndAnnouncesOneBulkChange)
{
    StartQuiet();
    AddUniverse(1, krUNIVERSE_ARTNET, "Floor");
    AddUniverse(2, krUNIVERSE_SACN, "Stage");
    AddVLAN(7, "Stage");
    const wxString path = SaveShow("Tour.krl");

    krTest::EventRecorder poolEvents;
    g_Pool->AddReference(&poolEvents);
    bool pausedInLoader = false;
    wxString dialogTitle;
    HookSection("Universes", [&] {
        pausedInLoader = g_ApplicationPaused;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<krLoadingShowDialog*>(window))
                dialogTitle = dialog->GetTitle();
    });
    // A switch's poll reply that arrives while the show loads is dropped: after the open no
    // switch has been made of it.
    krNetworkItemFactory::Register("krZYRSwitch18q",
                                   [] { return std::make_unique<krNetworkItem>(); });
    UdpSender device;
    HookSection("VLANs", [&] {
        ASSERT_TRUE(device.Send(SwitchQNPollReply(), kZyrnetWirePort));
        for (int i = 0; i < 30; ++i)
        {
            krTest::PumpEvents();
            wxMilliSleep(10);
        }
    });

    ASSERT_TRUE(frame->OpenFile(path));
    EXPECT_TRUE(pausedInLoader);
    EXPECT_EQ(dialogTitle, "Loading Show 'Tour.krl'");
    std::vector<int> codes;
    for (const krTest::EventRecorder::Record& record : poolEvents.events)
        if (record.type == gxEVT_POOL_CHANGED && record.value != gxPOOL_OBJECT_CHANGED)
            codes.push_back(record.value);
    // Three passes of emptying, then the load, each one bulk change.
    const std::vector<int> bulk = {gxPOOL_BULK_CHANGE_BEGINS, gxPOOL_BULK_CHANGE_ENDS};
    std::vector<int> expected;
    for (int i = 0; i < 4; ++i)
        expected.insert(expected.end(), bulk.begin(), bulk.end());
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(g_Pool->GetPool()->size(), 3u);
    EXPECT_EQ(CountStep("open: 10 Loading Universes"), 1u);
    EXPECT_EQ(steps.back(), "resume: application");
    EXPECT_EQ(CountStep("open: 100 Loading Done"), 1u);
    EXPECT_TRUE(frame->GetMainTimer().IsRunning());
    EXPECT_EQ(frame->GetMainTimer().GetInterval(), 50);

    for (int i = 0; i < 20; ++i)
    {
        krTest::PumpEvents();
        wxMilliSleep(10);
    }
    EXPECT_EQ(g_Pool->GetPool()->size(), 3u) << "the poll reply was handled after the open";
    g_Pool->RemoveReference(&poolEvents);
    krNetworkItemFactory::Clear();
}

TEST_F(MainFrameShowFileTest, AReadOnlyFileSaysSoAndSetsTheReadOnlyState)
{
    StartQuiet();
    AddUniverse(1, krUNIVERSE_ARTNET, "Floor");
    const wxString path = files.File("Tour (Read Only).krl");
    ASSERT_TRUE(frame->SaveFile(path, true));
    EXPECT_FALSE(frame->IsReadOnly()) << "saving does not change the state";

    krTest::ModalAnswers::Clear();
    krTest::ModalAnswers::Push(wxID_OK);
    ASSERT_TRUE(frame->OpenFile(path));
    EXPECT_EQ(
        krTest::ModalAnswers::Seen(),
        std::vector<wxString>{"Message: This is a read only file. Nodes can't be programmed."});
    EXPECT_TRUE(frame->IsReadOnly());

    // A plain save of the same file writes no mark; the state follows the file last opened.
    ASSERT_TRUE(frame->SaveFile(path, false));
    EXPECT_EQ(ReadBytes(path).find("read-only"), std::string::npos);
    EXPECT_TRUE(frame->IsReadOnly());
    ASSERT_TRUE(frame->OpenFile(path));
    EXPECT_FALSE(frame->IsReadOnly());
}

// The objects still hold on to each other: universes on the ports of nodes, switches on VLANs,
// nodes in the update list. Emptying the show must reach none of them after it was deleted.
TEST_F(MainFrameShowFileTest, EmptyingAShowWhoseObjectsHoldEachOtherReachesNothingDeleted)
{
    StartQuiet();
    BuildShow();
    for (gxObjectWithProperties* object : *g_Pool->GetPool())
        if (auto* node = dynamic_cast<krZYRNode*>(object))
            node->AddVerifyPropFailedItem("Name", "Name");
    ASSERT_GT(g_UpdatePropList->GetCount(), 0u);
    krVLAN* vlan = nullptr;
    for (gxObjectWithProperties* object : *g_Pool->GetPool())
        if (auto* found = dynamic_cast<krVLAN*>(object))
            vlan = found;
    ASSERT_NE(vlan, nullptr);
    gxObjectWithProperties subscriber;
    vlan->GetSubscribers()->PushBack(&subscriber, false, false);

    // The lists that name the objects are emptied before the first object goes.
    auto* socket = dynamic_cast<krZyrnetSocket*>(frame->GetZyrnetSocket());
    ASSERT_NE(socket, nullptr);
    EXPECT_FALSE(socket->GetItems().empty());
    krTest::EventRecorder poolEvents;
    std::vector<size_t> listedAtFirstPass;
    poolEvents.onEvent = [&](const wxCommandEvent& event) {
        if (event.GetInt() == gxPOOL_BULK_CHANGE_BEGINS && listedAtFirstPass.empty())
            listedAtFirstPass = {socket->GetItems().size(), g_NetworkItemList->GetPool()->size(),
                                 g_UniverseList->GetPool()->size()};
    };
    g_Pool->AddReference(&poolEvents);

    frame->PauseApplication(true);
    frame->ClearShow();
    frame->PauseApplication(false);
    g_Pool->RemoveReference(&poolEvents);
    EXPECT_EQ(listedAtFirstPass, (std::vector<size_t>{0, 0, 0}));
    EXPECT_TRUE(g_Pool->GetPool()->empty());
    EXPECT_EQ(g_UpdatePropList->GetCount(), 0u);
}

TEST_F(MainFrameShowFileTest, ASaveThatFailsIsReportedAndChangesNothing)
{
    StartQuiet();
    AddUniverse(1, krUNIVERSE_ARTNET, "Floor");
    const wxString saved = SaveShow("Tour.krl");
    const wxString title = frame->GetTitle();

    const wxString unwritable = files.File("missing folder/Tour.krl");
    krTest::ModalAnswers::Clear();
    krTest::ModalAnswers::Push(wxID_OK);
    EXPECT_FALSE(frame->SaveFile(unwritable, false));
    ASSERT_EQ(krTest::ModalAnswers::Seen().size(), 1u);
    EXPECT_TRUE(krTest::ModalAnswers::Seen()[0].StartsWith(
        "Error: The show could not be saved to '" + unwritable + "':"));
    EXPECT_EQ(frame->GetCurrentShowPath(), saved);
    EXPECT_EQ(g_FileName, saved);
    EXPECT_EQ(frame->GetTitle(), title);
    EXPECT_EQ(frame->GetFileHistory().GetCount(), 1u);
    EXPECT_EQ(krSettingsStore().ReadLastShow(), saved);
}

// Choosing "Tour" in the dialog writes "Tour.krl": replacing that file is asked for.
TEST_F(MainFrameShowFileTest, TheExtensionIsAddedBeforeAnExistingFileIsReplaced)
{
    StartQuiet();
    AddUniverse(1, krUNIVERSE_ARTNET, "Floor");
    const wxString existing = files.File("Tour.krl");
    WriteBytes(existing, "the other show");

    chooser.answers = {files.File("Tour")};
    krTest::ModalAnswers::Clear();
    krTest::ModalAnswers::Push(wxID_NO);
    EXPECT_FALSE(frame->SaveFile(wxString(), false));
    EXPECT_EQ(krTest::ModalAnswers::Seen(),
              std::vector<wxString>{"Save file as: '" + existing +
                                    "' already exists.\nDo you want to replace it?"});
    EXPECT_EQ(ReadBytes(existing), "the other show");

    chooser.answers = {files.File("Tour")};
    krTest::ModalAnswers::Push(wxID_YES);
    EXPECT_TRUE(frame->SaveFile(wxString(), false));
    EXPECT_NE(ReadBytes(existing).find("<Universes>"), std::string::npos);
    EXPECT_EQ(frame->GetCurrentShowPath(), existing);
    EXPECT_EQ(frame->GetTitle(), "Korvid v4 by ZYR lighting - Tour");
    EXPECT_EQ(krSettingsStore().ReadLastShow(), existing);
}

TEST_F(MainFrameShowFileTest, TheSaveCommandsAskWithTheirCaptionsAndDefaultNames)
{
    const wxString wildcard = "Korvid v4 settings(*.krl)|*.krl";
    const long style = wxFD_SAVE;
    StartQuiet();
    AddUniverse(1, krUNIVERSE_ARTNET, "Floor");
    wxCommandEvent command;

    chooser.answers = {files.File("First.krl")};
    frame->OnFileSave(command);
    chooser.answers = {files.File("Copy")};
    frame->OnFileSaveAs(command);
    chooser.answers = {files.File("Locked.krl")};
    frame->OnFileSaveAsReadOnly(command);
    frame->OnFileSave(command);

    EXPECT_EQ(chooser.asked,
              (std::vector<wxString>{
                  wxString::Format("Save file|Korvid.krl|%s|%ld", wildcard, style),
                  wxString::Format("Save file as|First.krl|%s|%ld", wildcard, style),
                  wxString::Format("Save file as|Copy.krl (Read Only)|%s|%ld", wildcard, style)}));
    EXPECT_TRUE(wxFileExists(files.File("First.krl")));
    EXPECT_TRUE(wxFileExists(files.File("Copy.krl")));
    EXPECT_EQ(frame->GetCurrentShowPath(), files.File("Locked.krl"));
    EXPECT_EQ(ReadBytes(files.File("Locked.krl")).find("read-only"), std::string::npos)
        << "the plain save after the read-only one writes no mark";
}

// Stands in for a saved layout: its "Generic" "Description" is "Layout".
class LayoutStandIn : public gxObjectWithProperties
{
public:
    LayoutStandIn()
    {
        m_generic.Init(this, "Generic");
        m_description.Init(this, "Description", wxPG_LABEL, 0, "Layout");
        AddProperty(&m_generic);
        AddProperty(&m_description);
    }

private:
    gxCategoryProperty m_generic;
    gxStringProperty m_description;
};

// A new show keeps the layouts when the user says so, and nothing else; No lets them go too.
TEST_F(MainFrameShowFileTest, ANewShowKeepsTheLayoutsWhenAsked)
{
    for (const int answer : {wxID_YES, wxID_NO})
    {
        StartQuiet();
        AddUniverse(1, krUNIVERSE_ARTNET, "Floor");
        auto* layout = new LayoutStandIn;
        g_Pool->PushBack(layout, true, false);
        krTest::EventRecorder poolEvents;
        g_Pool->AddReference(&poolEvents);

        krTest::ModalAnswers::Clear();
        krTest::ModalAnswers::Push(answer);
        ASSERT_TRUE(frame->OpenFile(wxString()));
        EXPECT_EQ(krTest::ModalAnswers::Seen(), std::vector<wxString>{"Layouts: Keep Layouts?"});
        if (answer == wxID_YES)
        {
            EXPECT_EQ(*g_Pool->GetPool(), gxObjectWithPropertiesPool{layout});
            const auto added = std::count_if(poolEvents.events.begin(), poolEvents.events.end(),
                                             [&](const krTest::EventRecorder::Record& r) {
                                                 return r.value == gxPOOL_OBJECT_ADDED &&
                                                        r.data == layout;
                                             });
            EXPECT_EQ(added, 1);
        }
        else
            EXPECT_TRUE(g_Pool->GetPool()->empty());
        g_Pool->RemoveReference(&poolEvents);
        DestroyFrame();
    }
}

struct CommandCase
{
    const char* name;
    bool showHasObjects;
    int saveAnswer; // wxID_NONE: not asked
    const char* caption;
};

class FileCommandTest : public MainFrameShowFileTest,
                        public testing::WithParamInterface<CommandCase>
{
};

// New asks always; Open and Open Recent only when the show holds objects. Yes followed by
// Cancel in "Save file as" saves nothing and goes no further.
TEST_P(FileCommandTest, AsksToSaveChangesAndGoesOnOnlyAfterARealSave)
{
    const CommandCase c = GetParam();
    StartQuiet();
    const wxString other = files.File("Other.krl");
    AddUniverse(9, krUNIVERSE_SACN, "Other");
    SaveShow("Other.krl");
    frame->PauseApplication(true);
    frame->ClearShow();
    frame->PauseApplication(false);
    frame->OpenFile(wxString());
    if (c.showHasObjects)
        AddUniverse(1, krUNIVERSE_ARTNET, "Unsaved");
    const std::vector<wxString> show = DescribePool();

    const wxString command = c.name;
    // Yes is followed by Cancel in "Save file as"; Open is answered with the other show.
    chooser.answers = {c.saveAnswer == wxID_YES ? wxString() : other};
    krTest::ModalAnswers::Clear();
    if (c.saveAnswer != wxID_NONE)
        krTest::ModalAnswers::Push(c.saveAnswer);
    wxCommandEvent event(wxEVT_MENU, command == "Open Recent"
                                         ? static_cast<int>(krMainFrame::ID_FIRST_RECENT_FILE)
                                         : static_cast<int>(wxID_ANY));
    if (command == "New")
        frame->OnFileNew(event);
    else if (command == "Open")
        frame->OnFileOpen(event);
    else
        frame->OnFileOpenRecent(event);

    std::vector<wxString> asked;
    if (c.saveAnswer != wxID_NONE)
        asked.push_back(wxString(c.caption) + ": Save Changes?");
    EXPECT_EQ(krTest::ModalAnswers::Seen(), asked);
    if (c.saveAnswer == wxID_YES)
    {
        // "Save file as" was cancelled: the show stays as it was.
        EXPECT_EQ(chooser.asked.size(), 1u);
        ExpectSameObjects(DescribePool(), show);
        EXPECT_EQ(frame->GetCurrentShowPath(), "");
    }
    else if (command == "New")
        EXPECT_TRUE(g_Pool->GetPool()->empty());
    else
        EXPECT_EQ(frame->GetCurrentShowPath(), other);
}

INSTANTIATE_TEST_SUITE_P(Commands, FileCommandTest,
                         testing::Values(CommandCase{"New", false, wxID_NO, "New File"},
                                         CommandCase{"New", true, wxID_YES, "New File"},
                                         CommandCase{"Open", false, wxID_NONE, ""},
                                         CommandCase{"Open", true, wxID_YES, "Open File"},
                                         CommandCase{"Open Recent", false, wxID_NONE, ""},
                                         CommandCase{"Open Recent", true, wxID_YES, "Open File"}),
                         [](const testing::TestParamInfo<CommandCase>& info) {
                             wxString name = wxString(info.param.name) +
                                             (info.param.showHasObjects ? "WithObjects" : "Empty");
                             name.Replace(" ", "");
                             return std::string(name.utf8_str());
                         });
// A show saved a moment ago holds nothing unsaved: each way of letting it go goes on without
// "Save Changes?", also after the timer's duties ran. The question used to come whenever the
// show held objects, right after a save too. Seen lists every other question of the way.
TEST_F(MainFrameShowFileTest, AShowJustSavedIsLetGoWithoutAskingToSaveIt)
{
    wxCommandEvent command;
    const struct
    {
        const char* name;
        std::function<void(krMainFrame&)> leave;
        std::vector<int> answers;
        std::vector<wxString> seen;
    } cases[] = {
        {"New",
         [&](krMainFrame& f) { f.OnFileNew(command); },
         {wxID_NO},
         {"Layouts: Keep Layouts?"}},
        // The file dialog is cancelled.
        {"Open", [&](krMainFrame& f) { f.OnFileOpen(command); }, {}, {}},
        {"Open Recent",
         [&](krMainFrame& f) {
             wxCommandEvent recent(wxEVT_MENU, krMainFrame::ID_FIRST_RECENT_FILE);
             f.OnFileOpenRecent(recent);
         },
         {},
         {}},
        {"Partially Load", [](krMainFrame& f) { f.PartiallyLoad(wxString()); }, {}, {}},
        {"Close", [](krMainFrame& f) { f.Close(false); }, {}, {}},
        {"Session end", [](krMainFrame& f) { f.CloseForSessionEnd(); }, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartQuiet();
        Ticks(1, 50);
        BuildShow();
        g_Pool->PushBack(new krLayout(&frame->GetPaneManager(), "Stage"), true, false);
        const wxString path = files.File(wxString(c.name) + ".krl");
        chooser.answers = {path};
        frame->OnFileSave(command);
        ASSERT_EQ(frame->GetCurrentShowPath(), path);
        // The five-second duty and more.
        Ticks(120, 50);

        krTest::ModalAnswers::Clear();
        for (int answer : c.answers)
            krTest::ModalAnswers::Push(answer);
        c.leave(*frame);
        krTest::PumpEvents();
        EXPECT_EQ(krTest::ModalAnswers::Seen(), c.seen);
        if (!frame)
        {
            EXPECT_EQ(krSettingsStore().ReadLastShow(), path)
                << "the saved show, kept nowhere else";
        }
        DestroyFrame();
    }
}

// What counts is the show: a change of the window's arrangement alone asks nothing, a changed
// object asks, and once it is changed back there is nothing to ask again.
TEST_F(MainFrameShowFileTest, OnlyAChangeOfTheShowSinceItsSaveAsksToSaveIt)
{
    StartQuiet();
    Ticks(1, 50);
    BuildShow();
    krUniverse* floor = AddUniverse(2, krUNIVERSE_ARTNET, "Floor");
    SaveShow("Tour.krl");
    wxCommandEvent command;
    const auto open = [&] {
        krTest::ModalAnswers::Clear();
        krTest::ModalAnswers::Push(wxID_CANCEL);
        frame->OnFileOpen(command); // the file dialog is cancelled
        return krTest::ModalAnswers::Seen();
    };

    krTabPanel* main = frame->GetMainTabPanel();
    ASSERT_NE(main, nullptr);
    main->AddTab(new wxPanel(main, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "Notes"),
                 wxString(), krTabPanel::kAppend);
    EXPECT_TRUE(open().empty());

    floor->NameProperty().SetValue("Floor left");
    EXPECT_EQ(open(), std::vector<wxString>{"Open File: Save Changes?"});

    floor->NameProperty().SetValue("Floor");
    EXPECT_TRUE(open().empty());
}
} // namespace
