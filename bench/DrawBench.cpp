// CPU time per frame to gather the draw of a game-sized scene and hand it to OpenGL: a dig site
// of chunks, walls, stalls, pieces on the floor, the player, and a canvas of counters, buttons
// and texts. /1 is the scene as the game has it; /10 has ten times the chunks and pieces.
//
//   DrawGather   walking the scenes into batches and screen quads (no display needed)
//   DrawSubmit   gathering plus the renderer's submission to OpenGL, in a hidden window; skipped
//                when no display can be opened (run it under Xvfb: xvfb-run build/default/bench/DrawBench)
//
// The GPU's own time is not in these: each frame is finished outside the timed part.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerInput.h"
#include "engine/render/CameraRig.h"
#include "engine/render/CameraView.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/window/DrawCollector.h"
#include "engine/window/Renderer.h"
#include "engine/window/Window.h"

namespace {

using engine::PrimitiveShape;
using engine::SceneObject;
using engine::Vector3;

// The game's scene at `scale` times its chunks and pieces.
class DrawScene
{
public:
    explicit DrawScene(int scale)
    {
        engine.AddService<engine::InputService>();
        engine.AddService<engine::AdService>(engine, 1).SetSimulation(engine::AdSimulation{});
        engine.AddService<engine::CameraRig>();
        engine.CreateScene("Game");
        ground.color = {0.35f, 0.62f, 0.29f};
        chunkOdd.color = {0.55f, 0.35f, 0.17f};
        chunkEven.color = {0.75f, 0.5f, 0.25f};
        wall.color = {0.4f, 0.3f, 0.2f};
        bone.color = {0.95f, 0.93f, 0.86f};
        stall.color = {0.8f, 0.2f, 0.2f};
        player.color = {0.23f, 0.44f, 0.85f};

        Shape(nullptr, "Ground", PrimitiveShape::Plane, ground, {}, {60, 1, 60});
        SceneObject& site = engine.ActiveScene()->CreateObject("DigSite");
        // Three layers of 16 chunks, times the scale.
        for (int layer = 0; layer < 3 * scale; ++layer)
            for (int chunk = 0; chunk < 16; ++chunk)
                Shape(&site, "Chunk", PrimitiveShape::Box, layer % 2 ? chunkOdd : chunkEven,
                      {static_cast<float>(chunk % 4) * 1.1f, -0.32f * static_cast<float>(layer), static_cast<float>(chunk / 4) * 1.1f},
                      {1, 0.3f, 1});
        for (int w = 0; w < 4; ++w)
            Shape(&site, "Wall", PrimitiveShape::Plane, wall, {0, -1, static_cast<float>(w)}, {5, 1, 2});
        for (int s = 0; s < 6; ++s)
        {
            Shape(nullptr, "Stall", PrimitiveShape::Box, stall, {static_cast<float>(s) * 3 - 8, 0.5f, 10}, {2, 1, 1});
            Shape(nullptr, "Pedestal", PrimitiveShape::Cylinder, wall, {static_cast<float>(s) * 3 - 8, 0.2f, 12}, {1, 0.4f, 1});
        }
        for (int p = 0; p < 20 * scale; ++p)
            Shape(nullptr, "Piece", PrimitiveShape::Sphere, bone, {static_cast<float>(p % 10) * 0.4f, 0.1f, static_cast<float>(p / 10) * 0.4f},
                  {0.3f, 0.15f, 0.3f});
        SceneObject& hero = engine.ActiveScene()->CreateObject("Player");
        hero.GetTransform().SetPosition({0, 0.5f, -3});
        Shape(&hero, "Mesh", PrimitiveShape::Capsule, player, {}, {0.8f, 1, 0.8f});
        SceneObject& camera = engine.ActiveScene()->CreateObject("Camera");
        auto& view = camera.AddComponent<engine::CameraView>();
        view.followTarget = &hero;
        view.aimTarget = &hero;
        view.followOffset = {0, 7, -7};
        view.blendSeconds = 0;

        SceneObject& canvas = engine.ActiveScene()->CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        for (int i = 0; i < 8; ++i)   // counters: an icon and a number each
        {
            Ui(canvas, "Icon", {40.0f + 120 * static_cast<float>(i % 4), 900.0f - 60 * static_cast<float>(i / 4)}, {40, 40});
            Label(canvas, std::to_string(100 * i), {90.0f + 120 * static_cast<float>(i % 4), 900.0f - 60 * static_cast<float>(i / 4)});
        }
        for (int i = 0; i < 6; ++i)   // upgrade buttons with their captions
        {
            SceneObject& button = Ui(canvas, "Button", {90.0f + 180 * static_cast<float>(i % 3), 120.0f + 90 * static_cast<float>(i / 3)}, {160, 70});
            button.AddComponent<engine::Button>();
            Label(button, "Level " + std::to_string(i), {0, 0});
        }
        engine.Frame(1.0 / 60.0);   // places the camera
    }

    engine::Engine engine;

private:
    void Shape(SceneObject* parent, const char* name, PrimitiveShape shape, engine::Material& material, Vector3 at, Vector3 size)
    {
        SceneObject& object = engine.ActiveScene()->CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        object.GetTransform().SetLocalPosition(at);
        auto& renderer = object.AddComponent<engine::ShapeRenderer>();
        renderer.shape = shape;
        renderer.size = size;
        renderer.SetMaterial(&material);
    }
    SceneObject& Ui(SceneObject& parent, const char* name, engine::Vector2 at, engine::Vector2 size)
    {
        SceneObject& object = engine.ActiveScene()->CreateObject(name, &parent.GetTransform());
        object.GetTransform().SetLocalPosition({at.x, at.y, 0});
        object.AddComponent<engine::UiRect>().size = size;
        object.AddComponent<engine::Image>().color = {0.9f, 0.8f, 0.3f};
        return object;
    }
    void Label(SceneObject& parent, std::string text, engine::Vector2 at)
    {
        SceneObject& object = engine.ActiveScene()->CreateObject("Label", &parent.GetTransform());
        object.GetTransform().SetLocalPosition({at.x, at.y, 0});
        object.AddComponent<engine::UiRect>().size = {100, 40};
        auto& label = object.AddComponent<engine::TextLabel>();
        label.text = std::move(text);
        label.fontSize = 28;
    }

    engine::Material ground, chunkOdd, chunkEven, wall, bone, stall, player;
};

void DrawGather(benchmark::State& state)
{
    DrawScene scene(static_cast<int>(state.range(0)));
    engine::DrawCollector collector;
    engine::FrameDraw frame;
    for (auto _ : state)
    {
        collector.Collect(scene.engine, 540, 960, 1.0f / 60.0f, frame);
        benchmark::DoNotOptimize(frame.screen.data());
    }
    state.counters["shapes"] = static_cast<double>(frame.ShapeCount());
    state.counters["screenQuads"] = static_cast<double>(frame.screen.size());
}
BENCHMARK(DrawGather)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void DrawSubmit(benchmark::State& state)
{
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(540, 960, "DrawBench", error);
    if (!window)
    {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::Create(engine::TextRaster::Open(error), error);
    if (!renderer)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        DrawScene scene(static_cast<int>(state.range(0)));
        engine::DrawCollector collector;
        collector.SetPictureLookup(renderer.get());
        engine::FrameDraw frame;
        for (auto _ : state)
        {
            collector.Collect(scene.engine, 540, 960, 1.0f / 60.0f, frame);
            renderer->Draw(frame, 540, 960);
            state.PauseTiming();
            glFinish();   // the GPU's part of the frame is not ours to count
            state.ResumeTiming();
        }
        state.counters["drawCalls"] = renderer->DrawCalls();
        state.counters["shapes"] = static_cast<double>(frame.ShapeCount());
    }
    renderer.reset();   // while the window's context is still there
}
BENCHMARK(DrawSubmit)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
