// Live control of a fixture: highlight, take-over actions, lock, fades, tests and macros.
#include "krFixture.h"

#include "FixtureLibrary/gxLibFixture.h"
#include "FixtureLibrary/gxLibMacro.h"
#include "FixtureLibrary/gxLibParameter.h"
#include "MyFixtureLibrary/krFixtureLibrary.h"
#include "Object/gxPool.h"
#include "krGlobals.h"
#include "krSettings.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdio>

namespace
{
// The shortest test step: the control panel's fastest speed would otherwise give 0 ms or less.
constexpr int kShortestTestPeriod = 50;
// A test macro's times are written for this period.
constexpr float kTestMacroPeriod = 10000;
// How long Intensity takes to come back after a macro that faded it.
constexpr int kIntensityReturnFade = 5000;
// Either value makes EndMacro bring Intensity back; 0 means there is no macro fade to undo.
constexpr int kIntensityFadedOut = 1;
constexpr int kIntensityFadedIn = 2;

int ControlFadeMs()
{
    return g_ControlFadeTime * 1000;
}
} // namespace

void krFixture::TurnHighlightOn()
{
    SetHighlightOnSelected(true);
    g_HighlightOn = true;
}

void krFixture::TurnHighlightOff()
{
    SetHighlightOnSelected(false);
    g_HighlightOn = false;
}

void krFixture::SetHighlightOnSelected(bool on)
{
    for (krFixture* fixture : SelectedFixtures())
        fixture->SetHighlight(on);
}

void krFixture::SetHighlight(bool on)
{
    RaiseFadeCountdown(0);
    for (const auto& parameter : m_parameters)
    {
        if (on)
            parameter->Highlight(krLAYER_HIGHLIGHT, 0);
        else
            parameter->Release(krLAYER_HIGHLIGHT, 0);
    }
    // Ending the highlight also ends a running or paused sweep, since HandleTimer steps one only
    // in kTestRunning.
    if (!on && !m_parameters.empty())
        m_testState = kTestStopped;
    UpdateStatus();
}

void krFixture::Select(bool select, bool notify, int modifiers)
{
    if (g_HighlightOn)
        SetHighlight(select);
    krObjectWithPropertiesDV::Select(select, notify, modifiers);
}

// Action 0 releases, 1 highlights, 2 sets the default, and others are ignored; parameterIndex -1
// means the whole fixture and fade -1 the control fade time. So (0, -1, layer, -1) with that time
// at 2 releases all parameters over 2000 ms and stops a test. An index outside the list returns 0
// without a status update.
int krFixture::SetTakeOverAction(int action, int parameterIndex, int layer, int fade)
{
    if (fade == -1)
        fade = ControlFadeMs();
    // HandleTimer runs the parameters' fades while this countdown lasts; outside a test a fade
    // would otherwise stand still.
    RaiseFadeCountdown(fade);
    if (parameterIndex == -1)
    {
        for (const auto& parameter : m_parameters)
            ApplyTakeOverAction(*parameter, action, layer, fade);
        if (action == 0)
            m_testState = kTestStopped;
    }
    else
    {
        if (parameterIndex < 0 || parameterIndex >= static_cast<int>(m_parameters.size()))
            return 0;
        ApplyTakeOverAction(*m_parameters[parameterIndex], action, layer, fade);
    }
    return UpdateStatus();
}

void krFixture::ApplyTakeOverAction(krFixtureParameter& parameter, int action, int layer, int fade)
{
    switch (action)
    {
    case 0:
        parameter.Release(layer, fade);
        break;
    case 1:
        parameter.Highlight(layer, fade);
        break;
    case 2:
        parameter.Default(layer, fade);
        break;
    default:
        break;
    }
}

void krFixture::Lock()
{
    for (const auto& parameter : m_parameters)
        parameter->Lock();
}

void krFixture::ResetTakeOverFadeTime()
{
    RaiseFadeCountdown(ControlFadeMs());
}

krFixtureParameter* krFixture::FindIntensity() const
{
    return GetFixtureParameterByName("Intensity");
}

// Fading in is a release of the layer; fading out is a take-over value of 0, for which the layer
// is not used. Without an Intensity parameter nothing happens.
void krFixture::FadeIntensity(bool fadeIn, int fade, int layer)
{
    krFixtureParameter* intensity = FindIntensity();
    if (!intensity)
        return;
    if (fadeIn)
        intensity->Release(layer, fade);
    else
        intensity->SetTakeOverValue(0, fade);
    RaiseFadeCountdown(fade);
    UpdateStatus();
}

void krFixture::MacroFadeIntensity(bool fadeIn, int fade)
{
    m_intensityReleaseMark = fadeIn ? kIntensityFadedIn : kIntensityFadedOut;
    FadeIntensity(fadeIn, fade, krLAYER_TAKE_OVER);
}

// One macro can wait at a time: a second delayed call replaces the first, while a call without
// delay runs at once and leaves the waiting one in place. HandleTimer counts the delay down.
void krFixture::RunMacro(const wxString& name, int delay, int layer)
{
    if (delay <= 0)
    {
        RunMacroNow(name, layer);
        return;
    }
    m_pendingMacro = name;
    m_pendingDelay = delay;
    m_pendingLayer = layer;
}

void krFixture::RunMacroNow(const wxString& name, int layer)
{
    // Looked up when the macro starts, not when it was asked for, so a definition changed during
    // the delay is the one searched. A null macro still drops the one in progress.
    if (StartMacro(m_libFixture ? m_libFixture->GetMacro(name) : nullptr, layer))
        UpdateStatus();
}

bool krFixture::StartMacro(gxLibMacro* macro, int layer)
{
    m_macroStep = nullptr;
    m_macro = macro && macro->GetStepCount() > 0 ? macro : nullptr;
    if (!m_macro)
        return false;
    m_macroStep = m_macro->GetMacroStep(0);
    // Cleared before HandleMacroStep, because a macro that opens with a delay sets its wait there.
    m_macroWait = 0;
    m_macroLayer = layer;
    m_delayMark = false;
    HandleMacroStep();
    return true;
}

// A testIndex of -1 sweeps the fixture's own parameters; other values pick a test macro from the
// library. The checks at the top come before any state changes, so a call they refuse leaves a
// running test alone.
void krFixture::StartTest(int testIndex, int period, bool invert)
{
    // Nothing to sweep, no macro to run or no time to run it in: nothing starts.
    gxLibMacro* macro = nullptr;
    if (testIndex == -1)
    {
        if (m_parameters.empty())
            return;
    }
    else
    {
        macro = g_FixtureLibrary ? g_FixtureLibrary->GetTestMacroByIndex(testIndex) : nullptr;
        if (!macro)
            return;
    }
    if (period <= 0)
        return;

    m_testIndex = testIndex;
    m_testState = kTestRunning;
    m_testElapsed = 0;
    m_testPeriod = std::max(period, kShortestTestPeriod);
    if (testIndex == -1)
    {
        // A sweep replaces a test macro.
        if (m_macroLayer == krLAYER_TEST)
            ForgetMacro();
        SetSweepStartValues(invert);
        // With no current parameter the search starts at the first of the list, and the update
        // with 0 ms puts out its first value without waiting for a tick.
        m_testParameter = nullptr;
        SelectNextTestParameter();
        UpdateParameterTest(0);
    }
    else if (!StartMacro(macro, krLAYER_TEST))
    {
        return;
    }
    UpdateStatus();
}

// The sweep takes its start from the take-over value. Inverted, a default of 0 starts at 255 and
// one of 128 at 127; otherwise the default is used, but a parameter already taken over keeps its
// value.
void krFixture::SetSweepStartValues(bool invert)
{
    for (const auto& parameter : m_parameters)
    {
        const int defaultValue = parameter->GetLibParameter()->defaultValue;
        if (invert)
            parameter->SetTakeOverValue(255 - defaultValue, 0);
        else if (parameter->GetStatus(255) != krLAYER_TAKE_OVER)
            parameter->SetTakeOverValue(defaultValue, 0);
    }
}

void krFixture::StopTest()
{
    // Asked before m_testIndex goes back to -1, or the test macro would run on. A macro on another
    // layer is left running.
    if (m_testIndex != -1 && m_macroLayer == krLAYER_TEST)
        ForgetMacro();
    m_testState = kTestStopped;
    m_testIndex = -1;
    m_testParameter = nullptr;
    for (const auto& parameter : m_parameters)
    {
        parameter->StopTestFade();
        parameter->SetTestValue(-1, 0);
    }
    RaiseFadeCountdown(0);
    for (const auto& parameter : m_parameters)
        parameter->Release(-1, 0);
    UpdateStatus();
}

// A stopped test stays stopped. HandleTimer adds no time to a paused sweep, so it goes on where it
// stood.
void krFixture::PauseTest()
{
    if (m_testState == kTestRunning)
        m_testState = kTestPaused;
    else if (m_testState == kTestPaused)
        m_testState = kTestRunning;
}

wxString krFixture::GetTestStatus() const
{
    if (m_testState != kTestRunning && m_testState != kTestPaused)
        return wxString();
    wxString text;
    if (m_testIndex != -1)
    {
        if (!g_FixtureLibrary)
            return wxString();
        const wxArrayString& names = g_FixtureLibrary->GetTestNames();
        if (m_testIndex < 0 || m_testIndex >= static_cast<int>(names.size()))
            return wxString();
        text = names[m_testIndex];
    }
    else if (m_testParameter)
    {
        const gxLibParameter* parameter = m_testParameter->GetLibParameter();
        text = _("Testing ") + parameter->name;
        if (parameter->fine)
            text += _(" Fine");
        text += wxString::Format(" @ %d", m_testParameter->GetControlledValue(krLAYER_TEST));
    }
    else
    {
        return wxString();
    }
    return m_testState == kTestPaused ? _("[Paused] ") + text : text;
}

void krFixture::SetTestPeriod(int period)
{
    m_testPeriod = std::max(period, kShortestTestPeriod);
}

void krFixture::ForgetMacro()
{
    m_macro = nullptr;
    m_macroStep = nullptr;
    m_macroWait = 0;
    m_delayMark = false;
}

void krFixture::DropMacroAndTest()
{
    ForgetMacro();
    m_macroLayer = 0;
    m_intensityReleaseMark = 0;
    m_pendingMacro.clear();
    m_pendingDelay = 0;
    m_pendingLayer = 0;
    m_testState = kTestStopped;
    m_testIndex = -1;
    m_testElapsed = 0;
    m_testParameter = nullptr;
}

void krFixture::HandleTimer(int elapsedMs)
{
    // The macro, the test and the fade countdown may each want the parameters' fades to run on;
    // they run once a tick whoever asks, so a fade takes the time it was given.
    bool advance = false;
    if (m_macro && m_macroLayer != 0)
    {
        UpdateMacro(elapsedMs);
        advance = m_testState == kTestRunning;
    }
    // Comes after the macro update, so a macro started in this tick has run its first step only
    // and moves on in the next tick.
    if (m_pendingDelay > 0)
    {
        m_pendingDelay -= elapsedMs;
        if (m_pendingDelay <= 0)
        {
            m_pendingDelay = 0;
            RunMacroNow(m_pendingMacro, m_pendingLayer);
        }
    }
    if (m_testState == kTestRunning)
    {
        UpdateParameterTest(elapsedMs);
        // A test macro's values may fade; the sweep writes each value with fade 0 and needs no
        // advance.
        advance = advance || m_testIndex != -1;
    }
    // The tick that uses the countdown up still advances: 30 left and a tick of 50 give -20, and
    // the fades get the full 50 ms.
    if (m_fadeCountdown > 0)
    {
        m_fadeCountdown -= elapsedMs;
        advance = true;
    }
    if (advance)
        AdvanceParameters(elapsedMs);
}

void krFixture::AdvanceParameters(int elapsed)
{
    for (const auto& parameter : m_parameters)
        parameter->HandleTimer(elapsed);
}

void krFixture::UpdateMacro(int elapsed)
{
    if (m_macroWait != 0)
    {
        // Time beyond the wait is not carried over: a wait of 100 with ticks of 40 ends on the
        // third tick, and the extra 20 ms are dropped.
        m_macroWait -= elapsed;
        if (m_macroWait > 0)
            return;
        m_macroWait = 0;
    }
    // One step a tick. A null step is what Loop leaves behind and starts the macro over; no step
    // after the current one ends it.
    gxLibMacroStep* next = m_macroStep ? m_macro->GetMacroStep(m_macroStep->stepIndex + 1)
                                       : m_macro->GetMacroStep(0);
    if (!next)
    {
        EndMacro();
        return;
    }
    m_macroStep = next;
    HandleMacroStep();
    UpdateStatus();
}

void krFixture::EndMacro()
{
    if (m_intensityReleaseMark != 0)
    {
        if (krFixtureParameter* intensity = FindIntensity())
        {
            intensity->Release(krLAYER_TAKE_OVER, kIntensityReturnFade);
            RaiseFadeCountdown(kIntensityReturnFade);
        }
        m_intensityReleaseMark = 0;
    }
    ForgetMacro();
    UpdateStatus();
}

krFixtureParameter* krFixture::StepParameter(const gxLibMacroStep& step) const
{
    const gxLibParameter* parameter =
        m_libFixture ? m_libFixture->GetParameter(step.parameter, false) : nullptr;
    return parameter ? GetFixtureParameter(parameter) : nullptr;
}

// A step time of 1000 with a test period of 4000 gives 400 ms. The product is taken in double and
// capped, since converting a value larger than int holds would be undefined.
int krFixture::ScaledTestTime(int ms) const
{
    const double scaled = static_cast<double>(ms) * m_testPeriod / kTestMacroPeriod;
    return static_cast<int>(std::min(scaled, static_cast<double>(INT_MAX)));
}

// A value of -1 releases. Test values can fade, macro values are passed on without a fade.
void krFixture::SetStepValue(krFixtureParameter& parameter, int value, int fade)
{
    if (m_macroLayer == krLAYER_TEST)
        parameter.SetTestValue(value, fade);
    else
        parameter.SetMacroValue(value);
}

void krFixture::HandleMacroStep()
{
    if (!m_macroStep || (m_macroLayer != krLAYER_TEST && m_macroLayer != krLAYER_MACRO))
        return;
    const gxLibMacroStep& step = *m_macroStep;
    const bool test = m_macroLayer == krLAYER_TEST;
    switch (step.kind)
    {
    case gxLibMacroStep::Set:
        // Of the step kinds only Set clears the mark, so a release between two delays does not
        // make the second one count.
        m_delayMark = false;
        if (step.parameter == "all")
        {
            for (const auto& parameter : m_parameters)
                SetStepValue(*parameter, step.value, 0);
        }
        else if (krFixtureParameter* parameter = StepParameter(step))
        {
            const gxLibParameter* library = parameter->GetLibParameter();
            int value = step.value;
            if (value == gxLibMacroStep::HighlightValue)
                value = library->highlight;
            else if (value == gxLibMacroStep::DefaultValue)
                value = library->defaultValue;
            SetStepValue(*parameter, value, test ? ScaledTestTime(step.time) : 0);
        }
        break;
    case gxLibMacroStep::Delay:
        // In a test macro a delay right after another delay adds no wait.
        if (!test)
        {
            m_macroWait = step.value;
        }
        else if (!m_delayMark)
        {
            m_macroWait = ScaledTestTime(step.value);
            m_delayMark = true;
        }
        break;
    case gxLibMacroStep::ReleaseOne:
        if (krFixtureParameter* parameter = StepParameter(step))
            SetStepValue(*parameter, -1, 0);
        break;
    case gxLibMacroStep::ReleaseAll:
        for (const auto& parameter : m_parameters)
            SetStepValue(*parameter, -1, 0);
        break;
    case gxLibMacroStep::Loop:
        m_macroStep = nullptr;
        break;
    default:
        break;
    }
}

void krFixture::UpdateParameterTest(int elapsed)
{
    // A test macro runs from the macro update; only the sweep is stepped here.
    if (m_testIndex != -1)
        return;
    m_testElapsed += elapsed;
    if (m_testElapsed >= m_testPeriod)
    {
        // The rest goes to the next parameter: 10030 of 10000 leaves 30.
        m_testElapsed %= m_testPeriod;
        if (m_testParameter)
            m_testParameter->SetTestValue(-1, 0);
        SelectNextTestParameter();
    }
    if (!m_testParameter)
        return;
    const int base = m_testParameter->GetControlledValue(krLAYER_TAKE_OVER);
    if (base < 0 || base > 255)
    {
        std::fputs("Value incorrect\n", stdout);
        return;
    }
    // Up from the start value to 255 in the first half of the period and back down in the
    // second.
    int value = static_cast<int>(base + 510.0 * m_testElapsed / m_testPeriod);
    // With a period of 10000 and a start of 0, 2500 ms give 127, 5000 give 255 and 7500 give 382,
    // folded to 128. With a start of 100 the sum reaches 609 near the end, which folds to -99 and
    // becomes 99, so the value meets the start again.
    if (value >= 256)
        value = 510 - value;
    value = std::min(std::abs(value), 255);
    value = std::min(value, m_testParameter->GetLibParameter()->limit);
    m_testParameter->SetTestValue(value, 0);
}

// A parameter marked repeat wins each time, so the sweep stays on the first such one. Otherwise
// the search goes round the list from the current parameter: with four parameters and the last one
// current, (3 + 1 + 4) % 4 gives 0. The last step comes back to the current parameter itself.
void krFixture::SelectNextTestParameter()
{
    for (const auto& parameter : m_parameters)
        if (parameter->GetLibParameter()->repeat)
        {
            m_testParameter = parameter.get();
            return;
        }
    const int count = static_cast<int>(m_parameters.size());
    if (count == 0)
    {
        m_testParameter = nullptr;
        return;
    }
    int current = -1;
    for (int i = 0; i < count; ++i)
        if (m_parameters[i].get() == m_testParameter)
            current = i;
    for (int step = 1; step <= count; ++step)
    {
        krFixtureParameter* candidate = m_parameters[(current + step + count) % count].get();
        if (!candidate->GetLibParameter()->skip)
        {
            m_testParameter = candidate;
            return;
        }
    }
    // When all are marked skip, the first is tested after all.
    m_testParameter = m_parameters.front().get();
}
