// The show file's Tools section: the user tools are read into the show and written back as they
// were read; an older show's picture number becomes its icon file.
#include "ShowSectionsTest.h"
#include "TestSupport.h"

#include "KorvidMainFrame/krShowFile.h"
#include "KorvidObjects/krGlobals.h"
#include "KorvidObjects/krToolObject.h"
#include "Object/gxPool.h"

#include <gtest/gtest.h>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <vector>

namespace
{
// Each test loads show XML through the inherited sections, looks at the tools that land in the
// inherited pool, and checks the text a save would give.
class ShowFileToolsTest : public ShowSectionsTest
{
protected:
    // A failed ASSERT_TRUE leaves only this helper, not the calling test, so the tests check the
    // pool's size before they use a tool. The document is gone on return; later checks see only
    // what the sections and the pool took from it.
    void Load(const wxString& text)
    {
        wxStringInputStream stream(text);
        wxXmlDocument document;
        ASSERT_TRUE(document.Load(stream));
        sections.Load(document.GetRoot(), {});
    }

    // The index is the place in the pool, not the tool's ID: in ToolsShow.krl the tool at 0 has ID
    // 3.
    krToolObject& ToolAt(size_t index) const
    {
        auto* tool = dynamic_cast<krToolObject*>(pool.GetPool()->at(index));
        EXPECT_NE(tool, nullptr);
        return *tool;
    }

    std::string Saved() const { return krShowFile::Serialize(*sections.BuildDocument(false)); }
};

TEST_F(ShowFileToolsTest, TheToolsAreReadAndWrittenBackUnchanged)
{
    const wxString path = KORVID_TEST_SOURCE_DIR
        "/common/KorvidMainFrame/ShowFile/data/ToolsShow.krl";
    wxXmlDocument document;
    ASSERT_EQ(krShowFile::Read(path, document), krShowFile::ReadResult::ok);
    sections.Load(document.GetRoot(), {});

    ASSERT_EQ(pool.GetPool()->size(), 2u);
    krToolObject& fade = ToolAt(0);
    EXPECT_EQ(fade.NameProperty().GetValue(), "Fade the front");
    EXPECT_EQ(fade.IDProperty().GetValue(), 3u);
    EXPECT_EQ(fade.FixtureActionProperty().GetValue(), krToolObject::kFadeOut);
    EXPECT_EQ(fade.SelectTypeProperty().GetValue(), krToolObject::kSelectCustom);
    // The order counts: 12 stays before 4, so sorting the IDs on load would fail here.
    EXPECT_EQ(fade.FixtureIDs(), (std::vector<uint32_t>{12, 4}));
    EXPECT_TRUE(fade.ConfirmationProperty().GetValue());
    EXPECT_EQ(fade.SVGImageNameProperty().GetValue(),
              krToolObject::GetFullSVGPath("lightbulb-line.svg"));
    krToolObject& opening = ToolAt(1);
    EXPECT_EQ(opening.ToolTypeProperty().GetValue(), krToolObject::kSceneTool);
    EXPECT_EQ(opening.SceneIDProperty().GetValue(), 5u);
    EXPECT_EQ(opening.FadeTimeProperty().GetValue(), 3000u);
    EXPECT_TRUE(opening.GetLegacyPicture().IsOk());

    // A byte comparison also covers attribute order, white space and whatever the checks above
    // don't name.
    EXPECT_EQ(Saved(), krTest::ReadBytes(path));
}

TEST_F(ShowFileToolsTest, AnOlderShowsPictureNumberBecomesItsIconFile)
{
    // There is no SVG_Image_Name here, so the icon can only come from the number 4.
    Load("<Korvid version=\"4.0\"><Tools>"
         "<Tool><Generic ID=\"2\" Name=\"Release all\" Bitmap=\"4\"/></Tool>"
         "</Tools></Korvid>");
    ASSERT_EQ(pool.GetPool()->size(), 1u);
    EXPECT_EQ(ToolAt(0).SVGImageNameProperty().GetValue(),
              krToolObject::GetFullSVGPath("unlock-line.svg"));
    // The number is kept beside the new name, and the file gets the bare name although the
    // property holds the full path.
    EXPECT_NE(Saved().find("Bitmap=\"4\" SVG_Image_Name=\"unlock-line.svg\""), std::string::npos);
}

// A tool whose Description was edited leaves the filter of tools, but it is still a tool of the
// show and is saved with the others.
TEST_F(ShowFileToolsTest, EveryToolIsSavedAlsoOneWithAnEditedDescription)
{
    Load("<Korvid version=\"4.0\"><Tools>"
         "<Tool><Generic ID=\"1\" Name=\"A\"/></Tool>"
         "<Tool><Generic ID=\"2\" Name=\"B\" Description=\"Effects\"/></Tool>"
         "</Tools></Korvid>");
    ASSERT_EQ(pool.GetPool()->size(), 2u);
    gxObjectWithPropertiesPool found;
    // B has the ID asked for, so only its Description, "Effects" instead of "Tool", keeps it out;
    // both conditions must hold.
    pool.GetFilteredPool(&found, "GenericDescription==Tool,GenericToolID==2");
    EXPECT_TRUE(found.empty()) << "the remote API no longer finds it";
    const std::string saved = Saved();
    EXPECT_NE(saved.find("Name=\"A\""), std::string::npos);
    EXPECT_NE(saved.find("Name=\"B\" Description=\"Effects\""), std::string::npos);
}
} // namespace
