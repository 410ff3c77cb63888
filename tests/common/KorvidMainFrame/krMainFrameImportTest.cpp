// Importing chosen sections of another show file, and the commands that hand their work to
// services the program does not have yet: the patch-import wizard, the file sharing and the
// printed sheet.
#include "ShowFileFrameTestSupport.h"

#include "DialogScript.h"
#include "Dialogs/krSelectItemsDialog.h"
#include "EventRecorder.h"
#include "PrintPreviews.h"
#include "KorvidMainFrame/krFileSharing.h"
#include "KorvidMainFrame/krImportFileWizardRunner.h"
#include "KorvidMainFrame/krShowFile.h"
#include "Object/gxEvents.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/prntbase.h>

namespace
{
using namespace mainFrameTest;

// The order matters as well as the labels: AllBut builds its ticks by position in this list and
// Import applies them by position in the dialog, so the list has to follow the order of the
// dialog's boxes.
const std::vector<wxString> kSectionBoxes = {"Universes", "Network Items", "Fixtures",
                                             "Groups",    "Layouts",       "Tools",
                                             "Scenes",    "DrawObjects"};

// The filter puts the matching objects of the global pool into a local pool, whose size is the
// count. The description is joined in as it stands, so CountOf("Universe") filters by
// "GenericDescription==Universe".
size_t CountOf(const wxString& genericDescription)
{
    gxObjectWithPropertiesPool found;
    g_Pool->GetFilteredPool(&found, "GenericDescription==" + genericDescription);
    return found.size();
}

// Runs the import commands against a started main window while recording the pool's events and the
// log lines, so that a test can tell one bulk change from a series of single ones.
class MainFrameImportTest : public ShowFileFrameTest
{
protected:
    void SetUp() override
    {
        ShowFileFrameTest::SetUp();
        StartQuiet();
        g_Pool->AddReference(&poolEvents);
        // The observer captures this fixture, so it must be replaced in TearDown before the
        // fixture goes; otherwise a later log line would write into a destroyed vector.
        krSetLogObserver([this](const wxString& text, gxObjectWithProperties*, bool) {
            logLines.push_back(text);
        });
    }

    void TearDown() override
    {
        // The recorder is a member of the fixture, so the pool has to let go of it while it still
        // exists. If the pool is already null there is nothing to detach from.
        if (g_Pool)
            g_Pool->RemoveReference(&poolEvents);
        krSetLogObserver({});
        krSetImportFileWizardRunner(nullptr);
        krTest::ModalAnswers::Clear();
        ShowFileFrameTest::TearDown();
    }

    // Universes of the three kinds, two devices without ports and a VLAN, saved to the file;
    // the show is empty again afterwards.
    wxString SavePlainShow(const wxString& name)
    {
        AddUniverse(12, krUNIVERSE_ARTNET, "Stage");
        AddUniverse(3, krUNIVERSE_SACN, "FOH");
        AddUniverse(7, krUNIVERSE_SHOWNET, "Truss");
        AddItem("Art-Net device", 0, "10.0.1.20");
        AddItem("Art-Net device", 0, "10.0.1.21");
        AddVLAN(20, "FOH");
        const wxString path = files.File(name);
        // EXPECT and not ASSERT, because the fatal macros return without a value and cannot be
        // used in a function that returns the path.
        EXPECT_TRUE(frame->SaveFile(path, false));
        EmptyShow();
        return path;
    }

    void EmptyShow()
    {
        frame->PauseApplication(true);
        frame->ClearShow();
        frame->PauseApplication(false);
    }

    // Runs the command: the choice answered with the ticks given (all when none), the file
    // dialog with the path. The labels the choice offered and whether each was ticked when
    // it opened are kept.
    void Import(const wxString& path, std::vector<bool> ticks = {}, int answer = wxID_OK)
    {
        // Emptied on each run, so the list describes the latest dialog only and stays empty if
        // none opened.
        offered.clear();
        krTest::DialogScript<krSelectItemsDialog> choice([&](krSelectItemsDialog& dialog) {
            for (size_t i = 0; i < dialog.GetCheckBoxes().size(); ++i)
            {
                wxCheckBox* box = dialog.GetCheckBoxes()[i];
                // The label and state are noted before the tick is set, so the record shows how
                // the box opened and not what the test made of it.
                offered.push_back(box->GetLabel() + (box->GetValue() ? " [x]" : " [ ]"));
                // A vector shorter than the list leaves the remaining boxes as they opened; with
                // the default empty one no box is touched.
                if (i < ticks.size())
                    box->SetValue(ticks[i]);
            }
            return answer;
        });
        // The answer has to be queued before the command runs, since the dialogs are answered from
        // within OnImport. An empty path stands for a cancelled file dialog.
        chooser.answers.push_back(path);
        // Cleared just before the command, so that the events of saving and emptying the show do
        // not count as the import's.
        poolEvents.events.clear();
        wxCommandEvent command;
        frame->OnImport(command);
        // When the choice is cancelled the path is never asked for; left in the queue it would
        // answer the file dialog of the next run.
        chooser.answers.clear();
    }

    // All boxes ticked but the one of the label.
    static std::vector<bool> AllBut(const wxString& label)
    {
        // AllBut("Fixtures") gives false in third place and true in the other seven. A label that
        // is not in the list would leave everything ticked.
        std::vector<bool> ticks;
        for (const wxString& box : kSectionBoxes)
            ticks.push_back(box != label);
        return ticks;
    }

    // Keeps the pool's change codes in the order they came, leaving out changes to single objects.
    // An import that announced additions one by one would show extra codes here and fail the
    // comparison with OneBulkChange.
    std::vector<int> BulkCodes() const
    {
        std::vector<int> codes;
        for (const krTest::EventRecorder::Record& record : poolEvents.events)
            if (record.type == gxEVT_POOL_CHANGED && record.value != gxPOOL_OBJECT_CHANGED)
                codes.push_back(record.value);
        return codes;
    }

    static const std::vector<int>& OneBulkChange()
    {
        static const std::vector<int> codes = {gxPOOL_BULK_CHANGE_BEGINS, gxPOOL_BULK_CHANGE_ENDS};
        return codes;
    }

    krTest::EventRecorder poolEvents;
    std::vector<wxString> offered;
    std::vector<wxString> logLines;
};

TEST_F(MainFrameImportTest, TheChoiceOffersTheEightSectionsTickedThenAsksForTheFile)
{
    const wxString path = SavePlainShow("Other.krl");

    Import(path);

    std::vector<wxString> expected;
    for (const wxString& label : kSectionBoxes)
        expected.push_back(label + " [x]");
    EXPECT_EQ(offered, expected);
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(chooser.asked.empty());
    EXPECT_EQ(chooser.asked.back(), wxString::Format("Open import file|%s|Korvid v4 "
                                                     "settings(*.krl)|*.krl|%d",
                                                     path, wxFD_OPEN | wxFD_FILE_MUST_EXIST));
    EXPECT_EQ(BulkCodes(), OneBulkChange());
    EXPECT_EQ(CountOf("Universe"), 3u);
    EXPECT_EQ(NetworkItems().size(), 2u);
    EXPECT_EQ(CountOf("VLAN"), 0u) << "VLANs are never imported";
    EXPECT_EQ(frame->GetCurrentShowPath(), path);
}

TEST_F(MainFrameImportTest, CancellingTheChoiceOrTheFileDialogImportsNothing)
{
    const wxString path = SavePlainShow("Other.krl");
    // The requests are compared with this count, so any made while the show was being saved do not
    // matter.
    const size_t asked = chooser.asked.size();

    Import(path, {}, wxID_CANCEL);
    EXPECT_EQ(chooser.asked.size(), asked) << "no file is asked for after Cancel";
    Import(wxString());
    EXPECT_EQ(chooser.asked.size(), asked + 1);

    // Import clears the recorder each time, so these codes belong to the second run; the empty
    // pool speaks for both.
    EXPECT_TRUE(BulkCodes().empty());
    EXPECT_TRUE(g_Pool->GetPool()->empty());
}

TEST_F(MainFrameImportTest, UntickedSectionsAreSkippedAndTheTickedOnesImported)
{
    struct Case
    {
        const char* unticked;
        size_t universes;
        size_t items;
    };
    // The saved show has three universes and two network items. It holds no fixtures, so leaving
    // that section out must keep both counts whole.
    const Case cases[] = {
        {"Universes", 0, 2},
        {"Network Items", 3, 0},
        {"Fixtures", 3, 2},
    };
    const wxString path = SavePlainShow("Other.krl");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.unticked);
        // Network items are added without comparison, so leftovers of the previous case would be
        // counted again: 2 + 2 instead of 2.
        EmptyShow();

        Import(path, AllBut(c.unticked));

        EXPECT_EQ(BulkCodes(), OneBulkChange());
        EXPECT_EQ(CountOf("Universe"), c.universes);
        EXPECT_EQ(NetworkItems().size(), c.items);
    }
}

TEST_F(MainFrameImportTest, ImportedObjectsAreAsStoredAndASecondImportAddsThemAgain)
{
    BuildShow();
    const wxString path = files.File("Other.krl");
    ASSERT_TRUE(frame->SaveFile(path, false));
    std::vector<wxString> stored;
    // VLANs are saved but not imported, so they are taken out of the expected list.
    for (const wxString& object : DescribePoolSorted())
        if (!object.StartsWith("krVLAN"))
            stored.push_back(object);
    EmptyShow();

    Import(path);
    ExpectSameObjects(DescribePoolSorted(), stored);
    const size_t universes = CountOf("Universe");
    Import(path);

    EXPECT_EQ(BulkCodes(), OneBulkChange());
    // The show has five network items, and the two imports add them twice: 2 x 5 = 10.
    EXPECT_EQ(NetworkItems().size(), 10u) << "network items are added without comparison";
    // A universe is the one of its number and type: the universes' loader gives an existing
    // one the stored settings instead of adding a second.
    EXPECT_EQ(CountOf("Universe"), universes);
}

TEST_F(MainFrameImportTest, AFileOfAnotherVersionOrMarkedReadOnlyIsImported)
{
    const wxString path = SavePlainShow("Other.krl");
    const std::string saved = krTest::ReadBytes(path);
    const std::string version = "version=\"4.0\"";
    // The search includes the value 4.0, so an XML declaration with version 1.0 is not taken for
    // the show's own attribute.
    const size_t at = saved.find(version);
    ASSERT_NE(at, std::string::npos);
    struct Case
    {
        const char* name;
        std::string root;
    };
    const Case cases[] = {
        {"version 4.1", "version=\"4.1\""},
        {"read-only", "version=\"4.0\" read-only=\"yes\""},
        {"no version", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EmptyShow();
        // Each case starts from the untouched text, which keeps the offset found above valid
        // although the replacements differ in length.
        std::string changed = saved;
        changed.replace(at, version.size(), c.root);
        krTest::WriteBytes(path, changed);

        Import(path);

        EXPECT_EQ(BulkCodes(), OneBulkChange());
        EXPECT_EQ(CountOf("Universe"), 3u);
        EXPECT_EQ(NetworkItems().size(), 2u);
        EXPECT_FALSE(frame->IsReadOnly()) << "the read-only state is the open show's";
        EXPECT_TRUE(krTest::ModalAnswers::Seen().empty());
    }
}

TEST_F(MainFrameImportTest, AllBoxesUntickedGiveOneEmptyBulkChange)
{
    const wxString path = SavePlainShow("Other.krl");

    // The vector must have an entry for each box; an empty one would leave them all ticked.
    Import(path, std::vector<bool>(kSectionBoxes.size(), false));

    EXPECT_EQ(BulkCodes(), OneBulkChange());
    EXPECT_TRUE(g_Pool->GetPool()->empty());
}

// An import of a file that could not be read used to end without a word.
TEST_F(MainFrameImportTest, AFileThatCannotBeReadIsReportedAndNothingChanges)
{
    struct Case
    {
        const char* name;
        const char* contents; // null: no file
        // The expected message is taken from DescribeFailure, so the test checks which failure is
        // reported and for which path, not the wording.
        krShowFile::ReadResult result;
    };
    const Case cases[] = {
        {"missing", nullptr, krShowFile::ReadResult::missing},
        {"not XML", "Universes,NetworkItems\n", krShowFile::ReadResult::notXml},
        {"foreign root", "<Rozivod version=\"4.0\"><Universes/></Rozivod>",
         krShowFile::ReadResult::notAShow},
    };
    // One universe is in the pool beforehand, so that a failed import which emptied or added to
    // the show would be noticed.
    AddUniverse(1, krUNIVERSE_ARTNET, "Floor");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = files.File(wxString(c.name) + ".krl");
        if (c.contents)
            krTest::WriteBytes(path, c.contents);
        krTest::ModalAnswers::Clear();
        // The error box takes its answer from this queue, so it is pushed before the command that
        // opens the box. Clearing first keeps the messages of the previous case out of the
        // comparison.
        krTest::ModalAnswers::Push(wxID_OK);

        Import(path);

        EXPECT_EQ(krTest::ModalAnswers::Seen(),
                  std::vector<wxString>{"Error: " + krShowFile::DescribeFailure(c.result, path)});
        EXPECT_TRUE(BulkCodes().empty());
        EXPECT_EQ(g_Pool->GetPool()->size(), 1u);
    }
}

// The patch-import wizard as the command sees it: what Run answers, and what it was asked.
class ImportWizardDouble : public krImportFileWizardRunner
{
public:
    // Kept outside the double, because the double is handed over as a unique_ptr and the test
    // still has to read what happened.
    struct Record
    {
        int answer = wxID_OK;
        std::vector<wxWindow*> parents;
        int imports = 0;
    };

    explicit ImportWizardDouble(Record& record) : m_record(record) {}

    int Run(wxWindow* parent) override
    {
        m_record.parents.push_back(parent);
        return m_record.answer;
    }
    void Import() override { ++m_record.imports; }

private:
    Record& m_record;
};

TEST_F(MainFrameImportTest, ImportPatchRunsTheWizardAndImportsOnlyAfterOk)
{
    struct Case
    {
        int answer;
        int imports;
    };
    for (const Case& c : {Case{wxID_OK, 1}, Case{wxID_CANCEL, 0}})
    {
        SCOPED_TRACE(c.answer);
        ImportWizardDouble::Record wizard;
        wizard.answer = c.answer;
        // Each pass replaces the double of the one before, which refers to a record that has since
        // gone out of scope.
        krSetImportFileWizardRunner(std::make_unique<ImportWizardDouble>(wizard));

        wxCommandEvent command;
        frame->OnFileImport(command);

        // One entry means that Run was called exactly once, with the main window as parent.
        EXPECT_EQ(wizard.parents, std::vector<wxWindow*>{frame});
        EXPECT_EQ(wizard.imports, c.imports);
        EXPECT_TRUE(logLines.empty());
    }
}

TEST_F(MainFrameImportTest, TheProgramHasNoPatchImportWizardYet)
{
    // No runner is installed here, so the command can only log that the wizard is missing.
    wxCommandEvent command;
    frame->OnFileImport(command);

    EXPECT_EQ(logLines, std::vector<wxString>{"Import Patch is not available in this version"});
}

class FileSharingDouble : public krFileSharing
{
public:
    explicit FileSharingDouble(std::vector<wxString>& calls) : m_calls(calls) {}

    void DownloadPatchlist() override { m_calls.push_back("DownloadPatchlist"); }
    void DownloadLibraries() override { m_calls.push_back("DownloadLibraries"); }

private:
    std::vector<wxString>& m_calls;
};

TEST_F(MainFrameImportTest, SynchronizeAsksTheFileSharingServiceOrSaysItIsNotAvailable)
{
    wxCommandEvent command;
    frame->OnDownloadFile(command);
    frame->OnDownloadLibrary(command);
    EXPECT_EQ(logLines, (std::vector<wxString>{
                            "Synchronize .krl File is not available in this version",
                            "Synchronize Fixture Library is not available in this version"}));

    // Emptied so that the last check covers only the commands given after the service was set.
    logLines.clear();
    std::vector<wxString> calls;
    frame->SetFileSharing(std::make_unique<FileSharingDouble>(calls));
    frame->OnDownloadFile(command);
    frame->OnDownloadLibrary(command);

    EXPECT_EQ(calls, (std::vector<wxString>{"DownloadPatchlist", "DownloadLibraries"}));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(MainFrameImportTest, PrintPreviewsTheShowAndNothingForAnEmptyShow)
{
    wxCommandEvent command;
    // The show is still empty, so no preview may open; the same command is given again once
    // BuildShow has filled it.
    frame->OnFilePrint(command);
    EXPECT_TRUE(krTest::ClosePrintPreviews().empty());

    BuildShow();
    frame->OnFilePrint(command);
    EXPECT_EQ(krTest::ClosePrintPreviews(), std::vector<wxString>{"Printing Preview"});
    EXPECT_TRUE(logLines.empty());
}
} // namespace
