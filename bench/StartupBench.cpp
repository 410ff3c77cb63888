// Start to the first painted main window: the program itself and a bare frame of the same size
// (support/BareFrame.cpp), each started as its own process, one after the other in rounds, in
// one run. Each child reports its first paint through a pipe (krFirstPaintReport); the time
// from starting the process to that report is taken, then the child is left idle for a moment
// and its resident memory is read before it is killed. The program starts in a home of its own
// holding the starter fixture library, as a technician's would hold one, and without a last
// show. Reported: the median times, their ratio (goal: at most 1.5) and the idle resident
// memory of both.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 7;
constexpr int kReportFd = 3;
constexpr int kPaintTimeoutMs = 60000;
// How long a painted child is left alone before its resident memory is read.
constexpr auto kSettle = std::chrono::seconds(2);

struct Start
{
    double milliseconds = 0;
    double residentMb = 0;
    bool ok = false;
};

std::string MakeTempDir()
{
    std::string pattern = "/tmp/korvid-startup-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void CopyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
}

// A home as a technician's: the documents folder named, the starter fixture library in the
// folder the program looks in first, no settings yet.
std::string MakeHome()
{
    const std::string home = MakeTempDir();
    const std::string config = home + "/.config";
    const std::string library = home + "/Documents/Korvid Files/Fixture Library";
    for (const std::string& folder :
         {config, home + "/Documents", home + "/Documents/Korvid Files", library})
        mkdir(folder.c_str(), 0700);
    std::ofstream(config + "/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
    for (const char* file : {"fixture.txt", "parameter.txt", "test.txt"})
        CopyFile(std::string(KORVID_STARTER_LIBRARY) + "/" + file, library + "/" + file);
    return home;
}

// The environment with HOME and the configuration folder in home and the report descriptor.
std::vector<std::string> ChildEnvironment(const std::string& home)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry)
    {
        const std::string variable = *entry;
        if (variable.rfind("HOME=", 0) != 0 && variable.rfind("XDG_CONFIG_HOME=", 0) != 0)
            variables.push_back(variable);
    }
    variables.push_back("HOME=" + home);
    variables.push_back("XDG_CONFIG_HOME=" + home + "/.config");
    variables.push_back("KORVID_FIRST_PAINT_FD=" + std::to_string(kReportFd));
    return variables;
}

double ResidentMb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind("VmRSS:", 0) == 0)
        {
            std::istringstream fields(line.substr(6));
            double kb = 0;
            fields >> kb;
            return kb / 1024.0;
        }
    }
    return 0;
}

// Starts the program, waits for its first paint, lets it settle and ends it.
Start StartOnce(const char* program, const std::string& home)
{
    Start start;
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return start;
    std::vector<std::string> variables = ChildEnvironment(home);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], kReportFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const Clock::time_point begin = Clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(report[1]);
    if (spawned == 0)
    {
        pollfd wait = {report[0], POLLIN, 0};
        char byte = 0;
        if (poll(&wait, 1, kPaintTimeoutMs) == 1 && read(report[0], &byte, 1) == 1)
        {
            start.milliseconds =
                std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
            std::this_thread::sleep_for(kSettle);
            start.residentMb = ResidentMb(pid);
            start.ok = true;
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(report[0]);
    return start;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_StartToFirstPaint(benchmark::State& state)
{
    const std::string home = MakeHome();
    std::vector<double> bare, program, bareMb, programMb;
    for (auto _ : state)
    {
        // The first start of each fills the caches and lays out the program's files.
        StartOnce(KORVID_BARE_FRAME, home);
        StartOnce(KORVID_PROGRAM, home);
        for (int round = 0; round < kRounds; ++round)
        {
            const Start frame = StartOnce(KORVID_BARE_FRAME, home);
            const Start korvid = StartOnce(KORVID_PROGRAM, home);
            if (!frame.ok || !korvid.ok)
            {
                state.SkipWithError("a child reported no first paint");
                return;
            }
            bare.push_back(frame.milliseconds);
            program.push_back(korvid.milliseconds);
            bareMb.push_back(frame.residentMb);
            programMb.push_back(korvid.residentMb);
        }
        state.SetIterationTime(Median(program) / 1000.0);
    }
    state.counters["bare_ms"] = Median(bare);
    state.counters["korvid_ms"] = Median(program);
    state.counters["ratio"] = Median(program) / Median(bare);
    state.counters["bare_idle_MB"] = Median(bareMb);
    state.counters["korvid_idle_MB"] = Median(programMb);
    std::system(("rm -rf '" + home + "'").c_str());
}
BENCHMARK(BM_StartToFirstPaint)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
