#pragma once
// A pooled flying consumable: it springs out of a point, bounces where it lands, waits, homes in
// on a consumer and goes back to its pool. Purely a look; nothing is counted or stored.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/ObjectConsumer.h"

class EzPoolObject;

namespace Velloran {

// In its pool -> springing (0.95 s of tweens) -> homing (0.65 s of frames) -> back in its pool.
//
// Design note: the homing closes a fixed share of the remaining way each frame, a share taken
// from the physics step (2.5 x 0.02 s = 5 %) rather than from the frame time, so it depends on
// the frame rate: fewer frames in the 0.65 s leave more of the way. I keep that pull, as the
// effect is tuned to it, but the frame that uses up the time puts the consumable on the
// consumer, so it is seen arriving at any frame rate (at 30 frames per second the pull alone
// leaves about a third of the way). I rejected a pull scaled by the frame time: it would change
// the look at every frame rate, not only where it falls short.
class ConsumableObject final : public engine::Component
{
public:
    static constexpr engine::Vector3 LandingScatter{3.0f, 0.0f, 3.0f};   // half-extents, world units
    static constexpr float HomingSeconds = 0.65f;
    static constexpr float PullPerStep = 2.5f;   // times the physics step: share of the way per frame

    void OnCreate() override;   // takes our pool handle

    // Puts the consumable at `startPos` (world), shows it, bounces it to a random point within
    // 3 units in x and z at the same height, and after 0.95 s homes it in on `objectConsumer`
    // (may be null: it then vanishes where it landed, 0.65 s later).
    void SpawnAndGoToConsumer(engine::Vector3 startPos, ObjectConsumer* objectConsumer);

    static void Describe(engine::TypeBuilder<ConsumableObject>&) {}

private:
    engine::Routine GoToConsumer(engine::Handle<ObjectConsumer> consumer);
    void ReturnToPool();

    engine::Handle<EzPoolObject> ezPoolObject;   // from our own object at creation; may be empty
};

} // namespace Velloran
