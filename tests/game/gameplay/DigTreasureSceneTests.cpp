// A buried treasure in a dig scene: the chunks lying over it report themselves through a trigger
// relay when the scene starts, and once the last of them is released the treasure turns into a
// carriable item of its kind that a carrier's trigger can touch.

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/gameplay/DigTreasure.h"
#include "game/tools/EzPool.h"
#include "tests/game/gameplay/DigSiteFixture.h"

using namespace dig_tests;
using engine::Vector3;

namespace {

// Lies under chunks 1 and 2 of layer 1 (x = 2 and 4); counts the chunks over it at the start.
const char* TreasureObjects = R"(,
    {"name": "Treasure", "position": [3, -0.32, 0], "rotation": [0, 30, 0], "scale": [1.5, 1.5, 1.5], "components": [
        {"type": "engine.BoxCollider", "isTrigger": true, "size": [1.2, 0.1, 0.2]},
        {"type": "TriggerEnterCustomEvents", "compareTag": "Chunk",
         "EnteredTrigger": [{"target": "@Treasure:Velloran.DigTreasure", "call": "GetOverlapped"}]},
        {"type": "Velloran.DigTreasure", "treasureId": 1}]},
    {"name": "Hand", "position": [-20, 0, 0], "components": [
        {"type": "engine.RigidBody", "kinematic": true, "gravity": false},
        {"type": "engine.SphereCollider", "isTrigger": true, "radius": 0.3}]})";

class DigTreasureScene : public DigSiteFixture
{
protected:
    void StartWithTreasure(int kind1Limit = 0)
    {
        Start(ManagerObjects(kind1Limit) + "," + DigSiteObject({}) + TreasureObjects);
        Frames(1);
    }
    Velloran::DigTreasure& Treasure() { return Get<Velloran::DigTreasure>("Treasure"); }
    std::vector<Velloran::CarriableObject*> Items()
    {
        std::vector<Velloran::CarriableObject*> items;
        for (Velloran::CarriableObject* piece : Pieces())
            if (piece->Id == 1)
                items.push_back(piece);
        return items;
    }
};

// Hiding a chunk ends its trigger contact without an exit, so the releases come here as the
// designer wiring of a scene would raise them.
TEST_F(DigTreasureScene, ATreasureUnderTwoChunksTurnsIntoItsItemAtTheSecondRelease)
{
    StartWithTreasure();
    ASSERT_EQ(Treasure().OverlappingChunkCount(), 2);

    Treasure().GetReleased();
    EXPECT_TRUE(Object("Treasure").IsSelfActive());
    EXPECT_TRUE(Items().empty());

    Treasure().GetReleased();
    EXPECT_FALSE(Object("Treasure").IsSelfActive());
    std::vector<Velloran::CarriableObject*> items = Items();
    ASSERT_EQ(items.size(), 1u);
    engine::Transform& item = items[0]->GetTransform();
    engine::Transform& buried = Object("Treasure").GetTransform();
    EXPECT_TRUE(items[0]->GetObject().IsActiveInTree());
    EXPECT_EQ(item.Parent(), nullptr);
    EXPECT_EQ(item.Position(), buried.Position());
    EXPECT_EQ(item.Rotation(), buried.Rotation());
    EXPECT_EQ(item.LocalScale(), Vector3(1.5f, 1.5f, 1.5f));
    ASSERT_NE(items[0]->GetCollider(), nullptr);
    EXPECT_TRUE(items[0]->GetCollider()->IsEnabled());

    // A carrier's trigger reaching for it touches it.
    engine::SceneObject& hand = Object("Hand");
    hand.GetTransform().SetPosition(item.Position());
    Frames(1);
    EXPECT_TRUE(runtime->GetService<engine::PhysicsWorld>()->AreTouching(*hand.FindComponent<engine::Collider>(),
                                                                          *items[0]->GetCollider()));

    // Each further report that leaves the count at 0 brings out one more.
    Treasure().GetOverlapped();
    EXPECT_EQ(Items().size(), 1u);
    Treasure().GetReleased();
    EXPECT_EQ(Items().size(), 2u);
}

TEST_F(DigTreasureScene, ATreasureWhosePoolIsAtItsLimitStaysInPlaceUntilAnItemCanCome)
{
    StartWithTreasure(/*kind1Limit=*/1);   // a limit of 1 lets no copy out
    engine::LogCapture log;
    Treasure().GetReleased();
    Treasure().GetReleased();
    EXPECT_EQ(Treasure().OverlappingChunkCount(), 0);
    EXPECT_TRUE(Object("Treasure").IsSelfActive());
    EXPECT_TRUE(Items().empty());
    EXPECT_TRUE(log.Contains("DigTreasure on 'Treasure': the pool for treasureId 1 is at its limit; the treasure stays in place"));

    Get<EzPool>("Pools/Kind1").maxObjectCount = 0;
    Treasure().GetOverlapped();
    Treasure().GetReleased();
    EXPECT_FALSE(Object("Treasure").IsSelfActive());
    EXPECT_EQ(Items().size(), 1u);
}

TEST_F(DigTreasureScene, ATreasureOfAKindWithoutAPoolIsReportedAndStays)
{
    StartWithTreasure();
    Treasure().treasureId = 9;
    engine::LogCapture log;
    Treasure().GetReleased();
    Treasure().GetReleased();
    EXPECT_TRUE(Object("Treasure").IsSelfActive());
    EXPECT_TRUE(Pieces().empty());
    EXPECT_TRUE(log.Contains("DigTreasure on 'Treasure': the pool registry has no pool for treasureId 9"));
}

} // namespace
