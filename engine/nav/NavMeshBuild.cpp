// Building a navigation mesh with Recast, and handing it to Detour as a single tile.
//
// The steps, in Recast's order:
//   1. the floors' triangles are rasterised into a grid of cells, their flat faces marked as
//      walkable;
//   2. spans that are too low to stand under, that hang over a ledge or that are low obstacles
//      are filtered;
//   3. the grid is compacted to its open spans, the floor under every obstacle is blocked, and
//      the walkable area shrinks by the walkers' radius;
//   4. the open area is split into regions, their outlines traced and turned into convex
//      polygons, with a detail mesh for their heights;
//   5. Detour gets the polygons as one tile, and a query object over it.
//
// Design note: one tile, built once at scene load, is the simplest thing that fits a museum
// floor (a few hundred by a few hundred cells). Tiles would only pay off for floors that
// change at run time or that are much bigger; the grid size is capped below instead.

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/nav/NavMesh.h"

namespace engine {

namespace {

constexpr float WalkableSlopeDegrees = 45.0f;
constexpr int MaxVerticesPerPolygon = 6;
constexpr int MaxGridCellsPerSide = 1024;
constexpr int QueryNodes = 2048;
constexpr unsigned short WalkableFlag = 1;

// Keeps what Recast reports as an error; its timers stay off (no clock is read).
class BuildContext final : public rcContext
{
public:
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* message, const int /*length*/) override
    {
        if (category == RC_LOG_ERROR && firstError.empty())
            firstError = message;
    }
};

struct FreeHeightfield
{
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact
{
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours
{
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh
{
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail
{
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Recast's settings for walkers of this size, in cells.
rcConfig MakeConfig(const NavBuildSettings& settings, const float* low, const float* high)
{
    rcConfig config{};
    config.cs = settings.cellSize;
    // Recast keeps headroom in a byte of cells: a walker is at most 200 cells tall.
    config.ch = std::max(settings.cellSize * 0.5f, settings.agentHeight / 200.0f);
    // A huge floor would make a grid too big to build at load time; coarser cells instead.
    float extent = std::max(high[0] - low[0], high[2] - low[2]);
    config.cs = std::max(config.cs, extent / static_cast<float>(MaxGridCellsPerSide));
    config.walkableSlopeAngle = WalkableSlopeDegrees;
    config.walkableHeight = std::max(3, static_cast<int>(std::ceil(settings.agentHeight / config.ch)));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    // Outline edges split beyond 12 units, but never into fewer than 64 cells: with the
    // coarse cells of a huge floor, short edges give outlines of thousands of corners, which
    // Recast's triangulation takes very long over.
    config.maxEdgeLen = std::max(64, static_cast<int>(12.0f / config.cs));
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = MaxVerticesPerPolygon;
    config.detailSampleDist = config.cs * 6.0f;
    config.detailSampleMaxError = config.ch;
    rcVcopy(config.bmin, low);
    rcVcopy(config.bmax, high);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

// Steps 1 and 2: the floors in a grid of spans.
bool Rasterise(BuildContext& context, const rcConfig& config, const NavGeometry& geometry, rcHeightfield& solid)
{
    if (!rcCreateHeightfield(&context, solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                             config.ch))
        return false;
    const std::vector<float>& vertices = geometry.FloorVertices();
    const std::vector<int>& triangles = geometry.FloorTriangles();
    int vertexCount = static_cast<int>(vertices.size() / 3);
    int triangleCount = static_cast<int>(triangles.size() / 3);
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices.data(), vertexCount, triangles.data(),
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, vertices.data(), vertexCount, triangles.data(), areas.data(), triangleCount,
                              solid, config.walkableClimb))
        return false;
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, solid);
    return true;
}

// The outline moved out by `distance` on every side (outlines are convex and counter-clockwise
// seen from above, x to the right and z up), as x, y, z triples for Recast.
void GrowOutline(const std::vector<Vector2>& outline, float distance, std::vector<float>& corners)
{
    size_t count = outline.size();
    auto normal = [&](size_t edge) {
        Vector2 along = outline[(edge + 1) % count] - outline[edge];
        return Vector2(along.y, -along.x).Normalized();
    };
    corners.clear();
    for (size_t i = 0; i < count; ++i)
    {
        Vector2 before = normal((i + count - 1) % count);
        Vector2 after = normal(i);
        // The corner where both edges, each moved out, meet; very sharp corners are cut short.
        float meet = std::max(0.25f, 1.0f + before.x * after.x + before.y * after.y);
        Vector2 corner = outline[i] + (before + after) * (distance / meet);
        corners.insert(corners.end(), {corner.x, 0.0f, corner.y});
    }
}

// Step 3, obstacles: the floor under an obstacle's outline is blocked from a walker's height
// below its bottom (no headroom there) to a step below its top (lower ones are walked over).
void BlockObstacles(BuildContext& context, const NavBuildSettings& settings, const rcConfig& config,
                    const NavGeometry& geometry, rcCompactHeightfield& open)
{
    std::vector<float> corners;
    for (const NavObstacle& obstacle : geometry.Obstacles())
    {
        float low = obstacle.bottom - settings.agentHeight;
        float high = obstacle.top - settings.agentClimb;
        if (high < low)
            continue;
        // Recast tests cell centres: half a cell wider all round, an obstacle blocks every cell
        // it touches, however thin it is (exactly so for obstacles square to the grid).
        GrowOutline(obstacle.outline, config.cs * 0.5f, corners);
        rcMarkConvexPolyArea(&context, corners.data(), static_cast<int>(obstacle.outline.size()), low, high,
                             RC_NULL_AREA, open);
    }
}

// Step 5: the polygons as Detour's tile, and the mesh and query over it.
bool MakeDetourMesh(const NavBuildSettings& settings, const rcConfig& config, rcPolyMesh& polys,
                    const rcPolyMeshDetail& detail, dtNavMesh*& mesh, dtNavMeshQuery*& query, std::string& problem)
{
    for (int i = 0; i < polys.npolys; ++i)
        polys.flags[i] = polys.areas[i] == RC_WALKABLE_AREA ? WalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size))
    {
        problem = "the walkable area has too many polygons or corners for one navigation tile";
        return false;
    }
    mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA)))
    {
        // The tile was not added, so its data is still ours.
        dtFree(data);
        dtFreeNavMesh(mesh);
        mesh = nullptr;
        problem = "Detour could not take the navigation tile";
        return false;
    }
    query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(mesh, QueryNodes)))
    {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        query = nullptr;
        mesh = nullptr;
        problem = "out of memory for the navigation queries";
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                        std::string& problem)
{
    if (!geometry.HasFloor())
    {
        problem = "there is no walkable floor";
        return nullptr;
    }
    float low[3];
    float high[3];
    const std::vector<float>& vertices = geometry.FloorVertices();
    rcCalcBounds(vertices.data(), static_cast<int>(vertices.size() / 3), low, high);
    rcConfig config = MakeConfig(settings, low, high);
    BuildContext context;
    auto fail = [&](const char* step) -> std::unique_ptr<NavMesh> {
        problem = std::string(step) + (context.firstError.empty() ? "" : " (" + context.firstError + ")");
        return nullptr;
    };

    // Steps 1 and 2.
    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    if (!solid || !Rasterise(context, config, geometry, *solid))
        return fail("the floors could not be rasterised");

    // Step 3.
    std::unique_ptr<rcCompactHeightfield, FreeCompact> open(rcAllocCompactHeightfield());
    if (!open || !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *open))
        return fail("the floors could not be compacted");
    solid.reset();
    BlockObstacles(context, settings, config, geometry, *open);
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *open))
        return fail("the walkable area could not be shrunk by the walkers' radius");

    // Step 4.
    if (!rcBuildDistanceField(&context, *open) ||
        !rcBuildRegions(&context, *open, 0, config.minRegionArea, config.mergeRegionArea))
        return fail("the walkable area could not be split into regions");
    std::unique_ptr<rcContourSet, FreeContours> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&context, *open, config.maxSimplificationError, config.maxEdgeLen, *contours))
        return fail("the walkable regions could not be outlined");
    std::unique_ptr<rcPolyMesh, FreePolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polys))
        return fail("the walkable regions could not be made into polygons");
    if (polys->npolys == 0)
    {
        problem = "nothing of the floor is left walkable for walkers of this size";
        return nullptr;
    }
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polys, *open, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail))
        return fail("the heights of the walkable polygons could not be sampled");

    // Step 5.
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    if (!MakeDetourMesh(settings, config, *polys, *detail, mesh, query, problem))
        return nullptr;
    return std::unique_ptr<NavMesh>(new NavMesh(mesh, query, settings));
}

} // namespace engine
