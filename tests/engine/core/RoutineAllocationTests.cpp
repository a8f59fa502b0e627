// A routine restarted every frame, as a timer restarted on each contact is, allocates nothing
// once the first ones have run: frames and bookkeeping are reused. Counts every allocation of
// this program.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"

namespace {

std::atomic<long> allocations{0};

} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static void* CountedAllocation(std::size_t size) noexcept
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size)
{
    if (void* memory = CountedAllocation(size))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    if (void* memory = CountedAllocation(size))
        return memory;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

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

    const long before = allocations.load();
    for (int frame = 0; frame < 600; ++frame)
        engine.Frame(1.0 / 60.0);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(restarter.finished, 0) << "each countdown and blink was stopped before it ended";
    EXPECT_EQ(engine.RunningRoutineCount(), 2u);
}

} // namespace
