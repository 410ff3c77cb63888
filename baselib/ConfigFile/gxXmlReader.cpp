#include "gxXmlReader.h"

#include <wx/ffile.h>
#include <wx/strconv.h>
#include <wx/wfstream.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <expat.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace
{
using Result = gxXmlReader::Result;

struct Scan
{
    XML_Parser parser = nullptr;
    gxXmlReader::Handler* handler = nullptr;
    gxXmlReader::Outline* outline = nullptr;
    int depth = 0;
    size_t elements = 0;
    Result result = Result::ok;
};

void Stop(Scan& scan, Result why)
{
    scan.result = why;
    XML_StopParser(scan.parser, XML_FALSE);
}

// The bytes of the event the parser reports, as [begin, end): empty for the end of an element
// written as an empty one; those of the reference for every event inside an entity.
std::pair<size_t, size_t> EventBytes(XML_Parser parser)
{
    const auto begin = static_cast<size_t>(XML_GetCurrentByteIndex(parser));
    return {begin, begin + static_cast<size_t>(XML_GetCurrentByteCount(parser))};
}

// The root's start tag ends the head; a child of the root begins.
void NoteStart(Scan& scan)
{
    if (scan.outline == nullptr || scan.depth > 2)
        return;
    const auto [begin, end] = EventBytes(scan.parser);
    if (scan.depth == 1)
        scan.outline->headEnd = end;
    else
        scan.outline->children.emplace_back(begin, end);
}

// A child of the root ends, or the root's end tag is the tail. An element written as an empty
// one ended with its start tag.
void NoteEnd(Scan& scan)
{
    if (scan.outline == nullptr || scan.depth > 2)
        return;
    const auto [begin, end] = EventBytes(scan.parser);
    if (begin == end)
        return;
    if (scan.depth == 1)
    {
        scan.outline->tailBegin = begin;
        scan.outline->tailEnd = end;
    }
    else if (!scan.outline->children.empty())
        scan.outline->children.back().second = end;
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    Scan& scan = *static_cast<Scan*>(data);
    // A stopped parser may still report what it had begun.
    if (scan.result != Result::ok)
        return;
    ++scan.elements;
    if (++scan.depth > gxXmlReader::kMaxDepth)
        Stop(scan, Result::tooDeep);
    else if (scan.elements > gxXmlReader::kMaxElements)
        Stop(scan, Result::tooManyElements);
    else
    {
        NoteStart(scan);
        if (scan.handler != nullptr)
            scan.handler->OnStart(name, attributes);
    }
}

void XMLCALL OnEnd(void* data, const XML_Char* /*name*/)
{
    Scan& scan = *static_cast<Scan*>(data);
    if (scan.result != Result::ok)
        return;
    NoteEnd(scan);
    --scan.depth;
    if (scan.handler != nullptr)
        scan.handler->OnEnd();
}

// The document builder accepts every encoding name, taking the bytes through its own tables;
// the scan takes every byte as the character of the same number, which keeps the markup where
// it is for every encoding built on ASCII. What the builder then refuses is still refused.
int XMLCALL OnUnknownEncoding(void* /*data*/, const XML_Char* /*name*/, XML_Encoding* info)
{
    for (int i = 0; i < 256; ++i)
        info->map[i] = i;
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

// A reading without a document decodes as the document builder does: each byte through the
// named character set, a byte it does not know refused.
int XMLCALL OnUnknownEncodingDecoded(void* /*data*/, const XML_Char* name, XML_Encoding* info)
{
    const wxCSConv charset(name);
    if (!charset.IsOk())
        return XML_STATUS_ERROR;
    info->map[0] = 0;
    for (int i = 1; i < 256; ++i)
    {
        const char byte[2] = {static_cast<char>(i), '\0'};
        wchar_t wide[4] = {};
        info->map[i] = charset.MB2WC(wide, byte, 4) == wxCONV_FAILED ? -1 : int(wide[0]);
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

struct ParserFree
{
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};
} // namespace

namespace
{
// The scan of one document, fed piece by piece.
class Scanner
{
public:
    // With a handler the elements are passed on and the bytes decoded as they are meant.
    explicit Scanner(gxXmlReader::Handler* handler = nullptr,
                     gxXmlReader::Outline* outline = nullptr)
        : m_parser(XML_ParserCreate(nullptr))
    {
        if (!m_parser)
            return;
        m_scan.parser = m_parser.get();
        m_scan.handler = handler;
        m_scan.outline = outline;
        XML_SetUserData(m_parser.get(), &m_scan);
        XML_SetElementHandler(m_parser.get(), OnStart, OnEnd);
        XML_SetUnknownEncodingHandler(
            m_parser.get(), handler ? OnUnknownEncodingDecoded : OnUnknownEncoding, nullptr);
    }

    // False, with the result, once the scan has refused the bytes.
    bool Feed(const char* bytes, size_t size, bool last)
    {
        if (!m_parser)
            return false;
        // The parser takes an int's worth of bytes at a time.
        constexpr size_t kPiece = 1 << 20;
        size_t offset = 0;
        do
        {
            const size_t piece = std::min(kPiece, size - offset);
            const bool end = last && offset + piece == size;
            if (XML_Parse(m_parser.get(), bytes + offset, static_cast<int>(piece), end) !=
                XML_STATUS_OK)
            {
                if (m_scan.result == Result::ok)
                    m_scan.result = Result::notXml;
                return false;
            }
            offset += piece;
        } while (offset < size);
        return true;
    }

    Result GetResult() const { return m_parser ? m_scan.result : Result::notXml; }

private:
    std::unique_ptr<XML_ParserStruct, ParserFree> m_parser;
    Scan m_scan;
};
} // namespace

gxXmlReader::Result gxXmlReader::Check(const char* bytes, size_t size)
{
    Scanner scanner;
    scanner.Feed(bytes, size, true);
    return scanner.GetResult();
}

gxXmlReader::Result gxXmlReader::Stream(const std::string& bytes, Handler* handler)
{
    Scanner scanner(handler);
    scanner.Feed(bytes.data(), bytes.size(), true);
    return scanner.GetResult();
}

gxXmlReader::Result gxXmlReader::Stream(const Source& source, Handler* handler)
{
    Scanner scanner(handler);
    const bool whole = source(
        [&scanner](const char* bytes, size_t size) { return scanner.Feed(bytes, size, false); });
    if (scanner.GetResult() != Result::ok)
        return scanner.GetResult();
    if (!whole)
        return Result::unreadable;
    scanner.Feed(nullptr, 0, true);
    return scanner.GetResult();
}

gxXmlReader::Result gxXmlReader::Parse(const std::string& bytes, wxXmlDocument* document)
{
    const Result checked = Check(bytes.data(), bytes.size());
    if (checked != Result::ok)
        return checked;
    wxLogNull quiet;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    return document->Load(stream, "UTF-8") && document->GetRoot() ? Result::ok : Result::notXml;
}

gxXmlReader::Result gxXmlReader::Scan(wxFFile& file, Outline* outline)
{
    // In pieces: a large file is never held whole beside what is built from it.
    const wxFileOffset length = file.Length();
    if (length < 0 || !file.Seek(0))
        return Result::unreadable;
    const auto size = static_cast<size_t>(length);
    std::string piece(std::min<size_t>(size, 1 << 20), '\0');
    Scanner scanner(nullptr, outline);
    size_t read = 0;
    do
    {
        const size_t want = std::min(piece.size(), size - read);
        if (file.Read(piece.data(), want) != want)
            return Result::unreadable;
        read += want;
        if (!scanner.Feed(piece.data(), want, read == size))
            return scanner.GetResult();
    } while (read < size);
    return scanner.GetResult();
}

gxXmlReader::Result gxXmlReader::Load(const wxString& path, wxXmlDocument* document)
{
    wxLogNull quiet;
    wxFFile file;
    if (!file.Open(path, "rb"))
        return Result::unreadable;
    const Result scanned = Scan(file, nullptr);
    if (scanned != Result::ok)
        return scanned;
    if (!file.Seek(0))
        return Result::unreadable;
    wxFFileInputStream stream(file);
    return document->Load(stream, "UTF-8") && document->GetRoot() ? Result::ok : Result::notXml;
}

wxString gxXmlReader::DescribeRefusal(Result result, const wxString& file)
{
    switch (result)
    {
    case Result::tooDeep:
        return wxString::Format(_("The file '%s' was not read: its elements are nested more "
                                  "than %d deep."),
                                file, kMaxDepth);
    case Result::tooManyElements:
        return wxString::Format(_("The file '%s' was not read: it holds more than %zu elements."),
                                file, kMaxElements);
    case Result::ok:
    case Result::unreadable:
    case Result::notXml:
        break;
    }
    return wxString();
}
