/*
 * Presents objects to a wxDataViewCtrl as a tree in which an object's address serves as its item's
 * id. RowOf and ObjectOf convert between the two, and the invalid item stands for the invisible
 * root. The control pulls rows through GetChildren, climbs back through GetParent and fetches
 * cells through GetValue. Rows are not cached: each call reads the source list and the objects
 * through plain pointers, so these have to outlive their use here.
 */
#include "gxObjectWithPropertiesDVModel.h"

#include "gxBaseFilterDataView.h"
#include "PropertyGridBaseClasses/gxProperty.h"

#include <wx/imaglist.h>

#include <unordered_set>

gxObjectWithPropertiesDVModel::gxObjectWithPropertiesDVModel(gxObjectWithPropertiesDV* prototype)
    : m_prototype(prototype)
{
    if (m_prototype)
        m_prototype->SetOwnItem(RowOf(m_prototype));
}

wxDataViewItem gxObjectWithPropertiesDVModel::RowOf(gxObjectWithProperties* object)
{
    // The item stores a plain void pointer, so the address put in has to be the
    // gxObjectWithPropertiesDV one that ObjectOf casts back to. An object of another type becomes
    // null here.
    return wxDataViewItem(dynamic_cast<gxObjectWithPropertiesDV*>(object));
}

gxObjectWithPropertiesDV* gxObjectWithPropertiesDVModel::ObjectOf(const wxDataViewItem& item)
{
    return static_cast<gxObjectWithPropertiesDV*>(item.GetID());
}

unsigned int gxObjectWithPropertiesDVModel::GetColumnCount() const
{
    return m_prototype ? static_cast<unsigned int>(m_prototype->GetColumnLabels().size()) : 0;
}

wxString gxObjectWithPropertiesDVModel::GetColumnType(unsigned int) const
{
    return wxString();
}

int gxObjectWithPropertiesDVModel::PropertyColumn(unsigned int column) const
{
    // With numbers {2, 0}, model column 1 shows property 0, while column 2 is past the end and
    // gives -1.
    if (m_translatedColumns.empty())
        return static_cast<int>(column);
    wxCHECK_MSG(column < m_translatedColumns.size(), -1, "model column beyond the translation");
    return m_translatedColumns[column];
}

void gxObjectWithPropertiesDVModel::GetValue(wxVariant& variant, const wxDataViewItem& item,
                                             unsigned int column) const
{
    gxObjectWithPropertiesDV* object = ObjectOf(item);
    if (!object)
        return;
    const int property = PropertyColumn(column);
    const wxString text = object->GetColumnText(property);
    // The test is on the translated property, so the icon follows property 0 to whichever model
    // column shows it.
    if (property != 0 || !m_imageList)
    {
        variant = text;
        return;
    }
    const int image = object->GetImageNrForColumn(0);
    wxIcon icon;
    // An image number out of range leaves the icon empty, yet the cell still gets a
    // wxDataViewIconText, so the value type stays the same throughout the column.
    if (image >= 0 && image < m_imageList->GetImageCount())
        icon = m_imageList->GetIcon(image);
    variant << wxDataViewIconText(text, icon);
}

bool gxObjectWithPropertiesDVModel::SetValue(const wxVariant&, const wxDataViewItem&, unsigned int)
{
    return false;
}

bool gxObjectWithPropertiesDVModel::GetAttr(const wxDataViewItem& item, unsigned int column,
                                            wxDataViewItemAttr& attr) const
{
    gxObjectWithPropertiesDV* object = ObjectOf(item);
    return object && object->GetItemAttributeForColumn(static_cast<int>(column), attr);
}

bool gxObjectWithPropertiesDVModel::IsEnabled(const wxDataViewItem&, unsigned int) const
{
    return false;
}

// A child hangs under its parent object in GetChildren, so that is its parent here too: the
// native control finds a row through its parents.
wxDataViewItem gxObjectWithPropertiesDVModel::GetParent(const wxDataViewItem& item) const
{
    const gxObjectWithPropertiesDV* object = ObjectOf(item);
    return object ? wxDataViewItem(object->GetParentObject()) : wxDataViewItem();
}

bool gxObjectWithPropertiesDVModel::IsContainer(const wxDataViewItem& item) const
{
    const gxObjectWithPropertiesDV* object = ObjectOf(item);
    // The invalid item is the root that holds the top level, so it counts as a container even when
    // the list is empty.
    return !object || !object->GetChildren().empty();
}

bool gxObjectWithPropertiesDVModel::HasContainerColumns(const wxDataViewItem&) const
{
    // By default a container row shows only its first column; true lets parent objects show the
    // others too.
    return true;
}

unsigned int gxObjectWithPropertiesDVModel::GetChildren(const wxDataViewItem& item,
                                                        wxDataViewItemArray& children) const
{
    if (!m_sourceList)
        return 0;
    // The object is read out before anything is added: GetAllItems passes an element of the very
    // array that grows here, so item may dangle afterwards.
    gxObjectWithPropertiesDV* object = ObjectOf(item);
    if (!object)
        return AppendTopLevel(children);
    for (gxObjectWithProperties* child : object->GetChildren())
    {
        // The cast is unchecked, so each child must be a gxObjectWithPropertiesDV.
        auto* row = static_cast<gxObjectWithPropertiesDV*>(child);
        row->SetOwnItem(wxDataViewItem(row));
        children.Add(wxDataViewItem(row));
    }
    return static_cast<unsigned int>(object->GetChildren().size());
}

unsigned int gxObjectWithPropertiesDVModel::AppendTopLevel(wxDataViewItemArray& children) const
{
    unsigned int appended = 0;
    std::unordered_set<gxObjectWithPropertiesDV*> seen;
    for (gxObjectWithProperties* candidate : *m_sourceList)
    {
        auto* object = dynamic_cast<gxObjectWithPropertiesDV*>(candidate);
        // The insert comes last so that only accepted objects are remembered. For a list A, B, A
        // with B under A, only the first A is added and 1 is returned.
        if (!object || object->GetParentObject() || !seen.insert(object).second)
            continue;
        object->SetOwnItem(wxDataViewItem(object));
        children.Add(wxDataViewItem(object));
        ++appended;
    }
    return appended;
}

int gxObjectWithPropertiesDVModel::Compare(const wxDataViewItem& item1, const wxDataViewItem& item2,
                                           unsigned int column, bool ascending) const
{
    const gxObjectWithPropertiesDV* first = ObjectOf(item1);
    const gxObjectWithPropertiesDV* second = ObjectOf(item2);
    if (!first || !second || !m_ownerPanel)
        return 0;
    const wxArrayString& names = m_ownerPanel->GetShownColumnNames();
    if (column >= names.size())
        return 0;
    gxProperty* a = first->FindPropertyByName(names[column]);
    gxProperty* b = second->FindPropertyByName(names[column]);
    if (!a || !b)
        return 0;
    const int r = a->CompareWith(b);
    return ascending ? -r : r;
}

bool gxObjectWithPropertiesDVModel::HasDefaultCompare() const
{
    // Without a chosen sort column the rows keep the order GetChildren gave them.
    return false;
}

void gxObjectWithPropertiesDVModel::GetAllItems(wxDataViewItemArray& items) const
{
    GetChildren(wxDataViewItem(), items);
    // The size is read again each round because the calls append to the array being walked. From A
    // and B, where A has the child C, it grows to A, B, C, and C is then asked for its own
    // children.
    for (size_t i = 0; i < items.size(); ++i)
        GetChildren(items[i], items);
}

int gxObjectWithPropertiesDVModel::GetImageNrForColumn(int) const
{
    return -1;
}

void gxObjectWithPropertiesDVModel::SetTranslatedColumnNumbers(const wxArrayInt& numbers)
{
    m_translatedColumns = numbers;
}
