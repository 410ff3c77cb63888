// The GDTF import: a checked file's modes written into the GDTF library as library text, the
// original kept beside it, and nothing written for a file that is refused.
#include "ConfigFile/krConfigFile.h"
#include "FixtureLibrary/gxFixtureLibrary.h"

#include "GdtfFiles.h"
#include "PythonZip.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <vector>

using krTest::TempDir;

namespace
{
using krTest::Listing;

class TestLibrary : public gxFixtureLibrary
{
public:
    TestLibrary(wxString& main, wxString& custom) : gxFixtureLibrary(main, custom, nullptr) {}
    void UpdateLibraryPath() override {}
};

// A main library in a folder of its own, the GDTF files in another; messages are recorded.
class GdtfImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = gxFixtureLibrary::SetMessageFunction(
            [this](const wxString& text, const wxString&) { messages.push_back(text); });
        wxFileName::Mkdir(dir.File("lib"));
        wxFileName::Mkdir(dir.File("in"));
        krTest::WriteBytes(dir.File("lib/fixture.txt"), "fixture = \"Dimmer\"\n"
                                                        "parameter = \"Intensity\"\n");
        main = dir.File("lib/fixture.txt");
    }
    void TearDown() override { gxFixtureLibrary::SetMessageFunction(m_previous); }

    wxString Gdtf(const std::string& name, const std::string& type)
    {
        const wxString path = dir.File("in/" + name);
        EXPECT_TRUE(krTest::WriteGdtf(path.utf8_string(), krTest::GdtfDescription(type)));
        return path;
    }
    std::string Read(const std::string& name) const
    {
        return krTest::ReadBytes(dir.File("lib/GDTF/" + name));
    }

    TempDir dir;
    wxString main;
    wxString custom;
    std::vector<wxString> messages;

private:
    gxFixtureLibrary::MessageFunction m_previous;
};

const char* const kIncludeLine = "#include = \"GDTF_Example_Works.txt\"\n";

// The include file after importing the "Spot_One" type of revision "Rev 2".
const char* const kSpotDefinitions = R"(manufacturer = "[GDTF] Example Works"


fixture = "Spot One Rev 2", "Standard"
color = 150,150,150

parameter = "Pan"
default = 128
highlight = 255
parameter = "Pan", fine
highlight = 255
option = skip
parameter = "Dimmer"
highlight = 255
parameter = "Shutter 1"
range = 0, 31, "Open"
range = 32, 63, "Strobe"
range = 96, 255, "Closed"
parameter = "Magenta"

macro = "Lamp_On"
step = set, "Dimmer", 255
step = delay, 2
step = release, all


fixture = "Spot One Rev 2", "Basic"
color = 150,150,150

parameter = "Dimmer"
highlight = 255
parameter = "Shutter 1"
range = 0, 31, "Open"
range = 32, 63, "Strobe"
range = 96, 255, "Closed"
)";

TEST_F(GdtfImportTest, EachModeIsWrittenOnceAsLibraryTextAndFoundAfterTheReload)
{
    TestLibrary library(main, custom);
    const wxString spot = Gdtf("Example_Works@Spot_One@Rev 2.gdtf", "Spot_One");
    EXPECT_EQ(library.GetLibFixture("[GDTF] Example Works", "Spot One Rev 2", "Basic"), nullptr)
        << "looked up in vain before the import";

    library.ImportGDTF(spot);

    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Read("fixture.txt"), kIncludeLine);
    EXPECT_EQ(Read("GDTF_Example_Works.txt"), kSpotDefinitions);
    EXPECT_EQ(
        krTest::ReadBytes(dir.File("lib/GDTF/OriginalFiles/Example_Works@Spot_One@Rev 2.gdtf")),
        krTest::ReadBytes(spot));
    gxLibFixture* basic = library.GetLibFixture("[GDTF] Example Works", "Spot One Rev 2", "Basic");
    ASSERT_NE(basic, nullptr) << "the miss of before is forgotten";
    EXPECT_EQ(basic->GetParameterCount(), 2);
    gxLibFixture* standard =
        library.GetLibFixture("[GDTF] Example Works", "Spot One Rev 2", "Standard");
    ASSERT_NE(standard, nullptr);
    ASSERT_EQ(standard->GetParameterCount(), 5);
    EXPECT_TRUE(standard->GetParameter(1)->fine);
    ASSERT_NE(standard->GetMacro("Lamp_On"), nullptr);
    EXPECT_EQ(standard->GetMacro("Lamp_On")->GetMacroStep(1)->value, 2000);

    // A second import of the same file adds only its include line.
    library.ImportGDTF(spot);
    EXPECT_EQ(Read("fixture.txt"), std::string(kIncludeLine) + kIncludeLine);
    EXPECT_EQ(Read("GDTF_Example_Works.txt"), kSpotDefinitions);
    const wxArrayString modes = library.GetFixtureModes("[GDTF] Example Works", "Spot One Rev 2");
    EXPECT_EQ(std::vector<wxString>(modes.begin(), modes.end()),
              (std::vector<wxString>{"Standard (5)", "Basic (2)"}));
}

// The reader split only the first 130 characters of a line: a type of 300 characters came back
// cut with no modes, and the next import, not finding what it had written, wrote it again.
TEST_F(GdtfImportTest, LongNamesReadBackWholeAndASecondImportAddsNoDuplicate)
{
    const std::string longName(300, 'L');
    struct Case
    {
        const char* name;
        std::string from;
        std::string to;
        wxString manufacturer;
        wxString type;
        wxString mode;
    };
    const Case cases[] = {
        {"type", "Name=\"Spot\"", "Name=\"" + longName + "\"", "[GDTF] Example Works", longName,
         "Basic"},
        {"maker", "Manufacturer=\"Example_Works\"", "Manufacturer=\"" + longName + "\"",
         "[GDTF] " + longName, "Spot", "Basic"},
        {"mode", "DMXMode Name=\"Basic\"", "DMXMode Name=\"" + longName + "\"",
         "[GDTF] Example Works", "Spot", longName},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string description = krTest::GdtfDescription("Spot");
        description.replace(description.find(c.from), c.from.size(), c.to);
        const wxString path = dir.File("in/Spot.gdtf");
        ASSERT_TRUE(krTest::WriteGdtf(path.utf8_string(), description));
        wxFileName::Rmdir(dir.File("lib/GDTF"), wxPATH_RMDIR_RECURSIVE);
        TestLibrary library(main, custom);

        library.ImportGDTF(path);
        library.ImportGDTF(path);

        EXPECT_TRUE(messages.empty());
        const wxArrayString modes = library.GetFixtureModes(c.manufacturer, c.type);
        EXPECT_EQ(std::vector<wxString>(modes.begin(), modes.end()),
                  (std::vector<wxString>{"Standard (5)", c.mode + " (2)"}));
        const gxLibFixture* basic = library.GetLibFixture(c.manufacturer, c.type, c.mode);
        ASSERT_NE(basic, nullptr);
        EXPECT_EQ(basic->GetParameterCount(), 2);
        wxArrayString includes;
        wxDir::GetAllFiles(dir.File("lib/GDTF"), &includes, "*.txt", wxDIR_FILES);
        ASSERT_EQ(includes.size(), 2u) << "the GDTF library and one maker's file";
        const wxString include = includes[0].EndsWith("/fixture.txt") ? includes[1] : includes[0];
        EXPECT_LE(wxFileName(include).GetFullName().utf8_string().size(), 255u);
        const std::string text = krTest::ReadBytes(include);
        size_t fixtureLines = 0;
        for (size_t at = text.find("\nfixture = "); at != std::string::npos;
             at = text.find("\nfixture = ", at + 1))
            ++fixtureLines;
        EXPECT_EQ(fixtureLines, 2u) << "each mode written once";
    }
}

// A channel beyond the parameters a definition may hold used to be dropped without a word.
TEST_F(GdtfImportTest, AModeOfMoreThan4096ChannelsIsRefusedWithAMessage)
{
    struct Case
    {
        int offset;
        bool imported;
    };
    const Case cases[] = {{gxLibFixture::MaxParameterCount, true},
                          {gxLibFixture::MaxParameterCount + 1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.offset);
        messages.clear();
        wxFileName::Rmdir(dir.File("lib/GDTF"), wxPATH_RMDIR_RECURSIVE);
        std::string description = krTest::GdtfDescription("Spot");
        const std::string last = "<DMXChannel Offset=\"2\"";
        description.replace(description.rfind(last), last.size(),
                            "<DMXChannel Offset=\"" + std::to_string(c.offset) + "\"");
        const wxString path = dir.File("in/Spot.gdtf");
        ASSERT_TRUE(krTest::WriteGdtf(path.utf8_string(), description));
        TestLibrary library(main, custom);

        library.ImportGDTF(path);

        const gxLibFixture* basic = library.GetLibFixture("[GDTF] Example Works", "Spot", "Basic");
        if (c.imported)
        {
            EXPECT_TRUE(messages.empty());
            ASSERT_NE(basic, nullptr);
            EXPECT_EQ(basic->GetParameterCount(), c.offset);
            continue;
        }
        EXPECT_EQ(basic, nullptr);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "The GDTF file \"Spot.gdtf\" was not imported: its DMX mode "
                               "\"Basic\" has more than 4096 channels.");
        EXPECT_EQ(Listing(dir.File("lib")), std::vector<wxString>{"fixture.txt"});
    }
}

TEST_F(GdtfImportTest, TwoTypesOfOneMakerShareOneIncludeFile)
{
    TestLibrary library(main, custom);
    library.ImportGDTF(Gdtf("Example_Works@Spot_One@Rev 2.gdtf", "Spot_One"));
    library.ImportGDTF(Gdtf("Example_Works@Wash_Two@v1.gdtf", "Wash_Two"));

    const std::string include = Read("GDTF_Example_Works.txt");
    EXPECT_EQ(include.find("manufacturer"), include.rfind("manufacturer"));
    EXPECT_NE(include.find("fixture = \"Wash Two v1\", \"Basic\""), std::string::npos);
    EXPECT_EQ(Read("fixture.txt"), std::string(kIncludeLine) + kIncludeLine);
    EXPECT_NE(library.GetLibFixture("[GDTF] Example Works", "Wash Two v1", "Standard"), nullptr);
    EXPECT_NE(library.GetLibFixture("[GDTF] Example Works", "Spot One Rev 2", "Standard"), nullptr);
}

// Names came from the file and were written between quotes as they stood, and the include
// file was named after the maker as it stood: a quote or a line break in a name added lines
// (an "#include" of any file), a "../" in the maker wrote outside the GDTF folder.
TEST_F(GdtfImportTest, NamesFromTheFileCannotAddLinesOrLeaveTheFolder)
{
    std::string description = krTest::GdtfDescription("Spot");
    auto replace = [&](const std::string& from, const std::string& to) {
        description.replace(description.find(from), from.size(), to);
    };
    replace("Manufacturer=\"Example_Works\"", "Manufacturer=\"../../Evil&#10;#include = x\"");
    replace("DMXMode Name=\"Basic\"",
            "DMXMode Name=\"Basic&quot;&#10;#include = &quot;/etc/passwd\"");
    const wxString path = dir.File("in/evil.gdtf");
    ASSERT_TRUE(krTest::WriteGdtf(path.utf8_string(), description));
    TestLibrary library(main, custom);

    library.ImportGDTF(path);

    EXPECT_EQ(Listing(dir.File("lib")), (std::vector<wxString>{"GDTF/GDTF_....Evilinclude__x.txt",
                                                               "GDTF/OriginalFiles/evil.gdtf",
                                                               "GDTF/fixture.txt", "fixture.txt"}));
    const std::string include = Read("GDTF_....Evilinclude__x.txt");
    EXPECT_EQ(include.find("\n#include"), std::string::npos) << include;
    EXPECT_NE(include.find("fixture = \"Spot\", \"Basic#include = /etc/passwd\"\n"),
              std::string::npos)
        << include;
}

TEST_F(GdtfImportTest, TheRevisionComesFromTheFileNameOnly)
{
    wxFileName::Mkdir(dir.File("in/show@venue@2024"));
    const wxString path = dir.File("in/show@venue@2024/Spot.gdtf");
    ASSERT_TRUE(krTest::WriteGdtf(path.utf8_string(), krTest::GdtfDescription("Spot")));
    TestLibrary library(main, custom);

    library.ImportGDTF(path);

    EXPECT_NE(library.GetLibFixture("[GDTF] Example Works", "Spot", "Basic"), nullptr)
        << Read("GDTF_Example_Works.txt");
}

// A copy that failed went on silently: the user was never told that nothing was imported.
TEST_F(GdtfImportTest, AFileThatCannotBeCopiedIsNotImportedAndTheUserIsTold)
{
    const wxString spot = Gdtf("Spot.gdtf", "Spot");
    wxFileName::Mkdir(dir.File("lib/GDTF/OriginalFiles/Spot.gdtf"), wxS_DIR_DEFAULT,
                      wxPATH_MKDIR_FULL);
    TestLibrary library(main, custom);

    library.ImportGDTF(spot);

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].StartsWith("The GDTF file \"Spot.gdtf\" was not imported"))
        << messages[0];
    EXPECT_FALSE(wxFileExists(dir.File("lib/GDTF/fixture.txt")));
}

TEST_F(GdtfImportTest, NothingHappensWithoutALibraryPath)
{
    const wxString spot = Gdtf("Spot.gdtf", "Spot");
    wxString none;
    TestLibrary library(none, custom);
    library.ImportGDTF(spot);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(wxDirExists(dir.File("lib/GDTF")));
}

// Hostile or broken archives: each is refused before anything is written, and the folder
// that the import used to unpack into beside the file (and later removed with its content) is
// left alone.
TEST_F(GdtfImportTest, AHostileFileIsRefusedBeforeAnythingIsWritten)
{
    const std::string description = krTest::GdtfDescription("Spot");
    struct Case
    {
        const char* name;
        std::string snippet;
        // Part of the message, where the case is not refused for its name alone.
        const char* reason = "";
    };
    const std::vector<Case> cases = {
        {"parent entry", "z.writestr('description.xml', d)\nz.writestr('../x', 'x')"},
        {"absolute entry", "z.writestr('description.xml', d)\nz.writestr('/abs', 'x')"},
        {"link", "z.writestr('description.xml', d)\n"
                 "i = zipfile.ZipInfo('link')\n"
                 "i.create_system = 3\n"
                 "i.external_attr = (stat.S_IFLNK | 0o777) << 16\n"
                 "z.writestr(i, '/etc/passwd')"},
        {"bomb", "z.writestr('description.xml', b'<GDTF>' + bytes(70 * 1024 * 1024) + b'</GDTF>')"},
        {"many entries", "z.writestr('description.xml', d)\n"
                         "for n in range(100000): z.writestr(str(n), '')"},
        {"no description", "z.writestr('other.xml', d)"},
        // Found wrong only once every mode has been read, as the description is read while
        // it is unpacked.
        {"broken after its modes", "z.writestr('description.xml', d[:-20])", "no valid XML"},
        {"checksum wrong", "z.writestr('description.xml', d)\nz.filelist[0].CRC ^= 0xff",
         "damaged entry: description.xml"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        messages.clear();
        const wxString path = dir.File("in/Spot.gdtf");
        // The folder the import once unpacked into, with a file of the user's own.
        if (!wxDirExists(dir.File("in/Spot")))
            wxFileName::Mkdir(dir.File("in/Spot"));
        krTest::WriteBytes(dir.File("in/Spot/mine.txt"), "mine");
        ASSERT_TRUE(krTest::WritePythonZip(path.utf8_string(),
                                           "d = '''" + description + "'''\n" + c.snippet));
        TestLibrary library(main, custom);

        library.ImportGDTF(path);

        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].StartsWith("The GDTF file \"Spot.gdtf\" was not imported: "))
            << messages[0];
        EXPECT_NE(messages[0].find(c.reason), wxString::npos) << messages[0];
        EXPECT_EQ(Listing(dir.File("lib")), std::vector<wxString>{"fixture.txt"});
        EXPECT_EQ(Listing(dir.File("in")), (std::vector<wxString>{"Spot.gdtf", "Spot/mine.txt"}));
    }
    SCOPED_TRACE("not a zip");
    messages.clear();
    krTest::WriteBytes(dir.File("in/Text.gdtf"), "plain text");
    TestLibrary library(main, custom);
    library.ImportGDTF(dir.File("in/Text.gdtf"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(Listing(dir.File("lib")), std::vector<wxString>{"fixture.txt"});
}
} // namespace
