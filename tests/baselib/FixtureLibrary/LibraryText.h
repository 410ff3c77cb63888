#pragma once

#include "TestSupport.h"

#include "ConfigFile/krConfigFile.h"
#include "FixtureLibrary/gxLibFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace krTest
{
// The first definition of the file: the lines before its fixture line only name it.
std::unique_ptr<gxLibFixture> ReadDefinition(krConfigFile& file);
// The first definition of library text held in memory.
std::unique_ptr<gxLibFixture> ReadDefinition(const wxString& text);

// A definition with the given body, of type "Type" and mode "Mode".
std::unique_ptr<gxLibFixture> ReadBody(const wxString& body);

// Rebuilds a definition from its raw text, as a show file does.
std::unique_ptr<gxLibFixture> ReadRawText(const gxLibFixture& fixture);

// The lines joined, each followed by a line feed.
wxString Lines(std::initializer_list<const char*> lines);

std::vector<int> Ints(const wxArrayInt& array);

// Tests that read library text: the library's colour and groups start empty, and the reader's
// error boxes are recorded instead of shown; a test expects none unless it clears them.
class LibraryTest : public ::testing::Test
{
protected:
    struct Shown
    {
        wxString text;
        wxString caption;
    };

    void SetUp() override;
    void TearDown() override;

    std::vector<Shown> m_messages;

private:
    krConfigFile::MessageFunction m_previous;
};
} // namespace krTest
