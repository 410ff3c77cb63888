#pragma once

// What the benchmarks that make the main window share: a home of their own with the fixture
// library where the preferences look for it, and message boxes answered at once.

#include "Dialogs/krSettingsRules.h"

#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/stdpaths.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace krBench
{
// A message box is answered at once: a benchmark has no one to close it.
class AnswerOk : public wxModalDialogHook
{
public:
    AnswerOk() { Register(); }
    ~AnswerOk() override { Unregister(); }

protected:
    int Enter(wxDialog*) override { return wxID_OK; }
    void Exit(wxDialog*) override {}
};

// Makes a temporary folder named from prefix the home (HOME, XDG_CONFIG_HOME) and writes the
// library text where the preferences look for the library by default, so that the window
// does not stop to offer one. Returns the folder, which the caller removes.
inline std::string MakeWindowHome(const std::string& prefix, const std::string& libraryText)
{
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    std::string home;
    if (const char* folder = mkdtemp(pattern.data()))
        home = folder;
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    const wxString library =
        krSettingsRules::DefaultLibraryFile(wxStandardPaths::Get().GetDocumentsDir());
    wxFileName::Mkdir(wxFileName(library).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::ofstream(library.utf8_string(), std::ios::binary) << libraryText;
    return home;
}
} // namespace krBench
