#pragma once

#include "gxObjectWithProperties.h"

#include <wx/dataview.h>

// An object with a parent and children for the tree and data views. Children are not owned.
class gxObjectWithPropertiesDV : public gxObjectWithProperties
{
public:
    explicit gxObjectWithPropertiesDV(gxPropertyGrid* grid = nullptr);
    // Leaves its parent and clears its children's parent pointers; deletes no child.
    ~gxObjectWithPropertiesDV() override;

    void AddChildObject(gxObjectWithPropertiesDV* child);
    // The child keeps its parent pointer.
    void RemoveChildObject(gxObjectWithPropertiesDV* child);
    void ClearChildren();

    gxObjectWithPropertiesDV* GetParentObject() const { return m_parent; }
    const gxObjectWithPropertiesPool& GetChildren() const { return m_children; }
    wxDataViewItemArray& GetChildItems() { return m_childItems; }
    const wxDataViewItem& GetOwnItem() const { return m_ownItem; }
    void SetOwnItem(const wxDataViewItem& item) { m_ownItem = item; }
    const wxDataViewItem& GetParentItem() const { return m_parentItem; }

    virtual bool GetItemAttributeForColumn(int column, wxDataViewItemAttr& attr) { return false; }
    virtual wxString GetTreeName() { return wxString(); }

private:
    wxDataViewItem m_parentItem;
    wxDataViewItem m_ownItem;
    wxDataViewItemArray m_childItems;
    gxObjectWithPropertiesPool m_children;
    gxObjectWithPropertiesDV* m_parent = nullptr;
};
