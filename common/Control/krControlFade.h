#pragma once

// The fade of a release or a default sent from a control panel, in milliseconds: none when
// g_AlwaysFade equals the state of the Command key, else g_ControlFadeTime seconds. The key
// thus turns the setting round for one press.
int krControlFadeTime();
