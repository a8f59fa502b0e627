#pragma once
// Vector helpers: a scatter offset that keeps clear of the centre, and yaw on the ground plane.

#include "engine/core/Math.h"

class EZMath
{
public:
    // Per axis x, y, z: r drawn from [-range, +range] (both ends included), then r + offset when
    // r >= 0 and r - offset when r < 0, so each axis with an offset keeps at least that far from 0.
    static engine::Vector3 ScatteredVector3(engine::Vector3 scatterRange, engine::Vector3 offset);

    // Yaw of the direction from position2 to position1, from +z toward +x, from -pi to pi; y ignored.
    static float XZAngleRad(engine::Vector3 position1, engine::Vector3 position2);
    // The same in degrees (factor 57.29578).
    static float XZAngleDeg(engine::Vector3 position1, engine::Vector3 position2);
};
