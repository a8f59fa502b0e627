#pragma once
// Eases the two parameters of the character's animator toward their targets, once per frame:
// "StandRunBlend" (standing 0 to running 1) and "RunAnimType" (the plain run 0 to the digging
// run 1).

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/RunAnimType.h"

namespace Velloran {

// Filled from a scene file:
//   "blendSpeed" : per second; each frame closes frame time x blendSpeed of the gap, at most all (5)
//   "animator"   : "@Path" of the character's animator; empty: the values are eased but shown nowhere
class MeshAnimationController final : public engine::Component
{
public:
    float blendSpeed = 5.0f;
    engine::Handle<engine::Animator> animator;

    // Targets --------------------------------------------------------------------------------------
    // The movement target: 0 standing, 1 running.
    void SetMovementVelocity(float velocity) { _intendedMovementVelocity = velocity; }
    // Standard aims the run blend at 0, Digging at 1; any other value changes nothing.
    void SetRunAnimType(RunAnimType runAnimType);

    // Reading for tools and tests ---------------------------------------------------------------
    float IntendedMovementVelocity() const { return _intendedMovementVelocity; }
    float CurrentMovementVelocity() const { return _currentMovementVelocity; }
    float IntendedRunBlendValue() const { return _intendedRunBlendValue; }
    float CurrentRunBlendValue() const { return _currentRunBlendValue; }

    // Lifecycle ----------------------------------------------------------------------------------
    void OnCreate() override;
    void OnTick() override;   // scaled frame time

    static void Describe(engine::TypeBuilder<MeshAnimationController>& type);

private:
    int _standRunBlend = engine::Animator::StateHash("StandRunBlend");
    int _runAnimType = engine::Animator::StateHash("RunAnimType");
    float _intendedMovementVelocity = 0.0f;
    float _currentMovementVelocity = 0.0f;
    float _intendedRunBlendValue = 0.0f;
    float _currentRunBlendValue = 0.0f;
};

} // namespace Velloran
