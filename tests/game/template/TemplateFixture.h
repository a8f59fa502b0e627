#pragma once
// The game runtime over a data folder of the test's own, for the template's services: the
// template installer and its assets, the interface utilities' installer, and two wallet
// resources. Scenes load through the scene manager; the project container may list installers
// too, so a test can listen on its signal bus before a scene exists.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/inject/Container.h"
#include "engine/inject/InjectionService.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/store/PersistentData.h"
#include "engine/store/StoreDatabase.h"
#include "game/template/GameManager.h"
#include "game/template/GameSettings.h"
#include "game/template/TestSO.h"
#include "tests/support/TempDir.h"
#include "tests/support/SceneLookup.h"

namespace template_tests {

// The level services' data types, for the installer's assets and the game manager in scenes.
// Registered only where nothing registered them yet, under the names their data uses.
inline void RegisterLevelServiceTypes()
{
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    if (!registry.Find(std::type_index(typeid(ModuleSettings))))
        registry.Record<ModuleSettings>("ModuleSettings");
    if (!registry.Find(std::type_index(typeid(GameSettings))))
        registry.Asset<GameSettings>("GameSettings");
    if (!registry.Find(std::type_index(typeid(TestSO))))
        registry.Asset<TestSO>("TestSO");
    if (!registry.Find(std::type_index(typeid(GameManager))))
        registry.Component<GameManager>("GameManager");
}

class TemplateFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        skarrow::RegisterAllTypes();
        RegisterLevelServiceTypes();
        previousRoot = engine::DataPaths::Root();
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        Write("assets/Installers/VelloranLiteInstaller.json",
              R"({"type": "VelloranLiteInstaller", "testSO": "asset:Velloran/TestSO", "GameSettings": "asset:Velloran/GameSettings"})");
        Write("assets/Installers/UIInstaller.json", R"({"type": "UIInstaller"})");
        Write("assets/Velloran/TestSO.json", R"({"type": "TestSO", "test": 3})");
        Write("assets/Velloran/GameSettings.json", R"({"type": "GameSettings", "moduleSettings": {"useAnalytics": true}})");
        Write("assets/Wallet/Gem.json", R"({"type": "Velloran.Player.ResourceData", "resourceId": 1})");
        Write("assets/Wallet/Coin.json", R"({"type": "Velloran.Player.ResourceData", "resourceId": 2})");
    }
    void TearDown() override
    {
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

    // Starts the runtime over a scene of these objects (the inside of a JSON list) with these
    // scene installers; `projectInstallers` go to data/project.json. The scene is not loaded yet.
    void Boot(const std::string& objects, const std::string& installers = "[]",
              const std::string& projectInstallers = "[]")
    {
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        Write("scenes/Test.json", R"({"name": "Test", "installers": )" + installers + R"(, "objects": [)" + objects + "]}");
        Write("build.json", R"({"scenes": ["scenes/Test.json"]})");
        Write("project.json", R"({"installers": )" + projectInstallers + "}");
        skarrow::RuntimeOptions options;
        options.dataFolder = folder / "data";
        options.persistentFolder = folder / "saves";
        runtime = skarrow::CreateRuntime(options);
        if (!runtime)
            throw std::runtime_error("the runtime did not start");
    }
    // Boot, then load the scene; false when it did not load.
    bool Start(const std::string& objects, const std::string& installers = "[]",
               const std::string& projectInstallers = "[]")
    {
        Boot(objects, installers, projectInstallers);
        return engine::SceneManager::Current().LoadNow(0);
    }

    engine::Container& Project() { return engine::InjectionService::Current().ProjectContainer(); }
    engine::Container& SceneContainer()
    {
        engine::Container* container = engine::InjectionService::Current().FindSceneContainer(*runtime->ActiveScene());
        if (!container)
            throw std::runtime_error("the scene has no container");
        return *container;
    }

    engine::SceneObject& Object(const std::string& path)
    {
        return testing_support::ObjectAt(runtime->ActiveScene(), path);
    }
    template <class T>
    T& Get(const std::string& path)
    {
        return testing_support::ComponentAt<T>(runtime->ActiveScene(), path);
    }
    template <class T>
    T& LoadAsset(const std::string& path)
    {
        T* asset = engine::AssetDatabase::Global().Load<T>(path);
        if (!asset)
            throw std::runtime_error("no asset " + path);
        return *asset;
    }

    void Frames(int count, float seconds = 0.02f)
    {
        for (int i = 0; i < count; ++i)
            runtime->Frame(seconds);
    }

    testing_support::TempDir folder;
    std::filesystem::path previousRoot;
    std::unique_ptr<engine::Engine> runtime;
};

} // namespace template_tests
