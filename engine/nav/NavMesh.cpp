// Queries on a built navigation mesh. NavMeshBuild.cpp builds it.

#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int MaxPathPolygons = 1024;
constexpr int MaxPathCorners = 256;

// One filter shared by the queries, built on the first call. Nearest-point and path searches must
// accept the same polygons, or a path could start on one the search refuses.
const dtQueryFilter& AllWalkable()
{
    static const dtQueryFilter filter;   // every polygon with a flag, at cost 1
    return filter;
}

} // namespace

// Takes over both pointers. The mesh must already hold its tile, because the bounds and the
// islands are read from tile 0 here.
NavMesh::NavMesh(dtNavMesh* mesh, dtNavMeshQuery* query, const NavBuildSettings& settings)
    : mesh(mesh), query(query), settings(settings)
{
    // The cast picks Detour's public const overload of getTile; the non-const one is private.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh)->getTile(0);
    const float* low = tile->header->bmin;
    const float* high = tile->header->bmax;
    boundsMin = {low[0], low[1], low[2]};
    boundsMax = {high[0], high[1], high[2]};
    FindIslands();
}

NavMesh::~NavMesh()
{
    // Detour allocated both, so its own functions free them. The query points into the mesh and
    // goes first.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

int NavMesh::PolygonCount() const
{
    return static_cast<int>(islands.size());
}

// Flood fill over the polygons' links. The mesh is one tile, so a polygon's index in it is
// the low part of its reference.
void NavMesh::FindIslands()
{
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh)->getTile(0);
    int count = tile->header->polyCount;
    // -1 marks a polygon not reached yet.
    islands.assign(static_cast<size_t>(count), -1);
    std::vector<int> open;
    for (int seed = 0; seed < count; ++seed)
    {
        if (islands[static_cast<size_t>(seed)] >= 0)
            continue;
        // No earlier piece reached this seed, so it starts a new one. With polygons 0 and 1 linked
        // and 2 alone, `islands` ends as 0, 0, 1 and `islandCount` as 2.
        int island = islandCount++;
        islands[static_cast<size_t>(seed)] = island;
        open.assign(1, seed);
        while (!open.empty())
        {
            int at = open.back();
            open.pop_back();
            const dtPoly& poly = tile->polys[at];
            for (unsigned int link = poly.firstLink; link != DT_NULL_LINK; link = tile->links[link].next)
            {
                dtPolyRef neighbour = tile->links[link].ref;
                if (!neighbour)
                    continue;
                int index = static_cast<int>(mesh->decodePolyIdPoly(neighbour));
                if (index < count && islands[static_cast<size_t>(index)] < 0)
                {
                    // Marked when pushed rather than when popped, so a polygon enters `open` only
                    // once.
                    islands[static_cast<size_t>(index)] = island;
                    open.push_back(index);
                }
            }
        }
    }
}

int NavMesh::IslandOf(uint64_t polygon) const
{
    dtPolyRef ref = static_cast<dtPolyRef>(polygon);
    // The reference is checked before decoding, since decoding alone would yield an index from an
    // invalid one as well.
    if (!polygon || !mesh->isValidPolyRef(ref))
        return -1;
    unsigned int index = mesh->decodePolyIdPoly(ref);
    return index < islands.size() ? islands[index] : -1;
}

NavPoint NavMesh::FindNearest(Vector3 point, Vector3 halfExtents) const
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
        return {};
    const float centre[3] = {point.x, point.y, point.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    dtPolyRef ref = 0;
    float nearest[3] = {0, 0, 0};
    // Detour also reports success when the box holds no polygon and leaves the reference 0, so
    // both are tested.
    if (dtStatusFailed(query->findNearestPoly(centre, extents, &AllWalkable(), &ref, nearest)) || !ref)
        return {};
    return {ref, {nearest[0], nearest[1], nearest[2]}};
}

NavPoint NavMesh::FindNearest(Vector3 point) const
{
    // A box round the point that holds the whole mesh, wherever the point is.
    Vector3 centre = (boundsMin + boundsMax) * 0.5f;
    Vector3 half = (boundsMax - boundsMin) * 0.5f;
    // The distance to the mesh's centre plus half its size reaches its far side. For a mesh from x
    // = 0 to 10 and a point at 25 this is 20 + 5 + 1 = 26, which covers -1 to 51. The extra unit
    // leaves a margin for rounding and for a flat mesh.
    Vector3 extents{std::fabs(point.x - centre.x) + half.x + 1.0f, std::fabs(point.y - centre.y) + half.y + 1.0f,
                    std::fabs(point.z - centre.z) + half.z + 1.0f};
    return FindNearest(point, extents);
}

bool NavMesh::AreConnected(const NavPoint& a, const NavPoint& b) const
{
    int island = IslandOf(a.polygon);
    // Two points off the mesh both give -1, so without the first test they would count as
    // connected.
    return island >= 0 && island == IslandOf(b.polygon);
}

std::vector<Vector3> NavMesh::FindPath(Vector3 from, Vector3 to) const
{
    NavPoint start = FindNearest(from);
    NavPoint end = FindNearest(to);
    // Without this check a search for an unreachable end would first spread over the start's whole
    // island.
    if (!AreConnected(start, end))
        return {};

    const float startPos[3] = {start.position.x, start.position.y, start.position.z};
    const float endPos[3] = {end.position.x, end.position.y, end.position.z};
    std::vector<dtPolyRef> polygons(MaxPathPolygons);
    int polygonCount = 0;
    dtStatus status = query->findPath(static_cast<dtPolyRef>(start.polygon), static_cast<dtPolyRef>(end.polygon),
                                      startPos, endPos, &AllWalkable(), polygons.data(), &polygonCount,
                                      MaxPathPolygons);
    // Detour can succeed with a partial path that stops at the polygon closest to the end, for
    // instance when the buffer is full. Comparing the last polygon with the end's tells that apart
    // from a full path.
    if (dtStatusFailed(status) || polygonCount == 0 || polygons[static_cast<size_t>(polygonCount - 1)] != end.polygon)
        return {};

    std::vector<float> corners(MaxPathCorners * 3);
    int cornerCount = 0;
    // Pulls the polygon corridor tight into corner points, stored as three floats each. When both
    // ends snap to the same point, Detour merges them into a single corner, so a path can have
    // just one entry.
    status = query->findStraightPath(startPos, endPos, polygons.data(), polygonCount, corners.data(), nullptr,
                                     nullptr, &cornerCount, MaxPathCorners);
    if (dtStatusFailed(status))
        return {};
    std::vector<Vector3> path;
    for (int i = 0; i < cornerCount; ++i)
        path.push_back({corners[static_cast<size_t>(i * 3)], corners[static_cast<size_t>(i * 3 + 1)],
                        corners[static_cast<size_t>(i * 3 + 2)]});
    return path;
}

} // namespace engine
