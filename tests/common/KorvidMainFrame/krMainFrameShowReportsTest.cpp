// The window's show reports: "Export to csv File", "Get File Info" and "Check Patch".
#include "DialogScript.h"
#include "RealFixtures.h"
#include "ShowFileFrameTestSupport.h"

#include "Dialog/gxMessageDialog.h"
#include "Dialogs/krBaseDialog.h"
#include "Dialogs/krSelectItemsDialog.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krZYRNode.h"

#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

namespace mainFrameTest
{
namespace
{
// Drives the window as its menu would: Send raises a command and the checks read what the command
// left behind, such as a file, a message box or a scripted dialog. Whatever a modal dialog needs
// has to be prepared before the command is sent.
class MainFrameShowReportsTest : public ShowFileFrameTest
{
protected:
    void TearDown() override
    {
        // The answers and the boxes seen are static, so leftovers of one test would otherwise
        // reach the next.
        krTest::ModalAnswers::Clear();
        ShowFileFrameTest::TearDown();
    }

    void Send(int id)
    {
        // The event is processed at once, not queued: when Send returns, the handler has run,
        // including any modal dialog it opened.
        wxCommandEvent command(wxEVT_MENU, id);
        frame->ProcessWindowEvent(command);
    }

    // A fixture of the definition patched by the text; the texts the report writes start
    // empty.
    krFixture& AddFixture(gxLibFixture& definition, unsigned int id,
                          const wxString& patch = wxEmptyString)
    {
        krFixture& fixture = fixtures.Add(*g_Pool, definition, id, patch);
        // The report has a column for each of these, so emptying them gives rows like "1,,,,,,,"
        // whatever the definition supplies. A test sets the texts it wants to see afterwards.
        for (const char* label : {"Name", "Manufacturer", "Type", "Mode"})
            krTest::SetFixtureText(fixture, label, wxEmptyString);
        return fixture;
    }

    // A definition of one part of that many channels.
    gxLibFixture& Channels(int count)
    {
        return fixtures.Define(krTest::PartsBody({{"All", count}}));
    }

    // The message boxes of the window, in creation order.
    std::vector<gxMessageDialog*> MessageBoxes() const
    {
        // Hidden boxes count too, as a box stays a child of the window until it is deleted.
        std::vector<gxMessageDialog*> boxes;
        for (wxWindow* child : frame->GetChildren())
            if (auto* box = dynamic_cast<gxMessageDialog*>(child))
                boxes.push_back(box);
        return boxes;
    }

    // Runs "Export to csv File": "Select Items" gets every box ticked or not and the answer,
    // the file question the path. The number of "Select Items" asked.
    int Export(const wxString& path, bool ticked, int answer = wxID_OK)
    {
        // The script has to be alive while the command runs. Its checks sit inside the callback
        // because the dialog is only there during the call.
        krTest::DialogScript<krSelectItemsDialog> select([=](krSelectItemsDialog& dialog) {
            EXPECT_EQ(dialog.GetParent(), frame.get());
            for (wxCheckBox* box : dialog.GetCheckBoxes())
                box->SetValue(ticked);
            return answer;
        });
        // Queued even if "Select Items" is going to be cancelled; the path then stays unused in
        // the chooser.
        chooser.answers.push_back(path);
        Send(kExport);
        return select.calls;
    }

    // Menu ids as plain numbers: they must equal the ids the window handles, or Send reaches no
    // handler.
    static constexpr int kExport = 6040;
    static constexpr int kShowInfo = 6017;
    static constexpr int kCheckPatch = 6018;

    // Outlives the window, which deletes the fixtures with the show.
    krTest::RealFixtures fixtures;
};

// Items are added out of order on purpose: universes 300, 10 and 7 come out as 7, 10 and 300, and
// fixture 2 comes after fixture 1. Art-Net IDs are written in hexadecimal, 300 as 12C and 10 as
// 0A, so the port's "a10" is a universe apart from "Stage".
TEST_F(MainFrameShowReportsTest, ExportWritesTheWholeReportOfANeverSavedShow)
{
    StartQuiet();
    AddUniverse(300, krUNIVERSE_ARTNET, "Wide");
    AddUniverse(10, krUNIVERSE_ARTNET, "Stage");
    AddUniverse(7, krUNIVERSE_SHOWNET, "Truss");
    krNetworkItem* node = AddItem("ZYR Korvid node2", 0, "10.0.0.5");
    // Its ports add the universes "3 sACN" and "10 Art-Net".
    SetPorts(node, {"o,a10", "i,s3"});
    // An item of no maker's type: no ID and no port lines.
    AddItem("Art-Net device", 4, "10.0.1.20");
    // Two parts but one address: Head gets Stage.1 and Base stays without a patch, so the fixture
    // takes two rows.
    krFixture& spot =
        AddFixture(fixtures.Define(krTest::PartsBody({{"Head", 16}, {"Base", 4}})), 2, "Stage.1");
    // The comma makes the report put the name in quotes; without them it would split into two
    // columns.
    spot.NameProperty().SetValue("Spot, left");
    krTest::SetFixtureText(spot, "Info", "rented");
    // A definition without parameters gives a fixture without patch parts.
    AddFixture(fixtures.Define(wxEmptyString), 1);

    const wxString path = files.File("report.csv");
    // Forgets boxes from building the show, so that those seen below can only come from the
    // export.
    krTest::ModalAnswers::Clear();
    EXPECT_EQ(Export(path, true), 1);

    EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
    EXPECT_EQ(chooser.asked,
              std::vector<wxString>{wxString::Format("Export file|.csv|csv files(*.csv)|*.csv|%ld",
                                                     long(wxFD_SAVE | wxFD_OVERWRITE_PROMPT))});
    // The port lines are taken from the node itself, each indented by a tab. The check that they
    // are not empty keeps the comparison from passing with the port lines missing on both sides.
    wxString ports;
    for (const wxString& line : dynamic_cast<krZYRNode*>(node)->GetPortStrings())
        ports += "\t" + line + "\n";
    ASSERT_FALSE(ports.empty());
    // A fixture's second row leaves the six columns from ID to Location empty, and the Info text
    // stands on the row of the last part.
    const wxString expected =
        "File: .krl\n\nSUMMARY:\n" + frame->GetFileInfoString() +
        "\n\n"
        "UNIVERSES:\nName,Type,ID\n3 sACN,sACN,3\nTruss,\nStage,Art-Net,0A\n10 Art-Net,Art-Net,10\n"
        "Wide,Art-Net,12C\n\n"
        "NETWORK ITEMS:\nName,Type,IP Address,ID\n"
        "ZYR Korvid node2,ZYR Korvid node2,10.0.0.5,-\n" +
        ports +
        "Art-Net device 4,Unknown,10.0.1.20,\n\n"
        "FIXTURES:\n"
        "ID,Name,Manufacturer,Type,Mode,Location,Patch Part,Universe,Address,Note,Info\n"
        "1,,,,,,,\n"
        "2,\"Spot, left\",,,,,Head,Stage,1,\n,,,,,,Base,Upatched,-,,rented\n\n";
    EXPECT_EQ(wxString::FromUTF8(krTest::ReadBytes(path)), expected);
}

TEST_F(MainFrameShowReportsTest, ExportWithEveryBoxUntickedWritesTheFileLineAndAnEmptyLine)
{
    StartQuiet();
    // Saving gives the show its name, from which the file question proposes "Club Night.csv".
    ASSERT_TRUE(frame->SaveFile(files.File("Club Night.krl"), false));
    AddUniverse(1, krUNIVERSE_SACN, "Main");
    AddFixture(Channels(4), 1, "s1.1");
    const wxString path = files.File("empty.csv");
    Export(path, false);
    EXPECT_EQ(chooser.asked.back().BeforeFirst('|', nullptr), "Export file");
    EXPECT_TRUE(chooser.asked.back().Contains("|Club Night.csv|"));
    // The show holds a universe and a fixture, so their sections are missing because of the
    // unticked boxes, not for lack of content.
    EXPECT_EQ(krTest::ReadBytes(path), "File: Club Night.krl\n\n");
}

TEST_F(MainFrameShowReportsTest, ExportEndsWithoutAFileWhenEitherQuestionIsCancelled)
{
    StartQuiet();
    EXPECT_EQ(Export(files.File("cancelled.csv"), true, wxID_CANCEL), 1);
    EXPECT_TRUE(chooser.asked.empty());

    // The cancelled first export never used its path; left in the queue, it would answer the next
    // file question in place of the empty path, which stands for a cancelled one.
    chooser.answers.clear();
    EXPECT_EQ(Export("", true), 1);
    EXPECT_EQ(chooser.asked.size(), 1u);
    EXPECT_FALSE(wxFileName::FileExists(files.File("cancelled.csv")));
}

// A file that could not be written used to go unreported.
TEST_F(MainFrameShowReportsTest, AnExportThatCannotBeWrittenIsReportedAndWritesNothing)
{
    StartQuiet();
    krTest::ModalAnswers::Clear();
    // Answers the error box that the failed export opens.
    krTest::ModalAnswers::Push(wxID_OK);
    Export(files.File("missing folder/report.csv"), true);
    ASSERT_EQ(krTest::ModalAnswers::Seen().size(), 1u);
    EXPECT_TRUE(krTest::ModalAnswers::Seen()[0].StartsWith(
        "Error: The CSV file could not be written to '" + files.File("missing folder/report.csv")))
        << krTest::ModalAnswers::Seen()[0];
    EXPECT_FALSE(wxFileName::DirExists(files.File("missing folder")));
}

TEST_F(MainFrameShowReportsTest, GetFileInfoShowsTheSummaryModelessEachTimeItIsAsked)
{
    StartQuiet();
    AddUniverse(1, krUNIVERSE_SACN, "Main");
    AddFixture(Channels(12), 1, "s1.1");
    Send(kShowInfo);
    // Sent again while the first box is still open: the second command adds a box instead of
    // reusing the first.
    Send(kShowInfo);
    const std::vector<gxMessageDialog*> boxes = MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    for (gxMessageDialog* box : boxes)
    {
        EXPECT_TRUE(box->IsShown());
        EXPECT_FALSE(box->IsModal());
        EXPECT_EQ(box->GetTitle(), "Show Information");
        EXPECT_TRUE(Texts(box).Contains(frame->GetFileInfoString())) << Texts(box);
    }
    EXPECT_TRUE(frame->GetFileInfoString().StartsWith("1 Universe(s):\n - 0 Art-Net"));
    // The one part of 12 channels counts as 12 parameters.
    EXPECT_TRUE(frame->GetFileInfoString().EndsWith("1 Fixture(s)\n\t(12 Parameters)"));
    EXPECT_TRUE(frame->GetDialogHandler().HasDialogsOpen());
}

TEST_F(MainFrameShowReportsTest, ASoundPatchGivesAModelessPatchIsOk)
{
    StartQuiet();
    AddUniverse(1, krUNIVERSE_SACN, "Main");
    gxLibFixture& ten = Channels(10);
    // Ten channels from 1 end at 10, so the next fixture at 11 touches the first without
    // overlapping it.
    AddFixture(ten, 1, "s1.1");
    AddFixture(ten, 2, "s1.11");
    krTest::ModalAnswers::Clear();
    Send(kCheckPatch);
    EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
    const std::vector<gxMessageDialog*> boxes = MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0]->IsShown());
    EXPECT_EQ(boxes[0]->GetTitle(), "Check Patch Result");
    EXPECT_TRUE(Texts(boxes[0]).Contains("Patch is ok!\n"));

    // Dismissed, the window's dialog handling takes it away.
    wxWeakRef<wxDialog> box(boxes[0]);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    boxes[0]->OnOk(ok);
    frame->HandleDialogs();
    // Lets a deferred deletion run before the weak reference, which turns null once the dialog is
    // destroyed, is checked.
    krTest::PumpEvents();
    EXPECT_FALSE(box);
}

TEST_F(MainFrameShowReportsTest, PatchErrorsAreListedInAModalDialog)
{
    StartQuiet();
    AddUniverse(1, krUNIVERSE_SACN, "Main");
    // Has to come before the fixtures are added, as their patches overlap and run past the
    // universe's end.
    g_OnlyAllowValidPatch = false;
    gxLibFixture& ten = Channels(10);
    AddFixture(ten, 1, "s1.1");
    AddFixture(ten, 2, "s1.1");
    // Nine channels from 505 end at 513, one past the last channel, and the ID 2 is used a second
    // time: this fixture causes two of the three rows.
    AddFixture(Channels(9), 2, "s1.505");
    std::vector<wxString> rows;
    // The rows are copied out through the reference, because the list is gone once the dialog has
    // closed.
    krTest::DialogScript<krBaseDialog> script([&](krBaseDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Patch Errors");
        EXPECT_EQ(dialog.GetName(), "dialogBox");
        EXPECT_EQ(dialog.GetParent(), frame.get());
        EXPECT_EQ(dialog.GetSize(), wxSize(600, 600));
        EXPECT_EQ(Texts(&dialog), "The following patch errors were found:\n");
        for (wxWindow* child : dialog.GetContentPanel()->GetChildren())
            if (auto* list = dynamic_cast<wxListCtrl*>(child))
            {
                EXPECT_TRUE(list->HasFlag(wxLC_NO_HEADER));
                EXPECT_EQ(list->GetColumnWidth(0), 580);
                for (long row = 0; row < list->GetItemCount(); ++row)
                    rows.push_back(list->GetItemText(row));
            }
        return wxID_OK;
    });
    Send(kCheckPatch);
    EXPECT_EQ(script.calls, 1);
    EXPECT_EQ(rows, (std::vector<wxString>{"Fixture 1 is double patched with Fixture 2",
                                           "Warning: Fixture ID 2 is used multiple times!",
                                           "Fixture 2 exceeds channel 512."}));
    // The errors come in the modal dialog alone, with no modeless result box beside it.
    EXPECT_TRUE(MessageBoxes().empty());
}
} // namespace
} // namespace mainFrameTest
