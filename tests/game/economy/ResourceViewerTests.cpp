// Resource counters: the stored amount from the first frame, refreshes on change, and only the
// counters of the loaded scene listen after a reload.

#include "tests/game/economy/EconomyFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Sprite.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourceViewer.h"

using namespace economy_tests;

namespace {

// Begins with a comma so that it can follow the manager objects in the scene's list. The
// references are full paths from Bar, so renaming an object means changing them too.
const char* CounterObjects = R"(,
    {"name": "Bar", "components": [{"type": "Qelvo.ResourceViewer"}, {"type": "Velloran.OnUpdatedMoneyCustomEvents"}],
     "children": [
        {"name": "MoneyCounter", "components": [
            {"type": "Qelvo.ResourceViewerItem", "resourceData": "asset:Economy/Money",
             "icon": "@Bar/MoneyCounter/Icon", "amountText": "@Bar/MoneyCounter/Amount"}],
         "children": [{"name": "Icon", "components": [{"type": "engine.Image"}]},
                      {"name": "Amount", "components": [{"type": "engine.TextLabel"}]}]},
        {"name": "GemCounter", "components": [
            {"type": "Qelvo.ResourceViewerItem", "resourceData": "asset:Economy/Gems",
             "icon": "@Bar/GemCounter/Icon", "amountText": "@Bar/GemCounter/Amount"}],
         "children": [{"name": "Icon", "components": [{"type": "engine.Image"}]},
                      {"name": "Amount", "components": [{"type": "engine.TextLabel"}]}]}]})";

class Counters : public EconomyFixture
{
protected:
    Qelvo::ResourceManager& Store() { return Get<Qelvo::ResourceManager>("Economy"); }
    std::string Shown(const std::string& counter) { return Get<engine::TextLabel>("Bar/" + counter + "/Amount").text; }
};

TEST_F(Counters, ACounterShowsTheStoredAmountFromItsFirstFrameAndFollowsChanges)
{
    // These amounts differ from the starting 50 and 5, so the labels show that the stored record
    // was used.
    Preset("ResourceDatabase", R"({"0":{"Amount":120},"1":{"Amount":9}})");
    Start(AudioObject() + "," + ManagersObjects + CounterObjects);
    EXPECT_EQ(Shown("MoneyCounter"), "120");
    EXPECT_EQ(Shown("GemCounter"), "9");
    EXPECT_EQ(Get<engine::Image>("Bar/MoneyCounter/Icon").sprite, &Asset<engine::Sprite>("Economy/MoneyIcon"));
    EXPECT_EQ(Get<engine::Image>("Bar/GemCounter/Icon").sprite, nullptr);   // gems have no icon

    // 130 is more than the 120 held: the store stops at 0, and the label must show that and not
    // -10.
    Store().AddToResource(0, -130);
    EXPECT_EQ(Shown("MoneyCounter"), "0");
    EXPECT_EQ(Shown("GemCounter"), "9");
    Store().AddToResource(1, 1);
    EXPECT_EQ(Shown("GemCounter"), "10");
}

TEST_F(Counters, AfterAReloadOnlyTheNewScenesCountersListen)
{
    Start(AudioObject() + "," + ManagersObjects + CounterObjects);
    // The bar has two counters and another component, yet the money resource has one handler,
    // because the gem counter listens to its own resource.
    EXPECT_EQ(Money().UpdatedAmount.Count(), 1);
    // The resource asset outlives the scene, so a handler left behind would make the count 2 and
    // be called for a counter that no longer exists.
    ReloadScene();
    // The first scene's counter removed its handler when it went; the asset stayed.
    EXPECT_EQ(Money().UpdatedAmount.Count(), 1);
    Store().AddToResource(0, 7);
    // 50 + 7, read from the counter of the new scene.
    EXPECT_EQ(Shown("MoneyCounter"), "57");
}

} // namespace
