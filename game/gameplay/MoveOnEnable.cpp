/*
 * Remembers a world position at creation and, on each enable, sets a new position scattered around
 * it and a new yaw.
 */
#include "game/gameplay/MoveOnEnable.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/tools/EZMath.h"

namespace Velloran {

void MoveOnEnable::OnCreate()
{
    // Must run before the first OnEnabled, which would otherwise scatter around the field's
    // initial value.
    originalPosition = GetTransform().Position();
}

void MoveOnEnable::OnEnabled()
{
    engine::Transform& transform = GetTransform();
    transform.SetPosition(originalPosition + EZMath::ScatteredVector3(moveRange, engine::Vector3::Zero()));
    // A whole number of degrees, 0 to 359; no pitch or roll.
    const float yaw = static_cast<float>(engine::Random::Range(0, 360));
    // Replaces the whole rotation, so a tilt set in the scene is lost.
    transform.SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
}

void MoveOnEnable::Describe(engine::TypeBuilder<MoveOnEnable>& type)
{
    type.Field("moveRange", &MoveOnEnable::moveRange);
}

} // namespace Velloran
