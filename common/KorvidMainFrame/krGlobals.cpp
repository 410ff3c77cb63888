#include "krGlobals.h"

#include "Log/krLog.h"

#include <utility>

gxPool* g_Pool = nullptr;
krPropertyGridWithPool* g_PropertyGrid = nullptr;
float g_ContentScaleFactor = 1;
bool g_ApplicationPaused = false;

namespace
{
krLogObserver& LogObserver()
{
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
    if (g_Log)
        g_Log->AddToLog(text, sender, alert);
}

void krSetObjectPosition(gxCanvasObjectWithProperties* /*object*/)
{
}

void krShowWebPage(const wxString& /*url*/, const wxString& /*title*/)
{
}
