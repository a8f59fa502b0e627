#pragma once
// Where the scene is seen from, and how the rig eases from one such pose to another.

#include "engine/core/Math.h"

namespace engine {

// A viewpoint in world space. The camera looks along its rotation's +z with +y up.
struct CameraPose
{
    Vector3 position;
    Quaternion rotation;
    float viewAngle = 60.0f;   // vertical field of view, degrees

    friend bool operator==(const CameraPose&, const CameraPose&) = default;
};

// The shape of a blend's progress over its time.
enum class CameraEase
{
    Linear = 0,
    In = 1,      // starts slowly (quadratic)
    Out = 2,     // ends slowly (quadratic)
    InOut = 3,   // starts and ends slowly (smoothstep)
};

// The eased fraction for a linear fraction t, clamped into [0, 1].
float EaseCameraBlend(CameraEase ease, float t);

// The pose a fraction `t` (0..1, already eased) of the way from `from` to `to`: positions and
// view angles in a straight line, rotations along the shorter arc.
CameraPose MixCameraPoses(const CameraPose& from, const CameraPose& to, float t);

} // namespace engine
