#include "FixtureCompare.h"
#include "GeneratedLibrary.h"
#include "LibraryText.h"

#include "FixtureLibrary/gxFixtureLibrary.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using krTest::LibraryTest;

// Every definition of a large library, rebuilt from nothing but its raw text (as a show file
// carries it), equals the definition read from the library.
TEST_F(LibraryTest, EveryDefinitionIsRebuiltFromItsRawText)
{
    const krTest::GeneratedLibrary library = krTest::LibraryGenerator(46).Generate(1000);
    krConfigFile file(krConfigFileText{}, "generated", library.text);
    const auto definitions = gxFixtureLibrary::ReadEveryDefinition(&file);
    ASSERT_EQ(definitions.size(), library.definitions.size());

    int matrices = 0, macros = 0, ranges = 0;
    for (size_t i = 0; i < definitions.size(); ++i)
    {
        const gxLibFixture& read = *definitions[i];
        const krTest::GeneratedDefinition& written = library.definitions[i];
        SCOPED_TRACE(read.GetType() + " " + read.GetMode());
        ASSERT_EQ(read.GetManufacturer(), written.manufacturer);
        ASSERT_EQ(read.GetType(), written.type);
        ASSERT_EQ(read.GetMode(), written.mode);
        ASSERT_EQ(read.GetParameterCount(), written.parameters);
        ASSERT_EQ(read.GetMacroCount(), written.macros);
        krTest::ExpectSameFixture(read, *krTest::ReadRawText(read));
        if (::testing::Test::HasFailure())
            return;
        matrices += read.HasMatrix() ? 1 : 0;
        macros += read.GetMacroCount();
        for (int p = 0; p < read.GetParameterCount(); ++p)
            ranges += read.GetParameter(p)->GetRangeCount();
    }
    // The library holds what the comparison is meant to cover.
    EXPECT_GT(definitions.size(), 1500u);
    EXPECT_GT(matrices, 200);
    EXPECT_GT(macros, 1000);
    EXPECT_GT(ranges, 2000);
}
