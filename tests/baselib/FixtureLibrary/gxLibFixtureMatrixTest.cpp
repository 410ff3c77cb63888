/*
 * Checks how the matrix and matrixpos lines of a fixture definition turn the parameters below them
 * into cells of a grid. The tests pass a few lines of text to ReadBody and look at the fixture it
 * returns: the grid settings, the parameters grouped into cells by CellPositions, and the place
 * stored in the parameters themselves. Parameters writes the parameter lines that go after a
 * matrix line, and ExpectPlaced compares a whole fixture with a table of places. Line order
 * matters in these texts, because a parameter above the matrix line does not become a cell.
 */
#include "FixtureCompare.h"
#include "LibraryText.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using krTest::CellPositions;
using krTest::LibraryTest;
using krTest::Lines;
using krTest::ReadBody;

namespace
{
using Cells = std::vector<std::vector<int>>;

// Where a parameter was placed in the matrix.
struct Placed
{
    // Column and row count from 0, while the numbers of these cells start at 1.
    int column, row, cellNumber;
    // The centre of the cell as a share of the grid: (column + 0.5) / columns across and (row +
    // 0.5) / rows down, so column 1 of 2 gives x = 0.75.
    float x, y;
};

// A different count ends this helper at once, since the loop reads placed with the fixture's index
// and could run past the table. The calling test carries on after such a failure.
void ExpectPlaced(const gxLibFixture& fixture, const std::vector<Placed>& placed)
{
    ASSERT_EQ(fixture.GetParameterCount(), static_cast<int>(placed.size()));
    for (int i = 0; i < fixture.GetParameterCount(); ++i)
    {
        SCOPED_TRACE(i);
        const gxLibParameter& p = *fixture.GetParameter(i);
        EXPECT_TRUE(p.matrixCell);
        EXPECT_EQ(p.column, placed[i].column);
        EXPECT_EQ(p.row, placed[i].row);
        EXPECT_EQ(p.cellNumber, placed[i].cellNumber);
        EXPECT_FLOAT_EQ(p.x, placed[i].x);
        EXPECT_FLOAT_EQ(p.y, placed[i].y);
    }
}

// Each line ends with a line feed, so the result can be joined to further lines on either side.
wxString Parameters(std::initializer_list<const char*> names)
{
    wxString lines;
    for (const char* name : names)
        lines << "parameter = \"" << name << "\"\n";
    return lines;
}

const wxString kRgbTwice = Parameters({"Red", "Green", "Blue", "Red", "Green", "Blue"});
} // namespace

// The repeated Red starts the second cell, which moves to column 1 with x = 1.5 / 2 = 0.75. The
// number rises through the first cell from 1 to 3 and stands at 4 for the whole second cell.
TEST_F(LibraryTest, MatrixOfTwoRgbCellsAdvancesAlongTheRow)
{
    const auto fixture = ReadBody("matrix = 2, 1, ul, h\n" + kRgbTwice);
    EXPECT_TRUE(fixture->HasMatrix());
    EXPECT_FALSE(fixture->HasExplicitPositions());
    EXPECT_EQ(fixture->GetColumns(), 2);
    EXPECT_EQ(fixture->GetRows(), 1);
    EXPECT_EQ(fixture->GetCellKind(), gxLibFixture::RgbCells);
    EXPECT_EQ(CellPositions(*fixture), (Cells{{0, 1, 2}, {3, 4, 5}}));
    ExpectPlaced(*fixture, {{0, 0, 1, 0.25f, 0.5f},
                            {0, 0, 2, 0.25f, 0.5f},
                            {0, 0, 3, 0.25f, 0.5f},
                            {1, 0, 4, 0.75f, 0.5f},
                            {1, 0, 4, 0.75f, 0.5f},
                            {1, 0, 4, 0.75f, 0.5f}});
    // All six parameters are matrix cells, so the name is found only when the second argument lets
    // cells be included.
    EXPECT_EQ(fixture->GetParameter("Red", false), nullptr);
    EXPECT_EQ(fixture->GetParameter("Red", true), fixture->GetParameter(0));
}

// The grouping into two cells is the same as without the fifth item; what stops is the placing.
// The second Red, Green and Blue keep column 0 and the number 3 that the first cell ended with.
TEST_F(LibraryTest, FifthMatrixItemKeepsTheCellsFromAdvancing)
{
    const auto fixture = ReadBody("matrix = 2, 1, ul, h, fixed\n" + kRgbTwice);
    EXPECT_EQ(CellPositions(*fixture), (Cells{{0, 1, 2}, {3, 4, 5}}));
    ExpectPlaced(*fixture, {{0, 0, 1, 0.25f, 0.5f},
                            {0, 0, 2, 0.25f, 0.5f},
                            {0, 0, 3, 0.25f, 0.5f},
                            {0, 0, 3, 0.25f, 0.5f},
                            {0, 0, 3, 0.25f, 0.5f},
                            {0, 0, 3, 0.25f, 0.5f}});
}

// With h the column runs first and with v the row, so the second of four cells lies at (0.75,
// 0.25) or at (0.25, 0.75). In the 4 by 1 grid the centres start at 0.5 / 4 = 0.125 and step by
// 0.25.
TEST_F(LibraryTest, MatrixCellsFillTheGridAlongTheDirection)
{
    const wxString four = Parameters({"Intensity", "Intensity", "Intensity", "Intensity"});
    struct Case
    {
        const char* line;
        int direction;
        std::vector<Placed> placed;
    } cases[] = {
        {"matrix = 2, 2, ul, h",
         0,
         {{0, 0, 1, 0.25f, 0.25f},
          {1, 0, 2, 0.75f, 0.25f},
          {0, 1, 3, 0.25f, 0.75f},
          {1, 1, 4, 0.75f, 0.75f}}},
        {"matrix = 2, 2, ul, v",
         1,
         {{0, 0, 1, 0.25f, 0.25f},
          {0, 1, 2, 0.25f, 0.75f},
          {1, 0, 3, 0.75f, 0.25f},
          {1, 1, 4, 0.75f, 0.75f}}},
        {"matrix = 4, 1, ul, h",
         0,
         {{0, 0, 1, 0.125f, 0.5f},
          {1, 0, 2, 0.375f, 0.5f},
          {2, 0, 3, 0.625f, 0.5f},
          {3, 0, 4, 0.875f, 0.5f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        const auto fixture = ReadBody(c.line + wxString("\n") + four);
        EXPECT_EQ(fixture->GetDirection(), c.direction);
        EXPECT_EQ(fixture->GetCellKind(), gxLibFixture::IntensityCells);
        EXPECT_EQ(CellPositions(*fixture), (Cells{{0}, {1}, {2}, {3}}));
        ExpectPlaced(*fixture, c.placed);
    }
}

// The first cell ends where its first name comes again, and the order of its names counts: Green,
// Red, Blue is not an RGB cell. The 8 columns are not filled in these bodies, so the kind does not
// depend on a complete grid.
TEST_F(LibraryTest, FirstCellNamesGiveTheCellKind)
{
    struct Case
    {
        wxString parameters;
        int kind;
    } cases[] = {
        {Parameters({"Intensity", "Intensity"}), gxLibFixture::IntensityCells},
        {kRgbTwice, gxLibFixture::RgbCells},
        {Parameters({"Red", "Green", "Blue", "White", "Red"}), gxLibFixture::RgbwCells},
        {Parameters({"Red", "Green", "Red"}), gxLibFixture::OtherCells},
        {Parameters({"Green", "Red", "Blue", "Green"}), gxLibFixture::OtherCells},
        {Parameters({"Dimmer", "Dimmer"}), gxLibFixture::OtherCells},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.parameters);
        EXPECT_EQ(ReadBody("matrix = 8, 1, l, h\n" + c.parameters)->GetCellKind(), c.kind);
    }
}

// In a 2 by 2 grid ul, ur, ll and lr give 0, 1, 2 and 3. A single column or row has just the ends
// 0 and 3, so ur means 0 in the 1 by 8 grid but 3 in the 8 by 1 grid. Case matters, as UR gives 0,
// and in the last entry an unknown word leaves the corner set by the line before.
TEST_F(LibraryTest, CornerWordDependsOnTheShapeOfTheGrid)
{
    struct Case
    {
        const char* line;
        int corner;
    } cases[] = {
        {"matrix = 1, 8, u, h", 0},
        {"matrix = 1, 8, ur, h", 0},
        {"matrix = 1, 8, l, h", 3},
        {"matrix = 1, 8, ll, h", 3},
        {"matrix = 1, 8, lr, h", 3},
        {"matrix = 1, 8, r, h", 0},
        {"matrix = 8, 1, l, h", 0},
        {"matrix = 8, 1, ll, h", 0},
        {"matrix = 8, 1, r, h", 3},
        {"matrix = 8, 1, ur, h", 3},
        {"matrix = 8, 1, lr, h", 3},
        {"matrix = 8, 1, u, h", 0},
        {"matrix = 8, 1, x, h", 0},
        {"matrix = 2, 2, ul, h", 0},
        {"matrix = 2, 2, ur, h", 1},
        {"matrix = 2, 2, ll, h", 2},
        {"matrix = 2, 2, lr, h", 3},
        {"matrix = 2, 2, l, h", 0},
        {"matrix = 2, 2, UR, h", 0},
        {"matrix = 1, 1, lr, h", 3},
        {"matrix = 2, 2, lr, h\nmatrix = 2, 2, x, h", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ReadBody(c.line)->GetStartCorner(), c.corner);
    }
}

TEST_F(LibraryTest, UnmatchedDirectionWordKeepsTheDirection)
{
    const auto vertical = ReadBody("matrix = 1, 8, l, v\n");
    EXPECT_EQ(vertical->GetStartCorner(), 3);
    EXPECT_EQ(vertical->GetDirection(), 1);
    // The word diagonal matches neither h nor v, so the 1 from the earlier line stays.
    EXPECT_EQ(ReadBody("matrix = 1, 8, l, v\nmatrix = 8, 1, x, diagonal\n")->GetDirection(), 1);
    EXPECT_EQ(ReadBody("matrix = 8, 1, x, H\n")->GetDirection(), 0);
}

TEST_F(LibraryTest, MatrixPositionsAreExplicitAndNumberedByThePositionCounter)
{
    const auto fixture = ReadBody(Lines({
        "matrix = 4, 1, ul, h, x",
        "matrixpos = 0.9, 0.9",
        R"(parameter = "Intensity")",
        "matrixpos = 0.1, 0.5",
        R"(parameter = "Intensity")",
        "matrixpos = 0.375, 0.25",
        R"(parameter = "Intensity")",
    }));
    EXPECT_TRUE(fixture->HasExplicitPositions());
    ASSERT_EQ(fixture->GetParameterCount(), 3);
    // The counter starts at the 4 cells of the grid and the position before any parameter
    // counts; once positions are explicit the cells stop counting by themselves.
    const struct
    {
        float x, y;
        int cellNumber;
    } expected[] = {{0.1f, 0.5f, 5}, {0.375f, 0.25f, 6}, {0.125f, 0.5f, 0}};
    // A matrixpos line belongs to the parameter above it, so 0.9, 0.9 shows up in none of them.
    // The third parameter has no such line and keeps the centre of column 0, 0.5 / 4 = 0.125, with
    // the number 0.
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const gxLibParameter& p = *fixture->GetParameter(i);
        EXPECT_TRUE(p.matrixCell);
        EXPECT_FLOAT_EQ(p.x, expected[i].x);
        EXPECT_FLOAT_EQ(p.y, expected[i].y);
        EXPECT_EQ(p.cellNumber, expected[i].cellNumber);
    }
    // Each parameter sits in its cell once, also after positions became explicit.
    EXPECT_EQ(CellPositions(*fixture), (Cells{{0}, {1}, {2}}));
}

// Two cells are complete after Red, Red, so the Dimmer at index 2 is an ordinary parameter again
// and counts as the intensity.
TEST_F(LibraryTest, DimmerOfAMatrixCellIsNotTheIntensity)
{
    struct Case
    {
        const char* name;
        wxString body;
        bool hasIntensity;
        int intensity;
    } cases[] = {
        {"inside the cells", "matrix = 2, 1, ul, h\n" + Parameters({"Dimmer", "Dimmer"}), false,
         -1},
        {"before the matrix",
         Parameters({"Dimmer"}) + "matrix = 2, 1, ul, h\n" + Parameters({"Red", "Red"}), true, 0},
        {"after the cells are complete",
         "matrix = 2, 1, ul, h\n" + Parameters({"Red", "Red", "Dimmer"}), true, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto fixture = ReadBody(c.body);
        // Starting at 0 shows that the -1 of a fixture without intensity is written by the call.
        int intensity = 0;
        fixture->GetIntensityIndex(intensity);
        EXPECT_EQ(fixture->HasIntensity(), c.hasIntensity);
        EXPECT_EQ(intensity, c.intensity);
    }
    const auto after = ReadBody("matrix = 2, 1, ul, h\n" + Parameters({"Red", "Red", "Dimmer"}));
    EXPECT_FALSE(after->GetParameter(2)->matrixCell);
    EXPECT_EQ(CellPositions(*after), (Cells{{0}, {1}}));
}

// A grid of no columns or no rows used to divide by zero, giving its cells an infinite or
// undefined position; such a coordinate is now 0.
TEST_F(LibraryTest, GridWithoutColumnsOrRowsPlacesCellsAtZero)
{
    struct Case
    {
        const char* line;
        float x, y;
    } cases[] = {
        {"matrix = 0, 1, ul, h", 0, 0.5f},
        {"matrix = 2, 0, ul, h", 0.25f, 0},
        {"matrix = 0, 0, ul, h", 0, 0},
        {"matrix = 0, 0, ul, v", 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        const auto fixture = ReadBody(c.line + wxString("\n") + kRgbTwice);
        ASSERT_EQ(fixture->GetParameterCount(), 6);
        // The three parameters of the first cell have exact places: without columns x is 0, while
        // the one row still gives y = 0.5. For the second cell it is enough that both values are
        // finite.
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(fixture->GetParameter(i)->x, c.x);
            EXPECT_EQ(fixture->GetParameter(i)->y, c.y);
        }
        for (int i = 3; i < 6; ++i)
        {
            EXPECT_TRUE(std::isfinite(fixture->GetParameter(i)->x));
            EXPECT_TRUE(std::isfinite(fixture->GetParameter(i)->y));
        }
    }
}
