#include "engine/ui/UiRect.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

bool UiRect::ScreenToLocal(Vector2 screenPoint, Vector2& local) const
{
    const Transform& transform = GetTransform();
    // A rectangle scaled to nothing (a popup shrunk away) must not catch every point at its
    // centre, which is where the inverse transform would put them all.
    Vector3 scale = transform.WorldScale();
    if (scale.x == 0.0f || scale.y == 0.0f)
        return false;

    // Intersect the line through the screen point along +z with the rectangle's plane, then
    // undo the world pose (each part of it computed once: they walk the parent chain).
    Quaternion rotation = transform.Rotation();
    Vector3 position = transform.Position();
    const Vector3 origin(screenPoint.x, screenPoint.y, 0.0f);
    Vector3 normal = rotation * Vector3::Forward();
    if (std::fabs(normal.z) < 1e-6f)
        return false;
    float distance = Vector3::Dot(normal, position - origin) / normal.z;
    Vector3 inPlane = rotation.Inverse() * (origin + Vector3::Forward() * distance - position);
    local = {inPlane.x / scale.x, inPlane.y / scale.y};
    return true;
}

bool UiRect::ContainsScreenPoint(Vector2 screenPoint) const
{
    Vector2 local;
    return ScreenToLocal(screenPoint, local) && GetRect().Contains(local);
}

} // namespace engine
