#pragma once

#include "Object/gxObject.h"

class wxTimerEvent;

// A number that moves to a target over a number of milliseconds, one step per tick of the timer
// that drives it. Idle while its duration is 0. User-interface thread only.
class gxAnimatedValue : public gxObject
{
    wxDECLARE_ABSTRACT_CLASS(gxAnimatedValue);

public:
    // Restarts the clock: elapsed 0, under way for the duration.
    void StartNewAnimation(int duration);
    // One step by the interval the timer was set to (not the time measured): false, with nothing
    // changed, while idle; true for every step of an animation, the one that ends it included.
    bool UpdateAnimation(wxTimerEvent& event);
    // One step of the given milliseconds, as UpdateAnimation takes a timer's interval.
    bool UpdateAnimation(int interval);

    bool IsRunning() const { return m_running; }
    int GetDuration() const { return m_duration; }

protected:
    // Moves the value to the fraction (0 .. 1, 1 or more at the end) of the way.
    virtual void UpdateValue(float fraction) = 0;

private:
    int m_duration = 0;
    int m_elapsed = 0;
    bool m_running = false;
};

// A float moving linearly from where it stood when asked to its target.
class gxAnimatedFloat : public gxAnimatedValue
{
    wxDECLARE_DYNAMIC_CLASS(gxAnimatedFloat);

public:
    explicit gxAnimatedFloat(float value = 0) : m_value(value) {}

    // Toward the target over the milliseconds; the value moves from the next step on. With 0 the
    // value is the target at once, and an animation under way goes on from there to end on it.
    void Animate(float target, int milliseconds);
    // Here at once; an animation under way goes on around it and ends on it.
    void SetValue(float value);
    float GetValue() const { return m_value; }
    // Where the animation under way started.
    float GetStartValue() const { return m_start; }
    // Where the value is heading: the target while an animation is under way.
    float GetLastValue() const;

protected:
    void UpdateValue(float fraction) override;

private:
    float m_value;
    float m_start = 0;
    float m_delta = 0;
    float m_target = 0;
};
