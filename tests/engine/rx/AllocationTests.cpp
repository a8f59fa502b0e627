// Steady frames of the streams must not allocate: counts every allocation of this program.

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "tests/engine/rx/RxFixture.h"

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
using namespace rx_tests;

namespace {

class RxAllocations : public RxFixture
{
};

} // namespace

TEST_F(RxAllocations, SteadyFramesWithStreamsAllocateNothing)
{
    Subject<int> subject;
    Owner& owner = MakeOwner();
    long heard = 0;
    for (int i = 0; i < 8; ++i)
    {
        Streams::EveryUpdate().Where([](int64_t frame) { return frame % 2 == 0; }).Subscribe([&](int64_t) { ++heard; }).AddTo(owner);
        Streams::Timer(1000.0f).Subscribe([&](int64_t) { ++heard; }).AddTo(owner);   // pending all along
        subject.Subscribe([&](int value) { heard += value; }).AddTo(owner);
    }
    Frames(5);   // settles the lists

    long before = allocations.load();
    for (int i = 0; i < 100; ++i)
    {
        engine->Frame(0.02f);
        subject.OnNext(1);
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(heard, 0);

    // The counter does see allocations.
    before = allocations.load();
    auto probe = std::make_unique<int>(1);
    EXPECT_GT(allocations.load() - before, 0);
}
