// Cost of one frame of the loop per active component, beside a plain loop over the same
// number of objects, and the cost of creating and destroying objects.
// Counts heap allocations during steady-state frames (reported as allocs/frame).

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/AllocationCount.h"

namespace {

// The tick does a single addition, so the time measured is mostly the engine's own cost of
// reaching each component.
struct Spinner final : engine::Component
{
    float angle = 0.0f;
    void OnTick() override { angle += 0.5f; }
};

// The floor: the same work over plain objects in a vector.
struct PlainSpinner
{
    float angle = 0.0f;
};

void FrameWithComponents(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::Scene& scene = engine.CreateScene("Bench");
    for (int i = 0; i < count; ++i)
        scene.CreateObject("Spinner").AttachComponent<Spinner>();
    engine.Frame(1.0f / 60.0f);   // first frame runs the starts
    engine.Frame(1.0f / 60.0f);

    // Taken after the two frames above, so building the objects and running their starts don't
    // count as steady-state allocations.
    long before = testing_support::AllocationCount();
    long frames = 0;
    for (auto _ : state)
    {
        engine.Frame(1.0f / 60.0f);
        ++frames;
    }
    long allocated = testing_support::AllocationCount() - before;
    // A rate divides the total by the measured time, and inverting it gives time per component:
    // 10000 components in a 100 microsecond frame come out as 10 ns.
    state.counters["ns/component"] = benchmark::Counter(
        static_cast<double>(count) * static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(FrameWithComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void PlainLoop(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    // Each object is allocated on its own and reached through a pointer, not packed in one array;
    // the vector doesn't own them, hence the deletes at the end.
    std::vector<PlainSpinner*> spinners;
    for (int i = 0; i < count; ++i)
        spinners.push_back(new PlainSpinner());
    for (auto _ : state)
    {
        for (PlainSpinner* spinner : spinners)
            spinner->angle += 0.5f;
        // Makes the compiler treat memory as read and written here, so it can't merge the
        // additions of several rounds or drop them.
        benchmark::ClobberMemory();
    }
    state.counters["ns/object"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (PlainSpinner* spinner : spinners)
        delete spinner;
}
BENCHMARK(PlainLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One round creates all the objects, destroys them all and runs a frame, and all three are timed.
void CreateAndDestroy(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::Scene& scene = engine.CreateScene("Bench");
    std::vector<engine::SceneObject*> made;
    // Room for a whole round is taken up front and clear() keeps it, so growth of this vector is
    // never timed.
    made.reserve(static_cast<size_t>(count));
    for (auto _ : state)
    {
        made.clear();
        for (int i = 0; i < count; ++i)
        {
            engine::SceneObject& object = scene.CreateObject("Spinner");
            object.AttachComponent<Spinner>();
            made.push_back(&object);
        }
        for (engine::SceneObject* object : made)
            engine.Destroy(*object);
        // Inside the timed loop, so the figure per object also holds its share of one frame.
        engine.Frame(1.0f / 60.0f);
    }
    state.counters["ns/object"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Two sizes, so a cost per object that grows with the number of objects shows up.
BENCHMARK(CreateAndDestroy)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
