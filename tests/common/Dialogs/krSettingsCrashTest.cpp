// The settings must survive a program that is killed: the store used to be written to disk
// only when it was destroyed at shut-down, so a crash lost every change made since the start
// and the path of the last show.
//
// The parent test starts this test program again, running only the child test below. The
// child changes settings through the dialog, closes it, stores the last show, reports that it
// is ready and waits; the parent then kills it with SIGKILL, so no destructor runs, and reads
// the file the child left.
#include "SettingsTestSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace
{
using krTest::ScopedEnv;
using settingsTest::SetControlText;
using settingsTest::SettingsTest;

// The descriptors the child finds its pipes on.
const int kReadyFd = 10;
const int kHoldFd = 11;

// Killed and collected when the test ends early.
struct ChildProcess
{
    pid_t pid = -1;
    int status = 0;

    void Kill()
    {
        if (pid <= 0)
            return;
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        pid = -1;
    }
    ~ChildProcess() { Kill(); }
};

std::string ReadLine(int fd)
{
    std::string line;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

TEST_F(SettingsTest, SettingsWrittenBeforeAKillAreKept)
{
    int ready[2];
    int hold[2];
    ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(hold, O_CLOEXEC), 0);
    const wxString output = m_home.File("child-output.txt");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], kReadyFd);
    posix_spawn_file_actions_adddup2(&actions, hold[0], kHoldFd);
    posix_spawn_file_actions_addopen(&actions, 1, output.utf8_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    ScopedEnv childEnv("KORVID_SETTINGS_CHILD", "1");
    char program[] = "/proc/self/exe";
    char filter[] = "--gtest_filter=SettingsCrashChild.*";
    char disabled[] = "--gtest_also_run_disabled_tests";
    char* argv[] = {program, filter, disabled, nullptr};
    ChildProcess child;
    ASSERT_EQ(posix_spawn(&child.pid, program, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    close(hold[0]);

    const std::string line = ReadLine(ready[0]);
    child.Kill();
    close(ready[0]);
    close(hold[1]);
    ASSERT_EQ(line, "ready") << "the child ended early; its output is in " << output;
    ASSERT_TRUE(WIFSIGNALED(child.status) && WTERMSIG(child.status) == SIGKILL);

    EXPECT_EQ(Stored("LogTime"), "123");
    EXPECT_EQ(Stored("GridColour"), "(7,8,9)");
    EXPECT_EQ(Stored("PSNIpAddress"), "239.1.2.3");
    EXPECT_EQ(Stored("FixtureNoteLogLocation"), "/crash/notes");
    EXPECT_EQ(Stored("UseQRRDMNotes"), "1");
    EXPECT_EQ(Stored("LastShow"), "/shows/crash.krl");
    EXPECT_EQ(StoredKeys().size(), 39u) << "38 settings (not the password) and LastShow";
}

// Runs only as the parent's child (see above); the parent gives it its home and pipes.
TEST(SettingsCrashChild, DISABLED_WritesSettingsThenWaitsToBeKilled)
{
    ASSERT_TRUE(wxGetEnv("KORVID_SETTINGS_CHILD", nullptr)) << "started by the parent only";
    // Never destroyed: the process is killed while both are in use.
    auto* store = new krSettingsStore();
    auto* dialog = new krSettingsDialog(nullptr, "Preferences", store,
                                        [] { return std::vector<krReportedInterface>(); });
    dialog->Show(true);
    krTest::PumpEvents();
    SetControlText(*dialog, "LogTime", "123");
    SetControlText(*dialog, "GridColour", "(7,8,9)");
    SetControlText(*dialog, "PSNIpAddress", "239.1.2.3");
    SetControlText(*dialog, "FixtureNoteLogLocation", "/crash/notes");
    SetControlText(*dialog, "UseQRRDMNotes", "1");
    dialog->Close();
    store->WriteLastShow("/shows/crash.krl");

    ASSERT_EQ(write(kReadyFd, "ready\n", 6), 6);
    // Returns only when the parent is gone without killing this process.
    char byte = 0;
    while (read(kHoldFd, &byte, 1) > 0)
    {
    }
    _exit(1);
}
} // namespace
