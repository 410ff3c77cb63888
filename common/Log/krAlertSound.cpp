/*
 * Keeps a wxSound only if its file loaded, so a null m_sound stands for every kind of failure and
 * Play needs no other check.
 */
#include "krAlertSound.h"

#include "Platform/krPlatform.h"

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

// Defined here because the header only forward-declares wxSound, and unique_ptr needs the complete
// type to delete it.
krAlertSound::~krAlertSound() = default;

std::unique_ptr<krAlertSound> krAlertSound::FromResources(const wxString& fileName)
{
    return std::make_unique<krAlertSound>(krPlatform::GetResourcesDir() + "/" + fileName);
}

bool krAlertSound::Play()
{
    // A request made while another sound plays is dropped, not queued.
    if (!m_sound || wxSound::IsPlaying())
        return false;
    return m_sound->Play(wxSOUND_ASYNC);
}
