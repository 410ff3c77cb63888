// Adding fixtures from the main window: Add Fixture with a count of 1,000 of a three-part type
// creates, patches (each from the one before) and pushes every fixture in one bulk change of the
// pool; the wizard's answer comes from a stand-in, so only the command's own work is measured.
// Needs a display (xvfb-run) and a private network (unshare --net): the window opens its
// sockets.

#include "Dialogs/krSettingsRules.h"
#include "KorvidMainFrame/krMainFrame.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krFixtureWizardRunner.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSettings.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "Object/gxPool.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace
{
constexpr int kCount = 1000;

// Three parts of 4, 2 and 6 channels.
const char* const kLibrary = R"(manufacturer = "Bench Works"
fixture = "Bar", "Split"
parameter = "Dimmer"
parameter = "Red"
parameter = "Green"
parameter = "Blue"
parameter = "Zoom", break
parameter = "Focus"
parameter = "Intensity", break
parameter = "Cell 1"
parameter = "Cell 2"
parameter = "Cell 3"
parameter = "Cell 4"
parameter = "Cell 5"
)";

// The wizard's answer: 1,000 bars from ID 1, each part patched on from the one before.
class BarWizard : public krFixtureWizardRunner
{
public:
    krFixtureWizardResult Run(wxWindow*, bool, const wxString&) override
    {
        krFixtureWizardResult result;
        result.answer = krFixtureWizardResult::kOk;
        result.fixture = std::make_unique<krFixture>();
        result.fixture->ManufacturerProperty().SetValue("Bench Works");
        result.fixture->TypeProperty().SetValue("Bar");
        result.fixture->ModeProperty().SetValue("Split");
        result.fixture->NameProperty().SetValue("Bar");
        result.fixture->IDProperty().SetValue(1);
        result.fixture->SetLibFixture(g_FixtureLibrary->GetLibFixture("Bench Works", "Bar", "Split"));
        result.count = kCount;
        result.patchText = "s1.1,s100.1,s200.1";
        return result;
    }
};

// A message box (the patch running out of universe) is answered at once.
class AnswerOk : public wxModalDialogHook
{
public:
    AnswerOk() { Register(); }
    ~AnswerOk() override { Unregister(); }

protected:
    int Enter(wxDialog*) override { return wxID_OK; }
    void Exit(wxDialog*) override {}
};

// The main window in a home of its own with the library in place and its timer stopped.
class BenchWindow
{
public:
    BenchWindow()
    {
        char pattern[] = "/tmp/korvid-add-fixture-bench-XXXXXX";
        if (const char* folder = mkdtemp(pattern))
            m_home = folder;
        setenv("HOME", m_home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_home + "/config").c_str(), 1);
        // Where the preferences look for the library by default, so that the window does not
        // stop to offer one.
        const wxString library =
            krSettingsRules::DefaultLibraryFile(wxStandardPaths::Get().GetDocumentsDir());
        wxFileName::Mkdir(wxFileName(library).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        std::ofstream(library.utf8_string(), std::ios::binary) << kLibrary;
        m_frame = new krMainFrame(nullptr, wxID_ANY, "Korvid bench");
        m_frame->GetMainTimer().Stop();
        krSetFixtureWizardRunner(std::make_unique<BarWizard>());
    }
    ~BenchWindow()
    {
        krSetFixtureWizardRunner(nullptr);
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
        wxFileName::Rmdir(m_home, wxPATH_RMDIR_RECURSIVE);
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    krMainFrame& Frame() { return *m_frame; }

private:
    std::string m_home;
    krMainFrame* m_frame = nullptr;
};

void BM_AddThousandFixtures(benchmark::State& state)
{
    AnswerOk answer;
    BenchWindow window;
    wxCommandEvent none;
    size_t added = 0;
    for (auto _ : state)
    {
        window.Frame().OnAddFixture(none);
        state.PauseTiming();
        added = g_Pool->GetPool()->size();
        window.Frame().PauseApplication(true);
        window.Frame().ClearShow();
        window.Frame().PauseApplication(false);
        state.ResumeTiming();
    }
    if (added < kCount)
        state.SkipWithError("the fixtures were not added");
}
BENCHMARK(BM_AddThousandFixtures)->Unit(benchmark::kMillisecond);
} // namespace
