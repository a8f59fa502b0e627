#pragma once
// The game runtime over a data folder and a save folder of the test's own, with the economy's
// assets written once; scenes are loaded through the scene manager, so installers and injected
// fields work as in the game. Restart() ends the runtime and starts a new one over the same
// folders, as a new run of the game would.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "tests/support/GameSceneJson.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/inject/Container.h"
#include "engine/inject/Installer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/store/PersistentData.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreDatabase.h"
#include "game/economy/ResourceData.h"
#include "game/economy/UpgradeManager.h"
#include "tests/support/TempDir.h"
#include "tests/support/SceneLookup.h"

namespace economy_tests {

// Stands in for the game's root installer, which binds the upgrade manager.
class UpgradeManagerTestInstaller final : public engine::Installer
{
public:
    void InstallBindings(engine::Container& container) override
    {
        container.BindFromHierarchy<Velloran::UpgradeManager>();
    }
};

// Counts the designer-event calls it receives ("Count").
class CallCounter final : public engine::Component
{
public:
    int count = 0;
    void Count() { ++count; }
    static void Describe(engine::TypeBuilder<CallCounter>& type) { type.Operation("Count", &CallCounter::Count); }
};

// The installers every economy scene lists.
inline const char* EconomyInstallers = R"(["asset:Installers/AudioManagerInstaller",
    "asset:Installers/EconomySystemInstaller", "asset:Installers/XpSystemInstaller",
    "asset:Installers/UpgradeManagerTestInstaller"])";

// The sound-effect player with one source per kind, as the game's scenes hold it.
inline std::string AudioObject()
{
    return testing_support::AudioManagerObject();
}

// The resource store over the two-resource list (money, gems) and the experience manager.
inline const char* ManagersObjects = R"(
    {"name": "Economy", "components": [{"type": "Qelvo.ResourceManager", "resourceDatabase": "asset:Economy/Resources"}]},
    {"name": "Xp", "components": [{"type": "Qelvo.XpManager", "levelValueMapper": "asset:Economy/XpLevels"}]})";

class EconomyFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        skarrow::RegisterAllTypes();
        engine::TypeRegistry::Global().Asset<UpgradeManagerTestInstaller>("Test.UpgradeManagerInstaller");
        engine::TypeRegistry::Global().Component<CallCounter>("Test.CallCounter");
        previousRoot = engine::DataPaths::Root();
        engine::AssetDatabase::Global().Clear();
        WriteAssets();
    }
    void TearDown() override
    {
        // Teardown hooks save, so the scenes go while the store's folder exists.
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::DataPaths::SetRoot(previousRoot);
        engine::StoreDatabase::CloseCurrent();
    }

    void Write(const std::string& relative, const std::string& text)
    {
        std::filesystem::create_directories((folder / "data" / relative).parent_path());
        testing_support::WriteFile(folder / "data" / relative, text);
    }

    // Money (id 0, starting at 50) and gems (id 1, starting at 5) are listed; wood is not.
    // Experience thresholds 10, 30, 60 give a maximum level of 3.
    void WriteAssets()
    {
        for (const char* name : {"Cash", "Dig", "BoneOut", "UiButton", "Unlock", "BonePut"})
            Write(std::string("assets/Audio/") + name + ".json", R"({"type": "engine.AudioClip", "duration": 0.3})");
        for (const char* name : {"AudioManagerInstaller", "EconomySystemInstaller", "XpSystemInstaller"})
            Write(std::string("assets/Installers/") + name + ".json", std::string(R"({"type": ")") + name + "\"}");
        Write("assets/Installers/UpgradeManagerTestInstaller.json", R"({"type": "Test.UpgradeManagerInstaller"})");
        Write("assets/Economy/MoneyIcon.json", R"({"type": "engine.Sprite", "image": "ui/coin.png"})");
        Write("assets/Economy/Money.json",
              R"({"type": "Qelvo.ResourceData", "Name": "Money", "Icon": "asset:Economy/MoneyIcon", "startingAmount": 50})");
        Write("assets/Economy/Gems.json", R"({"type": "Qelvo.ResourceData", "Name": "Gems", "startingAmount": 5})");
        Write("assets/Economy/Wood.json", R"({"type": "Qelvo.ResourceData", "Name": "Wood", "startingAmount": 7})");
        Write("assets/Economy/Resources.json",
              R"({"type": "Qelvo.ResourceDatabase", "idWiseResource": ["asset:Economy/Money", "asset:Economy/Gems"]})");
        Write("assets/Economy/XpLevels.json",
              R"({"type": "Qelvo.LevelValueMapper", "levelValueCurve": {"keys": [[1, 10], [2, 30], [3, 60]]}})");
    }

    // Starts the runtime (first time, or after Restart) and loads a scene of these objects
    // (the inside of a JSON list). The first frame is run, so first-frame steps are done.
    void Start(const std::string& objects, const std::string& installers = EconomyInstallers)
    {
        sceneText = R"({"name": "Test", "installers": )" + installers + R"(, "objects": [)" + objects + "]}";
        Write("scenes/Test.json", sceneText);
        Write("build.json", R"({"scenes": ["scenes/Test.json"]})");
        Boot();
    }

    // Stores a record before the run starts, as an earlier run would have left it.
    void Preset(const std::string& key, const std::string& jsonText)
    {
        engine::PersistentData::SetFolder(folder / "saves");
        ASSERT_TRUE(engine::SaveStore::SaveText(key, jsonText));
    }

    // Ends the run (teardown saves included) and starts a new one over the same folders.
    void Restart()
    {
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        Boot();
    }

    // Loads the scene again in the same run (the assets and their handlers stay).
    void ReloadScene()
    {
        if (!engine::SceneManager::Current().LoadNow(0))
            throw std::runtime_error("the scene did not load again");
        runtime->Frame(FrameTime);
    }

    template <class T>
    T& Get(const std::string& path)
    {
        return testing_support::ComponentAt<T>(runtime->ActiveScene(), path);
    }
    engine::SceneObject& Object(const std::string& path)
    {
        return testing_support::ObjectAt(runtime->ActiveScene(), path);
    }

    template <class T>
    T& Asset(const std::string& path)
    {
        T* asset = engine::AssetDatabase::Global().Load<T>(path);
        if (!asset)
            throw std::runtime_error("no asset " + path);
        return *asset;
    }
    Qelvo::ResourceData& Money() { return Asset<Qelvo::ResourceData>("Economy/Money"); }
    Qelvo::ResourceData& Gems() { return Asset<Qelvo::ResourceData>("Economy/Gems"); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            runtime->Frame(FrameTime);
    }
    double Now() const { return runtime->GetClock().scaledTime; }

    // How many times a kind of sound effect was played since the last ClearSounds.
    int Played(const std::string& clip) const
    {
        int count = 0;
        for (const engine::PlayRecord& record : runtime->GetService<engine::AudioService>()->Recorder()->played)
            count += record.clipName == clip ? 1 : 0;
        return count;
    }
    // The pitch of each play of a kind of sound effect since the last ClearSounds.
    std::vector<float> Pitches(const std::string& clip) const
    {
        std::vector<float> pitches;
        for (const engine::PlayRecord& record : runtime->GetService<engine::AudioService>()->Recorder()->played)
            if (record.clipName == clip)
                pitches.push_back(record.pitch);
        return pitches;
    }
    void ClearSounds() { runtime->GetService<engine::AudioService>()->Recorder()->Clear(); }

    // The stored text of a record of the save store, or "" when there is none.
    static std::string Stored(const std::string& key) { return engine::SaveStore::LoadText(key).value_or(""); }

    static constexpr float FrameTime = 0.02f;

    testing_support::TempDir folder;
    std::filesystem::path previousRoot;
    std::unique_ptr<engine::Engine> runtime;
    std::string sceneText;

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
        runtime->Frame(FrameTime);
    }
};

} // namespace economy_tests
