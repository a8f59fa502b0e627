/*
 * Turns events from the stick, the digger, the bag, the popups, the camera, the elevators and the
 * economy managers into changes on the player's components. OnStart makes the lasting
 * subscriptions; after that the work happens inside handlers, with no step per frame. Popups,
 * camera peeks and elevator rides share one counter, raised by DisableJoystick and lowered by
 * EnableJoystick, so their start and end events must come in pairs. Elevators are subscribed on
 * entry and dropped on exit through the elevators list. Upgrade values are pulled from the upgrade
 * manager, not carried by the events.
 */
#include "game/gameplay/PlayerController.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "game/ads/InterstitialLoader.h"
#include "game/economy/XpManager.h"
#include "game/gameplay/CameraManager.h"
#include "game/gameplay/Digger.h"
#include "game/gameplay/Elevator.h"
#include "game/gameplay/Joystick.h"
#include "game/gameplay/JoystickControlledCharacter.h"
#include "game/gameplay/MeshAnimationController.h"
#include "game/gameplay/ObjectCarrier.h"
#include "game/gameplay/UIPopupManager.h"

namespace Velloran {

ObjectCarrier* PlayerController::GetObjectCarrier() const
{
    return carrier.Get();
}

void PlayerController::SetObjectCarrier(ObjectCarrier* value)
{
    carrier = value;
}

// First frame -------------------------------------------------------------------------------------

void PlayerController::OnStart()
{
    // The found component goes into carrier, the handle behind GetObjectCarrier. The bag events
    // and counts below use the separate designer field objectCarrier, so filling one does not fill
    // the other.
    SetObjectCarrier(GetObject().FindComponent<ObjectCarrier>());
    ReportMissingReferences();

    // Bound to our lifetime and never removed earlier: the managers live as long as we do.
    if (Joystick* stick = joystick.Get())
    {
        stick->Dragged.Add<&PlayerController::OnJoystickDragged>(this);
        stick->Released.Add<&PlayerController::OnJoystickReleased>(this);
    }
    if (Digger* shovel = digger.Get())
    {
        shovel->EnteredDigSite.Add<&PlayerController::OnEnteredDigSite>(this);
        shovel->ExitedDigSite.Add<&PlayerController::OnExitedDigSite>(this);
        shovel->DiggedChunk.Add<&PlayerController::OnDiggedChunk>(this);
    }
    if (ObjectCarrier* bag = objectCarrier.Get())
    {
        bag->ModifiedCarryingList.Add<&PlayerController::OnModifiedCarryingList>(this);
        bag->SentLastObjectToSink.Add<&PlayerController::OnCarriableObjectSentToSink>(this);
    }
    if (UIPopupManager* popups = _uiPopupManager.Get())
    {
        popups->ShowedPopup.Add<&PlayerController::OnShowedPopup>(this);
        popups->HidPopup.Add<&PlayerController::OnHidPopup>(this);
    }
    if (CameraManager* cameras = _cameraManager.Get())
    {
        cameras->StartedCameraPeek.Add<&PlayerController::OnStartedCameraPeek>(this);
        cameras->EndedCameraPeek.Add<&PlayerController::OnEndedCameraPeek>(this);
    }
    // The upgrade values are not read here: the manager's one UpgradedItem before the first
    // frame brings them (see executionOrder).
    if (UpgradeManager* upgrades = _upgradeManager.Get())
        upgrades->UpgradedItem.Add<&PlayerController::RefreshUpgradableStats>(this);
    if (Qelvo::XpManager* experience = _xpManager.Get())
        experience->ChangedLevel.Add<&PlayerController::UpdateXpBasedStats>(this);

    // Fills the label at once; otherwise it would keep its scene text until the first carry or
    // level event.
    UpdateXpBasedStats();
}

void PlayerController::ReportMissingReferences() const
{
    // Collects the empty designer fields into one log line, in the order of the calls below: with
    // only joystick and digger empty, missing ends as "joystick, digger".
    std::string missing;
    auto note = [&missing](bool empty, const char* field) {
        if (empty)
            missing += std::string(missing.empty() ? "" : ", ") + field;
    };
    note(shovelMesh.IsEmpty(), "shovelMesh");
    note(shovelCollider.IsEmpty(), "shovelCollider");
    note(maxCapacityText.IsEmpty(), "maxCapacityText");
    note(maxCapacityIndicator.IsEmpty(), "maxCapacityIndicator");
    note(meshAnimationController.IsEmpty(), "meshAnimationController");
    note(joystick.IsEmpty(), "joystick");
    note(joystickControlledCharacter.IsEmpty(), "joystickControlledCharacter");
    note(digger.IsEmpty(), "digger");
    note(playerRigidBody.IsEmpty(), "playerRigidBody");
    note(objectCarrier.IsEmpty(), "objectCarrier");
    if (!missing.empty())
        engine::Log::Error("PlayerController on '" + GetObject().Path() + "' has no " + missing +
                           "; what needs them is skipped");
}

// Movement and digging ----------------------------------------------------------------------------

void PlayerController::OnJoystickDragged(engine::Vector2)
{
    // Any drag sets the target to 1, whatever its direction or length, so the blend does not
    // follow how far the stick is pushed.
    if (MeshAnimationController* animation = meshAnimationController.Get())
        animation->SetMovementVelocity(1.0f);
}

void PlayerController::OnJoystickReleased()
{
    if (MeshAnimationController* animation = meshAnimationController.Get())
        animation->SetMovementVelocity(0.0f);
}

void PlayerController::OnEnteredDigSite()
{
    if (MeshAnimationController* animation = meshAnimationController.Get())
        animation->SetRunAnimType(RunAnimType::Digging);
    if (engine::RigidBody* body = playerRigidBody.Get())
        body->drag = DigSiteDrag;
}

void PlayerController::OnExitedDigSite()
{
    if (MeshAnimationController* animation = meshAnimationController.Get())
        animation->SetRunAnimType(RunAnimType::Standard);
    // Exactly 0, whatever the designer set on the body.
    if (engine::RigidBody* body = playerRigidBody.Get())
        body->drag = 0.0f;
}

void PlayerController::OnDiggedChunk() {}

// Carrying ------------------------------------------------------------------------------------------

void PlayerController::OnModifiedCarryingList(int count)
{
    // Only here: a capacity change alone leaves the indicator as it is until the count changes.
    if (engine::SceneObject* indicator = maxCapacityIndicator.Get())
        if (ObjectCarrier* bag = objectCarrier.Get())
            indicator->SetSelfActive(count >= bag->maxCapacity);
    // The label is rebuilt from the bag's own count and not from the argument, which lets
    // UpdateXpBasedStats use the same method with no count to pass.
    RefreshBagUI();
}

void PlayerController::OnCarriableObjectSentToSink() {}

void PlayerController::RefreshBagUI()
{
    engine::TextLabel* label = maxCapacityText.Get();
    if (!label)
        return;
    ObjectCarrier* bag = objectCarrier.Get();
    // Without a bag the label still gets a text: a cached capacity of 5 gives "0/5", while 3
    // carried pieces give "3/5".
    const int carried = bag ? bag->GetCurrentCarryCount() : 0;
    label->text = std::to_string(carried) + "/" + std::to_string(_maxCapacity);
}

void PlayerController::UpdateXpBasedStats()
{
    if (UpgradeManager* upgrades = _upgradeManager.Get())
    {
        try
        {
            // The assignment happens only if the read returns, so a throw leaves the previous
            // capacity, which is 0 until a first read succeeds.
            _maxCapacity = upgrades->GetMaxCarriable();
        }
        catch (const std::exception& failure)
        {
            // A manager without its capacity curve is bad data: say so, keep what we show.
            engine::Log::Error("PlayerController on '" + GetObject().Path() + "' keeps capacity " +
                               std::to_string(_maxCapacity) + ": " + failure.what());
        }
    }
    RefreshBagUI();
}

// Upgrades ------------------------------------------------------------------------------------------

void PlayerController::RefreshUpgradableStats()
{
    UpgradeManager* upgrades = _upgradeManager.Get();
    if (!upgrades)
        return;
    // Each value on its own, so a manager missing one curve still delivers the others.
    auto apply = [this](const char* what, auto read, auto use) {
        try
        {
            // read() finishes before use() starts, so a read that throws leaves the component with
            // its old value, as the log line says.
            use(read());
        }
        catch (const std::exception& failure)
        {
            engine::Log::Error("PlayerController on '" + GetObject().Path() + "' keeps its " + what + ": " +
                               failure.what());
        }
    };
    // The lambdas may hold the raw upgrades pointer because apply runs them before this method
    // returns; keeping them for later would need the handle.
    apply(
        "running speed", [upgrades] { return upgrades->GetSpeed(); },
        [this](float speed) {
            if (JoystickControlledCharacter* movement = joystickControlledCharacter.Get())
                movement->SetRunningSpeed(speed);
        });
    apply(
        "shovel scale", [upgrades] { return upgrades->GetShovelMeshSize(); },
        [this](float size) {
            // One size goes to all three axes and replaces the earlier scale instead of
            // multiplying it: 1.5 gives (1.5, 1.5, 1.5).
            if (engine::SceneObject* mesh = shovelMesh.Get())
                mesh->GetTransform().SetLocalScale(engine::Vector3(size, size, size));
        });
    apply(
        "shovel radius", [upgrades] { return upgrades->GetShovelColliderSize(); },
        [this](float radius) {
            if (engine::SphereCollider* collider = shovelCollider.Get())
                collider->SetRadius(radius);
        });
}

// Joystick lock -------------------------------------------------------------------------------------

void PlayerController::OnShowedPopup()
{
    // A popup opening during an elevator ride takes the count from 1 to 2. Hiding it brings 1, and
    // the stick stays locked; the elevator stop brings 0 and frees it.
    DisableJoystick();
}

void PlayerController::OnHidPopup()
{
    EnableJoystick("a hidden popup");
}

void PlayerController::OnStartedCameraPeek()
{
    DisableJoystick();
}

void PlayerController::OnEndedCameraPeek()
{
    EnableJoystick("the end of a camera peek");
}

void PlayerController::DisableJoystick()
{
    if (Joystick* stick = joystick.Get())
    {
        // Cleared before Release, so whoever handles Released already finds the stick locked.
        stick->IsInteractable = false;
        // Hides the stick and raises Released: the character stops, the movement target drops.
        stick->Release();
    }
    // Counted even with no stick, so that the matching EnableJoystick finds a lock to close and
    // logs no warning.
    ++_joystickDisableCalls;
}

void PlayerController::EnableJoystick(const char* what)
{
    if (_joystickDisableCalls <= 0)
    {
        // Counting it would take the count below 0, and the next lock would then free the
        // stick at its own unlock while another lock is still open.
        _joystickDisableCalls = 0;
        engine::Log::Warning("PlayerController on '" + GetObject().Path() + "': " + what +
                             " came with no joystick lock open; the lock count stays at 0");
    }
    else
    {
        --_joystickDisableCalls;
    }
    // Reached after an unmatched unlock as well: the count is then 0, so the stick is made usable.
    // A count still above 0 leaves it locked.
    if (_joystickDisableCalls == 0)
        if (Joystick* stick = joystick.Get())
            stick->IsInteractable = true;
}

// Elevators -----------------------------------------------------------------------------------------

void PlayerController::RegisterElevator(Elevator& elevator)
{
    // A destroyed car may never report its exit, and its entry would otherwise stay in the list.
    std::erase_if(elevators, [](const ElevatorListening& entry) { return entry.elevator.IsEmpty(); });
    for (ElevatorListening& entry : elevators)
        if (entry.elevator.Get() == &elevator)
        {
            // A further collider of the body only raises the number. Subscribing again would run
            // the handlers twice per ride and open two locks.
            ++entry.entries;
            return;
        }
    ElevatorListening entry;
    entry.elevator = &elevator;
    // The callbacks capture this and not the entry, so moving the entry into the vector, or the
    // vector growing later, leaves them valid.
    entry.started = elevator.StartedElevator.Subscribe([this] { OnStartedElevator(); }, this);
    entry.stopped = elevator.StoppedElevator.Subscribe([this] { OnStoppedElevator(); }, this);
    entry.entries = 1;
    elevators.push_back(std::move(entry));
}

void PlayerController::UnregisterElevator(Elevator& elevator)
{
    // Only once every collider that entered has left: one of the body's colliders leaving the
    // car during a ride must not cost us the stop, and with it the unlock.
    for (auto it = elevators.begin(); it != elevators.end(); ++it)
    {
        if (it->elevator.Get() != &elevator)
            continue;
        // With two colliders inside, entries goes from 2 to 1 to 0, and only the second exit
        // erases the car.
        if (--it->entries <= 0)
            elevators.erase(it);   // ends both subscriptions
        // Leaves the loop right away, because erase has invalidated the iterator.
        return;
    }
}

bool PlayerController::IsListeningTo(const Elevator& elevator) const
{
    return std::any_of(elevators.begin(), elevators.end(),
                       [&elevator](const ElevatorListening& entry) { return entry.elevator.Get() == &elevator; });
}

void PlayerController::OnStartedElevator()
{
    DisableJoystick();
}

void PlayerController::OnStoppedElevator()
{
    // Unlocks before the ad check, so the lock count is settled whether or not an ad is shown.
    EnableJoystick("an elevator stop");
    // The only place where the game itself shows an interstitial.
    Monetization::InterstitialLoader* pacing = _interstitialLoader.Get();
    if (pacing && pacing->isInterstitialTimerReady && pacing->interstitialReady)
        pacing->ShowInterstitialAd();
}

// Designer data -------------------------------------------------------------------------------------

void PlayerController::Describe(engine::TypeBuilder<PlayerController>& type)
{
    // The strings are the names that scene data uses, so a member can be renamed freely, but
    // changing a string cuts off scenes already filled.
    type.Field("shovelMesh", &PlayerController::shovelMesh)
        .Field("shovelCollider", &PlayerController::shovelCollider)
        .Field("maxCapacityText", &PlayerController::maxCapacityText)
        .Field("maxCapacityIndicator", &PlayerController::maxCapacityIndicator)
        .Field("meshAnimationController", &PlayerController::meshAnimationController)
        .Field("joystick", &PlayerController::joystick)
        .Field("joystickControlledCharacter", &PlayerController::joystickControlledCharacter)
        .Field("digger", &PlayerController::digger)
        .Field("playerRigidBody", &PlayerController::playerRigidBody)
        .Field("objectCarrier", &PlayerController::objectCarrier)
        .Inject("_xpManager", &PlayerController::_xpManager)
        .Inject("_uiPopupManager", &PlayerController::_uiPopupManager)
        .Inject("_cameraManager", &PlayerController::_cameraManager)
        .Inject("_upgradeManager", &PlayerController::_upgradeManager)
        .Inject("_interstitialLoader", &PlayerController::_interstitialLoader);
}

} // namespace Velloran
