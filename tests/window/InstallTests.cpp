// The installed player: `cmake --install` into a fresh prefix puts the player and its data there,
// and the player finds the data beside itself from any folder; a player without its data says
// where it looked.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/TempDir.h"
#include "tests/window/PlayerProcess.h"

using window_tests::PlayerResult;
using window_tests::RunPlayer;

namespace {

class InstalledPlayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string command = std::string("'") + SKARROW_CMAKE + "' --install '" + SKARROW_BUILD_DIR + "' --prefix '" +
                              prefix.String() + "' >'" + (prefix / "install.log").string() + "' 2>&1";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << testing_support::ReadFile(prefix / "install.log");
        player = (prefix / "bin" / "skarrow").string();
        ASSERT_TRUE(std::filesystem::exists(player));
        ASSERT_TRUE(std::filesystem::exists(prefix / "share" / "skarrow" / "build.json"));
    }

    std::string Canonical(const std::filesystem::path& path) { return std::filesystem::weakly_canonical(path).string(); }

    testing_support::TempDir prefix;
    testing_support::TempDir elsewhere;
    std::string player;
};

TEST_F(InstalledPlayer, RunsHeadlessFromAnotherFolderOnTheDataBesideIt)
{
    PlayerResult run = RunPlayer({"--headless", "--seconds", "6", "--data-dir", (elsewhere / "saves").string()}, player, {},
                                 elsewhere.String());
    EXPECT_EQ(run.exitCode, 0) << run.All();
    EXPECT_TRUE(run.OutHas("skarrow: game data from " + Canonical(prefix / "share" / "skarrow"))) << run.All();
    EXPECT_TRUE(run.OutHas("skarrow: 360 frames, 6.00 simulated seconds, active scene Game")) << run.All();
}

TEST_F(InstalledPlayer, WithoutItsDataItEndsNamingWhereItLooked)
{
    // Moved away from its data: only its own layout is tried, not the source tree it came from.
    std::filesystem::create_directories(elsewhere / "bin");
    std::filesystem::copy_file(player, elsewhere / "bin" / "skarrow");
    PlayerResult moved = RunPlayer({"--headless", "--seconds", "1"}, (elsewhere / "bin" / "skarrow").string(), {},
                                   elsewhere.String());
    EXPECT_EQ(moved.exitCode, 1) << moved.All();
    EXPECT_EQ(moved.err, std::vector<std::string>{"skarrow: no game data found: looked for build.json in " +
                                                  Canonical(elsewhere / "share" / "skarrow")});

    // A data folder given by hand that holds none.
    std::filesystem::create_directories(elsewhere / "empty");
    PlayerResult empty = RunPlayer({"--headless", "--game-data", (elsewhere / "empty").string()}, player);
    EXPECT_EQ(empty.exitCode, 1) << empty.All();
    EXPECT_EQ(empty.err, std::vector<std::string>{"skarrow: no game data in " + (elsewhere / "empty").string() +
                                                  " (no build.json there)"});
}

} // namespace
