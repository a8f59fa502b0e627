/*
 * Turns the video picture, the ad views and the full-screen ad or test screen into rectangles,
 * rings, pictures and texts added to a FrameDraw. Positions are screen pixels with y growing
 * upward from the lower-left corner, and sizes scale with the screen's width alone through
 * PointSize. OverlayLayout::For and AdViewArea are also what PointerRouter::Route tests taps
 * against, so a change of geometry here moves the tappable areas with the drawn ones. Backgrounds
 * are added before the texts that lie on them, because screen quads are drawn in list order
 * without a depth test.
 */
#include "engine/window/Overlays.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const ScreenTransform Flat;   // screen pixels as they are

TextRequest Text(std::string text, float size, TextAlignment alignment, Color color, float wrap = 0.0f)
{
    return {std::move(text), size, alignment, color, wrap};
}

} // namespace

float PointSize(int screenWidth)
{
    // The floor of 1 keeps a zero or negative width from giving a zero or negative point. A 720
    // pixel wide screen gives 2 pixels to the point.
    return std::max(1, screenWidth) / 360.0f;
}

OverlayLayout OverlayLayout::For(int width, int height)
{
    const float pt = PointSize(width);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    OverlayLayout layout;
    const float button = 36 * pt, margin = 14 * pt;
    // On a 360 by 640 screen a point is 1 pixel, so this is a 36 pixel square at x = 360 - 14 - 36
    // = 310, y = 590.
    layout.closeButton = {w - margin - button, h - margin - button, button, button};
    layout.countdown = {margin, h - margin - button, button, button};
    // The height is 45% of the screen, capped at 1.2 times the panel's width for very tall
    // windows. With a 320 pixel wide panel, a 640 high screen gives 288, while a 1000 high one is
    // held to 384 instead of 450.
    const float panelWidth = w - 40 * pt, panelHeight = std::min(h * 0.45f, panelWidth * 1.2f);
    layout.panel = {(w - panelWidth) * 0.5f, (h - panelHeight) * 0.5f, panelWidth, panelHeight};
    layout.title = {layout.panel.x, layout.panel.YMax() + 10 * pt, panelWidth, 40 * pt};
    return layout;
}

Rect AdViewArea(AdFormat format, AdViewAnchor anchor, int width, int height)
{
    const float pt = PointSize(width);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // A banner spans the screen; a medium rectangle is 300 by 250 points.
    float viewWidth = format == AdFormat::MediumRectangle ? 300 * pt : w;
    float viewHeight = format == AdFormat::MediumRectangle ? 250 * pt : 50 * pt;
    // Anchors other than Top and Middle keep this zero and sit on the bottom edge.
    float y = 0.0f;
    if (anchor == AdViewAnchor::Top)
        y = h - viewHeight;
    else if (anchor == AdViewAnchor::Middle)
        y = (h - viewHeight) * 0.5f;
    return {(w - viewWidth) * 0.5f, y, viewWidth, viewHeight};
}

void AddVideoPicture(const std::string& file, std::optional<Vector2> size, FrameDraw& out)
{
    const float w = static_cast<float>(out.width), h = static_cast<float>(out.height);
    out.AddRect(Flat, {0, 0, w, h}, OverlayLook::SplashCard);
    // A size with a zero side would divide by zero in the scale below, so it is treated like a
    // missing picture.
    if (!size || size->x <= 0.0f || size->y <= 0.0f)
    {
        out.AddText(Flat, {0, 0, w, h}, Text("Skarrow", 40 * PointSize(out.width), TextAlignment::Center, Color::White()));
        return;
    }
    // Fitted whole inside the screen, centred.
    float scale = std::min(w / size->x, h / size->y);
    // A 1920 by 1080 video on a 360 by 640 screen gets the scale 0.1875 from its width, so it is
    // 360 by 202.5 with dark bands above and below.
    float pw = size->x * scale, ph = size->y * scale;
    // The v coordinates run from 1 at the bottom to 0 at the top because picture rows are stored
    // from the top down.
    out.AddPicture(Flat, {(w - pw) * 0.5f, (h - ph) * 0.5f, pw, ph}, file, Color::White(), {0, 1}, {1, 0});
}

void AddAdViews(const AdService& ads, FrameDraw& out)
{
    const float pt = PointSize(out.width);
    for (const AdView& view : ads.Views())
    {
        // The router applies the same two conditions, so a view that is not drawn takes no press.
        if (!view.visible || !view.loaded)
            continue;
        Rect area = AdViewArea(view.format, view.anchor, out.width, out.height);
        Color background = view.background.a > 0.0f ? view.background : OverlayLook::ViewDefault;
        out.AddRect(Flat, area, background);
        // Dark letters on a light background, light ones on a dark one.
        float lightness = 0.3f * background.r + 0.59f * background.g + 0.11f * background.b;
        Color letters = lightness > 0.5f ? Color(0.2f, 0.2f, 0.25f) : Color(0.85f, 0.85f, 0.88f);
        std::string label = view.format == AdFormat::MediumRectangle ? "Test ad: medium rectangle" : "Test ad: banner";
        out.AddText(Flat, area, Text(std::move(label), 14 * pt, TextAlignment::Center, letters));
    }
}

// A kind other than Ad is drawn as the test screen. The pieces use the layout the router checks on
// release, and the close button is added for both.
void AddAdOverlay(const AdOverlay& overlay, FrameDraw& out)
{
    const float pt = PointSize(out.width);
    const float w = static_cast<float>(out.width), h = static_cast<float>(out.height);
    const OverlayLayout layout = OverlayLayout::For(out.width, out.height);
    out.AddRect(Flat, {0, 0, w, h}, OverlayLook::Backdrop);
    out.AddText(Flat, layout.title, Text(overlay.title, 22 * pt, TextAlignment::Center, Color::White()));
    if (overlay.kind == AdOverlay::Kind::Ad)
    {
        out.AddRect(Flat, layout.panel, OverlayLook::Panel);
        out.AddText(Flat, layout.panel,
                    Text("Test ad: " + std::string(AdFormatName(overlay.format)), 18 * pt, TextAlignment::Center,
                         {0.15f, 0.1f, 0.05f, 1.0f}));
        // Whole seconds left, counted down to 1 in the ad's last second.
        int seconds = static_cast<int>(std::ceil(std::max(0.0f, overlay.remainingSeconds)));
        Vector2 centre = layout.countdown.Center();
        out.AddRing(centre, layout.countdown.width * 0.5f, 3 * pt, Color::White());
        out.AddText(Flat, layout.countdown, Text(std::to_string(seconds), 16 * pt, TextAlignment::Center, Color::White()));
    }
    else
    {
        out.AddRect(Flat, layout.panel, OverlayLook::TestPanel);
        std::string lines;
        for (const std::string& line : overlay.lines)
            lines += (lines.empty() ? "" : "\n") + line;
        // The list is inset by 10 points on each side, and the inset width is also where its lines
        // wrap.
        Rect inside{layout.panel.x + 10 * pt, layout.panel.y + 10 * pt, layout.panel.width - 20 * pt,
                    layout.panel.height - 20 * pt};
        out.AddText(Flat, inside, Text(std::move(lines), 12 * pt, TextAlignment::TopLeft, Color::White(), inside.width));
    }
    out.AddRect(Flat, layout.closeButton, OverlayLook::CloseButton);
    out.AddText(Flat, layout.closeButton, Text("\xC3\x97", 26 * pt, TextAlignment::Center, {0.1f, 0.1f, 0.12f, 1.0f}));
}

} // namespace engine
