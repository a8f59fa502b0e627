// A routine restarted every frame, as a timer restarted on each contact is, allocates nothing
// once the first ones have run: frames and bookkeeping are reused. Counts every allocation of
// this program.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/AllocationCount.h"

using namespace engine;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

struct Restarter : Component
{
    int finished = 0;

    Routine Countdown(float seconds)
    {
        co_await WaitSeconds(seconds);
        ++finished;
    }

    Routine Blink()
    {
        co_await NextFrame();
        ++finished;
    }

    void OnTick() override
    {
        // Every frame: the old countdown stops and a new one starts; a short one runs out too.
        StopAllRoutines();
        StartRoutine(Countdown(1.0f));
        StartRoutine(Blink());
    }
};

TEST(RoutineAllocations, RestartingRoutinesEveryFrameAllocatesNothingOnceWarm)
{
    if (Sanitized)
        GTEST_SKIP() << "the sanitizers take every routine frame from the heap";
    Engine engine;
    Scene& scene = engine.CreateScene("Test");
    Restarter& restarter = scene.CreateObject("Timer").AttachComponent<Restarter>();
    for (int frame = 0; frame < 10; ++frame)
        engine.Frame(1.0 / 60.0);

    const long before = testing_support::AllocationCount();
    for (int frame = 0; frame < 600; ++frame)
        engine.Frame(1.0 / 60.0);
    EXPECT_EQ(testing_support::AllocationCount() - before, 0);
    EXPECT_EQ(restarter.finished, 0) << "each countdown and blink was stopped before it ended";
    EXPECT_EQ(engine.RunningRoutineCount(), 2u);
}

} // namespace
