#include "LibraryText.h"

#include "FixtureLibrary/gxLibraryKeywords.h"
#include "FixtureLibrary/gxLibrarySource.h"

namespace krTest
{
namespace
{
bool StartsDefinition(const krConfigFile& file)
{
    return file.GetStringIndex(gxLibraryKeywords, -1) == gxKeywordFixture;
}

std::unique_ptr<gxLibFixture> ReadFixtureLine(krConfigFile& file, const wxString& manufacturer)
{
    const wxString type = file.GetString(0);
    const wxString mode = file.GetString(1);
    return std::make_unique<gxLibFixture>(&file, manufacturer, type, mode);
}
} // namespace

std::vector<ListedDefinition> ReadLibrary(krConfigFile& file)
{
    std::vector<ListedDefinition> definitions;
    wxString manufacturer = "Generic";
    bool more = file.ProcessNextLine();
    while (more)
    {
        const int keyword = file.GetStringIndex(gxLibraryKeywords, -1);
        if (keyword == gxKeywordManufacturer)
        {
            manufacturer = file.GetString(0);
            more = file.ProcessNextLine();
        }
        else if (keyword == gxKeywordFixture)
        {
            definitions.push_back({manufacturer, ReadFixtureLine(file, manufacturer)});
            // Only a definition with parameters stops on a line of the next one; otherwise the
            // reader came to its end and may still show the last line it split.
            const int stop = file.GetStringIndex(gxLibraryKeywords, -1);
            more = (stop == gxKeywordManufacturer || stop == gxKeywordFixture) &&
                   definitions.back().fixture->GetParameterCount() > 0;
        }
        else
        {
            more = file.ProcessNextLine();
        }
    }
    return definitions;
}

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

wxArrayString Strings(std::initializer_list<const char*> strings)
{
    wxArrayString array;
    for (const char* s : strings)
        array.Add(s);
    return array;
}

std::vector<int> Ints(const wxArrayInt& array)
{
    return std::vector<int>(array.begin(), array.end());
}

void LibraryTest::SetUp()
{
    gxLibrarySource::Current() = {};
    m_previous =
        krConfigFile::SetMessageFunction([this](const wxString& text, const wxString& caption) {
            m_messages.push_back({text, caption});
        });
}

void LibraryTest::TearDown()
{
    krConfigFile::SetMessageFunction(m_previous);
    gxLibrarySource::Current() = {};
    for (const Shown& shown : m_messages)
        ADD_FAILURE() << "error box: " << shown.caption << " in " << shown.text;
}
} // namespace krTest
