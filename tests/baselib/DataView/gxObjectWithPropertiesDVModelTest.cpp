/*
 * Checks gxObjectWithPropertiesDVModel by calling it directly, without a control. The tests create
 * objects with Add, link some as parent and child, list them in m_source and hand the model its
 * address through SetSourceList. The model's answers are then compared as object pointers, since
 * an item's id is the address of its object. Cell tests skip the source list and pass the model an
 * item made from an object.
 */
#include "DataViewTestObject.h"
#include "TestSupport.h"

#include "DataView/gxObjectWithPropertiesDVModel.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/imaglist.h>

#include <vector>

using krTest::RowObject;

namespace
{
class DVModelTest : public testing::Test
{
protected:
    // The model starts with one reference, which the pointer takes over and releases at the end.
    // m_prototype is declared ahead of m_model, so it exists before the model gets its address and
    // outlives it.
    DVModelTest() : m_model(new gxObjectWithPropertiesDVModel(&m_prototype)) {}

    // The fixture owns the object. The returned pointer stays valid when the vector grows, because
    // only the unique_ptr moves.
    RowObject* Add(const wxString& name, int number)
    {
        m_objects.push_back(std::make_unique<RowObject>("Fixture", name, number));
        return m_objects.back().get();
    }

    // Reduces items to their object addresses, so one comparison checks both which rows there are
    // and their order.
    static std::vector<void*> Ids(const wxDataViewItemArray& items)
    {
        std::vector<void*> ids;
        for (const wxDataViewItem& item : items)
            ids.push_back(item.GetID());
        return ids;
    }

    // Makes 0 and 1 the valid image numbers.
    static void AddTwoImages(wxImageList& images)
    {
        images.Add(wxBitmap(16, 16));
        images.Add(wxBitmap(16, 16));
    }

    RowObject m_prototype{"Fixture", "", 0};
    wxObjectDataPtr<gxObjectWithPropertiesDVModel> m_model;
    std::vector<std::unique_ptr<RowObject>> m_objects;
    gxObjectWithPropertiesPool m_source;
};

TEST_F(DVModelTest, WithoutASourceListThereAreNoRowsButTheRootIsAContainer)
{
    // The object exists but is in no list known to the model, so it gives no row.
    Add("Spot", 1);
    wxDataViewItemArray rows;
    // An item without an id stands for the invisible root. It counts as a container even when it
    // has no rows.
    EXPECT_EQ(m_model->GetChildren(wxDataViewItem(), rows), 0u);
    m_model->GetAllItems(rows);
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(m_model->IsContainer(wxDataViewItem()));
    EXPECT_EQ(m_prototype.GetOwnItem().GetID(), &m_prototype);
}

// An object with children that also stands in the source list shows only under its parent.
TEST_F(DVModelTest, ChildrenHangUnderTheirParentOnly)
{
    RowObject* parent = Add("Truss", 1);
    RowObject* first = Add("Spot", 2);
    RowObject* second = Add("Wash", 3);
    RowObject* alone = Add("Beam", 4);
    parent->AddChildObject(first);
    parent->AddChildObject(second);
    // Spot is listed ahead of its parent and still gets no top row. Wash is not listed at all and
    // appears through its parent.
    m_source = {first, parent, alone};
    m_model->SetSourceList(&m_source);

    wxDataViewItemArray top;
    EXPECT_EQ(m_model->GetChildren(wxDataViewItem(), top), 2u);
    EXPECT_EQ(Ids(top), (std::vector<void*>{parent, alone}));
    wxDataViewItemArray below;
    EXPECT_EQ(m_model->GetChildren(wxDataViewItem(parent), below), 2u);
    EXPECT_EQ(Ids(below), (std::vector<void*>{first, second}));
    EXPECT_EQ(second->GetOwnItem().GetID(), second);

    wxDataViewItemArray all;
    m_model->GetAllItems(all);
    // The top rows come first and the children follow them, so Beam stands ahead of Spot and Wash.
    EXPECT_EQ(Ids(all), (std::vector<void*>{parent, alone, first, second}));
    EXPECT_TRUE(m_model->IsContainer(wxDataViewItem(parent)));
    EXPECT_FALSE(m_model->IsContainer(wxDataViewItem(alone)));
    EXPECT_EQ(m_model->GetParent(wxDataViewItem(first)).GetID(), parent);
    // A top row answers with an empty item, which is the root.
    EXPECT_FALSE(m_model->GetParent(wxDataViewItem(parent)).IsOk());
    // Cuts the links before the fixture deletes each object on its own.
    parent->ClearChildren();
}

TEST_F(DVModelTest, AllItemsOfObjectsWithoutChildrenAreTheSourceListLessObjectsWithAParent)
{
    RowObject* owner = Add("Truss", 1);
    RowObject* spot = Add("Spot", 2);
    RowObject* wash = Add("Wash", 3);
    RowObject* adopted = Add("Beam", 4);
    owner->AddChildObject(adopted);
    // Four entries give two rows: Beam has a parent and is left out, though that parent is not
    // listed, and the second Spot is a repeat.
    m_source = {spot, adopted, wash, spot};
    m_model->SetSourceList(&m_source);
    wxDataViewItemArray all;
    m_model->GetAllItems(all);
    // The object listed twice shows once: the control takes an item once.
    EXPECT_EQ(Ids(all), (std::vector<void*>{spot, wash}));
    owner->ClearChildren();
}

// With translation [3, 0] the first column shows column property 3 ("Kind") and the second
// column property 0 ("Name"), which carries the icon.
TEST_F(DVModelTest, TranslatedColumnsAndIcons)
{
    RowObject* spot = Add("Spot", 2);
    wxArrayInt translation;
    translation.Add(3);
    translation.Add(0);
    m_model->SetTranslatedColumnNumbers(translation);
    const wxDataViewItem row(spot);

    wxVariant value;
    m_model->GetValue(value, row, 0);
    EXPECT_EQ(value.GetString(), "Fixture");
    m_model->GetValue(value, row, 1);
    // Without an image list even the name column is plain text.
    EXPECT_EQ(value.GetType(), "string");
    EXPECT_EQ(value.GetString(), "Spot");

    wxImageList images(16, 16, true);
    AddTwoImages(images);
    m_model->SetImageList(&images);
    struct Case
    {
        int image;
        bool withIcon;
    };
    // Two images allow 0 and 1. The number 2 is one past the end, and the negative ones are out of
    // range too.
    for (const Case& c :
         {Case{1, true}, Case{0, true}, Case{2, false}, Case{-1, false}, Case{-7, false}})
    {
        SCOPED_TRACE(c.image);
        spot->image = c.image;
        m_model->GetValue(value, row, 1);
        // The type stays icon text when the number has no image. Only the icon is missing, so the
        // column's renderer gets the type it expects.
        ASSERT_EQ(value.GetType(), "wxDataViewIconText");
        wxDataViewIconText iconText;
        iconText << value;
        EXPECT_EQ(iconText.GetText(), "Spot");
        EXPECT_EQ(iconText.GetIcon().IsOk(), c.withIcon);
        m_model->GetValue(value, row, 0);
        EXPECT_EQ(value.GetType(), "string");
    }

    // For an item without an object the model returns without writing, so the caller's variant
    // keeps its old value.
    value = "untouched";
    m_model->GetValue(value, wxDataViewItem(), 0);
    EXPECT_EQ(value.GetString(), "untouched");
}

TEST_F(DVModelTest, CellsAreReadOnlyAndTakeTheObjectsAttributes)
{
    RowObject* spot = Add("Spot", 2);
    const wxDataViewItem row(spot);
    EXPECT_EQ(m_model->GetColumnCount(), 4u);
    EXPECT_EQ(m_model->GetColumnType(1), "");
    // The change is refused, and the read below confirms that the name is still "Spot".
    EXPECT_FALSE(m_model->SetValue(wxVariant("Wash"), row, 0));
    wxVariant value;
    m_model->GetValue(value, row, 0);
    EXPECT_EQ(value.GetString(), "Spot");
    EXPECT_FALSE(m_model->IsEnabled(row, 0));
    EXPECT_TRUE(m_model->HasContainerColumns(row));
    EXPECT_FALSE(m_model->HasDefaultCompare());
    EXPECT_EQ(m_model->GetImageNrForColumn(0), -1);

    // The attribute asks for the column as the control numbers it.
    wxArrayInt translation;
    translation.Add(3);
    translation.Add(0);
    m_model->SetTranslatedColumnNumbers(translation);
    wxDataViewItemAttr attr;
    // The object has no cell colour yet, so there is no attribute to report.
    EXPECT_FALSE(m_model->GetAttr(row, 1, attr));
    spot->cellColour = *wxRED;
    EXPECT_TRUE(m_model->GetAttr(row, 1, attr));
    EXPECT_EQ(attr.GetColour(), *wxRED);
    // Both calls asked for column 1 and the object was given 1. The translation would have turned
    // it into 0.
    EXPECT_EQ(spot->attrColumns, (std::vector<int>{1, 1}));
    // An empty item has no object to ask, so the answer is false.
    EXPECT_FALSE(m_model->GetAttr(wxDataViewItem(), 0, attr));
}
} // namespace
