/*
 * Writes a small data folder into a temporary directory, boots the runtime over it and hands a
 * test the active scene, its container, its bus and its objects. SetUp registers the types and
 * writes the settings and installer assets; the test then writes its scenes; Start writes the
 * build list, creates the runtime and loads one scene. The accessors look into that scene, so they
 * come after Start. The asset database, the template cache and the data root outlive a single
 * test, so they are cleared on both sides of it and the root is put back at the end.
 */
#pragma once
// The game runtime over a data folder of the test's own, with the template's level services
// bound by a test installer: a signal bus with the seven level signals, the analytics hook and
// the settings asset named by the installer's "gameSettings" field. Also used by the gameplay
// tests of the level manager.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/inject/Container.h"
#include "engine/inject/InjectionService.h"
#include "engine/inject/Installer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/store/StoreDatabase.h"
#include "game/template/AnalyticsManager.h"
#include "game/template/GameSettings.h"
#include "game/template/GameSignals.h"
#include "tests/support/TempDir.h"
#include "tests/support/SceneLookup.h"

namespace level_tests {

class LevelServicesInstaller final : public engine::Installer
{
public:
    // The asset gives this by reference.
    GameSettings* gameSettings = nullptr;   // none: the analytics hook can't be made

    void InstallBindings(engine::Container& container) override
    {
        container.BindSignalBus();
        container.BindNew<AnalyticsManager>();
        // An asset without the field leaves the pointer null; then no settings are bound, while
        // the bus and the signals still are.
        if (gameSettings)
            container.BindInstance(gameSettings);
        // SignalJournal subscribes to these same seven types, so a new level signal has to be
        // added in both places.
        container.DeclareSignal<GameSignals::StartedLevel>();
        container.DeclareSignal<GameSignals::CompletedLevel>();
        container.DeclareSignal<GameSignals::LoadedLevel>();
        container.DeclareSignal<GameSignals::FailedLevel>();
        container.DeclareSignal<GameSignals::LoadingSameLevel>();
        container.DeclareSignal<GameSignals::LoadingNextLevel>();
        container.DeclareSignal<GameSignals::UpdatedProgress>();
    }

    static void Describe(engine::TypeBuilder<LevelServicesInstaller>& type)
    {
        // The string has to match the key in the LevelServices.json that SetUp writes.
        type.Field("gameSettings", &LevelServicesInstaller::gameSettings);
    }
};

class LevelFlowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Types go in before any loading, because assets and scenes name them by string.
        skarrow::RegisterAllTypes();
        engine::TypeRegistry::Global().Asset<LevelServicesInstaller>("Test.LevelServicesInstaller");
        // Taken before a test can move the root, so that TearDown restores the value from before
        // the test.
        previousRoot = engine::DataPaths::Root();
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        // The installer asset below refers to the file written here, under the path
        // Velloran/GameSettings.
        WriteSettings(true);
        Write("assets/Installers/LevelServices.json",
              R"({"type": "Test.LevelServicesInstaller", "gameSettings": "asset:Velloran/GameSettings"})");
        Write("assets/Installers/GameDataManagerInstaller.json", R"({"type": "GameDataManagerInstaller"})");
        Write("assets/Installers/UIPopupManagerInstaller.json", R"({"type": "UIPopupManagerInstaller"})");
    }
    void TearDown() override
    {
        // The runtime goes first, while the assets, the templates and the data root it ran on are
        // still in place. The temporary folder is a member, so it is still there during all of
        // these steps.
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        engine::DataPaths::SetRoot(previousRoot);
        engine::StoreDatabase::CloseCurrent();
    }

    void Write(const std::string& relative, const std::string& text)
    {
        // Nested paths need their folders first: "assets/Velloran/GameSettings.json" makes
        // data/assets/Velloran. Folders that exist are left as they are, so a file can be written
        // again.
        std::filesystem::create_directories((folder / "data" / relative).parent_path());
        testing_support::WriteFile(folder / "data" / relative, text);
    }
    // A test may call this again before Start to switch analytics off; Start empties the asset
    // database, so the new file is the one read.
    void WriteSettings(bool useAnalytics)
    {
        Write("assets/Velloran/GameSettings.json", std::string(R"({"type": "GameSettings", "moduleSettings": {"useAnalytics": )") +
                                                       (useAnalytics ? "true" : "false") + "}}");
    }
    // A scene file of these installers (a JSON list) and objects (the inside of a JSON list).
    void WriteScene(const std::string& name, const std::string& installers, const std::string& objects)
    {
        // The name serves as file name and as the scene's own name. Installers and objects are
        // pasted in unescaped, so both must already be valid JSON; empty objects give an empty
        // list.
        Write("scenes/" + name + ".json",
              R"({"name": ")" + name + R"(", "installers": )" + installers + R"(, "objects": [)" + objects + "]}");
    }

    // Starts the runtime over a build of these scenes (names under scenes/) and loads build
    // scene `first`; false when it did not load. No frame has run yet.
    bool Start(const std::vector<std::string>& build, int first = 0)
    {
        // Start can be called again in one test: the old runtime is gone before the next is made,
        // and the emptied caches let rewritten files be read afresh.
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        std::string list;
        // The names A and B become "scenes/A.json", "scenes/B.json"; the comma depends on whether
        // the list already has an entry. Their order gives the build index that `first` selects.
        for (const std::string& scene : build)
            list += (list.empty() ? "\"scenes/" : ", \"scenes/") + scene + ".json\"";
        Write("build.json", R"({"scenes": [)" + list + "]}");
        skarrow::RuntimeOptions options;
        options.dataFolder = folder / "data";
        options.persistentFolder = folder / "saves";
        runtime = skarrow::CreateRuntime(options);
        // A runtime that fails to start throws, which leaves the result false to mean that the
        // scene did not load.
        if (!runtime)
            throw std::runtime_error("the runtime did not start");
        return engine::SceneManager::Current().LoadNow(first);
    }

    // Call Start first, since the runtime is dereferenced here. Having no active scene throws, so
    // the accessors built on this can return references.
    engine::Scene& ActiveScene()
    {
        engine::Scene* scene = runtime->ActiveScene();
        if (!scene)
            throw std::runtime_error("no active scene");
        return *scene;
    }
    engine::Container& SceneContainer() { return engine::InjectionService::Current().ContainerFor(ActiveScene()); }
    engine::SignalBus& Bus()
    {
        engine::SignalBus* bus = SceneContainer().FindSignalBus();
        if (!bus)
            throw std::runtime_error("no signal bus");
        return *bus;
    }
    engine::SceneObject& Object(const std::string& path)
    {
        return testing_support::ObjectAt(&ActiveScene(), path);
    }
    template <class T>
    T& Get(const std::string& path)
    {
        return testing_support::ComponentAt<T>(&ActiveScene(), path);
    }
    void Frames(int count)
    {
        // Each frame gets the same fixed step and not the wall clock, so results repeat from run
        // to run.
        for (int i = 0; i < count; ++i)
            runtime->Frame(0.02f);
    }

    // The reference is the path of the file SetUp writes, without the assets folder and the .json
    // ending.
    static constexpr const char* LevelServices = R"(["asset:Installers/LevelServices"])";

    // Declared ahead of `runtime`, so it is destroyed after it.
    testing_support::TempDir folder;
    std::filesystem::path previousRoot;
    std::unique_ptr<engine::Engine> runtime;
};

} // namespace level_tests
