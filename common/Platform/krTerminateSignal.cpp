#include "krTerminateSignal.h"

#include <glib-unix.h>

#include <csignal>
#include <utility>

krTerminateSignalWatch::krTerminateSignalWatch(std::function<void()> onSignal)
    : m_onSignal(std::move(onSignal))
{
    // GLib's signal source turns the signal into a dispatch of the default main context,
    // which every nested GTK loop iterates as well.
    m_source = g_unix_signal_add(SIGTERM, &krTerminateSignalWatch::OnSignal, this);
}

krTerminateSignalWatch::~krTerminateSignalWatch()
{
    if (m_source != 0)
        g_source_remove(m_source);
}

int krTerminateSignalWatch::OnSignal(void* watch)
{
    static_cast<krTerminateSignalWatch*>(watch)->m_onSignal();
    return G_SOURCE_CONTINUE;
}
