/*
 * Sets up a fresh engine, physics world and scene for each test, and gives tests short calls to
 * fill the scene and advance it. A test builds objects, attaches bodies, colliders and probes,
 * then calls Step, during which the world calls the probes. The probes append to the one journal
 * the fixture owns, so its order is the order of the callbacks across all objects.
 */
#pragma once
// An engine with a physics world and helpers to build bodies, walls and triggers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace physics_tests {

// Writes every trigger callback its object receives into a shared journal.
class TriggerProbe final : public engine::Component
{
public:
    // Not owned. While null, nothing is recorded, but onEnter still runs.
    std::vector<std::string>* journal = nullptr;
    // Runs after the journal line is written, so that line stays even if the callback destroys
    // objects.
    std::function<void(engine::Collider&)> onEnter;

    void OnTriggerEntered(engine::Collider& other) override
    {
        if (journal)
            journal->push_back("enter " + GetObject().GetName() + "<-" + other.GetObject().GetName());
        if (onEnter)
            onEnter(other);
    }
    void OnTriggerExited(engine::Collider& other) override
    {
        if (journal)
            journal->push_back("exit " + GetObject().GetName() + "<-" + other.GetObject().GetName());
    }
};

class PhysicsFixture : public ::testing::Test
{
protected:
    // Must stay the first member: the world and scene references below are initialised from it, in
    // order of declaration.
    engine::Engine engine;
    engine::PhysicsWorld& world = engine.AddService<engine::PhysicsWorld>();
    engine::Scene& scene = engine.CreateScene("Physics");
    std::vector<std::string> journal;

    // One frame of exactly one physics step.
    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            engine.Frame(engine::Clock::DefaultStepSeconds);
    }

    engine::SceneObject& Object(const std::string& name, engine::Vector3 at)
    {
        engine::SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(at);
        return object;
    }

    engine::RigidBody& Body(engine::SceneObject& object, engine::Vector3 velocity, bool gravity = false)
    {
        auto& body = object.AttachComponent<engine::RigidBody>();
        body.velocity = velocity;
        body.gravity = gravity;
        return body;
    }

    engine::SphereCollider& Sphere(engine::SceneObject& object, float radius, bool trigger = false)
    {
        auto& sphere = object.AttachComponent<engine::SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetTrigger(trigger);
        return sphere;
    }

    // The size is the full edge length: height 1 centred at y = -0.5 puts the top at 0.
    engine::BoxCollider& Box(engine::SceneObject& object, engine::Vector3 size, bool trigger = false)
    {
        auto& box = object.AttachComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }

    TriggerProbe& Probe(engine::SceneObject& object)
    {
        auto& probe = object.AttachComponent<TriggerProbe>();
        probe.journal = &journal;
        return probe;
    }
};

} // namespace physics_tests
