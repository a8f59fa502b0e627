// Sounds restarted and ending, as the dig sound is on every hit, must not allocate once the
// lists have their sizes. Counts every allocation of this program.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace {

std::atomic<long> allocations{0};

} // namespace

// Every plain form of new and delete, as one pair over malloc and free (the aligned forms stay
// the library's). The compiler can't tell they pair up when it inlines them.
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

TEST(AudioAllocations, RestartedAndEndingSoundsAllocateOnlyTheFirstTime)
{
    Engine engine;
    AudioService& audio = engine.AddService<AudioService>();
    AudioClip clip;
    clip.duration = 0.5f;
    clip.Synthesise();
    AudioClip blip;
    blip.duration = 0.05f;
    blip.Synthesise();
    AudioSource& source = engine.CreateObject("Speaker").AttachComponent<AudioSource>();
    source.clip = &clip;

    // Every frame the sound starts again (cutting the last one) with a short one-shot on top,
    // which has ended by the next frame.
    auto round = [&] {
        audio.Recorder()->Clear();
        for (int frame = 0; frame < 30; ++frame)
        {
            source.Play();
            source.PlayOneOff(&blip);
            engine.Frame(0.1f);
        }
    };
    round();
    const long before = allocations.load();
    round();
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(audio.Recorder()->cutCount, 30);
    EXPECT_EQ(audio.Recorder()->finishedCount, 30);
}

} // namespace
