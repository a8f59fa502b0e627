#pragma once
// The game runtime over a data folder and a save folder of the test's own, for scenes with the
// debug cheats: the sound player, the resource store, the experience manager, a pool registry
// with one pool of fossil pieces per kind, a player made of the game's movement components,
// and a DebugMan. Scenes load through the scene manager, so installers, injection and the debug
// panel's options work as in the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/device/DebugPanel.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneReader.h"
#include "engine/store/PersistentData.h"
#include "engine/store/StoreDatabase.h"
#include "game/boot/ServiceLocator.h"
#include "game/tools/CarriableObject.h"
#include "tests/support/GameSceneJson.h"
#include "tests/support/TempDir.h"
#include "tests/support/SceneLookup.h"

namespace debug_tests {

inline const char* CheatInstallers = R"(["asset:Installers/AudioManagerInstaller",
    "asset:Installers/EconomySystemInstaller", "asset:Installers/XpSystemInstaller",
    "asset:Installers/PoolSystemInstaller"])";

// Fossil kinds 0 to 3, one pool each. The kind-0 pool can be given a live limit, and its
// template can be one without a CarriableObject.
struct PoolShape
{
    int kind0Limit = 0;
    const char* kind0Template = "Fossil0";
};

inline std::string PoolObjects(const PoolShape& shape = {})
{
    return R"({"name": "Pools", "components": [{"type": "Velloran.PoolManager",
                 "digTreasurePool": ["@Pools/Kind0", "@Pools/Kind1", "@Pools/Kind2", "@Pools/Kind3"]}],
       "children": [
         {"name": "Kind0", "components": [{"type": "EzPool", "poolObject": "template:)" +
           std::string(shape.kind0Template) + R"(", "maxObjectCount": )" + std::to_string(shape.kind0Limit) + R"(}]},
         {"name": "Kind1", "components": [{"type": "EzPool", "poolObject": "template:Fossil1"}]},
         {"name": "Kind2", "components": [{"type": "EzPool", "poolObject": "template:Fossil2"}]},
         {"name": "Kind3", "components": [{"type": "EzPool", "poolObject": "template:Fossil3"}]}]})";
}

// The player as the game builds it from its movement pieces (a joystick-driven character on a
// kinematic body), with a trigger the size of a carrier's reach.
inline const char* PlayerObjects = R"(
    {"name": "Joystick", "components": [{"type": "Joystick"}]},
    {"name": "Player", "position": [4, 0, -3], "components": [
        {"type": "engine.RigidBody", "kinematic": true, "gravity": false},
        {"type": "engine.SphereCollider", "isTrigger": true, "radius": 0.5},
        {"type": "JoystickControlledCharacter", "_joystick": "@Joystick"}]})";

inline const char* DebugManObject = R"(
    {"name": "Debug", "components": [{"type": "Qelvo.DebugMan", "player": "@Player:JoystickControlledCharacter"}]})";

// Everything the cheats act on, and a DebugMan.
inline std::string CheatScene(const PoolShape& pools = {})
{
    return testing_support::AudioManagerObject() + R"(,
        {"name": "Economy", "components": [{"type": "Qelvo.ResourceManager", "resourceDatabase": "asset:Economy/Resources"}]},
        {"name": "Xp", "components": [{"type": "Qelvo.XpManager", "levelValueMapper": "asset:Economy/XpLevels"}]}, )" +
           PoolObjects(pools) + "," + PlayerObjects + "," + DebugManObject;
}

class DebugFixture : public ::testing::Test
{
protected:
    static constexpr int HashKey = 4817263;

    void SetUp() override
    {
        skarrow::RegisterAllTypes();
        previousRoot = engine::DataPaths::Root();
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        WriteAssets();
    }
    void TearDown() override
    {
        // Teardown hooks save, so the scenes go while the store's folder exists.
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        engine::DataPaths::SetRoot(previousRoot);
        engine::StoreDatabase::CloseCurrent();
        Ombrix::Lite::AntiPattern::ServiceLocator::Instance().Clear();
    }

    void Write(const std::string& relative, const std::string& text)
    {
        std::filesystem::create_directories((folder / "data" / relative).parent_path());
        testing_support::WriteFile(folder / "data" / relative, text);
    }

    // Money (id 0, starting at 50) is the one resource; experience thresholds 10, 30, 60.
    void WriteAssets()
    {
        for (const char* name : {"Cash", "Dig", "BoneOut", "UiButton", "Unlock", "BonePut"})
            Write(std::string("assets/Audio/") + name + ".json", R"({"type": "engine.AudioClip", "duration": 0.3})");
        for (const char* name : {"AudioManagerInstaller", "EconomySystemInstaller", "XpSystemInstaller", "PoolSystemInstaller"})
            Write(std::string("assets/Installers/") + name + ".json", std::string(R"({"type": ")") + name + "\"}");
        Write("assets/Ombrix/Installers/GameInstaller.json",
              R"({"type": "Ombrix.Lite.Bootstrap.GameInstaller", "saveHashKey": )" + std::to_string(HashKey) + "}");
        Write("assets/Economy/Money.json", R"({"type": "Qelvo.ResourceData", "Name": "Money", "startingAmount": 50})");
        Write("assets/Economy/Resources.json",
              R"({"type": "Qelvo.ResourceDatabase", "idWiseResource": ["asset:Economy/Money"]})");
        Write("assets/Economy/XpLevels.json",
              R"({"type": "Qelvo.LevelValueMapper", "levelValueCurve": {"keys": [[1, 10], [2, 30], [3, 60]]}})");
        for (int kind = 0; kind < 4; ++kind)
            Write("templates/Fossil" + std::to_string(kind) + ".json",
                  R"({"name": "Fossil)" + std::to_string(kind) + R"(", "components": [
                      {"type": "EzPoolObject"},
                      {"type": "engine.SphereCollider", "isTrigger": true, "radius": 0.2, "enabled": false},
                      {"type": "Velloran.CarriableObject", "Id": )" +
                      std::to_string(kind) + R"(, "col": "@:engine.SphereCollider"}]})");
        Write("templates/Plain.json", R"({"name": "Plain", "components": [{"type": "EzPoolObject"}]})");
    }

    // Starts the runtime and loads a scene of these objects (the inside of a JSON list); with
    // `saveSystem`, the project container binds the framework save system, as the game's does.
    // The first frame is run, so first-frame steps are done.
    void Start(const std::string& objects, bool saveSystem = true)
    {
        Write("project.json", saveSystem ? R"({"installers": ["asset:Ombrix/Installers/GameInstaller"]})"
                                         : R"({"installers": []})");
        Write("scenes/Test.json", R"({"name": "Test", "installers": )" + std::string(CheatInstallers) +
                                      R"(, "objects": [)" + objects + "]}");
        Write("build.json", R"({"scenes": ["scenes/Test.json"]})");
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

    engine::DebugPanel& Panel()
    {
        engine::DebugPanel* panel = runtime->GetService<engine::DebugPanel>();
        if (!panel)
            throw std::runtime_error("the runtime has no debug panel");
        return *panel;
    }
    // Presses a button of the panel; it must be there.
    void Press(const std::string& label) { ASSERT_TRUE(Panel().Press(label)) << label; }

    engine::SceneObject& Object(const std::string& path)
    {
        return testing_support::ObjectAt(runtime->ActiveScene(), path);
    }
    template <class T>
    T& Get(const std::string& path)
    {
        return testing_support::ComponentAt<T>(runtime->ActiveScene(), path);
    }

    // Fossil pieces out in the world: active, not waiting in a pool.
    std::vector<Velloran::CarriableObject*> Pieces()
    {
        std::vector<Velloran::CarriableObject*> found;
        for (engine::SceneObject* root : runtime->ActiveScene()->RootObjects())
            root->FindComponentsInTree<Velloran::CarriableObject>(found);
        return found;
    }

    int Played(const std::string& clip) const
    {
        int count = 0;
        for (const engine::PlayRecord& record : runtime->GetService<engine::AudioService>()->Recorder()->played)
            count += record.clipName == clip ? 1 : 0;
        return count;
    }
    void ClearSounds() { runtime->GetService<engine::AudioService>()->Recorder()->Clear(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            runtime->Frame(FrameTime);
    }

    // A file of the persistent data folder.
    std::filesystem::path SaveFile(const std::string& name) const { return folder / "saves" / name; }

    static constexpr float FrameTime = 0.02f;

    testing_support::TempDir folder;
    std::filesystem::path previousRoot;
    std::unique_ptr<engine::Engine> runtime;
};

} // namespace debug_tests
