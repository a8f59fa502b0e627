#pragma once
// An engine with a navigation world and helpers to lay out floors, obstacles and walkers.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavWalker.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace nav_tests {

constexpr double FrameSeconds = 1.0 / 60.0;

inline float FlatDistance(engine::Vector3 a, engine::Vector3 b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

class NavFixture : public ::testing::Test
{
public:   // cases in tables build their scenes through these
    engine::Engine engine;
    engine::PhysicsWorld& physics = engine.AddService<engine::PhysicsWorld>();
    engine::NavWorld& world = engine.AddService<engine::NavWorld>(engine);
    engine::Scene& scene = engine.CreateScene("Nav");

    // A floor whose walkable top is at y = 0, centred on `middle`, `width` along x, `depth` along z.
    engine::SceneObject& Floor(float width, float depth, engine::Vector3 middle = {})
    {
        engine::SceneObject& object = scene.CreateObject("Floor");
        object.GetTransform().SetPosition(middle);
        auto& floor = object.AttachComponent<engine::NavFloor>();
        floor.size = {width, 0.2f, depth};
        floor.center = {0.0f, -0.1f, 0.0f};
        return object;
    }

    // A box standing on the floor: `size` with its bottom at `bottom`.
    engine::BoxCollider& Box(engine::Vector3 at, engine::Vector3 size, float bottom = 0.0f,
                             const std::string& name = "Box")
    {
        engine::SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition({at.x, bottom + size.y * 0.5f, at.z});
        auto& box = object.AttachComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }

    engine::NavWalker& Walker(engine::Vector3 at, const std::string& name = "Walker", float speed = 3.5f)
    {
        engine::SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(at);
        auto& walker = object.AttachComponent<engine::NavWalker>();
        walker.SetMaxSpeed(speed);
        return walker;
    }

    void Build() { ASSERT_TRUE(world.Rebuild()); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.Frame(FrameSeconds);
    }

    // Frames until `done` holds or `limit` frames passed; the frames it took, or -1.
    template <class F>
    int FramesUntil(F done, int limit)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (done())
                return i;
            engine.Frame(FrameSeconds);
        }
        return done() ? limit : -1;
    }
};

} // namespace nav_tests
