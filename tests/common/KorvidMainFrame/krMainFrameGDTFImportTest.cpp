// "Import GDTF Fixture" in the main window: the chosen GDTF files become "[GDTF] " fixture
// types of the library, found from then on while the show's definitions stay as they were.
#include "GdtfFiles.h"
#include "ShowFileFrameTestSupport.h"
#include "ZipBundleTestSupport.h"

#include "KorvidObjects/krSettings.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

namespace
{
using namespace mainFrameTest;
using namespace zipBundleTest;

// Sends the import command for generated GDTF files, then compares the files written beside the
// library and the lookups in g_FixtureLibrary. Gdtf makes an input file, Import queues its path as
// the file chooser's answer and sends the menu command, and LibraryFile reads a result from the
// GDTF folder next to g_LibraryLocation. The test fetches one definition before changing the
// library on disk, so that it can tell afterwards whether the import disturbed it.
const char* const kMaker = "[GDTF] Example Works";
// Each imported file adds this line to fixture.txt, so the expected text is the line repeated: two
// files give two, and importing one of them again gives a third.
const std::string kInclude = "#include = \"GDTF_Example_Works.txt\"\n";

class MainFrameGdtfImportTest : public ShowFileFrameTest
{
protected:
    wxString Gdtf(const std::string& name, const std::string& type)
    {
        const wxString path = files.File(name);
        EXPECT_TRUE(krTest::WriteGdtf(path.utf8_string(), krTest::GdtfDescription(type)));
        return path;
    }

    std::string LibraryFile(const wxString& name) const
    {
        return krTest::ReadBytes(wxFileName(g_LibraryLocation).GetPath() + "/GDTF/" + name);
    }

    void Import(const wxString& paths)
    {
        // The answer must be queued before the event is sent, since the chooser is asked while the
        // event is being processed.
        chooser.answers.push_back(paths);
        wxCommandEvent import(wxEVT_MENU, 6022);
        EXPECT_TRUE(frame->ProcessWindowEvent(import));
    }
};

TEST_F(MainFrameGdtfImportTest, ImportedModesAreFoundWhileTheShowKeepsItsDefinitions)
{
    StartQuiet();
    PutFile(g_LibraryLocation, "manufacturer = \"Example Maker\"\n"
                               "fixture = \"Spot\", \"Basic\"\n"
                               "parameter = \"Intensity\"\n");
    g_FixtureLibrary->ReloadFixtureLibrary();
    gxLibFixture* inShow = g_FixtureLibrary->GetLibFixture("Example Maker", "Spot", "Basic");
    ASSERT_NE(inShow, nullptr);
    // The type must be unknown before the import, or finding it later would prove nothing.
    EXPECT_EQ(g_FixtureLibrary->GetLibFixture(kMaker, "Spot One Rev 2", "Basic"), nullptr);
    // The library changes meanwhile; the show goes on with the definition it has.
    PutFile(g_LibraryLocation, "manufacturer = \"Example Maker\"\n"
                               "fixture = \"Spot\", \"Basic\"\n"
                               "parameter = \"Intensity\"\n"
                               "parameter = \"Pan\"\n");
    // The parts between the @ signs become the library's names: Spot_One and Rev 2 are later
    // looked up as "Spot One Rev 2".
    const wxString spot = Gdtf("Example_Works@Spot_One@Rev 2.gdtf", "Spot_One");
    const wxString wash = Gdtf("Example_Works%40Wash_Two%40v1.gdtf", "Wash_Two");

    // Two files chosen at once arrive as one answer with a line break between the paths.
    Import(spot + "\n" + wash);

    EXPECT_EQ(chooser.asked.back(), "Select GDTF file(s)|GDTF file(*.gdtf)|*.gdtf|multiple");
    EXPECT_EQ(LibraryFile("fixture.txt"), kInclude + kInclude);
    EXPECT_EQ(LibraryFile("GDTF_Example_Works.txt"),
              krTest::ReadBytes(KORVID_TEST_SOURCE_DIR
                                "/common/KorvidMainFrame/data/GDTF_Example_Works.txt"));
    EXPECT_EQ(LibraryFile("OriginalFiles/Example_Works@Spot_One@Rev 2.gdtf"),
              krTest::ReadBytes(spot));
    EXPECT_EQ(LibraryFile("OriginalFiles/Example_Works@Wash_Two@v1.gdtf"), krTest::ReadBytes(wash));
    for (const wxString type : {"Spot One Rev 2", "Wash Two v1"})
        for (const wxString mode : {"Standard", "Basic"})
        {
            gxLibFixture* imported = g_FixtureLibrary->GetLibFixture(kMaker, type, mode);
            ASSERT_NE(imported, nullptr) << type << " " << mode;
            EXPECT_EQ(imported->GetParameterCount(), mode == "Standard" ? 5 : 2);
        }
    // The same pointer with still one parameter shows that the show's definition was neither
    // replaced nor refilled, although the file on disk now lists Pan as well.
    EXPECT_EQ(g_FixtureLibrary->GetLibFixture("Example Maker", "Spot", "Basic"), inShow);
    EXPECT_EQ(inShow->GetParameterCount(), 1);
    // A library string joins maker, type and mode with ~~~ and ends in the parameter count, here
    // the 2 of the Basic mode.
    EXPECT_NE(g_FixtureLibrary->GetLibraryStrings().Index(
                  "[GDTF] Example Works~~~Wash Two v1~~~Basic~~~(2)"),
              wxNOT_FOUND);

    // A file imported again adds only its include line.
    Import(spot);
    EXPECT_EQ(LibraryFile("fixture.txt"), kInclude + kInclude + kInclude);
    EXPECT_EQ(LibraryFile("GDTF_Example_Works.txt"),
              krTest::ReadBytes(KORVID_TEST_SOURCE_DIR
                                "/common/KorvidMainFrame/data/GDTF_Example_Works.txt"));
}
} // namespace
