/*
 * Checks how library text becomes fixture definitions, from splitting a text into definitions down
 * to the effect of single body lines. Parameter and macro lines open an item, and the value,
 * option, range and step lines after them change the item opened last, so the order of the lines
 * decides what they act on. Whole texts go through ReadDefinition or ReadEveryDefinition, while
 * tests of body lines use ReadBody, partly through ReadOneParameter. The Expected structs hold one
 * table row each, and ExpectRanges and ExpectSteps compare such rows with what was read, including
 * the pointers back to the owning parameter or macro.
 */
#include "LibraryText.h"

#include "FixtureLibrary/gxFixtureLibrary.h"
#include "FixtureLibrary/gxLibrarySource.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using krTest::Ints;
using krTest::LibraryTest;
using krTest::Lines;
using krTest::ReadBody;
using krTest::ReadDefinition;
using krTest::Strings;

namespace
{
// The example definition of the library text, with a comment line inside it.
const wxString kMovingHead = Lines({
    R"(manufacturer = "Example Works")",
    R"(fixture = "Moving Head", "Basic")",
    R"(color = 255, 128, 0)",
    R"(// channel 1 and 2)",
    R"(parameter = "Pan")",
    R"(parameter = "Pan", fine)",
    R"(parameter = "Tilt")",
    R"(parameter = "Intensity")",
    R"(highlight = 255)",
    R"(parameter = "Color Wheel")",
    R"(option = snap)",
    R"(range = 0, 9, "Open")",
    R"(range = 10, 19, "Red", centre)",
    R"(parameter = "Strobe", break)",
    R"(limit = 200)",
    R"(macro = "lamp strike")",
    R"(step = set, "Strobe", 255, 1)",
    R"(step = delay, 2.5)",
    R"(step = release, all)",
});

struct ExpectedParameter
{
    const char* name;
    // The index counts through the whole fixture, while the offset starts again at 0 in each patch
    // part.
    int index, part, offset;
    bool fine, snap;
    // Without lines of their own these are -1 for no highlight and 255 for the limit.
    int highlight, limit;
};

struct ExpectedRange
{
    const char* name;
    // The value is what the range stands for as a single number, its midpoint rounded down: 0 to 9
    // gives 4.
    int from, to, value;
    bool centre, noauto;
};

void ExpectRanges(const gxLibParameter& p, const std::vector<ExpectedRange>& expected)
{
    // The fatal check keeps the loop from reading beyond the expected rows when the counts differ.
    ASSERT_EQ(p.GetRangeCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < p.GetRangeCount(); ++i)
    {
        SCOPED_TRACE(expected[i].name);
        const gxLibParameterRange& r = *p.GetRange(i);
        EXPECT_EQ(r.name, expected[i].name);
        EXPECT_EQ(r.from, expected[i].from);
        EXPECT_EQ(r.to, expected[i].to);
        EXPECT_EQ(r.value, expected[i].value);
        EXPECT_EQ(r.centre, expected[i].centre);
        EXPECT_EQ(r.noauto, expected[i].noauto);
        // The range must point at the very parameter that lists it, which is why the parameter is
        // passed by reference and not copied.
        EXPECT_EQ(r.owner, &p);
    }
}

// What the numbers mean depends on the kind. A set step keeps its level in value and its time in
// milliseconds in time, while a delay keeps its milliseconds in value and leaves time at 0.
struct ExpectedStep
{
    int kind, value, time;
    const char* parameter;
};

void ExpectSteps(const gxLibMacro& macro, const std::vector<ExpectedStep>& expected)
{
    ASSERT_EQ(macro.GetStepCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < macro.GetStepCount(); ++i)
    {
        SCOPED_TRACE(i);
        const gxLibMacroStep& step = *macro.GetMacroStep(i);
        EXPECT_EQ(step.kind, expected[i].kind);
        EXPECT_EQ(step.value, expected[i].value);
        EXPECT_EQ(step.time, expected[i].time);
        EXPECT_EQ(step.parameter, expected[i].parameter);
        // Steps carry their own position, so it must agree with the order in which they are
        // listed.
        EXPECT_EQ(step.stepIndex, i);
        EXPECT_EQ(step.macro, &macro);
    }
    // One past the last step gives nullptr instead of reading outside the list.
    EXPECT_EQ(macro.GetMacroStep(macro.GetStepCount()), nullptr);
}

// The parameter that the single "parameter" line of the body makes, after the other lines.
std::unique_ptr<gxLibFixture> ReadOneParameter(const wxString& lines)
{
    // The given lines follow the parameter line directly, so value, option and range lines among
    // them act on P. They need no line feed at the end.
    auto fixture = ReadBody("parameter = \"P\"\n" + lines);
    EXPECT_EQ(fixture->GetParameterCount(), 1);
    return fixture;
}
} // namespace

TEST_F(LibraryTest, ExampleDefinitionReadFromDiskGivesAllItsParts)
{
    // The folder is declared before the file, so it is destroyed after it, when the file object no
    // longer exists.
    krTest::TempDir folder;
    krTest::WriteBytes(folder.File("fixture.txt"), kMovingHead.utf8_string());
    krConfigFile file(folder.File("fixture.txt"));
    ASSERT_TRUE(file.IsOpened());
    const auto fixture = ReadDefinition(file);
    ASSERT_NE(fixture, nullptr);

    EXPECT_EQ(fixture->GetManufacturer(), "Example Works");
    EXPECT_EQ(fixture->GetType(), "Moving Head");
    EXPECT_EQ(fixture->GetMode(), "Basic");
    EXPECT_EQ(fixture->GetColor(), wxColour(255, 128, 0, 255));
    // Pan, fine takes channel 1 as a parameter of its own. The break on Strobe opens part 1, so
    // its offset falls back to 0 while its index goes on to 5.
    const ExpectedParameter parameters[] = {
        {"Pan", 0, 0, 0, false, false, -1, 255},
        {"Pan", 1, 0, 1, true, false, -1, 255},
        {"Tilt", 2, 0, 2, false, false, -1, 255},
        {"Intensity", 3, 0, 3, false, false, 255, 255},
        {"Color Wheel", 4, 0, 4, false, true, -1, 255},
        {"Strobe", 5, 1, 0, false, false, -1, 200},
    };
    ASSERT_EQ(fixture->GetParameterCount(), 6);
    for (const ExpectedParameter& e : parameters)
    {
        SCOPED_TRACE(e.index);
        const gxLibParameter& p = *fixture->GetParameter(e.index);
        EXPECT_EQ(p.name, e.name);
        EXPECT_EQ(p.index, e.index);
        EXPECT_EQ(p.part, e.part);
        EXPECT_EQ(p.offset, e.offset);
        EXPECT_EQ(p.fine, e.fine);
        EXPECT_EQ(p.snap, e.snap);
        EXPECT_EQ(p.highlight, e.highlight);
        EXPECT_EQ(p.limit, e.limit);
        EXPECT_EQ(p.defaultValue, 0);
        EXPECT_EQ(p.owner, fixture.get());
        // The Color Wheel at index 4 is the one parameter with ranges; they are compared in full
        // after the loop.
        if (e.index != 4)
        {
            EXPECT_EQ(p.GetRangeCount(), 0);
        }
    }
    ExpectRanges(*fixture->GetParameter(4),
                 {{"Open", 0, 9, 4, false, false}, {"Red", 10, 19, 14, true, false}});
    // A part is named after its first parameter, so the five channels from Pan on and the single
    // Strobe give Pan and Strobe.
    EXPECT_EQ(Ints(fixture->GetPatchPartAligns()), (std::vector<int>{5, 1}));
    EXPECT_EQ(fixture->GetPatchPartNames(), Strings({"Pan", "Strobe"}));
    EXPECT_EQ(fixture->GetParametersInclFineAdditionForPatchPart(0),
              Strings({"Pan", "Pan Fine", "Tilt", "Intensity", "Color Wheel"}));

    // The text says lamp strike, but the macro is listed and looked up under its unified name Lamp
    // On.
    ASSERT_EQ(fixture->GetMacros(), Strings({"Lamp On"}));
    // Times in the text are seconds: the 1 of the set step becomes 1000 and the delay of 2.5
    // becomes 2500.
    ExpectSteps(*fixture->GetMacro("Lamp On"), {{gxLibMacroStep::Set, 255, 1000, "Strobe"},
                                                {gxLibMacroStep::Delay, 2500, 0, ""},
                                                {gxLibMacroStep::ReleaseAll, 0, 0, ""}});

    int pan = 0, tilt = 0, intensity = 0;
    fixture->GetPanTiltIndex(pan, tilt);
    fixture->GetIntensityIndex(intensity);
    EXPECT_EQ(pan, 0);
    EXPECT_EQ(tilt, 2);
    EXPECT_EQ(intensity, 3);
    EXPECT_TRUE(fixture->HasPanTilt());

    // The body without its comment line, each line whole and ended by a line feed.
    EXPECT_EQ(fixture->GetRawText().utf8_string(),
              krTest::ReadBytes(KORVID_TEST_SOURCE_DIR
                                "/baselib/FixtureLibrary/data/MovingHeadBasic.txt"));
}

// Which lines make which definition: a definition ends at the next manufacturer or fixture line
// after its first parameter line, never before it.
TEST_F(LibraryTest, DefinitionsEndAtTheNextFixtureOrManufacturerLineAfterAParameter)
{
    // One definition as it should come out. The manufacturer is Generic where no manufacturer line
    // stands ahead of the fixture line, and rawText holds the body without the line that opened
    // it.
    struct Listed
    {
        const char* manufacturer;
        const char* type;
        const char* mode;
        int parameters;
        const char* rawText;
    };
    // A fixture or manufacturer line that comes too early to end a definition stays in its raw
    // text but changes nothing: the mode remains One and the maker remains Generic. Blank lines
    // and comment lines drop out of the raw text, while an unknown line and a comment behind a
    // parameter are kept. A fixture line at the very end still gives a definition, with no
    // parameters and an empty text.
    struct Case
    {
        const char* name;
        wxString text;
        std::vector<Listed> definitions;
    } cases[] = {
        {"fixture line after parameters",
         Lines({"fixture = A", "parameter = P", "fixture = B, M", "parameter = Q"}),
         {{"Generic", "A", "", 1, "parameter = P\n"}, {"Generic", "B", "M", 1, "parameter = Q\n"}}},
        {"fixture line before the first parameter is body",
         Lines({"fixture = A, One", "fixture = A, Two", "parameter = P", "fixture = B",
                "parameter = Q"}),
         {{"Generic", "A", "One", 1, "fixture = A, Two\nparameter = P\n"},
          {"Generic", "B", "", 1, "parameter = Q\n"}}},
        {"manufacturer lines",
         Lines({"manufacturer = M", "fixture = A", "parameter = P", "manufacturer = N",
                "fixture = B", "parameter = Q"}),
         {{"M", "A", "", 1, "parameter = P\n"}, {"N", "B", "", 1, "parameter = Q\n"}}},
        {"manufacturer line before the first parameter is body",
         Lines({"fixture = A", "manufacturer = N", "parameter = P", "parameter = Q"}),
         {{"Generic", "A", "", 2, "manufacturer = N\nparameter = P\nparameter = Q\n"}}},
        {"blank, comment and unknown lines",
         Lines({"fixture = A", "", "// note", "   ", "parameter = P // whole line",
                "whatever = 1, 2", "parameter = Q"}),
         {{"Generic", "A", "", 2,
           "parameter = P // whole line\nwhatever = 1, 2\nparameter = Q\n"}}},
        {"fixture line at the end without a body",
         Lines({"fixture = A", "parameter = P", "fixture = B"}),
         {{"Generic", "A", "", 1, "parameter = P\n"}, {"Generic", "B", "", 0, ""}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        krConfigFile file(krConfigFileText{}, "library", c.text);
        const auto definitions = gxFixtureLibrary::ReadEveryDefinition(&file);
        // Fatal, because the loop uses the same index for the expected table.
        ASSERT_EQ(definitions.size(), c.definitions.size());
        for (size_t i = 0; i < definitions.size(); ++i)
        {
            SCOPED_TRACE(i);
            const gxLibFixture& f = *definitions[i];
            EXPECT_EQ(f.GetManufacturer(), c.definitions[i].manufacturer);
            EXPECT_EQ(f.GetType(), c.definitions[i].type);
            EXPECT_EQ(f.GetMode(), c.definitions[i].mode);
            EXPECT_EQ(f.GetParameterCount(), c.definitions[i].parameters);
            EXPECT_EQ(f.GetRawText(), c.definitions[i].rawText);
        }
    }
}

// A definition took every parameter line it was given: two million of them in a library file
// or a show file's text used up the memory. More than 4,096 are now refused with a message,
// and the definitions after the refused one still read.
TEST_F(LibraryTest, ADefinitionOfMoreThan4096ParametersIsRefusedWithAMessage)
{
    // Builds two head lines, two lines per parameter and then a macro line, which still belongs to
    // the large definition. The short definition after it shows whether reading finds its way on.
    const auto library = [](int parameters) {
        wxString text = Lines({"manufacturer = M", "fixture = \"Huge\", \"Full\""});
        for (int n = 0; n < parameters; ++n)
            text += wxString::Format("parameter = \"P%d\"\nhighlight = 255\n", n);
        return text + Lines({"macro = Reset", "fixture = \"Next\"", "parameter = Q"});
    };
    struct Case
    {
        int parameters;
        std::vector<wxString> types;
        size_t messages;
    };
    // The limit itself is still accepted. Three times the limit must give the same single message
    // as one parameter too many, not one for each surplus line.
    const Case cases[] = {
        {gxLibFixture::MaxParameterCount, {"Huge", "Next"}, 0},
        {gxLibFixture::MaxParameterCount + 1, {"Next"}, 1},
        {3 * gxLibFixture::MaxParameterCount, {"Next"}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.parameters);
        // The messages gather across the loop, so they are emptied before each text for the count
        // to be that of one reading.
        m_messages.clear();
        krConfigFile file(krConfigFileText{}, "library", library(c.parameters));
        const auto definitions = gxFixtureLibrary::ReadEveryDefinition(&file);

        std::vector<wxString> types;
        for (const auto& definition : definitions)
            types.push_back(definition->GetType());
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(definitions.back()->GetParameterCount(), 1);
        ASSERT_EQ(m_messages.size(), c.messages);
        if (c.messages == 0)
        {
            EXPECT_EQ(definitions.front()->GetParameterCount(), c.parameters);
            continue;
        }
        EXPECT_EQ(m_messages[0].text, "library");
        // The first parameter line past the room, after two lines of head and two per parameter.
        EXPECT_EQ(m_messages[0].caption,
                  wxString::Format("Config File Error on Line %d:1\nThe fixture definition M Huge "
                                   "Full has more than 4096 parameters and is not read.",
                                   3 + 2 * gxLibFixture::MaxParameterCount));
    }
    m_messages.clear();
}

// The part is settled while the parameter line is read. Break on that line puts Dimmer, at index
// 3, at offset 0 of part 1 and splits the six channels into 3 and 3. An option line comes after
// that: it sets the breakPart flag, but all six channels stay in one part.
TEST_F(LibraryTest, BreakOnTheParameterLineBeginsAPatchPart)
{
    const wxString first = Lines({"parameter = A", "parameter = B", "parameter = C"});
    const wxString rest = Lines({"parameter = E", "parameter = F"});
    struct Case
    {
        const char* dimmer;
        std::vector<int> aligns;
        std::vector<int> parts;
        std::vector<int> offsets;
    } cases[] = {
        {"parameter = \"Dimmer\", break\n", {3, 3}, {0, 0, 0, 1, 1, 1}, {0, 1, 2, 0, 1, 2}},
        {"parameter = \"Dimmer\"\noption = break\n", {6}, {0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dimmer);
        const auto fixture = ReadBody(first + c.dimmer + rest);
        ASSERT_EQ(fixture->GetParameterCount(), 6);
        EXPECT_TRUE(fixture->GetParameter("Dimmer", false)->breakPart);
        EXPECT_EQ(Ints(fixture->GetPatchPartAligns()), c.aligns);
        for (int i = 0; i < 6; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(fixture->GetParameter(i)->index, i);
            EXPECT_EQ(fixture->GetParameter(i)->part, c.parts[i]);
            EXPECT_EQ(fixture->GetParameter(i)->offset, c.offsets[i]);
        }
    }
}

// No parameter or macro is open yet when these lines are read, so they have nothing to act on.
// They must not be saved up for the P and M that follow, which keep their initial values.
TEST_F(LibraryTest, ValueLinesBeforeTheFirstParameterOrMacroChangeNothing)
{
    const auto fixture = ReadBody(Lines({
        "highlight = 255",
        "default = 7",
        "limit = 9",
        R"(range = 0, 9, "Open")",
        "option = fine",
        "matrixpos = 0.5, 0.5",
        "step = loop",
        R"(parameter = "P")",
        R"(macro = "M")",
    }));
    const gxLibParameter& p = *fixture->GetParameter(0);
    EXPECT_EQ(p.highlight, -1);
    EXPECT_EQ(p.defaultValue, 0);
    EXPECT_EQ(p.limit, 255);
    EXPECT_EQ(p.GetRangeCount(), 0);
    EXPECT_FALSE(p.fine);
    EXPECT_FALSE(p.matrixCell);
    EXPECT_EQ(fixture->GetMacroAt(0)->GetStepCount(), 0);
}

TEST_F(LibraryTest, ValueAndOptionLinesSetTheCurrentParameter)
{
    struct Case
    {
        const char* lines;
        int highlight, defaultValue, limit;
        // The flags default to false, so an entry lists them only up to the last one it needs, in
        // this order.
        bool fine = false, breakPart = false, skip = false, htp = false, snap = false;
    } cases[] = {
        {"highlight = 200\ndefault = 12\nlimit = 100", 200, 12, 100},
        {"default = -1", -1, 0, 255},
        {"highlight = 255\nhighlight = 10", 10, 0, 255},
        {"option = fine", -1, 0, 255, true},
        {"option = break", -1, 0, 255, false, true},
        {"option = skip", -1, 0, 255, false, false, true},
        {"option = htp", -1, 0, 255, false, false, false, true},
        {"option = snap\noption = skip", -1, 0, 255, false, false, true, false, true},
        {"option = Snap\noption = other", -1, 0, 255},
    };
    // A repeated value line overrides the earlier one, while option lines add up, as snap and skip
    // show. A default of -1 ends as 0. Option words match by case, so Snap sets nothing, and an
    // unknown word is passed over.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lines);
        const auto fixture = ReadOneParameter(c.lines);
        const gxLibParameter& p = *fixture->GetParameter(0);
        EXPECT_EQ(p.highlight, c.highlight);
        EXPECT_EQ(p.defaultValue, c.defaultValue);
        EXPECT_EQ(p.limit, c.limit);
        EXPECT_EQ(p.fine, c.fine);
        EXPECT_EQ(p.breakPart, c.breakPart);
        EXPECT_EQ(p.skip, c.skip);
        EXPECT_EQ(p.htp, c.htp);
        EXPECT_EQ(p.snap, c.snap);
    }
}

// 300 becomes 300 - 256 = 44. A missing component or one that is not a number counts as 0, and the
// last of several colour lines wins.
TEST_F(LibraryTest, ColorLineTakesEachComponentModulo256)
{
    // Set before reading, because a body without a colour line takes this colour from the current
    // library source. A fixture made directly does not ask the source and has its own grey of 150.
    gxLibrarySource::Current().defaultFixtureColor = wxColour(10, 20, 30);
    struct Case
    {
        const char* line;
        wxColour colour;
    } cases[] = {
        {"color = 300, 0, 0", {44, 0, 0, 255}},
        {"color = 255, 128, 0", {255, 128, 0, 255}},
        {"color = 1, 2", {1, 2, 0, 255}},
        {"color = red, 2, 3", {0, 2, 3, 255}},
        {"color = 1, 2, 3\ncolor = 4, 5, 6", {4, 5, 6, 255}},
        {"// none: the library's colour", {10, 20, 30, 255}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ReadBody(wxString(c.line) + "\nparameter = P\n")->GetColor(), c.colour);
    }
    EXPECT_EQ(gxLibFixture().GetColor(), wxColour(150, 150, 150, 255));
}

// The number of leading items decides the form. One number before the name is both start and end,
// while a name alone leaves start, end and value at -1. Two numbers without a name are not taken
// as bounds: the first becomes the name. An end below the start is kept as written but gives the
// value -1, and an empty end reads as 0. Flag words match by case, and an unknown one does not
// stop the next from being read.
TEST_F(LibraryTest, RangeLinesInTheirForms)
{
    struct Case
    {
        const char* line;
        ExpectedRange range;
    } cases[] = {
        {R"(range = 10, 20, "Open")", {"Open", 10, 20, 15, false, false}},
        {R"(range = 10, 11, "Open")", {"Open", 10, 11, 10, false, false}},
        {R"(range = 20, 10, "Open")", {"Open", 20, 10, -1, false, false}},
        {R"(range = 7, 7, "Open")", {"Open", 7, 7, 7, false, false}},
        {R"(range = 128, "Open")", {"Open", 128, 128, 128, false, false}},
        {R"(range = 128, "Open", centre)", {"Open", 128, 128, 128, true, false}},
        {R"(range = "Open")", {"Open", -1, -1, -1, false, false}},
        {R"(range = 10, 20)", {"10", -1, -1, -1, false, false}},
        {R"(range = 10, 20, 30)", {"30", 10, 20, 15, false, false}},
        {R"(range = 0, 9, "Open", centre, noauto)", {"Open", 0, 9, 4, true, true}},
        {R"(range = 0, 9, "Open", Centre, other, noauto)", {"Open", 0, 9, 4, false, true}},
        {R"(range = 0, 9, Open wide)", {"Open wide", 0, 9, 4, false, false}},
        {R"(range = 0, , "Open")", {"Open", 0, 0, 0, false, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        const auto fixture = ReadOneParameter(c.line);
        const gxLibParameter& p = *fixture->GetParameter(0);
        ExpectRanges(p, {c.range});
        EXPECT_EQ(p.GetValueForRangeIndex(0), c.range.value);
        EXPECT_EQ(p.GetValueForRangeIndex(1), -1);
    }
}

// Upper and lower case do not matter when a known name is recognised, but the spacing does: lamp
// on with two spaces stays as written. Reset Pan is not one of the unified names, although it
// begins like one, and keeps its text.
TEST_F(LibraryTest, MacroNamesAreUnified)
{
    struct Case
    {
        const char* name;
        const char* listed;
    } cases[] = {
        {"LAMP STRIKE", "Lamp On"}, {"lamp on", "Lamp On"},     {"Lamp Start", "Lamp On"},
        {"lamp off", "Lamp Off"},   {"Lamp Douse", "Lamp Off"}, {"reset", "Reset"},
        {"Reset All", "Reset"},     {"RECALIBRATE", "Reset"},   {"recalibrate all", "Reset"},
        {"reset total", "Reset"},   {"Reset Pan", "Reset Pan"}, {"lamp  on", "lamp  on"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto fixture = ReadBody(wxString::Format("parameter = P\nmacro = \"%s\"\n", c.name));
        EXPECT_EQ(fixture->GetMacros(), Strings({c.listed}));
        // The lookup works with the listed name, not with the one in the text.
        EXPECT_NE(fixture->GetMacro(c.listed), nullptr);
    }
}

// All lines go into one macro, so the position of an entry in the table is also its step index. A
// line of unknown or missing kind still takes a place, as a step of kind None, which keeps the
// later steps at their numbers. Highlight and default are stored as special values, whereas
// another word such as full counts as 0. Set keeps the word all as its parameter, but release
// turns it into a kind of its own with no parameter. 5000000 seconds would be 5000000000
// milliseconds, above the 2147483647 of a 32-bit int.
TEST_F(LibraryTest, StepLinesGiveTheirKindValueAndTime)
{
    struct Case
    {
        const char* line;
        ExpectedStep step;
    } cases[] = {
        {R"(step = set, "Intensity", highlight)",
         {gxLibMacroStep::Set, gxLibMacroStep::HighlightValue, 0, "Intensity"}},
        {R"(step = set, "Intensity", default)",
         {gxLibMacroStep::Set, gxLibMacroStep::DefaultValue, 0, "Intensity"}},
        {R"(step = set, "Intensity", full, 2)", {gxLibMacroStep::Set, 0, 2000, "Intensity"}},
        {R"(step = set, "Intensity", 255, 2)", {gxLibMacroStep::Set, 255, 2000, "Intensity"}},
        {R"(step = set, all, 0, 0.25)", {gxLibMacroStep::Set, 0, 250, "all"}},
        {R"(step = delay, 0.5)", {gxLibMacroStep::Delay, 500, 0, ""}},
        {R"(step = delay, 3)", {gxLibMacroStep::Delay, 3000, 0, ""}},
        // A time too long for an int of milliseconds is held as the longest one.
        {R"(step = delay, 5000000)", {gxLibMacroStep::Delay, INT_MAX, 0, ""}},
        {R"(step = release, "Pan")", {gxLibMacroStep::ReleaseOne, 0, 0, "Pan"}},
        {R"(step = release, all)", {gxLibMacroStep::ReleaseAll, 0, 0, ""}},
        {R"(step = release)", {gxLibMacroStep::ReleaseOne, 0, 0, ""}},
        {R"(step = loop)", {gxLibMacroStep::Loop, 0, 0, ""}},
        {R"(step = jump, 3)", {gxLibMacroStep::None, 0, 0, ""}},
        {R"(step = 5)", {gxLibMacroStep::None, 0, 0, ""}},
        {R"(step)", {gxLibMacroStep::None, 0, 0, ""}},
    };
    wxString body = "parameter = P\nmacro = \"Steps\"\n";
    std::vector<ExpectedStep> expected;
    for (const Case& c : cases)
    {
        body << c.line << '\n';
        expected.push_back(c.step);
    }
    const auto fixture = ReadBody(body);
    // A single macro must have come out, since the step comparison reads it by position.
    ASSERT_EQ(fixture->GetMacroCount(), 1);
    ExpectSteps(*fixture->GetMacroAt(0), expected);
}
