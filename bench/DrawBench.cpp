// CPU time per frame to gather the draw of the authored game scene (loaded from data/) and hand
// it to OpenGL. /1 is the scene as authored; /10 has ten times the dig site's chunks in every
// layer, made by rewriting the scene file in a copy of the data folder (GameSceneRun.h).
//
// The finger is held down where it first touched, so the joystick shows but the character stays
// at its start and every chunk is still whole: the pit is drawn at its fullest, and both scales
// draw the same scene but for the chunks. (Digging would hide the broken chunks, and the /1 pit
// is used up within seconds, so a run that played on would be measuring a nearly empty pit.)
// Between timed frames the game runs one frame, untimed, after one second to settle.
//
//   DrawGather   walking the scenes into batches and screen quads (no display needed)
//   DrawSubmit   gathering plus the renderer's submission to OpenGL, in a hidden window; skipped
//                when no display can be opened (run it under Xvfb: xvfb-run build/default/bench/DrawBench)
//
// The GPU's own time is not in these: each frame is finished outside the timed part.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/JoystickPainter.h"
#include "bench/GameSceneRun.h"
#include "engine/window/DrawCollector.h"
#include "engine/window/Renderer.h"
#include "engine/window/Window.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Width = 540;
constexpr int Height = 960;
constexpr int DrawnFrames = 1000;

// Skips the run, saying why on standard error too: with repetitions the library's statistics
// stop the program on a skipped run before its reason is printed.
void Skip(benchmark::State& state, const std::string& why)
{
    std::fprintf(stderr, "DrawBench: /%lld skipped: %s\n", static_cast<long long>(state.range(0)), why.c_str());
    state.SkipWithError(why.c_str());
}

// The game scene at `scale` times its chunks, a second after load with the finger held down, on
// a screen of the player's window size. Null (the benchmark skipped with the reason) when it
// can't be had.
std::unique_ptr<gamebench::GameRun> PlayingScene(benchmark::State& state)
{
    std::unique_ptr<gamebench::GameRun> run;
    try
    {
        run = std::make_unique<gamebench::GameRun>(static_cast<int>(state.range(0)));
    }
    catch (const std::exception& failure)
    {
        Skip(state, failure.what());
        return nullptr;
    }
    run->Input().SetScreenSize(Width, Height);
    run->Input().Script().PressAt(0.1, {Width * 0.5f, Height * 0.26f});
    run->RunFor(1.0);
    return run;
}

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void DrawGather(benchmark::State& state)
{
    std::unique_ptr<gamebench::GameRun> run = PlayingScene(state);
    if (!run)
        return;
    engine::DrawCollector collector;
    skarrow::AddJoystickPainter(collector);
    engine::FrameDraw frame;
    for (auto _ : state)
    {
        run->Frame();
        const Clock::time_point began = Clock::now();
        collector.Collect(run->Engine(), Width, Height, static_cast<float>(gamebench::FrameSeconds), frame);
        benchmark::DoNotOptimize(frame.screen.data());
        state.SetIterationTime(Seconds(began, Clock::now()));
    }
    state.counters["chunks"] = static_cast<double>(run->ChunkCount());
    state.counters["shapes"] = static_cast<double>(frame.ShapeCount());
    state.counters["batches"] = static_cast<double>(frame.batches.size());
    state.counters["screenQuads"] = static_cast<double>(frame.screen.size());
}
BENCHMARK(DrawGather)->Arg(1)->Arg(10)->Iterations(DrawnFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

void DrawSubmit(benchmark::State& state)
{
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(Width, Height, "DrawBench", error);
    if (!window)
    {
        Skip(state, "no display: " + error);
        return;
    }
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::Create(engine::TextRaster::Open(error), error);
    if (!renderer)
    {
        Skip(state, error);
        return;
    }
    {
        std::unique_ptr<gamebench::GameRun> run = PlayingScene(state);
        if (!run)
            return;
        engine::DrawCollector collector;
        collector.SetPictureLookup(renderer.get());
        skarrow::AddJoystickPainter(collector);
        engine::FrameDraw frame;
        double gathering = 0.0;
        for (auto _ : state)
        {
            run->Frame();
            const Clock::time_point began = Clock::now();
            collector.Collect(run->Engine(), Width, Height, static_cast<float>(gamebench::FrameSeconds), frame);
            const Clock::time_point gathered = Clock::now();
            renderer->Draw(frame, Width, Height);
            state.SetIterationTime(Seconds(began, Clock::now()));
            gathering += Seconds(began, gathered);
            glFinish();   // the GPU's part of the frame is not ours to count
        }
        // The two parts apart: a software OpenGL does its vertex work inside the draw calls.
        state.counters["gather_us"] = gathering / static_cast<double>(state.iterations()) * 1e6;
        state.counters["chunks"] = static_cast<double>(run->ChunkCount());
        state.counters["drawCalls"] = renderer->DrawCalls();
        state.counters["shapes"] = static_cast<double>(frame.ShapeCount());
        state.counters["batches"] = static_cast<double>(frame.batches.size());
    }
    renderer.reset();   // while the window's context is still there
}
BENCHMARK(DrawSubmit)->Arg(1)->Arg(10)->Iterations(DrawnFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
