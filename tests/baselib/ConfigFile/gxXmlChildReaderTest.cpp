// Reading a file one child of its root at a time: the file is checked whole first, and each
// child, built from its own bytes, is the child the whole document holds.
#include "ConfigFile/gxXmlChildReader.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <string>
#include <vector>

using krTest::TempDir;
using krTest::WriteBytes;
using Result = gxXmlReader::Result;

namespace
{
// The node as a document of its own stores it.
wxString Text(const wxXmlNode& node)
{
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(node));
    wxStringOutputStream out;
    document.Save(out);
    return out.GetString();
}

wxString AttributesOf(const wxXmlNode& node)
{
    wxString text = node.GetName();
    for (const wxXmlAttribute* a = node.GetAttributes(); a; a = a->GetNext())
        text += " " + a->GetName() + "=" + a->GetValue();
    return text;
}

// Elements nested to the depth, the root counted.
std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<e>";
    for (int i = 0; i < depth; ++i)
        text += "</e>";
    return text;
}

struct WholeCase
{
    const char* name;
    std::string text;
    // The bytes of the children the document holds, as they stand in the text.
    std::vector<std::string> bytes;
};

TEST(gxXmlChildReaderTest, EachChildIsTheChildOfTheWholeDocument)
{
    const WholeCase cases[] = {
        {"children of every kind",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- before -->\n<Show version=\"4.0\" "
         "read-only=\"yes\">\n  <A x=\"1\"/>\n  text <!-- between -->\n  <B><b>in &amp; out"
         "</b><![CDATA[<raw>]]><c/></B>\n  <A/><C\n   y='2'>caf\xc3\xa9</C>\n</Show>\n",
         {"<A x=\"1\"/>", "<B><b>in &amp; out</b><![CDATA[<raw>]]><c/></B>", "<A/>",
          "<C\n   y='2'>caf\xc3\xa9</C>"}},
        {"an empty root", "<Show version=\"4.0\"/>", {}},
        {"a root without children", "<Show></Show>", {}},
        {"another encoding",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Show n=\"caf\xe9\"><A "
         "n=\"\xe9\"/></Show>",
         {"<A n=\"\xe9\"/>"}},
        {"an entity of the document type",
         "<!DOCTYPE Show [<!ENTITY who \"crew\">]><Show><A n=\"&who;\">&who;</A></Show>",
         {"<A n=\"&who;\">&who;</A>"}},
        // Elements that come out of an entity are left out, as the document builder leaves
        // them out.
        {"children made by an entity",
         "<!DOCTYPE Show [<!ENTITY two \"<A/><B n='1'/>\">]><Show>&two;<C/></Show>",
         {"<C/>"}},
    };
    TempDir folder;
    for (const WholeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = folder.File("file.xml");
        WriteBytes(path, c.text);
        wxXmlDocument whole;
        ASSERT_EQ(gxXmlReader::Load(path, &whole), Result::ok);
        gxXmlChildReader reader;
        ASSERT_EQ(reader.Open(path), Result::ok);
        ASSERT_NE(reader.GetRoot(), nullptr);
        EXPECT_EQ(AttributesOf(*reader.GetRoot()), AttributesOf(*whole.GetRoot()));
        EXPECT_EQ(reader.GetRoot()->GetChildren(), nullptr);
        std::vector<const wxXmlNode*> children;
        for (const wxXmlNode* n = whole.GetRoot()->GetChildren(); n; n = n->GetNext())
            if (n->GetType() == wxXML_ELEMENT_NODE)
                children.push_back(n);
        ASSERT_EQ(children.size(), c.bytes.size());
        std::vector<wxString> read;
        std::vector<std::string> readBytes;
        for (size_t i = 0; i < reader.GetChildCount(); ++i)
        {
            std::string bytes;
            if (const std::unique_ptr<wxXmlNode> child = reader.ReadChild(i, &bytes))
            {
                EXPECT_EQ(child->GetParent(), nullptr);
                EXPECT_EQ(child->GetNext(), nullptr);
                read.push_back(Text(*child));
                readBytes.push_back(bytes);
            }
            EXPECT_EQ(reader.ReadChild(i), nullptr) << "handed out twice: " << i;
        }
        std::vector<wxString> expected;
        for (const wxXmlNode* child : children)
            expected.push_back(Text(*child));
        EXPECT_EQ(read, expected);
        EXPECT_EQ(readBytes, c.bytes);
        EXPECT_EQ(reader.ReadChild(reader.GetChildCount()), nullptr);
    }
}

// The file is refused whole, as gxXmlReader refuses it, before any child can be read: a file
// broken near its end gives no first child.
TEST(gxXmlChildReaderTest, AFileRefusedByTheScanGivesNoChild)
{
    const struct
    {
        const char* name;
        std::string text;
        Result result;
    } cases[] = {
        {"broken in the last child", "<Show><A/><B><b></B></Show>", Result::notXml},
        {"not closed", "<Show><A/>", Result::notXml},
        {"too deep", Nested(gxXmlReader::kMaxDepth + 1), Result::tooDeep},
        {"empty", "", Result::notXml},
    };
    TempDir folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteBytes(folder.File("file.xml"), c.text);
        gxXmlChildReader reader;
        EXPECT_EQ(reader.Open(folder.File("file.xml")), c.result);
        if (c.result != Result::ok)
        {
            EXPECT_EQ(reader.GetChildCount(), 0u);
            EXPECT_EQ(reader.ReadChild(0), nullptr);
        }
    }
    gxXmlChildReader missing;
    EXPECT_EQ(missing.Open(folder.File("missing.xml")), Result::unreadable);
    EXPECT_EQ(missing.GetRoot(), nullptr);
}

// A child whose bytes changed after the file was checked is not read; the others are.
TEST(gxXmlChildReaderTest, AChildChangedAfterTheCheckIsNotRead)
{
    TempDir folder;
    const wxString path = folder.File("file.xml");
    // Beyond what a buffer of the file may still hold.
    const std::string pad(100000, 'x');
    WriteBytes(path, "<Show><A n=\"1\" pad=\"" + pad + "\"/><B n=\"2\"/></Show>");
    gxXmlChildReader reader;
    ASSERT_EQ(reader.Open(path), Result::ok);
    WriteBytes(path, "<Show><A n=\"1\" pad=\"" + pad + "\"/><B <n=\"2\"/></Show>");
    const std::unique_ptr<wxXmlNode> first = reader.ReadChild(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetAttribute("n"), "1");
    EXPECT_EQ(reader.ReadChild(1), nullptr);
}
} // namespace
