// Navigation: building the mesh of a museum-sized floor when its scene loads, and one frame of
// a crowd of walkers crossing it.
//
// The museum: a 40 x 30 floor with outer walls, 12 stalls and 8 pillars as static box
// colliders (24 obstacles). Walkers start spread over the floor, each walking to a seeded
// random point and on to the next once it arrives (set within the timed frame, as the game
// does). A frame is the whole engine frame; nothing but the walkers runs in it.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavWalker.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;

constexpr float Width = 40.0f;
constexpr float Depth = 30.0f;
constexpr double FrameSeconds = 1.0 / 60.0;

// One hall, or a block of halls side by side (columns along x, rows along z) without walls
// between them: the same layout repeated, for walkers at the same density over more floor.
class Museum
{
public:
    explicit Museum(int columns = 1, int rows = 1) : columns(columns), rows(rows)
    {
        // Walkers log destinations that fall inside stalls; the bench is no place for them.
        Log::SetSink([](LogLevel, std::string_view) {});
        engine.AddService<PhysicsWorld>();
        world = &engine.AddService<NavWorld>(engine);
        scene = &engine.CreateScene("Museum");

        float width = Width * static_cast<float>(columns);
        float depth = Depth * static_cast<float>(rows);
        SceneObject& floor = scene->CreateObject("Floor");
        auto& walkable = floor.AttachComponent<NavFloor>();
        walkable.size = {width, 0.2f, depth};
        walkable.center = {0, -0.1f, 0};

        // Walls round the whole.
        Box({0, 0, depth * 0.5f}, {width, 3, 0.3f});
        Box({0, 0, -depth * 0.5f}, {width, 3, 0.3f});
        Box({width * 0.5f, 0, 0}, {0.3f, 3, depth});
        Box({-width * 0.5f, 0, 0}, {0.3f, 3, depth});
        // In each hall two rows of six stalls, and pillars between the rows.
        for (int hall = 0; hall < columns * rows; ++hall)
        {
            Vector3 middle = HallMiddle(hall);
            for (int i = 0; i < 6; ++i)
            {
                float x = middle.x - 15.0f + static_cast<float>(i) * 6.0f;
                Box({x, 0, middle.z - 8}, {3, 1.2f, 2});
                Box({x, 0, middle.z + 8}, {3, 1.2f, 2});
            }
            for (int i = 0; i < 8; ++i)
                Box({middle.x - 14.0f + static_cast<float>(i) * 4.0f, 0, middle.z + (i % 2 ? 2.5f : -2.5f)},
                    {0.8f, 3, 0.8f});
        }
    }

    Vector3 HallMiddle(int hall) const
    {
        float x = (static_cast<float>(hall % columns) - static_cast<float>(columns - 1) * 0.5f) * Width;
        float z = (static_cast<float>(hall / columns) - static_cast<float>(rows - 1) * 0.5f) * Depth;
        return {x, 0, z};
    }

    void Box(Vector3 at, Vector3 size)
    {
        SceneObject& object = scene->CreateObject("Obstacle");
        object.GetTransform().SetPosition({at.x, size.y * 0.5f, at.z});
        object.AttachComponent<BoxCollider>().SetSize(size);
    }

    // A seeded point of the walker's own hall.
    Vector3 RandomPoint(size_t walker) const
    {
        Vector3 middle = HallMiddle(static_cast<int>(walker % static_cast<size_t>(columns * rows)));
        return middle + Vector3(Random::Range(-Width * 0.5f + 1, Width * 0.5f - 1), 0,
                                Random::Range(-Depth * 0.5f + 1, Depth * 0.5f - 1));
    }

    void AddWalkers(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            SceneObject& object = scene->CreateObject("Walker");
            object.GetTransform().SetPosition(RandomPoint(walkers.size()));
            walkers.push_back(&object.AttachComponent<NavWalker>());
            walkers.back()->SetDestination(RandomPoint(walkers.size() - 1));
        }
    }

    void Frame()
    {
        for (size_t i = 0; i < walkers.size(); ++i)
            if (walkers[i]->HasArrived() || walkers[i]->IsDestinationUnreachable())
                walkers[i]->SetDestination(RandomPoint(i));
        engine.Frame(FrameSeconds);
    }

    int columns;
    int rows;
    Engine engine;
    NavWorld* world = nullptr;
    Scene* scene = nullptr;
    std::vector<NavWalker*> walkers;
};

void BM_BuildMuseumMesh(benchmark::State& state)
{
    Museum museum;
    for (auto _ : state)
    {
        bool built = museum.world->Rebuild();
        benchmark::DoNotOptimize(built);
    }
    state.counters["polygons"] = static_cast<double>(museum.world->Mesh()->PolygonCount());
}
BENCHMARK(BM_BuildMuseumMesh)->Unit(benchmark::kMillisecond);

void RunWalkingFrames(benchmark::State& state, Museum& museum)
{
    museum.world->Rebuild();
    museum.AddWalkers(static_cast<int>(state.range(0)));
    // Two seconds first, so that every walker has its way planned and is under way.
    for (int i = 0; i < 120; ++i)
        museum.Frame();
    for (auto _ : state)
        museum.Frame();
    int walking = 0;
    for (NavWalker* walker : museum.walkers)
        walking += walker->Velocity().SquaredLength() > 0.01f ? 1 : 0;
    state.counters["walking"] = walking;
}

// All the walkers in the one hall: 500 are ten times as crowded as 50.
void BM_WalkingFrame(benchmark::State& state)
{
    Random::Seed(11);
    Museum museum;
    RunWalkingFrames(state, museum);
}
BENCHMARK(BM_WalkingFrame)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

// 500 walkers in ten halls: as crowded as 50 in one, to tell the cost of more walkers from
// the cost of a denser crowd.
void BM_WalkingFrameTenHalls(benchmark::State& state)
{
    Random::Seed(11);
    Museum museum(5, 2);
    RunWalkingFrames(state, museum);
}
BENCHMARK(BM_WalkingFrameTenHalls)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
