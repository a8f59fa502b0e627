// A placeholder touched by the player turns into a live carriable item of its kind where it
// stood, and goes back to its pool.

#include "tests/game/gameplay/CarryFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/gameplay/StaticCarriableObject.h"

using namespace carry_tests;
using engine::Quaternion;
using engine::Vector3;
using Velloran::CarriableObject;

namespace {

const Vector3 Spot{5, 0.5f, 5};

// A shelf to stand placeholders on, a bystander that is not the player, and two placeholders
// placed straight into the scene: one with a pool handle that no pool ever held, one without.
const char* PlaceholderObjects = R"(
    {"name": "Shelf", "position": [4, 0, 4], "rotation": [0, 45, 0]},
    {"name": "Bystander", "position": [0, 0.5, -20],
     "components": [{"type": "engine.SphereCollider", "isTrigger": true, "radius": 0.5}]},
    {"name": "Loose", "position": [-5, 0.5, 5],
     "components": [{"type": "EzPoolObject"}, {"type": "engine.SphereCollider", "isTrigger": true, "radius": 0.3},
                    {"type": "Velloran.StaticCarriableObject", "id": 1, "ezPoolObject": "@Loose:EzPoolObject"}]},
    {"name": "Unhandled", "position": [-5, 0.5, -5],
     "components": [{"type": "engine.SphereCollider", "isTrigger": true, "radius": 0.3},
                    {"type": "Velloran.StaticCarriableObject", "id": 1}]},)";

class PlaceholderTest : public CarryFixture
{
protected:
    void SetUp() override
    {
        CarryFixture::SetUp();
        CarrySceneOptions options;
        options.extraObjects = PlaceholderObjects;
        Start(options);
    }

    // Takes a placeholder from its pool and stands it on the shelf at `position`, turned.
    engine::SceneObject& PlacePlaceholder(Vector3 position)
    {
        EzPoolObject* copy = Get<EzPool>("Pools/Placeholders").GetPoolObject();
        if (!copy)
            throw std::runtime_error("no placeholder");
        engine::Transform& placed = copy->GetTransform();
        placed.SetParent(&Object("Shelf").GetTransform(), true);
        placed.SetPose(position, Quaternion::Euler(0, 30, 0));
        copy->GetObject().SetSelfActive(true);
        return copy->GetObject();
    }
};

TEST_F(PlaceholderTest, TheTouchOfThePlayerTurnsItIntoALiveItemWhereItStoodAndReturnsItToItsPool)
{
    engine::SceneObject& placeholder = PlacePlaceholder(Spot);
    Step();

    // Another object touching it changes nothing.
    Object("Bystander").GetTransform().SetPosition(Spot);
    Step();
    Frames(2);
    EXPECT_TRUE(placeholder.IsSelfActive());
    EXPECT_EQ(Get<EzPool>("Pools/Fossil1").QueuedCount(), 0u);

    MovePlayer(Spot + Vector3(0.3f, 0, 0));
    Step();
    EXPECT_FALSE(placeholder.IsSelfActive());
    EXPECT_TRUE(placeholder.FindComponent<EzPoolObject>()->IsQueued());
    engine::Transform& shelf = Object("Shelf").GetTransform();
    ASSERT_EQ(shelf.ChildCount(), 1);
    CarriableObject* item = shelf.GetChild(0)->GetObject().FindComponent<CarriableObject>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Id, 1);
    EXPECT_TRUE(item->GetObject().IsSelfActive());
    EXPECT_TRUE(IsColliderOn(*item));
    EXPECT_NEAR(Vector3::Distance(item->GetTransform().Position(), Spot), 0.0f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(item->GetTransform().Rotation(), Quaternion::Euler(0, 30, 0)), 0.0f, 0.01f);
    EXPECT_EQ(carrier->GetCurrentCarryCount(), 0);

    // Switched on inside the player's trigger, the item is picked up at the next step.
    Step();
    EXPECT_EQ(carrier->GetCurrentCarryCount(), 1);
    EXPECT_TRUE(item->IsBeingCarried);
}

TEST_F(PlaceholderTest, APlaceholderWhosePoolHandsOutNothingStaysWhereItIs)
{
    Get<EzPool>("Pools/Fossil1").maxObjectCount = 1;   // lets none out
    engine::SceneObject& placeholder = PlacePlaceholder(Spot);
    MovePlayer(Spot);
    Step();
    Step();
    EXPECT_TRUE(placeholder.IsSelfActive());
    EXPECT_EQ(Object("Shelf").GetTransform().ChildCount(), 1);   // the placeholder itself
    EXPECT_EQ(carrier->GetCurrentCarryCount(), 0);
}

// Placed straight into the scene, a placeholder has no pool to go back to: it would stay and
// hand out a new item at every touch. Without a pool handle at all it would fail outright.
TEST_F(PlaceholderTest, APlaceholderWithoutAPoolIsSwitchedOffOnceItGaveItsItem)
{
    for (const char* name : {"Loose", "Unhandled"})
    {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        engine::SceneObject& placeholder = Object(name);
        const Vector3 at = placeholder.GetTransform().Position();
        const int carried = carrier->GetCurrentCarryCount();
        MovePlayer(at);
        Step();
        EXPECT_FALSE(placeholder.IsSelfActive());
        EXPECT_TRUE(log.Contains(std::string("StaticCarriableObject on '") + name +
                                 "' has no pool to go back to; it is switched off"));
        Step();
        EXPECT_EQ(carrier->GetCurrentCarryCount(), carried + 1);

        // Touched again: nothing more comes out.
        MovePlayer({0, 0.5f, -10});
        Step();
        MovePlayer(at);
        Step();
        Step();
        EXPECT_EQ(carrier->GetCurrentCarryCount(), carried + 1);
        MovePlayer({0, 0.5f, -10});
        Step();
    }
}

TEST_F(PlaceholderTest, AMissingPoolHandleOrKindIsReported)
{
    runtime.reset();
    engine::LogCapture log;
    CarrySceneOptions options;
    options.extraObjects = std::string(PlaceholderObjects) + R"(
        {"name": "Odd", "position": [5, 0.5, -5],
         "components": [{"type": "engine.SphereCollider", "isTrigger": true, "radius": 0.3},
                        {"type": "Velloran.StaticCarriableObject", "id": 9, "ezPoolObject": "@Loose:EzPoolObject"}]},)";
    Start(options);
    EXPECT_TRUE(log.Contains("StaticCarriableObject on 'Unhandled' has no ezPoolObject; it is switched off when touched"));
    MovePlayer({5, 0.5f, -5});
    Step();
    EXPECT_TRUE(log.Contains("StaticCarriableObject on 'Odd': no pool for id 9 in digTreasurePool"));
    EXPECT_TRUE(Object("Odd").IsSelfActive());
}

} // namespace
