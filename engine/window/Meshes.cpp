#include "engine/window/Meshes.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

constexpr int Segments = 24;   // around the y axis
constexpr int Rings = 12;      // from pole to pole of a sphere

void AddVertex(Mesh& mesh, Vector3 p, Vector3 n, float u, float v)
{
    mesh.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}});
}

// Two triangles over the quad a-b-c-d (indices, counter-clockwise seen from outside).
void AddQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

Mesh MakeBox()
{
    Mesh mesh;
    // Each face: its normal and two in-plane axes.
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& face : faces)
    {
        const Vector3 n = face[0], u = face[1], v = face[2];
        auto base = static_cast<uint32_t>(mesh.vertices.size());
        const Vector3 centre = n * 0.5f;
        AddVertex(mesh, centre - u * 0.5f - v * 0.5f, n, 0, 0);
        AddVertex(mesh, centre + u * 0.5f - v * 0.5f, n, 1, 0);
        AddVertex(mesh, centre + u * 0.5f + v * 0.5f, n, 1, 1);
        AddVertex(mesh, centre - u * 0.5f + v * 0.5f, n, 0, 1);
        AddQuad(mesh, base, base + 1, base + 2, base + 3);
    }
    return mesh;
}

Mesh MakePlane()
{
    Mesh mesh;
    const Vector3 up(0, 1, 0);
    AddVertex(mesh, {-0.5f, 0, -0.5f}, up, 0, 0);
    AddVertex(mesh, {-0.5f, 0, 0.5f}, up, 0, 1);
    AddVertex(mesh, {0.5f, 0, 0.5f}, up, 1, 1);
    AddVertex(mesh, {0.5f, 0, -0.5f}, up, 1, 0);
    AddQuad(mesh, 0, 1, 2, 3);
    return mesh;
}

// A sphere of radius 0.5 whose upper half is lifted by `stretch` and lower half lowered by it,
// then everything scaled by `squash` along y: a capsule when stretch > 0.
Mesh MakeRoundShape(float stretch, float squash)
{
    Mesh mesh;
    for (int ring = 0; ring <= Rings; ++ring)
    {
        float polar = Scalar::Pi * static_cast<float>(ring) / Rings;   // 0 at the top
        float y = 0.5f * std::cos(polar);
        float radius = 0.5f * std::sin(polar);
        float lift = ring <= Rings / 2 ? stretch : -stretch;
        for (int segment = 0; segment <= Segments; ++segment)
        {
            float around = 2.0f * Scalar::Pi * static_cast<float>(segment) / Segments;
            Vector3 n(std::sin(around) * std::sin(polar), std::cos(polar), std::cos(around) * std::sin(polar));
            Vector3 p(std::sin(around) * radius, (y + lift) * squash, std::cos(around) * radius);
            AddVertex(mesh, p, n, static_cast<float>(segment) / Segments, 1.0f - static_cast<float>(ring) / Rings);
        }
        // The capsule's middle: the equator ring twice, once for each half.
        if (stretch > 0.0f && ring == Rings / 2)
            for (int segment = 0; segment <= Segments; ++segment)
            {
                MeshVertex copy = mesh.vertices[mesh.vertices.size() - Segments - 1];
                copy.position[1] = -stretch * squash;
                mesh.vertices.push_back(copy);
            }
    }
    int rows = Rings + (stretch > 0.0f ? 1 : 0);
    for (int row = 0; row < rows; ++row)
        for (int segment = 0; segment < Segments; ++segment)
        {
            auto a = static_cast<uint32_t>(row * (Segments + 1) + segment);
            auto b = a + Segments + 1;
            AddQuad(mesh, a, b, b + 1, a + 1);
        }
    return mesh;
}

Mesh MakeCylinder()
{
    Mesh mesh;
    // The side, then the two caps with their own flat normals.
    for (int segment = 0; segment <= Segments; ++segment)
    {
        float around = 2.0f * Scalar::Pi * static_cast<float>(segment) / Segments;
        Vector3 n(std::sin(around), 0, std::cos(around));
        float u = static_cast<float>(segment) / Segments;
        AddVertex(mesh, {n.x * 0.5f, 0.5f, n.z * 0.5f}, n, u, 1);
        AddVertex(mesh, {n.x * 0.5f, -0.5f, n.z * 0.5f}, n, u, 0);
    }
    for (uint32_t segment = 0; segment < Segments; ++segment)
        AddQuad(mesh, segment * 2, segment * 2 + 1, segment * 2 + 3, segment * 2 + 2);
    for (float side : {1.0f, -1.0f})
    {
        auto centre = static_cast<uint32_t>(mesh.vertices.size());
        Vector3 n(0, side, 0);
        AddVertex(mesh, {0, 0.5f * side, 0}, n, 0.5f, 0.5f);
        for (int segment = 0; segment <= Segments; ++segment)
        {
            float around = 2.0f * Scalar::Pi * static_cast<float>(segment) / Segments;
            float s = std::sin(around), c = std::cos(around);
            AddVertex(mesh, {s * 0.5f, 0.5f * side, c * 0.5f}, n, 0.5f + s * 0.5f, 0.5f + c * 0.5f);
        }
        for (uint32_t segment = 0; segment < Segments; ++segment)
            mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + segment, centre + 2 + segment});
    }
    return mesh;
}

} // namespace

Mesh MakeShapeMesh(PrimitiveShape shape)
{
    switch (shape)
    {
    case PrimitiveShape::Box: return MakeBox();
    case PrimitiveShape::Sphere: return MakeRoundShape(0.0f, 1.0f);
    case PrimitiveShape::Cylinder: return MakeCylinder();
    // Radius 0.5 and a middle of 1 make it two units tall; halved to span one.
    case PrimitiveShape::Capsule: return MakeRoundShape(0.5f, 0.5f);
    case PrimitiveShape::Plane: return MakePlane();
    }
    return MakeBox();
}

} // namespace engine
