#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr int SphereOutlineCorners = 16;

bool IsFinite(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::array<Vector3, 8> BoxCorners(const WorldShape& box)
{
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i)
    {
        Vector3 x = box.axes[0] * (box.half.x * ((i & 1) ? 1.0f : -1.0f));
        Vector3 y = box.axes[1] * (box.half.y * ((i & 2) ? 1.0f : -1.0f));
        Vector3 z = box.axes[2] * (box.half.z * ((i & 4) ? 1.0f : -1.0f));
        corners[static_cast<size_t>(i)] = box.centre + x + y + z;
    }
    return corners;
}

float Cross(Vector2 o, Vector2 a, Vector2 b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of the points, counter-clockwise (monotone chain).
std::vector<Vector2> ConvexHull(std::vector<Vector2> points)
{
    std::sort(points.begin(), points.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3)
        return points;
    std::vector<Vector2> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i)
    {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f)
            --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i)
    {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f)
            --k;
        hull[k++] = points[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

} // namespace

void NavGeometry::AddFloorBox(const WorldShape& box)
{
    std::array<Vector3, 8> corners = BoxCorners(box);
    for (Vector3 corner : corners)
        if (!IsFinite(corner))
            return;

    int base = static_cast<int>(floorVertices.size() / 3);
    for (Vector3 corner : corners)
        floorVertices.insert(floorVertices.end(), {corner.x, corner.y, corner.z});

    // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z. The faces in the order -x, +x,
    // -y, +y, -z, +z, each as two triangles; the winding is fixed below so that every normal
    // points out of the box, by the face's axis (a flat box has no inside to point out of).
    static constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (int f = 0; f < 6; ++f)
    {
        const int* face = faces[f];
        Vector3 outward = box.axes[f / 2] * ((f % 2) ? 1.0f : -1.0f);
        for (int half = 0; half < 2; ++half)
        {
            int a = face[0];
            int b = face[half == 0 ? 1 : 2];
            int c = face[half == 0 ? 2 : 3];
            const Vector3& pa = corners[static_cast<size_t>(a)];
            const Vector3& pb = corners[static_cast<size_t>(b)];
            const Vector3& pc = corners[static_cast<size_t>(c)];
            // Recast takes a triangle as walkable when (b - a) x (c - a) points up.
            Vector3 normal = Vector3::Cross(pb - pa, pc - pa);
            if (Vector3::Dot(normal, outward) < 0.0f)
                std::swap(b, c);
            floorTriangles.insert(floorTriangles.end(), {base + a, base + b, base + c});
        }
    }
}

void NavGeometry::AddObstacle(const WorldShape& shape)
{
    NavObstacle obstacle;
    if (shape.kind == ShapeKind::Sphere)
    {
        float radius = shape.Radius();
        if (!IsFinite(shape.centre) || !std::isfinite(radius) || radius <= 0.0f)
            return;
        // Corners on a slightly larger circle, so that the outline holds the whole circle.
        float reach = radius / std::cos(Scalar::Pi / SphereOutlineCorners);
        for (int i = 0; i < SphereOutlineCorners; ++i)
        {
            float angle = 2.0f * Scalar::Pi * static_cast<float>(i) / SphereOutlineCorners;
            obstacle.outline.push_back({shape.centre.x + reach * std::cos(angle), shape.centre.z + reach * std::sin(angle)});
        }
        obstacle.bottom = shape.centre.y - radius;
        obstacle.top = shape.centre.y + radius;
    }
    else
    {
        std::array<Vector3, 8> corners = BoxCorners(shape);
        std::vector<Vector2> flat;
        obstacle.bottom = corners[0].y;
        obstacle.top = corners[0].y;
        for (Vector3 corner : corners)
        {
            if (!IsFinite(corner))
                return;
            flat.push_back({corner.x, corner.z});
            obstacle.bottom = std::min(obstacle.bottom, corner.y);
            obstacle.top = std::max(obstacle.top, corner.y);
        }
        obstacle.outline = ConvexHull(std::move(flat));
    }
    if (obstacle.outline.size() >= 3)
        obstacles.push_back(std::move(obstacle));
}

} // namespace engine
