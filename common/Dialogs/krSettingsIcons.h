#pragma once

// The page icons of the preferences dialog, 32 x 32 XPM pictures.
namespace krSettingsIcons
{
extern const char* Universe_xpm[];
extern const char* Node_xpm[];
extern const char* Folder_xpm[];
extern const char* Log_xpm[];
extern const char* RJ45_xpm[];
extern const char* Grid_xpm[];
extern const char* Fixture_xpm[];
} // namespace krSettingsIcons
