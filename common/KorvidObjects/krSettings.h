#pragma once

#include "KorvidObjects/krUniverseSettings.h"

#include <wx/string.h>

#include <variant>
#include <vector>

class wxColour;

// The program's settings. Each mirrors one key of the preferences store (krSettingsStore);
// the preferences dialog (krSettingsDialog) sets them all from the store when it is built and
// sets a page's settings again whenever it writes that page. Every other part of the program
// reads them directly at the moment it needs the value, and never the store. Zero or empty
// until the dialog is built, but for g_UseLogSound, which starts set. User-interface thread
// only.
//
// Besides these, the store's keys "ArtNetHex", "DefaultUniverseType", "LogEnable", "LogTime"
// and "HistoryMemory" are mirrored where the universes read them (krUniverseSettings.h).
//
// The settings table below names every setting once: its key, its page, its global and its
// default. The dialog reads, shows and writes the settings from it.

// Universe page.
// "UniverseControlWindow": where the universe control panel puts channel 1: 0 upper left,
// 1 lower left.
extern int g_UniverseControlWindow;
// "UniverseEnumerateStyle": how added universes are named: 0 numerical, 1 alphabetical.
extern int g_EnumerateStyle;
// "Default Highlight Level": percent, 1 .. 100.
extern int g_DefaultHighlightValue;

// Node page.
// "DefaultNodeChoice": the model the network-item wizard preselects, a position in the
// dialog's model list; -1 for none.
extern int g_DefaultNodeChoice;
// "SoftpatchGeneration": 3 for nodes with 2.xx firmware, else 2.
extern int g_SoftpatchGeneration;
// "RdmMode2": 0 disabled, 1 enabled with properties loaded on refresh, 2 enabled with
// properties loaded automatically.
extern int g_RdmMode;
// The node programming password. Kept in the desktop's secret store, never in the
// preferences file (krSettingsStore::ReadPassword).
extern wxString g_Password;

// Paths page.
// "FixtureLibraryLocation": the fixture library's "fixture.txt".
extern wxString g_LibraryLocation;
// "CustomFixtureLibraryLocation": the user's own library file; empty for none.
extern wxString g_CustomLibraryLocation;
// "DefaultLayoutLocation": the default layout file (".krl").
extern wxString g_DefaultLayout;
// "UseDefaultLayout".
extern bool g_UseDefaultLayout;
// "RdmFixtureProfilesLocation": the RDM fixture profiles file (".rkl").
extern wxString g_RdmFixtureProfilePath;
// "FixtureNoteLogLocation": the folder of the fixture notes log.
extern wxString g_FixtureNotesLogFileLocation;
// "FixtureLibraryServer": the server the fixture library is downloaded from, a host (with
// port) or a URL, a file URL of a folder among them; the preferences read none stored (or an
// empty one) as the starter library in the program's resources folder.
extern wxString g_FixtureLibraryServer;

// Log page.
// "IgnoreFeedbackMessages": node port-status feedback is not logged.
extern bool g_IgnoreFeedbackMessages;
// "UseLogSound": an alert message of the log plays the alert sound only while it is set.
extern bool g_UseLogSound;

// Network page; all but the interface are used only at start-up.
// "NetworkInterface": "All" or the name of the one interface to broadcast on.
extern wxString g_NetworkInterfaceName;
// "EnableWebServer", "DefaultWebServerPort".
extern bool g_WebServerEnable;
extern int g_WebServerPort;
// "EnableMA2Net", "EnableMA3Net".
extern bool g_MA2NetViewerEnable;
extern bool g_MA3NetViewerEnable;
// "EnablePSN", "PSNIpAddress" (a dotted IPv4 multicast address), "PSNPort".
extern bool g_PSNViewerEnable;
extern wxString g_PSNIpAddress;
extern int g_PSNPort;
// "FirmwareServer": the server the firmware check fetches the firmware archive from, a host
// (with port) or a URL; empty for none.
extern wxString g_FirmwareServer;

// Plan View page; colours as "(red,green,blue)".
// "GridColour", "GridSize", "BackgroundColour440".
extern wxString g_PlanGridColor;
extern int g_PlanGridSize;
extern wxString g_PlanBackgroundColor;

// Fixture page.
// "AlwaysFade", "ControlFadeTime" (seconds).
extern bool g_AlwaysFade;
extern int g_ControlFadeTime;
// "OnlyAllowValidPatch".
extern bool g_OnlyAllowValidPatch;
// "SaveRDMMatch", "UseQRRDMAddress", "UseQRRDMNotes".
extern bool g_SaveRDMMatch;
extern bool g_UseQRRDMAddress;
extern bool g_UseQRRDMNotes;

// ---- The settings table ----

// The pages of the preferences dialog, in their order.
enum class krSettingsPage
{
    Universe,
    Node,
    Paths,
    Log,
    Network,
    PlanView,
    Fixture
};

// The global that mirrors a setting. Its type is the stored type: the store keeps a number as
// decimal text, a yes/no as 1 or 0, a text as it is.
using krSettingGlobal = std::variant<int*, bool*, wxString*>;
// A value of a setting's type.
using krSettingValue = std::variant<int, bool, wxString>;

// Where the store keeps a setting under its key.
enum class krSettingPlace
{
    File,       // the preferences file
    SecretStore // the desktop's secret store, never the file
};

// One setting of the preferences store.
struct krSetting
{
    const char* key;
    krSettingsPage page;
    krSettingGlobal global;
    // The value when the store holds none; of the global's type.
    krSettingValue fallback;
    krSettingPlace place = krSettingPlace::File;
};

// Every setting: page by page, each page's settings in the order they are written.
const std::vector<krSetting>& krSettingsTable();
// The setting of that key; null for none.
const krSetting* krFindSetting(const wxString& key);
// The setting the global mirrors; null for none.
const krSetting* krSettingOf(const krSettingGlobal& global);

// A colour as the store keeps it: "(r,g,b)".
wxString krColourText(const wxColour& colour);
