// Cost of one frame of the tween facility per running tween, with tweens of mixed kinds and
// with three-step series. Counts heap allocations during the measured frames (allocs/frame).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiGroup.h"
#include "tests/support/AllocationCount.h"

namespace {

using namespace engine;

constexpr float Long = 1000.0f;   // seconds: nothing ends while it is measured

// Targets hang under a few parents, as carried items and interface elements do.
struct Targets
{
    // The engine comes first because the members below are initialised from it, in declaration
    // order. Moving it down would have them use an engine that isn't built yet.
    Engine engine;
    TweenDriver& tweens = engine.AddService<TweenDriver>(engine);
    Scene& scene = engine.CreateScene("Bench");
    std::vector<SceneObject*> parents;
    // Held by pointer because tweens take a material by reference: growth of the vector moves the
    // pointers and leaves the materials where they are.
    std::vector<std::unique_ptr<Material>> materials;

    // Until there are 100 parents each call also adds one, so the modulus below is never taken by
    // zero. Called with i = 0, 1, 2 and so on, target 42 goes under parent 42, which was just
    // made, and target 250 under parent 50.
    SceneObject& Make(int i)
    {
        if (parents.size() < 100)
        {
            SceneObject& parent = scene.CreateObject("Parent");
            parent.GetTransform().SetLocalPosition({static_cast<float>(parents.size()), 0, 0});
            parents.push_back(&parent);
        }
        SceneObject& object = scene.CreateObject("Target", &parents[static_cast<size_t>(i) % parents.size()]->GetTransform());
        object.GetTransform().SetLocalPosition({0, static_cast<float>(i % 7), 0});
        return object;
    }
};

// One tween of kind i % 10.
void StartMixed(Targets& targets, int i)
{
    TweenDriver& tweens = targets.tweens;
    SceneObject& object = targets.Make(i);
    Transform& t = object.GetTransform();
    TweenHandle handle;
    // The remainder spreads the kinds evenly: 1000 tweens give 100 of each. Kinds 6 and 7 also
    // attach the component they animate, so their objects carry more than the others.
    switch (i % 10)
    {
    case 0: handle = tweens.Slide(t, {3, 1, 2}, Long); break;
    case 1: handle = tweens.SlideLocal(t, {0, 2, 0}, Long); break;
    case 2: handle = tweens.SlideBy(t, {0, 0.5f, 0}, Long); break;
    case 3: handle = tweens.Hop(t, {1, 0, 1}, 2.0f, 3, Long); break;
    case 4: handle = tweens.Resize(t, 0.85f, Long); break;
    case 5: handle = tweens.TurnToAngles(t, {0, 180, 0}, Long); break;
    case 6: handle = tweens.Tint(object.AttachComponent<Image>(), Color::Black(), Long); break;
    case 7: handle = tweens.Fade(object.AttachComponent<UiGroup>(), 0.0f, Long); break;
    case 8: handle = tweens.Tint(*targets.materials.emplace_back(std::make_unique<Material>()), Color::Black(), Long); break;
    default:
    {
        const Vector3 points[] = {{-200, 50, 0}, {-100, 50, 0}, {0, 50, 0}, {100, 50, 0}, {200, 50, 0}};
        handle = tweens.SlideThrough(t, points, Long).WithEasing(Easing::Linear);
        break;
    }
    }
    // Looping without end comes on top of the long duration, so the number of running tweens stays
    // fixed, which MeasureFrames relies on.
    handle.Loop(EndlessLoops, LoopStyle::BackAndForth);
}

void StartSeries(Targets& targets, int i)
{
    TweenDriver& tweens = targets.tweens;
    SceneObject& object = targets.Make(i);
    Transform& t = object.GetTransform();
    SeriesHandle series = tweens.Series(&object);
    // At 1000 s a step, the first step alone covers 60000 frames of 1/60 s, so what is measured is
    // mainly a series inside its first step, with two more waiting.
    series.Next(tweens.SlideLocal(t, {0, 3.5f, -2}, Long))
        .Next(tweens.Resize(t, 1.0f, Long))
        .Next(tweens.TurnLocal(t, Quaternion::Identity(), Long))
        .Loop(EndlessLoops);
}

// Runs frames and reports per running tween (or series) per frame.
void MeasureFrames(benchmark::State& state, Targets& targets, size_t running)
{
    // These frames run before the timed loop and before the allocation count is read, so one-time
    // start work stays out of both figures.
    for (int i = 0; i < 3; ++i)
        targets.engine.Frame(1.0f / 60.0f);   // first advance reads the start values
    // A series has to count as one running entry here, since StartSeries callers pass the number
    // of series and not of steps. After SkipWithError the timed loop below runs no iterations.
    if (targets.tweens.RunningCount() != running)
        state.SkipWithError("tweens ended before they were measured");

    long before = testing_support::AllocationCount();
    long frames = 0;
    for (auto _ : state)
    {
        targets.engine.Frame(1.0f / 60.0f);
        ++frames;
    }
    long allocated = testing_support::AllocationCount() - before;
    // The rate is tween-frames per second, and the inversion makes it seconds per tween-frame. For
    // 10000 tweens over 100 frames in 0.05 s: 1000000 / 0.05 = 20 million per second, inverted 50
    // ns.
    state.counters["ns/tween"] = benchmark::Counter(static_cast<double>(running) * static_cast<double>(frames),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // No frames are counted when the run was skipped above, hence the guard against dividing by
    // zero.
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0.0;
}

void FrameOfMixedTweens(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Targets targets;
    for (int i = 0; i < count; ++i)
        StartMixed(targets, i);
    MeasureFrames(state, targets, static_cast<size_t>(count));
}
BENCHMARK(FrameOfMixedTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// ns/tween here is per series of three steps.
void FrameOfThreeStepSeries(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Targets targets;
    for (int i = 0; i < count; ++i)
        StartSeries(targets, i);
    MeasureFrames(state, targets, static_cast<size_t>(count));
}
BENCHMARK(FrameOfThreeStepSeries)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The floor: the same frames with no tween running.
void FrameWithoutTweens(benchmark::State& state)
{
    // Builds the same parents and targets but starts nothing, so subtracting this time from the
    // mixed run at 10000 leaves roughly what the tweens add.
    Targets targets;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i)
        targets.Make(i);
    for (auto _ : state)
        targets.engine.Frame(1.0f / 60.0f);
}
BENCHMARK(FrameWithoutTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
