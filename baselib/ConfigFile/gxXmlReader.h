#pragma once

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class wxFFile;
class wxXmlDocument;

// The one way the program reads an XML document: show, partial and default-layout files, node
// and soft-patch templates, the description inside a GDTF file. The bytes are scanned before a
// document is built, and a document nested deeper than kMaxDepth elements or holding more than
// kMaxElements is refused: the document's nodes are freed recursively (and most readers walk
// them so), so a few hundred thousand nested elements would overflow the stack, and ten million
// elements already take gigabytes. No state; any thread.
class gxXmlReader
{
public:
    // The root element is at depth 1.
    static constexpr int kMaxDepth = 256;
    static constexpr size_t kMaxElements = 10000000;

    enum class Result
    {
        ok,
        // The file does not exist or cannot be read.
        unreadable,
        // The XML parser refuses the text.
        notXml,
        tooDeep,
        tooManyElements
    };

    // Receives a document's elements in document order. The name and the attributes (name and
    // value pairs, ended by a null) are UTF-8 and valid during the call only.
    class Handler
    {
    public:
        virtual ~Handler() = default;
        virtual void OnStart(const char* name, const char** attributes) = 0;
        virtual void OnEnd() = 0;
    };

    // Where the parts of a document stand in its bytes, as offsets: the head (everything up to
    // the end of the root's start tag), each element child of the root ([begin, end)) and the
    // tail (the root's end tag; empty for a root written as an empty element). The head, one
    // child and the tail make a document of that child alone. A child that comes out of an
    // entity stands where the entity's reference stands.
    struct Outline
    {
        size_t headEnd = 0;
        std::vector<std::pair<size_t, size_t>> children;
        size_t tailBegin = 0;
        size_t tailEnd = 0;
    };

    // Only the scan: depth, number of elements and well-formedness.
    static Result Check(const char* bytes, size_t size);
    // The scan of an open file from its start, in pieces, with the outline of its document.
    static Result Scan(wxFFile& file, Outline* outline);
    // Reads the bytes through the handler without building a document, refusing them as Check
    // does. The scan and the reading are one pass: the handler may have met the start of a
    // document that is then refused, and must drop what it made of it.
    static Result Stream(const std::string& bytes, Handler* handler);
    // Takes the next piece of a document; false once the document is refused.
    using Feed = std::function<bool(const char* bytes, size_t size)>;
    // Hands a document over piece by piece, in order, through the feed it is given, stopping
    // when the feed refuses a piece; false when it could not hand over every piece.
    using Source = std::function<bool(const Feed& feed)>;
    // Reads a document the source hands over in pieces as Stream does with the bytes held
    // whole, so that the document is never held whole. A source that fails before the scan
    // refused the bytes gives unreadable.
    static Result Stream(const Source& source, Handler* handler);
    // Scans the bytes and builds the document from them; a refused document is never built. The
    // parser's complaints are kept out of the log: callers tell the user.
    static Result Parse(const std::string& bytes, wxXmlDocument* document);
    // The same of a file's bytes.
    static Result Load(const wxString& path, wxXmlDocument* document);
    // What the user is told of a document refused for its depth or size, naming the file; empty
    // for every other result, which each caller words in its own way.
    static wxString DescribeRefusal(Result result, const wxString& file);
};
