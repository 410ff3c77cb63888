// Scalar rows in a real grid on a frame.
#include "../ScalarTestSupport.h"
#include "GridFrame.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>

namespace
{
using scalarTest::EveryScalar;

using GridRows = krTest::GridFrameTest;

// Rows of all scalar types are built from one object, then a second object is checked against the
// same rows to see which of them go blank.
TEST_F(GridRows, EachTypeAddsItsRow)
{
    EveryScalar object;
    // These settings come before the rows are added because they shape a row as it is built: base
    // 16, for example, decides both the number format and the editor of the id row.
    object.m_generic.SetExpanded(false, wxEmptyString);
    object.m_id.SetDisplayBase(16);
    object.m_id.SetValue(0x2A);
    object.m_offset.SetValue(-5);
    object.m_name.SetMultiLine(true);

    // The category goes in first, while it has no rows yet; whether it is collapsed is checked
    // only after the others have followed.
    wxPGProperty* category = object.m_generic.AddPropertyToPropertyGrid(m_grid);
    wxPGProperty* lock = object.m_lock.AddPropertyToPropertyGrid(m_grid);
    wxPGProperty* offset = object.m_offset.AddPropertyToPropertyGrid(m_grid);
    wxPGProperty* id = object.m_id.AddPropertyToPropertyGrid(m_grid);
    wxPGProperty* scale = object.m_scale.AddPropertyToPropertyGrid(m_grid);
    wxPGProperty* name = object.m_name.AddPropertyToPropertyGrid(m_grid);
    wxPGProperty* image = object.m_image.AddPropertyToPropertyGrid(m_grid);
    krTest::PumpEvents();

    EXPECT_TRUE(category->IsKindOf(wxCLASSINFO(wxPropertyCategory)));
    // A collapsed category used to come up expanded: the grid ignores Collapse on a
    // category that has no rows yet.
    EXPECT_FALSE(m_grid->IsPropertyExpanded(category));
    EXPECT_TRUE(lock->IsKindOf(wxCLASSINFO(wxBoolProperty)));
    EXPECT_EQ(lock->GetEditorClass(), wxPGEditor_CheckBox);
    EXPECT_TRUE(offset->IsKindOf(wxCLASSINFO(wxIntProperty)));
    EXPECT_EQ(offset->GetEditorClass(), wxPGEditor_SpinCtrl);
    EXPECT_TRUE(id->IsKindOf(wxCLASSINFO(wxUIntProperty)));
    EXPECT_EQ(id->GetAttribute(wxPG_UINT_BASE).GetLong(), 16);
    EXPECT_NE(id->GetEditorClass(), wxPGEditor_SpinCtrl) << "no spin editor for base 16";
    EXPECT_EQ(id->GetValueAsString(), "2A");
    EXPECT_TRUE(scale->IsKindOf(wxCLASSINFO(wxFloatProperty)));
    EXPECT_TRUE(name->IsKindOf(wxCLASSINFO(wxLongStringProperty)));
    EXPECT_TRUE(image->IsKindOf(wxCLASSINFO(wxFileProperty)));
    EXPECT_EQ(m_grid->GetPropertyByName("GenericOffset"), offset);

    // A second object whose values differ in some rows: those rows become unspecified.
    EveryScalar other;
    // The id equals the one in the first object, so its row has to keep its value; offset (-6
    // against -5) and lock differ.
    other.m_id.SetValue(0x2A);
    other.m_offset.SetValue(-6);
    other.m_lock.SetValue(true);
    // The object that built the rows is checked first and must find its own values there. The
    // other object then blanks the rows that do not match it.
    object.m_lock.InvalidateCheck(lock);
    object.m_id.InvalidateCheck(id);
    object.m_offset.InvalidateCheck(offset);
    other.m_lock.InvalidateCheck(lock);
    other.m_id.InvalidateCheck(id);
    other.m_offset.InvalidateCheck(offset);
    EXPECT_TRUE(lock->IsValueUnspecified());
    EXPECT_FALSE(id->IsValueUnspecified());
    EXPECT_TRUE(offset->IsValueUnspecified());
}

TEST_F(GridRows, TypedValuesComeBackNormalised)
{
    gxUIntProperty universe(nullptr, "Universe", wxPG_LABEL, 0, 10);
    universe.SetMinAndMax(1, 10);
    wxPGProperty* row = universe.AddPropertyToPropertyGrid(m_grid);
    // One above the maximum of 10 goes round to the minimum, so 1 is stored rather than 10.
    m_grid->SetPropertyValueString(row, "11");
    // A true result means that the stored value is not the one typed. The caller has to write the
    // property's text back, or the row would go on showing 11.
    if (universe.UpdatePropertyValue(row, nullptr))
        row->SetValueFromString(universe.GetValueString(row));
    EXPECT_EQ(universe.GetValue(), 1u);
    EXPECT_EQ(row->GetValueAsString(), "1");
}

TEST_F(GridRows, PasswordRowsHandBackTheUnmaskedText)
{
    gxStringProperty code(nullptr, "Code", wxPG_LABEL, gxPROP_PASSWORD, "old");
    wxPGProperty* row = code.AddPropertyToPropertyGrid(m_grid);
    row->SetAttribute(wxPG_STRING_PASSWORD, true);
    m_grid->SetPropertyValueString(row, "secret");
    EXPECT_NE(row->GetValueAsString(), "secret") << "the shown text is masked";
    // The property has to read the row's raw value here, since the displayed text would store the
    // mask instead of the password.
    code.UpdatePropertyValue(row, nullptr);
    EXPECT_EQ(code.GetValue(), "secret");
    // The comparison must use the unmasked text as well; against the mask, a row holding the very
    // same password would be blanked.
    code.InvalidateCheck(row);
    EXPECT_FALSE(row->IsValueUnspecified());
}

// A hexadecimal row used to be rewritten with the decimal text "%u", which the row reads as
// hexadecimal digits: a stored 15 came back as 0x15.
TEST_F(GridRows, HexadecimalRowsAreRewrittenInTheirOwnBase)
{
    gxUIntProperty start(nullptr, "Start Universe", wxPG_LABEL, 0, 0x20);
    start.SetDisplayBase(16);
    start.SetMinAndMax(0, 0x7FFF);
    wxPGProperty* row = start.AddPropertyToPropertyGrid(m_grid);
    // The row reads its text in base 16, so this is 32768, one more than the maximum of 32767.
    m_grid->SetPropertyValueString(row, "8000");
    ASSERT_TRUE(start.UpdatePropertyValue(row, nullptr));
    EXPECT_EQ(start.GetValue(), 0u) << "0x8000 is past the maximum going up";
    EXPECT_EQ(start.GetValueString(nullptr), "0");

    start.SetValue(15);
    // Without a row the text is decimal; given the row, it follows the base that row reads.
    EXPECT_EQ(start.GetValueString(nullptr), "15");
    EXPECT_EQ(start.GetValueString(row), "F");
    // Writing the row's own text back is a round trip: F is read as 15, whereas the decimal text
    // 15 would be read as 21.
    row->SetValueFromString(start.GetValueString(row));
    EXPECT_EQ(row->GetValue().GetLong(), 15);
}
} // namespace
