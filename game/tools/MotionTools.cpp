/*
 * Moves or animates scene objects through four designer components, three of which write their own
 * transform every frame. FollowParent replaces a real parent link with copying: Init records the
 * parent and detaches, OnTick copies position and yaw, and Deactivate attaches again. LookAtXZUI
 * and PingPongMotion work out angles or a local position from their fields. PlayAnimation acts
 * only when called and relies on OnCreate having hashed the state name first.
 */
#include "game/tools/MotionTools.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/tools/EZMath.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// FollowParent ---------------------------------------------------------------------------------------

void FollowParent::Init()
{
    engine::SceneObject* parent = GetObject().Parent();
    // Stored before detaching, because after SetParent(nullptr) the object has no parent left to
    // ask for.
    targetTransform = engine::Handle<engine::SceneObject>(parent);
    if (!parent)
        return;
    GetTransform().SetParent(nullptr, true);
    active = true;
}

void FollowParent::OnTick()
{
    if (!active)
        return;
    engine::SceneObject* target = targetTransform.Get();
    if (!target)
        return;
    const Transform& followed = target->GetTransform();
    GetTransform().SetPosition(followed.Position());
    GetTransform().SetRotation(Quaternion::Euler(0.0f, followed.Angles().y, 0.0f));
}

void FollowParent::Deactivate()
{
    active = false;
    engine::SceneObject* target = targetTransform.Get();
    if (!target)
        return;
    GetTransform().SetParent(&target->GetTransform(), true);
    GetTransform().SetLocalPosition(Vector3::Zero());
}

// LookAtXZUI -----------------------------------------------------------------------------------------

void LookAtXZUI::OnTick()
{
    engine::SceneObject* own = ownPos.Get();
    if (!own)
        return;
    float angle = EZMath::XZAngleDeg(targetPos, own->GetTransform().Position());
    GetTransform().SetAngles(axis * angle);
}

// PingPongMotion -------------------------------------------------------------------------------------

void PingPongMotion::OnStart()
{
    currentPhase = startingPhase;
    targetPosition = GetTransform().LocalPosition();
}

void PingPongMotion::OnTick()
{
    currentPhase += engine::Time::FrameSeconds() * speed;
    for (int a = 0; a < 3; ++a)
    {
        // The negated test skips not a number along with 0 and negatives; the division by period
        // below needs a positive length.
        float length = waveLength[a];
        if (!(length > 0.0f))
            continue;
        float period = 2.0f * length;
        // With length 2 the period is 4: phase 5 gives r = 1, p = 1 and offset 0; phase 6 gives r
        // = 2, p = 2 and offset +1 times direction.
        float r = engine::Scalar::Clamp(currentPhase - period * std::floor(currentPhase / period), 0.0f, period);
        float p = length - std::fabs(r - length);   // triangle wave between 0 and length
        targetPosition[a] += (p - length / 2.0f) * direction[a];
    }
    GetTransform().SetLocalPosition(targetPosition);
}

// PlayAnimation --------------------------------------------------------------------------------------

void PlayAnimation::OnCreate()
{
    // Hashed once, so a name passed to Set after creation does not change what PlayAnim plays.
    animNameIntHash = engine::Animator::StateHash(animationName);
}

void PlayAnimation::PlayAnim()
{
    PlayAnimTime(0.0f);
}

void PlayAnimation::PlayAnimTime(float time)
{
    if (engine::Animator* target = animator.Get())
        target->Play(animNameIntHash, -1, time);
}
