// The TLV operations of gxObjectWithProperties: the object as a record of category items.
#include "gxObjectWithProperties.h"

#include "Tlv.h"
#include "PropertyGridBaseClasses/gxProperty.h"

#include <algorithm>

namespace
{
// The data of a category item in a read request: an empty list, just its end byte.
constexpr uint8_t kEmptyList = 0x00;

bool IsSelected(gxProperty* property, const gxPropertyList* selection)
{
    return selection &&
           std::find(selection->begin(), selection->end(), property) != selection->end();
}

bool IsWritten(gxProperty* property, int mode, const gxPropertyList* selection)
{
    if (property->HasFlag(gxPROP_NO_TLV))
        return false;
    return mode == gxTLV_ALL || (mode == gxTLV_SELECTED && IsSelected(property, selection));
}

// Hands every inner item of each category item of a reply to the properties of the object's
// category with that tag that carry the item's tag. Reading stops at the end byte or a
// malformed item; inside a category a malformed or overlong item ends that category only.
template <typename Visit>
void VisitTLVItems(const gxObjectWithProperties& object, Tlv* list, Visit visit)
{
    gxPropertyList category;
    while (list->Next())
    {
        if (!object.FillPropertyListForTLVTypeCategory(list->GetTag(), &category))
            continue;
        Tlv inner(list->GetItemData(), list->GetItemLength());
        while (inner.Next())
        {
            for (gxProperty* property : category)
                if (property->GetTlvTag() == inner.GetTag())
                    visit(property, &inner);
            inner.ClearItem();
        }
    }
}
} // namespace

bool gxObjectWithProperties::AddToTLV(Tlv* list, int mode, gxPropertyList* selection)
{
    if (!list || !list->IsWriting())
        return false;
    std::unique_ptr<Tlv> current;
    for (gxProperty* property : m_properties)
        current = AddPropertyToTLV(list, std::move(current), property, mode, selection);
    // Closes the last category into the list.
    current.reset();
    list->WriteEnd();
    return !list->HasOverflowed();
}

std::unique_ptr<Tlv> gxObjectWithProperties::AddPropertyToTLV(Tlv* list,
                                                              std::unique_ptr<Tlv> current,
                                                              gxProperty* property, int mode,
                                                              gxPropertyList* selection)
{
    if (property->IsCategory())
    {
        if (mode == gxTLV_REQUEST)
        {
            list->WriteItem(property->GetTlvTag(), &kEmptyList, 1);
            return current;
        }
        // The open category must be closed before the next one opens behind it.
        current.reset();
        return std::make_unique<Tlv>(property->GetTlvTag(), list);
    }
    if (current && IsWritten(property, mode, selection))
        property->AddToTLV(current.get());
    return current;
}

bool gxObjectWithProperties::FillPropertyListForTLVTypeCategory(unsigned int tag,
                                                                gxPropertyList* list) const
{
    list->clear();
    auto row = std::find_if(m_properties.begin(), m_properties.end(), [tag](gxProperty* p) {
        return p->IsCategory() && p->GetTlvTag() == tag;
    });
    if (row == m_properties.end())
        return false;
    const wxString& categoryText = (*row)->GetCategory();
    for (auto it = row + 1; it != m_properties.end() && !(*it)->IsCategory(); ++it)
        if ((*it)->GetCategory() == categoryText)
            list->push_back(*it);
    return !list->empty();
}

void gxObjectWithProperties::HandleTLV(Tlv* list)
{
    VisitTLVItems(*this, list, [](gxProperty* property, Tlv* item) { property->HandleTLV(item); });
}

void gxObjectWithProperties::HandleTLV(Tlv* list, const gxPropertyList& only)
{
    VisitTLVItems(*this, list, [&only](gxProperty* property, Tlv* item) {
        if (std::find(only.begin(), only.end(), property) != only.end())
            property->HandleTLV(item);
    });
}

bool gxObjectWithProperties::CompareTLVProperties(Tlv* list, gxPropertyList* differingList)
{
    // Without a list the caller only wants to know whether anything differs.
    gxPropertyList unused;
    gxPropertyList* differing = differingList ? differingList : &unused;
    VisitTLVItems(*this, list, [differing](gxProperty* property, Tlv* item) {
        if (!property->ValueIsEqualToTlvValue(item))
            differing->push_back(property);
    });
    return !differing->empty();
}
