// The analytics hook: the level start line, switched by the settings asset, heard directly and
// through the level signals; completions and failures dropped; made and injected by the container.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/inject/SignalBus.h"
#include "game/template/AnalyticsManager.h"
#include "tests/game/template/LevelFlowFixture.h"

namespace {

using namespace level_tests;

// The three signals the hook may listen to, on a bus of the test's own.
class AnalyticsHook : public ::testing::Test
{
protected:
    // Bus and hook are wired by hand here, with no container. The signals are declared before a
    // test subscribes to them or fires them, and both pointers are set before Initialize, which
    // subscribes through the bus.
    void SetUp() override
    {
        bus.Declare<GameSignals::StartedLevel>();
        bus.Declare<GameSignals::CompletedLevel>();
        bus.Declare<GameSignals::FailedLevel>();
        analytics._gameSettings = &settings;
        analytics._signalBus = &bus;
    }

    // Counts are listed in the order StartedLevel, CompletedLevel, FailedLevel, the same order the
    // expected vectors use. A mismatch therefore shows which signal gained or lost a listener.
    std::vector<int> Subscribers() const
    {
        return {bus.SubscriberCount<GameSignals::StartedLevel>(), bus.SubscriberCount<GameSignals::CompletedLevel>(),
                bus.SubscriberCount<GameSignals::FailedLevel>()};
    }
    // Every way a level event can reach the hook.
    void ReportEverything()
    {
        // Direct calls use level 7 and fired signals use level 8, so the number in a logged line
        // tells which route it came by.
        analytics.LevelStarted(7);
        analytics.LevelComplete(7, 120);
        analytics.LevelFail(7, 30);
        bus.Fire(GameSignals::StartedLevel{8});
        bus.Fire(GameSignals::CompletedLevel{8});
        bus.Fire(GameSignals::FailedLevel{8});
    }

    // The hook keeps plain pointers to the bus and the settings. Members are destroyed in reverse
    // order, so keeping it last lets both outlive it.
    engine::SignalBus bus;
    GameSettings settings;
    AnalyticsManager analytics;
};

TEST_F(AnalyticsHook, LogsLevelStartsOnlyWhileSwitchedOn)
{
    struct Case
    {
        bool useAnalytics;
        std::vector<int> subscribers;   // StartedLevel, CompletedLevel, FailedLevel
        std::vector<std::string> lines;
    };
    // Both cases run on the same bus and hook, switched on first. The second case's counts of zero
    // thus also depend on the first case's Dispose having removed its subscriptions.
    const std::vector<Case> cases = {
        {true, {1, 1, 1}, {"Sending level start of level 7", "Sending level start of level 8"}},
        {false, {0, 0, 0}, {}},
    };
    for (const Case& c : cases)
    {
        // The switch is set before Initialize because that call decides whether to subscribe: with
        // it off, all three counts stay at 0.
        settings.moduleSettings.useAnalytics = c.useAnalytics;
        analytics.Initialize();
        EXPECT_EQ(Subscribers(), c.subscribers) << c.useAnalytics;

        engine::LogCapture log;
        ReportEverything();
        // Info lines, the direct call's first; completions and failures write nothing.
        EXPECT_EQ(log.Texts(engine::LogLevel::Info), c.lines) << c.useAnalytics;
        // Lines of all levels are counted, so a completion or failure logged as a warning or error
        // would fail here even though the Info texts match.
        EXPECT_EQ(log.Lines().size(), c.lines.size()) << c.useAnalytics;

        analytics.Dispose();
        // Dispose has to work in the switched-off case too, where there was no subscription to
        // take back.
        EXPECT_EQ(Subscribers(), (std::vector<int>{0, 0, 0})) << c.useAnalytics;
        // The capture still holds the lines from ReportEverything. Without clearing it, the check
        // after the late signal would fail on those old lines.
        log.Clear();
        bus.Fire(GameSignals::StartedLevel{9});
        EXPECT_TRUE(log.Lines().empty()) << c.useAnalytics;
    }
}

// Initialize is not called and the settings keep their defaults, so a direct call must write its
// line without any subscription. Zero, a negative level and the largest 32-bit int show that
// values are neither rejected nor clamped.
TEST_F(AnalyticsHook, WritesTheLevelInDecimalAsGiven)
{
    engine::LogCapture log;
    for (int level : {1, 10, 0, -3, 2147483647})
        analytics.LevelStarted(level);
    EXPECT_EQ(log.Texts(engine::LogLevel::Info),
              (std::vector<std::string>{"Sending level start of level 1", "Sending level start of level 10",
                                        "Sending level start of level 0", "Sending level start of level -3",
                                        "Sending level start of level 2147483647"}));
}

// Made by the container -----------------------------------------------------------------------------------

class ContainerAnalytics : public LevelFlowFixture
{
};

TEST_F(ContainerAnalytics, ListensOnTheScenesBusWithTheInstallersSettings)
{
    for (bool useAnalytics : {true, false})
    {
        // The settings go to disk before Start, so the scene of each pass is loaded with that
        // pass's switch.
        WriteSettings(useAnalytics);
        WriteScene("Level", LevelServices, R"({"name": "Nothing"})");
        ASSERT_TRUE(Start({"Level"}));
        AnalyticsManager* analytics = SceneContainer().Resolve<AnalyticsManager>();
        ASSERT_NE(analytics, nullptr);
        EXPECT_EQ(analytics->_signalBus, &Bus());
        // Pointers are compared, not values: the hook must hold the very asset the database hands
        // out, not an equal copy.
        EXPECT_EQ(analytics->_gameSettings, engine::AssetDatabase::Global().Load<GameSettings>("Velloran/GameSettings"));

        // Capturing begins after loading, and the test makes no direct call on the hook. A line
        // for level 5 can therefore only come through the subscription made while the scene
        // started.
        engine::LogCapture log;
        Bus().Fire(GameSignals::StartedLevel{5});
        EXPECT_EQ(log.Count("Sending level start of level 5"), useAnalytics ? 1 : 0) << useAnalytics;
    }
}

TEST_F(ContainerAnalytics, WithoutSettingsTheSceneFailsToLoadNamingTheField)
{
    Write("assets/Installers/NoSettings.json", R"({"type": "Test.LevelServicesInstaller"})");
    WriteScene("Level", R"(["asset:Installers/NoSettings"])", R"({"name": "Nothing"})");
    // The capture has to exist before Start, because the error is written during the failing load.
    engine::LogCapture log;
    EXPECT_FALSE(Start({"Level"}));
    // The message is searched for inside each error line, so other errors or text around it do not
    // matter. It must name both the field and the missing type.
    bool named = false;
    for (const std::string& line : log.Texts(engine::LogLevel::Error))
        named = named || line.find("AnalyticsManager._gameSettings needs a GameSettings, and none is bound") !=
                             std::string::npos;
    EXPECT_TRUE(named);
}

} // namespace
