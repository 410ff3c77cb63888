#include "MainFrameTestSupport.h"
#include "Node8OnVeth.h"

#include "Dialogs/krSettingsStore.h"
#include "KorvidMainFrame/krShowFile.h"

#include <wx/dir.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

extern char** environ;

namespace
{
using namespace mainFrameTest::node8;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A desktop session gives a program a few seconds between SIGTERM and SIGKILL; the program
// ends within two.
constexpr auto kQuitLimit = 2000ms;

// Whether the condition came to hold within the limit.
bool WaitUntil(const std::function<bool()>& condition, Clock::duration limit)
{
    const Clock::time_point end = Clock::now() + limit;
    while (!condition())
    {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// The program itself (the korvid executable), started from the calling thread, so in its
// network namespace, with the test's environment; its standard output and error go to files.
// Killed should the test leave it running.
class RunningProgram
{
public:
    RunningProgram(const wxString& output, const wxString& errors)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.utf8_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.utf8_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        char program[] = KORVID_PROGRAM;
        char* const argv[] = {program, nullptr};
        if (posix_spawn(&m_pid, program, &actions, nullptr, argv, environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }

    ~RunningProgram()
    {
        if (m_pid <= 0 || m_ended)
            return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }

    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool IsStarted() const { return m_pid > 0; }
    bool Terminate() const { return kill(m_pid, SIGTERM) == 0; }

    // True with the wait status once the program has ended, false when it still runs after
    // the limit.
    bool WaitForEnd(Clock::duration limit, int* status)
    {
        m_ended = WaitUntil([&] { return waitpid(m_pid, status, WNOHANG) == m_pid; }, limit);
        return m_ended;
    }

private:
    pid_t m_pid = -1;
    bool m_ended = false;
};

// The program started in the test's home, with a state folder of its own.
class SessionEndTest : public mainFrameTest::MainFrameTest
{
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        m_stateHome =
            std::make_unique<krTest::ScopedEnv>("XDG_STATE_HOME", m_files.File("state").utf8_str());
    }

    void TearDown() override
    {
        MainFrameTest::TearDown();
        m_noLeakCheck.reset();
        m_stateHome.reset();
        krNetworkItemFactory::Clear();
        krNetworkItem::ForgetUnavailableDevices();
    }

    // Starts the program and waits until its main window is up (the line with the library's
    // version follows it).
    ::testing::AssertionResult StartProgram()
    {
        program = std::make_unique<RunningProgram>(Output(), Errors());
        if (!program->IsStarted())
            return ::testing::AssertionFailure() << "the program could not be started";
        if (!WaitUntil(
                [&] { return krTest::ReadBytes(Output()).find("wxWidgets") != std::string::npos; },
                20s))
            return ::testing::AssertionFailure() << "the program did not finish starting\n"
                                                 << krTest::ReadBytes(Errors());
        return ::testing::AssertionSuccess();
    }

    // Sends SIGTERM, as a desktop session ending does, and expects the program to end well
    // within the limit.
    void TerminateAndExpectAQuickEnd()
    {
        const Clock::time_point sent = Clock::now();
        ASSERT_TRUE(program->Terminate());
        int status = 0;
        const bool ended = program->WaitForEnd(kQuitLimit, &status);
        if (!ended)
        {
            ASSERT_TRUE(program->WaitForEnd(20s, &status));
        }
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
        EXPECT_TRUE(ended) << "ended " << took.count() << " ms after SIGTERM";
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << krTest::ReadBytes(Errors());
    }

    // The show files in the program's state folder.
    wxArrayString RecoveryFiles() const
    {
        wxArrayString files;
        const wxString folder = m_files.File("state/Rozivod4");
        if (wxDirExists(folder))
            wxDir::GetAllFiles(folder, &files, "*.krl", wxDIR_FILES);
        return files;
    }

    wxString Output() const { return m_files.File("output"); }
    wxString Errors() const { return m_files.File("errors"); }

    std::unique_ptr<RunningProgram> program;

private:
    krTest::TempDir m_files;
    std::unique_ptr<krTest::ScopedEnv> m_stateHome;
    std::unique_ptr<krTest::ScopedEnv> m_noLeakCheck;
};

// The desktop session ended while a node found on the network stood in the show, never saved:
// the program opened "Save Changes?" and waited for an answer until the session killed it, and
// the show was lost. Now it keeps the show in its state folder and quits at once; the next
// start offers the kept show, which holds the node.
TEST_F(SessionEndTest, ASessionEndingKeepsTheUnsavedShowForTheNextStart)
{
    Node8OnVeth far("kq");
    ASSERT_TRUE(far.Connect());
    ASSERT_TRUE(StartProgram());
    // The program creates the node from the device's poll reply and then reads it.
    ASSERT_TRUE(WaitUntil([&] { return far.device->GetRequestCount() > 0; }, 20s))
        << "the program never read the device";

    ASSERT_NO_FATAL_FAILURE(TerminateAndExpectAQuickEnd());
    far.stop.Stop();
    far.link.Join();

    const wxArrayString kept = RecoveryFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].EndsWith(".krl"));
    EXPECT_NE(krTest::ReadBytes(Errors()).find(kept[0].utf8_string()), std::string::npos)
        << "the program does not say where it kept the show";
    EXPECT_EQ(krSettingsStore().ReadLastShow(), kept[0]);

    wxXmlDocument document;
    ASSERT_EQ(krShowFile::Read(kept[0], document), krShowFile::ReadResult::ok);
    Start();
    ASSERT_TRUE(frame->OpenFile(kept[0]));
    const std::vector<krNetworkItem*> items = mainFrameTest::NetworkItems();
    ASSERT_EQ(items.size(), 1u);
    auto* node = dynamic_cast<krZYRNode8*>(items[0]);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetID(), kNodeId);
    EXPECT_EQ(node->GetIPAddress(), krTest::kVethPeer);
}

// With nothing in the show there is nothing to keep: the program quits at once and the next
// start offers no show.
TEST_F(SessionEndTest, ASessionEndingWithAnEmptyShowKeepsNothing)
{
    krTest::PrivateNetworkScope network;
    ASSERT_TRUE(network.Result());
    ASSERT_TRUE(StartProgram());

    ASSERT_NO_FATAL_FAILURE(TerminateAndExpectAQuickEnd());

    EXPECT_TRUE(RecoveryFiles().empty());
    EXPECT_EQ(krSettingsStore().ReadLastShow(), "");
}
} // namespace
