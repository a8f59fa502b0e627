/*
 * Turns a PNG into pixels and measures them for test assertions. Reads by screen point or by
 * rectangle go through ColorAt, which counts rows from the top and reports a position outside the
 * picture as a test failure. Channels are held as 0 to 1 and compared or printed in steps of 255.
 */
#include "tests/window/Screenshots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/window/DrawCollector.h"

namespace window_tests {

engine::PixelImage LoadShot(const std::filesystem::path& file)
{
    std::string error;
    std::optional<engine::PixelImage> shot = engine::ReadPng(file, error);
    if (!shot)
    {
        ADD_FAILURE() << error;
        return {};
    }
    return *shot;
}

engine::Color ColorAt(const engine::PixelImage& shot, int x, int y)
{
    if (x < 0 || y < 0 || x >= shot.width || y >= shot.height)
    {
        ADD_FAILURE() << "(" << x << ", " << y << ") is outside the " << shot.width << "x" << shot.height << " picture";
        return {};
    }
    const uint8_t* p = shot.At(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

engine::Color ColorAtScreen(const engine::PixelImage& shot, engine::Vector2 point)
{
    // Floor, not a bare cast, sends -0.5 to -1, which fails the bounds check instead of reading
    // column 0. With a height of 1920, y = 0.5 reads row 1919.
    return ColorAt(shot, static_cast<int>(std::floor(point.x)), shot.height - 1 - static_cast<int>(std::floor(point.y)));
}

int Difference(engine::Color a, engine::Color b)
{
    // Alpha takes no part.
    float most = std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
    return static_cast<int>(std::lround(most * 255.0f));
}

std::string Describe(engine::Color color)
{
    char text[32];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(color.r * 255)),
                  static_cast<int>(std::lround(color.g * 255)), static_cast<int>(std::lround(color.b * 255)));
    return text;
}

int PixelsUnlike(const engine::PixelImage& shot, const engine::Rect& area, engine::Color background, int threshold)
{
    int count = 0;
    // Edges are truncated and the far one is excluded: x from 10.6 to 13.2 covers columns 10, 11
    // and 12.
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.YMax()); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.XMax()); ++x)
            if (Difference(ColorAt(shot, x, shot.height - 1 - y), background) > threshold)
                ++count;
    return count;
}

engine::Color LitFromAbove(engine::Color color)
{
    float shade = engine::SceneLook::Shade({0, 1, 0});
    return {color.r * shade, color.g * shade, color.b * shade, color.a};
}

} // namespace window_tests
