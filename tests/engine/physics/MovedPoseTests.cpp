// The step refreshes only colliders whose transform or an ancestor changed: every way code
// can move a collider must reach it, or the world pairs and pushes against a stale shape.

#include "tests/engine/physics/PhysicsFixture.h"

#include <functional>
#include <random>

using namespace engine;
using namespace physics_tests;

namespace {

// A trigger "Item" two levels down (Grand/Holder/Item), a zone at x = 10 it can be moved
// into, and an empty "Carrier" at the zone to hang things under.
class MovedPose : public PhysicsFixture
{
public:   // the move table below reaches in
    SceneObject& zone = Object("Zone", {10, 0, 0});
    SceneObject& grand = Object("Grand", {0, 0, 0});
    SceneObject& holder = scene.CreateObject("Holder", &grand.GetTransform());
    SceneObject& item = scene.CreateObject("Item", &holder.GetTransform());
    SceneObject& carrier = Object("Carrier", {10, 0, 0});
    SphereCollider* itemCollider = nullptr;

    void SetUp() override
    {
        Box(zone, {1, 1, 1}, true);
        Probe(zone);
        itemCollider = &Sphere(item, 0.25f, true);
    }

    Transform& T(SceneObject& object) { return object.GetTransform(); }
    std::string Last() const { return journal.empty() ? std::string("(none)") : journal.back(); }

    // The world's pair agrees with the shapes as they are now.
    void ExpectPairMatchesShapes()
    {
        bool overlapping = Overlap(itemCollider->ComputeWorldShape(), zone.FindComponent<BoxCollider>()->ComputeWorldShape());
        EXPECT_EQ(world.AreTouching(*itemCollider, *zone.FindComponent<BoxCollider>()), overlapping);
    }
};

struct MoveCase
{
    const char* name;
    std::function<void(MovedPose&)> prepare;   // before the first step; may be empty
    std::function<void(MovedPose&)> move;      // between steps: brings the item into the zone
};

class MovedIn : public MovedPose, public ::testing::WithParamInterface<MoveCase>
{
};

TEST_P(MovedIn, EntersOnTheNextStep)
{
    const MoveCase& c = GetParam();
    if (c.prepare)
        c.prepare(*this);
    Step(2);
    ASSERT_TRUE(journal.empty()) << "the item starts outside the zone";

    c.move(*this);
    ASSERT_NEAR(T(item).Position().x, 10.0f, 2.0f) << "the move itself brings the item to the zone";
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Zone<-Item"}));
    ExpectPairMatchesShapes();
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayCodeMovesIt, MovedIn,
    ::testing::Values(
        MoveCase{"OwnLocalPosition", {}, [](MovedPose& f) { f.T(f.item).SetLocalPosition({10, 0, 0}); }},
        MoveCase{"OwnWorldPosition", {}, [](MovedPose& f) { f.T(f.item).SetPosition({10, 0, 0}); }},
        MoveCase{"OwnTranslate", {}, [](MovedPose& f) { f.T(f.item).Translate({10, 0, 0}); }},
        MoveCase{"ParentPosition", {}, [](MovedPose& f) { f.T(f.holder).SetLocalPosition({10, 0, 0}); }},
        MoveCase{"GrandparentPosition", {}, [](MovedPose& f) { f.T(f.grand).SetPosition({10, 0, 0}); }},
        MoveCase{"GrandparentRotation", [](MovedPose& f) { f.T(f.item).SetLocalPosition({0, 0, 10}); },
                 [](MovedPose& f) { f.T(f.grand).SetLocalAngles({0, 90, 0}); }},
        MoveCase{"ParentWorldRotation", [](MovedPose& f) { f.T(f.item).SetLocalPosition({0, 0, 10}); },
                 [](MovedPose& f) { f.T(f.holder).SetRotation(Quaternion::Euler(0, 90, 0)); }},
        MoveCase{"ParentPositionAndRotation", [](MovedPose& f) { f.T(f.item).SetLocalPosition({0, 0, 5}); },
                 [](MovedPose& f) { f.T(f.holder).SetPose({5, 0, 0}, Quaternion::Euler(0, 90, 0)); }},
        MoveCase{"ParentLooksAt", [](MovedPose& f) { f.T(f.item).SetLocalPosition({0, 0, 10}); },
                 [](MovedPose& f) { f.T(f.holder).LookAt({20, 0, 0}); }},
        MoveCase{"ParentScale", [](MovedPose& f) { f.T(f.item).SetLocalPosition({1, 0, 0}); },
                 [](MovedPose& f) { f.T(f.holder).SetLocalScale({10, 1, 1}); }},
        MoveCase{"GrandparentScale", [](MovedPose& f) { f.T(f.item).SetLocalPosition({2, 0, 0}); },
                 [](MovedPose& f) { f.T(f.grand).SetLocalScale({5, 5, 5}); }},
        // The sphere grows from 0.25 to 2 and reaches from x = 8 into the zone's face at 9.5.
        MoveCase{"OwnScale", [](MovedPose& f) { f.T(f.item).SetLocalPosition({8, 0, 0}); },
                 [](MovedPose& f) { f.T(f.item).SetLocalScale({8, 8, 8}); }},
        MoveCase{"ReparentedKeepingLocalPose", {},
                 [](MovedPose& f) { f.T(f.item).SetParent(&f.T(f.carrier), false); }},
        MoveCase{"ParentReparentedKeepingLocalPose", {},
                 [](MovedPose& f) { f.T(f.holder).SetParent(&f.T(f.carrier), false); }},
        MoveCase{"DetachedToTheRoot", [](MovedPose& f) {
                     f.T(f.grand).SetPosition({-10, 0, 0});
                     f.T(f.item).SetLocalPosition({10, 0, 0});
                 },
                 [](MovedPose& f) { f.T(f.item).SetParent(nullptr, false); }},
        // Only the last of several moves before a step counts.
        MoveCase{"MovedAwayThenIn", {},
                 [](MovedPose& f) {
                     f.T(f.item).SetPosition({30, 0, 0});
                     f.T(f.holder).SetPosition({-5, 0, 0});
                     f.T(f.item).SetPosition({10, 0, 0});
                 }},
        MoveCase{"MovedWhileInactive", {},
                 [](MovedPose& f) {
                     f.item.SetSelfActive(false);
                     f.T(f.item).SetPosition({10, 0, 0});
                     f.item.SetSelfActive(true);
                 }},
        MoveCase{"ParentMovedWhileInactive", {},
                 [](MovedPose& f) {
                     f.holder.SetSelfActive(false);
                     f.T(f.holder).SetPosition({10, 0, 0});
                     f.holder.SetSelfActive(true);
                 }},
        MoveCase{"ReparentedFromAnInactiveParent", [](MovedPose& f) { f.holder.SetSelfActive(false); },
                 [](MovedPose& f) { f.T(f.item).SetParent(&f.T(f.carrier), false); }}),
    [](const ::testing::TestParamInfo<MoveCase>& param) { return std::string(param.param.name); });

TEST_F(MovedPose, MovedOutAndBackBeforeAStepChangesNothing)
{
    T(item).SetPosition({10, 0, 0});
    Step();
    ASSERT_EQ(journal.size(), 1u);

    T(item).SetPosition({30, 0, 0});
    T(holder).SetLocalScale({3, 3, 3});
    T(item).SetPosition({10, 0, 0});
    T(holder).SetLocalScale({1, 1, 1});
    T(item).SetPosition({10, 0, 0});
    Step(2);
    EXPECT_EQ(journal.size(), 1u) << "no exit and no second enter";
    ExpectPairMatchesShapes();

    // And the other way round: in and out again between two steps is never seen.
    T(item).SetPosition({0, 0, 0});
    Step();
    ASSERT_EQ(Last(), "exit Zone<-Item");
    T(holder).SetPosition({10, 0, 0});
    T(holder).SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(Last(), "exit Zone<-Item");
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(MovedPose, MovingOrShrinkingAnAncestorEndsThePair)
{
    T(item).SetLocalPosition({1, 0, 0});
    T(holder).SetLocalScale({10, 1, 1});
    Step();
    ASSERT_EQ(journal, (std::vector<std::string>{"enter Zone<-Item"}));
    T(holder).SetLocalScale({1, 1, 1});
    Step();
    EXPECT_EQ(Last(), "exit Zone<-Item");

    T(item).SetLocalPosition({0, 0, 0});
    T(grand).SetPosition({10, 0, 0});
    Step();
    ASSERT_EQ(Last(), "enter Zone<-Item");
    T(grand).Translate({0, 5, 0});
    Step();
    EXPECT_EQ(Last(), "exit Zone<-Item");
    ExpectPairMatchesShapes();
}

TEST_F(MovedPose, AfterReparentingTheNewParentsMovesCountAndTheOldOnesDoNot)
{
    // Under the carrier, at the same world place (the origin), so nothing happens yet.
    T(carrier).SetPosition({-10, 0, 0});
    T(item).SetParent(&T(carrier), true);
    Step();
    ASSERT_TRUE(journal.empty());

    T(grand).SetPosition({10, 0, 0});   // the old chain no longer carries it
    Step();
    EXPECT_TRUE(journal.empty());
    T(carrier).SetPosition({0, 0, 0});  // the new one does
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Zone<-Item"}));

    // Reparenting the whole branch under the item's old grandparent, which sits at x = 10:
    // the item's world place is kept, then the branch's new root moves it out.
    T(carrier).SetParent(&T(grand), true);
    Step();
    EXPECT_EQ(journal.size(), 1u);
    T(grand).SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(Last(), "exit Zone<-Item");
    ExpectPairMatchesShapes();
}

TEST_F(MovedPose, AColliderSwitchedOnUnderAMovedParentUsesTheNewPlace)
{
    itemCollider->SetEnabled(false);
    Step();
    T(holder).SetPosition({10, 0, 0});
    Step();
    EXPECT_TRUE(journal.empty());
    itemCollider->SetEnabled(true);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Zone<-Item"}));

    // Switched off, moved out with its parent, switched on: no pair is left behind.
    item.SetSelfActive(false);
    Step();
    T(grand).SetPosition({0, 0, 20});
    Step();
    item.SetSelfActive(true);
    Step();
    EXPECT_EQ(journal.size(), 1u) << "switching off sends no exit, and outside there is no enter";
    EXPECT_EQ(world.TriggerPairCount(), 0u);
    ExpectPairMatchesShapes();
}

TEST_F(MovedPose, RemovedCollidersLeaveTheirParentsSafeToMoveAndDestroy)
{
    Step();
    engine.Destroy(*itemCollider);
    Step();
    T(grand).SetPosition({5, 0, 0});   // nothing below it is watched any more
    SceneObject& late = scene.CreateObject("Late", &T(holder));
    Sphere(late, 0.25f, true);
    Step();
    EXPECT_TRUE(journal.empty());
    T(grand).SetPosition({10, 0, 0});
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Zone<-Late"}));
    engine.DestroyImmediate(grand);
    T(carrier).SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(world.TriggerPairCount(), 0u);
}

// A static wall moved by code, through its parent, blocks at its new place.
TEST_F(MovedPose, AWallMovedThroughItsParentBlocksWhereItIsNow)
{
    SceneObject& gate = Object("Gate", {50, 0, 0});
    SceneObject& wall = scene.CreateObject("Wall", &T(gate));
    Box(wall, {1, 4, 4});
    SceneObject& runner = Object("Runner", {0, 0, 0});
    Body(runner, {5, 0, 0});
    Sphere(runner, 0.5f);
    Step();
    T(gate).SetPosition({3, 0, 0});
    Step(50);   // 1 s: 5 units if nothing stopped it
    EXPECT_NEAR(runner.GetTransform().Position().x, 2.0f, 0.05f);

    // Turned edge-on and widened by scale: the gate still blocks where it is now.
    T(runner).SetPosition({3, 0, 6});
    runner.FindComponent<RigidBody>()->velocity = {0, 0, -5};
    T(gate).SetLocalAngles({0, 90, 0});
    T(gate).SetLocalScale({3, 1, 1});
    Step(50);
    EXPECT_NEAR(runner.GetTransform().Position().z, 2.0f, 0.05f);
}

TEST_F(MovedPose, ReparentedUnderAnInactiveParentLeavesSilentlyAndComesBackWithIt)
{
    T(item).SetPosition({10, 0, 0});
    Step();
    ASSERT_EQ(journal.size(), 1u);
    carrier.SetSelfActive(false);
    T(item).SetParent(&T(carrier), true);   // switches the item's collider off on the way
    Step(2);
    EXPECT_EQ(journal.size(), 1u) << "deactivation sends no exit";
    EXPECT_EQ(world.TriggerPairCount(), 0u);

    T(carrier).SetPosition({0, 0, 0});
    carrier.SetSelfActive(true);
    Step();
    EXPECT_EQ(journal.size(), 1u) << "back on, but away from the zone";
    T(carrier).SetPosition({10, 0, 0});
    Step();
    EXPECT_EQ(Last(), "enter Zone<-Item");
    ExpectPairMatchesShapes();
}

// Random edits all over a hierarchy of colliders, bodies running through it: after every
// step the world's pairs are exactly the pairs a brute-force test of the current shapes finds.
TEST_F(MovedPose, RandomHierarchyEditsAlwaysMatchABruteForceCheck)
{
    std::mt19937 random(23);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto pick = [&](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };

    std::vector<SceneObject*> nodes{&grand, &holder, &item, &carrier, &zone};
    std::vector<Collider*> colliders{itemCollider, zone.FindComponent<BoxCollider>()};
    for (int i = 0; i < 90; ++i)
    {
        // Every third node is a root; the others hang under an earlier node.
        Transform* parent = i % 3 == 0 ? nullptr : &T(*nodes[pick(nodes.size())]);
        SceneObject& node = scene.CreateObject("Node" + std::to_string(i), parent);
        T(node).SetLocalPosition({uniform(-3, 3), uniform(-1, 1), uniform(-3, 3)});
        nodes.push_back(&node);
        if (i % 4 == 3)
            continue;   // a node with no collider of its own
        bool trigger = i % 5 != 0;
        if (i % 2)
            colliders.push_back(&Sphere(node, uniform(0.2f, 0.8f), trigger));
        else
            colliders.push_back(&Box(node, {uniform(0.2f, 1.5f), uniform(0.2f, 1.5f), uniform(0.2f, 1.5f)}, trigger));
    }
    std::vector<RigidBody*> movers;
    for (int i = 0; i < 6; ++i)
    {
        SceneObject& runner = Object("Runner" + std::to_string(i), {uniform(-5, 5), 0, uniform(-5, 5)});
        movers.push_back(&Body(runner, {uniform(-4, 4), 0, uniform(-4, 4)}));
        colliders.push_back(&Sphere(runner, 0.4f, i % 2 == 0));
        nodes.push_back(&runner);
    }

    auto edit = [&] {
        SceneObject& node = *nodes[pick(nodes.size())];
        Transform& transform = T(node);
        switch (pick(9))
        {
        case 0: transform.SetLocalPosition({uniform(-6, 6), uniform(-1, 1), uniform(-6, 6)}); break;
        case 1: transform.Translate({uniform(-1, 1), 0, uniform(-1, 1)}); break;
        case 2: transform.SetLocalAngles({0, uniform(0, 360), uniform(-20, 20)}); break;
        case 3: transform.SetLocalScale(Vector3::One() * uniform(0.5f, 1.8f)); break;
        case 4: node.SetSelfActive(!node.IsSelfActive()); break;
        case 5:
        {
            Collider& collider = *colliders[pick(colliders.size())];
            collider.SetEnabled(!collider.IsEnabled());
            break;
        }
        case 6:
        {
            Transform& other = T(*nodes[pick(nodes.size())]);
            if (!other.IsChildOf(transform))
                transform.SetParent(&other, pick(2) == 0);
            break;
        }
        case 7: transform.SetParent(nullptr, pick(2) == 0); break;
        default:
        {
            // Moved and moved back: nothing happened.
            Vector3 was = transform.LocalPosition();
            transform.SetLocalPosition(was + Vector3(3, 0, 0));
            transform.SetLocalPosition(was);
            break;
        }
        }
    };

    auto expectPairs = [&](int step) {
        size_t count = 0;
        for (size_t a = 0; a < colliders.size(); ++a)
            for (size_t b = a + 1; b < colliders.size(); ++b)
            {
                Collider& x = *colliders[a];
                Collider& y = *colliders[b];
                if (!x.IsEnabledInTree() || !y.IsEnabledInTree() || (!x.IsTrigger() && !y.IsTrigger()) ||
                    &x.GetObject() == &y.GetObject())
                    continue;
                RigidBody* bodyX = x.OwningBody();
                if (bodyX && bodyX == y.OwningBody())
                    continue;
                bool overlapping = Overlap(x.ComputeWorldShape(), y.ComputeWorldShape());
                EXPECT_EQ(world.AreTouching(x, y), overlapping)
                    << "step " << step << ": " << x.GetObject().Path() << " / " << y.GetObject().Path();
                count += overlapping ? 1 : 0;
            }
        EXPECT_EQ(world.TriggerPairCount(), count) << "step " << step;
    };

    for (int step = 0; step < 150; ++step)
    {
        for (RigidBody* body : movers)
        {
            Vector3 at = body->Position();
            if (std::fabs(at.x) > 7)
                body->velocity.x = -body->velocity.x;
            if (std::fabs(at.z) > 7)
                body->velocity.z = -body->velocity.z;
        }
        for (int i = 0; i < 4; ++i)
            edit();
        Step();
        expectPairs(step);
        if (HasFailure())
            return;
    }
}

} // namespace
