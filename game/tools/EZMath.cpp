/*
 * Draws random offsets around a centre and measures the yaw between two points.
 */
#include "game/tools/EZMath.h"

#include <cmath>

#include "engine/core/Random.h"

engine::Vector3 EZMath::ScatteredVector3(engine::Vector3 scatterRange, engine::Vector3 offset)
{
    engine::Vector3 result;
    for (int axis = 0; axis < 3; ++axis)
    {
        float r = engine::Random::Range(-scatterRange[axis], scatterRange[axis]);
        // With an offset of 3, r = 0.5 gives 3.5 and r = -0.5 gives -3.5.
        result[axis] = r >= 0.0f ? r + offset[axis] : r - offset[axis];
    }
    return result;
}

float EZMath::XZAngleRad(engine::Vector3 position1, engine::Vector3 position2)
{
    // x comes first so that +z is angle 0.
    return std::atan2(position1.x - position2.x, position1.z - position2.z);
}

float EZMath::XZAngleDeg(engine::Vector3 position1, engine::Vector3 position2)
{
    return XZAngleRad(position1, position2) * engine::Scalar::DegreesPerRadian;
}
