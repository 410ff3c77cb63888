// The show file's outer format, the order of its sections, reading them in the order they
// stand, the checks a file passes before a show is replaced, and writing a new file beside the
// old one so that a failed or interrupted save never damages the show on disk.
#include "ShowSectionsTest.h"
#include "TestSupport.h"

#include "ConfigFile/gxXmlChildReader.h"
#include "KorvidMainFrame/krShowFile.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/krUniverse.h"
#include "KorvidObjects/krVLAN.h"
#include "Object/gxPool.h"

#include <gtest/gtest.h>

#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/xml/xml.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <functional>

namespace
{
using krTest::ReadBytes;
using krTest::WriteBytes;

std::vector<wxString> FilesIn(const wxString& folder)
{
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        names.push_back(name);
    return names;
}

std::vector<wxString> ChildNames(const wxXmlNode* node)
{
    std::vector<wxString> names;
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE)
            names.push_back(child->GetName());
    return names;
}

const wxXmlNode* Section(const wxXmlDocument& document, const wxString& name)
{
    for (const wxXmlNode* child = document.GetRoot()->GetChildren(); child;
         child = child->GetNext())
        if (child->GetName() == name)
            return child;
    return nullptr;
}

// The two ways a show is read: from a document read whole, and from its file one section at a
// time (the main window's open).
enum class Reading
{
    whole,
    bySection
};

class ShowFileTest : public ShowSectionsTest
{
protected:
    ShowFileTest() : ShowSectionsTest(100000) {}

    krUniverse* AddUniverse(unsigned int id, int type)
    {
        auto* universe = new krUniverse;
        universe->IDProperty().SetValue(id);
        universe->TypeProperty().SetValue(type);
        universe->InitUniverseType();
        pool.PushBack(universe, false, false);
        return universe;
    }

    std::string Saved(bool readOnly) const
    {
        return krShowFile::Serialize(*sections.BuildDocument(readOnly));
    }

    // Reads the file into the sections the one way or the other.
    static void LoadFile(krShowSections& into, const wxString& path, Reading reading,
                         const std::function<void(const krShowSection&)>& before,
                         std::string* contentText = nullptr)
    {
        if (reading == Reading::whole)
        {
            wxXmlDocument document;
            ASSERT_EQ(krShowFile::Read(path, document), krShowFile::ReadResult::ok);
            into.Load(document.GetRoot(), before, contentText);
            return;
        }
        gxXmlChildReader file;
        ASSERT_EQ(krShowFile::Open(path, file), krShowFile::ReadResult::ok);
        into.Load(file, before, contentText);
    }

    krTest::TempDir dir;
};

TEST_F(ShowFileTest, AnEmptyShowIsTheRootAndTheTwelveEmptySectionsInTheirOrder)
{
    EXPECT_EQ(Saved(false), ReadBytes(KORVID_TEST_SOURCE_DIR
                                      "/common/KorvidMainFrame/ShowFile/data/EmptyShow.krl"));
}

TEST_F(ShowFileTest, AReadOnlySaveMarksTheRootAfterTheVersion)
{
    const std::string saved = Saved(true);
    EXPECT_NE(saved.find("\n<Korvid version=\"4.0\" read-only=\"yes\">\n"), std::string::npos)
        << saved;
    EXPECT_EQ(Saved(false).find("read-only"), std::string::npos);
}

TEST_F(ShowFileTest, EachSectionHoldsItsOwnObjectsInPoolOrder)
{
    AddUniverse(5, krUNIVERSE_ARTNET);
    AddUniverse(2, krUNIVERSE_SACN);
    AddUniverse(9, krUNIVERSE_SHOWNET);
    pool.PushBack(new krNetworkItem, false, false);
    auto* vlan = new krVLAN;
    vlan->NumberProperty().SetValue(7u);
    pool.PushBack(vlan, false, false);

    const std::unique_ptr<wxXmlDocument> document = sections.BuildDocument(false);
    const wxXmlNode* universes = Section(*document, "Universes");
    ASSERT_NE(universes, nullptr);
    std::vector<wxString> ids;
    for (const wxXmlNode* child = universes->GetChildren(); child; child = child->GetNext())
        ids.push_back(child->GetChildren()->GetAttribute("ID"));
    EXPECT_EQ(ids, (std::vector<wxString>{"5", "2", "9"}));
    EXPECT_EQ(ChildNames(Section(*document, "NetworkItems")), std::vector<wxString>{"NetworkItem"});
    EXPECT_EQ(ChildNames(Section(*document, "VLANs")), std::vector<wxString>{"VLAN"});
    EXPECT_TRUE(ChildNames(Section(*document, "Fixtures")).empty());
}

// The sections the program has no loader for used to be skipped when read and written empty,
// so the fixtures, scenes, tools and layouts of a show made by a fuller program were lost at
// the next save.
TEST_F(ShowFileTest, SectionsWithoutALoaderAreWrittenBackAsTheyWereRead)
{
    const wxString fuller = KORVID_TEST_SOURCE_DIR
        "/common/KorvidMainFrame/ShowFile/data/FullerShow.krl";
    // The fixture, group, scene, draw-object and tool sections have loaders of their own (tested
    // with their objects): here they stand for sections without one.
    sections.Set({"UsedFixtures", -1, wxString(), nullptr, nullptr});
    sections.Set({"Fixtures", 30, wxString(), nullptr, nullptr});
    sections.Set({"Groups", 60, wxString(), nullptr, nullptr});
    sections.Set({"Scenes", 70, wxString(), nullptr, nullptr});
    sections.Set({"DrawObjects", -1, wxString(), nullptr, nullptr});
    sections.Set({"Tools", 75, wxString(), nullptr, nullptr});
    wxXmlDocument document;
    ASSERT_EQ(krShowFile::Read(fuller, document), krShowFile::ReadResult::ok);
    sections.Load(document.GetRoot(), {});
    EXPECT_EQ(Saved(false), ReadBytes(fuller));

    // A file without a section gives that section empty; the next show keeps nothing.
    WriteBytes(dir.File("part.krl"), "<Korvid version=\"4.0\"><Fixtures><Fixture/></Fixtures>"
                                     "</Korvid>");
    ASSERT_EQ(krShowFile::Read(dir.File("part.krl"), document), krShowFile::ReadResult::ok);
    sections.ForgetKept();
    sections.Load(document.GetRoot(), {});
    const std::unique_ptr<wxXmlDocument> part = sections.BuildDocument(false);
    EXPECT_EQ(ChildNames(Section(*part, "Fixtures")), std::vector<wxString>{"Fixture"});
    EXPECT_TRUE(ChildNames(Section(*part, "Scenes")).empty());
    sections.ForgetKept();
    EXPECT_EQ(Saved(false), ReadBytes(KORVID_TEST_SOURCE_DIR
                                      "/common/KorvidMainFrame/ShowFile/data/EmptyShow.krl"));
}

// The text that tells whether a show still holds what was saved: the window's arrangement and
// the read-only mark belong to the file, not to the show.
TEST_F(ShowFileTest, TheContentTextLeavesOutTheReadOnlyMarkAndTheArrangement)
{
    for (const krShowSection& section : sections.GetSections())
        EXPECT_EQ(section.viewOnly, section.name == "CurrentLayout") << section.name;
    int arranged = 0;
    sections.Find("CurrentLayout")->writer = [&arranged](wxXmlNode* element) {
        element->AddAttribute("panes", wxString::Format("%d", ++arranged));
    };
    krUniverse* universe = AddUniverse(5, krUNIVERSE_ARTNET);
    const std::string saved = sections.ContentText(sections.BuildDocument(true));
    EXPECT_EQ(saved.find("read-only"), std::string::npos);
    EXPECT_EQ(saved.find("CurrentLayout"), std::string::npos);
    EXPECT_NE(saved.find("Universes"), std::string::npos);

    EXPECT_EQ(sections.ContentText(sections.BuildDocument(false)), saved);
    EXPECT_EQ(arranged, 2);
    universe->IDProperty().SetValue(6u);
    EXPECT_NE(sections.ContentText(sections.BuildDocument(false)), saved);
}

TEST(ShowFilePath, NamesAndTheExtension)
{
    struct Case
    {
        const char* path;
        bool hasName;
        const char* withExtension;
    };
    const Case cases[] = {
        {"", false, ".krl"},
        {"Tour", false, "Tour.krl"},
        {".krl", false, ".krl"},
        {"/shows/.krl", true, "/shows/.krl"},
        {"/shows/Tour.krl", true, "/shows/Tour.krl"},
        {"/shows/Tour.v2", true, "/shows/Tour.v2.krl"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(krShowFile::HasName(c.path), c.hasName) << c.path;
        EXPECT_EQ(krShowFile::WithExtension(c.path), c.withExtension) << c.path;
    }
}

TEST(ShowFilePath, ARecoveryFileIsNamedAfterTheShowAndTheTime)
{
    const wxDateTime time(5, wxDateTime::Mar, 2024, 22, 10, 7);
    const struct
    {
        const char* show;
        const char* recovery;
    } cases[] = {
        {"", "/state/Korvid (recovered 2024-03-05 22-10-07).krl"},
        {"Tour", "/state/Korvid (recovered 2024-03-05 22-10-07).krl"},
        {"/shows/Gig.krl", "/state/Gig (recovered 2024-03-05 22-10-07).krl"},
        {"/shows/Gig.v2.krl", "/state/Gig.v2 (recovered 2024-03-05 22-10-07).krl"},
        // A show named after a recovery (opened from one before recoveries named the file
        // they were kept for) used to give "Gig (recovered ...) (recovered ...)".
        {"/state/Gig (recovered 2024-03-04 20-00-00).krl",
         "/state/Gig (recovered 2024-03-05 22-10-07).krl"},
        {"/state/Gig (recovered 2024-03-04 20-00-00) (recovered 2024-03-04 21-00-00).krl",
         "/state/Gig (recovered 2024-03-05 22-10-07).krl"},
        {"/state/ (recovered 2024-03-04 20-00-00).krl",
         "/state/Korvid (recovered 2024-03-05 22-10-07).krl"},
        // Only the mark and a time make a recovery's name.
        {"/shows/Gig (recovered).krl",
         "/state/Gig (recovered) (recovered 2024-03-05 22-10-07).krl"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(krShowFile::RecoveryPath("/state", c.show, time), c.recovery) << c.show;
}

// Keeping a show at every session end used to add one recovery per session; the newest one of
// a show now replaces the others of the same show, and no other file.
TEST(ShowFilePath, ANewRecoveryReplacesTheOthersOfItsShowOnly)
{
    const wxString kept = "/state/Gig (recovered 2024-03-05 22-10-07).krl";
    const struct
    {
        const char* file;
        bool replaced;
    } cases[] = {
        {"/state/Gig (recovered 2024-03-05 22-10-07).krl", false},
        {"/state/Gig (recovered 2024-03-04 20-00-00).krl", true},
        {"/state/Gig (recovered 2024-03-04 20-00-00) (recovered 2024-03-04 21-00-00).krl", true},
        {"/state/Gig.krl", false},
        {"/state/Gig2 (recovered 2024-03-04 20-00-00).krl", false},
        {"/state/Korvid (recovered 2024-03-04 20-00-00).krl", false},
        {"/state/Gig (recovered 2024-03-04 20-00-00).txt", false},
        {"/other/Gig (recovered 2024-03-04 20-00-00).krl", false},
    };
    wxArrayString files;
    wxArrayString expected;
    for (const auto& c : cases)
    {
        files.Add(c.file);
        if (c.replaced)
            expected.Add(c.file);
    }
    EXPECT_EQ(krShowFile::RecoveriesReplacedBy(kept, files), expected);
}

TEST_F(ShowFileTest, OnlyAVersion4ShowIsRead)
{
    using Result = krShowFile::ReadResult;
    struct Case
    {
        const char* name;
        const char* content; // null: no file
        Result result;
    };
    const Case cases[] = {
        {"missing", nullptr, Result::missing},
        {"not XML", "Tour of 2026", Result::notXml},
        {"empty", "", Result::notXml},
        {"another root", "<Show version=\"4.0\"/>", Result::notAShow},
        {"version 4.1", "<Korvid version=\"4.1\"/>", Result::wrongVersion},
        {"version 4.00", "<Korvid version=\"4.00\"/>", Result::wrongVersion},
        {"no version", "<Korvid/>", Result::wrongVersion},
        {"a show", "<Korvid version=\"4.0\"><Universes/></Korvid>", Result::ok},
    };
    for (const Case& c : cases)
    {
        const wxString path = dir.File(wxString(c.name) + ".krl");
        if (c.content)
            WriteBytes(path, c.content);
        wxXmlDocument document;
        EXPECT_EQ(krShowFile::Read(path, document), c.result) << c.name;
    }
    EXPECT_EQ(krShowFile::DescribeFailure(Result::wrongVersion, "x.krl"),
              "Wrong file version. Only Korvid Version 4 files can be opened");
    EXPECT_EQ(krShowFile::DescribeFailure(Result::missing, "/shows/x.krl"),
              "The show file '/shows/x.krl' does not exist.");
}

TEST_F(ShowFileTest, SectionsAreReadInTheOrderTheyStandAndOtherElementsAreSkipped)
{
    std::vector<wxString> events;
    krShowSections recording;
    for (const krShowSection& section : sections.GetSections())
    {
        krShowSection copy = section;
        copy.loader = [&events, name = section.name](wxXmlNode*) { events.push_back(name); };
        recording.Set(copy);
    }
    WriteBytes(dir.File("order.krl"), "<Korvid version=\"4.0\"><VLANs/><Mystery/><Universes/>"
                                      "<Groups/><NetworkItems/></Korvid>");
    for (Reading reading : {Reading::whole, Reading::bySection})
    {
        events.clear();
        LoadFile(
            recording, dir.File("order.krl"), reading, [&events](const krShowSection& section) {
                events.push_back(wxString::Format("%d %s", section.progress, section.progressText));
            });
        EXPECT_EQ(events, (std::vector<wxString>{"VLANs", "10 Loading Universes", "Universes",
                                                 "60 Loading Groups", "Groups",
                                                 "20 Loading Network Items", "NetworkItems"}))
            << static_cast<int>(reading);
    }
}

// Read from its file, each section is built from the file when its turn comes: a section read
// sees the sections before it as objects, and a section changed on disk after the file was
// checked is not read, while the others are.
TEST_F(ShowFileTest, ReadBySectionEachSectionIsBuiltFromTheFileWhenItsTurnComes)
{
    const wxString path = dir.File("sections.krl");
    // The later sections stand beyond what a buffer of the file may still hold.
    const std::string before = "<Korvid version=\"4.0\"><Universes/><Mystery pad=\"" +
                               std::string(100000, 'x') + "\"/><NetworkItems/>";
    WriteBytes(path, before + "<VLANs><VLAN/></VLANs><Groups/></Korvid>");
    gxXmlChildReader file;
    ASSERT_EQ(krShowFile::Open(path, file), krShowFile::ReadResult::ok);
    EXPECT_EQ(ChildNames(file.GetRoot()), std::vector<wxString>{});
    std::vector<wxString> seen;
    for (const char* name : {"Universes", "NetworkItems", "VLANs", "Groups"})
        sections.Find(name)->loader = [&seen, &before, path, name](wxXmlNode* element) {
            EXPECT_EQ(element->GetName(), name);
            EXPECT_EQ(element->GetParent(), nullptr);
            seen.push_back(name);
            // The same length: the file still reads as a whole, but its VLANs no longer do.
            if (seen.size() == 1)
                WriteBytes(path, before + "<VLANs><VLAN ></VLANs><Groups/></Korvid>");
        };
    sections.Load(file, {});
    EXPECT_EQ(seen, (std::vector<wxString>{"Universes", "NetworkItems", "Groups"}));
}

// A large show used to keep its whole document until the last section was read, and all its
// objects beside it. Each section leaves the document once it is read; a section without a
// loader is kept as read all the same.
TEST_F(ShowFileTest, EachSectionLeavesTheDocumentAsSoonAsItIsRead)
{
    WriteBytes(dir.File("sections.krl"),
               "<Korvid version=\"4.0\"><Universes/><Mystery/><NetworkItems/><VLANs/>"
               "<PSNTrackers><PSNTracker name=\"Spot\"/></PSNTrackers><Groups/></Korvid>");
    wxXmlDocument document;
    ASSERT_EQ(krShowFile::Read(dir.File("sections.krl"), document), krShowFile::ReadResult::ok);
    wxXmlNode* root = document.GetRoot();
    std::vector<wxString> seen;
    for (const char* name : {"Universes", "NetworkItems", "VLANs", "Groups"})
        sections.Find(name)->loader = [&seen, root, name](wxXmlNode* element) {
            EXPECT_EQ(element->GetName(), name);
            wxString names = wxString(name) + ":";
            for (const wxString& child : ChildNames(root))
                names += " " + child;
            seen.push_back(names);
        };
    sections.Load(root, {});
    EXPECT_EQ(seen,
              (std::vector<wxString>{"Universes: Mystery NetworkItems VLANs PSNTrackers Groups",
                                     "NetworkItems: Mystery VLANs PSNTrackers Groups",
                                     "VLANs: Mystery PSNTrackers Groups", "Groups: Mystery"}));
    EXPECT_EQ(ChildNames(root), std::vector<wxString>{"Mystery"});
    const std::unique_ptr<wxXmlDocument> saved = sections.BuildDocument(false);
    EXPECT_EQ(ChildNames(Section(*saved, "PSNTrackers")), std::vector<wxString>{"PSNTracker"});
}

// The content text of a file as it is read is that of the show it opens, also with its sections
// in another order; so the show just opened reads as saved without being written again.
TEST_F(ShowFileTest, AShowReadFromItsFileHasTheContentTextOfTheFile)
{
    AddUniverse(5, krUNIVERSE_ARTNET);
    AddUniverse(2, krUNIVERSE_SACN);
    const std::string built = sections.ContentText(sections.BuildDocument(true));
    wxString error;
    ASSERT_TRUE(krShowFile::Write(*sections.BuildDocument(true), dir.File("show.krl"), &error));
    // The universes last and an element the program does not know among the sections.
    wxXmlDocument reordered;
    ASSERT_EQ(krShowFile::Read(dir.File("show.krl"), reordered), krShowFile::ReadResult::ok);
    wxXmlNode* universes = reordered.GetRoot()->GetChildren();
    ASSERT_EQ(universes->GetName(), "Universes");
    reordered.GetRoot()->RemoveChild(universes);
    reordered.GetRoot()->AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "Mystery"));
    reordered.GetRoot()->AddChild(universes);
    ASSERT_TRUE(krShowFile::Write(reordered, dir.File("reordered.krl"), &error));
    for (Reading reading : {Reading::whole, Reading::bySection})
        for (const char* name : {"show.krl", "reordered.krl"})
        {
            krDeleteShowObjects();
            sections.ForgetKept();
            std::string read;
            LoadFile(sections, dir.File(name), reading, {}, &read);
            EXPECT_EQ(read, sections.ContentText(sections.BuildDocument(false)))
                << name << " " << static_cast<int>(reading);
        }
    EXPECT_EQ(sections.ContentText(sections.BuildDocument(false)), built);
}

// Read by section, the content text is taken from the sections' bytes in the file: the same
// show laid out otherwise than this program writes it reads as changed; read whole, it does
// not.
TEST_F(ShowFileTest, ReadBySectionAFileLaidOutOtherwiseReadsAsChanged)
{
    AddUniverse(5, krUNIVERSE_ARTNET);
    std::string bytes = Saved(false);
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '\n'), bytes.end());
    WriteBytes(dir.File("flat.krl"), bytes);
    for (Reading reading : {Reading::whole, Reading::bySection})
    {
        krDeleteShowObjects();
        sections.ForgetKept();
        std::string read;
        LoadFile(sections, dir.File("flat.krl"), reading, {}, &read);
        EXPECT_EQ(read == sections.ContentText(sections.BuildDocument(false)),
                  reading == Reading::whole);
    }
}

TEST_F(ShowFileTest, ASaveReplacesTheFileWholeAndKeepsItsPermissions)
{
    AddUniverse(1, krUNIVERSE_ARTNET);
    const wxString path = dir.File("Tour.krl");
    WriteBytes(path, "the show before");
    chmod(path.utf8_str(), 0640);

    wxString error;
    ASSERT_TRUE(krShowFile::Write(*sections.BuildDocument(false), path, &error)) << error;
    EXPECT_EQ(ReadBytes(path), Saved(false));
    struct stat written
    {
    };
    ASSERT_EQ(stat(path.utf8_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0640u);
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<wxString>{"Tour.krl"});

    // A new file gets the usual permissions less the process's mask.
    const mode_t mask = umask(027);
    const wxString added = dir.File("New.krl");
    const bool addedWritten = krShowFile::Write(*sections.BuildDocument(false), added, &error);
    umask(mask);
    ASSERT_TRUE(addedWritten) << error;
    ASSERT_EQ(stat(added.utf8_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0640u);
}

// Sets a limit on the size of files this process writes, and puts it back.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        const rlimit limit{bytes, m_saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
};

// A disk that fills up while the show is written.
TEST_F(ShowFileTest, ASaveThatCannotBeWrittenLeavesTheOldFileAndNothingElse)
{
    for (unsigned int id = 1; id <= 50; ++id)
        AddUniverse(id, krUNIVERSE_ARTNET);
    const wxString path = dir.File("Tour.krl");
    WriteBytes(path, "the show before");

    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    wxString error;
    bool written = true;
    {
        FileSizeLimit limit(1000);
        written = krShowFile::Write(*sections.BuildDocument(false), path, &error);
    }
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBytes(path), "the show before");
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<wxString>{"Tour.krl"});
}

// Saves the document to the path in a child process that the file-size signal kills once it
// has written 8 KiB; false when the child was not killed so.
bool SaveKilledHalfway(const wxXmlDocument& document, const wxString& path)
{
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        const rlimit limit{8192, 8192};
        setrlimit(RLIMIT_FSIZE, &limit);
        wxString error;
        krShowFile::Write(document, path, &error);
        _exit(0);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
           WTERMSIG(status) == SIGXFSZ;
}

// A process killed in the middle of a save (here by the file-size signal) leaves the old show.
TEST_F(ShowFileTest, ASaveKilledHalfwayLeavesTheOldShowWhole)
{
    for (unsigned int id = 1; id <= 200; ++id)
        AddUniverse(id, krUNIVERSE_ARTNET);
    const std::unique_ptr<wxXmlDocument> document = sections.BuildDocument(false);
    ASSERT_GT(krShowFile::Serialize(*document).size(), 8192u);
    const wxString path = dir.File("Tour.krl");
    WriteBytes(path, "the show before");

    ASSERT_TRUE(SaveKilledHalfway(*document, path));
    EXPECT_EQ(ReadBytes(path), "the show before");
}

// The temporary file of a killed save used to stay beside the show for good, one more at every
// kill. The next save of that show removes it; it leaves alone the file of a save that is
// still writing (it holds a lock) and those of other shows.
TEST_F(ShowFileTest, TheNextSaveRemovesWhatAKilledSaveLeft)
{
    for (unsigned int id = 1; id <= 200; ++id)
        AddUniverse(id, krUNIVERSE_ARTNET);
    const std::unique_ptr<wxXmlDocument> document = sections.BuildDocument(false);
    const wxString path = dir.File("Tour.krl");
    WriteBytes(path, "the show before");
    ASSERT_TRUE(SaveKilledHalfway(*document, path));
    ASSERT_EQ(FilesIn(dir.Path()).size(), 2u) << "the killed save left its file";

    WriteBytes(dir.File(".Other.krl.saving-abc123"), "another show's");
    const wxString writing = dir.File(".Tour.krl.saving-live01");
    WriteBytes(writing, "a save still writing");
    const int held = open(writing.utf8_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    wxString error;
    const bool written = krShowFile::Write(*document, path, &error);
    close(held);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(ReadBytes(path), krShowFile::Serialize(*document));
    std::vector<wxString> left = FilesIn(dir.Path());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<wxString>{".Other.krl.saving-abc123", ".Tour.krl.saving-live01",
                                           "Tour.krl"}));
}

TEST_F(ShowFileTest, ASaveThatCannotReplaceTheFileLeavesNothingBehind)
{
    const wxString path = dir.File("Tour.krl");
    ASSERT_TRUE(wxMkdir(path));
    wxString error;
    EXPECT_FALSE(krShowFile::Write(*sections.BuildDocument(false), path, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(FilesIn(dir.Path()).empty());
    EXPECT_TRUE(wxDirExists(path));
}

// A show reached through a symbolic link used to be saved as a plain file in the link's place:
// the link was gone and the file it pointed to stayed as it was.
TEST_F(ShowFileTest, ASaveThroughASymbolicLinkWritesItsTargetAndKeepsTheLink)
{
    AddUniverse(1, krUNIVERSE_ARTNET);
    ASSERT_TRUE(wxMkdir(dir.File("Shared")));
    struct Case
    {
        const char* link;
        // Relative to the link's folder unless absolute.
        const char* pointsTo;
        bool absolute;
        const char* target;
        bool targetExists;
    };
    const Case cases[] = {
        {"Absolute.krl", "Shared/Absolute.krl", true, "Shared/Absolute.krl", true},
        {"Relative.krl", "Shared/Relative.krl", false, "Shared/Relative.krl", true},
        {"Chain.krl", "Relative.krl", false, "Shared/Relative.krl", true},
        {"Shared/Up.krl", "../Elsewhere.krl", false, "Elsewhere.krl", true},
        {"New.krl", "Shared/New.krl", false, "Shared/New.krl", false},
    };
    const std::string saved = Saved(false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.link);
        const wxString pointsTo = c.absolute ? dir.File(c.pointsTo) : wxString(c.pointsTo);
        if (c.targetExists)
            WriteBytes(dir.File(c.target), "the show before");
        const wxString link = dir.File(c.link);
        ASSERT_EQ(symlink(pointsTo.utf8_str(), link.utf8_str()), 0);

        wxString error;
        ASSERT_TRUE(krShowFile::Write(*sections.BuildDocument(false), link, &error)) << error;
        EXPECT_EQ(ReadBytes(dir.File(c.target)), saved);
        struct stat entry
        {
        };
        ASSERT_EQ(lstat(link.utf8_str(), &entry), 0);
        EXPECT_TRUE(S_ISLNK(entry.st_mode));
        char text[PATH_MAX] = {};
        ASSERT_GT(readlink(link.utf8_str(), text, sizeof text - 1), 0);
        EXPECT_EQ(wxString::FromUTF8(text), pointsTo);
    }
    for (const wxString& folder : {dir.Path(), dir.File("Shared")})
        for (const wxString& name : FilesIn(folder))
            EXPECT_FALSE(name.StartsWith(".")) << name << " was left in " << folder;
}
} // namespace
