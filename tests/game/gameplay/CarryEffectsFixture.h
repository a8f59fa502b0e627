#pragma once
// The game runtime over a data folder and a save folder of the test's own, for the pedestal and
// consumable tests: scenes go through the scene manager, so installers, injected fields,
// templates, timers and tweens run as in the game. Restart() ends the runtime and starts a new
// one over the same folders, as a new run of the game would.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneReader.h"
#include "engine/store/PersistentData.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreDatabase.h"
#include "tests/support/TempDir.h"
#include "tests/support/SceneLookup.h"

namespace carry_effects_tests {

class CarryEffectsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        skarrow::RegisterAllTypes();
        previousRoot = engine::DataPaths::Root();
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
    }
    void TearDown() override
    {
        // Teardown hooks save, so the scenes go while the store's folder exists.
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        engine::DataPaths::SetRoot(previousRoot);
        engine::StoreDatabase::CloseCurrent();
    }

    void Write(const std::string& relative, const std::string& text)
    {
        std::filesystem::create_directories((folder / "data" / relative).parent_path());
        testing_support::WriteFile(folder / "data" / relative, text);
    }

    // Starts the runtime and loads a scene of these objects (the inside of a JSON list) with
    // these installers (a JSON list). One frame is run, so the first-frame steps are done.
    void Start(const std::string& objects, const std::string& installers = "[]")
    {
        Write("scenes/Test.json", R"({"name": "Test", "installers": )" + installers + R"(, "objects": [)" + objects + "]}");
        Write("build.json", R"({"scenes": ["scenes/Test.json"]})");
        Boot();
    }

    // Ends the run (teardown saves included) and starts a new one over the same folders.
    void Restart()
    {
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        Boot();
    }

    // Loads the scene again in the same run.
    void ReloadScene()
    {
        if (!engine::SceneManager::Current().LoadNow(0))
            throw std::runtime_error("the scene did not load again");
        runtime->Frame(DefaultFrame);
    }

    // Stores a record before the run starts, as an earlier run would have left it.
    void Preset(const std::string& key, const std::string& jsonText)
    {
        engine::PersistentData::SetFolder(folder / "saves");
        ASSERT_TRUE(engine::SaveStore::SaveText(key, jsonText));
    }
    // The stored text of a record, or "" when there is none.
    static std::string Stored(const std::string& key) { return engine::SaveStore::LoadText(key).value_or(""); }

    engine::SceneObject& Object(const std::string& path)
    {
        return testing_support::ObjectAt(runtime->ActiveScene(), path);
    }
    template <class T>
    T& Get(const std::string& path)
    {
        return testing_support::ComponentAt<T>(runtime->ActiveScene(), path);
    }

    void Frames(int count, float seconds = DefaultFrame)
    {
        for (int i = 0; i < count; ++i)
            runtime->Frame(seconds);
    }
    // Runs frames until `seconds` of scaled time have passed since `from`.
    void RunUntil(double from, double seconds, float frame = DefaultFrame)
    {
        while (Now() < from + seconds - 1e-9)
            runtime->Frame(frame);
    }
    double Now() const { return runtime->GetClock().scaledTime; }

    static constexpr float DefaultFrame = 0.02f;

    testing_support::TempDir folder;
    std::filesystem::path previousRoot;
    std::unique_ptr<engine::Engine> runtime;

private:
    void Boot()
    {
        skarrow::RuntimeOptions options;
        options.dataFolder = folder / "data";
        options.persistentFolder = folder / "saves";
        runtime = skarrow::CreateRuntime(options);
        if (!runtime)
            throw std::runtime_error("the runtime did not start");
        if (!engine::SceneManager::Current().LoadNow(0))
            throw std::runtime_error("the scene did not load");
        runtime->Frame(DefaultFrame);
    }
};

} // namespace carry_effects_tests
