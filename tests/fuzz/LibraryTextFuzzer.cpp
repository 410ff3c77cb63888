// Feeds random bytes to the reader of fixture-library text: the tokenizer on text in memory and
// on a file (as identifier lines, following its includes, and as tab-separated lines), and the
// library fixture model on every definition the text holds, copied and rebuilt from its raw
// text. Nothing here opens a window, so wxWidgets starts without a display.
#include "ConfigFile/krConfigFile.h"
#include "FixtureLibrary/gxFixtureLibrary.h"
#include "FixtureLibrary/gxLibraryKeywords.h"
#include "FuzzStart.h"

#include <wx/convauto.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <cstdint>
#include <memory>

namespace
{
// A folder of the library: the input is its main file, and a second file includes the main one
// back, so includes, cycles and escapes are all within reach of a few bytes.
wxString g_folder;

void WriteFile(const wxString& name, const uint8_t* data, size_t size)
{
    wxFFile file(g_folder + "/" + name, "wb");
    file.Write(data, size);
}

// Touches every accessor of every line.
void ReadEveryLine(krConfigFile& file)
{
    while (file.ProcessNextLine())
    {
        file.GetStringIndex(gxLibraryKeywords, -1);
        for (int i = -1; i <= file.GetItemCount(); ++i)
        {
            file.GetType(i);
            file.GetValue(i);
            file.GetFloat(i);
            file.GetString(i);
        }
        file.GetLastComment();
        file.GetWholeLine();
    }
}

// Every definition the library's walk finds, copied, rebuilt from its raw text and queried.
void BuildEveryDefinition(krConfigFile& file)
{
    for (const auto& definition : gxFixtureLibrary::ReadEveryDefinition(&file))
    {
        gxLibFixture copy;
        copy.CopyFrom(*definition);
        krConfigFile raw(krConfigFileText(), "raw", definition->GetRawText());
        gxLibFixture rebuilt(&raw, definition->GetManufacturer(), definition->GetType(),
                             definition->GetMode());
        for (int page = 0; page <= 4; ++page)
            copy.GetParametersForPanel(page);
        copy.GetPatchPartAligns();
        copy.GetPatchPartNames();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv)
{
    krStartFuzzTarget((*argv)[0]);
    krConfigFile::SetMessageFunction([](const wxString&, const wxString&) {});
    g_folder = wxFileName::CreateTempFileName("korvid-fuzz-library");
    wxRemoveFile(g_folder);
    wxFileName::Mkdir(g_folder);
    const char back[] = "#include = \"fixture.txt\"\nafter = 1\n";
    WriteFile("back.txt", reinterpret_cast<const uint8_t*>(back), sizeof back - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString text(reinterpret_cast<const char*>(data), wxConvAuto(wxFONTENCODING_ISO8859_1),
                        size);
    krConfigFile memory(krConfigFileText(), "fuzz", text);
    BuildEveryDefinition(memory);

    WriteFile("fixture.txt", data, size);
    krConfigFile identifiers(g_folder + "/back.txt");
    ReadEveryLine(identifiers);
    krConfigFile tabs(g_folder + "/fixture.txt", krConfigFileTabs);
    ReadEveryLine(tabs);
    return 0;
}
