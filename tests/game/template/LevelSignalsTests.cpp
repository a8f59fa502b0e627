// The level signals on the scene's signal bus, the settings assets as designer data and the game
// manager's frame pacing at its creation.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/template/GameManager.h"
#include "game/template/TestSO.h"
#include "tests/game/template/LevelFlowFixture.h"

namespace level_tests {

// Writes down every level signal that reaches it, with its payload, as it arrives.
class SignalJournal final : public engine::Component
{
public:
    // Set by injection through the name given in Describe. OnCreate dereferences it, so the scene
    // needs an installer that binds a bus.
    engine::SignalBus* _signalBus = nullptr;
    std::vector<std::string> heard;

    // Subscribing at creation means that the journal is listening as soon as the scene has loaded,
    // with no frame run.
    void OnCreate() override
    {
        Listen<GameSignals::LoadedLevel>([](const auto&) { return std::string("LoadedLevel"); });
        Listen<GameSignals::StartedLevel>([](const auto& s) { return "StartedLevel " + std::to_string(s.Level); });
        Listen<GameSignals::CompletedLevel>([](const auto& s) { return "CompletedLevel " + std::to_string(s.Level); });
        Listen<GameSignals::FailedLevel>([](const auto& s) { return "FailedLevel " + std::to_string(s.Level); });
        Listen<GameSignals::LoadingSameLevel>([](const auto&) { return std::string("LoadingSameLevel"); });
        Listen<GameSignals::LoadingNextLevel>([](const auto&) { return std::string("LoadingNextLevel"); });
        Listen<GameSignals::UpdatedProgress>([](const auto& s) {
            // A stream writes 0.25 as "0.25" and 0 as "0", where std::to_string would give
            // "0.250000" and "0.000000".
            std::ostringstream text;
            text << "UpdatedProgress " << s.Progress;
            return text.str();
        });
    }

    static void Describe(engine::TypeBuilder<SignalJournal>& type) { type.Inject("_signalBus", &SignalJournal::_signalBus); }

private:
    // Turns each arriving signal of type T into a text by `describe` and appends it, so `heard`
    // keeps the order of arrival across types.
    template <class T, class F>
    void Listen(F describe)
    {
        subscriptions.push_back(
            _signalBus->Subscribe<T>([this, describe](const T& signal) { heard.push_back(describe(signal)); }, this));
    }

    // Held for as long as the component exists, since the callbacks write into it.
    std::vector<engine::Subscription> subscriptions;
};

} // namespace level_tests

namespace {

using namespace level_tests;

class LevelSignals : public LevelFlowFixture
{
protected:
    // The base class registers the game's types and writes the shared assets; the journal is added
    // under the name that the scenes here use.
    void SetUp() override
    {
        LevelFlowFixture::SetUp();
        engine::TypeRegistry::Global().Component<SignalJournal>("Test.SignalJournal");
    }
};

TEST_F(LevelSignals, EachReachesEverySubscriberAtOnceWithItsPayload)
{
    // Two journals on separate objects, so a delivery that stopped at the first subscriber would
    // show.
    WriteScene("Level", LevelServices,
               R"({"name": "First", "components": [{"type": "Test.SignalJournal"}]},
                  {"name": "Second", "components": [{"type": "Test.SignalJournal"}]})");
    ASSERT_TRUE(Start({"Level"}));
    engine::SignalBus& bus = Bus();
    SignalJournal& first = Get<SignalJournal>("First");
    SignalJournal& second = Get<SignalJournal>("Second");

    struct Case
    {
        // Wrapped in a function because every signal is a type of its own, and one table has to
        // hold them all.
        std::function<void()> fire;
        std::string heard;
    };
    // The payload arrives as it was given: the level -2 is passed on without a range check.
    const std::vector<Case> cases = {
        {[&] { bus.Fire(GameSignals::LoadedLevel{}); }, "LoadedLevel"},
        {[&] { bus.Fire(GameSignals::StartedLevel{3}); }, "StartedLevel 3"},
        {[&] { bus.Fire(GameSignals::CompletedLevel{4}); }, "CompletedLevel 4"},
        {[&] { bus.Fire(GameSignals::FailedLevel{-2}); }, "FailedLevel -2"},
        {[&] { bus.Fire(GameSignals::LoadingSameLevel{}); }, "LoadingSameLevel"},
        {[&] { bus.Fire(GameSignals::LoadingNextLevel{}); }, "LoadingNextLevel"},
        {[&] { bus.Fire(GameSignals::UpdatedProgress{0.25f}); }, "UpdatedProgress 0.25"},
        // A fresh record for a raise without a payload given.
        {[&] { bus.Fire<GameSignals::StartedLevel>(); }, "StartedLevel 0"},
        {[&] { bus.Fire<GameSignals::UpdatedProgress>(); }, "UpdatedProgress 0"},
    };
    for (const Case& c : cases)
    {
        // Emptied before each raise, so the comparison asks for exactly one entry: a missed,
        // doubled or late delivery fails.
        first.heard.clear();
        second.heard.clear();
        c.fire();   // no frame in between: delivery is synchronous
        EXPECT_EQ(first.heard, std::vector<std::string>{c.heard}) << c.heard;
        EXPECT_EQ(second.heard, std::vector<std::string>{c.heard}) << c.heard;
    }
}

TEST_F(LevelSignals, ARaiseWithoutSubscribersIsDropped)
{
    // An object without components, so nothing in the scene itself subscribes.
    WriteScene("Level", LevelServices, R"({"name": "Nobody"})");
    ASSERT_TRUE(Start({"Level"}));
    engine::LogCapture log;
    // The analytics hook shares this bus and hears some level signals, so the count first confirms
    // that nobody listens to this one.
    EXPECT_EQ(Bus().SubscriberCount<GameSignals::UpdatedProgress>(), 0);
    EXPECT_NO_THROW(Bus().Fire(GameSignals::UpdatedProgress{0.5f}));
    // The frame would bring out anything queued for later delivery.
    Frames(1);
    EXPECT_TRUE(log.Lines().empty());
}

// GameSettings and TestSO as designer data ------------------------------------------------------------

TEST_F(LevelSignals, SettingsAssetsReadTheirFieldsAndKeepTheirDefaults)
{
    // Three ways to write the settings: the module object missing, the object present but empty,
    // and the field given. The first two must both end up with the default, true.
    Write("assets/Settings/Default.json", R"({"type": "GameSettings"})");
    Write("assets/Settings/EmptyModules.json", R"({"type": "GameSettings", "moduleSettings": {}})");
    Write("assets/Settings/Off.json", R"({"type": "GameSettings", "moduleSettings": {"useAnalytics": false}})");
    Write("assets/Settings/Test.json", R"({"type": "TestSO", "test": -7})");
    // No runtime is started here, so the root is pointed at the folder by hand; TearDown puts it
    // back.
    engine::DataPaths::SetRoot(folder / "data");
    engine::AssetDatabase& assets = engine::AssetDatabase::Global();

    for (const char* path : {"Settings/Default", "Settings/EmptyModules"})
    {
        GameSettings* settings = assets.Load<GameSettings>(path);
        ASSERT_NE(settings, nullptr) << path;
        EXPECT_TRUE(settings->moduleSettings.useAnalytics) << path;
    }
    GameSettings* off = assets.Load<GameSettings>("Settings/Off");
    ASSERT_NE(off, nullptr);
    // False is the opposite of the default, so it can only come from the file.
    EXPECT_FALSE(off->moduleSettings.useAnalytics);
    EXPECT_EQ(assets.Load<GameSettings>("Settings/Off"), off);   // shared by reference
    TestSO* test = assets.Load<TestSO>("Settings/Test");
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->test, -7);
}

TEST_F(LevelSignals, ABadSettingsValueFailsTheAssetNamingFileAndField)
{
    // A string where a boolean belongs. The load has to give null for the whole asset and not fall
    // back to the default.
    Write("assets/Settings/Broken.json", R"({"type": "GameSettings", "moduleSettings": {"useAnalytics": "yes"}})");
    engine::DataPaths::SetRoot(folder / "data");
    engine::LogCapture log;
    EXPECT_EQ(engine::AssetDatabase::Global().Load<GameSettings>("Settings/Broken"), nullptr);
    bool named = false;
    // One line has to name both the asset and the field; two lines with one name each would not
    // count.
    for (const std::string& line : log.Texts(engine::LogLevel::Error))
        named = named || (line.find("Settings/Broken") != std::string::npos && line.find("useAnalytics") != std::string::npos);
    EXPECT_TRUE(named);
}

// Reads the data folder that ships with the game and not a temporary one. It is therefore a plain
// test without the fixture, and saves and restores the root itself.
TEST(TemplateSettings, ShipWithTheGameUnderTheirAssetMenuPrefix)
{
    EXPECT_STREQ(GameSettings::AssetMenu, "Velloran/New GameSettings");
    EXPECT_STREQ(TestSO::AssetMenu, "Velloran/TestSO");

    skarrow::RegisterAllTypes();
    std::filesystem::path previous = engine::DataPaths::Root();
    engine::DataPaths::SetRoot(SKARROW_DATA_DIR);
    // The fixture writes an asset under this same path in its own folder, so a cached one from an
    // earlier test must not answer for the shipped file.
    engine::AssetDatabase::Global().Clear();
    GameSettings* settings = engine::AssetDatabase::Global().Load<GameSettings>("Velloran/GameSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->moduleSettings.useAnalytics);
    EXPECT_NE(engine::AssetDatabase::Global().Load<TestSO>("Velloran/TestSO"), nullptr);
    // Emptied again, so that the shipped assets do not reach tests that run later.
    engine::AssetDatabase::Global().Clear();
    engine::DataPaths::SetRoot(previous);
}

// The game manager ---------------------------------------------------------------------------------------

TEST_F(LevelSignals, TheGameManagerSetsItsFramePacingAtCreationOnly)
{
    struct Case
    {
        const char* objects;
        int frameRate;     // after the scene's creation hooks
        float timeScale;
    };
    const std::vector<Case> cases = {
        {R"({"name": "Game", "components": [{"type": "GameManager"}]})", 120, 1.0f},
        {R"({"name": "Nothing"})", 30, 0.25f},   // no manager: what the engine ran at
        // Not created while its object is inactive.
        {R"({"name": "Off", "active": false, "components": [{"type": "GameManager"}]})", 30, 0.25f},
    };
    for (const Case& c : cases)
    {
        WriteScene("Level", "[]", c.objects);
        // Start() is not used because it creates the runtime and loads the scene in one call, and
        // the clock has to be set between the two.
        runtime.reset();
        // The runtime's own clock: set before the load, as a pause menu or an earlier scene would.
        skarrow::RuntimeOptions options;
        options.dataFolder = folder / "data";
        options.persistentFolder = folder / "saves";
        Write("build.json", R"({"scenes": ["scenes/Level.json"]})");
        runtime = skarrow::CreateRuntime(options);
        ASSERT_NE(runtime, nullptr);
        // Both values differ from the manager's 120 and 1, so a result of 30 and 0.25 means that
        // its creation hook did not run.
        engine::Time::SetFrameRateGoal(30);
        engine::Time::SetTimeScale(0.25f);
        ASSERT_TRUE(engine::SceneManager::Current().LoadNow(0)) << c.objects;
        // No frame has run: the values come from the creation hook.
        EXPECT_EQ(engine::Time::FrameRateGoal(), c.frameRate) << c.objects;
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.timeScale) << c.objects;
    }
}

TEST_F(LevelSignals, TheGameManagerLeavesLaterChangesAlone)
{
    WriteScene("Level", "[]", R"({"name": "Game", "components": [{"type": "GameManager"}]})");
    ASSERT_TRUE(Start({"Level"}));
    // Confirms that the manager was created; without that, the checks below would pass for the
    // wrong reason.
    EXPECT_EQ(engine::Time::FrameRateGoal(), GameManager::FrameRateGoal);
    // The manager sets 1 at creation, so applying it again in a later frame would undo the 0.
    engine::Time::SetTimeScale(0.0f);   // a pause
    Frames(3);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    // Re-enabling is not a second creation.
    Object("Game").SetSelfActive(false);
    // Switching the object off and on enables the component again, but its creation hook has
    // already run.
    Object("Game").SetSelfActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
}

} // namespace
