#include "krShowFile.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

void krShowSections::Set(krShowSection section)
{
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
        auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, section.name);
        if (last)
            last->SetNext(element);
        else
            root->SetChildren(element);
        element->SetParent(root);
        last = element;
        if (section.writer)
            section.writer(element);
    }
    return document;
}

void krShowSections::Load(wxXmlNode* root,
                          const std::function<void(const krShowSection&)>& before) const
{
    for (wxXmlNode* child = root->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        auto section =
            std::find_if(m_sections.begin(), m_sections.end(),
                         [&](const krShowSection& s) { return s.name == child->GetName(); });
        if (section == m_sections.end())
            continue;
        if (section->progress >= 0 && before)
            before(*section);
        if (section->loader)
            section->loader(child);
    }
}

namespace krShowFile
{
bool HasName(const wxString& path)
{
    const int dot = path.Find('.', true);
    return dot != wxNOT_FOUND && dot > 0;
}

wxString WithExtension(const wxString& path)
{
    return path.EndsWith(kExtension) ? path : path + kExtension;
}

bool IsReadOnly(const wxXmlNode* root)
{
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
    document.Save(stream, 2);
    return bytes;
}

namespace
{
// The process's file-creation mask, read without setting it: setting it for a moment would
// give files that other threads create meanwhile no mask at all. The usual 022 when the
// system does not tell.
mode_t ProcessMask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8) & 0777);
    return 022;
}

// The permissions a new file gets: those of the file it replaces, else the usual ones less
// the process's mask.
mode_t ModeFor(const std::string& path)
{
    struct stat existing
    {
    };
    if (stat(path.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    return 0666 & ~ProcessMask();
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

wxString SystemError()
{
    return wxString::FromUTF8(std::strerror(errno));
}
} // namespace

bool Write(const wxXmlDocument& document, const wxString& path, wxString* error)
{
    return WriteFileSafely(Serialize(document), path, error);
}

bool WriteFileSafely(const std::string& bytes, const wxString& path, wxString* error)
{
    const std::string target(path.utf8_str());
    const wxFileName name(path);
    std::string temporary(
        (name.GetPathWithSep() + "." + name.GetFullName() + ".XXXXXX").utf8_str());
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
    {
        *error = SystemError();
        return false;
    }
    const bool written = fchmod(fd, ModeFor(target)) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
    const wxString writeError = written ? wxString() : SystemError();
    const bool closed = close(fd) == 0;
    if (written && closed && rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    *error = !writeError.empty() ? writeError : SystemError();
    unlink(temporary.c_str());
    return false;
}

ReadResult Read(const wxString& path, wxXmlDocument& document)
{
    if (!wxFileName::FileExists(path))
        return ReadResult::missing;
    wxLogNull quiet;
    wxFileInputStream stream(path);
    if (!stream.IsOk() || !document.Load(stream, "UTF-8") || !document.GetRoot())
        return ReadResult::notXml;
    const wxXmlNode* root = document.GetRoot();
    if (root->GetName() != kRootName)
        return ReadResult::notAShow;
    if (root->GetAttribute("version") != kVersion)
        return ReadResult::wrongVersion;
    return ReadResult::ok;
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
    case ReadResult::ok:
        break;
    }
    return wxString();
}
} // namespace krShowFile
