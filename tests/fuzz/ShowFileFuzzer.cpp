// Feeds random bytes to the show-file reader as a ".krl" file: the XML reader and the outer
// checks, then every section with its objects (universes, network items, fixture definitions
// and fixtures, groups, scenes, draw objects, tools, layouts, VLANs), and the show written back
// as a save writes it. The show is cleared after each input as opening the next show clears it.
// Nothing here opens a window, so wxWidgets starts without a display.
#include "FuzzStart.h"

#include "ConfigFile/krConfigFile.h"
#include "FixtureLibrary/gxFixtureLibrary.h"
#include "KorvidMainFrame/krShowFile.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krSettings.h"
#include "KorvidObjects/krSingleTypeList.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "Object/gxPool.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <memory>

namespace
{
// As many objects as the main window's pool takes.
constexpr int kPoolCapacity = 1000000;

struct Show
{
    gxPool pool{kPoolCapacity};
    krSingleTypeList universes{"Universe", &pool};
    krSingleTypeList networkItems{"Network Item", &pool};
    krShowSections sections;
    // Over an empty library file: the show's own definitions are the only ones.
    std::unique_ptr<krFixtureLibrary> library;
    wxString file;
};

Show* g_show = nullptr;

void Clear(Show& show)
{
    show.universes.Clear();
    show.networkItems.Clear();
    krDeleteShowObjects();
    show.pool.DeletePendingEvents();
    show.sections.ForgetKept();
    show.library->ClearLibFixtures();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv)
{
    krStartFuzzTarget((*argv)[0]);
    krConfigFile::SetMessageFunction([](const wxString&, const wxString&) {});
    gxFixtureLibrary::SetMessageFunction([](const wxString&, const wxString&) {});
    g_show = new Show;
    g_Pool = &g_show->pool;
    g_UniverseList = &g_show->universes;
    g_NetworkItemList = &g_show->networkItems;
    krSetStandardShowSections(g_show->sections);

    g_show->file = wxFileName::CreateTempFileName("korvid-fuzz-show");
    g_LibraryLocation = g_show->file + "-library.txt";
    wxFFile(g_LibraryLocation, "wb").Close();
    g_CustomLibraryLocation = wxEmptyString;
    g_show->library = std::make_unique<krFixtureLibrary>(nullptr);
    g_FixtureLibrary = g_show->library.get();
    g_show->file += krShowFile::kExtension;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        wxFFile file(g_show->file, "wb");
        file.Write(data, size);
    }
    wxXmlDocument document;
    const krShowFile::ReadResult read = krShowFile::Read(g_show->file, document);
    // An import reads a show of another version as well.
    if (read == krShowFile::ReadResult::ok || read == krShowFile::ReadResult::wrongVersion)
    {
        g_show->sections.Load(document.GetRoot(), nullptr);
        krShowFile::Serialize(*g_show->sections.BuildDocument(false));
    }
    Clear(*g_show);
    return 0;
}
