#pragma once

#include "MainFrameTestSupport.h"
#include "RunningProgram.h"

#include <wx/dir.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace mainFrameTest
{
// A desktop session gives a program some seconds between SIGTERM and SIGKILL. The limit tells
// an ending from a program that waits for an answer nobody gives; it leaves room for a
// sanitized build on a busy machine, which has taken up to five seconds to end.
constexpr auto kQuitLimit = std::chrono::milliseconds(8000);

// The program started in the test's home, with a state folder of its own.
class ProgramTest : public MainFrameTest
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
        m_stateHome.reset();
        krNetworkItemFactory::Clear();
        krNetworkItem::ForgetUnavailableDevices();
    }

    // Starts the program with the files to open and waits until its main window is up (the
    // line with the library's version follows it).
    ::testing::AssertionResult StartProgram(const std::vector<wxString>& files = {})
    {
        program = std::make_unique<RunningProgram>(Output(), Errors(), files);
        return program->WaitForWindow(std::chrono::seconds(20));
    }

    // Sends SIGTERM, as a desktop session ending does, and expects the program to end well
    // within the limit.
    void TerminateAndExpectAQuickEnd() { TerminateAndExpectAnEnd(kQuitLimit); }

    // Sends SIGTERM and expects the program to end well; with a limit, also within it.
    void TerminateAndExpectAnEnd(std::optional<Clock::duration> limit = std::nullopt)
    {
        constexpr auto kGuard = std::chrono::seconds(20);
        const Clock::time_point sent = Clock::now();
        ASSERT_TRUE(program->Terminate());
        int status = 0;
        const bool ended = program->WaitForEnd(limit.value_or(kGuard), &status);
        if (!ended)
        {
            ASSERT_TRUE(program->WaitForEnd(kGuard, &status));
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
};
} // namespace mainFrameTest
