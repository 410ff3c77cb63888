/*
 * Exercises the preferences store against a file below a temporary home folder and compares what
 * lands there with what comes back. Most tests follow one path: write through Store(), look at the
 * file with Stored() or FileText(), call ShutDown(), and read again through a new Store(), so that
 * the value has to come from disk. Settings reach the program's globals through the table, which
 * is why globals are scrambled before a load. The password takes a separate path through
 * m_secrets, whose entries, save count and availability flag the tests read and set.
 */
#include "SettingsTestSupport.h"

#include <wx/filehistory.h>

#include <sys/stat.h>

#include <functional>
#include <variant>

namespace
{
using krTest::ScopedEnv;
using settingsTest::SettingsTest;

TEST(SettingsStorePathTest, TheFileLivesInTheXdgConfigFolder)
{
    krTest::TempDir home;
    ScopedEnv homeEnv("HOME", home.Path().utf8_str());
    struct Case
    {
        // nullptr leaves the variable unset, which is a different case from a value that is
        // present but ignored.
        const char* xdgConfigHome;
        wxString file;
    };
    const Case cases[] = {
        {"/somewhere/config", "/somewhere/config/Rozivod4/Rozivod4.conf"},
        {nullptr, home.Path() + "/.config/Rozivod4/Rozivod4.conf"},
        // The XDG rules ignore a relative or empty setting.
        {"relative/config", home.Path() + "/.config/Rozivod4/Rozivod4.conf"},
        {"", home.Path() + "/.config/Rozivod4/Rozivod4.conf"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xdgConfigHome ? c.xdgConfigHome : "unset");
        // Lives for one pass of the loop, so each case sees its own setting.
        ScopedEnv xdgEnv("XDG_CONFIG_HOME", c.xdgConfigHome);
        EXPECT_EQ(krSettingsStore::GetFilePath(), c.file);
    }
}

TEST_F(SettingsTest, WritingCreatesTheFolderAndTheFileAtOnce)
{
    // The folder is "config" and not ".config", so this path follows XDG_CONFIG_HOME rather than
    // the fallback below HOME.
    EXPECT_EQ(krSettingsStore::GetFilePath(), m_home.Path() + "/config/Rozivod4/Rozivod4.conf");
    Store().WriteInt("GridSize", 70);
    EXPECT_TRUE(Store().Flush());
    EXPECT_EQ(Stored("GridSize"), "70");
    struct stat status = {};
    // Has to be fatal: status starts zeroed, so after a failed stat the permission check below
    // would pass without having seen a file.
    ASSERT_EQ(stat(krSettingsStore::GetFilePath().utf8_str(), &status), 0);
    // 0077 covers the permission bits of the group and of others. Mode 0600 leaves 0 here, while
    // 0644 would leave 0044 and fail.
    EXPECT_EQ(status.st_mode & 0077, 0u) << "the file is the user's own";
}

TEST_F(SettingsTest, ValuesAreStoredInTheirEncodings)
{
    krSettingsStore& store = Store();
    store.WriteInt("GridSize", -12);
    store.WriteBool("AlwaysFade", true);
    store.WriteBool("EnablePSN", false);
    store.WriteText("GridColour", "(10,20,30)");
    store.WriteText("FixtureNoteLogLocation", "$HOME/notes");
    // Outer blanks and a backslash are what a key=value file easily trims or takes for an escape.
    // This text is checked by reading it back, not by its form in the file.
    store.WriteText("DefaultLayoutLocation", "  padded \\ path ");
    store.WriteInt("Default Highlight Level", 55);
    ASSERT_TRUE(store.Flush());

    EXPECT_EQ(Stored("GridSize"), "-12");
    EXPECT_EQ(Stored("AlwaysFade"), "1");
    EXPECT_EQ(Stored("EnablePSN"), "0");
    EXPECT_EQ(Stored("GridColour"), "(10,20,30)");
    EXPECT_EQ(Stored("Default Highlight Level"), "55");

    // From here on the values must come from the file. Each number and boolean is read with a
    // fallback that differs from the stored value, so a lost key cannot pass as a hit.
    ShutDown();
    EXPECT_EQ(Store().ReadInt("GridSize", 0), -12);
    EXPECT_TRUE(Store().ReadBool("AlwaysFade", false));
    EXPECT_FALSE(Store().ReadBool("EnablePSN", true));
    EXPECT_EQ(Store().ReadText("FixtureNoteLogLocation", ""), "$HOME/notes")
        << "texts are taken as they are, without expanding variables";
    EXPECT_EQ(Store().ReadText("DefaultLayoutLocation", ""), "  padded \\ path ");
    EXPECT_EQ(Store().ReadInt("Default Highlight Level", 0), 55);
}

TEST_F(SettingsTest, StoredTextsReadAsNumbersAndBooleans)
{
    Preset({{"Two", "2"}, {"Zero", "0"}, {"Minus", "-1"}, {"Word", "abc"}, {"Tail", "12x"}});
    struct Case
    {
        const char* key;
        int number;
        bool flag;
        bool present;
    };
    // A text that is not a number keeps the fallback (7 and true here).
    const Case cases[] = {
        {"Two", 2, true, true},  {"Zero", 0, false, true}, {"Minus", -1, true, true},
        {"Word", 7, true, true}, {"Tail", 7, true, true},  {"Absent", 7, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        // The whole text has to be a number: "12x" gives the fallback 7 and not 12.
        EXPECT_EQ(Store().ReadInt(c.key, 7), c.number);
        // Any number but zero counts as true, "-1" included. "Word" and "Tail" are true merely
        // because the fallback is.
        EXPECT_EQ(Store().ReadBool(c.key, true), c.flag);
        // Presence is about the key alone, so "Word" is present although it does not read as a
        // number.
        EXPECT_EQ(Store().HasKey(c.key), c.present);
    }
}

TEST_F(SettingsTest, EverySettingOfTheTableIsWrittenAndReadByItsType)
{
    // The value each type is written with, and how the file shows it.
    struct Encoding
    {
        std::function<void(const krSetting&)> set;
        // Left empty for booleans: they are written as the opposite of their default, so the
        // expected text differs from setting to setting and is taken from the global instead.
        wxString stored;
    };
    // The order must match the alternatives of krSetting::global, here int, bool and text, because
    // the variant's index picks the entry. With another order std::get would throw
    // std::bad_variant_access.
    const std::vector<Encoding> encodings = {
        {[](const krSetting& s) { *std::get<int*>(s.global) = -42; }, "-42"},
        {[](const krSetting& s) { *std::get<bool*>(s.global) = !std::get<bool>(s.fallback); }, ""},
        {[](const krSetting& s) { *std::get<wxString*>(s.global) = "text of the key"; },
         "text of the key"},
    };
    for (const krSetting& setting : krSettingsTable())
    {
        SCOPED_TRACE(setting.key);
        const Encoding& encoding = encodings[setting.global.index()];
        encoding.set(setting);
        // Taken before the globals are scrambled, since this text is what the load has to bring
        // back.
        const wxString written = settingsTest::GlobalText(setting.key);
        Store().Save(setting);
        ASSERT_TRUE(Store().Flush());
        // A setting placed in the secret store must leave no key in the file, so both places are
        // looked at.
        if (setting.place == krSettingPlace::SecretStore)
        {
            EXPECT_EQ(Stored(setting.key), "<absent>");
            EXPECT_EQ(m_secrets->secrets[setting.key], written);
        }
        else
        {
            EXPECT_EQ(Stored(setting.key), encoding.stored.empty() ? written : encoding.stored);
        }
        // Without this the global would still hold the written value, and a Load that did nothing
        // would pass.
        settingsTest::ScrambleGlobals();
        ShutDown();
        Store().Load(setting);
        EXPECT_EQ(settingsTest::GlobalText(setting.key), written);
    }
}

TEST_F(SettingsTest, AnAbsentSettingReadsAsItsDefault)
{
    for (const krSetting& setting : krSettingsTable())
    {
        SCOPED_TRACE(setting.key);
        settingsTest::ScrambleGlobals();
        Store().Load(setting);
        // The default is turned into the same text form that GlobalText gives, so one comparison
        // serves all types of setting.
        const wxString fallback = std::visit(
            [](const auto& value) { return settingsTest::StoredText(value); }, setting.fallback);
        EXPECT_EQ(settingsTest::GlobalText(setting.key), fallback);
    }
    EXPECT_FALSE(wxFileExists(krSettingsStore::GetFilePath())) << "reading writes nothing";
}

TEST_F(SettingsTest, TheHistoryMemoryIsAnIntOfTheLogPageReadAsStored)
{
    const krSetting* setting = krFindSetting("HistoryMemory");
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->page, krSettingsPage::Log);
    // Compares addresses: the table entry has to point at this very variable, not at one of equal
    // value.
    EXPECT_EQ(setting->global, krSettingGlobal(&g_HistoryMemory));
    EXPECT_EQ(setting->fallback, krSettingValue(256));

    // The store keeps a number as it is; the Log page holds it to its range.
    struct Case
    {
        const char* stored; // nullptr: no key
        int read;
    };
    const Case cases[] = {{nullptr, 256}, {"1024", 1024}, {"31", 31},    {"4097", 4097},
                          {"lots", 256},  {"", 256},      {"64 MB", 256}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        // Each pass needs a store that has not read the file of the pass before, or it could
        // answer with the earlier value.
        ForgetStore();
        if (c.stored)
            Preset({{"HistoryMemory", c.stored}});
        // No case expects -7, so the check passes just when Load has assigned the global.
        g_HistoryMemory = -7;
        Store().Load(*setting);
        EXPECT_EQ(g_HistoryMemory, c.read);
    }

    g_HistoryMemory = 2048;
    Store().Save(*setting);
    ASSERT_TRUE(Store().Flush());
    EXPECT_EQ(Stored("HistoryMemory"), "2048");
}

// The file used to be written only when the store was destroyed, so a crash lost the last
// show's path along with every setting.
TEST_F(SettingsTest, LastShowIsOnDiskAsSoonAsItIsWritten)
{
    EXPECT_EQ(Store().ReadLastShow(), "");
    Store().WriteLastShow("/shows/Festival.krl");
    // No Flush comes before this look at the file; the write itself has to reach the disk.
    EXPECT_EQ(Stored("LastShow"), "/shows/Festival.krl");
    ShutDown();
    EXPECT_EQ(Store().ReadLastShow(), "/shows/Festival.krl");
}

// The toolkit's own history also tells the desktop's recent-files list, which a test must not
// fill; the GUI library's common part keeps the same list.
TEST_F(SettingsTest, TheFileHistoryKeepsTenEntriesInOrder)
{
    // Each added file goes to the front of the list. Adding show10 first and show1 last therefore
    // leaves show1 in front, and it is stored as file1.
    wxFileHistoryBase history(10);
    for (int i = 10; i >= 1; --i)
        history.AddFileToHistory(wxString::Format("/shows/show%d.krl", i));
    Store().SaveFileHistory(history);
    EXPECT_EQ(Stored("file1"), "/shows/show1.krl") << "on disk at once";
    ShutDown();

    wxFileHistoryBase loaded(10);
    Store().LoadFileHistory(loaded);
    // Fatal, because the loop below asks for entries 0 to 9 and a shorter list has no such
    // entries.
    ASSERT_EQ(loaded.GetCount(), 10u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(loaded.GetHistoryFile(i), wxString::Format("/shows/show%zu.krl", i + 1));
}

// The password used to be stored in the preferences file in clear text.
TEST_F(SettingsTest, ThePasswordLivesInTheSecretStoreAndNeverInTheFile)
{
    EXPECT_EQ(Store().ReadPassword(), "");
    Store().WritePassword("s3cret-pw");
    // Puts pending writes on disk first, so that the checks of the file would see a password that
    // was waiting there.
    Store().Flush();
    EXPECT_EQ(m_secrets->secrets["Password"], "s3cret-pw");
    EXPECT_EQ(Stored("Password"), "<absent>");
    // Searches the raw text, so the password is found under whatever key it might stand.
    EXPECT_FALSE(FileText().Contains("s3cret-pw"));

    Store().WritePassword("s3cret-pw");
    EXPECT_EQ(m_secrets->saves, 1) << "an unchanged password is not stored again";

    ShutDown();
    EXPECT_EQ(Store().ReadPassword(), "s3cret-pw");
    EXPECT_TRUE(Store().KeepsPasswordInSecretStore());
    Store().WritePassword("");
    // count() looks without changing the map; operator[] would create the entry whose removal is
    // being checked.
    EXPECT_EQ(m_secrets->secrets.count("Password"), 0u);
    EXPECT_TRUE(m_logLines.empty());
    EXPECT_FALSE(FileText().Contains("s3cret-pw"));
}

TEST_F(SettingsTest, AClearTextPasswordMovesOutOfTheFile)
{
    Preset({{"Password", "old-clear"}, {"GridSize", "60"}});
    // Reading is what triggers the move: the old value is returned, stored as a secret and taken
    // out of the file in this one call.
    EXPECT_EQ(Store().ReadPassword(), "old-clear");
    EXPECT_EQ(m_secrets->secrets["Password"], "old-clear");
    EXPECT_EQ(Stored("Password"), "<absent>") << "removed from the file on disk at once";
    EXPECT_FALSE(FileText().Contains("old-clear"));
    // The other keys have to survive the rewriting of the file.
    EXPECT_EQ(Stored("GridSize"), "60");
}

TEST_F(SettingsTest, WithoutASecretServiceThePasswordIsKeptForTheSessionOnly)
{
    m_secrets->available = false;
    EXPECT_EQ(Store().ReadPassword(), "");
    Store().WritePassword("typed-pw");
    // One read and two writes meet the missing service, yet a single log line is expected: the
    // store has to remember the first failure.
    Store().WritePassword("typed-again");
    Store().Flush();

    EXPECT_FALSE(Store().KeepsPasswordInSecretStore());
    EXPECT_EQ(m_secrets->saves, 0) << "the service is not asked again once it failed";
    ASSERT_EQ(m_logLines.size(), 1u) << "said once";
    EXPECT_EQ(m_logLines[0], "No secret service is running: the node programming password is "
                             "kept for this session only.");
    for (const char* password : {"typed-pw", "typed-again"})
        EXPECT_FALSE(FileText().Contains(password)) << password;
}

// The clear-text password used to be deleted from the file before the secret store was
// asked to take it: without a secret service it was gone at the next start.
TEST_F(SettingsTest, AClearTextPasswordLeavesTheFileOnlyOnceTheSecretStoreHasIt)
{
    // One start of the program after the other, on one preferences file.
    struct Start
    {
        bool serviceRuns;
        const char* read;
        const char* inFileAfter;
        const char* inSecretStoreAfter;
    };
    // The text stays in the file through starts 1 and 2, while the service is away. Start 3 hands
    // it over and removes the key. Start 4 finds neither the key nor the service, and start 5
    // reads the password back from the service.
    const Start starts[] = {
        {false, "old-clear", "old-clear", "<none>"},
        {false, "old-clear", "old-clear", "<none>"},
        {true, "old-clear", "<absent>", "old-clear"},
        // The service holds it now; while it is away there is no password.
        {false, "", "<absent>", "old-clear"},
        {true, "old-clear", "<absent>", "old-clear"},
    };
    Preset({{"Password", "old-clear"}});
    int number = 0;
    for (const Start& start : starts)
    {
        SCOPED_TRACE(testing::Message() << "start " << ++number);
        m_secrets->available = start.serviceRuns;
        EXPECT_EQ(Store().ReadPassword(), wxString(start.read));
        // Asked after ReadPassword, when the store has already tried the service.
        EXPECT_EQ(Store().KeepsPasswordInSecretStore(), start.serviceRuns);
        // Ends the run before the file is examined, so that whatever is written at shutdown counts
        // as well.
        ShutDown();
        EXPECT_EQ(Stored("Password"), wxString(start.inFileAfter));
        const auto secret = m_secrets->secrets.find("Password");
        EXPECT_EQ(secret == m_secrets->secrets.end() ? wxString("<none>") : secret->second,
                  wxString(start.inSecretStoreAfter));
    }
}

TEST_F(SettingsTest, TheDesktopSecretStoreReportsAMissingService)
{
    // SetUp points the session bus at a socket that does not exist.
    std::unique_ptr<krSecretStore> desktop = krSecretStore::CreateDesktopStore();
    // Shows that a failed Load leaves the caller's text as it was.
    wxString secret = "untouched";
    EXPECT_EQ(desktop->Load("Password", &secret), krSecretStore::Result::Unavailable);
    EXPECT_EQ(secret, "untouched");
    EXPECT_FALSE(desktop->Save("Password", "pw"));
    EXPECT_FALSE(desktop->Delete("Password"));

    // The store takes ownership, so desktop is empty from here on.
    krSettingsStore store(std::move(desktop));
    EXPECT_EQ(store.ReadPassword(), "");
    store.WritePassword("pw");
    EXPECT_FALSE(store.KeepsPasswordInSecretStore());
    EXPECT_EQ(m_logLines.size(), 1u);
}
} // namespace
