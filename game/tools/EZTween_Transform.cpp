/*
 * Tweens the position, rotation or scale of an object to an end value along an easing curve, after
 * an optional delay. A start operation picks the curve, gets a routine from the matching Animate
 * function and starts it on this component. That function wraps the object in a handle and chooses
 * a track, the struct that knows what to read at the start and what to write per step; the
 * template Animate runs the delay and the frame loop alike for all tracks. Running tweens aren't
 * recorded per target, so two on one object run side by side.
 */
#include "game/tools/EZTween_Transform.h"

#include <cmath>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/tools/EasingAnimationCurve.h"

namespace Qelvo {

using engine::Quaternion;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// std::lerp gives exactly `end` at k = 1, so a finished tween sits on its end value.
Vector3 Lerp(Vector3 start, Vector3 end, float k)
{
    return {std::lerp(start.x, end.x, k), std::lerp(start.y, end.y, k), std::lerp(start.z, end.z, k)};
}

// What one kind of tween reads at its start and writes per step.
struct WorldPositionTrack
{
    // The end value comes first because the tracks are built as {target, {}}; start holds nothing
    // useful until ReadStart has run.
    Vector3 end;
    Vector3 start;
    void ReadStart(const Transform& t) { start = t.Position(); }
    // The whole position is written in each step, so other changes to it during the tween are
    // lost.
    void Write(Transform& t, float k) const { t.SetPosition(Lerp(start, end, k)); }
};

// Works relative to the parent, so the object goes along with a parent that moves during the
// tween.
struct LocalPositionTrack
{
    Vector3 end;
    Vector3 start;
    void ReadStart(const Transform& t) { start = t.LocalPosition(); }
    void Write(Transform& t, float k) const { t.SetLocalPosition(Lerp(start, end, k)); }
};

// Writes one world coordinate and keeps whatever else set the others.
struct AxisTrack
{
    int axis = 0;
    float end = 0.0f;
    float start = 0.0f;
    void ReadStart(const Transform& t) { start = t.Position()[axis]; }
    void Write(Transform& t, float k) const
    {
        // The position is read afresh in each step, which lets a MoveX and a MoveY run on one
        // object at the same time.
        Vector3 position = t.Position();
        position[axis] = std::lerp(start, end, k);
        t.SetPosition(position);
    }
};

// Drives two world coordinates chosen by index and leaves the third as it finds it. end.x belongs
// to axis1 and end.y to axis2, whichever axes these are.
struct PlaneTrack
{
    int axis1 = 0;
    int axis2 = 1;
    Vector2 end;
    float start1 = 0.0f;
    float start2 = 0.0f;
    void ReadStart(const Transform& t)
    {
        Vector3 position = t.Position();
        start1 = position[axis1];
        start2 = position[axis2];
    }
    void Write(Transform& t, float k) const
    {
        Vector3 position = t.Position();
        position[axis1] = std::lerp(start1, end.x, k);
        position[axis2] = std::lerp(start2, end.y, k);
        t.SetPosition(position);
    }
};

// Blends the three angles as plain numbers and doesn't look for the shorter way round: from 350 to
// 10 it passes 180 halfway. For the same reason 0 to 360 makes a full turn.
struct WorldEulerTrack
{
    Vector3 end;
    Vector3 start;
    void ReadStart(const Transform& t) { start = t.Angles(); }
    void Write(Transform& t, float k) const { t.SetAngles(Lerp(start, end, k)); }
};

// The same plain blend of numbers, on the angles relative to the parent.
struct LocalEulerTrack
{
    Vector3 end;
    Vector3 start;
    void ReadStart(const Transform& t) { start = t.LocalAngles(); }
    void Write(Transform& t, float k) const { t.SetLocalAngles(Lerp(start, end, k)); }
};

// Follows the arc between two rotations instead of blending angles. A full turn can't be expressed
// this way, because its start and end are the same rotation.
struct WorldRotationTrack
{
    Quaternion end;
    Quaternion start;
    void ReadStart(const Transform& t) { start = t.Rotation(); }
    void Write(Transform& t, float k) const { t.SetRotation(Quaternion::Slerp(start, end, k)); }
};

// The same arc, taken relative to the parent's rotation.
struct LocalRotationTrack
{
    Quaternion end;
    Quaternion start;
    void ReadStart(const Transform& t) { start = t.LocalRotation(); }
    void Write(Transform& t, float k) const { t.SetLocalRotation(Quaternion::Slerp(start, end, k)); }
};

// Reads and writes the scale relative to the parent; the parent's own scale isn't taken into
// account.
struct ScaleTrack
{
    Vector3 end;
    Vector3 start;
    void ReadStart(const Transform& t) { start = t.LocalScale(); }
    void Write(Transform& t, float k) const { t.SetLocalScale(Lerp(start, end, k)); }
};

// The one routine behind every kind. The target is held by handle: when its object is destroyed
// the tween ends instead of writing through a dead transform.
template <class Track>
engine::Routine Animate(engine::Handle<engine::SceneObject> target, Track track, float duration, float delay,
                        EZTween_Transform::Curve curve)
{
    // The first subtraction happens inside the start call; the step that finds the delay
    // spent reads the start, so wherever the object was moved during the wait is where it starts.
    float timeLeft = delay;
    // A delay of 0.05 at 0.02 seconds a frame leaves 0.03, 0.01 and -0.01, so three frames are
    // waited. A delay of 0 or less skips the loop, and the first step is then written without any
    // wait.
    while (timeLeft > 0.0f)
    {
        timeLeft -= engine::Time::FrameSeconds();
        co_await engine::NextFrame();
        if (target.IsEmpty())
            co_return;
    }

    engine::SceneObject* object = target.Get();
    if (!object)
        co_return;
    track.ReadStart(object->GetTransform());
    float interpolation = 0.0f;
    // The test comes after the step that reached 1, so the end is written before the loop stops.
    // With a duration of 0.1 and frames of 0.03, interpolation goes 0.3, 0.6, 0.9, 1.2: four
    // steps.
    while (interpolation < 1.0f)
    {
        // The object is looked up again in each step because it may have been destroyed during the
        // wait.
        object = target.Get();
        if (!object)
            co_return;
        // A duration of 0 or less would divide by zero or run backwards; instead, one step goes
        // straight to the end of the curve.
        if (duration > 0.0f)
            interpolation += engine::Time::FrameSeconds() / duration;
        else
            interpolation = 1.0f;
        // The clamp keeps the value between start and end: a curve that swings past 1 holds the
        // end value for that stretch.
        float k = engine::Scalar::ClampUnit(curve->Evaluate(interpolation));
        track.Write(object->GetTransform(), k);
        // The wait also follows the last step, so the routine finishes a frame after the end value
        // was written.
        co_await engine::NextFrame();
    }
}

// Turns the caller's reference into a handle before the routine exists, so the routine never
// stores the reference itself.
engine::Handle<engine::SceneObject> TargetOf(Transform& t)
{
    return engine::Handle<engine::SceneObject>(&t.GetObject());
}

} // namespace

// Tweens started without an easing argument use this curve until SetEasing replaces it.
EZTween_Transform::EZTween_Transform() : currentCurve(MakeCurve(Ease::EaseInOutCubic))
{
}

// Stop reaches only the routines of its own component, so tweens that must be stopped separately
// need separate instances.
EZTween_Transform& EZTween_Transform::CreateNew(engine::SceneObject& attachTo)
{
    return attachTo.AttachComponent<EZTween_Transform>();
}

EZTween_Transform::Curve EZTween_Transform::MakeCurve(Ease ease)
{
    return std::make_shared<engine::AnimationCurve>(EasingAnimationCurve::EaseToAnimationCurve(ease));
}

void EZTween_Transform::SetEasing(Ease ease)
{
    // This swaps the pointer and leaves the old curve unchanged. Tweens already started share
    // ownership of that curve and keep it to their end.
    currentCurve = MakeCurve(ease);
}

void EZTween_Transform::Stop()
{
    // Objects stay where the last step left them, without a jump to the end value, and tweens
    // still in their delay never begin. This covers every target this component is animating.
    StopAllRoutines();
}

// Start operations ---------------------------------------------------------------------------------

void EZTween_Transform::Move(Transform& t, Vector3 endValue, float duration, float delay)
{
    StartRoutine(AnimatePos(t, endValue, duration, delay, currentCurve));
}

void EZTween_Transform::Move(Transform& t, Vector3 endValue, float duration, float delay, Ease easing)
{
    // The easing applies to this one tween; currentCurve is left alone.
    StartRoutine(AnimatePos(t, endValue, duration, delay, MakeCurve(easing)));
}

void EZTween_Transform::MoveLocal(Transform& t, Vector3 endValue, float duration, float delay)
{
    StartRoutine(AnimatePosLocal(t, endValue, duration, delay, currentCurve));
}

// The axis numbers are indices into a Vector3: 0 for x, 1 for y, 2 for z.
void EZTween_Transform::MoveX(Transform& t, float endValue, float duration, float delay)
{
    StartRoutine(AnimatePosByAxis(t, 0, endValue, duration, delay, currentCurve));
}

void EZTween_Transform::MoveX(Transform& t, float endValue, float duration, float delay, Ease easing)
{
    StartRoutine(AnimatePosByAxis(t, 0, endValue, duration, delay, MakeCurve(easing)));
}

void EZTween_Transform::MoveY(Transform& t, float endValue, float duration, float delay)
{
    StartRoutine(AnimatePosByAxis(t, 1, endValue, duration, delay, currentCurve));
}

void EZTween_Transform::MoveY(Transform& t, float endValue, float duration, float delay, Ease easing)
{
    StartRoutine(AnimatePosByAxis(t, 1, endValue, duration, delay, MakeCurve(easing)));
}

void EZTween_Transform::MoveZ(Transform& t, float endValue, float duration, float delay)
{
    StartRoutine(AnimatePosByAxis(t, 2, endValue, duration, delay, currentCurve));
}

void EZTween_Transform::MoveZ(Transform& t, float endValue, float duration, float delay, Ease easing)
{
    StartRoutine(AnimatePosByAxis(t, 2, endValue, duration, delay, MakeCurve(easing)));
}

void EZTween_Transform::MoveXY(Transform& t, Vector2 endValue, float duration, float delay)
{
    StartRoutine(AnimatePosByPlane(t, 0, 1, endValue, duration, delay, currentCurve));
}

void EZTween_Transform::MoveXY(Transform& t, Vector2 endValue, float duration, float delay, Ease easing)
{
    StartRoutine(AnimatePosByPlane(t, 0, 1, endValue, duration, delay, MakeCurve(easing)));
}

// Axes 1 and 2 are driven: endValue.x is the target for y and endValue.y the target for z, while x
// is kept.
void EZTween_Transform::MoveYX(Transform& t, Vector2 endValue, float duration, float delay)
{
    StartRoutine(AnimatePosByPlane(t, 1, 2, endValue, duration, delay, currentCurve));
}

void EZTween_Transform::MoveYX(Transform& t, Vector2 endValue, float duration, float delay, Ease easing)
{
    StartRoutine(AnimatePosByPlane(t, 1, 2, endValue, duration, delay, MakeCurve(easing)));
}

// endValue.y is the target for z here: {3, 5} leads to x 3 and z 5, with y kept.
void EZTween_Transform::MoveXZ(Transform& t, Vector2 endValue, float duration, float delay)
{
    StartRoutine(AnimatePosByPlane(t, 0, 2, endValue, duration, delay, currentCurve));
}

void EZTween_Transform::MoveXZ(Transform& t, Vector2 endValue, float duration, float delay, Ease easing)
{
    StartRoutine(AnimatePosByPlane(t, 0, 2, endValue, duration, delay, MakeCurve(easing)));
}

// Choose this over RotateQuat when the number of turns or their direction matters, since the
// angles are blended as given.
void EZTween_Transform::RotateEuler(Transform& t, Vector3 endValue, float duration, float delay)
{
    StartRoutine(AnimateEuler(t, endValue, duration, delay, currentCurve));
}

void EZTween_Transform::RotateLocalEuler(Transform& t, Vector3 endValue, float duration, float delay)
{
    StartRoutine(AnimateLocalEuler(t, endValue, duration, delay, currentCurve));
}

// Takes the path of the arc, so the way the end rotation would be written in angles has no
// influence.
void EZTween_Transform::RotateQuat(Transform& t, Quaternion endValue, float duration, float delay)
{
    StartRoutine(AnimateQuaternion(t, endValue, duration, delay, currentCurve));
}

void EZTween_Transform::RotateLocalQuat(Transform& t, Quaternion endValue, float duration, float delay)
{
    StartRoutine(AnimateLocalQuaternion(t, endValue, duration, delay, currentCurve));
}

void EZTween_Transform::Scale(Transform& t, Vector3 endValue, float duration, float delay)
{
    StartRoutine(AnimateScale(t, endValue, duration, delay, currentCurve));
}

// Routines -----------------------------------------------------------------------------------------

engine::Routine EZTween_Transform::AnimatePos(Transform& t, Vector3 target, float duration, float delay, Curve curve)
{
    // This is a plain function that returns Animate's routine, so t is needed only during the
    // call. Animate takes its arguments by value because they must live on across the waits.
    return Animate(TargetOf(t), WorldPositionTrack{target, {}}, duration, delay, std::move(curve));
}

engine::Routine EZTween_Transform::AnimatePosLocal(Transform& t, Vector3 target, float duration, float delay,
                                                   Curve curve)
{
    return Animate(TargetOf(t), LocalPositionTrack{target, {}}, duration, delay, std::move(curve));
}

engine::Routine EZTween_Transform::AnimatePosByAxis(Transform& t, int axis, float target, float duration, float delay,
                                                    Curve curve)
{
    // The last 0.0f only fills the start, which ReadStart replaces once the delay is over.
    return Animate(TargetOf(t), AxisTrack{axis, target, 0.0f}, duration, delay, std::move(curve));
}

engine::Routine EZTween_Transform::AnimatePosByPlane(Transform& t, int axis1, int axis2, Vector2 target,
                                                     float duration, float delay, Curve curve)
{
    return Animate(TargetOf(t), PlaneTrack{axis1, axis2, target, 0.0f, 0.0f}, duration, delay, std::move(curve));
}

engine::Routine EZTween_Transform::AnimateEuler(Transform& t, Vector3 target, float duration, float delay, Curve curve)
{
    return Animate(TargetOf(t), WorldEulerTrack{target, {}}, duration, delay, std::move(curve));
}

engine::Routine EZTween_Transform::AnimateLocalEuler(Transform& t, Vector3 target, float duration, float delay,
                                                     Curve curve)
{
    return Animate(TargetOf(t), LocalEulerTrack{target, {}}, duration, delay, std::move(curve));
}

engine::Routine EZTween_Transform::AnimateQuaternion(Transform& t, Quaternion target, float duration, float delay,
                                                     Curve curve)
{
    return Animate(TargetOf(t), WorldRotationTrack{target, {}}, duration, delay, std::move(curve));
}

engine::Routine EZTween_Transform::AnimateLocalQuaternion(Transform& t, Quaternion target, float duration, float delay,
                                                          Curve curve)
{
    return Animate(TargetOf(t), LocalRotationTrack{target, {}}, duration, delay, std::move(curve));
}

engine::Routine EZTween_Transform::AnimateScale(Transform& t, Vector3 target, float duration, float delay, Curve curve)
{
    // As with the other tracks, the starting scale is read after the delay, so a change made
    // during the wait counts.
    return Animate(TargetOf(t), ScaleTrack{target, {}}, duration, delay, std::move(curve));
}

} // namespace Qelvo
