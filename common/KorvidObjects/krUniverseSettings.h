#pragma once

#include <cstddef>

// The settings that universes and the universe notation read, mirrored from the preferences
// store (keys "ArtNetHex", "DefaultUniverseType", "LogEnable", "LogTime" and "HistoryMemory").
// Read on the user-interface thread at each use, so a change takes effect at the next call.

// Art-Net universe numbers shown and entered as two hexadecimal digits (default on);
// otherwise as 1-based decimal numbers.
extern bool g_ArtNetHex;
// The universe type a bare number stands for: 0 sACN, 1 Art-Net (default), 2 ShowNet.
extern int g_StandardUniverseType;
// Whether new universes keep a history of received frames (default on).
extern bool g_LogEnabled;
// Seconds of history a new universe keeps (default 300); universes hold it to 10 .. 1000.
extern int g_LogTime;
// Megabytes the histories of all universes may take together (default 256); held to
// kMinHistoryMemory .. kMaxHistoryMemory where it is used (krHistoryMemoryBytes).
extern int g_HistoryMemory;

// The range of "HistoryMemory", in megabytes.
constexpr int kMinHistoryMemory = 32;
constexpr int kMaxHistoryMemory = 4096;

// The history budget the settings give, in bytes: g_HistoryMemory held to 32 .. 4096 MB.
size_t krHistoryMemoryBytes();
