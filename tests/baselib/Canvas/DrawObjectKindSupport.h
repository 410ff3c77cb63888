#pragma once

#include "Object/gxObjectWithProperties.h"
#include "PropertyGridBaseClasses/gxProperty.h"

#include <gtest/gtest.h>

#include <vector>

namespace drawObjectTest
{
// One property a kind of draw object adds: its names as stored in users' files, and flags.
struct KindProperty
{
    const char* label;
    const char* name;
    const char* xml;
    int flags;
};

// Checks that the kind's own properties follow the base's "Draw On Top", in this order, under
// "Object Information"; the index of the first of them.
inline size_t ExpectKindProperties(gxObjectWithProperties& object,
                                   const std::vector<KindProperty>& rows)
{
    const gxPropertyList& list = *object.GetPropertyList();
    const size_t first = list.size() - rows.size();
    EXPECT_EQ(list[first - 1]->GetLabel(), "Draw On Top");
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(rows[i].label);
        gxProperty* property = list[first + i];
        EXPECT_EQ(property->GetLabel(), rows[i].label);
        EXPECT_EQ(property->GetName(), rows[i].name);
        EXPECT_EQ(property->GetXmlName(), rows[i].xml);
        EXPECT_EQ(property->GetCategory(), "Object_Information");
        EXPECT_EQ(property->GetFlags(), rows[i].flags);
    }
    return first;
}
} // namespace drawObjectTest
