// The reward multiplier bar through the runtime: its pointer sweeps across five blocks and back
// on the clock, the block under it is highlighted and sets the reward label, a click on the
// bar's rewarded button stops it there, and the grant pays that block's multiple. A bar
// without blocks, rewards past the range of an int and the label's short money text.

#include "tests/game/ads/RvFixture.h"

#include <limits>

#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/ads/RvButton.h"
#include "game/ads/ScoreMultiplier.h"

using namespace ads_tests;
using Velloran::Vexamo::Monetization::MultiplierBlock;
using Velloran::Vexamo::Monetization::ScoreMultiplier;

namespace {

constexpr float BlockY = 1000;
constexpr float WatchY = 400;
const engine::Color NormalColor(0.5f, 0.5f, 0.5f, 1.0f);
const engine::Color SelectionColor(1.0f, 0.8f, 0.0f, 1.0f);

// Block i of the bar: 200 x 100 pixels centred at (x, 1000), with its label as a child.
std::string BlockObject(int i, float x, int multiplier)
{
    const std::string name = "Block" + std::to_string(i);
    const std::string at = "@Canvas/Bar/" + name;
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(BlockY) +
           R"(, 0], "components": [
          {"type": "engine.UiRect", "size": [200, 100]}, {"type": "engine.Image"},
          {"type": "Velloran.Vexamo.Monetization.MultiplierBlock", "multiplier": )" +
           std::to_string(multiplier) + R"(, "blockImage": ")" + at + R"(", "multiplierText": ")" + at +
           R"(/Label", "normalColor": [0.5, 0.5, 0.5, 1]}],
        "children": [{"name": "Label", "components": [{"type": "engine.UiRect", "size": [100, 50]},
          {"type": "engine.TextLabel", "hittable": false}]}]})";
}

// The bar with a block per multiplier, 200 pixels apart from x = 140, the pointer, the reward
// label and the bar's rewarded button (an offer without its debug grant).
std::string BarObjects(const std::vector<int>& multipliers, const std::string& barFields = "")
{
    std::string blocks;
    std::string references;
    for (size_t i = 0; i < multipliers.size(); ++i)
    {
        blocks += (i ? "," : "") + BlockObject(static_cast<int>(i), 140.0f + 200.0f * i, multipliers[i]);
        references += std::string(i ? "," : "") + "\"@Canvas/Bar/Block" + std::to_string(i) +
                      ":Velloran.Vexamo.Monetization.MultiplierBlock\"";
    }
    return R"({"name": "Bar", "components": [{"type": "engine.RowLayout"},
          {"type": "Velloran.Vexamo.Monetization.ScoreMultiplier", "blockLayout": "@Canvas/Bar",
           "multiplierBlocks": [)" +
           references + R"(], "rvText": "@Canvas/RewardText", "rvWatchButton": "@Canvas/Watch",
           "selectionColor": [1, 0.8, 0, 1], "anchor": "@Canvas/Anchor")" +
           barFields + R"(}],
        "children": [)" +
           blocks + R"(]},
        {"name": "Anchor", "position": [20, 20, 0], "components": [{"type": "engine.UiRect", "size": [10, 10]}]},
        {"name": "RewardText", "position": [540, 1200, 0], "components": [{"type": "engine.UiRect", "size": [300, 80]},
          {"type": "engine.TextLabel", "hittable": false, "text": "?"}]},
        )" + OfferObjects("Watch", WatchY);
}

class MultiplierBar : public RvFixture
{
protected:
    ScoreMultiplier& Bar() { return Get<ScoreMultiplier>("Canvas/Bar"); }
    engine::Vector3 AnchorAt() { return Object("Canvas/Anchor").GetTransform().Position(); }
    std::string RewardText() { return Get<engine::TextLabel>("Canvas/RewardText").text; }
    engine::TextLabel& Label(int block) { return Get<engine::TextLabel>("Canvas/Bar/Block" + std::to_string(block) + "/Label"); }

    // Checks that only `block` is highlighted, among `count` blocks.
    void ExpectHighlighted(int block, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            SCOPED_TRACE("block " + std::to_string(i));
            const engine::TextLabel& label = Label(i);
            const float scale = i == block ? 1.5f : 1.0f;
            EXPECT_EQ(label.GetTransform().LocalScale(), engine::Vector3(scale, scale, scale));
            EXPECT_EQ(label.color, i == block ? SelectionColor : NormalColor);
        }
    }
};

TEST_F(MultiplierBar, TheSweepPicksEachBlockInTurnThereAndBack)
{
    const std::vector<int> multipliers{2, 3, 5, 10, 4};
    StartCanvas(BarObjects(multipliers));
    // The first frame recorded the path, put the pointer on the first block and began the sweep.
    EXPECT_FALSE(Get<engine::RowLayout>("Canvas/Bar").IsEnabled());
    EXPECT_EQ(AnchorAt(), engine::Vector3(140, BlockY, 0));
    const double sweepBegan = Now();
    EXPECT_EQ(Label(0).text, "X2");
    EXPECT_EQ(Label(3).text, "X10");
    EXPECT_EQ(Get<engine::Image>("Canvas/Bar/Block2").color, NormalColor);
    Bar().SetBaseReward(300);

    struct Moment
    {
        double at;        // seconds into the sweep
        float x;          // where the pointer is then: 800 pixels a second, linear, then back
        int block;        // the block under the pointer in the frame before
        const char* reward;
    };
    const Moment moments[] = {
        {0.05, 180, 0, "600"},  {0.30, 380, 1, "900"},  {0.50, 540, 2, "1.5K"}, {0.70, 700, 3, "3.0K"},
        {0.95, 900, 4, "1.2K"}, {1.00, 940, 4, "1.2K"}, {1.20, 780, 3, "3.0K"}, {1.50, 540, 2, "1.5K"},
        {1.95, 180, 0, "600"},  {2.00, 140, 0, "600"},  {2.30, 380, 1, "900"},
    };
    for (const Moment& moment : moments)
    {
        SCOPED_TRACE(moment.at);
        RunUntil(sweepBegan + moment.at);
        EXPECT_NEAR(AnchorAt().x, moment.x, 0.05f);
        EXPECT_EQ(AnchorAt().y, BlockY);
        EXPECT_EQ(Bar().ActiveMultiplier(), multipliers[moment.block]);
        EXPECT_EQ(RewardText(), moment.reward);
        ExpectHighlighted(moment.block, 5);
    }
}

TEST_F(MultiplierBar, AClickStopsThePointerOnItsBlockAndTheGrantPaysThatMultiple)
{
    const std::vector<int> multipliers{2, 3, 5, 10, 4};
    StartCanvas(BarObjects(multipliers));
    Bar().SetBaseReward(300);
    std::vector<int> granted;
    engine::Subscription grants = Bar().OnGrantReward.Subscribe([&](int reward) { granted.push_back(reward); });

    // No video yet: the button is locked, raises no click, and the sweep goes on.
    RunUntil(0.3);
    Tap(OfferX, WatchY);
    EXPECT_TRUE(Bar().MoveTween());
    const float before = AnchorAt().x;
    RunFor(0.1);
    EXPECT_NE(AnchorAt().x, before);

    RunUntil(1.3);
    Tap(OfferX, WatchY);
    EXPECT_FALSE(Bar().MoveTween());
    const engine::Vector3 stoppedAt = AnchorAt();
    const int chosen = Bar().ActiveMultiplier();
    // The chosen multiple is that of the block under the stopped pointer.
    int under = -1;
    for (size_t i = 0; i < multipliers.size(); ++i)
        if (Get<MultiplierBlock>("Canvas/Bar/Block" + std::to_string(i)).IsPointInsideImage({stoppedAt.x, stoppedAt.y}))
            under = static_cast<int>(i);
    ASSERT_GE(under, 0);
    EXPECT_EQ(chosen, multipliers[under]);

    RunFor(6.0);   // the video is watched to the end
    EXPECT_EQ(AnchorAt(), stoppedAt);
    EXPECT_EQ(Bar().ActiveMultiplier(), chosen);
    EXPECT_EQ(granted, std::vector<int>{chosen * 300});
    EXPECT_FALSE(Bar().MoveTween());   // nothing starts it again
}

TEST_F(MultiplierBar, WithoutBlocksNothingSweepsAndAGrantPaysTheBaseReward)
{
    engine::LogCapture log;
    StartCanvas(BarObjects({}));
    EXPECT_TRUE(log.Contains("ScoreMultiplier on 'Canvas/Bar' has no multiplierBlocks: nothing sweeps"));
    EXPECT_FALSE(Bar().MoveTween());
    Bar().SetBaseReward(40);
    std::vector<int> granted;
    engine::Subscription grants = Bar().OnGrantReward.Subscribe([&](int reward) { granted.push_back(reward); });
    RunFor(1.0);
    EXPECT_EQ(RewardText(), "?");   // no block ever held the pointer
    Bar().RvWatchButton()->GrantSuccessRv();
    EXPECT_EQ(granted, std::vector<int>{40});
}

TEST_F(MultiplierBar, TheRewardLabelIsAShortMoneyTextAndTheRewardStaysInTheRangeOfAnInt)
{
    struct Case
    {
        int multiplier;   // of the one block, which holds the pointer for good
        int baseReward;   // -1: never set
        std::string label;
        int granted;
    };
    const Case cases[] = {
        {5, -1, "0", 0},
        {1, 999, "999", 999},
        {1, 1000, "1.0K", 1000},
        {1, 1050, "1.0K", 1050},
        {1, 1051, "1.1K", 1051},
        {1, 999950, "1000.0K", 999950},
        {1, 1000000, "1.0M", 1000000},
        {1, 999999968, "1.0B", 999999968},
        {1, -5000, "-5000", -5000},
        {5, 400000000, "2.0B", 2000000000},
        {5, 1000000000, "2.1B", std::numeric_limits<int>::max()},
        {5, -1000000000, "-2147483648", std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.multiplier) + " x " + std::to_string(c.baseReward));
        StartCanvas(BarObjects({c.multiplier}));
        std::vector<int> granted;
        engine::Subscription grants = Bar().OnGrantReward.Subscribe([&](int reward) { granted.push_back(reward); });
        if (c.baseReward != -1)
            Bar().SetBaseReward(c.baseReward);
        Frame();
        EXPECT_EQ(RewardText(), c.label);
        Bar().RvWatchButton()->GrantSuccessRv();
        EXPECT_EQ(granted, std::vector<int>{c.granted});
        grants.Reset();
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
    }
}

} // namespace
