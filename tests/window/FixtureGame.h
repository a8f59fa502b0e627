#pragma once
// A copy of the game's data whose game scene is this folder's own small one: a ground plane, a
// dig site of chunks, the joystick-driven digger, a camera view behind it, and a canvas with a
// popup panel and its text, a half-filled bar and a button that shows a rewarded ad, and the
// debug panel's cheats (DebugMan). The boot (splash, save data, loading) is the game's own; the
// splash picture is made here.

#include <filesystem>

#include "engine/core/Math.h"
#include "engine/render/CameraPose.h"
#include "engine/ui/UiRect.h"

namespace window_tests {

namespace Fixture {
// Materials and interface colours, as the fixture writes them.
inline constexpr engine::Color Ground{0x5A / 255.0f, 0x9E / 255.0f, 0x4B / 255.0f};
inline constexpr engine::Color Chunk{0x8B / 255.0f, 0x5A / 255.0f, 0x2B / 255.0f};
inline constexpr engine::Color Panel{0x2D / 255.0f, 0x3E / 255.0f, 0x63 / 255.0f};
inline constexpr engine::Color Bar{0xD0 / 255.0f, 0x30 / 255.0f, 0x30 / 255.0f};
// The splash picture: its top half and its bottom half.
inline constexpr engine::Color SplashTop{0xC8 / 255.0f, 0x3C / 255.0f, 0x32 / 255.0f};
inline constexpr engine::Color SplashBottom{0x2A / 255.0f, 0x9D / 255.0f, 0x8F / 255.0f};

// Where things are: the player stands at PlayerStart; the chunks' top faces are at ChunkTop.
inline constexpr engine::Vector3 PlayerStart{0.0f, 0.5f, -3.0f};
inline constexpr engine::Vector3 CameraOffset{0.0f, 7.0f, -7.0f};
inline constexpr float ViewAngle = 55.0f;
inline constexpr float ChunkTop = 0.5f;
inline constexpr float ChunkSpacing = 1.4f;   // a 3x3 grid centred on x = 0, z = ChunkRowZ
inline constexpr float ChunkRowZ = 2.0f;

// Screen rectangles, for the default 540x960 window (pixels from the lower left).
inline constexpr engine::Rect PopupPanel{70, 150, 400, 200};
inline constexpr engine::Rect PopupText{80, 210, 380, 80};
inline constexpr engine::Rect FillBar{70, 85, 400, 30};   // filled to half
inline constexpr engine::Vector2 AdButton{100, 880};

// Seconds until the game scene is up: the splash clip plays, then the scene loads.
inline constexpr double GameSceneSeconds = 4.0;
} // namespace Fixture

// Writes the data folder to `root` (made if missing). The game's own data is copied from the
// source tree, then the fixture's scene, assets, templates and splash picture written over it.
void WriteFixtureGame(const std::filesystem::path& root);

// The camera rig's pose while the player stands at `player`.
engine::CameraPose FixtureCamera(engine::Vector3 player = Fixture::PlayerStart);

// Where a world point shows on a `width` x `height` screenshot: column and row from the top.
engine::Vector2 ProjectToPixel(const engine::CameraPose& camera, engine::Vector3 world, int width, int height);

} // namespace window_tests
