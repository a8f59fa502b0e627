// The carrier picks items up on contact, up to the capacity that the upgrade manager gives for
// the experience level, and stacks them on the character's back.

#include "tests/game/gameplay/CarryFixture.h"

#include "engine/core/Transform.h"
#include "game/economy/XpManager.h"

using namespace carry_tests;
using engine::Vector3;

namespace {

class CarrierPickupTest : public CarryFixture
{
};

TEST_F(CarrierPickupTest, PicksUpToTheCapacityOfTheExperienceLevelAndStacksTheItems)
{
    Start();
    EXPECT_EQ(carrier->maxCapacity, 3);   // level 0, not the designer default of 5
    auto items = PickUp({"Pools/Fossil0", "Pools/Fossil1", "Pools/Fossil0"});
    EXPECT_EQ(reportedCounts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Get<ReceiveLog>("Full").times.size(), 1u);   // ReachedMaxCapacity at the third
    EXPECT_EQ(Played("BoneOut"), 3);
    EXPECT_GE(Vibrations(), 1);

    // A fourth item touched stays on the ground, free.
    auto& fourth = Place("Pools/Fossil1", PlayerPosition());
    Frames(3);
    EXPECT_EQ(carrier->GetCurrentCarryCount(), 3);
    EXPECT_FALSE(fourth.IsBeingCarried);
    EXPECT_EQ(fourth.GetObject().Parent(), nullptr);
    EXPECT_EQ(Played("BoneOut"), 3);
    EXPECT_EQ(reportedCounts.size(), 3u);

    // The flights end on the stack: slot i at (0, 0.12 i, 0) under the stack root.
    Run(0.6);
    engine::Transform& root = Object("Player/CarryRoot").GetTransform();
    for (size_t i = 0; i < items.size(); ++i)
    {
        engine::Transform& item = items[i]->GetTransform();
        EXPECT_EQ(item.Parent(), &root) << i;
        EXPECT_NEAR(item.LocalPosition().y, 0.12f * static_cast<float>(i), 1e-5f) << i;
        EXPECT_NEAR(item.LocalPosition().x, 0.0f, 1e-5f) << i;
        EXPECT_NEAR(item.LocalPosition().z, 0.0f, 1e-5f) << i;
        EXPECT_EQ(item.LocalScale(), Vector3::One()) << i;
        EXPECT_TRUE(items[i]->IsBeingCarried) << i;
    }

    // A level up re-reads the capacity; the fourth, already touching, waits for a new contact.
    Get<Qelvo::XpManager>("Xp").AddXp(10);
    EXPECT_EQ(carrier->maxCapacity, 4);
    Frames(3);
    EXPECT_FALSE(fourth.IsBeingCarried);
    MovePlayer({0, 0.5, 5});
    Frames(2);
    MovePlayer({0, 0.5, 0});
    Frames(2);
    EXPECT_TRUE(fourth.IsBeingCarried);
    EXPECT_EQ(reportedCounts, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Get<ReceiveLog>("Full").times.size(), 2u);
}

TEST_F(CarrierPickupTest, AShowOffPickupFliesAboveAndBehindFirstThenOntoTheStack)
{
    Start();
    auto& item = Place("Pools/ShowOff0", PlayerPosition() + Vector3(0.2f, 0, 0));
    Frames(2);
    ASSERT_TRUE(item.IsBeingCarried);
    engine::Transform& player = Object("Player").GetTransform();
    engine::Transform& root = Object("Player/CarryRoot").GetTransform();
    // Under the player's own object until 0.35 s, at (0, 3.5, -2) give or take 1.3 in x and y.
    Run(0.3);
    EXPECT_EQ(item.GetTransform().Parent(), &player);
    const Vector3 showOff = item.GetTransform().LocalPosition();
    EXPECT_NEAR(showOff.z, -2.0f, 0.1f);
    EXPECT_GT(showOff.y, 3.5f - 1.4f);
    EXPECT_LT(showOff.y, 3.5f + 1.4f);
    Run(0.1);
    EXPECT_EQ(item.GetTransform().Parent(), &root);
    Run(0.5);
    EXPECT_NEAR(item.GetTransform().LocalPosition().y, 0.0f, 1e-5f);
    EXPECT_EQ(item.GetTransform().LocalRotation(), engine::Quaternion::Identity());
}

// Bad data, not a crash: the manager can't answer without its curve.
TEST_F(CarrierPickupTest, WithoutACapacityCurveTheCarrierKeepsItsCapacityAndSaysWhy)
{
    engine::LogCapture log;
    CarrySceneOptions options;
    options.upgrades = R"("levelWiseSpeed": null)";
    Start(options);
    EXPECT_EQ(carrier->maxCapacity, 5);
    EXPECT_TRUE(log.Contains("ObjectCarrier on 'Player' keeps capacity 5: UpgradeManager on 'Upgrades' has no "
                             "levelWiseMaxCarry"));
    PickUp({"Pools/Fossil0"});
    EXPECT_EQ(reportedCounts, (std::vector<int>{1}));
}

TEST_F(CarrierPickupTest, WithoutAStackRootItemsStackOnTheCarriersOwnObject)
{
    engine::LogCapture log;
    CarrySceneOptions options;
    options.carryRoot = R"("carryRoot": null)";
    Start(options);
    EXPECT_TRUE(log.Contains("ObjectCarrier on 'Player' has no carryRoot; items stack on its own object"));
    auto items = PickUp({"Pools/Fossil0", "Pools/Fossil0"});
    Run(0.6);
    EXPECT_EQ(items[1]->GetTransform().Parent(), &Object("Player").GetTransform());
    EXPECT_NEAR(items[1]->GetTransform().LocalPosition().y, 0.12f, 1e-5f);
}

} // namespace
