// The carrier hands the newest item of a sink's kind over while the player stands in the sink:
// the first 0.25 s after entry, then one every 0.15 s, until the kind runs out, the sink fills
// or the player leaves.

#include "tests/game/gameplay/CarryFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenDriver.h"

using namespace carry_tests;
using engine::Vector3;
using Velloran::CarriableObject;
using Velloran::CarriableObjectSink;

namespace {

const Vector3 AtSink{10, 0.5f, 0};
const Vector3 Away{0, 0.5f, 0};

class CarrierSinkTest : public CarryFixture
{
protected:
    // Moves the player to `position` and runs frames up to the next physics step, where the
    // carrier enters the sink there; returns the time of that frame, when the first hand-over
    // was scheduled.
    double EnterSinkAt(Vector3 position)
    {
        MovePlayer(position);
        Step();
        if (!carrier->IsInsideSink())
            throw std::runtime_error("the carrier did not enter a sink");
        return Now();
    }
    std::vector<double>& Received(const std::string& sink = "Sink") { return Get<ReceiveLog>(sink).times; }
};

TEST_F(CarrierSinkTest, HandsTheNewestItemOfTheSinksKindOverAfterAQuarterSecondThenEveryPointFifteen)
{
    frameTime = 0.01f;   // 0.25 s and 0.15 s are whole frames
    Start();
    auto items = PickUp({"Pools/Fossil0", "Pools/Fossil1", "Pools/Fossil0"});   // kinds A, B, A
    Run(0.6);   // on the stack
    const int bonePutBefore = Played("BonePut");
    const int vibrationsBefore = Vibrations();
    reportedCounts.clear();

    const double entered = EnterSinkAt(AtSink);
    Run(1.0);
    ASSERT_EQ(Received().size(), 2u);
    EXPECT_NEAR(Received()[0] - entered, 0.25, 1e-4);
    EXPECT_NEAR(Received()[1] - Received()[0], 0.15, 1e-4);
    EXPECT_EQ(reportedCounts, (std::vector<int>{2, 1}));
    EXPECT_EQ(sentToSink, 2);
    EXPECT_EQ(Played("BonePut") - bonePutBefore, 2);
    EXPECT_EQ(Vibrations() - vibrationsBefore, 2);

    // The second A went first; B stays and is restacked at index 0.
    EXPECT_EQ(carrier->GetCurrentCarryCount(), 1);
    ASSERT_EQ(carrier->CarriedObjects().size(), 1u);
    EXPECT_EQ(carrier->CarriedObjects()[0].Get(), items[1]);
    EXPECT_EQ(items[1]->GetTransform().LocalPosition(), Vector3::Zero());
    EXPECT_TRUE(items[1]->IsBeingCarried);

    // Handed-over items: collider off, not carried, flying under the sink, back in their pool
    // one second after their hand-over.
    for (CarriableObject* item : {items[0], items[2]})
    {
        EXPECT_FALSE(item->IsBeingCarried);
        EXPECT_FALSE(IsColliderOn(*item));
    }
    EXPECT_EQ(items[0]->GetTransform().Parent(), &Object("Sink").GetTransform());
    Run(0.3);   // 1.3 s after entering
    EXPECT_FALSE(items[2]->GetObject().IsSelfActive());   // sent at 0.25 s
    EXPECT_TRUE(items[0]->GetObject().IsSelfActive());    // sent at 0.40 s
    Run(0.2);
    EXPECT_FALSE(items[0]->GetObject().IsSelfActive());
    EXPECT_EQ(Get<EzPool>("Pools/Fossil0").QueuedCount(), 2u);
}

// Each case ends with nothing handed over: no receive, no sound, the stack as it was.
TEST_F(CarrierSinkTest, NothingIsSentWithoutAnItemOfTheKindAfterLeavingEarlyOrIntoAFullSink)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> carried;
        const char* sink;
        double leaveAfter;   // seconds after entering; negative: stay
    };
    const Case cases[] = {
        {"no item of the sink's kind", {"Pools/Fossil1"}, R"("InputId": 0)", -1},
        {"leaving 0.1 s after entering", {"Pools/Fossil0"}, R"("InputId": 0)", 0.1},
        {"a sink preset full", {"Pools/Fossil0"}, R"("InputId": 0, "IsAtMaximumCapacity": true)", -1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CarrySceneOptions options;
        options.sink = test.sink;
        Start(options);
        PickUp(test.carried);
        const int bonePut = Played("BonePut");
        EnterSinkAt(AtSink);
        if (test.leaveAfter >= 0)
        {
            Run(test.leaveAfter);
            MovePlayer(Away);
        }
        Run(1.0);
        EXPECT_TRUE(Received().empty());
        EXPECT_EQ(Played("BonePut"), bonePut);
        EXPECT_EQ(carrier->GetCurrentCarryCount(), static_cast<int>(test.carried.size()));
        EXPECT_EQ(sentToSink, 0);
        runtime.reset();
        reportedCounts.clear();
    }
}

TEST_F(CarrierSinkTest, APresetFullSinkReceivesAgainOnceOpenedAndEnteredAnew)
{
    CarrySceneOptions options;
    options.sink = R"("InputId": 0, "IsAtMaximumCapacity": true)";
    Start(options);
    PickUp({"Pools/Fossil0"});
    EnterSinkAt(AtSink);
    Run(0.5);
    Get<CarriableObjectSink>("Sink").SetLimitReached(false);
    Run(0.5);
    EXPECT_TRUE(Received().empty());   // opening starts nothing by itself
    MovePlayer(Away);
    Step();
    EnterSinkAt(AtSink);
    Run(0.3);
    EXPECT_EQ(Received().size(), 1u);
}

TEST_F(CarrierSinkTest, ASinkFilledByItsOwnReceivedEventStopsTheChainAfterTheItemThatFilledIt)
{
    Start();
    Get<ReceiveLog>("Sink").fillAfter = 2;
    PickUp({"Pools/Fossil0", "Pools/Fossil0", "Pools/Fossil0"});
    EnterSinkAt(AtSink);
    Run(1.5);
    EXPECT_EQ(Received().size(), 2u);
    EXPECT_TRUE(Get<CarriableObjectSink>("Sink").IsAtMaximumCapacity);
    EXPECT_EQ(carrier->GetCurrentCarryCount(), 1);
}

// The pedestal's wiring in the scene's own terms: its received-item event marks the sink full.
TEST_F(CarrierSinkTest, SetLimitReachedIsADesignerEventTarget)
{
    CarrySceneOptions options;
    options.extraObjects = R"({"name": "Pedestal", "position": [30, 0.5, 10],
        "components": [{"type": "engine.BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                       {"type": "Velloran.CarriableObjectSink", "InputId": 0, "ReceivedCarriableObject": [
                           {"target": "@Pedestal:Velloran.CarriableObjectSink", "call": "SetLimitReached", "arg": true}]}]},)";
    Start(options);
    PickUp({"Pools/Fossil0", "Pools/Fossil0"});
    EnterSinkAt({30, 0.5f, 10});
    Run(1.0);
    EXPECT_TRUE(Get<CarriableObjectSink>("Pedestal").IsAtMaximumCapacity);
    EXPECT_EQ(carrier->GetCurrentCarryCount(), 1);
    EXPECT_EQ(sentToSink, 1);
}

// Leaving and entering again before the pending hand-over fires leaves two chains running side
// by side: the items go out twice as often, and each goes once.
TEST_F(CarrierSinkTest, TwoChainsSideBySideSendEveryItemOnce)
{
    frameTime = 0.01f;
    Start();
    auto items = PickUp({"Pools/Fossil0", "Pools/Fossil0", "Pools/Fossil0"});
    const double entered = EnterSinkAt(AtSink);
    Run(0.06);
    MovePlayer(Away);
    Step();
    const double again = EnterSinkAt(AtSink);
    Run(1.0);
    ASSERT_EQ(Received().size(), 3u);
    EXPECT_NEAR(Received()[0] - entered, 0.25, 1e-4);
    EXPECT_NEAR(Received()[1] - again, 0.25, 1e-4);
    EXPECT_NEAR(Received()[2] - entered, 0.40, 1e-4);
    EXPECT_EQ(reportedCounts, (std::vector<int>{1, 2, 3, 2, 1, 0}));
    for (CarriableObject* item : items)
        EXPECT_FALSE(item->IsBeingCarried);
    Run(1.0);
    EXPECT_EQ(Received().size(), 3u);
    EXPECT_EQ(Get<EzPool>("Pools/Fossil0").QueuedCount(), 3u);
}

// Two chains again: the one whose item fills the sink stops; the other's pending step must find
// the sink full and keep its fossil on the stack rather than hand it to a complete skeleton.
TEST_F(CarrierSinkTest, AChainIntoASinkThatFilledMeanwhileKeepsTheFossilOnTheStack)
{
    Start();
    Get<ReceiveLog>("Sink").fillAfter = 2;
    auto items = PickUp({"Pools/Fossil0", "Pools/Fossil0", "Pools/Fossil0", });
    EnterSinkAt(AtSink);
    Run(0.06);
    MovePlayer(Away);
    Step();
    EnterSinkAt(AtSink);   // a second chain, 0.1 s behind the first
    Run(1.5);
    EXPECT_EQ(Received().size(), 2u);
    EXPECT_EQ(carrier->GetCurrentCarryCount(), 1);
    EXPECT_EQ(sentToSink, 2);
    ASSERT_EQ(carrier->CarriedObjects().size(), 1u);
    EXPECT_EQ(carrier->CarriedObjects()[0].Get(), items[0]);
    EXPECT_TRUE(items[0]->IsBeingCarried);
    EXPECT_TRUE(IsColliderOn(*items[0]));

    // The same when the sink is marked full from elsewhere while the first hand-over waits.
    Get<CarriableObjectSink>("Sink").SetLimitReached(false);
    MovePlayer(Away);
    Step();
    EnterSinkAt(AtSink);
    Run(0.1);
    Get<CarriableObjectSink>("Sink").SetLimitReached(true);
    Run(0.5);
    EXPECT_EQ(Received().size(), 2u);
    EXPECT_EQ(carrier->GetCurrentCarryCount(), 1);
}

// SinkB overlaps Sink's edge: standing at x = 11 the player is inside both; SinkB, entered
// last, is the one handed to. Walking on out of Sink must not end the chain into SinkB.
TEST_F(CarrierSinkTest, LeavingOneSinkDoesNotStopTheChainIntoTheSinkEnteredAfterIt)
{
    CarrySceneOptions options;
    options.sink = R"("InputId": 1)";   // the first sink takes nothing we carry
    Start(options);
    PickUp({"Pools/Fossil0", "Pools/Fossil0", "Pools/Fossil0"});
    EnterSinkAt(AtSink);
    EnterSinkAt({11, 0.5f, 0});   // now in both
    Run(0.1);
    MovePlayer({12.5f, 0.5f, 0});   // out of Sink, still in SinkB
    Run(1.0);
    EXPECT_TRUE(carrier->IsInsideSink());
    EXPECT_EQ(Received("SinkB").size(), 3u);
    EXPECT_TRUE(Received("Sink").empty());
    EXPECT_EQ(carrier->GetCurrentCarryCount(), 0);

    // Leaving the sink we hand to still ends its chain.
    PickUp({"Pools/Fossil0", "Pools/Fossil0"});
    MovePlayer(Away);
    Step();
    EnterSinkAt({12.5f, 0.5f, 0});
    Run(0.3);
    MovePlayer(Away);
    Run(1.0);
    EXPECT_FALSE(carrier->IsInsideSink());
    EXPECT_EQ(Received("SinkB").size(), 4u);
    EXPECT_EQ(carrier->GetCurrentCarryCount(), 1);
}

TEST_F(CarrierSinkTest, ASwitchedOffSinkSendsNoExitAndReceivesNothing)
{
    Start();
    PickUp({"Pools/Fossil0", "Pools/Fossil0"});
    EnterSinkAt(AtSink);
    Run(0.3);
    ASSERT_EQ(Received().size(), 1u);
    Object("Sink").SetSelfActive(false);
    Run(1.0);
    EXPECT_TRUE(carrier->IsInsideSink());   // no exit came
    EXPECT_EQ(Received().size(), 1u);
    EXPECT_EQ(carrier->GetCurrentCarryCount(), 1);
}

// Items land at the receive point stored as a world offset from the sink, applied in the sink's
// local space: on a sink turned a quarter about y that is not the point given.
TEST_F(CarrierSinkTest, ItemsLandAtTheStoredOffsetAppliedInTheSinksLocalSpace)
{
    CarrySceneOptions options;
    options.extraObjects = R"({"name": "Turned", "position": [30, 0.5, 0], "rotation": [0, 90, 0],
        "components": [{"type": "engine.BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                       {"type": "Velloran.CarriableObjectSink", "InputId": 0}]},)";
    Start(options);
    auto& sink = Get<CarriableObjectSink>("Turned");
    EXPECT_EQ(sink.GetObjectReceivePosition(), Vector3::Zero());
    sink.SetObjectReceivePosition({31, 0.5f, 0});
    EXPECT_EQ(sink.GetObjectReceivePosition(), Vector3(1, 0, 0));
    auto items = PickUp({"Pools/Fossil0"});
    EnterSinkAt({30, 0.5f, 0});
    Run(0.25);
    ASSERT_FALSE(items[0]->IsBeingCarried);
    Run(0.96);   // the jump is all but done; at 1 s the item goes back to its pool
    engine::Transform& landed = items[0]->GetTransform();
    EXPECT_EQ(landed.Parent(), &Object("Turned").GetTransform());
    EXPECT_NEAR(landed.LocalPosition().x, 1.0f, 0.02f);
    EXPECT_NEAR(landed.LocalPosition().z, 0.0f, 0.02f);
    EXPECT_NEAR(landed.Position().z, -1.0f, 0.02f);
    EXPECT_NEAR(landed.Position().x, 30.0f, 0.02f);
}

TEST_F(CarrierSinkTest, ACarriedItemDestroyedByOthersIsForgottenAndTheChainGoesOn)
{
    Start();
    auto items = PickUp({"Pools/Fossil0", "Pools/Fossil0"});
    engine::Destroy(items[1]->GetObject());
    Frames(1);
    EnterSinkAt(AtSink);
    Run(0.5);
    EXPECT_EQ(Received().size(), 1u);
    EXPECT_FALSE(items[0]->IsBeingCarried);
    EXPECT_EQ(carrier->GetCurrentCarryCount(), 0);
    EXPECT_EQ(reportedCounts.back(), 0);
}

} // namespace
