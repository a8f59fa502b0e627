#include <gtest/gtest.h>

#include "tests/e2e/PlayerRun.h"
#include "tests/support/TempDir.h"

using e2e::RunPlayer;

// The real player on a fresh data folder: the splash plays, the game scene activates, and the
// framework save file is created; a second run finds it valid.
TEST(PlayerBoot, FreshStartReachesTheGameSceneAndASecondRunFindsTheSaveValid)
{
    testing_support::TempDir saves;
    e2e::PlayerOutput first = RunPlayer({"--headless", "--seconds", "6", "--data-dir", saves.String()});
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_TRUE(first.err.empty()) << first.err.front();
    EXPECT_TRUE(first.OutHas("OMBRIX LITE: Save data valid: true - no hashing in use or save file is null"));
    ASSERT_FALSE(first.out.empty());
    EXPECT_EQ(first.out.back(), "skarrow: 360 frames, 6.00 simulated seconds, active scene Game");
    EXPECT_TRUE(std::filesystem::exists(saves / "SaveData"));
    // Nothing in the boot writes the framework save, so its hash file waits for the first write.
    EXPECT_FALSE(std::filesystem::exists(saves / "SaveData_hash"));

    e2e::PlayerOutput second = RunPlayer({"--headless", "--seconds", "6", "--data-dir", saves.String()});
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.OutHas("OMBRIX LITE: Save data valid: True"));
    EXPECT_EQ(second.out.back(), "skarrow: 360 frames, 6.00 simulated seconds, active scene Game");
}

TEST(PlayerBoot, BadOptionsAreRefusedWithAClearMessage)
{
    e2e::PlayerOutput run = RunPlayer({"--frames", "lots"});
    EXPECT_EQ(run.exitCode, 2);
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.front(), "skarrow: --frames needs a non-negative number");
}

TEST(PlayerBoot, AScriptedFingerIsReadAndABrokenOneRefused)
{
    testing_support::TempDir folder;
    testing_support::WriteFile(folder / "finger.json", R"({"events": [
        {"at": 0.5, "press": [540, 400]},
        {"at": 0.6, "drag": {"to": [700, 400], "duration": 0.5, "steps": 10}},
        {"at": 1.2, "release": [700, 400]}]})");
    e2e::PlayerOutput good = RunPlayer({"--headless", "--seconds", "2", "--data-dir", folder.String(), "--input",
                                        (folder / "finger.json").string()});
    EXPECT_EQ(good.exitCode, 0);
    EXPECT_TRUE(good.err.empty());

    testing_support::WriteFile(folder / "broken.json", R"({"events": [{"at": 0.5, "press": [540]}]})");
    e2e::PlayerOutput bad = RunPlayer({"--headless", "--data-dir", folder.String(), "--input", (folder / "broken.json").string()});
    EXPECT_EQ(bad.exitCode, 2);
    ASSERT_FALSE(bad.err.empty());
    EXPECT_EQ(bad.err.front(), "skarrow: " + (folder / "broken.json").string() +
                                   ": event 0 needs one of \"press\", \"move\", \"release\" ([x, y]) or \"drag\" "
                                   "({\"to\": [x, y], \"duration\": s, \"steps\": n})");
}
