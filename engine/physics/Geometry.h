#pragma once
// World-space shapes of colliders and the overlap and push-out tests between them.
// Spheres and oriented boxes only; everything is in world units.

#include "engine/core/Math.h"

namespace engine {

enum class ShapeKind : uint8_t { Sphere, Box };

// Axis-aligned bounds, used by the broad phase.
struct Aabb
{
    Vector3 min;
    Vector3 max;

    bool Overlaps(const Aabb& other) const
    {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
               min.z <= other.max.z && max.z >= other.min.z;
    }
};

struct WorldShape
{
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 centre;
    Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};   // box only: unit axes
    Vector3 half;   // box: half extents along `axes`; sphere: the radius in x

    float Radius() const { return half.x; }
    Aabb Bounds() const;
    // Half the thinnest extent: how far the shape may move in one go without tunnelling.
    float SmallestHalfExtent() const;
    void Translate(Vector3 offset) { centre += offset; }
};

// A pose without the hierarchy: world position, rotation and (lossy) scale.
struct WorldPose
{
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
};

WorldShape MakeSphere(const WorldPose& pose, Vector3 localCentre, float radius);
WorldShape MakeBox(const WorldPose& pose, Vector3 localCentre, Vector3 size);

// True when the two shapes overlap with a positive depth (touching is not overlapping).
bool Overlap(const WorldShape& a, const WorldShape& b);

// When `moving` overlaps `fixed`, the shortest translation of `moving` that separates them,
// and true. False when they do not overlap.
bool Penetration(const WorldShape& moving, const WorldShape& fixed, Vector3& push);

} // namespace engine
