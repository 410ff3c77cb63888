#pragma once

#include <wx/colour.h>

#include <ostream>

namespace krTest
{
// A pixel with its alpha, printed as (red, green, blue, alpha) when a comparison fails.
struct Rgba
{
    int red, green, blue, alpha;
    bool operator==(const Rgba& other) const
    {
        return red == other.red && green == other.green && blue == other.blue &&
               alpha == other.alpha;
    }
};

inline void PrintTo(const Rgba& pixel, std::ostream* os)
{
    *os << "(" << pixel.red << ", " << pixel.green << ", " << pixel.blue << ", " << pixel.alpha
        << ")";
}

inline Rgba Opaque(const wxColour& colour)
{
    return {colour.Red(), colour.Green(), colour.Blue(), 255};
}
} // namespace krTest
