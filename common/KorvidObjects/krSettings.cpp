/*
 * Defines the settings globals and the one table that ties each to its store key, page and
 * fallback. The initial values below are not the fallbacks, and nothing here copies a fallback
 * into its global; that is left to the code that walks the table. Both look-ups scan the table
 * from the start and return a pointer into it.
 */
#include "krSettings.h"

#include "vuRorozer4AriveZavavu.h"

#include <wx/colour.h>

int g_UniverseControlWindow = 0;
int g_EnumerateStyle = 0;
// Holds 0 until it is set, although its row in the table gives 80 as the fallback.
int g_DefaultHighlightValue = 0;

int g_DefaultNodeChoice = 0;
int g_SoftpatchGeneration = 0;
int g_RdmMode = 0;
wxString g_Password;

wxString g_LibraryLocation;
wxString g_CustomLibraryLocation;
wxString g_DefaultLayout;
bool g_UseDefaultLayout = false;
wxString g_RdmFixtureProfilePath;
wxString g_FixtureNotesLogFileLocation;
wxString g_FixtureLibraryServer;

bool g_IgnoreFeedbackMessages = false;
bool g_UseLogSound = true;

wxString g_NetworkInterfaceName;
bool g_WebServerEnable = false;
int g_WebServerPort = 0;
bool g_MA2NetViewerEnable = false;
bool g_MA3NetViewerEnable = false;
bool g_PSNViewerEnable = false;
wxString g_PSNIpAddress;
int g_PSNPort = 0;
wxString g_FirmwareServer;

wxString g_PlanGridColor;
int g_PlanGridSize = 0;
wxString g_PlanBackgroundColor;

bool g_AlwaysFade = false;
int g_ControlFadeTime = 0;
bool g_OnlyAllowValidPatch = false;
bool g_SaveRDMMatch = false;
bool g_UseQRRDMAddress = false;
bool g_UseQRRDMNotes = false;

namespace
{
using Page = krSettingsPage;

// Each fallback must have the type its global points to: 8080 goes with an int*, true with a
// bool*. Texts are spelled out as wxString because older variant rules turn a bare string literal
// into a bool.
std::vector<krSetting> MakeTable()
{
    // A row that omits the last member gets krSettingPlace::File; only "Password" names another
    // place.
    return {
        {"DefaultUniverseType", Page::Universe, &g_StandardUniverseType, 1},
        {"ArtNetHex", Page::Universe, &g_ArtNetHex, true},
        {"UniverseControlWindow", Page::Universe, &g_UniverseControlWindow, 0},
        {"Default Highlight Level", Page::Universe, &g_DefaultHighlightValue, 80},
        {"UniverseEnumerateStyle", Page::Universe, &g_EnumerateStyle, 0},

        {"DefaultNodeChoice", Page::Node, &g_DefaultNodeChoice, 0},
        {"SoftpatchGeneration", Page::Node, &g_SoftpatchGeneration, 3},
        {"RdmMode2", Page::Node, &g_RdmMode, 1},
        {"Password", Page::Node, &g_Password, wxString(), krSettingPlace::SecretStore},

        {"FixtureLibraryLocation", Page::Paths, &g_LibraryLocation, wxString()},
        {"CustomFixtureLibraryLocation", Page::Paths, &g_CustomLibraryLocation, wxString()},
        {"DefaultLayoutLocation", Page::Paths, &g_DefaultLayout, wxString()},
        {"UseDefaultLayout", Page::Paths, &g_UseDefaultLayout, false},
        {"RdmFixtureProfilesLocation", Page::Paths, &g_RdmFixtureProfilePath, wxString()},
        {"FixtureNoteLogLocation", Page::Paths, &g_FixtureNotesLogFileLocation, wxString()},
        {"FixtureLibraryServer", Page::Paths, &g_FixtureLibraryServer, wxString()},

        {"LogTime", Page::Log, &g_LogTime, 300},
        {"HistoryMemory", Page::Log, &g_HistoryMemory, 256},
        {"LogEnable", Page::Log, &g_LogEnabled, true},
        {"UseLogSound", Page::Log, &g_UseLogSound, true},
        {"IgnoreFeedbackMessages", Page::Log, &g_IgnoreFeedbackMessages, false},

        // "All" stands for every interface (krNetworkInterfaceList::kAllInterfaces).
        {"NetworkInterface", Page::Network, &g_NetworkInterfaceName, wxString("All")},
        {"DefaultWebServerPort", Page::Network, &g_WebServerPort, 8080},
        {"EnableWebServer", Page::Network, &g_WebServerEnable, true},
        {"EnableMA2Net", Page::Network, &g_MA2NetViewerEnable, true},
        {"EnableMA3Net", Page::Network, &g_MA3NetViewerEnable, true},
        {"EnablePSN", Page::Network, &g_PSNViewerEnable, false},
        {"PSNIpAddress", Page::Network, &g_PSNIpAddress, wxString("236.10.10.10")},
        {"PSNPort", Page::Network, &g_PSNPort, 56565},
        {"FirmwareServer", Page::Network, &g_FirmwareServer, wxString()},

        {"BackgroundColour440", Page::PlanView, &g_PlanBackgroundColor,
         krColourText(vuRorozer4AriveZavavu::GetBackgroundColor())},
        {"GridColour", Page::PlanView, &g_PlanGridColor,
         krColourText(vuRorozer4AriveZavavu::GetForegroundColor())},
        {"GridSize", Page::PlanView, &g_PlanGridSize, 50},

        {"ControlFadeTime", Page::Fixture, &g_ControlFadeTime, 1},
        {"AlwaysFade", Page::Fixture, &g_AlwaysFade, true},
        {"OnlyAllowValidPatch", Page::Fixture, &g_OnlyAllowValidPatch, true},
        {"SaveRDMMatch", Page::Fixture, &g_SaveRDMMatch, false},
        {"UseQRRDMAddress", Page::Fixture, &g_UseQRRDMAddress, false},
        {"UseQRRDMNotes", Page::Fixture, &g_UseQRRDMNotes, false},
    };
}
} // namespace

const std::vector<krSetting>& krSettingsTable()
{
    // Built on the first call, so the two plan colours are asked for then and stay fixed as
    // fallbacks afterwards. The vector never changes, which keeps the pointers handed out by the
    // look-ups valid.
    static const std::vector<krSetting> table = MakeTable();
    return table;
}

const krSetting* krFindSetting(const wxString& key)
{
    for (const krSetting& setting : krSettingsTable())
    {
        // Compares the text, including case: "GridSize" is found, "gridsize" is not.
        if (key == setting.key)
            return &setting;
    }
    return nullptr;
}

const krSetting* krSettingOf(const krSettingGlobal& global)
{
    for (const krSetting& setting : krSettingsTable())
    {
        // Variants are equal when they hold the same pointer type and the same address, so this
        // matches the variable itself and not its current value; two settings that are both 0 stay
        // distinct.
        if (setting.global == global)
            return &setting;
    }
    return nullptr;
}

wxString krColourText(const wxColour& colour)
{
    // Channels are written in decimal, 0 to 255, and alpha is dropped: red 255, green 128, blue 0
    // gives "(255,128,0)" at any opacity.
    return wxString::Format("(%d,%d,%d)", colour.Red(), colour.Green(), colour.Blue());
}
