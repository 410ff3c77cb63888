// Every kind of XML file the program reads, nested to a depth. At 256 the file is read as
// usual; a deeper one is refused before a document is built, with a message naming the file,
// and the open show stays as it was. A file of 300,000 nested elements (1 KB compressed) used
// to crash the program, as the document's nodes are freed recursively.
#include "GdtfFiles.h"
#include "PythonZip.h"
#include "ShowFileFrameTestSupport.h"

#include "ConfigFile/gxXmlReader.h"
#include "CustomProperties/krOutputPortProperty.h"
#include "Dialog/gxMessageDialog.h"
#include "Dialogs/krSettingsServices.h"
#include "Dialogs/krSoftpatchDialog.h"
#include "KorvidMainFrame/krShowFile.h"
#include "KorvidObjects/krSettings.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "TabPanel/krTabPanel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <string>
#include <vector>

namespace
{
using namespace mainFrameTest;
using testing::ElementsAre;
using testing::HasSubstr;

enum class Kind
{
    show,
    partialFile,
    defaultLayout,
    gdtf,
    nodeTemplate,
    softpatchTemplate
};

const char* Name(Kind kind)
{
    switch (kind)
    {
    case Kind::show:
        return "show";
    case Kind::partialFile:
        return "partial file";
    case Kind::defaultLayout:
        return "default layout";
    case Kind::gdtf:
        return "GDTF description";
    case Kind::nodeTemplate:
        return "node template";
    case Kind::softpatchTemplate:
        return "soft-patch template";
    }
    return "";
}

// The text with elements nested just inside the root's closing tag, so that the deepest is at
// the depth (the root counted).
std::string Deepened(const std::string& text, int depth)
{
    std::string chain;
    for (int i = 1; i < depth; ++i)
        chain += "<Deep>";
    for (int i = 1; i < depth; ++i)
        chain += "</Deep>";
    const size_t close = text.rfind("</");
    return text.substr(0, close) + chain + text.substr(close);
}

const char* const kFromFile = "From file";

// The show every row starts from: universe "Open show" and a node8 whose ports are off, saved
// as Open.krl. A file of each kind holds something the show does not: a universe and an
// Art-Net device (show and partial file), a list tab (default layout), a fixture type (GDTF),
// a port setting (node template) and a soft-patch source (soft-patch template).
class MainFrameDeepXmlTest : public ShowFileFrameTest
{
protected:
    void SetUp() override
    {
        ShowFileFrameTest::SetUp();
        StartQuiet();
        WriteShowAndLayoutSources();
        ASSERT_TRUE(frame->OpenFile(wxString()));
        AddUniverse(1, krUNIVERSE_SACN, "Open show");
        SetPorts(AddItem("ZYR Korvid node8", 5, "10.0.0.5"), {"-"});
        ASSERT_TRUE(frame->SaveFile(OpenShow(), false));
        WriteTemplateSources();
    }

    void TearDown() override
    {
        g_DefaultLayout.clear();
        krTest::ModalAnswers::Clear();
        ShowFileFrameTest::TearDown();
    }

    wxString OpenShow() const { return files.File("Open.krl"); }

    void WriteShowAndLayoutSources()
    {
        AddUniverse(9, krUNIVERSE_SACN, kFromFile);
        AddItem("Art-Net device", 0, "10.0.1.20")->NameProperty().SetValue(kFromFile);
        ASSERT_TRUE(frame->SaveFile(files.File("Source.krl"), false));
        showSource = ReadBytes(files.File("Source.krl"));

        krTabInfo tab;
        tab.Type = "krFilterList";
        tab.Name = kFromFile;
        tab.Filter = "GenericDescription==Universe";
        frame->GetMainTabPanel()->AddTab(tab, krTabPanel::kAppend);
        wxXmlDocument layout;
        auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "Korvid");
        root->AddAttribute("version", "4.0");
        layout.SetRoot(root);
        g_SettingsServices->SaveCurrentLayout(
            new wxXmlNode(root, wxXML_ELEMENT_NODE, "CurrentLayout"));
        layoutSource = krShowFile::Serialize(layout);
    }

    void WriteTemplateSources()
    {
        std::unique_ptr<krNetworkItem> made =
            krNetworkItem::GetNewNetworkItemForString("ZYR Korvid node8");
        SetPorts(made.get(), {"o,s7"});
        auto* source = dynamic_cast<krZYRNode*>(made.get());
        ASSERT_NE(source, nullptr);
        sourcePort = Port(*source);
        wxXmlDocument document;
        source->SaveTemplate(&document, false);
        nodeTemplateSource = krShowFile::Serialize(document);
    }

    static wxString Port(krZYRNode& node) { return (*node.GetDMXPortList())[0]->GetPortConfig(); }

    krZYRNode* ShowNode() const
    {
        for (gxObjectWithProperties* object : *g_Pool->GetPool())
            if (auto* node = dynamic_cast<krZYRNode*>(object))
                return node;
        return nullptr;
    }

    bool HasObjectNamed(const wxString& name) const
    {
        for (gxObjectWithProperties* object : *g_Pool->GetPool())
            if (object->GetPropertyStringByName("GenericName") == name)
                return true;
        return false;
    }

    // Writes a file of the kind nested to the depth; its path.
    wxString Write(Kind kind, int depth)
    {
        const wxString path =
            files.File(wxString::Format("deep %d.%s", depth,
                                        kind == Kind::gdtf                ? "gdtf"
                                        : kind == Kind::nodeTemplate      ? "ntx"
                                        : kind == Kind::softpatchTemplate ? "stp"
                                                                          : "krl"));
        switch (kind)
        {
        case Kind::show:
        case Kind::partialFile:
            WriteBytes(path, Deepened(showSource, depth));
            break;
        case Kind::defaultLayout:
            WriteBytes(path, Deepened(layoutSource, depth));
            break;
        case Kind::gdtf:
        {
            // Each depth its own type, which the library keeps once imported. Stored, not
            // packed: the archive's ratio check would refuse the repetitive text first. Not
            // through WriteGdtf, whose well-formedness check refuses a deep document too.
            WriteBytes(path + ".xml",
                       Deepened(krTest::GdtfDescription("Deep_" + std::to_string(depth)), depth));
            EXPECT_TRUE(krTest::WritePythonZip(path.utf8_string(),
                                               "z.writestr(zipfile.ZipInfo('description.xml'), "
                                               "open(path + '.xml', 'rb').read())"));
            break;
        }
        case Kind::nodeTemplate:
            WriteBytes(path, Deepened(nodeTemplateSource, depth));
            break;
        case Kind::softpatchTemplate:
            WriteBytes(path, Deepened("<softpatch_template version=\"4.1\"><config channel=\"1\" "
                                      "mode=\"pri\" pri=\"5\"/></softpatch_template>",
                                      depth));
            break;
        }
        return path;
    }

    // Reads the file as the user's command does.
    void Read(Kind kind, const wxString& path)
    {
        switch (kind)
        {
        case Kind::show:
            frame->OpenFile(path);
            break;
        case Kind::partialFile:
            frame->PartiallyLoad(path);
            break;
        case Kind::defaultLayout:
        {
            g_DefaultLayout = path;
            frame->LoadDefaultLayout(-1);
            break;
        }
        case Kind::gdtf:
        {
            chooser.answers.push_back(path);
            wxCommandEvent import(wxEVT_MENU, 6022);
            frame->ProcessWindowEvent(import);
            break;
        }
        case Kind::nodeTemplate:
            chooser.answers.push_back(path);
            ShowNode()->LoadTemplate(frame);
            break;
        case Kind::softpatchTemplate:
        {
            krOutputSettings& out = port.GetSettings().output;
            out.primaryTable.fill(0);
            auto* editor = new krSoftpatchDialog(frame, "Softpatch", out.primaryTable.data(),
                                                 out.secondaryTable.data(), out.mergeTable.data());
            editor->LoadTemplateFrom(path);
            editor->Destroy();
            break;
        }
        }
    }

    // Whether what the file of the depth holds reached the program.
    bool Arrived(Kind kind, int depth)
    {
        switch (kind)
        {
        case Kind::show:
        case Kind::partialFile:
            return HasObjectNamed(kFromFile);
        case Kind::defaultLayout:
        {
            krTabPanel* panel = frame->GetMainTabPanel();
            return panel && panel->GetPageIndex(panel->FindWindow(kFromFile)) != wxNOT_FOUND;
        }
        case Kind::gdtf:
            return g_FixtureLibrary->GetLibFixture("[GDTF] Example Works",
                                                   wxString::Format("Deep %d", depth),
                                                   "Basic") != nullptr;
        case Kind::nodeTemplate:
            return Port(*ShowNode()) == sourcePort;
        case Kind::softpatchTemplate:
            return port.GetSettings().output.primaryTable[0] == 4;
        }
        return false;
    }

    // The name the refusal gives the file.
    static wxString Named(Kind kind, const wxString& path)
    {
        return kind == Kind::gdtf ? wxFileName(path).GetFullName() + "/description.xml" : path;
    }

    // The message boxes seen, and the text of every notice the window shows (which goes).
    std::vector<wxString> Told()
    {
        std::vector<wxString> told = krTest::ModalAnswers::Seen();
        for (wxWindow* child : frame->GetChildren())
            if (auto* notice = dynamic_cast<gxMessageDialog*>(child))
            {
                told.push_back(notice->GetTitle() + ": " + Texts(notice));
                notice->Destroy();
            }
        krTest::PumpEvents();
        return told;
    }

    std::string showSource;
    std::string layoutSource;
    std::string nodeTemplateSource;
    wxString sourcePort;
    krOutputPortProperty port;
};

TEST_F(MainFrameDeepXmlTest, EveryKindOfFileIsRefusedDeeperThan256WithTheShowUntouched)
{
    for (Kind kind : {Kind::show, Kind::partialFile, Kind::defaultLayout, Kind::gdtf,
                      Kind::nodeTemplate, Kind::softpatchTemplate})
        for (int depth : {256, 257, 300000})
        {
            SCOPED_TRACE(testing::Message() << Name(kind) << " " << depth << " deep");
            ASSERT_TRUE(frame->OpenFile(OpenShow()));
            const std::vector<wxString> show = DescribePoolSorted();
            const wxString path = Write(kind, depth);
            krTest::ModalAnswers::Clear();
            if (depth > gxXmlReader::kMaxDepth)
                krTest::ModalAnswers::Push(wxID_OK);

            Read(kind, path);

            if (depth <= gxXmlReader::kMaxDepth)
            {
                EXPECT_TRUE(Arrived(kind, depth));
                EXPECT_THAT(Told(), testing::IsEmpty());
                continue;
            }
            EXPECT_FALSE(Arrived(kind, depth));
            EXPECT_THAT(Told(), ElementsAre(HasSubstr(gxXmlReader::DescribeRefusal(
                                    gxXmlReader::Result::tooDeep, Named(kind, path)))));
            ExpectSameObjects(DescribePoolSorted(), show);
            EXPECT_EQ(frame->GetCurrentShowPath(), OpenShow());
        }
}
} // namespace
