#pragma once

// The log's setting, mirrored from the preferences key "UseLogSound" (default on): an alert
// message plays the alert sound only while it is set. Read on the user-interface thread.
extern bool g_UseLogSound;
