#pragma once
// The designer's side of the navigation mesh: which boxes are walkable floor, and how big the
// walkers are. Both are read when a scene has loaded (see NavWorld.h); changing them later
// changes nothing until the next load or NavWorld::Rebuild.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavGeometry.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Marks a box of its object as walkable floor: its top (any face flat enough, so a tilted box
// makes a ramp). The box is in the object's local space, turned and scaled with it. Colliders
// on the same object are the floor's own and never obstacles.
//   "center" : [x, y, z] middle of the box in local units ([0, 0, 0])
//   "size"   : [x, y, z] in local units ([1, 1, 1]); a floor at y = 0 is e.g. a box of
//              [40, 0.2, 30] whose center is [0, -0.1, 0]
class NavFloor final : public Component
{
public:
    Vector3 center;
    Vector3 size = Vector3::One();

    static void Describe(TypeBuilder<NavFloor>& type);
};

// The walkers' size and the mesh's precision, for every scene loaded with it. At most one
// per loaded scene set; without one the defaults below are used. A value out of range is
// reported (naming the object and the key) and its default used.
//   "agentRadius" : world units walkers keep from obstacles and floor edges, > 0 (0.4)
//   "agentHeight" : headroom a walker needs, > 0 (1.8)
//   "agentClimb"  : steps up to this high are walked over, >= 0 (0.4)
//   "cellSize"    : edge of one floor sample, > 0; smaller is finer and slower to build (0.2)
class NavSettings final : public Component
{
public:
    float agentRadius = NavBuildSettings{}.agentRadius;
    float agentHeight = NavBuildSettings{}.agentHeight;
    float agentClimb = NavBuildSettings{}.agentClimb;
    float cellSize = NavBuildSettings{}.cellSize;

    static void Describe(TypeBuilder<NavSettings>& type);
};

} // namespace engine
