#pragma once

#include "Object/Tlv.h"
#include "Object/gxObjectWithProperties.h"
#include "Object/gxPool.h"
#include "PropertyGridBaseClasses/gxBoolProperty.h"
#include "PropertyGridBaseClasses/gxCategoryProperty.h"
#include "PropertyGridBaseClasses/gxFileProperty.h"
#include "PropertyGridBaseClasses/gxFloatProperty.h"
#include "PropertyGridBaseClasses/gxIntProperty.h"
#include "PropertyGridBaseClasses/gxProperty.h"
#include "PropertyGridBaseClasses/gxStringProperty.h"
#include "PropertyGridBaseClasses/gxUIntProperty.h"

#include <wx/propgrid/property.h>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace scalarTest
{
// The bytes a property writes as the only item of a list (no end byte).
inline std::vector<uint8_t> ItemBytes(gxProperty& property)
{
    std::vector<uint8_t> buffer(1024, 0);
    Tlv list(buffer.data(), static_cast<uint32_t>(buffer.size()), true);
    property.AddToTLV(&list);
    buffer.resize(list.GetPosition());
    return buffer;
}

// A list reader standing on the first item of the given bytes.
class OneItem
{
public:
    explicit OneItem(std::vector<uint8_t> bytes)
        : m_bytes(std::move(bytes)), m_list(m_bytes.data(), uint32_t(m_bytes.size()), false)
    {
        m_list.Next();
    }
    Tlv* get() { return &m_list; }

private:
    std::vector<uint8_t> m_bytes;
    Tlv m_list;
};

// A grid row that no grid owns.
using Row = std::unique_ptr<wxPGProperty>;

// A show object with one category "Generic" and one property P labelled "Number", so its
// name is "GenericNumber".
template <class P>
class NumberObject : public gxObjectWithProperties
{
public:
    template <class V>
    NumberObject(V value, int flags, gxPool* pool = nullptr)
    {
        m_generic.Init(this, "Generic");
        AddProperty(&m_generic);
        m_number.Init(this, "Number", wxPG_LABEL, flags, value);
        AddProperty(&m_number);
        if constexpr (!std::is_same_v<P, gxStringProperty>)
            m_number.SetPool(pool);
        m_number.SetChanged(false);
    }
    P& Number() { return m_number; }

private:
    gxCategoryProperty m_generic;
    P m_number;
};

// One property of each scalar type, in one category.
class EveryScalar : public gxObjectWithProperties
{
public:
    EveryScalar()
    {
        SetObjectName("Every Scalar");
        m_generic.Init(this, "Generic");
        AddProperty(&m_generic);
        m_lock.Init(this, "Lock", wxPG_LABEL, 0, false);
        AddProperty(&m_lock);
        m_offset.Init(this, "Offset", wxPG_LABEL, 0, 0);
        AddProperty(&m_offset);
        m_id.Init(this, "ID", wxPG_LABEL, 0, 0);
        AddProperty(&m_id);
        m_scale.Init(this, "Scale", wxPG_LABEL, 0, 0);
        AddProperty(&m_scale);
        m_name.Init(this, "Name", wxPG_LABEL, 0, "");
        AddProperty(&m_name);
        m_image.Init(this, "SVG Image Name", wxPG_LABEL, 0, "");
        AddProperty(&m_image);
    }

    gxCategoryProperty m_generic;
    gxBoolProperty m_lock;
    gxIntProperty m_offset;
    gxUIntProperty m_id;
    gxFloatProperty m_scale;
    gxStringProperty m_name;
    gxFileProperty m_image;
};
} // namespace scalarTest
