#pragma once

// Starts wxWidgets for a fuzz target, without a display, seeing only the program's name (the
// fuzzer's options are not its own); a wxWidgets assertion then aborts like any other fault.
void krStartFuzzTarget(char* program);
