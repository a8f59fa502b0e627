// Walkers on the mesh: arriving, stopping, avoiding each other, destinations off the mesh or
// out of reach, coming and going from the crowd, speed 0, and walking the same way every run.

#include "tests/engine/nav/NavFixture.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/core/Random.h"

using namespace engine;
using namespace nav_tests;

namespace {

// Adds nothing to the fixture and gives the tests below their suite name.
class Walking : public NavFixture
{
};

// Walks from one side of a wall to the other and checks position and speed on the way, then that
// the walker stays put after arriving.
TEST_F(Walking, AWalkerGoesRoundAWallAndArrives)
{
    Floor(20, 10);
    Box({0, 0, -1}, {1, 2, 8});   // wall from z = -5 to 3, gap at z 3..5
    Build();
    NavWalker& walker = Walker({-5, 0, -3});
    walker.SetDestination({5, 0, -3});
    EXPECT_FALSE(walker.HasArrived()) << "arrival is the crowd's to tell, never within SetDestination";

    // The mesh keeps a walker's centre about one agent radius away from walls. The 0.2 taken off
    // is slack for the mesh's coarseness.
    float padding = world.Settings().agentRadius - 0.2f;
    float fastest = 0.0f;
    bool wentRound = false;
    // FramesUntil calls this before each frame and once after the last, so the checks in it cover
    // the starting position and each step of the way.
    int frames = FramesUntil(
        [&] {
            Vector3 at = walker.GetTransform().Position();
            // The wall reaches 0.5 to either side of x = 0 and ends at z = 3. Both limits are
            // widened by the padding, and being inside takes both at once.
            EXPECT_FALSE(std::fabs(at.x) < 0.5f + padding && at.z < 3.0f + padding)
                << "inside the wall at " << at.x << ", " << at.z;
            EXPECT_NEAR(at.y, 0.0f, 0.15f);
            wentRound = wentRound || at.z > 3.0f;
            fastest = std::max(fastest, walker.Velocity().Length());
            return walker.HasArrived();
        },
        60 * 20);
    ASSERT_GE(frames, 0) << "never arrived";
    EXPECT_TRUE(wentRound);
    // About 19 units of way at 3.5 units a second: well under ten seconds.
    EXPECT_LT(frames, 60 * 10);
    EXPECT_LE(fastest, walker.MaxSpeed() + 1e-3f);
    // Shows that the walker really gets up to speed: at 3.5 units a second it must have passed
    // 2.8.
    EXPECT_GT(fastest, walker.MaxSpeed() * 0.8f);
    EXPECT_LE(FlatDistance(walker.GetTransform().Position(), {5, 0, -3}), NavWalker::MinimumStoppingDistance);
    EXPECT_FALSE(walker.IsDestinationUnreachable());

    // Once there it stands, and stays arrived.
    Vector3 there = walker.GetTransform().Position();
    Frames(60);
    EXPECT_TRUE(walker.HasArrived());
    // Compared with the place of arrival and not with the destination, so that slow drifting
    // shows.
    EXPECT_LT(FlatDistance(walker.GetTransform().Position(), there), 0.01f);
    EXPECT_LT(walker.Velocity().Length(), 0.01f);
}

// Starts 12 units away with a stopping distance of 2, so it should walk about 10 and then stand.
TEST_F(Walking, AWalkerStopsAtItsStoppingDistance)
{
    Floor(20, 10);
    Build();
    NavWalker& walker = Walker({-6, 0, 0});
    walker.SetStoppingDistance(2.0f);
    walker.SetDestination({6, 0, 0});
    ASSERT_GE(FramesUntil([&] { return walker.HasArrived(); }, 60 * 10), 0);
    float left = FlatDistance(walker.GetTransform().Position(), {6, 0, 0});
    EXPECT_LE(left, 2.0f);
    // One frame at 3.5 units a second is about 0.06 units, so 0.3 leaves ample room. A walker
    // heading on for the point itself would fail the check after the next 60 frames.
    EXPECT_GT(left, 1.7f) << "one frame of walking at most past the stopping distance";
    Frames(60);
    EXPECT_GT(FlatDistance(walker.GetTransform().Position(), {6, 0, 0}), 1.5f) << "it stands where it arrived";
}

// Both walk the line z = 0 in opposite directions, so neither has a reason to leave it but the
// other one.
TEST_F(Walking, TwoWalkersPassingHeadOnAvoidEachOther)
{
    Floor(20, 6);
    Build();
    NavWalker& a = Walker({-6, 0, 0}, "A");
    NavWalker& b = Walker({6, 0, 0}, "B");
    a.SetDestination({6, 0, 0});
    b.SetDestination({-6, 0, 0});
    // Larger than any distance on a floor of 20 by 6, so the first measurement replaces it.
    float closest = 100.0f;
    float aside = 0.0f;
    int frames = FramesUntil(
        [&] {
            closest = std::min(closest, FlatDistance(a.GetTransform().Position(), b.GetTransform().Position()));
            // The greatest distance of either walker from the line z = 0. It is enough that one of
            // them steps aside.
            aside = std::max({aside, std::fabs(a.GetTransform().Position().z), std::fabs(b.GetTransform().Position().z)});
            return a.HasArrived() && b.HasArrived();
        },
        60 * 20);
    ASSERT_GE(frames, 0) << "stuck face to face";
    // The way is 12 units, about 3.4 seconds at full speed. Six seconds leave time for stepping
    // aside but not for a long standoff.
    EXPECT_LT(frames, 60 * 6);
    // Two radii apart is touching; the crowd lets them brush a little, never pass through.
    EXPECT_GT(closest, 2.0f * world.Settings().agentRadius * 0.8f);
    EXPECT_GT(aside, world.Settings().agentRadius * 0.5f) << "they stepped aside for each other";
}

// Sends one walker off the mesh twice and a second walker once. Such a destination counts as
// reachable, since the walker goes to the nearest point instead.
TEST_F(Walking, ADestinationOffTheMeshGoesToItsNearestPointLoggedOncePerWalker)
{
    Floor(10, 10);
    Build();
    NavWalker& walker = Walker({0, 0, 0}, "Visitor");
    LogCapture log;
    walker.SetDestination({9, 0, 0});   // four units beyond the floor's edge at x = 5
    // Destination gives the point walked to, not the one asked for: x = 9 comes back as the
    // floor's edge at 5 less the agent radius.
    Vector3 snapped = walker.Destination();
    EXPECT_NEAR(snapped.x, 5.0f - world.Settings().agentRadius, 0.25f);
    EXPECT_NEAR(snapped.z, 0.0f, 0.05f);
    ASSERT_GE(FramesUntil([&] { return walker.HasArrived(); }, 60 * 10), 0);
    EXPECT_FALSE(walker.IsDestinationUnreachable());
    EXPECT_LT(FlatDistance(walker.GetTransform().Position(), snapped), 0.1f);

    // Off the mesh again, on another side. The walker goes there just the same, but the log must
    // not grow.
    walker.SetDestination({0, 0, -20});
    ASSERT_GE(FramesUntil([&] { return walker.HasArrived(); }, 60 * 10), 0);
    ASSERT_EQ(log.Lines().size(), 1u) << "once per walker, however often";
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    char nearest[64];
    // The expected text is made from the snapped point, because its exact coordinates depend on
    // how the mesh came out.
    std::snprintf(nearest, sizeof(nearest), "(%.2f, %.2f, %.2f)", static_cast<double>(snapped.x),
                  static_cast<double>(snapped.y), static_cast<double>(snapped.z));
    EXPECT_EQ(log.Lines()[0].text, "NavWalker on 'Visitor': destination (9.00, 0.00, 0.00) is off the navigation "
                                   "mesh; walking to the nearest point on it " +
                                       std::string(nearest));

    // Another walker logs its own once.
    NavWalker& other = Walker({0, 0, 2}, "Other");
    other.SetDestination({0, 0, 30});
    EXPECT_EQ(log.Lines().size(), 2u);
}

// The floors cover x -13 to -3 and x 6 to 10, which leaves a gap of 9 units. The destination is on
// the mesh, yet no way leads there, so nothing is snapped and the walker stays where it is.
TEST_F(Walking, ADestinationOnAnIslandIsReportedAndTheWalkerStands)
{
    Floor(10, 10, {-8, 0, 0});
    Floor(4, 4, {8, 0, 0});   // an island nobody can walk to
    Build();
    NavWalker& walker = Walker({-8, 0, 0}, "Visitor");
    LogCapture log;
    walker.SetDestination({8, 0, 0});
    // Checked without a frame in between: SetDestination itself has to find this out.
    EXPECT_TRUE(walker.IsDestinationUnreachable()) << "known at once, nothing searched";
    Vector3 start = walker.GetTransform().Position();
    Frames(120);
    EXPECT_FALSE(walker.HasArrived());
    EXPECT_TRUE(walker.IsDestinationUnreachable());
    EXPECT_LT(FlatDistance(walker.GetTransform().Position(), start), 0.01f);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    // rfind with position 0 gives 0 just when the text starts with this prefix. The prefix ends
    // before the walker's height, which depends on the mesh.
    EXPECT_EQ(log.Lines()[0].text.rfind("NavWalker on 'Visitor': destination (8.00, 0.00, 0.00) cannot be reached, "
                                        "it is on a part of the navigation mesh that the walker, at (-8.00, ",
                                        0),
              0u)
        << log.Lines()[0].text;

    // The next destination that can be reached clears it.
    walker.SetDestination({-10, 0, 2});
    EXPECT_FALSE(walker.IsDestinationUnreachable());
    EXPECT_GE(FramesUntil([&] { return walker.HasArrived(); }, 60 * 5), 0);
}

// Nothing is built at first, so the walker has no mesh to stand on. It must remember its last
// destination and take it up once a mesh exists.
TEST_F(Walking, WithoutAMeshEveryDestinationIsUnreachable)
{
    NavWalker& walker = Walker({0, 0, 0}, "Lost");
    LogCapture log;
    walker.SetDestination({3, 0, 0});
    // A second destination brings a second line, unlike the warning for a point off the mesh,
    // which comes once per walker.
    walker.SetDestination({4, 0, 0});
    Frames(10);
    EXPECT_TRUE(walker.IsDestinationUnreachable());
    EXPECT_FALSE(walker.IsOnMesh());
    // Compared exactly, as nothing may move a walker that is on no mesh.
    EXPECT_EQ(walker.GetTransform().Position(), Vector3(0, 0, 0));
    EXPECT_EQ(log.Count("NavWalker on 'Lost': destination (3.00, 0.00, 0.00) cannot be reached, there is no "
                        "navigation mesh; it stands still"),
              1);
    EXPECT_EQ(log.Lines().size(), 2u) << "one line per destination";

    // A mesh built later puts it on and sends it on its way.
    Floor(10, 10);
    Build();
    EXPECT_TRUE(walker.IsOnMesh());
    EXPECT_FALSE(walker.IsDestinationUnreachable());
    EXPECT_GE(FramesUntil([&] { return walker.HasArrived(); }, 60 * 5), 0);
    // The later of the two destinations counts. At x = 4 it lies inside the new floor, whose edge
    // is at 5.
    EXPECT_LT(FlatDistance(walker.GetTransform().Position(), {4, 0, 0}), 0.1f);
}

// Takes three walkers out in three ways: by the object, by the component and by destroying. The
// first two must come back with their destinations.
TEST_F(Walking, WalkersLeaveTheCrowdWhenDeactivatedDisabledOrDestroyed)
{
    Floor(20, 20);
    Build();
    NavWalker& a = Walker({-5, 0, 0}, "A");
    NavWalker& b = Walker({0, 0, 0}, "B");
    NavWalker& c = Walker({5, 0, 0}, "C");
    // Each gets 8 units to go, more than two seconds of walking, so after the 30 frames below all
    // three are still on their way.
    for (NavWalker* walker : {&a, &b, &c})
        walker->SetDestination(walker->GetTransform().Position() + Vector3(0, 0, 8));
    Frames(30);
    EXPECT_EQ(world.CrowdAgentCount(), 3);

    a.GetObject().SetSelfActive(false);
    b.SetEnabled(false);
    // The count has to be right at once, with no frame after the switches.
    EXPECT_EQ(world.CrowdAgentCount(), 1);
    EXPECT_FALSE(a.IsOnMesh());
    Vector3 aStopped = a.GetTransform().Position();
    Frames(30);
    EXPECT_EQ(a.GetTransform().Position(), aStopped) << "an inactive walker is not moved";
    EXPECT_EQ(a.Velocity(), Vector3());

    // The frame after Destroy comes before the counts are checked. From here on the reference c
    // must not be used.
    engine::Destroy(c.GetObject());
    Frames(1);
    // Zero although a and b still exist: inactive and disabled walkers are not counted.
    EXPECT_EQ(world.WalkerCount(), 0u);
    EXPECT_EQ(world.CrowdAgentCount(), 0);

    // Back on: they walk on to the destinations they had.
    a.GetObject().SetSelfActive(true);
    b.SetEnabled(true);
    // Both rejoin without a frame, and neither is given its destination again.
    EXPECT_EQ(world.CrowdAgentCount(), 2);
    EXPECT_GE(FramesUntil([&] { return a.HasArrived() && b.HasArrived(); }, 60 * 5), 0);
}

// Fills the crowd while some are already walking, to show that growing it loses nobody's way.
TEST_F(Walking, TheCrowdGrowsForManyWalkersAndKeepsThemWalking)
{
    Floor(40, 40);
    Build();
    std::vector<NavWalker*> walkers;
    for (int i = 0; i < 70; ++i)
    {
        // Ten walkers to a row, 3 units apart: x runs from -14 to 13 and z from -14 to 4. Walker
        // 37 starts at (7, -5) and goes to (7, 3). The farthest goals, at z = 12, are still well
        // inside the floor's edge at 20.
        float x = static_cast<float>(i % 10) * 3.0f - 14.0f;
        float z = static_cast<float>(i / 10) * 3.0f - 14.0f;
        walkers.push_back(&Walker({x, 0, z}, "W" + std::to_string(i)));
        walkers.back()->SetDestination({x, 0, z + 8.0f});
        if (i == 10)
            Frames(5);   // some already walking when the crowd fills up
    }
    EXPECT_EQ(world.CrowdAgentCount(), 70);
    // Holds when all 70 count as arrived in the same frame, so one that is pushed away and loses
    // its arrival would delay it.
    int frames = FramesUntil(
        [&] { return std::all_of(walkers.begin(), walkers.end(), [](NavWalker* w) { return w->HasArrived(); }); },
        60 * 20);
    EXPECT_GE(frames, 0);
}

// Speed 0 is a valid value: the walker keeps its destination, has not arrived and does not call it
// unreachable.
TEST_F(Walking, ASpeedOfZeroStandsStillUntilItIsRaised)
{
    Floor(10, 10);
    Build();
    NavWalker& walker = Walker({-3, 0, 0}, "Still", 0.0f);
    walker.SetDestination({3, 0, 0});
    Vector3 start = walker.GetTransform().Position();
    Frames(60);
    Vector3 at = walker.GetTransform().Position();
    // Catches a position spoiled by dividing by the speed of 0.
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    EXPECT_LT(FlatDistance(at, start), 1e-3f);
    EXPECT_EQ(walker.Velocity().Length(), 0.0f);
    EXPECT_FALSE(walker.HasArrived());
    EXPECT_FALSE(walker.IsDestinationUnreachable());

    // Raising the speed is enough, with no new SetDestination.
    walker.SetMaxSpeed(3.5f);
    EXPECT_GE(FramesUntil([&] { return walker.HasArrived(); }, 60 * 5), 0);
}

TEST_F(Walking, BadSpeedsAreReportedAndTakenAsZero)
{
    Floor(10, 10);
    Build();
    // Must exist before the walker is made, as Walker sets the bad speed while making it.
    LogCapture log;
    NavWalker& walker = Walker({0, 0, 0}, "Odd", -2.0f);
    EXPECT_EQ(walker.MaxSpeed(), 0.0f);
    // NaN compares false with everything, so a plain test for below 0 would let it through.
    walker.SetAcceleration(std::nanf(""));
    EXPECT_EQ(walker.Acceleration(), 0.0f);
    // A walker made by code is reported by its scene's name, where one from a file is reported by
    // the file's path.
    EXPECT_EQ(log.Count("NavWalker on 'Odd' in scene 'Nav': maxSpeed must be 0 or more (is -2); using 0"), 1);
    EXPECT_EQ(log.Count("NavWalker on 'Odd' in scene 'Nav': acceleration must be 0 or more (is nan); using 0"), 1);
}

// Moves the walker while it is under way. The crowd must take over the new position instead of
// writing its own back over it.
TEST_F(Walking, AWalkerMovedByCodeWalksOnFromWhereItWasPut)
{
    Floor(20, 20);
    Build();
    NavWalker& walker = Walker({-8, 0, 0});
    walker.SetDestination({8, 0, 0});
    // Half a second, at most 1.75 units from the start, so the old place is still far from the one
    // set next.
    Frames(30);
    walker.GetTransform().SetPosition({0, 0, 7});
    Frames(1);
    // One frame on from the new place, not from the old one.
    EXPECT_LT(FlatDistance(walker.GetTransform().Position(), {0, 0, 7}), 0.2f);
    EXPECT_GE(FramesUntil([&] { return walker.HasArrived(); }, 60 * 10), 0);
    EXPECT_LT(FlatDistance(walker.GetTransform().Position(), {8, 0, 0}), 0.1f);
}

// The floors cover x -13 to -3 and x 3 to 13 and do not touch. Judged from its old place, the
// walker could not reach the destination.
TEST_F(Walking, AWalkerPutOnAnotherFloorAndSentOnAtOnceWalksFromThere)
{
    // A spawner puts a walker at its spawn point and sends it off in the same frame.
    Floor(10, 10, {-8, 0, 0});
    Floor(10, 10, {8, 0, 0});
    Build();
    NavWalker& walker = Walker({-8, 0, 0});
    // No frame runs between this and SetDestination, so SetDestination itself has to take in the
    // move.
    walker.GetTransform().SetPosition({8, 0, -2});
    walker.SetDestination({8, 0, 3});
    EXPECT_FALSE(walker.IsDestinationUnreachable()) << "judged from where it was put, not from the other floor";
    EXPECT_GE(FramesUntil([&] { return walker.HasArrived(); }, 60 * 5), 0);
}

// Even with no way to go, arrival waits for a frame, so code that sets a destination meets the
// same order of events each time.
TEST_F(Walking, ADestinationWhereItStandsIsReachedOnTheNextFrame)
{
    Floor(10, 10);
    Build();
    NavWalker& walker = Walker({1, 0, 1});
    walker.SetDestination({1, 0, 1});
    EXPECT_FALSE(walker.HasArrived());
    Frames(1);
    EXPECT_TRUE(walker.HasArrived());
}

// The box keeps the mesh out of the floor's middle, and the walker is put right there.
TEST_F(Walking, AWalkerPutOffTheMeshIsMovedOntoIt)
{
    Floor(10, 10);
    Box({0, 0, 0}, {2, 2, 2});
    Build();
    NavWalker& walker = Walker({0, 0.5f, 0});   // inside the box
    // Read without a frame: joining the crowd already moves the walker. Its height of 0.5 must be
    // gone as well.
    Vector3 at = walker.GetTransform().Position();
    EXPECT_GE(FlatDistance(at, {0, 0, 0}), 1.0f + world.Settings().agentRadius - 0.2f);
    EXPECT_NEAR(at.y, 0.0f, 0.15f);
}

TEST_F(Walking, PausedTimeMovesNothing)
{
    Floor(10, 10);
    Build();
    NavWalker& walker = Walker({-3, 0, 0});
    walker.SetDestination({3, 0, 0});
    // Gets the walker going first, so that the pause has a movement to stop.
    Frames(10);
    Vector3 at = walker.GetTransform().Position();
    engine.GetClock().timeScale = 0.0f;
    Frames(60);
    // Exactly equal after 60 frames, since a time scale of 0 leaves no time to move in.
    EXPECT_EQ(walker.GetTransform().Position(), at);
    engine.GetClock().timeScale = 1.0f;
    EXPECT_GE(FramesUntil([&] { return walker.HasArrived(); }, 60 * 5), 0);
}

// Changes the mesh under a walker on its way. It gets no new destination, so it must find the way
// round the wall by itself.
TEST_F(Walking, ARebuiltMeshKeepsWalkersOnTheirWay)
{
    Floor(20, 10);
    Build();
    NavWalker& walker = Walker({-8, 0, 0});
    walker.SetDestination({8, 0, 0});
    // The walker has come no farther than x = -6.25 by now, well short of the wall at x = 0.
    Frames(30);
    // A wall goes up across the way, with a gap at the top.
    Box({0, 0, -1}, {1, 2, 8});
    Build();
    bool wentRound = false;
    int frames = FramesUntil(
        [&] {
            wentRound = wentRound || walker.GetTransform().Position().z > 3.0f;
            return walker.HasArrived();
        },
        60 * 15);
    EXPECT_GE(frames, 0);
    EXPECT_TRUE(wentRound);
}

// Two separate engines, the same scene and the same seeded destinations.
struct CrowdRun
{
    // In the order the walkers were made, so that equal indices in two runs mean the same walker.
    std::vector<Vector3> positions;
    std::vector<std::string> log;
};

// Builds its own engine and scene, so a run takes nothing from the one before. The log and the
// final positions are copied out before the engine goes.
CrowdRun WalkACrowd()
{
    LogCapture log;
    Engine engine;
    engine.AddService<PhysicsWorld>();
    NavWorld& world = engine.AddService<NavWorld>(engine);
    Scene& scene = engine.CreateScene("Museum");
    SceneObject& floor = scene.CreateObject("Floor");
    floor.AttachComponent<NavFloor>().size = {30, 0.2f, 20};
    for (int i = 0; i < 6; ++i)
    {
        SceneObject& pillar = scene.CreateObject("Pillar");
        // The pillars stand 4 units apart from x = -10 to 10, with z switching between -2 and 2.
        // The fourth, i = 3, is at (2, 2). At y = 1 a height of 2 puts the foot at 0.
        pillar.GetTransform().SetPosition({static_cast<float>(i) * 4.0f - 10.0f, 1, static_cast<float>(i % 2) * 4 - 2});
        pillar.AttachComponent<BoxCollider>().SetSize({1, 2, 1});
    }
    world.Rebuild();
    // Seeded before the first draw, so each run gets the same numbers. Both starting places and
    // destinations come from this sequence.
    Random::Seed(42);
    std::vector<NavWalker*> walkers;
    for (int i = 0; i < 12; ++i)
    {
        SceneObject& object = scene.CreateObject("Walker");
        // Braces evaluate from left to right, so x is drawn before z on any compiler. As function
        // arguments the two could swap.
        object.GetTransform().SetPosition({Random::Range(-14.0f, 14.0f), 0, Random::Range(-9.0f, 9.0f)});
        walkers.push_back(&object.AttachComponent<NavWalker>());
    }
    for (int frame = 0; frame < 60 * 20; ++frame)
    {
        // Walkers draw in a fixed order, and how many draw depends on who has arrived. One small
        // difference in a walk thus shifts the later destinations and shows in the end. Every 180
        // frames, 3 seconds, all of them draw anew, even those under way.
        for (NavWalker* walker : walkers)
            if (!walker->HasDestination() || walker->HasArrived() || frame % 180 == 0)
                walker->SetDestination({Random::Range(-14.0f, 14.0f), 0, Random::Range(-9.0f, 9.0f)});
        engine.Frame(FrameSeconds);
    }
    CrowdRun run;
    for (NavWalker* walker : walkers)
        run.positions.push_back(walker->GetTransform().Position());
    for (const LogCapture::Line& line : log.Lines())
        run.log.push_back(line.text);
    return run;
}

// Compares with plain equality and no tolerance: the same way means the same to the last bit.
TEST(WalkingTwice, TheSameSceneAndSeedWalkTheSameWay)
{
    CrowdRun first = WalkACrowd();
    CrowdRun second = WalkACrowd();
    // Asserted, not just expected, because the loop indexes both lists by the first one's size.
    ASSERT_EQ(first.positions.size(), second.positions.size());
    for (size_t i = 0; i < first.positions.size(); ++i)
    {
        EXPECT_EQ(first.positions[i].x, second.positions[i].x) << i;
        EXPECT_EQ(first.positions[i].y, second.positions[i].y) << i;
        EXPECT_EQ(first.positions[i].z, second.positions[i].z) << i;
    }
    EXPECT_EQ(first.log, second.log);
}

} // namespace
