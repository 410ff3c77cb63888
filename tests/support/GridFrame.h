#pragma once

#include <gtest/gtest.h>

class wxFrame;
class wxPropertyGrid;

namespace krTest
{
// A shown frame holding an empty property grid, for tests of real grid rows; the frame is
// destroyed after each test.
class GridFrameTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    wxFrame* m_frame = nullptr;
    wxPropertyGrid* m_grid = nullptr;
};
} // namespace krTest
