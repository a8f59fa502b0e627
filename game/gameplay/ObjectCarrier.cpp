#include "game/gameplay/ObjectCarrier.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenDriver.h"
#include "game/device/HapticManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/XpManager.h"
#include "game/gameplay/AudioManager.h"
#include "game/gameplay/CarriableObjectConverter.h"
#include "game/gameplay/CarriableObjectSink.h"
#include "game/tools/CarriableObject.h"
#include "game/tools/EZMath.h"

namespace Velloran {

namespace {

constexpr float FirstHandOverDelay = 0.25f;   // seconds from entering a receiver
constexpr float NextHandOverDelay = 0.15f;    // seconds between hand-overs
constexpr float SlotHeight = 0.12f;           // stack spacing, local units under carryRoot
constexpr float SoundSpread = 0.2f;           // pitch spread of the pickup and hand-over sounds

engine::Vector3 SlotPosition(int slot)
{
    return {0.0f, SlotHeight * static_cast<float>(slot), 0.0f};
}

// The pickup flight's last part: onto the stack root, then to `slot` (0.5 s) while scale and
// rotation settle (0.25 s).
void FlyToSlot(engine::TweenDriver& tweens, engine::SeriesHandle& flight, CarriableObject& item,
               engine::Transform& root, int slot)
{
    engine::Handle<CarriableObject> flying(&item);
    engine::Transform* stackRoot = &root;
    engine::Handle<engine::SceneObject> rootObject(&root.GetObject());
    flight.NextCall([flying, stackRoot, rootObject] {
        CarriableObject* alive = flying.Get();
        if (alive && !rootObject.IsEmpty())
            alive->GetTransform().SetParent(stackRoot, true);
    });
    engine::Transform& transform = item.GetTransform();
    flight.Next(tweens.SlideLocal(transform, SlotPosition(slot), 0.5f))
        .Alongside(tweens.Resize(transform, 1.0f, 0.25f))
        .Alongside(tweens.TurnLocal(transform, engine::Quaternion::Identity(), 0.25f));
}

} // namespace

// Lifecycle ------------------------------------------------------------------------------------------

void ObjectCarrier::OnCreate()
{
    if (Qelvo::XpManager* experience = _xpManager.Get())
        experience->ChangedLevel.Add([this] { RefreshMaxCapacity(); }, this);
    if (carryRoot.IsEmpty())
        engine::Log::Warning("ObjectCarrier on '" + GetObject().Path() +
                             "' has no carryRoot; items stack on its own object");
}

void ObjectCarrier::OnStart()
{
    RefreshMaxCapacity();
}

void ObjectCarrier::RefreshMaxCapacity()
{
    UpgradeManager* upgrades = _upgradeManager.Get();
    if (!upgrades)
        return;
    try
    {
        maxCapacity = upgrades->GetMaxCarriable();
    }
    catch (const std::exception& failure)
    {
        // A manager without its capacity curve is bad data: say so and keep the capacity we have.
        engine::Log::Error("ObjectCarrier on '" + GetObject().Path() + "' keeps capacity " +
                           std::to_string(maxCapacity) + ": " + failure.what());
    }
}

// Trigger contacts -----------------------------------------------------------------------------------

void ObjectCarrier::OnTriggerEntered(engine::Collider& other)
{
    engine::SceneObject& touched = other.GetObject();
    if (CarriableObjectSink* sink = touched.FindComponent<CarriableObjectSink>())
    {
        _currentCarriableObjectSink = sink;
        isInsideSink = true;
        if (!sink->IsAtMaximumCapacity)
            Invoke("SendLastObjectToSink", [this] { SendLastObjectToSink(); }, FirstHandOverDelay);
    }
    if (CarriableObjectConverter* converter = touched.FindComponent<CarriableObjectConverter>())
    {
        _currentCarriableObjectConverter = converter;
        isInsideConverter = true;
        if (CarriedCountOf(converter->InputId) > 0)
            Invoke("SendLastObjectToConverter", [this] { SendLastObjectToConverter(); }, FirstHandOverDelay);
    }
    if (CarriableObject* item = touched.FindComponent<CarriableObject>(); item && !item->IsBeingCarried)
        AddToCarriedObjects(*item);
}

void ObjectCarrier::OnTriggerExited(engine::Collider& other)
{
    // Only leaving the receiver we hand to ends its chain: the player may stand in two at once,
    // and leaving the first must not stop the chain into the second.
    engine::SceneObject& left = other.GetObject();
    if (CarriableObjectSink* sink = left.FindComponent<CarriableObjectSink>(); sink && _currentCarriableObjectSink == sink)
    {
        _currentCarriableObjectSink.Reset();
        isInsideSink = false;
    }
    if (CarriableObjectConverter* converter = left.FindComponent<CarriableObjectConverter>();
        converter && _currentCarriableObjectConverter == converter)
    {
        _currentCarriableObjectConverter.Reset();
        isInsideConverter = false;
    }
}

// Pickup ---------------------------------------------------------------------------------------------

void ObjectCarrier::AddToCarriedObjects(CarriableObject& item)
{
    ForgetDestroyedItems();
    if (IsAtMaxCapacity())
        return;
    if (AudioManager* audio = _audioManager.Get())
        audio->PlaySfxOneShot(SfxType::BoneOut, SoundSpread);

    item.IsBeingCarried = true;
    const int slot = _totalCarriedObjectsCount;
    engine::Transform& transform = item.GetTransform();
    transform.SetParent(&GetTransform(), true);

    // A flight left from the item's way into the world (a throw, a drop) would fight this one.
    engine::TweenDriver& tweens = engine::TweenDriver::Current();
    tweens.HaltAllOf(transform);
    engine::SeriesHandle flight = tweens.Series(&item.GetObject());
    if (item.WillShowOffOnTouch)
    {
        // Up above and behind the character first, local to our own object.
        const engine::Vector3 showOff =
            engine::Vector3(0.0f, 3.5f, -2.0f) + EZMath::ScatteredVector3({1.3f, 1.3f, 0.0f}, engine::Vector3::Zero());
        flight.Next(tweens.SlideLocal(transform, showOff, 0.35f))
            .Alongside(tweens.Turn(transform, engine::Quaternion::Identity(), 0.35f));
    }
    FlyToSlot(tweens, flight, item, CarryRoot(), slot);

    item.ConfirmAddedToCarrier();
    _carriedObjectIdWise[item.Id].objects.emplace_back(&item);
    _totalCarriedObjects.emplace_back(&item);
    ++_totalCarriedObjectsCount;
    RaiseModifiedCarryingList();
    HapticLight();
    if (IsAtMaxCapacity() && ReachedMaxCapacity.HasCalls())
        ReachedMaxCapacity.Invoke();
}

// Hand-overs -----------------------------------------------------------------------------------------

void ObjectCarrier::SendLastObjectToSink()
{
    CarriableObjectSink* sink = _currentCarriableObjectSink.Get();
    // A sink that filled since this step was scheduled (through another chain, or its own
    // wiring) keeps the item on the stack; so does one that was switched off, which sends no exit.
    if (!sink || sink->IsAtMaximumCapacity || !sink->GetObject().IsActiveInTree())
        return;
    ForgetDestroyedItems();
    CarriableObject* item = NewestOf(sink->InputId);
    if (!item)
        return;
    if (AudioManager* audio = _audioManager.Get())
        audio->PlaySfxOneShot(SfxType::BonePut, SoundSpread);

    // The flight to the sink; the item goes back to its pool as it lands.
    EndRunningFlights(*item);
    engine::Transform& transform = item->GetTransform();
    transform.SetParent(&sink->GetTransform(), true);
    engine::TweenDriver& tweens = engine::TweenDriver::Current();
    tweens.HopLocal(transform, sink->GetObjectReceivePosition(), 3.0f, 1, 1.0f);
    tweens.TurnLocal(transform, engine::Quaternion::Identity(), 1.0f);
    item->DisableObject(1.0f);

    _carriedObjectIdWise[sink->InputId].objects.pop_back();
    // Its designer event may fill the sink (a completed skeleton): read the flag after it.
    sink->ReceiveObject(*item, 1.0f);
    item->ConfirmAddedToSink();
    RemoveFromStack(*item);
    RefreshCarryVisual();
    RaiseModifiedCarryingList();
    HapticLight();

    CarriableObjectSink* current = _currentCarriableObjectSink.Get();
    if (isInsideSink && current && !current->IsAtMaximumCapacity)
        Invoke("SendLastObjectToSink", [this] { SendLastObjectToSink(); }, NextHandOverDelay);
    if (SentLastObjectToSink.HasListeners())
        SentLastObjectToSink.Invoke();
}

void ObjectCarrier::SendLastObjectToConverter()
{
    CarriableObjectConverter* converter = _currentCarriableObjectConverter.Get();
    if (!converter || !converter->GetObject().IsActiveInTree())
        return;
    ForgetDestroyedItems();
    CarriableObject* item = NewestOf(converter->InputId);
    // The converter takes the item's flight over.
    if (!item || !converter->TakeInput(*item))
        return;
    _carriedObjectIdWise[converter->InputId].objects.pop_back();
    RemoveFromStack(*item);
    RefreshCarryVisual();
    RaiseModifiedCarryingList();
    if (isInsideConverter)
        Invoke("SendLastObjectToConverter", [this] { SendLastObjectToConverter(); }, NextHandOverDelay);
}

void ObjectCarrier::EndRunningFlights(CarriableObject& item)
{
    engine::TweenDriver* tweens = engine::TweenDriver::Find();
    // A flight cut short would leave its scale half way, and the pool hands the item out so.
    if (tweens && tweens->HaltAllOf(item.GetTransform()) > 0)
        item.GetTransform().SetLocalScale(engine::Vector3::One());
}

// The stack ------------------------------------------------------------------------------------------

int ObjectCarrier::CarriedCountOf(int id) const
{
    auto found = _carriedObjectIdWise.find(id);
    return found == _carriedObjectIdWise.end() ? 0 : static_cast<int>(found->second.objects.size());
}

CarriableObject* ObjectCarrier::NewestOf(int id) const
{
    auto found = _carriedObjectIdWise.find(id);
    if (found == _carriedObjectIdWise.end() || found->second.objects.empty())
        return nullptr;
    return found->second.objects.back().Get();
}

void ObjectCarrier::RemoveFromStack(CarriableObject& item)
{
    auto at = std::find_if(_totalCarriedObjects.begin(), _totalCarriedObjects.end(),
                           [&](const engine::Handle<CarriableObject>& carried) { return carried.Get() == &item; });
    if (at != _totalCarriedObjects.end())
        _totalCarriedObjects.erase(at);
    _totalCarriedObjectsCount = static_cast<int>(_totalCarriedObjects.size());
}

void ObjectCarrier::RefreshCarryVisual()
{
    engine::TweenDriver* tweens = engine::TweenDriver::Find();
    for (size_t i = 0; i < _totalCarriedObjects.size(); ++i)
    {
        CarriableObject* item = _totalCarriedObjects[i].Get();
        if (!item)
            continue;
        const int slot = static_cast<int>(i);
        // An item still on its pickup flight would land on the slot it was given at pickup,
        // which may be gone now: send it to its new slot instead.
        if (tweens && tweens->HaltAllOf(item->GetTransform()) > 0)
        {
            engine::SeriesHandle flight = tweens->Series(&item->GetObject());
            FlyToSlot(*tweens, flight, *item, CarryRoot(), slot);
            continue;
        }
        item->GetTransform().SetLocalPosition(SlotPosition(slot));
    }
}

void ObjectCarrier::ForgetDestroyedItems()
{
    auto dead = [](const engine::Handle<CarriableObject>& carried) { return carried.IsEmpty(); };
    for (auto& [id, list] : _carriedObjectIdWise)
        std::erase_if(list.objects, dead);
    std::erase_if(_totalCarriedObjects, dead);
    _totalCarriedObjectsCount = static_cast<int>(_totalCarriedObjects.size());
}

engine::Transform& ObjectCarrier::CarryRoot() const
{
    engine::SceneObject* root = carryRoot.Get();
    return root ? root->GetTransform() : GetTransform();
}

// Notifications --------------------------------------------------------------------------------------

void ObjectCarrier::RaiseModifiedCarryingList()
{
    if (ModifiedCarryingList.HasListeners())
        ModifiedCarryingList.Invoke(_totalCarriedObjectsCount);
}

void ObjectCarrier::HapticLight()
{
    if (_hapticManager)
        _hapticManager->HapticImpact(Ombrix::Native::HapticImpactType::Light);
}

void ObjectCarrier::Describe(engine::TypeBuilder<ObjectCarrier>& type)
{
    type.Field("maxCapacity", &ObjectCarrier::maxCapacity)
        .Field("carryRoot", &ObjectCarrier::carryRoot)
        .Field("ReachedMaxCapacity", &ObjectCarrier::ReachedMaxCapacity)
        .Inject("_xpManager", &ObjectCarrier::_xpManager)
        .Inject("_upgradeManager", &ObjectCarrier::_upgradeManager)
        .Inject("_hapticManager", &ObjectCarrier::_hapticManager)
        .Inject("_audioManager", &ObjectCarrier::_audioManager);
}

} // namespace Velloran
