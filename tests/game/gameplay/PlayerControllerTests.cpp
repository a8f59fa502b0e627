// The player controller through the game runtime: the joystick lock count over nested popups,
// peeks and rides, one subscription per elevator, the interstitial chance at a stop, the upgrade
// values from the first UpgradedItem, the bag label and full indicator, and the animation
// blends and body drag from the joystick and the dig site.

#include "tests/game/gameplay/PlayerFixture.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/gameplay/JoystickControlledCharacter.h"
#include "game/tools/CarriableObject.h"
#include "game/tools/EzPool.h"
#include "tests/game/gameplay/DigSiteFixture.h"

using engine::Vector2;
using engine::Vector3;
using namespace player_tests;

namespace {

constexpr const char* UnmatchedUnlock = "came with no joystick lock open; the lock count stays at 0";

class PlayerControl : public PlayerFixture
{
protected:
    bool StickUsable() { return Stick().IsInteractable; }
    int Locks() { return Controller().JoystickLockCount(); }
};

// The lock count ------------------------------------------------------------------------------------

TEST_F(PlayerControl, TheStickIsUsableAgainOnlyOnceEveryPopupPeekAndRideThatLockedItHasEnded)
{
    enum class Act { Show, Hide, Peek, Ride, Wait };
    struct Step
    {
        Act act;
        float seconds;   // Wait only
        int locks;       // after the step
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        bool unmatched;   // an unlock without its lock is logged
    };
    // A peek lasts 2 s from its call, a ride 1 s from stepping on.
    const std::vector<Case> cases = {
        {"a popup during a peek, hidden first",
         {{Act::Peek, 0, 1}, {Act::Wait, 0.5f, 1}, {Act::Show, 0, 2}, {Act::Hide, 0, 1}, {Act::Wait, 1.6f, 0}}},
        {"a popup during a peek, the peek ending first",
         {{Act::Show, 0, 1}, {Act::Peek, 0, 2}, {Act::Wait, 2.1f, 1}, {Act::Hide, 0, 0}}},
        {"two popups, one after the other",
         {{Act::Show, 0, 1}, {Act::Show, 0, 2}, {Act::Hide, 0, 1}, {Act::Hide, 0, 0}}},
        {"a second peek while the first runs",
         {{Act::Peek, 0, 1}, {Act::Wait, 1.0f, 1}, {Act::Peek, 0, 2}, {Act::Wait, 1.1f, 1}, {Act::Wait, 1.0f, 0}}},
        {"a popup shown during a ride",
         {{Act::Ride, 0, 1}, {Act::Wait, 0.3f, 1}, {Act::Show, 0, 2}, {Act::Wait, 0.8f, 1}, {Act::Hide, 0, 0}}},
        {"a ride that ends during a peek",
         {{Act::Peek, 0, 1}, {Act::Ride, 0, 2}, {Act::Wait, 1.2f, 1}, {Act::Wait, 1.0f, 0}}},
        // Counted, it would leave -1: the peek's lock would reach 0 and its unlock would free
        // the stick while the popup is still up.
        {"a popup hidden that was never shown, then a popup during a peek",
         {{Act::Hide, 0, 0}, {Act::Peek, 0, 1}, {Act::Show, 0, 2}, {Act::Wait, 2.1f, 1}, {Act::Hide, 0, 0}},
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayerScene scene;
        scene.objects = ElevatorObjects();
        StartPlayer(scene);
        ASSERT_EQ(Locks(), 0);
        ASSERT_TRUE(StickUsable());
        engine::LogCapture log;
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            const Step& step = c.steps[i];
            switch (step.act)
            {
            case Act::Show: ShowPopup(); break;
            case Act::Hide: HidePopup(); break;
            case Act::Peek: Peek(); break;
            case Act::Ride: StepOnCar(); break;
            case Act::Wait: RunFor(step.seconds); break;
            }
            EXPECT_EQ(Locks(), step.locks) << "step " << i;
            EXPECT_EQ(StickUsable(), step.locks == 0) << "step " << i;
        }
        EXPECT_EQ(log.Contains("PlayerController on 'Player': a hidden popup " + std::string(UnmatchedUnlock)),
                  c.unmatched);
        Fresh();
    }
}

TEST_F(PlayerControl, ALockLetsGoOfTheFingerAndTheStickIgnoresItUntilTheLastUnlock)
{
    StartPlayer();
    const JoystickControlledCharacter& movement = Get<JoystickControlledCharacter>("Player");
    Press({540, 900});
    MoveFinger({700, 900});
    ASSERT_EQ(movement.CurrentMovementState(), CharacterMovmementState::Running);
    ASSERT_FLOAT_EQ(Blends().IntendedMovementVelocity(), 1.0f);
    ASSERT_TRUE(Object("Stick/Knob").IsSelfActive());

    // The lock releases the stick: it hides, the character stops, the running target drops.
    ShowPopup();
    EXPECT_FALSE(Object("Stick/Knob").IsSelfActive());
    EXPECT_EQ(movement.CurrentMovementState(), CharacterMovmementState::Standing);
    EXPECT_FLOAT_EQ(Blends().IntendedMovementVelocity(), 0.0f);
    MoveFinger({800, 950});
    EXPECT_FLOAT_EQ(Blends().IntendedMovementVelocity(), 0.0f);
    EXPECT_FALSE(Object("Stick/Knob").IsSelfActive());

    // The finger still down when the popup goes: the stick shows and drags again.
    HidePopup();
    MoveFinger({900, 950});
    EXPECT_TRUE(Object("Stick/Knob").IsSelfActive());
    EXPECT_FLOAT_EQ(Blends().IntendedMovementVelocity(), 1.0f);
    EXPECT_EQ(movement.CurrentMovementState(), CharacterMovmementState::Running);
}

// Elevators -----------------------------------------------------------------------------------------

// The body's sphere and the shovel's trigger both enter the car, so the car registers the
// player twice for one ride.
TEST_F(PlayerControl, ACarIsListenedToOnceHoweverManyOfTheBodysCollidersEnterIt)
{
    PlayerScene scene;
    scene.objects = ElevatorObjects();
    StartPlayer(scene);
    engine::LogCapture log;
    StepOnCar();
    ASSERT_TRUE(Car().IsRiding());
    EXPECT_TRUE(Controller().IsListeningTo(Car()));
    EXPECT_EQ(Car().StartedElevator.Count(), 1);
    EXPECT_EQ(Car().StoppedElevator.Count(), 1);
    EXPECT_EQ(Locks(), 1);

    RunFor(1.2);
    ASSERT_FALSE(Car().IsRiding());
    EXPECT_EQ(Car().currentStop, 1);
    EXPECT_EQ(Locks(), 0);
    EXPECT_TRUE(StickUsable());
    EXPECT_FALSE(log.Contains("PlayerController on 'Player': an elevator stop " + std::string(UnmatchedUnlock)));
    // So the next lock holds.
    ShowPopup();
    EXPECT_FALSE(StickUsable());
    HidePopup();

    // Stepping off ends the listening; stepping on again rides again, with one lock.
    StepOffCar();
    EXPECT_FALSE(Controller().IsListeningTo(Car()));
    EXPECT_EQ(Car().StartedElevator.Count(), 0);
    StepOnCar();
    EXPECT_EQ(Locks(), 1);
    RunFor(1.2);
    EXPECT_EQ(Locks(), 0);
    EXPECT_EQ(Car().currentStop, 0);
    EXPECT_EQ(log.Count("PlayerController on 'Player': an elevator stop " + std::string(UnmatchedUnlock)), 0);
}

TEST_F(PlayerControl, OneOfTheBodysCollidersLeavingTheCarMidRideDoesNotCostTheStopsUnlock)
{
    PlayerScene scene;
    scene.objects = ElevatorObjects();
    StartPlayer(scene);
    StepOnCar();
    ASSERT_EQ(Locks(), 1);
    RunFor(0.3);
    // The shovel's trigger swings out of the car: its exit, while the body's sphere stays in.
    OnPlayer<engine::SphereCollider>("Shovel").GetTransform().SetLocalPosition({0, 0, 10});
    RunFor(0.1);
    EXPECT_TRUE(Controller().IsListeningTo(Car()));
    RunFor(0.8);
    ASSERT_FALSE(Car().IsRiding());
    EXPECT_EQ(Locks(), 0);
    EXPECT_TRUE(StickUsable());
    StepOffCar();
    EXPECT_FALSE(Controller().IsListeningTo(Car()));
}

TEST_F(PlayerControl, AStopShowsAnInterstitialOnlyWhenThePacingIsReadyAndOneIsLoaded)
{
    struct Case
    {
        const char* name;
        int firstInterstitialTimer;   // seconds
        const char* fill;             // the simulation's fill rate
        size_t shown;
    };
    const Case cases[] = {
        {"ready and loaded", 1, "1", 1},
        {"the pacing's first interval not yet passed", 180, "1", 0},
        {"ready, but no interstitial loaded", 1, "0", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::LogCapture quiet;   // the advertising manager's lines
        Simulate(std::string(R"("startSeconds": 0.2, "loadSeconds": 0.5, "displaySeconds": 4, "fillRate": )") + c.fill);
        PlayerScene scene;
        scene.pacing = R"("firstInterstitialTimer": )" + std::to_string(c.firstInterstitialTimer);
        scene.objects = ElevatorObjects();
        StartPlayer(scene);
        RunFor(2.0);
        StepOnCar();
        RunFor(0.9);   // not at the start of the ride
        EXPECT_EQ(CountOf(engine::AdServiceCall::Kind::Present, ads_tests::InterstitialUnit), 0u);
        RunFor(0.3);
        ASSERT_FALSE(Car().IsRiding());
        EXPECT_EQ(Locks(), 0);
        auto shows = CallsOf(engine::AdServiceCall::Kind::Present, ads_tests::InterstitialUnit);
        ASSERT_EQ(shows.size(), c.shown);
        if (c.shown)
        {
            EXPECT_EQ(shows.back().placement, std::optional<std::string>("Default"));
        }
        Fresh();
    }
}

// Upgrades and capacity -----------------------------------------------------------------------------

// The upgrade manager stands before the player in the scene, so only the execution order puts
// the controller's subscription ahead of the manager's one UpgradedItem.
TEST_F(PlayerControl, TakesTheSavedUpgradeValuesAtTheFirstUpgradedItemAndEachPurchaseAfter)
{
    Preset("UpgradeData", R"({"IdWiseLevel":{"0":1,"1":2}})");
    Preset("XpData", R"({"xp": 30, "level": 2})");
    PlayerScene scene;
    scene.playerBody = R"("gravity": false)";
    scene.movement = R"(, "_acceleration": 100)";   // one step reaches the running speed
    StartPlayer(scene);

    auto shovelScale = [this] { return Object("Player/Shovel").GetTransform().LocalScale(); };
    auto shovelRadius = [this] { return Get<engine::SphereCollider>("Player/Shovel").Radius(); };
    EXPECT_EQ(shovelScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_FLOAT_EQ(shovelRadius(), 0.75f);
    EXPECT_EQ(BagText(), "0/6");   // capacity for experience level 2

    // Running speed 9 (speed level 2), not the designer's 10.
    Press({540, 900});
    MoveFinger({700, 900});
    Frame();
    EXPECT_FLOAT_EQ(Body().velocity.x, 9.0f);

    // A purchase of the shovel's next level.
    Get<Qelvo::ResourceManager>("Economy").AddToResource(0, 100);
    Get<Velloran::UpgradeManager>("Upgrades").Upgrade(Velloran::UpgradeManager::ShovelItem);
    EXPECT_EQ(shovelScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_FLOAT_EQ(shovelRadius(), 1.0f);
}

// The carried items come from the dig site's pools, as dug pieces do.
class PlayerBag : public PlayerControl
{
protected:
    void StartWithPools()
    {
        PlayerScene scene;
        scene.objects = ", " + dig_tests::PoolObjects();
        StartPlayer(scene);
    }
    // An item of kind 0 at the player's feet; the carrier picks it up in the next step.
    void DropAtPlayer()
    {
        EzPoolObject* copy = Get<EzPool>("Pools/Kind0").GetPoolObject();
        ASSERT_NE(copy, nullptr);
        copy->GetTransform().SetPosition(Object("Player").GetTransform().Position());
        copy->GetObject().SetSelfActive(true);
        copy->GetObject().FindComponent<Velloran::CarriableObject>()->SetColliderActive(true);
        Frame();
    }
};

TEST_F(PlayerBag, TheLabelFollowsEveryChangeAndTheFullIndicatorOnlyTheCarriedList)
{
    StartWithPools();
    EXPECT_EQ(BagText(), "0/3");
    EXPECT_FALSE(IsFullShown());

    enum class Act { PickUp, GainXp };
    struct Step
    {
        Act act;
        int value;   // experience for GainXp
        const char* label;
        bool full;
    };
    // Capacity 3, 4, 6 at experience levels 0, 1, 2 (thresholds 10, 30).
    const Step steps[] = {
        {Act::PickUp, 0, "1/3", false},
        {Act::PickUp, 0, "2/3", false},
        {Act::PickUp, 0, "3/3", true},
        {Act::GainXp, 10, "3/4", true},   // the label at once, the indicator only with the list
        {Act::PickUp, 0, "4/4", true},
        {Act::GainXp, 20, "4/6", true},
        {Act::PickUp, 0, "5/6", false},
    };
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        const Step& step = steps[i];
        if (step.act == Act::PickUp)
            DropAtPlayer();
        else
            Xp().AddXp(step.value);
        EXPECT_EQ(BagText(), step.label) << "step " << i;
        EXPECT_EQ(IsFullShown(), step.full) << "step " << i;
    }
    EXPECT_EQ(Carrier().GetCurrentCarryCount(), 5);
    EXPECT_EQ(Controller().MaxCapacity(), 6);
}

// Animation blends and the dig site ---------------------------------------------------------------

// Each frame closes frame time x blendSpeed = 0.1 of the gap to the target.
void ExpectBlendStep(float before, float after, float target)
{
    EXPECT_NEAR(after, before + (target - before) * 0.1f, 1e-5f);
}

TEST_F(PlayerControl, DraggingBlendsTheCharacterIntoTheRunAndReleasingBackToStanding)
{
    StartPlayer();
    const int standRun = engine::Animator::StateHash("StandRunBlend");
    Press({540, 900});
    MoveFinger({540, 1100});
    float previous = CharacterAnimator().GetFloat(standRun);
    for (int i = 0; i < 5; ++i)
    {
        Frame();
        float now = CharacterAnimator().GetFloat(standRun);
        ExpectBlendStep(previous, now, 1.0f);
        previous = now;
    }
    Lift({540, 1100});
    EXPECT_FLOAT_EQ(Blends().IntendedMovementVelocity(), 0.0f);
    previous = CharacterAnimator().GetFloat(standRun);
    Frame();
    ExpectBlendStep(previous, CharacterAnimator().GetFloat(standRun), 0.0f);
}

TEST_F(PlayerControl, DiggingSwitchesToTheDiggingRunAndDragUntilHalfASecondAfterTheLastHit)
{
    dig_tests::DigSiteShape site;
    site.layers = 2;
    site.position = Vector3(-20, 0.5f, 0);
    PlayerScene scene;
    scene.objects = ", " + dig_tests::PoolObjects() + ", " + dig_tests::DigSiteObject(site);
    StartPlayer(scene);
    const int runType = engine::Animator::StateHash("RunAnimType");
    ASSERT_FLOAT_EQ(Body().drag, 0.7f);   // the designer's

    // Onto a chunk of the current layer (layer 1; the new game hid layer 0).
    Object("Player").GetTransform().SetPosition(Object(dig_tests::ChunkPath(1, 0)).GetTransform().Position());
    Frame();
    ASSERT_FALSE(Object(dig_tests::ChunkPath(1, 0)).IsSelfActive());   // broken
    EXPECT_FLOAT_EQ(Blends().IntendedRunBlendValue(), 1.0f);
    EXPECT_FLOAT_EQ(Body().drag, Velloran::PlayerController::DigSiteDrag);
    float previous = CharacterAnimator().GetFloat(runType);
    for (int i = 0; i < 5; ++i)
    {
        Frame();
        float now = CharacterAnimator().GetFloat(runType);
        ExpectBlendStep(previous, now, 1.0f);
        previous = now;
    }

    // No further hit: the digger reports the exit 0.5 s after the last one.
    RunFor(0.3);
    EXPECT_FLOAT_EQ(Body().drag, Velloran::PlayerController::DigSiteDrag);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(Blends().IntendedRunBlendValue(), 0.0f);
    EXPECT_EQ(Body().drag, 0.0f);   // exactly 0, not the designer's 0.7
    previous = CharacterAnimator().GetFloat(runType);
    Frame();
    ExpectBlendStep(previous, CharacterAnimator().GetFloat(runType), 0.0f);
}

TEST_F(PlayerControl, MissingReferencesAreReportedAtStartAndTheRestStillWorks)
{
    std::string text = SceneObjects({});
    // The designer left the bag label and the joystick unset.
    for (const char* field : {R"("maxCapacityText": "@Player/Bag",)", R"("joystick": "@Stick",)"})
    {
        size_t at = text.find(field);
        ASSERT_NE(at, std::string::npos) << field;
        text.erase(at, std::string(field).size());
    }
    engine::LogCapture log;
    Start(text, PlayerInstallers);
    EXPECT_TRUE(log.Contains("PlayerController on 'Player' has no maxCapacityText, joystick; what needs them is skipped"));
    EXPECT_EQ(Get<engine::TextLabel>("Player/Bag").text, "?");
    ShowPopup();
    EXPECT_EQ(Locks(), 1);
    HidePopup();
    EXPECT_EQ(Locks(), 0);
    EXPECT_FLOAT_EQ(Get<engine::SphereCollider>("Player/Shovel").Radius(), 0.5f);   // upgrades still arrive
}

} // namespace
