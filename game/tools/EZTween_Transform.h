#pragma once
// Tweens a transform's position, rotation or scale from its current value to an end value.

#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/tools/EasingFunctions.h"

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace Qelvo {

// Each start operation launches one timed routine on this component; its first step runs inside
// the call. The routine counts `delay` down in scaled frame time, then reads the start value and
// advances `interpolation` by frame time / `duration` each frame, writing start + (end − start)·k
// with k the curve at `interpolation` clamped into [0, 1] (so overshooting curves are cut flat),
// until the step after the one that reached 1. A zero or negative delay means no wait; a zero or
// negative duration means a jump. One component may drive any number of transforms; axis and
// plane moves write only their coordinates, so they combine. A tween ends when its target's
// object is destroyed, and all end with Stop() or with this component.
class EZTween_Transform final : public engine::Component
{
public:
    using Curve = std::shared_ptr<engine::AnimationCurve>;

    EZTween_Transform();

    // The curve of the start operations without an Ease; never null. Running tweens keep the
    // curve they started with.
    Curve currentCurve;

    // Adds a new tween component to `attachTo`.
    static EZTween_Transform& CreateNew(engine::SceneObject& attachTo);

    // Replaces currentCurve. An undefined Ease throws std::invalid_argument and changes nothing.
    void SetEasing(Ease ease);
    // Ends every tween of this component; each transform keeps the last value written to it.
    void Stop();

    // Start operations. The Ease overloads use a new curve of that easing instead of
    // currentCurve; an undefined Ease throws std::invalid_argument before anything starts.
    void Move(engine::Transform& t, engine::Vector3 endValue, float duration, float delay);
    void Move(engine::Transform& t, engine::Vector3 endValue, float duration, float delay, Ease easing);
    void MoveLocal(engine::Transform& t, engine::Vector3 endValue, float duration, float delay);
    void MoveX(engine::Transform& t, float endValue, float duration, float delay);
    void MoveX(engine::Transform& t, float endValue, float duration, float delay, Ease easing);
    void MoveY(engine::Transform& t, float endValue, float duration, float delay);
    void MoveY(engine::Transform& t, float endValue, float duration, float delay, Ease easing);
    void MoveZ(engine::Transform& t, float endValue, float duration, float delay);
    void MoveZ(engine::Transform& t, float endValue, float duration, float delay, Ease easing);
    // World x toward endValue.x, y toward endValue.y.
    void MoveXY(engine::Transform& t, engine::Vector2 endValue, float duration, float delay);
    void MoveXY(engine::Transform& t, engine::Vector2 endValue, float duration, float delay, Ease easing);
    // World y toward endValue.x, z toward endValue.y; x is never written.
    void MoveYX(engine::Transform& t, engine::Vector2 endValue, float duration, float delay);
    void MoveYX(engine::Transform& t, engine::Vector2 endValue, float duration, float delay, Ease easing);
    // World x toward endValue.x, z toward endValue.y.
    void MoveXZ(engine::Transform& t, engine::Vector2 endValue, float duration, float delay);
    void MoveXZ(engine::Transform& t, engine::Vector2 endValue, float duration, float delay, Ease easing);
    // Euler angles in degrees, interpolated as three plain numbers (no wrapping at 360).
    void RotateEuler(engine::Transform& t, engine::Vector3 endValue, float duration, float delay);
    void RotateLocalEuler(engine::Transform& t, engine::Vector3 endValue, float duration, float delay);
    // Spherical interpolation to the end rotation.
    void RotateQuat(engine::Transform& t, engine::Quaternion endValue, float duration, float delay);
    void RotateLocalQuat(engine::Transform& t, engine::Quaternion endValue, float duration, float delay);
    // Local scale.
    void Scale(engine::Transform& t, engine::Vector3 endValue, float duration, float delay);

private:
    static Curve MakeCurve(Ease ease);

    engine::Routine AnimatePos(engine::Transform& t, engine::Vector3 target, float duration, float delay, Curve curve);
    engine::Routine AnimatePosLocal(engine::Transform& t, engine::Vector3 target, float duration, float delay,
                                    Curve curve);
    engine::Routine AnimatePosByAxis(engine::Transform& t, int axis, float target, float duration, float delay,
                                     Curve curve);
    engine::Routine AnimatePosByPlane(engine::Transform& t, int axis1, int axis2, engine::Vector2 target,
                                      float duration, float delay, Curve curve);
    engine::Routine AnimateEuler(engine::Transform& t, engine::Vector3 target, float duration, float delay,
                                 Curve curve);
    engine::Routine AnimateLocalEuler(engine::Transform& t, engine::Vector3 target, float duration, float delay,
                                      Curve curve);
    engine::Routine AnimateQuaternion(engine::Transform& t, engine::Quaternion target, float duration, float delay,
                                      Curve curve);
    engine::Routine AnimateLocalQuaternion(engine::Transform& t, engine::Quaternion target, float duration,
                                           float delay, Curve curve);
    engine::Routine AnimateScale(engine::Transform& t, engine::Vector3 target, float duration, float delay,
                                 Curve curve);
};

} // namespace Qelvo
