/*
 * Keeps one unowned pointer to the host, null until set.
 */
#include "krPanelHost.h"

namespace
{
krPanelHost* g_host = nullptr;
}

krPanelHost* krGetPanelHost()
{
    return g_host;
}

void krSetPanelHost(krPanelHost* host)
{
    g_host = host;
}
