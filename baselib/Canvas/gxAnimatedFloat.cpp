/*
 * Steps a value linearly toward its target. Animate stores start, target and delta, each
 * UpdateAnimation adds its interval to the elapsed time, and UpdateValue turns the resulting
 * fraction into the value until the duration is used up.
 */
#include "gxAnimatedFloat.h"

#include <wx/timer.h>

wxIMPLEMENT_ABSTRACT_CLASS(gxAnimatedValue, gxObject);
wxIMPLEMENT_DYNAMIC_CLASS(gxAnimatedFloat, gxAnimatedValue);

void gxAnimatedValue::StartNewAnimation(int duration)
{
    m_elapsed = 0;
    m_duration = duration;
    m_running = true;
}

bool gxAnimatedValue::UpdateAnimation(wxTimerEvent& event)
{
    return UpdateAnimation(event.GetInterval());
}

bool gxAnimatedValue::UpdateAnimation(int interval)
{
    if (m_duration == 0)
        return false;
    m_elapsed += interval;
    UpdateValue(static_cast<float>(m_elapsed) / static_cast<float>(m_duration));
    if (m_elapsed >= m_duration)
    {
        m_running = false;
        m_duration = 0;
        m_elapsed = 0;
    }
    return true;
}

void gxAnimatedFloat::Animate(float target, int milliseconds)
{
    m_start = m_value;
    m_target = target;
    if (milliseconds == 0)
    {
        m_value = target;
        return;
    }
    StartNewAnimation(milliseconds);
    m_delta = target - m_value;
}

void gxAnimatedFloat::SetValue(float value)
{
    m_start = m_target = m_value = value;
}

float gxAnimatedFloat::GetLastValue() const
{
    return GetDuration() != 0 ? m_target : m_value;
}

void gxAnimatedFloat::UpdateValue(float fraction)
{
    // From 1 to 3 over 400 ms, a step reaching 100 ms gives 0.25 * 2 + 1 = 1.5. The end takes the
    // target itself, so overshoot and rounding leave no trace.
    m_value = fraction >= 1 ? m_target : fraction * m_delta + m_start;
}
