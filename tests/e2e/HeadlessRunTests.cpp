// The headless loop of the player: when it stops, and what it answers when the game's scene
// can't be loaded. The scene cases run the player's loop in this process over a copy of the
// game's data with the game scene spoiled (the player itself always reads the built-in data).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/store/StoreDatabase.h"
#include "tests/support/TempDir.h"

using skarrow::HasRunEnded;
using skarrow::RunLimits;

namespace {

// Frames a run makes when every frame moves the clock by `frame`, summed as the clock sums.
int64_t FramesFor(const RunLimits& limits, double frame)
{
    int64_t frames = 0;
    double time = 0.0;
    while (!HasRunEnded(limits, frames, time, frame))
    {
        time += frame;
        ++frames;
    }
    return frames;
}

TEST(HeadlessStop, ARunMakesTheWholeNumberOfFramesClosestToItsTime)
{
    struct Case
    {
        double seconds;
        int framesPerSecond;
        int64_t frames;
    };
    const Case cases[] = {
        {6.0, 60, 360},          {1.0, 30, 30},        {1.0, 7, 7},        {0.0, 60, 0},
        {0.01, 60, 1},           {0.6, 3, 2},          {0.4, 3, 1},         {2.0, 144, 288},    {1000.0, 59, 59000},
        // A hundred hours: a sum of 21.6 million frame times runs over by a few milliseconds.
        {360000.0, 60, 21600000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.framesPerSecond));
        RunLimits limits;
        limits.seconds = c.seconds;
        EXPECT_EQ(FramesFor(limits, skarrow::HeadlessFrameSeconds(c.framesPerSecond)), c.frames);
    }
}

TEST(HeadlessStop, FramesAndSecondsEndARunWhicheverComesFirst)
{
    const double frame = skarrow::HeadlessFrameSeconds(60);
    RunLimits none;
    EXPECT_EQ(FramesFor(none, frame), 600);   // ten seconds
    RunLimits framesOnly;
    framesOnly.frames = 5000;                  // past the default time
    EXPECT_EQ(FramesFor(framesOnly, frame), 5000);
    RunLimits both = framesOnly;
    both.seconds = 1.0;
    EXPECT_EQ(FramesFor(both, frame), 60);
    both.frames = 10;
    EXPECT_EQ(FramesFor(both, frame), 10);

    EXPECT_DOUBLE_EQ(skarrow::HeadlessFrameSeconds(-1), 1.0 / 60.0);   // the game asked for none
    EXPECT_DOUBLE_EQ(skarrow::HeadlessFrameSeconds(0), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(skarrow::HeadlessFrameSeconds(25), 0.04);
}

// The player's loop over a copy of the game's data.
class HeadlessScenes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        builtIn = engine::DataPaths::Root();
        std::filesystem::copy(builtIn, folder / "data", std::filesystem::copy_options::recursive);
    }
    void TearDown() override
    {
        engine::AssetDatabase::Global().Clear();
        engine::DataPaths::SetRoot(builtIn);
        engine::StoreDatabase::CloseCurrent();
    }

    // Runs six simulated seconds, long enough for the splash to hand over to the game scene.
    int Run()
    {
        skarrow::RuntimeOptions options;
        options.dataFolder = folder / "data";
        options.persistentFolder = folder / "saves";
        std::unique_ptr<engine::Engine> runtime = skarrow::CreateRuntime(options);
        if (!runtime)
            return -1;
        RunLimits limits;
        limits.seconds = 6.0;
        int status = skarrow::RunHeadless(*runtime, limits);
        runtime.reset();
        return status;
    }

    testing_support::TempDir folder;
    std::filesystem::path builtIn;
};

TEST_F(HeadlessScenes, TheGameSceneLoadsAndTheRunEndsWell)
{
    engine::LogCapture log;
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(log.Contains("skarrow: 360 frames, 6.00 simulated seconds, active scene Game"));
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(HeadlessScenes, AGameSceneThatFailsToLoadEndsTheRunWithAnErrorNamingIt)
{
    const std::filesystem::path scene = folder / "data" / "scenes" / "Game.json";
    const std::string good = testing_support::ReadFile(scene);
    struct Case
    {
        const char* name;
        std::string text;   // empty: no file at all
    };
    const Case cases[] = {
        {"missing", ""},
        {"not JSON", "{\"name\": \"Game\", \"objects\": ["},
        {"an unknown component", R"({"name": "Game", "objects": [{"name": "A", "components": [{"type": "Nope.Thing"}]}]})"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(scene);
        if (!c.text.empty())
            testing_support::WriteFile(scene, c.text);
        engine::LogCapture log;
        EXPECT_EQ(Run(), 1);
        std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front().rfind("scenes/Game.json: ", 0), 0u) << errors.front();   // the problem itself
        EXPECT_EQ(errors.back(), "skarrow: scene scenes/Game.json (build index 1) failed to load");
        // It stopped at once, on the splash.
        std::vector<std::string> info = log.Texts(engine::LogLevel::Info);
        ASSERT_FALSE(info.empty());
        EXPECT_NE(info.back().find("active scene Splash"), std::string::npos) << info.back();
        EXPECT_EQ(info.back().find("360 frames"), std::string::npos) << info.back();
    }
    testing_support::WriteFile(scene, good);
}

// A folder where the scene file should be made the stream throw out of the frame.
TEST_F(HeadlessScenes, AGameSceneThatIsAFolderEndsTheRunWithAnError)
{
    const std::filesystem::path scene = folder / "data" / "scenes" / "Game.json";
    std::filesystem::remove(scene);
    std::filesystem::create_directory(scene);
    engine::LogCapture log;
    EXPECT_EQ(Run(), 1);
    EXPECT_FALSE(log.Texts(engine::LogLevel::Error).empty());
    std::vector<std::string> info = log.Texts(engine::LogLevel::Info);
    ASSERT_FALSE(info.empty());
    EXPECT_NE(info.back().find("active scene Splash"), std::string::npos) << info.back();
}

TEST_F(HeadlessScenes, AFirstSceneThatFailsToLoadIsNamedAndAFolderInItsPlaceEndsTheRunToo)
{
    const std::filesystem::path scene = folder / "data" / "scenes" / "Splash.json";
    std::filesystem::remove(scene);
    {
        engine::LogCapture log;
        EXPECT_EQ(Run(), 1);
        std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), "skarrow: scene scenes/Splash.json (build index 0) failed to load");
    }
    std::filesystem::create_directory(scene);
    engine::LogCapture log;
    EXPECT_EQ(Run(), 1);
    EXPECT_FALSE(log.Texts(engine::LogLevel::Error).empty());
}

} // namespace
