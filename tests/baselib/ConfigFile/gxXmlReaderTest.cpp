// The reader every XML document of the program goes through: a document nested deeper than 256
// elements or holding more than ten million is refused before it is built. A document of
// 300,000 nested elements (1 KB compressed) used to overflow the stack while its nodes were
// freed.
#include "ConfigFile/gxXmlReader.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/xml/xml.h>

#include <algorithm>
#include <string>

using krTest::TempDir;
using krTest::WriteBytes;
using Result = gxXmlReader::Result;

namespace
{
// Elements named e nested to the depth, the root counted; the text inside the deepest.
std::string Nested(int depth, const std::string& inside = std::string())
{
    std::string text;
    text.reserve(static_cast<size_t>(depth) * 7 + inside.size());
    for (int i = 0; i < depth; ++i)
        text += "<e>";
    text += inside;
    for (int i = 0; i < depth; ++i)
        text += "</e>";
    return text;
}

// A root holding the number of empty elements side by side, so that the document holds one
// more.
std::string Siblings(size_t count)
{
    std::string elements = "<a/>";
    while (elements.size() < count * 4)
        elements += elements;
    elements.resize(count * 4);
    return "<r>" + elements + "</r>";
}

// What a reading without a document passes on.
class Recorder : public gxXmlReader::Handler
{
public:
    void OnStart(const char* name, const char** attributes) override
    {
        maxDepth = std::max(maxDepth, ++depth);
        ++starts;
        for (const char** a = attributes; *a != nullptr; a += 2)
            seen += std::string(name) + " " + a[0] + "=" + a[1] + "\n";
    }
    void OnEnd() override { --depth; }

    int depth = 0;
    int maxDepth = 0;
    size_t starts = 0;
    std::string seen;
};

// A source handing the text over in pieces of the size; it stops where the feed refuses one.
gxXmlReader::Source InPieces(const std::string& text, size_t size)
{
    return [&text, size](const gxXmlReader::Feed& feed) {
        for (size_t at = 0; at < text.size(); at += size)
        {
            if (!feed(text.data() + at, std::min(size, text.size() - at)))
                return false;
        }
        return true;
    };
}

int DepthOf(const wxXmlDocument& document)
{
    int depth = 0;
    for (const wxXmlNode* node = document.GetRoot(); node; node = node->GetChildren())
        depth += node->GetType() == wxXML_ELEMENT_NODE;
    return depth;
}

TEST(gxXmlReaderTest, RefusesNestingDeeperThan256BeforeADocumentIsBuilt)
{
    // An internal entity's elements are nested where the entity is used.
    const std::string entity =
        "<!DOCTYPE e [<!ENTITY two \"<e><e/></e>\">]>" + Nested(255, "&two;");
    struct Case
    {
        const char* name;
        std::string text;
        Result result;
    };
    const Case cases[] = {
        {"one element", "<e/>", Result::ok},
        {"256 deep", Nested(256, "text"), Result::ok},
        {"257 deep", Nested(257), Result::tooDeep},
        {"300,000 deep", Nested(300000), Result::tooDeep},
        {"257 deep through an entity", entity, Result::tooDeep},
        {"300,000 opened, none closed", Nested(300000).substr(0, 300000 * 3), Result::tooDeep},
        {"256 deep, then broken", Nested(256).substr(0, 256 * 3) + "</x>", Result::notXml},
        {"no XML", "Universes,NetworkItems\n", Result::notXml},
        {"nothing", "", Result::notXml},
        {"two roots", "<e/><e/>", Result::notXml},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gxXmlReader::Check(c.text.data(), c.text.size()), c.result);
        wxXmlDocument document;
        document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "before"));
        ASSERT_EQ(gxXmlReader::Parse(c.text, &document), c.result);
        if (c.result == Result::ok)
            EXPECT_EQ(DepthOf(document), c.text == "<e/>" ? 1 : 256);
        else
            EXPECT_EQ(document.GetRoot()->GetName(), "before") << "no document was built";

        Recorder streamed;
        EXPECT_EQ(gxXmlReader::Stream(c.text, &streamed), c.result);
        // Nothing beyond the limit reaches the handler.
        EXPECT_LE(streamed.maxDepth, gxXmlReader::kMaxDepth);
        if (c.result == Result::ok)
        {
            EXPECT_EQ(streamed.maxDepth, c.text == "<e/>" ? 1 : 256);
            EXPECT_EQ(streamed.depth, 0);
        }
        Recorder pieces;
        EXPECT_EQ(gxXmlReader::Stream(InPieces(c.text, 7), &pieces), c.result);
        EXPECT_EQ(pieces.maxDepth, streamed.maxDepth);
        EXPECT_EQ(pieces.starts, streamed.starts);
    }
}

// A document read in pieces is refused as soon as a piece shows it too deep, and the source
// is told to stop; a source that cannot hand over every piece makes the document unreadable.
TEST(gxXmlReaderTest, ReadsADocumentInPiecesAndStopsItsSource)
{
    const std::string text = "<r a=\"1\">" + Nested(300) + "</r>";
    size_t handed = 0;
    const gxXmlReader::Source counted = [&](const gxXmlReader::Feed& feed) {
        for (size_t at = 0; at < text.size(); ++at, ++handed)
        {
            if (!feed(text.data() + at, 1))
                return false;
        }
        return true;
    };
    Recorder deep;
    EXPECT_EQ(gxXmlReader::Stream(counted, &deep), Result::tooDeep);
    EXPECT_LT(handed, text.size() / 2) << "the source was stopped at the refused element";

    const std::string good = "<r a=\"1\"><e b=\"2\"/></r>";
    const gxXmlReader::Source failing = [&good](const gxXmlReader::Feed& feed) {
        feed(good.data(), 5);
        return false;
    };
    Recorder cut;
    EXPECT_EQ(gxXmlReader::Stream(failing, &cut), Result::unreadable);
    Recorder whole;
    EXPECT_EQ(gxXmlReader::Stream(InPieces(good, 1), &whole), Result::ok);
    EXPECT_EQ(whole.seen, "r a=1\ne b=2\n");
}

TEST(gxXmlReaderTest, RefusesMoreThanTenMillionElements)
{
    struct Case
    {
        size_t siblings;
        Result result;
    };
    // The root is one of the elements.
    const Case cases[] = {
        {gxXmlReader::kMaxElements - 1, Result::ok},
        {gxXmlReader::kMaxElements, Result::tooManyElements},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.siblings);
        const std::string text = Siblings(c.siblings);
        EXPECT_EQ(gxXmlReader::Check(text.data(), text.size()), c.result);
        Recorder streamed;
        EXPECT_EQ(gxXmlReader::Stream(text, &streamed), c.result);
        EXPECT_LE(streamed.starts, gxXmlReader::kMaxElements);
    }
}

// The document builder takes any encoding the declaration names; so do the scan and the reading
// without a document, which decodes as the builder does.
TEST(gxXmlReaderTest, ReadsADocumentInAnEncodingTheParserDoesNotKnowItself)
{
    const std::string text = "<?xml version=\"1.0\" encoding=\"windows-1252\"?><e name=\"caf\xe9\" "
                             "price=\"\x80\">\x80</e>";
    wxXmlDocument document;
    ASSERT_EQ(gxXmlReader::Parse(text, &document), Result::ok);
    EXPECT_EQ(document.GetRoot()->GetAttribute("name"), wxString::FromUTF8("caf\xc3\xa9"));
    Recorder streamed;
    ASSERT_EQ(gxXmlReader::Stream(text, &streamed), Result::ok);
    EXPECT_EQ(streamed.seen, "e name=caf\xc3\xa9\ne price=\xe2\x82\xac\n");
}

TEST(gxXmlReaderTest, LoadsAFileAndTellsOneThatCannotBeRead)
{
    TempDir folder;
    WriteBytes(folder.File("deep.xml"), Nested(300000));
    WriteBytes(folder.File("show.xml"), "<Korvid version=\"4.0\"><Universes/></Korvid>");
    wxXmlDocument document;
    EXPECT_EQ(gxXmlReader::Load(folder.File("missing.xml"), &document), Result::unreadable);
    EXPECT_EQ(gxXmlReader::Load(folder.File("deep.xml"), &document), Result::tooDeep);
    ASSERT_EQ(gxXmlReader::Load(folder.File("show.xml"), &document), Result::ok);
    EXPECT_EQ(document.GetRoot()->GetChildren()->GetName(), "Universes");
}

TEST(gxXmlReaderTest, TheRefusalNamesTheFileAndTheLimit)
{
    EXPECT_EQ(gxXmlReader::DescribeRefusal(Result::tooDeep, "/home/a/Gig.krl"),
              "The file '/home/a/Gig.krl' was not read: its elements are nested more than 256 "
              "deep.");
    EXPECT_EQ(gxXmlReader::DescribeRefusal(Result::tooManyElements, "/home/a/Gig.krl"),
              "The file '/home/a/Gig.krl' was not read: it holds more than 10000000 elements.");
    for (Result other : {Result::ok, Result::unreadable, Result::notXml})
        EXPECT_EQ(gxXmlReader::DescribeRefusal(other, "/home/a/Gig.krl"), "");
}
} // namespace
