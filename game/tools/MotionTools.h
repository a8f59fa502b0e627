#pragma once
// Small components designers attach to scene objects to move or animate them.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

// Leaves its parent before the first frame and then follows the parent's position and yaw only,
// so the parent's pitch and roll do not tilt it.
class FollowParent final : public engine::Component
{
public:
    void OnStart() override { Init(); }
    void OnTick() override;

    // Takes the current parent as the target and detaches, keeping the world position. An object
    // without a parent has nothing to follow and stays as it is.
    void Init();
    // Stops following and goes back under the target at its local origin; without a target it
    // only stops.
    void Deactivate();

    static void Describe(engine::TypeBuilder<FollowParent>& type)
    {
        type.Operation("Init", &FollowParent::Init).Operation("Deactivate", &FollowParent::Deactivate);
    }

private:
    engine::Handle<engine::SceneObject> targetTransform;   // empty until Init, or without a parent
    bool active = false;
};

// Turns the object toward a target point on the ground plane: Euler angles = axis × yaw in degrees
// of the target seen from `ownPos`. Until SetTarget the target is the origin.
class LookAtXZUI final : public engine::Component
{
public:
    engine::Vector3 axis{0.0f, 1.0f, 0.0f};

    void OnTick() override;
    void SetTarget(engine::Vector3 target) { targetPos = target; }

    static void Describe(engine::TypeBuilder<LookAtXZUI>& type)
    {
        type.Field("ownPos", &LookAtXZUI::ownPos).Field("axis", &LookAtXZUI::axis);
    }

private:
    engine::Handle<engine::SceneObject> ownPos;   // the point the yaw is measured from; may be empty
    engine::Vector3 targetPos;
};

// Bobs the object along its axes with a triangle wave. The offset is added every frame rather
// than set, so the swing grows with the number of frames per wave.
class PingPongMotion final : public engine::Component
{
public:
    void OnStart() override;
    void OnTick() override;

    static void Describe(engine::TypeBuilder<PingPongMotion>& type)
    {
        type.Field("speed", &PingPongMotion::speed)
            .Field("waveLength", &PingPongMotion::waveLength)
            .Field("direction", &PingPongMotion::direction)
            .Field("startingPhase", &PingPongMotion::startingPhase);
    }

    // Settings made in code (tests, tools).
    void Configure(float newSpeed, engine::Vector3 newWaveLength, engine::Vector3 newDirection, float phase)
    {
        speed = newSpeed;
        waveLength = newWaveLength;
        direction = newDirection;
        startingPhase = phase;
    }

private:
    float speed = 0.0f;                             // phase units per second
    engine::Vector3 waveLength;                     // per axis; 0 or less leaves that axis alone
    engine::Vector3 direction{1.0f, 1.0f, 1.0f};
    float startingPhase = 0.0f;
    engine::Vector3 targetPosition;
    float currentPhase = 0.0f;
};

// Plays a named animator state on request (designer events).
class PlayAnimation final : public engine::Component
{
public:
    void OnCreate() override;

    // From the start of the state, on the first layer that has it; nothing without an animator.
    void PlayAnim();
    // From normalised time `time` (0 = start, 1 = end).
    void PlayAnimTime(float time);

    static void Describe(engine::TypeBuilder<PlayAnimation>& type)
    {
        type.Field("animator", &PlayAnimation::animator)
            .Field("animationName", &PlayAnimation::animationName)
            .Operation("PlayAnim", &PlayAnimation::PlayAnim)
            .Operation("PlayAnimTime", &PlayAnimation::PlayAnimTime);
    }

    void Set(engine::Animator* newAnimator, std::string name)
    {
        animator = engine::Handle<engine::Animator>(newAnimator);
        animationName = std::move(name);
    }

private:
    engine::Handle<engine::Animator> animator;
    std::string animationName;   // state name
    int animNameIntHash = 0;     // the engine's hash of animationName, taken at creation
};
