// The main of the benchmark programs that need no application object: wxWidgets' modules (the
// property grid's label placeholder among them) are initialised, nothing more.
#include <benchmark/benchmark.h>

#include <wx/init.h>

int main(int argc, char** argv)
{
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
