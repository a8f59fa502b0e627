// Overlap and push-out between spheres and oriented boxes.

#include <gtest/gtest.h>

#include "engine/physics/BroadPhase.h"
#include "engine/physics/Geometry.h"

using namespace engine;

namespace {

// A sphere without turn, scale or offset, so its centre and radius are the numbers passed in.
WorldShape SphereAt(Vector3 at, float radius)
{
    return MakeSphere({at, Quaternion::Identity(), Vector3::One()}, {}, radius);
}

// The size is the full edge length, so a 2 reaches 1 to each side. The yaw is in degrees about the
// y axis.
WorldShape BoxAt(Vector3 at, Vector3 size, float yaw = 0.0f)
{
    return MakeBox({at, Quaternion::Euler(0, yaw, 0), Vector3::One()}, {}, size);
}

void ExpectVector(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Uses a different scale on each axis and a quarter turn, so that swapped axes or a wrong order of
// scaling and turning would show.
TEST(Geometry, ScaleAndOffsetShapeTheColliders)
{
    WorldPose pose{{1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 1, 3}};
    WorldShape sphere = MakeSphere(pose, {1, 0, 0}, 0.5f);
    ExpectVector(sphere.centre, {1, 2, 1});   // the local x offset, scaled by 2 and turned onto -z
    EXPECT_FLOAT_EQ(sphere.Radius(), 1.5f);   // the largest scale axis
    WorldShape box = MakeBox(pose, {}, {1, 1, 1});
    // Half of 1 times the scale (2, 1, 3). These are the box's own axes, before the turn.
    ExpectVector(box.half, {1, 0.5f, 1.5f});
    Aabb bounds = box.Bounds();
    // The quarter turn swaps the box's x and z in the world: 1.5 to either side along x and 1
    // along z, which gives a minimum of (-0.5, 1.5, 2).
    ExpectVector(bounds.min, {1 - 1.5f, 1.5f, 3 - 1});
}

// Shapes that just touch do not overlap, so each kind is tried a little nearer and a little
// farther than touching.
TEST(Geometry, OverlapIsStrict)
{
    EXPECT_TRUE(Overlap(SphereAt({0, 0, 0}, 1), SphereAt({1.9f, 0, 0}, 1)));
    EXPECT_FALSE(Overlap(SphereAt({0, 0, 0}, 1), SphereAt({2, 0, 0}, 1)));
    EXPECT_TRUE(Overlap(BoxAt({0, 0, 0}, {2, 2, 2}), SphereAt({1.4f, 0, 0}, 0.5f)));
    // The sphere's centre is 0.4 past the edge along both x and y, about 0.57 away and more than
    // its radius of 0.5, though along each axis alone they would overlap.
    EXPECT_FALSE(Overlap(BoxAt({0, 0, 0}, {2, 2, 2}), SphereAt({1.4f, 1.4f, 0}, 0.5f)));   // near the edge only
    EXPECT_TRUE(Overlap(BoxAt({0, 0, 0}, {2, 2, 2}), BoxAt({1.9f, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(Overlap(BoxAt({0, 0, 0}, {2, 2, 2}), BoxAt({2, 0, 0}, {2, 2, 2})));
    // A box turned by 45 degrees reaches sqrt(2) along x.
    EXPECT_TRUE(Overlap(BoxAt({0, 0, 0}, {2, 2, 2}, 45), BoxAt({2.3f, 0, 0}, {2, 2, 2})));
    // They touch at 1.41 + 1 = 2.41, so 2.3 overlaps and 2.5 does not.
    EXPECT_FALSE(Overlap(BoxAt({0, 0, 0}, {2, 2, 2}, 45), BoxAt({2.5f, 0, 0}, {2, 2, 2})));
}

// The push is the move that takes the first shape out of the second, so it points away from the
// second.
TEST(Geometry, PushOutTakesTheShortestWay)
{
    Vector3 push;
    ASSERT_TRUE(Penetration(SphereAt({1.8f, 0, 0}, 1), SphereAt({0, 0, 0}, 1), push));
    ExpectVector(push, {0.2f, 0, 0});
    ASSERT_TRUE(Penetration(SphereAt({0, 1.3f, 0}, 0.5f), BoxAt({0, 0, 0}, {4, 2, 4}), push));
    // The sphere's lowest point is at 0.8 and the box's top at 1.
    ExpectVector(push, {0, 0.2f, 0});
    // Centre inside the box: out through the nearest face.
    ASSERT_TRUE(Penetration(SphereAt({1.7f, 0.2f, 0}, 0.5f), BoxAt({0, 0, 0}, {4, 4, 4}), push));
    // From x = 1.7 it is 0.3 to the face at 2, plus the radius of 0.5 to clear it.
    ExpectVector(push, {0.8f, 0, 0});
    // A box leaving a sphere, and a box leaving a box along the face of least overlap.
    ASSERT_TRUE(Penetration(BoxAt({0, 1.2f, 0}, {1, 1, 1}), SphereAt({0, 0, 0}, 1), push));
    ExpectVector(push, {0, 0.3f, 0});
    ASSERT_TRUE(Penetration(BoxAt({0.5f, 1.8f, 0}, {2, 2, 2}), BoxAt({0, 0, 0}, {2, 2, 2}), push));
    // The boxes overlap by 1.5 along x but just 0.2 along y, so y is the shorter way out.
    ExpectVector(push, {0, 0.2f, 0});
    EXPECT_FALSE(Penetration(BoxAt({0, 2.1f, 0}, {2, 2, 2}), BoxAt({0, 0, 0}, {2, 2, 2}), push));
}

TEST(BroadPhase, LargeEntriesAreVisitedByEveryQuery)
{
    UniformGrid grid(2.0f);
    UniformGrid::Range small = grid.RangeOf({{0, 0, 0}, {1, 1, 1}});
    // A hundred units wide on cells of 2, which makes it count as large instead of being entered
    // cell by cell.
    UniformGrid::Range floor = grid.RangeOf({{-50, -1, -50}, {50, 0, 50}});
    UniformGrid::Range far = grid.RangeOf({{30, 0, 30}, {31, 1, 31}});
    EXPECT_FALSE(small.large);
    EXPECT_TRUE(floor.large);
    grid.Insert(1, small);
    grid.Insert(2, floor);
    grid.Insert(3, far);
    std::vector<uint32_t> seen;
    grid.Query(grid.RangeOf({{0.5f, 0.5f, 0.5f}, {1.5f, 1.5f, 1.5f}}), [&](uint32_t id) { seen.push_back(id); });
    // Query may report an id more than once, and in no set order, so the list is sorted and made
    // unique before comparing.
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen, (std::vector<uint32_t>{1, 2}));
    // Remove takes the same range as Insert did, since the range tells where the entry is kept.
    grid.Remove(2, floor);
    grid.Remove(1, small);
    seen.clear();
    grid.Query(small, [&](uint32_t id) { seen.push_back(id); });
    EXPECT_TRUE(seen.empty());
    // Entry 3 is still in the grid, but it is not a large one.
    EXPECT_EQ(grid.LargeCount(), 0u);
}

// Puts 5000 small boxes on a field of 100 by 50, then looks some of them up again after the table
// has grown.
TEST(BroadPhase, ManyCellsGrowTheTableWithoutLosingEntries)
{
    UniformGrid grid(1.0f);
    for (uint32_t i = 0; i < 5000; ++i)
    {
        float x = static_cast<float>(i % 100) + 0.25f;
        float z = static_cast<float>(i / 100) + 0.25f;
        // The height range crosses y = -100, so the entries also cover negative coordinates and a
        // border between whole units.
        grid.Insert(i, grid.RangeOf({{x, -100.25f, z}, {x + 0.5f, -99.75f, z + 0.5f}}));
    }
    // Steps of 499 pick 11 ids from 0 to 4990, spread over the rows and columns.
    for (uint32_t i = 0; i < 5000; i += 499)
    {
        float x = static_cast<float>(i % 100) + 0.25f;
        float z = static_cast<float>(i / 100) + 0.25f;
        std::vector<uint32_t> seen;
        grid.Query(grid.RangeOf({{x, -100.25f, z}, {x + 0.5f, -99.75f, z + 0.5f}}), [&](uint32_t id) { seen.push_back(id); });
        // Neighbours may turn up as well; what counts is that the entry itself is found.
        EXPECT_NE(std::find(seen.begin(), seen.end(), i), seen.end()) << i;
    }
}

} // namespace
