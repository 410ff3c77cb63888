#pragma once

#include <wx/treebase.h>

class gxObjectWithProperties;

// The data of one resource-tree entry: the show object it stands for (not owned).
class krTreeItemData : public wxTreeItemData
{
public:
    explicit krTreeItemData(gxObjectWithProperties* object) : m_object(object) {}

    gxObjectWithProperties* GetObject() const { return m_object; }
    // The entry stands for no object from now on (the object may be deleted).
    void Forget() { m_object = nullptr; }

private:
    gxObjectWithProperties* m_object;
};
