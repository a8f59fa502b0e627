// The objective arrow in a headless run: the player walks into a gate whose trigger relay sets
// the objective, the arrow over the player turns toward it every frame and hides for good once
// the player is within the hide distance, until a new objective shows it again.

#include <cmath>

#include "engine/core/Log.h"
#include "game/gameplay/ObjectiveLocator.h"
#include "tests/game/gameplay/DigSiteFixture.h"

using namespace dig_tests;
using engine::Vector3;

namespace {

std::string ArrowObjects(float hideOnDistance)
{
    return R"(
    {"name": "Objectives", "components": [{"type": "Velloran.ObjectiveLocatorManager"}]},
    {"name": "Museum", "position": [10, 0, 0]},
    {"name": "ToMuseum", "components": [{"type": "Velloran.ObjectiveLocationSetter", "target": "@Museum"}]},
    {"name": "Nowhere", "components": [{"type": "Velloran.ObjectiveLocationSetter"}]},
    {"name": "Gate", "position": [0, 0, -5], "components": [
        {"type": "engine.BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
        {"type": "TriggerEnterCustomEvents", "compareTag": "Player",
         "EnteredTrigger": [{"target": "@ToMuseum:Velloran.ObjectiveLocationSetter", "call": "SetObjectiveLocation"}]}]},
    {"name": "Player", "tag": "Player", "components": [
        {"type": "engine.RigidBody", "kinematic": true, "gravity": false},
        {"type": "engine.SphereCollider", "radius": 0.5}],
     "children": [{"name": "Arrow", "position": [0, 2, 0]}]},
    {"name": "Locator", "components": [{"type": "Velloran.ObjectiveLocator", "character": "@Player",
                                        "arrowRoot": "@Player/Arrow", "hideOnDistance": )" +
           std::to_string(hideOnDistance) + "}]}";
}

class ObjectiveArrowScene : public DigSiteFixture
{
protected:
    void StartArrow(float hideOnDistance)
    {
        Start(ArrowObjects(hideOnDistance), R"(["asset:Installers/RootTestInstaller"])");
    }
    void PlayerTo(Vector3 position)
    {
        Object("Player").GetTransform().SetPosition(position);
        Frames(1);
    }
    bool ArrowShown() { return Object("Player/Arrow").IsSelfActive(); }
    Vector3 ArrowPointing() { return Object("Player/Arrow").GetTransform().Forward(); }
    void ExpectPointing(Vector3 direction)
    {
        Vector3 forward = ArrowPointing();
        EXPECT_NEAR(forward.x, direction.x, 1e-4f);
        EXPECT_NEAR(forward.y, direction.y, 1e-4f);
        EXPECT_NEAR(forward.z, direction.z, 1e-4f);
    }
};

TEST_F(ObjectiveArrowScene, TheArrowTurnsTowardTheObjectiveAndHidesForGoodWithinTheDistance)
{
    StartArrow(25.0f);
    EXPECT_FALSE(ArrowShown());

    // Into the gate: the relay sets the objective.
    PlayerTo({0, 0, -5});
    EXPECT_TRUE(ArrowShown());
    EXPECT_EQ(Get<Velloran::ObjectiveLocator>("Locator").TargetPosition(), Vector3(10, 0, 0));
    Frames(1);
    ExpectPointing(Vector3(10, 0, 5).Normalized());

    struct Step
    {
        Vector3 player;
        Vector3 pointing;
        bool shown;
    };
    // Height counts in the distance (5.1 up is out of reach), but not in the turn.
    for (Step step : {Step{{10, 0, -10}, {0, 0, 1}, true}, Step{{20, 0, 0}, {-1, 0, 0}, true},
                      Step{{10, 5.1f, 0}, {0, 0, 1}, true}, Step{{10, 3, 4.1f}, {0, 0, -1}, true},
                      Step{{10, 3, 3.9f}, {0, 0, -1}, false},
                      // Hidden for good; it still turns, so it points right when shown again.
                      Step{{0, 0, 0}, {1, 0, 0}, false}, Step{{10, 0, -10}, {0, 0, 1}, false}})
    {
        SCOPED_TRACE(std::to_string(step.player.x) + ", " + std::to_string(step.player.y) + ", " +
                     std::to_string(step.player.z));
        PlayerTo(step.player);
        EXPECT_EQ(ArrowShown(), step.shown);
        ExpectPointing(step.pointing);
    }

    // A new objective shows it again.
    Get<Velloran::ObjectiveLocationSetter>("ToMuseum").SetObjectiveLocation();
    EXPECT_TRUE(ArrowShown());
    Frames(3);
    EXPECT_TRUE(ArrowShown());
}

TEST_F(ObjectiveArrowScene, ANewObjectiveWithinTheDistanceShowsTheArrowForOneFrame)
{
    StartArrow(25.0f);
    PlayerTo({10, 0, 1});
    Get<Velloran::ObjectiveLocationSetter>("ToMuseum").SetObjectiveLocation();
    EXPECT_TRUE(ArrowShown());
    Frames(1);
    EXPECT_FALSE(ArrowShown());
}

TEST_F(ObjectiveArrowScene, WithNoHideDistanceTheArrowNeverHides)
{
    StartArrow(0.0f);
    Get<Velloran::ObjectiveLocationSetter>("ToMuseum").SetObjectiveLocation();
    PlayerTo({10, 0, 0});   // right on the objective: 0 is not below 0
    EXPECT_TRUE(ArrowShown());
    Frames(5);
    EXPECT_TRUE(ArrowShown());
}

TEST_F(ObjectiveArrowScene, ASetterWithoutATargetIsReportedAndSetsNothing)
{
    StartArrow(25.0f);
    engine::LogCapture log;
    Get<Velloran::ObjectiveLocationSetter>("Nowhere").SetObjectiveLocation();
    Frames(1);
    EXPECT_FALSE(ArrowShown());
    EXPECT_TRUE(log.Contains("ObjectiveLocationSetter on 'Nowhere' has no target"));
}

} // namespace
