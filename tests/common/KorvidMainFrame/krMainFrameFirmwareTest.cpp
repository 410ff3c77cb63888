/*
 * Runs the firmware check from its menu command to its visible result, against an HTTP server on
 * the local machine. With a server set, the window fetches a zip archive, prints what it found and
 * opens a dialog listing nodes, which a script reads and closes. Without one, a notice appears
 * instead. TMPDIR points to a private folder for each test, so files left behind by the check can
 * be detected.
 */
#include "DialogScript.h"
#include "LoopbackHttpServer.h"
#include "MainFrameTestSupport.h"

#include "Dialogs/krFirmwareCheckDialog.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krZYRNode.h"
#include "Object/gxPool.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/listctrl.h>

#include <string>
#include <vector>

namespace
{
constexpr char kArchivePath[] = "/downloads/firmware/korvid/Firmware_Korvid.zip";

// The dialog among the top-level windows with that title; null when there is none.
wxDialog* FindDialog(const wxString& title)
{
    // The list holds frames as well as dialogs, so the cast filters out whatever is not a
    // wxDialog; the first title match wins.
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->GetTitle() == title)
            return dialog;
    }
    return nullptr;
}

class MainFrameFirmwareTest : public mainFrameTest::MainFrameTest
{
protected:
    void TearDown() override
    {
        mainFrameTest::MainFrameTest::TearDown();
        g_FirmwareServer.clear();
    }

    void CheckFirmware()
    {
        // The event goes through the frame's own handlers as a menu choice would, and
        // ProcessWindowEvent returns true only if one of them took it.
        wxCommandEvent command(wxEVT_MENU, 6019);
        EXPECT_TRUE(frame->ProcessWindowEvent(command));
    }

    bool TempIsEmpty() const
    {
        wxDir dir(m_temp.Path());
        wxString name;
        // A folder that cannot be opened counts as not empty, so the check cannot pass by failing
        // to look. Hidden entries and subfolders count too.
        return dir.IsOpened() &&
               !dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    }

    krTest::TempDir m_temp;
    // This must stay below m_temp: members are built in declaration order, so the path exists
    // here, and destroyed in reverse, so the folder outlasts this object.
    krTest::ScopedEnv m_tmpdir{"TMPDIR", m_temp.Path().utf8_str()};
};

TEST_F(MainFrameFirmwareTest, CheckFirmwareShowsTheNodesOfTheWindowThatCanBeUpdated)
{
    krTest::LoopbackHttpServer server;
    ASSERT_TRUE(server.IsListening());
    server.Serve(kArchivePath, krTest::MakeZip({{"node8_207.dfu", "image"}}));
    StartWithoutTimer();
    // Set after the window has read the settings from the store.
    g_FirmwareServer = wxString::FromUTF8(server.HostAndPort());
    // A node whose firmware has not been read yet is always listed.
    auto* node = new krZYRNode;
    node->NameProperty().SetValue("Stage Left");
    ASSERT_TRUE(g_Pool->PushBack(node, true, false));
    std::vector<std::vector<wxString>> rows;
    wxWindow* parent = nullptr;
    // The script copies the parent and the cell texts while the dialog is open, and the checks
    // after the command use only these copies.
    krTest::DialogScript<krFirmwareCheckDialog> script([&](krFirmwareCheckDialog& dialog) {
        parent = dialog.GetParent();
        wxListCtrl* list = dialog.GetList();
        for (long row = 0; row < list->GetItemCount(); ++row)
            rows.push_back(
                {list->GetItemText(row, 0), list->GetItemText(row, 1), list->GetItemText(row, 2)});
        return krFirmwareCheckDialog::kOkId;
    });
    // Capturing starts after the window is up, so start-up output does not get into the exact
    // comparison below.
    krTest::StdoutCapture console;

    CheckFirmware();

    // The image name node8_207.dfu is split at the underscore into device node8 and version 207.
    EXPECT_EQ(console.Text(), "node8_207.dfu\nnode8\n207\n");
    EXPECT_EQ(script.calls, 1);
    EXPECT_EQ(parent, frame.get());
    EXPECT_EQ(rows, (std::vector<std::vector<wxString>>{{"-", "Stage Left", "-"}}));
    EXPECT_EQ(server.Requests(), std::vector<std::string>{kArchivePath});
    EXPECT_TRUE(TempIsEmpty());
}

TEST_F(MainFrameFirmwareTest, WithoutAServerTheWindowSaysSoAndFetchesNothing)
{
    StartWithoutTimer();

    CheckFirmware();

    // The lookup comes after the command has returned, so the notice has to outlive the menu
    // handler.
    wxDialog* notice = FindDialog("Check Firmware");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetParent(), frame.get());
    EXPECT_TRUE(TempIsEmpty());
}
} // namespace
