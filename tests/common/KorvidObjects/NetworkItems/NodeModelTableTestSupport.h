#pragma once

#include "../UniverseTestSupport.h"

#include "CustomProperties/krBasePortProperty.h"
#include "PropertyGridBaseClasses/gxProperty.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// One table over the node models: each row says how the default constructor of a model
// builds it. The checks are defined once (krNodeModelTableTest.cpp); a test file adds its
// models' rows with
//   INSTANTIATE_TEST_SUITE_P(Name, krNodeModelTableTest, testing::ValuesIn(rows),
//                            nodeModelTable::RowName);
namespace nodeModelTable
{
// Node Generation that follows g_SoftpatchGeneration (3 or 2).
constexpr int kFromSetting = 0;

// Flags as the engine and the families leave them: Lock and Backlight of the first generation
// hidden, of the others telling the owner; "ID" and "IP Address" of every node.
constexpr int kHidden = gxPROP_HIDDEN;
constexpr int kTellOwner = gxPROP_TELL_OWNER;
constexpr int kIdFlags = gxPROP_COLUMN | gxPROP_TELL_OWNER;
constexpr int kAddressFlags = gxPROP_READONLY | gxPROP_COLUMN;

constexpr int kBidirectional = krPORT_CLASS_BIDIRECTIONAL;
constexpr int kInput = krPORT_CLASS_INPUT;
constexpr int kOutput = krPORT_CLASS_OUTPUT;

struct PortRow
{
    const char* label;
    // A krPortClass.
    int portClass;
    // The packet port number bound to the port; -1 for none.
    int number;
};

struct Row
{
    const char* className;
    // The family base the run-time class record names.
    const char* family;
    const char* itemType;
    int deviceCode;
    std::vector<PortRow> ports;
    // 1, 2 or 3; kFromSetting.
    int generation;
    // Property flags.
    int lockFlags;
    int backlightFlags;
    int idFlags;
    int ipAddressFlags;
    int backlightValue;
    unsigned int macroMask;
};

inline void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.className;
}

inline std::string RowName(const testing::TestParamInfo<Row>& info)
{
    return info.param.className;
}
} // namespace nodeModelTable

class krNodeModelTableTest : public krTest::UniverseShow,
                             public testing::WithParamInterface<nodeModelTable::Row>
{
};
