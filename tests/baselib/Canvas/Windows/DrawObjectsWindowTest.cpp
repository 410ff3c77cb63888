// The circle and image draw objects on the display: what they paint (pixel probes on bitmaps),
// the no-picture icon, decoding a picture file once and again only when it changes, and their
// handles dragged with the mouse on a real canvas, one undo step per drag.
#include "DrawObjectTestSupport.h"
#include "EventRecorder.h"

#include "Canvas/DrawObjects/DrawObjectCircel.h"
#include "Canvas/DrawObjects/DrawObjectImage.h"
#include "Canvas/DrawObjects/DrawObjectKinds.h"
#include "Object/gxUndoController.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using drawObjectTest::Looks;
using drawObjectTest::Paint;

const wxColour kWhite(255, 255, 255);
const wxColour kBrand(255, 0, 0);
// Replaces the object's own outline colour while it is selected; the centre and handle marks use
// kBrand.
const wxColour kSelectedOutline(200, 200, 200);
// Colours of the no-picture icon: its background and the slash through its middle.
const wxColour kIconBackground(235, 235, 235);
const wxColour kIconSlash(200, 30, 30);

// A BMP file, its left half in one colour and its right half in another.
void WritePicture(const wxString& path, const wxColour& left, const wxColour& right,
                  const wxSize& size = wxSize(20, 10))
{
    // The picture is split at size.x / 2, and the right half takes whatever is left, so an odd
    // width is still fully covered: a width of 5 gives 2 and 3 columns.
    wxImage picture(size);
    const int half = size.x / 2;
    picture.SetRGB(wxRect(0, 0, half, size.y), left.Red(), left.Green(), left.Blue());
    picture.SetRGB(wxRect(half, 0, size.x - half, size.y), right.Red(), right.Green(),
                   right.Blue());
    // A failed ASSERT leaves only this function, so the calling test goes on and its pixel probes
    // fail as well.
    ASSERT_TRUE(picture.SaveFile(path, wxBITMAP_TYPE_BMP));
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. With the variable
// unset, the test is marked as failed and runs on with the folder as it is.
wxString ResourcesFolder()
{
    wxString folder;
    EXPECT_TRUE(wxGetEnv("KORVID_RESOURCES", &folder)) << "KORVID_RESOURCES is not set";
    return folder;
}

// An image that counts the files it decodes.
class CountingImage : public gxDrawObjectImage
{
public:
    // Paths in the order they were requested, for the picture and the no-picture icon alike, as
    // both are decoded through ReadPicture.
    std::vector<wxString> reads;

protected:
    wxImage ReadPicture(const wxString& path) override
    {
        // Recorded before decoding, so an attempt that yields no picture counts too.
        reads.push_back(path);
        return gxDrawObjectImage::ReadPicture(path);
    }
};

TEST(DrawObjectCircelDrawing, AnUnselectedCircleIsOutlinedAndFilledInItsColours)
{
    gxDrawObjectCircel circle;
    circle.SetPosition(100, 100, false);
    circle.RadiusProperty().SetValue(60);
    circle.UpdateSize();
    circle.ColorProperty().SetValue(wxColour(0, 160, 0));
    circle.FillColorProperty().SetValue(wxColour(0, 0, 200));
    // A line of 4 centred on radius 60 covers distances 58 to 62 from the centre. The probes at
    // (100, 40) and (159, 100) fall inside that band, and (100, 35) lies beyond it.
    circle.LineWeightProperty().SetValue(4);
    const wxImage image = Paint(circle);
    EXPECT_TRUE(Looks(image, 100, 100, wxColour(0, 0, 200)));
    EXPECT_TRUE(Looks(image, 150, 100, wxColour(0, 0, 200)));
    EXPECT_TRUE(Looks(image, 100, 40, wxColour(0, 160, 0)));
    EXPECT_TRUE(Looks(image, 159, 100, wxColour(0, 160, 0)));
    EXPECT_TRUE(Looks(image, 100, 35, kWhite));
    // Inside the circle's bounding square but about 70 from the centre, so a filled square would
    // fail here.
    EXPECT_TRUE(Looks(image, 150, 50, kWhite));
}

TEST(DrawObjectCircelDrawing, ASelectedCircleShowsItsCentreAndRadiusHandle)
{
    gxDrawObjectCircel circle;
    circle.SetPosition(100, 100, false);
    circle.RadiusProperty().SetValue(60);
    circle.UpdateSize();
    circle.FillColorProperty().SetValue(wxColour(0, 0, 200));
    circle.Select(true, false);
    const wxImage image = Paint(circle);
    // Same spot as the outline probe of an unselected circle, now in the selection's grey.
    EXPECT_TRUE(Looks(image, 100, 40, kSelectedOutline));
    // The cross on the centre.
    EXPECT_TRUE(Looks(image, 100, 100, kBrand));
    // The cross is diagonal. Pixel centres (96.5, 96.5) and (96.5, 103.5) lie 3.5 left of the
    // centre and 3.5 above and below it, one on each arm.
    EXPECT_TRUE(Looks(image, 96, 96, kBrand));
    EXPECT_TRUE(Looks(image, 96, 103, kBrand));
    // Ten pixels to the left the cross has ended and the fill shows again.
    EXPECT_TRUE(Looks(image, 90, 100, wxColour(0, 0, 200)));
    // The ring of the handle around (160.5, 100.5), outside the circle too.
    EXPECT_TRUE(Looks(image, 165, 100, kBrand));
    EXPECT_TRUE(Looks(image, 160, 95, kBrand));
    EXPECT_TRUE(Looks(image, 170, 100, kWhite));
}

// Holds an image centred on (100, 100), 100 wide and 50 long, so it covers x 50 to 150 and y 75 to
// 125. The two-coloured picture is written to disk, but each test sets the image's file itself.
class DrawObjectImageDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Also makes NoImageIcon.bmp in this folder the no-picture icon, which the icon tests
        // below count on.
        gxRegisterDrawObjectKinds(ResourcesFolder());
        image.SetPosition(100, 100, false);
        Shape(100, 50, 0);
        WritePicture(picture, kLeft, kRight);
    }
    // The icon's path belongs to the class rather than to one image, so a path set in one test
    // would otherwise last into the next.
    void TearDown() override { gxDrawObjectImage::SetNoImageIconFile(wxEmptyString); }

    void Shape(float width, float length, float rotation)
    {
        image.WidthProperty().SetValue(width);
        image.LengthProperty().SetValue(length);
        image.RotationProperty().SetValue(rotation);
        image.UpdateSize();
    }

    const wxColour kLeft{0, 0, 255};
    const wxColour kRight{0, 255, 0};
    // Declared before picture, whose initialiser calls dir.File; members are initialised in the
    // order of declaration.
    krTest::TempDir dir;
    const wxString picture = dir.File("stage.bmp");
    CountingImage image;
};

TEST_F(DrawObjectImageDrawing, ThePictureIsStretchedOverTheTurnedRectangle)
{
    image.FileProperty().SetValue(picture);
    wxImage painted = Paint(image);
    EXPECT_TRUE(Looks(painted, 60, 100, kLeft));
    EXPECT_TRUE(Looks(painted, 140, 100, kRight));
    EXPECT_TRUE(Looks(painted, 100, 70, kWhite));
    EXPECT_TRUE(Looks(painted, 155, 100, kWhite));

    // Turned clockwise a quarter, the left half lies on top.
    Shape(100, 50, 90);
    // The rectangle now covers x 75 to 125 and y 50 to 150, so (60, 100), blue before the turn,
    // must be white.
    painted = Paint(image);
    EXPECT_TRUE(Looks(painted, 100, 60, kLeft));
    EXPECT_TRUE(Looks(painted, 100, 140, kRight));
    EXPECT_TRUE(Looks(painted, 60, 100, kWhite));
}

TEST_F(DrawObjectImageDrawing, ALargePictureDrawnSmallAndLargeAgainKeepsItsHalvesAndIsReadOnce)
{
    // Overwrites the small picture from SetUp before the image has read it.
    WritePicture(picture, kLeft, kRight, wxSize(400, 200));
    image.FileProperty().SetValue(picture);
    Shape(40, 20, 0);
    wxImage painted = Paint(image);
    EXPECT_TRUE(Looks(painted, 85, 100, kLeft));
    EXPECT_TRUE(Looks(painted, 115, 100, kRight));
    EXPECT_TRUE(Looks(painted, 125, 100, kWhite));

    Shape(100, 50, 0);
    painted = Paint(image);
    // These four probes sit about two pixels from the outer edges and from the split at x = 100,
    // where a shifted or badly scaled picture would show first.
    EXPECT_TRUE(Looks(painted, 52, 100, kLeft));
    EXPECT_TRUE(Looks(painted, 98, 100, kLeft));
    EXPECT_TRUE(Looks(painted, 102, 100, kRight));
    EXPECT_TRUE(Looks(painted, 148, 100, kRight));
    // One read serves both sizes, so a change of size must not decode the file again.
    EXPECT_EQ(image.reads, std::vector<wxString>{picture});
}

TEST_F(DrawObjectImageDrawing, ASelectedImageShowsItsCentreAndCornerHandles)
{
    image.FileProperty().SetValue(picture);
    image.Select(true, false);
    const wxImage painted = Paint(image);
    EXPECT_TRUE(Looks(painted, 100, 100, kBrand));
    EXPECT_TRUE(Looks(painted, 104, 104, kBrand));
    EXPECT_TRUE(Looks(painted, 90, 100, kLeft));
    // The size handle around the top-right corner (150, 75), the rotation handle around the
    // top-left one (50, 75).
    EXPECT_TRUE(Looks(painted, 155, 75, kBrand));
    EXPECT_TRUE(Looks(painted, 150, 70, kBrand));
    EXPECT_TRUE(Looks(painted, 45, 75, kBrand));
    EXPECT_TRUE(Looks(painted, 50, 80, kBrand));
    EXPECT_TRUE(Looks(painted, 160, 75, kWhite));
}

TEST_F(DrawObjectImageDrawing, AMissingOrUnreadableFileShowsTheNoPictureIcon)
{
    // Exists and has the right extension, but fails to decode. The loop also covers no path, a
    // path without a file and a folder.
    krTest::WriteBytes(dir.File("notes.bmp"), "not a picture at all");
    for (const wxString& file :
         {wxString(), dir.File("gone.bmp"), dir.File("notes.bmp"), dir.Path()})
    {
        SCOPED_TRACE(file);
        Shape(64, 64, 0);
        image.FileProperty().SetValue(file);
        const wxImage painted = Paint(image);
        // The icon's 32 x 32 pixels twice their size from (68, 68).
        EXPECT_TRUE(Looks(painted, 100, 100, kIconSlash));
        // Maps back to icon pixel (26, 4): (121 - 68) / 2 and (77 - 68) / 2, rounded down.
        EXPECT_TRUE(Looks(painted, 121, 77, kIconBackground));
        EXPECT_TRUE(Looks(painted, 66, 100, kWhite));
    }
}

TEST_F(DrawObjectImageDrawing, WithoutAReadableIconOnlyTheSelectionMarksAreDrawn)
{
    // Starts with the two letters that mark a BMP file, so the failure comes from what follows
    // them.
    krTest::WriteBytes(dir.File("icon.bmp"), "BM no picture");
    for (const wxString& icon : {dir.File("icon.bmp"), dir.File("no-icon.bmp")})
    {
        SCOPED_TRACE(icon);
        gxDrawObjectImage::SetNoImageIconFile(icon);
        // The picture is missing as well, so the image has to fall back on the unusable icon.
        image.FileProperty().SetValue(dir.File("gone.bmp"));
        image.Select(false, false);
        EXPECT_TRUE(Looks(Paint(image), 80, 100, kWhite));
        image.Select(true, false);
        const wxImage painted = Paint(image);
        // Still within the image's rectangle but 20 pixels from the centre, clear of the cross and
        // handles.
        EXPECT_TRUE(Looks(painted, 80, 100, kWhite));
        EXPECT_TRUE(Looks(painted, 100, 100, kBrand));
    }
}

// A picture used to be read from its file at every paint.
TEST_F(DrawObjectImageDrawing, APictureIsDecodedOnceUntilItsFileOrPathChanges)
{
    image.FileProperty().SetValue(picture);
    for (int paint = 0; paint < 3; ++paint)
        EXPECT_TRUE(Looks(Paint(image), 60, 100, kLeft));
    EXPECT_EQ(image.reads, std::vector<wxString>{picture});

    // A file written anew and given a later modification time.
    const std::filesystem::path path(picture.fn_str().data());
    const auto modified = std::filesystem::last_write_time(path);
    WritePicture(picture, kRight, kLeft);
    // Set after the rewrite, which would itself change the time. The new file is as long as the
    // old one, and a quick rewrite could keep the same timestamp, so the step of two seconds makes
    // the change certain to be seen.
    std::filesystem::last_write_time(path, modified + std::chrono::seconds(2));
    for (int paint = 0; paint < 2; ++paint)
        EXPECT_TRUE(Looks(Paint(image), 60, 100, kRight));
    EXPECT_EQ(image.reads.size(), 2u);

    const wxString other = dir.File("other.bmp");
    WritePicture(other, wxColour(255, 255, 0), kLeft);
    image.FileProperty().SetValue(other);
    for (int paint = 0; paint < 2; ++paint)
        EXPECT_TRUE(Looks(Paint(image), 60, 100, wxColour(255, 255, 0)));
    EXPECT_EQ(image.reads, (std::vector<wxString>{picture, picture, other}));
}

TEST_F(DrawObjectImageDrawing, TheIconIsDecodedOnceAndTheFileAgainWhenItAppears)
{
    image.FileProperty().SetValue(dir.File("later.bmp"));
    for (int paint = 0; paint < 3; ++paint)
        EXPECT_TRUE(Looks(Paint(image), 100, 100, kIconSlash));
    const wxString icon = ResourcesFolder() + "/NoImageIcon.bmp";
    // Only the icon was decoded: a path without a file never reaches ReadPicture, even over three
    // paints.
    EXPECT_EQ(image.reads, std::vector<wxString>{icon});

    // The file property is not set again, so the paint itself has to notice that the file now
    // exists.
    WritePicture(dir.File("later.bmp"), kLeft, kRight);
    for (int paint = 0; paint < 2; ++paint)
        EXPECT_TRUE(Looks(Paint(image), 60, 100, kLeft));
    EXPECT_EQ(image.reads, (std::vector<wxString>{icon, dir.File("later.bmp")}));
}

class DrawObjectsMouseTest : public drawObjectTest::DrawObjectsOnCanvas
{
};

TEST_F(DrawObjectsMouseTest, DraggingTheRadiusHandleIsOneUndoStep)
{
    auto& circle = Show<gxDrawObjectCircel>();
    circle.RadiusProperty().SetValue(50);
    circle.UpdateSize();
    // Starts on the handle, 50 right of the centre at (0, 0). The last point has x = 90, which
    // becomes the radius.
    Drag({50, 0}, {{70, 10}, {85.5, -20}, {90, 5}});
    EXPECT_EQ(circle.RadiusProperty().GetValue(), 90u);
    EXPECT_DOUBLE_EQ(circle.GetWidth(), 180);
    EXPECT_FALSE(circle.IsHandleGrabbed());
    EXPECT_EQ(circle.GetPosition(), wxRealPoint(0, 0));
    ASSERT_EQ(undo.GetUndoList().size(), 1u);

    // Left of the centre the smallest radius stays.
    Drag({90, 0}, {{-30, 0}});
    // The pointer is 30 away from the centre, yet the radius is 5: the side counts, not just the
    // distance.
    EXPECT_EQ(circle.RadiusProperty().GetValue(), 5u);
    ASSERT_EQ(undo.GetUndoList().size(), 2u);
    undo.Undo();
    EXPECT_EQ(circle.RadiusProperty().GetValue(), 90u);
    undo.Undo();
    EXPECT_EQ(circle.RadiusProperty().GetValue(), 50u);
    // The undo restores the size along with the radius, without a call to UpdateSize here.
    EXPECT_DOUBLE_EQ(circle.GetWidth(), 100);
}

TEST_F(DrawObjectsMouseTest, DraggingTheImagesHandlesIsOneUndoStepEach)
{
    auto& image = Show<gxDrawObjectImage>();
    image.WidthProperty().SetValue(100);
    image.LengthProperty().SetValue(50);
    image.UpdateSize();
    // The centre stays put while the corner moves to (60, -20), so the width becomes 2 * 60 = 120
    // and the length 2 * 20 = 40.
    Drag({50, -25}, {{56, -30}, {60, -20}});
    EXPECT_NEAR(image.WidthProperty().GetValue(), 120, 1e-3);
    EXPECT_NEAR(image.LengthProperty().GetValue(), 40, 1e-3);
    EXPECT_NEAR(image.GetWidth(), 120, 1e-3);
    ASSERT_EQ(undo.GetUndoList().size(), 1u);

    // The top-left corner, now at (-60, -20), turned to straight above the centre.
    Drag({-60, -20}, {{-40, -60}, {0, -90}});
    // The corner starts atan(20 / 60), about 18.4 degrees, above the leftward axis. Straight up is
    // 90 degrees from that axis, which leaves a clockwise turn of about 71.6 degrees, the
    // arctangent of 3.
    EXPECT_NEAR(image.RotationProperty().GetValue(), std::atan(3.0) / M_PI * 180, 1e-3);
    ASSERT_EQ(undo.GetUndoList().size(), 2u);
    undo.Undo();
    EXPECT_EQ(image.RotationProperty().GetValue(), 0);
    undo.Undo();
    // One undo brings back both width and length, as a drag of the size handle changes them in a
    // single step.
    EXPECT_EQ(image.WidthProperty().GetValue(), 100);
    EXPECT_EQ(image.LengthProperty().GetValue(), 50);
    EXPECT_DOUBLE_EQ(image.GetWidth(), 100);
}
} // namespace
