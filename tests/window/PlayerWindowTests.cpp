// The real player in a window under a virtual display, with a scripted finger: screenshots of the
// splash, the game scene, the joystick, a popup and a rewarded ad, checked by their pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/JoystickPainter.h"
#include "engine/window/Overlays.h"
#include "tests/support/TempDir.h"
#include "tests/window/FixtureGame.h"
#include "tests/window/PlayerProcess.h"
#include "tests/window/Screenshots.h"
#include "tests/window/VirtualDisplay.h"

using namespace window_tests;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int Width = 540;
constexpr int Height = 960;
// Frames of 1/60 s: the game scene is up and the camera has settled on the player.
constexpr int GameFrame = 300;

class PlayerWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(EnsureVirtualDisplay(error)) << error;
        WriteFixtureGame(folder / "data");
    }

    // Runs the fixture game in a window for `frames` frames (with the finger of `script`, a
    // JSON list of events, when given) and reads the last frame.
    engine::PixelImage Shoot(int frames, const std::string& script = "")
    {
        std::string shot = (folder / "shot.png").string();
        std::vector<std::string> arguments{"--game-data", (folder / "data").string(), "--data-dir", (folder / "saves").string(),
                                           "--frames", std::to_string(frames), "--screenshot", shot};
        if (!script.empty())
        {
            testing_support::WriteFile(folder / "input.json", R"({"events": )" + script + "}");
            arguments.insert(arguments.end(), {"--input", (folder / "input.json").string()});
        }
        last = RunPlayer(arguments, SKARROW_PLAYER, {{"SDL_AUDIODRIVER", "dummy"}});
        EXPECT_EQ(last.exitCode, 0) << last.All();
        // SKARROW_TEST_SHOTS=DIR keeps every screenshot, to look at.
        if (const char* keep = std::getenv("SKARROW_TEST_SHOTS"))
        {
            std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            std::error_code ignored;
            std::filesystem::copy_file(shot, std::filesystem::path(keep) / (name + "-" + std::to_string(frames) + ".png"),
                                       std::filesystem::copy_options::overwrite_existing, ignored);
        }
        engine::PixelImage image = LoadShot(shot);
        EXPECT_EQ(image.width, Width);
        EXPECT_EQ(image.height, Height);
        return image;
    }

    testing_support::TempDir folder;
    PlayerResult last;
};

TEST_F(PlayerWindow, TheSplashPictureFillsTheFirstFrame)
{
    engine::PixelImage shot = Shoot(1);
    ASSERT_FALSE(shot.IsEmpty());
    EXPECT_TRUE(last.OutHas("skarrow: 1 frames, 0.02 simulated seconds, active scene Splash")) << last.All();
    // The 270x480 picture is fitted to the 540x960 window: each half covers half the screen.
    for (int x : {5, 270, 534})
    {
        EXPECT_COLOR_NEAR(ColorAt(shot, x, 20), Fixture::SplashTop, 2);
        EXPECT_COLOR_NEAR(ColorAt(shot, x, 470), Fixture::SplashTop, 2);
        EXPECT_COLOR_NEAR(ColorAt(shot, x, 490), Fixture::SplashBottom, 2);
        EXPECT_COLOR_NEAR(ColorAt(shot, x, 940), Fixture::SplashBottom, 2);
    }
}

TEST_F(PlayerWindow, TheGameSceneShowsItsGroundAndDigSiteLitFromAbove)
{
    engine::PixelImage shot = Shoot(GameFrame);
    ASSERT_FALSE(shot.IsEmpty());
    EXPECT_TRUE(last.OutHas("skarrow: 300 frames, 5.00 simulated seconds, active scene Game")) << last.All();
    const engine::CameraPose camera = FixtureCamera();

    // The top face of each chunk of the far two rows (the near row is under the popup).
    for (int row = 1; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            Vector3 top((column - 1) * Fixture::ChunkSpacing, Fixture::ChunkTop,
                        Fixture::ChunkRowZ + (row - 1) * Fixture::ChunkSpacing);
            Vector2 pixel = ProjectToPixel(camera, top, Width, Height);
            SCOPED_TRACE("chunk " + std::to_string(row * 3 + column) + " at column " + std::to_string(pixel.x) +
                         ", row " + std::to_string(pixel.y));
            EXPECT_COLOR_NEAR(ColorAt(shot, static_cast<int>(pixel.x), static_cast<int>(pixel.y)),
                              LitFromAbove(Fixture::Chunk), 3);
        }
    // The ground between the chunks, beside the player and beyond the dig site.
    for (Vector3 ground : {Vector3(-0.7f, 0, 2.7f), Vector3(2.5f, 0, -2.0f), Vector3(0, 0, 6.0f)})
    {
        Vector2 pixel = ProjectToPixel(camera, ground, Width, Height);
        EXPECT_COLOR_NEAR(ColorAt(shot, static_cast<int>(pixel.x), static_cast<int>(pixel.y)), LitFromAbove(Fixture::Ground), 3);
    }
    // The player's capsule stands where the camera aims: the middle of the screen is not ground.
    EXPECT_GT(Difference(ColorAt(shot, Width / 2, Height / 2), LitFromAbove(Fixture::Ground)), 40);
}

TEST_F(PlayerWindow, ThePopupPanelShowsItsTextInsideItsLabelAndTheBarIsHalfFilled)
{
    engine::PixelImage shot = Shoot(GameFrame);
    ASSERT_FALSE(shot.IsEmpty());
    const engine::Rect& panel = Fixture::PopupPanel;
    const engine::Rect& text = Fixture::PopupText;
    // The panel's own colour around its label.
    EXPECT_COLOR_NEAR(ColorAtScreen(shot, {panel.x + 5, panel.y + 5}), Fixture::Panel, 1);
    EXPECT_COLOR_NEAR(ColorAtScreen(shot, {panel.XMax() - 5, panel.YMax() - 5}), Fixture::Panel, 1);
    EXPECT_EQ(PixelsUnlike(shot, {panel.x, panel.y, panel.width, text.y - panel.y}, Fixture::Panel, 4), 0);
    EXPECT_EQ(PixelsUnlike(shot, {panel.x, text.YMax(), panel.width, panel.YMax() - text.YMax()}, Fixture::Panel, 4), 0);

    // Letters inside the label's rectangle: white ones, and the tagged word in its own colour.
    int lettered = PixelsUnlike(shot, text, Fixture::Panel, 40);
    EXPECT_GT(lettered, 800) << "pixels of letters";
    EXPECT_LT(lettered, static_cast<int>(text.width * text.height / 2));
    const Color tag(0xFF / 255.0f, 0xD0 / 255.0f, 0x40 / 255.0f);
    const Color white = Color::White();
    int tagged = 0, plain = 0;
    for (int y = static_cast<int>(text.y); y < static_cast<int>(text.YMax()); ++y)
        for (int x = static_cast<int>(text.x); x < static_cast<int>(text.XMax()); ++x)
        {
            Color c = ColorAtScreen(shot, {static_cast<float>(x), static_cast<float>(y)});
            tagged += Difference(c, tag) <= 12;
            plain += Difference(c, white) <= 12;
        }
    EXPECT_GT(tagged, 150);
    EXPECT_GT(plain, 300);

    // Half of the bar, from its left.
    const engine::Rect& bar = Fixture::FillBar;
    Vector2 middle = bar.Center();
    EXPECT_COLOR_NEAR(ColorAtScreen(shot, {bar.x + 5, middle.y}), Fixture::Bar, 1);
    EXPECT_COLOR_NEAR(ColorAtScreen(shot, {middle.x - 5, middle.y}), Fixture::Bar, 1);
    EXPECT_GT(Difference(ColorAtScreen(shot, {middle.x + 5, middle.y}), Fixture::Bar), 60);
}

TEST_F(PlayerWindow, TheJoystickRingAndKnobShowWhereTheFingerWentDown)
{
    // Held still from 4.5 s: the frame at 4.75 s shows the stick around the press.
    const Vector2 press(420, 500);
    engine::PixelImage shot = Shoot(285, R"([{"at": 4.5, "press": [420, 500]}])");
    ASSERT_FALSE(shot.IsEmpty());
    const float travel = 0.04f * Height;
    const float ring = skarrow::RingRadiusInTravels * travel;
    const float knob = skarrow::KnobRadiusInTravels * travel;
    const Color outside = ColorAtScreen(shot, {press.x - ring - 20, press.y});
    const Color ground = LitFromAbove(Fixture::Ground);
    EXPECT_COLOR_NEAR(outside, ground, 3);
    // Round the press, in four directions: the ring's band, the gap to the knob, the knob.
    for (Vector2 direction : {Vector2(1, 0), Vector2(-1, 0), Vector2(0, 1), Vector2(0, -1)})
    {
        Color band = ColorAtScreen(shot, press + direction * (ring * 0.92f));
        Color gap = ColorAtScreen(shot, press + direction * ((knob + ring * 0.84f) * 0.5f));
        Color inKnob = ColorAtScreen(shot, press + direction * (knob * 0.5f));
        auto over = [&](Color paint) {
            return Color(ground.r + (paint.r - ground.r) * paint.a, ground.g + (paint.g - ground.g) * paint.a,
                         ground.b + (paint.b - ground.b) * paint.a);
        };
        EXPECT_COLOR_NEAR(band, over(skarrow::RingColor), 4);
        EXPECT_COLOR_NEAR(gap, ground, 3);
        EXPECT_COLOR_NEAR(inKnob, over(skarrow::KnobColor), 4);
    }

    // Without the finger, no stick.
    engine::PixelImage before = Shoot(GameFrame - 30);
    ASSERT_FALSE(before.IsEmpty());
    EXPECT_COLOR_NEAR(ColorAtScreen(before, press), ground, 3);
}

TEST_F(PlayerWindow, ARewardedAdCoversTheGameWithItsTitleCountdownAndCloseButton)
{
    // A tap on the button at 4.5 s asks for the rewarded ad (loaded by then); one second later
    // it is on screen with four seconds to go.
    const std::string tap = R"([{"at": 4.5, "press": [100, 880]}, {"at": 4.55, "release": [100, 880]}])";
    engine::PixelImage shot = Shoot(360, tap);
    ASSERT_FALSE(shot.IsEmpty());
    EXPECT_TRUE(last.OutHas("Rewarded ad displayed. Ad ID: RewardedAdUnitId")) << last.All();
    const engine::OverlayLayout layout = engine::OverlayLayout::For(Width, Height);
    EXPECT_COLOR_NEAR(ColorAtScreen(shot, {Width / 2.0f, 40}), engine::OverlayLook::Backdrop, 1);
    EXPECT_COLOR_NEAR(ColorAtScreen(shot, {layout.panel.x + 4, layout.panel.y + 4}), engine::OverlayLook::Panel, 1);
    EXPECT_COLOR_NEAR(ColorAtScreen(shot, {layout.closeButton.x + 3, layout.closeButton.y + 3}),
                      engine::OverlayLook::CloseButton, 1);
    // The close button's cross, the title and the countdown's digit are drawn.
    EXPECT_GT(PixelsUnlike(shot, layout.closeButton, engine::OverlayLook::CloseButton, 60), 40);
    EXPECT_GT(PixelsUnlike(shot, layout.title, engine::OverlayLook::Backdrop, 60), 300);
    engine::Rect digit{layout.countdown.x + layout.countdown.width * 0.3f, layout.countdown.y + layout.countdown.height * 0.25f,
                       layout.countdown.width * 0.4f, layout.countdown.height * 0.5f};
    EXPECT_GT(PixelsUnlike(shot, digit, engine::OverlayLook::Backdrop, 60), 20);
    // Nothing of the game shows through: not the popup panel.
    EXPECT_EQ(PixelsUnlike(shot, {0, 0, static_cast<float>(Width), layout.panel.y}, engine::OverlayLook::Backdrop, 2), 0);

    // Its five seconds over, the game is back.
    engine::PixelImage after = Shoot(630, tap);
    ASSERT_FALSE(after.IsEmpty());
    EXPECT_TRUE(last.OutHas("Rewarded ad received reward. Ad ID: RewardedAdUnitId")) << last.All();
    EXPECT_TRUE(last.OutHas("Rewarded ad dismissed. Ad ID: RewardedAdUnitId")) << last.All();
    EXPECT_COLOR_NEAR(ColorAtScreen(after, {Fixture::PopupPanel.x + 5, Fixture::PopupPanel.y + 5}), Fixture::Panel, 1);
}

TEST_F(PlayerWindow, AScreenshotThatCannotBeWrittenEndsTheRunWithAnErrorNamingTheFile)
{
    std::string shot = (folder / "no" / "such" / "folder" / "shot.png").string();
    PlayerResult run = RunPlayer({"--game-data", (folder / "data").string(), "--data-dir", (folder / "saves").string(),
                                  "--frames", "2", "--screenshot", shot},
                                 SKARROW_PLAYER, {{"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(run.exitCode, 1) << run.All();
    ASSERT_EQ(run.err.size(), 1u) << run.All();
    EXPECT_EQ(run.err.front().rfind("skarrow: cannot write picture " + shot + ": ", 0), 0u) << run.err.front();
    EXPECT_TRUE(run.OutHas("skarrow: 2 frames, 0.03 simulated seconds, active scene Splash")) << run.All();
}

} // namespace
