#pragma once
// The player's carrier: picks carriable items up on contact, stacks them on the character's
// back up to a capacity given by the experience level, and, while the player stands in a
// receiver, hands the newest item of the receiver's kind over, one after another.

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/scene/TypeRegistry.h"

class EzPoolObject;

namespace Ombrix::Native {
class HapticManager;
}

namespace Qelvo {
class XpManager;
}

namespace Velloran {

class AudioManager;
class CarriableObject;
class CarriableObjectConverter;
class CarriableObjectSink;
class UpgradeManager;

// The carried items of one kind, in pickup order.
class CarriableObjectList
{
public:
    std::vector<engine::Handle<CarriableObject>> objects;
};

// Rhythm inside a receiver: the first item 0.25 s after entry, then one every 0.15 s until the
// kind runs out, the sink fills or the player leaves. The hand-overs are delayed calls by name
// that are never cancelled: every entry starts a chain of its own, and each step reads the
// current receiver and the lists again, so no item is sent twice.
//
// Stack: the item at index i of the stack rests at local (0, 0.12 i, 0) under carryRoot, with
// no rotation and unit scale. Nothing of the stack is stored. The flights need the engine's
// tween driver (the runtime adds it).
class ObjectCarrier final : public engine::Component
{
public:
    // Notifications (raised only when someone listens) -------------------------------------------
    engine::Event<> SentLastObjectToSink;       // after each item handed to a sink
    engine::Event<int> ModifiedCarryingList;    // the new carried count, after each pickup and hand-over

    // Designer fields --------------------------------------------------------------------------
    int maxCapacity = 5;                        // refreshed from the experience level before the first frame
    engine::Handle<engine::SceneObject> carryRoot;   // the stack root; empty: our own object
    engine::DesignerEvent ReachedMaxCapacity;   // a pickup filled the stack

    // Lifecycle ----------------------------------------------------------------------------------
    void OnCreate() override;                   // subscribes to the experience level changes
    void OnStart() override;                    // first capacity
    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerExited(engine::Collider& other) override;

    // Carrying -----------------------------------------------------------------------------------
    // Picks `item` up unless the stack is full (then the item stays where it is): sound, a flight
    // onto the next slot of the stack, AddedToCarrier, ModifiedCarryingList, a light vibration,
    // and ReachedMaxCapacity when the stack is now full.
    void AddToCarriedObjects(CarriableObject& item);
    // maxCapacity = the upgrade manager's capacity for the experience level. Runs before the first
    // frame and at every experience level change; a manager that can't answer leaves it as it is.
    void RefreshMaxCapacity();
    int GetCurrentCarryCount() const { return _totalCarriedObjectsCount; }

    // For the receivers: ends every flight still running on `item` (its pickup flight included)
    // before they fly it somewhere else, and leaves it at the stack's unit scale, so two flights
    // never fight over one transform.
    static void EndRunningFlights(CarriableObject& item);

    // Reading for the player controller, tools and tests --------------------------------------------
    bool IsInsideSink() const { return isInsideSink; }
    bool IsInsideConverter() const { return isInsideConverter; }
    // The stack, oldest first; entries of destroyed items are dropped at the next pickup or hand-over.
    const std::vector<engine::Handle<CarriableObject>>& CarriedObjects() const { return _totalCarriedObjects; }
    // Carried items of one kind.
    int CarriedCountOf(int id) const;

    static void Describe(engine::TypeBuilder<ObjectCarrier>& type);

private:
    // Hand-overs, run as delayed calls by name.
    void SendLastObjectToSink();
    void SendLastObjectToConverter();
    // The newest carried item of kind `id`, or null.
    CarriableObject* NewestOf(int id) const;
    void RemoveFromStack(CarriableObject& item);
    void RefreshCarryVisual();
    bool IsAtMaxCapacity() const { return _totalCarriedObjectsCount >= maxCapacity; }
    void RaiseModifiedCarryingList();
    void HapticLight();
    void ForgetDestroyedItems();
    engine::Transform& CarryRoot() const;

    std::map<int, CarriableObjectList> _carriedObjectIdWise;      // a kind's entry stays once made
    std::vector<engine::Handle<CarriableObject>> _totalCarriedObjects;   // the stack, in pickup order
    bool isInsideSink = false;
    bool isInsideConverter = false;
    engine::Handle<CarriableObjectSink> _currentCarriableObjectSink;             // the sink last entered
    engine::Handle<CarriableObjectConverter> _currentCarriableObjectConverter;   // the converter last entered
    int _totalCarriedObjectsCount = 0;

    // Injected.
    engine::Handle<Qelvo::XpManager> _xpManager;
    engine::Handle<UpgradeManager> _upgradeManager;
    Ombrix::Native::HapticManager* _hapticManager = nullptr;
    engine::Handle<AudioManager> _audioManager;
};

} // namespace Velloran
