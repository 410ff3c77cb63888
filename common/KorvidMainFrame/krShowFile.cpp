/*
 * Builds, reads and writes the XML of a show as an ordered list of named sections under one root.
 * A section's writer fills its element when a document is built, and its loader takes the element
 * in again; an element without a loader is kept, to be written back if the section has no writer.
 * Along the way a content text can be made, one digest for each section that is not view-only, by
 * which a loaded file and a built document can be compared. The remaining functions check files,
 * word failures and handle the names of recovery files.
 */
#include "krShowFile.h"

#include "ConfigFile/gxXmlChildReader.h"
#include "ConfigFile/gxXmlReader.h"
#include "Platform/krSafeFile.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/stream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <functional>
#include <string>

namespace
{
// A deep copy of the element. The library's copy appends each child by walking the list of
// those before it, which is slow for a section of many thousand objects.
std::unique_ptr<wxXmlNode> CopyElement(const wxXmlNode& element)
{
    auto copy = std::make_unique<wxXmlNode>(element.GetType(), element.GetName(),
                                            element.GetContent(), element.GetLineNumber());
    for (const wxXmlAttribute* a = element.GetAttributes(); a; a = a->GetNext())
        copy->AddAttribute(a->GetName(), a->GetValue());
    wxXmlNode* last = nullptr;
    for (const wxXmlNode* child = element.GetChildren(); child; child = child->GetNext())
    {
        // Released because a node owns its children through plain pointers; from the link below
        // on, the copy deletes it.
        wxXmlNode* added = CopyElement(*child).release();
        added->SetParent(copy.get());
        if (last)
            last->SetNext(added);
        else
            copy->SetChildren(added);
        last = added;
    }
    return copy;
}
} // namespace

void krShowSections::Set(krShowSection section)
{
    // A section set again keeps its place, so the order of the sections in the file does not
    // change.
    if (krShowSection* existing = Find(section.name))
        *existing = std::move(section);
    else
        m_sections.push_back(std::move(section));
}

krShowSection* krShowSections::Find(const wxString& name)
{
    for (krShowSection& section : m_sections)
        if (section.name == name)
            return &section;
    return nullptr;
}

std::unique_ptr<wxXmlDocument> krShowSections::BuildDocument(bool readOnly) const
{
    auto document = std::make_unique<wxXmlDocument>();
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, krShowFile::kRootName);
    root->AddAttribute("version", krShowFile::kVersion);
    if (readOnly)
        root->AddAttribute("read-only", "yes");
    document->SetRoot(root);
    wxXmlNode* last = nullptr;
    for (const krShowSection& section : m_sections)
    {
        // A writer takes precedence over a kept element. With neither, the section is written as
        // an empty element.
        const auto kept = section.writer ? m_kept.end() : m_kept.find(section.name);
        auto* element = kept != m_kept.end() ? CopyElement(*kept->second).release()
                                             : new wxXmlNode(wxXML_ELEMENT_NODE, section.name);
        if (last)
            last->SetNext(element);
        else
            root->SetChildren(element);
        element->SetParent(root);
        last = element;
        // Called only when the element already hangs in the document under the root.
        if (section.writer)
            section.writer(element);
    }
    return document;
}

namespace
{
// The element's bytes as a show file stores it, a section under the root. The element must
// stand in no document.
std::string SectionText(std::unique_ptr<wxXmlNode>& element)
{
    wxXmlDocument document;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, krShowFile::kRootName);
    document.SetRoot(root);
    root->AddChild(element.get());
    const std::string text = krShowFile::Serialize(document);
    // The element is only lent to this document. Left in it, it would be deleted with the root and
    // then again by its owner.
    root->RemoveChild(element.get());
    // The section stands on the lines between the root's start tag and its end tag.
    const std::string start = std::string("<") + krShowFile::kRootName + ">\n  ";
    const std::string end = std::string("\n</") + krShowFile::kRootName + ">\n";
    const size_t begin = text.find(start);
    // Without the expected frame, as when the root stands in another form, the whole text serves
    // instead.
    if (begin == std::string::npos || text.size() < begin + start.size() + end.size())
        return text;
    // With a text of 100 bytes, the start found at 40, 10 bytes of start and 9 of end, this takes
    // 41 bytes from position 50.
    return text.substr(begin + start.size(), text.size() - end.size() - begin - start.size());
}

// What the content text keeps of a section's text: the section's name, the text's hash and its
// length. The texts of a large show would take as much memory as its file.
std::string Digest(const wxString& name, const std::string& text)
{
    // The standard promises equal hashes for equal strings only within one run of a program, so
    // digests are not fit to be stored and compared later.
    return name.ToStdString() + " " + std::to_string(std::hash<std::string>{}(text)) + "/" +
           std::to_string(text.size()) + "\n";
}

// The first child element of the root with the name, taken out of the root; null when none.
std::unique_ptr<wxXmlNode> TakeSection(wxXmlNode& root, const wxString& name)
{
    // Removing a child inside the loop does no harm, because the function returns without stepping
    // on from it.
    for (wxXmlNode* child = root.GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name &&
            root.RemoveChild(child))
            return std::unique_ptr<wxXmlNode>(child);
    return nullptr;
}
} // namespace

// Uses the document up: each section is taken out, turned into text and freed before the next, so
// that the texts never stand in memory together. View-only sections are taken out too but leave no
// digest.
std::string krShowSections::ContentText(std::unique_ptr<wxXmlDocument> document) const
{
    std::map<wxString, std::string> texts;
    for (const krShowSection& section : m_sections)
    {
        std::unique_ptr<wxXmlNode> element = TakeSection(*document->GetRoot(), section.name);
        if (!section.viewOnly && element)
            texts[section.name] = Digest(section.name, SectionText(element));
    }
    return JoinSectionTexts(texts);
}

// Joins the digests in the order of the section list, whatever their order in the file, so that a
// mere change of order does not show as a change of content.
std::string krShowSections::JoinSectionTexts(const std::map<wxString, std::string>& texts) const
{
    std::string content;
    for (const krShowSection& section : m_sections)
    {
        if (section.viewOnly)
            continue;
        const auto text = texts.find(section.name);
        if (text != texts.end())
        {
            content += text->second;
            continue;
        }
        // A section missing from the file counts as an empty element, just as BuildDocument writes
        // one that has no content.
        auto empty = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, section.name);
        content += Digest(section.name, SectionText(empty));
    }
    return content;
}

void krShowSections::Load(wxXmlNode* root, const std::function<void(const krShowSection&)>& before,
                          std::string* contentText)
{
    std::map<wxString, std::string> texts;
    wxXmlNode* next = nullptr;
    for (wxXmlNode* child = root->GetChildren(); child; child = next)
    {
        // Fetched first, since the child may be unlinked and freed before the loop goes on.
        next = child->GetNext();
        // Elements other than sections stay in the document.
        if (child->GetType() != wxXML_ELEMENT_NODE || !Find(child->GetName()))
            continue;
        // A section's part of the document goes as soon as it is read: a large show never
        // holds its whole document and all its objects at once.
        root->RemoveChild(child);
        LoadSection(std::unique_ptr<wxXmlNode>(child), nullptr, before,
                    contentText ? &texts : nullptr);
    }
    if (contentText)
        *contentText = JoinSectionTexts(texts);
}

void krShowSections::Load(gxXmlChildReader& file,
                          const std::function<void(const krShowSection&)>& before,
                          std::string* contentText)
{
    std::map<wxString, std::string> texts;
    // Each child is read, loaded and freed before the next one is read. Its bytes are asked for
    // only when a content text is wanted, and a child that comes back null is passed over.
    for (size_t i = 0; i < file.GetChildCount(); ++i)
    {
        std::string bytes;
        if (std::unique_ptr<wxXmlNode> child = file.ReadChild(i, contentText ? &bytes : nullptr))
            LoadSection(std::move(child), contentText ? &bytes : nullptr, before,
                        contentText ? &texts : nullptr);
    }
    if (contentText)
        *contentText = JoinSectionTexts(texts);
}

void krShowSections::LoadSection(std::unique_ptr<wxXmlNode> element, std::string* bytes,
                                 const std::function<void(const krShowSection&)>& before,
                                 std::map<wxString, std::string>* texts)
{
    // Elements whose name is not in the list are dropped here, with the element freed on return.
    krShowSection* section = Find(element->GetName());
    if (!section)
        return;
    // A section that stands twice never reads as saved. The bytes of a file this program
    // wrote are the section's text.
    if (texts && !section->viewOnly)
        (*texts)[section->name] +=
            Digest(section->name, bytes && !bytes->empty() ? *bytes : SectionText(element));
    // Swapping with an empty string gives the memory back, which clear() need not do, before the
    // loader builds its objects.
    if (bytes)
        std::string().swap(*bytes);
    // A section with a negative progress is loaded without notice to the caller.
    if (section->progress >= 0 && before)
        before(*section);
    // The loader only borrows the element, which is freed when this method returns. The digest had
    // to be made before this point, as the element may be changed or moved away here.
    if (section->loader)
        section->loader(element.get());
    else
        m_kept[section->name] = std::move(element);
}

void krShowSections::ForgetKept()
{
    // From now on a section without a writer is written as an empty element, until another load
    // keeps one for it.
    m_kept.clear();
}

namespace krShowFile
{
bool HasName(const wxString& path)
{
    const int dot = path.Find('.', true);
    // The dot must have something in front of it: "Gala.x" has a name, ".x" and "Gala" have none.
    return dot != wxNOT_FOUND && dot > 0;
}

wxString WithExtension(const wxString& path)
{
    // The comparison heeds case, so the extension in other letters gets the proper one added.
    return path.EndsWith(kExtension) ? path : path + kExtension;
}

namespace
{
constexpr const char* kRecoveryMark = " (recovered ";
// "2024-03-05 22-10-07)"
constexpr size_t kRecoveryTimeLength = 20;

// Whether the name ends in the mark and the time of a recovery.
bool EndsInRecoveryTime(const wxString& name)
{
    // The mark has 12 characters and the time with its bracket 20, so a name needs at least 32.
    // The characters of the time itself are not looked at.
    const size_t suffix = wxStrlen(kRecoveryMark) + kRecoveryTimeLength;
    return name.length() >= suffix && name.EndsWith(")") &&
           name.Mid(name.length() - suffix, wxStrlen(kRecoveryMark)) == kRecoveryMark;
}

// The name with every recovery time at its end taken off.
wxString ShowNameOf(wxString name)
{
    // A recovery of a recovery carries two times, so one pass is not enough: "Gala (recovered A)
    // (recovered B)", with full times for A and B, comes down to "Gala".
    while (EndsInRecoveryTime(name))
        name.Truncate(name.length() - wxStrlen(kRecoveryMark) - kRecoveryTimeLength);
    return name;
}
} // namespace

wxString RecoveryPath(const wxString& folder, const wxString& showPath, const wxDateTime& time)
{
    // Old recovery times are taken off first, so that the name does not grow with each recovery. A
    // show without a name, or with nothing left of it, becomes "Korvid".
    wxString name = HasName(showPath) ? ShowNameOf(wxFileName(showPath).GetName()) : wxString();
    if (name.empty())
        name = "Korvid";
    return folder + "/" + name + time.Format(" (recovered %Y-%m-%d %H-%M-%S)") + kExtension;
}

wxArrayString RecoveriesReplacedBy(const wxString& kept, const wxArrayString& files)
{
    const wxFileName keptName(kept);
    const wxString show = ShowNameOf(keptName.GetName());
    wxArrayString replaced;
    for (const wxString& file : files)
    {
        const wxFileName name(file);
        // The file must lie in the same folder, carry a recovery time and belong to the same show.
        // The show's own file has no such time and so is not listed. The times are not compared,
        // so a recovery newer than the kept one is listed as well.
        if (file != kept && name.GetPath() == keptName.GetPath() && file.EndsWith(kExtension) &&
            EndsInRecoveryTime(name.GetName()) && ShowNameOf(name.GetName()) == show)
            replaced.Add(file);
    }
    return replaced;
}

bool IsRecovery(const wxXmlNode* root)
{
    // The attribute's presence decides, even with an empty value, which RecoveredFrom alone could
    // not tell from a missing one.
    return root->HasAttribute(kRecoveredFrom);
}

wxString RecoveredFrom(const wxXmlNode* root)
{
    return root->GetAttribute(kRecoveredFrom, wxEmptyString);
}

bool IsReadOnly(const wxXmlNode* root)
{
    // Only the exact value "yes", as BuildDocument writes it, counts; a missing attribute means
    // that the show may be written.
    return root->GetAttribute("read-only") == "yes";
}

namespace
{
// Collects what is written in a string that grows geometrically; the library's memory stream
// grows by each write, which makes writing a large show quadratic.
class StringOutputStream : public wxOutputStream
{
public:
    explicit StringOutputStream(std::string& bytes) : m_bytes(bytes) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        m_bytes.append(static_cast<const char*>(buffer), size);
        // Reports the whole block as written, as the stream would take a smaller number for a
        // failed write.
        return size;
    }

private:
    std::string& m_bytes;
};
} // namespace

std::string Serialize(const wxXmlDocument& document)
{
    std::string bytes;
    StringOutputStream stream(bytes);
    // SectionText relies on the indentation of 2: it looks for a section behind a line break and
    // two spaces.
    document.Save(stream, 2);
    return bytes;
}

bool Write(const wxXmlDocument& document, const wxString& path, wxString* error)
{
    // The whole text is ready in memory before the writing of the file begins.
    return krWriteFileSafely(Serialize(document), path, error);
}

namespace
{
ReadResult ResultOf(gxXmlReader::Result read)
{
    switch (read)
    {
    case gxXmlReader::Result::ok:
        return ReadResult::ok;
    case gxXmlReader::Result::tooDeep:
        return ReadResult::tooDeep;
    case gxXmlReader::Result::tooManyElements:
        return ReadResult::tooManyElements;
    // Both leave the switch and come out as notXml, so the user gets one message for the two.
    case gxXmlReader::Result::unreadable:
    case gxXmlReader::Result::notXml:
        break;
    }
    return ReadResult::notXml;
}

ReadResult CheckRoot(const wxXmlNode& root)
{
    // The name is checked before the version, so that a foreign XML file is called no show rather
    // than a show of the wrong version.
    if (root.GetName() != kRootName)
        return ReadResult::notAShow;
    if (root.GetAttribute("version") != kVersion)
        return ReadResult::wrongVersion;
    return ReadResult::ok;
}
} // namespace

ReadResult Read(const wxString& path, wxXmlDocument& document)
{
    if (!wxFileName::FileExists(path))
        return ReadResult::missing;
    const ReadResult read = ResultOf(gxXmlReader::Load(path, &document));
    // The root is looked at only after a successful read. When CheckRoot refuses it, the document
    // has been filled all the same, so callers must go by the result.
    return read == ReadResult::ok ? CheckRoot(*document.GetRoot()) : read;
}

ReadResult Open(const wxString& path, gxXmlChildReader& file)
{
    if (!wxFileName::FileExists(path))
        return ReadResult::missing;
    // Gives the same answers in the same order as Read, but for the reader from which
    // krShowSections::Load takes the sections one by one.
    const ReadResult read = ResultOf(file.Open(path));
    return read == ReadResult::ok ? CheckRoot(*file.GetRoot()) : read;
}

wxString DescribeFailure(ReadResult result, const wxString& path)
{
    switch (result)
    {
    case ReadResult::missing:
        return wxString::Format(_("The show file '%s' does not exist."), path);
    case ReadResult::notXml:
        return wxString::Format(_("The show file '%s' can't be read: it is not an XML file."),
                                path);
    case ReadResult::notAShow:
        return wxString::Format(_("'%s' is not a Korvid show file."), path);
    case ReadResult::wrongVersion:
        return _("Wrong file version. Only Korvid Version 4 files can be opened");
    case ReadResult::tooDeep:
        return gxXmlReader::DescribeRefusal(gxXmlReader::Result::tooDeep, path);
    case ReadResult::tooManyElements:
        return gxXmlReader::DescribeRefusal(gxXmlReader::Result::tooManyElements, path);
    // Success has no message and gives the empty string after the switch.
    case ReadResult::ok:
        break;
    }
    return wxString();
}
} // namespace krShowFile
