// The ad test panel: the game's own test scene run headless with a scripted finger on its six
// buttons, and scenes of the tests' own for its start, the scene after it and its back-off.
// A full run of the test scene shows that no ad unit id and no account key reach the log.

#include "tests/game/ads/AdsFixture.h"

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "app/HeadlessRun.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

using namespace ads_tests;
using engine::AdFormat;
using Kind = engine::AdServiceCall::Kind;
using Json = nlohmann::json;

namespace {

// Where the test scene's buttons are (x 270, one row each).
struct Point
{
    float x;
    float y;
};
constexpr Point InterstitialButton{270, 1500};
constexpr Point RewardedButton{270, 1300};
constexpr Point RewardedInterstitialButton{270, 1100};
constexpr Point BannerButton{270, 900};
constexpr Point MRecButton{270, 700};
constexpr Point TestScreenButton{270, 500};

const std::filesystem::path BuiltInData = SKARROW_DATA_DIR;

Json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return Json::parse(in);
}

// The game's test scene with the panel's fields changed.
std::string PanelScene(const Json& panelFields)
{
    Json scene = ReadJson(BuiltInData / "scenes/AdTestPanel.json");
    for (Json& object : scene["objects"])
        if (object["name"] == "Canvas")
            for (Json& child : object["children"])
                if (child["name"] == "Panel")
                    for (Json& component : child["components"])
                        if (component["type"] == "Velloran.VNAdTestPanel")
                            component.update(panelFields);
    return scene.dump();
}

// The account configuration in the game's settings assets: every text a log must not hold.
std::vector<std::string> AccountTexts(const std::filesystem::path& data)
{
    std::vector<std::string> texts;
    for (const char* file : {"assets/Ads/AdsManagerSettings.json", "assets/Ads/VNAdTestPanelSettings.json"})
    {
        const Json settings = ReadJson(data / file);
        for (const auto& [key, value] : settings.items())
            if (key != "type" && value.is_string())
                texts.push_back(value.get<std::string>());
    }
    return texts;
}

// The game's own data, copied, with the test scene as the only build scene.
class TheTestScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        skarrow::RegisterAllTypes();
        previousRoot = engine::DataPaths::Root();
        engine::AssetDatabase::Global().Clear();
        std::filesystem::copy(BuiltInData, folder / "data", std::filesystem::copy_options::recursive);
        testing_support::WriteFile(folder / "data/build.json", R"({"scenes": ["scenes/AdTestPanel.json"]})");
        skarrow::RuntimeOptions options;
        options.dataFolder = folder / "data";
        options.persistentFolder = folder / "saves";
        runtime = skarrow::CreateRuntime(options);
        ASSERT_NE(runtime, nullptr);
        Json panel = ReadJson(BuiltInData / "assets/Ads/VNAdTestPanelSettings.json");
        panelInterstitial = panel["InterstitialAdUnitId"];
        panelRewarded = panel["RewardedAdUnitId"];
        panelBanner = panel["BannerAdUnitId"];
        panelMRec = panel["MRecAdUnitId"];
        managerRewarded = ReadJson(BuiltInData / "assets/Ads/AdsManagerSettings.json")["RewardedAdUnitId"];
    }
    void TearDown() override
    {
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::DataPaths::SetRoot(previousRoot);
        engine::StoreDatabase::CloseCurrent();
    }

    void RunUntil(double seconds)
    {
        while (runtime->GetClock().unscaledTime < seconds - 1e-6)
            runtime->Frame(1.0f / 60.0f);
    }
    double Now() { return runtime->GetClock().unscaledTime; }
    void Tap(Point point)
    {
        engine::ScriptedPointer& script = runtime->GetService<engine::InputService>()->Script();
        script.PressAt(Now() + 0.001, {point.x, point.y});
        script.ReleaseAt(Now() + 0.05, {point.x, point.y});
        RunUntil(Now() + 0.1);
    }
    std::string Text(const std::string& path)
    {
        engine::SceneObject* object = runtime->ActiveScene()->FindObject(path);
        if (!object || !object->FindComponent<engine::TextLabel>())
            throw std::runtime_error("no label " + path);
        return object->FindComponent<engine::TextLabel>()->text;
    }
    engine::AdService& Service() { return *runtime->GetService<engine::AdService>(); }

    testing_support::TempDir folder;
    std::filesystem::path previousRoot;
    std::unique_ptr<engine::Engine> runtime;
    std::string panelInterstitial, panelRewarded, panelBanner, panelMRec, managerRewarded;
};

TEST_F(TheTestScene, SixButtonsDriveEveryFormatAndTheLabelsFollow)
{
    ASSERT_TRUE(engine::SceneManager::Current().LoadNow(0));
    engine::LogCapture log;
    RunUntil(1.5);
    EXPECT_TRUE(log.Contains("Mediation service initialised"));
    EXPECT_EQ(Text("Canvas/Panel/InterstitialStatus"), "Loaded");
    EXPECT_EQ(Text("Canvas/Panel/RewardedStatus"), "Loaded");
    // The rewarded interstitial's id is still the placeholder.
    EXPECT_EQ(Text("Canvas/Panel/RewardedInterstitialStatus"), "Load failed: UnknownAdUnit\nRetrying in 2s...");
    EXPECT_TRUE(log.Contains("Rewarded interstitial ad failed to load with error code: UnknownAdUnit"));
    EXPECT_TRUE(log.Contains("Interstitial loaded"));

    // Interstitial: shown without a placement, then loaded again after it closes.
    Tap(InterstitialButton);
    EXPECT_EQ(Text("Canvas/Panel/InterstitialStatus"), "Showing");
    ASSERT_TRUE(Service().Overlay().has_value());
    EXPECT_EQ(Service().Overlay()->format, AdFormat::Interstitial);
    std::vector<engine::AdServiceCall> calls = Service().Calls();
    EXPECT_EQ(calls.back().kind, Kind::Present);
    EXPECT_EQ(calls.back().adUnitId, panelInterstitial);
    EXPECT_FALSE(calls.back().placement.has_value());
    RunUntil(Now() + 5.0);
    EXPECT_EQ(Text("Canvas/Panel/InterstitialStatus"), "Loading...");
    EXPECT_TRUE(log.Contains("Interstitial dismissed"));
    EXPECT_TRUE(log.Contains("Interstitial revenue paid"));
    RunUntil(Now() + 0.6);
    EXPECT_EQ(Text("Canvas/Panel/InterstitialStatus"), "Loaded");

    // Rewarded: watched to the end. The manager's own rewarded ad is still there for the game.
    Tap(RewardedButton);
    EXPECT_EQ(Text("Canvas/Panel/RewardedStatus"), "Showing");
    RunUntil(Now() + 5.1);
    for (const char* line : {"Rewarded ad displayed", "Rewarded ad revenue paid", "Rewarded ad received reward",
                             "Rewarded ad dismissed"})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_EQ(Text("Canvas/Panel/RewardedStatus"), "Loading...");
    EXPECT_TRUE(runtime->ActiveScene()->FindObject("Ads")->FindComponent<Velloran::AdsManager>()->IsRewardedVideoAdAvailable(""));
    EXPECT_TRUE(Service().IsAdReady(AdFormat::Rewarded, managerRewarded));

    // Rewarded interstitial: nothing to show.
    Tap(RewardedInterstitialButton);
    EXPECT_EQ(Text("Canvas/Panel/RewardedInterstitialStatus"), "Ad not ready");

    // Banner: shown at the top, then hidden; the button says what the next press does.
    Tap(BannerButton);
    EXPECT_EQ(Text("Canvas/Panel/Banner/Label"), "Hide Banner");
    const engine::AdView* banner = Service().FindView(AdFormat::Banner, panelBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->visible);
    EXPECT_TRUE(banner->loaded);
    EXPECT_EQ(banner->anchor, engine::AdViewAnchor::Top);
    EXPECT_EQ(banner->background, engine::Color(0, 0, 0, 1));
    Tap(BannerButton);
    EXPECT_EQ(Text("Canvas/Panel/Banner/Label"), "Show Banner");
    EXPECT_FALSE(Service().FindView(AdFormat::Banner, panelBanner)->visible);

    // Medium rectangle: its placeholder id never loaded, but the toggle does not ask.
    Tap(MRecButton);
    EXPECT_EQ(Text("Canvas/Panel/MRec/Label"), "Hide MREC");
    ASSERT_NE(Service().FindView(AdFormat::MediumRectangle, panelMRec), nullptr);
    EXPECT_TRUE(Service().FindView(AdFormat::MediumRectangle, panelMRec)->visible);
    EXPECT_FALSE(Service().FindView(AdFormat::MediumRectangle, panelMRec)->loaded);
    EXPECT_TRUE(log.Contains("MRec ad failed to load with error code: UnknownAdUnit"));
    EXPECT_TRUE(log.Contains("Banner ad loaded"));

    // The service's test screen.
    Tap(TestScreenButton);
    ASSERT_TRUE(Service().Overlay().has_value());
    EXPECT_EQ(Service().Overlay()->kind, engine::AdOverlay::Kind::TestScreen);
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(TheTestScene, AFullRunLogsNoAdUnitIdAndNoAccountKey)
{
    // Every button pressed twice over a minute of the player's headless loop, each path of the
    // manager and the panel taken (loads, shows, rewards, closes, failures, the test screen).
    engine::ScriptedPointer& script = runtime->GetService<engine::InputService>()->Script();
    double at = 2.0;
    for (int round = 0; round < 2; ++round)
        for (Point point : {InterstitialButton, RewardedButton, RewardedInterstitialButton, BannerButton, MRecButton,
                            TestScreenButton})
        {
            script.PressAt(at, {point.x, point.y});
            script.ReleaseAt(at + 0.05, {point.x, point.y});
            at += 6.0;
        }
    engine::LogCapture log;
    skarrow::RunLimits limits;
    limits.seconds = 80.0;
    ASSERT_EQ(skarrow::RunHeadless(*runtime, limits), 0);
    ASSERT_GT(log.Lines().size(), 40u);
    EXPECT_TRUE(log.Contains("Rewarded ad received reward"));
    EXPECT_TRUE(log.Contains("Rewarded ad loaded"));

    std::vector<std::string> secrets = AccountTexts(BuiltInData);
    ASSERT_EQ(secrets.size(), 9u);
    for (const engine::LogCapture::Line& line : log.Lines())
        for (const std::string& secret : secrets)
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

TEST(AccountConfiguration, LivesInTheSettingsAssetsOnly)
{
    // Placeholders are not account configuration: they are there to be replaced.
    std::vector<std::string> secrets;
    for (const std::string& text : AccountTexts(BuiltInData))
        if (text.find("ENTER_") != 0 && text != "INSERT")
            secrets.push_back(text);
    ASSERT_EQ(secrets.size(), 7u);   // the key, three ids of the manager, three of the panel
    const std::set<std::filesystem::path> settings{BuiltInData / "assets/Ads/AdsManagerSettings.json",
                                                   BuiltInData / "assets/Ads/VNAdTestPanelSettings.json"};
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(BuiltInData))
    {
        if (!entry.is_regular_file() || settings.contains(entry.path()))
            continue;
        ++files;
        std::string text = testing_support::ReadFile(entry.path());
        for (const std::string& secret : secrets)
            EXPECT_EQ(text.find(secret), std::string::npos) << entry.path();
    }
    EXPECT_GT(files, 10);
}

// Scenes of the tests' own, over the tests' account.
class AdTestPanel : public AdsFixture
{
protected:
    std::string Text(const std::string& path) { return Get<engine::TextLabel>(path).text; }
    void TapAt(Point point) { Tap(point.x, point.y); }
};

TEST_F(AdTestPanel, WithDebugModeOffTheStartOnlyLogsAndTheButtonsFindNoAd)
{
    engine::LogCapture log;
    StartScene(PanelScene({{"debugMode", false}, {"loadNextSceneOnInit", false}}));
    RunUntil(2.0);
    EXPECT_EQ(log.Count("Mediation service initialised"), 1);
    EXPECT_EQ(CountOf(Kind::Request, PanelInterstitialUnit), 0u);
    EXPECT_EQ(CountOf(Kind::CreateView, PanelBannerUnit), 0u);
    TapAt(InterstitialButton);
    TapAt(RewardedButton);
    EXPECT_EQ(Text("Canvas/Panel/InterstitialStatus"), "Ad not ready");
    EXPECT_EQ(Text("Canvas/Panel/RewardedStatus"), "Ad not ready");
    // The manager's ads are not the panel's: its labels stay as they were.
    EXPECT_TRUE(Manager().IsInterstitialAvailable());
    EXPECT_EQ(Text("Canvas/Panel/RewardedInterstitialStatus"), "");
}

TEST_F(AdTestPanel, OnceTheServiceHasStartedTheNextSceneOfTheBuildLoadsAndAMissingOneIsAClearError)
{
    {
        StartScene(PanelScene({{"debugMode", true}, {"loadNextSceneOnInit", true}}),
                   {R"({"name": "Next", "objects": []})"});
        EXPECT_EQ(runtime->ActiveScene()->GetName(), "Test");
        RunUntil(1.0);
        EXPECT_EQ(runtime->ActiveScene()->GetName(), "Next0");
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
    }
    engine::LogCapture log;
    StartScene(PanelScene({{"debugMode", false}, {"loadNextSceneOnInit", true}}));
    RunUntil(2.0);
    EXPECT_EQ(runtime->ActiveScene()->GetName(), "Test");
    EXPECT_TRUE(log.Contains("VNAdTestPanel on 'Canvas/Panel': loadNextSceneOnInit is set, but no scene follows build "
                             "index 0 in the build list (1 scenes); the panel's scene stays"));
}

TEST_F(AdTestPanel, FailedLoadsRetryAfterTheBackOffTableAndASuccessStartsItAgain)
{
    Simulate(R"("startSeconds": 0.2, "loadSeconds": 0.5, "fillRate": 0)");
    StartScene(PanelScene({{"debugMode", true}, {"loadNextSceneOnInit", false}}));
    std::vector<std::string> labels;
    std::vector<double> failures;
    Service().FullScreenEvents(AdFormat::Rewarded)
        .LoadFailed.Add([&](const std::string& id, const engine::AdFailure&) {
            if (id == PanelRewardedUnit)
                failures.push_back(Now());
        });
    std::string last;
    while (Now() < 200.0)
    {
        Frame();
        std::string text = Text("Canvas/Panel/RewardedStatus");
        if (text != last)
            labels.push_back(text);
        last = text;
    }
    const std::vector<double> waits{2, 4, 8, 16, 32, 64, 64};
    std::vector<engine::AdServiceCall> requests = CallsOf(Kind::Request, PanelRewardedUnit);
    ASSERT_GE(requests.size(), waits.size() + 1);
    for (size_t i = 0; i < waits.size(); ++i)
    {
        EXPECT_NEAR(requests[i + 1].time - failures[i], waits[i], 0.051) << "retry " << i + 1;
        // "Loading..." while a load is under way, then the failure with its wait.
        EXPECT_EQ(labels.at(2 * i), "Loading...");
        EXPECT_EQ(labels.at(2 * i + 1), "Load failed: NoAdAvailable\nRetrying in " +
                                             std::to_string(static_cast<int>(waits[i])) + "s...");
    }

    // An ad at last, shown; the next load fails again and waits 2 s, not 64.
    engine::AdSimulation simulation = Service().Simulation();
    simulation.fillRate = 1.0f;
    Service().SetSimulation(simulation);
    RunFor(66.0);
    ASSERT_EQ(Text("Canvas/Panel/RewardedStatus"), "Loaded");
    simulation.fillRate = 0.0f;
    Service().SetSimulation(simulation);
    TapAt(RewardedButton);
    RunFor(5.6);   // shown for 5 s, then its load fails half a second later
    EXPECT_EQ(Text("Canvas/Panel/RewardedStatus"), "Load failed: NoAdAvailable\nRetrying in 2s...");
}

TEST_F(AdTestPanel, ADisplayFailureLogsItsCodeAndLoadsAgainAtOnce)
{
    StartScene(PanelScene({{"debugMode", true}, {"loadNextSceneOnInit", false}}));
    RunUntil(2.0);
    engine::AdSimulation simulation = Service().Simulation();
    simulation.displayFailureChance = 1.0f;
    Service().SetSimulation(simulation);
    engine::LogCapture log;
    size_t requests = CountOf(Kind::Request, PanelInterstitialUnit);
    TapAt(InterstitialButton);
    EXPECT_TRUE(log.Contains("Interstitial failed to display with error code: PlaybackFailed"));
    EXPECT_EQ(Text("Canvas/Panel/InterstitialStatus"), "Loading...");
    EXPECT_EQ(CountOf(Kind::Request, PanelInterstitialUnit), requests + 1);
}

} // namespace
