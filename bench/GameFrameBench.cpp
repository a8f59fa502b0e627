// The authored game scene, loaded headless from data/, with a scripted finger running the
// character back and forth over the dig site and into the first pedestal's sink (GameSceneRun.h).
// /1 is the scene as authored; /10 has ten times the dig site's chunks in every layer.
//
//   GameFrame      one frame of the whole game loop, after a few seconds of play. Reported:
//                  the median and 99th percentile frame, heap allocations per frame and the
//                  frames that allocated at all, and what the finger got done in the run.
//   GameSceneLoad  the scene manager's load of the scene (files read, objects built, injected,
//                  creation hooks run) and the first frame after it (the starts); each load
//                  reads the asset and template files again, as the game's first load does.
//                  The save database is opened before (the splash scene has done that in the
//                  game); its first-run open, a new file created and synced, is storeOpen_ms.
//
// Run with repetitions for a median over runs: build/default/bench/GameFrameBench
//     --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <vector>

#include "bench/GameSceneRun.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/DigResetter.h"
#include "tests/support/AllocationCount.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double WarmUpSeconds = 3.0;
constexpr int TimedFrames = 3600;   // a minute of play

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0.0;
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return values[at];
}

void GameFrame(benchmark::State& state)
{
    const int scale = static_cast<int>(state.range(0));
    std::unique_ptr<gamebench::GameRun> run;
    try
    {
        run = std::make_unique<gamebench::GameRun>(scale);
    }
    catch (const std::exception& failure)
    {
        state.SkipWithError(failure.what());
        return;
    }
    // Enough back-and-forth for the warm-up and every timed frame, scripted before any frame.
    const double playSeconds = WarmUpSeconds + TimedFrames * gamebench::FrameSeconds;
    gamebench::ScriptBackAndForth(run->Input().Script(), 0.1, static_cast<int>(playSeconds / 8.2) + 2,
                                  run->Input().ScreenWidth(), run->Input().ScreenHeight());
    run->RunFor(WarmUpSeconds);

    std::vector<double> frameMicros;
    frameMicros.reserve(static_cast<size_t>(state.max_iterations));
    long framesAllocating = 0;
    long mostInAFrame = 0;
    const long before = testing_support::AllocationCount();
    const long bonesBefore = run->log.bonesPlaced;
    float westmost = 1e9f;
    float eastmost = -1e9f;
    engine::Transform& player = run->Engine().ActiveScene()->FindObject("Player")->GetTransform();
    for (auto _ : state)
    {
        const long frameStart = testing_support::AllocationCount();
        const Clock::time_point began = Clock::now();
        run->Frame();
        frameMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - began).count());
        const long made = testing_support::AllocationCount() - frameStart;
        framesAllocating += made > 0;
        mostInAFrame = std::max(mostInAFrame, made);
        westmost = std::min(westmost, player.Position().x);
        eastmost = std::max(eastmost, player.Position().x);
    }
    const long allocated = testing_support::AllocationCount() - before;
    const double frames = static_cast<double>(frameMicros.size());

    state.counters["median_us"] = Percentile(frameMicros, 0.5);
    state.counters["p99_us"] = Percentile(frameMicros, 0.99);
    state.counters["allocs/frame"] = frames > 0 ? static_cast<double>(allocated) / frames : 0.0;
    state.counters["allocFrames"] = static_cast<double>(framesAllocating);
    state.counters["maxAllocs"] = static_cast<double>(mostInAFrame);
    state.counters["chunks"] = static_cast<double>(run->ChunkCount());
    state.counters["bonesPlaced"] = static_cast<double>(run->log.bonesPlaced - bonesBefore);
    state.counters["carrierFull"] = static_cast<double>(run->log.carrierFull);
    state.counters["playerSpan_m"] = static_cast<double>(eastmost - westmost);
    if (auto* site = run->Engine().ActiveScene()->FindObject("DigSite"))
        if (auto* resetter = site->FindComponent<Velloran::DigResetter>())
            state.counters["layer"] = resetter->CurrentLayer();
    state.counters["problems"] = static_cast<double>(run->log.problems);
    if (run->log.problems)
        state.SetLabel("first problem: " + run->log.firstProblem);
}
BENCHMARK(GameFrame)->Arg(1)->Arg(10)->Iterations(TimedFrames)->Unit(benchmark::kMicrosecond);

void GameSceneLoad(benchmark::State& state)
{
    const int scale = static_cast<int>(state.range(0));
    double loadSeconds = 0.0;
    double firstFrameSeconds = 0.0;
    double storeOpenSeconds = 0.0;
    size_t chunks = 0;
    for (auto _ : state)
    {
        std::unique_ptr<gamebench::GameRun> run;
        try
        {
            run = std::make_unique<gamebench::GameRun>(scale);
        }
        catch (const std::exception& failure)
        {
            state.SkipWithError(failure.what());
            return;
        }
        const Clock::time_point loaded = Clock::now();
        run->Frame();
        const Clock::time_point firstFrame = Clock::now();
        // Only the load and the first frame count; starting the runtime and tearing it down don't.
        state.SetIterationTime(run->loadSeconds + std::chrono::duration<double>(firstFrame - loaded).count());
        loadSeconds += run->loadSeconds;
        storeOpenSeconds += run->storeOpenSeconds;
        firstFrameSeconds += std::chrono::duration<double>(firstFrame - loaded).count();
        chunks = run->ChunkCount();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = loadSeconds / n * 1e3;
    state.counters["firstFrame_ms"] = firstFrameSeconds / n * 1e3;
    state.counters["storeOpen_ms"] = storeOpenSeconds / n * 1e3;
    state.counters["chunks"] = static_cast<double>(chunks);
}
BENCHMARK(GameSceneLoad)->Arg(1)->Arg(10)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
