#include "krUniverseSettings.h"

#include <algorithm>

bool g_ArtNetHex = true;
int g_StandardUniverseType = 1;
bool g_LogEnabled = true;
int g_LogTime = 300;
int g_HistoryMemory = 256;

size_t krHistoryMemoryBytes()
{
    const int megabytes = std::clamp(g_HistoryMemory, kMinHistoryMemory, kMaxHistoryMemory);
    return static_cast<size_t>(megabytes) * 1024 * 1024;
}
