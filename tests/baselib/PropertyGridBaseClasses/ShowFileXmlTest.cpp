// Whole show documents written to a real file and loaded again: what a technician's objects
// hold must come back, and the file must stay well-formed XML whatever the texts and labels.
#include "TestSupport.h"

#include "Object/gxObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxMultiFloatProperty.h"
#include "PropertyGridBaseClasses/gxMultiIntProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include <vector>

namespace
{
// "Generic" {Name, Note}, then "Ports" {a whole-number and a float multi-value property}.
class ShowObject : public gxObjectWithProperties
{
public:
    ShowObject(const wxString& title, const wxArrayString& subLabels)
        : port(this, title, subLabels, 0), scale(this, title + " Scale", subLabels, 0)
    {
        SetObjectName("Node");
        AddProperty(&generic);
        AddProperty(&name);
        AddProperty(&note);
        AddProperty(&ports);
        AddProperty(&port);
        AddProperty(&scale);
    }

    gxCategoryProperty generic{this, "Generic"};
    gxStringProperty name{this, "Name", wxPG_LABEL, 0, wxEmptyString};
    gxStringProperty note{this, "Note", wxPG_LABEL, 0, wxEmptyString};
    gxCategoryProperty ports{this, "Ports"};
    gxMultiIntProperty port;
    gxMultiFloatProperty scale;
};

// XML 1.0 carries tab, line feed, carriage return and every character from U+0020 on except
// the surrogates, U+FFFE and U+FFFF.
bool IsXmlCharacter(wxUniChar c)
{
    const wxUint32 code = c.GetValue();
    if (code < 0x20)
        return code == 0x9 || code == 0xA || code == 0xD;
    return !(code >= 0xD800 && code <= 0xDFFF) && code != 0xFFFE && code != 0xFFFF;
}

struct FileRoundTrip
{
    bool saved = false;
    bool loaded = false;
    wxString fileText;
};

// Saves source as the only object of a document in a real file, loads the file with a new
// document and reads the object's element into target.
FileRoundTrip SaveAndLoad(gxObjectWithProperties& source, gxObjectWithProperties& target)
{
    FileRoundTrip result;
    krTest::TempDir dir;
    const wxString path = dir.File("show.xml");
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Show"));
    source.SaveToXml(document.GetRoot());
    result.saved = document.Save(path);

    wxFFile file(path, "rb");
    if (file.IsOpened())
        file.ReadAll(&result.fileText, wxConvUTF8);

    wxLogNull quiet;
    wxXmlDocument reread;
    result.loaded = reread.Load(path) && reread.GetRoot()->GetChildren();
    if (result.loaded)
        target.LoadFromXml(reread.GetRoot()->GetChildren());
    return result;
}

void ExpectOnlyXmlCharacters(const wxString& fileText)
{
    EXPECT_FALSE(fileText.empty());
    for (wxUniChar c : fileText)
        EXPECT_TRUE(IsXmlCharacter(c)) << "U+" << std::hex << c.GetValue() << " written";
}

wxArrayString Labels(const std::vector<wxString>& labels)
{
    wxArrayString array;
    for (const wxString& label : labels)
        array.Add(label);
    return array;
}

wxString Text(std::initializer_list<wxUint32> codes)
{
    wxString text;
    for (wxUint32 code : codes)
        text += wxUniChar(code);
    return text;
}

// Texts with control characters (Art-Net poll replies bring names holding 0x01 or ESC) used
// to be written into the file as they were, and the file then no longer loaded at all.
TEST(ShowFileXml, TextsComeBackFromAFileWhateverTheyHold)
{
    struct Case
    {
        const char* what;
        wxString text;
    };
    const std::vector<Case> cases = {
        {"plain", "Stage Left"},
        {"empty", ""},
        {"start of heading", Text({0x01}) + "Node 1"},
        {"escape sequence", "Dimmer " + Text({0x1B}) + "[1m"},
        {"every control character",
         Text({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x0B, 0x0C,
               0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
               0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F})},
        {"tab, line feed, return", "a\tb\nc\rd"},
        {"markup characters", "<Front & \"Back\"> 'n'"},
        {"escape look-alikes", "_x0041_ _x001B_ _x_ _x00_ __x0041__ _x0041" + Text({0x1B})},
        {"non-characters", "end" + Text({0xFFFE, 0xFFFF})},
        {"letters beyond ASCII", wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F"
                                                    "e \xE2\x86\x92 "
                                                    "\xF0\x9F\x92\xA1")},
        {"leading and trailing blanks", "  two  "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ShowObject source("Port", Labels({"Universe"}));
        source.name.SetValue(c.text);
        source.note.SetValue("after " + c.text);
        ShowObject target("Port", Labels({"Universe"}));

        const FileRoundTrip trip = SaveAndLoad(source, target);
        ASSERT_TRUE(trip.saved);
        ExpectOnlyXmlCharacters(trip.fileText);
        ASSERT_TRUE(trip.loaded) << trip.fileText;
        EXPECT_EQ(target.name.GetValue(), c.text);
        EXPECT_EQ(target.note.GetValue(), "after " + c.text);
    }
}

// Sub-labels became attribute names as they were: "/", "#", "%", ":" or a leading digit made
// the file unloadable.
TEST(ShowFileXml, OddSubLabelsAndTitlesComeBackToTheirOwnSubValues)
{
    struct Case
    {
        const char* what;
        wxString title;
        std::vector<wxString> subLabels;
    };
    const std::vector<Case> cases = {
        {"ordinary", "Port A", {"Universe", "Mode"}},
        {"slash and colon", "Port", {"1/2", "1:2", "1_2", "1.2"}},
        {"number signs", "Port", {"#", "%", "##", "Level %"}},
        {"leading digits", "Port", {"2nd", "10", "3-pin", ".5"}},
        {"escape look-alikes", "Port", {"2nd", "_x0032_nd", "_x0032_nd_"}},
        {"odd title", "1st Port/Net: #2", {"Universe", "Rate: 50%/s"}},
        {"letters beyond ASCII",
         wxString::FromUTF8("Ausgang \xC3\xBC"),
         {wxString::FromUTF8("Gr\xC3\xB6\xC3\x9F"
                             "e"),
          wxString::FromUTF8("\xCE\xB1")}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ShowObject source(c.title, Labels(c.subLabels));
        for (unsigned int i = 0; i < c.subLabels.size(); ++i)
        {
            source.port.SetValue(static_cast<int>(10 * (i + 1)), i);
            source.scale.SetValue(0.5f + static_cast<float>(i), i);
        }
        ShowObject target(c.title, Labels(c.subLabels));

        const FileRoundTrip trip = SaveAndLoad(source, target);
        ASSERT_TRUE(trip.saved);
        ExpectOnlyXmlCharacters(trip.fileText);
        ASSERT_TRUE(trip.loaded) << trip.fileText;
        for (unsigned int i = 0; i < c.subLabels.size(); ++i)
        {
            SCOPED_TRACE(c.subLabels[i]);
            EXPECT_EQ(target.port.GetValue(i), static_cast<int>(10 * (i + 1)));
            EXPECT_EQ(target.scale.GetValue(i), 0.5f + static_cast<float>(i));
        }
    }
}
} // namespace
