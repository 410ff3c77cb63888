/*
 * Builds pseudo-random fixture library text together with a record of what was written, so that a
 * reader's result can be compared with a known answer. Generate loops over types and modes, writes
 * each fixture line and hands the text and a fresh definition to WriteBody, which passes both on
 * to the parameter, matrix and macro writers. Those raise the definition's counts as they append
 * lines. The choices all draw from one random engine, so adding, removing or reordering a Pick
 * changes what is generated after it.
 */
#pragma once

#include <wx/string.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace krTest
{
// What the generator wrote for one definition.
struct GeneratedDefinition
{
    wxString manufacturer;
    wxString type;
    // Empty when the fixture line gives a type but no mode.
    wxString mode;
    // Counts the parameter lines, those inside a matrix included; highlight, default, limit,
    // option and range lines add nothing.
    int parameters = 0;
    int macros = 0;
};

// The definitions stand in the order of their fixture lines in the text, one entry for each mode,
// so a type with three modes has three entries.
struct GeneratedLibrary
{
    wxString text;
    std::vector<GeneratedDefinition> definitions;
};

// Writes a library of the given number of fixture types, each in one to three modes, using
// every kind of line a definition may hold: parameters with options, values and ranges in all
// their forms, colours, matrices with and without explicit positions, macros with every kind of
// step, comments, blank lines and unknown identifiers. The same seed gives the same library.
class LibraryGenerator
{
public:
    // The engine turns a seed of 0 into 1, so these two seeds give the same library.
    explicit LibraryGenerator(unsigned seed) : m_random(seed) {}

    // The engine is not reseeded here, so a second call on the same generator continues the
    // sequence instead of repeating the first library. A count of zero gives empty text and no
    // definitions.
    GeneratedLibrary Generate(int types)
    {
        GeneratedLibrary library;
        std::string text;
        std::string manufacturer = "Generic";
        for (int t = 0; t < types; ++t)
        {
            // The first types precede any manufacturer line.
            if (t > 2 && t % 25 == 3)
            {
                // Type 3 opens "Maker 0" and type 28 opens "Maker 1"; types 0 to 2 are recorded as
                // "Generic", the name ReadDefinition also assumes until it meets a manufacturer
                // line.
                manufacturer = "Maker " + std::to_string(t / 25);
                Line(text, "manufacturer = \"%s\"", manufacturer.c_str());
            }
            const std::string type = "Type " + std::to_string(t);
            const int modes = 1 + Pick(3);
            for (int m = 0; m < modes; ++m)
            {
                // Several modes of one type are told apart by name, "1 Channel", "2 Channel" and
                // so on. A single mode goes unnamed about half the time, which covers the fixture
                // line with one value.
                std::string mode;
                if (modes > 1 || Pick(2) == 0)
                    mode = std::to_string(m + 1) + " Channel";
                if (mode.empty())
                    Line(text, "fixture = \"%s\"", type.c_str());
                else
                    Line(text, "fixture = \"%s\", \"%s\"", type.c_str(), mode.c_str());
                GeneratedDefinition definition;
                definition.manufacturer = manufacturer;
                definition.type = type;
                definition.mode = mode;
                // Must run before push_back, which stores a copy: counts added later would not
                // reach the library.
                WriteBody(text, definition);
                library.definitions.push_back(definition);
            }
            text += '\n';
        }
        library.text = wxString::FromUTF8(text);
        return library;
    }

private:
    // Returns 0 to n - 1 and advances the engine by one step. n must be positive, as zero would
    // divide by zero.
    int Pick(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }

    // N is deduced from the array, so a table can grow without a change here. For a
    // two-dimensional table T is a whole row, which is how WriteMatrix picks a pattern.
    template <typename T, size_t N>
    const T& Any(const T (&choices)[N])
    {
        return choices[Pick(static_cast<int>(N))];
    }

    // Appends one line, printf-formatted (wxString::Format is far slower for this many lines).
    template <typename... Args>
    static void Line(std::string& text, const char* format, Args... args)
    {
        // Without arguments the text is appended as it stands, so a percent sign needs no
        // doubling; with arguments it does.
        if constexpr (sizeof...(Args) == 0)
        {
            text += format;
        }
        else
        {
            // Holds 255 characters and the terminator; snprintf cuts off anything longer, so names
            // must stay short.
            char line[256];
            std::snprintf(line, sizeof line, format, args...);
            text += line;
        }
        text += '\n';
    }

    void WriteBody(std::string& text, GeneratedDefinition& definition)
    {
        if (Pick(3) == 0)
            Line(text, "// made by hand");
        // The first component runs to 299 while the others stop at 255, so some colours carry a
        // value that does not fit a byte.
        if (Pick(2) == 0)
            Line(text, "color = %d, %d, %d", Pick(300), Pick(256), Pick(256));
        const int plain = 1 + Pick(16);
        for (int i = 0; i < plain; ++i)
            WriteParameter(text, definition);
        if (Pick(4) == 0)
            WriteMatrix(text, definition);
        if (Pick(3) == 0)
            Line(text, "note = \"unknown, kept\"");
        const int macros = Pick(4);
        for (int i = 0; i < macros; ++i)
            WriteMacro(text, definition);
        if (Pick(2) == 0)
            text += '\n';
    }

    // Names are drawn independently, so one definition may hold the same parameter twice. The
    // lines after the parameter line belong to it and must follow it directly.
    void WriteParameter(std::string& text, GeneratedDefinition& definition)
    {
        static const char* const names[] = {
            "Pan",    "Tilt", "Intensity", "Dimmer", "Red",         "Green",          "Blue",
            "White",  "Cyan", "Magenta",   "Yellow", "Color Wheel", "Gobo 2",         "Gobo 12",
            "Strobe", "Zoom", "Focus",     "Red 2",  "Special",     "Prism Rotation",
        };
        static const char* const options[] = {"fine", "break", "skip", "htp", "snap", "other"};
        const char* const name = Any(names);
        if (Pick(3) == 0)
            Line(text, "parameter = \"%s\", %s", name, Any(options));
        else
            Line(text, "parameter = \"%s\"", name);
        ++definition.parameters;
        if (Pick(3) == 0)
            Line(text, "highlight = %d", Pick(256));
        if (Pick(4) == 0)
            Line(text, "default = %d", Pick(256));
        if (Pick(6) == 0)
            Line(text, "limit = %d", Pick(256));
        if (Pick(6) == 0)
            Line(text, "option = %s", Any(options));
        // About two thirds of the parameters get no ranges; the rest get 0 to 5.
        const int ranges = Pick(3) == 0 ? Pick(6) : 0;
        for (int i = 0; i < ranges; ++i)
            WriteRange(text, i);
    }

    void WriteRange(std::string& text, int i)
    {
        // The two ends are drawn separately and not sorted, so a range may run downwards, such as
        // 200 to 40.
        const int from = Pick(256);
        const int to = Pick(256);
        switch (Pick(6))
        {
        case 0:
            Line(text, "range = %d, \"Slot %d\"", from, i);
            break;
        case 1:
            Line(text, "range = \"Slot %d\"", i);
            break;
        case 2:
            Line(text, "range = %d, %d", from, to);
            break;
        case 3:
            // The comma inside the quotes belongs to the name and must not split it, unlike the
            // commas around it.
            Line(text, "range = %d, %d, \"Slot, %d\", centre", from, to, i);
            break;
        case 4:
            Line(text, "range = %d, %d, Slot %d, noauto, centre", from, to, i);
            break;
        default:
            Line(text, "range = %d, %d, \"Slot %d\"", from, to, i);
            break;
        }
    }

    void WriteMatrix(std::string& text, GeneratedDefinition& definition)
    {
        static const char* const corners[] = {"ul", "ur", "ll", "lr", "u", "l", "r", "x"};
        // Shorter rows are filled up with null pointers, which end the loop over a pattern; the
        // row of four names has none and ends with the array.
        static const char* const patterns[][4] = {{"Intensity"},
                                                  {"Red", "Green", "Blue"},
                                                  {"Red", "Green", "Blue", "White"},
                                                  {"Red", "Dimmer"}};
        // Zero columns are possible, and "x" is among the corners, so the matrix line also takes
        // unusual values.
        const int columns = Pick(6);
        const int rows = 1 + Pick(4);
        const bool fixed = Pick(4) == 0;
        Line(text, "matrix = %d, %d, %s, %s%s", columns, rows, Any(corners),
             Pick(2) == 0 ? "h" : "v", fixed ? ", 1" : "");
        const bool positioned = Pick(3) == 0;
        const auto& pattern = Any(patterns);
        // A matrix of 4 by 2 with the red, green and blue pattern writes 8 cells and 24
        // parameters. With zero columns the product is 0, and one cell is still written.
        const int cells = std::max(1, columns * rows);
        for (int cell = 0; cell < cells; ++cell)
        {
            for (const char* name : pattern)
            {
                if (name == nullptr)
                    break;
                Line(text, "parameter = \"%s\"", name);
                ++definition.parameters;
                // Each parameter of a cell draws its own position. The digits after the point are
                // not padded: a draw of 5 gives "0.5", not "0.05".
                if (positioned)
                    Line(text, "matrixpos = %d.%d, 0.%d", Pick(2), Pick(100), Pick(1000));
            }
        }
    }

    void WriteMacro(std::string& text, GeneratedDefinition& definition)
    {
        static const char* const names[] = {"Lamp Strike", "reset", "Douse", "Lamp off", "Show"};
        Line(text, "macro = \"%s\"", Any(names));
        ++definition.macros;
        // May be 0, which leaves a macro with a name and no steps.
        const int steps = Pick(6);
        for (int i = 0; i < steps; ++i)
        {
            switch (Pick(7))
            {
            case 0:
                Line(text, "step = set, \"Intensity\", %d, %d.%d", Pick(256), Pick(10), Pick(10));
                break;
            case 1:
                Line(text, "step = set, \"Pan\", %s", Pick(2) == 0 ? "highlight" : "default");
                break;
            case 2:
                Line(text, "step = delay, %d.%d", Pick(10), Pick(1000));
                break;
            case 3:
                Line(text, "step = release, all");
                break;
            case 4:
                Line(text, "step = release, \"Tilt\"");
                break;
            case 5:
                Line(text, "step = loop");
                break;
            default:
                Line(text, "step = wait, 1");
                break;
            }
        }
    }

    // Shared by all the writers through Pick and never reset after construction.
    std::minstd_rand m_random;
};
} // namespace krTest
