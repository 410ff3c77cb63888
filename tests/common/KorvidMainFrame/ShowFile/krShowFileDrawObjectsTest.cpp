// The standard sections know the circle and image draw objects: a show's drawings are read as
// those kinds and written back as they were read.
#include "ShowSectionsTest.h"
#include "TestSupport.h"

#include "Canvas/DrawObjects/DrawObjectCircel.h"
#include "Canvas/DrawObjects/DrawObjectImage.h"
#include "KorvidMainFrame/krShowFile.h"
#include "KorvidObjects/krGlobals.h"
#include "Object/gxPool.h"
#include "Platform/krPlatform.h"

#include <gtest/gtest.h>

#include <wx/xml/xml.h>

namespace
{
// Adds to the base fixture the cleanup of state that gxDrawObject and gxDrawObjectImage hold
// statically, which would otherwise outlive the test's own pool and sections.
class ShowFileDrawObjectsTest : public ShowSectionsTest
{
protected:
    void TearDown() override
    {
        // The base goes first because it deletes the show's objects while g_Pool still points to
        // the pool.
        ShowSectionsTest::TearDown();
        gxDrawObject::ClearUnknownElements();
        // Emptied so that a path set for one test cannot satisfy the icon test after it.
        gxDrawObjectImage::SetNoImageIconFile(wxEmptyString);
    }
};

TEST_F(ShowFileDrawObjectsTest, ACircleAndAnImageAreReadAsTheirKindsAndWrittenBackUnchanged)
{
    const wxString path = KORVID_TEST_SOURCE_DIR
        "/common/KorvidMainFrame/ShowFile/data/DrawObjectsShow.krl";
    wxXmlDocument document;
    ASSERT_EQ(krShowFile::Read(path, document), krShowFile::ReadResult::ok);
    sections.Load(document.GetRoot(), {});

    // Fatal, since at(0) and at(1) below need both objects; their order is also checked, circle
    // first.
    ASSERT_EQ(pool.GetPool()->size(), 2u);
    auto* circle = dynamic_cast<gxDrawObjectCircel*>(pool.GetPool()->at(0));
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->NameProperty().GetValue(), "Follow spot mark");
    EXPECT_EQ(circle->RadiusProperty().GetValue(), 35u);
    EXPECT_EQ(circle->LineWeightProperty().GetValue(), 3u);
    EXPECT_EQ(circle->FillColorProperty().GetValue(), wxColour(40, 60, 80));
    // The width follows from the radius: 2 x 35 = 70.
    EXPECT_DOUBLE_EQ(circle->GetWidth(), 70);
    EXPECT_TRUE(circle->DrawOnTopProperty().GetValue());
    EXPECT_EQ(circle->GetPosition(), wxRealPoint(120.5, -40));
    auto* image = dynamic_cast<gxDrawObjectImage*>(pool.GetPool()->at(1));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->NameProperty().GetValue(), "Stage plan");
    EXPECT_EQ(image->FileProperty().GetValue(), "/shows/stage.bmp");
    EXPECT_EQ(image->RotationProperty().GetValue(), 90);
    EXPECT_DOUBLE_EQ(image->GetWidth(), 640);
    EXPECT_DOUBLE_EQ(image->GetHeight(), 480);
    EXPECT_TRUE(gxDrawObject::GetUnknownElements().empty());

    // Load takes each section out of the document as it is read, so the comparison builds a new
    // one from the pool. It is byte for byte, so a changed layout or attribute order fails too.
    EXPECT_EQ(krShowFile::Serialize(*sections.BuildDocument(false)), krTest::ReadBytes(path));
}

TEST_F(ShowFileDrawObjectsTest, TheImagesIconComesFromTheResourcesFolder)
{
    // Nothing here sets the path, so it has to be in place once SetUp has run.
    EXPECT_EQ(gxDrawObjectImage::GetNoImageIconFile(),
              krPlatform::GetResourcesDir() + "/NoImageIcon.bmp");
}
} // namespace
