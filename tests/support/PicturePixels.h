/*
 * Treats wxImage pictures as their packed RGB bytes, three to a pixel, leaving any alpha channel
 * out.
 */
#pragma once

#include <wx/image.h>

#include <algorithm>
#include <cstddef>

namespace krTest
{
inline size_t RgbBytes(const wxImage& image)
{
    return static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3;
}

// Every pixel of the picture is black.
inline bool IsBlack(const wxImage& image)
{
    return std::all_of(image.GetData(), image.GetData() + RgbBytes(image),
                       [](unsigned char c) { return !c; });
}

inline bool SamePixels(const wxImage& a, const wxImage& b)
{
    // Sizes first: std::equal takes its length from a alone and would read past a smaller b.
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + RgbBytes(a), b.GetData());
}
} // namespace krTest
