/*
 * Short helpers that let tests write sub-labels and sub-values as plain lists and compare them in
 * one expression.
 */
#pragma once

#include "PropertyGridBaseClasses/gxMultiFloatProperty.h"
#include "PropertyGridBaseClasses/gxMultiIntProperty.h"

#include <wx/arrstr.h>

#include <initializer_list>
#include <vector>

namespace multiTest
{
inline wxArrayString Labels(std::initializer_list<const char*> labels)
{
    wxArrayString array;
    for (const char* label : labels)
        array.Add(label);
    return array;
}

inline std::vector<int> Values(const gxMultiIntProperty& property)
{
    std::vector<int> values;
    for (unsigned int i = 0; i < property.GetChildrenCount(); ++i)
        values.push_back(property.GetValue(i));
    return values;
}

inline std::vector<float> Values(const gxMultiFloatProperty& property)
{
    std::vector<float> values;
    for (unsigned int i = 0; i < property.GetChildrenCount(); ++i)
        values.push_back(property.GetValue(i));
    return values;
}

// Marks and index checks apply as for single SetValue calls. A list shorter than the sub-labels
// leaves the remaining values alone, and a longer one runs into the index error.
inline void SetValues(gxMultiIntProperty& property, const std::vector<int>& values)
{
    for (unsigned int i = 0; i < values.size(); ++i)
        property.SetValue(values[i], i);
}
} // namespace multiTest
