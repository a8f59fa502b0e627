#pragma once
// The game runtime over a data folder and a save folder of the test's own (the advertising
// fixture's, so the interstitial pacing and the ad simulation are at hand), with a player scene
// wired as the game wires it: the game's installers, the managers the player controller listens
// to, the floating stick, and the player character with its movement, digger, carrier,
// controller and animation blends. Tests add an elevator, item pools and a dig site as needed.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/inject/Container.h"
#include "engine/inject/Installer.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "game/device/HapticManager.h"
#include "game/economy/XpManager.h"
#include "game/gameplay/CameraManager.h"
#include "game/gameplay/Elevator.h"
#include "game/gameplay/Joystick.h"
#include "game/gameplay/MeshAnimationController.h"
#include "game/gameplay/ObjectCarrier.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/UIPopupManager.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/support/GameSceneJson.h"

namespace player_tests {

// Stands in for the template's installer, which makes the one haptic service.
class HapticTestInstaller final : public engine::Installer
{
public:
    void InstallBindings(engine::Container& container) override
    {
        container.BindNew<Ombrix::Native::HapticManager>();
    }
};

// The game scene's installers, in the order a game scene lists them.
inline const char* PlayerInstallers = R"(["asset:Installers/SkarrowInstaller",
    "asset:Installers/ObjectCarrySystemInstaller", "asset:Installers/AudioManagerInstaller",
    "asset:Installers/CameraManagerInstaller", "asset:Installers/UIPopupManagerInstaller",
    "asset:Installers/XpSystemInstaller", "asset:Installers/EconomySystemInstaller",
    "asset:Installers/MonetizationInstaller", "asset:Installers/PoolSystemInstaller",
    "asset:Installers/HapticTestInstaller"])";

// What a test may change in the player scene.
struct PlayerScene
{
    std::string pacing = R"("firstInterstitialTimer": 180)";   // the interstitial pacing's fields
    std::string playerBody = R"("gravity": false, "drag": 0.7)";   // the rigid body's fields
    std::string movement;        // more fields of the movement component, each with a leading comma
    std::string playerChildren;  // more children of the player, each with a leading comma
    std::string objects;         // more objects, each with a leading comma
};

// Where the player starts, well away from anything a test adds.
inline const engine::Vector3 PlayerStart{0.0f, 0.5f, 0.0f};

// An elevator between two stops, its car at stop 0 (x = 30), rides of `duration` seconds.
inline std::string ElevatorObjects(float duration = 1.0f)
{
    return R"(, {"name": "Stops", "children": [{"name": "Stop0", "position": [30, 0.5, 0]},
                                            {"name": "Stop1", "position": [30, 0.5, 40]}]},
        {"name": "Car", "components": [
           {"type": "engine.BoxCollider", "isTrigger": true, "size": [4, 2, 4]},
           {"type": "Velloran.Elevator", "duration": )" +
           std::to_string(duration) + R"(, "playerPoint": "@Car/Point",
            "stopWiseCustomEventOnStarted": [[], []], "stopWiseCustomEventOnStopped": [[], []],
            "stops": ["@Stops/Stop0", "@Stops/Stop1"]}],
         "children": [{"name": "Point"}]})";
}

class PlayerFixture : public ads_tests::AdsFixture
{
protected:
    void SetUp() override
    {
        AdsFixture::SetUp();
        frameTime = 0.02f;   // one physics step a frame
        engine::TypeRegistry::Global().Asset<HapticTestInstaller>("PlayerTest.HapticInstaller");
        engine::Templates::ClearCache();
        WriteAssets();
    }
    void TearDown() override
    {
        AdsFixture::TearDown();
        engine::Templates::ClearCache();
    }

    void WriteAssets()
    {
        for (const char* name : {"SkarrowInstaller", "ObjectCarrySystemInstaller", "AudioManagerInstaller",
                                 "CameraManagerInstaller", "UIPopupManagerInstaller", "XpSystemInstaller",
                                 "EconomySystemInstaller", "PoolSystemInstaller"})
            Write(std::string("assets/Installers/") + name + ".json", std::string(R"({"type": ")") + name + "\"}");
        Write("assets/Installers/HapticTestInstaller.json", R"({"type": "PlayerTest.HapticInstaller"})");
        for (const char* name : {"Cash", "Dig", "BoneOut", "UiButton", "Unlock", "BonePut"})
            Write(std::string("assets/Audio/") + name + ".json", R"({"type": "engine.AudioClip", "duration": 0.3})");
        Write("assets/Economy/Money.json", R"({"type": "Qelvo.ResourceData", "Name": "Money", "startingAmount": 0})");
        Write("assets/Economy/Resources.json",
              R"({"type": "Qelvo.ResourceDatabase", "idWiseResource": ["asset:Economy/Money"]})");
        // Thresholds 10, 30, 60.
        Curve("Economy/XpLevels", "[1, 10], [2, 30], [3, 60]");
        // Capacity by experience level (the curve at time = level): 3, 4, 6, 7.
        Curve("Upgrades/Carry", "[0, 3], [1, 4], [2, 6], [3, 7]");
        // By item level: running speed 6, 8, 9; shovel scale 1, 1.5, 2; shovel radius 0.5, 0.75, 1.
        Curve("Upgrades/Speed", "[0, 6], [1, 8], [2, 9]");
        Curve("Upgrades/ShovelMesh", "[0, 1], [1, 1.5], [2, 2]");
        Curve("Upgrades/ShovelCollider", "[0, 0.5], [1, 0.75], [2, 1]");
        Curve("Upgrades/Cost", "[1, 10], [2, 20], [3, 30]");
        Write("assets/Upgrades/ShovelItem.json",
              R"({"type": "Velloran.UpgradableItem", "levelCostMapper": "asset:Upgrades/Cost"})");
        Write("assets/Upgrades/SpeedItem.json",
              R"({"type": "Velloran.UpgradableItem", "levelCostMapper": "asset:Upgrades/Cost"})");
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
    void Curve(const std::string& path, const std::string& keys)
    {
        Write("assets/" + path + ".json",
              R"({"type": "Qelvo.LevelValueMapper", "levelValueCurve": {"keys": [)" + keys + "]}}");
    }

    // The managers come before the player in the scene, so that only the execution order puts
    // the controller's first-frame step ahead of the upgrade manager's.
    static std::string SceneObjects(const PlayerScene& scene)
    {
        return testing_support::AudioManagerObject() + R"(,
    {"name": "Economy", "components": [{"type": "Qelvo.ResourceManager", "resourceDatabase": "asset:Economy/Resources"}]},
    {"name": "Xp", "components": [{"type": "Qelvo.XpManager", "levelValueMapper": "asset:Economy/XpLevels"}]},
    {"name": "Upgrades", "components": [{"type": "Velloran.UpgradeManager",
        "upgradableItems": ["asset:Upgrades/ShovelItem", "asset:Upgrades/SpeedItem"],
        "levelWiseMaxCarry": "asset:Upgrades/Carry", "levelWiseShovelMeshSize": "asset:Upgrades/ShovelMesh",
        "levelWiseShovelColliderSize": "asset:Upgrades/ShovelCollider", "levelWiseSpeed": "asset:Upgrades/Speed"}]},
    {"name": "Popups", "components": [{"type": "Velloran.UIPopupManager"}]},
    {"name": "Cameras", "components": [
        {"type": "engine.Animator", "states": [{"name": "Museum"}, {"name": "DigSite"}, {"name": "Peek"}]},
        {"type": "Velloran.CameraManager", "cameraStateAnimator": "@Cameras", "peekCamera": "@Cameras/PeekCamera"}],
     "children": [{"name": "PeekCamera", "components": [{"type": "engine.CameraView"}]},
                  {"name": "Sight", "position": [5, 0, 5]}]},
    )" + ads_tests::ManagerObject() +
               R"(,
    {"name": "Pacing", "components": [{"type": "Velloran.Monetization.InterstitialLoader", )" +
               scene.pacing + R"(}]},
    {"name": "Stick", "components": [{"type": "Joystick", "_innerCircle": "@Stick/Knob", "_outerCircle": "@Stick/Ring"}],
     "children": [{"name": "Ring"}, {"name": "Knob"}]},
    {"name": "Player", "tag": "Player", "position": [0, 0.5, 0],
     "components": [
        {"type": "engine.RigidBody", )" +
               scene.playerBody + R"(},
        {"type": "engine.SphereCollider", "radius": 0.5},
        {"type": "JoystickControlledCharacter", "_joystick": "@Stick", "_meshRoot": "@Player/Mesh")" +
               scene.movement + R"(},
        {"type": "Velloran.Digger"},
        {"type": "Velloran.ObjectCarrier", "carryRoot": "@Player/CarryRoot"},
        {"type": "Velloran.MeshAnimationController", "animator": "@Player/Mesh"},
        {"type": "Velloran.PlayerController", "shovelMesh": "@Player/Shovel",
         "shovelCollider": "@Player/Shovel", "maxCapacityText": "@Player/Bag",
         "maxCapacityIndicator": "@Player/Bag/Full", "meshAnimationController": "@Player",
         "joystick": "@Stick", "joystickControlledCharacter": "@Player", "digger": "@Player",
         "playerRigidBody": "@Player", "objectCarrier": "@Player"}],
     "children": [
        {"name": "Mesh", "components": [{"type": "engine.Animator", "states": [{"name": "Run"}]}]},
        {"name": "CarryRoot", "position": [0, 1, -0.5]},
        {"name": "Shovel", "position": [0, 0, 0.8],
         "components": [{"type": "engine.SphereCollider", "isTrigger": true, "radius": 0.25}]},
        {"name": "Bag", "components": [{"type": "engine.TextLabel", "text": "?"}],
         "children": [{"name": "Full", "active": false}]})" +
               scene.playerChildren + "]}" + scene.objects;
    }

    // Starts the runtime and loads the player scene; the first frame is run.
    void StartPlayer(const PlayerScene& scene = {}) { Start(SceneObjects(scene), PlayerInstallers); }
    void Start(const std::string& objects, const std::string& installers)
    {
        AdsFixture::Start(objects, installers);
        // Kept by handle: a ride puts the player under the car, which changes its path.
        engine::SceneObject* found = runtime->ActiveScene()->FindObject("Player");
        player = engine::Handle<engine::SceneObject>(found);
    }

    // Ends the run and forgets what it stored and loaded, for the next case of a table.
    void Fresh()
    {
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        engine::StoreDatabase::CloseCurrent();
        std::filesystem::remove_all(folder / "saves");
        player.Reset();
    }

    engine::Handle<engine::SceneObject> player;

    // Parts of the scene ----------------------------------------------------------------------------
    engine::SceneObject& Player()
    {
        if (!player)
            throw std::runtime_error("no player");
        return *player;
    }
    // The player's own component, or one on its child `child`.
    template <class T>
    T& OnPlayer(const std::string& child = "")
    {
        engine::SceneObject* at = &Player();
        if (!child.empty())
        {
            at = nullptr;
            for (engine::Transform* kid : Player().GetTransform().Children())
                if (kid->GetObject().GetName() == child)
                    at = &kid->GetObject();
        }
        T* component = at ? at->FindComponent<T>() : nullptr;
        if (!component)
            throw std::runtime_error("no such component on the player's " + (child.empty() ? "object" : child));
        return *component;
    }
    Velloran::PlayerController& Controller() { return OnPlayer<Velloran::PlayerController>(); }
    Joystick& Stick() { return Get<Joystick>("Stick"); }
    Velloran::UIPopupManager& Popups() { return Get<Velloran::UIPopupManager>("Popups"); }
    Velloran::CameraManager& Cameras() { return Get<Velloran::CameraManager>("Cameras"); }
    Velloran::ObjectCarrier& Carrier() { return OnPlayer<Velloran::ObjectCarrier>(); }
    Velloran::MeshAnimationController& Blends() { return OnPlayer<Velloran::MeshAnimationController>(); }
    engine::Animator& CharacterAnimator() { return OnPlayer<engine::Animator>("Mesh"); }
    engine::RigidBody& Body() { return OnPlayer<engine::RigidBody>(); }
    Qelvo::XpManager& Xp() { return Get<Qelvo::XpManager>("Xp"); }
    const std::string& BagText() { return OnPlayer<engine::TextLabel>("Bag").text; }
    bool IsFullShown() { return Object("Player/Bag/Full").IsSelfActive(); }
    Velloran::Elevator& Car() { return *Object("Stops").FindComponentInTree<Velloran::Elevator>(true); }
    engine::InputService& Pointer() { return *runtime->GetService<engine::InputService>(); }

    // What the popups and the camera do -----------------------------------------------------------
    // A popup announces itself as the sale popup does: directly on the bus.
    void ShowPopup()
    {
        if (Popups().ShowedPopup.HasListeners())
            Popups().ShowedPopup.Invoke();
    }
    void HidePopup()
    {
        if (Popups().HidPopup.HasListeners())
            Popups().HidPopup.Invoke();
    }
    void Peek() { Cameras().PeekCamera(Object("Cameras/Sight").GetTransform()); }

    // The player walks onto the car (wherever it hangs now); the ride starts in the next step.
    void StepOnCar()
    {
        Player().GetTransform().SetPosition(Car().GetTransform().Position() + engine::Vector3(1, 0, 1));
        Frame();
    }
    void StepOffCar()
    {
        Player().GetTransform().SetPosition(PlayerStart);
        Frame();
    }

    // Pointer ---------------------------------------------------------------------------------------
    void Press(engine::Vector2 at)
    {
        Pointer().QueuePress(at);
        Frame();
    }
    void MoveFinger(engine::Vector2 to)
    {
        Pointer().QueueMove(to);
        Frame();
    }
    void Lift(engine::Vector2 at)
    {
        Pointer().QueueRelease(at);
        Frame();
    }
};

} // namespace player_tests
