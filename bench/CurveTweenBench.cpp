// Curve evaluation and a frame of many running transform tweens, with heap allocations counted.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Engine.h"
#include "game/tools/EZTween_Transform.h"
#include "game/tools/EasingAnimationCurve.h"
#include "tests/support/AllocationCount.h"

namespace {

using engine::AnimationCurve;
using Qelvo::Ease;
using Qelvo::EasingAnimationCurve;

// Times spread over the curve so the segment search and the solver see varied input.
std::vector<float> SampleTimes()
{
    std::vector<float> times(1024);
    for (size_t i = 0; i < times.size(); ++i)
        times[i] = static_cast<float>((i * 619) % 1024) / 1023.0f;
    return times;
}

void EvaluateCurve(benchmark::State& state, const AnimationCurve& curve)
{
    std::vector<float> times = SampleTimes();
    size_t at = 0;
    long long before = testing_support::AllocationCount();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(curve.Evaluate(times[at]));
        at = (at + 1) & 1023;
    }
    state.counters["allocs_per_eval"] =
        benchmark::Counter(static_cast<double>(testing_support::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

// Weighted Bezier segments: the stored strips.
void BM_EvaluateWeighted_EaseInOutCubic(benchmark::State& state)
{
    EvaluateCurve(state, EasingAnimationCurve::EaseToAnimationCurve(Ease::EaseInOutCubic));
}
BENCHMARK(BM_EvaluateWeighted_EaseInOutCubic);

void BM_EvaluateWeighted_EaseInOutElastic(benchmark::State& state)
{
    EvaluateCurve(state, EasingAnimationCurve::EaseToAnimationCurve(Ease::EaseInOutElastic));
}
BENCHMARK(BM_EvaluateWeighted_EaseInOutElastic);

// Unweighted Hermite segments: the sampled builder.
void BM_EvaluateUnweighted_BruteForce16(benchmark::State& state)
{
    EvaluateCurve(state, EasingAnimationCurve::EaseToAnimationCurveBruteForce(Ease::EaseInOutSine, 16));
}
BENCHMARK(BM_EvaluateUnweighted_BruteForce16);

// One frame of the engine with `range(0)` tweens running, each on its own object, all driven by
// one tween component. The tweens are long enough never to finish during the run.
void BM_FrameWithTransformTweens(benchmark::State& state)
{
    engine::Engine engine;
    engine::Scene& scene = engine.CreateScene("Bench");
    auto& tween = Qelvo::EZTween_Transform::CreateNew(scene.CreateObject("Tweener"));
    const int count = static_cast<int>(state.range(0));
    const bool mixed = state.range(1) != 0;
    for (int i = 0; i < count; ++i)
    {
        engine::Transform& t = scene.CreateObject("Target").GetTransform();
        float f = static_cast<float>(i);
        switch (mixed ? i % 4 : 0)
        {
        case 0: tween.Move(t, engine::Vector3(f, 2.0f, -f), 1e6f, 0.0f); break;
        case 1: tween.MoveXZ(t, engine::Vector2(f, -f), 1e6f, 0.0f); break;
        case 2: tween.RotateQuat(t, engine::Quaternion::Euler(0.0f, f, 0.0f), 1e6f, 0.0f); break;
        default: tween.Scale(t, engine::Vector3(2.0f, 2.0f, 2.0f), 1e6f, 0.0f); break;
        }
    }
    engine.Frame(1.0f / 60.0f);   // settle any first-frame work
    long long before = testing_support::AllocationCount();
    for (auto _ : state)
        engine.Frame(1.0f / 60.0f);
    long long allocations = testing_support::AllocationCount() - before;
    if (engine.RunningRoutineCount() != static_cast<size_t>(count))
        state.SkipWithError("tweens ended during the run");
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["tweens"] = static_cast<double>(count);
}
BENCHMARK(BM_FrameWithTransformTweens)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
