#pragma once

// What the canvas benchmarks share: their show of spots, the check that their show and window
// came out as they need, and a picture to paint frames into.

#include "BenchFixtureShow.h"

#include "Canvas/CanvasObjectWithProperties.h"

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <memory>
#include <string>
#include <vector>

namespace krBench
{
constexpr int kSpotsPerUniverse = 10;

// Lays the fixtures out in rows of columns, spacing units apart, the first at (0, 0).
inline void PlaceInRows(const std::vector<gxObjectWithProperties*>& fixtures, int columns,
                        float spacing)
{
    int n = 0;
    for (gxObjectWithProperties* object : fixtures)
    {
        auto* fixture = static_cast<gxCanvasObjectWithProperties*>(object);
        fixture->SetPosition((n % columns) * spacing, (n / columns) * spacing, false);
        ++n;
    }
}

// Fixtures of one spot type with intensity, RGB, pan and tilt, ten to a universe.
inline FixtureShowShape SpotShow(int fixtures)
{
    static const char* const kManufacturer = "Bench Works";
    static const char* const kType = "Spot";
    static const char* const kMode = "6 ch";
    const std::string library = std::string("manufacturer = \"") + kManufacturer +
                                "\"\nfixture = \"" + kType + "\", \"" + kMode + "\"\n" +
                                "parameter = \"Intensity\"\nparameter = \"Red\"\n"
                                "parameter = \"Green\"\nparameter = \"Blue\"\n"
                                "parameter = \"Pan\"\nparameter = \"Tilt\"\n";
    return {library, kManufacturer, kType, kMode, fixtures, 6, kSpotsPerUniverse};
}

// False, with the reason given to the benchmark, when the show is not as it needs it; Show
// tells its problem, empty for none.
template <typename Show>
bool Ready(const Show& show, benchmark::State& state)
{
    const std::string problem = show.Problem();
    if (!problem.empty())
        state.SkipWithError(problem.c_str());
    return problem.empty();
}

// Draws a few untimed frames before a benchmark's timed ones: the first frames fill what every
// later one finds ready (fonts, text layouts, cached pictures), and a cold first frame among a
// few timed ones would be reported as the cost of every frame.
template <typename Draw>
void WarmUp(Draw&& draw)
{
    constexpr int kWarmUpFrames = 3;
    for (int n = 0; n < kWarmUpFrames; ++n)
        draw();
}

// A picture of a window's client size with a graphics context on it, as a paint gets.
class Picture
{
public:
    explicit Picture(const wxSize& size)
        : m_bitmap(size), m_dc(m_bitmap), m_context(wxGraphicsContext::Create(m_dc))
    {
    }

    wxGraphicsContext* Context() { return m_context.get(); }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
    std::unique_ptr<wxGraphicsContext> m_context;
};
} // namespace krBench
