#pragma once

#include "gxXmlReader.h"

#include <wx/ffile.h>
#include <wx/xml/xml.h>

#include <memory>
#include <string>

// Reads a large XML file one child of its root at a time. Open checks the whole file as
// gxXmlReader does and builds the root alone, with its attributes; each element child of the
// root is built when it is asked for, from its own bytes, so that a reader taking the children
// in turn holds the document of one child at a time. Any thread; one thread per reader.
class gxXmlChildReader
{
public:
    gxXmlReader::Result Open(const wxString& path);
    // The root without its children; null until a file is open.
    const wxXmlNode* GetRoot() const { return m_root.IsOk() ? m_root.GetRoot() : nullptr; }
    // The number of places in the file where an element child of the root stands.
    size_t GetChildCount() const { return m_outline.children.size(); }
    // The element child of the root at the index, standing alone (no parent, no siblings),
    // checked as gxXmlReader checks a document; each is handed out once. Null for an index
    // handed out before, for an element that comes out of an entity (the document builder
    // leaves it out of a whole document too) and when the child's bytes no longer read as a
    // document (the file changed after it was opened). With bytes, those are set to the
    // child's bytes in the file.
    std::unique_ptr<wxXmlNode> ReadChild(size_t index, std::string* bytes = nullptr);

private:
    // The file's bytes in [begin, end) appended to the text; false when they can't be read.
    bool AppendBytes(size_t begin, size_t end, std::string& text);
    // The document of the head, the file's bytes in [begin, end) and the tail; with bytes,
    // those are set to the file's bytes in [begin, end).
    bool Build(size_t begin, size_t end, wxXmlDocument& document, std::string* bytes = nullptr);

    wxFFile m_file;
    gxXmlReader::Outline m_outline;
    std::string m_head;
    std::string m_tail;
    wxXmlDocument m_root;
};
