// Live control of a fixture: highlight, take-over actions, lock, fades, tests and macros.
#include "krFixture.h"

void krFixture::TurnHighlightOn()
{
}
void krFixture::TurnHighlightOff()
{
}
void krFixture::Select(bool select, bool notify, int modifiers)
{
    krObjectWithPropertiesDV::Select(select, notify, modifiers);
}
int krFixture::SetTakeOverAction(int, int, int, int)
{
    return 0;
}
void krFixture::Lock()
{
}
void krFixture::ResetTakeOverFadeTime()
{
}
void krFixture::FadeIntensity(bool, int, int)
{
}
void krFixture::MacroFadeIntensity(bool, int)
{
}
void krFixture::RunMacro(const wxString&, int, int)
{
}
void krFixture::RunMacroNow(const wxString&, int)
{
}
void krFixture::StartTest(int, int, bool)
{
}
void krFixture::StopTest()
{
}
void krFixture::PauseTest()
{
}
wxString krFixture::GetTestStatus() const
{
    return wxString();
}
void krFixture::SetTestPeriod(int period)
{
    m_testPeriod = period;
}
void krFixture::DropMacroAndTest()
{
}

void krFixture::HandleTimer(int elapsedMs)
{
    if (m_fadeCountdown <= 0)
        return;
    m_fadeCountdown -= elapsedMs;
    for (const auto& parameter : m_parameters)
        parameter->HandleTimer(elapsedMs);
}
