#pragma once
// Reading a player's screenshot for tests: colours at points, and how many pixels of a
// rectangle stand out from a background colour.

#include <filesystem>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"
#include "engine/window/Png.h"

namespace window_tests {

// The picture, or an empty one (and a test failure naming the file) when it can't be read.
engine::PixelImage LoadShot(const std::filesystem::path& file);

// The colour at column x, row y from the top.
engine::Color ColorAt(const engine::PixelImage& shot, int x, int y);
// The colour at a screen point (pixels from the lower left, as the game counts them).
engine::Color ColorAtScreen(const engine::PixelImage& shot, engine::Vector2 point);

// The largest difference of a channel, in steps of 1/255.
int Difference(engine::Color a, engine::Color b);
std::string Describe(engine::Color color);

// Pixels inside `area` (screen rectangle, lower-left origin) that differ from `background` by
// more than `threshold` steps in some channel.
int PixelsUnlike(const engine::PixelImage& shot, const engine::Rect& area, engine::Color background, int threshold);

// A colour as the scene's light shows a surface facing up.
engine::Color LitFromAbove(engine::Color color);

} // namespace window_tests

// Asserts a colour near the expected one, naming both.
#define EXPECT_COLOR_NEAR(actual, expected, steps)                                                         \
    EXPECT_LE(window_tests::Difference((actual), (expected)), (steps))                                    \
        << "got " << window_tests::Describe(actual) << ", expected " << window_tests::Describe(expected)
