// The interstitial pacing on the simulated clock: 180 s before the first interstitial, 60 s
// between later ones, 110 s after a granted reward, 20 s less from progression level 3; the
// timer kept across launches, stored at most once a second and whenever the game may end.

#include "tests/game/ads/AdsFixture.h"

#include <cmath>
#include <functional>

#include "engine/core/Time.h"
#include "game/ads/InterstitialLoader.h"

using namespace ads_tests;
using Velloran::Monetization::InterstitialLoader;

namespace {

const char* PacingObject = R"({"name": "Pacing", "components": [{"type": "Velloran.Monetization.InterstitialLoader"}]})";

class InterstitialPacing : public AdsFixture
{
protected:
    void SetUp() override
    {
        AdsFixture::SetUp();
        frameTime = 0.1f;
    }
    void StartGame() { Start(ManagerObject() + "," + PacingObject); }
    InterstitialLoader& Pacing() { return Get<InterstitialLoader>("Pacing"); }

    // Seconds of frames until the pacing interval has passed (at most `limit`).
    double SecondsUntilTimerReady(double limit = 400.0)
    {
        double from = Now();
        Frame();   // a reset leaves the flag as it was until the next frame
        while (!Pacing().isInterstitialTimerReady && Now() - from < limit)
            Frame();
        return Now() - from;
    }
    static float StoredTimer()
    {
        std::string text = Stored("is_timer");
        return text.empty() ? -1.0f : std::stof(text);
    }
};

TEST_F(InterstitialPacing, FirstAfter180SecondsThen60ThenWhatEachResetChose)
{
    StartGame();
    // The step runs from the first frame: 180 s are reached at 180.0 s on the clock.
    EXPECT_FALSE(Pacing().CanShowInterstitial());
    EXPECT_NEAR(SecondsUntilTimerReady(), 180.0 - Now(), 0.11);
    EXPECT_NEAR(Now(), 180.0, 0.11);
    EXPECT_TRUE(Pacing().CanShowInterstitial());   // an interstitial has loaded meanwhile
    EXPECT_EQ(Stored("is_first_time_shown"), "");

    struct Step
    {
        const char* name;
        std::function<void(InterstitialLoader&)> act;
        double ready;   // seconds until the pacing is ready again
    };
    const Step steps[] = {
        {"an interstitial shown", [](InterstitialLoader& p) { p.ShowInterstitialAd(); }, 60.0},
        {"a reward granted", [](InterstitialLoader& p) { p.ResetInterstitialTimer(110); }, 110.0},
        {"another interstitial", [](InterstitialLoader& p) { p.ShowInterstitialAd(); }, 60.0},
        {"progression 3, an interstitial",
         [](InterstitialLoader& p) {
             p.SetCurrentProgression(3);
             p.ShowInterstitialAd();
         },
         40.0},
        {"progression 3, a reward", [](InterstitialLoader& p) { p.ResetInterstitialTimer(110); }, 90.0},
        {"reset to 0", [](InterstitialLoader& p) { p.ResetInterstitialTimer(0); }, 0.1},   // -20: ready at once
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.act(Pacing());
        EXPECT_NEAR(SecondsUntilTimerReady(), step.ready, 0.15);
    }
    EXPECT_EQ(Stored("is_first_time_shown"), "true");
    EXPECT_EQ(Stored("progression_level"), "3");
}

TEST_F(InterstitialPacing, AShownInterstitialResetsTheCountAtTheRequestAndAgainAtItsDisplay)
{
    StartGame();
    RunUntil(180.5);
    engine::LogCapture log;
    Pacing().ShowInterstitialAd();
    EXPECT_TRUE(log.Contains("Showing interstitial Ad"));   // asked with "Default"
    EXPECT_TRUE(log.Contains("Interstitial Showed"));
    EXPECT_EQ(CallsOf(engine::AdServiceCall::Kind::Present, InterstitialUnit).back().placement,
              std::optional<std::string>("Default"));
    RunFor(1.0);   // displayed: reset again
    EXPECT_NEAR(Pacing().InterstitialTimer(), 0.9f, 0.11f);
    EXPECT_EQ(Pacing().NextInterstitialTargetTimer(), 60);
    // Still counted as loaded until the manager reports a failure.
    EXPECT_TRUE(Pacing().interstitialReady);
}

TEST_F(InterstitialPacing, AGrantBeforeAnyInterstitialRestartsThe180SecondCount)
{
    StartGame();
    RunUntil(100.0);
    Pacing().ResetInterstitialTimer(110);
    EXPECT_NEAR(SecondsUntilTimerReady(), 180.0, 0.15);
}

TEST_F(InterstitialPacing, ARestartKeepsTheStoredTimerAndTheIntervalInForce)
{
    // Never requested: the count sums over launches.
    StartGame();
    RunUntil(100.0);
    Restart();
    EXPECT_NEAR(Pacing().InterstitialTimer(), 100.0f, 0.11f);
    EXPECT_NEAR(SecondsUntilTimerReady(), 80.0, 0.25);

    // Requested in an earlier run: the stored timer counts against the default interval, so a
    // relaunch 30 s after an interstitial waits the other 30.
    Pacing().ShowInterstitialAd();
    RunFor(30.0);
    Restart();
    EXPECT_FALSE(Pacing().CanShowInterstitial());
    EXPECT_NEAR(SecondsUntilTimerReady(), 30.0, 0.25);
}

TEST_F(InterstitialPacing, TheTimerIsStoredAtMostOnceASecondAndWheneverTheGameMayEnd)
{
    StartGame();
    frameTime = 0.02f;
    RunFor(0.5);
    // Sampled every frame for five seconds: the stored value trails by under a second and
    // changes at most once a second.
    int changes = 0;
    float last = StoredTimer();
    for (int i = 0; i < 250; ++i)
    {
        Frame();
        float stored = StoredTimer();
        if (stored != last)
            ++changes;
        last = stored;
        ASSERT_LE(Pacing().InterstitialTimer() - std::max(stored, 0.0f), 1.0f + 1e-4f) << "frame " << i;
    }
    EXPECT_GE(changes, 4);
    EXPECT_LE(changes, 5);

    // Pausing (the app may then be killed), quitting and teardown store the exact value.
    RunFor(0.3);
    runtime->NotifyPause(true);
    EXPECT_FLOAT_EQ(StoredTimer(), Pacing().InterstitialTimer());
    RunFor(0.3);
    runtime->NotifyQuit();
    EXPECT_FLOAT_EQ(StoredTimer(), Pacing().InterstitialTimer());
    RunFor(0.3);
    float reached = Pacing().InterstitialTimer();
    runtime.reset();
    EXPECT_FLOAT_EQ(StoredTimer(), reached);
}

TEST_F(InterstitialPacing, ATimeScaleOfZeroDoesNotStopTheCount)
{
    StartGame();
    RunFor(10.0);
    float before = Pacing().InterstitialTimer();
    engine::Time::SetTimeScale(0.0f);
    RunFor(10.0);
    EXPECT_NEAR(Pacing().InterstitialTimer() - before, 10.0f, 0.11f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(InterstitialPacing, TheLoadedFlagFollowsTheManagersReadyAndFailedEvents)
{
    Simulate(R"("startSeconds": 0.2, "loadSeconds": 0.5, "fillRate": 0)");
    StartGame();
    EXPECT_TRUE(Pacing().interstitialReady);   // the default, until the manager says
    RunUntil(2.0);
    EXPECT_FALSE(Pacing().interstitialReady);
    RunUntil(181.0);
    EXPECT_TRUE(Pacing().isInterstitialTimerReady);
    EXPECT_FALSE(Pacing().CanShowInterstitial());

    engine::AdSimulation filling = Service().Simulation();
    filling.fillRate = 1.0f;
    Service().SetSimulation(filling);
    RunFor(70.0);   // the next retry loads
    EXPECT_TRUE(Pacing().interstitialReady);
    EXPECT_TRUE(Pacing().CanShowInterstitial());
}

TEST_F(InterstitialPacing, StoredValuesThatAreNotWhatTheyShouldBeStartFromTheDefaults)
{
    struct Case
    {
        const char* name;
        const char* timer;
        const char* firstShown;
        const char* expectedLine;   // a line that must be logged
    };
    const Case cases[] = {
        {"a text for the timer", "\"soon\"", "true", "is_timer"},
        {"a negative timer", "-5", "true", "InterstitialLoader on 'Pacing': the stored \"is_timer\" is not a time; the pacing count starts again from 0"},
        {"a number for the flag", "12", "3", "is_first_time_shown"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Preset("is_timer", c.timer);
        Preset("is_first_time_shown", c.firstShown);
        engine::LogCapture log;
        StartGame();
        bool named = false;
        for (const engine::LogCapture::Line& line : log.Lines())
            named = named || line.text.find(c.expectedLine) != std::string::npos;
        EXPECT_TRUE(named);
        EXPECT_LE(Pacing().InterstitialTimer(), 12.1f);
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::SaveStore::Delete("is_timer");
        engine::SaveStore::Delete("is_first_time_shown");
    }
}

} // namespace
