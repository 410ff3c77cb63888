// The pictures a network item renders from its model's artwork, shared through the cache.
#include "PlanDrawingTestSupport.h"
#include "TestSupport.h"

#include "KorvidObjects/krDevicePictureCache.h"
#include "KorvidObjects/krNetworkItem.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/mstream.h>

#include <memory>
#include <string>

namespace
{
using Scheme = vuRorozer4AriveZavavu;

using planDrawing::ColourDistance;

// A device model with its own artwork: a 40 x 20 front with a red rectangle and a 10 x 30 back
// with a blue one, each with a transparent margin of 2.
const char kFrontSvg[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                         "<rect x=\"2\" y=\"2\" width=\"36\" height=\"16\" fill=\"#c00000\"/>"
                         "</svg>";
const char kBackSvg[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"30\">"
                        "<rect x=\"2\" y=\"2\" width=\"6\" height=\"26\" fill=\"#0000c0\"/>"
                        "</svg>";

// The texts are public members so that a test can give one item a text of its own. They are bare
// pointers, so a buffer put in here has to live at least until CreateImageData has run.
class PictureModel : public krNetworkItem
{
public:
    const char* GetSVGDataStringFront() override { return front; }
    const char* GetSVGDataStringBack() override { return back; }

    const char* front = kFrontSvg;
    const char* back = kBackSvg;
};

// Calls the PNG handler directly, so no image handler has to be registered with wxImage first. The
// stream reads the caller's bytes in place, and a failed load is reported here as a test failure.
wxImage DecodePng(const unsigned char* bytes, int size)
{
    wxImage image;
    wxMemoryInputStream stream(bytes, size);
    wxPNGHandler handler;
    EXPECT_TRUE(handler.LoadFile(&image, stream, false));
    return image;
}

TEST(krNetworkItemDrawing, PicturesAreNullUntilCreatedThenPngOfTheArtwork)
{
    PictureModel model;
    // Starts at -1 so that the 0 checked below must have been written by the call.
    int size = -1;
    EXPECT_EQ(model.GetSVGDataFront(size), nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(model.GetSVGDataBack(size), nullptr);
    EXPECT_EQ(size, 0);

    model.CreateImageData();

    struct Side
    {
        const char* name;
        const unsigned char* bytes;
        int size;
        wxSize pictureSize;
        wxColour colour;
    };
    int frontSize = 0;
    int backSize = 0;
    const unsigned char* front = model.GetSVGDataFront(frontSize);
    const unsigned char* back = model.GetSVGDataBack(backSize);
    const Side sides[] = {
        {"front", front, frontSize, wxSize(40, 20), wxColour(0xc0, 0, 0)},
        {"back", back, backSize, wxSize(10, 30), wxColour(0, 0, 0xc0)},
    };
    for (const Side& side : sides)
    {
        SCOPED_TRACE(side.name);
        ASSERT_NE(side.bytes, nullptr);
        // Eight bytes are the PNG signature alone; a picture needs more.
        ASSERT_GT(side.size, 8);
        const wxImage image = DecodePng(side.bytes, side.size);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetSize(), side.pictureSize);
        // The centre lies inside the rectangle on both sides: (20, 10) on the front, (5, 15) on
        // the back. The corner (0, 0) lies in the margin of 2 and has to stay transparent.
        const int x = side.pictureSize.x / 2;
        const int y = side.pictureSize.y / 2;
        EXPECT_EQ(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)),
                  side.colour);
        ASSERT_TRUE(image.HasAlpha());
        EXPECT_EQ(image.GetAlpha(x, y), 255);
        EXPECT_EQ(image.GetAlpha(0, 0), 0) << "the margin is transparent";
    }
}

// An item of no particular model still has something to show: the warning sign, rendered at 32 x
// 32. With no text for the back, CreateImageData leaves that picture null.
TEST(krNetworkItemDrawing, BaseShowsTheWarningSignInFrontAndNoBack)
{
    krNetworkItem item;
    EXPECT_STREQ(item.GetSVGDataStringFront(), Scheme::GetWarningSignSvg());
    EXPECT_EQ(item.GetSVGDataStringBack(), nullptr);
    item.CreateImageData();
    int size = 0;
    const unsigned char* front = item.GetSVGDataFront(size);
    ASSERT_NE(front, nullptr);
    const wxImage image = DecodePng(front, size);
    EXPECT_EQ(image.GetSize(), wxSize(32, 32));
    ASSERT_TRUE(image.HasAlpha());
    EXPECT_EQ(image.GetAlpha(0, 0), 0);
    // Compared with a small tolerance, since rendering may shift the colour slightly.
    EXPECT_LE(ColourDistance(image, 8, 24, wxColour(255, 128, 0)), 3);
    // size still holds the length of the front picture here, so the 0 checked next shows that the
    // call resets it.
    EXPECT_EQ(item.GetSVGDataBack(size), nullptr) << "a model without back text";
    EXPECT_EQ(size, 0);
}

TEST(krNetworkItemDrawing, EachPictureIsRenderedOnceAndSharedByTheItemsShowingIt)
{
    // The cache is global and may already hold pictures, so the tests compare against the count at
    // their start. One PictureModel adds two, front and back.
    const size_t before = g_DevicePictureCache.GetCount();
    auto first = std::make_unique<PictureModel>();
    first->CreateImageData();
    EXPECT_EQ(g_DevicePictureCache.GetCount(), before + 2);
    int size = 0;
    const unsigned char* front = first->GetSVGDataFront(size);
    const unsigned char* back = first->GetSVGDataBack(size);

    first->CreateImageData();
    EXPECT_EQ(first->GetSVGDataFront(size), front) << "asked again, not rendered again";
    EXPECT_EQ(first->GetSVGDataBack(size), back);

    // Another item of the model, its text in a buffer of its own.
    const std::string copy = kFrontSvg;
    // Equal text at another address must find the same picture: the cache goes by the content of
    // the text, not by its pointer. The count therefore stays at two more than before.
    PictureModel second;
    second.front = copy.c_str();
    second.CreateImageData();
    EXPECT_EQ(second.GetSVGDataFront(size), front);
    EXPECT_EQ(second.GetSVGDataBack(size), back);
    EXPECT_EQ(g_DevicePictureCache.GetCount(), before + 2);

    // The second item still holds both pictures, so the first one's end must neither free them nor
    // move their bytes.
    first.reset();
    EXPECT_EQ(second.GetSVGDataFront(size), front) << "kept by the item that remains";
    EXPECT_EQ(g_DevicePictureCache.GetCount(), before + 2);
}

// The cache does not keep pictures for later use: when the last item showing them is destroyed,
// their entries go as well.
TEST(krNetworkItemDrawing, PicturesGoWithTheLastItemHoldingThem)
{
    const size_t before = g_DevicePictureCache.GetCount();
    {
        PictureModel model;
        model.CreateImageData();
        EXPECT_EQ(g_DevicePictureCache.GetCount(), before + 2);
    }
    EXPECT_EQ(g_DevicePictureCache.GetCount(), before);
}

// A text that cannot be rendered makes SetSVGData return false and leaves the old picture in
// place, with the same pointer and size. Null is turned down silently; the other cases print one
// line that says whether opening the image or getting its buffer failed.
TEST(krNetworkItemDrawing, UnrenderableTextLeavesThePictureAsItWas)
{
    PictureModel model;
    model.CreateImageData();
    int size = 0;
    const unsigned char* front = model.GetSVGDataFront(size);
    ASSERT_NE(front, nullptr);

    struct Case
    {
        const char* name;
        const char* svg;
        const char* line;
    };
    const Case cases[] = {
        {"null text", nullptr, ""},
        {"no picture", "plain text", "Could not open SVG image.\n"},
        {"no size", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>",
         "Could not open SVG image.\n"},
        {"too large", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40000\" height=\"2\"/>",
         "Could not alloc image buffer.\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the text compared below holds the output of that case alone.
        krTest::StdoutCapture output;
        EXPECT_FALSE(model.SetSVGData(c.svg, true));
        EXPECT_EQ(output.Text(), c.line);
        int after = 0;
        EXPECT_EQ(model.GetSVGDataFront(after), front);
        EXPECT_EQ(after, size);
    }
}
} // namespace
