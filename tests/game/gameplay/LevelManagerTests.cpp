// The level manager: the saved level reported as started before the first frame, the restart of
// the game scene through the scene manager, and the bindings it needs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "game/boot/GameDataManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/tools/DelayedEvents.h"
#include "tests/game/template/LevelFlowFixture.h"

namespace {

using namespace level_tests;
using Velloran::LevelManager;

// The level record, the level manager and a designer event that restarts.
const char* LevelObjects = R"(
    {"name": "Records", "components": [{"type": "GameDataManager"}]},
    {"name": "Level", "components": [{"type": "Velloran.LevelManager"}]},
    {"name": "Restart", "components": [
        {"type": "DelayedCustomEvent", "customEvent": [{"target": "@Level:Velloran.LevelManager", "call": "RestartLevel"}]}]})";

const char* LevelInstallers = R"(["asset:Installers/GameDataManagerInstaller", "asset:Installers/LevelServices"])";

class LevelStart : public LevelFlowFixture
{
protected:
    // Build 0 is a splash that holds nothing; 1 is the game scene, 2 another level scene.
    bool StartGame(int first = 1)
    {
        WriteScene("Splash", "[]", R"({"name": "Logo"})");
        WriteScene("Game", LevelInstallers, LevelObjects);
        WriteScene("Other", LevelInstallers, LevelObjects);
        return Start({"Splash", "Game", "Other"}, first);
    }
    void PressRestart() { Get<DelayedCustomEvent>("Restart").Event().Invoke(); }
};

TEST_F(LevelStart, TheSavedLevelIsReportedOnceBeforeTheFirstFrameWhenAnalyticsAreOn)
{
    for (bool useAnalytics : {true, false})
    {
        WriteSettings(useAnalytics);
        engine::LogCapture log;
        ASSERT_TRUE(StartGame());
        EXPECT_EQ(log.Count("Sending level start of level 1"), 0);   // creation hooks only so far
        Frames(1);
        // A first start: the record begins at level 1.
        EXPECT_EQ(log.Count("Sending level start of level 1"), useAnalytics ? 1 : 0) << useAnalytics;
        Frames(5);
        EXPECT_EQ(log.Count("Sending level start of level 1"), useAnalytics ? 1 : 0) << useAnalytics;
        runtime.reset();
        std::filesystem::remove_all(folder / "saves");
    }
}

TEST_F(LevelStart, RestartLoadsTheGameSceneInPlaceOfTheCurrentOne)
{
    ASSERT_TRUE(StartGame(2));
    Frames(1);
    engine::Handle<LevelManager> before(&Get<LevelManager>("Level"));
    engine::LogCapture log;

    PressRestart();
    EXPECT_EQ(ActiveScene().GetName(), "Other");   // a load at once lands at the end of the frame
    Frames(1);
    EXPECT_EQ(ActiveScene().GetName(), "Game");
    EXPECT_EQ(engine::SceneManager::Current().LoadedSceneCount(), 1);
    EXPECT_TRUE(before.IsEmpty());   // the old scene's components are gone
    Frames(1);
    EXPECT_EQ(log.Count("Sending level start of level 1"), 1);   // the rebuilt manager reports again

    // From the game scene itself, the same: a fresh copy of build scene 1.
    before = engine::Handle<LevelManager>(&Get<LevelManager>("Level"));
    PressRestart();
    Frames(1);
    EXPECT_EQ(ActiveScene().GetName(), "Game");
    EXPECT_TRUE(before.IsEmpty());
    EXPECT_NE(Object("Level").FindComponent<LevelManager>(), nullptr);
}

TEST_F(LevelStart, TheRestartedSceneReportsTheLevelSavedMeanwhile)
{
    ASSERT_TRUE(StartGame());
    Frames(1);
    GameDataManager& records = Get<GameDataManager>("Records");
    records.GameData.currentVisualLevel = 4;
    records.SaveGameData();
    engine::LogCapture log;

    PressRestart();
    Frames(2);
    EXPECT_EQ(log.Count("Sending level start of level 4"), 1);
    EXPECT_EQ(log.Count("Sending level start of level 1"), 0);
}

TEST_F(LevelStart, ARecordDestroyedBeforeTheFirstFrameIsReportedNotFollowed)
{
    ASSERT_TRUE(StartGame());
    runtime->DestroyImmediate(Object("Records"));
    engine::LogCapture log;
    Frames(1);
    EXPECT_TRUE(log.Contains("LevelManager on 'Level' has no level record; no level start is sent"));
    EXPECT_EQ(log.Count("Sending level start of level 1"), 0);
}

TEST_F(LevelStart, AMissingBindingFailsTheLoadByName)
{
    struct Case
    {
        const char* installers;
        std::string error;
    };
    const std::vector<Case> cases = {
        {R"(["asset:Installers/GameDataManagerInstaller"])",
         "scenes/Game.json: object 'Level': field '_analyticsManager': Velloran.LevelManager._analyticsManager needs a "
         "AnalyticsManager, and none is bound"},
        {R"(["asset:Installers/LevelServices"])",
         "scenes/Game.json: object 'Level': field '_gameDataManager': Velloran.LevelManager._gameDataManager needs a "
         "GameDataManager, and none is bound"},
    };
    for (const Case& c : cases)
    {
        WriteScene("Game", c.installers, R"({"name": "Level", "components": [{"type": "Velloran.LevelManager"}]})");
        engine::LogCapture log;
        EXPECT_FALSE(Start({"Game"})) << c.installers;
        EXPECT_TRUE(log.Contains(c.error)) << c.installers;
    }
}

} // namespace
