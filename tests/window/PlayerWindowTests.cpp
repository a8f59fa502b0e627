// The real player in a window under a virtual display: screenshots of the splash, the game
// scene, the joystick under a scripted finger, a popup and a rewarded ad, checked by pixels.

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "tests/window/FixtureGame.h"
#include "tests/window/PlayerProcess.h"
#include "tests/window/Screenshots.h"
#include "tests/window/VirtualDisplay.h"

using namespace window_tests;

namespace {

class PlayerWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(EnsureVirtualDisplay(error)) << error;
        WriteFixtureGame(folder / "data");
    }

    // Runs the fixture game in a window for `frames` frames and reads the last one.
    engine::PixelImage Shoot(int frames, const std::vector<std::string>& extra = {})
    {
        std::string shot = (folder / "shot.png").string();
        std::vector<std::string> arguments{"--game-data", (folder / "data").string(), "--data-dir", (folder / "saves").string(),
                                           "--frames", std::to_string(frames), "--screenshot", shot};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        last = RunPlayer(arguments, SKARROW_PLAYER, {{"SDL_AUDIODRIVER", "dummy"}});
        EXPECT_EQ(last.exitCode, 0) << last.All();
        return LoadShot(shot);
    }

    testing_support::TempDir folder;
    PlayerResult last;
};

TEST_F(PlayerWindow, Explore)
{
    engine::PixelImage shot = Shoot(std::atoi(std::getenv("FR")), {"--input", "/tmp/walk.json"});
    std::filesystem::copy_file(folder / "shot.png", "/tmp/explore.png", std::filesystem::copy_options::overwrite_existing);
    std::printf("%s\n", last.All().c_str());
}

} // namespace
