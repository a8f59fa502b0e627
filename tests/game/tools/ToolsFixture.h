#pragma once
// A data folder of its own for each test, the tool types registered, and scenes built from text.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/LoadReport.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/store/PersistentData.h"
#include "engine/store/StoreDatabase.h"
#include "game/tools/ToolTypes.h"
#include "tests/support/TempDir.h"

namespace tools_tests {

// Frames of 1/8 s keep every sum of frame times exact.
inline constexpr float FrameTime = 0.125f;

class ToolsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::RegisterPhysicsTypes(engine::TypeRegistry::Global());
        Qelvo::RegisterToolTypes(engine::TypeRegistry::Global());
        previousRoot = engine::DataPaths::Root();
        engine::DataPaths::SetRoot(data.Path());
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        engine::PersistentData::SetFolder(saves.Path());
    }
    void TearDown() override
    {
        // Teardown hooks may still save, so the scenes go while the store's folder exists.
        while (!engine.Scenes().empty())
            engine.UnloadScene(*engine.Scenes().back());
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        engine::DataPaths::SetRoot(previousRoot);
        engine::StoreDatabase::CloseCurrent();
    }

    void Write(const std::string& relative, const std::string& text)
    {
        std::filesystem::create_directories((data / relative).parent_path());
        testing_support::WriteFile(data / relative, text);
    }

    // Reads a scene document into a new scene and runs its hooks; fails the test on problems.
    engine::Scene* LoadScene(const std::string& name, const std::string& text)
    {
        engine::Scene& scene = engine.CreateScene(name);
        engine::LoadReport report;
        if (!engine::SceneReader::ReadScene(engine::Json::parse(text), name + ".json", scene, report))
        {
            ADD_FAILURE() << "scene " << name << " did not load";
            report.LogAll();
            return nullptr;
        }
        std::vector<engine::SceneObject*> roots = scene.RootObjects();
        for (engine::SceneObject* root : roots)
            engine.Unstage(*root);
        return &scene;
    }

    void Frame() { engine.Frame(FrameTime); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    double Now() const { return engine::Time::ScaledTimeExact(); }

    testing_support::TempDir data;
    testing_support::TempDir saves;
    std::filesystem::path previousRoot;
    engine::Engine engine;
};

} // namespace tools_tests
