#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class gxXmlChildReader;
class wxDateTime;

// One section of the show file: its element name, what the loading dialog shows before it is
// read (no progress: the dialog is not updated), the writer that fills its element and the
// loader that reads it. A section without a loader keeps its element as it was read, and one
// without a writer writes the element kept (empty when none was read), so that a show of a
// program that fills more sections loses none of them at the next save.
struct krShowSection
{
    wxString name;
    int progress = -1;
    wxString progressText;
    std::function<void(wxXmlNode* section)> writer;
    std::function<void(wxXmlNode* section)> loader;
    // The section records how the show is viewed (the window's arrangement), not what it
    // holds: a change there alone leaves the show as it was saved.
    bool viewOnly = false;
};

// The sections of the show file in the order a file is written. Filled at start-up; the parts
// of the program that keep objects in the show give their sections a writer and a loader.
class krShowSections
{
public:
    // Appends the section, or replaces the one of the same name where it stands.
    void Set(krShowSection section);
    // Null when no section has the name.
    krShowSection* Find(const wxString& name);
    const std::vector<krShowSection>& GetSections() const { return m_sections; }

    // The whole document: the root "Korvid" with its version (and the read-only mark), every
    // section in order, each filled by its writer.
    std::unique_ptr<wxXmlDocument> BuildDocument(bool readOnly) const;
    // What a built document holds of the show, as text: for each section that is not
    // view-only, in the order of the sections, its name and the hash and length of its bytes
    // as a show file stores them; the root with its read-only mark is left out. Two shows with
    // the same text save the same objects (the hashes of two different sections agree by
    // chance once in 2^64).
    std::string ContentText(std::unique_ptr<wxXmlDocument> document) const;
    // Reads the root's children in the order they stand, each by its loader or kept as read;
    // other elements are skipped. Before a section with progress, before() is told of it. Each
    // section is taken out of the document and freed once it is read. With contentText, that
    // is given the content text of the sections as they stood in the file, which is what the
    // show saves while it holds what was read.
    void Load(wxXmlNode* root, const std::function<void(const krShowSection&)>& before,
              std::string* contentText = nullptr);
    // The same of a file opened by krShowFile::Open: each child of the root is built from the
    // file when its turn comes and freed once it is read, so that the show's document is
    // never held whole. The content text is taken from the sections' bytes in the file, which
    // are those of the show read for a file this program wrote; one laid out otherwise reads
    // as changed.
    void Load(gxXmlChildReader& file, const std::function<void(const krShowSection&)>& before,
              std::string* contentText = nullptr);
    // Forgets the elements kept, with the show they belong to.
    void ForgetKept();

private:
    // Reads a child of the root taken out of its document: a section by its loader or kept as
    // read, with its content text added to texts when they are asked for (from the bytes it
    // stood in when given, which are let go before the section is read); any other element is
    // dropped.
    void LoadSection(std::unique_ptr<wxXmlNode> element, std::string* bytes,
                     const std::function<void(const krShowSection&)>& before,
                     std::map<wxString, std::string>* texts);
    // The content text of the sections' texts by name; a section without one counts as empty.
    std::string JoinSectionTexts(const std::map<wxString, std::string>& texts) const;

    std::vector<krShowSection> m_sections;
    // The elements of the sections without loader, by section name, as the last file read
    // held them.
    std::map<wxString, std::unique_ptr<wxXmlNode>> m_kept;
};

// The twelve sections of a show file, with the writers and loaders of the objects the program
// keeps today; the PSNTrackers section alone has neither yet and is kept as read. Also makes the
// draw objects' kinds known to their section's loader.
void krSetStandardShowSections(krShowSections& sections);

// Deletes every object of g_Pool and every entry of g_UpdatePropList, in three passes of one
// bulk change each: the universes, then the network items, then the rest. The subscribers of
// universes and VLANs are forgotten first, so that no destructor reaches an object already
// gone. Only while no worker thread walks the show's objects.
void krDeleteShowObjects();

// The outer format of show files, and reading and writing them.
namespace krShowFile
{
constexpr const char* kRootName = "Korvid";
constexpr const char* kVersion = "4.0";
constexpr const char* kExtension = ".krl";

// Whether the path names a file: the part before its last "." is not empty.
bool HasName(const wxString& path);
// The path with ".krl" appended unless it ends with it.
wxString WithExtension(const wxString& path);
// The root's mark of a show kept when the session ended before it could be saved (a
// recovery): the path of the show file it was kept for, empty for a show never saved.
constexpr const char* kRecoveredFrom = "recovered-from";

// Where a show is kept when the session ends before it could be saved: in the folder, named
// after the show (or "Korvid" for one never saved) and the time, as
// "Gig (recovered 2024-03-05 22-10-07).krl". A show whose own name ends in the time of an
// earlier recovery is named without it, so that names never stack.
wxString RecoveryPath(const wxString& folder, const wxString& showPath, const wxDateTime& time);
// The recoveries among the files that the newest one, kept, replaces: the other recoveries of
// the same show in its folder.
wxArrayString RecoveriesReplacedBy(const wxString& kept, const wxArrayString& files);
bool IsRecovery(const wxXmlNode* root);
// The show file a recovery was kept for; empty for a show never saved.
wxString RecoveredFrom(const wxXmlNode* root);
bool IsReadOnly(const wxXmlNode* root);

// The document as it is stored: UTF-8, two spaces a level.
std::string Serialize(const wxXmlDocument& document);
// Writes the document to a new file beside the path and renames it over the path, so that a
// failed or interrupted write leaves the file that was there whole. False, with the reason,
// when the file could not be written; nothing is left behind then.
bool Write(const wxXmlDocument& document, const wxString& path, wxString* error);

enum class ReadResult
{
    ok,
    missing,
    notXml,
    notAShow,
    wrongVersion,
    // Refused before a document is built (gxXmlReader).
    tooDeep,
    tooManyElements
};
// Reads and checks a show file; the document is complete for ok and wrongVersion.
ReadResult Read(const wxString& path, wxXmlDocument& document);
// Checks a show file whole as Read does and keeps it open for reading its sections one at a
// time (krShowSections::Load); the reader's root holds the root's attributes only.
ReadResult Open(const wxString& path, gxXmlChildReader& file);
// What the user is told of a file that could not be opened.
wxString DescribeFailure(ReadResult result, const wxString& path);
} // namespace krShowFile
