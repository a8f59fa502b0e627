/*
 * Shapes a blend's linear time fraction and mixes two poses by the result; the rig uses both on
 * each step of a running blend.
 */
#include "engine/render/CameraPose.h"

namespace engine {

float EaseCameraBlend(CameraEase ease, float t)
{
    t = Scalar::ClampFraction(t);
    switch (ease)
    {
    case CameraEase::Linear:
        return t;
    case CameraEase::In:
        return t * t;
    case CameraEase::Out:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case CameraEase::InOut:
        // At t = 0.25 this gives 0.0625 * 2.5 = 0.15625, where In gives 0.0625.
        return t * t * (3.0f - 2.0f * t);
    }
    return t;   // a value outside the enumeration (bad data cast in code) blends linearly
}

CameraPose MixCameraPoses(const CameraPose& from, const CameraPose& to, float t)
{
    CameraPose mixed;
    mixed.position = Vector3::Lerp(from.position, to.position, t);
    mixed.rotation = Quaternion::Slerp(from.rotation, to.rotation, t);
    mixed.viewAngle = Scalar::Lerp(from.viewAngle, to.viewAngle, t);
    return mixed;
}

} // namespace engine
