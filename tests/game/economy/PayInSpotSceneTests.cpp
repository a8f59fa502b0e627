// A headless run of the game runtime: a scripted finger drag runs the character into a pay-in
// spot in front of a wall while it holds money; the spot takes its price and unlocks a door.
// The game is then started again over the same folders: the money held survives, the spot asks
// its full price again (payment progress is not stored), and the door stays open because the
// scene's designer wiring keeps it in a scene-state saver.

#include "tests/game/economy/EconomyFixture.h"

#include "engine/input/PointerInput.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourceSink.h"

using namespace economy_tests;

namespace {

const char* RunObjects = R"(,
    {"name": "Canvas", "children": [
      {"name": "Joystick", "components": [{"type": "Joystick", "_innerCircle": "@Canvas/Joystick/Knob",
                                           "_outerCircle": "@Canvas/Joystick/Ring"}],
       "children": [{"name": "Ring", "active": false}, {"name": "Knob", "active": false}]},
      {"name": "MoneyCounter", "components": [{"type": "Qelvo.ResourceViewerItem", "resourceData": "asset:Economy/Money",
                                               "icon": "@Canvas/MoneyCounter/Icon", "amountText": "@Canvas/MoneyCounter/Amount"}],
       "children": [{"name": "Icon", "components": [{"type": "engine.Image"}]},
                    {"name": "Amount", "components": [{"type": "engine.TextLabel"}]}]}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "engine.BoxCollider", "size": [40, 1, 40]}]},
    {"name": "Wall", "position": [6, 1, 0], "components": [{"type": "engine.BoxCollider", "size": [0.5, 2, 10]}]},
    {"name": "Spot", "position": [4.5, 0.5, 0], "components": [
        {"type": "engine.BoxCollider", "isTrigger": true, "size": [3, 1, 4]},
        {"type": "Qelvo.ResourceSink", "amountNeededText": "@Spot/Price",
         "consumableResource": {"ResourceData": "asset:Economy/Money", "AmountNeeded": 10},
         "ConsumedAll": [{"target": "@Door", "call": "SetSelfActive", "arg": true},
                         {"target": "@Door/Counter", "call": "Count"}]}],
     "children": [{"name": "Price", "components": [{"type": "engine.TextLabel"}]}]},
    {"name": "Door", "active": false, "components": [{"type": "Qelvo.ObjectActiveDataHandler"}],
     "children": [{"name": "Counter", "components": [{"type": "Test.CallCounter"}]}]},
    {"name": "Unlocks", "components": [{"type": "Qelvo.SceneDataSaver", "fileName": "Unlocks",
                                        "objectActiveStateData": ["@Door:Qelvo.ObjectActiveDataHandler"]}]},
    {"name": "Player", "tag": "Player", "position": [0, 0.5, 0],
     "components": [{"type": "engine.RigidBody"}, {"type": "engine.SphereCollider", "radius": 0.5},
                    {"type": "JoystickControlledCharacter", "_joystick": "@Canvas/Joystick", "_meshRoot": "@Player/Mesh"}],
     "children": [{"name": "Mesh"}]})";

class PayInSpotScene : public EconomyFixture
{
protected:
    Qelvo::ResourceManager& Store() { return Get<Qelvo::ResourceManager>("Economy"); }
    std::string Price() { return Get<engine::TextLabel>("Spot/Price").text; }
    std::string Counter() { return Get<engine::TextLabel>("Canvas/MoneyCounter/Amount").text; }
};

TEST_F(PayInSpotScene, TheCharacterRunsIntoASpotThatTakesItsPriceAndUnlocksAndTheMoneySurvivesARestart)
{
    Start(AudioObject() + "," + ManagersObjects + RunObjects,
          R"(["asset:Installers/AudioManagerInstaller", "asset:Installers/EconomySystemInstaller",
              "asset:Installers/XpSystemInstaller"])");
    EXPECT_EQ(Store().GetRemainingResource(0), 50);
    EXPECT_EQ(Price(), "10");
    EXPECT_EQ(Counter(), "50");
    ClearSounds();

    // The finger goes down, drags 100 pixels to the right and holds for two seconds.
    engine::ScriptedPointer& finger = runtime->GetService<engine::InputService>()->Script();
    double start = runtime->GetClock().unscaledTime;
    finger.PressAt(start + 0.1, {540, 500});
    finger.DragAt(start + 0.1, {540, 500}, {640, 500}, 0.2, 5);
    finger.ReleaseAt(start + 2.3, {640, 500});

    auto* body = Object("Player").FindComponent<engine::RigidBody>();
    std::vector<std::string> prices;
    while (runtime->GetClock().unscaledTime < start + 3.0)
    {
        runtime->Frame(1.0f / 60.0f);
        if (prices.empty() || prices.back() != Price())
            prices.push_back(Price());
    }
    // It ran into the spot and stopped at the wall, inside it.
    EXPECT_NEAR(body->Position().x, 6.0f - 0.25f - 0.5f, 1e-3f);
    EXPECT_EQ(prices, (std::vector<std::string>{"10", "9", "7", "4", "0"}));
    EXPECT_EQ(Store().GetRemainingResource(0), 40);
    EXPECT_EQ(Counter(), "40");
    EXPECT_EQ(Get<CallCounter>("Door/Counter").count, 1);   // ConsumedAll, once
    EXPECT_TRUE(Object("Door").IsSelfActive());
    EXPECT_EQ(Played("Unlock"), 1);
    EXPECT_EQ(Played("Cash"), 4);
    EXPECT_EQ(Stored("ResourceDatabase"), R"({"0":{"Amount":40},"1":{"Amount":5}})");

    Restart();
    EXPECT_EQ(Store().GetRemainingResource(0), 40);
    EXPECT_EQ(Store().GetRemainingResource(1), 5);
    EXPECT_EQ(Counter(), "40");
    EXPECT_EQ(Price(), "10");
    EXPECT_EQ(Get<Qelvo::ResourceSink>("Spot").consumableResource.AmountNeeded, 10);
    EXPECT_TRUE(Object("Door").IsSelfActive());
    EXPECT_EQ(Get<CallCounter>("Door/Counter").count, 0);   // restored, not unlocked again
}

} // namespace
