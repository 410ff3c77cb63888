#pragma once

// The built-in pictures of user tools in XPM form, drawn by scripts/make_tool_pictures.py.
// Tools of older shows name them by number (krToolObject::LoadBitmap).
namespace krToolPictures
{
// 32 x 32, transparent.
extern const char* Empty_xpm[];
// 64 x 64.
extern const char* LampOn64_xpm[];
extern const char* LampOff64_xpm[];
extern const char* Reset64_xpm[];
// 32 x 32.
extern const char* Release_xpm[];
// 64 x 64.
extern const char* Default64_xpm[];
// 32 x 32.
extern const char* Lock_xpm[];
extern const char* SmokeOn_xpm[];
extern const char* SmokeOff_xpm[];
} // namespace krToolPictures
