/*
 * Eases two animator parameters toward their targets: the setters store a target, and each tick
 * moves both current values by the same fraction of their remaining gap before writing them out,
 * so a new target shows as a blend over several frames.
 */
#include "game/gameplay/MeshAnimationController.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Velloran {

void MeshAnimationController::OnCreate()
{
    if (animator.IsEmpty())
        engine::Log::Warning("MeshAnimationController on '" + GetObject().Path() +
                             "' has no animator; the character's blends are shown nowhere");
}

void MeshAnimationController::SetRunAnimType(RunAnimType runAnimType)
{
    switch (runAnimType)
    {
    case RunAnimType::Standard:
        _intendedRunBlendValue = 0.0f;
        break;
    case RunAnimType::Digging:
        _intendedRunBlendValue = 1.0f;
        break;
    }
}

void MeshAnimationController::OnTick()
{
    // With blendSpeed 5 and a 0.02 s frame, k is 0.1: a value going from 0 to 1 reads 0.1, then
    // 0.19. The clamp matters on frames over 0.2 s, where k above 1 would overshoot the target.
    const float k = engine::Scalar::ClampUnit(engine::Time::FrameSeconds() * blendSpeed);
    _currentMovementVelocity += (_intendedMovementVelocity - _currentMovementVelocity) * k;
    _currentRunBlendValue += (_intendedRunBlendValue - _currentRunBlendValue) * k;
    if (engine::Animator* target = animator.Get())
    {
        target->SetFloat(_standRunBlend, _currentMovementVelocity);
        target->SetFloat(_runAnimType, _currentRunBlendValue);
    }
}

void MeshAnimationController::Describe(engine::TypeBuilder<MeshAnimationController>& type)
{
    type.Field("blendSpeed", &MeshAnimationController::blendSpeed)
        .Field("animator", &MeshAnimationController::animator);
}

} // namespace Velloran
