#include "krSettings.h"

int g_UniverseControlWindow = 0;
int g_EnumerateStyle = 0;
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

bool g_IgnoreFeedbackMessages = false;

wxString g_NetworkInterfaceName;
bool g_WebServerEnable = false;
int g_WebServerPort = 0;
bool g_MA2NetViewerEnable = false;
bool g_MA3NetViewerEnable = false;
bool g_PSNViewerEnable = false;
wxString g_PSNIpAddress;
int g_PSNPort = 0;

wxString g_PlanGridColor;
int g_PlanGridSize = 0;
wxString g_PlanBackgroundColor;

bool g_AlwaysFade = false;
int g_ControlFadeTime = 0;
bool g_OnlyAllowValidPatch = false;
bool g_SaveRDMMatch = false;
bool g_UseQRRDMAddress = false;
bool g_UseQRRDMNotes = false;
