#pragma once

// The program's pictures in XPM form, drawn by scripts/make_artwork.py.
namespace krArtwork
{
// The application icon, 32 x 32.
extern const char* Icon[];
// The logo, 64 x 38.
extern const char* Logo64[];
// The logo, 218 x 130.
extern const char* Logo218[];
} // namespace krArtwork
