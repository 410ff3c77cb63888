/*
 * Builds the XML text of a small two-mode GDTF fixture type and packs such text into a GDTF file,
 * which is a zip archive. The text is pieced together from helpers that return fragments, with one
 * shutter fragment shared by both modes. Packing goes through a temporary folder and the tools
 * xmllint and zip, whose exit codes decide the result.
 */
#include "GdtfFiles.h"

#include "PythonZip.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace krTest
{
namespace
{
// In GDTF a channel set lasts until the next one starts, so the unnamed set ends Strobe at 63 and
// Closed begins at 96.
const char* const kShutter = R"(
            <LogicalChannel Attribute="Shutter1">
              <ChannelFunction Name="Shutter" DMXFrom="0/1">
                <ChannelSet Name="Open" DMXFrom="0/1"/>
                <ChannelSet Name="Strobe" DMXFrom="32/1"/>
                <ChannelSet Name="" DMXFrom="64/1"/>
                <ChannelSet Name="Closed" DMXFrom="96/1"/>
              </ChannelFunction>
            </LogicalChannel>)";

std::string Channel(const std::string& offset, const std::string& defaults,
                    const std::string& logical)
{
    return "          <DMXChannel Offset=\"" + offset + "\" " + defaults + ">" + logical +
           "\n          </DMXChannel>\n";
}

std::string Logical(const std::string& attribute)
{
    return "\n            <LogicalChannel Attribute=\"" + attribute + "\"/>";
}
} // namespace

// typeName lands in an XML attribute unescaped, so it must hold no quote, ampersand or angle
// bracket.
std::string GdtfDescription(const std::string& typeName)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<GDTF DataVersion="1.1">
  <FixtureType Name=")" +
           typeName +
           R"(" Manufacturer="Example_Works" FixtureTypeId="5B2E6B8C-0D3A-4F5E-9A71-2C4D6E8F0A1B">
    <DMXModes>
      <DMXMode Name="Standard">
        <DMXChannels>
)" + Channel("1,2", R"(Default="32768/2" Highlight="65535/2")", Logical("Pan")) +
           Channel("3", R"(Default="0/1" Highlight="255/1")", Logical("Dimmer")) +
           Channel("4", R"(Default="0/1")", kShutter) +
           Channel("5", R"(Default="0/1")", Logical("ColorSub_M")) + R"(        </DMXChannels>
        <FTMacros>
          <FTMacro Name="Lamp_On">
            <MacroDMX>
              <MacroDMXStep Duration="1.5">
                <MacroDMXValue Value="255/1" DMXChannel="Base_Dimmer"/>
              </MacroDMXStep>
            </MacroDMX>
          </FTMacro>
        </FTMacros>
      </DMXMode>
      <DMXMode Name="Basic">
        <DMXChannels>
)" + Channel("1", R"(Default="0/1" Highlight="255/1")", Logical("Dimmer")) +
           Channel("2", R"(Default="0/1")", kShutter) + R"(        </DMXChannels>
      </DMXMode>
    </DMXModes>
  </FixtureType>
</GDTF>
)";
}

bool WriteGdtf(const std::string& path, const std::string& description)
{
    char folder[] = "/tmp/korvid-gdtf-XXXXXX";
    if (!mkdtemp(folder))
        return false;
    const std::string xml = std::string(folder) + "/description.xml";
    std::ofstream(xml, std::ios::binary) << description;
    // zip adds to an archive that already exists, so an old file at path would leave its entries
    // in the new one.
    std::remove(path.c_str());
    // The cd makes zip store the bare name description.xml at the archive's root; path must be
    // absolute because it is resolved after that cd.
    const bool made = std::system(("xmllint --noout " + xml).c_str()) == 0 &&
                      std::system(("cd " + std::string(folder) + " && zip -q -X " +
                                   ShellQuoted(path) + " description.xml")
                                      .c_str()) == 0;
    // rmdir removes a folder only when it is empty, so the XML goes first.
    std::remove(xml.c_str());
    rmdir(folder);
    return made;
}
} // namespace krTest
