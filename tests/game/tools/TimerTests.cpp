/*
 * Drives a Timer frame by frame and checks when Finished is raised and what IsFinished and
 * TimeLeft say around it. A start call takes its first step at once, and a countdown that has
 * reached zero raises on the following frame. The two cancel out, so a one-second wait ends
 * exactly eight frames of 0.125 s after the start. The fixture's timer is a one-shot of one second
 * that records each raise in raisedAt; tests that need other settings change them or create their
 * own timer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/tools/Timer.h"

using Qelvo::Timer;

namespace {

// Frames of 1/8 s keep every sum of frame times exact.
constexpr float FrameTime = 0.125f;

class TimerTest : public ::testing::Test
{
protected:
    // Each member is built from the one above it, from engine to scene to holder to timer, so
    // their order of declaration matters.
    engine::Engine engine;
    engine::Scene& scene = engine.CreateScene("Test");
    engine::SceneObject& holder = scene.CreateObject("Holder");
    Timer& timer = Timer::CreateNew(holder, 1.0f, true);
    std::vector<double> raisedAt;   // scaled clock time of each Finished

    void SetUp() override
    {
        timer.Finished.Add([this] { raisedAt.push_back(engine::Time::ScaledTimeExact()); });
        Frame();   // the start calls below see a frame time, as they would mid-game
    }
    // The time scale is global and outlives the engine, so a test that ends early with it at zero
    // would freeze the next one.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    void Frame() { engine.Frame(FrameTime); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    double Now() const { return engine::Time::ScaledTimeExact(); }
};

} // namespace

TEST_F(TimerTest, CreateNewSetsTheSettingsAndLeavesTheTimerIdle)
{
    Timer& other = Timer::CreateNew(holder, 2.5f, false);
    EXPECT_FLOAT_EQ(other.WaitTime, 2.5f);
    EXPECT_FALSE(other.IsOneShot);
    EXPECT_TRUE(other.IsFinished);
    EXPECT_EQ(other.TimeLeft(), 0.0f);
    // Five seconds, twice the wait. raisedAt listens to the fixture's timer alone, so it is
    // IsFinished that shows `other` never began.
    Frames(40);
    EXPECT_TRUE(other.IsFinished);
    EXPECT_TRUE(raisedAt.empty());
}

TEST_F(TimerTest, RaisesOneFrameAfterTheStepThatReachedZero)
{
    double start = Now();
    timer.StartTimer();
    // The first step runs inside the call and already took this frame's time off.
    EXPECT_FALSE(timer.IsFinished);
    EXPECT_FLOAT_EQ(timer.TimeLeft(), 1.0f - FrameTime);
    Frames(7);
    EXPECT_EQ(timer.TimeLeft(), 0.0f);   // reached zero, not raised yet
    EXPECT_FALSE(timer.IsFinished);
    EXPECT_TRUE(raisedAt.empty());
    Frame();
    ASSERT_EQ(raisedAt.size(), 1u);
    EXPECT_DOUBLE_EQ(raisedAt[0], start + 1.0);
    EXPECT_TRUE(timer.IsFinished);
    Frames(20);
    EXPECT_EQ(raisedAt.size(), 1u);
    // The finished countdown leaves no routine running in the engine.
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(TimerTest, RestartingOnEveryChangeRaisesOnceAFullWaitAfterTheLastStart)
{
    // Both start forms restart from the full length they are given.
    timer.StartTimer();
    Frames(4);
    timer.StartTimer(1.0f);
    // The first start would have raised on the fourth of these frames. The second would have
    // raised two frames after the last start, so the seven silent frames below rule out both.
    Frames(6);
    double lastStart = Now();
    timer.StartTimer();
    Frames(7);
    EXPECT_TRUE(raisedAt.empty());
    Frame();
    ASSERT_EQ(raisedAt.size(), 1u);
    EXPECT_DOUBLE_EQ(raisedAt[0], lastStart + 1.0);
    Frames(16);
    EXPECT_EQ(raisedAt.size(), 1u);
}

TEST_F(TimerTest, AOneShotOfZeroOrLessRaisesInsideTheStartCall)
{
    for (float length : {0.0f, -1.0f})
    {
        raisedAt.clear();
        timer.StartTimer(length);
        EXPECT_EQ(raisedAt.size(), 1u) << length;
        EXPECT_TRUE(timer.IsFinished);
        EXPECT_EQ(timer.TimeLeft(), 0.0f);
        Frames(3);
        EXPECT_EQ(raisedAt.size(), 1u) << length;
    }
    // The form without a length reads WaitTime when it is called, so a change made after CreateNew
    // counts.
    timer.WaitTime = 0.0f;
    raisedAt.clear();
    timer.StartTimer();
    EXPECT_EQ(raisedAt.size(), 1u);
}

TEST_F(TimerTest, StartTimerWithALengthLeavesWaitTimeAsItWas)
{
    double start = Now();
    timer.StartTimer(2.5f);
    // 2.5 s is 20 frames, so the nineteenth is the last silent one.
    Frames(19);
    EXPECT_TRUE(raisedAt.empty());
    Frame();
    ASSERT_EQ(raisedAt.size(), 1u);
    EXPECT_DOUBLE_EQ(raisedAt[0], start + 2.5);
    EXPECT_FLOAT_EQ(timer.WaitTime, 1.0f);
}

TEST_F(TimerTest, StopTimerEndsSilentlyOrRaisesOnce)
{
    timer.StartTimer();
    Frames(3);
    timer.StopTimer(false);
    EXPECT_TRUE(timer.IsFinished);
    EXPECT_EQ(timer.TimeLeft(), 0.0f);
    // Twice the wait, so a countdown that survived the stop would have raised by now.
    Frames(16);
    EXPECT_TRUE(raisedAt.empty());

    timer.StartTimer();
    Frames(3);
    timer.StopTimer(true);
    EXPECT_EQ(raisedAt.size(), 1u);
    EXPECT_TRUE(timer.IsFinished);
    EXPECT_EQ(timer.TimeLeft(), 0.0f);
    Frames(16);
    EXPECT_EQ(raisedAt.size(), 1u);

    // Also when nothing was running.
    timer.StopTimer(true);
    EXPECT_EQ(raisedAt.size(), 2u);
}

TEST_F(TimerTest, StopTimerWithoutHandlersIsHarmless)
{
    // A timer of its own, because SetUp has already added a handler to the fixture's.
    Timer& quiet = Timer::CreateNew(holder, 1.0f, true);
    quiet.StartTimer();
    Frames(2);
    ASSERT_FALSE(quiet.IsFinished);
    quiet.StopTimer(true);   // nobody listens: nothing to raise, and the countdown ends
    EXPECT_TRUE(quiet.IsFinished);
    EXPECT_EQ(quiet.TimeLeft(), 0.0f);
    // A handler added now hears nothing, also once the stopped countdown would have run out.
    int raised = 0;
    quiet.Finished.Add([&] { ++raised; });
    Frames(16);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(quiet.IsFinished);
    EXPECT_EQ(quiet.TimeLeft(), 0.0f);
}

TEST_F(TimerTest, ATimeScaleOfZeroHoldsTheCountdown)
{
    timer.StartTimer();
    Frames(2);
    // 0.625 s: one step inside the start call and two frames, 0.125 s each.
    float left = timer.TimeLeft();
    engine::Time::SetTimeScale(0.0f);
    Frames(50);
    EXPECT_FLOAT_EQ(timer.TimeLeft(), left);
    EXPECT_FALSE(timer.IsFinished);
    EXPECT_TRUE(raisedAt.empty());
    engine::Time::SetTimeScale(1.0f);
    // Five frames use up the remaining 0.625 s and the sixth raises.
    Frames(6);
    EXPECT_EQ(raisedAt.size(), 1u);
}

TEST_F(TimerTest, ARepeatingTimerRaisesOncePerCycleAndRestartsAfterItsHandlers)
{
    timer.IsOneShot = false;
    std::vector<bool> finishedDuringHandler;
    timer.Finished.Add([&] { finishedDuringHandler.push_back(timer.IsFinished); });
    double start = Now();
    timer.StartTimer();
    Frames(24);
    ASSERT_EQ(raisedAt.size(), 3u);
    // Raises fall on exactly 1, 2 and 3 s. Each restart happens in the frame of the raise and
    // takes that frame's time off at once, so cycles don't drift.
    for (size_t i = 0; i < raisedAt.size(); ++i)
        EXPECT_DOUBLE_EQ(raisedAt[i], start + 1.0 * static_cast<double>(i + 1));
    // Handlers see the timer as finished because the restart comes after them.
    EXPECT_EQ(finishedDuringHandler, std::vector<bool>(3, true));
    EXPECT_FALSE(timer.IsFinished);   // running its fourth cycle
}

TEST_F(TimerTest, ARepeatingTimerWithoutAPositiveWaitRunsOneCyclePerFrame)
{
    // Restarting with a wait that is already over would loop inside one call for ever.
    for (float wait : {0.0f, -2.0f})
    {
        raisedAt.clear();
        timer.IsOneShot = false;
        timer.WaitTime = wait;
        timer.StartTimer();
        EXPECT_EQ(raisedAt.size(), 1u) << wait;
        // One raise came from the start call, and these five frames add one each, which makes six.
        Frames(5);
        EXPECT_EQ(raisedAt.size(), 6u) << wait;
        // Without the stop, the repeating timer would still be running when the next wait is
        // tried.
        timer.StopTimer(false);
        Frames(3);
        EXPECT_EQ(raisedAt.size(), 6u) << wait;
    }
}

TEST_F(TimerTest, AHandlerThatRestartsAZeroLengthTimerWaitsForTheNextFrame)
{
    int restarts = 0;
    timer.Finished.Add([&] {
        // Lets three raises restart the timer. The first raise comes inside the start call and the
        // next three on one frame each, four in all; the fourth handler call starts nothing.
        if (restarts++ < 3)
            timer.StartTimer(0.0f);
    });
    timer.StartTimer(0.0f);
    EXPECT_EQ(raisedAt.size(), 1u);
    Frames(5);
    EXPECT_EQ(raisedAt.size(), 4u);
    EXPECT_TRUE(timer.IsFinished);
}

TEST_F(TimerTest, DeactivationEndsTheCountdownWithoutFinished)
{
    timer.StartTimer();
    Frames(3);
    holder.SetSelfActive(false);
    Frames(16);
    holder.SetSelfActive(true);
    Frames(16);
    EXPECT_TRUE(raisedAt.empty());
    // IsFinished being false therefore doesn't prove that a countdown is running.
    EXPECT_FALSE(timer.IsFinished);   // until the next start or stop
    timer.StartTimer();
    Frames(8);
    EXPECT_EQ(raisedAt.size(), 1u);
}
