#pragma once

// What the fixture benchmarks share: a fixture library of their own text as g_FixtureLibrary,
// written into a temporary folder that goes with the object, and fixtures bound to its
// definitions as the fixture wizard leaves them.

#include "FixtureLibrary/gxLibFixture.h"
#include "KorvidObjects/krFixture.h"
#include "KorvidObjects/krSettings.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"

#include <wx/filename.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace krBench
{
// The library file "fixture.txt" of the text in a temporary folder, as g_LibraryLocation with no
// custom library, and its library as g_FixtureLibrary; the settings and the message function
// that were in place come back when the object goes.
class BenchFixtureLibrary
{
public:
    explicit BenchFixtureLibrary(const std::string& text)
        : m_previousLocation(g_LibraryLocation), m_previousCustom(g_CustomLibraryLocation)
    {
        // Messages go to the console: a benchmark has no one to close a box.
        m_previousMessage = gxFixtureLibrary::SetMessageFunction(
            [](const wxString& message, const wxString& caption) {
                std::fprintf(stderr, "%s: %s\n", static_cast<const char*>(caption.utf8_str()),
                             static_cast<const char*>(message.utf8_str()));
            });
        char pattern[] = "/tmp/korvid-fixture-bench-XXXXXX";
        if (const char* folder = mkdtemp(pattern))
            m_folder = folder;
        const wxString file = m_folder + "/fixture.txt";
        std::ofstream out(file.utf8_string(), std::ios::binary);
        out << text;
        out.close();
        m_ok = !m_folder.empty() && static_cast<bool>(out);
        g_LibraryLocation = file;
        g_CustomLibraryLocation = wxEmptyString;
        m_library = std::make_unique<krFixtureLibrary>(nullptr);
        g_FixtureLibrary = m_library.get();
    }

    ~BenchFixtureLibrary()
    {
        g_FixtureLibrary = nullptr;
        m_library.reset();
        g_LibraryLocation = m_previousLocation;
        g_CustomLibraryLocation = m_previousCustom;
        gxFixtureLibrary::SetMessageFunction(m_previousMessage);
        if (!m_folder.empty())
            wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
    }

    BenchFixtureLibrary(const BenchFixtureLibrary&) = delete;
    BenchFixtureLibrary& operator=(const BenchFixtureLibrary&) = delete;

    bool IsOk() const { return m_ok; }

private:
    wxString m_folder;
    wxString m_previousLocation;
    wxString m_previousCustom;
    gxFixtureLibrary::MessageFunction m_previousMessage;
    std::unique_ptr<krFixtureLibrary> m_library;
    bool m_ok = false;
};

// A fixture of the library's definition, bound and named as the wizard leaves it; null when the
// library lacks the definition.
inline std::unique_ptr<krFixture> MakeFixture(const wxString& manufacturer, const wxString& type,
                                              const wxString& mode, unsigned int id)
{
    gxLibFixture* definition =
        g_FixtureLibrary ? g_FixtureLibrary->GetLibFixture(manufacturer, type, mode) : nullptr;
    if (!definition)
        return nullptr;
    auto fixture = std::make_unique<krFixture>();
    fixture->ManufacturerProperty().SetValue(manufacturer);
    fixture->TypeProperty().SetValue(type);
    fixture->ModeProperty().SetValue(mode);
    fixture->IDProperty().SetValue(id);
    fixture->NameProperty().SetValue(wxString::Format("%s %u", type, id));
    fixture->SetColorFromLibFixture(definition);
    fixture->SetLibFixture(definition);
    return fixture;
}
} // namespace krBench
