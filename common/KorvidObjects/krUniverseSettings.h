#pragma once

// The settings that universes and the universe notation read, mirrored from the preferences
// store (keys "ArtNetHex", "DefaultUniverseType", "LogEnable" and "LogTime"). Read on the
// user-interface thread at each use, so a change takes effect at the next call.

// Art-Net universe numbers shown and entered as two hexadecimal digits (default on);
// otherwise as 1-based decimal numbers.
extern bool g_ArtNetHex;
// The universe type a bare number stands for: 0 sACN, 1 Art-Net (default), 2 ShowNet.
extern int g_StandardUniverseType;
// Whether new universes keep a history of received frames (default on).
extern bool g_LogEnabled;
// Seconds of history a new universe keeps (default 300); universes hold it to 10 .. 1000.
extern int g_LogTime;
