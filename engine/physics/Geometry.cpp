/*
 * Builds world-space spheres and oriented boxes from poses, and tests pairs of them for overlap or
 * for the shortest way out. MakeSphere and MakeBox fold the scale into the half extents, so the
 * tests work on plain world lengths and unit axes. Overlap and Penetration choose a routine by the
 * two shape kinds; the mixed cases rest on the box point nearest to the sphere's centre, and box
 * pairs go through one separating-axis test.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Scale comes first, along the object's own axes, then rotation, then position; another order
// would skew offsets on unevenly scaled objects.
Vector3 PlacePoint(const WorldPose& pose, Vector3 local)
{
    return pose.position + pose.rotation * Vector3::Scale(pose.scale, local);
}

// The point of the box nearest to `point`, and `point` in the box's axes.
Vector3 ClosestPointOnBox(const WorldShape& box, Vector3 point, Vector3& local)
{
    Vector3 d = point - box.centre;
    Vector3 closest = box.centre;
    for (int i = 0; i < 3; ++i)
    {
        // The axes are unit length and perpendicular, so each dot product is a coordinate in the
        // box's frame. A point inside is not clamped and comes back as itself, apart from
        // rounding.
        local[i] = Vector3::Dot(d, box.axes[i]);
        float clamped = std::clamp(local[i], -box.half[i], box.half[i]);
        closest += box.axes[i] * clamped;
    }
    return closest;
}

bool SpherePushFromSphere(const WorldShape& moving, const WorldShape& fixed, Vector3& push)
{
    Vector3 d = moving.centre - fixed.centre;
    float reach = moving.Radius() + fixed.Radius();
    float distanceSquared = d.SquaredLength();
    if (distanceSquared >= reach * reach)
        return false;
    float distance = std::sqrt(distanceSquared);
    // Centres that coincide give no direction, so the push goes up. Otherwise it follows the line
    // of centres: radii 1 and 0.5 at distance 1.2 give a push of 0.3.
    Vector3 normal = distance > 1e-6f ? d / distance : Vector3::Up();
    push = normal * (reach - distance);
    return true;
}

bool SpherePushFromBox(const WorldShape& sphere, const WorldShape& box, Vector3& push)
{
    Vector3 local;
    Vector3 closest = ClosestPointOnBox(box, sphere.centre, local);
    Vector3 d = sphere.centre - closest;
    float distanceSquared = d.SquaredLength();
    float radius = sphere.Radius();
    if (distanceSquared >= radius * radius)
        return false;
    bool inside = std::fabs(local.x) <= box.half.x && std::fabs(local.y) <= box.half.y &&
                  std::fabs(local.z) <= box.half.z;
    // With the centre inside, `d` is zero or mere rounding noise, and dividing by its length would
    // give a useless direction. That case goes on to the face search below.
    if (!inside || distanceSquared > 1e-12f)
    {
        float distance = std::sqrt(distanceSquared);
        push = d / distance * (radius - distance);
        return true;
    }
    // The centre is inside the box: leave through the nearest face.
    int axis = 0;
    // `best` is the distance from the centre to the nearest face so far. With half extents (2, 1,
    // 3) and the centre at (1.5, 0, 0) the rooms are 0.5, 1 and 3, so x wins; a radius of 0.5 then
    // gives a push of 0.5 + 0.5 = 1 along +x.
    float best = box.half.x - std::fabs(local.x);
    for (int i = 1; i < 3; ++i)
    {
        float room = box.half[i] - std::fabs(local[i]);
        if (room < best)
        {
            best = room;
            axis = i;
        }
    }
    float sign = local[axis] >= 0.0f ? 1.0f : -1.0f;
    push = box.axes[axis] * (sign * (best + radius));
    return true;
}

// Separating-axis test of two oriented boxes. With `push`, also the shortest way out for `a`.
bool BoxBox(const WorldShape& a, const WorldShape& b, Vector3* push)
{
    Vector3 t = b.centre - a.centre;
    float bestOverlap = 0.0f;
    float bestScore = 0.0f;
    Vector3 bestAxis;
    bool found = false;

    // Projects both boxes on a unit axis and compares the sum of their half widths with the
    // distance between centres. False means a gap or mere touching on this axis, which proves the
    // boxes apart.
    auto test = [&](Vector3 axis, bool edge) {
        float ra = 0.0f;
        float rb = 0.0f;
        for (int i = 0; i < 3; ++i)
        {
            ra += a.half[i] * std::fabs(Vector3::Dot(a.axes[i], axis));
            rb += b.half[i] * std::fabs(Vector3::Dot(b.axes[i], axis));
        }
        float along = Vector3::Dot(t, axis);
        float overlap = ra + rb - std::fabs(along);
        if (overlap <= 0.0f)
            return false;
        // Face axes win near-ties, so resting contacts push along the face normal.
        float score = edge ? overlap * 1.05f + 1e-5f : overlap;
        // The score only ranks the axes; the push uses the true overlap. An edge axis with overlap
        // 0.1 scores 0.10501, so a face axis with 0.105 still wins.
        if (!found || score < bestScore)
        {
            found = true;
            bestScore = score;
            bestOverlap = overlap;
            // `t` runs from `a` to `b`, so the axis is turned to point away from `b`, the way `a`
            // has to leave.
            bestAxis = along >= 0.0f ? -axis : axis;
        }
        return true;
    };

    for (int i = 0; i < 3; ++i)
        if (!test(a.axes[i], false) || !test(b.axes[i], false))
            return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            Vector3 axis = Vector3::Cross(a.axes[i], b.axes[j]);
            // The overlap is a world length only along a unit axis, so the cross product must be
            // normalised before the test.
            float length = axis.Length();
            if (length < 1e-5f)
                continue;   // parallel edges: the face axes already decide
            if (!test(axis / length, true))
                return false;
        }
    if (push)
        *push = bestAxis * bestOverlap;
    return true;
}

} // namespace

Aabb WorldShape::Bounds() const
{
    Vector3 extent;
    if (kind == ShapeKind::Sphere)
        extent = {half.x, half.x, half.x};
    else
        extent = Abs(axes[0]) * half.x + Abs(axes[1]) * half.y + Abs(axes[2]) * half.z;
    return {centre - extent, centre + extent};
}

float WorldShape::SmallestHalfExtent() const
{
    // A sphere leaves half.y and half.z at 0, so the minimum below would give 0 for it.
    if (kind == ShapeKind::Sphere)
        return half.x;
    return std::min({half.x, half.y, half.z});
}

WorldShape MakeSphere(const WorldPose& pose, Vector3 localCentre, float radius)
{
    WorldShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.centre = PlacePoint(pose, localCentre);
    Vector3 scale = Abs(pose.scale);
    // The largest axis keeps the shape a sphere under uneven scale: radius 0.5 with scale (1, -3,
    // 2) gives 1.5.
    shape.half = {std::fabs(radius) * std::max({scale.x, scale.y, scale.z}), 0.0f, 0.0f};
    return shape;
}

WorldShape MakeBox(const WorldPose& pose, Vector3 localCentre, Vector3 size)
{
    WorldShape shape;
    shape.kind = ShapeKind::Box;
    shape.centre = PlacePoint(pose, localCentre);
    shape.axes[0] = pose.rotation * Vector3::Right();
    shape.axes[1] = pose.rotation * Vector3::Up();
    shape.axes[2] = pose.rotation * Vector3::Forward();
    // `size` is the full edge length, hence the half. Abs keeps the extents positive under a
    // mirrored scale, as the clamp in ClosestPointOnBox needs.
    shape.half = Abs(Vector3::Scale(pose.scale, size)) * 0.5f;
    return shape;
}

bool Overlap(const WorldShape& a, const WorldShape& b)
{
    if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere)
    {
        float reach = a.Radius() + b.Radius();
        return (a.centre - b.centre).SquaredLength() < reach * reach;
    }
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box)
        return BoxBox(a, b, nullptr);
    const WorldShape& sphere = a.kind == ShapeKind::Sphere ? a : b;
    const WorldShape& box = a.kind == ShapeKind::Sphere ? b : a;
    Vector3 local;
    Vector3 closest = ClosestPointOnBox(box, sphere.centre, local);
    return (sphere.centre - closest).SquaredLength() < sphere.Radius() * sphere.Radius();
}

// `push` is written only when the result is true; on false it keeps the caller's value.
bool Penetration(const WorldShape& moving, const WorldShape& fixed, Vector3& push)
{
    if (moving.kind == ShapeKind::Sphere && fixed.kind == ShapeKind::Sphere)
        return SpherePushFromSphere(moving, fixed, push);
    if (moving.kind == ShapeKind::Sphere)
        return SpherePushFromBox(moving, fixed, push);
    if (fixed.kind == ShapeKind::Sphere)
    {
        // The box leaves the sphere the way the sphere would leave the box, reversed.
        if (!SpherePushFromBox(fixed, moving, push))
            return false;
        push = -push;
        return true;
    }
    return BoxBox(moving, fixed, &push);
}

} // namespace engine
