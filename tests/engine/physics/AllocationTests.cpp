// Steady physics steps must not allocate: trigger pairs coming and going, and colliders switched
// off and on again, as a dig site's chunks and pooled pieces are. Counts every allocation of
// this program.

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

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
using namespace physics_tests;

namespace {

// Counts trigger callbacks without allocating; a chunk switches its own collider off when the
// shovel reaches it, as the game's chunks do.
class Contacts final : public Component
{
public:
    int entered = 0;
    int exited = 0;
    bool breaksOnContact = false;
    void OnTriggerEntered(Collider&) override
    {
        ++entered;
        if (breaksOnContact)
            if (auto* own = GetObject().FindComponent<BoxCollider>())
                own->SetEnabled(false);
    }
    void OnTriggerExited(Collider&) override { ++exited; }
};

class PhysicsAllocations : public PhysicsFixture
{
protected:
    // A trigger shovel on a kinematic body and a row of trigger chunks it passes over.
    void Build(bool chunksBreak)
    {
        SceneObject& shovelObject = Object("Shovel", {-2, 0, 0});
        Body(shovelObject, {}).kinematic = true;
        Sphere(shovelObject, 0.4f, true);
        shovel = &shovelObject.AttachComponent<Contacts>();
        for (int i = 0; i < 8; ++i)
        {
            SceneObject& chunkObject = Object("Chunk", {static_cast<float>(i), 0, 0});
            chunks.push_back(&Box(chunkObject, {0.5f, 0.5f, 0.5f}, true));
            chunkObject.AttachComponent<Contacts>().breaksOnContact = chunksBreak;
        }
    }

    // The shovel sweeps over the row and back, then every chunk is whole again (a new layer).
    void Sweep()
    {
        Transform& at = shovel->GetObject().GetTransform();
        for (int step = 0; step <= 40; ++step)
        {
            at.SetPosition({-2.0f + 0.25f * static_cast<float>(step), 0, 0});
            Step();
        }
        for (int step = 40; step >= 0; --step)
        {
            at.SetPosition({-2.0f + 0.25f * static_cast<float>(step), 0, 0});
            Step();
        }
        for (BoxCollider* chunk : chunks)
            chunk->SetEnabled(true);
        Step();
    }

    Contacts* shovel = nullptr;
    std::vector<BoxCollider*> chunks;
};

TEST_F(PhysicsAllocations, PairsComingAndGoingAllocateOnlyTheFirstTime)
{
    for (bool chunksBreak : {false, true})
    {
        SCOPED_TRACE(chunksBreak ? "chunks switch off when touched and on again" : "chunks stay");
        Build(chunksBreak);
        Step();
        Sweep();   // lists and grid cells reach their sizes
        const int enteredBefore = shovel->entered;
        const long before = allocations.load();
        Sweep();
        Sweep();
        EXPECT_EQ(allocations.load() - before, 0);
        // The sweeps did meet the chunks each time.
        EXPECT_EQ(shovel->entered - enteredBefore, chunksBreak ? 2 * 8 : 2 * 2 * 8);
        for (BoxCollider* chunk : chunks)
            engine.Destroy(chunk->GetObject());
        engine.Destroy(shovel->GetObject());
        chunks.clear();
        Step();
    }
}

} // namespace
