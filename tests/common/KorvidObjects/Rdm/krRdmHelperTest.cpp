// The E1.20 description texts: the sensor type, unit and prefix tables, product categories,
// slot IDs and types, status messages and slot labels, checked against tshark's own tables.
#include "CommandRun.h"
#include "ModelDeviceTest.h"

#include "KorvidObjects/krRdmHelper.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using krTest::ola::kDummy;
using krTest::ola::ModelDeviceTest;

// One array holds the rows of seven lookups, so `table` has to be one of the words Look() compares
// with. Any word it does not know ends in the status lookup.
struct TableCase
{
    const char* table;
    int code;
    const char* text;
};

// Three lookups are static and are called through the class; the others go through g_RdmHelper.
// The plain TEST that calls this has no set-up of its own, so the pointer must be valid before it
// runs.
wxString Look(const TableCase& row)
{
    // The std::string makes == compare characters; two const char pointers would be compared by
    // address.
    const std::string table = row.table;
    if (table == "type")
        return g_RdmHelper->GetType(row.code);
    if (table == "unit")
        return g_RdmHelper->GetUnit(row.code);
    if (table == "prefix")
        return g_RdmHelper->GetPrefix(row.code);
    if (table == "category")
        return krRdmHelper::GetProductCategoryString(row.code);
    if (table == "slot id")
        return krRdmHelper::GetSlotIDDescription(row.code);
    if (table == "slot type")
        return krRdmHelper::GetSlotTypeDescription(row.code);
    // The two data values are chosen to show how they are read: 0x0102 is 258 but would be 513
    // with its bytes swapped, and 0xFFF6 is 65526 but would be -10 as a signed 16-bit number.
    return g_RdmHelper->GetStatusDescription(row.code, 0x0102, 0xFFF6, nullptr);
}

// Many rows sit on the edge of a table: prefix 0x0A is still "y", 0x0B to 0x10 is a gap, and 0x1A
// is the last named code. For categories an unknown low byte falls back to its group (0x0104 gives
// "Fixture Other"), an unknown group to "Not Declared" (0x0B00).
const TableCase kTableCases[] = {
    {"unit", 0x00, ""},
    {"unit", 0x01, "C"},
    {"unit", 0x1C, "Byte"},
    {"unit", 29, "-"},
    {"unit", 30, ""},
    {"unit", -1, ""},
    {"type", 0x00, "Temperature"},
    {"type", 0x10, "Timer"},
    {"type", 0x20, "Counter 16-Bit"},
    {"type", 33, "Other"},
    {"type", 0x7F, ""},
    {"type", -1, ""},
    {"prefix", 0x00, ""},
    {"prefix", 0x03, "m"},
    {"prefix", 0x0A, "y"},
    {"prefix", 0x0B, ""},
    {"prefix", 0x10, ""},
    {"prefix", 0x11, "D"},
    {"prefix", 0x13, "K"},
    {"prefix", 0x14, "M"},
    {"prefix", 0x1A, "Y"},
    {"prefix", 0x1B, ""},
    {"category", 0x0000, "Not Declared"},
    {"category", 0x0100, "Fixture"},
    {"category", 0x0102, "Fixture Moving Yoke"},
    {"category", 0x0104, "Fixture Other"},
    {"category", 0x01FF, "Fixture Other"},
    {"category", 0x0509, "Dimmer CS LED"},
    {"category", 0x050A, "Dimmer Other"},
    {"category", 0x0A01, "Monitor Alcaline Power"},
    {"category", 0x0B00, "Not Declared"},
    {"category", 0x7002, "Contorl Backup Device"},
    {"category", 0x7101, "Test Equipment"},
    {"category", 0x71FF, "Test Other"},
    {"category", 0x7200, "Not Declared"},
    {"category", 0x7FFF, "Not Declared"},
    {"slot id", 0x0001, "Intensity"},
    {"slot id", 0x0201, "Color Wheel"},
    {"slot id", 0x0210, "Color Semaphore"},
    {"slot id", 0x0409, "Barn door"},
    {"slot id", 0x0504, "Macro Control"},
    {"slot id", 0x0505, "No Definition"},
    {"slot id", 0xFFFF, "No Definition"},
    {"slot type", 0, ""},
    {"slot type", 1, "Fine"},
    {"slot type", 7, "Index/Rotation"},
    {"slot type", 8, ""},
    {"slot type", 0xFF, ""},
    // The data values 0x0102 and 0xFFF6, read unsigned; no device, so no slot label.
    {"status", 0x0001, "Calibration failed for "},
    {"status", 0x0011, "Lamp Doused"},
    {"status", 0x0021, "Sensor 258 over temp at 65526 degrees C"},
    {"status", 0x0031, "Phase 258 over voltage at 65526V"},
    {"status", 0x0035, "Phase 258 is at 65526 degrees"},
    {"status", 0x0036, "Phase 258 Error"},
    {"status", 0x0043, "258 Watts"},
    {"status", 0x0045, "Dimmer Panic"},
    {"status", 0x0052, " Low Fluid"},
    {"status", 0x0053, ""},
};

TEST(RdmHelperTest, EveryTableGivesItsTextOrItsFallBack)
{
    for (const TableCase& row : kTableCases)
    {
        // The code is printed in decimal, so a failure in the row for category 0x0102 is reported
        // as "category 258".
        SCOPED_TRACE(std::string(row.table) + " " + std::to_string(row.code));
        EXPECT_EQ(Look(row), row.text);
    }
}

// The empty subclass gives the slot tests a suite name of their own while they keep the helpers of
// ModelDeviceTest.
class SlotLabelTest : public ModelDeviceTest
{
};

TEST_F(SlotLabelTest, ASlotIsNamedByItsDescriptionOrItsIdAndType)
{
    // olad's dummy device with four slots.
    krRdmDevice& device = Make(kDummy, 4);
    // Only the container is const here. The slots it points to can be written, and those writes
    // change the model the helper reads through the device.
    const auto& slots = Model(device).GetSlots();
    ASSERT_EQ(slots.size(), 4u);
    // Slot 0 gets both a description and an ID, to show that the description wins. Slot 1 has the
    // ID alone, slot 2 adds a type, and slot 3 has an ID outside the table.
    slots[0]->description = "Dimmer";
    slots[0]->labelId = 0x0201;
    slots[1]->labelId = 0x0201;
    slots[2]->labelId = 0x0201;
    slots[2]->type = 1;
    slots[3]->labelId = 0x7777;
    // Slots count from 0, so 4 is the first number past the four slots and catches a bound that is
    // off by one. Numbers past the end give a text without quotes.
    const struct
    {
        uint16_t slot;
        const char* label;
    } cases[] = {{0, "'Dimmer'"},        {1, "'Color Wheel'"}, {2, "'Color Wheel, Fine'"},
                 {3, "'No Definition'"}, {4, "Paramerter 4"},  {5, "Paramerter 5"}};
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.slot);
        EXPECT_EQ(g_RdmHelper->GetSlotCodeLabel(row.slot, &device), row.label);
    }
    // With a device the first data value is taken as a slot number: 2 brings in the label of slot
    // 2 set above, and 9 lies past the slots and gets the numbered text.
    EXPECT_EQ(g_RdmHelper->GetStatusDescription(0x0002, 2, 0, &device),
              "Sensor no found for 'Color Wheel, Fine'");
    EXPECT_EQ(g_RdmHelper->GetStatusDescription(0x0051, 9, 0, &device), "Paramerter 9 Not Ready");
}

// Without a model, or without a device at all, the label is empty. The numbered text is only for a
// model that lacks the slot.
TEST_F(SlotLabelTest, ADeviceWithoutModelHasNoSlotLabels)
{
    krRdmDevice device;
    EXPECT_EQ(g_RdmHelper->GetSlotCodeLabel(0, &device), "");
    EXPECT_EQ(g_RdmHelper->GetSlotCodeLabel(0, nullptr), "");
}

// --- The tables against tshark's ("tshark -G values": one "V", field, code, text line per
// value of a field's table).

using CodeTexts = std::map<int, std::string>;

// Lower case letters and digits only: "Counter 16bit" and "Counter 16-Bit" read alike.
std::string Plain(const std::string& text)
{
    std::string plain;
    // The unsigned type matters: std::isalnum and std::tolower have undefined behaviour for a
    // negative char, which a byte above 0x7F can be. Signs are dropped too, so "deci (x10^-1)"
    // becomes "decix101" and "deca (x10^1)" becomes "decax101", which only the names keep apart.
    for (unsigned char c : text)
        if (std::isalnum(c))
            plain += static_cast<char>(std::tolower(c));
    return plain;
}

// What "tshark -G values" and "tshark -G fields" print, read once.
struct Tshark
{
    bool installed = false;
    // Field name to code to text, for fields whose name starts with "rdm." only.
    std::map<std::string, CodeTexts> values;
    // The raw output, searched only to see whether a field name exists. It stays empty when tshark
    // did not run.
    std::string fields;
};

const Tshark& TsharkTables()
{
    // The lambda runs on the first call only, so all the table tests in one process share a single
    // run of each command.
    static const Tshark tshark = [] {
        Tshark read;
        const krTest::CommandOutput output = krTest::RunCommand({"tshark", "-G", "values"});
        read.installed = output.Succeeded();
        std::istringstream lines(output.out);
        for (std::string line; std::getline(lines, line);)
        {
            std::vector<std::string> columns;
            std::istringstream cells(line);
            for (std::string cell; std::getline(cells, cell, '\t');)
                columns.push_back(cell);
            // The size is tested first because the next two conditions index the columns.
            // std::getline yields no cell after a final tab, so a value with an empty text has
            // three columns and is skipped. Other protocols are left out before std::stoi, which
            // throws on a number too large for int.
            if (columns.size() != 4 || columns[0] != "V" || columns[1].rfind("rdm.", 0) != 0)
                continue;
            // Base 0 lets the prefix decide: "0x10" is read as 16 and "10" as 10. If a code comes
            // twice, the later text stays.
            read.values[columns[1]][std::stoi(columns[2], nullptr, 0)] = columns[3];
        }
        if (read.installed)
            read.fields = krTest::RunCommand({"tshark", "-G", "fields"}).out;
        return read;
    }();
    return tshark;
}

// Our codes of one table: each code with our text, and how our text is named where tshark
// words it differently (units and prefixes are symbols there; a few names differ).
struct OurTable
{
    const char* field;
    // A function and not a finished map, because the test name generator below already calls
    // OurTables() while the tests are registered. The helper is asked only when a test runs.
    std::function<std::map<int, std::string>()> codes;
    // Keyed by our text, not by the code. A text without an entry is compared as it stands.
    std::map<std::string, std::string> tsharkWords;
};

// Both ends are included, and empty texts are kept: unit 0x00 gives "", which the word list then
// turns into "NONE".
std::map<int, std::string> Codes(int first, int last, const std::function<wxString(int)>& text)
{
    std::map<int, std::string> codes;
    for (int code = first; code <= last; ++code)
        codes[code] = text(code).ToStdString();
    return codes;
}

// The categories the table names: each group's texts by low byte, its fall-back at low byte
// 0xFF, and 0x0000.
std::map<int, std::string> CategoryCodes()
{
    // Code 0 is entered by hand because the loop drops every "Not Declared".
    std::map<int, std::string> codes = {{0, "Not Declared"}};
    for (int code = 0x0100; code <= 0xFFFF; ++code)
    {
        const wxString text = krRdmHelper::GetProductCategoryString(code);
        const bool fallBack = (code & 0xFF) == 0xFF;
        // A text equal to its group's fall-back is not a named code: 0x0104 reads like 0x01FF and
        // is dropped, while 0x0102 differs and stays. 0x01FF itself is kept by the fallBack flag.
        if (text == "Not Declared" ||
            (!fallBack && text == krRdmHelper::GetProductCategoryString(code | 0xFF)))
            continue;
        codes[code] = text.ToStdString();
    }
    return codes;
}

std::map<int, std::string> SlotIdCodes()
{
    std::map<int, std::string> codes;
    // 0xFFFF is kept although its text is the fall-back, while 0x0505 with the same text is
    // dropped. The counter must be wider than 16 bits, or it would wrap to 0 and the loop would
    // not end.
    for (int id = 0; id <= 0xFFFF; ++id)
        if (krRdmHelper::GetSlotIDDescription(id) != "No Definition" || id == 0xFFFF)
            codes[id] = krRdmHelper::GetSlotIDDescription(id).ToStdString();
    return codes;
}

std::map<int, std::string> StatusCodes()
{
    std::map<int, std::string> codes;
    // An empty text marks an ID the helper does not know, such as 0x0053. The others come with the
    // data values 1 and 2 and no slot label.
    for (int id = 0; id < 0x8000; ++id)
        if (const wxString text = g_RdmHelper->GetStatusDescription(id, 1, 2, nullptr);
            !text.empty())
            codes[id] = text.ToStdString();
    return codes;
}

// A table's position is the test parameter, so a table added here also needs the upper end of the
// range in INSTANTIATE_TEST_SUITE_P raised.
const std::vector<OurTable>& OurTables()
{
    static const std::vector<OurTable> tables = {
        {"rdm.pd.sensor_type",
         [] { return Codes(0x00, 0x20, [](int c) { return g_RdmHelper->GetType(c); }); },
         {{"Timer", "Time"}}},
        {"rdm.pd.sensor_unit",
         [] { return Codes(0x00, 0x1C, [](int c) { return g_RdmHelper->GetUnit(c); }); },
         {{"", "NONE"},
          {"C", "Centigrade"},
          {"V (DC)", "Volts DC"},
          {"V (AC Peak)", "Volts AC Peak"},
          {"V (AC RMS)", "Volts AC RMS"},
          {"A (DC)", "Ampere DC"},
          {"A (AC Peak)", "Ampere AC Peak"},
          {"A (AC RMS)", "Ampere AC RMS"},
          {"Hz", "Hertz"},
          {"W", "Watt"},
          {"Kg", "Kilogram"},
          {"m", "Meters"},
          {"m2", "Meters Squared"},
          {"m3", "Meters Cubed"},
          {"Kg/m3", "Kilogrammes per Meter Cubed"},
          {"m/s", "Meters per Second"},
          {"m/s2", "Meters per Second Squared"},
          {"N", "Newton"},
          {"J", "Joule"},
          {"Pa", "Pascal"},
          {"s", "Second"},
          {"Deg", "Degree"}}},
        {"rdm.pd.sensor_prefix",
         [] {
             std::map<int, std::string> codes =
                 Codes(0x00, 0x0A, [](int c) { return g_RdmHelper->GetPrefix(c); });
             // The prefixes are two runs with a gap. Codes 0x0B to 0x10 give an empty text, which
             // would be compared as "NONE (x1)", so they are left out.
             for (auto& [code, text] :
                  Codes(0x11, 0x1A, [](int c) { return g_RdmHelper->GetPrefix(c); }))
                 codes[code] = text;
             return codes;
         },
         {{"", "NONE (x1)"},        {"d", "deci (x10^-1)"},    {"c", "centi (x10^-2)"},
          {"m", "milli (x10^-3)"},  {"u", "micro (x10^-6)"},   {"n", "nano (x10^-9)"},
          {"p", "pico (x10^-12)"},  {"f", "fempto (x10^-15)"}, {"a", "atto (x10^-18)"},
          {"z", "zepto (x10^-21)"}, {"y", "yocto (x10^-24)"},  {"D", "deca (x10^1)"},
          {"H", "hecto (x10^2)"},   {"K", "kilo (x10^3)"},     {"M", "mega (x10^6)"},
          {"G", "giga (x10^9)"},    {"T", "terra (x10^12)"},   {"P", "peta (x10^15)"},
          {"E", "exa (x10^18)"},    {"Z", "zetta (x10^21)"},   {"Y", "yotta (x10^24)"}}},
        {"rdm.pd.product_cat",
         CategoryCodes,
         // Our texts keep the wording (and the spelling) of the program before.
         {{"Monitor Alcaline Power", "Monitor AC Line Power"},
          {"Contorl Backup Device", "Control Backup Device"},
          {"Test Other", "Test Equipment Other"}}},
        {"rdm.pd.slot_label_id", SlotIdCodes, {}},
        {"rdm.pd.slot_type",
         [] { return Codes(1, 7, [](int c) { return krRdmHelper::GetSlotTypeDescription(c); }); },
         {}},
        {"rdm.pd.status_messages.id", StatusCodes, {}},
    };
    return tables;
}

class TsharkTablesTest : public ::testing::TestWithParam<size_t>
{
};

// Every code of our table is in tshark's table of the same RDM field with the same meaning.
TEST_P(TsharkTablesTest, EveryCodeMeansWhatTsharkSays)
{
    const Tshark& tshark = TsharkTables();
    if (!tshark.installed)
        GTEST_SKIP() << "tshark is not installed: the tables are not compared";
    const OurTable& ours = OurTables()[GetParam()];
    const auto found = tshark.values.find(ours.field);
    // The tabs around the name in the search below make it match a whole column, not part of a
    // longer field name.
    if (found == tshark.values.end())
    {
        // A misspelt field would pass unseen: it must be one tshark decodes.
        ASSERT_NE(tshark.fields.find(std::string("\t") + ours.field + "\t"), std::string::npos)
            << "tshark has no field " << ours.field;
        GTEST_SKIP() << "tshark decodes " << ours.field
                     << " but prints no table of its values: nothing to compare with";
    }
    const std::map<int, std::string> codes = ours.codes();
    // With no codes the loop below would pass without comparing anything.
    ASSERT_FALSE(codes.empty());
    // The comparison goes one way: a code that only tshark has is not reported.
    for (const auto& [code, text] : codes)
    {
        SCOPED_TRACE(std::string(ours.field) + " " + std::to_string(code) + " \"" + text + "\"");
        const auto theirs = found->second.find(code);
        // This has to stop the test, since the entry is dereferenced below. A differing text only
        // records a failure, and the remaining codes are still compared.
        ASSERT_NE(theirs, found->second.end()) << "tshark does not know the code";
        // Sensor type 0x10 is "Timer" here and has the entry "Time", so "time" is what tshark's
        // text must reduce to.
        const auto word = ours.tsharkWords.find(text);
        const std::string expected = word == ours.tsharkWords.end() ? text : word->second;
        EXPECT_EQ(Plain(theirs->second), Plain(expected)) << "tshark: " << theirs->second;
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, TsharkTablesTest, ::testing::Range<size_t>(0, 7),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name = OurTables()[info.param].field;
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "rdm.pd.sensor_type" becomes
                             // "rdm_pd_sensor_type". The names must also differ from each other,
                             // which the field names do.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
} // namespace
