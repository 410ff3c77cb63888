/*
 * Links objects into a tree by plain pointers, where each child knows its parent and the parent
 * lists its children. The destructor undoes both directions, so neither side keeps a pointer to a
 * deleted object.
 */
#include "gxObjectWithPropertiesDV.h"

#include <algorithm>

gxObjectWithPropertiesDV::gxObjectWithPropertiesDV(gxPropertyGrid* grid)
    : gxObjectWithProperties(grid)
{
}

gxObjectWithPropertiesDV::~gxObjectWithPropertiesDV()
{
    if (m_parent)
        m_parent->RemoveChildObject(this);
    ClearChildren();
}

void gxObjectWithPropertiesDV::AddChildObject(gxObjectWithPropertiesDV* child)
{
    m_children.push_back(child);
    child->m_parent = this;
}

void gxObjectWithPropertiesDV::RemoveChildObject(gxObjectWithPropertiesDV* child)
{
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
    for (size_t i = 0; i < m_childItems.size(); ++i)
    {
        // A view item is matched by the child's address stored as its ID.
        if (m_childItems[i].GetID() == child)
        {
            m_childItems.RemoveAt(i);
            break;
        }
    }
}

void gxObjectWithPropertiesDV::ClearChildren()
{
    // Parent pointers are reset before the list is dropped, so children that live longer do not
    // call a deleted parent from their destructors.
    m_childItems.clear();
    for (gxObjectWithProperties* child : m_children)
        static_cast<gxObjectWithPropertiesDV*>(child)->m_parent = nullptr;
    m_children.clear();
}
