#pragma once

// What the canvas benchmarks share: the check that their show and window came out as they need,
// and a picture to paint frames into.

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <memory>
#include <string>

namespace krBench
{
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
