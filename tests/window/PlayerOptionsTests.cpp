// The player's window options: what it refuses, and where it runs when no display is there.

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "tests/window/PlayerProcess.h"

using window_tests::PlayerResult;
using window_tests::RunPlayer;

namespace {

TEST(PlayerOptions, BadWindowOptionsAreRefusedWithOneLine)
{
    // Shared by the six size cases and compared as a whole line. The numbers sit one step outside
    // the limits: 63 is just under 64, 16385 just over 16384.
    const std::string size = "skarrow: --window needs a size WIDTHxHEIGHT, each from 64 to 16384 pixels";
    struct Case
    {
        // Never empty: the trace below reads the first argument unconditionally, and the second
        // only when there is one.
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"--window", "540"}, size},
        {{"--window", "63x960"}, size},
        {{"--window", "540x16385"}, size},
        {{"--window", "-540x960"}, size},
        {{"--window", "540x960x2"}, size},
        {{"--window"}, size},
        {{"--screenshot", "shot.png"}, "skarrow: --screenshot needs --frames N (the frame to write)"},
        {{"--screenshot"}, "skarrow: --screenshot needs a path"},
        {{"--game-data", ""}, "skarrow: --game-data needs a path"},
        {{"--headless", "--window", "540x960"},
         "skarrow: --headless runs without a window; --window and --screenshot need one"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
        // The empty environment and folder are the defaults, spelled out to reach the last
        // parameter: 20 seconds instead of 120, as a refusal should come before any game runs.
        PlayerResult run = RunPlayer(c.arguments, SKARROW_PLAYER, {}, "", 20);
        EXPECT_EQ(run.exitCode, 2) << run.All();
        // Comparing the whole list also fails on a second error line.
        EXPECT_EQ(run.err, std::vector<std::string>{c.error});
    }
}

TEST(PlayerOptions, WithoutADisplayThePlayerRunsHeadlessUnlessAWindowWasAskedFor)
{
    testing_support::TempDir saves;
    // No display, and no display server named: the player says so and runs headless.
    std::vector<std::pair<std::string, std::string>> noDisplay{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
    PlayerResult plain = RunPlayer({"--frames", "3", "--data-dir", saves.String()}, SKARROW_PLAYER, noDisplay);
    EXPECT_EQ(plain.exitCode, 0) << plain.All();
    // Three frames of 1/60 s make 0.05 s.
    EXPECT_TRUE(plain.OutHas("skarrow: 3 frames, 0.05 simulated seconds, active scene Splash")) << plain.All();

    // Same environment as above, so the explicit size alone turns the headless fallback into exit
    // code 1.
    PlayerResult asked = RunPlayer({"--window", "540x960", "--frames", "3", "--data-dir", saves.String()}, SKARROW_PLAYER,
                                   noDisplay);
    EXPECT_EQ(asked.exitCode, 1) << asked.All();
    // Must stop here on a mismatch, because front() on an empty list is undefined.
    ASSERT_EQ(asked.err.size(), 1u) << asked.All();
    // Finding the text at position 0 is a prefix test; the rest of the message may vary.
    EXPECT_EQ(asked.err.front().rfind("skarrow: no display", 0), 0u) << asked.err.front();
}

} // namespace
