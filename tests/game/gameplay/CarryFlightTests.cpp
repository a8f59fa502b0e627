// One flight at a time on an item's transform: a hand-over ends the item's pickup flight, and a
// restack sends items still on their pickup flight to their new slot.

#include "tests/game/gameplay/CarryFixture.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenDriver.h"

using namespace carry_tests;
using engine::Vector3;

namespace {

class CarryFlightTest : public CarryFixture
{
};

// The show-off part of a pickup takes 0.35 s and ends by moving the item onto the stack root;
// a receiver entered together with the pickup takes the item, the newest of its kind, at 0.25 s,
// in the middle of it. (One item of the kind is carried before, so that the converter, which
// looks for the kind at entry, starts its chain whichever contact comes first.)
TEST_F(CarryFlightTest, AHandOverEndsThePickupFlightSoTheItemStaysWithTheReceiver)
{
    struct Case
    {
        const char* receiver;
        const char* carried;
        const char* pool;
        const char* parent;    // where the handed-over item flies
        double inWorld;        // seconds after the hand-over that the item is still out of its pool
    };
    const Case cases[] = {
        {"Sink", "Pools/Fossil0", "Pools/ShowOff0", "Sink", 0.96},
        {"Converter", "Pools/Fossil1", "Pools/ShowOff1", "Converter/In", 0.46},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.receiver);
        Start();
        PickUp({test.carried});
        Run(0.6);
        const Vector3 at = Object(test.receiver).GetTransform().Position();
        auto& item = Place(test.pool, at);
        item.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});   // the pickup flight would scale it to 1
        MovePlayer(at);
        Step();
        EXPECT_TRUE(item.IsBeingCarried);
        Run(0.25);
        EXPECT_FALSE(item.IsBeingCarried);   // handed over during its show-off
        // Left at the stack's scale rather than half way, as its pool would hand it out again.
        EXPECT_EQ(item.GetTransform().LocalScale(), Vector3::One());
        engine::Transform& receiver = Object(test.parent).GetTransform();
        const double handedOver = Now();
        while (Now() < handedOver + test.inWorld)
        {
            Frames(1);
            if (item.GetTransform().Parent() != &receiver)
            {
                ADD_FAILURE() << "taken from " << test.parent << " at " << Now() - handedOver;
                break;
            }
        }
        runtime.reset();
    }
}

TEST_F(CarryFlightTest, AnItemStillFlyingOntoTheStackGoesToItsNewSlotAfterARestack)
{
    Start();
    PickUp({"Pools/Fossil0"});
    Run(0.6);
    MovePlayer({10, 0.5f, 0});   // the sink of kind 0
    Step();
    Run(0.1);
    auto& late = Place("Pools/Fossil1", PlayerPosition());   // given slot 1
    Step();
    ASSERT_TRUE(late.IsBeingCarried);
    Run(0.2);   // the fossil of kind 0 is handed over: the late item is now at index 0
    ASSERT_EQ(carrier->GetCurrentCarryCount(), 1);
    Run(1.0);
    engine::Transform& item = late.GetTransform();
    EXPECT_EQ(item.Parent(), &Object("Player/CarryRoot").GetTransform());
    EXPECT_NEAR(item.LocalPosition().y, 0.0f, 1e-5f);
    EXPECT_EQ(item.LocalScale(), Vector3::One());
    EXPECT_EQ(item.LocalRotation(), engine::Quaternion::Identity());

    // The next pickup takes slot 1, above it.
    auto& next = Place("Pools/Fossil1", PlayerPosition());
    Step();
    Run(0.6);
    EXPECT_NEAR(next.GetTransform().LocalPosition().y, 0.12f, 1e-5f);
}

// A drop still gliding to its resting place when the player touches it.
TEST_F(CarryFlightTest, APickupEndsAFlightTheItemWasStillOn)
{
    Start();
    auto& item = Place("Pools/Fossil0", PlayerPosition());
    engine::TweenDriver::Current().Slide(item.GetTransform(), {0, 0.5f, 8}, 2.0f);
    Step();
    ASSERT_TRUE(item.IsBeingCarried);
    Run(1.0);
    EXPECT_EQ(item.GetTransform().Parent(), &Object("Player/CarryRoot").GetTransform());
    EXPECT_NEAR(item.GetTransform().LocalPosition().z, 0.0f, 1e-5f);
    EXPECT_NEAR(item.GetTransform().LocalPosition().y, 0.0f, 1e-5f);
}

// Frames of 0.03 s: the hand-over's one-second jump and its item's return to the pool fall due
// inside one frame, and a delayed call due just after the return takes the item out again in
// that frame, before the tweens advance. The jump must not carry the new user's item away.
TEST_F(CarryFlightTest, AnItemBackInItsPoolIsNoLongerMovedByItsHandOverFlight)
{
    frameTime = 0.03f;
    Start();
    auto items = PickUp({"Pools/Fossil0"});
    Run(0.6);
    MovePlayer({10, 0.5f, 0});
    Step();
    while (items[0]->IsBeingCarried)
        Frames(1);
    const double handedOver = Now();
    const Vector3 dropAt{3, 0.5f, 3};
    bool taken = false;
    double takenAt = 0.0;
    Get<ReceiveLog>("Full").Invoke("TakeBack", [&] {
        ASSERT_TRUE(items[0]->GetObject().FindComponent<EzPoolObject>()->IsQueued());
        EzPoolObject* copy = Get<EzPool>("Pools/Fossil0").GetPoolObject();
        ASSERT_EQ(copy, items[0]->GetObject().FindComponent<EzPoolObject>());
        copy->GetTransform().SetPosition(dropAt);
        copy->GetObject().SetSelfActive(true);
        taken = true;
        takenAt = Now();
    }, 1.005f);
    Run(1.1);
    ASSERT_TRUE(taken);
    EXPECT_GE(takenAt - handedOver, 1.0);   // in the frame the one-second jump ends
    EXPECT_LT(takenAt - handedOver, 1.0 + frameTime);
    EXPECT_EQ(items[0]->GetTransform().Position(), dropAt);
}

} // namespace
