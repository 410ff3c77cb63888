#pragma once

#include "Object/gxObjectWithPropertiesDV.h"

#include <wx/dataview.h>
#include <wx/dynarray.h>

class gxBaseFilterDataView;
class wxImageList;

// Show objects as the rows of a data view: a row's item is its gxObjectWithPropertiesDV* and
// its cells are the object's list-column properties (those of the prototype), read-only. The
// top level is a list of objects that the owner keeps up to date; an object's children hang
// under it. User-interface thread only.
class gxObjectWithPropertiesDVModel : public wxDataViewModel
{
public:
    // The prototype is not owned; its own item becomes itself.
    explicit gxObjectWithPropertiesDVModel(gxObjectWithPropertiesDV* prototype);

    // The prototype's number of list columns; the control asks its own columns instead.
    unsigned int GetColumnCount() const override;
    wxString GetColumnType(unsigned int column) const override;
    void GetValue(wxVariant& variant, const wxDataViewItem& item,
                  unsigned int column) const override;
    bool SetValue(const wxVariant& variant, const wxDataViewItem& item,
                  unsigned int column) override;
    bool GetAttr(const wxDataViewItem& item, unsigned int column,
                 wxDataViewItemAttr& attr) const override;
    bool IsEnabled(const wxDataViewItem& item, unsigned int column) const override;
    wxDataViewItem GetParent(const wxDataViewItem& item) const override;
    bool IsContainer(const wxDataViewItem& item) const override;
    bool HasContainerColumns(const wxDataViewItem& item) const override;
    // Hands each child out as its own row (its own item becomes itself). The top level is the
    // source list less objects that hang under a parent, each object once.
    unsigned int GetChildren(const wxDataViewItem& item,
                             wxDataViewItemArray& children) const override;
    // Compares the objects' properties of the owner panel's shown column name: negative,
    // zero or positive, negated when ascending; 0 when either lacks the property.
    int Compare(const wxDataViewItem& item1, const wxDataViewItem& item2, unsigned int column,
                bool ascending) const override;
    bool HasDefaultCompare() const override;

    // Every row, top level first, then each level in the order of its parents.
    virtual void GetAllItems(wxDataViewItemArray& items) const;
    // -1: the objects' own GetImageNrForColumn picks the icon.
    virtual int GetImageNrForColumn(int column) const;
    // Model column i shows column property numbers[i]; empty shows property i.
    virtual void SetTranslatedColumnNumbers(const wxArrayInt& numbers);

    // The row of an object, invalid for an object that cannot be a row.
    static wxDataViewItem RowOf(gxObjectWithProperties* object);
    static gxObjectWithPropertiesDV* ObjectOf(const wxDataViewItem& item);

    gxObjectWithPropertiesDV* GetPrototype() const { return m_prototype; }
    // The top level; not owned, null until set.
    void SetSourceList(gxObjectWithPropertiesPool* list) { m_sourceList = list; }
    gxObjectWithPropertiesPool* GetSourceList() const { return m_sourceList; }
    // Icons of the column that shows column property 0; not owned, may be null.
    void SetImageList(wxImageList* images) { m_imageList = images; }
    wxImageList* GetImageList() const { return m_imageList; }
    const wxArrayInt& GetTranslatedColumnNumbers() const { return m_translatedColumns; }
    // The panel whose shown column names the sorting reads.
    void SetOwnerPanel(gxBaseFilterDataView* panel) { m_ownerPanel = panel; }

private:
    // The column property that model column shows; -1 beyond the translation.
    int PropertyColumn(unsigned int column) const;
    unsigned int AppendTopLevel(wxDataViewItemArray& children) const;

    gxObjectWithPropertiesDV* m_prototype;
    gxObjectWithPropertiesPool* m_sourceList = nullptr;
    wxImageList* m_imageList = nullptr;
    wxArrayInt m_translatedColumns;
    gxBaseFilterDataView* m_ownerPanel = nullptr;
};
