/*
 * Finds fixture definitions and test macros in line-based text files and hands them out as name
 * lists, library strings and definition objects. Three library files take part: the main one, an
 * optional custom one and one in a GDTF folder beside the main one; PrepareConfigFile positions
 * the reader for most of the lookups in them. Lists merge the files in the order main, custom,
 * GDTF, while a definition comes from the custom file before the main one. GetLibFixture keeps
 * what it read in a cache and remembers failed lookups, and drop listeners are told before cached
 * definitions go away. Parameter groups live in the shared gxLibrarySource, and they and the test
 * macros stay empty until Init has run.
 */
#include "gxFixtureLibrary.h"

#include "gxLibraryKeywords.h"
#include "gxLibrarySource.h"

#include "ConfigFile/krConfigFile.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <cwchar>
#include <map>

namespace
{
// The manufacturer of the fixtures that stand before the first manufacturer line of a file.
const wxString kGeneric = "Generic";
// Used in two ways: as a list entry of its own that opens a type's group, and as the separator
// inside cache keys and library strings. GetLibFixtureFromLibraryString depends on its being
// exactly three tildes.
const wxString kGroupStart = "~~~";
// A manufacturer with this prefix is looked up in the GDTF library alone, see ReadLibFixture.
const wxString kGdtfPrefix = "[GDTF] ";

void ShowMessageBox(const wxString& text, const wxString& caption)
{
    wxMessageBox(text, caption, wxOK);
}

// A function-local static, so the sink is ready whenever it is first used, even during the
// initialization of other statics.
gxFixtureLibrary::MessageFunction& MessageSink()
{
    static gxFixtureLibrary::MessageFunction function = ShowMessageBox;
    return function;
}

int Keyword(const krConfigFile& file)
{
    return file.GetStringIndex(gxLibraryKeywords, -1);
}

bool IdentIs(const krConfigFile& file, const wchar_t* word)
{
    // The null check has to come first, since wcscmp needs two valid strings.
    return file.GetIdent() && std::wcscmp(file.GetIdent(), word) == 0;
}

void AddUnlessPresent(wxArrayString& list, const wxString& entry)
{
    // The comparison is case-sensitive, so "Spot" and "spot" both stay in the list. Entries keep
    // the order in which they were first met.
    if (list.Index(entry, true) == wxNOT_FOUND)
        list.Add(entry);
}

wxFileName Normalized(const wxString& path)
{
    // Expands environment variables, "~" and dots; a relative path becomes absolute from the
    // current working directory.
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_ENV_VARS | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE |
                   wxPATH_NORM_ABSOLUTE);
    return name;
}

// A file of that name in the folder of the library at location.
wxString FileBeside(const wxString& location, const wxString& name)
{
    // GetPath leaves off the closing separator, so it is added here: "/lib/fixture.txt" and
    // "test.txt" give "/lib/test.txt".
    return Normalized(location).GetPath(wxPATH_GET_VOLUME) + wxFILE_SEP_PATH + name;
}

wxString Key(const wxString& manufacturer, const wxString& type, const wxString& mode)
{
    // An empty mode still yields a key of its own, "Acme~~~Spot~~~", apart from the keys of the
    // type's named modes.
    return manufacturer + kGroupStart + type + kGroupStart + mode;
}

// From the first entry of list equal to name up to the next group start, the entries not
// collected yet.
void CollectModes(const wxArrayString& list, const wxString& name, wxArrayString& collected)
{
    // A name that is not in the list leaves collected as it is, so MergeTypesAndModes can ask both
    // lists without checking first.
    const int first = list.Index(name, true);
    if (first == wxNOT_FOUND)
        return;
    for (size_t i = first + 1; i < list.size() && list[i] != kGroupStart; ++i)
        AddUnlessPresent(collected, list[i]);
}

// Each group of list ("~~~", the type, its modes) as its type's position.
std::vector<size_t> GroupTypes(const wxArrayString& list)
{
    std::vector<size_t> types;
    // Comparing i + 1 with the size avoids an unsigned underflow on an empty list and skips a
    // group start with no type after it. For "~~~", "Spot", "A", "~~~", "Wash" the result is 1 and
    // 4.
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i] == kGroupStart)
            types.push_back(i + 1);
    return types;
}
} // namespace

gxFixtureLibrary::gxFixtureLibrary(wxString& libraryLocation, wxString& customLibraryLocation,
                                   wxWindow* parent)
    : m_libraryLocation(libraryLocation),
      m_customLibraryLocation(customLibraryLocation),
      m_parent(parent)
{
    // The source is shared, not a member: constructing or destroying a library resets the groups
    // and the default colour for whoever else reads them.
    gxLibrarySource::Current() = gxLibrarySource();
}

gxFixtureLibrary::~gxFixtureLibrary()
{
    // Has to come first: the members are destroyed after this body, so the listeners still find
    // the cached definitions alive and can let go of their pointers.
    TellDrop();
    gxLibrarySource::Current() = gxLibrarySource();
}

// Returns the function used so far, so that a caller can put it back later. An empty function
// brings back the message box, which keeps the sink callable.
gxFixtureLibrary::MessageFunction gxFixtureLibrary::SetMessageFunction(MessageFunction function)
{
    MessageFunction before = std::move(MessageSink());
    MessageSink() = function ? std::move(function) : MessageFunction(ShowMessageBox);
    return before;
}

namespace
{
// Ordered by number, so the listeners are called in the order they were added.
std::map<int, gxFixtureLibrary::DropListener>& DropListeners()
{
    static std::map<int, gxFixtureLibrary::DropListener> listeners;
    return listeners;
}
} // namespace

int gxFixtureLibrary::AddDropListener(DropListener listener)
{
    // Numbers start at 1 and are not given out again, so removing by an old number cannot hit a
    // later listener.
    static int last = 0;
    DropListeners().emplace(++last, std::move(listener));
    return last;
}

void gxFixtureLibrary::RemoveDropListener(int number)
{
    DropListeners().erase(number);
}

void gxFixtureLibrary::TellDrop()
{
    // A copy: a listener may add or remove listeners.
    const std::map<int, DropListener> listeners = DropListeners();
    // Because the loop runs over the copy, a listener removed during the round is still called in
    // it, and one added during the round waits for the next.
    for (const auto& [number, listener] : listeners)
        listener();
}

void gxFixtureLibrary::Message(const wxString& text)
{
    MessageSink()(text, "Message");
}

void gxFixtureLibrary::SearchForLibrary(const wxString& /*path*/)
{
}

// The library location has to be set before, as parameter.txt and test.txt are looked for in its
// folder.
void gxFixtureLibrary::Init()
{
    SearchForLibrary(m_libraryLocation);
    LoadParameterTypes();
    LoadTests();
}

// Rereads the parameter groups and tests, and lets the library strings be rebuilt at their next
// request. Cached definitions stay, so pointers to them remain valid; ClearLibFixtures is what
// drops them.
void gxFixtureLibrary::ReloadFixtureLibrary()
{
    Init();
    m_libraryStrings.Clear();
    // A definition added or imported since a lookup missed it is found from now on.
    m_misses.clear();
}

bool gxFixtureLibrary::TestFile(const wxString& path)
{
    // The empty path is turned down first, since normalizing would make a path in the working
    // directory of it. A folder does not count as a file here.
    return !path.empty() && Normalized(path).FileExists();
}

wxString gxFixtureLibrary::GetGDTFLibraryLocation() const
{
    // The GDTF library has the same file name as the main one, one folder deeper:
    // "/lib/fixture.txt" leads to "/lib/GDTF/fixture.txt".
    const wxFileName main(m_libraryLocation);
    return main.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + "GDTF" + wxFILE_SEP_PATH +
           main.GetFullName();
}

bool gxFixtureLibrary::SelectLibrary()
{
    wxFileDialog dialog(m_parent, _("Select a fixture.txt file"), wxString(), wxString(),
                        "fixture.txt (fixture.txt)|*.txt", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // Cancelling leaves the location as it was and does not reach UpdateLibraryPath.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    m_libraryLocation = dialog.GetPath();
    UpdateLibraryPath();
    return true;
}

void gxFixtureLibrary::SetDefaultFixtureColor(const wxColour& color)
{
    // Kept in the shared source, so it has to be set after the library is constructed; the
    // constructor would overwrite it.
    gxLibrarySource::Current().defaultFixtureColor = color;
}

// Moves the reader to the place where the caller goes on and returns the same file, or null when
// nothing matches. With a type it stops on the matching fixture line, whose strings can then be
// read at once; with a manufacturer alone it stops on the manufacturer line. An empty mode accepts
// the type's first fixture. The file must be freshly opened, as the search runs forward from the
// current line.
krConfigFile* gxFixtureLibrary::PrepareConfigFile(krConfigFile* file, const wxString& manufacturer,
                                                  const wxString& type, const wxString& mode)
{
    if (!file->IsOpened())
    {
        Message(_("Unable to find the Fixture Library"));
        return nullptr;
    }
    // Generic fixtures open the file without a heading, so no line may be consumed here, or the
    // caller would lose the first one.
    if (manufacturer.empty() || (manufacturer == kGeneric && type.empty()))
        return file;
    // Lets a Generic type be found above the first manufacturer line.
    wxString current = kGeneric;
    while (file->ProcessNextLine())
    {
        const int keyword = Keyword(*file);
        if (keyword == gxKeywordManufacturer)
        {
            current = file->GetString(0);
            if (type.empty() && mode.empty() && current == manufacturer)
                return file;
        }
        else if (keyword == gxKeywordFixture && !type.empty() && file->GetString(0) == type &&
                 current == manufacturer && (mode.empty() || file->GetString(1) == mode))
            return file;
    }
    return nullptr;
}

// Takes a list and returns it extended, so calls for several files can be chained; a missing file
// returns it unchanged.
wxArrayString gxFixtureLibrary::AddManufacturersForLibrary(wxArrayString list, const wxString& path)
{
    if (!TestFile(path))
        return list;
    // Added as soon as the file exists, since its first fixtures need no manufacturer line. This
    // puts Generic at the head of a new list.
    AddUnlessPresent(list, kGeneric);
    krConfigFile file(path);
    while (file.ProcessNextLine())
        if (Keyword(file) == gxKeywordManufacturer)
            AddUnlessPresent(list, file.GetString(0));
    return list;
}

wxArrayString gxFixtureLibrary::AddFixtureTypesForLibrary(wxArrayString list, const wxString& path,
                                                          const wxString& manufacturer)
{
    if (!TestFile(path))
        return list;
    krConfigFile file(path);
    if (!PrepareConfigFile(&file, manufacturer, wxString(), wxString()))
        return list;
    while (file.ProcessNextLine())
    {
        const int keyword = Keyword(file);
        // The next manufacturer line ends the section, even if it repeats the same name.
        if (keyword == gxKeywordManufacturer)
            break;
        if (keyword == gxKeywordFixture)
            AddUnlessPresent(list, file.GetString(0));
    }
    return list;
}

// Labels a type's modes with their parameter counts. A mode's count is known only when the next
// fixture line or the end of the section is reached, so its name waits in pending until then.
wxArrayString gxFixtureLibrary::AddFixtureModesForLibrary(wxArrayString list, const wxString& path,
                                                          const wxString& manufacturer,
                                                          const wxString& type)
{
    if (!TestFile(path))
        return list;
    krConfigFile file(path);
    if (!PrepareConfigFile(&file, manufacturer, type, wxString()))
        return list;
    // A label reads like "Split (3+3)": the counts of the parts before the last, then its own.
    wxString pending = file.GetString(1);
    wxString suffix = " (";
    int counter = 0;
    const auto complete = [&] {
        // A fixture line without a mode name gives no label.
        if (!pending.empty())
            AddUnlessPresent(list, pending + suffix + wxString::Format("%d)", counter));
    };
    while (file.ProcessNextLine())
    {
        const int keyword = Keyword(file);
        // The modes of a type have to follow one another: the first fixture of another type ends
        // the list.
        if (keyword == gxKeywordManufacturer ||
            (keyword == gxKeywordFixture && file.GetString(0) != type))
            break;
        if (keyword == gxKeywordFixture)
        {
            complete();
            pending = file.GetString(1);
            suffix = " (";
            counter = 0;
        }
        else if (keyword == gxKeywordParameter)
        {
            // A parameter ending in "break" opens a new part and counts as its first. With three
            // parameters, a break and two more, the break turns the suffix into " (3+" and
            // restarts at 0; the count then reaches 3, giving " (3+3)".
            if (wxString(file.GetString(1)).EndsWith("break"))
            {
                suffix += wxString::Format("%d+", counter);
                counter = 0;
            }
            ++counter;
        }
    }
    // No fixture line follows the last mode, so it is completed here.
    complete();
    return list;
}

// Returns a flat list in which "~~~" opens a type, followed by its name and modes: Spot with A and
// B, then Wash with C, becomes "~~~", "Spot", "A", "B", "~~~", "Wash", "C". The file is not tested
// beforehand, so PrepareConfigFile reports one that cannot be opened.
wxArrayString gxFixtureLibrary::AddFixtureTypesAndModesForLibrary(const wxString& path,
                                                                  const wxString& manufacturer)
{
    wxArrayString list;
    krConfigFile file(path);
    if (!PrepareConfigFile(&file, manufacturer, wxString(), wxString()))
        return list;
    wxString previousType;
    // Without this flag a first fixture with an empty type would equal the empty previousType, and
    // its mode would land in the list without a group.
    bool first = true;
    while (file.ProcessNextLine())
    {
        const int keyword = Keyword(file);
        if (keyword == gxKeywordManufacturer)
            break;
        if (keyword != gxKeywordFixture)
            continue;
        const wxString type = file.GetString(0);
        if (!first && type == previousType)
            list.Add(file.GetString(1));
        else
        {
            list.Add(kGroupStart);
            list.Add(type);
            if (file.GetItemCount() >= 2)
                list.Add(file.GetString(1));
        }
        previousType = type;
        first = false;
    }
    return list;
}

// Keeps the types of list1 in their order, adds the modes list2 has for them, then appends the
// types found in list2 alone. "~~~", "Spot", "A" merged with "~~~", "Spot", "B", "~~~", "Wash",
// "C" gives Spot with A and B, then Wash with C.
wxArrayString gxFixtureLibrary::MergeTypesAndModes(const wxArrayString& list1,
                                                   const wxArrayString& list2)
{
    wxArrayString result;
    for (const size_t t : GroupTypes(list1))
    {
        const wxString& type = list1[t];
        wxArrayString modes;
        CollectModes(list1, type, modes);
        CollectModes(list2, type, modes);
        result.Add(kGroupStart);
        result.Add(type);
        for (const wxString& mode : modes)
            result.Add(mode);
    }
    for (const size_t t : GroupTypes(list2))
    {
        const wxString& type = list2[t];
        if (result.Index(type, true) != wxNOT_FOUND)
            continue;
        result.Add(kGroupStart);
        result.Add(type);
        for (size_t i = t + 1; i < list2.size() && list2[i] != kGroupStart; ++i)
            result.Add(list2[i]);
    }
    return result;
}

wxArrayString gxFixtureLibrary::GetManufacturers()
{
    SearchForLibrary(m_libraryLocation);
    wxArrayString list = AddManufacturersForLibrary(wxArrayString(), m_libraryLocation);
    if (TestFile(m_customLibraryLocation))
        list = AddManufacturersForLibrary(list, m_customLibraryLocation);
    return AddManufacturersForLibrary(list, GetGDTFLibraryLocation());
}

wxArrayString gxFixtureLibrary::GetFixtureTypes(const wxString& manufacturer)
{
    SearchForLibrary(m_libraryLocation);
    wxArrayString list =
        AddFixtureTypesForLibrary(wxArrayString(), m_libraryLocation, manufacturer);
    if (TestFile(m_customLibraryLocation))
        list = AddFixtureTypesForLibrary(list, m_customLibraryLocation, manufacturer);
    return AddFixtureTypesForLibrary(list, GetGDTFLibraryLocation(), manufacturer);
}

wxArrayString gxFixtureLibrary::GetFixtureModes(const wxString& manufacturer, const wxString& type)
{
    wxArrayString list =
        AddFixtureModesForLibrary(wxArrayString(), m_libraryLocation, manufacturer, type);
    if (TestFile(m_customLibraryLocation))
        list = AddFixtureModesForLibrary(list, m_customLibraryLocation, manufacturer, type);
    return AddFixtureModesForLibrary(list, GetGDTFLibraryLocation(), manufacturer, type);
}

wxArrayString gxFixtureLibrary::GetFixtureTypesAndModes(const wxString& manufacturer)
{
    SearchForLibrary(m_libraryLocation);
    // The main library is read without a test, so its absence is reported to the user; the two
    // optional files are tested first and skipped silently.
    wxArrayString list = AddFixtureTypesAndModesForLibrary(m_libraryLocation, manufacturer);
    if (TestFile(m_customLibraryLocation))
        list = MergeTypesAndModes(
            list, AddFixtureTypesAndModesForLibrary(m_customLibraryLocation, manufacturer));
    const wxString gdtf = GetGDTFLibraryLocation();
    if (TestFile(gdtf))
        list = MergeTypesAndModes(list, AddFixtureTypesAndModesForLibrary(gdtf, manufacturer));
    return list;
}

wxArrayString gxFixtureLibrary::GetLibraryStrings()
{
    // Filled at the first request and kept until ReloadFixtureLibrary clears it. An empty result
    // is not remembered, so the files are then read again at the next call.
    if (m_libraryStrings.empty())
    {
        GetLibraryStringsFromLibrary(m_libraryLocation);
        if (TestFile(m_customLibraryLocation))
            GetLibraryStringsFromLibrary(m_customLibraryLocation);
        const wxString gdtf = GetGDTFLibraryLocation();
        if (TestFile(gdtf))
            GetLibraryStringsFromLibrary(gdtf);
    }
    return m_libraryStrings;
}

bool gxFixtureLibrary::GetLibraryStringsFromLibrary(wxString path)
{
    // A missing file falls back to the main library. If that location is empty or cannot be
    // opened, the user gets a message and no string is added.
    if (!TestFile(path))
    {
        SearchForLibrary(m_libraryLocation);
        path = m_libraryLocation;
        if (path.empty())
        {
            Message(_("You need to have a Fixture Library to add Fixtures."));
            return false;
        }
    }
    krConfigFile file(path);
    if (!file.IsOpened())
    {
        Message(_("Unable to find the Fixture Library"));
        return false;
    }
    wxString manufacturer = kGeneric;
    wxString pending; // the string of the last fixture line, without its count
    int count = 0;
    // Appends the parameter count: "Acme~~~Spot~~~Mode 1~~~(12)", or "Acme~~~Spot~~~(12)" for a
    // fixture without a mode. Breaks do not split the count here, unlike in the mode labels.
    const auto complete = [&] {
        if (!pending.empty())
            AddUnlessPresent(m_libraryStrings,
                             pending + kGroupStart + wxString::Format("(%d)", count));
    };
    while (file.ProcessNextLine())
    {
        const int keyword = Keyword(file);
        if (keyword == gxKeywordManufacturer)
            manufacturer = file.GetString(0);
        else if (keyword == gxKeywordParameter)
            ++count;
        else if (keyword == gxKeywordFixture)
        {
            complete();
            pending = manufacturer + kGroupStart + file.GetString(0);
            if (file.GetItemCount() >= 2)
                pending += kGroupStart + file.GetString(1);
            count = 0;
        }
    }
    complete();
    return true;
}

// Without a target the result belongs to the cache and is valid until ClearLibFixtures or the
// destructor. With a target the cache is bypassed: the definition is read anew and copied into the
// target, which is left alone on failure.
gxLibFixture* gxFixtureLibrary::GetLibFixture(const wxString& manufacturer, const wxString& type,
                                              const wxString& mode, gxLibFixture* target)
{
    // No definition has an empty manufacturer: one would be read from the top of a file.
    if (manufacturer.empty())
        return nullptr;
    if (!target)
    {
        if (gxLibFixture* cached = FindCachedLibFixture(manufacturer, type, mode))
            return cached;
    }
    const wxString key = Key(manufacturer, type, mode);
    if (m_misses.count(key))
        return nullptr;
    // Returning before the read avoids the message about a missing library and records no miss, so
    // a GDTF file that appears later is found without a reload.
    if (manufacturer.StartsWith(kGdtfPrefix) && !TestFile(GetGDTFLibraryLocation()))
        return nullptr;
    std::unique_ptr<gxLibFixture> definition = ReadLibFixture(manufacturer, type, mode);
    if (!definition)
    {
        // Spares reading the files again for a name they lack. A refused definition counts as a
        // miss too; both last until ReloadFixtureLibrary.
        m_misses.insert(key);
        return nullptr;
    }
    if (target)
    {
        target->CopyFrom(*definition);
        return target;
    }
    return AddCachedLibFixture(std::move(definition));
}

gxLibFixture* gxFixtureLibrary::FindCachedLibFixture(const wxString& manufacturer,
                                                     const wxString& type,
                                                     const wxString& mode) const
{
    const auto cached = m_cacheIndex.find(Key(manufacturer, type, mode));
    return cached != m_cacheIndex.end() ? cached->second : nullptr;
}

// Takes ownership; a refused definition is destroyed and null returned. A second definition with
// the same key takes over the index, while the older one stays in m_cache and pointers to it
// remain valid.
gxLibFixture* gxFixtureLibrary::AddCachedLibFixture(std::unique_ptr<gxLibFixture> definition)
{
    if (definition->IsRefused())
        return nullptr;
    // Has to come before the push_back, which moves the definition away and leaves the local
    // pointer empty.
    m_cacheIndex[Key(definition->GetManufacturer(), definition->GetType(), definition->GetMode())] =
        definition.get();
    m_cache.push_back(std::move(definition));
    return m_cache.back().get();
}

std::unique_ptr<gxLibFixture> gxFixtureLibrary::ReadLibFixture(const wxString& manufacturer,
                                                               const wxString& type,
                                                               const wxString& mode)
{
    std::vector<wxString> paths;
    if (manufacturer.StartsWith(kGdtfPrefix))
        paths.push_back(GetGDTFLibraryLocation());
    else
    {
        // The custom library goes first, so its definition overrides one of the same name in the
        // main library.
        if (TestFile(m_customLibraryLocation))
            paths.push_back(m_customLibraryLocation);
        paths.push_back(m_libraryLocation);
    }
    for (const wxString& path : paths)
    {
        krConfigFile file(path);
        if (!PrepareConfigFile(&file, manufacturer, type, mode))
            continue;
        auto definition = std::make_unique<gxLibFixture>(&file, manufacturer, type, mode);
        // The first file that has the fixture decides: if its definition is refused, the main
        // library is not tried in its place.
        return definition->IsRefused() ? nullptr : std::move(definition);
    }
    return nullptr;
}

// Reads the whole file into definitions the caller owns, outside the cache and without the refused
// ones.
std::vector<std::unique_ptr<gxLibFixture>> gxFixtureLibrary::ReadEveryDefinition(krConfigFile* file)
{
    std::vector<std::unique_ptr<gxLibFixture>> definitions;
    wxString manufacturer = kGeneric;
    bool more = file->ProcessNextLine();
    while (more)
    {
        const int keyword = Keyword(*file);
        if (keyword == gxKeywordManufacturer)
        {
            manufacturer = file->GetString(0);
            more = file->ProcessNextLine();
        }
        else if (keyword == gxKeywordFixture)
        {
            const wxString type = file->GetString(0);
            const wxString mode = file->GetString(1);
            // Constructing the definition moves the reader on, possibly onto the next fixture or
            // manufacturer line. No further line is read in this branch, because that would skip
            // the line it stopped on.
            auto definition = std::make_unique<gxLibFixture>(file, manufacturer, type, mode);
            // Only a definition with parameters (or one refused for too many) stops on a line
            // of the next one; otherwise the reader came to its end.
            const int stop = Keyword(*file);
            more = (stop == gxKeywordManufacturer || stop == gxKeywordFixture) &&
                   (definition->GetParameterCount() > 0 || definition->IsRefused());
            if (!definition->IsRefused())
                definitions.push_back(std::move(definition));
        }
        else
            more = file->ProcessNextLine();
    }
    return definitions;
}

gxLibFixture* gxFixtureLibrary::GetLibFixtureFromLibraryString(const wxString& libraryString)
{
    // Cutting before the last "~" three times takes off the trailing "~~~(count)".
    const wxString named = libraryString.BeforeLast('~').BeforeLast('~').BeforeLast('~');
    const int first = named.Find(kGroupStart);
    const wxString manufacturer = first == wxNOT_FOUND ? named : named.Left(first);
    const wxString rest = first == wxNOT_FOUND ? wxString()
                                               : named.Mid(first + kGroupStart.length());
    const int second = rest.Find(kGroupStart);
    // Without a mode part the lookup uses an empty mode, which matches the type's first fixture.
    if (second == wxNOT_FOUND)
        return GetLibFixture(manufacturer, rest, wxString());
    return GetLibFixture(manufacturer, rest.Left(second), rest.Mid(second + kGroupStart.length()));
}

// Refreshes the object in place, so its address stays the same. Listeners are told before its
// contents change, even if the lookup then fails and it returns false with the object unchanged.
bool gxFixtureLibrary::ReplaceLibfixtureFromLibrary(gxLibFixture* libFixture)
{
    TellDrop();
    return GetLibFixture(libFixture->GetManufacturer(), libFixture->GetType(),
                         libFixture->GetMode(), libFixture) != nullptr;
}

void gxFixtureLibrary::ClearLibFixtures()
{
    // Listeners have to let go of their pointers while the definitions still exist. The index
    // holds plain pointers into m_cache, so both are emptied together.
    TellDrop();
    m_cacheIndex.clear();
    m_cache.clear();
}

const wxArrayString& gxFixtureLibrary::GetBasicGroup() const
{
    // Like the other two groups, a reference into the shared source: LoadParameterTypes refills
    // the list in place, so a caller that needs the old contents must copy them.
    return gxLibrarySource::Current().basicGroup;
}

const wxArrayString& gxFixtureLibrary::GetColorGroup() const
{
    return gxLibrarySource::Current().colorGroup;
}

const wxArrayString& gxFixtureLibrary::GetBeamGroup() const
{
    return gxLibrarySource::Current().beamGroup;
}

void gxFixtureLibrary::LoadParameterTypes()
{
    gxLibrarySource& source = gxLibrarySource::Current();
    // Cleared before the file test, so a library without a parameter.txt gets empty groups and not
    // those loaded before.
    source.basicGroup.Clear();
    source.colorGroup.Clear();
    source.beamGroup.Clear();
    const wxString path = FileBeside(m_libraryLocation, "parameter.txt");
    if (!TestFile(path))
        return;
    krConfigFile file(path);
    while (file.ProcessNextLine())
    {
        if (IdentIs(file, L"basic"))
            source.basicGroup.Add(file.GetString(0));
        else if (IdentIs(file, L"colour"))
            source.colorGroup.Add(file.GetString(0));
        else if (IdentIs(file, L"beam"))
            source.beamGroup.Add(file.GetString(0));
    }
}

void gxFixtureLibrary::LoadTests()
{
    m_testNames.Clear();
    // The old macros are set aside, not destroyed, so pointers handed out by the GetTestMacro
    // methods survive a reload.
    for (auto& macro : m_testMacros)
        m_retiredTestMacros.push_back(std::move(macro));
    m_testMacros.clear();
    // The custom tests are loaded first because LoadTestsFromFile skips names it already has; a
    // custom macro thus replaces the main one of that name.
    if (TestFile(m_customLibraryLocation))
    {
        const wxString custom = FileBeside(m_customLibraryLocation, "test.txt");
        if (TestFile(custom))
            LoadTestsFromFile(custom);
    }
    const wxString main = FileBeside(m_libraryLocation, "test.txt");
    if (TestFile(main))
        LoadTestsFromFile(main);
}

void gxFixtureLibrary::LoadTestsFromFile(const wxString& path)
{
    krConfigFile file(path);
    if (!file.IsOpened())
    {
        Message(_("Unable to find the test.txt"));
        return;
    }
    gxLibMacro* current = nullptr;
    while (file.ProcessNextLine())
    {
        const int keyword = Keyword(file);
        if (keyword == gxKeywordMacro)
        {
            // Reset before the name check, so the steps of a skipped duplicate are ignored and not
            // added to the macro before it.
            current = nullptr;
            const wxString name = file.GetString(0);
            if (m_testNames.Index(name, true) != wxNOT_FOUND)
                continue;
            // Name and macro are added as a pair, which keeps an index into m_testNames valid for
            // GetTestMacroByIndex.
            m_testNames.Add(name);
            m_testMacros.push_back(std::make_unique<gxLibMacro>(&file));
            current = m_testMacros.back().get();
        }
        else if (keyword == gxKeywordStep && current)
            current->AddStep(&file);
    }
}

gxLibMacro* gxFixtureLibrary::GetTestMacroByIndex(int n) const
{
    // An index out of range, negative ones included, gives null.
    return n >= 0 && n < static_cast<int>(m_testMacros.size()) ? m_testMacros[n].get() : nullptr;
}

gxLibMacro* gxFixtureLibrary::GetTestMacroByName(const wxString& name) const
{
    // The name has to match exactly, including case; null when no macro has it.
    for (const auto& macro : m_testMacros)
        if (macro->name == name)
            return macro.get();
    return nullptr;
}
