// Steady physics steps must not allocate: trigger pairs coming and going, and colliders switched
// off and on again, as a dig site's chunks and pooled pieces are. Counts every allocation of
// this program.

#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/AllocationCount.h"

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
        const long before = testing_support::AllocationCount();
        Sweep();
        Sweep();
        EXPECT_EQ(testing_support::AllocationCount() - before, 0);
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
