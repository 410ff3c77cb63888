#include "gxPropertyGrid.h"

#include <algorithm>

gxPropertyGrid::gxPropertyGrid(wxWindow* parent, wxWindowID id) : wxPropertyGrid(parent, id)
{
}

void gxPropertyGrid::AddToPropertyGrid(gxObjectWithProperties* object)
{
    if (std::find(m_objects.begin(), m_objects.end(), object) == m_objects.end())
        m_objects.push_back(object);
}

void gxPropertyGrid::RemoveFromPropertyGrid(gxObjectWithProperties* object, bool /*update*/)
{
    m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), object), m_objects.end());
}

void gxPropertyGrid::GetSelectedObjects(gxObjectWithPropertiesPool* out) const
{
    out->insert(out->end(), m_objects.begin(), m_objects.end());
}
