// The simulated advertising service: its start, loads of every format with their outcomes,
// shows and their ends on the unscaled clock, rewards, views, the test screen, and when its
// callbacks reach the game (the frame after the event, never inside the call).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/ads/AdTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Sixteen hexadecimal digits, as an account's ad units have.
const std::string InterstitialUnit = "0123456789abcdef";
const std::string RewardedUnit = "fedcba9876543210";
const std::string RewardedInterstitialUnit = "00112233445566ff";
const std::string BannerUnit = "a1b2c3d4e5f60718";
const std::string MRecUnit = "1234abcd1234abcd";

// One callback as the game heard it.
struct Heard
{
    // The name is the text of AdFormatName, a dot and the event; "Started" stands alone, since it
    // belongs to no format.
    std::string what;                       // "Rewarded.Loaded"
    std::string adUnitId;
    std::optional<std::string> placement;
    std::string code;                       // failures
    std::string payout;                     // rewards: "label x amount"
    // The clock's frame count at delivery. Tests compare it with the count at the call to prove a
    // callback came exactly one frame later.
    int64_t frame = 0;
    double time = 0.0;                      // unscaled
};

// Listens to every callback of the service.
class Recorder
{
public:
    // Subscribes to the service in the constructor, so a recorder has to exist before the calls
    // whose callbacks it should hear. The handlers capture this, so the recorder must stay at one
    // address while they can still be called.
    Recorder(AdService& ads, Engine& engine) : engine(engine)
    {
        // The start concerns no ad unit, so the entry gets an empty id and no placement.
        subscriptions.push_back(ads.Started.Subscribe([this](const AdStartInfo&) { Add("Started", "", {}); }));
        for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial})
        {
            FullScreenAdEvents& events = ads.FullScreenEvents(format);
            std::string name(AdFormatName(format));
            Details(events.Loaded, name + ".Loaded");
            Failure(events.LoadFailed, name + ".LoadFailed");
            Details(events.Displayed, name + ".Displayed");
            // DisplayFailed passes a failure as well as details, so neither helper below fits; the
            // handler records both the code and the placement.
            subscriptions.push_back(events.DisplayFailed.Subscribe(
                [this, name](const std::string& id, const AdFailure& failure, const AdDetails& details) {
                    // Add returns the entry it has just appended, which lets the handler fill in
                    // the one field that only this kind of event has.
                    Add(name + ".DisplayFailed", id, details.placement).code = AdFailureCodeName(failure.code);
                }));
            Details(events.Clicked, name + ".Clicked");
            Details(events.Hidden, name + ".Hidden");
            subscriptions.push_back(events.RewardEarned.Subscribe(
                [this, name](const std::string& id, const AdPayout& payout, const AdDetails& details) {
                    Add(name + ".RewardEarned", id, details.placement).payout =
                        payout.label + " x " + std::to_string(payout.amount);
                }));
            Details(events.RevenuePaid, name + ".RevenuePaid");
        }
        for (AdFormat format : {AdFormat::Banner, AdFormat::MediumRectangle})
        {
            AdViewEvents& events = ads.ViewEvents(format);
            std::string name(AdFormatName(format));
            Details(events.Loaded, name + ".Loaded");
            Failure(events.LoadFailed, name + ".LoadFailed");
            Details(events.Clicked, name + ".Clicked");
            Details(events.RevenuePaid, name + ".RevenuePaid");
        }
    }

    // Gives the names in order of delivery, so one comparison checks order, count and the absence
    // of anything extra.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Heard& entry : heard)
            names.push_back(entry.what);
        return names;
    }
    // Returns the first entry of that name, or null if there is none. The pointer goes into the
    // vector, so it holds only until the next callback is recorded or Clear is called.
    const Heard* Find(const std::string& what) const
    {
        for (const Heard& entry : heard)
            if (entry.what == what)
                return &entry;
        return nullptr;
    }
    // Throws instead of returning null, so a callback that never came fails the test with its
    // name. The reference has the same short life as the pointer from Find.
    const Heard& Get(const std::string& what) const
    {
        if (const Heard* entry = Find(what))
            return *entry;
        throw std::runtime_error("never heard " + what);
    }
    // Drops what was heard but keeps the subscriptions, so a test can skip the callbacks of its
    // preparation and go on listening.
    void Clear() { heard.clear(); }

    std::vector<Heard> heard;

private:
    // Stamps the entry with the clock at delivery, not at the call that caused it. The returned
    // reference is good only until the next entry is added, as the vector may then move its
    // storage.
    Heard& Add(const std::string& what, const std::string& id, std::optional<std::string> placement)
    {
        heard.push_back({what, id, std::move(placement), "", "", engine.GetClock().frameCount, engine.GetClock().unscaledTime});
        return heard.back();
    }
    // The name is taken by value and copied into the handler, because the constructor's string is
    // gone by the time the event is raised.
    void Details(Event<const std::string&, const AdDetails&>& event, std::string name)
    {
        subscriptions.push_back(event.Subscribe(
            [this, name](const std::string& id, const AdDetails& details) { Add(name, id, details.placement); }));
    }
    // A load failure carries no details, so its placement is recorded as absent, which differs
    // from an empty one.
    void Failure(Event<const std::string&, const AdFailure&>& event, std::string name)
    {
        subscriptions.push_back(event.Subscribe([this, name](const std::string& id, const AdFailure& failure) {
            Add(name, id, std::nullopt).code = AdFailureCodeName(failure.code);
        }));
    }

    Engine& engine;
    // Held as long as the recorder lives, so the handlers and the entries they write to belong to
    // the same object.
    std::vector<Subscription> subscriptions;
};

// Gives each test a fresh engine, service and recorder and an empty data folder. The members are
// constructed before SetUp runs, while the data root is still the previous one, so the test of the
// simulation file builds its own engines after writing the file.
class AdServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The data root is shared by the whole process, so it is remembered here and put back in
        // TearDown.
        previousRoot = DataPaths::Root();
        DataPaths::SetRoot(folder.Path());   // no simulation file: the defaults, unless a test writes one
        AssetDatabase::Global().Clear();
        // Runs again before every test on the same global registry. The simulation files written
        // below name their type as engine.AdSimulation.
        RegisterAdTypes(TypeRegistry::Global());
    }
    void TearDown() override
    {
        // Empties the shared asset database, so that nothing loaded from this test's temporary
        // folder is left in it when the root changes back.
        AssetDatabase::Global().Clear();
        DataPaths::SetRoot(previousRoot);
    }

    // A simulation with round numbers: started 0.2 s after the request, loads of 0.5 s, ads of 4 s.
    static AdSimulation Quick()
    {
        // With frames of 0.05 s the three times are whole numbers of frames: 4 to start, 10 to
        // load and 80 on screen. Fields not set here, such as the fill rate, keep their defaults.
        AdSimulation simulation;
        simulation.startSeconds = 0.2f;
        simulation.loadSeconds = 0.5f;
        simulation.displaySeconds = 4.0f;
        simulation.rewardLabel = "coins";
        simulation.rewardAmount = 25;
        return simulation;
    }

    // Started, with the callback delivered.
    void StartService(const AdSimulation& simulation = Quick())
    {
        // The simulation goes in before Start so that its delay applies, and the key too, because
        // starting without one logs a warning.
        ads.SetSimulation(simulation);
        ads.SetAccountKey("key_for_the_tests");
        ads.Start();
        // With Quick this runs 0.4 s, or 8 frames: the service starts in the fourth and reports it
        // in the fifth.
        RunFor(simulation.startSeconds + 0.2f);
        // A fatal assertion in a helper returns from the helper only; the test that called it
        // carries on.
        ASSERT_TRUE(ads.IsStarted());
    }

    void Frame() { engine.Frame(FrameTime); }
    void RunFor(float seconds) { engine.RunFor(seconds, FrameTime); }
    // Unscaled, as the ads are timed on this clock even when the game's time scale is zero.
    double Now() { return engine.GetClock().unscaledTime; }
    int64_t FrameCount() { return engine.GetClock().frameCount; }

    // The step of nearly every run here. A callback comes one frame after its event, so expected
    // times are the event's time plus 0.05 s.
    static constexpr float FrameTime = 0.05f;

    testing_support::TempDir folder;
    std::filesystem::path previousRoot;
    Engine engine;
    // The last argument is the run's seed for the simulated outcomes. The engine must be declared
    // above this line, and the recorder below it, because members are built in the order they are
    // declared and destroyed in reverse.
    AdService& ads = engine.AddService<AdService>(engine, 7);
    Recorder recorder{ads, engine};
};

TEST_F(AdServiceTest, StartsAfterItsDelayAndLoadsAskedForEarlierWaitForTheStart)
{
    AdSimulation simulation = Quick();
    ads.SetSimulation(simulation);
    // Asked for before the start: nothing goes out yet.
    ads.RequestAd(AdFormat::Rewarded, RewardedUnit);
    ads.CreateView(AdFormat::Banner, BannerUnit, AdViewAnchor::Bottom);
    ads.SetAccountKey("key_for_the_tests");
    ads.Start();
    EXPECT_TRUE(recorder.heard.empty());   // never inside the call
    RunFor(2.0f);
    // Both held loads finish in the same frame, and their reports keep the order in which they
    // were asked for.
    ASSERT_EQ(recorder.Names(), (std::vector<std::string>{"Started", "Rewarded.Loaded", "Banner.Loaded"}));
    // Started at 0.2 s, reported in the next frame; the held loads took their 0.5 s from the start.
    EXPECT_NEAR(recorder.Get("Started").time, 0.25, 1e-4);
    // Start at 0.2 s, plus 0.5 s of loading, plus one frame gives 0.75 s. Loads timed from the
    // request at 0 s would have been reported at 0.55 s.
    EXPECT_NEAR(recorder.Get("Rewarded.Loaded").time, 0.75, 1e-4);
    EXPECT_EQ(recorder.Get("Rewarded.Loaded").adUnitId, RewardedUnit);
    EXPECT_FALSE(recorder.Get("Rewarded.Loaded").placement.has_value());   // no show yet
    EXPECT_TRUE(ads.IsAdReady(AdFormat::Rewarded, RewardedUnit));
    EXPECT_FALSE(ads.IsAdReady(AdFormat::Interstitial, RewardedUnit));   // units are per format

    // Asked again once started, it reports again (later listeners learn of it too).
    recorder.Clear();
    // The one frame run below is shorter than the 0.2 s start delay, so this also shows that a
    // repeated Start doesn't wait for it again.
    ads.Start();
    Frame();
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"Started"}));
}

TEST_F(AdServiceTest, EveryFormatLoadsOrFailsAsTheSimulationAndTheAdUnitSay)
{
    struct Case
    {
        const char* name;
        float fillRate;
        std::string suffix;   // of the unit ids: "" keeps them well formed
        const char* outcome;  // "Loaded", or the failure code's name
    };
    // The suffix of the last case adds characters to the sixteen digits, so the id is no longer
    // well formed. That load fails even though the fill rate is 1.
    const Case cases[] = {
        {"filled", 1.0f, "", "Loaded"},
        {"no fill", 0.0f, "", "NoAdAvailable"},
        {"a placeholder id", 1.0f, "_HERE", "UnknownAdUnit"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case has its own engine and service, so no ad or view of one case can be found by
        // the next.
        Engine local;
        AdService& service = local.AddService<AdService>(local, 3);
        Recorder heard(service, local);
        AdSimulation simulation = Quick();
        simulation.fillRate = c.fillRate;
        service.SetSimulation(simulation);
        service.SetAccountKey("key");
        service.Start();
        // Covers the start at 0.2 s and its report at 0.25 s, so that the loads below are timed
        // from their own requests.
        local.RunFor(0.5f, FrameTime);
        service.RequestAd(AdFormat::Interstitial, InterstitialUnit + c.suffix);
        service.RequestAd(AdFormat::Rewarded, RewardedUnit + c.suffix);
        service.RequestAd(AdFormat::RewardedInterstitial, RewardedInterstitialUnit + c.suffix);
        service.CreateView(AdFormat::Banner, BannerUnit + c.suffix, AdViewAnchor::Top);
        service.CreateView(AdFormat::MediumRectangle, MRecUnit + c.suffix, AdViewAnchor::Bottom);
        // Nine frames, one short of the ten a load takes. The check that follows holds for the
        // failing cases too: a failure is reported after the load time, not at the request.
        local.RunFor(0.45f, FrameTime);
        EXPECT_EQ(heard.heard.size(), 1u);   // only the start: a load takes 0.5 s
        // Brings the time since the requests to 0.65 s, past the reports due at 0.55 s.
        local.RunFor(0.2f, FrameTime);
        bool loads = std::string(c.outcome) == "Loaded";
        for (const char* format : {"Interstitial", "Rewarded", "RewardedInterstitial", "Banner", "MediumRectangle"})
        {
            SCOPED_TRACE(format);
            // Puts the name together as the recorder does, so the strings in this loop have to
            // match AdFormatName exactly.
            const Heard* entry = heard.Find(std::string(format) + (loads ? ".Loaded" : ".LoadFailed"));
            ASSERT_NE(entry, nullptr);
            if (!loads)
            {
                EXPECT_EQ(entry->code, c.outcome);
            }
        }
        EXPECT_EQ(service.IsAdReady(AdFormat::Rewarded, RewardedUnit + c.suffix), loads);
        // A failed load doesn't remove the view; it can still be found, with loaded false.
        ASSERT_NE(service.FindView(AdFormat::Banner, BannerUnit + c.suffix), nullptr);
        EXPECT_EQ(service.FindView(AdFormat::Banner, BannerUnit + c.suffix)->loaded, loads);
    }
}

TEST_F(AdServiceTest, ARequestJoinsALoadUnderWayAndARequestWithAnAdReadyReportsItAtOnce)
{
    StartService();
    recorder.Clear();
    ads.RequestAd(AdFormat::Interstitial, InterstitialUnit);
    RunFor(0.2f);
    ads.RequestAd(AdFormat::Interstitial, InterstitialUnit);   // joins the first
    // The first request is now 0.7 s old. Its load was due at 0.5 s and reported at 0.55 s, so the
    // single entry below answers both requests.
    RunFor(0.5f);
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"Interstitial.Loaded"}));
    // Taken just before the request, so that the report can be shown to come in the very next
    // frame although the ad was ready.
    int64_t asked = FrameCount();
    ads.RequestAd(AdFormat::Interstitial, InterstitialUnit);
    EXPECT_EQ(recorder.heard.size(), 1u);
    Frame();
    ASSERT_EQ(recorder.heard.size(), 2u);
    EXPECT_EQ(recorder.heard.back().frame, asked + 1);
}

TEST_F(AdServiceTest, HalfFillRatesRepeatUnderOneSeedAndDifferUnderAnother)
{
    // Plays 64 requests and returns one character for each, '1' for filled and '0' for failed, so
    // that two runs can be compared as strings.
    auto outcomes = [](uint64_t runSeed, uint64_t ownSeed) {
        Engine local;
        AdService& service = local.AddService<AdService>(local, runSeed);
        AdSimulation simulation;
        simulation.fillRate = 0.5f;
        simulation.startSeconds = 0.0f;
        simulation.loadSeconds = 0.0f;
        // Zero leaves the choice to the run's seed, as the comparisons below show: with ownSeed 0,
        // the run seeds 11 and 12 give different strings.
        simulation.seed = ownSeed;
        service.SetSimulation(simulation);
        service.SetAccountKey("key");
        service.Start();
        std::string filled;
        Subscription loaded = service.FullScreenEvents(AdFormat::Rewarded)
                                  .Loaded.Subscribe([&](const std::string&, const AdDetails&) { filled += '1'; });
        Subscription failed = service.FullScreenEvents(AdFormat::Rewarded)
                                  .LoadFailed.Subscribe([&](const std::string&, const AdFailure&) { filled += '0'; });
        local.Frame(0.1f);
        for (int i = 0; i < 64; ++i)
        {
            service.RequestAd(AdFormat::Rewarded, RewardedUnit);
            // With a load time of zero, one frame completes the load and the next delivers the
            // callback.
            local.Frame(0.1f);
            local.Frame(0.1f);
            // An ad left ready would be reported again by the next request without a new load, and
            // the string would fill up with '1's that were never drawn.
            if (service.IsAdReady(AdFormat::Rewarded, RewardedUnit))
                service.PresentAd(AdFormat::Rewarded, RewardedUnit);   // use it up
            // Lets the ad leave the screen before the next round. If it were still showing, the
            // next show would be refused and its ad would stay ready.
            local.RunFor(6.0f, 0.5f);
        }
        return filled;
    };
    std::string first = outcomes(11, 0);
    // Exactly one outcome for each request: none was lost, joined to another or reported twice.
    ASSERT_EQ(first.size(), 64u);
    EXPECT_EQ(outcomes(11, 0), first);
    EXPECT_NE(outcomes(12, 0), first);
    // The simulation's own seed wins over the run's.
    EXPECT_EQ(outcomes(11, 99), outcomes(12, 99));
    int fills = static_cast<int>(std::count(first.begin(), first.end(), '1'));
    // About 32 fills are expected, with a standard deviation of 4, so the limits lie four
    // deviations away on either side. The seed is fixed, so the result doesn't vary between runs.
    EXPECT_GT(fills, 16);
    EXPECT_LT(fills, 48);
}

TEST_F(AdServiceTest, AnInterstitialIsAnOverlayThatEndsOnTheUnscaledClockAndPausesNothing)
{
    StartService();
    ads.RequestAd(AdFormat::Interstitial, InterstitialUnit);
    // The load is done at 0.5 s and reported at 0.55 s, so its callback falls before the Clear
    // below.
    RunFor(0.6f);
    ASSERT_TRUE(ads.IsAdReady(AdFormat::Interstitial, InterstitialUnit));
    recorder.Clear();
    Time::SetTimeScale(0.0f);   // the game may pause itself; the ad runs on
    const double scaledBefore = Time::ScaledTimeExact();

    int64_t shown = FrameCount();
    double shownAt = Now();
    ads.PresentAd(AdFormat::Interstitial, InterstitialUnit, "LevelEnd");
    EXPECT_TRUE(recorder.heard.empty());
    // The ad is taken at the call itself, while the Displayed callback waits for the next frame.
    EXPECT_FALSE(ads.IsAdReady(AdFormat::Interstitial, InterstitialUnit));
    std::optional<AdOverlay> overlay = ads.Overlay();
    ASSERT_TRUE(overlay.has_value());
    EXPECT_EQ(overlay->kind, AdOverlay::Kind::Ad);
    EXPECT_EQ(overlay->format, AdFormat::Interstitial);
    EXPECT_EQ(overlay->title, "Interstitial ad");
    EXPECT_FLOAT_EQ(overlay->remainingSeconds, 4.0f);

    Frame();
    // Revenue is reported in the same frame as the display, right after it, and doesn't wait for
    // the ad to end.
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"Interstitial.Displayed", "Interstitial.RevenuePaid"}));
    EXPECT_EQ(recorder.heard.front().frame, shown + 1);
    EXPECT_EQ(recorder.heard.front().placement, std::optional<std::string>("LevelEnd"));
    RunFor(1.0f);
    // One frame and then 1.0 s have passed since the show: 4.0 - 1.05 = 2.95.
    EXPECT_NEAR(ads.Overlay()->remainingSeconds, 2.95f, 1e-3f);
    RunFor(3.5f);
    EXPECT_FALSE(ads.Overlay().has_value());
    ASSERT_EQ(recorder.Names().back(), "Interstitial.Hidden");
    // Ended at 4 s in the frame that reached it, reported one frame later; no reward.
    EXPECT_NEAR(recorder.Get("Interstitial.Hidden").time - shownAt, 4.05, 1e-3);
    EXPECT_EQ(recorder.Find("Interstitial.RewardEarned"), nullptr);
    // An exact comparison is right here, because at scale zero no frame adds anything to the
    // scaled time.
    EXPECT_EQ(Time::ScaledTimeExact(), scaledBefore);
    Time::SetTimeScale(1.0f);
}

TEST_F(AdServiceTest, RewardedFormatsPayOnlyWhenWatchedToTheEnd)
{
    struct Case
    {
        const char* name;
        AdFormat format;
        std::string unit;
        bool watches;         // the simulated player's patience
        float closeAfter;     // > 0: the player presses close then
        bool paid;
        double hiddenAfter;   // seconds from the show to the Hidden callback
    };
    // A watched ad ends after its 4 s, one left halfway after 2 s and one closed early at 1 s.
    // Each Hidden callback comes a frame later, hence 4.05, 2.05 and 1.05.
    const Case cases[] = {
        {"rewarded, watched", AdFormat::Rewarded, RewardedUnit, true, 0.0f, true, 4.05},
        {"rewarded, left halfway", AdFormat::Rewarded, RewardedUnit, false, 0.0f, false, 2.05},
        {"rewarded, closed early", AdFormat::Rewarded, RewardedUnit, true, 1.0f, false, 1.05},
        {"rewarded interstitial, watched", AdFormat::RewardedInterstitial, RewardedInterstitialUnit, true, 0.0f, true, 4.05},
        {"rewarded interstitial, left", AdFormat::RewardedInterstitial, RewardedInterstitialUnit, false, 0.0f, false, 2.05},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Engine local;
        AdService& service = local.AddService<AdService>(local, 5);
        Recorder heard(service, local);
        AdSimulation simulation = Quick();
        simulation.watchesRewardedToEnd = c.watches;
        service.SetSimulation(simulation);
        service.SetAccountKey("key");
        service.Start();
        local.RunFor(0.3f, FrameTime);
        service.RequestAd(c.format, c.unit);
        local.RunFor(0.6f, FrameTime);
        heard.Clear();
        // Read before the show, with no frame run in between, so the measured time starts at the
        // call.
        double shownAt = local.GetClock().unscaledTime;
        service.PresentAd(c.format, c.unit, "");
        if (c.closeAfter > 0.0f)
        {
            local.RunFor(c.closeAfter, FrameTime);
            service.CloseOverlay();
        }
        // Longer than the 4.05 s of the longest case, so every ad is over and its Hidden callback
        // delivered before the checks.
        local.RunFor(5.0f, FrameTime);
        std::string name(AdFormatName(c.format));
        // These two are expected in unpaid cases as well: revenue comes from the display, and only
        // the player's reward depends on the end.
        std::vector<std::string> expected{name + ".Displayed", name + ".RevenuePaid"};
        if (c.paid)
            expected.push_back(name + ".RewardEarned");
        // The reward comes before Hidden, so a game that acts on Hidden already knows whether the
        // player was paid.
        expected.push_back(name + ".Hidden");
        EXPECT_EQ(heard.Names(), expected);
        EXPECT_NEAR(heard.Get(name + ".Hidden").time - shownAt, c.hiddenAfter, 1e-3);
        if (c.paid)
        {
            EXPECT_EQ(heard.Get(name + ".RewardEarned").payout, "coins x 25");
            EXPECT_EQ(heard.Get(name + ".RewardEarned").placement, std::optional<std::string>(""));   // "" stays ""
        }
    }
}

TEST_F(AdServiceTest, ShowsThatCannotHappenReportADisplayFailure)
{
    AdSimulation simulation = Quick();
    StartService(simulation);
    ads.RequestAd(AdFormat::Interstitial, InterstitialUnit);
    ads.RequestAd(AdFormat::Rewarded, RewardedUnit);
    RunFor(0.6f);
    recorder.Clear();

    // Nothing loaded for this unit.
    ads.PresentAd(AdFormat::RewardedInterstitial, RewardedInterstitialUnit);
    // Another full-screen ad on screen: the second stays ready for later.
    ads.PresentAd(AdFormat::Interstitial, InterstitialUnit);
    // The interstitial took the screen in the call above, though its Displayed callback hasn't
    // been delivered yet. The refusal goes by the service's state and not by what the game has
    // heard.
    ads.PresentAd(AdFormat::Rewarded, RewardedUnit, "Shop");
    Frame();
    ASSERT_NE(recorder.Find("RewardedInterstitial.DisplayFailed"), nullptr);
    EXPECT_EQ(recorder.Get("RewardedInterstitial.DisplayFailed").code, "NotLoaded");
    EXPECT_EQ(recorder.Get("Rewarded.DisplayFailed").code, "AnotherAdShowing");
    // The placement passed to the show comes back even when the show fails.
    EXPECT_EQ(recorder.Get("Rewarded.DisplayFailed").placement, std::optional<std::string>("Shop"));
    EXPECT_TRUE(ads.IsAdReady(AdFormat::Rewarded, RewardedUnit));

    // An ad that can't be put on screen is used up.
    RunFor(5.0f);
    simulation.displayFailureChance = 1.0f;
    // Changing the simulation while the service runs affects the next show but doesn't take away
    // the rewarded ad that is ready.
    ads.SetSimulation(simulation);
    recorder.Clear();
    ads.PresentAd(AdFormat::Rewarded, RewardedUnit);
    EXPECT_FALSE(ads.Overlay().has_value());
    Frame();
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"Rewarded.DisplayFailed"}));
    EXPECT_EQ(recorder.Get("Rewarded.DisplayFailed").code, "PlaybackFailed");
    // Unlike the refusal above, where the ad stayed ready, a playback failure costs the ad, and
    // the game has to request another.
    EXPECT_FALSE(ads.IsAdReady(AdFormat::Rewarded, RewardedUnit));
}

TEST_F(AdServiceTest, ViewsLoadShowHideAndPayOncePerAdOnScreen)
{
    StartService();
    recorder.Clear();
    // Creating a view starts its load by itself; no RequestAd is made for it.
    ads.CreateView(AdFormat::Banner, BannerUnit, AdViewAnchor::Bottom);
    ads.SetViewBackground(AdFormat::Banner, BannerUnit, Color(0, 0, 0, 1));
    ads.SetViewVisible(AdFormat::Banner, BannerUnit, true);   // asked before it has loaded
    const AdView* banner = ads.FindView(AdFormat::Banner, BannerUnit);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->anchor, AdViewAnchor::Bottom);
    EXPECT_EQ(banner->background, Color(0, 0, 0, 1));
    EXPECT_TRUE(banner->visible);
    EXPECT_FALSE(banner->loaded);
    ads.TapView(AdFormat::Banner, BannerUnit);   // nothing on screen yet
    RunFor(0.6f);
    // The view was made visible before it had loaded, so revenue is paid as soon as the ad
    // arrives. No Clicked entry appears, because the early tap had nothing to hit.
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"Banner.Loaded", "Banner.RevenuePaid"}));

    ads.TapView(AdFormat::Banner, BannerUnit);
    ads.SetViewVisible(AdFormat::Banner, BannerUnit, false);
    ads.SetViewVisible(AdFormat::Banner, BannerUnit, true);   // the same ad: paid already
    Frame();
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"Banner.Loaded", "Banner.RevenuePaid", "Banner.Clicked"}));

    // Made again for the unit: a new, hidden view that loads anew.
    ads.CreateView(AdFormat::Banner, BannerUnit, AdViewAnchor::Top);
    // The new view takes the place of the old one under the same format and unit. Pointers from
    // FindView shouldn't be kept across such a call, so the checks below look the view up again.
    EXPECT_EQ(ads.Views().size(), 1u);
    EXPECT_FALSE(ads.FindView(AdFormat::Banner, BannerUnit)->visible);
    EXPECT_EQ(ads.FindView(AdFormat::Banner, BannerUnit)->anchor, AdViewAnchor::Top);

    // A view never made: a warning that names the format only.
    LogCapture log;
    ads.SetViewVisible(AdFormat::MediumRectangle, MRecUnit, true);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Ad service: show of a MediumRectangle view that was never created");
}

TEST_F(AdServiceTest, TheTestScreenIsAnOverlayBelowAnyAdAndShowsNoAccountConfiguration)
{
    StartService();
    ads.RequestAd(AdFormat::Interstitial, InterstitialUnit);
    RunFor(0.6f);
    EXPECT_FALSE(ads.Overlay().has_value());
    ads.OpenTestScreen();
    std::optional<AdOverlay> overlay = ads.Overlay();
    ASSERT_TRUE(overlay.has_value());
    EXPECT_EQ(overlay->kind, AdOverlay::Kind::TestScreen);
    EXPECT_EQ(overlay->title, "Ad service test screen");
    // The lines say only that a key is set, and number the ad unit instead of giving its id.
    EXPECT_EQ(overlay->lines, (std::vector<std::string>{"Service: started", "Account key: set",
                                                        "Interstitial ad unit 1: ready"}));

    ads.PresentAd(AdFormat::Interstitial, InterstitialUnit);
    EXPECT_EQ(ads.Overlay()->kind, AdOverlay::Kind::Ad);   // the ad is on top
    // The tap and the close both reach the ad on top. Their callbacks, Clicked and Hidden, are
    // delivered by the single frame that follows.
    ads.TapOverlay();
    ads.CloseOverlay();                                    // closes the ad first
    Frame();
    EXPECT_EQ(ads.Overlay()->kind, AdOverlay::Kind::TestScreen);
    ASSERT_NE(recorder.Find("Interstitial.Clicked"), nullptr);
    ASSERT_NE(recorder.Find("Interstitial.Hidden"), nullptr);
    // With the ad gone, the same call now closes the test screen, with no frame needed.
    ads.CloseOverlay();
    EXPECT_FALSE(ads.Overlay().has_value());
    EXPECT_FALSE(ads.IsTestScreenOpen());
}

TEST_F(AdServiceTest, AHandlerThatThrowsIsLoggedAndTheOthersStillHearTheirCallbacks)
{
    Subscription failing = ads.Started.Subscribe([](const AdStartInfo&) { throw std::runtime_error("boom"); });
    // The capture has to begin before the start, because the exception is logged during the frames
    // that StartService runs.
    LogCapture log;
    StartService();
    EXPECT_TRUE(log.Contains("Exception in an unbound listener: boom"));
    EXPECT_NE(recorder.Find("Started"), nullptr);
}

TEST_F(AdServiceTest, CallbacksRaisedFromCallbacksWaitForTheNextFrame)
{
    StartService();
    // A game that shows the ad the moment it has loaded.
    Subscription showAtOnce = ads.FullScreenEvents(AdFormat::Rewarded)
                                  .Loaded.Subscribe([this](const std::string& id, const AdDetails&) {
                                      // Runs inside the delivery of Loaded, so the callbacks this
                                      // show raises are queued while others are being delivered.
                                      // They wait for the following frame.
                                      ads.PresentAd(AdFormat::Rewarded, id, "Chest");
                                  });
    recorder.Clear();
    ads.RequestAd(AdFormat::Rewarded, RewardedUnit);
    // Loaded is reported at 0.55 s and Displayed at 0.6 s, both within this run.
    RunFor(0.7f);
    // The two references stay valid because no frame is run after this point, so nothing more is
    // recorded.
    const Heard& loaded = recorder.Get("Rewarded.Loaded");
    const Heard& displayed = recorder.Get("Rewarded.Displayed");
    EXPECT_EQ(displayed.frame, loaded.frame + 1);
    EXPECT_EQ(displayed.placement, std::optional<std::string>("Chest"));
}

TEST_F(AdServiceTest, TheSimulationComesFromItsFileAndBadValuesAreReportedNamingIt)
{
    std::filesystem::create_directories(folder / "assets/Ads");
    const std::filesystem::path file = folder / "assets/Ads/AdSimulation.json";
    {
        testing_support::WriteFile(file, R"({"type": "engine.AdSimulation", "fillRate": 0.25, "loadSeconds": 2,
            "displaySeconds": 30, "watchesRewardedToEnd": false, "rewardLabel": "gems", "rewardAmount": 3, "seed": 5})");
        // The engine is created only after the file has been written, so its service finds the
        // file.
        Engine local;
        AdService& service = local.AddService<AdService>(local);
        const AdSimulation& read = service.Simulation();
        EXPECT_FLOAT_EQ(read.fillRate, 0.25f);
        EXPECT_FLOAT_EQ(read.loadSeconds, 2.0f);
        EXPECT_FLOAT_EQ(read.displaySeconds, 30.0f);
        EXPECT_FALSE(read.watchesRewardedToEnd);
        EXPECT_EQ(read.rewardLabel, "gems");
        EXPECT_EQ(read.rewardAmount, 3);
        EXPECT_EQ(read.seed, 5u);
        EXPECT_FLOAT_EQ(read.startSeconds, 0.3f);   // not in the file: the default
    }
    {
        // The file is rewritten under the same path, so the asset database is emptied first;
        // otherwise the object loaded before could be handed out again.
        AssetDatabase::Global().Clear();
        testing_support::WriteFile(file, R"({"type": "engine.AdSimulation", "fillRate": 3, "loadSeconds": -1})");
        LogCapture log;
        Engine local;
        AdService& service = local.AddService<AdService>(local);
        // Each value is moved to the nearest end of its range, 3 to 1 and -1 to 0, and a single
        // message names both fields.
        EXPECT_FLOAT_EQ(service.Simulation().fillRate, 1.0f);
        EXPECT_FLOAT_EQ(service.Simulation().loadSeconds, 0.0f);
        EXPECT_TRUE(log.Contains("assets/Ads/AdSimulation.json: out of range, brought into range: fillRate, loadSeconds"));
    }
    {
        AssetDatabase::Global().Clear();
        testing_support::WriteFile(file, R"({"type": "engine.AdSimulation", "fillRate": "most"})");
        LogCapture log;
        Engine local;
        AdService& service = local.AddService<AdService>(local);
        // Text where a number belongs can't be brought into range. The file is reported as an
        // error and the default of 1 applies.
        EXPECT_FLOAT_EQ(service.Simulation().fillRate, 1.0f);
        std::vector<std::string> errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("assets/Ads/AdSimulation.json", 0), 0u) << errors[0];
        EXPECT_TRUE(log.Contains("assets/Ads/AdSimulation.json: the ad service simulates with its defaults"));
    }
}

TEST_F(AdServiceTest, TheLogNeverHoldsTheAccountKeyOrAnAdUnitId)
{
    LogCapture log;
    ads.Start();   // no key: a warning
    RunFor(0.5f);
    ads.SetAccountKey("secret_account_key_0123456789");
    ads.Start();
    // No view was ever created in this test, so this call and the next ask for views that don't
    // exist and bring out the warnings about them.
    ads.SetViewBackground(AdFormat::Banner, BannerUnit, Color::Black());
    ads.SetViewVisible(AdFormat::MediumRectangle, MRecUnit, false);
    // The added letter spoils the id and makes the load fail. The search below would still find it
    // in the log, since it contains the whole of RewardedUnit.
    ads.RequestAd(AdFormat::Rewarded, RewardedUnit + "x");
    ads.PresentAd(AdFormat::Interstitial, InterstitialUnit);
    RunFor(1.0f);
    EXPECT_TRUE(log.Contains("Ad service: started without an account key"));
    // Makes sure there is something to search; with an empty log the loop below would pass without
    // checking anything.
    ASSERT_GE(log.Lines().size(), 3u);
    for (const LogCapture::Line& line : log.Lines())
        for (const std::string& secret :
             {std::string("secret_account_key"), BannerUnit, MRecUnit, RewardedUnit, InterstitialUnit})
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

} // namespace
