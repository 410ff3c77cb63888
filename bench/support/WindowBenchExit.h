#pragma once

#include <functional>

namespace krBench
{
// Runs end at the end of a window benchmark program, after the last benchmark and before the GUI
// library is cleaned up: what a benchmark keeps for the whole run and that holds windows must go
// while the library can still take them down.
void AtWindowExit(std::function<void()> end);
} // namespace krBench
