/*
 * Flies one consumable from its start point to a consumer and back into its pool.
 * SpawnAndGoToConsumer queues the bounces as a tween series, whose last call starts the
 * GoToConsumer routine, and that ends in ReturnToPool. OnCreate has to run first, since it finds
 * the pool handle used for the return.
 */
#include "game/gameplay/ConsumableObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenDriver.h"
#include "game/tools/EZMath.h"
#include "game/tools/EzPool.h"

namespace Velloran {

void ConsumableObject::OnCreate()
{
    ezPoolObject = GetObject().FindComponent<EzPoolObject>();
}

void ConsumableObject::SpawnAndGoToConsumer(engine::Vector3 startPos, ObjectConsumer* objectConsumer)
{
    engine::Transform& transform = GetTransform();
    transform.SetPosition(startPos);
    GetObject().SetSelfActive(true);

    engine::TweenDriver* tweens = engine::TweenDriver::Find();
    if (!tweens)
    {
        engine::Log::Error("ConsumableObject '" + GetObject().Path() + "': no tween driver runs; it goes back to its pool");
        ReturnToPool();
        return;
    }
    // A copy handed out again while an earlier flight still ran starts afresh.
    tweens->HaltAllOf(GetObject());
    // The halt above drops unfinished bounces, and this drops a homing under way; left running,
    // that would send the copy back to the pool in the middle of its new flight.
    StopAllRoutines();

    // Drawn once, so all three bounces share one spot. They take 0.4 + 0.2 + 0.1 s and the pause
    // 0.25 s, so the homing starts after 0.95 s.
    const engine::Vector3 landing = startPos + EZMath::ScatteredVector3(LandingScatter, engine::Vector3::Zero());
    engine::Handle<ConsumableObject> self(this);
    engine::Handle<ObjectConsumer> consumer(objectConsumer);
    // Three bounces of falling height on the landing point, a pause, then the homing.
    tweens->Series(&GetObject())
        .Next(tweens->Hop(transform, landing, 1.0f, 1, 0.4f))
        .Next(tweens->Hop(transform, landing, 0.25f, 1, 0.2f))
        .Next(tweens->Hop(transform, landing, 0.1f, 1, 0.1f))
        .NextWait(0.25f)
        .NextCall([self, consumer] {
            ConsumableObject* alive = self.Get();
            // The copy may have been destroyed or switched off during the bounces; then no homing
            // starts.
            if (alive && alive->GetObject().IsActiveInTree())
                alive->StartRoutine(alive->GoToConsumer(consumer));
        });
}

engine::Routine ConsumableObject::GoToConsumer(engine::Handle<ObjectConsumer> consumer)
{
    float timeLeft = HomingSeconds;
    while (timeLeft > 0.0f)
    {
        // Counted down before moving, so the last pass sees zero or less and lands exactly on the
        // goal. The countdown also runs when the consumer is null or gone: the item stays where it
        // landed and still returns to the pool.
        timeLeft -= engine::Time::FrameSeconds();
        // Read every frame, so a moving consumer is followed.
        if (ObjectConsumer* target = consumer.Get())
        {
            engine::Transform& transform = GetTransform();
            const engine::Vector3 goal = target->GetTransform().Position();
            if (timeLeft <= 0.0f)
                transform.SetPosition(goal);   // the last frame arrives (see the design note)
            else
            {
                // The share of the remaining distance covered in one frame: at 0.2, a gap of 10
                // shrinks to 8, then 6.4. It would never quite close, hence the jump on the last
                // pass. The upper clamp of 1 prevents overshooting.
                const float pull = std::clamp(engine::Time::StepSeconds() * PullPerStep, 0.0f, 1.0f);
                const engine::Vector3 position = transform.Position();
                transform.SetPosition(position + (goal - position) * pull);
            }
        }
        co_await engine::NextFrame();
    }
    ReturnToPool();
}

void ConsumableObject::ReturnToPool()
{
    if (EzPoolObject* handle = ezPoolObject.Get())
        handle->ReturnToPool(true);
    else
        GetObject().SetSelfActive(false);   // not pooled: at least it vanishes
}

} // namespace Velloran
