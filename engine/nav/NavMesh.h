#pragma once
// A navigation mesh: the walkable polygons built from a scene's floors and obstacles, the
// queries walkers need on them (nearest point, shortest way) and which polygons are
// connected, so that a destination nobody can get to is known at once instead of searched.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavGeometry.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

// A point on the mesh and the polygon it lies in. Polygon 0: no point (no mesh to be on).
struct NavPoint
{
    uint64_t polygon = 0;
    Vector3 position;

    bool IsValid() const { return polygon != 0; }
};

class NavMesh
{
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds the mesh. Null, with `problem` saying why, when the geometry has no floor, or
    // nothing of it is left walkable for walkers of that size. Settings are used as given:
    // the caller checks them (NavWorld does).
    static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                          std::string& problem);

    // Queries ---------------------------------------------------------------------------------
    // The point of the mesh nearest to `point` inside the box of `halfExtents` around it.
    NavPoint FindNearest(Vector3 point, Vector3 halfExtents) const;
    // The point of the whole mesh nearest to `point`.
    NavPoint FindNearest(Vector3 point) const;
    // True when a walker standing at one can walk to the other.
    bool AreConnected(const NavPoint& a, const NavPoint& b) const;
    // The corners of the shortest way from the mesh point nearest `from` to the one nearest
    // `to`, both ends included. Empty when there is no way (or it crosses more than 1024 polygons).
    std::vector<Vector3> FindPath(Vector3 from, Vector3 to) const;

    // What was built -------------------------------------------------------------------------
    const NavBuildSettings& Settings() const { return settings; }
    int PolygonCount() const;
    int IslandCount() const { return islandCount; }   // pieces not connected to each other
    Vector3 BoundsMin() const { return boundsMin; }
    Vector3 BoundsMax() const { return boundsMax; }

    // Detour's own mesh, for the crowd that moves the walkers.
    dtNavMesh& DetourMesh() const { return *mesh; }

private:
    NavMesh(dtNavMesh* mesh, dtNavMeshQuery* query, const NavBuildSettings& settings);
    void FindIslands();
    int IslandOf(uint64_t polygon) const;

    dtNavMesh* mesh = nullptr;         // owned
    dtNavMeshQuery* query = nullptr;   // owned
    NavBuildSettings settings;
    std::vector<int> islands;          // per polygon of the (single) tile: its piece
    int islandCount = 0;
    Vector3 boundsMin;
    Vector3 boundsMax;
};

} // namespace engine
