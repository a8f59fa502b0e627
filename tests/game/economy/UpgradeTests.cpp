// Upgrades: costs from curves rounded half to even, purchases, the maximum level, the shop row,
// the one UpgradedItem before the first frame, gameplay values, the stored record.

#include "tests/game/economy/EconomyFixture.h"

#include <limits>
#include <stdexcept>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/UpgradableItem.h"
#include "game/economy/UpgradableItemUI.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/XpManager.h"

using namespace economy_tests;

namespace economy_tests {

// Stands in for the player controller: adds its handler in its first-frame step, at the
// default execution order.
class UpgradeListener final : public engine::Component
{
public:
    // Counts from creation, so it includes the event the manager raises during start-up.
    int heard = 0;
    // An event raised before this step is missed, so the manager has to raise its first one after
    // components of the default order have started. The injected pointer must be filled by now, as
    // it is used without a check.
    void OnStart() override { _upgradeManager->UpgradedItem.Add<&UpgradeListener::OnUpgradedItem>(this); }
    void OnUpgradedItem() { ++heard; }
    static void Describe(engine::TypeBuilder<UpgradeListener>& type)
    {
        // Registers the private pointer under its name so that injection can fill it.
        type.Inject("_upgradeManager", &UpgradeListener::_upgradeManager);
    }

private:
    // Null until injected; this component does not own the manager.
    Velloran::UpgradeManager* _upgradeManager = nullptr;
};

} // namespace economy_tests

namespace {

// One shop row for item `item`, written after the manager so that it is created later.
std::string Row(const std::string& name, const std::string& item)
{
    // The name is used both for the object and in each reference to its children, so every row in
    // a scene needs its own. The button calls Upgrade on its own row, and the marker starts
    // inactive.
    return R"(,
        {"name": ")" + name + R"(", "components": [
            {"type": "Velloran.UpgradableItemUI", "upgradableItem": "asset:Upgrades/)" + item + R"(",
             "resourceData": "asset:Economy/Money", "levelText": "@)" + name + R"(/Level",
             "costText": "@)" + name + R"(/Cost", "purchaseButton": "@)" + name + R"(/Buy",
             "maxIndicator": "@)" + name + R"(/Max"}],
         "children": [{"name": "Level", "components": [{"type": "engine.TextLabel", "text": "?"}]},
                      {"name": "Cost", "components": [{"type": "engine.TextLabel", "text": "?"}]},
                      {"name": "Buy", "components": [{"type": "engine.Button", "onClick": [
                          {"target": "@)" + name + R"(:Velloran.UpgradableItemUI", "call": "Upgrade"}]}]},
                      {"name": "Max", "active": false}]})";
}

class Upgrades : public EconomyFixture
{
protected:
    void SetUp() override
    {
        // The override replaces the fixture's own set-up, so that has to be called explicitly,
        // before any files are written.
        EconomyFixture::SetUp();
        // The scene refers to the listener by this type name, so it must be registered before the
        // scene is loaded.
        engine::TypeRegistry::Global().Component<UpgradeListener>("Test.UpgradeListener");
        // The shovel costs 20, 40, 80 for levels 1 to 3 (its maximum); speed costs 100, 2.5, 3.5.
        Curve("ShovelCost", "[1, 20], [2, 40], [3, 80]");
        // Cost curves begin at time 1 because the cost is read one level ahead: at level 0 the
        // item asks for the key at 1. The halves at 2 and 3 expose the rounding.
        Curve("SpeedCost", "[1, 100], [2, 2.5], [3, 3.5], [4, 3.5]");
        // Curves for gameplay values begin at time 0, as they are read at the current level: speed
        // 5 at level 0, 6 after one purchase.
        Curve("SpeedCurve", "[0, 5], [1, 6], [2, 7], [3, 8]");
        Curve("ShovelMesh", "[0, 1], [1, 1.25], [2, 1.5], [3, 2]");
        Curve("ShovelCollider", "[0, 0.5], [1, 0.6], [2, 0.7], [3, 0.8]");
        Curve("Carry", "[0, 4.5], [1, 5], [2, 6.5], [3, 7.5]");
        // Neither item file sets an id or a level; the id comes from the item's place in the
        // manager's list.
        Write("assets/Upgrades/Shovel.json",
              R"({"type": "Velloran.UpgradableItem", "levelCostMapper": "asset:Upgrades/ShovelCost"})");
        Write("assets/Upgrades/Speed.json",
              R"({"type": "Velloran.UpgradableItem", "levelCostMapper": "asset:Upgrades/SpeedCost"})");
    }
    // Writes one curve asset. The keys are time and value pairs without the outer brackets, which
    // are added here, and the name is what other assets refer to.
    void Curve(const std::string& name, const std::string& keys)
    {
        Write("assets/Upgrades/" + name + ".json",
              R"({"type": "Qelvo.LevelValueMapper", "levelValueCurve": {"keys": [)" + keys + "]}}");
    }
    // The list is JSON text, and an item's position in it becomes its id. Both rows are created
    // whatever the list holds, so a shorter list leaves a row whose item is not listed.
    void StartShop(const std::string& items = R"(["asset:Upgrades/Shovel", "asset:Upgrades/Speed"])")
    {
        // The rows and the listener are placed after the manager on purpose: they are created
        // later and must still hear its first event.
        Start(AudioObject() + "," + ManagersObjects + R"(,
            {"name": "Upgrades", "components": [{"type": "Velloran.UpgradeManager", "upgradableItems": )" + items + R"(,
                "levelWiseMaxCarry": "asset:Upgrades/Carry", "levelWiseShovelMeshSize": "asset:Upgrades/ShovelMesh",
                "levelWiseShovelColliderSize": "asset:Upgrades/ShovelCollider", "levelWiseSpeed": "asset:Upgrades/SpeedCurve"}]})" +
              Row("ShovelRow", "Shovel") + Row("SpeedRow", "Speed") +
              R"(, {"name": "Player", "components": [{"type": "Test.UpgradeListener"}]})");
    }
    Velloran::UpgradeManager& Manager() { return Get<Velloran::UpgradeManager>("Upgrades"); }
    Qelvo::ResourceManager& Store() { return Get<Qelvo::ResourceManager>("Economy"); }
    // Looked up on each call, so a test that restarts or clears the assets gets the current item
    // and not an old reference.
    Velloran::UpgradableItem& Shovel() { return Asset<Velloran::UpgradableItem>("Upgrades/Shovel"); }
    Velloran::UpgradableItem& Speed() { return Asset<Velloran::UpgradableItem>("Upgrades/Speed"); }
    // Adds the signed difference in a single call, for example +50 to reach 100 from 50. That call
    // plays the sound too, so tests clear the sounds after it.
    void HoldMoney(int amount) { Store().AddToResource(0, amount - Store().GetRemainingResource(0)); }
    std::string Text(const std::string& path) { return Get<engine::TextLabel>(path).text; }
    engine::Button& Buy(const std::string& row) { return Get<engine::Button>(row + "/Buy"); }
};

TEST(UpgradeCost, CurveValuesAreRoundedHalfToEven)
{
    struct Case
    {
        float value;
        int cost;
    };
    // Rounding halves up would turn 2.5 into 3, where half to even gives 2; 3.5 becomes 4 either
    // way. Converting 3e9 to an int is undefined in C++, so the value has to be limited before the
    // conversion.
    const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {0.5f, 0}, {1.5f, 2}, {2.4999f, 2}, {100.0f, 100},
                          {7.51f, 8}, {3e9f, 2147483647}};   // beyond the int range: held at its end
    engine::AssetDatabase::Global().Clear();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        auto& curve = engine::AssetDatabase::Global().CreateInstance<Qelvo::LevelValueMapper>();
        // The tested value sits at time 1, and 1000 at time 2 would show a read one level too far.
        curve.SetCurve(engine::AnimationCurve({engine::Keyframe(1, c.value), engine::Keyframe(2, 1000)}));
        auto& item = engine::AssetDatabase::Global().CreateInstance<Velloran::UpgradableItem>();
        // The item keeps a plain pointer to the curve, so the database may only be cleared once
        // the item is no longer used.
        item.levelCostMapper = &curve;
        EXPECT_EQ(item.GetCost(), c.cost);   // level 0 costs the key at time 1
    }
    engine::AssetDatabase::Global().Clear();
}

TEST(UpgradeCost, AStoredLevelAtTheIntMaximumCostsTheLastKeyAndUpgradesToTheMaximum)
{
    engine::AssetDatabase::Global().Clear();
    auto& curve = engine::AssetDatabase::Global().CreateInstance<Qelvo::LevelValueMapper>();
    curve.SetCurve(engine::AnimationCurve({engine::Keyframe(1, 20), engine::Keyframe(2, 40), engine::Keyframe(3, 80)}));
    auto& item = engine::AssetDatabase::Global().CreateInstance<Velloran::UpgradableItem>();
    item.levelCostMapper = &curve;
    // The cost is read at level + 1, which would overflow here. Wrapped to the lowest int, it
    // would fall before the first key and give 20, not 80.
    item.level = std::numeric_limits<int>::max();
    EXPECT_EQ(item.GetCost(), 80);   // the curve beyond its last key, not before its first
    EXPECT_TRUE(item.IsAtMaxLevel());
    // From beyond the maximum the level is brought back to 3, the time of the last key, and the
    // second call leaves it there.
    item.Upgrade();
    EXPECT_EQ(item.level, 3);
    item.Upgrade();
    EXPECT_EQ(item.level, 3);
    engine::AssetDatabase::Global().Clear();
}

TEST(UpgradeCost, AnItemWithoutACostCurveIsAClearError)
{
    Velloran::UpgradableItem item;
    try
    {
        item.GetCost();
        // Reached only when GetCost returns without throwing.
        FAIL() << "no error";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ(error.what(), "UpgradableItem '' has no levelCostMapper");
    }
}

TEST_F(Upgrades, FirstStartHasEveryItemAtLevelZeroAndTheRowsTakeItBeforeTheFirstFrameEnds)
{
    StartShop();
    EXPECT_EQ(Shovel().level, 0);
    EXPECT_EQ(Speed().level, 0);
    EXPECT_EQ(Shovel().id, 0);
    EXPECT_EQ(Speed().id, 1);
    // The start itself writes the record, with an entry for each listed item, before anything is
    // bought.
    EXPECT_EQ(Stored("UpgradeData"), R"({"IdWiseLevel":{"0":0,"1":0}})");
    EXPECT_FLOAT_EQ(Manager().GetSpeed(), 5.0f);   // the speed curve at time 0
    EXPECT_FLOAT_EQ(Manager().GetShovelMeshSize(), 1.0f);
    EXPECT_FLOAT_EQ(Manager().GetShovelColliderSize(), 0.5f);
    EXPECT_EQ(Shovel().GetCost(), 20);
    EXPECT_EQ(Speed().GetCost(), 100);
    // The rows refresh only on UpgradedItem and money changes; their labels were filled by the
    // manager's one UpgradedItem before the first frame, which they heard although the manager
    // was created first.
    EXPECT_EQ(Text("ShovelRow/Level"), "lvl 0");
    EXPECT_EQ(Text("ShovelRow/Cost"), "20");
    EXPECT_EQ(Text("SpeedRow/Cost"), "100");
    EXPECT_TRUE(Buy("ShovelRow").interactable);   // 50 held
    EXPECT_FALSE(Buy("SpeedRow").interactable);
    // A lower order runs earlier, so the rows have subscribed by the time the manager raises its
    // event. Swapping the two orders would leave the labels at "?" until the next change.
    EXPECT_LT(Velloran::UpgradableItemUI::executionOrder, Velloran::UpgradeManager::executionOrder);
}

TEST_F(Upgrades, TheManagerRaisesUpgradedItemOnceBeforeTheFirstFrame)
{
    // The listener is created after the manager and subscribes in its own first-frame step.
    StartShop();
    auto& listener = Get<UpgradeListener>("Player");
    EXPECT_EQ(listener.heard, 1);
    // Further frames must not raise the event again.
    Frames(10);
    EXPECT_EQ(listener.heard, 1);
    // Money changes do not raise this event, so the second one heard comes from the purchase
    // alone.
    HoldMoney(20);
    Manager().Upgrade(0);
    EXPECT_EQ(listener.heard, 2);
}

TEST_F(Upgrades, TheRowBecomesBuyableWhenMoneyCoversTheCost)
{
    StartShop();
    // One short of the cost of 100. The single coin added next raises no upgrade event, so the row
    // has to react to the change in money.
    HoldMoney(99);
    EXPECT_FALSE(Buy("SpeedRow").interactable);
    Store().AddToResource(0, 1);
    EXPECT_TRUE(Buy("SpeedRow").interactable);
}

TEST_F(Upgrades, BuyingWithExactlyTheCostSucceedsAndLeavesNothing)
{
    StartShop();
    HoldMoney(100);
    int upgraded = 0;
    int itemUpgraded = 0;
    // The manager and the item each have their own event, and one purchase must raise both exactly
    // once.
    engine::Subscription a = Manager().UpgradedItem.Subscribe([&] { ++upgraded; });
    engine::Subscription b = Speed().Upgraded.Subscribe([&] { ++itemUpgraded; });
    // Setting the money above played the sound, so the count starts here.
    ClearSounds();
    Buy("SpeedRow").Click();
    EXPECT_EQ(Store().GetRemainingResource(0), 0);
    EXPECT_EQ(Speed().level, 1);
    EXPECT_EQ(upgraded, 1);
    EXPECT_EQ(itemUpgraded, 1);
    EXPECT_EQ(Played("Cash"), 1);
    EXPECT_EQ(Stored("UpgradeData"), R"({"IdWiseLevel":{"0":0,"1":1}})");
    // The speed curve at time 1, the new level.
    EXPECT_FLOAT_EQ(Manager().GetSpeed(), 6.0f);
    EXPECT_EQ(Text("SpeedRow/Level"), "lvl 1");
    EXPECT_EQ(Text("SpeedRow/Cost"), "2");       // 2.5 rounds to 2
    EXPECT_FALSE(Buy("SpeedRow").interactable);  // 0 held

    // The curve says 2.5, but 2 is enough: the price shown, the price checked and the price taken
    // are the same rounded number.
    HoldMoney(2);
    Buy("SpeedRow").Click();
    EXPECT_EQ(Text("SpeedRow/Cost"), "4");       // 3.5 rounds to 4
    EXPECT_EQ(Store().GetRemainingResource(0), 0);
}

TEST_F(Upgrades, APurchaseMoneyDoesNotCoverChangesNothingAndPlaysNothing)
{
    StartShop();
    // One less than the shovel's first cost of 20.
    HoldMoney(19);
    int upgraded = 0;
    engine::Subscription a = Manager().UpgradedItem.Subscribe([&] { ++upgraded; });
    std::string before = Stored("UpgradeData");
    ClearSounds();
    // Calls the manager directly, past the row's disabled button, to test its own check. It must
    // compare before paying: the store would otherwise take the 19 and only then report a
    // shortfall of 1.
    Manager().Upgrade(0);
    EXPECT_EQ(Shovel().level, 0);
    EXPECT_EQ(Store().GetRemainingResource(0), 19);
    EXPECT_EQ(upgraded, 0);
    EXPECT_EQ(Played("Cash"), 0);
    EXPECT_EQ(Stored("UpgradeData"), before);
}

TEST_F(Upgrades, AtTheMaximumLevelTheRowShowsTheMarkerAndAPurchaseTakesNoMoney)
{
    StartShop();
    HoldMoney(1000);
    // Three purchases cost 20 + 40 + 80 = 140, so money is not what stops the fourth.
    for (int i = 0; i < 3; ++i)
        Buy("ShovelRow").Click();
    EXPECT_EQ(Shovel().level, 3);
    EXPECT_TRUE(Shovel().IsAtMaxLevel());
    EXPECT_EQ(Store().GetRemainingResource(0), 1000 - 20 - 40 - 80);
    EXPECT_FALSE(Object("ShovelRow/Buy").IsSelfActive());
    EXPECT_TRUE(Object("ShovelRow/Max").IsSelfActive());
    EXPECT_EQ(Text("ShovelRow/Level"), "lvl 3");
    EXPECT_EQ(Text("ShovelRow/Cost"), "80");   // the curve one level beyond, held at the last key
    EXPECT_FLOAT_EQ(Manager().GetShovelMeshSize(), 2.0f);
    EXPECT_FLOAT_EQ(Manager().GetShovelColliderSize(), 0.8f);

    // The button is hidden, but a call from elsewhere must not pay for nothing.
    int upgraded = 0;
    // Subscribed after the three purchases, so the count covers only the refused one.
    engine::Subscription a = Manager().UpgradedItem.Subscribe([&] { ++upgraded; });
    ClearSounds();
    Manager().Upgrade(0);
    EXPECT_EQ(Store().GetRemainingResource(0), 860);
    EXPECT_EQ(Shovel().level, 3);
    EXPECT_EQ(upgraded, 0);
    // The store plays its sound on every call, even for an amount of 0, so silence shows that it
    // was not called at all.
    EXPECT_EQ(Played("Cash"), 0);
}

TEST_F(Upgrades, AnItemIdOutsideTheListIsAClearError)
{
    StartShop();
    // Enough for any item here, so a refusal cannot be due to the cost.
    HoldMoney(1000);
    // 2 is the first id past the list, -1 is the id an unlisted item carries, and 100 lies far
    // outside.
    for (int id : {2, -1, 100})
    {
        SCOPED_TRACE(id);
        try
        {
            Manager().Upgrade(id);
            FAIL() << "no error";
        }
        catch (const std::out_of_range& error)
        {
            EXPECT_EQ(std::string(error.what()), "UpgradeManager on 'Upgrades': no upgradable item " +
                                                     std::to_string(id) + " (the list holds 2)");
        }
        // The lookup applies the same bounds as the purchase.
        EXPECT_THROW(Manager().GetItem(id), std::out_of_range);
    }
    // The errors come before any payment.
    EXPECT_EQ(Store().GetRemainingResource(0), 1000);
    EXPECT_EQ(&Manager().GetItem(1), &Speed());
}

TEST_F(Upgrades, ARowWhoseItemIsNotListedBuysNothing)
{
    // Only the shovel is listed; the speed row's item is in no list.
    StartShop(R"(["asset:Upgrades/Shovel"])");
    // An item that no list has claimed keeps the id -1.
    EXPECT_EQ(Speed().id, -1);
    HoldMoney(1000);
    int upgraded = 0;
    engine::Subscription a = Manager().UpgradedItem.Subscribe([&] { ++upgraded; });
    std::string before = Stored("UpgradeData");
    ClearSounds();
    // Created after the start, so it holds only what the click logs.
    engine::LogCapture log;
    Buy("SpeedRow").Click();
    EXPECT_EQ(Shovel().level, 0);
    EXPECT_EQ(Speed().level, 0);
    EXPECT_EQ(Store().GetRemainingResource(0), 1000);
    EXPECT_EQ(upgraded, 0);
    EXPECT_EQ(Played("Cash"), 0);
    EXPECT_EQ(Stored("UpgradeData"), before);
    // Compares the full list of warnings, so a second one would fail as well.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"UpgradableItemUI on 'SpeedRow': upgradable item 'Upgrades/Speed' is not in "
                                        "the upgrade manager's list; nothing was bought"}));

    // The listed row still buys its own item.
    Buy("ShovelRow").Click();
    EXPECT_EQ(Shovel().level, 1);
    EXPECT_EQ(Store().GetRemainingResource(0), 980);
}

TEST_F(Upgrades, AnIdLeftFromAnotherListBuysNothing)
{
    // The speed item once stood at position 0 of some list, and this list holds the shovel there.
    StartShop(R"(["asset:Upgrades/Shovel"])");
    // Set after the start, where the unlisted item would have -1. Id 0 is valid but belongs to the
    // shovel, so checking the range is not enough: the row must confirm that the item at that id
    // is its own, or the click would buy a shovel level.
    Speed().id = 0;
    HoldMoney(1000);
    engine::LogCapture log;
    Buy("SpeedRow").Click();
    EXPECT_EQ(Shovel().level, 0);
    EXPECT_EQ(Store().GetRemainingResource(0), 1000);
    EXPECT_EQ(log.Count("UpgradableItemUI on 'SpeedRow': upgradable item 'Upgrades/Speed' is not in the upgrade "
                        "manager's list; nothing was bought"),
              1);
}

TEST_F(Upgrades, CarryingCapacityFollowsTheExperienceLevelRoundedHalfToEven)
{
    // The level here is the experience level from the stored record, not the level of an upgrade.
    struct Case
    {
        int level;
        int capacity;
    };
    // Capacity curve 4.5, 5, 6.5, 7.5 at times 0 to 3.
    for (const Case& c : {Case{0, 4}, Case{1, 5}, Case{2, 6}, Case{3, 8}})
    {
        SCOPED_TRACE(c.level);
        // Each case needs a new start, since the level is loaded then: first the old runtime goes,
        // then the assets, then the record is preset.
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        Preset("XpData", R"({"xp": 100, "level": )" + std::to_string(c.level) + "}");
        StartShop();
        // 4.5 gives 4, 6.5 gives 6 and 7.5 gives 8, each half going to the even neighbour.
        EXPECT_EQ(Manager().GetMaxCarriable(), c.capacity);
    }
}

TEST_F(Upgrades, StoredLevelsAreLoadedAndAnItemAddedSinceStartsAtZero)
{
    // Saved with one item in the list; the speed item has id 1 and no entry, so it begins at 0.
    Preset("UpgradeData", R"({"IdWiseLevel":{"0":2}})");
    StartShop();
    EXPECT_EQ(Shovel().level, 2);
    EXPECT_EQ(Speed().level, 0);
    EXPECT_FLOAT_EQ(Manager().GetShovelMeshSize(), 1.5f);
    EXPECT_EQ(Text("ShovelRow/Level"), "lvl 2");
    // At level 2 the next cost is the key at time 3.
    EXPECT_EQ(Text("ShovelRow/Cost"), "80");
}

TEST_F(Upgrades, LevelsSurviveARestart)
{
    StartShop();
    // Exactly the two first costs, 20 + 100, so both purchases succeed and nothing is left.
    HoldMoney(120);
    Buy("ShovelRow").Click();
    Buy("SpeedRow").Click();
    EXPECT_EQ(Store().GetRemainingResource(0), 0);
    Restart();
    // The level can only come from the stored record, because the item file does not set one.
    EXPECT_EQ(Shovel().level, 1);
    EXPECT_EQ(Speed().level, 1);
    EXPECT_EQ(Text("SpeedRow/Level"), "lvl 1");
    EXPECT_FLOAT_EQ(Manager().GetSpeed(), 6.0f);
}

TEST_F(Upgrades, AnUnreadableRecordIsLoggedAndEveryLevelStartsAtZero)
{
    // The cases are a list in place of an object, a negative level, an id that is no number, a
    // missing main field, a level beyond the int range, and "00", which a lenient parser would
    // take for id 0.
    for (const char* record : {R"({"IdWiseLevel": [2, 1]})", R"({"IdWiseLevel": {"0": -1}})",
                               R"({"IdWiseLevel": {"shovel": 1}})", R"({"levels": {}})",
                               R"({"IdWiseLevel": {"0": 1e10}})", R"({"IdWiseLevel": {"00": 1}})"})
    {
        SCOPED_TRACE(record);
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        Preset("UpgradeData", record);
        // Has to exist before the start, during which the record is read and the error logged.
        engine::LogCapture log;
        StartShop();
        EXPECT_EQ(Shovel().level, 0);
        EXPECT_EQ(Speed().level, 0);
        bool reported = false;
        for (const std::string& line : log.Texts(engine::LogLevel::Error))
            reported = reported || line.rfind("Save store: record \"UpgradeData\" cannot be read", 0) == 0;
        EXPECT_TRUE(reported);
    }
}

} // namespace
