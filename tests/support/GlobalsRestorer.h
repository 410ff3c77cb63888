#pragma once

#include <functional>
#include <vector>

namespace krTest
{
// Every g_ variable of baselib/ and common/ as it stands, from the one list the build checks
// (GlobalsList.def), pointers included (an object a test installs is taken out again by the
// restore; the object itself stays the test's to destroy). The colour scheme and the device
// picture cache are left out: they keep only pictures rendered on request.
class GlobalsSnapshot
{
public:
    GlobalsSnapshot();
    GlobalsSnapshot(const GlobalsSnapshot&) = delete;
    GlobalsSnapshot& operator=(const GlobalsSnapshot&) = delete;

    // Puts every variable back to the value it had when the snapshot was taken.
    void Restore() const;

private:
    std::vector<std::function<void()>> m_restores;
};

// Appends to GoogleTest's listeners one that takes a GlobalsSnapshot before each test and
// restores it after the test, so no test depends on another's cleanup.
//
// Every test main calls this once, after starting wxWidgets and before RUN_ALL_TESTS: the
// window main and the display-free main alike (both through krTest::RunAllTests).
void AddGlobalsRestorer();
} // namespace krTest
