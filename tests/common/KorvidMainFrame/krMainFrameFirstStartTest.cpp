// The first start on a fresh machine: no fixture library anywhere, the window shows and then
// offers one; Yes installs the starter library the program ships, offline, and the fixture
// wizard adds a fixture of it.
#include "../Wizards/FixtureWizardDriver.h"
#include "MainFrameTestSupport.h"

#include "CustomProperties/krPatchProperty.h"
#include "Dialog/gxDialogHandler.h"
#include "Dialog/gxMessageDialog.h"
#include "Dialogs/krSettingsRules.h"
#include "Dialogs/krSettingsStore.h"
#include "KorvidObjects/krFixture.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"

#include <wx/filefn.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>

namespace mainFrameTest
{
namespace
{
using fixtureWizardTest::FixtureWizardDriver;

const wxString kOffer = "Hmmm..: Could not find a Fixture Library.";

// The generic types of the starter library, as the wizard lists them.
const std::vector<wxString> kGenericTypes = {
    "Dimmer",  "RGB Par",     "RGBW Par", "RGBA Par",         "RGBAW+UV Par",     "CMY Wash",
    "CTO LED", "Fog Machine", "Strobe",   "Moving Head Spot", "Moving Head Wash", "Pixel Bar 8"};

// The text of a message dialog: its first static text.
wxString MessageOf(const wxWindow* dialog)
{
    for (wxWindow* child : dialog->GetChildren())
    {
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            return text->GetLabel();
        const wxString deeper = MessageOf(child);
        if (!deeper.empty())
            return deeper;
    }
    return wxString();
}

class MainFrameFirstStartTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // A fresh home: the library the test support puts in place by default is taken away.
        ASSERT_TRUE(wxRemoveFile(DefaultLibrary()));
    }

    void TearDown() override
    {
        krTest::ModalAnswers::Clear();
        MainFrameTest::TearDown();
    }

    static wxString DefaultLibrary()
    {
        return krSettingsRules::DefaultLibraryFile(wxStandardPaths::Get().GetDocumentsDir());
    }

    // Starts the window, shows it and answers the offer its first tick makes.
    void StartAndAnswer(int answer)
    {
        Start();
        EXPECT_TRUE(krTest::ModalAnswers::Seen().empty())
            << "nothing is asked before the window shows";
        krTest::ModalAnswers::Push(answer);
        frame->Show();
        ASSERT_TRUE(PumpUntil([this] { return !frame->IsFirstTickPending(); }));
        ASSERT_EQ(krTest::ModalAnswers::Seen().size(), 1u);
        EXPECT_TRUE(krTest::ModalAnswers::Seen()[0].StartsWith(kOffer))
            << krTest::ModalAnswers::Seen()[0];
    }

    // The shown message dialogs the window's handler holds, as "caption: message".
    std::vector<wxString> ShownMessages() const
    {
        std::vector<wxString> shown;
        for (wxWindow* child : frame->GetChildren())
            if (auto* message = dynamic_cast<gxMessageDialog*>(child);
                message && message->IsShown())
                shown.push_back(message->GetTitle() + ": " + MessageOf(message));
        return shown;
    }

    // Add Fixture from the window, its wizard worked by drive once it shows.
    void AddFixtureThroughWizard(const std::function<void(FixtureWizardDriver&)>& drive)
    {
        fixtureWizardTest::DriveFixtureWizardWhenShown(drive);
        wxCommandEvent command(wxEVT_MENU, 6047);
        frame->ProcessWindowEvent(command);
        krTest::PumpEvents();
    }
};

// A first start used to stop on the offer before the window showed, and a Yes then failed
// without a word in the window: no library server was set and the "I'm sorry.." message went
// to the console only, so the wizard had no fixture types. Now the library server is the
// starter library in the program's resources folder.
TEST_F(MainFrameFirstStartTest, YesInstallsTheStarterLibraryAndTheWizardPatchesAnRgbPar)
{
    krTest::StdoutCapture console;
    StartAndAnswer(wxID_YES);

    EXPECT_EQ(g_FixtureLibraryServer, krFixtureLibrary::StarterLibraryServer())
        << "the default of the preferences";
    EXPECT_EQ(g_LibraryLocation, DefaultLibrary());
    EXPECT_TRUE(wxFileExists(DefaultLibrary()));
    EXPECT_EQ(frame->GetSettingsStore()->ReadText("FixtureLibraryLocation", wxString()),
              DefaultLibrary());
    EXPECT_EQ(ShownMessages(), std::vector<wxString>{});

    AddFixtureThroughWizard([](FixtureWizardDriver& wizard) {
        wizard.Radio(krFixtureWizard::kPick);
        wizard.Next();
        EXPECT_EQ(wizard.ChoiceEntries(), std::vector<wxString>{"Generic"});
        wizard.Choose("Generic");
        wizard.Next();
        ASSERT_EQ(wizard.PageId(), 6003);
        EXPECT_EQ(wizard.ChoiceEntries(), kGenericTypes);
        wizard.Choose("RGB Par");
        wizard.Next();
        ASSERT_EQ(wizard.PageId(), 6004);
        EXPECT_EQ(wizard.RadioEntries(), (std::vector<wxString>{"3ch (3)", "4ch (4)", "5ch (5)"}));
        wizard.Radio(0);
        wizard.Next();
        ASSERT_EQ(wizard.PageId(), 6006);
        wizard.Text("Front Par");
        wizard.Spin(1);
        wizard.Next();
        ASSERT_EQ(wizard.PageId(), 6008);
        wizard.Next();
        ASSERT_EQ(wizard.PageId(), 6007);
        wizard.Text("1.1");
        wizard.Next();
        ASSERT_EQ(wizard.PageId(), 6009);
        wizard.Next();
    });

    const std::vector<krFixture*> fixtures = krFixture::PooledFixtures();
    ASSERT_EQ(fixtures.size(), 1u);
    krFixture* par = fixtures[0];
    EXPECT_EQ(par->NameProperty().GetValue(), "Front Par");
    EXPECT_EQ(par->ManufacturerProperty().GetValue(), "Generic");
    EXPECT_EQ(par->TypeProperty().GetValue(), "RGB Par");
    EXPECT_EQ(par->ModeProperty().GetValue(), "3ch");
    ASSERT_NE(par->GetLibFixture(), nullptr);
    EXPECT_EQ(par->GetLibFixture()->GetParameterCount(), 3);
    ASSERT_EQ(par->PatchInformation().GetPatchPartCount(), 1u);
    const krPatchProperty& part = par->PatchInformation().GetPatchPart(0);
    EXPECT_EQ(part.GetUniverse(), 1);
    EXPECT_EQ(part.GetAddress(), 1);
    EXPECT_EQ(krTest::ModalAnswers::Seen().size(), 2u) << "the offer and the wizard only";
    EXPECT_EQ(console.Text().find("sorry"), std::string::npos) << console.Text();
}

// The failure is told in the window, not on the console.
TEST_F(MainFrameFirstStartTest, YesWithAnUnreachableLibraryServerSaysSoInTheWindow)
{
    krTest::StdoutCapture console;
    Start();
    g_FixtureLibraryServer = "file:///nonexistent/library-server";
    krTest::ModalAnswers::Push(wxID_YES);
    frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return !frame->IsFirstTickPending(); }));

    ASSERT_EQ(krTest::ModalAnswers::Seen().size(), 1u);
    EXPECT_TRUE(krTest::ModalAnswers::Seen()[0].StartsWith(kOffer));
    EXPECT_EQ(ShownMessages(), std::vector<wxString>{"I'm sorry..: Could not connect to the "
                                                     "Library Server, URL is invalid"});
    EXPECT_TRUE(frame->GetDialogHandler().HasDialogsOpen());
    EXPECT_FALSE(wxFileExists(g_LibraryLocation));
    EXPECT_EQ(console.Text().find("sorry"), std::string::npos) << console.Text();
}

TEST_F(MainFrameFirstStartTest, NoLeavesTheWindowWithoutALibraryAndAsksAgainWhenOneIsNeeded)
{
    StartAndAnswer(wxID_NO);
    EXPECT_FALSE(wxFileExists(DefaultLibrary()));

    // Add Fixture asks again; a second No tells the user that fixtures need a library.
    krTest::ModalAnswers::Push(wxID_NO);
    krTest::ModalAnswers::Push(wxID_OK);
    wxCommandEvent command(wxEVT_MENU, 6047);
    frame->ProcessWindowEvent(command);

    const std::vector<wxString>& seen = krTest::ModalAnswers::Seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[1].StartsWith(kOffer));
    EXPECT_EQ(seen[2], "Message: You need to have a Fixture Library to add Fixtures.");
    EXPECT_TRUE(krFixture::PooledFixtures().empty());
}
} // namespace
} // namespace mainFrameTest
