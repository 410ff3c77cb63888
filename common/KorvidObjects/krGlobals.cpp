/*
 * Holds the state the show objects share and routes their log lines, new plan positions and web
 * pages to installed receivers. Each route tests for its receiver first and does nothing without
 * one, so objects can be used before a main window exists.
 */
#include "krGlobals.h"

#include "krUniverseServices.h"

#include "Object/gxPool.h"

#include <utility>

gxPool* g_Pool = nullptr;
krPropertyGridWithPool* g_PropertyGrid = nullptr;
float g_ContentScaleFactor = 1;
bool g_ApplicationPaused = false;
wxString g_FileName;
std::vector<gxObjectWithProperties*> g_DraggedObjects;
int g_YesToAllActive = -1;
bool g_ProgramNodePopupShown = false;
bool g_HighlightOn = false;
bool g_GlobalRDMEnabled = false;
std::atomic<bool> g_ResetRDMTimer{false};
bool g_NewRDMDevicesDetected = false;

std::vector<gxObjectWithProperties*> krPooled(const wxString& filter)
{
    std::vector<gxObjectWithProperties*> objects;
    if (g_Pool)
        g_Pool->GetFilteredPool(&objects, filter);
    return objects;
}

namespace
{
// The function-local static is built on first use, so an observer can be set while other units are
// still being initialised.
krLogObserver& LogObserver()
{
    static krLogObserver observer;
    return observer;
}

krWebPageShower& WebPageShower()
{
    static krWebPageShower shower;
    return shower;
}

// Constant-initialised, so a sink installed while other units are initialised stays.
krLogSink s_logSink = nullptr;
} // namespace

void krSetLogObserver(krLogObserver observer)
{
    LogObserver() = std::move(observer);
}

krLogSink krSetLogSink(krLogSink sink)
{
    // Returning the previous sink lets a caller put it back later.
    return std::exchange(s_logSink, sink);
}

void krLogLine(const wxString& text, gxObjectWithProperties* sender, bool alert)
{
    // Calling an empty std::function would throw, hence the test; observer and sink are
    // independent, so either may be missing.
    if (LogObserver())
        LogObserver()(text, sender, alert);
    if (s_logSink)
        s_logSink(text, sender, alert);
}

void krSetObjectPosition(gxCanvasObjectWithProperties* object)
{
    if (g_UniverseServices)
        g_UniverseServices->PlaceNewObject(object);
}

void krSetWebPageShower(krWebPageShower shower)
{
    WebPageShower() = std::move(shower);
}

void krShowWebPage(const wxString& url, const wxString& title)
{
    if (WebPageShower())
        WebPageShower()(url, title);
}
