#pragma once

#include <wx/string.h>

#include <memory>

class wxSound;

// A short alert sound, loaded once from a WAV file and played asynchronously. A missing or
// unreadable file and a machine without a sound device leave it silent; none of these is an
// error the user is shown.
class krAlertSound
{
public:
    // Loads the file when it exists. A file that exists but does not load prints
    // "Sound not loaded.." on standard output; a missing file prints nothing.
    explicit krAlertSound(const wxString& path);
    // The sound of the file of that name in the program's resources folder.
    static std::unique_ptr<krAlertSound> FromResources(const wxString& fileName);
    ~krAlertSound();
    krAlertSound(const krAlertSound&) = delete;
    krAlertSound& operator=(const krAlertSound&) = delete;

    bool IsLoaded() const { return m_sound != nullptr; }

    // Starts the sound when it is loaded and no sound of the program is playing, so that
    // alerts never pile up; true when it was started.
    bool Play();

private:
    std::unique_ptr<wxSound> m_sound;
};
