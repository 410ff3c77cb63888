/*
 * Defines globals the program's parts share, and free functions that pass a call on to the log,
 * the log observer or the main window.
 */
#include "krGlobals.h"

#include "krMainFrame.h"
#include "Log/krLog.h"

#include <utility>

gxPool* g_Pool = nullptr;
krPropertyGridWithPool* g_PropertyGrid = nullptr;
float g_ContentScaleFactor = 1;
bool g_ApplicationPaused = false;
wxString g_FileName;
int g_YesToAllActive = -1;
bool g_ProgramNodePopupShown = false;
bool g_HighlightOn = false;
bool g_GlobalRDMEnabled = false;
bool g_ResetRDMTimer = false;
bool g_NewRDMDevicesDetected = false;

namespace
{
krLogObserver& LogObserver()
{
    // Built at first use, so an observer can be set before other static objects are ready.
    static krLogObserver observer;
    return observer;
}
} // namespace

void krSetLogObserver(krLogObserver observer)
{
    LogObserver() = std::move(observer);
}

void krLogLine(const wxString& text, gxObjectWithProperties* sender, bool alert)
{
    if (LogObserver())
        LogObserver()(text, sender, alert);
    // g_Log is null until the main window makes its log pane; earlier lines reach the observer
    // alone.
    if (g_Log)
        g_Log->AddToLog(text, sender, alert);
}

void krSetObjectPosition(gxCanvasObjectWithProperties* object)
{
    if (g_MainFrame)
        g_MainFrame->SetObjectPosition(object);
}

void krShowWebPage(const wxString& /*url*/, const wxString& /*title*/)
{
}
