#pragma once

#include <wx/string.h>

#include <atomic>
#include <functional>
#include <vector>

class gxCanvasObjectWithProperties;
class gxObjectWithProperties;
class gxPool;
class krPropertyGridWithPool;

// Application-wide state that the main window creates and the show objects read, and the ways
// the show objects reach the log pane, the plan view and the web view. Every pointer is null
// until the main window sets it; tests set them directly.

// Holds every show object.
extern gxPool* g_Pool;
// The main property grid; show objects are constructed with it.
extern krPropertyGridWithPool* g_PropertyGrid;
// The user-interface scale, 1 at start-up; read by plan-view drawing.
extern float g_ContentScaleFactor;
// Set while a show or partial file is being opened or cleared, and from the start of shut-down.
extern bool g_ApplicationPaused;
// The reference path for the show's relative file references: the path last given to saving
// or opening (for a zip bundle, the zip file's path).
extern wxString g_FileName;
// The objects being dragged from the resource tree; empty when no drag is under way. The drop
// carries only a marker text, the drop target reads the objects from here.
extern std::vector<gxObjectWithProperties*> g_DraggedObjects;

// Set by the main window at start-up and used by the node, RDM and fixture parts.
// Milliseconds left of a yes-to-all period of the node programming popup; -1 when none.
extern int g_YesToAllActive;
// The node programming popup is shown.
extern bool g_ProgramNodePopupShown;
// The fixtures' highlight is on.
extern bool g_HighlightOn;
// RDM is switched on for the whole network.
extern bool g_GlobalRDMEnabled;
// Set by the RDM code whenever RDM traffic is seen (on the take-over worker too); the main
// timer shows it and clears it.
extern std::atomic<bool> g_ResetRDMTimer;
// Set when new RDM devices were found.
extern bool g_NewRDMDevicesDetected;

// The objects of g_Pool that pass the filter, in pool order; none without a pool.
std::vector<gxObjectWithProperties*> krPooled(const wxString& filter);

// Adds a line to the log pane, naming the sender; plays the alert sound when alert is set.
// The line goes to the observer, then to the log sink. User-interface thread.
void krLogLine(const wxString& text, gxObjectWithProperties* sender, bool alert);

// Sees every line krLogLine passes on, with its alert flag, before the log pane does; the
// alert only makes a sound, so this is where tests watch for it. An empty function removes it.
using krLogObserver =
    std::function<void(const wxString& text, gxObjectWithProperties* sender, bool alert)>;
void krSetLogObserver(krLogObserver observer);

// Where krLogLine's lines go after the observer: the program's log pane. The log pane's unit
// installs it when it is linked in (krLog.cpp); while none is installed the lines go nowhere.
using krLogSink = void (*)(const wxString& text, gxObjectWithProperties* sender, bool alert);
// Installs the sink and returns the one it replaces; null removes it.
krLogSink krSetLogSink(krLogSink sink);

// Gives a new plan-view object its default plan position through the universe services
// (krUniverseServices::PlaceNewObject). Nothing happens while there are none.
void krSetObjectPosition(gxCanvasObjectWithProperties* object);

// Opens a web page as the flex tab of the main tab panel, through the shower the main window
// installs once it has a tab panel. Nothing happens while there is none.
void krShowWebPage(const wxString& url, const wxString& title);
using krWebPageShower = std::function<void(const wxString& url, const wxString& title)>;
// Installs the shower; an empty function removes it.
void krSetWebPageShower(krWebPageShower shower);
