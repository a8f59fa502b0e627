#pragma once
// The triangle meshes of the primitive shapes, made once when drawing starts.

#include <cstdint>
#include <vector>

#include "engine/render/ShapeRenderer.h"

namespace engine {

struct MeshVertex
{
    float position[3];
    float normal[3];
    float uv[2];
};

struct Mesh
{
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;   // triangles
};

// Every shape spans one unit along each axis it uses, centred on the origin, so a renderer's
// `size` is its scale: a box and a sphere fill [-0.5, 0.5]^3, a cylinder and a capsule stand
// along y with a diameter of 1, a plane lies in x and z at y = 0 facing +y.
//
// Design note: a capsule scaled along y stretches its caps instead of lengthening its middle.
// I accepted that to keep one mesh per shape for instancing; a game capsule stands roughly as
// tall as it is wide times two, where the stretch hardly shows.
Mesh MakeShapeMesh(PrimitiveShape shape);

inline constexpr int ShapeCount = 5;

} // namespace engine
