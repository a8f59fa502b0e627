#pragma once
// The game runtime over a data folder and a save folder of the test's own, for scenes with a dig
// site: the sound player, the experience manager, a pool registry with one pool of fossil pieces
// per kind, and the managers the game's root installer binds. Scenes are loaded through the
// scene manager, so installers, injection and physics triggers work as in the game. Restart()
// ends the runtime and starts a new one over the same folders, as a new run of the game would.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/inject/Container.h"
#include "engine/inject/Installer.h"
#include "engine/render/Material.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/store/PersistentData.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreDatabase.h"
#include "game/gameplay/DigResetter.h"
#include "game/gameplay/ObjectiveLocator.h"
#include "game/tools/CarriableObject.h"
#include "tests/support/GameSceneJson.h"
#include "tests/support/TempDir.h"
#include "tests/support/SceneLookup.h"

namespace dig_tests {

// Stands in for the game's root installer, which binds the dig site and the objective manager.
class RootTestInstaller final : public engine::Installer
{
public:
    void InstallBindings(engine::Container& container) override
    {
        container.BindFromHierarchy<Velloran::DigResetter>();
        container.BindFromHierarchy<Velloran::ObjectiveLocatorManager>();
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

inline const char* DigInstallers = R"(["asset:Installers/AudioManagerInstaller", "asset:Installers/XpSystemInstaller",
    "asset:Installers/PoolSystemInstaller", "asset:Installers/RootTestInstaller"])";

// Fossil kinds 0 to 3, one pool each; the kind-1 pool can be given a live limit.
inline std::string PoolObjects(int kind1Limit = 0)
{
    return R"({"name": "Pools", "components": [{"type": "Velloran.PoolManager",
                 "digTreasurePool": ["@Pools/Kind0", "@Pools/Kind1", "@Pools/Kind2", "@Pools/Kind3"]}],
       "children": [
         {"name": "Kind0", "components": [{"type": "EzPool", "poolObject": "template:Fossil0"}]},
         {"name": "Kind1", "components": [{"type": "EzPool", "poolObject": "template:Fossil1", "maxObjectCount": )" +
           std::to_string(kind1Limit) + R"(}]},
         {"name": "Kind2", "components": [{"type": "EzPool", "poolObject": "template:Fossil2"}]},
         {"name": "Kind3", "components": [{"type": "EzPool", "poolObject": "template:Fossil3"}]}]})";
}

// What a dig site is made of: `layers` layers of `chunks` chunks each, 0.32 apart and laid out
// top first, chunk i of every layer at x = 2 i. Only the current layer's chunk colliders are
// switched on, by the dig site itself.
struct DigSiteShape
{
    int layers = 3;
    int chunks = 4;
    int startingChunksCount = 4;
    engine::Vector3 position;   // of the site's root
};

inline std::string ChunkPath(int layer, int chunk)
{
    return "DigSite/Layer" + std::to_string(layer) + "/Chunk" + std::to_string(chunk);
}

inline std::string DigSiteObject(const DigSiteShape& shape)
{
    auto joined = [](const std::vector<std::string>& items) {
        std::string text;
        for (const std::string& item : items)
            text += (text.empty() ? "" : ", ") + item;
        return text;
    };
    std::vector<std::string> layerRefs;
    std::vector<std::string> layerObjects;
    for (int l = 0; l < shape.layers; ++l)
    {
        std::vector<std::string> chunkRefs;
        std::vector<std::string> chunkObjects;
        for (int c = 0; c < shape.chunks; ++c)
        {
            chunkRefs.push_back("\"@" + ChunkPath(l, c) + "\"");
            chunkObjects.push_back(R"({"name": "Chunk)" + std::to_string(c) + R"(", "tag": "Chunk", "position": [)" +
                                   std::to_string(2 * c) + R"(, 0, 0], "components": [
                {"type": "engine.BoxCollider", "isTrigger": true, "enabled": false, "size": [1, 0.2, 1]},
                {"type": "engine.ShapeRenderer", "material": "asset:Dig/Chunk"},
                {"type": "Velloran.DiggableChunk"}]})");
        }
        std::string name = "Layer" + std::to_string(l);
        layerRefs.push_back("\"@DigSite/" + name + "\"");
        layerObjects.push_back(R"({"name": ")" + name + R"(", "position": [0, )" + std::to_string(-0.32 * l) +
                               R"(, 0], "components": [{"type": "Velloran.DigLayer", "colliders": [)" +
                               joined(chunkRefs) + R"(], "chunks": [)" + joined(chunkRefs) +
                               R"(]}, {"type": "Velloran.DiggableChunkGroup"}], "children": [)" +
                               joined(chunkObjects) + "]}");
    }
    const engine::Vector3& p = shape.position;
    return R"({"name": "DigSite", "position": [)" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
           std::to_string(p.z) + R"(], "components": [{"type": "Velloran.DigResetter", "floor": "@DigSite/Floor",
                 "digUnderFloor": ["@DigSite/Walls/North", "@DigSite/Walls/South"],
                 "oddMaterial": "asset:Dig/Odd", "evenMaterial": "asset:Dig/Even",
                 "startingChunksCount": )" +
           std::to_string(shape.startingChunksCount) + R"(, "layers": [)" + joined(layerRefs) + R"(]}],
       "children": [
         {"name": "Floor"},
         {"name": "Walls", "children": [
           {"name": "North", "components": [{"type": "engine.ShapeRenderer", "shape": "Plane"}]},
           {"name": "South", "components": [{"type": "engine.ShapeRenderer", "shape": "Plane"}]}]},
         )" + joined(layerObjects) +
           "]}";
}

// The shovel moved by code: a small trigger on a kinematic body, parked away from the pit.
// Every hit calls the counter through the digger's designer event.
inline const char* ShovelObjects = R"(
    {"name": "Counter", "components": [{"type": "DigTest.CallCounter"}]},
    {"name": "Shovel", "position": [-10, 0, 0], "components": [
        {"type": "engine.RigidBody", "kinematic": true, "gravity": false},
        {"type": "engine.BoxCollider", "isTrigger": true, "size": [0.3, 0.1, 0.3]},
        {"type": "Velloran.Digger", "collidedWithDiggableChunk": [{"target": "@Counter:DigTest.CallCounter", "call": "Count"}]}]})";

class DigSiteFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        skarrow::RegisterAllTypes();
        engine::TypeRegistry::Global().Asset<RootTestInstaller>("DigTest.RootInstaller");
        engine::TypeRegistry::Global().Component<CallCounter>("DigTest.CallCounter");
        previousRoot = engine::DataPaths::Root();
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        root = folder.Path() / "run0";
        WriteAssets();
    }
    void TearDown() override
    {
        EndRun();
        engine::DataPaths::SetRoot(previousRoot);
    }

    // For a table of cases in one test: ends the run and starts over on new, empty folders.
    void FreshFolders()
    {
        EndRun();
        root = folder.Path() / ("run" + std::to_string(++runs));
        WriteAssets();
    }

    void Write(const std::string& relative, const std::string& text)
    {
        std::filesystem::create_directories((root / "data" / relative).parent_path());
        testing_support::WriteFile(root / "data" / relative, text);
    }

    void WriteAssets()
    {
        for (const char* name : {"Cash", "Dig", "BoneOut", "UiButton", "Unlock", "BonePut"})
            Write(std::string("assets/Audio/") + name + ".json", R"({"type": "engine.AudioClip", "duration": 0.3})");
        for (const char* name : {"AudioManagerInstaller", "XpSystemInstaller", "PoolSystemInstaller"})
            Write(std::string("assets/Installers/") + name + ".json", std::string(R"({"type": ")") + name + "\"}");
        Write("assets/Installers/RootTestInstaller.json", R"({"type": "DigTest.RootInstaller"})");
        Write("assets/Economy/XpLevels.json",
              R"({"type": "Qelvo.LevelValueMapper", "levelValueCurve": {"keys": [[1, 10], [2, 30], [3, 60]]}})");
        Write("assets/Dig/Odd.json", R"({"type": "engine.Material", "color": "#804020"})");
        Write("assets/Dig/Even.json", R"({"type": "engine.Material", "color": "#C08040"})");
        Write("assets/Dig/Chunk.json", R"({"type": "engine.Material", "color": "#605040"})");
        for (int kind = 0; kind < 4; ++kind)
            Write("templates/Fossil" + std::to_string(kind) + ".json",
                  R"({"name": "Fossil)" + std::to_string(kind) + R"(", "components": [
                      {"type": "EzPoolObject"},
                      {"type": "engine.SphereCollider", "isTrigger": true, "radius": 0.2},
                      {"type": "Velloran.CarriableObject", "Id": )" +
                      std::to_string(kind) + R"(, "col": "@:engine.SphereCollider"}]})");
    }

    // The managers every dig scene holds, before its own objects.
    static std::string ManagerObjects(int kind1Limit = 0)
    {
        return testing_support::AudioManagerObject() +
               R"(, {"name": "Xp", "components": [{"type": "Qelvo.XpManager", "levelValueMapper": "asset:Economy/XpLevels"}]}, )" +
               PoolObjects(kind1Limit);
    }

    // Starts the runtime (first time, or after Restart) and loads a scene of these objects
    // (the inside of a JSON list). The first frame is run, so first-frame steps are done.
    void Start(const std::string& objects, const std::string& installers = DigInstallers)
    {
        Write("scenes/Test.json", R"({"name": "Test", "installers": )" + installers + R"(, "objects": [)" + objects + "]}");
        Write("build.json", R"({"scenes": ["scenes/Test.json"]})");
        Boot();
    }

    // Stores values before the run starts, as an earlier run would have left them.
    void PresetLayer(int layer)
    {
        engine::PersistentData::SetFolder(root / "saves");
        ASSERT_TRUE(engine::Preferences::SetInt("CurrentLayer", layer));
    }
    void PresetXpLevel(int level)
    {
        engine::PersistentData::SetFolder(root / "saves");
        ASSERT_TRUE(engine::SaveStore::SaveText("XpData", R"({"xp": 0, "level": )" + std::to_string(level) + "}"));
    }

    // Ends the run (teardown saves included) and starts a new one over the same folders.
    void Restart()
    {
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        Boot();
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
    engine::Material& MaterialAsset(const std::string& path)
    {
        engine::Material* material = engine::AssetDatabase::Global().Load<engine::Material>(path);
        if (!material)
            throw std::runtime_error("no material " + path);
        return *material;
    }

    Velloran::DigResetter& Site() { return Get<Velloran::DigResetter>("DigSite"); }
    engine::SceneObject& Shovel() { return Object("Shovel"); }
    int Hits() { return Get<CallCounter>("Counter").count; }

    // Moves the shovel onto this chunk and runs one frame (one physics step), so its trigger
    // touches the chunk.
    void DigAt(const std::string& chunkPath)
    {
        Shovel().GetTransform().SetPosition(Object(chunkPath).GetTransform().Position());
        Frames(1);
    }
    // Digs at the first whole chunk of the current layer; false when it has none.
    bool DigNext()
    {
        int layer = Site().CurrentLayer();
        for (int c = 0; c < 100; ++c)
        {
            engine::SceneObject* chunk = runtime->ActiveScene()->FindObject(ChunkPath(layer, c));
            if (!chunk)
                return false;
            if (chunk->IsActiveInTree())
            {
                DigAt(ChunkPath(layer, c));
                return true;
            }
        }
        return false;
    }

    // The next whole number the random source draws from [0, 10) is 0: the next broken chunk drops.
    static void MakeNextChunkDrop()
    {
        for (uint64_t seed = 1;; ++seed)
        {
            engine::Random::Seed(seed);
            if (engine::Random::Range(0, 10) == 0)
            {
                engine::Random::Seed(seed);
                return;
            }
        }
    }

    // Fossil pieces out in the world (active copies of any kind).
    std::vector<Velloran::CarriableObject*> Pieces()
    {
        std::vector<Velloran::CarriableObject*> found;
        for (engine::SceneObject* root : runtime->ActiveScene()->RootObjects())
            root->FindComponentsInTree<Velloran::CarriableObject>(found);
        return found;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            runtime->Frame(FrameTime);
    }
    double Now() const { return runtime->GetClock().scaledTime; }

    // The plays of one kind of sound effect since the last ClearSounds.
    std::vector<engine::PlayRecord> Played(const std::string& clip) const
    {
        std::vector<engine::PlayRecord> plays;
        for (const engine::PlayRecord& record : runtime->GetService<engine::AudioService>()->Recorder()->played)
            if (record.clipName == clip)
                plays.push_back(record);
        return plays;
    }
    void ClearSounds() { runtime->GetService<engine::AudioService>()->Recorder()->Clear(); }

    static constexpr float FrameTime = 0.02f;

    testing_support::TempDir folder;
    std::filesystem::path root;   // this run's folders: data/ and saves/
    int runs = 0;
    std::filesystem::path previousRoot;
    std::unique_ptr<engine::Engine> runtime;

private:
    void EndRun()
    {
        // Teardown hooks save, so the scenes go while the store's folder exists.
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        engine::StoreDatabase::CloseCurrent();
    }

    void Boot()
    {
        skarrow::RuntimeOptions options;
        options.dataFolder = root / "data";
        options.persistentFolder = root / "saves";
        runtime = skarrow::CreateRuntime(options);
        if (!runtime)
            throw std::runtime_error("the runtime did not start");
        if (!engine::SceneManager::Current().LoadNow(0))
            throw std::runtime_error("the scene did not load");
        runtime->Frame(FrameTime);
    }
};

} // namespace dig_tests
