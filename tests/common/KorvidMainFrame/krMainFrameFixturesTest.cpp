// Fixtures in the main window: added through the fixture wizard, driven onto a node across the
// network, saved with their library definitions and opened again without the library.
#include "../KorvidObjects/Fixtures/FixtureLibraryText.h"
#include "DialogScript.h"
#include "Node8OnVeth.h"
#include "WashWizard.h"
#include "ShowFileFrameTestSupport.h"

#include "Dialog/gxMessageDialog.h"
#include "Dialogs/krSelectItemsDialog.h"
#include "KorvidObjects/krFixtureWizardRunner.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krFixtureRdm.h"
#include "KorvidObjects/krPickFixturesRunner.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krZyrNetPacket.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"

#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/stattext.h>

namespace mainFrameTest
{
namespace
{
using namespace node8;

std::vector<krFixture*> Fixtures()
{
    return Pooled<krFixture>();
}

// The fixtures as Describe gives them, in pool order.
std::vector<wxString> DescribeFixtures()
{
    std::vector<wxString> described;
    for (krFixture* fixture : Fixtures())
        described.push_back(Describe(fixture));
    return described;
}

// Whether the device heard a take-over of port 0 that controls the channel with the value.
bool HeardTakeOver(const FakeZyrDevice& device, int channel, uint8_t value)
{
    const size_t valueAt = static_cast<size_t>(tZyrTakeOver::kValues + channel);
    const size_t maskAt = static_cast<size_t>(tZyrTakeOver::kMask + channel / 8);
    for (const std::vector<uint8_t>& request : device.GetRequests())
        if (request.size() == tZyrTakeOver::kLength &&
            request[krZyrNet::kOpcodeOffset] == krZyrNet::kOpTakeOver &&
            request[tZyrTakeOver::kPort] == 0 && request[valueAt] == value &&
            (request[maskAt] & (1 << (channel % 8))) != 0)
            return true;
    return false;
}

class MainFrameFixturesTest : public ShowFileFrameTest
{
protected:
    void TearDown() override
    {
        krSetFixtureWizardRunner(nullptr);
        krTest::ModalAnswers::Clear();
        ShowFileFrameTest::TearDown();
    }

    void Send(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        frame->ProcessWindowEvent(command);
    }

    wxString SaveShow(const wxString& name)
    {
        const wxString path = files.File(name);
        EXPECT_TRUE(frame->SaveFile(path, false));
        return path;
    }

    // "Export to csv File" with every box ticked; the file's text.
    wxString ExportCsv(const wxString& name)
    {
        krTest::DialogScript<krSelectItemsDialog> select([](krSelectItemsDialog& dialog) {
            for (wxCheckBox* box : dialog.GetCheckBoxes())
                box->SetValue(true);
            return wxID_OK;
        });
        chooser.answers.push_back(files.File(name));
        Send(6040);
        return wxString::FromUTF8(ReadBytes(files.File(name)));
    }

    wxString CheckPatch()
    {
        Send(6018);
        wxString texts;
        for (wxWindow* child : frame->GetChildren())
            if (auto* box = dynamic_cast<gxMessageDialog*>(child))
                texts += Texts(box);
        return texts;
    }
};

TEST_F(MainFrameFixturesTest, AddedFixturesDriveANodeAndReopenWithoutTheLibrary)
{
    Node8OnVeth far("kx");
    ASSERT_TRUE(far.Connect());
    StartSettled();
    frame->SetShowFileChooser(std::make_unique<ScriptedShowFileChooser>(chooser));
    PutLibrary();
    krZYRNode8* node = nullptr;
    ASSERT_TRUE(
        PumpLong([&] { return (node = dynamic_cast<krZYRNode8*>(TheOnlineNode())) != nullptr; }));
    node->Select(true, true);

    auto wizard = std::make_unique<WashWizard>();
    WashWizard* asked = wizard.get();
    krSetFixtureWizardRunner(std::move(wizard));
    wxCommandEvent none;
    frame->OnAddFixture(none);
    ASSERT_EQ(asked->parents, std::vector<wxWindow*>{frame});

    // Three fixtures numbered on from the template, each patched on from the one before,
    // placed from the fixtures' corner and selected alone.
    const std::vector<krFixture*> added = Fixtures();
    ASSERT_EQ(added.size(), 3u);
    // The program's standard universe type is Art-Net, whose numbers it shows in hexadecimal.
    const char* const patches[] = {"01 Art-Net.1", "01 Art-Net.7", "01 Art-Net.13"};
    for (size_t i = 0; i < added.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(added[i]->GetFixtureID(), static_cast<int>(i + 1));
        EXPECT_EQ(added[i]->PatchInformation().GetValueString(), patches[i]);
        EXPECT_TRUE(added[i]->IsSelected());
        EXPECT_EQ(added[i]->GetSpecialIndex(krFixture::kPan), 4);
        EXPECT_EQ(added[i]->GetParameters()[0]->GetChannelIndex(), static_cast<int>(6 * i));
    }
    EXPECT_EQ(added[0]->GetPosition(), wxRealPoint(-500, -250));
    EXPECT_FALSE(node->IsSelected());

    // A fixture patched to the node's first port reaches the device by the main timer's
    // take-over.
    krFixture* onNode = added[2];
    ASSERT_TRUE(onNode->PatchInformation().SetPatchFromString(wxString::Format("%u.A.10", kNodeId),
                                                              nullptr, nullptr));
    onNode->SetSpecialParameterIndexes();
    onNode->GetParameters()[4]->SetTakeOverValue(77, 0);
    ASSERT_TRUE(PumpLong([&] { return HeardTakeOver(*far.device, 13, 77); }));
    far.stop.Stop();
    far.link.Join();
    onNode->GetParameters()[4]->SetTakeOverValue(-1, 0);
    ASSERT_TRUE(onNode->PatchInformation().SetPatchFromString("1.13", nullptr, nullptr));
    onNode->SetSpecialParameterIndexes();

    const wxString first = SaveShow("Rig.krl");
    const std::vector<wxString> saved = DescribeFixtures();
    ASSERT_TRUE(wxRemoveFile(g_LibraryLocation));

    frame->PauseApplication(true);
    frame->ClearShow();
    frame->PauseApplication(false);
    EXPECT_TRUE(Fixtures().empty());
    EXPECT_EQ(g_FixtureLibrary->GetCachedLibFixtureCount(), 0);

    ASSERT_TRUE(frame->OpenFile(first));
    ExpectSameObjects(DescribeFixtures(), saved);
    const std::vector<krFixture*> opened = Fixtures();
    ASSERT_EQ(opened.size(), 3u);
    for (krFixture* fixture : opened)
    {
        EXPECT_EQ(fixture->GetParameters().size(), 6u);
        EXPECT_EQ(fixture->GetSpecialIndex(krFixture::kIntensity), 0);
        EXPECT_EQ(fixture->GetSpecialIndex(krFixture::kPan), 4);
    }
    EXPECT_EQ(opened[0]->GetParameters()[5]->GetChannelIndex(), 5);

    const wxString csv = ExportCsv("Rig.csv");
    EXPECT_TRUE(csv.Contains("\n1,Wash,Test,Wash,Basic,,All,01 Art-Net,1,")) << csv;
    EXPECT_TRUE(csv.Contains("\n2,Wash,Test,Wash,Basic,,All,01 Art-Net,7,")) << csv;
    EXPECT_TRUE(CheckPatch().Contains("Patch is ok!\n"));

    const wxString second = SaveShow("Rig again.krl");
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));
}

// Answers "Pick Fixtures" with nothing and keeps the names it was asked.
class NoPicks : public krPickFixturesRunner
{
public:
    explicit NoPicks(std::vector<wxString>& asked) : m_asked(asked) {}
    wxArrayString Run(wxWindow*, const wxString&, const wxArrayString& names,
                      const wxArrayString& picks) override
    {
        m_asked.insert(m_asked.end(), names.begin(), names.end());
        return picks;
    }

private:
    std::vector<wxString>& m_asked;
};

// An import takes no library definitions from the other file: fixtures of types the library
// lacks are offered for picking, as when a show opens.
TEST_F(MainFrameFixturesTest, ImportedFixturesOfMissingTypesAreOfferedForPicking)
{
    StartQuiet();
    PutLibrary();
    krSetFixtureWizardRunner(std::make_unique<WashWizard>());
    wxCommandEvent none;
    frame->OnAddFixture(none);
    const wxString other = SaveShow("Other.krl");
    frame->PauseApplication(true);
    frame->ClearShow();
    frame->PauseApplication(false);
    // Resuming starts the main timer, whose first tick offers a library when there is none:
    // the library goes only after that tick, or the offer would come in the middle of the import.
    ASSERT_TRUE(PumpUntil([this] { return !frame->IsFirstTickPending(); }));
    ASSERT_TRUE(wxRemoveFile(g_LibraryLocation));

    std::vector<wxString> asked;
    krSetPickFixturesRunner(std::make_unique<NoPicks>(asked));
    krTest::ModalAnswers::Clear();
    krTest::ModalAnswers::Push(wxID_OK);
    krTest::DialogScript<krSelectItemsDialog> select([](krSelectItemsDialog& dialog) {
        const std::vector<wxCheckBox*> boxes = dialog.GetCheckBoxes();
        for (wxCheckBox* box : boxes)
            box->SetValue(box->GetLabel() == "Fixtures");
        return wxID_OK;
    });
    chooser.answers.push_back(other);
    Send(6046);
    krSetPickFixturesRunner(nullptr);
    EXPECT_EQ(select.calls, 1);
    EXPECT_EQ(asked, std::vector<wxString>{"Test Wash Basic"});
    EXPECT_TRUE(Fixtures().empty());
    EXPECT_EQ(krFixture::GetUnmatchedElements().size(), 3u);
    EXPECT_EQ(krTest::ModalAnswers::Seen(),
              std::vector<wxString>{"Message: Unable to find the Fixture Library"});
}

// An RDM device of the show as the fixtures' match step sees it: found by its description.
class RdmDeviceDouble : public gxObjectWithProperties, public krFixtureRdmDevice
{
public:
    explicit RdmDeviceDouble(unsigned long long uid) : m_uid(uid)
    {
        m_description.Init(this, "Description", wxPG_LABEL, 0, "RDM Device");
        AddProperty(&m_generic);
        AddProperty(&m_description);
    }

    unsigned long long GetRdmUid() const override { return m_uid; }
    bool IsOnline() const override { return true; }
    bool HasReadAllInformation() const override { return true; }
    void SetFixtureMatchMark() override {}
    void MatchWithFixture(krFixture* fixture, bool, bool, bool) override
    {
        matched = fixture;
        fixture->SetMatchedRdmDevice(this);
        fixture->SetRdmUidText("0102-03040506");
    }
    void RemoveMatchInfo(bool) override
    {
        if (matched)
            matched->SetMatchedRdmDevice(nullptr);
        matched = nullptr;
    }
    void ForgetMatchedFixture() override { matched = nullptr; }

    krFixture* matched = nullptr;

private:
    unsigned long long m_uid;
    gxCategoryProperty m_generic{this, "Generic"};
    gxStringProperty m_description;
};

// Every 5000 ms, while matches are saved and new devices were found, each fixture whose UID
// waits for its device is matched with it.
TEST_F(MainFrameFixturesTest, NewRdmDevicesAreMatchedWithTheirFixtures)
{
    StartQuiet();
    PutLibrary();
    krSetFixtureWizardRunner(std::make_unique<WashWizard>());
    wxCommandEvent none;
    frame->OnAddFixture(none);
    krFixture* fixture = Fixtures()[1];
    fixture->SetRdmUidText("0102-03040506*");
    fixture->SetRdmUid(0x010203040506ULL);
    auto* device = new RdmDeviceDouble(0x010203040506ULL);
    g_Pool->PushBack(device, true, false);

    g_SaveRDMMatch = true;
    g_NewRDMDevicesDetected = false;
    frame->UpdateRDMMatches();
    EXPECT_EQ(device->matched, nullptr) << "no new devices";
    g_NewRDMDevicesDetected = true;
    frame->UpdateRDMMatches();
    EXPECT_EQ(device->matched, fixture);
    EXPECT_EQ(fixture->RdmUidProperty().GetValue(), "0102-03040506");
    device->RemoveMatchInfo(true);
    g_SaveRDMMatch = false;
    g_NewRDMDevicesDetected = false;
}

TEST_F(MainFrameFixturesTest, WithoutALibraryNoWizardRuns)
{
    StartQuiet();
    ASSERT_TRUE(wxRemoveFile(g_LibraryLocation));
    auto wizard = std::make_unique<WashWizard>();
    WashWizard* asked = wizard.get();
    krSetFixtureWizardRunner(std::move(wizard));
    // The user declines fetching a library.
    krTest::ModalAnswers::Push(wxID_NO);
    krTest::ModalAnswers::Push(wxID_OK);
    wxCommandEvent none;
    frame->OnAddFixture(none);
    EXPECT_TRUE(asked->parents.empty());
    ASSERT_EQ(krTest::ModalAnswers::Seen().size(), 2u);
    EXPECT_TRUE(
        krTest::ModalAnswers::Seen()[0].StartsWith("Hmmm..: Could not find a Fixture Library."))
        << krTest::ModalAnswers::Seen()[0];
    EXPECT_EQ(krTest::ModalAnswers::Seen()[1],
              "Message: You need to have a Fixture Library to add Fixtures.");
    EXPECT_TRUE(Fixtures().empty());
}
} // namespace
} // namespace mainFrameTest
