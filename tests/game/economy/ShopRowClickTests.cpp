// A headless run of the game runtime: a finger read from an input file, as the player reads
// `--input`, presses a shop row's purchase button. A tap buys one level; a drag that starts on
// the button and ends off it buys nothing, and so does one that only ends on it.

#include "tests/game/economy/EconomyFixture.h"

#include "app/InputScript.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/UpgradableItem.h"

using namespace economy_tests;

namespace {

// The row sits at (540, 400) on a screen-space canvas; its purchase button 300 pixels to the
// right of it covers x 760..920 and y 340..460.
const char* ShopObjects = R"(,
    {"name": "Upgrades", "components": [{"type": "Velloran.UpgradeManager", "upgradableItems": ["asset:Upgrades/Shovel"],
        "levelWiseMaxCarry": "asset:Upgrades/Flat", "levelWiseShovelMeshSize": "asset:Upgrades/Flat",
        "levelWiseShovelColliderSize": "asset:Upgrades/Flat", "levelWiseSpeed": "asset:Upgrades/Flat"}]},
    {"name": "EventSystem", "components": [{"type": "engine.EventSystem"}]},
    {"name": "Canvas", "components": [{"type": "engine.Canvas"}], "children": [
      {"name": "ShovelRow", "position": [540, 400, 0], "components": [
          {"type": "engine.UiRect", "size": [900, 200]}, {"type": "engine.Image"},
          {"type": "Velloran.UpgradableItemUI", "upgradableItem": "asset:Upgrades/Shovel",
           "resourceData": "asset:Economy/Money", "levelText": "@Canvas/ShovelRow/Level",
           "costText": "@Canvas/ShovelRow/Cost", "purchaseButton": "@Canvas/ShovelRow/Buy",
           "maxIndicator": "@Canvas/ShovelRow/Max"}],
       "children": [
          {"name": "Level", "position": [-300, 0, 0], "components": [{"type": "engine.UiRect"}, {"type": "engine.TextLabel"}]},
          {"name": "Cost", "position": [0, 0, 0], "components": [{"type": "engine.UiRect"}, {"type": "engine.TextLabel"}]},
          {"name": "Buy", "position": [300, 0, 0], "components": [
              {"type": "engine.UiRect", "size": [160, 120]}, {"type": "engine.Image"},
              {"type": "engine.Button", "onClick": [{"target": "@Canvas/ShovelRow:Velloran.UpgradableItemUI", "call": "Upgrade"}]}]},
          {"name": "Max", "active": false}]}]})";

class ShopRowClicks : public EconomyFixture
{
protected:
    void SetUp() override
    {
        EconomyFixture::SetUp();
        // The shovel costs 20, 40 and 80 for its three levels.
        Write("assets/Upgrades/ShovelCost.json",
              R"({"type": "Qelvo.LevelValueMapper", "levelValueCurve": {"keys": [[1, 20], [2, 40], [3, 80]]}})");
        Write("assets/Upgrades/Flat.json",
              R"({"type": "Qelvo.LevelValueMapper", "levelValueCurve": {"keys": [[0, 1], [3, 1]]}})");
        Write("assets/Upgrades/Shovel.json",
              R"({"type": "Velloran.UpgradableItem", "levelCostMapper": "asset:Upgrades/ShovelCost"})");
        Start(AudioObject() + "," + ManagersObjects + ShopObjects);
    }

    // Reads the finger from a file through the player's own reader.
    void Finger(const std::string& events)
    {
        testing_support::WriteFile(folder / "finger.json", R"({"events": [)" + events + "]}");
        std::string error;
        ASSERT_TRUE(skarrow::LoadInputScript(folder / "finger.json",
                                             runtime->GetService<engine::InputService>()->Script(), error))
            << error;
    }
    // Runs 60 fps frames until the unscaled clock reaches `seconds`.
    void RunUntil(double seconds)
    {
        while (runtime->GetClock().unscaledTime < seconds)
            runtime->Frame(1.0f / 60.0f);
    }

    int Held() { return Get<Qelvo::ResourceManager>("Economy").GetRemainingResource(0); }
    int ShovelLevel() { return Asset<Velloran::UpgradableItem>("Upgrades/Shovel").level; }
    std::string Text(const std::string& path) { return Get<engine::TextLabel>(path).text; }
};

TEST_F(ShopRowClicks, ADragOffTheButtonBuysNothingAndATapOnItBuysOneLevel)
{
    ASSERT_EQ(Held(), 50);
    ASSERT_EQ(Text("Canvas/ShovelRow/Cost"), "20");
    ASSERT_TRUE(Get<engine::Button>("Canvas/ShovelRow/Buy").interactable);
    const std::string before = Stored("UpgradeData");
    ClearSounds();

    Finger(R"({"at": 0.2, "press": [840, 400]},
              {"at": 0.25, "drag": {"to": [400, 1500], "duration": 0.3, "steps": 6}},
              {"at": 0.7, "release": [400, 1500]},
              {"at": 0.8, "press": [400, 1500]},
              {"at": 0.85, "drag": {"to": [840, 400], "duration": 0.1, "steps": 3}},
              {"at": 0.98, "release": [840, 400]},
              {"at": 1.0, "press": [830, 410]},
              {"at": 1.1, "move": [860, 380]},
              {"at": 1.2, "release": [860, 380]})");

    // The first drag went off the button, the second one only came onto it: nothing bought,
    // nothing paid, nothing played.
    RunUntil(0.99);
    EXPECT_EQ(ShovelLevel(), 0);
    EXPECT_EQ(Held(), 50);
    EXPECT_EQ(Played("Cash"), 0);
    EXPECT_EQ(Stored("UpgradeData"), before);

    // The tap: one level, paid once, shown and stored.
    RunUntil(1.15);
    EXPECT_EQ(ShovelLevel(), 0);   // not before the release
    RunUntil(2.0);
    EXPECT_EQ(ShovelLevel(), 1);
    EXPECT_EQ(Held(), 30);
    EXPECT_EQ(Played("Cash"), 1);
    EXPECT_EQ(Text("Canvas/ShovelRow/Level"), "lvl 1");
    EXPECT_EQ(Text("Canvas/ShovelRow/Cost"), "40");
    EXPECT_FALSE(Get<engine::Button>("Canvas/ShovelRow/Buy").interactable);   // 30 held, 40 asked
    EXPECT_EQ(Stored("UpgradeData"), R"({"IdWiseLevel":{"0":1}})");
}

} // namespace
