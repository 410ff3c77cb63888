#include "krAlertSound.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sound.h>

#include <cstdio>

krAlertSound::krAlertSound(const wxString& path)
{
    if (!wxFileName::FileExists(path))
        return;
    // wxSound reports an unsupported file through the log, which would open a message box.
    wxLogNull quiet;
    auto sound = std::make_unique<wxSound>();
    if (sound->Create(path))
        m_sound = std::move(sound);
    else
        std::fputs("Sound not loaded..\n", stdout);
}

krAlertSound::~krAlertSound() = default;

bool krAlertSound::Play()
{
    if (!m_sound || wxSound::IsPlaying())
        return false;
    return m_sound->Play(wxSOUND_ASYNC);
}
