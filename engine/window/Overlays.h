#pragma once
// What the platform draws over the game: a playing video's picture, the advertising service's
// banner and medium rectangle, and its full-screen ads and test screen with their close button.
// The layouts are shared with the window's pointer handling, so a tap lands where it is drawn.

#include <optional>
#include <string>

#include "engine/ads/AdService.h"
#include "engine/window/FrameDraw.h"

namespace engine {

// Sizes are in density-independent points: a point is screen width / 360 pixels, so the
// overlays look the same on a phone-shaped window of any size.
float PointSize(int screenWidth);

// Where a full-screen overlay puts its pieces on a screen of `width` x `height` pixels.
struct OverlayLayout
{
    Rect closeButton;   // top right
    Rect countdown;     // top left
    Rect panel;         // the ad itself, centred
    Rect title;         // above the panel

    static OverlayLayout For(int width, int height);
};

// The rectangle a banner or medium rectangle fills: horizontally centred at its anchor.
Rect AdViewArea(AdFormat format, AdViewAnchor anchor, int width, int height);

// The colours, for tests that look at the pixels.
namespace OverlayLook {
inline constexpr Color Backdrop{0.06f, 0.06f, 0.08f, 1.0f};
inline constexpr Color Panel{0.96f, 0.62f, 0.16f, 1.0f};        // a full-screen ad's creative
inline constexpr Color TestPanel{0.16f, 0.20f, 0.28f, 1.0f};    // the test screen's list
inline constexpr Color CloseButton{0.85f, 0.85f, 0.88f, 1.0f};
inline constexpr Color ViewDefault{0.90f, 0.90f, 0.92f, 1.0f};  // a view whose background is clear
inline constexpr Color SplashCard{0.08f, 0.09f, 0.12f, 1.0f};   // behind a video's picture
} // namespace OverlayLook

// The video's picture fitted inside the screen on a dark card; with no picture (`size` empty)
// the card alone with the game's name.
void AddVideoPicture(const std::string& file, std::optional<Vector2> size, FrameDraw& out);
// The visible views that have an ad in them.
void AddAdViews(const AdService& ads, FrameDraw& out);
void AddAdOverlay(const AdOverlay& overlay, FrameDraw& out);

} // namespace engine
