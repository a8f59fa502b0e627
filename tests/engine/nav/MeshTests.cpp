// The navigation mesh built from floors and colliders: what blocks, what is walked over, paths
// round obstacles, islands, and scenes that give no mesh.

#include "tests/engine/nav/NavFixture.h"

#include <functional>

using namespace engine;
using namespace nav_tests;

namespace {

// How far a mesh edge may be off: it is only as exact as one cell.
constexpr float CellTolerance = 0.2f;

struct ObstacleCase
{
    const char* name;
    std::function<void(NavFixture&)> place;   // puts something round the origin
    bool blocks;
};

class ObstacleKinds : public NavFixture, public ::testing::WithParamInterface<ObstacleCase>
{
};

TEST_P(ObstacleKinds, OnlyStaticSolidCollidersBlockTheFloor)
{
    Floor(20, 20);
    GetParam().place(*this);
    Build();
    // The mesh point nearest the origin: under a blocking obstacle (half a unit wide) it lies
    // outside it and the walkers' radius; otherwise it is the origin itself.
    NavPoint nearest = world.Mesh()->FindNearest({0, 0, 0});
    ASSERT_TRUE(nearest.IsValid());
    float away = FlatDistance(nearest.position, {0, 0, 0});
    if (GetParam().blocks)
        EXPECT_GE(away, 0.5f + world.Settings().agentRadius - CellTolerance);
    else
        EXPECT_LT(away, 0.05f);
    EXPECT_NEAR(nearest.position.y, 0.0f, 0.15f);
}

SceneObject& CubeObject(NavFixture& f, float height = 1.5f, float bottom = 0.0f)
{
    return f.Box({0, 0, 0}, {1, height, 1}, bottom).GetObject();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObstacleKinds,
    ::testing::Values(
        ObstacleCase{"StaticBox", [](NavFixture& f) { CubeObject(f); }, true},
        // A closed box leaves no walkable island inside, however tall it is.
        ObstacleCase{"TallPillar", [](NavFixture& f) { CubeObject(f, 6.0f); }, true},
        ObstacleCase{"Sphere",
                     [](NavFixture& f) {
                         SceneObject& ball = f.scene.CreateObject("Ball");
                         ball.GetTransform().SetPosition({0, 0.5f, 0});
                         ball.AttachComponent<SphereCollider>().SetRadius(0.5f);
                     },
                     true},
        ObstacleCase{"BeamAtHeadHeight", [](NavFixture& f) { CubeObject(f, 0.5f, 1.0f); }, true},
        ObstacleCase{"BeamAboveHeads", [](NavFixture& f) { CubeObject(f, 0.5f, 2.0f); }, false},
        ObstacleCase{"StepLowerThanTheClimb", [](NavFixture& f) { CubeObject(f, 0.3f); }, false},
        ObstacleCase{"Trigger", [](NavFixture& f) { f.Box({0, 0, 0}, {1, 1.5f, 1}).SetTrigger(true); }, false},
        ObstacleCase{"DisabledCollider", [](NavFixture& f) { f.Box({0, 0, 0}, {1, 1.5f, 1}).SetEnabled(false); },
                     false},
        ObstacleCase{"InactiveObject", [](NavFixture& f) { CubeObject(f).SetSelfActive(false); }, false},
        ObstacleCase{"DynamicBody",
                     [](NavFixture& f) { CubeObject(f).AttachComponent<RigidBody>().gravity = false; }, false},
        // Moved by code, so not part of a mesh built once.
        ObstacleCase{"KinematicBody",
                     [](NavFixture& f) { CubeObject(f).AttachComponent<RigidBody>().kinematic = true; }, false},
        ObstacleCase{"ChildOfABody",
                     [](NavFixture& f) {
                         SceneObject& parent = f.scene.CreateObject("Cart");
                         parent.AttachComponent<RigidBody>().kinematic = true;
                         CubeObject(f).GetTransform().SetParent(&parent.GetTransform());
                     },
                     false},
        ObstacleCase{"AWalkersOwnCollider",
                     [](NavFixture& f) { CubeObject(f).AttachComponent<NavWalker>(); }, false},
        ObstacleCase{"TheFloorsOwnCollider",
                     [](NavFixture& f) {
                         SceneObject& floor = *f.scene.FindObject("Floor");
                         auto& ground = floor.AttachComponent<BoxCollider>();
                         ground.SetSize({20, 1, 20});
                         ground.SetCenter({0, -0.5f, 0});
                         CubeObject(f).SetSelfActive(false);
                     },
                     false},
        // A ground collider of its own whose top is the floor's: the floor, not an obstacle.
        ObstacleCase{"GroundBelowTheFloor", [](NavFixture& f) { f.Box({0, 0, 0}, {30, 1, 30}, -1.0f, "Ground"); },
                     false}),
    [](const ::testing::TestParamInfo<ObstacleCase>& param) { return std::string(param.param.name); });

class Mesh : public NavFixture
{
};

// True when the straight segment from a to b passes through the rectangle (x and z ranges).
bool Crosses(Vector3 a, Vector3 b, float minX, float maxX, float minZ, float maxZ)
{
    for (int i = 0; i <= 200; ++i)
    {
        Vector3 p = Vector3::LerpBeyond(a, b, static_cast<float>(i) / 200.0f);
        if (p.x > minX && p.x < maxX && p.z > minZ && p.z < maxZ)
            return true;
    }
    return false;
}

TEST_F(Mesh, APathGoesRoundAWallThroughItsGap)
{
    Floor(20, 10);
    // A wall across the floor from z = -5 to z = 3, leaving a gap of two units at z 3..5.
    Box({0, 0, -1}, {1, 2, 8});
    Build();

    Vector3 from{-5, 0, -3};
    Vector3 to{5, 0, -3};
    std::vector<Vector3> path = world.Mesh()->FindPath(from, to);
    ASSERT_GE(path.size(), 3u) << "a straight line would cross the wall";
    EXPECT_LT(FlatDistance(path.front(), from), 0.05f);
    EXPECT_LT(FlatDistance(path.back(), to), 0.05f);
    float padding = world.Settings().agentRadius - CellTolerance;
    bool throughGap = false;
    for (size_t i = 0; i + 1 < path.size(); ++i)
    {
        EXPECT_FALSE(Crosses(path[i], path[i + 1], -0.5f - padding, 0.5f + padding, -6.0f, 3.0f + padding))
            << "segment " << i;
        throughGap = throughGap || path[i].z > 3.0f;
    }
    EXPECT_TRUE(throughGap);
}

TEST_F(Mesh, ARotatedBoxBlocksItsTurnedOutline)
{
    Floor(20, 20);
    // Three units long, turned 45 degrees: it lies along the line x = z.
    BoxCollider& box = Box({0, 0, 0}, {1, 1.5f, 3});
    box.GetTransform().SetAngles({0, 45, 0});
    Build();
    const NavMesh& mesh = *world.Mesh();
    // 1.4 units out along the box: inside it. Across it: 1.4 units from its axis, free floor.
    EXPECT_GT(FlatDistance(mesh.FindNearest({1, 0, 1}).position, {1, 0, 1}), 0.3f);
    EXPECT_LT(FlatDistance(mesh.FindNearest({1, 0, -1}).position, {1, 0, -1}), 0.05f);
}

TEST_F(Mesh, SeparateFloorsAreIslandsUntilABridgeJoinsThem)
{
    Floor(10, 10, {-8, 0, 0});
    Floor(10, 10, {8, 0, 0});
    Build();
    const NavMesh* mesh = world.Mesh();
    EXPECT_EQ(mesh->IslandCount(), 2);
    EXPECT_FALSE(mesh->AreConnected(mesh->FindNearest({-8, 0, 0}), mesh->FindNearest({8, 0, 0})));
    EXPECT_TRUE(mesh->FindPath({-8, 0, 0}, {8, 0, 0}).empty());

    Floor(8, 2);   // from x = -4 to 4: overlaps both
    Build();
    mesh = world.Mesh();
    EXPECT_EQ(mesh->IslandCount(), 1);
    EXPECT_TRUE(mesh->AreConnected(mesh->FindNearest({-8, 0, 0}), mesh->FindNearest({8, 0, 0})));
    EXPECT_FALSE(mesh->FindPath({-8, 0, 0}, {8, 0, 0}).empty());
}

TEST_F(Mesh, ARaisedFloorIsReachedOnlyOverARamp)
{
    Floor(10, 10);
    // A platform one unit up, out of reach of a 0.4 step...
    Floor(6, 6, {12, 1, 0});
    Build();
    EXPECT_EQ(world.Mesh()->IslandCount(), 2);
    // ...until a ramp leads up to it: a box tilted by about 14 degrees, its top from y = 0 at
    // x = 5 to y = 1 at x = 9.
    SceneObject& ramp = Floor(5.1f, 2, {7, 0.5f, 0});
    ramp.GetTransform().SetAngles({0, 0, std::atan2(1.0f, 4.0f) * Scalar::DegreesPerRadian});
    Build();
    const NavMesh* mesh = world.Mesh();
    EXPECT_EQ(mesh->IslandCount(), 1);
    NavPoint top = mesh->FindNearest({12, 1, 0});
    EXPECT_NEAR(top.position.y, 1.0f, 0.15f);
    EXPECT_TRUE(mesh->AreConnected(mesh->FindNearest({0, 0, 0}), top));
}

TEST_F(Mesh, NoFloorGivesNoMeshAndNoComplaint)
{
    Box({0, 0, 0}, {1, 1, 1});
    LogCapture log;
    EXPECT_FALSE(world.Rebuild());
    EXPECT_EQ(world.Mesh(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Mesh, AFloorTooSmallForTheWalkersIsReported)
{
    Floor(0.5f, 0.5f);
    LogCapture log;
    EXPECT_FALSE(world.Rebuild());
    EXPECT_EQ(world.Mesh(), nullptr);
    EXPECT_EQ(log.Count("No navigation mesh for scene 'Nav': nothing of the floor is left walkable for walkers "
                        "of this size"),
              1)
        << (log.Lines().empty() ? std::string() : log.Lines()[0].text);
}

TEST_F(Mesh, AHugeFloorIsBuiltWithCoarserCells)
{
    // 4 km across at 0.2 units a cell would be 20 000 cells a side; the grid is capped instead.
    Floor(4000, 4000);
    Build();
    NavPoint middle = world.Mesh()->FindNearest({0, 0, 0});
    EXPECT_LT(FlatDistance(middle.position, {0, 0, 0}), 0.05f);
    EXPECT_EQ(world.Mesh()->IslandCount(), 1);
}

TEST_F(Mesh, AWiderWalkerKeepsFartherFromWalls)
{
    Floor(20, 20);
    Box({0, 0, 0}, {1, 1.5f, 1});
    auto gapTo = [&] { return FlatDistance(world.Mesh()->FindNearest({0, 0, 0}).position, {0, 0, 0}) - 0.5f; };
    Build();
    float narrow = gapTo();
    SceneObject& settingsObject = scene.CreateObject("Settings");
    settingsObject.AttachComponent<NavSettings>().agentRadius = 1.2f;
    Build();
    EXPECT_EQ(world.Settings().agentRadius, 1.2f);
    float wide = gapTo();
    EXPECT_NEAR(narrow, 0.4f, CellTolerance);
    EXPECT_NEAR(wide, 1.2f, CellTolerance);
}

} // namespace
