/*
 * Compares two library fixtures field by field and reports each difference as a test failure.
 * ExpectSameFixture goes from the fixture's own values through its matrix to its parameters with
 * their ranges and its macros with their steps, and scoped traces name the element that differs.
 * Pointers inside a fixture can't be equal across two objects, so they are checked against the
 * actual object's own parts or turned into positions. Plain values use EXPECT, so one run shows
 * many differences; counts use ASSERT, because the loops after them index both sides.
 */
#include "FixtureCompare.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace krTest
{
namespace
{
void ExpectSameRange(const gxLibParameterRange& expected, const gxLibParameterRange& actual)
{
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.from, expected.from);
    EXPECT_EQ(actual.to, expected.to);
    EXPECT_EQ(actual.value, expected.value);
    EXPECT_EQ(actual.centre, expected.centre);
    EXPECT_EQ(actual.noauto, expected.noauto);
}

void ExpectSameParameter(const gxLibParameter& expected, const gxLibParameter& actual)
{
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.index, expected.index);
    EXPECT_EQ(actual.offset, expected.offset);
    EXPECT_EQ(actual.part, expected.part);
    EXPECT_EQ(actual.highlight, expected.highlight);
    EXPECT_EQ(actual.defaultValue, expected.defaultValue);
    EXPECT_EQ(actual.fine, expected.fine);
    EXPECT_EQ(actual.breakPart, expected.breakPart);
    EXPECT_EQ(actual.skip, expected.skip);
    EXPECT_EQ(actual.htp, expected.htp);
    EXPECT_EQ(actual.snap, expected.snap);
    EXPECT_EQ(actual.repeat, expected.repeat);
    EXPECT_EQ(actual.limit, expected.limit);
    EXPECT_EQ(actual.column, expected.column);
    EXPECT_EQ(actual.row, expected.row);
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.cellNumber, expected.cellNumber);
    EXPECT_EQ(actual.matrixCell, expected.matrixCell);
    EXPECT_EQ(actual.panelMark, expected.panelMark);
    // ASSERT returns from this function only, so the ranges of this parameter are skipped but the
    // caller goes on to the next one.
    ASSERT_EQ(actual.GetRangeCount(), expected.GetRangeCount());
    for (int i = 0; i < expected.GetRangeCount(); ++i)
    {
        SCOPED_TRACE("range " + std::to_string(i));
        ExpectSameRange(*expected.GetRange(i), *actual.GetRange(i));
        // The back pointer is compared with the actual parameter, not the expected one: a range
        // still pointing at the parameter it was copied from would fail here.
        EXPECT_EQ(actual.GetRange(i)->owner, &actual);
    }
}

void ExpectSameStep(const gxLibMacroStep& expected, const gxLibMacroStep& actual)
{
    EXPECT_EQ(actual.kind, expected.kind);
    EXPECT_EQ(actual.value, expected.value);
    EXPECT_EQ(actual.time, expected.time);
    EXPECT_EQ(actual.parameter, expected.parameter);
    EXPECT_EQ(actual.stepIndex, expected.stepIndex);
}

void ExpectSameMacro(const gxLibMacro& expected, const gxLibMacro& actual)
{
    EXPECT_EQ(actual.name, expected.name);
    // Must hold before the loop, which takes its bound from the expected macro and reads the same
    // index from the actual one.
    ASSERT_EQ(actual.GetStepCount(), expected.GetStepCount());
    for (int i = 0; i < expected.GetStepCount(); ++i)
    {
        SCOPED_TRACE("step " + std::to_string(i));
        ExpectSameStep(*expected.GetMacroStep(i), *actual.GetMacroStep(i));
        // As with the ranges, each step has to point back at the macro that holds it.
        EXPECT_EQ(actual.GetMacroStep(i)->macro, &actual);
    }
}

// Gathers the indexes that a fixture hands out through reference arguments, so two fixtures can be
// compared in a single statement.
struct Indexes
{
    // No member has an initial value; each depends on its getter in the constructor writing it.
    int intensity, pan, tilt, cyan, magenta, yellow, red, green, blue, white;

    explicit Indexes(const gxLibFixture& f)
    {
        f.GetIntensityIndex(intensity);
        f.GetPanTiltIndex(pan, tilt);
        f.GetCMYIndex(cyan, magenta, yellow);
        f.GetRGBIndex(red, green, blue);
        white = f.GetWhiteIndex();
    }

    std::vector<int> All() const
    {
        // The order identifies a mismatch in the printed vectors: a difference in the third number
        // is the tilt index. A new member has to be added here as well, or it isn't compared.
        return {intensity, pan, tilt, cyan, magenta, yellow, red, green, blue, white};
    }
};

void ExpectSameMatrix(const gxLibFixture& expected, const gxLibFixture& actual)
{
    EXPECT_EQ(actual.HasMatrix(), expected.HasMatrix());
    EXPECT_EQ(actual.HasExplicitPositions(), expected.HasExplicitPositions());
    EXPECT_EQ(actual.GetColumns(), expected.GetColumns());
    EXPECT_EQ(actual.GetRows(), expected.GetRows());
    EXPECT_EQ(actual.GetStartCorner(), expected.GetStartCorner());
    EXPECT_EQ(actual.GetDirection(), expected.GetDirection());
    EXPECT_EQ(actual.GetCellKind(), expected.GetCellKind());
    EXPECT_EQ(CellPositions(actual), CellPositions(expected));
}
} // namespace

// Replaces each parameter pointer in a cell by the parameter's position in its fixture, which
// makes cells of different fixtures comparable. A cell pointing at the fixture's parameters 3, 4
// and 5 gives {3, 4, 5}; a pointer to none of them gives -1. Cell order and the order within a
// cell are kept.
std::vector<std::vector<int>> CellPositions(const gxLibFixture& fixture)
{
    std::vector<std::vector<int>> cells;
    for (const gxParameterList& cell : fixture.GetCells())
    {
        // The reference stays valid because cells grows only at the start of the next round.
        std::vector<int>& positions = cells.emplace_back();
        for (const gxLibParameter* p : cell)
        {
            int found = -1;
            // The search ends at the first match, as found is then no longer negative.
            for (int i = 0; i < fixture.GetParameterCount() && found < 0; ++i)
            {
                if (fixture.GetParameter(i) == p)
                    found = i;
            }
            positions.push_back(found);
        }
    }
    return cells;
}

void ExpectSameFixture(const gxLibFixture& expected, const gxLibFixture& actual)
{
    EXPECT_EQ(actual.GetManufacturer(), expected.GetManufacturer());
    EXPECT_EQ(actual.GetType(), expected.GetType());
    EXPECT_EQ(actual.GetMode(), expected.GetMode());
    EXPECT_EQ(actual.GetColor(), expected.GetColor());
    EXPECT_EQ(actual.GetGdtfId(), expected.GetGdtfId());
    EXPECT_EQ(actual.GetRawText(), expected.GetRawText());
    EXPECT_EQ(actual.GetAvailableColorSpaces(), expected.GetAvailableColorSpaces());
    EXPECT_EQ(actual.HasIntensity(), expected.HasIntensity());
    EXPECT_EQ(actual.HasPanTilt(), expected.HasPanTilt());
    EXPECT_EQ(actual.IsCmyHighlightFull(), expected.IsCmyHighlightFull());
    EXPECT_EQ(Indexes(actual).All(), Indexes(expected).All());
    ExpectSameMatrix(expected, actual);
    // Equal positions alone aren't enough: if both fixtures had a stray pointer in the same place,
    // -1 would match -1. This catches the actual fixture's stray pointers in any case.
    for (const auto& cell : CellPositions(actual))
    {
        for (int position : cell)
            EXPECT_GE(position, 0) << "a cell points outside its fixture";
    }

    // Placed after the checks of the whole fixture, so a wrong parameter count still leaves those
    // reported. It does end the function, so the macros aren't compared then.
    ASSERT_EQ(actual.GetParameterCount(), expected.GetParameterCount());
    for (int i = 0; i < expected.GetParameterCount(); ++i)
    {
        SCOPED_TRACE("parameter " + std::to_string(i));
        ExpectSameParameter(*expected.GetParameter(i), *actual.GetParameter(i));
        EXPECT_EQ(actual.GetParameter(i)->owner, &actual);
    }
    ASSERT_EQ(actual.GetMacroCount(), expected.GetMacroCount());
    for (int i = 0; i < expected.GetMacroCount(); ++i)
    {
        SCOPED_TRACE("macro " + std::to_string(i));
        ExpectSameMacro(*expected.GetMacroAt(i), *actual.GetMacroAt(i));
    }
}
} // namespace krTest
