/*
 * Cuts an XML file into the head up to the root's children, the bytes of each child and the tail,
 * and parses one child at a time between the two. Open must succeed first, as it fills the
 * outline, head and tail that ReadChild works from. With a head of 9 bytes, children at [9, 13)
 * and [13, 17) and a tail at [17, 21), index 1 parses 9 + 4 + 4 = 17 bytes.
 */
#include "gxXmlChildReader.h"

#include <wx/log.h>

#include <vector>

using Result = gxXmlReader::Result;

namespace
{
// Takes the element children out of the parent, in order.
std::vector<std::unique_ptr<wxXmlNode>> TakeElementChildren(wxXmlNode& parent)
{
    std::vector<std::unique_ptr<wxXmlNode>> taken;
    wxXmlNode* next = nullptr;
    for (wxXmlNode* child = parent.GetChildren(); child; child = next)
    {
        // RemoveChild unlinks the child from its siblings, so the next one is fetched first.
        next = child->GetNext();
        if (child->GetType() == wxXML_ELEMENT_NODE && parent.RemoveChild(child))
            taken.emplace_back(child);
    }
    return taken;
}
} // namespace

Result gxXmlChildReader::Open(const wxString& path)
{
    wxLogNull quiet;
    if (!m_file.Open(path, "rb"))
        return Result::unreadable;
    const Result scanned = gxXmlReader::Scan(m_file, &m_outline);
    if (scanned != Result::ok)
    {
        m_outline = gxXmlReader::Outline();
        return scanned;
    }
    if (!AppendBytes(0, m_outline.headEnd, m_head) ||
        !AppendBytes(m_outline.tailBegin, m_outline.tailEnd, m_tail))
        return Result::unreadable;
    // The empty range leaves head and tail alone, which parse as the root without children.
    return Build(0, 0, m_root) ? Result::ok : Result::notXml;
}

std::unique_ptr<wxXmlNode> gxXmlChildReader::ReadChild(size_t index, std::string* bytes)
{
    if (index >= m_outline.children.size())
        return nullptr;
    auto& [begin, end] = m_outline.children[index];
    wxXmlDocument document;
    const bool built = begin != end && Build(begin, end, document, bytes);
    // The emptied range marks the child as handed out, even when building it failed.
    end = begin;
    if (!built)
        return nullptr;
    // An element that comes out of an entity stands in the file as the entity's reference,
    // which the document builder does not expand.
    std::vector<std::unique_ptr<wxXmlNode>> children = TakeElementChildren(*document.GetRoot());
    return children.size() == 1 ? std::move(children.front()) : nullptr;
}

bool gxXmlChildReader::AppendBytes(size_t begin, size_t end, std::string& text)
{
    if (begin >= end)
        return true;
    const size_t at = text.size();
    text.resize(at + end - begin);
    return m_file.Seek(static_cast<wxFileOffset>(begin)) &&
           m_file.Read(&text[at], end - begin) == end - begin;
}

bool gxXmlChildReader::Build(size_t begin, size_t end, wxXmlDocument& document, std::string* bytes)
{
    std::string text = m_head;
    if (!AppendBytes(begin, end, text))
        return false;
    if (bytes)
        bytes->assign(text, m_head.size(), end - begin);
    text += m_tail;
    // Checked again: the file may have changed since it was scanned.
    return gxXmlReader::Parse(text, &document) == Result::ok;
}
