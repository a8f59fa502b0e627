#pragma once
// An engine with a tween driver and a scene, stepped in frames of a fixed length.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/TweenDriver.h"

namespace tween_tests {

class TweenFixture : public ::testing::Test
{
protected:
    engine::Engine engine;
    engine::TweenDriver& tweens = engine.AddService<engine::TweenDriver>(engine);
    engine::Scene& scene = engine.CreateScene("Tweens");

    engine::SceneObject& Make(const std::string& name, engine::SceneObject* parent = nullptr)
    {
        return scene.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    }
    engine::Transform& MakeTransform(const std::string& name, engine::SceneObject* parent = nullptr)
    {
        return Make(name, parent).GetTransform();
    }

    // Runs `count` frames of `seconds` each.
    void Frames(int count, float seconds = 0.05f)
    {
        for (int i = 0; i < count; ++i)
            engine.Frame(seconds);
    }
    double Now() const { return const_cast<engine::Engine&>(engine).GetClock().scaledTime; }
};

} // namespace tween_tests
