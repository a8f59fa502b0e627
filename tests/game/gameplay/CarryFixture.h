#pragma once
// The game runtime over a data folder of the test's own, with a carry scene: the player with its
// carrier, item pools by kind, a sink, a second sink beside it, a converter and the managers the
// carrier is injected with. Scenes are loaded through the scene manager, so installers,
// injection, physics triggers, delayed calls and tweens run as in the game.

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
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceStandIns.h"
#include "engine/inject/Container.h"
#include "engine/inject/Installer.h"
#include "engine/physics/Collider.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/store/PersistentData.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreDatabase.h"
#include "game/device/HapticManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/gameplay/CarriableObjectSink.h"
#include "game/gameplay/ObjectCarrier.h"
#include "game/tools/CarriableObject.h"
#include "game/tools/EzPool.h"
#include "tests/support/GameSceneJson.h"
#include "tests/support/TempDir.h"
#include "tests/support/SceneLookup.h"

namespace carry_tests {

// Stands in for the game's root installers: the upgrade manager from the scene and one haptic
// service with its constructor defaults.
class CarryTestInstaller final : public engine::Installer
{
public:
    void InstallBindings(engine::Container& container) override
    {
        container.BindFromHierarchy<Velloran::UpgradeManager>();
        container.BindNew<Ombrix::Native::HapticManager>();
    }
};

// Notes the scaled time of every designer-event call it receives ("Record"). With `fillAfter`
// above 0 it marks the sink on its own object full at that many calls, as a completed skeleton's
// wiring does.
class ReceiveLog final : public engine::Component
{
public:
    int fillAfter = 0;
    std::vector<double> times;

    void Record()
    {
        times.push_back(engine::Time::ScaledTimeExact());
        if (fillAfter > 0 && static_cast<int>(times.size()) == fillAfter)
            if (auto* sink = GetObject().FindComponent<Velloran::CarriableObjectSink>())
                sink->SetLimitReached(true);
    }
    static void Describe(engine::TypeBuilder<ReceiveLog>& type)
    {
        type.Field("fillAfter", &ReceiveLog::fillAfter).Operation("Record", &ReceiveLog::Record);
    }
};

inline const char* CarryInstallers = R"(["asset:Installers/AudioManagerInstaller",
    "asset:Installers/EconomySystemInstaller", "asset:Installers/XpSystemInstaller",
    "asset:Installers/PoolSystemInstaller", "asset:Installers/CarryTestInstaller"])";

// What a test may change in the scene.
struct CarrySceneOptions
{
    std::string converter = R"("InputId": 1, "outputId": 2, "outputPerInputCount": 2,
        "inputPosition": "@Converter/In", "outputPosition": "@Converter/Out", "outputPosScatter": [0.4, 0, 0.4])";
    std::string sink = R"("InputId": 0)";
    std::string upgrades = R"("levelWiseMaxCarry": "asset:Economy/Capacity")";
    std::string carryRoot = R"("carryRoot": "@Player/CarryRoot")";
    std::string extraObjects;   // more objects, each followed by a comma
};

// Positions (world): the player starts at the origin; Sink at x = 10 (a 2-unit box, kind 0),
// SinkB at x = 12 overlapping Sink's edge (kind 0, for two sinks at once), Converter at x = -10
// (a 2-unit box; inputs jump to its centre 1 above, outputs land around its centre).
class CarryFixture : public ::testing::Test
{
protected:
    // Seconds per frame; a test may choose 0.01 so that 0.25 s and 0.15 s are whole frames.
    float frameTime = 0.02f;

    void SetUp() override
    {
        skarrow::RegisterAllTypes();
        engine::TypeRegistry::Global().Asset<CarryTestInstaller>("Test.CarryInstaller");
        engine::TypeRegistry::Global().Component<ReceiveLog>("Test.ReceiveLog");
        previousRoot = engine::DataPaths::Root();
        engine::AssetDatabase::Global().Clear();
        engine::FindHapticStandIn()->Reset();
        WriteAssets();
    }
    void TearDown() override
    {
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::DataPaths::SetRoot(previousRoot);
        engine::StoreDatabase::CloseCurrent();
        engine::FindHapticStandIn()->Reset();
    }

    void Write(const std::string& relative, const std::string& text)
    {
        std::filesystem::create_directories((folder / "data" / relative).parent_path());
        testing_support::WriteFile(folder / "data" / relative, text);
    }

    // Capacity by experience level: 3 at level 0, 4 at level 1, 9 at level 2 (thresholds 10, 30, 60).
    void WriteAssets()
    {
        for (const char* name : {"Cash", "Dig", "BoneOut", "UiButton", "Unlock", "BonePut"})
            Write(std::string("assets/Audio/") + name + ".json", R"({"type": "engine.AudioClip", "duration": 0.3})");
        for (const char* name : {"AudioManagerInstaller", "EconomySystemInstaller", "XpSystemInstaller",
                                 "PoolSystemInstaller"})
            Write(std::string("assets/Installers/") + name + ".json", std::string(R"({"type": ")") + name + "\"}");
        Write("assets/Installers/CarryTestInstaller.json", R"({"type": "Test.CarryInstaller"})");
        Write("assets/Economy/Money.json", R"({"type": "Qelvo.ResourceData", "Name": "Money", "startingAmount": 0})");
        Write("assets/Economy/Resources.json",
              R"({"type": "Qelvo.ResourceDatabase", "idWiseResource": ["asset:Economy/Money"]})");
        Write("assets/Economy/XpLevels.json",
              R"({"type": "Qelvo.LevelValueMapper", "levelValueCurve": {"keys": [[1, 10], [2, 30], [3, 60]]}})");
        Write("assets/Economy/Capacity.json",
              R"({"type": "Qelvo.LevelValueMapper", "levelValueCurve": {"keys": [[0, 3], [1, 4], [2, 9], [3, 12]]}})");
        WriteItem("Fossil0", 0, false);
        WriteItem("Fossil1", 1, false);
        WriteItem("Gem", 2, false);
        WriteItem("ShowOff0", 0, true);
        WriteItem("ShowOff1", 1, true);
        Write("templates/Placeholder.json", R"({"name": "Placeholder", "components": [
            {"type": "EzPoolObject"}, {"type": "engine.SphereCollider", "isTrigger": true, "radius": 0.3},
            {"type": "Velloran.StaticCarriableObject", "id": 1, "ezPoolObject": "@:EzPoolObject"}]})");
    }
    void WriteItem(const std::string& name, int id, bool showOff)
    {
        Write("templates/" + name + ".json", R"({"name": ")" + name + R"(", "components": [
            {"type": "EzPoolObject"}, {"type": "engine.SphereCollider", "isTrigger": true, "radius": 0.3},
            {"type": "Velloran.CarriableObject", "Id": )" + std::to_string(id) +
                                                 R"(, "col": "@:engine.SphereCollider", "WillShowOffOnTouch": )" +
                                                 (showOff ? "true" : "false") + "}]}");
    }

    std::string SceneObjects(const CarrySceneOptions& options) const
    {
        return options.extraObjects + testing_support::AudioManagerObject() + R"(,
    {"name": "Economy", "components": [{"type": "Qelvo.ResourceManager", "resourceDatabase": "asset:Economy/Resources"}]},
    {"name": "Xp", "components": [{"type": "Qelvo.XpManager", "levelValueMapper": "asset:Economy/XpLevels"}]},
    {"name": "Upgrades", "components": [{"type": "Velloran.UpgradeManager", )" +
               options.upgrades + R"(}]},
    {"name": "Pools", "position": [0, -20, 0],
     "components": [{"type": "Velloran.PoolManager",
                     "digTreasurePool": ["@Pools/Fossil0", "@Pools/Fossil1", "@Pools/Gem"]}],
     "children": [
       {"name": "Fossil0", "components": [{"type": "EzPool", "poolObject": "template:Fossil0"}]},
       {"name": "Fossil1", "components": [{"type": "EzPool", "poolObject": "template:Fossil1"}]},
       {"name": "Gem", "components": [{"type": "EzPool", "poolObject": "template:Gem"}]},
       {"name": "ShowOff0", "components": [{"type": "EzPool", "poolObject": "template:ShowOff0"}]},
       {"name": "ShowOff1", "components": [{"type": "EzPool", "poolObject": "template:ShowOff1"}]},
       {"name": "Placeholders", "components": [{"type": "EzPool", "poolObject": "template:Placeholder"}]}]},
    {"name": "Full", "components": [{"type": "Test.ReceiveLog"}]},
    {"name": "Player", "tag": "Player", "position": [0, 0.5, 0],
     "components": [{"type": "engine.RigidBody", "kinematic": true, "gravity": false},
                    {"type": "engine.SphereCollider", "isTrigger": true, "radius": 0.5},
                    {"type": "Velloran.ObjectCarrier", )" + options.carryRoot + R"(,
                     "ReachedMaxCapacity": [{"target": "@Full:Test.ReceiveLog", "call": "Record"}]}],
     "children": [{"name": "CarryRoot", "position": [0, 1, -0.5]}]},
    {"name": "Sink", "position": [10, 0.5, 0],
     "components": [{"type": "engine.BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                    {"type": "Velloran.CarriableObjectSink", )" +
               options.sink + R"(, "ReceivedCarriableObject": [{"target": "@Sink:Test.ReceiveLog", "call": "Record"}]},
                    {"type": "Test.ReceiveLog"}]},
    {"name": "SinkB", "position": [12, 0.5, 0],
     "components": [{"type": "engine.BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                    {"type": "Velloran.CarriableObjectSink", "InputId": 0,
                     "ReceivedCarriableObject": [{"target": "@SinkB:Test.ReceiveLog", "call": "Record"}]},
                    {"type": "Test.ReceiveLog"}]},
    {"name": "Converter", "position": [-10, 0.5, 0],
     "components": [{"type": "engine.BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                    {"type": "Velloran.CarriableObjectConverter", )" +
               options.converter + R"(}],
     "children": [{"name": "In", "position": [0, 1, 0]}, {"name": "Out"}]})";
    }

    // Starts the runtime and loads the carry scene; the first frame is run.
    void Start(const CarrySceneOptions& options = {})
    {
        Write("scenes/Carry.json",
              R"({"name": "Carry", "installers": )" + std::string(CarryInstallers) + R"(, "objects": [)" +
                  SceneObjects(options) + "]}");
        Write("build.json", R"({"scenes": ["scenes/Carry.json"]})");
        skarrow::RuntimeOptions runtimeOptions;
        runtimeOptions.dataFolder = folder / "data";
        runtimeOptions.persistentFolder = folder / "saves";
        runtime = skarrow::CreateRuntime(runtimeOptions);
        if (!runtime)
            throw std::runtime_error("the runtime did not start");
        if (!engine::SceneManager::Current().LoadNow(0))
            throw std::runtime_error("the scene did not load");
        runtime->Frame(frameTime);
        carrier = &Get<Velloran::ObjectCarrier>("Player");
        carrier->ModifiedCarryingList.Add([this](int count) { reportedCounts.push_back(count); });
        carrier->SentLastObjectToSink.Add([this] { ++sentToSink; });
    }

    // Stores the experience record before the run starts (level 2: capacity 9).
    void PresetLevel(int level, int xp)
    {
        engine::PersistentData::SetFolder(folder / "saves");
        ASSERT_TRUE(engine::SaveStore::SaveText(
            "XpData", R"({"xp": )" + std::to_string(xp) + R"(, "level": )" + std::to_string(level) + "}"));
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

    // Takes an item from the pool at `poolPath` and places it into the world, as a dig drop does.
    Velloran::CarriableObject& Place(const std::string& poolPath, engine::Vector3 position)
    {
        EzPoolObject* copy = Get<EzPool>(poolPath).GetPoolObject();
        if (!copy)
            throw std::runtime_error("the pool gave nothing");
        copy->GetTransform().SetPosition(position);
        copy->GetObject().SetSelfActive(true);
        auto& item = *copy->GetObject().FindComponent<Velloran::CarriableObject>();
        item.SetColliderActive(true);
        return item;
    }

    // Places items at the player and runs frames until the carrier took them all (or throws).
    std::vector<Velloran::CarriableObject*> PickUp(const std::vector<std::string>& poolPaths)
    {
        std::vector<Velloran::CarriableObject*> items;
        for (const std::string& path : poolPaths)
        {
            const int before = carrier->GetCurrentCarryCount();
            items.push_back(&Place(path, PlayerPosition()));
            Step();
            if (carrier->GetCurrentCarryCount() != before + 1)
                throw std::runtime_error("the carrier did not pick up an item of " + path);
        }
        return items;
    }

    engine::Vector3 PlayerPosition() { return Object("Player").GetTransform().Position(); }
    void MovePlayer(engine::Vector3 position) { Object("Player").GetTransform().SetPosition(position); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            runtime->Frame(frameTime);
    }
    // Runs frames until one physics step has run (trigger contacts are reported there).
    void Step()
    {
        const double before = runtime->GetClock().fixedTime;
        while (runtime->GetClock().fixedTime == before)
            runtime->Frame(frameTime);
    }
    // Runs frames for `seconds` of scaled time.
    void Run(double seconds)
    {
        const double end = Now() + seconds - 1e-6;
        while (Now() < end)
            runtime->Frame(frameTime);
    }
    double Now() const { return runtime->GetClock().scaledTime; }

    int Played(const std::string& clip) const
    {
        int count = 0;
        for (const engine::PlayRecord& record : runtime->GetService<engine::AudioService>()->Recorder()->played)
            count += record.clipName == clip ? 1 : 0;
        return count;
    }
    static int Vibrations()
    {
        int count = 0;
        for (const engine::PluginCall& call : engine::FindHapticStandIn()->calls)
            count += call.method == "vibrate" ? 1 : 0;
        return count;
    }
    static bool IsColliderOn(const Velloran::CarriableObject& item)
    {
        const engine::Collider* collider = item.GetCollider();
        return collider && collider->IsEnabled();
    }

    testing_support::TempDir folder;
    std::filesystem::path previousRoot;
    std::unique_ptr<engine::Engine> runtime;
    Velloran::ObjectCarrier* carrier = nullptr;
    std::vector<int> reportedCounts;   // every ModifiedCarryingList, in order
    int sentToSink = 0;                // SentLastObjectToSink raises
};

} // namespace carry_tests
