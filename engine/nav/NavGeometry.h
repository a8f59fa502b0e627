#pragma once
// What a navigation mesh is built from: the floors' triangles, which walkers may stand on
// where they are flat enough, and the obstacles' volumes, which block the floor under them.
// Everything is in world space.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Geometry.h"

namespace engine {

// How big the walkers are and how finely the floor is sampled, in world units.
struct NavBuildSettings
{
    float agentRadius = 0.4f;   // walkers keep this far from obstacles and floor edges
    float agentHeight = 1.8f;   // headroom a walker needs
    float agentClimb = 0.4f;    // steps up to this high are walked over
    float cellSize = 0.2f;      // edge of one sample of the floor; the mesh is as exact as this
};

// A volume that walkers cannot enter: a convex outline seen from above, between two heights.
struct NavObstacle
{
    std::vector<Vector2> outline;   // x and z of the corners, in order round the outline
    float bottom = 0.0f;
    float top = 0.0f;
};

// Design note: obstacles are not rasterised as triangles. A closed box of triangles leaves an
// empty inside, and under a tall enough box the floor inside would be a walkable island that
// a destination could snap to; the box's top would be walkable too. Marking the floor under
// each obstacle's outline as blocked has neither problem, and the floors alone are cheaper to
// rasterise. The price is that obstacles are prisms: a sphere blocks its whole silhouette.
class NavGeometry
{
public:
    // The twelve triangles of a (possibly rotated) box; its faces that are flat enough are floor.
    void AddFloorBox(const WorldShape& box);
    // A box or a sphere that blocks the floor under it.
    void AddObstacle(const WorldShape& shape);

    const std::vector<float>& FloorVertices() const { return floorVertices; }   // x, y, z per vertex
    const std::vector<int>& FloorTriangles() const { return floorTriangles; }   // three vertices each
    const std::vector<NavObstacle>& Obstacles() const { return obstacles; }
    bool HasFloor() const { return !floorTriangles.empty(); }

private:
    std::vector<float> floorVertices;
    std::vector<int> floorTriangles;
    std::vector<NavObstacle> obstacles;
};

} // namespace engine
