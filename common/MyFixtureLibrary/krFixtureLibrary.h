#pragma once

#include "FixtureLibrary/gxFixtureLibrary.h"

#include <functional>

class wxXmlNode;

// The program's fixture library over the path settings "FixtureLibraryLocation" and
// "CustomFixtureLibraryLocation"; definitions start in the colour scheme's foreground grey.
class krFixtureLibrary : public gxFixtureLibrary
{
public:
    explicit krFixtureLibrary(wxWindow* parent);

    // The preferences show the library paths and store them; the main window installs what
    // does it (the preferences belong to it). Returns the function that was in place before.
    using PathUpdater = std::function<void()>;
    static PathUpdater SetPathUpdater(PathUpdater updater);

    void UpdateLibraryPath() override;
    const char** GetLogo() const override;

    // Offers to download the library when no file lies at path; on Yes the library is set up
    // in Documents/Korvid Files/Fixture Library and fetched without further questions.
    void SearchForLibrary(const wxString& path) override;

    // Fetches "Fixture Library.zip" from the library server (the "FixtureLibraryServer"
    // setting, a web server or a folder of this computer), first its download path, then its
    // fallback path, and replaces the library's files with the archive's; true when the
    // library was updated. The archive is fetched on a thread of its own while a progress
    // window offers Cancel (gxFetchProgress). Unless noConfirmation the user is warned first
    // (a declined warning ends the update); unless quiet the user is told when it has
    // finished. An unreachable server, and a download not done by the deadline of the fetch
    // options, are reported through the handler, or in a message box without one; a cancelled
    // or overdue download ends the update without trying the fallback path.
    bool UpdateFixtureLibrary(wxWindow* parent, gxDialogHandler* handler, bool noConfirmation,
                              bool quiet);
    // One attempt from one address: 0 done, 1 no valid address or no connection, 3 the archive
    // could not be stored or unpacked or lacks the main library file, 4 the warning declined,
    // 5 the download cancelled, 6 the download not done by the deadline. The archive is
    // fetched and unpacked in a folder of its own beside the library, which goes again in
    // every case; the library's files are replaced only when every file of the archive came
    // out.
    int UpdateFixtureLibrary(wxWindow* parent, gxDialogHandler* handler, const wxString& url,
                             bool noConfirmation, bool quiet);
    // The library server that ships with the program: the file url of the resources folder,
    // whose "downloads/Fixture Library.zip" is the starter library.
    static wxString StarterLibraryServer();
    // The address of a path on the library server of a "FixtureLibraryServer" setting: the
    // setting trimmed, a trailing "/" dropped and "https://" put before one without a scheme;
    // empty for an empty setting.
    static wxString LibraryServerUrl(const wxString& server, const wxString& path);

    // The show file's "UsedFixtures" section, which the caller makes: every cached definition
    // of a type with its library text, so that the show opens where the library lacks them.
    // Saving puts each element before those written so far; loading caches the definitions the
    // cache does not hold yet, the first element of a kind winning, last element first, so
    // that the next save writes them in the order read. Loading reads no file.
    void SaveUsedFixuresToXml(wxXmlNode* section) const;
    void LoadUsedFixtures(wxXmlNode* section);
};

// The program's one fixture library, made by the main window after the preferences are read.
extern krFixtureLibrary* g_FixtureLibrary;
