// Animated values: linear steps by the driving timer's interval, ending exactly on the target.
#include "Canvas/gxAnimatedFloat.h"

#include <gtest/gtest.h>

#include <wx/timer.h>

namespace
{
// A timer event of a timer set to the interval, as a canvas's timer sends it.
class Tick
{
public:
    explicit Tick(int interval)
    {
        // A stopped wxTimer keeps its interval, so the event still reports it while no real tick
        // can come in between.
        m_timer.Start(interval);
        m_timer.Stop();
    }

    bool On(gxAnimatedValue& value)
    {
        wxTimerEvent event(m_timer);
        // True for each step taken, the last one included; false once nothing is running.
        return value.UpdateAnimation(event);
    }

private:
    wxTimer m_timer;
};

TEST(gxAnimatedFloatTest, StepsLinearlyByTheTimersIntervalAndEndsOnTheTarget)
{
    gxAnimatedFloat value(10);
    Tick tick(50);
    value.Animate(90, 400);
    EXPECT_FLOAT_EQ(value.GetValue(), 10);
    EXPECT_FLOAT_EQ(value.GetLastValue(), 90);
    // 400 ms at 50 ms a tick makes 8 steps of 10 each, so the third one reads 40.
    for (int step = 1; step <= 8; ++step)
    {
        SCOPED_TRACE(step);
        EXPECT_TRUE(tick.On(value));
        EXPECT_FLOAT_EQ(value.GetValue(), 10 + 80.0f * step / 8);
    }
    EXPECT_EQ(value.GetValue(), 90);
    EXPECT_FALSE(value.IsRunning());
    EXPECT_FALSE(tick.On(value));
    EXPECT_EQ(value.GetValue(), 90);
}

TEST(gxAnimatedFloatTest, AStepPastTheDurationLandsOnTheTarget)
{
    gxAnimatedFloat value;
    Tick tick(300);
    value.Animate(7, 400);
    // 300 of 400 ms is three quarters of the way, 5.25. The second tick would reach 600 ms and is
    // held at the target.
    EXPECT_TRUE(tick.On(value));
    EXPECT_FLOAT_EQ(value.GetValue(), 7 * 0.75f);
    EXPECT_TRUE(tick.On(value));
    EXPECT_EQ(value.GetValue(), 7);
    EXPECT_FALSE(tick.On(value));
}

TEST(gxAnimatedFloatTest, AnimateWithoutTimeJumpsAndAnAnimationUnderWayEndsThere)
{
    gxAnimatedFloat idle(3);
    idle.Animate(5, 0);
    EXPECT_EQ(idle.GetValue(), 5);
    EXPECT_EQ(idle.GetLastValue(), 5);
    EXPECT_FALSE(idle.IsRunning());

    gxAnimatedFloat moving;
    Tick tick(50);
    moving.Animate(100, 200);
    tick.On(moving);
    moving.Animate(40, 0);
    EXPECT_EQ(moving.GetValue(), 40);
    // The rest of the way goes on from where the value stood when asked (25) with the old
    // delta, and ends on 40.
    tick.On(moving);
    // Two of four ticks have passed, so the value reads 75, beyond the new target of 40; the
    // fourth tick brings it back there.
    EXPECT_FLOAT_EQ(moving.GetValue(), 25 + 0.5f * 100);
    tick.On(moving);
    tick.On(moving);
    EXPECT_EQ(moving.GetValue(), 40);
    EXPECT_FALSE(moving.IsRunning());
}

TEST(gxAnimatedFloatTest, SetValueDuringAnAnimationRestsOnTheValueAtItsEnd)
{
    gxAnimatedFloat value;
    Tick tick(100);
    value.Animate(20, 400);
    tick.On(value);
    value.SetValue(8);
    EXPECT_EQ(value.GetValue(), 8);
    EXPECT_EQ(value.GetLastValue(), 8);
    tick.On(value);
    // Setting the value does not stop the clock: at half time, half the old delta of 20 is added
    // to 8, which gives 18.
    EXPECT_FLOAT_EQ(value.GetValue(), 8 + 0.5f * 20);
    tick.On(value);
    tick.On(value);
    EXPECT_EQ(value.GetValue(), 8);
}

TEST(gxAnimatedFloatTest, ANewAnimationRestartsTheClockFromWhereTheValueIs)
{
    gxAnimatedFloat value;
    Tick tick(100);
    value.Animate(100, 200);
    tick.On(value);
    // Starts from 50 with a full 200 ms ahead, so one tick covers half the way, to 25. On the old
    // clock that tick would already have been the last.
    value.Animate(0, 200);
    tick.On(value);
    EXPECT_FLOAT_EQ(value.GetValue(), 25);
    tick.On(value);
    EXPECT_EQ(value.GetValue(), 0);
}
} // namespace
