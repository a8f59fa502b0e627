// One physics step over a field of trigger colliders (mostly static, like dig chunks and
// pickups) with 50 moving bodies running through it, a few triggers moved by code each step
// (carried items), and solid walls around the field.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

using namespace engine;

constexpr int MovingBodies = 50;
constexpr int MovedByCodePerStep = 20;
constexpr float Spacing = 1.0f;   // between trigger centres, world units

class Field
{
public:
    explicit Field(int triggers)
    {
        Random::Seed(7);
        world = &engine.AddService<PhysicsWorld>(2.0f);
        Scene& scene = engine.CreateScene("Bench");
        side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(triggers))));
        extent = static_cast<float>(side) * Spacing;

        for (int i = 0; i < triggers; ++i)
        {
            SceneObject& object = scene.CreateObject("Trigger");
            // Resting on the ground: spheres of radius 0.3 and boxes of 0.5.
            bool sphere = i % 2 != 0;
            object.GetTransform().SetPosition({static_cast<float>(i % side) * Spacing, sphere ? 0.3f : 0.25f,
                                               static_cast<float>(i / side) * Spacing});
            if (sphere)
            {
                auto& collider = object.AttachComponent<SphereCollider>();
                collider.SetRadius(0.3f);
                collider.SetTrigger(true);
            }
            else
            {
                auto& collider = object.AttachComponent<BoxCollider>();
                collider.SetSize({0.5f, 0.5f, 0.5f});
                collider.SetTrigger(true);
            }
            if (i % (triggers / MovedByCodePerStep) == 0)
                carried.push_back(&object.GetTransform());
        }

        // Walls around the field: long solid boxes, so they sit in the broad phase's large list.
        auto wall = [&](Vector3 at, Vector3 size) {
            SceneObject& object = scene.CreateObject("Wall");
            object.GetTransform().SetPosition(at);
            object.AttachComponent<BoxCollider>().SetSize(size);
        };
        float mid = extent * 0.5f;
        wall({mid, 0.0f, -1.5f}, {extent + 4.0f, 2.0f, 1.0f});
        wall({mid, 0.0f, extent + 0.5f}, {extent + 4.0f, 2.0f, 1.0f});
        wall({-1.5f, 0.0f, mid}, {1.0f, 2.0f, extent + 4.0f});
        wall({extent + 0.5f, 0.0f, mid}, {1.0f, 2.0f, extent + 4.0f});

        for (int i = 0; i < MovingBodies; ++i)
        {
            SceneObject& object = scene.CreateObject("Runner");
            object.GetTransform().SetPosition({Random::Range(0.0f, extent), 0.5f, Random::Range(0.0f, extent)});
            RigidBody& body = object.AttachComponent<RigidBody>();
            body.gravity = false;
            float angle = Random::Range(0.0f, 6.2831853f);
            body.velocity = Vector3(std::cos(angle), 0.0f, std::sin(angle)) * 4.0f;
            object.AttachComponent<SphereCollider>().SetRadius(0.5f);
            runners.push_back(&body);
        }
        // Settle the initial overlaps, so the timed steps see only what changes.
        world->OnPhysicsStep(0.02f);
    }

    void Step()
    {
        // What game code would do between steps: steer the runners back in and move the
        // carried items a little.
        for (RigidBody* body : runners)
        {
            Vector3 at = body->Position();
            if ((at.x < 0.5f && body->velocity.x < 0) || (at.x > extent - 1.5f && body->velocity.x > 0))
                body->velocity.x = -body->velocity.x;
            if ((at.z < 0.5f && body->velocity.z < 0) || (at.z > extent - 1.5f && body->velocity.z > 0))
                body->velocity.z = -body->velocity.z;
            if (body->velocity.SquaredLength() < 1.0f)
                body->velocity = Vector3(2.8f, 0.0f, 2.8f);
        }
        phase += 0.02f;
        for (Transform* item : carried)
            item->Translate({0.0f, std::sin(phase) * 0.01f, 0.0f});
        world->OnPhysicsStep(0.02f);
    }

    PhysicsWorld* world = nullptr;

private:
    Engine engine;
    std::vector<RigidBody*> runners;
    std::vector<Transform*> carried;
    int side = 1;
    float extent = 1.0f;
    float phase = 0.0f;
};

void BM_PhysicsStep(benchmark::State& state)
{
    Field field(static_cast<int>(state.range(0)));
    for (auto _ : state)
        field.Step();
    state.counters["colliders"] = static_cast<double>(field.world->ColliderCount());
    state.counters["pairs"] = static_cast<double>(field.world->TriggerPairCount());
    state.counters["moved/step"] = static_cast<double>(field.world->LastMovedCount());
}

BENCHMARK(BM_PhysicsStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
