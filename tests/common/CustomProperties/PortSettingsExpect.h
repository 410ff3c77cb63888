/*
 * Compares port settings records field by field, for tests that hold one record as read and one as
 * written. The overloads for bidirectional and output ports check their own fields, then pass the
 * nested output record to the krOutputSettings overload. The expectations are non-fatal, so one
 * call reports every field that differs. A field added to a record goes unchecked until it gets a
 * line here.
 */
#pragma once

#include "CustomProperties/krBidirectionalPortProperty.h"
#include "CustomProperties/krInputPortProperty.h"
#include "CustomProperties/krOutputPortProperty.h"

#include <gtest/gtest.h>

namespace krTest
{
// Every setting of a port's settings record, the tables included, equals the other's.
inline void ExpectSame(const krOutputSettings& read, const krOutputSettings& written)
{
    EXPECT_EQ(read.outputMode, written.outputMode);
    EXPECT_EQ(read.rate, written.rate);
    EXPECT_EQ(read.hold, written.hold);
    EXPECT_EQ(read.primaryTable, written.primaryTable);
    EXPECT_EQ(read.secondaryTable, written.secondaryTable);
    EXPECT_EQ(read.tertiaryTable, written.tertiaryTable);
    EXPECT_EQ(read.mergeTable, written.mergeTable);
    EXPECT_EQ(read.primaryOffset, written.primaryOffset);
    EXPECT_EQ(read.secondaryOffset, written.secondaryOffset);
    EXPECT_EQ(read.flexMode, written.flexMode);
    EXPECT_EQ(read.flexChannel, written.flexChannel);
}

inline void ExpectSame(const krBidirectionalSettings& read, const krBidirectionalSettings& written)
{
    EXPECT_EQ(read.updatesPending, written.updatesPending);
    EXPECT_EQ(read.alias, written.alias);
    EXPECT_EQ(read.softpatchName, written.softpatchName);
    EXPECT_EQ(read.type, written.type);
    EXPECT_EQ(read.serialProtocol, written.serialProtocol);
    EXPECT_EQ(read.inputMode, written.inputMode);
    EXPECT_EQ(read.serialLedMode, written.serialLedMode);
    EXPECT_EQ(read.priority, written.priority);
    EXPECT_EQ(read.statusLedMode, written.statusLedMode);
    EXPECT_EQ(read.statusLedColour, written.statusLedColour);
    EXPECT_EQ(read.statusLedAddress, written.statusLedAddress);
    EXPECT_EQ(read.unicastIp, written.unicastIp);
    EXPECT_EQ(read.redundantBackup, written.redundantBackup);
    EXPECT_EQ(read.visionNetGroup, written.visionNetGroup);
    // The six members share one type, so a single list of member pointers can hold them. Each is
    // matched by index and type together; a failure prints only the expression, not which of the
    // six differed.
    for (auto member : {&krBidirectionalSettings::input, &krBidirectionalSettings::primary,
                        &krBidirectionalSettings::secondary, &krBidirectionalSettings::tertiary,
                        &krBidirectionalSettings::resend, &krBidirectionalSettings::flex})
        EXPECT_TRUE((read.*member).Is((written.*member).index, (written.*member).type));
    // Resolves to the overload above, which has to be declared before this point for the call to
    // find it.
    ExpectSame(read.output, written.output);
}

inline void ExpectSame(const krOutputPortSettings& read, const krOutputPortSettings& written)
{
    EXPECT_EQ(read.alias, written.alias);
    EXPECT_EQ(read.softpatchName, written.softpatchName);
    ExpectSame(read.output, written.output);
}

// Input settings hold no nested output record here, so the comparison ends with these fields.
inline void ExpectSame(const krInputPortSettings& read, const krInputPortSettings& written)
{
    EXPECT_EQ(read.alias, written.alias);
    EXPECT_EQ(read.inputMode, written.inputMode);
    EXPECT_EQ(read.priority, written.priority);
}
} // namespace krTest
