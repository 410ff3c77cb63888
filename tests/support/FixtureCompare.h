#pragma once

#include "FixtureLibrary/gxLibFixture.h"

#include <vector>

namespace krTest
{
// The cells of a fixture as positions in its own parameter list; -1 for a cell entry that is
// not one of its parameters.
std::vector<std::vector<int>> CellPositions(const gxLibFixture& fixture);

// Expects every field of the two fixtures, their parameters with their ranges and their macros
// with their steps to be equal, and each to belong to its own fixture.
void ExpectSameFixture(const gxLibFixture& expected, const gxLibFixture& actual);
} // namespace krTest
