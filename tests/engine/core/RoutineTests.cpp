/*
 * Checks routines and delayed calls that belong to a component: when they run, which time they
 * wait on and what ends them. Host's routines write their steps, mostly with the frame number,
 * into a list; a test starts work on the fixture's Host, advances with engine.Frame and compares
 * the list. Starting a routine runs its first step at once, later steps need frames. The last
 * tests cover a throwing hook and the rounding of float frame times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

struct Host : Component
{
    std::vector<std::string> steps;

    Routine Counter(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            steps.push_back("step " + std::to_string(i) + " frame " + std::to_string(Time::FrameCount()));
            // Waits after the last step as well, so "done" comes one frame later: Counter(2)
            // started in frame 1 steps in frames 1 and 2 and is done in frame 3.
            co_await NextFrame();
        }
        steps.push_back("done");
    }

    Routine Waiter(float seconds)
    {
        steps.push_back("begin " + std::to_string(Time::FrameCount()));
        co_await WaitSeconds(seconds);
        steps.push_back("end " + std::to_string(Time::FrameCount()));
    }

    Routine SelfStopper()
    {
        steps.push_back("before");
        // Stops the routine that is making the call. Execution still returns here and goes on to
        // the wait below, so the coroutine's frame has to last until then; it is never resumed
        // after that.
        StopAllRoutines();
        co_await NextFrame();
        steps.push_back("never");
    }
};

// The members build on one another from the top down, so their order must stay.
class RoutineTest : public ::testing::Test
{
protected:
    Engine engine;
    Scene& scene = engine.CreateScene("Test");
    SceneObject& object = scene.CreateObject("Host");
    Host& host = object.AttachComponent<Host>();
};

} // namespace

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCallAndTheRestOncePerFrame)
{
    engine.Frame(0.1f);   // frame 1
    host.StartRoutine(host.Counter(2));
    EXPECT_EQ(host.steps, (std::vector<std::string>{"step 0 frame 1"}));
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    // One frame more than needed, to show that a finished routine adds nothing further.
    engine.Frame(0.1f);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"step 0 frame 1", "step 1 frame 2", "done"}));
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitSecondsCountsScaledTimeAndZeroMeansNextFrame)
{
    engine.Frame(0.1f);
    // A wait of zero still suspends: it begins in frame 1 and ends in frame 2, not within the same
    // step.
    host.StartRoutine(host.Waiter(0.0f));
    engine.Frame(0.1f);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"begin 1", "end 2"}));

    host.steps.clear();
    engine.GetClock().timeScale = 0.5f;
    host.StartRoutine(host.Waiter(0.1f));   // needs two frames of 0.05 scaled seconds
    engine.Frame(0.1f);
    EXPECT_EQ(host.steps.size(), 1u);
    engine.Frame(0.1f);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"begin 2", "end 4"}));
}

TEST_F(RoutineTest, StoppingFromInsideAStepEndsTheRoutineSafely)
{
    host.StartRoutine(host.SelfStopper());
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"before"}));
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesButNotItsDelayedCalls)
{
    int fired = 0;
    host.StartRoutine(host.Counter(10));
    host.Invoke("Later", [&] { ++fired; }, 0.05f);
    // Ends the routine after the one step it ran when started, and reactivating does not bring it
    // back. The delayed call survives the inactive frame and fires once.
    object.SetSelfActive(false);
    engine.Frame(0.1f);
    object.SetSelfActive(true);
    engine.Frame(0.1f);
    EXPECT_EQ(host.steps.size(), 1u);
    EXPECT_EQ(fired, 1);
}

TEST_F(RoutineTest, DelayedCallsByNameCancelAndEndWithTheComponent)
{
    std::vector<std::string> fired;
    host.Invoke("A", [&] { fired.push_back("A1"); }, 0.2f);
    // A second call under the same name does not replace the first; both stay pending.
    host.Invoke("A", [&] { fired.push_back("A2"); }, 0.1f);
    host.Invoke("B", [&] { fired.push_back("B"); }, 0.1f);
    host.Invoke("Real", [&] { fired.push_back("Real"); }, 0.1f, TimeKind::Unscaled);
    EXPECT_TRUE(host.IsInvoking("A"));
    // With scaled time standing still, 0.15 s passes for the unscaled call alone, so "Real" (0.1
    // s) fires and the others do not move.
    engine.GetClock().timeScale = 0.0f;
    engine.Frame(0.15f);
    EXPECT_EQ(fired, (std::vector<std::string>{"Real"}));
    engine.GetClock().timeScale = 1.0f;
    // Now 0.15 scaled seconds have passed: A2 and B, due at 0.1, fire, while A1 at 0.2 is still
    // waiting.
    engine.Frame(0.15f);
    EXPECT_EQ(fired, (std::vector<std::string>{"Real", "A2", "B"}));
    // Cancels A1. The next frame brings scaled time to 0.3, past its 0.2, so it would have fired
    // there.
    host.CancelInvoke("A");
    EXPECT_FALSE(host.IsInvoking("A"));
    engine.Frame(0.15f);
    EXPECT_EQ(fired.size(), 3u);

    host.Invoke("Gone", [&] { fired.push_back("Gone"); }, 0.5f);
    // Destroys the component, not its object. The two frames reach 0.2 s of the 0.5 s delay, so it
    // is the pending count of zero, not the silence, that proves the call was dropped.
    engine.Destroy(host);
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_EQ(fired.size(), 3u);
    EXPECT_EQ(engine.PendingDelayedCallCount(), 0u);
}

TEST_F(RoutineTest, ZeroDelayCallFiresOnTheNextFrame)
{
    int fired = 0;
    engine.Frame(0.1f);
    host.Invoke("Now", [&] { ++fired; }, 0.0f);
    EXPECT_EQ(fired, 0);
    engine.Frame(0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(RoutineTest, AFailingHookIsLoggedAndTheFrameGoesOn)
{
    struct Thrower : Component
    {
        void OnTick() override { throw std::runtime_error("boom"); }
    };
    struct After : Component
    {
        int updates = 0;
        void OnTick() override { ++updates; }
    };
    LogCapture log;
    scene.CreateObject("T").AttachComponent<Thrower>();
    After& after = scene.CreateObject("A").AttachComponent<After>();
    engine.Frame(0.1f);
    // Reaches 1 only if the exception ended the failing hook and not the whole frame.
    EXPECT_EQ(after.updates, 1);
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("boom"), std::string::npos);
}

TEST_F(RoutineTest, FloatFrameTimesAddUpToTheWaitTheyStandFor)
{
    // Five frames of 0.02f fall a few nanoseconds short of 0.1 s; the wait still ends after five.
    host.StartRoutine(host.Waiter(0.1f));
    // As floats, five times 0.02f is about 0.0999999978 and 0.1f about 0.1000000015, so a strict
    // comparison would hold the wait until frame 6.
    for (int i = 0; i < 5; ++i)
        engine.Frame(0.02f);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"begin 0", "end 5"}));
}
