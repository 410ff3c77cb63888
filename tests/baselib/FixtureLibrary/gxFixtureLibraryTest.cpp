#include "ConfigFile/krConfigFile.h"
#include "FixtureLibrary/gxFixtureLibrary.h"
#include "FixtureLibrary/gxLibrarySource.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <algorithm>
#include <functional>
#include <vector>

using krTest::TempDir;
using krTest::WriteBytes;

namespace
{

class TestLibrary : public gxFixtureLibrary
{
public:
    TestLibrary(wxString& main, wxString& custom) : gxFixtureLibrary(main, custom, nullptr) {}
    void UpdateLibraryPath() override { ++pathUpdates; }
    void SearchForLibrary(const wxString& path) override { searches.push_back(path); }

    int pathUpdates = 0;
    std::vector<wxString> searches;
};

std::vector<wxString> Strings(const wxArrayString& list)
{
    return std::vector<wxString>(list.begin(), list.end());
}

// A library folder on disk: the main library with an included file, a custom library in a
// folder of its own and a GDTF library with one imported maker. Messages are recorded.
class FixtureLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = gxFixtureLibrary::SetMessageFunction(
            [this](const wxString& text, const wxString& caption) {
                messages.push_back(caption + ": " + text);
            });
        m_previousConfig =
            krConfigFile::SetMessageFunction([this](const wxString& text, const wxString& caption) {
                messages.push_back(caption + ": " + text);
            });
        Write("lib/fixture.txt", "fixture = \"Dimmer\", \"1ch\"\n"
                                 "parameter = \"Intensity\"\n"
                                 "fixture = \"Dimmer\", \"2ch\"\n"
                                 "parameter = \"Intensity\"\n"
                                 "parameter = \"Intensity\", fine\n"
                                 "fixture = \"Par\"\n"
                                 "parameter = \"Intensity\"\n"
                                 "manufacturer = \"Example Works\"\n"
                                 "#include = \"example/heads.txt\"\n"
                                 "manufacturer = \"Other Co\"\n"
                                 "fixture = \"Wash\", \"Std\"\n"
                                 "parameter = \"Red\"\n"
                                 "parameter = \"Green\"\n"
                                 "parameter = \"Blue\"\n"
                                 "fixture = \"Wash\", \"Ext\"\n"
                                 "parameter = \"Red\"\n"
                                 "parameter = \"Green\"\n"
                                 "parameter = \"Blue\"\n"
                                 "parameter = \"White\"\n");
        Write("lib/example/heads.txt", "fixture = \"Moving Head\", \"Basic\"\n" + Parameters(6) +
                                           "fixture = \"Moving Head\", \"Split\"\n" +
                                           Parameters(3) + "parameter = \"D\", break\n" +
                                           Parameters(2) +
                                           "fixture = \"Spot\", \"Std\"\n"
                                           "parameter = \"Intensity\"\n");
        Write("custom/fixture.txt", "manufacturer = \"Example Works\"\n"
                                    "fixture = \"Moving Head\", \"Basic\"\n"
                                    "color = 1, 2, 3\n" +
                                        Parameters(6) + "fixture = \"Moving Head\", \"Split\"\n" +
                                        Parameters(4) +
                                        "fixture = \"Custom Only\", \"One\"\n"
                                        "parameter = \"X\"\n"
                                        "manufacturer = \"Custom Maker\"\n"
                                        "fixture = \"Thing\", \"A\"\n"
                                        "parameter = \"X\"\n");
        Write("lib/GDTF/fixture.txt", "#include = \"Acme_Lights.txt\"\n");
        Write("lib/GDTF/Acme_Lights.txt", "manufacturer = \"[GDTF] Acme Lights\"\n"
                                          "\n\nfixture = \"Beam\", \"Mode 1\"\n"
                                          "color = 150,150,150\n\n"
                                          "parameter = \"Pan\"\n"
                                          "parameter = \"Tilt\"\n");
        main = dir.File("lib/fixture.txt");
        custom = dir.File("custom/fixture.txt");
    }

    void TearDown() override
    {
        gxFixtureLibrary::SetMessageFunction(m_previous);
        krConfigFile::SetMessageFunction(m_previousConfig);
        gxLibrarySource::Current() = gxLibrarySource();
    }

    void Write(const wxString& name, const std::string& text)
    {
        wxFileName::Mkdir(wxFileName(dir.File(name)).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteBytes(dir.File(name), text);
    }

    void Append(const wxString& name, const std::string& text)
    {
        WriteBytes(dir.File(name), krTest::ReadBytes(dir.File(name)) + text);
    }

    static std::string Parameters(int count)
    {
        std::string lines;
        for (int i = 0; i < count; ++i)
            lines += "parameter = \"P" + std::to_string(i) + "\"\n";
        return lines;
    }

    TempDir dir;
    wxString main;
    wxString custom;
    std::vector<wxString> messages;

private:
    gxFixtureLibrary::MessageFunction m_previous;
    krConfigFile::MessageFunction m_previousConfig;
};

} // namespace

TEST_F(FixtureLibraryTest, ListsManufacturersMainFirstThenCustomThenImported)
{
    TestLibrary library(main, custom);
    EXPECT_EQ(Strings(library.GetManufacturers()),
              (std::vector<wxString>{"Generic", "Example Works", "Other Co", "Custom Maker",
                                     "[GDTF] Acme Lights"}));
    EXPECT_EQ(Strings(library.GetFixtureTypes("Example Works")),
              (std::vector<wxString>{"Moving Head", "Spot", "Custom Only"}));
    EXPECT_EQ(Strings(library.GetFixtureTypes("Generic")),
              (std::vector<wxString>{"Dimmer", "Par"}));
    EXPECT_EQ(library.searches, (std::vector<wxString>{main, main, main}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(FixtureLibraryTest, ListsModeLabelsWithTheirPartCounts)
{
    TestLibrary library(main, custom);
    // The custom Basic has as many channels as the main one and is listed once; its Split
    // differs and stands beside the main one.
    EXPECT_EQ(Strings(library.GetFixtureModes("Example Works", "Moving Head")),
              (std::vector<wxString>{"Basic (6)", "Split (3+3)", "Split (4)"}));
    EXPECT_EQ(Strings(library.GetFixtureModes("Other Co", "Wash")),
              (std::vector<wxString>{"Std (3)", "Ext (4)"}));
    EXPECT_EQ(Strings(library.GetFixtureModes("Generic", "Par")), std::vector<wxString>{});
    EXPECT_EQ(Strings(library.GetFixtureModes("[GDTF] Acme Lights", "Beam")),
              (std::vector<wxString>{"Mode 1 (2)"}));
}

TEST_F(FixtureLibraryTest, MergesTheCustomTypesIntoTheMainTypesAndModes)
{
    TestLibrary library(main, custom);
    EXPECT_EQ(Strings(library.GetFixtureTypesAndModes("Example Works")),
              (std::vector<wxString>{"~~~", "Moving Head", "Basic", "Split", "~~~", "Spot", "Std",
                                     "~~~", "Custom Only", "One"}));
    EXPECT_EQ(Strings(library.GetFixtureTypesAndModes("Generic")),
              (std::vector<wxString>{"~~~", "Dimmer", "1ch", "2ch", "~~~", "Par"}));
}

TEST_F(FixtureLibraryTest, LibraryStringsAreKeptUntilTheLibraryIsReloaded)
{
    TestLibrary library(main, custom);
    const std::vector<wxString> expected{"Generic~~~Dimmer~~~1ch~~~(1)",
                                         "Generic~~~Dimmer~~~2ch~~~(2)",
                                         "Generic~~~Par~~~(1)",
                                         "Example Works~~~Moving Head~~~Basic~~~(6)",
                                         "Example Works~~~Moving Head~~~Split~~~(6)",
                                         "Example Works~~~Spot~~~Std~~~(1)",
                                         "Other Co~~~Wash~~~Std~~~(3)",
                                         "Other Co~~~Wash~~~Ext~~~(4)",
                                         "Example Works~~~Moving Head~~~Split~~~(4)",
                                         "Example Works~~~Custom Only~~~One~~~(1)",
                                         "Custom Maker~~~Thing~~~A~~~(1)",
                                         "[GDTF] Acme Lights~~~Beam~~~Mode 1~~~(2)"};
    EXPECT_EQ(Strings(library.GetLibraryStrings()), expected);
    Append("lib/fixture.txt", "fixture = \"Wash\", \"New\"\nparameter = \"Red\"\n");
    EXPECT_EQ(Strings(library.GetLibraryStrings()), expected);
    library.ReloadFixtureLibrary();
    const std::vector<wxString> reloaded = Strings(library.GetLibraryStrings());
    EXPECT_NE(std::find(reloaded.begin(), reloaded.end(), "Other Co~~~Wash~~~New~~~(1)"),
              reloaded.end());
}

TEST_F(FixtureLibraryTest, LooksDefinitionsUpCustomFirstAndCachesThem)
{
    TestLibrary library(main, custom);
    struct Case
    {
        const char* manufacturer;
        const char* type;
        const char* mode;
        int parameters; // -1: not found
        wxColour color;
    } cases[] = {
        {"Generic", "Dimmer", "2ch", 2, *wxWHITE},
        {"Generic", "Par", "", 1, *wxWHITE},
        {"Example Works", "Wash", "Std", -1, {}},
        {"Example Works", "Moving Head", "Basic", 6, wxColour(1, 2, 3)},
        {"Example Works", "Moving Head", "Split", 4, *wxWHITE},
        {"Example Works", "Spot", "Std", 1, *wxWHITE},
        {"[GDTF] Acme Lights", "Beam", "Mode 1", 2, wxColour(150, 150, 150)},
        {"[GDTF] Example Works", "Moving Head", "Basic", -1, {}},
        // An empty manufacturer used to match at once and cache the lines at the top of the
        // first file under empty names.
        {"", "", "", -1, {}},
        {"", "Dimmer", "1ch", -1, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%s / %s / %s", c.manufacturer, c.type, c.mode));
        gxLibFixture* found = library.GetLibFixture(c.manufacturer, c.type, c.mode);
        if (c.parameters < 0)
        {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->GetParameterCount(), c.parameters);
        EXPECT_EQ(found->GetColor(), c.color);
        EXPECT_EQ(found->GetManufacturer(), c.manufacturer);
        EXPECT_EQ(library.GetLibFixture(c.manufacturer, c.type, c.mode), found);
    }
    EXPECT_EQ(library.GetCachedLibFixtureCount(), 6);
    EXPECT_EQ(library.GetLibFixtureFromLibraryString("Generic~~~Par~~~(1)"),
              library.GetLibFixture("Generic", "Par", ""));
    EXPECT_EQ(
        library.GetLibFixtureFromLibraryString("Other Co~~~Wash~~~Ext~~~(4)")->GetParameterCount(),
        4);
    EXPECT_TRUE(messages.empty());
}

TEST_F(FixtureLibraryTest, AGenericTypeIsFoundByItsSecondMode)
{
    TestLibrary library(main, custom);
    gxLibFixture* second = library.GetLibFixture("Generic", "Dimmer", "2ch");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetMode(), "2ch");
    EXPECT_TRUE(second->GetParameter(1)->fine);
}

TEST_F(FixtureLibraryTest, ATargetTakesTheDefinitionReadAfreshAndTheCacheStaysAsItWas)
{
    TestLibrary library(main, custom);
    gxLibFixture* cached = library.GetLibFixture("Other Co", "Wash", "Std");
    ASSERT_NE(cached, nullptr);
    const std::string edited = krTest::ReadBytes(main);
    WriteBytes(main, edited.substr(0, edited.find("fixture = \"Wash\", \"Ext\"")) +
                         "parameter = \"Amber\"\n");
    EXPECT_EQ(library.GetLibFixture("Other Co", "Wash", "Std"), cached) << "still cached";
    EXPECT_EQ(cached->GetParameterCount(), 3);
    EXPECT_TRUE(library.ReplaceLibfixtureFromLibrary(cached));
    EXPECT_EQ(cached->GetParameterCount(), 4);
    EXPECT_EQ(cached->GetParameter(3)->name, "Amber");
    EXPECT_EQ(library.GetCachedLibFixtureCount(), 1);

    gxLibFixture target;
    EXPECT_EQ(library.GetLibFixture("Generic", "Dimmer", "1ch", &target), &target);
    EXPECT_EQ(target.GetParameterCount(), 1);
    EXPECT_EQ(library.GetCachedLibFixtureCount(), 1);

    gxLibFixture gone;
    EXPECT_EQ(library.GetLibFixture("Other Co", "Wash", "Ext", &gone), nullptr);
    EXPECT_FALSE(library.ReplaceLibfixtureFromLibrary(&gone));
}

// A definition looked up in vain used to stay missing until the program restarted, even after
// it was added and the library reloaded.
TEST_F(FixtureLibraryTest, AMissIsRememberedUntilTheLibraryIsReloaded)
{
    TestLibrary library(main, custom);
    EXPECT_EQ(library.GetLibFixture("Other Co", "Wash", "New"), nullptr);
    Append("lib/fixture.txt", "fixture = \"Wash\", \"New\"\nparameter = \"Red\"\n");
    EXPECT_EQ(library.GetLibFixture("Other Co", "Wash", "New"), nullptr);
    library.ReloadFixtureLibrary();
    EXPECT_NE(library.GetLibFixture("Other Co", "Wash", "New"), nullptr);
}

// A definition of too many parameters is refused once, with the reader's message, and is
// never cached.
TEST_F(FixtureLibraryTest, ADefinitionOfTooManyParametersIsNeverHandedOut)
{
    Append("lib/fixture.txt",
           "fixture = \"Wash\", \"Huge\"\n" + Parameters(gxLibFixture::MaxParameterCount + 1));
    TestLibrary library(main, custom);
    EXPECT_EQ(library.GetLibFixture("Other Co", "Wash", "Huge"), nullptr);
    EXPECT_EQ(library.GetLibFixture("Other Co", "Wash", "Huge"), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].Contains("Other Co Wash Huge has more than 4096 parameters"))
        << messages[0];
    EXPECT_EQ(library.GetCachedLibFixtureCount(), 0);
}

TEST_F(FixtureLibraryTest, AMissingGdtfLibraryIsNotRememberedAsAMiss)
{
    wxRenameFile(dir.File("lib/GDTF/fixture.txt"), dir.File("lib/GDTF/hidden.txt"));
    TestLibrary library(main, custom);
    EXPECT_EQ(library.GetLibFixture("[GDTF] Acme Lights", "Beam", "Mode 1"), nullptr);
    wxRenameFile(dir.File("lib/GDTF/hidden.txt"), dir.File("lib/GDTF/fixture.txt"));
    EXPECT_NE(library.GetLibFixture("[GDTF] Acme Lights", "Beam", "Mode 1"), nullptr);
}

TEST_F(FixtureLibraryTest, ClearingLetsEveryCachedDefinitionGo)
{
    TestLibrary library(main, custom);
    ASSERT_NE(library.GetLibFixture("Generic", "Par", ""), nullptr);
    library.ClearLibFixtures();
    EXPECT_EQ(library.GetCachedLibFixtureCount(), 0);
    EXPECT_NE(library.GetLibFixture("Generic", "Par", ""), nullptr);
    EXPECT_EQ(library.GetCachedLibFixtureCount(), 1);
}

TEST_F(FixtureLibraryTest, ReportsAMissingLibraryOnlyWhereItReads)
{
    struct Case
    {
        const char* query;
        std::function<void(gxFixtureLibrary&)> run;
        bool missingMain; // else the main location is empty
        std::vector<wxString> messages;
    };
    const wxString unable = "Message: Unable to find the Fixture Library";
    const std::vector<Case> cases{
        {"manufacturers", [](gxFixtureLibrary& l) { l.GetManufacturers(); }, true, {}},
        {"types", [](gxFixtureLibrary& l) { l.GetFixtureTypes("Generic"); }, true, {}},
        {"modes", [](gxFixtureLibrary& l) { l.GetFixtureModes("Generic", "Dimmer"); }, true, {}},
        {"types and modes",
         [](gxFixtureLibrary& l) { l.GetFixtureTypesAndModes("Generic"); },
         true,
         {unable}},
        {"library strings", [](gxFixtureLibrary& l) { l.GetLibraryStrings(); }, true, {unable}},
        {"library strings without a location",
         [](gxFixtureLibrary& l) { l.GetLibraryStrings(); },
         false,
         {"Message: You need to have a Fixture Library to add Fixtures."}},
        {"definition",
         [](gxFixtureLibrary& l) { l.GetLibFixture("Generic", "Dimmer", "1ch"); },
         true,
         {unable}},
        {"init", [](gxFixtureLibrary& l) { l.Init(); }, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.query);
        messages.clear();
        wxString location = c.missingMain ? dir.File("nowhere/fixture.txt") : wxString();
        wxString noCustom;
        TestLibrary library(location, noCustom);
        c.run(library);
        EXPECT_EQ(messages, c.messages);
    }
}

TEST_F(FixtureLibraryTest, ReadsParameterGroupsBesideTheMainLibrary)
{
    Write("lib/parameter.txt", "basic = \"Pan\"\n"
                               "beam = \"Pan\"\n"
                               "colour = \"Red\"\n"
                               "other = \"Ignored\"\n");
    Write("custom/parameter.txt", "basic = \"Never\"\n");
    TestLibrary library(main, custom);
    library.Init();
    EXPECT_EQ(Strings(library.GetBasicGroup()), std::vector<wxString>{"Pan"});
    EXPECT_EQ(Strings(library.GetBeamGroup()), std::vector<wxString>{"Pan"});
    EXPECT_EQ(Strings(library.GetColorGroup()), std::vector<wxString>{"Red"});
    EXPECT_EQ(Strings(gxLibrarySource::Current().beamGroup), std::vector<wxString>{"Pan"})
        << "definitions sort their parameters by these groups";
    wxRemoveFile(dir.File("lib/parameter.txt"));
    library.ReloadFixtureLibrary();
    EXPECT_TRUE(library.GetBasicGroup().empty());
}

TEST_F(FixtureLibraryTest, ReadsTestMacrosCustomFirstEachNameOnce)
{
    Write("custom/test.txt", "macro = \"Sweep\"\n"
                             "step = set, \"Pan\", 255, 1\n");
    Write("lib/test.txt", "macro = \"Flash\"\n"
                          "step = set, \"Intensity\", highlight\n"
                          "step = delay, 0.5\n"
                          "macro = \"Flash\"\n"
                          "step = loop\n"
                          "macro = \"Sweep\"\n"
                          "step = release, all\n");
    TestLibrary library(main, custom);
    library.Init();
    EXPECT_EQ(Strings(library.GetTestNames()), (std::vector<wxString>{"Sweep", "Flash"}));
    ASSERT_NE(library.GetTestMacroByIndex(0), nullptr);
    EXPECT_EQ(library.GetTestMacroByIndex(0)->GetMacroStep(0)->parameter, "Pan");
    gxLibMacro* flash = library.GetTestMacroByName("Flash");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->GetStepCount(), 2) << "the second Flash and its steps are ignored";
    EXPECT_EQ(library.GetTestMacroByIndex(2), nullptr);
    EXPECT_EQ(library.GetTestMacroByIndex(-1), nullptr);
    EXPECT_EQ(library.GetTestMacroByName("Nothing"), nullptr);

    Write("lib/test.txt", "macro = \"Strobe\"\n"
                          "step = set, \"Strobe\", 255\n");
    library.ReloadFixtureLibrary();
    EXPECT_EQ(Strings(library.GetTestNames()), (std::vector<wxString>{"Sweep", "Strobe"}));
    EXPECT_EQ(library.GetTestMacroByIndex(1)->name, "Strobe");
}

// A reload used to delete the test macros while a running test still pointed at one.
TEST_F(FixtureLibraryTest, AMacroATestHoldsOutlivesAReload)
{
    Write("lib/test.txt", "macro = \"Flash\"\n"
                          "step = delay, 2\n");
    TestLibrary library(main, custom);
    library.Init();
    const gxLibMacro* running = library.GetTestMacroByIndex(0);
    ASSERT_NE(running, nullptr);
    Write("lib/test.txt", "macro = \"Other\"\n");
    library.ReloadFixtureLibrary();
    library.ReloadFixtureLibrary();
    EXPECT_EQ(running->name, "Flash");
    EXPECT_EQ(running->GetMacroStep(0)->value, 2000);
}

TEST_F(FixtureLibraryTest, FindsTheGdtfLibraryAndTestsFiles)
{
    TestLibrary library(main, custom);
    EXPECT_EQ(library.GetGDTFLibraryLocation(), dir.File("lib/GDTF/fixture.txt"));
    EXPECT_TRUE(gxFixtureLibrary::TestFile(dir.File("lib/example/../fixture.txt")));
    EXPECT_FALSE(gxFixtureLibrary::TestFile(wxString()));
    EXPECT_FALSE(gxFixtureLibrary::TestFile(dir.File("lib/absent.txt")));
    EXPECT_EQ(library.GetCurrentLibrary(), main);
}
