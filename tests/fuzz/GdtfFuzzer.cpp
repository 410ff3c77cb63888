// Feeds random bytes to the GDTF reader as a ".gdtf" file: the zip archive's index and entries,
// then the description inside, its modes, channels, channel sets and macros. Nothing here
// opens a window, so wxWidgets starts without a display.
#include "FixtureLibrary/gxGDTF.h"
#include "FuzzStart.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <cstdint>

namespace
{
wxString g_file;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv)
{
    krStartFuzzTarget((*argv)[0]);
    g_file = wxFileName::CreateTempFileName("korvid-fuzz-gdtf");
    wxRemoveFile(g_file);
    g_file += ".gdtf";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        wxFFile file(g_file, "wb");
        file.Write(data, size);
    }
    gxFixtureList fixtures;
    wxString error;
    gxGDTF::GetLibFixturesFromFile(g_file, &fixtures, "1", &error);
    wxArrayString modes;
    gxGDTF::GetFixtureModes(g_file, &modes);
    gxGDTFFixtureInfo info;
    gxGDTF::GetGDTFFileInfo(g_file, &info);
    return 0;
}
