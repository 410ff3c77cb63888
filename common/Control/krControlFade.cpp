/*
 * Turns the fade setting and the key state into milliseconds.
 */
#include "krControlFade.h"

#include "KorvidObjects/krSettings.h"
#include "Platform/krKeyState.h"

int krControlFadeTime()
{
    return g_AlwaysFade == krKeyState::IsControlDown() ? 0 : g_ControlFadeTime * 1000;
}
