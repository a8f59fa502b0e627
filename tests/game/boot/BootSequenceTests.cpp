/*
 * Runs the boot from splash video to game scene, frame by frame on the engine's own clock. Start
 * writes installers and scenes as JSON into a temporary folder, builds an engine with its services
 * and loads build index 0; the tests then step frames and note when things happen. The file
 * SaveData marks the start of the load, and the active scene's name or build index marks its end.
 * The save folder outlives an engine within a test, so a second Start sees what the first one
 * stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/device/DeviceTypes.h"
#include "engine/inject/InjectionService.h"
#include "engine/rx/RxService.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PersistentData.h"
#include "engine/store/SaveStore.h"
#include "game/boot/BootInstallers.h"
#include "game/boot/BootTypes.h"
#include "game/boot/ISaveSystem.h"
#include "game/boot/SceneLoader.h"
#include "tests/support/TempDir.h"

using namespace engine;
using testing_support::WriteFile;

namespace {

// The settings a test varies, filled by position as in {1.0f, 1.0f, "Additive"}, so the order of
// the fields matters to the tests. The two texts are borrowed pointers and must stay valid until
// Start returns.
struct Splash
{
    float clipLength = 2.0f;
    float wait = 1.0f;
    const char* mode = "Single";
    bool levelAware = false;
    const char* loaderFields = "";   // more designer fields of the loader, each with a leading comma
    int levelScenes = 1;             // build indices 1.. : "Game", then "Level2", "Level3"...
};

// A splash scene and a game scene in a data folder of the test's own, with the boot's installers.
class BootSequence : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Ombrix::Lite::RegisterBootTypes(TypeRegistry::Global());
        RegisterDeviceTypes(TypeRegistry::Global());
        previous = DataPaths::Root();
        DataPaths::SetRoot(data.Path());
        PersistentData::SetFolder(saves.Path());
        // The tests reuse the same asset paths in new folders, so an asset cached from an earlier
        // folder has to go.
        AssetDatabase::Global().Clear();
        for (const char* folder : {"scenes", "assets/Installers", "assets/Media"})
            std::filesystem::create_directories(data / folder);
        // Installers come at two levels: this one is named by the project, while the splash scene
        // names two more in its own file.
        WriteFile(data / "project.json", R"({"installers": ["asset:Installers/GameInstaller"]})");
        WriteFile(data / "assets/Installers/GameInstaller.json",
                  R"({"type": "Ombrix.Lite.Bootstrap.GameInstaller", "saveHashKey": 4817263})");
        WriteFile(data / "assets/Installers/MainSceneInstaller.json", R"({"type": "Ombrix.Lite.Bootstrap.MainSceneInstaller"})");
        WriteFile(data / "assets/Installers/GameDataManagerInstaller.json", R"({"type": "GameDataManagerInstaller"})");
        WriteFile(data / "scenes/Game.json", R"({"objects": [{"name": "World"}]})");
    }
    void TearDown() override
    {
        // The engine goes first, while the asset database and the data root are still those it ran
        // with.
        runtime.reset();
        AssetDatabase::Global().Clear();
        DataPaths::SetRoot(previous);
    }

    // Writes the files that depend on `splash`, builds the engine and loads the splash scene. It
    // runs no frame itself, so a test can still adjust the manager before the clock moves, as the
    // one with the early load does.
    void Start(const Splash& splash)
    {
        WriteFile(data / "assets/Media/Splash.json",
                  R"({"type": "engine.VideoClip", "length": )" + std::to_string(splash.clipLength) + "}");
        std::string loader = splash.levelAware ? "Ombrix.Lite.Bootstrap.CustomSceneLoader" : "Ombrix.Lite.Bootstrap.SceneLoader";
        // The loader's fields are pasted together in pieces, with `loaderFields` right behind the
        // number of the wait. An empty text therefore leaves valid JSON, and a filled one must not
        // end in a comma.
        WriteFile(data / "scenes/Splash.json", R"({
            "installers": ["asset:Installers/MainSceneInstaller", "asset:Installers/GameDataManagerInstaller"],
            "objects": [
              {"name": "Video", "components": [{"type": "engine.VideoPlayer", "clip": "asset:Media/Splash"}]},
              {"name": "Level", "components": [{"type": "GameDataManager"}, {"type": "LevelCounter"}]},
              {"name": "Boot", "components": [
                {"type": ")" + loader + R"(", "_splashScreenPlayer": "@Video",
                 "_loadSceneMode": ")" + splash.mode + R"(", "_sceneActivationWaitTimeAfterVideo": )" +
                                                                 std::to_string(splash.wait) + splash.loaderFields + R"(},
                {"type": "Ombrix.Lite.Bootstrap.GameInitializer"}]}]})");

        // The new engine is built before the assignment drops an old one, so a test that starts
        // twice resets `runtime` itself first to keep the two from overlapping.
        runtime = std::make_unique<Engine>();
        manager = &runtime->AddService<SceneManager>(*runtime);
        runtime->AddService<InjectionService>(*runtime);
        runtime->AddService<RxService>(*runtime);
        std::vector<std::string> build{"scenes/Splash.json", "scenes/Game.json"};
        // Begins at 2 because build index 1 is already the Game scene. With levelScenes 4 it adds
        // Level2 to Level4, which makes five scenes at indices 0 to 4; with the default of 1 it
        // adds none.
        for (int i = 2; i <= splash.levelScenes; ++i)
        {
            build.push_back("scenes/Level" + std::to_string(i) + ".json");
            WriteFile(data / build.back(), R"({"objects": []})");
        }
        manager->SetBuildList(build);
        // The services and the build list must be in place by now, because this call brings in the
        // objects of the splash scene.
        ASSERT_TRUE(manager->LoadNow(0));
    }

    // Runs frames of 1/60 s until `seconds` of time have passed since the start.
    void RunUntil(double seconds)
    {
        // The margin absorbs rounding: 60 steps of 1/60 s can add up to slightly less than 1.0,
        // and without it one more frame would run.
        while (runtime->GetClock().unscaledTime < seconds - 1e-6)
            runtime->Frame(1.0f / 60.0f);
    }
    double Now() const { return runtime->GetClock().unscaledTime; }
    bool GameActive() const { return manager->ActiveScene() && manager->ActiveScene()->GetName() == "Game"; }
    bool SplashLoaded() const { return manager->FindSceneByName("Splash") != nullptr; }

    // The time at which `condition` first held, running frame by frame up to `limit`.
    double When(const std::function<bool()>& condition, double limit)
    {
        // The condition is tried before the first frame, so one that already holds gives the
        // current time. At the limit the result is -1, which fails the EXPECT_NEAR checks. Times
        // come in steps of a frame, and the tests' tolerance of 0.04 s is a little over two
        // frames.
        while (!condition() && Now() < limit)
            runtime->Frame(1.0f / 60.0f);
        return condition() ? Now() : -1.0;
    }

    testing_support::TempDir data;
    testing_support::TempDir saves;
    std::filesystem::path previous;
    std::unique_ptr<Engine> runtime;
    SceneManager* manager = nullptr;
};

} // namespace

TEST_F(BootSequence, AShortClipStartsTheLoadAtItsEndAndTheSceneActivatesAfterTheWait)
{
    LogCapture log;
    // The clip ends at 1.0 and the wait of 1.0 counts from there, so the game scene is due at 2.0.
    Start({1.0f, 1.0f});
    double saveLoaded = When([&] { return std::filesystem::exists(saves / "SaveData"); }, 5.0);
    EXPECT_NEAR(saveLoaded, 1.0, 0.04);   // the load started at the clip's end, with the save file
    EXPECT_TRUE(log.Contains("OMBRIX LITE: Save data valid: true - no hashing in use or save file is null"));
    double active = When([&] { return GameActive(); }, 5.0);
    EXPECT_NEAR(active, 2.0, 0.04);
    EXPECT_FALSE(SplashLoaded());   // single mode: the game scene replaced the splash
    RunUntil(4.0);                  // the forced start was cancelled: nothing loads again
    EXPECT_EQ(manager->LoadedSceneCount(), 1);
    EXPECT_TRUE(GameActive());
}

TEST_F(BootSequence, ALongClipIsCutShortByTheForcedStartAndItsEndStartsNothing)
{
    // The clip would run to 5.0, but the load is forced at 3.0. The wait of 3.0 counts from that
    // start, so the game scene is due at 6.0; counted from the clip's end it would be 8.0.
    Start({5.0f, 3.0f});
    double saveLoaded = When([&] { return std::filesystem::exists(saves / "SaveData"); }, 6.0);
    EXPECT_NEAR(saveLoaded, 3.0, 0.04);
    RunUntil(5.5);   // the clip ended while the splash is still there
    EXPECT_TRUE(SplashLoaded());
    EXPECT_FALSE(GameActive());
    double active = When([&] { return GameActive(); }, 8.0);
    EXPECT_NEAR(active, 6.0, 0.04);
    EXPECT_EQ(manager->LoadedSceneCount(), 1);
}

TEST_F(BootSequence, ALoadThatFinishesEarlyStillWaitsTheWholeWait)
{
    Start({0.5f, 1.0f});
    // Set before a frame runs, so it holds for the load that begins at 0.5. That load is done at
    // about 0.55, yet the scene has to hold back until 0.5 + 1.0 = 1.5; the check at 1.45 would
    // catch an early activation.
    manager->simulatedLoadSeconds = 0.05f;
    RunUntil(1.45);
    EXPECT_FALSE(GameActive());
    double active = When([&] { return GameActive(); }, 3.0);
    EXPECT_NEAR(active, 1.5, 0.04);
}

TEST_F(BootSequence, AdditiveModeKeepsTheSplashAndMakesTheGameSceneActive)
{
    Start({1.0f, 1.0f, "Additive"});
    RunUntil(3.0);
    // Both scenes are loaded here, so this also needs the game scene to have been made the active
    // one.
    EXPECT_TRUE(GameActive());
    EXPECT_TRUE(SplashLoaded());
    EXPECT_EQ(manager->LoadedSceneCount(), 2);
}

TEST_F(BootSequence, TheLevelAwareLoaderPicksTheLevelsSceneAndStoresTheLevel)
{
    // Nothing is stored yet, so the level is 1 and its scene is build index 1, Game.
    Start({1.0f, 1.0f, "Single", true});
    RunUntil(3.0);
    EXPECT_TRUE(GameActive());
    EXPECT_TRUE(std::filesystem::exists(saves / "store.db"));
}

TEST_F(BootSequence, TheLevelAwareLoaderLoadsTheStoredLevelsScene)
{
    // Level 3 of four level scenes at build indices 1 to 4.
    ASSERT_TRUE(SaveStore::SaveText("GameData", R"({"currentVisualLevel": 3})"));
    // The record is stored before Start because GameDataManager reads it when it is attached.
    // Level 3 of four, counted from build index 1, gives 1 + (3 - 1) = 3, the scene Level3.
    Splash splash{1.0f, 1.0f, "Single", true, R"(, "LevelCount": 4)", 4};
    Start(splash);
    RunUntil(3.0);
    ASSERT_NE(manager->ActiveScene(), nullptr);
    EXPECT_EQ(manager->ActiveScene()->BuildIndex(), 3);
    // The text went in with a space after the colon and comes back without it, which shows that
    // the boot wrote the record anew.
    EXPECT_EQ(SaveStore::LoadText("GameData"), R"({"currentVisualLevel":3})");   // stored again, as written
}

TEST_F(BootSequence, TheLevelAwareLoaderWithAStartSceneLoadsItAndLeavesTheLevelAlone)
{
    const char* stored = R"({"currentVisualLevel": 3})";   // spaced: a store would write it compact
    // The stored level 3 would lead to build index 3, which is not among these values, so a
    // fallback to it would show. That goes for 0 as well: it counts as a chosen scene, not as
    // "none set".
    for (int start : {0, 2, 4})
    {
        SCOPED_TRACE(start);
        // Ends the previous round's engine before the record is put back and Start makes the next
        // one.
        runtime.reset();
        ASSERT_TRUE(SaveStore::SaveText("GameData", stored));
        std::string fields = R"(, "LevelCount": 4, "startWithSceneIdx": )" + std::to_string(start);
        // `fields` is a named string because Splash borrows its text; a temporary would be gone
        // before Start reads it.
        Splash splash{1.0f, 1.0f, "Single", true, fields.c_str(), 4};
        Start(splash);
        RunUntil(3.0);
        ASSERT_NE(manager->ActiveScene(), nullptr);
        EXPECT_EQ(manager->ActiveScene()->BuildIndex(), start);
        EXPECT_EQ(SaveStore::LoadText("GameData"), stored);
    }
}

TEST_F(BootSequence, TheLevelAwareLoaderCanStartTheLevelScenesAtBuildIndexZero)
{
    // LevelStartIndexInBuildSettings 0: the level counter's offset is -1, and level 2 of five
    // level scenes at build indices 0 to 4 plays build index 1.
    ASSERT_TRUE(SaveStore::SaveText("GameData", R"({"currentVisualLevel": 2})"));
    LogCapture log;
    // levelScenes 4 makes five scenes together with the splash, and LevelCount 5 then counts the
    // splash's own index 0 as a level scene.
    Splash splash{1.0f, 1.0f, "Single", true, R"(, "LevelCount": 5, "LevelStartIndexInBuildSettings": 0)", 4};
    Start(splash);
    RunUntil(3.0);
    ASSERT_NE(manager->ActiveScene(), nullptr);
    EXPECT_EQ(manager->ActiveScene()->BuildIndex(), 1);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(BootSequence, ASecondStartReportsTheSaveFileValid)
{
    Start({0.5f, 0.5f});
    RunUntil(2.0);
    ASSERT_TRUE(GameActive());
    // Something writes to the framework save, as the debug entries and samples do.
    using Ombrix::Lite::Utils::ISaveSystem;
    // The pointer comes from the running engine's container and must not be used past
    // runtime.reset(); it is resolved afresh after the second start.
    ISaveSystem* saveSystem = InjectionService::Current().ProjectContainer().Resolve<ISaveSystem>();
    ASSERT_NE(saveSystem, nullptr);
    saveSystem->SetValue("LiteSamples_HeroHealth", 105, Ombrix::Lite::Utils::SaveMode::Force);
    runtime.reset();

    LogCapture log;
    // Uses the same save folder again, so this start finds a file with content and logs a plain
    // "True" without the note about missing hashing or a null file.
    Start({0.5f, 0.5f});
    RunUntil(2.0);
    EXPECT_TRUE(log.Contains("OMBRIX LITE: Save data valid: True"));
    saveSystem = InjectionService::Current().ProjectContainer().Resolve<ISaveSystem>();
    EXPECT_EQ(saveSystem->GetValue<int>("LiteSamples_HeroHealth"), 105);
}

// The boot's installers are made from the editor's asset menu like every other installer, and
// the game ships one asset of each under its default name.
TEST(BootInstallerAssets, CarryTheirAssetMenuEntriesAndShipWithTheGame)
{
    using Ombrix::Lite::Bootstrap::GameInstaller;
    using Ombrix::Lite::Bootstrap::MainSceneInstaller;
    EXPECT_STREQ(GameInstaller::AssetMenu, "Ombrix/Installers/GameInstaller");
    EXPECT_STREQ(MainSceneInstaller::AssetMenu, "Ombrix/Installers/MainSceneInstaller");
    EXPECT_STREQ(GameDataManagerInstaller::AssetMenu, "Installers/GameDataManagerInstaller");

    Ombrix::Lite::RegisterBootTypes(engine::TypeRegistry::Global());
    const std::filesystem::path previous = engine::DataPaths::Root();
    engine::DataPaths::SetRoot(SKARROW_DATA_DIR);
    // Without this an asset cached under the same path from another root could answer the loads
    // below.
    engine::AssetDatabase::Global().Clear();
    auto& assets = engine::AssetDatabase::Global();
    // The path is put together from the folder and the class's own DefaultFileName, so changing
    // the constant or the name of the shipped file alone fails here.
    EXPECT_NE(assets.Load<GameInstaller>(std::string("Ombrix/Installers/") + GameInstaller::DefaultFileName), nullptr);
    EXPECT_NE(assets.Load<MainSceneInstaller>(std::string("Ombrix/Installers/") + MainSceneInstaller::DefaultFileName),
              nullptr);
    EXPECT_NE(assets.Load<GameDataManagerInstaller>(std::string("Installers/") + GameDataManagerInstaller::DefaultFileName),
              nullptr);
    // Drops the shipped assets before the root changes back, so that later tests do not get them
    // from the cache.
    engine::AssetDatabase::Global().Clear();
    engine::DataPaths::SetRoot(previous);
}
