// Timed routines: starting, resuming once per frame, stopping.
//
// Contract:
// - the first step runs inside StartRoutine; later steps run once per frame, after the
//   per-frame hooks, never in the frame the previous step ran in;
// - a routine belongs to its component: it ends when stopped (by id or all at once), when the
//   component's object is deactivated and when the component is torn down;
// - a routine that stops itself (or its component) ends once its current step returns;
// - a routine that throws ends, and the failure is logged like a failing hook;
// - a running step counts as a hook of its component (see DestroyImmediate).

#include <algorithm>
#include <array>
#include <exception>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Routine frames by size class of 64 bytes up to 2 kB; bigger ones go to the heap each time.
// The sanitizers get every frame from the heap, so they still see a frame used after its end.
constexpr std::size_t FrameGrain = 64;
constexpr std::size_t FrameClasses = 32;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool RecycleFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool RecycleFrames = false;
#else
constexpr bool RecycleFrames = true;
#endif
#else
constexpr bool RecycleFrames = true;
#endif

struct FreeFrames
{
    std::array<std::vector<void*>, FrameClasses> lists;
};

// Per thread: routines run on the main thread, but nothing stops a test from making an
// engine elsewhere. Never freed, so a frame ended during the program's exit (an engine held
// by a static) still has a list to go to.
FreeFrames& Frames()
{
    thread_local FreeFrames* frames = new FreeFrames;
    return *frames;
}

std::size_t FrameClassOf(std::size_t size) { return (size + FrameGrain - 1) / FrameGrain - 1; }

} // namespace

void* Routine::promise_type::operator new(std::size_t size)
{
    const std::size_t sizeClass = FrameClassOf(size);
    if (!RecycleFrames || sizeClass >= FrameClasses)
        return ::operator new(size);
    std::vector<void*>& list = Frames().lists[sizeClass];
    if (list.empty())
        return ::operator new((sizeClass + 1) * FrameGrain);
    void* frame = list.back();
    list.pop_back();
    return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept
{
    const std::size_t sizeClass = FrameClassOf(size);
    if (!RecycleFrames || sizeClass >= FrameClasses)
    {
        ::operator delete(frame);
        return;
    }
    std::vector<void*>& list = Frames().lists[sizeClass];
    try
    {
        list.push_back(frame);
    }
    catch (const std::bad_alloc&)
    {
        ::operator delete(frame);
    }
}

RoutineId Engine::StartRoutine(Component& owner, Routine routine)
{
    if (!routine.IsValid() || owner.destroyed)
        return 0;
    std::unique_ptr<RoutineEntry> entry;
    if (spareRoutineEntries.empty())
        entry = std::make_unique<RoutineEntry>();
    else
    {
        entry = std::move(spareRoutineEntries.back());
        spareRoutineEntries.pop_back();
    }
    entry->handle = routine.Release();
    entry->owner = &owner;
    entry->id = ++lastRoutineId;
    RoutineEntry& ref = *entry;
    routines.push_back(std::move(entry));
    ++owner.routineCount;

    // The first step runs inside the start call.
    Step(ref);
    if (ref.handle.done() || ref.stopped)
    {
        RoutineId id = ref.id;
        bool endedNaturally = !ref.stopped;
        FinishRoutine(ref);
        return endedNaturally ? 0 : id;
    }
    return ref.id;
}

void Engine::Step(RoutineEntry& entry)
{
    RunningHook running(*this, *entry.owner);
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    entry.readyFrame = clock.frameCount + 1;
}

void Engine::FinishRoutine(RoutineEntry& entry)
{
    if (!entry.handle)
        return;
    if (entry.handle.done() && entry.handle.promise().failure)
    {
        try
        {
            std::rethrow_exception(entry.handle.promise().failure);
        }
        catch (const std::exception& failure)
        {
            if (entry.owner)
                LogHookFailure(entry.owner, failure.what());
        }
        catch (...)
        {
            Log::Error("Unknown exception in a routine");
        }
    }
    entry.handle.destroy();
    entry.handle = {};
    entry.stopped = true;
    if (entry.owner)
        --entry.owner->routineCount;
    entry.owner = nullptr;
}

void Engine::StopRoutines(Component& owner, RoutineId only)
{
    if (owner.routineCount == 0)
        return;
    for (auto& entry : routines)
    {
        if (entry->owner != &owner || entry->stopped || !entry->handle)
            continue;
        if (only != 0 && entry->id != only)
            continue;
        entry->stopped = true;
        // A routine that stops itself is finished once its step returns.
        if (!entry->running)
            FinishRoutine(*entry);
    }
}

bool Engine::IsReady(const RoutineEntry& entry) const
{
    if (entry.readyFrame > clock.frameCount)
        return false;
    const RoutineWait& wait = entry.handle.promise().wait;
    switch (wait.kind)
    {
    case WaitKind::NextFrame:
        return true;
    case WaitKind::ScaledSeconds:
        return clock.scaledTime >= wait.until - Clock::Slack;
    case WaitKind::UnscaledSeconds:
        return clock.unscaledTime >= wait.until - Clock::Slack;
    case WaitKind::Until:
        return !wait.condition || wait.condition();
    }
    return true;
}

void Engine::ResumeRoutines()
{
    // Routines started during this walk have readyFrame in the future, so the growing
    // vector is safe to walk by index; finished entries are dropped afterwards.
    for (size_t i = 0; i < routines.size(); ++i)
    {
        RoutineEntry& entry = *routines[i];
        if (entry.stopped || !entry.handle || !IsReady(entry))
            continue;
        Step(entry);
        if (entry.handle.done() || entry.stopped)
            FinishRoutine(entry);
    }
    // Finished entries are kept for the next start, so routines started every frame
    // allocate no bookkeeping either.
    size_t kept = 0;
    for (size_t i = 0; i < routines.size(); ++i)
    {
        if (routines[i]->handle)
        {
            if (kept != i)
                routines[kept] = std::move(routines[i]);
            ++kept;
        }
        else
        {
            *routines[i] = RoutineEntry{};
            spareRoutineEntries.push_back(std::move(routines[i]));
        }
    }
    routines.resize(kept);
}

size_t Engine::RunningRoutineCount() const
{
    return static_cast<size_t>(std::count_if(routines.begin(), routines.end(),
                                             [](const auto& entry) { return entry->handle && !entry->stopped; }));
}

} // namespace engine
