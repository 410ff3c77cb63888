// A show file's text of a definition with more parameters than a definition may hold: once two
// million parameter lines used up the memory while the show opened.
#include "TestSupport.h"

#include "FixtureLibrary/gxLibFixture.h"
#include "KorvidObjects/krSettings.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"

#include <gtest/gtest.h>

#include <wx/xml/xml.h>

namespace
{
wxXmlNode* Element(const wxString& type, int parameters)
{
    wxString blob;
    for (int n = 0; n < parameters; ++n)
        blob += wxString::Format("parameter = \"P%d\"\n", n);
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, "LibFixture");
    element->AddAttribute("manufacturer", "Acme");
    element->AddAttribute("type", type);
    element->AddAttribute("mode", "Full");
    element->AddAttribute("blob", blob);
    return element;
}

// The refused definition is never cached (its message goes where every error of a show's texts
// goes, to the console); the definition after it still is.
TEST(krFixtureLibraryTooManyParametersTest, AShowFilesTextOfTooManyParametersIsNotCached)
{
    krTest::TempDir dir;
    g_LibraryLocation = dir.File("fixture.txt");
    g_CustomLibraryLocation = wxString();
    krFixtureLibrary library(nullptr);
    wxXmlNode section(wxXML_ELEMENT_NODE, "UsedFixtures");
    section.AddChild(Element("Huge", gxLibFixture::MaxParameterCount + 1));
    section.AddChild(Element("Small", 2));

    library.LoadUsedFixtures(&section);

    EXPECT_EQ(library.GetCachedLibFixtureCount(), 1);
    const gxLibFixture* small = library.GetLibFixture("Acme", "Small", "Full");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->GetParameterCount(), 2);
}
} // namespace
