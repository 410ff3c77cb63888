/*
 * Checks how a manufacturer's parameters are read from an XML file into a record, and which lines
 * the reader prints on the way. Most tests write the file into a temporary folder, which the
 * reader finds through the global g_LibraryLocation, and then ask for one manufacturer by its ID.
 * The result is a record, or null when the file or the manufacturer cannot be used. The last two
 * tests call the text and number helpers directly, without a file.
 */
#include "TestSupport.h"

#include "KorvidObjects/krSettings.h"
#include "RDM/krRDMManSpecificPIDParser.h"
#include "RDM/krRdmLibManSpecific.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filefn.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

// The reader of "ManufacturerSpecificPIDs.xml" over small files beside a library of a
// temporary folder.
namespace
{
using Field = krRdmLibManSpecificParameterField;
using Parameter = krRdmLibManSpecificParameter;

constexpr int kOpenLighting = 31344; // 0x7A70, OLA's manufacturer ID

// The irregular parts are each there for an expectation below: an element of another name carries
// the wanted ID first, a second manufacturer repeats that ID, comments stand where parameters or
// fields are expected, and some values are unknown or written in an unusual form. Changing one of
// them means changing the matching test.
const char* const kFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<ManufacturerPIDs version="1.2">
  <Other ID="31344" Name="Not a manufacturer"/>
  <Manufacturer ID="31344" Name="Open Lighting">
    <!-- a comment between the parameters -->
    <PID Value="32769" Name="CODE_VERSION" SetSubDeviceRange="ROOT_OR_SUBDEVICE">
      <GetRequest/>
      <GetResponse>
        <!-- a comment among the fields -->
        <field Type="STRING" Name="code_version" Max_Size="32"/>
      </GetResponse>
      <SetRequest></SetRequest>
    </PID>
    <PID Value="0x8001" Name="Hex_VALUE" GetSubDeviceRange="ONLY_SUBDEVICES"
         SetSubDeviceRange="SOMEWHERE">
      <GetResponse>
        <field Type="UINT8" Name="LAMP_ON_MODE" Multiplier="2" Min_Size=" 1">
          <Label Value="0" Name="ON_OFF"/>
          <Other Value="7" Name="NOT_A_LABEL"/>
          <Label Value="1" Name="DIM_CURVE"/>
          <Range Min="0" Max="10"/>
          <Range Min="1"/>
        </field>
        <field Type="FLOAT" Name="ignored" Max_Size="4">
          <Label Value="3" Name="X"/>
          <Range Min="1" Max="2"/>
        </field>
      </GetResponse>
      <SetRequest><!-- only a comment --></SetRequest>
      <Unknown><field Type="UINT8"/></Unknown>
    </PID>
  </Manufacturer>
  <Manufacturer ID="31344" Name="Second">
    <PID Value="1"/>
  </Manufacturer>
</ManufacturerPIDs>
)";

// GoogleTest builds a new fixture object for each test, so every test starts with its own folder
// and the global path is set again before it runs.
class ManSpecificPIDParserTest : public testing::Test
{
protected:
    void SetUp() override { g_LibraryLocation = folder.File("Library.xml"); }

    void Write(const std::string& text)
    {
        // The file is closed when this goes out of scope, so the text is complete on disk before
        // the reader opens it.
        wxFFile file(folder.File("ManufacturerSpecificPIDs.xml"), "w");
        ASSERT_TRUE(file.IsOpened());
        ASSERT_TRUE(file.Write(text.data(), text.size()) == text.size());
    }

    // The file holding one manufacturer element whose "ID" attribute is the text.
    void WriteWithId(const std::string& id)
    {
        Write("<ManufacturerPIDs version=\"1\"><Manufacturer ID=\"" + id +
              "\" Name=\"M\"><PID Value=\"32768\"/></Manufacturer></ManufacturerPIDs>");
    }

    std::unique_ptr<krRdmLibManSpecific> Read(int id, std::string* console = nullptr)
    {
        // The capture begins just before the call and ends with this function, so the text holds
        // only what this one read printed.
        krTest::StdoutCapture capture;
        std::unique_ptr<krRdmLibManSpecific> read =
            krRDMManSpecificPIDParser::GetManufacturerSpecificLibItem(id);
        if (console)
            *console = capture.Text();
        return read;
    }

    krTest::TempDir folder;
};

TEST_F(ManSpecificPIDParserTest, FileLiesBesideTheLibrary)
{
    EXPECT_EQ(krRDMManSpecificPIDParser::GetFilePath(),
              folder.File("ManufacturerSpecificPIDs.xml"));
}

TEST_F(ManSpecificPIDParserTest, IdMustBeWrittenPlainlyInDecimal)
{
    // 0x7A70 is 31344 in hexadecimal, and a leading space, zero or plus sign does not change the
    // number either, yet all four are refused. The attribute must match the ID's plain decimal
    // text, unlike other numbers in the file, which may have a leading space.
    const std::pair<const char*, bool> cases[] = {
        {"31344", true},   {"0x7A70", false}, {" 31344", false},
        {"031344", false}, {"+31344", false}, {"31345", false},
    };
    for (const auto& [id, found] : cases)
    {
        SCOPED_TRACE(id);
        WriteWithId(id);
        EXPECT_EQ(Read(kOpenLighting) != nullptr, found);
    }
}

TEST_F(ManSpecificPIDParserTest, ReadsTheFirstManufacturerWithTheId)
{
    Write(kFile);
    std::string console;
    const std::unique_ptr<krRdmLibManSpecific> read = Read(kOpenLighting, &console);

    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Name, "Open Lighting");
    EXPECT_EQ(read->ID, kOpenLighting);
    // A comment between the parameters is no parameter.
    ASSERT_EQ(read->Parameters.size(), 2u);
    // The second parameter's "Value" is 0x8001, which reads as 0, so its line shows 0. The skipped
    // elements and the second manufacturer print nothing.
    EXPECT_EQ(console, "Manufacturer Specific PIDs version: 1.2\n"
                       "Found Manufacturer: Open Lighting\n"
                       "Added PID: 32769\n"
                       "Added PID: 0\n");
}

TEST_F(ManSpecificPIDParserTest, ParameterWithItsMessages)
{
    Write(kFile);
    const std::unique_ptr<krRdmLibManSpecific> read = Read(kOpenLighting);
    ASSERT_NE(read, nullptr);
    const Parameter& code = *read->Parameters.at(0);

    EXPECT_EQ(code.PID, 32769);
    EXPECT_EQ(code.Name, "Code version");
    // ROOT_OR_SUBDEVICE sets the SET range; the GET range stays as it was.
    EXPECT_EQ(code.GetSubDeviceRange, Parameter::kRootDevice);
    EXPECT_EQ(code.SetSubDeviceRange, Parameter::kRootOrSubDevice);
    // An empty element is a message without data: one field of no type.
    ASSERT_EQ(code.GetRequest.size(), 1u);
    EXPECT_EQ(code.GetRequest[0]->Type, Field::kNoData);
    ASSERT_EQ(code.SetRequest.size(), 1u);
    EXPECT_EQ(code.SetRequest[0]->Type, Field::kNoData);
    // An absent one is not described.
    EXPECT_TRUE(code.SetResponse.empty());
    // The comment among the fields used to count as a field of no type, so that a SET built
    // from the list went out without data.
    ASSERT_EQ(code.GetResponse.size(), 1u);
    const Field& version = *code.GetResponse[0];
    EXPECT_EQ(version.Type, Field::kString);
    EXPECT_EQ(version.Name, "Code version");
    EXPECT_EQ(version.Max_Size, 32);
    // What the XML does not give keeps its default: -1 for a size or an end of the range, 0 for
    // the multiplier.
    EXPECT_EQ(version.Min_Size, -1);
    EXPECT_EQ(version.Multiplier, 0);
    EXPECT_EQ(version.RangeMin, -1);
    EXPECT_EQ(version.RangeMax, -1);
}

TEST_F(ManSpecificPIDParserTest, FieldsWithLabelsAndRanges)
{
    Write(kFile);
    const std::unique_ptr<krRdmLibManSpecific> read = Read(kOpenLighting);
    ASSERT_NE(read, nullptr);
    const Parameter& hex = *read->Parameters.at(1);

    // A hexadecimal "Value" reads as 0.
    EXPECT_EQ(hex.PID, 0);
    EXPECT_EQ(hex.Name, "Hex value");
    EXPECT_EQ(hex.GetSubDeviceRange, Parameter::kOnlySubDevices);
    // SOMEWHERE is no known range, so the SET range keeps its default, the root device.
    EXPECT_EQ(hex.SetSubDeviceRange, Parameter::kRootDevice);
    EXPECT_TRUE(hex.GetRequest.empty());
    // A list holding only a comment is a message without data.
    ASSERT_EQ(hex.SetRequest.size(), 1u);
    EXPECT_EQ(hex.SetRequest[0]->Type, Field::kNoData);
    ASSERT_EQ(hex.GetResponse.size(), 2u);

    const Field& mode = *hex.GetResponse[0];
    EXPECT_EQ(mode.Type, Field::kUInt8);
    EXPECT_EQ(mode.Name, "Lamp on mode");
    EXPECT_EQ(mode.Multiplier, 2);
    // The attribute is " 1"; the leading space is skipped.
    EXPECT_EQ(mode.Min_Size, 1);
    EXPECT_EQ(mode.Max_Size, -1);
    // Values and names are parallel lists, paired by index. The element with value 7 that stands
    // between the two labels has another name and adds to neither list.
    EXPECT_EQ(mode.LabelValues, (std::vector<int>{0, 1}));
    EXPECT_EQ(mode.LabelNames, (std::vector<wxString>{"On off", "Dim curve"}));
    // The later range overrides only what it gives.
    EXPECT_EQ(mode.RangeMin, 1);
    // The first range gives 0 to 10 and the second only a minimum of 1, so the maximum of 10
    // stays.
    EXPECT_EQ(mode.RangeMax, 10);

    // An unknown type reads nothing more.
    const Field& unknown = *hex.GetResponse[1];
    EXPECT_EQ(unknown.Type, Field::kNoData);
    EXPECT_TRUE(unknown.Name.empty());
    EXPECT_EQ(unknown.Max_Size, -1);
    EXPECT_TRUE(unknown.LabelValues.empty());
    EXPECT_TRUE(unknown.LabelNames.empty());
    EXPECT_EQ(unknown.RangeMin, -1);
    EXPECT_EQ(unknown.RangeMax, -1);
}

TEST_F(ManSpecificPIDParserTest, EveryTypeName)
{
    const char* const names[] = {"BOOL",  "STRING", "UINT8", "INT8",  "UINT16",
                                 "INT16", "UINT32", "INT32", "uint8", ""};
    std::string fields;
    for (const char* name : names)
        fields += std::string("<field Type=\"") + name + "\"/>";
    // The root has no version, and neither the manufacturer nor the parameter has a name; a record
    // is still expected.
    Write("<ManufacturerPIDs><Manufacturer ID=\"1\"><PID Value=\"32768\"><GetResponse>" + fields +
          "</GetResponse></PID></Manufacturer></ManufacturerPIDs>");
    const std::unique_ptr<krRdmLibManSpecific> read = Read(1);
    ASSERT_NE(read, nullptr);
    const krRdmLibManSpecificParameterFieldList& list = read->Parameters.at(0)->GetResponse;
    // Stops the test on a wrong count, since the loop below uses the list's size to index both
    // arrays.
    ASSERT_EQ(list.size(), std::size(names));
    // Written as numbers rather than constants, so renumbering the types fails here. The
    // lower-case "uint8" gives 0 like the empty text, because the names are matched with their
    // case.
    const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 0, 0};
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i]->Type, expected[i]) << names[i];
}

TEST_F(ManSpecificPIDParserTest, NoRecordWithItsConsoleLine)
{
    struct Case
    {
        const char* name;
        const char* file; // null: no file
        // The entire console output, compared exactly, so an additional line fails the case too.
        const char* line;
    };
    // Each case gets one step further than the one before: the file exists, it loads, its root has
    // the right name. The version is printed once the root is accepted, so the last case shows
    // that line and nothing about the missing manufacturer.
    const Case cases[] = {
        {"no file", nullptr, "Could not find ManufacturerSpecificPIDs.xml\n"},
        {"no XML", "<ManufacturerPIDs><Manufacturer",
         "Could not load ManufacturerSpecificPIDs.xml\n"},
        {"another root", "<PIDs><Manufacturer ID=\"31344\"/></PIDs>", "Incorrect Root name\n"},
        {"not the manufacturer",
         "<ManufacturerPIDs version=\"3\"><Manufacturer ID=\"1\"/></ManufacturerPIDs>",
         "Manufacturer Specific PIDs version: 3\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so a file left by an earlier case has to go before a case
        // that expects none.
        if (wxFileExists(folder.File("ManufacturerSpecificPIDs.xml")))
            wxRemoveFile(folder.File("ManufacturerSpecificPIDs.xml"));
        if (c.file)
            Write(c.file);
        std::string console;
        EXPECT_EQ(Read(kOpenLighting, &console), nullptr);
        EXPECT_EQ(console, c.line);
    }
}

TEST_F(ManSpecificPIDParserTest, NiceStrings)
{
    // Underscores become spaces, the first letter is made upper case and the rest lower case, so
    // "Pan_Invert" loses its second capital.
    const std::pair<const char*, const char*> cases[] = {
        {"ON_OFF", "On off"},
        {"DIM_CURVE", "Dim curve"},
        {"Pan_Invert", "Pan invert"},
        {"LAMP_ON_MODE", "Lamp on mode"},
        {"x", "X"},
        {"", ""},
    };
    for (const auto& [text, nice] : cases)
        EXPECT_EQ(krRDMManSpecificPIDParser::GetNiceString(text), nice) << text;
}

TEST_F(ManSpecificPIDParserTest, Numbers)
{
    // Reading skips leading space, takes an optional sign and stops at the first character that is
    // no digit: "12abc" gives 12, and "0x8001" stops at the x and gives 0. Text without a number
    // gives 0, and a number too large for an int is held at 2147483647.
    const std::pair<const char*, int> cases[] = {
        {"0x8001", 0}, {" 42", 42}, {"-7", -7}, {"+5", 5},
        {"12abc", 12}, {"abc", 0},  {"", 0},    {"99999999999", 2147483647},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(krRDMManSpecificPIDParser::ReadInt(text), value) << text;
}
} // namespace
