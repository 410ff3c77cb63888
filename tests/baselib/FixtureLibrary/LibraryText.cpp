/*
 * Turns library text into gxLibFixture objects for tests and gives those tests a clean, recorded
 * environment. The readers wrap a string in a krConfigFile and pass it to the gxLibFixture
 * constructor, either after finding a fixture line or straight away when the text is only a body.
 * LibraryTest swaps the reader's message function around each test and turns leftover messages
 * into failures.
 */
#include "LibraryText.h"

#include "FixtureLibrary/gxLibraryKeywords.h"
#include "FixtureLibrary/gxLibrarySource.h"

namespace krTest
{
namespace
{
bool StartsDefinition(const krConfigFile& file)
{
    // Index -1 addresses the keyword before the equals sign; the values after it count from 0.
    return file.GetStringIndex(gxLibraryKeywords, -1) == gxKeywordFixture;
}

std::unique_ptr<gxLibFixture> ReadFixtureLine(krConfigFile& file, const wxString& manufacturer)
{
    const wxString type = file.GetString(0);
    const wxString mode = file.GetString(1);
    return std::make_unique<gxLibFixture>(&file, manufacturer, type, mode);
}
} // namespace

// The last manufacturer line before the fixture line wins. Returns null when the file ends without
// a fixture line.
std::unique_ptr<gxLibFixture> ReadDefinition(krConfigFile& file)
{
    wxString manufacturer = "Generic";
    while (file.ProcessNextLine())
    {
        if (StartsDefinition(file))
            return ReadFixtureLine(file, manufacturer);
        if (file.GetStringIndex(gxLibraryKeywords, -1) == gxKeywordManufacturer)
            manufacturer = file.GetString(0);
    }
    return nullptr;
}

std::unique_ptr<gxLibFixture> ReadDefinition(const wxString& text)
{
    krConfigFile file(krConfigFileText{}, "library", text);
    return ReadDefinition(file);
}

std::unique_ptr<gxLibFixture> ReadBody(const wxString& body)
{
    krConfigFile file(krConfigFileText{}, "body", body);
    return std::make_unique<gxLibFixture>(&file, "Maker", "Type", "Mode");
}

// The raw text is read like a body, so manufacturer, type and mode are taken from the given
// fixture.
std::unique_ptr<gxLibFixture> ReadRawText(const gxLibFixture& fixture)
{
    krConfigFile file(krConfigFileText{}, "raw text", fixture.GetRawText());
    return std::make_unique<gxLibFixture>(&file, fixture.GetManufacturer(), fixture.GetType(),
                                          fixture.GetMode());
}

wxString Lines(std::initializer_list<const char*> lines)
{
    wxString text;
    for (const char* line : lines)
        text << line << '\n';
    return text;
}

std::vector<int> Ints(const wxArrayInt& array)
{
    return std::vector<int>(array.begin(), array.end());
}

void LibraryTest::SetUp()
{
    // This state is shared by the whole process, so without the reset one test's colour or groups
    // would reach the next.
    gxLibrarySource::Current() = {};
    m_previous =
        krConfigFile::SetMessageFunction([this](const wxString& text, const wxString& caption) {
            m_messages.push_back({text, caption});
        });
}

void LibraryTest::TearDown()
{
    // The recording function captures this test object, so it must be replaced before the object
    // is destroyed.
    krConfigFile::SetMessageFunction(m_previous);
    gxLibrarySource::Current() = {};
    // ADD_FAILURE does not stop the test, so each remaining message is reported.
    for (const Shown& shown : m_messages)
        ADD_FAILURE() << "error box: " << shown.caption << " in " << shown.text;
}
} // namespace krTest
