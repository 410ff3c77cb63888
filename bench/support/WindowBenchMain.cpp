// The main of the benchmark programs that lay out windows: the GUI library runs with its
// application object on the display and the PNG pictures readable, as the program does.
#include "WindowBenchExit.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <utility>
#include <vector>

namespace
{
std::vector<std::function<void()>>& Ends()
{
    static std::vector<std::function<void()>> ends;
    return ends;
}
} // namespace

void krBench::AtWindowExit(std::function<void()> end)
{
    Ends().push_back(std::move(end));
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxImage::AddHandler(new wxPNGHandler);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Last kept, first gone.
    for (auto end = Ends().rbegin(); end != Ends().rend(); ++end)
        (*end)();
    Ends().clear();
    wxEntryCleanup();
    return 0;
}
