/*
 * Defines the shared pointer to the window services; it starts null, so callers test it.
 */
#include "krFixtureServices.h"

krFixtureServices* g_FixtureServices = nullptr;
