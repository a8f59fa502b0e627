/*
 * Gives each test its own engine whose services are added in SetUp, then lets it load one JSON
 * scene, look up objects and components by path, and step time by hand. The data root and the
 * asset database are reached through static calls, so SetUp points them at a temporary folder and
 * TearDown puts them back. LoadScene must run before Find or Get, which search the active scene.
 */
#pragma once
// An engine with the services and types the gameplay components need, and a scene written
// to the test's own data folder and loaded through the scene manager.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Runtime.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/rx/RxService.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TempDir.h"

namespace gameplay_tests {

class GameplayFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        skarrow::RegisterAllTypes();
        // Read before SetRoot replaces it, since TearDown restores this value for whatever runs
        // next in the process.
        previousRoot = engine::DataPaths::Root();
        engine::DataPaths::SetRoot(folder.Path());
        engine::AssetDatabase::Global().Clear();
        input = &engine.AddService<engine::InputService>();
        physics = &engine.AddService<engine::PhysicsWorld>();
        audio = &engine.AddService<engine::AudioService>();
        scenes = &engine.AddService<engine::SceneManager>(engine);
        engine.AddService<engine::RxService>(engine);
    }
    void TearDown() override
    {
        engine::AssetDatabase::Global().Clear();
        engine::DataPaths::SetRoot(previousRoot);
    }

    // Loads `objects` (a JSON list) as the only scene.
    void LoadScene(const std::string& objects)
    {
        std::filesystem::create_directories(folder / "scenes");
        testing_support::WriteFile(folder / "scenes/Test.json", R"({"name": "Test", "objects": )" + objects + "}");
        // The build list holds just this scene, so index 0 below is the file written above.
        scenes->SetBuildList({"scenes/Test.json"});
        ASSERT_TRUE(scenes->LoadNow(0));
    }

    engine::SceneObject& Find(const std::string& path)
    {
        engine::SceneObject* object = engine.ActiveScene()->FindObject(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    template <class T>
    T& Get(const std::string& path)
    {
        T* component = Find(path).FindComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

    // Frames of 0.02 s: one physics step each.
    void Frames(int count)
    {
        // Frames(7) advances 7 x 0.02 = 0.14 s; a count of 0 runs nothing.
        for (int i = 0; i < count; ++i)
            engine.Frame(0.02f);
    }

    testing_support::TempDir folder;
    std::filesystem::path previousRoot;
    // Declared after folder, so it is destroyed first, while the folder object still exists; both
    // outlive TearDown.
    engine::Engine engine;
    engine::InputService* input = nullptr;
    engine::PhysicsWorld* physics = nullptr;
    engine::AudioService* audio = nullptr;
    engine::SceneManager* scenes = nullptr;
};

} // namespace gameplay_tests
