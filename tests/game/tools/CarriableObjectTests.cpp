/*
 * Follows a pooled item from its EzPool into the world and back, checking its active state,
 * parent, collider and the pool's queue count on the way. The fixture loads a scene where a
 * PoolManager refers to a pool of two bones, and Place brings one of them out ready for use. The
 * tests then return items after a delay, drop bones through the manager or raise the item's
 * confirmation events. Delays run on the scaled clock, so the frame counts depend on the time
 * scale.
 */
#include <cmath>

#include "engine/physics/Collider.h"
#include "game/tools/CarriableObject.h"
#include "game/tools/EzPool.h"
#include "game/tools/PoolManager.h"
#include "tests/game/tools/ToolsFixture.h"

using engine::Vector3;
using Velloran::CarriableObject;
using Velloran::PoolManager;

namespace {

class CarriableTest : public tools_tests::ToolsFixture
{
protected:
    void SetUp() override
    {
        ToolsFixture::SetUp();
        // Written before the scene is loaded, because the pool in the scene refers to this
        // template.
        Write("templates/WhiteBone.json", R"({ "name": "WhiteBone", "components": [
            { "type": "EzPoolObject" },
            { "type": "engine.SphereCollider", "isTrigger": true },
            { "type": "Velloran.CarriableObject", "Id": 3, "col": "@:engine.SphereCollider" } ] })");
        // The bone pool sits at index 3 of digTreasurePool, the slot DropWhiteBone draws from. The
        // Pools object stands at (2, 0, 7), where dropped bones are expected to appear.
        scene = LoadScene("Dig", R"({ "objects": [
            { "name": "Pools", "position": [2, 0, 7], "components": [
                { "type": "Velloran.PoolManager", "digTreasurePool": [ null, null, null, "@Pools/Bones" ] } ],
              "children": [ { "name": "Bones", "components": [
                { "type": "EzPool", "startingPoolSize": 2, "poolObject": "template:WhiteBone" } ] } ] } ] })");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null scene.
        ASSERT_NE(scene, nullptr);
        registry = scene->FindObject("Pools")->FindComponent<PoolManager>();
        pool = scene->FindObject("Pools/Bones")->FindComponent<EzPool>();
        Frame();
    }

    // Takes an item from the pool and places it into the world, as the dig site does.
    CarriableObject& Place(Vector3 position)
    {
        EzPoolObject* copy = pool->GetPoolObject();
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
        EXPECT_NE(copy, nullptr);
        copy->GetTransform().SetPosition(position);
        copy->GetObject().SetSelfActive(true);
        CarriableObject& item = *copy->GetObject().FindComponent<CarriableObject>();
        // Set on every placement, since a copy keeps the collider state it was returned with and
        // may come out switched off.
        item.SetColliderActive(true);
        return item;
    }

    engine::Scene* scene = nullptr;
    PoolManager* registry = nullptr;
    EzPool* pool = nullptr;
};

} // namespace

TEST_F(CarriableTest, DisableObjectReturnsTheItemToItsPoolAfterTheDelay)
{
    CarriableObject& item = Place({1, 0, 1});
    EXPECT_EQ(item.Id, 3);
    EXPECT_EQ(pool->QueuedCount(), 1u);
    item.DisableObject(1.0f);
    // A frame is 0.125 s, so seven make 0.875 s, just short of the delay, and the eighth reaches 1
    // s.
    Frames(7);
    EXPECT_TRUE(item.GetObject().IsSelfActive());
    EXPECT_EQ(pool->QueuedCount(), 1u);
    Frame();
    EXPECT_FALSE(item.GetObject().IsSelfActive());
    EXPECT_EQ(item.GetObject().Parent(), &pool->GetObject());
    EXPECT_EQ(pool->QueuedCount(), 2u);

    // A delay of 0 returns it at the next frame; game time is scaled time.
    CarriableObject& next = Place({0, 0, 0});
    next.DisableObject(0.0f);
    EXPECT_TRUE(next.GetObject().IsSelfActive());
    Frame();
    EXPECT_FALSE(next.GetObject().IsSelfActive());

    CarriableObject& slow = Place({0, 0, 0});
    engine::Time::SetTimeScale(0.5f);
    slow.DisableObject(1.0f);
    // At half speed 15 frames give 0.9375 scaled seconds, and the sixteenth completes the second.
    Frames(15);
    EXPECT_TRUE(slow.GetObject().IsSelfActive());
    Frame();
    EXPECT_FALSE(slow.GetObject().IsSelfActive());
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(CarriableTest, AnItemComesBackOutWithTheColliderStateItWasReturnedWith)
{
    CarriableObject& item = Place({1, 0, 1});
    ASSERT_NE(item.GetCollider(), nullptr);
    EXPECT_TRUE(item.GetCollider()->IsEnabled());

    // Delivered: the receiver switches the collider off, then the item goes back to its pool.
    item.SetColliderActive(false);
    item.DisableObject(0.0f);
    Frame();
    EzPoolObject* again = nullptr;
    // Two copies are queued and the item may be either, so copies are taken until it turns up.
    while (EzPoolObject* copy = pool->GetPoolObject())
        if (copy->GetObject().FindComponent<CarriableObject>() == &item)
        {
            again = copy;
            break;
        }
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(item.GetCollider()->IsEnabled());
    again->GetObject().SetSelfActive(true);
    EXPECT_FALSE(item.GetCollider()->IsEnabled());   // until its placement switches it on
    item.SetColliderActive(true);
    EXPECT_TRUE(item.GetCollider()->IsEnabled());
}

TEST_F(CarriableTest, DropWhiteBonePlacesABoneWithItsColliderOn)
{
    CarriableObject& delivered = Place({0, 0, 0});
    delivered.SetColliderActive(false);
    delivered.GetObject().FindComponent<EzPoolObject>()->ReturnToPool(true);

    // The second drop is the delivered bone, returned with its collider off.
    for (int drop = 0; drop < 3; ++drop)
        registry->DropWhiteBone();
    // Two bones were queued for three drops, so the pool had to supply one more than its starting
    // size.
    EXPECT_EQ(pool->QueuedCount(), 0u);
    int placed = 0;
    // Placed bones are roots of the scene, while returned ones hang under the pool's object, so
    // walking the roots counts just the placed ones.
    for (engine::SceneObject* root : scene->RootObjects())
    {
        auto* item = root->FindComponent<CarriableObject>();
        if (!item)
            continue;
        ++placed;
        EXPECT_TRUE(root->IsSelfActive());
        EXPECT_TRUE(item->GetCollider()->IsEnabled());
        EXPECT_EQ(root->GetTransform().Position(), Vector3(2, 0, 7));
        Vector3 euler = root->GetTransform().Angles();
        EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
        EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
        // A bone is turned about the vertical axis only, by a whole number of degrees. The
        // tolerance absorbs rounding in the rotation: 37.004 would pass, 37.3 would not.
        EXPECT_NEAR(euler.y, std::round(euler.y), 1e-2f);
    }
    EXPECT_EQ(placed, 3);
}

TEST_F(CarriableTest, DropWhiteBoneWithoutAWhiteBonePoolDoesNothing)
{
    // Cuts off index 3 and leaves three null slots, so the drop must check the size before it
    // reads the slot.
    registry->digTreasurePool.resize(3);
    registry->DropWhiteBone();
    EXPECT_EQ(pool->QueuedCount(), 2u);
}

TEST_F(CarriableTest, ConfirmationsRaiseTheDesignerEvents)
{
    CarriableObject& item = Place({0, 0, 0});
    int carried = 0;
    int sunk = 0;
    item.AddedToCarrier.AddCall([&] { ++carried; });
    item.AddedToSink.AddCall([&] { ++sunk; });
    item.ConfirmAddedToCarrier();
    item.ConfirmAddedToSink();
    // The second confirmation raises its event again: nothing limits it to once per item.
    item.ConfirmAddedToSink();
    EXPECT_EQ(carried, 1);
    EXPECT_EQ(sunk, 2);
}
