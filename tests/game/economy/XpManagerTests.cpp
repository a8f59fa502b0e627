// Experience: cumulative thresholds, one level per award, the maximum level, negative awards,
// saturation, the stored record, the viewer and the adder hook.

#include "tests/game/economy/EconomyFixture.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/XpManager.h"
#include "game/economy/XpViewer.h"

using namespace economy_tests;

namespace {

// Starts with a comma because StartXp appends it straight after ManagersObjects, inside the same
// object list. The bar's fill is set to 0.7 here so that a later reading of 0 proves the viewer
// wrote it, and the Award button calls its own adder with 15.
const char* ViewerObjects = R"(,
    {"name": "XpBar", "components": [
        {"type": "Qelvo.XpViewer", "xpLevelText": "@XpBar/Level", "nextXpLevelText": "@XpBar/Next",
         "xpText": "@XpBar/Total", "xpProgressBar": "@XpBar/Fill"}],
     "children": [{"name": "Level", "components": [{"type": "engine.TextLabel"}]},
                  {"name": "Next", "components": [{"type": "engine.TextLabel"}]},
                  {"name": "Total", "components": [{"type": "engine.TextLabel"}]},
                  {"name": "Fill", "components": [{"type": "engine.Image", "fill": 0.7}]}]},
    {"name": "Award", "components": [
        {"type": "Qelvo.XpAdder"},
        {"type": "engine.Button", "onClick": [{"target": "@Award:Qelvo.XpAdder", "call": "AddXp", "arg": 15}]}]})";

// Thresholds: leaving level 0 needs 10, level 1 needs 30, level 2 needs 60; the maximum is 3.
class Experience : public EconomyFixture
{
protected:
    void StartXp() { Start(AudioObject() + "," + ManagersObjects + ViewerObjects); }
    // The record has to be in place before the scene starts, since the manager takes its total and
    // level from it then. StartXp(20, 1) presets {"xp":20,"level":1}.
    void StartXp(int xp, int level)
    {
        Preset("XpData", R"({"xp":)" + std::to_string(xp) + R"(,"level":)" + std::to_string(level) + "}");
        StartXp();
    }
    // Looked up again on each call, because a reference kept across runtime.reset() or Restart()
    // would point into a scene that is gone.
    Qelvo::XpManager& Xp() { return Get<Qelvo::XpManager>("Xp"); }
    std::string Text(const std::string& label) { return Get<engine::TextLabel>("XpBar/" + label).text; }
    // Logs what is raised, with the level the handlers see.
    void Listen()
    {
        // The level is read inside the handler, not at subscription, so the entry "ChangedLevel 1"
        // also shows that the new level was set before the event was raised.
        subscriptions.push_back(Xp().ChangedLevel.Subscribe(
            [this] { journal.push_back("ChangedLevel " + std::to_string(Xp().GetCurrentLevel())); }));
        subscriptions.push_back(Xp().ChangedXp.Subscribe([this] { journal.push_back("ChangedXp"); }));
    }

    std::vector<std::string> journal;
    // Declared after the journal and therefore destroyed before it, so the handles go while the
    // vector their handlers write to still exists.
    std::vector<engine::Subscription> subscriptions;
};

using Texts = std::vector<std::string>;

TEST_F(Experience, FirstStartIsLevelZeroStoredAtOnceAndShownByTheViewer)
{
    StartXp();
    EXPECT_EQ(Xp().GetCurrentLevel(), 0);
    EXPECT_EQ(Xp().GetCurrentXp(), 0);
    // No award was made, so this record comes from the start itself. The comparison is on the
    // text, which makes the key order, level before xp, part of what is checked.
    EXPECT_EQ(Stored("XpData"), R"({"level":0,"xp":0})");
    EXPECT_EQ(Text("Level"), "0");
    EXPECT_EQ(Text("Next"), "1");
    EXPECT_EQ(Text("Total"), "0");
    EXPECT_EQ(Get<engine::Image>("XpBar/Fill").Fill(), 0.0f);
}

TEST_F(Experience, ReachingAThresholdGainsALevelBeforeTheTotalIsAnnounced)
{
    StartXp();
    Listen();
    // Exactly the threshold of level 0: reaching 10 is enough, it need not be exceeded.
    Xp().AddXp(10);
    EXPECT_EQ(Xp().GetCurrentXp(), 10);
    EXPECT_EQ(Xp().GetCurrentLevel(), 1);
    EXPECT_EQ(journal, (Texts{"ChangedLevel 1", "ChangedXp"}));
    EXPECT_EQ(Stored("XpData"), R"({"level":1,"xp":10})");
    EXPECT_EQ(Text("Level"), "1");
    EXPECT_EQ(Text("Next"), "2");
    EXPECT_EQ(Text("Total"), "10");
}

TEST_F(Experience, OneLevelPerAwardAndNoneBeyondTheMaximum)
{
    struct Step
    {
        int award;
        int xp;
        int level;
        Texts raised;
    };
    // The steps share one running manager, so each builds on the totals left by the one before and
    // their order matters. The first award of 100 already passes 10, 30 and 60, yet it takes two
    // more awards to arrive at level 3. The last step is 101 - 500 = -399, which is held at 0.
    const Step steps[] = {
        {100, 100, 1, {"ChangedLevel 1", "ChangedXp"}},   // however large the award
        {0, 100, 2, {"ChangedLevel 2", "ChangedXp"}},     // the next award, even 0, gains the next
        {0, 100, 3, {"ChangedLevel 3", "ChangedXp"}},
        // At the maximum nothing is left to reach: no ChangedLevel, no level 4 seen by handlers.
        {0, 100, 3, {"ChangedXp"}},
        {1, 101, 3, {"ChangedXp"}},
        {-500, 0, 3, {"ChangedXp"}},                      // levels are never lost
    };
    StartXp();
    Listen();
    for (const Step& step : steps)
    {
        SCOPED_TRACE("award " + std::to_string(step.award) + " to level " + std::to_string(step.level));
        // Emptied for each step so that raised is compared with the events of this award alone.
        journal.clear();
        Xp().AddXp(step.award);
        EXPECT_EQ(Xp().GetCurrentXp(), step.xp);
        EXPECT_EQ(Xp().GetCurrentLevel(), step.level);
        EXPECT_EQ(journal, step.raised);
    }
    // At the maximum the next level is the maximum itself, not 4, and the viewer shows the same
    // number.
    EXPECT_EQ(Xp().GetNextLevel(), 3);
    EXPECT_EQ(Text("Next"), "3");
}

TEST_F(Experience, AtTheMaximumLevelAStoredTotalAboveTheLastThresholdRaisesNoLevel)
{
    // 100 lies above 60, the last threshold, so comparing totals alone would grant another level
    // here; the maximum has to stop it.
    StartXp(100, 3);
    Listen();
    Xp().AddXp(1);
    EXPECT_EQ(journal, (Texts{"ChangedXp"}));
    EXPECT_EQ(Xp().GetCurrentLevel(), 3);
    EXPECT_FLOAT_EQ(Xp().GetCurrentLevelProgress(), 1.0f);
}

TEST_F(Experience, NegativeAwardsLowerOnlyTheTotalAndLargeOnesSaturate)
{
    struct Case
    {
        int xp;
        int level;
        int award;
        int after;
    };
    // 40 fits level 2, between 30 and 60, and every negative award ends at 0 while the level stays
    // 2. INT_MAX - 1 + 5 does not fit an int and has to stop at INT_MAX instead of wrapping to a
    // negative total.
    const Case cases[] = {
        {40, 2, -500, 0},
        {40, 2, -40, 0},
        {40, 2, INT_MIN, 0},
        {INT_MAX - 1, 3, 5, INT_MAX},
        {INT_MAX, 3, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.xp) + " + " + std::to_string(c.award));
        // Every case needs a fresh start from its own record. The runtime goes first, so no
        // running scene still uses the assets when they are cleared.
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        StartXp(c.xp, c.level);
        Xp().AddXp(c.award);
        EXPECT_EQ(Xp().GetCurrentXp(), c.after);
        EXPECT_EQ(Xp().GetCurrentLevel(), c.level);
    }
}

TEST_F(Experience, ProgressIsTheWayFromThePreviousThresholdToTheNext)
{
    StartXp(20, 1);
    EXPECT_FLOAT_EQ(Xp().GetCurrentLevelProgress(), 0.5f);   // 10 of the 20 from 10 to 30
    EXPECT_EQ(Text("Level"), "1");
    EXPECT_EQ(Text("Total"), "20");
}

TEST_F(Experience, TheViewerEmptiesItsBarOnEveryLevelChange)
{
    StartXp();
    auto& fill = Get<engine::Image>("XpBar/Fill");
    // A marker value set by hand. 5 XP stays below 10 and must leave it alone; the second 5
    // reaches 10, and the level change empties the bar.
    fill.SetFill(0.6f);
    Xp().AddXp(5);   // no level
    EXPECT_FLOAT_EQ(fill.Fill(), 0.6f);
    Xp().AddXp(5);   // level 1
    EXPECT_FLOAT_EQ(fill.Fill(), 0.0f);
}

TEST_F(Experience, AnAdderAwardsThroughDesignerEventsAndTheTotalSurvivesARestart)
{
    StartXp();
    // Two clicks give 15 and then 30: the first passes 10 for level 1, the second lands exactly on
    // 30 for level 2.
    Get<engine::Button>("Award").Click();
    Get<engine::Button>("Award").Click();
    EXPECT_EQ(Xp().GetCurrentXp(), 30);
    EXPECT_EQ(Xp().GetCurrentLevel(), 2);
    Restart();
    EXPECT_EQ(Xp().GetCurrentXp(), 30);
    EXPECT_EQ(Xp().GetCurrentLevel(), 2);
    EXPECT_EQ(Text("Level"), "2");
    EXPECT_EQ(Text("Next"), "3");
}

TEST_F(Experience, AnUnreadableRecordIsLoggedAndAnsweredWithANewOne)
{
    // In turn: a text total, a negative total, a missing level, a negative level, an array in
    // place of an object, a total beyond int, and a fractional level. A record is refused as a
    // whole, so the valid 5 beside a bad level is dropped too.
    for (const char* record : {R"({"xp": "ten", "level": 1})", R"({"xp": -3, "level": 1})", R"({"xp": 5})",
                               R"({"xp": 5, "level": -1})", R"([5, 1])", R"({"xp": 1e30, "level": 1})",
                               R"({"xp": 5, "level": 1.5})"})
    {
        SCOPED_TRACE(record);
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        Preset("XpData", record);
        // Opened before the start, which is when the record is read, and renewed on each pass so
        // that an earlier record's error cannot satisfy this one.
        engine::LogCapture log;
        StartXp();
        EXPECT_EQ(Xp().GetCurrentXp(), 0);
        EXPECT_EQ(Xp().GetCurrentLevel(), 0);
        // rfind with position 0 tests for a prefix, which leaves the reason at the end of the
        // message free to differ between records.
        bool reported = false;
        for (const std::string& line : log.Texts(engine::LogLevel::Error))
            reported = reported || line.rfind("Save store: record \"XpData\" cannot be read", 0) == 0;
        EXPECT_TRUE(reported);
    }
}

} // namespace
