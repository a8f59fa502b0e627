// The core loop in one headless run of the game runtime. The scripted finger drags the joystick,
// and the character runs over a dig site: the shovel under it breaks the chunks of a layer, the
// pieces that drop fly onto the carrier's stack up to its capacity, the full stack points the
// objective arrow at a skeleton pedestal, and in the pedestal's sink the pieces are handed over
// one by one. Each turns the next bone, the last one completes the skeleton (which fills the sink
// and bursts consumables toward the museum), and the bone count is stored a second later.
//
// Apart from a stand-in for the root installer, a call counter and the roll steering on the
// shovel, everything is the game's own: the scene file with its installers, injection, physics
// triggers, designer events, delayed calls, timers, tweens, the save store and the preferences.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/device/DeviceStandIns.h"
#include "engine/inject/Container.h"
#include "engine/inject/Installer.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/Collider.h"
#include "engine/render/CameraRig.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/store/PersistentData.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreDatabase.h"
#include "game/device/HapticManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/XpManager.h"
#include "game/gameplay/CameraManager.h"
#include "game/gameplay/CarriableObjectManager.h"
#include "game/gameplay/CarriableObjectSink.h"
#include "game/gameplay/ConsumableObject.h"
#include "game/gameplay/DigResetter.h"
#include "game/gameplay/DiggableChunk.h"
#include "game/gameplay/ObjectCarrier.h"
#include "game/gameplay/ObjectiveLocator.h"
#include "game/gameplay/SkeletonAssembler.h"
#include "game/tools/CarriableObject.h"
#include "game/tools/EzPool.h"
#include "tests/support/GameSceneJson.h"
#include "tests/support/TempDir.h"
#include "tests/support/SceneLookup.h"

using engine::Vector3;
using Velloran::CarriableObject;

namespace {

// Stands in for the game's root installer, which is not there yet: the dig site, the upgrade
// manager, the objective relay and the consumables' manager from the scene, and one haptic
// service with its constructor defaults.
class LoopTestInstaller final : public engine::Installer
{
public:
    void InstallBindings(engine::Container& container) override
    {
        container.BindFromHierarchy<Velloran::DigResetter>();
        container.BindFromHierarchy<Velloran::UpgradeManager>();
        container.BindFromHierarchy<Velloran::ObjectiveLocatorManager>();
        container.BindFromHierarchy<Velloran::CarriableObjectManager>();
        container.BindNew<Ombrix::Native::HapticManager>();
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

// Sits on the shovel's object before the digger, so it sees each chunk contact first, and
// steers the seeded random source for the hit that follows: the drop roll (a whole number of
// [0, 10), a 0 drops) comes from `rolls` and the kind of a drop from `kinds`, in order. The
// random source stays the game's; only its seed is chosen, so a short run gives the pieces the
// loop needs. The drop rate itself is the dig site tests' matter.
class DropRolls final : public engine::Component
{
public:
    std::vector<int> rolls;   // per chunk hit
    std::vector<int> kinds;   // per drop
    int kindCount = 1;        // kinds the experience level unlocks
    int hits = 0;         // chunk contacts seen
    int dropCount = 0;    // drops among them

    void OnTriggerEntered(engine::Collider& other) override
    {
        if (!other.GetObject().FindComponent<Velloran::DiggableChunk>() || hits >= static_cast<int>(rolls.size()))
            return;
        const int roll = rolls[static_cast<size_t>(hits++)];
        const bool dropping = roll == 0 && dropCount < static_cast<int>(kinds.size());
        const int kind = dropping ? kinds[static_cast<size_t>(dropCount++)] : 0;
        engine::Random::Seed(SeedFor(roll, kind));
    }
    static void Describe(engine::TypeBuilder<DropRolls>&) {}

private:
    uint64_t SeedFor(int roll, int kind) const
    {
        for (uint64_t seed = 1; seed < 100000; ++seed)
        {
            engine::Random::Seed(seed);
            if (engine::Random::Range(0, 10) != roll)
                continue;
            if (roll == 0 && kindCount >= 2 && engine::Random::Range(0, kindCount) != kind)
                continue;
            return seed;
        }
        ADD_FAILURE() << "no seed gives roll " << roll << " and kind " << kind;
        return 1;
    }
};

// The site: three layers of eight chunks, top first, 0.32 apart; chunk c of each layer at
// x = 2 + c, one unit apart, so the shovel (0.8 ahead of the character) touches one chunk at a
// time. The character stands on the site's floor, which goes down a layer step at each layer
// change and takes the character along: the shovel is level with the current layer. A new game
// starts on layer 1.
constexpr int Layers = 3;
constexpr int ChunksPerLayer = 8;
constexpr float LayerStep = 0.32f;
const Vector3 SitePosition{2, 0.5f, 0};

// The pedestal: three bones, its sink a 3-unit box on the character's way; a wall behind the
// sink stops the character inside it (at x = 17.25 less the radius).
const Vector3 PedestalPosition{15, 0.5f, 2};
const Vector3 SinkPosition{15, 0.5f, 0};
const std::vector<Vector3> BonePositions{{14, 1.5f, 2}, {15, 1.5f, 2}, {16, 1.5f, 2}};
constexpr float StopX = 17.25f - 0.5f;

// Experience level 2 unlocks kinds 0 and 1, and the capacity curve gives 5 there. Each piece
// the sink receives is worth 10 experience, so the third one reaches level 3 (capacity 6).
constexpr int Capacity = 5;
constexpr int CapacityAtLevel3 = 6;

// The rolls of the hits and the kinds of the drops. On the way to the pedestal, over layer 1,
// pieces come out of hits 1, 2, 4, 5, 6 and 8; the second is of kind 1. The stack is full at the
// fifth piece, so the sixth stays on the floor, which moves down with it at once: hit 8 is the
// layer's last chunk. On the way back, over layer 2, hits 10 and 12 drop.
const std::vector<int> Rolls{0, 0, 7, 0, 0, 0, 2, 0, 5, 0, 3, 0, 8, 1, 6, 9};
const std::vector<int> Kinds{0, 1, 0, 0, 0, 0, 0, 0};
const std::vector<int> DroppingHits{1, 2, 4, 5, 6, 8};
const std::vector<int> DroppingHitsBack{10, 12};

std::string ChunkPath(int layer, int chunk)
{
    return "DigSite/Layer" + std::to_string(layer) + "/Chunk" + std::to_string(chunk);
}

std::string DigSiteObject()
{
    std::string layerRefs;
    std::string layerObjects;
    for (int l = 0; l < Layers; ++l)
    {
        std::string chunkRefs;
        std::string chunkObjects;
        for (int c = 0; c < ChunksPerLayer; ++c)
        {
            chunkRefs += std::string(c ? ", " : "") + "\"@" + ChunkPath(l, c) + "\"";
            chunkObjects += std::string(c ? ", " : "") + R"({"name": "Chunk)" + std::to_string(c) +
                            R"(", "tag": "Chunk", "position": [)" + std::to_string(c) + R"(, 0, 0], "components": [
                {"type": "engine.BoxCollider", "isTrigger": true, "enabled": false, "size": [0.6, 0.2, 0.6]},
                {"type": "engine.ShapeRenderer", "material": "asset:Dig/Chunk"},
                {"type": "Velloran.DiggableChunk"}]})";
        }
        const std::string name = "Layer" + std::to_string(l);
        layerRefs += std::string(l ? ", " : "") + "\"@DigSite/" + name + "\"";
        const std::string y = std::to_string(-LayerStep * static_cast<float>(l));
        layerObjects += R"(, {"name": ")" + name + R"(", "position": [0, )" + y + R"(, 0], "components": [
            {"type": "Velloran.DigLayer", "colliders": [)" + chunkRefs + R"(], "chunks": [)" + chunkRefs + R"(]},
            {"type": "Velloran.DiggableChunkGroup"}],
          "children": [)" + chunkObjects + "]}";
    }
    return R"({"name": "DigSite", "position": [2, 0.5, 0], "components": [{"type": "Velloran.DigResetter",
        "floor": "@DigSite/Floor", "digUnderFloor": ["@DigSite/Walls/North", "@DigSite/Walls/South"],
        "oddMaterial": "asset:Dig/Odd", "evenMaterial": "asset:Dig/Even",
        "startingChunksCount": )" +
           std::to_string(ChunksPerLayer) + R"(, "layers": [)" + layerRefs + R"(]}],
     "children": [
       {"name": "Floor", "components": [{"type": "engine.BoxCollider", "center": [0, -0.7, 0], "size": [40, 1, 40]}]},
       {"name": "Walls", "children": [
         {"name": "North", "components": [{"type": "engine.ShapeRenderer", "shape": "Plane"}]},
         {"name": "South", "components": [{"type": "engine.ShapeRenderer", "shape": "Plane"}]}]})" +
           layerObjects + "]}";
}

std::string PedestalObject()
{
    const char* names[] = {"Skull", "Ribs", "Tail"};
    std::string refs;
    std::string bones;
    for (int i = 0; i < 3; ++i)
    {
        refs += std::string(i ? ", " : "") + "\"@Pedestal/Bones/" + names[i] + "\"";
        bones += std::string(i ? ", " : "") + R"({"name": ")" + names[i] + R"(", "position": [)" +
                 std::to_string(i - 1) +
                 R"(, 1, 0], "components": [{"type": "engine.ShapeRenderer", "material": "asset:Bones/Hollow"}]})";
    }
    return R"({"name": "Pedestal", "position": [15, 0.5, 2], "components": [{"type": "Velloran.SkeletonAssembler",
        "carriableObjectSink": "@Pedestal/Sink:Velloran.CarriableObjectSink",
        "hollowMaterial": "asset:Bones/Hollow", "boneMaterial": "asset:Bones/Bone",
        "bones": [)" + refs + R"(], "saveDataKey": "Rex",
        "CompletedAssembly": [
          {"target": "@Pedestal/Sink:Velloran.CarriableObjectSink", "call": "SetLimitReached", "arg": true},
          {"target": "@Pedestal/Source:Velloran.ConsumableObjectSource", "call": "SpawnConsumables", "arg": 5},
          {"target": "@Completed:CoreLoopTest.Counter", "call": "Count"}]}],
     "children": [
       {"name": "Sink", "position": [0, 0, -2], "components": [
         {"type": "engine.BoxCollider", "isTrigger": true, "size": [3, 2, 3]},
         {"type": "Velloran.CarriableObjectSink", "InputId": 0,
          "ReceivedCarriableObject": [{"target": "@Pedestal:Velloran.SkeletonAssembler", "call": "RevealBone"},
                                      {"target": "@Xp:Qelvo.XpAdder", "call": "AddXp", "arg": 10}]}]},
       {"name": "Source", "position": [0, 1, 0], "components": [{"type": "Velloran.ConsumableObjectSource"}]},
       {"name": "Bones", "children": [)" +
           bones + "]}]}";
}

// The character: its body and solid sphere, the shovel ahead of it (its own kinematic body, as a
// digger's object carries one), the carrier on a child object of its own, the stack root on the
// back and the objective arrow above. The carrier keeps away from the body's solid sphere: every
// collider of the carrier's object reports its entries to the carrier, and each entry into a
// sink starts a hand-over chain of its own.
std::string PlayerObjects()
{
    return R"(
    {"name": "Canvas", "children": [
      {"name": "Joystick", "components": [{"type": "Joystick", "_innerCircle": "@Canvas/Joystick/Knob",
                                           "_outerCircle": "@Canvas/Joystick/Ring"}],
       "children": [{"name": "Ring", "active": false}, {"name": "Knob", "active": false}]}]},
    {"name": "Wall", "position": [17.5, 1, 0], "components": [{"type": "engine.BoxCollider", "size": [0.5, 3, 10]}]},
    {"name": "WestWall", "position": [-2.5, 1, 0], "components": [{"type": "engine.BoxCollider", "size": [0.5, 3, 10]}]},
    {"name": "Hits", "components": [{"type": "CoreLoopTest.Counter"}]},
    {"name": "Completed", "components": [{"type": "CoreLoopTest.Counter"}]},
    {"name": "ToPedestal", "components": [{"type": "Velloran.ObjectiveLocationSetter", "target": "@Pedestal"}]},
    {"name": "Locator", "components": [{"type": "Velloran.ObjectiveLocator", "character": "@Player",
                                        "arrowRoot": "@Player/Arrow", "hideOnDistance": 9}]},
    {"name": "Player", "tag": "Player", "position": [0, 0.5, 0],
     "components": [{"type": "engine.RigidBody"}, {"type": "engine.SphereCollider", "radius": 0.5},
                    {"type": "JoystickControlledCharacter", "_joystick": "@Canvas/Joystick", "_meshRoot": "@Player/Mesh"}],
     "children": [
       {"name": "Mesh"},
       {"name": "Shovel", "position": [0.8, -0.3, 0], "components": [
         {"type": "CoreLoopTest.DropRolls"},
         {"type": "engine.RigidBody", "kinematic": true, "gravity": false},
         {"type": "engine.BoxCollider", "isTrigger": true, "size": [0.3, 0.2, 0.3]},
         {"type": "Velloran.Digger", "collidedWithDiggableChunk": [{"target": "@Hits:CoreLoopTest.Counter", "call": "Count"}]}]},
       {"name": "Carrier", "components": [
         {"type": "engine.SphereCollider", "isTrigger": true, "radius": 1.0},
         {"type": "Velloran.ObjectCarrier", "carryRoot": "@Player/CarryRoot",
          "ReachedMaxCapacity": [{"target": "@ToPedestal:Velloran.ObjectiveLocationSetter", "call": "SetObjectiveLocation"}]}]},
       {"name": "CarryRoot", "position": [0, 1, -0.5]},
       {"name": "Arrow", "position": [0, 2, 0]}]})";
}

std::string LoopScene()
{
    return R"({"name": "Loop", "installers": ["asset:Installers/AudioManagerInstaller",
        "asset:Installers/EconomySystemInstaller", "asset:Installers/XpSystemInstaller",
        "asset:Installers/PoolSystemInstaller", "asset:Installers/CameraManagerInstaller",
        "asset:Installers/LoopTestInstaller"],
      "objects": [)" +
           testing_support::AudioManagerObject() + R"(,
    {"name": "Economy", "components": [{"type": "Qelvo.ResourceManager", "resourceDatabase": "asset:Economy/Resources"}]},
    {"name": "Xp", "components": [{"type": "Qelvo.XpManager", "levelValueMapper": "asset:Economy/XpLevels"},
                                  {"type": "Qelvo.XpAdder"}]},
    {"name": "Upgrades", "components": [{"type": "Velloran.UpgradeManager", "levelWiseMaxCarry": "asset:Economy/Capacity"}]},
    {"name": "Objectives", "components": [{"type": "Velloran.ObjectiveLocatorManager"}]},
    {"name": "Pools", "position": [0, -20, 0],
     "components": [{"type": "Velloran.PoolManager", "digTreasurePool": ["@Pools/Fossil0", "@Pools/Fossil1"]}],
     "children": [
       {"name": "Fossil0", "components": [{"type": "EzPool", "poolObject": "template:Fossil0"}]},
       {"name": "Fossil1", "components": [{"type": "EzPool", "poolObject": "template:Fossil1"}]},
       {"name": "Sparks", "components": [{"type": "EzPool", "poolObject": "template:Spark"}]}]},
    {"name": "Effects", "components": [{"type": "Velloran.CarriableObjectManager",
        "objectConsumer": "@Museum/Till:Velloran.ObjectConsumer", "consumablePool": ["@Pools/Sparks"]}]},
    {"name": "Museum", "position": [8, 1, 10], "children": [
      {"name": "Till", "components": [{"type": "Velloran.ObjectConsumer"}]}]},
    {"name": "Cameras",
     "components": [
        {"type": "engine.Animator", "states": [{"name": "Museum"}, {"name": "DigSite"}, {"name": "Peek"}]},
        {"type": "engine.CameraStateSet", "animator": "@Cameras",
         "states": [{"state": "Museum", "view": "@Cameras/Museum"}, {"state": "DigSite", "view": "@Cameras/DigSite"},
                    {"state": "Peek", "view": "@Cameras/Peek"}]}],
     "children": [
        {"name": "Museum", "components": [{"type": "engine.CameraView", "followTarget": "@Player", "followOffset": [0, 10, -8]}]},
        {"name": "DigSite", "components": [{"type": "engine.CameraView", "followTarget": "@Player", "followOffset": [0, 16, -4]}]},
        {"name": "Peek", "components": [{"type": "engine.CameraView", "followOffset": [0, 6, -6]}]}]},
    {"name": "CameraManager",
     "components": [{"type": "Velloran.CameraManager", "peekCamera": "@Cameras/Peek", "cameraStateAnimator": "@Cameras"}]},
    {"name": "DigSiteVolume", "position": [5.5, 0.5, 0],
     "components": [{"type": "engine.BoxCollider", "isTrigger": true, "size": [9, 2, 6]},
                    {"type": "Velloran.TriggerEnterCamSwitcher", "compareTag": "Player", "cameraState": "DigSite"}]},
    {"name": "MuseumVolume", "position": [14, 0.5, 0],
     "components": [{"type": "engine.BoxCollider", "isTrigger": true, "size": [4, 2, 6]},
                    {"type": "Velloran.TriggerEnterCamSwitcher", "compareTag": "Player", "cameraState": "Museum"}]},
    )" + DigSiteObject() +
           ",\n" + PedestalObject() + "," + PlayerObjects() + "]}";
}

// A piece as it was first seen out of its pool.
struct Drop
{
    engine::Handle<CarriableObject> item;
    int kind = 0;
    int hit = 0;           // the chunk hits so far then: the hit that dropped it
    Vector3 position;      // where it lay
    bool onFloor = false;  // a child of the dig site's floor
    bool colliderOn = false;
};

// What happened at one hand-over to the sink.
struct HandOver
{
    double time = 0.0;
    const CarriableObject* item = nullptr;   // the piece that went
    std::string looks;          // the bones right after it
    Vector3 receivePoint;       // the sink's receive offset right after it
    int completions = 0;
    bool sinkFull = false;
};

class CoreLoopScene : public ::testing::Test
{
protected:
    static constexpr float FrameTime = 0.01f;   // 0.25 s and 0.15 s are whole frames

    void SetUp() override
    {
        skarrow::RegisterAllTypes();
        engine::TypeRegistry::Global().Asset<LoopTestInstaller>("CoreLoopTest.Installer");
        engine::TypeRegistry::Global().Component<CallCounter>("CoreLoopTest.Counter");
        engine::TypeRegistry::Global().Component<DropRolls>("CoreLoopTest.DropRolls");
        previousRoot = engine::DataPaths::Root();
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        engine::FindHapticStandIn()->Reset();
        WriteAssets();
        Write("scenes/Loop.json", LoopScene());
        Write("build.json", R"({"scenes": ["scenes/Loop.json"]})");
        // An earlier run left the player at experience level 2.
        engine::PersistentData::SetFolder(folder / "saves");
        ASSERT_TRUE(engine::SaveStore::SaveText("XpData", R"({"xp": 30, "level": 2})"));
    }
    void TearDown() override
    {
        // Teardown hooks save, so the scene goes while the store's folder exists.
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        engine::DataPaths::SetRoot(previousRoot);
        engine::StoreDatabase::CloseCurrent();
        engine::FindHapticStandIn()->Reset();
    }

    void Write(const std::string& relative, const std::string& text)
    {
        std::filesystem::create_directories((folder / "data" / relative).parent_path());
        testing_support::WriteFile(folder / "data" / relative, text);
    }

    void WriteAssets()
    {
        for (const char* name : {"Cash", "Dig", "BoneOut", "UiButton", "Unlock", "BonePut"})
            Write(std::string("assets/Audio/") + name + ".json", R"({"type": "engine.AudioClip", "duration": 0.3})");
        for (const char* name :
             {"AudioManagerInstaller", "EconomySystemInstaller", "XpSystemInstaller", "PoolSystemInstaller",
              "CameraManagerInstaller"})
            Write(std::string("assets/Installers/") + name + ".json", std::string(R"({"type": ")") + name + "\"}");
        Write("assets/Installers/LoopTestInstaller.json", R"({"type": "CoreLoopTest.Installer"})");
        Write("assets/Economy/Money.json", R"({"type": "Qelvo.ResourceData", "Name": "Money", "startingAmount": 0})");
        Write("assets/Economy/Resources.json",
              R"({"type": "Qelvo.ResourceDatabase", "idWiseResource": ["asset:Economy/Money"]})");
        Write("assets/Economy/XpLevels.json",
              R"({"type": "Qelvo.LevelValueMapper", "levelValueCurve": {"keys": [[1, 10], [2, 30], [3, 60]]}})");
        Write("assets/Economy/Capacity.json",
              R"({"type": "Qelvo.LevelValueMapper", "levelValueCurve": {"keys": [[0, 3], [1, 4], [2, 5], [3, 6]]}})");
        Write("assets/Dig/Odd.json", R"({"type": "engine.Material", "color": "#804020"})");
        Write("assets/Dig/Even.json", R"({"type": "engine.Material", "color": "#C08040"})");
        Write("assets/Dig/Chunk.json", R"({"type": "engine.Material", "color": "#605040"})");
        Write("assets/Bones/Hollow.json", R"({"type": "engine.Material", "color": [0.5, 0.8, 1, 0.4]})");
        Write("assets/Bones/Bone.json", R"({"type": "engine.Material", "color": [0.9, 0.85, 0.7, 1]})");
        // Pieces of kind 1 show off when picked up.
        for (int kind = 0; kind < 2; ++kind)
            Write("templates/Fossil" + std::to_string(kind) + ".json",
                  R"({"name": "Fossil)" + std::to_string(kind) + R"(", "components": [
                      {"type": "EzPoolObject"},
                      {"type": "engine.SphereCollider", "isTrigger": true, "radius": 0.2},
                      {"type": "Velloran.CarriableObject", "Id": )" +
                      std::to_string(kind) + R"(, "col": "@:engine.SphereCollider", "WillShowOffOnTouch": )" +
                      (kind == 1 ? "true" : "false") + "}]}");
        Write("templates/Spark.json",
              R"({"name": "Spark", "components": [{"type": "EzPoolObject"}, {"type": "Velloran.ConsumableObject"}]})");
    }

    // Starts the runtime and loads the loop scene; the first frame is run.
    void Start()
    {
        skarrow::RuntimeOptions options;
        options.dataFolder = folder / "data";
        options.persistentFolder = folder / "saves";
        runtime = skarrow::CreateRuntime(options);
        if (!runtime)
            throw std::runtime_error("the runtime did not start");
        if (!engine::SceneManager::Current().LoadNow(0))
            throw std::runtime_error("the loop scene did not load");
        runtime->Frame(FrameTime);
    }

    // Ends the run (teardown saves included) and starts a new one over the same folders.
    void Restart()
    {
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        Start();
    }

    // Gives the shovel its rolls and follows the carrier; for the first run only.
    void Listen()
    {
        DropRolls& rolls = Get<DropRolls>("Player/Shovel");
        rolls.rolls = Rolls;
        rolls.kinds = Kinds;
        rolls.kindCount = 2;   // levels 2 and 3 both draw among the two pools there are
        Velloran::ObjectCarrier& carrier = Carrier();
        carrier.ModifiedCarryingList.Add([this](int count) {
            counts.push_back(count);
            countTimes.push_back(Now());
        });
        carrier.SentLastObjectToSink.Add([this] {
            handOvers.push_back({Now(), HandedItem(), Looks(), Sink().GetObjectReceivePosition(), Completions(),
                                 Sink().IsAtMaximumCapacity});
        });
    }

    // Runs frames until `done` holds after one (true), or `seconds` passed (false). After every
    // frame it notes the pieces new out of their pools, the camera state and when the arrow
    // showed and hid.
    template <class Done>
    bool RunUntil(Done done, double seconds)
    {
        const double end = Now() + seconds;
        while (Now() < end)
        {
            runtime->Frame(FrameTime);
            Watch();
            if (done())
                return true;
        }
        return false;
    }
    void RunFor(double seconds)
    {
        RunUntil([] { return false; }, seconds);
    }

    void Watch()
    {
        std::vector<CarriableObject*> pieces;
        for (engine::SceneObject* root : runtime->ActiveScene()->RootObjects())
            root->FindComponentsInTree<CarriableObject>(pieces);
        engine::Transform* floor = &Object("DigSite/Floor").GetTransform();
        std::vector<const CarriableObject*> out;
        for (CarriableObject* piece : pieces)
        {
            if (!piece->GetObject().IsActiveInTree())
                continue;
            out.push_back(piece);
            // A copy back from its pool counts again.
            if (std::find(outLastFrame.begin(), outLastFrame.end(), piece) != outLastFrame.end())
                continue;
            const engine::Collider* collider = piece->GetCollider();
            drops.push_back({engine::Handle<CarriableObject>(piece), piece->Id, Hits(),
                             piece->GetTransform().Position(), piece->GetTransform().Parent() == floor,
                             collider && collider->IsEnabled()});
        }
        outLastFrame = std::move(out);

        const CameraState camera = Get<Velloran::CameraManager>("CameraManager").CurrentCameraState();
        if (cameraStates.empty() || cameraStates.back() != camera)
            cameraStates.push_back(camera);
        const bool shown = Object("Player/Arrow").IsSelfActive();
        if (shown && arrowShownAt < 0.0)
        {
            arrowShownAt = Now();
            arrowPointing = Object("Player/Arrow").GetTransform().Forward();
            playerWhenShown = PlayerPosition();
        }
        if (!shown && arrowShownAt >= 0.0 && arrowHiddenAt < 0.0)
        {
            arrowHiddenAt = Now();
            playerWhenHidden = PlayerPosition();
        }
    }

    // The finger goes down, drags 100 pixels to the right and stays down: the character runs +x.
    void DragRight()
    {
        engine::ScriptedPointer& finger = runtime->GetService<engine::InputService>()->Script();
        const double now = runtime->GetClock().unscaledTime;
        finger.PressAt(now + 0.05, {540, 500});
        finger.DragAt(now + 0.05, {540, 500}, {640, 500}, 0.2, 5);
    }
    void ReleaseFinger(engine::Vector2 at)
    {
        runtime->GetService<engine::InputService>()->Script().ReleaseAt(runtime->GetClock().unscaledTime, at);
    }

    // The first part of the loop: over the pit and on until the shovel is past its last chunk.
    void RunOverThePit()
    {
        DragRight();
        ASSERT_TRUE(RunUntil([this] { return PlayerPosition().x > SitePosition.x + ChunksPerLayer + 1.5f; }, 3.0))
            << "the character never got past the pit";
    }
    // On into the sink and against the wall behind it, until the chain of hand-overs ended.
    void RunIntoTheSink()
    {
        ASSERT_TRUE(RunUntil([this] { return Carrier().IsInsideSink(); }, 2.0)) << "the carrier never entered the sink";
        enteredSinkAt = Now();
        RunFor(1.0);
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

    Velloran::ObjectCarrier& Carrier() { return Get<Velloran::ObjectCarrier>("Player/Carrier"); }
    Velloran::CarriableObjectSink& Sink() { return Get<Velloran::CarriableObjectSink>("Pedestal/Sink"); }
    Velloran::SkeletonAssembler& Pedestal() { return Get<Velloran::SkeletonAssembler>("Pedestal"); }
    Velloran::DigResetter& Site() { return Get<Velloran::DigResetter>("DigSite"); }
    int Hits() { return Get<CallCounter>("Hits").count; }
    int Completions() { return Get<CallCounter>("Completed").count; }
    Vector3 PlayerPosition() { return Object("Player").GetTransform().Position(); }
    double Now() const { return runtime->GetClock().scaledTime; }

    // The piece that has just gone to the sink: under it, no longer carried, not noted before.
    const CarriableObject* HandedItem()
    {
        for (const Drop& drop : drops)
        {
            const CarriableObject* piece = drop.item.Get();
            bool noted = false;
            for (const HandOver& before : handOvers)
                noted = noted || before.item == piece;
            if (piece && !noted && !piece->IsBeingCarried &&
                piece->GetTransform().Parent() == &Object("Pedestal/Sink").GetTransform())
                return piece;
        }
        return nullptr;
    }

    // 'B' for a bone in the bone material, 'h' for one in the hollow material, '?' otherwise.
    std::string Looks()
    {
        engine::Material* bone = engine::AssetDatabase::Global().Load<engine::Material>("Bones/Bone");
        engine::Material* hollow = engine::AssetDatabase::Global().Load<engine::Material>("Bones/Hollow");
        std::string looks;
        for (const char* name : {"Skull", "Ribs", "Tail"})
        {
            const engine::Material* shown =
                Get<engine::ShapeRenderer>(std::string("Pedestal/Bones/") + name).ShownMaterial();
            looks += shown == bone ? 'B' : (shown == hollow ? 'h' : '?');
        }
        return looks;
    }

    int Played(const std::string& clip) const
    {
        int count = 0;
        for (const engine::PlayRecord& record : runtime->GetService<engine::AudioService>()->Recorder()->played)
            count += record.clipName == clip ? 1 : 0;
        return count;
    }

    static bool IsQueued(const CarriableObject& piece)
    {
        return piece.GetObject().FindComponent<EzPoolObject>()->IsQueued();
    }

    static int Vibrations()
    {
        int count = 0;
        for (const engine::PluginCall& call : engine::FindHapticStandIn()->calls)
            count += call.method == "vibrate" ? 1 : 0;
        return count;
    }

    // The consumables out of their pool.
    int SparksOut()
    {
        int out = 0;
        for (engine::SceneObject* root : runtime->ActiveScene()->RootObjects())
            if (root->FindComponent<Velloran::ConsumableObject>() && root->IsSelfActive())
                ++out;
        return out;
    }

    testing_support::TempDir folder;
    std::filesystem::path previousRoot;
    std::unique_ptr<engine::Engine> runtime;

    std::vector<Drop> drops;            // in the order they dropped
    std::vector<const CarriableObject*> outLastFrame;   // pieces out of their pools, for Watch
    std::vector<CameraState> cameraStates;    // the camera manager's state at each change
    std::vector<int> counts;            // every ModifiedCarryingList
    std::vector<double> countTimes;     // and when it came
    std::vector<HandOver> handOvers;    // every SentLastObjectToSink
    double enteredSinkAt = -1.0;        // the frame the carrier entered the sink
    double arrowShownAt = -1.0;
    double arrowHiddenAt = -1.0;
    Vector3 arrowPointing;
    Vector3 playerWhenShown;
    Vector3 playerWhenHidden;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Over the pit: every chunk of the layer breaks under the shovel, the pieces drop where their
// chunks were and fly onto the stack, the full stack points the arrow at the pedestal, and the
// last chunk's piece, left lying, goes down with the floor at the layer change.
TEST_F(CoreLoopScene, TheShovelBreaksTheLayerAndTheCarrierPicksThePiecesUpToItsCapacity)
{
    engine::LogCapture log;
    Start();
    Listen();
    ASSERT_EQ(Site().CurrentLayer(), 1);
    ASSERT_EQ(Carrier().maxCapacity, Capacity);
    EXPECT_FALSE(Object("Player/Arrow").IsSelfActive());

    RunOverThePit();

    // Every chunk of layer 1 broke, one hit each, and the layer changed at the last one.
    EXPECT_EQ(Hits(), ChunksPerLayer);
    for (int c = 0; c < ChunksPerLayer; ++c)
        EXPECT_FALSE(Object(ChunkPath(1, c)).IsActiveInTree()) << "chunk " << c;
    EXPECT_EQ(Site().CurrentLayer(), 2);
    EXPECT_FALSE(Object("DigSite/Layer1").IsSelfActive());
    EXPECT_FLOAT_EQ(Object("DigSite/Floor").GetTransform().LocalPosition().y, -2 * LayerStep);
    EXPECT_EQ(engine::Preferences::GetInt("CurrentLayer", -1), 2);
    for (int c = 0; c < ChunksPerLayer; ++c)
        EXPECT_TRUE(Object(ChunkPath(2, c)).IsActiveInTree()) << "chunk " << c;
    EXPECT_EQ(Played("Dig"), ChunksPerLayer);
    // The player's body entered the dig site's camera volume on the way.
    ASSERT_GE(cameraStates.size(), 2u);
    EXPECT_EQ(cameraStates[0], CameraState::Museum);
    EXPECT_EQ(cameraStates[1], CameraState::DigSite);

    // A roll of 0 dropped a piece of the drawn kind on the floor, where its chunk was.
    ASSERT_EQ(drops.size(), DroppingHits.size());
    for (size_t i = 0; i < drops.size(); ++i)
    {
        SCOPED_TRACE("drop " + std::to_string(i));
        EXPECT_EQ(drops[i].hit, DroppingHits[i]);
        EXPECT_EQ(drops[i].kind, Kinds[i]);
        EXPECT_TRUE(drops[i].onFloor);
        EXPECT_TRUE(drops[i].colliderOn);
        // The last chunk's piece was first seen after the layer change had moved the floor.
        const float down = DroppingHits[i] == ChunksPerLayer ? LayerStep : 0.0f;
        const Vector3 chunk = SitePosition + Vector3(static_cast<float>(DroppingHits[i] - 1), -LayerStep - down, 0);
        ExpectNear(drops[i].position, chunk, 1e-4f, "where it dropped");
    }

    // The first five went onto the stack in the order they dropped.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Played("BoneOut"), Capacity);
    const auto& stack = Carrier().CarriedObjects();
    ASSERT_EQ(stack.size(), static_cast<size_t>(Capacity));
    for (int i = 0; i < Capacity; ++i)
    {
        EXPECT_EQ(stack[static_cast<size_t>(i)].Get(), drops[static_cast<size_t>(i)].item.Get()) << "slot " << i;
        EXPECT_TRUE(drops[static_cast<size_t>(i)].item->IsBeingCarried) << "slot " << i;
    }

    // The sixth stays on the floor, which took it 0.32 down at the layer change.
    CarriableObject& left = *drops[5].item;
    EXPECT_FALSE(left.IsBeingCarried);
    EXPECT_TRUE(left.GetCollider()->IsEnabled());
    EXPECT_EQ(left.GetTransform().Parent(), &Object("DigSite/Floor").GetTransform());
    ExpectNear(left.GetTransform().Position(), drops[5].position, 1e-4f, "the left piece");

    // The fifth pickup filled the stack and set the pedestal as the objective, in that frame.
    ASSERT_GE(arrowShownAt, 0.0);
    ASSERT_EQ(countTimes.size(), counts.size());
    EXPECT_EQ(arrowShownAt, countTimes.back());
    const Vector3 toPedestal(PedestalPosition.x - playerWhenShown.x, 0, PedestalPosition.z - playerWhenShown.z);
    ExpectNear(arrowPointing, toPedestal.Normalized(), 1e-3f, "the arrow");
    EXPECT_EQ(Get<Velloran::ObjectiveLocator>("Locator").TargetPosition(), PedestalPosition);

    // By the time the carrier reaches the sink the flights are over: the pieces rest on their
    // slots, upright and at unit scale.
    ASSERT_TRUE(RunUntil([this] { return Carrier().IsInsideSink(); }, 2.0));
    for (int i = 0; i < Capacity; ++i)
    {
        SCOPED_TRACE("slot " + std::to_string(i));
        engine::Transform& piece = drops[static_cast<size_t>(i)].item->GetTransform();
        EXPECT_EQ(piece.Parent(), &Object("Player/CarryRoot").GetTransform());
        ExpectNear(piece.LocalPosition(), Vector3(0, 0.12f * static_cast<float>(i), 0), 1e-5f, "position");
        ExpectNear(piece.LocalScale(), Vector3::One(), 1e-5f, "scale");
        EXPECT_LT(engine::Quaternion::Angle(piece.LocalRotation(), engine::Quaternion::Identity()), 1e-3f);
    }
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty()) << log.Texts(engine::LogLevel::Warning)[0];
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error)[0];
}

// In the sink: the newest pieces of the pedestal's kind go first, 0.25 s after the entry and then
// every 0.15 s; each turns the next bone, the third completes the skeleton once, which fills the
// sink, so the chain stops with a piece of the kind still on the stack. The count is stored a
// second after the last reveal.
TEST_F(CoreLoopScene, ThePiecesHandedToThePedestalTurnItsBonesOneByOneAndCompleteItOnce)
{
    engine::LogCapture log;
    Start();
    Listen();
    RunOverThePit();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    RunIntoTheSink();
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    // Against the wall, inside the sink, the arrow hidden on the way in.
    EXPECT_NEAR(PlayerPosition().x, StopX, 1e-3f);
    EXPECT_TRUE(Carrier().IsInsideSink());
    ASSERT_GE(arrowHiddenAt, 0.0);
    EXPECT_LT((PedestalPosition - playerWhenHidden).SquaredLength(), 9.0f);
    // The museum's camera volume switched the view back on the way in.
    EXPECT_EQ(cameraStates,
              (std::vector<CameraState>{CameraState::Museum, CameraState::DigSite, CameraState::Museum}));
    engine::CameraView* view = runtime->GetService<engine::CameraRig>()->LiveView();
    EXPECT_EQ(view, &Get<engine::CameraView>("Cameras/Museum"));

    ASSERT_EQ(handOvers.size(), 3u);
    const double expectedTimes[] = {0.25, 0.40, 0.55};
    const char* expectedLooks[] = {"Bhh", "BBh", "BBB"};
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE("hand-over " + std::to_string(i));
        EXPECT_NEAR(handOvers[i].time - enteredSinkAt, expectedTimes[i], 1e-4);
        EXPECT_EQ(handOvers[i].item, drops[4 - i].item.Get());
        EXPECT_EQ(handOvers[i].looks, expectedLooks[i]);
        // The next piece lands on the bone just revealed.
        ExpectNear(handOvers[i].receivePoint, BonePositions[i] - SinkPosition, 1e-5f, "receive point");
        EXPECT_EQ(handOvers[i].completions, i == 2 ? 1 : 0);
        EXPECT_EQ(handOvers[i].sinkFull, i == 2);
    }
    EXPECT_EQ(Completions(), 1);
    EXPECT_TRUE(Pedestal().IsComplete());
    EXPECT_EQ(Pedestal().CurrentBone(), 3);
    EXPECT_EQ(Played("BonePut"), 3);
    EXPECT_EQ(Vibrations(), Capacity + 3);   // a light one per pickup and per hand-over
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 4, 3, 2}));
    // The sink's pieces gave their experience: level 3, and the carrier took its new capacity.
    EXPECT_EQ(Get<Qelvo::XpManager>("Xp").GetCurrentLevel(), 3);
    EXPECT_EQ(Carrier().maxCapacity, CapacityAtLevel3);

    // The newest pieces of kind 0 went first (drops 4, 3, 2); the oldest one and the kind-1 piece
    // stay, restacked from the bottom.
    const auto& stack = Carrier().CarriedObjects();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[0].Get(), drops[0].item.Get());
    EXPECT_EQ(stack[1].Get(), drops[1].item.Get());
    ExpectNear(drops[0].item->GetTransform().LocalPosition(), Vector3::Zero(), 1e-5f, "bottom of the stack");
    ExpectNear(drops[1].item->GetTransform().LocalPosition(), Vector3(0, 0.12f, 0), 1e-5f, "next on the stack");
    for (int i : {2, 3, 4})
    {
        CarriableObject& piece = *drops[static_cast<size_t>(i)].item;
        EXPECT_FALSE(piece.IsBeingCarried) << "drop " << i;
        EXPECT_FALSE(piece.GetCollider()->IsEnabled()) << "drop " << i;
    }

    // The completion burst the consumables toward the museum's till.
    const double completedAt = handOvers[2].time;
    EXPECT_EQ(SparksOut(), 5);

    // Stored once, a second after the last reveal; the handed pieces are back in their pool.
    const double end = completedAt + 1.0 - 1e-6;
    while (Now() < end)
    {
        EXPECT_FALSE(engine::SaveStore::HasKey("Rex")) << "stored at " << Now() - completedAt;
        runtime->Frame(FrameTime);
    }
    RunUntil([] { return engine::SaveStore::HasKey("Rex"); }, 0.05);
    EXPECT_NEAR(Now() - completedAt, 1.0, 0.011);
    EXPECT_EQ(engine::SaveStore::LoadText("Rex").value_or(""), "3");
    RunFor(0.1);
    for (int i : {2, 3, 4})
        EXPECT_TRUE(IsQueued(*drops[static_cast<size_t>(i)].item)) << "drop " << i;
    EXPECT_EQ(Get<EzPool>("Pools/Fossil0").QueuedCount(), 3u);

    // The burst homed in and went back to its pool 1.6 s after the completion.
    RunFor(completedAt + 1.7 - Now());
    EXPECT_EQ(SparksOut(), 0);
    EXPECT_EQ(Get<EzPool>("Pools/Sparks").QueuedCount(), 5u);
    EXPECT_EQ(Completions(), 1);
    EXPECT_EQ(handOvers.size(), 3u);
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty()) << log.Texts(engine::LogLevel::Warning)[0];
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error)[0];
}

// On the way back the piece that was left lying is picked up, now that the stack has room; the
// shovel, taken down with the floor, digs the next layer, and its drops are the pieces the sink
// gave back to the pool, pickable again. A new run comes back on the layer reached, with the
// skeleton complete and its sink full.
TEST_F(CoreLoopScene, OnTheWayBackTheNextLayerIsDugAndARestartKeepsTheLayerAndTheSkeleton)
{
    engine::LogCapture log;
    Start();
    Listen();
    RunOverThePit();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    RunIntoTheSink();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_EQ(Carrier().GetCurrentCarryCount(), 2);
    RunFor(0.5);   // the handed pieces are back in their pool, their colliders off
    for (int i : {3, 4})
    {
        EXPECT_TRUE(IsQueued(*drops[static_cast<size_t>(i)].item));
        EXPECT_FALSE(drops[static_cast<size_t>(i)].item->GetCollider()->IsEnabled());
    }

    // Lift the finger, then drag to the left: the character runs back over the pit.
    ReleaseFinger({640, 500});
    RunFor(0.1);
    engine::ScriptedPointer& finger = runtime->GetService<engine::InputService>()->Script();
    const double now = runtime->GetClock().unscaledTime;
    finger.PressAt(now + 0.05, {540, 500});
    finger.DragAt(now + 0.05, {540, 500}, {440, 500}, 0.2, 5);
    CarriableObject& left = *drops[5].item;
    ASSERT_TRUE(RunUntil([&] { return left.IsBeingCarried; }, 3.0)) << "the left piece was never picked up";
    EXPECT_EQ(counts.back(), 3);
    EXPECT_EQ(Carrier().CarriedObjects().back().Get(), &left);
    EXPECT_EQ(Hits(), ChunksPerLayer);

    // On to the wall at the west end: every chunk of layer 2 breaks on the way, and the last
    // one rebuilds the endless last layer around the chunk that broke.
    ASSERT_TRUE(RunUntil([this] { return PlayerPosition().x < -1.7f; }, 3.0)) << "the character never got back";
    RunFor(0.6);   // the last pickup flight lands
    EXPECT_EQ(Hits(), 2 * ChunksPerLayer);
    EXPECT_EQ(cameraStates.back(), CameraState::DigSite);
    EXPECT_EQ(Site().CurrentLayer(), 2);
    EXPECT_EQ(Site().RemainingChunks(), ChunksPerLayer - 1);
    EXPECT_FALSE(Object(ChunkPath(2, 0)).IsActiveInTree());
    for (int c = 1; c < ChunksPerLayer; ++c)
        EXPECT_TRUE(Object(ChunkPath(2, c)).IsActiveInTree()) << "chunk " << c;

    // The two drops were the first pieces handed to the sink (drops 4 and 3), out of the pool
    // again and switched on where they fell; both went onto the stack.
    ASSERT_EQ(drops.size(), DroppingHits.size() + DroppingHitsBack.size());
    for (size_t i = 0; i < DroppingHitsBack.size(); ++i)
    {
        SCOPED_TRACE("drop on the way back " + std::to_string(i));
        const Drop& drop = drops[DroppingHits.size() + i];
        EXPECT_EQ(drop.item.Get(), drops[4 - i].item.Get());
        EXPECT_EQ(drop.hit, DroppingHitsBack[i]);
        EXPECT_EQ(drop.kind, 0);
        EXPECT_TRUE(drop.onFloor);
        EXPECT_TRUE(drop.colliderOn);
        const float chunk = static_cast<float>(ChunksPerLayer - (DroppingHitsBack[i] - ChunksPerLayer));
        ExpectNear(drop.position, SitePosition + Vector3(chunk, -2 * LayerStep, 0), 1e-4f, "where it dropped");
        EXPECT_TRUE(drop.item->IsBeingCarried);
        ExpectNear(drop.item->GetTransform().LocalScale(), Vector3::One(), 1e-5f, "scale");
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 4, 3, 2, 3, 4, 5}));
    const auto& stack = Carrier().CarriedObjects();
    ASSERT_EQ(stack.size(), 5u);
    for (size_t i = 0; i < stack.size(); ++i)
        ExpectNear(stack[i]->GetTransform().LocalPosition(), Vector3(0, 0.12f * static_cast<float>(i), 0), 1e-5f,
                   "slot " + std::to_string(i));
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty()) << log.Texts(engine::LogLevel::Warning)[0];
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error)[0];

    Restart();
    EXPECT_EQ(Site().CurrentLayer(), 2);
    EXPECT_FLOAT_EQ(Object("DigSite/Floor").GetTransform().LocalPosition().y, -2 * LayerStep);
    EXPECT_EQ(Looks(), "BBB");
    EXPECT_TRUE(Pedestal().IsComplete());
    EXPECT_TRUE(Sink().IsAtMaximumCapacity);
    EXPECT_EQ(Completions(), 0);
    // The stack was not stored; the capacity comes from the stored level.
    EXPECT_EQ(Carrier().GetCurrentCarryCount(), 0);
    EXPECT_EQ(Carrier().maxCapacity, CapacityAtLevel3);
}

} // namespace
