#pragma once

#include "gxGDTF.h"
#include "gxLibFixture.h"

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/hashmap.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class gxDialogHandler;
class krConfigFile;
class wxWindow;

// The fixture-type library: the main library file, an optional custom library searched first,
// and the library of imported GDTF files beside the main one. It lists what the files define
// (read afresh on every query, so a file edited meanwhile is seen), builds and caches one
// definition per manufacturer, type and mode that the show uses, and holds the control-panel
// parameter groups and the test macros of the main library's folder.
//
// The two library paths belong to the program's settings; the library reads and sets them
// through the references it is given. User-interface thread only.
class gxFixtureLibrary : public gxObject
{
public:
    // libraryLocation and customLibraryLocation outlive the library.
    gxFixtureLibrary(wxString& libraryLocation, wxString& customLibraryLocation, wxWindow* parent);
    ~gxFixtureLibrary() override;

    gxFixtureLibrary(const gxFixtureLibrary&) = delete;
    gxFixtureLibrary& operator=(const gxFixtureLibrary&) = delete;

    // Makes the path settings follow the main library's location.
    virtual void UpdateLibraryPath() = 0;
    // The image of the library's message dialogs; none in the base.
    virtual const char** GetLogo() const { return nullptr; }
    // Offers the user a way to a library when none lies at path; the base offers nothing.
    virtual void SearchForLibrary(const wxString& path);

    // Looks for the library and reads the parameter groups and test macros.
    void Init();
    // Init again, after either path changed or the files did; lists are read afresh.
    void ReloadFixtureLibrary();

    const wxString& GetCurrentLibrary() const { return m_libraryLocation; }
    // True when a file lies at the path (environment variables, "..", "~" expanded).
    static bool TestFile(const wxString& path);
    wxString GetGDTFLibraryLocation() const;
    // Lets the user choose another main library file; true when one was chosen.
    bool SelectLibrary();

    void SetDialogHandler(gxDialogHandler* handler) { m_dialogHandler = handler; }
    gxDialogHandler* GetDialogHandler() const { return m_dialogHandler; }
    wxWindow* GetParent() const { return m_parent; }
    // The colour a definition has before its own "color" line.
    void SetDefaultFixtureColor(const wxColour& color);

    // Lists: manufacturers; one manufacturer's types; one type's mode labels ("Basic (6)",
    // "Split (3+3)"); one manufacturer's types each followed by its modes, groups begun by
    // "~~~"; every library string ("maker~~~type~~~mode~~~(count)").
    wxArrayString GetManufacturers();
    wxArrayString GetFixtureTypes(const wxString& manufacturer);
    wxArrayString GetFixtureModes(const wxString& manufacturer, const wxString& type);
    wxArrayString GetFixtureTypesAndModes(const wxString& manufacturer);
    wxArrayString GetLibraryStrings();

    // The definition of that manufacturer, type and mode: the cached one, or one read from the
    // custom library, then the main one ("[GDTF] " makers from the GDTF library only), and
    // cached; null when none. With a target the definition read afresh is copied into it and
    // the cache is left alone. A definition refused for too many parameters counts as none.
    gxLibFixture* GetLibFixture(const wxString& manufacturer, const wxString& type,
                                const wxString& mode, gxLibFixture* target = nullptr);
    gxLibFixture* GetLibFixtureFromLibraryString(const wxString& libraryString);
    // Reads the object's definition afresh from the files; false, the object unchanged, when
    // the files no longer define it.
    bool ReplaceLibfixtureFromLibrary(gxLibFixture* libFixture);
    // Lets every cached definition go (the show is cleared).
    void ClearLibFixtures();
    int GetCachedLibFixtureCount() const { return static_cast<int>(m_cache.size()); }

    // GDTF import. The file is checked and read before anything is written; a refused file
    // leaves every library file as it was and the user is told why. Then the file is copied
    // into "GDTF/OriginalFiles", its modes are appended to the GDTF library and the library is
    // reloaded. Nothing without a main library path.
    void ImportGDTF(const wxString& path);
    // Copies the file into "GDTF/OriginalFiles" under newName (its own name when empty),
    // replacing a file of that name; the copy's full path, or empty when it failed or the
    // name is not a plain file name.
    wxString BackupOriginalGDTFFile(const wxString& path, const wxString& newName);
    // A path ending in the main library's file name inside "GDTF/OriginalFiles", both folders
    // created when missing.
    wxString GetGDTFOriginalFilesLocation() const;
    // Appends definitions of one manufacturer to the GDTF library: an "#include" line, the
    // manufacturer's include file and each definition it does not hold yet. False when a file
    // could not be written.
    bool CreateFixtureLibraryFiles(const gxFixtureList& fixtures);
    // Appends the library text the import writes for one definition, in UTF-8.
    static void AppendGDTFLibraryText(const gxLibFixture& fixture, std::string* text);

    // Every definition of an open library file, in file order, read the way the library walks
    // it: a manufacturer line names the definitions after it ("Generic" before any); a fixture
    // line starts one, which reads on and stops on the line that ends it, taken up next. A
    // refused definition (too many parameters) is left out.
    static std::vector<std::unique_ptr<gxLibFixture>> ReadEveryDefinition(krConfigFile* file);

    // Parameter groups of parameter.txt.
    const wxArrayString& GetBasicGroup() const;
    const wxArrayString& GetColorGroup() const;
    const wxArrayString& GetBeamGroup() const;
    void LoadParameterTypes();

    // Test macros of test.txt, the custom library's first; entry n of the names names macro n.
    // A macro replaced by a reload stays valid as long as the library lives, since a running
    // test may still hold it.
    void LoadTests();
    void LoadTestsFromFile(const wxString& path);
    gxLibMacro* GetTestMacroByIndex(int n) const;
    gxLibMacro* GetTestMacroByName(const wxString& name) const;
    const wxArrayString& GetTestNames() const { return m_testNames; }

    // Shows a message box (text, caption "Message"). Tests put their own in place; an empty
    // function restores the message box. Returns the function that was in place before.
    using MessageFunction = std::function<void(const wxString& text, const wxString& caption)>;
    static MessageFunction SetMessageFunction(MessageFunction function);

    // Called, for every library, just before definitions it handed out are freed or filled
    // anew, so that whoever keeps pointers into them lets go. The number returned removes the
    // listener again.
    using DropListener = std::function<void()>;
    static int AddDropListener(DropListener listener);
    static void RemoveDropListener(int number);

protected:
    void TellDrop();
    // Positions the file right after the line that matches, or gives null (a file that cannot
    // be opened is reported).
    krConfigFile* PrepareConfigFile(krConfigFile* file, const wxString& manufacturer,
                                    const wxString& type, const wxString& mode);

    // The cached definitions in the order they were cached.
    const std::vector<std::unique_ptr<gxLibFixture>>& GetCachedLibFixtures() const
    {
        return m_cache;
    }
    // The cached definition of that manufacturer, type and mode, or null; no file is read.
    gxLibFixture* FindCachedLibFixture(const wxString& manufacturer, const wxString& type,
                                       const wxString& mode) const;
    // Caches the definition last; its own manufacturer, type and mode find it from now on. A
    // refused definition is dropped instead: the result is then null.
    gxLibFixture* AddCachedLibFixture(std::unique_ptr<gxLibFixture> definition);

private:
    wxArrayString AddManufacturersForLibrary(wxArrayString list, const wxString& path);
    wxArrayString AddFixtureTypesForLibrary(wxArrayString list, const wxString& path,
                                            const wxString& manufacturer);
    wxArrayString AddFixtureModesForLibrary(wxArrayString list, const wxString& path,
                                            const wxString& manufacturer, const wxString& type);
    wxArrayString AddFixtureTypesAndModesForLibrary(const wxString& path,
                                                    const wxString& manufacturer);
    static wxArrayString MergeTypesAndModes(const wxArrayString& list1, const wxArrayString& list2);
    bool GetLibraryStringsFromLibrary(wxString path);
    // The definition read from the files, or null.
    std::unique_ptr<gxLibFixture> ReadLibFixture(const wxString& manufacturer, const wxString& type,
                                                 const wxString& mode);
    wxString LibraryFolderFile(const wxString& name) const;
    // Appends UTF-8 text to the file, created when missing; false when it failed.
    static bool AppendToFile(const wxString& path, const std::string& text);
    static void Message(const wxString& text);

    // The library text the GDTF import writes for one definition, in UTF-8.
    struct GDTFDefinitionText
    {
        wxString type;
        wxString mode;
        std::string text;
    };
    static GDTFDefinitionText GetGDTFDefinitionText(const gxLibFixture& fixture);
    // A deque, as a wxString is copied rather than moved when a vector grows.
    using GDTFDefinitionTexts = std::deque<GDTFDefinitionText>;
    // What CreateFixtureLibraryFiles writes, of definitions already turned into text.
    bool WriteGDTFDefinitions(const wxString& manufacturer, const GDTFDefinitionTexts& definitions);

    wxString& m_libraryLocation;
    wxString& m_customLibraryLocation;
    wxWindow* m_parent;
    gxDialogHandler* m_dialogHandler = nullptr;

    // Definitions in the order they were cached; the index finds the last cached of a key.
    std::vector<std::unique_ptr<gxLibFixture>> m_cache;
    std::unordered_map<wxString, gxLibFixture*, wxStringHash, wxStringEqual> m_cacheIndex;
    std::unordered_set<wxString, wxStringHash, wxStringEqual> m_misses;

    std::vector<std::unique_ptr<gxLibMacro>> m_testMacros;
    // Macros a reload replaced, kept for the tests that may still run them.
    std::vector<std::unique_ptr<gxLibMacro>> m_retiredTestMacros;
    wxArrayString m_testNames;
    wxArrayString m_libraryStrings;
};
