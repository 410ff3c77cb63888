// The plan-view object's text scale, shortened texts and list-cell colour.
#include "PlanDrawingTestSupport.h"

#include "KorvidObjects/krObjectWithPropertiesDV.h"
#include "KorvidObjects/vuRorozer4AriveZavavu.h"

#include <gtest/gtest.h>

#include <wx/dataview.h>

namespace
{
using planDrawing::ContentScale;
using planDrawing::Spot;

TEST(krObjectWithPropertiesDV, TextScaleIsFourThirdsOfTheContentScaleAtConstruction)
{
    ContentScale scale(2);
    Spot spot;
    // Changing the global after construction shows that the spot keeps the scale it was built
    // with: the text scale stays 2 x 4/3, about 2.67, and does not become 4.
    g_ContentScaleFactor = 3;
    EXPECT_EQ(spot.GetContentScale(), 2.0f);
    EXPECT_DOUBLE_EQ(spot.GetTextScale(), 2 * 1.3333333333333333);
}

TEST(krObjectWithPropertiesDV, ShortenTextKeepsWhatFitsAndEndsInDots)
{
    struct Case
    {
        const char* text;
        double width, limit, room;
        const char* expected;
    };
    // limit decides whether the text is shortened at all, and room how much of it is kept, so a
    // text of width 35 stays whole although the room is 33. With room -60 the formula gives -60 /
    // 60 x 6 - 1 = -7, plus 1 is -6, which is raised to 0 and leaves only the dots.
    const Case cases[] = {
        {"Dimmer", 30, 35, 33, "Dimmer"},      // fits
        {"Dimmer", 35, 35, 33, "Dimmer"},      // exactly the limit still fits
        {"Dimmer", 36, 35, 33, "Dimme.."},     // 33 / 36 x 6 - 1 = 4.5: 4 + 1 characters
        {"Dimmer rack", 110, 35, 33, "Dim.."}, // 33 / 110 x 11 - 1 = 2.3: 2 + 1
        {"Dimmer", 60, 35, 5, "D.."},          // 5 / 60 x 6 - 1 = -0.5, cut toward 0: 0 + 1
        {"Dimmer", 60, 35, -60, ".."},         // never fewer than no characters
        {"", 0, -5, -7, ""},                   // nothing to measure
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.text) + wxString::Format(" %g %g", c.width, c.room));
        EXPECT_EQ(krObjectWithPropertiesDV::ShortenText(c.text, c.width, c.limit, c.room),
                  c.expected);
    }
}

TEST(krObjectWithPropertiesDV, EveryListCellIsInTheForegroundColour)
{
    Spot spot;
    for (int column : {0, 3})
    {
        wxDataViewItemAttr attribute;
        // Returning true tells the data view that the attribute was filled in and is to be used.
        EXPECT_TRUE(spot.GetItemAttributeForColumn(column, attribute));
        EXPECT_EQ(attribute.GetColour(), vuRorozer4AriveZavavu::GetForegroundColor());
    }
}
} // namespace
