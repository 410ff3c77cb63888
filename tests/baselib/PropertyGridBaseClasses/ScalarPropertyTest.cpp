/*
 * Checks the single-value property classes and the category property: creation by class name,
 * default values, assignment, and a complete trip through an XML document. One template runs the
 * same assignment check for each value type. The round trip fills one object, saves it, passes the
 * document through text and loads a second object from the result, so both the stored form and the
 * values read back are covered.
 */
#include "PropertyGridBaseClasses/gxBoolProperty.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxFileProperty.h"
#include "PropertyGridBaseClasses/gxFloatProperty.h"
#include "PropertyGridBaseClasses/gxIntProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"
#include "ScalarTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <memory>

namespace
{
using scalarTest::EveryScalar;

TEST(ScalarProperties, CreatedByClassNameAsKindsOfProperty)
{
    const char* names[] = {"gxBoolProperty",    "gxIntProperty",    "gxUIntProperty",
                           "gxFloatProperty",   "gxStringProperty", "gxFileProperty",
                           "gxCategoryProperty"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(name));
        ASSERT_TRUE(object);
        EXPECT_TRUE(object->IsKindOf(wxCLASSINFO(gxProperty)));
        auto* property = static_cast<gxProperty*>(object.get());
        EXPECT_EQ(property->GetName(), "");
        EXPECT_EQ(property->GetFlags(), 0);
        EXPECT_EQ(property->GetOwner(), nullptr);
    }
    // FindClass returns null for an unregistered name, hence the fatal check before the base class
    // is read.
    const wxClassInfo* file = wxClassInfo::FindClass("gxFileProperty");
    ASSERT_TRUE(file);
    EXPECT_STREQ(file->GetBaseClassName1(), L"gxStringProperty");
    EXPECT_STREQ(wxClassInfo::FindClass("gxUIntProperty")->GetBaseClassName1(), L"gxProperty");
}

TEST(ScalarProperties, DefaultConstructedValuesAreZero)
{
    EXPECT_FALSE(gxBoolProperty().GetValue());
    EXPECT_EQ(gxIntProperty().GetValue(), 0);
    EXPECT_EQ(gxIntProperty().GetMin(), INT32_MIN);
    EXPECT_EQ(gxIntProperty().GetMax(), INT32_MAX);
    EXPECT_EQ(gxUIntProperty().GetValue(), 0u);
    EXPECT_EQ(gxUIntProperty().GetMax(), UINT32_MAX);
    EXPECT_EQ(gxUIntProperty().GetDisplayBase(), 10);
    EXPECT_EQ(gxFloatProperty().GetValue(), 0.0f);
    EXPECT_EQ(gxFloatProperty().GetPrecision(), 6);
    EXPECT_EQ(gxStringProperty().GetValue(), "");
    EXPECT_EQ(gxStringProperty().GetMaxStringLength(), -1);
    EXPECT_FALSE(gxFileProperty().IsFileNameOnly());
    EXPECT_EQ(gxFileProperty().GetBasePath(), nullptr);
    EXPECT_TRUE(gxCategoryProperty().IsCategoryExpanded());
}

// Assignment copies value, label, name and flags; category, XML name, tag and marks stay.
template <class P, class V>
void CheckAssignment(V first, V second)
{
    P target(nullptr, "Old Label", "OldName", 0x1, first);
    target.SetCategory("Generic");
    target.SetTlvTag(4);
    // Giving the target new settings may mark it, so the mark is cleared last. A clear mark after
    // the assignment then shows that assigning does not count as a change.
    target.SetChanged(false);
    P source(nullptr, "New (Label)", "NewName", 0x41, second);
    source.SetCategory("Other");
    source.SetTlvTag(9);

    target = source;
    EXPECT_EQ(target.GetValue(), second);
    EXPECT_EQ(target.GetLabel(), "New (Label)");
    EXPECT_EQ(target.GetName(), "NewName");
    EXPECT_EQ(target.GetFlags(), 0x41);
    EXPECT_EQ(target.GetCategory(), "Generic");
    // The XML name was formed from the first label, "Old Label", and does not follow the new one.
    // The target therefore still saves under its former attribute name.
    EXPECT_EQ(target.GetXmlName(), "Old_Label");
    EXPECT_EQ(target.GetTlvTag(), 4u);
    EXPECT_FALSE(target.IsChanged());

    // Assigning a property to itself must not lose the value, which matters most for the string
    // kinds.
    P& self = target;
    target = self;
    EXPECT_EQ(target.GetValue(), second);
}

TEST(ScalarProperties, AssignmentCopiesValueLabelNameAndFlagsOnly)
{
    CheckAssignment<gxBoolProperty>(false, true);
    CheckAssignment<gxIntProperty>(-3, 17);
    // 4000000000 does not fit a signed int, so a copy that went through one would be noticed.
    CheckAssignment<gxUIntProperty>(3u, 4000000000u);
    CheckAssignment<gxFloatProperty>(1.5f, -0.25f);
    CheckAssignment<gxStringProperty>(wxString("a"), wxString("b"));
    CheckAssignment<gxFileProperty>(wxString("/a.svg"), wxString("/b.svg"));
}

TEST(gxCategoryProperty, WritesNothingAndKeepsItsExpandedState)
{
    gxCategoryProperty category(nullptr, "Plan view");
    EXPECT_EQ(category.GetName(), "Plan view");
    EXPECT_EQ(category.GetXmlName(), "Plan_view");
    EXPECT_TRUE(category.IsCategory());
    EXPECT_TRUE(category.GetValueAsVariant().IsNull());
    EXPECT_EQ(category.GetValueString(), "");
    EXPECT_EQ(category.GetPropertyUndoStruct(), nullptr);
    wxXmlNode element(wxXML_ELEMENT_NODE, "Plan_view");
    category.SaveToXml(&element);
    EXPECT_EQ(element.GetAttributes(), nullptr);
    std::vector<uint8_t> buffer(16, 0);
    Tlv list(buffer.data(), uint32_t(buffer.size()), true);
    category.AddToTLV(&list);
    // A position of 0 means that not even an empty item was added for the category.
    EXPECT_EQ(list.GetPosition(), 0u);

    category.SetExpanded(false, wxEmptyString);
    EXPECT_FALSE(category.IsCategoryExpanded());
    EXPECT_FALSE(category.IsExpanded()) << "the base's mark is not the category's own";
}

TEST(ScalarProperties, ObjectRoundTripsThroughAnXmlDocument)
{
    const wxString showFile = "/shows/main/festival.kvd";
    EveryScalar saved;
    saved.m_lock.SetValue(true);
    saved.m_offset.SetValue(-42);
    saved.m_id.SetValue(4294967295u);
    saved.m_scale.SetValue(0.1f);
    saved.m_name.SetValue(wxString::FromUTF8("Bühne <1> & \"Saal\""));
    // The base path is passed by address. The string is declared ahead of both objects and so
    // outlives them.
    saved.m_image.SetBasePath(&showFile);
    saved.m_image.SetValue("/shows/main/media/logo.svg");

    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Show"));
    saved.SaveToXml(document.GetRoot());
    wxXmlNode* generic = document.GetRoot()->GetChildren()->GetChildren();
    ASSERT_TRUE(generic);
    EXPECT_EQ(generic->GetName(), "Generic");
    EXPECT_EQ(generic->GetAttribute("Lock"), "True");
    EXPECT_EQ(generic->GetAttribute("Offset"), "-42");
    // The unsigned value is written as a signed number: 4294967295 has all 32 bits set and appears
    // as -1. Loading turns it back into 4294967295.
    EXPECT_EQ(generic->GetAttribute("ID"), "-1");
    EXPECT_EQ(generic->GetAttribute("Scale"), "0.100000");
    // The file is stored relative to the folder of the show file: "/shows/main/" is cut off and
    // "media/logo.svg" remains.
    EXPECT_EQ(generic->GetAttribute("SVG_Image_Name"), "media/logo.svg");

    // Going through real text tests the escaping as well, since the name holds an umlaut, angle
    // brackets, an ampersand and quotes.
    wxStringOutputStream out;
    ASSERT_TRUE(document.Save(out));
    wxStringInputStream in(out.GetString());
    wxXmlDocument reread;
    ASSERT_TRUE(reread.Load(in));

    EveryScalar loaded;
    // The loading object needs the same base path before it reads, or the relative file name could
    // not be made absolute again.
    loaded.m_image.SetBasePath(&showFile);
    loaded.LoadFromXml(reread.GetRoot()->GetChildren());
    EXPECT_TRUE(loaded.m_lock.GetValue());
    EXPECT_EQ(loaded.m_offset.GetValue(), -42);
    EXPECT_EQ(loaded.m_id.GetValue(), 4294967295u);
    EXPECT_EQ(loaded.m_scale.GetValue(), 0.1f);
    EXPECT_EQ(loaded.m_name.GetValue(), saved.m_name.GetValue());
    EXPECT_EQ(loaded.m_image.GetValue(), "/shows/main/media/logo.svg");
}
} // namespace
