// Trigger enter and exit: when pairs start and end, who hears of it, and what a callback may do.

#include "tests/engine/physics/PhysicsFixture.h"

#include <algorithm>
#include <random>
#include <set>

using namespace engine;
using namespace physics_tests;

namespace {

class Triggers : public PhysicsFixture
{
};

// The zone spans x = 2.5 to 3.5, so the runner of radius 0.25 overlaps it while its centre is
// between 2.25 and 3.75. In 120 steps of 0.1 it travels 12 units, well past the far side. Its two
// probes each write a line, which is why the runner's entries come twice.
TEST_F(Triggers, EnterAndExitReachEveryComponentOfBothObjects)
{
    SceneObject& zone = Object("Zone", {3, 0, 0});
    Box(zone, {1, 1, 1}, true);
    Probe(zone);
    SceneObject& runner = Object("Runner", {0, 0, 0});
    Body(runner, {5, 0, 0});
    Sphere(runner, 0.25f);
    Probe(runner);
    Probe(runner);   // a second listener on the same object

    Step(200 / 5 * 3);   // 2.4 s: through the zone and out again
    // The side that moved hears first.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Runner<-Zone", "enter Runner<-Zone", "enter Zone<-Runner",
                                                 "exit Runner<-Zone", "exit Runner<-Zone", "exit Zone<-Runner"}));
}

TEST_F(Triggers, EnterComesAfterTheStepThatMadeTheOverlap)
{
    SceneObject& zone = Object("Zone", {1, 0, 0});
    Box(zone, {1, 1, 1}, true);
    Probe(zone);
    SceneObject& runner = Object("Runner", {0, 0, 0});
    RigidBody& body = Body(runner, {10, 0, 0});
    Sphere(runner, 0.25f);
    int steps = 0;
    // The limit ends the loop if no callback ever comes; the count of steps then fails the check
    // below.
    while (journal.empty() && steps < 20)
    {
        Step();
        ++steps;
    }
    // The sphere reaches 0.25 of the box's face at x = 0.5 after 0.025 s, in the second step.
    EXPECT_EQ(steps, 2);
    // After two steps of 0.2 the sphere's edge is at 0.4 + 0.25 = 0.65. After the first it was at
    // 0.45, still short of the face.
    EXPECT_GT(body.Position().x + 0.25f, 0.5f);
}

// Neither object has a body, so the pair has to come from the change of transform alone. The first
// step settles the world with the item outside, and the second must notice the move.
TEST_F(Triggers, TwoStaticTriggersPairWhenCodeMovesOneIn)
{
    SceneObject& sink = Object("Sink", {0, 0, 0});
    Box(sink, {1, 1, 1}, true);
    Probe(sink);
    SceneObject& item = Object("Item", {5, 0, 0});
    Sphere(item, 0.2f, true);
    Step();
    EXPECT_TRUE(journal.empty());
    item.GetTransform().SetPosition({0.3f, 0, 0});
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Sink<-Item"}));
}

// The boxes overlap by 0.8 in x, so only the rule that a pair needs at least one trigger keeps
// them apart.
TEST_F(Triggers, TwoSolidCollidersNeverPair)
{
    SceneObject& wall = Object("Wall", {0, 0, 0});
    Box(wall, {1, 1, 1});
    Probe(wall);
    SceneObject& crate = Object("Crate", {0.2f, 0, 0});
    Box(crate, {1, 1, 1});
    Step(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.TriggerPairCount(), 0u);
}

// All three colliders are centred on the same point and two are triggers, so their shared body is
// the only thing that keeps them from pairing.
TEST_F(Triggers, CollidersOfOneBodyOrOneObjectNeverPair)
{
    SceneObject& player = Object("Player", {0, 0, 0});
    Body(player, {1, 0, 0});
    Sphere(player, 0.5f);
    Box(player, {2, 2, 2}, true);   // the carrier's trigger on the same object
    SceneObject& hand = scene.CreateObject("Hand", &player.GetTransform());
    Sphere(hand, 0.3f, true);       // a child trigger moving with the same body
    Probe(player);
    Probe(hand);
    Step(5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Triggers, EnabledInsideATriggerEntersOnTheNextStep)
{
    SceneObject& zone = Object("Zone", {0, 0, 0});
    Box(zone, {2, 2, 2}, true);
    Probe(zone);
    SceneObject& item = Object("Item", {0, 0, 0});
    SphereCollider& collider = Sphere(item, 0.2f, true);
    collider.SetEnabled(false);
    Step(2);
    EXPECT_TRUE(journal.empty());

    collider.SetEnabled(true);
    // Enabling only makes the collider take part again; the overlap is found, and the callback
    // sent, by the next step.
    EXPECT_TRUE(journal.empty());   // not at once
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Zone<-Item"}));
}

// Disabling the collider, deactivating its object and destroying it all drop the pair silently.
// The first two can be undone, and the next step then enters anew, because the world no longer
// remembers the old pair.
TEST_F(Triggers, SwitchingOffSendsNoExitAndSwitchingOnEntersAgain)
{
    SceneObject& zone = Object("Zone", {0, 0, 0});
    Box(zone, {2, 2, 2}, true);
    Probe(zone);
    SceneObject& item = Object("Item", {0, 0, 0});
    SphereCollider& collider = Sphere(item, 0.2f, true);
    Step();
    ASSERT_EQ(journal.size(), 1u);

    collider.SetEnabled(false);
    Step(2);
    EXPECT_EQ(journal.size(), 1u) << "no exit when the collider is switched off";
    collider.SetEnabled(true);
    Step();
    // The first entry has the same text, so it is the size of 2 checked further down that proves a
    // second one was added.
    EXPECT_EQ(journal.back(), "enter Zone<-Item");

    item.SetSelfActive(false);
    Step(2);
    EXPECT_EQ(journal.size(), 2u) << "no exit when the object is deactivated";
    item.SetSelfActive(true);
    Step();
    EXPECT_EQ(journal.size(), 3u);

    engine.Destroy(item);
    Step(2);
    EXPECT_EQ(journal.size(), 3u) << "no exit when the object is destroyed";
    EXPECT_EQ(world.TriggerPairCount(), 0u);
}

// Nothing moves here, so the change of radius alone must make the world test the pair again. The
// chunk's near face is at x = 0.8: out of reach at 0.2, inside at 1.0. Shrinking back does send an
// exit, unlike switching a collider off.
TEST_F(Triggers, ChangingTheRadiusAtRunTimeStartsAndEndsOverlaps)
{
    SceneObject& shovel = Object("Shovel", {0, 0, 0});
    SphereCollider& reach = Sphere(shovel, 0.2f, true);
    Probe(shovel);
    SceneObject& chunk = Object("Chunk", {1, 0, 0});
    Box(chunk, {0.4f, 0.4f, 0.4f});
    Step();
    EXPECT_TRUE(journal.empty());
    reach.SetRadius(1.0f);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Shovel<-Chunk"}));
    reach.SetRadius(0.2f);
    Step();
    EXPECT_EQ(journal.back(), "exit Shovel<-Chunk");
}

TEST_F(Triggers, ACallbackMayDestroyOrSwitchOffWhatLaterEventsNameOrEnableNewColliders)
{
    SceneObject& digger = Object("Digger", {0, 0, 0});
    Sphere(digger, 1.0f, true);
    TriggerProbe& probe = Probe(digger);
    SceneObject& first = Object("First", {0.5f, 0, 0});
    Box(first, {0.2f, 0.2f, 0.2f});
    SceneObject& second = Object("Second", {-0.5f, 0, 0});
    Box(second, {0.2f, 0.2f, 0.2f});
    SceneObject& third = Object("Third", {0, 0.5f, 0});
    BoxCollider& late = Box(third, {0.2f, 0.2f, 0.2f});
    late.SetEnabled(false);

    // Both chunks touch the digger in the same step; the first contact removes the other
    // chunk at once and switches the third one on.
    int contacts = 0;
    // Which chunk is reported first is left open, so the test notes the name and builds its
    // expectations from it.
    std::string survivor;
    probe.onEnter = [&](Collider& other) {
        // Only the first contact acts. The third chunk's enter in the second step must leave the
        // survivor alone.
        if (contacts++ == 0)
        {
            survivor = other.GetObject().GetName();
            // The destroyed chunk also overlaps the digger in this step, so its enter must be
            // dropped rather than delivered with a collider that is gone.
            engine.DestroyImmediate(&other.GetObject() == &first ? second : first);
            late.SetEnabled(true);
        }
    };
    Step();
    // The third chunk was switched on during this step's callbacks but is not reported until the
    // next step.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Digger<-" + survivor}));
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Digger<-" + survivor, "enter Digger<-Third"}));
}

// The sphere on the child reaches down to y = 0 and the spot's top is at 0.1, so they overlap. The
// callback receives the child's collider: its body is found on the parent, while its tag is not
// inherited.
TEST_F(Triggers, TagsAndBodiesOfTheOtherCollider)
{
    SceneObject& spot = Object("Spot", {0, 0, 0});
    Box(spot, {2, 0.2f, 2}, true);
    TriggerProbe& probe = Probe(spot);
    SceneObject& player = Object("Player", {0, 0.5f, 0});
    player.SetTag("Player");
    RigidBody& body = Body(player, {0, 0, 0});
    SceneObject& capsule = scene.CreateObject("Capsule", &player.GetTransform());
    Sphere(capsule, 0.5f);
    std::vector<RigidBody*> bodies;
    std::vector<bool> tagged;
    probe.onEnter = [&](Collider& other) {
        bodies.push_back(other.OwningBody());
        tagged.push_back(other.HasTag("Player"));
    };
    Step();
    // Stops the test here if no callback came, since the lines below index both vectors.
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], &body);
    EXPECT_FALSE(tagged[0]);   // the tag is the collider's own object's: "Capsule" is untagged
}

TEST_F(Triggers, ReparentingUnderABodyEndsPairsWithThatBody)
{
    SceneObject& player = Object("Player", {0, 0, 0});
    Body(player, {0, 0, 0});
    Box(player, {2, 2, 2}, true);
    Probe(player);
    SceneObject& item = Object("Item", {0.5f, 0, 0});
    Sphere(item, 0.2f, true);
    Step();
    ASSERT_EQ(journal, (std::vector<std::string>{"enter Player<-Item"}));
    // Picked up: the item now moves with the player's body.
    item.GetTransform().SetParent(&player.GetTransform());
    // Still inside the player's box, which reaches 1 from its centre, so the exit comes from the
    // change of owner and not from the shapes parting.
    item.GetTransform().SetLocalPosition({0, 0.5f, 0});
    Step();
    EXPECT_EQ(journal.back(), "exit Player<-Item");
    EXPECT_EQ(item.FindComponent<SphereCollider>()->OwningBody(), player.FindComponent<RigidBody>());
}

// Car and door overlap throughout and never move. With no body they are separate objects and pair;
// a body on the car becomes the owner of both and ends the pair; removing it brings the pair back.
TEST_F(Triggers, ABodyAddedLaterJoinsItsCollidersIntoOne)
{
    SceneObject& car = Object("Car", {0, 0, 0});
    Box(car, {2, 0.2f, 2});
    SceneObject& door = scene.CreateObject("Door", &car.GetTransform());
    Box(door, {1, 1, 1}, true);
    Probe(door);
    Step();
    ASSERT_EQ(journal, (std::vector<std::string>{"enter Door<-Car"}));
    RigidBody& body = Body(car, {0, 0, 0});
    body.kinematic = true;
    Step();
    EXPECT_EQ(journal.back(), "exit Door<-Car");   // now parts of one body
    // Destroys only the body component; the car and its collider stay.
    engine.Destroy(body);
    Step(2);
    EXPECT_EQ(journal.back(), "enter Door<-Car");
}

// Whatever moves, the world's pairs are exactly the overlapping pairs a brute-force test finds.
TEST_F(Triggers, PairsAlwaysMatchABruteForceCheck)
{
    // A fixed seed replays the same sequence on each run, so a failing step can be reproduced.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-6.0f, 6.0f);
    std::uniform_real_distribution<float> size(0.2f, 1.5f);
    // The order matters to the loop below: indices 0 to 159 are the static colliders, 160 is the
    // floor and the movers follow.
    std::vector<Collider*> colliders;
    std::vector<RigidBody*> movers;
    for (int i = 0; i < 160; ++i)
    {
        SceneObject& object = Object("Static" + std::to_string(i), {place(random), place(random) * 0.2f, place(random)});
        // Every third collider is solid, so the scene also holds overlapping solid pairs that the
        // world must not report.
        bool trigger = i % 3 != 0;
        if (i % 2)
            colliders.push_back(&Sphere(object, size(random) * 0.5f, trigger));
        else
            colliders.push_back(&Box(object, {size(random), size(random), size(random)}, trigger));
        // Turns some boxes by up to 90 degrees either way, so that shapes not aligned with the
        // axes are covered too.
        if (i % 17 == 0)
            object.GetTransform().SetAngles({0, place(random) * 15, 0});
    }
    // A floor big enough for the broad phase's large list.
    SceneObject& floor = Object("Floor", {0, -3, 0});
    colliders.push_back(&Box(floor, {40, 0.5f, 40}, true));
    for (int i = 0; i < 12; ++i)
    {
        SceneObject& object = Object("Mover" + std::to_string(i), {place(random), 0, place(random)});
        RigidBody& body = Body(object, {place(random), place(random) * 0.3f, place(random)});
        movers.push_back(&body);
        colliders.push_back(&Sphere(object, 0.4f, i % 2 == 0));
    }

    // Compares every pair with the world's answer and returns how many should exist. It needs no
    // check for disabled colliders, since this test never switches one off.
    auto expectedPairs = [&] {
        size_t count = 0;
        for (size_t a = 0; a < colliders.size(); ++a)
            for (size_t b = a + 1; b < colliders.size(); ++b)
            {
                Collider& x = *colliders[a];
                Collider& y = *colliders[b];
                if (!x.IsTrigger() && !y.IsTrigger())
                    continue;
                RigidBody* bodyX = x.OwningBody();
                // The null check matters: static colliders have no body, and comparing two nulls
                // as equal would skip every pair among them.
                if (bodyX && bodyX == y.OwningBody())
                    continue;
                bool overlapping = Overlap(x.ComputeWorldShape(), y.ComputeWorldShape());
                EXPECT_EQ(world.AreTouching(x, y), overlapping) << x.GetObject().GetName() << " / " << y.GetObject().GetName();
                // The answer must not depend on the order of the arguments.
                EXPECT_EQ(world.AreTouching(y, x), overlapping);
                count += overlapping ? 1 : 0;
            }
        return count;
    };

    for (int step = 0; step < 120; ++step)
    {
        // Turning movers back at the edges keeps them among the static colliders, so pairs go on
        // starting and ending through all 120 steps.
        for (RigidBody* body : movers)
        {
            Vector3 at = body->Position();
            if (std::fabs(at.x) > 7)
                body->velocity.x = -body->velocity.x;
            if (std::fabs(at.z) > 7)
                body->velocity.z = -body->velocity.z;
            if (std::fabs(at.y) > 3)
                body->velocity.y = -body->velocity.y;
        }
        // Code moves a few static colliders too, and one grows.
        colliders[static_cast<size_t>(step) % 160]->GetTransform().Translate({0.3f, 0, -0.2f});
        // The radius cycles through 0.2, 1.2 and 2.2, so it shrinks as well as grows. The cast
        // holds because index 1 is odd and was therefore created as a sphere.
        if (step % 10 == 0)
            static_cast<SphereCollider*>(colliders[1])->SetRadius(0.2f + 0.1f * static_cast<float>(step % 30));
        Step();
        // Each check walks all 14,878 pairs of the 173 colliders, so it runs only on every fifth
        // step. Those include the steps that change the radius.
        if (step % 5 == 0)
        {
            size_t count = expectedPairs();
            // The count catches what the checks by pair cannot: pairs the world still holds
            // although they should have been skipped.
            EXPECT_EQ(world.TriggerPairCount(), count) << "step " << step;
            // Leaves at the first bad step, before one stale pair repeats its message at each
            // later check.
            if (HasFailure())
                return;
        }
    }
}

} // namespace
