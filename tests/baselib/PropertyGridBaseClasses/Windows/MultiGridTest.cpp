// Summary and child rows of multi-value properties in a real grid on a frame.
#include "../MultiTestSupport.h"
#include "GridFrame.h"
#include "TestSupport.h"

#include "PropertyGridBaseClasses/gxMultiFloatProperty.h"
#include "PropertyGridBaseClasses/gxMultiIntProperty.h"

#include <gtest/gtest.h>

#include <wx/propgrid/propgrid.h>

#include <vector>

namespace
{
using multiTest::Labels;
using multiTest::SetValues;
using multiTest::Values;

// Each test starts with the sub-values X=1, Y=2 and Z=3 but without rows: SetUp only fills the
// property, and a test adds the rows itself.
class MultiGridRows : public krTest::GridFrameTest
{
protected:
    void SetUp() override
    {
        GridFrameTest::SetUp();
        SetValues(m_xyz, {1, 2, 3});
    }

    // The row must exist, because the result of the lookup is used unchecked. A child row is
    // addressed by the summary's name, a dot and the label, such as XYZ.Y.
    wxString Text(const char* name) { return m_grid->GetPropertyByName(name)->GetValueAsString(); }
    // Types into a row as the user does, then hands the row to the property.
    void Edit(gxMultiProperty& property, const char* row, const wxString& text)
    {
        m_grid->SetPropertyValueString(row, text);
        // False means that the property asks for no rewrite of the row, so the text typed there
        // can stay as it is.
        EXPECT_FALSE(property.UpdatePropertyValue(m_grid->GetPropertyByName(row), nullptr));
    }

    gxMultiIntProperty m_xyz{nullptr, "XYZ", Labels({"X", "Y", "Z"}), 0};
};

TEST_F(MultiGridRows, ASummaryRowHoldsAChildRowPerSubValue)
{
    wxPGProperty* summary = m_xyz.AddPropertyToPropertyGrid(m_grid);
    ASSERT_EQ(m_grid->GetPropertyByName("XYZ"), summary);
    EXPECT_EQ(summary->GetLabel(), "XYZ");
    // Label, colon and value are joined for each sub-value, with a space after the last one too.
    EXPECT_EQ(summary->GetValueAsString(), "X: 1 Y: 2 Z: 3 ");
    ASSERT_EQ(summary->GetChildCount(), 3u);
    EXPECT_EQ(summary->Item(2)->GetLabel(), "Z");
    EXPECT_EQ(summary->Item(2)->GetName(), "XYZ.Z") << "the name HasLabel answers";
    EXPECT_TRUE(m_xyz.HasLabel(summary->Item(2)->GetName()));
    EXPECT_EQ(Text("XYZ.X"), "1");
    EXPECT_EQ(Text("XYZ.Z"), "3");

    gxMultiFloatProperty scale(nullptr, "Scale", Labels({"W", "H"}), 0);
    scale.SetValue(1.5f, 0);
    // Rows show two decimals, so -0.126 appears as -0.13 in the child and in the summary alike.
    scale.SetValue(-0.126f, 1);
    scale.AddPropertyToPropertyGrid(m_grid);
    EXPECT_EQ(Text("Scale"), "W: 1.50 H: -0.13 ");
    EXPECT_EQ(Text("Scale.H"), "-0.13");

    // Without a grid the rows are only built.
    std::unique_ptr<wxPGProperty> detached(m_xyz.AddPropertyToPropertyGrid(nullptr));
    // No grid has taken this row over, so the unique_ptr has to free it together with its
    // children.
    EXPECT_EQ(detached->GetChildCount(), 3u);
}

TEST_F(MultiGridRows, SummaryItemsSetTheSubValuesTheyName)
{
    m_xyz.AddPropertyToPropertyGrid(m_grid);
    m_xyz.SetChanged(false);
    // The star keeps Y at 2, while the child rows of X and Z follow the new numbers without a
    // rebuild of the grid.
    Edit(m_xyz, "XYZ", "10,*,30");
    EXPECT_EQ(Values(m_xyz), (std::vector<int>{10, 2, 30}));
    EXPECT_EQ(Text("XYZ.X"), "10");
    EXPECT_EQ(Text("XYZ.Y"), "2");
    EXPECT_EQ(Text("XYZ.Z"), "30");
    EXPECT_EQ(Text("XYZ"), "10,*,30") << "the typed text stays";

    struct Case
    {
        const char* typed;
        int multiEditIndex;
        std::vector<int> values;
    };
    // The cases run in order on one property, so each starts from the values the one before left:
    // the 1 and 3 of the fourth case come from the third. At index 3, 5/2 gives 5 + 3 x 2 = 11 and
    // 1/-1 gives 1 - 3 = -2.
    const Case cases[] = {
        {"5/2", 2, {9, 2, 30}},         // start + index x step
        {"5/2, 1/-1", 3, {11, -2, 30}}, // one step per item
        {"1,2,3,4,5", 0, {1, 2, 3}},    // extra items are ignored
        {"x, 8, 2/y", 0, {1, 8, 3}},    // unreadable items leave their values
        {"7.9,-7.9", 0, {7, -7, 3}},    // truncated toward zero
        {"", 0, {7, -7, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // The index has to be set before the edit, which multiplies the step by it.
        m_xyz.SetMultiEditIndex(c.multiEditIndex);
        Edit(m_xyz, "XYZ", c.typed);
        EXPECT_EQ(Values(m_xyz), c.values);
    }
    // The number read for X was 7.9: the stored integer is cut to 7, while the row rounds to 8.
    // The empty text that followed changed neither.
    EXPECT_EQ(Text("XYZ.X"), "8") << "the child shows the read number as %.0f";
}

TEST_F(MultiGridRows, AChildRowSetsItsSubValueAndRebuildsTheSummary)
{
    m_xyz.AddPropertyToPropertyGrid(m_grid);
    Edit(m_xyz, "XYZ", "10,*,30");
    // The summary still shows the typed 10,*,30 at this point; an edit of a child replaces it by
    // the labelled form, built from the stored sub-values.
    Edit(m_xyz, "XYZ.Y", "7");
    EXPECT_EQ(Values(m_xyz), (std::vector<int>{10, 7, 30}));
    EXPECT_EQ(Text("XYZ"), "X: 10 Y: 7 Z: 30 ");
    EXPECT_EQ(m_xyz.GetValueString(nullptr), "X=10,Y=7,Z=30,");

    m_xyz.SetMultiEditIndex(3);
    // A child row takes the same start and step form as an item of the summary: 0 + 3 x -2 = -6.
    Edit(m_xyz, "XYZ.Z", "0/-2");
    EXPECT_EQ(m_xyz.GetValue(2), -6);
    Edit(m_xyz, "XYZ.X", "ten");
    EXPECT_EQ(m_xyz.GetValue(0), 10) << "an unreadable text leaves the value";
    EXPECT_EQ(Text("XYZ"), "X: 10 Y: 7 Z: -6 ");

    gxMultiFloatProperty scale(nullptr, "Scale", Labels({"W", "H"}), 0);
    scale.AddPropertyToPropertyGrid(m_grid);
    Edit(scale, "Scale", "1.234,*");
    EXPECT_EQ(Text("Scale.W"), "1.23");
    Edit(scale, "Scale.H", "2.5");
    // W is still 1.234 although its row shows 1.23, so editing H must not read the rounded text of
    // its neighbour back into the value.
    EXPECT_EQ(Values(scale), (std::vector<float>{1.234f, 2.5f}));
    EXPECT_EQ(Text("Scale"), "W: 1.23 H: 2.50 ");
}

TEST_F(MultiGridRows, DifferingSubValuesBlankTheirChildAndTheSummary)
{
    wxPGProperty* summary = m_xyz.AddPropertyToPropertyGrid(m_grid);
    gxMultiIntProperty other(nullptr, "XYZ", Labels({"X", "Y", "Z"}), 0);
    SetValues(other, {1, 5, 3});
    // The property whose values built the rows goes first and finds them equal. The second one
    // then meets 2 where it holds 5, which blanks Y and with it the summary.
    for (gxMultiIntProperty* shown : {&m_xyz, &other})
        for (const char* row : {"XYZ", "XYZ.X", "XYZ.Y", "XYZ.Z"})
            shown->InvalidateCheck(m_grid->GetPropertyByName(row));
    EXPECT_TRUE(summary->IsValueUnspecified());
    EXPECT_TRUE(m_grid->GetPropertyByName("XYZ.Y")->IsValueUnspecified());
    EXPECT_FALSE(m_grid->GetPropertyByName("XYZ.X")->IsValueUnspecified());
    EXPECT_FALSE(m_grid->GetPropertyByName("XYZ.Z")->IsValueUnspecified());

    gxMultiFloatProperty first(nullptr, "Scale", Labels({"W", "H"}), 0);
    gxMultiFloatProperty second(nullptr, "Scale", Labels({"W", "H"}), 0);
    first.SetValue(0.25f, 0);
    second.SetValue(0.25f, 0);
    second.SetValue(0.01f, 1);
    first.AddPropertyToPropertyGrid(m_grid);
    for (gxMultiFloatProperty* shown : {&first, &second})
        for (const char* row : {"Scale.W", "Scale.H"})
            shown->InvalidateCheck(m_grid->GetPropertyByName(row));
    EXPECT_FALSE(m_grid->GetPropertyByName("Scale.W")->IsValueUnspecified());
    EXPECT_TRUE(m_grid->GetPropertyByName("Scale.H")->IsValueUnspecified());
    // The loop passes only the child rows, so the summary is blanked through the child that
    // differs and needs no check of its own.
    EXPECT_TRUE(m_grid->GetPropertyByName("Scale")->IsValueUnspecified());
}
} // namespace
