// The show file's "UsedFixtures" section: the cached definitions saved with their library text
// and read back into the cache without the library files.
#include "FixtureCompare.h"
#include "FixtureLibrary/gxLibParameter.h"
#include "TestSupport.h"

#include "ConfigFile/krConfigFile.h"
#include "KorvidObjects/krSettings.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using krTest::TempDir;

const char kMainLibrary[] = "manufacturer = \"Example Works\"\n"
                            "fixture = \"Spot\", \"Basic\"\n"
                            "color = 10, 20, 30\n"
                            "parameter = \"Intensity\"\n"
                            "highlight = 255\n"
                            "parameter = \"Pan\"\n"
                            "parameter = \"Pan\", fine\n"
                            "parameter = \"Gobo\"\n"
                            "range = 0, 63, \"Open\"\n"
                            "range = 64, 127, \"Dots\", noauto\n"
                            "macro = \"lamp on\"\n"
                            "step = set, \"Intensity\", 255, 1\n"
                            "fixture = \"Spot\", \"Split\"\n"
                            "parameter = \"Intensity\"\n"
                            "range = 0, 255, \"Full\tOpen\"\n"
                            "parameter = \"Red\", break\n"
                            "parameter = \"Green\"\n"
                            "fixture = \"Bar\", \"16 bit: RGB\"\n"
                            "matrix = 2, 1, ul, h\n"
                            "parameter = \"Red\"\n"
                            "parameter = \"Green\"\n"
                            "parameter = \"Blue\"\n"
                            "parameter = \"Red\"\n"
                            "parameter = \"Green\"\n"
                            "parameter = \"Blue\"\n";
const char kGdtfLibrary[] = "manufacturer = \"[GDTF] Acme Lights\"\n"
                            "fixture = \"Beam\", \"Mode 1\"\n"
                            "parameter = \"Pan\"\n"
                            "parameter = \"Tilt\"\n";

struct Named
{
    const char* manufacturer;
    const char* type;
    const char* mode;
};

// Every definition of the two library files.
const Named kDefinitions[] = {{"Example Works", "Spot", "Basic"},
                              {"Example Works", "Spot", "Split"},
                              {"Example Works", "Bar", "16 bit: RGB"},
                              {"[GDTF] Acme Lights", "Beam", "Mode 1"}};

struct Attribute
{
    const char* name;
    const char* value;
};

struct Element
{
    const char* name;
    std::vector<Attribute> attributes;
};

Element LibFixture(const char* manufacturer, const char* type, const char* mode, const char* blob)
{
    return {"LibFixture",
            {{"manufacturer", manufacturer}, {"type", type}, {"mode", mode}, {"blob", blob}}};
}

std::vector<wxString> ParameterNames(const gxLibFixture& fixture)
{
    std::vector<wxString> names;
    for (int i = 0; i < fixture.GetParameterCount(); ++i)
        names.push_back(fixture.GetParameter(i)->name);
    return names;
}

std::vector<wxString> Strings(const wxArrayString& array)
{
    return std::vector<wxString>(array.begin(), array.end());
}

std::vector<int> Ints(const wxArrayInt& array)
{
    return std::vector<int>(array.begin(), array.end());
}

// Every file and folder below the path, as paths relative to it.
std::set<std::string> Entries(const wxString& path)
{
    std::set<std::string> entries;
    const std::filesystem::path root(path.utf8_string());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        entries.insert(std::filesystem::relative(entry.path(), root).string());
    return entries;
}

// Makes the folder the working directory while the object lives.
class WorkingDirectory
{
public:
    explicit WorkingDirectory(const wxString& path) : m_previous(wxGetCwd())
    {
        wxSetWorkingDirectory(path);
    }
    ~WorkingDirectory() { wxSetWorkingDirectory(m_previous); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    wxString m_previous;
};

// The program's library over a main library and a GDTF library in a temporary folder; the
// message boxes of the library and its reader are recorded, and a test expects none unless it
// says otherwise.
class UsedFixturesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousLibrary = gxFixtureLibrary::SetMessageFunction(
            [this](const wxString& text, const wxString&) { messages.push_back(text); });
        m_previousReader = krConfigFile::SetMessageFunction(
            [this](const wxString& text, const wxString&) { messages.push_back(text); });
        Write("lib/fixture.txt", kMainLibrary);
        Write("lib/GDTF/fixture.txt", kGdtfLibrary);
        g_LibraryLocation = dir.File("lib/fixture.txt");
        g_CustomLibraryLocation = wxString();
        library = std::make_unique<krFixtureLibrary>(nullptr);
    }

    void TearDown() override
    {
        library.reset();
        gxFixtureLibrary::SetMessageFunction(m_previousLibrary);
        krConfigFile::SetMessageFunction(m_previousReader);
    }

    void Write(const wxString& name, const std::string& text)
    {
        wxFileName::Mkdir(wxFileName(dir.File(name)).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        krTest::WriteBytes(dir.File(name), text);
    }

    // A document whose root is the section the library saved into.
    std::unique_ptr<wxXmlDocument> Saved() const
    {
        auto document = std::make_unique<wxXmlDocument>();
        document->SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "UsedFixtures"));
        library->SaveUsedFixuresToXml(document->GetRoot());
        return document;
    }

    wxString SavedText() const
    {
        wxStringOutputStream out;
        Saved()->Save(out);
        return out.GetString();
    }

    // The library's cache emptied, as the show's clear does, then the section loaded.
    void LoadText(const wxString& text)
    {
        wxStringInputStream in(text);
        wxXmlDocument document;
        ASSERT_TRUE(document.Load(in));
        library->ClearLibFixtures();
        library->LoadUsedFixtures(document.GetRoot());
    }

    // The types the section lists, in its order.
    static std::vector<wxString> SavedTypes(const wxString& text)
    {
        wxStringInputStream in(text);
        wxXmlDocument document(in);
        std::vector<wxString> types;
        for (wxXmlNode* e = document.GetRoot()->GetChildren(); e; e = e->GetNext())
            types.push_back(e->GetAttribute("type") + " " + e->GetAttribute("mode"));
        return types;
    }

    // A section of those elements, loaded into the library.
    void Load(const std::vector<Element>& elements)
    {
        wxXmlNode section(wxXML_ELEMENT_NODE, "UsedFixtures");
        for (const Element& e : elements)
        {
            auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, e.name);
            for (const Attribute& a : e.attributes)
                element->AddAttribute(a.name, wxString::FromUTF8(a.value));
            section.AddChild(element);
        }
        section.AddChild(new wxXmlNode(wxXML_COMMENT_NODE, wxString(), "a comment"));
        library->LoadUsedFixtures(&section);
    }

    TempDir dir;
    std::unique_ptr<krFixtureLibrary> library;
    std::vector<wxString> messages;

private:
    gxFixtureLibrary::MessageFunction m_previousLibrary;
    krConfigFile::MessageFunction m_previousReader;
};

// Saved into a real file and read back into an emptied cache, with the library files gone,
// every definition equals the one read from the library: the line feeds of its text came
// through the file.
TEST_F(UsedFixturesTest, SavedDefinitionsComeBackWithoutTheLibraryFiles)
{
    std::vector<std::unique_ptr<gxLibFixture>> originals;
    for (const Named& n : kDefinitions)
    {
        const gxLibFixture* read = library->GetLibFixture(n.manufacturer, n.type, n.mode);
        ASSERT_NE(read, nullptr) << n.type << " " << n.mode;
        originals.push_back(std::make_unique<gxLibFixture>());
        originals.back()->CopyFrom(*read);
    }
    const wxString show = dir.File("show.xml");
    ASSERT_TRUE(Saved()->Save(show));
    library->ClearLibFixtures();
    ASSERT_TRUE(wxFileName::Rmdir(dir.File("lib"), wxPATH_RMDIR_RECURSIVE));

    wxXmlDocument document(show);
    ASSERT_TRUE(document.IsOk());
    library->LoadUsedFixtures(document.GetRoot());
    EXPECT_EQ(library->GetCachedLibFixtureCount(), static_cast<int>(std::size(kDefinitions)));
    for (const auto& original : originals)
    {
        SCOPED_TRACE(original->GetType() + " " + original->GetMode());
        const gxLibFixture* loaded = library->GetLibFixture(
            original->GetManufacturer(), original->GetType(), original->GetMode());
        ASSERT_NE(loaded, nullptr);
        EXPECT_NE(loaded->GetRawText().Find('\n'), wxNOT_FOUND);
        EXPECT_EQ(Strings(loaded->GetPatchPartNames()), Strings(original->GetPatchPartNames()));
        EXPECT_EQ(Ints(loaded->GetPatchPartAligns()), Ints(original->GetPatchPartAligns()));
        krTest::ExpectSameFixture(*original, *loaded);
    }
    EXPECT_TRUE(messages.empty());
}

// The names and their order are what show files hold. The section lists the cache last cached
// first, each definition's text with its line feeds and tabs as character references.
TEST_F(UsedFixturesTest, SavesEveryCachedDefinitionLastCachedFirst)
{
    ASSERT_NE(library->GetLibFixture("Example Works", "Spot", "Split"), nullptr);
    ASSERT_NE(library->GetLibFixture("[GDTF] Acme Lights", "Beam", "Mode 1"), nullptr);
    EXPECT_EQ(SavedText().utf8_string(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<UsedFixtures>\n"
              "  <LibFixture manufacturer=\"[GDTF] Acme Lights\" type=\"Beam\" mode=\"Mode 1\" "
              "blob=\"parameter = &quot;Pan&quot;&#xA;parameter = &quot;Tilt&quot;&#xA;\"/>\n"
              "  <LibFixture manufacturer=\"Example Works\" type=\"Spot\" mode=\"Split\" "
              "blob=\"parameter = &quot;Intensity&quot;&#xA;"
              "range = 0, 255, &quot;Full&#x9;Open&quot;&#xA;"
              "parameter = &quot;Red&quot;, break&#xA;parameter = &quot;Green&quot;&#xA;\"/>\n"
              "</UsedFixtures>\n");
}

// Loading cached the definitions in the order the file lists them, so every save turned the
// order round and no show saved to the same bytes twice. The cache order comes back, and with
// it the file.
TEST_F(UsedFixturesTest, SavingAfterLoadingWritesTheOrderRead)
{
    for (const Named& n : kDefinitions)
        ASSERT_NE(library->GetLibFixture(n.manufacturer, n.type, n.mode), nullptr);
    const std::vector<wxString> cacheOrder{"Spot Basic", "Spot Split", "Bar 16 bit: RGB",
                                           "Beam Mode 1"};
    const wxString saved = SavedText();
    EXPECT_EQ(SavedTypes(saved), std::vector<wxString>(cacheOrder.rbegin(), cacheOrder.rend()));

    for (int round = 0; round < 2; ++round)
    {
        LoadText(saved);
        EXPECT_EQ(SavedText(), saved) << round;
    }
}

// A look-up without a type reads from the top of the library file; the definition it cached,
// "Generic" of type "", was saved with every show.
TEST_F(UsedFixturesTest, ADefinitionWithoutATypeIsNotSaved)
{
    ASSERT_NE(library->GetLibFixture("Generic", "", ""), nullptr);
    ASSERT_NE(library->GetLibFixture("Example Works", "Spot", "Split"), nullptr);
    EXPECT_EQ(SavedTypes(SavedText()), std::vector<wxString>{"Spot Split"});
}

// What a section's elements put into the cache.
TEST_F(UsedFixturesTest, LoadsEachDefinitionTheCacheLacksOnce)
{
    struct Found
    {
        Named named;
        std::vector<wxString> parameters;
    };
    struct Case
    {
        const char* name;
        std::vector<Named> readFromTheLibraryFirst;
        std::vector<Element> elements;
        int cached;
        std::vector<Found> found;
        int messages;
    } cases[] = {
        // An older rule took every ":" out of the mode, so the definition was cached under
        // "16 bit RGB" and the show's own "16 bit: RGB" never found it.
        {"a mode with a colon is kept as written",
         {},
         {LibFixture("Maker", "Bar", "16 bit: RGB", "parameter = \"Red\"\n")},
         1,
         {{{"Maker", "Bar", "16 bit: RGB"}, {"Red"}}},
         0},
        {"two elements of one kind load once, the first in the file winning",
         {},
         {LibFixture("Maker", "Par", "Std", "parameter = \"First\"\n"),
          LibFixture("Maker", "Par", "Std", "parameter = \"Second\"\n")},
         1,
         {{{"Maker", "Par", "Std"}, {"First"}}},
         0},
        {"a definition the cache holds stays",
         {{"Example Works", "Spot", "Split"}},
         {LibFixture("Example Works", "Spot", "Split", "parameter = \"Other\"\n")},
         1,
         {{{"Example Works", "Spot", "Split"}, {"Intensity", "Red", "Green"}}},
         0},
        {"other children are ignored",
         {},
         {{"Fixture", LibFixture("Maker", "Par", "Std", "parameter = \"X\"\n").attributes},
          LibFixture("Maker", "Par", "Wide", "parameter = \"Y\"\n")},
         1,
         {{{"Maker", "Par", "Wide"}, {"Y"}}},
         0},
        {"missing attributes read as empty",
         {},
         {{"LibFixture", {{"manufacturer", "Maker"}, {"type", "Par"}}}},
         1,
         {{{"Maker", "Par", ""}, {}}},
         0},
        {"a line the reader cannot split ends the text, with no box while the show opens",
         {},
         {LibFixture("Maker", "Par", "Std",
                     "parameter = \"A\"\npara!meter = \"B\"\nparameter = \"C\"\n")},
         1,
         {{{"Maker", "Par", "Std"}, {"A"}}},
         0},
        {"text that is no library text gives an empty definition",
         {},
         {LibFixture("Maker", "Par", "Std", "\x01\x02 }{ \"\"\"\n\n,,,")},
         1,
         {{{"Maker", "Par", "Std"}, {}}},
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        library->ClearLibFixtures();
        messages.clear();
        for (const Named& n : c.readFromTheLibraryFirst)
            ASSERT_NE(library->GetLibFixture(n.manufacturer, n.type, n.mode), nullptr);
        Load(c.elements);
        EXPECT_EQ(library->GetCachedLibFixtureCount(), c.cached);
        for (const Found& f : c.found)
        {
            const gxLibFixture* fixture =
                library->GetLibFixture(f.named.manufacturer, f.named.type, f.named.mode);
            ASSERT_NE(fixture, nullptr) << f.named.type << " " << f.named.mode;
            EXPECT_EQ(fixture->GetMode(), f.named.mode);
            EXPECT_EQ(ParameterNames(*fixture), f.parameters);
        }
        EXPECT_EQ(static_cast<int>(messages.size()), c.messages);
    }
}

// A control character XML cannot carry, even as a reference, once left a show file that no
// longer opened; it is left out of the saved text.
TEST_F(UsedFixturesTest, ControlCharactersOfATextLeaveTheFileReadable)
{
    Write("lib/fixture.txt", "manufacturer = \"Maker\"\nfixture = \"Par\", \"Std\"\n"
                             "parameter = \"Gobo\"\nrange = 0, 9, \"Op\x01"
                             "en\x0C\"\n");
    ASSERT_NE(library->GetLibFixture("Maker", "Par", "Std"), nullptr);
    const wxString show = dir.File("show.xml");
    ASSERT_TRUE(Saved()->Save(show));
    library->ClearLibFixtures();
    wxXmlDocument document(show);
    ASSERT_TRUE(document.IsOk());
    library->LoadUsedFixtures(document.GetRoot());
    const gxLibFixture* loaded = library->GetLibFixture("Maker", "Par", "Std");
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetParameterCount(), 1);
    EXPECT_EQ(loaded->GetParameter(0)->GetRangeStringForValue(5), "Open");
}

// The text was once written to a temporary file and read from there with its "#include" lines
// obeyed, so a show file could make the program read any file it named.
TEST_F(UsedFixturesTest, AnIncludeInTheTextReadsNoFile)
{
    Write("work/other.txt", "parameter = \"Intruder\"\n");
    Write("tmp/other.txt", "parameter = \"Intruder\"\n");
    Write("lib/other.txt", "parameter = \"Intruder\"\n");
    const WorkingDirectory work(dir.File("work"));
    const krTest::ScopedEnv tmp("TMPDIR", dir.File("tmp").utf8_str());
    const std::string absolute = dir.File("lib/other.txt").utf8_string();
    const std::string blob = "#include = \"other.txt\"\n"
                             "parameter = \"Own\"\n"
                             "#include = \"" +
                             absolute + "\"\n";

    Load({LibFixture("Maker", "Par", "Std", blob.c_str())});
    const gxLibFixture* fixture = library->GetLibFixture("Maker", "Par", "Std");
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(ParameterNames(*fixture), std::vector<wxString>{"Own"});
    EXPECT_EQ(fixture->GetRawText(), "parameter = \"Own\"\n");
    EXPECT_TRUE(messages.empty());
}

// The text was once written to a temporary file named from the manufacturer, type and mode, so
// names climbing with "../" put a file wherever the show file chose.
TEST_F(UsedFixturesTest, NamesLeavingTheFolderWriteNoFile)
{
    Write("a/b/c/tmp/keep.txt", "");
    Write("a/b/c/work/keep.txt", "");
    const WorkingDirectory work(dir.File("a/b/c/work"));
    const krTest::ScopedEnv tmp("TMPDIR", dir.File("a/b/c/tmp").utf8_str());
    const std::set<std::string> before = Entries(dir.Path());

    Load({LibFixture("../../../maker", "../type/..", "../../mode", "parameter = \"P\"\n"),
          LibFixture("/..", "..", "/tmp/mode", "parameter = \"Q\"\n")});
    EXPECT_EQ(Entries(dir.Path()), before);
    EXPECT_EQ(library->GetCachedLibFixtureCount(), 2);
    EXPECT_NE(library->GetLibFixture("../../../maker", "../type/..", "../../mode"), nullptr);
    EXPECT_TRUE(messages.empty());
}
} // namespace
