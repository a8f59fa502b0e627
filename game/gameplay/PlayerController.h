#pragma once
// The player's hub: wires the movement, the digger, the carrier and the scene's managers
// together. It drives the animation blends from the joystick and the dig site, slows the body
// inside the dig site, shows the bag label and the full indicator, applies the upgrade values,
// locks the joystick while a popup, a camera peek or an elevator ride is under way, and gives
// the interstitial pacing its chance at every elevator stop.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/UpgradeManager.h"
#include "game/gameplay/CharacterController.h"
#include "game/gameplay/ElevatorRider.h"

class Joystick;
class JoystickControlledCharacter;

namespace Qelvo {
class XpManager;
}

namespace Velloran {

namespace Monetization {
class InterstitialLoader;
}

class CameraManager;
class Digger;
class Elevator;
class MeshAnimationController;
class ObjectCarrier;
class UIPopupManager;

// Sits on the player character beside the movement component, the digger and the carrier.
//
// Filled from a scene file (all "@Path" references):
//   "shovelMesh"                  : object scaled by the shovel-size upgrade
//   "shovelCollider"              : sphere collider whose radius the shovel-size upgrade sets
//   "maxCapacityText"             : the bag label, "<carried>/<capacity>"
//   "maxCapacityIndicator"        : object shown while the carrier is full
//   "meshAnimationController"     : the animation targets
//   "joystick"                    : the stick it listens to and locks
//   "joystickControlledCharacter" : takes the upgraded running speed
//   "digger"                      : dig-site events
//   "playerRigidBody"             : the body slowed inside the dig site
//   "objectCarrier"               : carry events, count and capacity
// Each may be empty; what needs a missing one is skipped, and the start says which is missing.
// Injected: "_xpManager", "_uiPopupManager", "_cameraManager", "_upgradeManager",
// "_interstitialLoader".
//
// The joystick lock is a count of the popups, peeks and rides under way, not a flag: the stick
// is usable again only once every one of them has ended. An unlock with no lock open (a popup
// hidden that was never shown) is logged and leaves the count at 0, so the next lock holds.
class PlayerController final : public CharacterController, public ElevatorRider
{
public:
    // The first-frame step subscribes to the upgrade manager, which raises UpgradedItem once in
    // its own first-frame step: that is how the saved upgrade levels first reach the player.
    static constexpr int executionOrder = 0;
    static_assert(executionOrder < UpgradeManager::executionOrder,
                  "the player controller must subscribe before the upgrade manager's first UpgradedItem");

    // Drag of the body while the player digs, per second.
    static constexpr float DigSiteDrag = 1.5f;

    // The carrier on our own object, found before the first frame.
    ObjectCarrier* GetObjectCarrier() const override;
    void SetObjectCarrier(ObjectCarrier* value) override;

    // Designer fields --------------------------------------------------------------------------
    engine::Handle<engine::SceneObject> shovelMesh;
    engine::Handle<engine::SphereCollider> shovelCollider;
    engine::Handle<engine::TextLabel> maxCapacityText;
    engine::Handle<engine::SceneObject> maxCapacityIndicator;
    engine::Handle<MeshAnimationController> meshAnimationController;
    engine::Handle<Joystick> joystick;
    engine::Handle<JoystickControlledCharacter> joystickControlledCharacter;
    engine::Handle<Digger> digger;
    engine::Handle<engine::RigidBody> playerRigidBody;
    engine::Handle<ObjectCarrier> objectCarrier;

    // Elevators ----------------------------------------------------------------------------------
    // Listens to the car's StartedElevator and StoppedElevator; once per car however often the
    // car calls it (each collider of the body that enters the car's trigger does).
    void RegisterElevator(Elevator& elevator) override;
    // Stops listening to that car once every entry has had its exit.
    void UnregisterElevator(Elevator& elevator) override;
    bool IsListeningTo(const Elevator& elevator) const;

    // Lifecycle ----------------------------------------------------------------------------------
    void OnStart() override;

    // Reading for tools and tests ---------------------------------------------------------------
    int JoystickLockCount() const { return _joystickDisableCalls; }
    int MaxCapacity() const { return _maxCapacity; }

    static void Describe(engine::TypeBuilder<PlayerController>& type);

private:
    // Handlers, one per event.
    void OnJoystickDragged(engine::Vector2 direction);
    void OnJoystickReleased();
    void OnEnteredDigSite();
    void OnExitedDigSite();
    void OnDiggedChunk();
    void OnModifiedCarryingList(int count);
    void OnCarriableObjectSentToSink();
    void OnShowedPopup();
    void OnHidPopup();
    void OnStartedCameraPeek();
    void OnEndedCameraPeek();
    void OnStartedElevator();
    void OnStoppedElevator();
    void RefreshUpgradableStats();
    void UpdateXpBasedStats();

    // The joystick lock: DisableJoystick locks, EnableJoystick unlocks; `what` names the
    // unlock in the log line of an unmatched one.
    void DisableJoystick();
    void EnableJoystick(const char* what = "an unlock");
    void RefreshBagUI();
    void ReportMissingReferences() const;

    // One car we listen to.
    struct ElevatorListening
    {
        engine::Handle<Elevator> elevator;
        engine::Subscription started;
        engine::Subscription stopped;
        int entries = 0;   // registrations not yet matched by an unregistration
    };

    engine::Handle<ObjectCarrier> carrier;   // the ObjectCarrier property

    // Injected.
    engine::Handle<Qelvo::XpManager> _xpManager;
    engine::Handle<UIPopupManager> _uiPopupManager;
    engine::Handle<CameraManager> _cameraManager;
    engine::Handle<UpgradeManager> _upgradeManager;
    engine::Handle<Monetization::InterstitialLoader> _interstitialLoader;

    int _joystickDisableCalls = 0;   // open joystick locks; never below 0
    int _maxCapacity = 0;            // capacity shown on the bag label
    std::vector<ElevatorListening> elevators;   // the cars we listen to, in order of entry
};

} // namespace Velloran
