// Opening the show of ShowFileBench in the program: the main window in this process, shown in
// its default arrangement (the plan view, the lists and the resource tree), opens the file with
// OpenFile, and the time runs until its lists, tree and plan are built. In the same run the file
// is opened without a window as ShowFileBench's OpenShowFile opens it. Reported: both times,
// their ratio, and the resident memory before and at the peak of the window's open.
// The argument is the show's number of nodes (500: ShowFileBench's show; 50 for a short run).
// The show file is written by a child process, so that the window opens it in a process that
// has held no show before, as the program does.
// Needs a display (xvfb-run) and a private network (unshare --net): the window opens its
// sockets.

#include "KorvidMainFrame/krMainFrame.h"
#include "KorvidMainFrame/krShowFile.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "Object/gxPool.h"
#include "TabPanel/krTabPanel.h"
#include "support/BenchWindowHome.h"
#include "support/BenchShowScale.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in MiB.
double StatusMiB(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0;
}

// Lets the peak of the resident memory start again from what is resident now.
void ResetResidentPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

size_t CountFixtures()
{
    gxObjectWithPropertiesPool fixtures;
    g_Pool->GetFilteredPool(&fixtures, "GenericDescription==Fixture");
    return fixtures.size();
}

// A show without a window, as ShowFileBench keeps it: the pool, the universe list, the sections
// and the library of the show's types.
class BareShow
{
public:
    BareShow() : m_library(krBench::ShowScaleLibraryText())
    {
        g_Pool = &m_pool;
        g_UniverseList = &m_universes;
        krRegisterNodeModels();
        krSetStandardShowSections(m_sections);
    }
    ~BareShow()
    {
        m_universes.Clear();
        krDeleteShowObjects();
        g_UniverseList = nullptr;
        g_Pool = nullptr;
    }
    BareShow(const BareShow&) = delete;
    BareShow& operator=(const BareShow&) = delete;

    bool IsOk() const { return m_library.IsOk(); }
    krShowSections& Sections() { return m_sections; }
    krSingleTypeList& Universes() { return m_universes; }

private:
    gxPool m_pool{2147483647};
    krSingleTypeList m_universes{"Universe", &m_pool};
    krShowSections m_sections;
    krBench::BenchFixtureLibrary m_library;
};

bool BuildAndWriteShow(const krBench::ShowScaleShape& shape, const wxString& path)
{
    BareShow show;
    krBench::AddShowScaleUniverses(shape);
    show.Universes().ReCreateList();
    krBench::AddShowScaleNodes(shape);
    bool ok = show.IsOk() && krBench::AddShowScaleFixtures(shape);
    wxString error;
    ok = krShowFile::Write(*show.Sections().BuildDocument(false), path, &error) && ok;
    return ok;
}

// Writes the show from a child process. Built here, the show and its document left 2.2 GB of
// freed heap behind them: the window's open started from 2.4 GB resident instead of 150 MB and,
// its allocations walking the free lists that heap left, took 75 to 87 s instead of 50 to 54 s.
bool WriteShow(const krBench::ShowScaleShape& shape, const wxString& path)
{
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
        _exit(BuildAndWriteShow(shape, path) ? 0 : 1);
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// ShowFileBench's OpenShowFile: read and checked, the show emptied, every section loaded as
// one bulk change. The seconds it took; negative when the fixtures did not all open.
double OpenWithoutWindow(const krBench::ShowScaleShape& shape, const wxString& path)
{
    BareShow show;
    const Clock::time_point start = Clock::now();
    wxXmlDocument document;
    if (krShowFile::Read(path, document) != krShowFile::ReadResult::ok)
        return -1;
    show.Universes().Clear();
    krDeleteShowObjects();
    g_FixtureLibrary->ClearLibFixtures();
    g_Pool->GeneratePoolMultiChangeEvent();
    show.Sections().Load(document.GetRoot(), {});
    g_Pool->GeneratePoolMultiChangeEndEvent(false);
    const double seconds = SecondsSince(start);
    return CountFixtures() == static_cast<size_t>(shape.Fixtures()) ? seconds : -1;
}

// Everything the window has been sent, and what that makes it do in turn (the tree's rebuild,
// the paint of what is shown), is handled.
void Settle()
{
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    for (int round = 0; round < 10; ++round)
    {
        while (wxTheApp->HasPendingEvents())
            wxTheApp->ProcessPendingEvents();
        loop.YieldFor(wxEVT_CATEGORY_ALL);
        wxTheApp->ProcessIdle();
    }
}

// The main window in a home of its own with the show's library where the preferences look for
// it, shown at 1600 x 1000 with the plan view in front.
class ShownWindow
{
public:
    ShownWindow()
    {
        m_home = krBench::MakeWindowHome("korvid-show-open-bench", krBench::ShowScaleLibraryText());
        m_frame = new krMainFrame(nullptr, wxID_ANY, "Korvid bench");
        m_frame->GetMainTimer().Stop();
        m_frame->SetSize(1600, 1000);
        m_frame->Show();
        if (krTabPanel* panel = m_frame->GetMainTabPanel(); panel && panel->GetPageCount() > 0)
            panel->SetSelection(0);
        Settle();
    }
    ~ShownWindow()
    {
        m_frame->Destroy();
        Settle();
        wxFileName::Rmdir(m_home, wxPATH_RMDIR_RECURSIVE);
    }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    krMainFrame& Frame() { return *m_frame; }

private:
    std::string m_home;
    krMainFrame* m_frame = nullptr;
};

void BM_OpenShowInWindow(benchmark::State& state)
{
    krBench::ShowScaleShape shape;
    shape.nodes = static_cast<int>(state.range(0));
    const wxString path = wxFileName::CreateTempFileName("korvid-show-open-bench");
    if (!WriteShow(shape, path))
    {
        state.SkipWithError("the show could not be made");
        return;
    }
    krBench::AnswerOk answer;
    for (auto _ : state)
    {
        double windowSeconds = 0;
        double before = 0;
        double peak = 0;
        size_t fixtures = 0;
        {
            ShownWindow window;
            before = StatusMiB("VmRSS");
            ResetResidentPeak();
            const Clock::time_point start = Clock::now();
            window.Frame().OpenFile(path);
            Settle();
            windowSeconds = SecondsSince(start);
            peak = StatusMiB("VmHWM");
            window.Frame().GetMainTimer().Stop();
            fixtures = CountFixtures();
        }
        const double bareSeconds = OpenWithoutWindow(shape, path);
        if (fixtures != static_cast<size_t>(shape.Fixtures()) || bareSeconds < 0)
            state.SkipWithError("the fixtures did not all open");
        state.SetIterationTime(windowSeconds);
        state.counters["window s"] = windowSeconds;
        state.counters["OpenShowFile s"] = bareSeconds;
        state.counters["ratio"] = bareSeconds > 0 ? windowSeconds / bareSeconds : 0;
        state.counters["before MB"] = before;
        state.counters["peak MB"] = peak;
    }
    state.counters["file MB"] = wxFileName::GetSize(path).ToDouble() / 1e6;
    std::remove(path.utf8_str());
}
BENCHMARK(BM_OpenShowInWindow)
    ->Arg(500)
    ->Arg(50)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
} // namespace
