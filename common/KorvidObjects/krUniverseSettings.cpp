#include "krUniverseSettings.h"

bool g_ArtNetHex = true;
int g_StandardUniverseType = 1;
bool g_LogEnabled = true;
int g_LogTime = 300;
