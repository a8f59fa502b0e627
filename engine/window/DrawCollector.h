#pragma once
// Walks the loaded scenes once per frame and fills a FrameDraw: the shape renderers seen from
// the camera rig's pose, the interface canvases in their order, particles, the playing video's
// picture and the advertising service's views and overlay.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/window/FrameDraw.h"
#include "engine/window/Matrix.h"
#include "engine/window/Particles.h"

namespace engine {

class Button;
class Canvas;

// The one light of the scene and the colour behind everything.
namespace SceneLook {
inline constexpr Vector3 TowardLight{0.3f, 0.85f, -0.45f};   // not normalised; from the surface to the light
inline constexpr float Ambient = 0.45f;                        // lit fraction facing away from the light
inline constexpr float Diffuse = 0.55f;                        // added in full facing the light
inline constexpr Color Sky{0.53f, 0.75f, 0.92f, 1.0f};
inline constexpr float NearPlane = 0.1f;
inline constexpr float FarPlane = 500.0f;
// The factor a surface facing `normal` (unit) gets: Ambient + Diffuse * max(0, n . l).
float Shade(Vector3 normal);
} // namespace SceneLook

// Pictures by file name (as written in data: "ui/coin.png"), answered by whoever can load them.
class PictureLookup
{
public:
    virtual ~PictureLookup() = default;
    // The picture's size in pixels, or nothing when it can't be had (then it is not drawn).
    virtual std::optional<Vector2> PictureSize(const std::string& file) = 0;
};

// Paints something of the game's own for one component it was registered for, after the
// canvases (the player adds the joystick's ring and knob this way: the engine knows no game type).
using ScreenPainter = std::function<void(const Component&, FrameDraw&)>;

class DrawCollector
{
public:
    // The tint of a button's graphics while the finger holds it down.
    static constexpr Color PressedTint{0.72f, 0.72f, 0.72f, 1.0f};

    // `pictures` may be null: then pictures are placed as if 1x1 (benchmarks, tests).
    void SetPictureLookup(PictureLookup* lookup) { pictures = lookup; }
    // `paint` runs once a frame for every enabled component of exactly the type `type` on an
    // active object, in hierarchy order.
    void AddPainter(const ComponentTypeInfo& type, ScreenPainter paint);
    ParticleField& Particles() { return particles; }

    // Fills `out` (cleared first) from everything loaded in `engine`, for a screen of
    // `width` x `height` pixels. `frameSeconds` moves the particles.
    void Collect(Engine& engine, int width, int height, float frameSeconds, FrameDraw& out);

private:
    struct RootCanvas
    {
        Canvas* canvas = nullptr;
        Matrix4 world;   // of the canvas's object
    };

    void VisitWorld(SceneObject& object, const Matrix4& parent, FrameDraw& out);
    void AddShape(const Component& renderer, const Matrix4& world, FrameDraw& out);
    void VisitScreen(SceneObject& object, const Matrix4& parent, float alpha, bool isRoot, FrameDraw& out);
    void AddParticleQuads(FrameDraw& out, bool onScreen);
    void AddVideoPictures(FrameDraw& out);

    struct Painter
    {
        const ComponentTypeInfo* type = nullptr;
        ScreenPainter paint;
        std::vector<const Component*> found;   // this frame's
    };

    void NotePainted(const Component& component);

    PictureLookup* pictures = nullptr;
    std::vector<Painter> painters;
    ParticleField particles;

    // This frame's findings, kept to reuse their storage.
    std::vector<RootCanvas> canvases;
    std::vector<const Component*> videos;   // playing video players
    const Button* pressed = nullptr;        // the button held down now, if any
};

} // namespace engine
