// Costs of the per-frame paths of the streams and of signal and container lookups.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/inject/Container.h"
#include "engine/inject/SignalBus.h"
#include "engine/rx/RxService.h"
#include "engine/rx/Streams.h"
#include "engine/rx/Subject.h"

namespace {

void SubjectOnNext(benchmark::State& state)
{
    // The subject outlives the subscriptions made below, and the lambdas refer to sum, so both
    // live for the whole run rather than for one iteration.
    engine::Subject<int> subject;
    long sum = 0;
    for (int i = 0; i < state.range(0); ++i)
        subject.Subscribe([&sum](int value) { sum += value; });
    for (auto _ : state)
        subject.OnNext(1);
    benchmark::DoNotOptimize(sum);
    // One item is one delivery to one subscriber: 1000 iterations with 256 subscribers count as
    // 256000 items, so the item rates of the three arguments can be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SubjectOnNext)->Arg(1)->Arg(16)->Arg(256);

// One frame of an engine with frame observers and pending timers (none due).
void FrameWithStreams(benchmark::State& state)
{
    engine::Engine runtime;
    runtime.AddService<engine::RxService>(runtime);
    long frames = 0;
    for (int i = 0; i < state.range(0); ++i)
    {
        // The filter lets only even values through, so its cost is paid for each value while the
        // counter behind it moves for part of them.
        engine::Streams::EveryUpdate().Where([](int64_t n) { return n % 2 == 0; }).Subscribe([&frames](int64_t) { ++frames; });
        // At 1/60 s a frame this timer would need about 60 billion frames to fire, so it stays
        // pending throughout.
        engine::Streams::Timer(1e9f).Subscribe([](int64_t) {});
    }
    for (auto _ : state)
        runtime.Frame(1.0f / 60.0f);
    benchmark::DoNotOptimize(frames);
}
BENCHMARK(FrameWithStreams)->Arg(0)->Arg(16)->Arg(256);

struct Level
{
    int value = 0;
};
struct Listener
{
    long heard = 0;
    void OnLevel(const Level& level) { heard += level.value; }
};

void SignalFire(benchmark::State& state)
{
    engine::SignalBus bus;
    bus.Declare<Level>();
    // Sized once before subscribing: the bus is given the address of each listener, and a later
    // growth of the vector would move them.
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    for (Listener& listener : listeners)
        bus.Subscribe<Level, &Listener::OnLevel>(&listener);
    for (auto _ : state)
        bus.Fire(Level{1});
    benchmark::DoNotOptimize(listeners.front().heard);
}
BENCHMARK(SignalFire)->Arg(1)->Arg(16);

struct Service
{
};

// A scene container asking its parent, as injected fields of most components do.
void ResolveThroughParent(benchmark::State& state)
{
    engine::Engine runtime;
    engine::Container project(runtime, nullptr, nullptr, "project");
    // Bound in the parent only, so the scene container can't answer from a binding of its own.
    project.BindNew<Service>();
    engine::Container scene(runtime, &project, &runtime.CreateScene("Level"), "Level");
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.Resolve<Service>());
}
BENCHMARK(ResolveThroughParent);

} // namespace

BENCHMARK_MAIN();
